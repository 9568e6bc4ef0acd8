/*
 * Runs the working parts of the lobby hub: pulsing buttons, the 3D role preview and a pooled
 * weapon list. A tap on a weapon entry goes through the list to its select callback, and then the
 * entry lights its own mark. The list refills old entries and makes new ones from a template when
 * it runs out, so an entry pointer outlives the stack it showed. The preview has to exist before
 * it can take a weapon, and a pulse moves on only when its button's OnUpdate is called.
 */
#include "windows/lobby/ui_lobby_items.h"

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/lobby_player_item.h"
#include "player/logic/player_logic.h"
#include "player/preview/ui_player.h"
#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::Player::PlayerLogic;

// Drops the offset, rotation and scale the object brought from its template. The anchored position
// is reset where a RectTransform exists, so one helper serves the role figure and the list
// entries.
void PlaceAtOrigin(Engine::GameObject& go) {
    Engine::Transform& t = go.GetTransform();
    t.SetLocalPositionAndRotation({0, 0, 0}, Engine::Quat{1, 0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    if (auto* rect = go.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// ---- hub button

void UI_Lobby_BtnItem::DescribeFields(Engine::FieldList<UI_Lobby_BtnItem>& f) {
    using B = UI_Lobby_BtnItem;
    f.Add("m_nBtnType", &B::m_nBtnType, Engine::Need::Required)
        .Add("m_transformItem", &B::m_transformItem, Engine::Need::Required)
        .Add("m_nFirstTime", &B::m_nFirstTime)
        .Add("m_nSecondTime", &B::m_nSecondTime)
        .Add("m_nThirdTime", &B::m_nThirdTime)
        .Add("m_nFirstPercent", &B::m_nFirstPercent)
        .Add("m_nSecondPercent", &B::m_nSecondPercent);
}

void UI_Lobby_BtnItem::Awake() {
    UIEventListener::Get(GetGameObject()).onClick += PointerCallback::Bind(this, &UI_Lobby_BtnItem::OnClick);
}

// The callback runs before the pulse starts, and without a callback the tap has no effect at all.
// A tap during a pulse restarts it from scale 1.
void UI_Lobby_BtnItem::OnClick(PointerEventData& /*data*/) {
    if (!m_onClickEvent) return;
    m_onClickEvent(*this);
    m_IsClick = true;
    m_nCurTime = 0;
    m_nTempScale = 1;
    if (m_transformItem) m_transformItem->GetTransform().SetLocalScale({1, 1, 1});
}

// The fields hold durations, which are added up into end times. With the defaults the stages end
// at 0.5, 1.0 and 1.2 seconds: t = 0.25 gives 1.3, t = 0.75 gives 1.15 and t = 1.1 gives 0.85. A
// stage of length zero is stepped over, because it ends where the one before it does.
float UI_Lobby_BtnItem::ScaleAt(float t) const {
    const float first = m_nFirstTime;
    const float second = first + m_nSecondTime;
    const float third = second + m_nThirdTime;
    if (t < first) return Lerp(1, m_nFirstPercent, first > 0 ? t / first : 1);
    if (t < second) return Lerp(m_nFirstPercent, m_nSecondPercent, m_nSecondTime > 0 ? (t - first) / m_nSecondTime : 1);
    if (t < third) return Lerp(m_nSecondPercent, 1, m_nThirdTime > 0 ? (t - second) / m_nThirdTime : 1);
    return 1;
}

void UI_Lobby_BtnItem::OnUpdate(float dt) {
    if (!m_IsClick) return;
    m_nCurTime += dt;
    m_nTempScale = ScaleAt(m_nCurTime);
    // Clearing the flag stops the work from the next frame on. The scale is still written below in
    // this frame, which leaves the object at exactly 1.
    if (m_nCurTime >= m_nFirstTime + m_nSecondTime + m_nThirdTime) {
        m_IsClick = false;
        m_nTempScale = 1;
    }
    if (m_transformItem) m_transformItem->GetTransform().SetLocalScale({m_nTempScale, m_nTempScale, m_nTempScale});
}

// ---- role preview

void UI_Lobby_RoleCtrl::DescribeFields(Engine::FieldList<UI_Lobby_RoleCtrl>& f) {
    f.Add("m_RoleTemplate", &UI_Lobby_RoleCtrl::m_RoleTemplate, Engine::Need::Required)
        .Add("m_RoleTran", &UI_Lobby_RoleCtrl::m_RoleTran, Engine::Need::Required)
        .Add("m_ScuntraizeCtrl", &UI_Lobby_RoleCtrl::m_ScuntraizeCtrl)
        .Add("m_RoleLayer", &UI_Lobby_RoleCtrl::m_RoleLayer);
}

// Gives the figure its layer, attributes and items before the body is created. It returns at once
// if a figure is already there. Without a main player the body is still created, but with neither
// attributes nor items set.
Engine::Task<> UI_Lobby_RoleCtrl::CreateRoleSync() {
    if (m_Role || !m_RoleTemplate || !m_RoleTran) co_return;
    if (m_ScuntraizeCtrl) m_ScuntraizeCtrl->InitScrutinize();
    Engine::GameObject* go = m_RoleTemplate->Instantiate(m_RoleTran->GetTransform());
    if (!go) {
        Common::DebugEx::LogError("UI_Lobby_RoleCtrl cannot make the role preview: " + m_RoleTemplate->Error());
        co_return;
    }
    PlaceAtOrigin(*go);
    auto* role = go->GetComponent<Logic::Player::UILobbyPlayer>();
    if (!role) {
        Common::DebugEx::LogError("UI_Lobby_RoleCtrl role template has no lobby figure");
        co_return;
    }
    // Stored before the wait at the end, so that a second call made meanwhile returns early and
    // DestroyRole can reach the unfinished figure.
    m_Role = role;
    role->SetUIPlayerLayer(m_RoleLayer);
    if (const Logic::Player::MainPlayer* main = PlayerLogic::GetMainPlayer()) {
        if (const auto& mainAttr = main->RoleAttr()) {
            auto attr = std::make_shared<Logic::Player::PlayerAttr>();
            attr->SetRoleSex(mainAttr->RoleSex());
            attr->SetRoleId(mainAttr->RoleId());
            role->SetRoleAttr(std::move(attr));
        }
        auto item = std::make_shared<Logic::Player::LobbyPlayerItem>();
        if (const auto& mainItem = main->RoleItem()) {
            item->SerializeDefaultEquip(mainItem->DefaultSuitID());
            // Copies of every stack: what the preview holds never reaches the real bags.
            item->SetEquipBagMap(mainItem->EquipBagMap());
            item->SetBagMap(mainItem->BagMap());
        }
        role->SetRoleItem(std::move(item));
    }
    co_await role->CreateUIBodySync();
}

// Changes the preview's own item data, and does nothing before CreateRoleSync or after
// DestroyRole. ChangeWeapon is given no id, so the item data must be switched first.
void UI_Lobby_RoleCtrl::RefreshUsingItem(std::int32_t itemId) {
    Logic::Player::UILobbyPlayer* role = m_Role.Get();
    if (!role) return;
    auto* item = dynamic_cast<Logic::Player::LobbyPlayerItem*>(role->RoleItem().get());
    if (!item) return;
    item->RefreshUsingItem(itemId);
    role->ChangeWeapon(true);
}

void UI_Lobby_RoleCtrl::DestroyRole() {
    if (Logic::Player::UILobbyPlayer* role = m_Role.Get()) role->DestroyPlayer();
    m_Role = nullptr;
}

// ---- weapon entry

void UI_Lobby_WeaponItem::DescribeFields(Engine::FieldList<UI_Lobby_WeaponItem>& f) {
    f.Add("m_specifyItem", &UI_Lobby_WeaponItem::m_specifyItem, Engine::Need::Required)
        .Add("m_textName", &UI_Lobby_WeaponItem::m_textName, Engine::Need::Required)
        .Add("m_objSelected", &UI_Lobby_WeaponItem::m_objSelected, Engine::Need::Required)
        .Add("m_WeaponStar", &UI_Lobby_WeaponItem::m_WeaponStar);
}

// The entry and the slot inside it both lead to OnClickEvent, so a tap on either picks the weapon.
// Drag callbacks go through m_Drags because their targets arrive separately, in InitItem.
void UI_Lobby_WeaponItem::Awake() {
    UIEventListener& listener = UIEventListener::Get(GetGameObject());
    listener.onClick += PointerCallback::Bind(this, &UI_Lobby_WeaponItem::OnClickEvent);
    m_Drags.Hook(listener);
    SetSelected(false);
    if (m_specifyItem)
        m_specifyItem->InitItemEvent(PointerCallback::Bind(this, &UI_Lobby_WeaponItem::OnClickEvent), PointerCallback{},
                                     PointerCallback{}, PointerCallback{},
                                     PointerCallback::Bind(&m_Drags, &ForwardedDrags::OnDrag),
                                     PointerCallback::Bind(&m_Drags, &ForwardedDrags::OnEndDrag));
}

void UI_Lobby_WeaponItem::InitItem(ClickCallback clickEvent, PointerCallback beginDrag, PointerCallback drag,
                                   PointerCallback endDrag) {
    m_OnClickEvent = std::move(clickEvent);
    m_Drags.Set(std::move(beginDrag), std::move(drag), std::move(endDrag));
}

// Keeps its own copy of the stack, so the caller's list may go away afterwards. m_ItemInfo must be
// set before RefreshStar, which reads it. An id without a table row blanks the name of a reused
// entry.
void UI_Lobby_WeaponItem::RefreshItem(const Network::Item::ItemMsgInfo& info) {
    m_ItemInfo = info;
    if (m_specifyItem) m_specifyItem->RefreshItem(&info);
    const auto* row = Data::StaticData::ItemMgr().GetItemById(info.m_ItemId);
    if (m_textName) m_textName->SetText(row ? row->ItemName : std::string{});
    RefreshStar();
}

// Stars need a table row, the weapon type and cultivation data; otherwise the whole widget is
// hidden, which also removes the stars of a reused entry's former weapon. The row is found by
// m_ItemId, the data by m_ItemUId.
void UI_Lobby_WeaponItem::RefreshStar() {
    if (!m_WeaponStar) return;
    const auto* row = m_ItemInfo ? Data::StaticData::ItemMgr().GetItemById(m_ItemInfo->m_ItemId) : nullptr;
    const Logic::WeaponCultivate::WeaponCultivate* data =
        row && row->TypeId == Common::ItemType::Weapon
            ? Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(m_ItemInfo->m_ItemUId)
            : nullptr;
    m_WeaponStar->GetGameObject().SetActive(data != nullptr);
    if (data) m_WeaponStar->SetStarNum(data->RisingStarLv());
}

void UI_Lobby_WeaponItem::DestroyItem() {
    if (m_specifyItem) m_specifyItem->DestroyItem();
    m_ItemInfo.reset();
    SetSelected(false);
}

void UI_Lobby_WeaponItem::SetSelected(bool selected) {
    if (m_objSelected) m_objSelected->SetActive(selected);
}

bool UI_Lobby_WeaponItem::IsSelected() const { return m_objSelected && m_objSelected->ActiveSelf(); }

// The callback comes first, which lets the owner clear the former entry's mark. This entry's mark
// is set here, not by the owner.
void UI_Lobby_WeaponItem::OnClickEvent(PointerEventData& /*data*/) {
    m_OnClickEvent(*this);
    SetSelected(true);
}

// ---- weapon list

void UI_Lobby_WeaponCtrl::DescribeFields(Engine::FieldList<UI_Lobby_WeaponCtrl>& f) {
    using C = UI_Lobby_WeaponCtrl;
    f.Add("m_OpenListBtn", &C::m_OpenListBtn, Engine::Need::Required)
        .Add("m_OpenBtnTxt", &C::m_OpenBtnTxt, Engine::Need::Required)
        .Add("m_ScrollRect", &C::m_ScrollRect, Engine::Need::Required)
        .Add("m_ListBgRect", &C::m_ListBgRect, Engine::Need::Required)
        .Add("m_ItemGrid", &C::m_ItemGrid, Engine::Need::Required)
        .Add("m_ItemParent", &C::m_ItemParent, Engine::Need::Required)
        .Add("m_ItemTemplate", &C::m_ItemTemplate, Engine::Need::Required);
}

void UI_Lobby_WeaponCtrl::Awake() {
    // The list starts closed; its closed size is the one the scene gives it.
    if (m_ListBgRect) m_ListCloseSize = m_ListBgRect->SizeDelta();
    if (m_OpenListBtn)
        UIEventListener::Get(*m_OpenListBtn).onClick +=
            PointerCallback::Keyed(this, 1, [this](PointerEventData&) { OnOpenListBtnClick(); });
}

// Empties and hides the whole pool first, so a null list leaves nothing shown. Null stacks are
// skipped without using up an entry. With three pooled entries and five stacks, one of them null,
// three entries are reused and one is made; a later list of two leaves two hidden. If an entry
// cannot be made, the ones filled so far stay.
UI_Lobby_WeaponItem* UI_Lobby_WeaponCtrl::RefreshList(
    const std::vector<std::shared_ptr<Network::Item::ItemMsgInfo>>* list) {
    for (UI_Lobby_WeaponItem* item : m_ListItem) {
        item->DestroyItem();
        item->GetGameObject().SetActive(false);
    }
    if (!list) return nullptr;
    Engine::ScrollRect* scroll = m_ScrollRect.Get();
    std::size_t shown = 0;
    for (const auto& stack : *list) {
        if (!stack) continue;
        UI_Lobby_WeaponItem* item = nullptr;
        if (shown < m_ListItem.size()) {
            item = m_ListItem[shown];
            item->GetGameObject().SetActive(true);
        } else {
            if (!m_ItemTemplate || !m_ItemParent) break;
            Engine::GameObject* go = m_ItemTemplate->Instantiate(m_ItemParent->GetGameObject().GetTransform());
            item = go ? go->GetComponent<UI_Lobby_WeaponItem>() : nullptr;
            if (!item) {
                Common::DebugEx::LogError("UI_Lobby_WeaponCtrl cannot make a weapon entry");
                break;
            }
            PlaceAtOrigin(*go);
            // Done once, when the entry is made; reused entries keep these callbacks. Drags are
            // handed to the scroll view so the list can also be scrolled by dragging on an entry.
            item->InitItem(UI_Lobby_WeaponItem::ClickCallback::Bind(this, &UI_Lobby_WeaponCtrl::OnSelectItem),
                           scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnBeginDrag) : PointerCallback{},
                           scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnDrag) : PointerCallback{},
                           scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnEndDrag) : PointerCallback{});
            m_ListItem.push_back(item);
        }
        item->GetGameObject().SetName("Weapon" + std::to_string(shown));
        item->RefreshItem(*stack);
        ++shown;
    }
    return shown > 0 ? m_ListItem.front() : nullptr;
}

void UI_Lobby_WeaponCtrl::RefreshItem(std::int64_t uid) {
    for (UI_Lobby_WeaponItem* item : m_ListItem)
        if (item->GetGameObject().ActiveSelf() && item->ItemInfo() && item->ItemInfo()->m_ItemUId == uid) {
            item->RefreshStar();
            return;
        }
}

// The present width decides the direction: any width other than the closed one counts as open.
// Opening keeps the current height, while closing restores the full size stored in Awake. The
// caption names what the next tap will do.
void UI_Lobby_WeaponCtrl::OnOpenListBtnClick() {
    if (!m_ListBgRect) return;
    const Engine::Vec2 size = m_ListBgRect->SizeDelta();
    if (size.x != m_ListCloseSize.x) {
        m_ListBgRect->SetSizeDelta(m_ListCloseSize);
        if (m_ItemGrid) m_ItemGrid->SetColumns(1);
        if (m_OpenBtnTxt) m_OpenBtnTxt->SetText(std::string(OPEN_TEXT));
    } else {
        m_ListBgRect->SetSizeDelta({OPEN_WIDTH, size.y});
        if (m_ItemGrid) m_ItemGrid->SetColumns(OPEN_COLUMNS);
        if (m_OpenBtnTxt) m_OpenBtnTxt->SetText(std::string(CLOSE_TEXT));
    }
}

void UI_Lobby_WeaponCtrl::OnSelectItem(UI_Lobby_WeaponItem& item) { m_SelectCb(item); }

// Hidden entries waiting for reuse are left out; pool order is already list order.
std::vector<UI_Lobby_WeaponItem*> UI_Lobby_WeaponCtrl::ShownItems() const {
    std::vector<UI_Lobby_WeaponItem*> shown;
    for (UI_Lobby_WeaponItem* item : m_ListItem)
        if (item->GetGameObject().ActiveSelf() && item->ItemInfo()) shown.push_back(item);
    return shown;
}

QEV_REGISTER_COMPONENT(UI_Lobby_BtnItem)
QEV_REGISTER_COMPONENT(UI_Lobby_RoleCtrl)
QEV_REGISTER_COMPONENT(UI_Lobby_WeaponItem)
QEV_REGISTER_COMPONENT(UI_Lobby_WeaponCtrl)

}  // namespace Korvane::Qev::UIStructure
