/*
 * Shows the owned weapons page by page, previews what breaking down the chosen one gives back, and
 * sends the request for it. RefreshView takes a list of weapon uids, RefreshGrid fills the cells
 * of the current page from it, and choosing a cell fills the return slots. The list holds uids
 * rather than records, so each use looks the weapon up again and copes with one that has gone. The
 * chosen cell and the chosen index are separate state: the cell is dropped on every grid refresh,
 * while the index outlives page changes.
 */
#include "windows/character/weapon/decompose/ui_weapon_clutivate_decompose.h"

#include <cmath>

#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::WeaponCultivate::WeaponCultivateLogic;
using LongPress = Grid::UI_Specify_Item::LongPressCallback;

}  // namespace

void UI_WeaponClutivate_Decompose::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Decompose>& f) {
    using T = UI_WeaponClutivate_Decompose;
    f.Add("m_Wnd", &T::m_Wnd, Engine::Need::Required)
        .Add("m_Canvas", &T::m_Canvas)
        .Add("m_ItemGroup", &T::m_ItemGroup)
        .Add("m_PagePoint", &T::m_PagePoint, Engine::Need::Required)
        .Add("m_ItemRect", &T::m_ItemRect, Engine::Need::Required)
        .Add("m_RectMoveTrans", &T::m_RectMoveTrans, Engine::Need::Required)
        .Add("m_PageThreshold", &T::m_PageThreshold, Engine::Need::Required)
        .Add("m_ItemList", &T::m_ItemList, Engine::Need::Required)
        .Add("m_OkBtn", &T::m_OkBtn, Engine::Need::Required)
        .Add("m_GetList", &T::m_GetList);
}

// Rounds down after applying the rate: a product of 2.7 returns 2, and one below 1 returns 0.
std::int32_t UI_WeaponClutivate_Decompose::ReturnCountOf(std::int32_t needCount) {
    return static_cast<std::int32_t>(std::floor(static_cast<float>(needCount) * RETURN_RATE));
}

void UI_WeaponClutivate_Decompose::Awake() {
    // The pager takes the content's position at this moment as its rest position, so it has to be
    // read before any scrolling moves the content.
    m_Pager.SetRestPosition(m_RectMoveTrans->AnchoredPosition());
    m_ItemRect->m_onValueChanged.Add(
        Engine::Callback<void(Engine::Vec2)>::Bind(this, &UI_WeaponClutivate_Decompose::OnRectValChange));
    m_OkBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Decompose::OnOkBtnClick));
}

void UI_WeaponClutivate_Decompose::InitView() {
    const LongPress tips = LongPress::Bind(this, &UI_WeaponClutivate_Decompose::OnLongPressEvent);
    for (const auto& slot : m_GetList) {
        if (!slot) continue;
        slot->InitItem(m_Canvas.Get());
        slot->InitItemEvent(tips, {}, {}, {}, {}, false);
    }
    Engine::ScrollRect* scroll = m_ItemRect.Get();
    for (const auto& cell : m_ItemList) {
        if (!cell) continue;
        cell->InitItem(m_Canvas.Get());
        cell->SetLongPress(tips);
        // The cells receive the pointer events themselves, so their drags are handed on to the
        // scroll rect; without this, a drag begun on a cell would not turn the page.
        cell->InitItem(
            m_ItemGroup.Get(),
            UI_WeaponClutivate_ListItem::SelectCallback::Bind(this, &UI_WeaponClutivate_Decompose::OnSelectItemCb),
            PointerCallback::Bind(scroll, &Engine::ScrollRect::OnBeginDrag),
            PointerCallback::Bind(scroll, &Engine::ScrollRect::OnDrag),
            PointerCallback::Bind(scroll, &Engine::ScrollRect::OnEndDrag));
    }
}

void UI_WeaponClutivate_Decompose::ResetView() {
    m_Wnd->ResetModel(static_cast<WeaponCultivate*>(nullptr));
    RefreshView();
}

void UI_WeaponClutivate_Decompose::RefreshView() {
    // Stays without a value when the logic returns no list; an existing but empty list gives an
    // empty vector. Both count as zero weapons for the pager.
    m_CurDatas.reset();
    if (const auto weapons = WeaponCultivateLogic::GetAllWeaponCulitivate()) {
        auto& uids = m_CurDatas.emplace();
        uids.reserve(weapons->size());
        for (const WeaponCultivate* weapon : *weapons) uids.push_back(weapon->UID());
    }
    // Index and pager are reset before the grid is filled, because RefreshGrid chooses the cell
    // whose index equals this one. A fresh view therefore starts with the first weapon chosen.
    m_CurSelectItemIdx = 0;
    m_Pager.Reset(m_CurDatas ? static_cast<std::int32_t>(m_CurDatas->size()) : 0, *m_PagePoint);
    // Without weapons (the last one gone) the grid empties, so no cell or returns stay behind to be sent.
    RefreshGrid();
}

void UI_WeaponClutivate_Decompose::ClearGrid() {
    for (const auto& cell : m_ItemList)
        if (cell) cell->ClearItem();
}

// Compares against m_CurItem, so with no chosen cell every toggle is switched off. The toggles
// change without notifying, which keeps this from running the selection callback.
void UI_WeaponClutivate_Decompose::UnmarkOthers() {
    for (const auto& cell : m_ItemList) {
        if (!cell || cell.Get() == m_CurItem.Get()) continue;
        if (Engine::Toggle* toggle = cell->SelfToggle()) toggle->SetIsOnWithoutNotify(false);
    }
}

void UI_WeaponClutivate_Decompose::ClearReturns() {
    for (const auto& slot : m_GetList) {
        if (!slot) continue;
        slot->DestroyItem();
        slot->GetGameObject().SetActive(false);
    }
}

// Keeps m_CurSelectItemIdx on purpose. With weapon 2 chosen, turning to a page without it leaves
// no chosen cell, so the button sends nothing; turning back chooses weapon 2 again.
void UI_WeaponClutivate_Decompose::DropSelection() {
    m_CurItem = nullptr;
    ClearReturns();
}

void UI_WeaponClutivate_Decompose::RefreshGrid() {
    ClearGrid();
    // The chosen cell is about to show another weapon or none; it is chosen again below only while its weapon
    // is on this page.
    DropSelection();
    if (m_CurDatas) {
        const auto& uids = *m_CurDatas;
        m_Pager.ForPage(
            static_cast<std::int32_t>(uids.size()), m_ItemList, [&](UI_WeaponClutivate_ListItem& cell, std::int32_t i) {
                // A weapon that left the bag since the list was read keeps its place, empty.
                WeaponCultivate* weapon = WeaponCultivateLogic::GetWeaponDataById(uids[static_cast<std::size_t>(i)]);
                // The cell gets its index before it may be chosen, since OnSelectItemCb reads it
                // back from the cell. The index counts through the whole list, not within the
                // page.
                cell.RefreshItem(weapon, i);
                if (weapon && i == m_CurSelectItemIdx) OnSelectItemCb(cell, true);
            });
    }
    // A cell that now shows another weapon, or none, must not look chosen; the chosen one keeps its look while
    // the grid is only dragged.
    UnmarkOthers();
}

void UI_WeaponClutivate_Decompose::OnRectValChange(Engine::Vec2 /*position*/) {
    if (m_CurDatas && m_Pager.OnScrollChange(*m_ItemRect, *m_RectMoveTrans, m_PageThreshold, *m_PagePoint))
        RefreshGrid();
}

void UI_WeaponClutivate_Decompose::OnSelectItemCb(UI_WeaponClutivate_ListItem& cell, bool isSelect) {
    // Switching a cell off changes nothing here; the choice holds until another cell is chosen or
    // the grid is refreshed.
    if (!isSelect) return;
    m_CurItem = &cell;
    m_CurSelectItemIdx = cell.Index();
    // RefrehGetList only turns slots on, so they are all hidden first. Otherwise, going from a
    // recipe with four materials to one with two would leave the last two slots showing.
    ClearReturns();
    RefrehGetList();
}

WeaponCultivate* UI_WeaponClutivate_Decompose::SelectedRecord() const {
    if (!m_CurItem || !m_CurDatas || m_CurSelectItemIdx < 0 ||
        static_cast<std::size_t>(m_CurSelectItemIdx) >= m_CurDatas->size())
        return nullptr;
    return WeaponCultivateLogic::GetWeaponDataById((*m_CurDatas)[static_cast<std::size_t>(m_CurSelectItemIdx)]);
}

void UI_WeaponClutivate_Decompose::RefrehGetList() {
    const WeaponCultivate* weapon = SelectedRecord();
    if (!weapon) return;
    const auto* recipe = WeaponCultivateLogic::GetDataById(weapon->ItemId());
    if (!recipe || !recipe->MatialList()) return;
    const auto& materials = *recipe->MatialList();
    // Stops at the shorter of the two lists: five materials with three slots show the first three.
    for (std::size_t i = 0; i < materials.size() && i < m_GetList.size(); ++i) {
        Grid::UI_Specify_Item* slot = m_GetList[i].Get();
        if (!slot) continue;
        slot->GetGameObject().SetActive(true);
        slot->RefreshItem(materials[i].ItemId(), static_cast<std::uint16_t>(ReturnCountOf(materials[i].NeedCount())));
    }
}

// Only sends the request; the list and the grid stay as they are until RefreshView runs again.
void UI_WeaponClutivate_Decompose::OnOkBtnClick() {
    // The weapon may have left the bag already, its reply still on the way: there is nothing to send then.
    if (const WeaponCultivate* weapon = SelectedRecord()) WeaponCultivateLogic::SendDecomposeMsg(weapon->UID());
}

void UI_WeaponClutivate_Decompose::OnLongPressEvent(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

void UI_WeaponClutivate_Decompose::Destory() {
    m_Pager.Clear();
    // Cleared before UnmarkOthers, which would otherwise spare the chosen cell's toggle.
    m_CurItem = nullptr;
    m_CurSelectItemIdx = 0;
    m_CurDatas.reset();
    ClearGrid();
    UnmarkOthers();
    ClearReturns();
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Decompose)

}  // namespace Korvane::Qev::UIStructure
