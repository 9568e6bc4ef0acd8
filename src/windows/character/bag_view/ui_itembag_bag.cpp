/*
 * Keeps the bag view's current bag and sub-tab in step with the selected tabs and has the grid
 * show that pair. A selection in a tab group calls OnBagTabChange or OnItemTabChange, which stores
 * the new pair, refreshes the grid and then tells the window. InitBag runs the same handlers by
 * hand for the first display, so the tab groups must already hold their selection by then.
 * DestroyList is its counterpart and ends the listening that InitBag starts in the tab groups.
 */
#include "windows/character/bag_view/ui_itembag_bag.h"

#include "engine/scene/game_object.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/bag/ui_itembag_split.h"
#include "windows/character/bag/ui_itembag_wnd.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

using Common::BagTabType;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;

// ---- the bag view

void UI_Itembag_Bag::DescribeFields(Engine::FieldList<UI_Itembag_Bag>& f) {
    using B = UI_Itembag_Bag;
    f.Add("m_ItemBagNode", &B::m_ItemBagNode)
        .Add("m_PropBagNode", &B::m_PropBagNode)
        .Add("m_ClothBagNode", &B::m_ClothBagNode)
        .Add("m_CommpoundNode", &B::m_CommpoundNode)
        .Add("m_BagTypeTab", &B::m_BagTypeTab, Engine::Need::Required)
        .Add("m_PropsBagTab", &B::m_PropsBagTab, Engine::Need::Required)
        .Add("m_ClothBagTab", &B::m_ClothBagTab, Engine::Need::Required)
        .Add("m_ItemGrid", &B::m_ItemGrid, Engine::Need::Required)
        .Add("m_Wnd", &B::m_Wnd);
}

UI_Itembag_Grid* UI_Itembag_Bag::ItemGrid() const { return m_ItemGrid.Get(); }

void UI_Itembag_Bag::InitBag(bool /*isVirturalMap*/, UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas,
                             UI_Itembag_Item::CellCallback longPress, UI_Itembag_Item::CellCallback dobbleClick) {
    // The grid gets its callbacks before the first refresh below fills it.
    if (m_ItemGrid) m_ItemGrid->InitGrid(std::move(click), canvas, std::move(longPress), std::move(dobbleClick));
    if (m_BagTypeTab) OnBagTabChange(*m_BagTypeTab);
    // The sub-tab's own callback refreshes the grid a second time with the same tab.
    if (m_CurBagTabType == ItemBagType::Props && m_PropsBagTab) OnItemTabChange(*m_PropsBagTab);
    if (m_CurBagTabType == ItemBagType::Cloth && m_ClothBagTab) OnItemTabChange(*m_ClothBagTab);
    // The groups are hooked last. The direct calls above need no callback, as they read each
    // group's current selection themselves.
    if (m_BagTypeTab)
        m_BagTypeTab->InitCtrl(UI_ItemBag_BagTab_Ctrl::SelectCallback::Bind(this, &UI_Itembag_Bag::OnBagTabChange));
    const auto onItemTab = UI_ItemBag_BagTab_Ctrl::SelectCallback::Bind(this, &UI_Itembag_Bag::OnItemTabChange);
    if (m_PropsBagTab) m_PropsBagTab->InitCtrl(onItemTab);
    if (m_ClothBagTab) m_ClothBagTab->InitCtrl(onItemTab);
}

void UI_Itembag_Bag::ShowNodes(ItemBagType bag) {
    // The work bench has its own area instead of grid cells, so the grid is hidden for that bag
    // only.
    if (m_ItemGrid) m_ItemGrid->GetGameObject().SetActive(bag != ItemBagType::Workbench);
    SetPartShown(m_ItemBagNode, bag == ItemBagType::Item);
    SetPartShown(m_PropBagNode, bag == ItemBagType::Props);
    SetPartShown(m_ClothBagNode, bag == ItemBagType::Cloth);
    SetPartShown(m_CommpoundNode, bag == ItemBagType::Workbench);
}

void UI_Itembag_Bag::OnBagTabChange(UI_ItemBag_BagTab_Ctrl& ctrl) {
    // With nothing selected, or a tab that stands for no bag, the cast gives null and the previous
    // bag, sub-tab and marks stay as they are.
    const auto* tab = dynamic_cast<const UI_Itembag_BagTab_Bag*>(ctrl.CurSelectItem());
    if (!tab) return;
    m_CurBagTabType = tab->BagTabType();
    ShowNodes(m_CurBagTabType);

    // Only the wardrobe and the props bag have sub-tabs. Their group remembers its own selection,
    // so coming back to the wardrobe restores the sub-tab last chosen there, while the item bag
    // gets BAG_DEFAULT.
    const UI_ItemBag_BagTab_Ctrl* sub = m_CurBagTabType == ItemBagType::Cloth   ? m_ClothBagTab.Get()
                                        : m_CurBagTabType == ItemBagType::Props ? m_PropsBagTab.Get()
                                                                                : nullptr;
    const auto* subTab = sub ? dynamic_cast<const UI_ItemBag_BagTab_Item*>(sub->CurSelectItem()) : nullptr;
    m_CurItemTabType = subTab ? subTab->ItemTabType() : BagTabType::BAG_DEFAULT;

    if (m_ItemGrid) m_ItemGrid->RefreshGrid(m_CurBagTabType, m_CurItemTabType);
    // Called after both fields are set, so CurBagType and CurTabType already give the new pair if
    // the window asks.
    if (m_Wnd) m_Wnd->OnBagTabChange();

    // New-item marks go when a bag is left, not when it is opened: switching from Item to Props
    // clears Item's marks and remembers Props. Selecting the same bag again clears nothing.
    if (m_LastBagType != m_CurBagTabType) {
        ItemBagLogic::RemoveAllNewItem(m_LastBagType);
        m_LastBagType = m_CurBagTabType;
    }
}

void UI_Itembag_Bag::OnItemTabChange(UI_ItemBag_BagTab_Ctrl& ctrl) {
    const auto* tab = dynamic_cast<const UI_ItemBag_BagTab_Item*>(ctrl.CurSelectItem());
    if (!tab) return;
    m_CurItemTabType = tab->ItemTabType();
    if (m_ItemGrid) m_ItemGrid->RefreshGrid(m_CurBagTabType, m_CurItemTabType);
    if (m_Wnd) m_Wnd->OnBagTabChange();
}

void UI_Itembag_Bag::RefreshBagList() {
    if (m_ItemGrid) m_ItemGrid->RefreshGrid(m_CurBagTabType, m_CurItemTabType);
}

void UI_Itembag_Bag::RefreshItem(ItemBagType bagId, std::int32_t gridId, ItemMsgPtr itemInfo) {
    if (bagId != ItemBagType::Item && bagId != ItemBagType::Props && bagId != ItemBagType::Cloth) return;
    // The grid counts cells from the start of the page shown: with a page starting at grid 20,
    // grid 23 becomes cell 3. A grid on an earlier page gives a negative index, 5 giving -15,
    // which is passed on unchecked.
    if (m_ItemGrid) m_ItemGrid->RefreshGridItem(gridId - m_ItemGrid->CurPageStartGrid(), std::move(itemInfo));
}

void UI_Itembag_Bag::SetBagSelect(ItemBagType type) {
    if (m_BagTypeTab) m_BagTypeTab->SetBagSelect(type);
}

void UI_Itembag_Bag::DestroyList() {
    if (m_ItemGrid) m_ItemGrid->DestroyGrid();
    for (const auto& ctrl : {m_BagTypeTab, m_PropsBagTab, m_ClothBagTab})
        if (ctrl) ctrl->DestotyCtrl();
}

QEV_REGISTER_COMPONENT(UI_Itembag_Bag)

}  // namespace Korvane::Qev::UIStructure
