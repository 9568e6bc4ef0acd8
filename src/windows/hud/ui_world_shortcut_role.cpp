/*
 * Runs the HUD's health display and its row of quick slots. Number keys and slot clicks both end
 * in OnScrollEvent, which only sends a selection request; the highlight is redrawn from
 * ItemBagLogic's selected grid when the server's answer arrives. Changed stacks reach the slots
 * through OnRefreshShortcut, which empties, refills and highlights again. RegistMsg has to run
 * before InitRoleArea, because wiring up a slot's click also gives it the empty look.
 */
#include "windows/hud/ui_world_shortcut_role.h"

#include <array>
#include <string>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "net/messages/item_messages.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/input/input_mgr.h"
#include "player/logic/player_logic.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::ItemBag::ItemBagLogic;
using Logic::Player::PlayerLogic;

/// The slot keys, in the order they are asked; key i selects grid i.
constexpr std::array SLOT_KEYS{Logic::CrossInput::KeyCode::Alpha1, Logic::CrossInput::KeyCode::Alpha2,
                               Logic::CrossInput::KeyCode::Alpha3, Logic::CrossInput::KeyCode::Alpha4,
                               Logic::CrossInput::KeyCode::Alpha5};

}  // namespace

// ---- UI_World_Shortcut_Item ----

void UI_World_Shortcut_Item::InitItem(std::int32_t gridId, bool canDrag, bool canDrop, ClickCallback itemClickEvent,
                                      Engine::Canvas* itemCanvas, CellCallback longPressEvent,
                                      CellCallback dobbleClickEvent) {
    UI_Itembag_Item::InitItem(gridId, canDrag, canDrop, std::move(itemClickEvent), itemCanvas,
                              std::move(longPressEvent), std::move(dobbleClickEvent));
    // Set after the base call, so the slot ends up in the shortcut bag whatever the base has
    // assigned.
    m_BagId = Common::ItemBagType::ShortCut;
}

// After the base has cleared the stack, the slot takes on its empty look. The selection highlight
// is not touched here.
void UI_World_Shortcut_Item::DestroyItem() {
    UI_Itembag_Item::DestroyItem();
    SetPartShown(m_EmptyBackground, true);
    SetPartShown(m_DefaultBackground, false);
}

void UI_World_Shortcut_Item::RefreshItem(ItemMsgPtr item) {
    // Read before the move below, which takes the pointer out of item.
    const bool filled = static_cast<bool>(item);
    UI_Itembag_Item::RefreshItem(std::move(item));
    // A null stack leaves the backgrounds as they were. OnRefreshShortcut therefore calls
    // DestroyItem first, which brings back the empty look.
    if (!filled) return;
    SetPartShown(m_EmptyBackground, false);
    SetPartShown(m_DefaultBackground, true);
}

void UI_World_Shortcut_Item::OnClickEvent(PointerEventData& data) {
    UI_Itembag_Item::OnClickEvent(data);
    // This callback is separate from the one given to InitItem: the base handles the click first,
    // then the bar gets its own call.
    if (m_OnWorldClickEvent) m_OnWorldClickEvent(data, *this);
}

// Resets the slot to the empty look without checking for a stack, so call it before the slot is
// filled.
void UI_World_Shortcut_Item::InitClickEvent(ClickCallback itemClickEvent) {
    m_OnWorldClickEvent = std::move(itemClickEvent);
    SetPartShown(m_EmptyBackground, true);
    SetPartShown(m_DefaultBackground, false);
}

// Called for every slot on each refresh, so it must cope with a slot that is already in the wanted
// state. Selecting again plays the clip again, and deselecting a slot without a current clip
// leaves the animation alone.
void UI_World_Shortcut_Item::SetSelectedStatus(bool isSelected, Engine::AnimationClip* selectAni) {
    SetPartShown(m_SelectedBackground, isSelected);
    if (Engine::Animation* animation = m_SelectAni.Get()) {
        if (isSelected) {
            if (selectAni) {
                animation->AddClip(selectAni, std::string(SELECT_CLIP_NAME));
                // The default clip doubles as a record that a highlight clip is installed; the
                // deselecting branch looks for it.
                animation->SetDefaultClip(selectAni);
                animation->Play(SELECT_CLIP_NAME);
            }
        } else if (Engine::AnimationClip* current = animation->DefaultClip().Get()) {
            // The clip was added under the highlight's name and, as the current clip, under its own.
            animation->RemoveClip(SELECT_CLIP_NAME);
            const Engine::AnimationClip* given = selectAni ? selectAni : current;
            if (animation->State(given->Name())) animation->RemoveClip(given->Name());
            // Clearing the record makes the next deselect skip the removal.
            animation->SetDefaultClip(nullptr);
        }
    }
    // On a filled slot the default background gives way to the selected one and returns on
    // deselect. An empty slot keeps its empty background in both states.
    if (m_CurItemMsgInfo) SetPartShown(m_DefaultBackground, !isSelected);
}

void UI_World_Shortcut_Item::DescribeFields(Engine::FieldList<UI_World_Shortcut_Item>& f) {
    DescribeItemFields(f);
    f.Add("m_EmptyBackground", &UI_World_Shortcut_Item::m_EmptyBackground)
        .Add("m_DefaultBackground", &UI_World_Shortcut_Item::m_DefaultBackground)
        .Add("m_SelectedBackground", &UI_World_Shortcut_Item::m_SelectedBackground)
        .Add("m_SelectAni", &UI_World_Shortcut_Item::m_SelectAni);
}

// ---- UI_World_Shortcut_RoleAttr ----

void UI_World_Shortcut_RoleAttr::Awake() {
    if (Engine::GameObject* open = m_OpenAttrViewObj.Get())
        UIEventListener::Get(*open).onClick += PointerCallback::Bind(this, &UI_World_Shortcut_RoleAttr::OnOpenAttrView);
}

void UI_World_Shortcut_RoleAttr::OnOpenAttrView(PointerEventData& /*data*/) {
    // The window is opened as a task, so without a task host the click does nothing.
    if (UITaskHost* host = UITaskHost::Instance())
        host->StartTask(UIMgr::Instance().ShowUISync(UIFlag::ui_scenes_roleinfo, std::any{}));
}

void UI_World_Shortcut_RoleAttr::InitShortcutRoleAtt() {
    // The attributes are cached here. If there is no main player yet, the cache keeps its old
    // value, and RefreshHp draws nothing while it is null.
    if (Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer()) m_RoleAttr = player->RoleAttr();
    RefreshHp();
}

void UI_World_Shortcut_RoleAttr::RefreshHp() {
    if (!m_RoleAttr) return;
    const std::int32_t cur = m_RoleAttr->GetAttr(Common::PlayerAttribute::CUR_HP);
    const std::int32_t max = m_RoleAttr->GetAttr(Common::PlayerAttribute::MAX_HP);
    // The casts keep the fraction: 50 of 200 fills 0.25 of the image, where integer division would
    // give 0.
    if (Engine::Image* hp = m_HpImage.Get()) hp->SetFillAmount(static_cast<float>(cur) / static_cast<float>(max));
    if (Engine::Text* text = m_HpText.Get()) text->SetText(std::to_string(cur));
}

void UI_World_Shortcut_RoleAttr::DescribeFields(Engine::FieldList<UI_World_Shortcut_RoleAttr>& f) {
    f.Add("m_HpImage", &UI_World_Shortcut_RoleAttr::m_HpImage)
        .Add("m_HpText", &UI_World_Shortcut_RoleAttr::m_HpText)
        .Add("m_OpenAttrViewObj", &UI_World_Shortcut_RoleAttr::m_OpenAttrViewObj);
}

// ---- UI_World_Shortcut_Role ----

void UI_World_Shortcut_Role::RegistMsg() {
    // Wires each slot's click to the bar, then registers for the server's answer to a selection.
    // OnMsgItemChange is not registered here.
    for (const auto& slot : m_GridItems)
        if (slot)
            slot->InitClickEvent(UI_Itembag_Item::ClickCallback::Bind(this, &UI_World_Shortcut_Role::OnClickGridItem));
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_SELECTED_SLOT_SUC, this,
                                     &UI_World_Shortcut_Role::OnMsgItemSelected);
}

// Fills the bar from the current shortcut bag. Slots for which the bag has no entry are left as
// they are.
void UI_World_Shortcut_Role::InitRoleArea() {
    if (UI_World_Shortcut_RoleAttr* attr = m_RoleAttrPart.Get()) attr->InitShortcutRoleAtt();
    const auto slotCount = static_cast<std::int32_t>(m_GridItems.size());
    if (const auto* grids =
            ItemBagLogic::GetItemsByBagIdAndTabId(ItemBagLogic::GetCurShortCut(), Common::BagTabType::BAG_DEFAULT)) {
        // The bag's grid number must lie within the row. A stack then goes to the slot of its own
        // grid number, while a null entry clears the slot of its key.
        for (const auto& [grid, stack] : *grids)
            if (grid >= 0 && grid < slotCount) OnRefreshShortcut(stack, stack ? stack->m_nGridId : grid);
    }
    if (Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer()) m_RoleAttr = player->RoleAttr();
    // Each refilled slot has already refreshed the highlight; this call covers a bag that gave no
    // entries.
    RefreshScroll();
}

void UI_World_Shortcut_Role::OnUpdate() {
    // These early returns also hold the switch timer still, so a gap that has begun does not run
    // down while the bar is inactive or locked, or the player is dead.
    if (!IsActiveAndEnabled() || SwitchingMgr::IsShowing() || Logic::Guide::GuideLogic::IsLockShortCut()) return;
    if (m_RoleAttr && m_RoleAttr->IsDeath()) return;
    // Keys are asked in slot order and the first one pressed wins, so two keys in one frame cause
    // one switch.
    for (std::size_t grid = 0; grid < SLOT_KEYS.size(); ++grid) {
        if (Logic::CrossInput::InputMgr::GetKeyDown(SLOT_KEYS[grid], true)) {
            OnScrollEvent(static_cast<std::int32_t>(grid));
            break;
        }
    }
    if (m_SwitchTimer > 0) {
        m_SwitchTimer -= Engine::Time::DeltaTime();
        // The timer must land on exactly 0, because OnScrollEvent refuses anything else. With 0.01
        // left and a frame of 0.016 it would stay at -0.006 and block every later switch.
        if (m_SwitchTimer <= 0) m_SwitchTimer = 0;
    }
}

void UI_World_Shortcut_Role::OnClickGridItem(PointerEventData& /*data*/, UI_Itembag_Item& item) {
    OnScrollEvent(item.GridIndex());
}

// Common end of keys and clicks. It sends the request but leaves the highlight alone, which waits
// for OnMsgItemSelected.
void UI_World_Shortcut_Role::OnScrollEvent(std::int32_t gridId) {
    if (m_SwitchTimer != 0) return;
    if (gridId != ItemBagLogic::SelectedGridId()) {
        const auto slotCount = static_cast<std::int32_t>(m_GridItems.size());
        // Ids beyond either end wrap round: with five slots, 5 becomes 0 and -1 becomes 4. With
        // only four slots the fifth key therefore selects grid 0.
        if (gridId >= slotCount)
            gridId = 0;
        else if (gridId < 0)
            gridId = slotCount - 1;
        ItemBagLogic::SendItemSelectedMsg(gridId);
    }
    // The gap also starts when the chosen grid was already selected and nothing was sent.
    m_SwitchTimer = SWITCH_GAP;
}

void UI_World_Shortcut_Role::OnRefreshShortcut(ItemMsgPtr itemInfo, std::int32_t gridId) {
    if (!m_GridItems.empty() && gridId >= 0 && gridId < static_cast<std::int32_t>(m_GridItems.size())) {
        if (UI_World_Shortcut_Item* slot = m_GridItems[static_cast<std::size_t>(gridId)].Get()) {
            // Emptying first matters for a null stack, since RefreshItem alone would leave the
            // filled background showing.
            slot->DestroyItem();
            slot->RefreshItem(std::move(itemInfo));
        }
    }
    // Refilling turns the default background on even for the selected slot, so the highlight has
    // to be applied again. An id outside the row skips the refill but still gets here.
    RefreshScroll();
}

// Visits every slot, so the old highlight goes out in the same pass that lights the new one. If
// the selected grid lies outside the row, no slot is lit.
void UI_World_Shortcut_Role::RefreshScroll() {
    const std::int32_t selected = ItemBagLogic::SelectedGridId();
    for (std::size_t i = 0; i < m_GridItems.size(); ++i)
        if (UI_World_Shortcut_Item* slot = m_GridItems[i].Get())
            slot->SetSelectedStatus(static_cast<std::int32_t>(i) == selected, m_SelectAni.Get());
}

void UI_World_Shortcut_Role::ReleaseRoleArea() {
    for (const auto& slot : m_GridItems)
        if (slot) slot->DestroyItem();
}

// Each slot gets its own copy of the callbacks and keeps its present grid number. The click
// handler set by RegistMsg stays in place beside them.
void UI_World_Shortcut_Role::InitItemList(UI_Itembag_Item::ClickCallback itemClickEvent, Engine::Canvas* itemCanvas,
                                          UI_Itembag_Item::CellCallback longPressEvent,
                                          UI_Itembag_Item::CellCallback dobbleClickEvent) {
    for (const auto& slot : m_GridItems)
        if (slot)
            slot->InitItem(slot->GridIndex(), true, true, itemClickEvent, itemCanvas, longPressEvent, dobbleClickEvent);
}

// The message's content is not used; the selection is read back from ItemBagLogic.
void UI_World_Shortcut_Role::OnMsgItemSelected(Network::GameMsgBase& /*msg*/) { RefreshScroll(); }

void UI_World_Shortcut_Role::OnMsgItemChange(Network::GameMsgBase& msg) {
    // The bag window's own shortcut row redraws the bar while it is open.
    if (UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag)) return;
    auto* change = dynamic_cast<Network::Item::GameMsg_S2C_Item_Change*>(&msg);
    // Changes that belong to another role are dropped, as is everything that arrives before there
    // is a main player.
    if (!change || !PlayerLogic::GetMainPlayer() || change->m_RoleId != PlayerLogic::GetMainPlayerID()) return;
    // A null list is logged as an error, whereas an empty list passes and changes nothing.
    if (!change->m_ItemList) {
        Common::DebugEx::LogError(
            "UI_World_Shortcut_Wnd OnMsgItemChange, List<ItemMsgInfo> can not be null. MainPlayer");
        return;
    }
    for (const ItemMsgInfo& item : *change->m_ItemList) {
        if (item.m_BagId != ItemBagLogic::GetCurShortCut()) continue;
        // The stack is fetched from the bag instead of being taken from the message, so the bag
        // must have applied the change before this handler runs.
        OnRefreshShortcut(ItemBagLogic::GetBagItem(item.m_BagId, item.m_TabType, item.m_nGridId), item.m_nGridId);
    }
}

void UI_World_Shortcut_Role::OnMsgItemAmmoChange(ItemMsgInfo* item) {
    // Only stacks in the current shortcut bag matter here. Unlike OnMsgItemChange, this redraws
    // the slot even while the bag window is open.
    if (!item || item->m_BagId != ItemBagLogic::GetCurShortCut()) return;
    OnRefreshShortcut(ItemBagLogic::GetBagItem(item->m_BagId, item->m_TabType, item->m_nGridId), item->m_nGridId);
}

void UI_World_Shortcut_Role::ChangeRoleAttr() {
    if (UI_World_Shortcut_RoleAttr* attr = m_RoleAttrPart.Get()) attr->RefreshHp();
}

void UI_World_Shortcut_Role::DescribeFields(Engine::FieldList<UI_World_Shortcut_Role>& f) {
    f.Add("m_RoleAttrPart", &UI_World_Shortcut_Role::m_RoleAttrPart)
        .Add("m_GridItems", &UI_World_Shortcut_Role::m_GridItems)
        .Add("m_SelectAni", &UI_World_Shortcut_Role::m_SelectAni);
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Item)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_RoleAttr)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_Role)

}  // namespace Korvane::Qev::UIStructure
