/*
 * Shows the recipes of one weapon family in a paged grid and, for the selected recipe, a row for
 * each bond of its weapon. Control runs one way: a tab calls SelectTapCb, which reloads the family
 * in RefreshView; RefreshGrid fills the cells and reselects the current index; OnSelectItemCb then
 * rebuilds the bond rows. A scroll change enters the same path at RefreshGrid. Rows and their
 * entries are copied from templates when first needed, then hidden and reused rather than
 * destroyed, so each refresh hides everything before it shows what applies.
 */
#include "windows/character/weapon/fetters/ui_weapon_clutivate_fetters.h"

#include "core/log/debug_ex.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/compound/ui_weapon_clutivate_commpound.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Data::WeaponCultivate::FetterCondiInfo;
using Data::WeaponCultivate::FetterSexInfo;
using Logic::WeaponCultivate::WeaponCultivateLogic;
using LongPress = Grid::UI_Specify_Item::LongPressCallback;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

/// A template's copy under parent, placed at its origin, unturned and at scale one; null (logged) on failure.
template <class C>
C* MakeUnder(const Engine::Ref<Engine::Template>& from, Engine::Transform& parent, const char* what) {
    const Engine::Template* tpl = from.Get();
    Engine::GameObject* go = tpl ? tpl->Instantiate(parent) : nullptr;
    if (!go) {
        Common::DebugEx::LogError(std::string("UI_WeaponClutivate_Fetters ") + what +
                                  " error, template can not be null.");
        return nullptr;
    }
    Engine::Transform& t = go->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    return go->GetComponent<C>();
}

/// The condition a bond asks of a role of that sex: the common one, the boy's for a boy, else the girl's.
const FetterCondiInfo* ConditionFor(const FetterSexInfo& info, Common::PlayerSex sex) {
    // BoyInfo also holds the condition of a common bond, so a girl gets it too when IsCommon is
    // set. Null means the bond has no condition for this sex, and RefreshFetter skips it.
    if (info.IsCommon || sex == Common::PlayerSex::Boy) return &info.BoyInfo;
    return info.GirlInfo ? &*info.GirlInfo : nullptr;
}

}  // namespace

// ---- UI_WeaponClutivate_FetterItem ----

void UI_WeaponClutivate_FetterItem::DescribeFields(Engine::FieldList<UI_WeaponClutivate_FetterItem>& f) {
    using T = UI_WeaponClutivate_FetterItem;
    // m_TemplateParent is dereferenced without a check when an entry is made, so it has to stay
    // Required. The texts may be absent from a scene: SetText passes over an empty reference.
    f.Add("m_ActivePart", &T::m_ActivePart)
        .Add("m_ActiveFetterNameTxt", &T::m_ActiveFetterNameTxt)
        .Add("m_ActiveDescTxt", &T::m_ActiveDescTxt)
        .Add("m_UnActiveFetterNameTxt", &T::m_UnActiveFetterNameTxt)
        .Add("m_UnActiveDescTxt", &T::m_UnActiveDescTxt)
        .Add("m_WeaponTemplate", &T::m_WeaponTemplate, Engine::Need::Required)
        .Add("m_OtherTemplate", &T::m_OtherTemplate, Engine::Need::Required)
        .Add("m_TemplateParent", &T::m_TemplateParent, Engine::Need::Required);
}

void UI_WeaponClutivate_FetterItem::Awake() {
    // Drags alone: a tap on the row still reaches what lies under it.
    auto& listener = UIEventSignleListener::Get(GetGameObject());
    // The listener gets the row's own methods, not the stored callbacks, so it does not matter
    // whether InitFetter has run by now; the target is looked up when a drag arrives.
    listener.onBeginDrag = PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnBeginDrag);
    listener.onDrag = PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnDrag);
    listener.onEndDrag = PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnEndDrag);
}

void UI_WeaponClutivate_FetterItem::InitFetter(Engine::Canvas* canvas, PointerCallback begainDrag,
                                               PointerCallback onDrag, PointerCallback onEndDrag) {
    // Has to run before the first RefreshFetter: an entry receives the canvas once, when it is
    // made, and a canvas set later would not reach entries that already exist.
    m_Canvas = canvas;
    m_BegainDrag = std::move(begainDrag);
    m_OnDrag = std::move(onDrag);
    m_OnEndDrag = std::move(onEndDrag);
}

// The row's listener and every entry end up in these three methods, so a drag scrolls the bond
// list whether it starts on the row or on an entry.
void UI_WeaponClutivate_FetterItem::OnBeginDrag(PointerEventData& data) { m_BegainDrag(data); }
void UI_WeaponClutivate_FetterItem::OnDrag(PointerEventData& data) { m_OnDrag(data); }
void UI_WeaponClutivate_FetterItem::OnEndDrag(PointerEventData& data) { m_OnEndDrag(data); }

void UI_WeaponClutivate_FetterItem::OnLongPressEvent(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

// The entries stay in their vectors, emptied, so that the next bond can take them again by index.
void UI_WeaponClutivate_FetterItem::HideEntries() {
    for (const auto& item : m_WeaponItems)
        if (item) item->ClearItem();
    for (const auto& item : m_OtherItems) {
        if (!item) continue;
        item->DestroyItem();
        item->GetGameObject().SetActive(false);
    }
}

void UI_WeaponClutivate_FetterItem::DestroyFetter() {
    HideEntries();
    GetGameObject().SetActive(false);
}

// Entries of earlier bonds are taken again by index; the template is copied only where there is
// none. Null when the copy fails, and the caller then leaves that condition out.
UI_WeaponClutivate_ListItem* UI_WeaponClutivate_FetterItem::NextWeaponItem(std::size_t index) {
    if (index < m_WeaponItems.size() && m_WeaponItems[index]) return m_WeaponItems[index].Get();
    auto* item =
        MakeUnder<UI_WeaponClutivate_ListItem>(m_WeaponTemplate, m_TemplateParent->GetTransform(), "NextWeaponItem");
    if (!item) return nullptr;
    item->InitItem(m_Canvas.Get());
    item->SetLongPress(LongPress::Bind(this, &UI_WeaponClutivate_FetterItem::OnLongPressEvent));
    // No group and no selection: an entry only shows; its drags scroll the bond list.
    item->InitItem(nullptr, {}, PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnBeginDrag),
                   PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnDrag),
                   PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnEndDrag));
    item->SetIsOn(false);
    m_WeaponItems.emplace_back(item);
    return item;
}

UI_WeaponClutivate_NameItem* UI_WeaponClutivate_FetterItem::NextOtherItem(std::size_t index) {
    if (index < m_OtherItems.size() && m_OtherItems[index]) return m_OtherItems[index].Get();
    auto* item =
        MakeUnder<UI_WeaponClutivate_NameItem>(m_OtherTemplate, m_TemplateParent->GetTransform(), "NextOtherItem");
    if (!item) return nullptr;
    item->InitItem(m_Canvas.Get());
    item->InitItemEvent(LongPress::Bind(this, &UI_WeaponClutivate_FetterItem::OnLongPressEvent), {},
                        PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnBeginDrag),
                        PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnDrag),
                        PointerCallback::Bind(this, &UI_WeaponClutivate_FetterItem::OnEndDrag), false);
    m_OtherItems.emplace_back(item);
    return item;
}

void UI_WeaponClutivate_FetterItem::RefreshFetter(const Data::WeaponCultivate::WeaponFetterInfo& fetter) {
    GetGameObject().SetActive(true);
    // Emptied first because the new bond may have fewer conditions than the last one, and because
    // the early return below must not leave old entries under the new name.
    HideEntries();

    const bool active = WeaponCultivateLogic::CheckFetterAcived(fetter.FetterId);
    SetPartShown(m_ActivePart, active);
    // A reused row must not keep the other look's texts of the bond it showed before.
    SetText(active ? m_ActiveFetterNameTxt : m_UnActiveFetterNameTxt, fetter.FetterName);
    SetText(active ? m_ActiveDescTxt : m_UnActiveDescTxt, fetter.Desc);
    SetText(active ? m_UnActiveFetterNameTxt : m_ActiveFetterNameTxt, {});
    SetText(active ? m_UnActiveDescTxt : m_ActiveDescTxt, {});

    const auto* player = Logic::Player::PlayerLogic::GetMainPlayer();
    // Without a role the sex is unknown, so the row keeps its name and description but shows no
    // entries.
    if (!player || !player->RoleAttr() || !fetter.CondiList) return;
    const Common::PlayerSex sex = player->RoleAttr()->RoleSex();
    // Weapons and other items come from two templates and are counted apart. Conditions of weapon,
    // item, weapon use weapon entries 0 and 1 and other entry 0. A condition skipped for the
    // role's sex or an unknown item advances neither count, so it leaves no gap.
    std::size_t weapons = 0;
    std::size_t others = 0;
    for (const FetterSexInfo& info : *fetter.CondiList) {
        const FetterCondiInfo* condition = ConditionFor(info, sex);
        if (!condition) continue;
        const auto* row = Data::StaticData::ItemMgr().GetItemById(condition->ItemId);
        if (!row) continue;
        if (row->TypeId == Common::ItemType::Weapon) {
            UI_WeaponClutivate_ListItem* item = NextWeaponItem(weapons++);
            if (!item) continue;
            item->GetGameObject().SetActive(true);
            item->RefreshItem(condition->ItemId, condition->MasteryLv, condition->RisingStarLv);
        } else {
            UI_WeaponClutivate_NameItem* item = NextOtherItem(others++);
            if (!item) continue;
            item->GetGameObject().SetActive(true);
            item->RefreshItem(condition->ItemId, 0);
        }
    }
}

// ---- UI_WeaponClutivate_Fetters ----

void UI_WeaponClutivate_Fetters::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Fetters>& f) {
    using T = UI_WeaponClutivate_Fetters;
    // The single references marked Required are used without a null check, except m_FetterObj,
    // which MakeUnder tests. m_Canvas and m_FetterRect are optional: the canvas is only handed on,
    // and without the scroll view the rows get empty drag callbacks.
    f.Add("m_Wnd", &T::m_Wnd, Engine::Need::Required)
        .Add("m_Canvas", &T::m_Canvas)
        .Add("m_TapList", &T::m_TapList, Engine::Need::Required)
        .Add("m_PagePoint", &T::m_PagePoint, Engine::Need::Required)
        .Add("m_ItemRect", &T::m_ItemRect, Engine::Need::Required)
        .Add("m_RectMoveTrans", &T::m_RectMoveTrans, Engine::Need::Required)
        .Add("m_PageThreshold", &T::m_PageThreshold, Engine::Need::Required)
        .Add("m_ItemList", &T::m_ItemList, Engine::Need::Required)
        .Add("m_FetterRect", &T::m_FetterRect)
        .Add("m_FetterObj", &T::m_FetterObj, Engine::Need::Required)
        .Add("m_FetterParent", &T::m_FetterParent, Engine::Need::Required);
}

void UI_WeaponClutivate_Fetters::Awake() {
    // Read before the player can scroll, as the pager puts the content back here whenever the grid
    // comes to rest. Without it the pager would use its default of (0, 0).
    m_Pager.SetRestPosition(m_RectMoveTrans->AnchoredPosition());
    m_ItemRect->m_onValueChanged.Add(
        Engine::Callback<void(Engine::Vec2)>::Bind(this, &UI_WeaponClutivate_Fetters::OnRectValChange));
}

void UI_WeaponClutivate_Fetters::InitView() {
    // Registered before any tab is switched below, so that the change of the first tab can already
    // be reported.
    const auto select = UI_Itembag_BagTab::SelectCallback::Bind(this, &UI_WeaponClutivate_Fetters::SelectTapCb);
    for (const auto& tab : m_TapList)
        if (tab) tab->RegisterTab(select);
    // Off first, so that turning the first tab on is what a one-of group sees last.
    for (std::size_t i = 1; i < m_TapList.size(); ++i)
        if (m_TapList[i]) m_TapList[i]->SetIsOn(false);
    if (!m_TapList.empty() && m_TapList.front()) m_TapList.front()->SetIsOn(true);
    // Set directly as well, so the current tab is known even if turning the first one on reported
    // nothing. Null when the scene has no tabs.
    m_CurTap = m_TapList.empty() ? nullptr : m_TapList.front();

    // The cells pass their drags to the grid's scroll view, so a swipe that starts on a cell still
    // turns the page.
    Engine::ScrollRect* scroll = m_ItemRect.Get();
    for (const auto& cell : m_ItemList)
        if (cell)
            cell->InitItem(
                UI_WeaponClutivate_ComdItem::SelectCallback::Bind(this, &UI_WeaponClutivate_Fetters::OnSelectItemCb),
                PointerCallback::Bind(scroll, &Engine::ScrollRect::OnBeginDrag),
                PointerCallback::Bind(scroll, &Engine::ScrollRect::OnDrag),
                PointerCallback::Bind(scroll, &Engine::ScrollRect::OnEndDrag));
}

void UI_WeaponClutivate_Fetters::ResetView() {
    m_Wnd->ResetModel(static_cast<WeaponCultivate*>(nullptr));
    SetSelect(Common::WeaponCultivateType::Bow);
}

// Only the first tab of the family counts. If no tab has it, the current family and selection stay
// as they are.
void UI_WeaponClutivate_Fetters::SetSelect(Common::WeaponCultivateType type) {
    for (const auto& tab : m_TapList) {
        if (!tab || tab->ViewType() != type) continue;
        // A tab turned on reports itself; one that is on already is asked here.
        if (tab->IsOn())
            SelectTapCb(*tab);
        else
            tab->SetIsOn(true);
        return;
    }
}

void UI_WeaponClutivate_Fetters::SelectTapCb(UI_Itembag_BagTab& tab) {
    // A tab of another kind casts to null, which RefreshView treats as a family without recipes.
    m_CurTap = dynamic_cast<UI_WeaponClutivate_CluTap*>(&tab);
    RefreshView();
}

void UI_WeaponClutivate_Fetters::RefreshView() {
    const UI_WeaponClutivate_CluTap* tap = m_CurTap.Get();
    m_CurDatas = tap ? WeaponCultivateLogic::GetDataByViewType(tap->ViewType()) : std::nullopt;
    // Index and page go back to the start before RefreshGrid runs, since it selects whichever cell
    // carries this index; index 0 lies on page 1.
    m_CurSelectItemIdx = 0;
    m_Pager.Reset(m_CurDatas ? static_cast<std::int32_t>(m_CurDatas->size()) : 0, *m_PagePoint);
    if (!m_CurDatas) {
        // A family without recipes shows an empty grid, not the last family's weapons and bonds.
        m_CurItem = nullptr;
        ClearGrid();
        HideFetters();
        return;
    }
    RefreshGrid();
}

void UI_WeaponClutivate_Fetters::ClearGrid() {
    for (const auto& cell : m_ItemList)
        if (cell) cell->ClearItem();
}

void UI_WeaponClutivate_Fetters::HideFetters() {
    for (const auto& row : m_FetterList)
        if (row) row->DestroyFetter();
}

void UI_WeaponClutivate_Fetters::RefreshGrid() {
    // Cells past the last recipe are not visited below, so they stay empty only because all are
    // cleared here.
    ClearGrid();
    if (!m_CurDatas) return;
    const auto& recipes = *m_CurDatas;
    // With 20 recipes, page 3 starts at index 18: cells 0 and 1 get recipes 18 and 19, and the
    // other seven stay empty.
    m_Pager.ForPage(static_cast<std::int32_t>(recipes.size()), m_ItemList,
                    [&](UI_WeaponClutivate_ComdItem& cell, std::int32_t i) {
                        cell.RefreshItem(recipes[i], i);
                        // Selection follows the recipe index, not the cell. With index 4 selected,
                        // page 2 (9 to 17) marks nothing and the bond rows stay; back on page 1
                        // the cell is marked again and its bonds are rebuilt. The cell must be
                        // filled first, because the handler reads its index and recipe.
                        if (i == m_CurSelectItemIdx) OnSelectItemCb(cell);
                    });
}

void UI_WeaponClutivate_Fetters::OnRectValChange(Engine::Vec2 /*position*/) {
    // True for every change while the grid moves, not just for a page turn, so the cells are
    // refilled repeatedly during one swipe. Without recipes the pager is not asked at all.
    if (m_CurDatas && m_Pager.OnScrollChange(*m_ItemRect, *m_RectMoveTrans, m_PageThreshold, *m_PagePoint))
        RefreshGrid();
}

void UI_WeaponClutivate_Fetters::OnSelectItemCb(UI_WeaponClutivate_ComdItem& cell) {
    // The old cell is unmarked before the new one is marked: a refill often selects the same cell
    // again, and the reverse order would leave it unmarked.
    if (UI_WeaponClutivate_ComdItem* before = m_CurItem.Get()) before->SetSelect(false);
    cell.SetSelect(true);
    m_CurItem = &cell;
    m_CurSelectItemIdx = cell.Index();
    // Hidden first, as RefreshFitterList only shows rows. Going from a weapon with three bonds to
    // one with a single bond, row 0 is shown again and rows 1 and 2 stay hidden. Its early returns
    // then leave no bond of the previous weapon on screen.
    HideFetters();
    RefreshFitterList();
}

void UI_WeaponClutivate_Fetters::RefreshFitterList() {
    const UI_WeaponClutivate_ComdItem* cell = m_CurItem.Get();
    if (!cell || !cell->WeaponData()) return;
    const auto fetters = Data::StaticData::WeaponDataMgr().GetFetterListByWeaponId(cell->WeaponData()->ItemId());
    if (!fetters) return;
    Engine::ScrollRect* scroll = m_FetterRect.Get();
    for (std::size_t j = 0; j < fetters->size(); ++j) {
        // Row j shows bond j. A row whose reference has gone empty is made anew and put back in
        // its own place below, which keeps that match.
        UI_WeaponClutivate_FetterItem* row = j < m_FetterList.size() ? m_FetterList[j].Get() : nullptr;
        if (!row) {
            row = MakeUnder<UI_WeaponClutivate_FetterItem>(m_FetterObj, m_FetterParent->GetTransform(),
                                                           "RefreshFitterList");
            // A failed copy ends the list here; the rows already filled stay shown.
            if (!row) return;
            row->InitFetter(
                m_Canvas.Get(),
                scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnBeginDrag) : PointerCallback{},
                scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnDrag) : PointerCallback{},
                scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnEndDrag) : PointerCallback{});
            if (j < m_FetterList.size())
                m_FetterList[j] = row;
            else
                m_FetterList.emplace_back(row);
        }
        row->RefreshFetter(*(*fetters)[j]);
    }
}

void UI_WeaponClutivate_Fetters::Destory() {
    // With the recipes dropped too, later scroll changes do nothing until RefreshView loads a
    // family again. The bond rows are only hidden and remain in m_FetterList for the next use.
    m_Pager.Clear();
    m_CurTap = nullptr;
    m_CurItem = nullptr;
    m_CurSelectItemIdx = 0;
    m_CurDatas.reset();
    ClearGrid();
    HideFetters();
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_FetterItem)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Fetters)

}  // namespace Korvane::Qev::UIStructure
