/*
 * Shows weapons as toggle rows drawn from a pool that grows on demand and is emptied, not
 * destroyed, between refreshes. A selection travels from the row's toggle through the row's
 * OnValueChange to the list's OnSelectItem and on to the owner's callback, for turning off as well
 * as on. Drags take a similar path from the row to the list's scroll view. The owner gives its
 * callback through InitList before the first RefreshList, since refreshing already reports a
 * selection.
 */
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"

#include "engine/scene/game_object.h"
#include "resources/data/static_data.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::View::Weapon {

namespace {

using UIStructure::SetPartShown;

std::string ItemNameOf(std::int32_t itemId) {
    const Data::Item::ItemInfo* row = Data::StaticData::ItemMgr().GetItemById(itemId);
    return row ? row->ItemName : std::string();
}

}  // namespace

// ---- UI_WeaponClutivate_ListItem ----

void UI_WeaponClutivate_ListItem::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ListItem>& f) {
    DescribeSpecifyFields(f);
    using T = UI_WeaponClutivate_ListItem;
    f.Add("m_SelfToggle", &T::m_SelfToggle, Engine::Need::Required)
        .Add("m_WeaponPart", &T::m_WeaponPart)
        .Add("m_Star", &T::m_Star)
        .Add("m_NameTxt", &T::m_NameTxt);
}

void UI_WeaponClutivate_ListItem::Awake() {
    UI_Specify_Item::Awake();
    if (m_SelfToggle) {
        // Turned off before the listener is added, and without notice, so a toggle that starts on
        // reports no selection during setup.
        m_SelfToggle->SetIsOnWithoutNotify(false);
        m_SelfToggle->m_onValueChanged.Add(
            Engine::Callback<void(bool)>::Bind(this, &UI_WeaponClutivate_ListItem::OnValueChange));
    }
    SetPartShown(m_WeaponPart, false);
    // The drags are bound to this row's own forwarding methods, which read the stored callbacks
    // when a drag happens. Callbacks handed to InitItem later therefore still take effect.
    InitItemEvent(m_OnLongPressEvent, PointerCallback{},
                  PointerCallback::Bind(this, &UI_WeaponClutivate_ListItem::OnBegainDrag),
                  PointerCallback::Bind(this, &UI_WeaponClutivate_ListItem::OnDrag),
                  PointerCallback::Bind(this, &UI_WeaponClutivate_ListItem::OnEndDrag), m_HasTips);
}

void UI_WeaponClutivate_ListItem::InitItem(Engine::ToggleGroup* group, SelectCallback selectCb,
                                           PointerCallback begainDrag, PointerCallback onDrag,
                                           PointerCallback onEndDrag) {
    if (m_SelfToggle) m_SelfToggle->SetGroup(group);
    m_SelectCb = std::move(selectCb);
    m_BegainDrag = std::move(begainDrag);
    m_OnDrag = std::move(onDrag);
    m_OnEndDrag = std::move(onEndDrag);
}

void UI_WeaponClutivate_ListItem::SetLongPress(LongPressCallback longPress) {
    m_OnLongPressEvent = std::move(longPress);
}

void UI_WeaponClutivate_ListItem::ShowRow(std::int32_t itemId, std::int32_t stars) {
    SetPartShown(m_WeaponPart, true);
    if (m_Star) m_Star->SetStarNum(stars);
    UI_Specify_Item::RefreshItem(itemId, 0);
    if (m_NameTxt) m_NameTxt->SetText(ItemNameOf(itemId));
}

void UI_WeaponClutivate_ListItem::RefreshItem(WeaponCultivate* data) {
    // The pointer is borrowed: the row neither copies nor frees the record, so the list must be
    // refreshed when records change.
    m_WeaponData = data;
    if (!data) {
        ClearItem();
        return;
    }
    ShowRow(data->ItemId(), data->RisingStarLv());
    // Undoes the hiding done by ClearItem, which every list refresh runs on the pooled rows first.
    GetGameObject().SetActive(true);
}

void UI_WeaponClutivate_ListItem::RefreshItem(WeaponCultivate* data, std::int32_t idx) {
    RefreshItem(data);
    m_Index = idx;
}

void UI_WeaponClutivate_ListItem::RefreshItem(std::int32_t id, std::int32_t /*masteryLv*/, std::int32_t risingStarlv) {
    ShowRow(id, risingStarlv);
}

void UI_WeaponClutivate_ListItem::ClearItem() {
    // Empties the slot but leaves the toggle as it was, so a reused row can still be on when it
    // gets its next weapon.
    DestroyItem();
    m_WeaponData = nullptr;
    SetPartShown(m_WeaponPart, false);
    GetGameObject().SetActive(false);
}

bool UI_WeaponClutivate_ListItem::IsOn() const { return m_SelfToggle && m_SelfToggle->IsOn(); }

void UI_WeaponClutivate_ListItem::SetIsOn(bool on) {
    if (m_SelfToggle) m_SelfToggle->SetIsOn(on);
}

std::int64_t UI_WeaponClutivate_ListItem::UID() const {
    // The weapon wins over the slot's stack, so a row showing a cultivated weapon answers with
    // that weapon's uid.
    if (m_WeaponData) return m_WeaponData->UID();
    if (const auto* stack = CurItemMsgInfo()) return stack->m_ItemUId;
    return 0;
}

void UI_WeaponClutivate_ListItem::OnValueChange(bool isOn) { m_SelectCb(*this, isOn); }

// ---- UI_WeaponClutivate_OpenList ----

void UI_WeaponClutivate_OpenList::DescribeFields(Engine::FieldList<UI_WeaponClutivate_OpenList>& f) {
    using T = UI_WeaponClutivate_OpenList;
    f.Add("m_OpenListBtn", &T::m_OpenListBtn)
        .Add("m_OpenBtnTxt", &T::m_OpenBtnTxt)
        .Add("m_ScrollRect", &T::m_ScrollRect)
        .Add("m_TogGroup", &T::m_TogGroup, Engine::Need::Required)
        .Add("m_ListBgRect", &T::m_ListBgRect, Engine::Need::Required)
        .Add("m_ItemGrid", &T::m_ItemGrid)
        .Add("m_ItemParent", &T::m_ItemParent, Engine::Need::Required)
        .Add("m_ItemTemplate", &T::m_ItemTemplate, Engine::Need::Required)
        .Add("m_Canvas", &T::m_Canvas);
}

void UI_WeaponClutivate_OpenList::Start() {
    // The closed size is taken here, before a click can widen the list. IsOpen compares against
    // it, so its answer means nothing until Start has run.
    if (m_ListBgRect) m_ListCloseSize = m_ListBgRect->SizeDelta();
    if (m_OpenListBtn)
        m_OpenListBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_OpenList::OnOpenListBtnClick));
}

// Gives row i, reusing the pooled one when it still exists and otherwise making it from the
// template. Callers go up from 0 without gaps, because a new row past the end is appended and
// would otherwise land at another index than i. Null means that no row could be made.
UI_WeaponClutivate_ListItem* UI_WeaponClutivate_OpenList::PoolItem(std::size_t i) {
    if (i < m_ListItem.size()) {
        if (UI_WeaponClutivate_ListItem* pooled = m_ListItem[i].Get()) return pooled;
    }
    if (!m_ItemTemplate || !m_ItemParent) return nullptr;
    Engine::GameObject* go = m_ItemTemplate->Instantiate(m_ItemParent->GetTransform());
    if (!go) return nullptr;
    Engine::Transform& t = go->GetTransform();
    // Clears any offset, scale or rotation the copy brings from the template, so that each row
    // starts alike under its parent.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    auto* item = go->GetComponent<UI_WeaponClutivate_ListItem>();
    if (!item) return nullptr;
    // The qualified call picks the base setup that takes the canvas; the next one is the row's
    // own, for group and callbacks.
    item->UI_Specify_Item::InitItem(m_Canvas.Get());
    item->InitItem(m_TogGroup.Get(), SelectCallback::Bind(this, &UI_WeaponClutivate_OpenList::OnSelectItem),
                   PointerCallback::Bind(this, &UI_WeaponClutivate_OpenList::OnScrollBeginDrag),
                   PointerCallback::Bind(this, &UI_WeaponClutivate_OpenList::OnScrollDrag),
                   PointerCallback::Bind(this, &UI_WeaponClutivate_OpenList::OnScrollEndDrag));
    item->SetLongPress(UIStructure::Grid::UI_Specify_Item::LongPressCallback::Bind(
        this, &UI_WeaponClutivate_OpenList::OnLongPressEvent));
    // A pooled row that has been destroyed is replaced in its old place, which keeps the indexes
    // of the other rows.
    if (i < m_ListItem.size())
        m_ListItem[i] = item;
    else
        m_ListItem.emplace_back(item);
    return item;
}

void UI_WeaponClutivate_OpenList::RefreshList(const std::vector<WeaponCultivate*>* dataList, std::int32_t selectIdx) {
    // Clearing first hides the surplus: after five weapons, a refresh with three leaves rows 3 and
    // 4 empty and inactive.
    ClearList();
    if (!dataList) return;
    for (std::size_t i = 0; i < dataList->size(); ++i) {
        UI_WeaponClutivate_ListItem* item = PoolItem(i);
        if (!item) return;
        // The weapon goes in before the toggle changes, because the change calls the owner at once
        // and the owner may read the row's uid.
        item->RefreshItem((*dataList)[i], static_cast<std::int32_t>(i));
        const bool on = static_cast<std::int32_t>(i) == selectIdx;
        // When this switches the toggle on, the owner hears of it here and again from the direct
        // call below, so its callback must bear being told twice. An index outside the list turns
        // every row off.
        item->SetIsOn(on);
        // The owner hears of the selected weapon even when its toggle was on before.
        if (on) OnSelectItem(*item, true);
    }
}

void UI_WeaponClutivate_OpenList::ClearList() {
    for (const auto& ref : m_ListItem)
        if (UI_WeaponClutivate_ListItem* item = ref.Get()) item->ClearItem();
}

void UI_WeaponClutivate_OpenList::OnSelectItem(UI_WeaponClutivate_ListItem& item, bool isOn) { m_SelectCb(item, isOn); }

void UI_WeaponClutivate_OpenList::OnLongPressEvent(UIStructure::Grid::UI_Specify_Item& item) {
    UIStructure::ItemToolTipsMgr::ShowTips(UIStructure::ItemToolTipsData(UIStructure::ItemSlotView::Of(item)));
}

bool UI_WeaponClutivate_OpenList::IsOpen() const {
    // The width itself is the open state, with no separate flag. The exact comparison works
    // because closing writes the remembered size back, and it needs a closed width other than
    // OPEN_WIDTH.
    return m_ListBgRect && m_ListBgRect->SizeDelta().x != m_ListCloseSize.x;
}

void UI_WeaponClutivate_OpenList::OnOpenListBtnClick() {
    if (!m_ListBgRect) return;
    // Read before the resize, since IsOpen would give the opposite answer afterwards.
    const bool close = IsOpen();
    m_ListBgRect->SetSizeDelta(close ? m_ListCloseSize : Engine::Vec2{OPEN_WIDTH, m_ListCloseSize.y});
    if (m_ItemGrid) m_ItemGrid->SetColumns(close ? CLOSED_COLUMNS : OPEN_COLUMNS);
    // The button names what the next click does: after closing it offers to open.
    if (m_OpenBtnTxt) m_OpenBtnTxt->SetText(std::string(close ? OPEN_TEXT : CLOSE_TEXT));
}

void UI_WeaponClutivate_OpenList::OnScrollBeginDrag(PointerEventData& data) {
    if (m_ScrollRect) m_ScrollRect->OnBeginDrag(data);
}
void UI_WeaponClutivate_OpenList::OnScrollDrag(PointerEventData& data) {
    if (m_ScrollRect) m_ScrollRect->OnDrag(data);
}
void UI_WeaponClutivate_OpenList::OnScrollEndDrag(PointerEventData& data) {
    if (m_ScrollRect) m_ScrollRect->OnEndDrag(data);
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ListItem)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_OpenList)

}  // namespace Korvane::Qev::View::Weapon
