/*
 * Turns network messages, bus events and keys into changes of the main player's held item, view,
 * meal, block preview and health. SetPersonView is the centre: it rebuilds the body, clothes,
 * effects and weapon for first or third person, and item changes, meals, death and revival all go
 * through it. The chosen block runs from a list of sub-blocks through an asynchronous model
 * request to the preview, and only the newest request may be shown. Damage is written to the hit
 * history before it is applied, so that a death can show its cause.
 */
#include "player/entity/main_player.h"

#include <any>
#include <string>
#include <utility>

#include "combat/battle/hit_data.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/app/task_host.h"
#include "core/common/common_fun.h"
#include "core/common/game_value.h"
#include "core/effects/camera_effects.h"
#include "core/effects/scope_effects.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "net/game_msg_type.h"
#include "player/anim/player_ani_controller.h"
#include "player/buff/player_buff.h"
#include "player/control/first_person_controller.h"
#include "player/fire/fire_effect_controller.h"
#include "player/fire/player_fire_controller.h"
#include "player/input/input_mgr.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "player/nfc/nfc_controller.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"
#include "resources/data/buff_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/chat/chat_logic.h"
#include "systems/extra/homeland_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "windows/hud/ui_world_shortcut_wnd.h"
#include "world/blocks/terrain_block.h"
#include "world/common/block_data_mgr.h"
#include "world/map/ui_map_logic.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/scene_objects/terrain_usable_object.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::PersonViewMode;
using Network::Item::ItemMsgInfo;

namespace {

using SelectCallback = Common::Callback<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;

/// The main player's movement controller as the first-person one it is, or null.
FirstPersonController* FirstPerson(const Engine::Ref<PersonController>& ctrl) {
    // The cast of a null pointer is null too, so callers need one test for both a missing
    // controller and one of another kind.
    return dynamic_cast<FirstPersonController*>(ctrl.Get());
}

constexpr const char* kTaskInitSelectCtrl = "InitSelectCtrlSync";

/// A food item: an expendable of sub-type 0.
bool IsFood(std::int32_t itemId) {
    // An item without a row does not count as food.
    const auto* row = Data::StaticData::ItemMgr().GetItemById(itemId);
    return row && row->TypeId == Common::ItemType::Expend && row->SubTypeID == 0;
}

bool IsBlockItem(const Data::Item::ItemInfo* row) {
    // Gifts count as blocks because both place the block named by their first parameter. A null
    // row is neither.
    return row && (row->TypeId == Common::ItemType::Block || row->TypeId == Common::ItemType::Gift);
}

const Data::Item::ItemInfo* RowOf(const ItemMsgInfo* stack) {
    // A null stack gives a null row, so callers may pass UsingItem() on unchecked.
    return stack ? Data::StaticData::ItemMgr().GetItemById(stack->m_ItemId) : nullptr;
}

/// The main player as the terrain sees it when it is fired at or asked where the outline goes.
std::optional<Terrain::TerrainFireContext> TerrainContextOf(MainPlayer* player) {
    // There is no context until the player has both its items and its attributes.
    if (!player || !player->RoleItem() || !player->RoleAttr()) return std::nullopt;
    const PlayerItem& item = *player->RoleItem();
    Terrain::TerrainFireContext context;
    context.m_Location = player->RoleAttr()->RoleLocation();
    context.m_IsAdmin = player->RoleAttr()->IsAdmin();
    context.m_InOwnHomeland = Homeland::HomelandLogic::IsInOwnHomeland();
    const ItemMsgInfo* stack = item.UsingItem();
    context.m_HeldRow = RowOf(stack);
    context.m_Actor.m_UsingBlock = item.UsingBlock();
    if (stack)
        context.m_Actor.m_Stack =
            Block::HeldStack{stack->m_BagId, stack->m_TabType, stack->m_nGridId,
                             stack->m_ItemId != 0 ? std::optional(stack->m_ItemId) : std::nullopt};
    // The callback holds a reference instead of the raw pointer, because the context may be kept
    // longer than the player lives. Once the player is gone it refuses the cell.
    Engine::Ref<MainPlayer> body = player;
    context.m_Actor.m_CouldPutBlockDown = [body](const Engine::IVec3& cell) {
        const MainPlayer* p = body.Get();
        return p &&
               p->CouldPutBlockDown(static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z));
    };
    return context;
}

/// The block a Block or Gift item places; its first parameter, taken as 16 bits.
std::uint16_t PlacedBlockId(const Data::Item::ItemInfo& row) { return static_cast<std::uint16_t>(row.Param1); }

}  // namespace

void MainPlayer::DescribeFields(Engine::FieldList<MainPlayer>& f) {
    // The body's transforms are the base's fields.
    using Field = Engine::Ref<Engine::GameObject> MainPlayer::*;
    // Naming an inherited field through MainPlayer still gives a pointer to a member of the base
    // class, so it is cast to the type this list takes.
    f.Add("m_RootBody", static_cast<Field>(&MainPlayer::m_RootBody))
        .Add("m_RotationBodyX", static_cast<Field>(&MainPlayer::m_RotationBodyX))
        .Add("m_RotationBodyY", static_cast<Field>(&MainPlayer::m_RotationBodyY))
        .Add("m_BoneRoot", static_cast<Field>(&MainPlayer::m_BoneRoot))
        .Add("m_transBuffEffect", static_cast<Field>(&MainPlayer::m_transBuffEffect))
        .Add("m_SelectorCtrl", &MainPlayer::m_SelectorCtrl)
        .Add("m_FireCtrl", &MainPlayer::m_FireCtrl)
        .Add("m_TelescopicViewCtrl", &MainPlayer::m_TelescopicViewCtrl)
        .Add("m_NFCCtrl", &MainPlayer::m_NFCCtrl);
}

// Life cycle.

void MainPlayer::Awake() {
    Player::Awake();
    Network::NetMsgObserver& o = NetObserver();
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_CHANGE, this, &MainPlayer::OnMsgItemChange);
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_SELECTED_SLOT_SUC, this, &MainPlayer::OnMsgItemSelected);
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_BUFF_INFO_CHANGE, this, &MainPlayer::OnBuffInfoChange);
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_USE_ITEM_FAIL, this, &MainPlayer::OnUseItemFail);
    AddListeners();
    // The source looks up the main player when it is asked and captures nothing, so it follows
    // whichever player is current and gives no context when there is none.
    Terrain::TerrainUsableObject::SetPlayerContextSource([] { return TerrainContextOf(PlayerLogic::GetMainPlayer()); });
}

void MainPlayer::OnDestroy() {
    // A destroyed player must not be reached by the bus again, whoever destroyed it.
    RemoveListeners();
    Player::OnDestroy();
}

void MainPlayer::AddListeners() {
    // The flag keeps a second call from binding the handlers twice. A listener added here needs
    // its counterpart in RemoveListeners.
    if (m_bListening) return;
    m_bListening = true;
    Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_REINPUT_SOMETHING,
                                     Common::Callback<>::Bind(this, &MainPlayer::OnReInputSomething));
    Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>::AddListener(
        MessengerEventDef::PLAYER_SELECTED_OBJECT, SelectCallback::Bind(this, &MainPlayer::OnMessengerPlayerSelect));
    Common::Messenger<std::int32_t>::AddListener(
        MessengerEventDef::INPUT_KEY_DOWN,
        Common::Callback<std::int32_t>::Bind(this, &MainPlayer::OnMessengerCheckAndRevertTelescopicView));
    Common::Messenger<std::int32_t>::AddListener(
        MessengerEventDef::TELESCOPIC_VIEW_CTRL,
        Common::Callback<std::int32_t>::Bind(this, &MainPlayer::SetTelescopicViewTimes));
    Common::Messenger<std::int64_t>::AddListener(
        MessengerEventDef::WEAPON_EFFECT_CHANGE,
        Common::Callback<std::int64_t>::Bind(this, &MainPlayer::OnMsgWeaponEffectChange));
    Common::Messenger<std::int32_t>::AddListener(MessengerEventDef::PLAYER_DROP_HURT,
                                                 Common::Callback<std::int32_t>::Bind(this, &MainPlayer::OnDropHurt));
    Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_CHANGE_WEAPON,
                                     Common::Callback<>::Bind(this, &MainPlayer::OnMessengerChangeWeapon));
}

void MainPlayer::RemoveListeners() {
    // Both DestroyPlayer's users and the engine may end the player, so a repeated removal has to
    // be a no-op.
    if (!m_bListening) return;
    m_bListening = false;
    Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_REINPUT_SOMETHING,
                                        Common::Callback<>::Bind(this, &MainPlayer::OnReInputSomething));
    Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>::RemoveListener(
        MessengerEventDef::PLAYER_SELECTED_OBJECT, SelectCallback::Bind(this, &MainPlayer::OnMessengerPlayerSelect));
    Common::Messenger<std::int32_t>::RemoveListener(
        MessengerEventDef::INPUT_KEY_DOWN,
        Common::Callback<std::int32_t>::Bind(this, &MainPlayer::OnMessengerCheckAndRevertTelescopicView));
    Common::Messenger<std::int32_t>::RemoveListener(
        MessengerEventDef::TELESCOPIC_VIEW_CTRL,
        Common::Callback<std::int32_t>::Bind(this, &MainPlayer::SetTelescopicViewTimes));
    Common::Messenger<std::int64_t>::RemoveListener(
        MessengerEventDef::WEAPON_EFFECT_CHANGE,
        Common::Callback<std::int64_t>::Bind(this, &MainPlayer::OnMsgWeaponEffectChange));
    Common::Messenger<std::int32_t>::RemoveListener(
        MessengerEventDef::PLAYER_DROP_HURT, Common::Callback<std::int32_t>::Bind(this, &MainPlayer::OnDropHurt));
    Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_CHANGE_WEAPON,
                                        Common::Callback<>::Bind(this, &MainPlayer::OnMessengerChangeWeapon));
}

void MainPlayer::Update() {
    Player::Update();
    CheckDropUnderGround();
    if (auto* range = m_SelectorRange.Get()) range->OnUpdate();
    if (auto* selector = m_SelectorCtrl.Get()) selector->OnUpdate();
    if (PlayerFireController* fire = m_FireCtrl.Get()) fire->OnUpdate();
    if (NFCController* nfc = m_NFCCtrl.Get()) nfc->OnUpdate();
    // A meal whose time is 0 also ends here, on the first update after it began.
    if (m_IsEatingFood) {
        m_nEatTimeCountDown -= Engine::Time::DeltaTime();
        if (m_nEatTimeCountDown <= 0) SetIsEatingFood(false);
    }
    UpdateKeys();
}

void MainPlayer::UpdateKeys() {
    using CrossInput::InputMgr;
    using CrossInput::KeyCode;
    // The first key down ends the step; the first three are not taken while the pointer is over the interface.
    if (InputMgr::GetKeyDown(KeyCode::E, true)) {
        ChoosePreviousBlock();
    } else if (InputMgr::GetKeyDown(KeyCode::Q, true)) {
        ChooseNextBlock();
    } else if (InputMgr::GetKeyDown(KeyCode::F, true)) {
        NFCController* nfc = m_NFCCtrl.Get();
        // Without a controller or a target the key does nothing. There is no aimed hit behind this
        // talk, so an empty one is passed.
        if (SceneUsableObject* target = nfc ? nfc->NFCTarget() : nullptr)
            target->OnExcuteImmediatelyTalk(Engine::RaycastHit{}, &GetTransform(), false);
    } else {
        // Nothing more than the input manager's own key-down event.
        (void)InputMgr::GetKeyDown(KeyCode::F2, false);
    }
}

void MainPlayer::DestroyPlayer() {
    DettachMainCamera();
    // The preview and its pending requests are dropped here directly, because DestroyExtraUsing
    // clears them only when a sub-block is chosen.
    ReleaseUsingBlock();
    if (PlayerFireController* fire = m_FireCtrl.Get()) fire->ReleaseData();
    DestroyExtraUsing();
    if (auto* range = m_SelectorRange.Get()) range->ReleaseSelector();
    Player::DestroyPlayer();
}

// False while the role's attributes are missing, so the message handlers that ask this ignore
// messages until then.
bool MainPlayer::IsMainRole(std::int64_t roleId) const { return m_RoleAttr && m_RoleAttr->RoleId() == roleId; }

// Properties.

void MainPlayer::SetViewMode(PersonViewMode mode) {
    // The mode is stored even without a controller. The zoom sets the controller's mode directly
    // and leaves this field alone.
    m_ViewMode = mode;
    if (Exists(m_MoveCtrl)) m_MoveCtrl->SetViewMode(mode);
}

bool MainPlayer::IsRightTargetMode() const { return Exists(m_MoveCtrl) && m_MoveCtrl->IsRightTargetMode(); }

void MainPlayer::SetIsRightTargetMode(bool on) {
    if (Exists(m_MoveCtrl)) m_MoveCtrl->SetIsRightTargetMode(on);
}

PersonViewMode MainPlayer::ControllerView() const {
    // While zoomed the controller is in first person although m_ViewMode still holds the view to
    // return to.
    return IsTelescopicViewMode() ? PersonViewMode::First : m_ViewMode;
}

// Camera.

void MainPlayer::AttachMainCamera(Engine::Camera& camera) {
    // Without both controllers nothing is attached and m_isAttachCamera stays as it was, so the
    // caller has to attach again later.
    if (!Exists(m_MoveCtrl) || !Exists(m_SelectorCtrl)) return;
    m_SelectorCtrl->SetMainCamera(&camera);
    m_SelectorCtrl->SetScreenCenterPoint(Common::GameValue::ScreenCenterPoint());
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) {
        pc->Attach(&camera);
        // The camera may be attached while the player is already dead, so the death camera is set
        // from the current state.
        pc->ResetDeathCamera(IsDeath());
    }
    if (auto* zoom = m_TelescopicViewCtrl.Get()) zoom->SetTVCamera(&camera);
    camera.GetGameObject().AddComponent<Common::CameraShake>();
    m_isAttachCamera = true;
}

void MainPlayer::DettachMainCamera() {
    // Unlike attaching, this does not need both controllers: each part that exists lets go of the
    // camera.
    if (auto* selector = m_SelectorCtrl.Get()) selector->SetMainCamera(nullptr);
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->Dettach();
    m_isAttachCamera = false;
}

void MainPlayer::SetCameraRotWork(bool workFlag) {
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->SetCameraWork(workFlag);
}

Engine::Vec3 MainPlayer::TransformPositionFromFirstCameraToWorldCamera(const Engine::Vec3& pos) const {
    // The point is projected to the screen by the first-view camera and back into the world by the
    // main camera, so that it appears at the same place on the screen. A missing camera gives the
    // zero vector, which the caller cannot tell from a real result.
    Engine::Camera* main = Engine::Camera::Main();
    if (!main) {
        DebugEx::LogError("MainPlayer TransformFirstCameraPointToWorldCameraPos, Camera.main can not be null.",
                          kCodeFirstCameraMain);
        return {0, 0, 0};
    }
    if (!m_cameraFirstView) {
        DebugEx::LogError("MainPlayer TransformFirstCameraPointToWorldCameraPos, m_cameraFirstView can not be null.",
                          kCodeFirstCameraView);
        return {0, 0, 0};
    }
    return main->ScreenToWorldPoint(m_cameraFirstView->WorldToScreenPoint(pos));
}

void MainPlayer::CreateFirstViewCamera(Engine::GameObject& parent) {
    Player::CreateFirstViewCamera(parent);
    // This must follow the base call, which makes the camera that is handed over here.
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->SetFirstCameraTransform(m_objFirstViewCamera.Get());
}

void MainPlayer::CreateAniController() {
    auto* ani = GetComponent<Ani::PlayerAniController>();
    // An existing component is initialised again instead of a second one being added to the
    // object.
    if (!ani) ani = &GetGameObject().AddComponent<Ani::PlayerAniController>();
    m_AniCtrl = ani;
    // Without a movement controller the body starts at rest in first person.
    const Movement::PersonController* move = m_MoveCtrl.Get();
    // The controller's present motion, pose and jump are passed in, so a body rebuilt in the
    // middle of a movement goes on from there. The operation starts at Idle.
    ani->InitPlayerAniController(
        m_RoleItem, m_RoleBone.Get(), move && move->ViewMode() != PersonViewMode::First,
        move ? move->Motion() : Common::PlayerMotion::Normal, Common::PlayerEnvironment::Ground,
        move ? move->PoseStatus() : Common::PlayerPoseStatus::Stand,
        move ? move->MoveStatus() : Common::PlayerMoveStatus::Idle,
        move ? move->JumpStatus() : Common::PlayerJumpStatus::None,
        move ? move->Direction() : Common::PlayerDirection::Forward, Common::PlayerOperateStatus::Idle,
        m_RoleAttr ? m_RoleAttr->RoleSex() : Common::PlayerSex::Boy);
    Player::CreateAniController();
}

void MainPlayer::CreateFireEffectController() {
    auto* effects = GetComponent<PlayerFireEffectController>();
    // Reused for the same reason as the animation controller: each rebuild of the view comes
    // through here.
    if (!effects) effects = &GetGameObject().AddComponent<PlayerFireEffectController>();
    m_FireEffectCtrl = effects;
    // Initialising releases the effects and sets the layer by the view.
    effects->InitPlayerFireEffectController(m_RoleItem, m_ViewMode != PersonViewMode::First,
                                            m_RoleAttr ? m_RoleAttr->RoleId() : 0);
}

// View.

PersonViewMode MainPlayer::SwitchPersonView() const {
    // The setting only chooses between these two views; the others have to be asked for by name.
    return Data::Setting::GameConfigSetting::IsThirdView() ? PersonViewMode::ThirdNear : PersonViewMode::First;
}

void MainPlayer::RefreshPersonView() {
    Common::Messenger<>::Broadcast(MessengerEventDef::PLAYER_CHANGE_USINGITEM,
                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    // The refresh flag forces the full rebuild even though the view is usually the same as before.
    SetPersonView(SwitchPersonView(), true);
}

void MainPlayer::SetPersonView() { SetPersonView(SwitchPersonView(), false); }
void MainPlayer::SetPersonView(PersonViewMode viewMode) { SetPersonView(viewMode, false); }
void MainPlayer::SetPersonView(bool isNeedRefresh) { SetPersonView(SwitchPersonView(), isNeedRefresh); }

void MainPlayer::SetPersonView(PersonViewMode viewMode, bool isNeedRefresh) {
    if (!Exists(m_MoveCtrl)) {
        DebugEx::LogError("MainPlayer SetPersonView PersonController is null", kCodeViewWithoutController);
        return;
    }
    // An unchanged view costs nothing, so callers can ask for the configured view whenever
    // something might have altered it.
    if (!isNeedRefresh && viewMode == m_ViewMode) return;
    // The view has to be stored before the rebuild, because CreateFireEffectController reads
    // m_ViewMode and not the argument.
    SetViewMode(viewMode);
    const bool third = viewMode != PersonViewMode::First;
    // The body may be finished only some frames later, which is why the selector's head bone is
    // set by the waiting task started at the end.
    CreateBone(third);
    m_GameLayer = third ? Common::GameLayer::Player : Common::GameLayer::PlayerFPS;
    ChangeCloths(third);
    CreateFireEffectController();
    RefreshUsingItem(third);
    PreLoadAni(third);
    // The fire controller is told after the held item has been refreshed for the new view.
    if (PlayerFireController* fire = m_FireCtrl.Get()) fire->ChangeWeapon();
    RefreshHandShow();
    if (auto* selector = m_SelectorCtrl.Get()) selector->SetIsThirdView(third);
    InitSelectCtrl();
}

void MainPlayer::InitSelectCtrl() { StartTask(InitSelectCtrlSync(), kTaskInitSelectCtrl); }

Engine::Task<> MainPlayer::InitSelectCtrlSync() {
    while (!m_IsBoneCreated) co_await Engine::NextFrame{};
    // Selector and bone are read after the wait, because either may have been replaced or removed
    // while the task was suspended. Without a head bone the selector is given null, which replaces
    // the bone of the old body.
    auto* selector = m_SelectorCtrl.Get();
    const PlayerBone* bone = m_RoleBone.Get();
    Engine::GameObject* head = bone ? bone->m_HeadBone.Get() : nullptr;
    if (selector) selector->SetHeadBoneTrans(head ? &head->GetTransform() : nullptr);
}

void MainPlayer::EnableHandEquip(bool isEnable) {
    // Showing the hand also sets up a held block again, and hiding it drops that block, so no
    // preview is left without its item.
    if (isEnable) {
        ShowHandEquip();
        RefreshExtraUsing();
    } else {
        HideHandEquip();
        DestroyExtraUsing();
    }
    SetPersonView(SwitchPersonView(), false);
}

void MainPlayer::RefreshUsingItemOnShow() {
    const ItemMsgInfo* held = m_RoleItem ? m_RoleItem->UsingItem() : nullptr;
    if (!held) return;
    // An item without a cultivation record keeps the look it has.
    if (const auto* record = Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(held->m_ItemUId))
        ApplyWeaponEffect(WeaponModelLook{record->Awakened(), record->HasRisingStarEffect()});
}

void MainPlayer::OnMsgWeaponEffectChange(std::int64_t weaponUid) {
    // A hidden body skips the event; RefreshUsingItemOnShow reads the record afresh and does not
    // depend on having seen it.
    if (!GetGameObject().ActiveInHierarchy()) return;
    const ItemMsgInfo* held = m_RoleItem ? m_RoleItem->UsingItem() : nullptr;
    // The comparison uses the unique id, so a change to another weapon of the same item does not
    // touch the one in the hand.
    if (!held || held->m_ItemUId != weaponUid) return;
    if (const auto* record = Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(weaponUid))
        ApplyWeaponEffect(WeaponModelLook{record->Awakened(), record->HasRisingStarEffect()});
}

void MainPlayer::ApplyWeaponEffect(const WeaponModelLook& look) {
    RefreshFireEffect();
    if (m_RoleItem) m_RoleItem->SetWeaponEffect(look.m_HasRisingStarEffect, look.m_Awakened);
}

void MainPlayer::ResetMoveBase() {
    if (!Exists(m_MoveCtrl) || !m_RoleAttr) return;
    m_MoveCtrl->ResetSpeed(m_RoleAttr->GetAttr(Common::PlayerAttribute::MOVE_SPEED));
}

// Held-item changes.

bool MainPlayer::NeedChangeUsingItem(const ItemMsgInfo* used, const ItemMsgInfo* current) {
    // Whatever cannot be compared counts as a change: a missing stack here, or a missing item row
    // below.
    if (!used || !current) return true;
    const Data::Item::ItemDataMgr& items = Data::StaticData::ItemMgr();
    const auto* usedRow = items.GetItemById(used->m_ItemId);
    const auto* currentRow = items.GetItemById(current->m_ItemId);
    if (!usedRow || !currentRow) return true;
    if (used->m_ItemId != current->m_ItemId || used->m_ArmsItemId != current->m_ArmsItemId ||
        used->m_BagId != current->m_BagId)
        return true;
    // With equal counts only a prop that belongs to another building is a change. With different
    // counts, going from 5 rounds to 4 keeps the model, while going from 1 to 0 or from 0 to 1
    // replaces it.
    if (used->m_ArmsNum == current->m_ArmsNum)
        return currentRow->TypeId == Common::ItemType::Prop && used->m_BuildingUId != current->m_BuildingUId;
    // A loaded and an empty weapon use different models.
    return used->m_ArmsNum == 0 || current->m_ArmsNum == 0;
}

bool MainPlayer::CheckIsNeedChangeUsingItem() const {
    // Without items both sides are null, which reports a change.
    if (!m_RoleItem) return NeedChangeUsingItem(nullptr, nullptr);
    return NeedChangeUsingItem(m_RoleItem->UsedItem(), m_RoleItem->UsingItem());
}

void MainPlayer::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
    if (!IsMainRole(msg.m_RoleId)) return;
    std::vector<ItemMsgInfo> body;
    bool heldChanged = false;
    // The view in effect is asked for, so a player zooming out of third person is treated as being
    // in first person.
    const bool first = ControllerView() == PersonViewMode::First;
    if (msg.m_ItemList) {
        for (const ItemMsgInfo& stack : *msg.m_ItemList) {
            const auto* row = Data::StaticData::ItemMgr().GetItemById(stack.m_ItemId);
            // Ammunition is announced by itself, because the stack need not be the held one and
            // may otherwise cause no change at all.
            if (row && row->TypeId == Common::ItemType::Ammo)
                Common::Messenger<>::Broadcast(MessengerEventDef::PLAYER_CHANGE_USINGITEM,
                                               Common::MessengerMode::DONT_REQUIRE_LISTENER);
            // The held stack is the one marked as equipped in the current shortcut bag. Clothes
            // are told apart from it by their bag.
            if (stack.m_BagId == ItemBag::ItemBagLogic::GetCurShortCut() && stack.m_IsEquip) {
                heldChanged = true;
            } else if (stack.m_BagId == Common::ItemBagType::Equip || stack.IsEquipBag()) {
                // For a clothes stack the grid number is the equipment slot. In first person only
                // the gloves are passed on for a refresh.
                if (!first || static_cast<Common::EquipType>(stack.m_nGridId) == Common::EquipType::Gloves)
                    body.push_back(stack);
            }
        }
    }
    // The player logic takes the held stack from the bag before this handler runs, so a block moved onto the
    // selected slot already reads as the held stack of before; its block state is what shows it is new.
    const bool need = heldChanged && (CheckIsNeedChangeUsingItem() || IsHeldBlockUnchosen());
    RefreshItem(std::move(body), need);
}

void MainPlayer::RefreshItem(const std::optional<std::vector<ItemMsgInfo>>& itemList, bool isNeedChange) {
    PersonViewMode view = m_ViewMode;
    if (isNeedChange) {
        // The old block has to go first: the drop clears the sub-block list and the choice, and
        // would wipe out what RefreshExtraUsing has just set up.
        DestroyExtraUsing();
        RefreshExtraUsing();
        view = SwitchPersonView();
        // The views differ when the current one was not taken from the setting, for example the
        // third-person view of a meal for a player set to first person.
        if (view != m_ViewMode) {
            // The view change rebuilds everything.
            SetPersonView(view, false);
            return;
        }
    }
    const bool first = view == PersonViewMode::First;
    const Common::GameLayer layer = first ? Common::GameLayer::PlayerFPS : Common::GameLayer::Player;
    // A selection change brings no list, and a message may hold no clothes; in both cases the
    // clothes stay and only the weapon is refreshed.
    if (itemList && !itemList->empty()) RefreshEquip(itemList, !first, layer);
    ChangeWeapon(!first);
    if (PlayerFireController* fire = m_FireCtrl.Get()) fire->ChangeWeapon();
}

void MainPlayer::OnMsgItemSelected(Network::Item::GameMsg_S2C_Item_Selected_Slot_Suc& /*msg*/) {
    // The new stack must be in the hand before the check on the next line, which compares the
    // previous stack with the held one.
    RefreshSelectedGridInfo();
    RefreshItem(std::nullopt, CheckIsNeedChangeUsingItem());
}

void MainPlayer::RefreshSelectedGridInfo() {
    using ItemBag::ItemBagLogic;
    const Common::ItemBagType bag = ItemBagLogic::GetCurShortCut();
    const std::int32_t grid = ItemBagLogic::SelectedGridId();
    ItemMsgInfo held;
    if (const auto found = ItemBagLogic::GetBagItem(bag, Common::BagTabType::BAG_DEFAULT, grid)) {
        held = *found;
    } else {
        // An empty slot still gives a stack that knows its bag and grid, so selecting it updates
        // the hand instead of leaving the old item there.
        held.m_BagId = bag;
        held.m_nGridId = grid;
    }
    // The mark is set on the local copy and does not alter the bag's own entry.
    held.m_IsEquip = true;
    if (m_RoleItem) m_RoleItem->RefreshUsingItem(&held);
    if (m_RoleAttr) m_RoleAttr->ChangeWeaponAttr(m_RoleAttr->CurUsingWeapon());
}

void MainPlayer::OnMessengerChangeWeapon() {
    if (m_RoleAttr && m_RoleItem) {
        const ItemMsgInfo* held = m_RoleItem->UsingItem();
        // Without a held stack an empty one is passed, so the weapon attributes are recalculated
        // in either case and do not keep the old weapon's share.
        m_RoleAttr->ChangeWeaponAttr(held ? *held : ItemMsgInfo{});
    }
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->OnMessengerChangeWeapon();
    if (auto* range = m_SelectorRange.Get()) range->OnChangeWeapon();
}

// Zoom.

void MainPlayer::SetTelescopicViewTimes(std::int32_t nTimes) {
    // Repeated calls with the same value stop here, so callers can pass 0 at any time to make sure
    // the zoom is over. It also means the body is locked and unlocked once per zoom.
    if (nTimes == m_nTelescopicViewTimes) return;
    m_nTelescopicViewTimes = nTimes;
    if (auto* zoom = m_TelescopicViewCtrl.Get()) zoom->PlayTimes(nTimes);
    SetCameraActive(nTimes == 0);
    if (nTimes > 0) {
        if (m_RoleItem) {
            // The body is hidden before the lock is set, and on the way back the lock is lifted
            // before the body is shown, so both changes are made while it is unlocked.
            m_RoleItem->EnableBody(false);
            m_RoleItem->SetIsLockEnableBody(true);
        }
        if (Exists(m_MoveCtrl)) m_MoveCtrl->SetViewMode(PersonViewMode::First);
    } else {
        if (m_RoleItem) {
            m_RoleItem->SetIsLockEnableBody(false);
            m_RoleItem->EnableBody(true);
        }
        // The controller returns to the player's own view, which the zoom never overwrote.
        if (Exists(m_MoveCtrl)) m_MoveCtrl->SetViewMode(m_ViewMode);
    }
    if (auto* hud = UIStructure::UI_World_Shortcut_Wnd::Instance()) hud->EnableTelescopicView(nTimes > 0);
    if (auto* range = m_SelectorRange.Get()) range->PlayTelescopicView(nTimes > 0);
}

void MainPlayer::OnMessengerCheckAndRevertTelescopicView(std::int32_t keyCode) {
    // Movement keys, return and the range of modifier keys keep the zoom. Another key ends it,
    // unless the HUD is absent or the player is typing in the chat.
    const bool kept = keyCode == kKeyReturn || keyCode == kKeyA || keyCode == kKeyD || keyCode == kKeyS ||
                      keyCode == kKeyW || (keyCode >= kKeyModifierFirst && keyCode <= kKeyModifierLast);
    if (kept) return;
    if (!UIStructure::UI_World_Shortcut_Wnd::Instance()) return;
    if (Logic::Chat::ChatLogic::IsShowingInput()) return;
    SetTelescopicViewTimes(0);
}

// Eating.

void MainPlayer::BeginEatFoodByBuff(std::int32_t itemId) {
    const auto* food = Data::StaticData::FoodMgr().GetFoodInfo(itemId);
    // The row holds milliseconds: 2500 becomes 2.5 seconds. Food without a row gets 0.
    m_nEatTimeCountDown = food ? static_cast<float>(food->EatTime) / kMillisecondsPerSecond : 0;
    // A meal that already remembered a view keeps it: a second buff mid-meal must not overwrite it with the
    // eating view.
    if (!m_IsEatingFood || m_CacheViewModeEat == PersonViewMode::None) m_CacheViewModeEat = m_ViewMode;
    m_IsEatingFood = true;
    SetPersonView(PersonViewMode::ThirdNear, false);
    // A meal of no length has already switched the view, and the next Update ends it and switches
    // back. It therefore skips the motion, the keyboard lock and the progress bar.
    if (m_nEatTimeCountDown == 0) return;
    if (Exists(m_MoveCtrl)) m_MoveCtrl->SetMotion(Common::PlayerMotion::Eat);
    Common::Messenger<bool>::Broadcast(MessengerEventDef::PLAYER_LOCK_KEYBOARD, true,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    if (auto* hud = UIStructure::UI_World_Shortcut_Wnd::Instance()) hud->PlayEatProgress(m_nEatTimeCountDown);
}

void MainPlayer::SetIsEatingFood(bool eating) {
    m_IsEatingFood = eating;
    // Switching the flag on does nothing else; the meal itself is set up by BeginEatFoodByBuff.
    if (eating) return;
    m_nEatTimeCountDown = 0;
    if (Exists(m_MoveCtrl)) {
        if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->SetIsLockBoneDock(false);
        ShowHandEquip();
        // This call goes back to the remembered view, so that view may be cleared only afterwards.
        OnReInputSomething();
    }
    // The meal is over; the next one remembers its own view.
    m_CacheViewModeEat = PersonViewMode::None;
}

void MainPlayer::OnReInputSomething() {
    // The HUD, buff, motion and view are put back as before the meal, but m_IsEatingFood and the
    // countdown are left alone. When the countdown ends, SetIsEatingFood runs this once more and
    // forgets the view.
    if (auto* hud = UIStructure::UI_World_Shortcut_Wnd::Instance()) hud->StopEatProgress();
    if (m_RoleBuff) m_RoleBuff->StopByStandUp();
    if (Exists(m_MoveCtrl)) m_MoveCtrl->SetMotion(Common::PlayerMotion::Normal);
    // Without a remembered view (954 or 955 before any food buff) the view stays as it is.
    if (m_CacheViewModeEat != PersonViewMode::None) SetPersonView(m_CacheViewModeEat, false);
}

void MainPlayer::StopEatFoodByBuff(std::int32_t itemId) {
    // The item may be of any kind; a buff from something other than food leaves the meal running.
    if (IsFood(itemId)) OnReInputSomething();
}

void MainPlayer::OnBuffInfoChange(Network::Buff::GameMsg_S2C_BuffInfo& msg) {
    if (!IsMainRole(msg.m_RoleID) || !m_RoleBuff) return;
    // The operation time is renewed for any buff message of this role, even one without a list, so
    // it comes before the filters for food.
    if (PlayerFireController* fire = m_FireCtrl.Get()) fire->ChangeWeaponOperationTime();
    if (!msg.m_listMsgBuffInfo) return;
    for (const Network::Buff::MsgBuffInfo& buff : *msg.m_listMsgBuffInfo) {
        // Buffs that come from no item, or from an item that is not food, have no part in the
        // meal.
        if (buff.m_nItemID == 0 || !IsFood(buff.m_nItemID)) continue;
        switch (buff.m_eChangeType) {
            case Network::Buff::BuffChangeType::Remove:
                if (const auto* row = Data::StaticData::BuffMgr().GetBuffInfo(buff.m_nBuffID)) {
                    // A removed food buff ends the meal only if its row allows breaking off;
                    // otherwise the meal runs until its countdown is over.
                    if (row->CanBeBreakOff) {
                        OnReInputSomething();
                        ShowHandEquip();
                    }
                } else {
                    DebugEx::LogError("MainPlayer OnBuffInfoChange, BuffInfo can not be null, buffID : " +
                                          std::to_string(buff.m_nBuffID),
                                      kCodeBuffInfoMissing);
                }
                break;
            case Network::Buff::BuffChangeType::Add:
                BeginEatFoodByBuff(buff.m_nItemID);
                break;
            default:
                break;
        }
    }
}

void MainPlayer::OnUseItemFail(Network::Item::GameMsg_S2C_UseItem_Fail& msg) {
    // The error number is part of the text key: error 12 looks up "Error_Code_12".
    UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent("Error_Code_" + std::to_string(msg.m_Error)));
}

// Hurt, death and revival.

std::int32_t MainPlayer::DamagePct(std::int32_t damage, std::int32_t maxHp) {
    // A level without a row leaves MAX_HP at 0; the loss then shows as no share rather than a division by 0.
    if (maxHp == 0) return 0;
    // Halves go to the even number: 25 of 200 is 12.5 percent and shows as 12, while 75 of 200 is
    // 37.5 and shows as 38.
    return Engine::Math::RoundHalfEvenToInt(static_cast<float>(damage) / static_cast<float>(maxHp) * kPercent);
}

std::int32_t MainPlayer::DropDamage(std::int32_t blocks, std::int32_t maxHp) {
    // The loss is rounded up, so a fall worth 2.1 points costs 3.
    return Engine::Math::CeilToInt(static_cast<float>(blocks) * kDropHurtPerBlock * static_cast<float>(maxHp));
}

std::vector<PlayerDeathHistory> MainPlayer::MonsterHitHistory(const Battle::HitDamageData& data,
                                                              const std::string& monsterName, std::int32_t maxHp,
                                                              std::int64_t time) {
    std::vector<PlayerDeathHistory> events;
    const auto add = [&](Common::DeathSource source, std::int32_t damage) {
        // Physical and magic damage become separate events with the same time, and a part of 0 is
        // left out: 30 physical and 0 magic give one event.
        if (damage > 0) events.push_back({time, source, monsterName, damage, DamagePct(damage, maxHp)});
    };
    add(Common::DeathSource::MonsterAD, data.m_nPhysicalDamageValue);
    add(Common::DeathSource::MonsterAP, data.m_nMagicDamageValue);
    return events;
}

// Without attributes the value reads as 0, which DamagePct accepts as a maximum.
std::int32_t MainPlayer::Attr(Common::PlayerAttribute key) const { return m_RoleAttr ? m_RoleAttr->GetAttr(key) : 0; }

void MainPlayer::AddHitHistory(PlayerDeathHistory event) {
    // The list comes into being with its first event, so having no history is the same as having
    // no list. OpenDeathWindow relies on that.
    if (!m_listHistory) m_listHistory.emplace();
    m_listHistory->push_back(std::move(event));
}

void MainPlayer::ClearHitHistory() { m_listHistory.reset(); }

void MainPlayer::AddDropHistory(std::int32_t damage) {
    // A fall has no attacker, so the name stays empty.
    AddHitHistory({CommonFun::LocalTicks(),
                   Common::DeathSource::Drop,
                   {},
                   damage,
                   DamagePct(damage, Attr(Common::PlayerAttribute::MAX_HP))});
}

void MainPlayer::BeHurt(const Battle::HitDamageData& data) {
    // Only hits by monsters are recorded here; damage from another kind of source is applied
    // without an event.
    if (data.m_nSrcType == Common::BattleTargetType::Monster) {
        // A monster already gone still hurts, but leaves no event.
        if (const std::optional<std::string> name = FindMonsterName(data.m_nSrcID)) {
            for (PlayerDeathHistory& event :
                 MonsterHitHistory(data, *name, Attr(Common::PlayerAttribute::MAX_HP), CommonFun::LocalTicks()))
                AddHitHistory(std::move(event));
        }
    }
    // The events are in before the death step opens the window.
    Player::BeHurt(data);
}

std::optional<std::string> MainPlayer::FindMonsterName(std::int64_t guid) const {
    const Monster::Monster* monster = Monster::MonsterLogic::GetMonster(guid);
    // A monster that is known but has no attributes yet is treated like one that is gone.
    if (!monster || !monster->GetMonsterAttr()) return std::nullopt;
    return monster->GetMonsterAttr()->MonsterName();
}

void MainPlayer::OnDropHurt(std::int32_t blocks) {
    if (!m_RoleAttr) return;
    const std::int32_t damage = DropDamage(blocks, Attr(Common::PlayerAttribute::MAX_HP));
    // The event is recorded first, because the damage may kill, and the death step hands the
    // history to the window.
    AddDropHistory(damage);
    TakeDamage(0, damage);
}

void MainPlayer::CheckDropUnderGround() {
    // The test for death also ends the repetition: this runs in each Update, and a dead player
    // goes on lying below the limit.
    if (!m_RoleAttr || IsDeath() || m_RoleAttr->RoleLocation() != Common::PlayerLocation::GameCopy) return;
    if (GetTransform().Position().y >= kUnderGroundHeight) return;
    // Out of the dungeon's world: whatever is left is lost.
    const std::int32_t damage = Attr(Common::PlayerAttribute::CUR_HP);
    AddDropHistory(damage);
    TakeDamage(0, damage);
}

void MainPlayer::RoleDeath() {
    Player::RoleDeath();
    if (Exists(m_MoveCtrl)) {
        m_MoveCtrl->SetMotion(Common::PlayerMotion::Dead);
        m_MoveCtrl->SetCanMove(false);
    }
    // The zoom is ended before the view is set, so that the body is unlocked and the controller is
    // back in the player's own view when the rebuild begins.
    SetTelescopicViewTimes(0);
    // Also ends an eating view.
    SetPersonView(SwitchPersonView(), false);
    // The death camera comes after the view change, which may have rebuilt the body.
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->ResetDeathCamera(true);
    OpenDeathWindow();
}

void MainPlayer::OpenDeathWindow() {
    UIStructure::UITaskHost* host = UIStructure::UITaskHost::Instance();
    if (!host) return;
    // Without a history (a lethal first hit from a monster already gone) the window still opens, as at dungeon
    // entry, so that the player can ask for revival.
    std::any history = m_listHistory ? std::any(*m_listHistory) : std::any{};
    host->StartTask(UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_death, std::move(history)));
}

void MainPlayer::OnMsgRoleResurrection(Common::ResurrectionMode mode) {
    Player::OnMsgRoleResurrection(mode);
    UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_death);
    // The next death starts with an empty history.
    m_listHistory.reset();
    if (Exists(m_MoveCtrl)) m_MoveCtrl->SetMotion(Common::PlayerMotion::Normal);
    switch (mode) {
        // Revival on the spot: the player stays where it is.
        case Common::ResurrectionMode::Location:
            break;
        case Common::ResurrectionMode::CopyBirthPoint:
            if (auto* host = Common::MainTaskHost::Instance())
                host->StartTask(PlayerLogic::ResetPlayerPosBornSync(m_BornPos));
            break;
        // Any other mode leaves the current place for the world map.
        default:
            World::WorldMapLogic::EnterWorldMapMsg();
            break;
    }
    SetPersonView(SwitchPersonView(), false);
    if (FirstPersonController* pc = FirstPerson(m_MoveCtrl)) pc->ResetDeathCamera(false);
}

void MainPlayer::ResetPlayerPos() {
    if (auto* host = Common::MainTaskHost::Instance()) host->StartTask(ResetPlayerPosSync(), "ResetPlayerPosSync");
}

Engine::Task<> MainPlayer::ResetPlayerPosSync() {
    // The point is copied before the wait, so the rebuilt surroundings and the final position
    // agree even if m_BornPos changes in between.
    const Engine::Vec3 pos = m_BornPos;
    co_await PlayerLogic::RebuildBehindSwitching(pos, [this, pos] { SetPosition(pos); });
}

void MainPlayer::StopFloatStatus() {
    if (!m_RoleAttr || m_RoleAttr->RoleLocation() != Common::PlayerLocation::Homeland) return;
    // A homeland carries the id of the role it belongs to, so this lets only the owner pass.
    if (m_RoleAttr->RoleId() != Homeland::HomelandLogic::m_CurHomelandId) return;
    if (PersonController* move = m_MoveCtrl.Get()) move->SetPoseStatus(Common::PlayerPoseStatus::Stand);
}

// The held block.

void MainPlayer::RefreshExtraUsing() {
    Common::Messenger<>::Broadcast(MessengerEventDef::PLAYER_CHANGE_USINGITEM,
                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    const Data::Item::ItemInfo* row = m_RoleItem ? RowOf(m_RoleItem->UsingItem()) : nullptr;
    if (IsBlockItem(row)) {
        // A block id of 0 keeps the sub-blocks of before.
        if (const std::uint16_t blockId = PlacedBlockId(*row); blockId != 0 && Common::Blocks())
            m_UsingBlocks = Common::Blocks()->GetSubBlocks(blockId);
        // The block is chosen at the present index of the list, which may still be the list of
        // before. An item that is no block skips this step.
        UseBlock();
    }
    // The building id is reset whatever is held now.
    Map::UIMapLogic::SetUsingBuildingId(0);
}

void MainPlayer::DestroyExtraUsing() {
    if (!m_RoleItem) return;
    // By now the hand may already hold the new item, so what has to be ended belongs to the
    // previous stack. The held one is used only when there is no previous one.
    const ItemMsgInfo* stack = m_RoleItem->UsedItem() ? m_RoleItem->UsedItem() : m_RoleItem->UsingItem();
    if (const Data::Item::ItemInfo* row = RowOf(stack)) {
        if (IsBlockItem(row))
            UnUseBlock();
        else if (row->TypeId == Common::ItemType::Expend && row->SubTypeID == 0 && m_RoleBuff)
            m_RoleBuff->StopByStandUp();
    }
    // The previous stack may already have been overwritten (the server refreshes the hand twice when the last
    // block is used up), so a chosen sub-block whose item left the hand is dropped whatever that stack says.
    const Common::BlockBase* chosen = m_RoleItem->UsingBlock();
    const Data::Item::ItemInfo* held = RowOf(m_RoleItem->UsingItem());
    // The choice survives only if the held item still places it: a chosen block 12 stays with an
    // item whose parameter is 12 and is dropped for a weapon or for block 13.
    if (chosen && !(IsBlockItem(held) && PlacedBlockId(*held) == chosen->BlockId())) UnUseBlock();
}

bool MainPlayer::CanUseBlockAt(bool isAdmin, const Data::Item::ItemInfo* heldRow, Common::PlayerLocation location,
                               bool inOwnHomeland) {
    using Common::PlayerLocation;
    // An administrator passes before the row is looked at, so even an empty hand is accepted.
    if (isAdmin) return true;
    if (!heldRow) return false;
    // In a homeland any held item passes except a gift in the player's own homeland.
    if (location == PlayerLocation::Homeland) return !(heldRow->TypeId == Common::ItemType::Gift && inOwnHomeland);
    // Elsewhere only dungeon copies and survival battles allow it.
    return location == PlayerLocation::GameCopy || location == PlayerLocation::SurviveBattle;
}

bool MainPlayer::CanUseBlock() const {
    // Without attributes neither the role's rights nor its location is known, so the answer is no.
    if (!m_RoleAttr) return false;
    const Data::Item::ItemInfo* row = m_RoleItem ? RowOf(m_RoleItem->UsingItem()) : nullptr;
    const bool inOwnHomeland = Homeland::HomelandLogic::IsInOwnHomeland();
    return CanUseBlockAt(m_RoleAttr->IsAdmin(), row, m_RoleAttr->RoleLocation(), inOwnHomeland);
}

bool MainPlayer::IsHeldBlockUnchosen() const {
    // True for a block item that may be used here while no sub-block is chosen yet, which means
    // that UseBlock has not run for it.
    return m_RoleItem && !m_RoleItem->UsingBlock() && IsBlockItem(RowOf(m_RoleItem->UsingItem())) && CanUseBlock();
}

void MainPlayer::UseBlock() {
    if (!m_RoleItem || !CanUseBlock()) return;
    Common::BlockBase* chosen = nullptr;
    // An index outside the list leaves the choice null, and that null is stored below, so no
    // earlier sub-block stays selected.
    if (m_UsingIndex >= 0 && static_cast<std::size_t>(m_UsingIndex) < m_UsingBlocks.size())
        chosen = m_UsingBlocks[static_cast<std::size_t>(m_UsingIndex)];
    if (chosen) RequestBlockModel(*chosen);
    m_RoleItem->SetUsingBlock(chosen);
}

void MainPlayer::UnUseBlock() {
    // With no sub-block chosen there is nothing to undo, and the list and index are left as they
    // are.
    if (!m_RoleItem || !m_RoleItem->UsingBlock()) return;
    m_UsingBlocks.clear();
    m_UsingIndex = 0;
    // Models still being built are void: each destroys itself when it finishes.
    m_listUseBlockCreating.clear();
    ReleaseBlock();
    m_RoleItem->SetUsingBlock(nullptr);
    RefreshUsingBlockView();
}

void MainPlayer::RefreshBlock() {
    if (!m_RoleItem || !CanUseBlock()) return;
    Common::BlockBase* entry = nullptr;
    if (m_UsingIndex >= 0 && static_cast<std::size_t>(m_UsingIndex) < m_UsingBlocks.size())
        entry = m_UsingBlocks[static_cast<std::size_t>(m_UsingIndex)];
    if (!entry) {
        // With no entry at the index, the preview and the choice are dropped together, so that
        // neither outlives the other.
        ReleaseBlock();
        m_RoleItem->SetUsingBlock(nullptr);
        return;
    }
    const Common::BlockBase* chosen = m_RoleItem->UsingBlock();
    // A new model is requested only if the block or sub-block differs from the current choice.
    // With a single entry in the list, stepping keeps the preview instead of building it again.
    if (!chosen || chosen->BlockId() != entry->BlockId() || chosen->BlockSubId() != entry->BlockSubId())
        RequestBlockModel(*entry);
    m_RoleItem->SetUsingBlock(entry);
}

void MainPlayer::ChoosePreviousBlock() {
    if (m_UsingBlocks.empty()) return;
    // The index wraps: with 4 entries, going back from 0 leads to 3.
    if (--m_UsingIndex < 0) m_UsingIndex = static_cast<int>(m_UsingBlocks.size()) - 1;
    RefreshBlock();
}

void MainPlayer::ChooseNextBlock() {
    if (m_UsingBlocks.empty()) return;
    // Going forward from the last entry leads to 0. The empty list was turned away above, as it
    // has no valid index.
    if (++m_UsingIndex >= static_cast<int>(m_UsingBlocks.size())) m_UsingIndex = 0;
    RefreshBlock();
}

void MainPlayer::ReleaseBlock() {
    if (Terrain::TerrainBlock* model = m_UsingBlock.Get()) model->DestroyBlock();
    m_UsingBlock = nullptr;
}

void MainPlayer::ReleaseUsingBlock() {
    // Emptying the list voids the pending requests: a model that finishes later no longer finds
    // its entry and destroys itself. The chosen sub-block is not touched.
    m_listUseBlockCreating.clear();
    ReleaseBlock();
}

void MainPlayer::RequestBlockModel(const Common::BlockBase& block) {
    // The old preview goes at once, so nothing is shown until the new model is built.
    ReleaseBlock();
    CreateTerrianBlock(block.BlockId(), block.BlockSubId());
}

void MainPlayer::CreateTerrianBlock(std::uint16_t blockId, std::uint8_t subBlockId) {
    // The shared pointer serves as the identity of the request. Two requests for the same block
    // have equal ids but different pointers, so they stay distinct.
    auto info = std::make_shared<TerrainBlockInfo>(TerrainBlockInfo{blockId, subBlockId});
    m_listUseBlockCreating.push_back(info);
    StartTask(CreateTerrianBlockSync(std::move(info)));
}

Engine::Task<> MainPlayer::CreateTerrianBlockSync(std::shared_ptr<TerrainBlockInfo> info) {
    // While this waits, newer requests may join the list or the list may be emptied, so the state
    // is judged only afterwards.
    Engine::Ref<Terrain::TerrainBlock> built =
        co_await Terrain::TerrainBlock::CreateBlockSync(info->m_BlockId, info->m_SubBlockId, true, false, false);
    // Suppose A and then B are requested. If A finishes first, the last entry is B, so A is
    // removed and its model destroyed. If B finishes first, it clears the list and is shown, and A
    // later finds no entry and destroys its model.
    const bool newest = !m_listUseBlockCreating.empty() && m_listUseBlockCreating.back() == info;
    if (newest) {
        // Every older request is superseded by this one; their models destroy themselves as they finish.
        m_listUseBlockCreating.clear();
    } else {
        std::erase(m_listUseBlockCreating, info);
    }
    Terrain::TerrainBlock* model = built.Get();
    // A build that gave no model ends here, after its request has been taken off the list.
    if (!model) co_return;
    if (!newest) {
        model->DestroyBlock();
        co_return;
    }
    // Any preview still held is destroyed before the reference is overwritten; otherwise its model
    // would stay in the scene with nobody holding it.
    ReleaseBlock();
    m_UsingBlock = model;
    // The model may finish between two selection messages, so it is placed or hidden at once.
    RefreshUsingBlockView();
}

void MainPlayer::OnMessengerPlayerSelect(bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit) {
    // The message's arguments are ignored and the state is read from the selector, which is why
    // RefreshUsingBlockView can call this with empty values.
    Terrain::TerrainBlock* model = m_UsingBlock.Get();
    if (!m_RoleItem || !m_RoleItem->UsingBlock() || !model) return;
    if (const PlayerSelectorController* selector = m_SelectorCtrl.Get()) {
        if (SceneUsableObject* usable = selector->CurUsable()) {
            model->SetChunkMeshActive(true);
            // The usable object derives the position from the selector's current hit.
            model->SetWorldPosition(usable->GetPositon(selector->CurHit()));
            return;
        }
    }
    // Nothing under the cross-hair: the preview stands on the free cell in front of the feet, if there is one.
    if (const FirstPersonController* pc = FirstPerson(m_MoveCtrl); pc && pc->IsSelectedEdage()) {
        model->SetChunkMeshActive(true);
        model->SetWorldPosition(pc->PlayerForwardPos());
        return;
    }
    // With no place to stand, the preview is only hidden and can be shown again by the next
    // selection without a new build.
    model->SetChunkMeshActive(false);
}

void MainPlayer::RefreshUsingBlockView() { OnMessengerPlayerSelect(false, nullptr, Engine::RaycastHit{}); }

QEV_REGISTER_COMPONENT(MainPlayer)

}  // namespace Korvane::Qev::Logic::Player
