/*
 * Assembles and runs a player body: a skeleton loaded by name, clothes and a held item attached to
 * it, animation and fire effects, and a camera for the first-person view. Public calls such as
 * CreateBone, ChangeCloths and RefreshUsingItem start coroutines that coordinate through shared
 * flags: m_IsBoneCreated holds dressing back until the skeleton step has ended, and
 * m_IsChangingWeapon holds animation preloading back while the held item is replaced. Clothes
 * reach the skeleton as a table of slot to model, built from the worn items, from fixed
 * first-person models or from an item list. DestroyPlayer undoes this in a strict order, starting
 * with the running tasks. The rest keeps hit points and the death state in step with the attribute
 * display, and decides where a block may be placed around the body.
 */
#include "player/entity/player.h"

#include <cmath>
#include <string>
#include <utility>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/hit_data.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "net/game_msg_type.h"
#include "player/anim/player_ani_controller.h"
#include "player/fire/fire_effect_controller.h"
#include "player/item/player_item.h"
#include "player/movement/person_controller.h"
#include "player/select/player_usable_object.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/extra/extra_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::EquipType;
using Common::MessengerEventDef;
using Common::PlayerAttribute;

namespace {

// Names handed to StartTask with the assembly coroutines. The task started by RefreshEquip carries
// none.
constexpr const char* kTaskCreateBone = "CreateBoneSync";
constexpr const char* kTaskChangeCloths = "ChangeClothsSync";
constexpr const char* kTaskPreLoadAni = "PreLoadAniSync";
constexpr const char* kTaskCreateUsingItem = "CreateUsingItemSync";
constexpr const char* kTaskRefreshHandShow = "RefreshHandShowSync";
constexpr const char* kTaskRefreshFireEffect = "RefreshFireEffectSync";

// Nobody has to be listening: a player can lose hit points while no window shows attributes.
void BroadcastAttributeChange() {
    Common::Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

}  // namespace

void Player::DescribeFields(Engine::FieldList<Player>& f) {
    f.Add("m_RootBody", &Player::m_RootBody)
        .Add("m_RotationBodyX", &Player::m_RotationBodyX)
        .Add("m_RotationBodyY", &Player::m_RotationBodyY)
        .Add("m_BoneRoot", &Player::m_BoneRoot)
        .Add("m_transBuffEffect", &Player::m_transBuffEffect);
}

// Life cycle.

void Player::Awake() {
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_CHANGE, this, &Player::OnMsgItemChange);
}

void Player::OnEnable() {
    NetBehaviour::OnEnable();
    Common::Messenger<Common::ResurrectionMode>::AddListener(
        MessengerEventDef::PLAYER_RESURRECTIONDATA,
        Common::Callback<Common::ResurrectionMode>::Bind(this, &Player::OnResurrectionEvent));
}

// Mirrors OnEnable: event, argument type and bound method must stay the same in both, or the
// listener would outlive the disabled component.
void Player::OnDisable() {
    NetBehaviour::OnDisable();
    Common::Messenger<Common::ResurrectionMode>::RemoveListener(
        MessengerEventDef::PLAYER_RESURRECTIONDATA,
        Common::Callback<Common::ResurrectionMode>::Bind(this, &Player::OnResurrectionEvent));
}

// ApplyAnimation follows OnUpdate within the same frame, so it runs on the movement state that
// OnUpdate has just left. Without a movement controller the frame is skipped.
void Player::Update() {
    if (!Enabled() || !Exists(m_MoveCtrl)) return;
    m_MoveCtrl->OnUpdate();
    m_MoveCtrl->ApplyAnimation();
}

void Player::FixedUpdate() {
    if (!Enabled() || !Exists(m_MoveCtrl)) return;
    m_MoveCtrl->OnFixedUpdate();
}

// Accessors.

void Player::SetRoleUsableObject(Engine::Ref<PlayerUsableObject> usable) {
    m_PlayerUsableObject = usable;
    if (PlayerUsableObject* object = usable.Get()) object->InitCollider();
}

void Player::SetIsShow(bool show) {
    GetGameObject().SetActive(show);
    m_IsShow = show;
}

// A player without attributes counts as alive, while SetIsDeath in that state logs an error and
// changes nothing.
bool Player::IsDeath() const { return m_RoleAttr && m_RoleAttr->IsDeath(); }

void Player::SetIsDeath(bool death) {
    if (!m_RoleAttr) {
        DebugEx::LogError("MainPlayer IsDeath, RoleAttr can not be null.");
        return;
    }
    m_RoleAttr->SetIsDeath(death);
}

// For log texts only: 0 stands for a player whose attributes are not there yet, so logging never
// needs a null check.
std::int64_t Player::LogRoleId() const { return m_RoleAttr ? m_RoleAttr->RoleId() : 0; }

// Without a movement controller the result is the origin, which a caller can't tell from a real
// position at (0, 0, 0). Reading logs a warning here, whereas writing through SetPosition logs an
// error and is dropped.
Engine::Vec3 Player::Position() const {
    if (!Exists(m_MoveCtrl)) {
        DebugEx::LogWarning("Player Position, m_MoveCtrl is null, set failed, ID : " + std::to_string(LogRoleId()),
                            kCodePositionRead);
        return {0, 0, 0};
    }
    return m_MoveCtrl->Position();
}

void Player::SetPosition(const Engine::Vec3& position) {
    if (!Exists(m_MoveCtrl)) {
        DebugEx::LogError("Player Position, m_MoveCtrl can not be null, ID : " + std::to_string(LogRoleId()),
                          kCodePositionWrite);
        return;
    }
    m_MoveCtrl->SetPosition(position);
}

// Does nothing until the first-person camera exists; CreateBoneSync calls it again right after
// creating one.
void Player::SetCameraActive(bool isActive) {
    if (m_objFirstViewCamera) m_objFirstViewCamera->SetActive(isActive);
}

void Player::ShowHandEquip() {
    if (!m_RoleItem) return;
    for (const EquipType slot : {EquipType::LeftHand, EquipType::RightHand, EquipType::BothHands})
        m_RoleItem->ShowEquip(slot);
}

void Player::HideHandEquip() {
    if (!m_RoleItem) return;
    for (const EquipType slot : {EquipType::LeftHand, EquipType::RightHand, EquipType::BothHands})
        m_RoleItem->HideEquip(slot);
}

// Body assembly.

void Player::CreateBone(bool isThirdView) {
    m_IsBoneCreated = false;
    m_IsPreloadAniFinish = false;
    StartTask(CreateBoneSync(isThirdView), kTaskCreateBone);
}

void Player::ChangeCloths(bool isThirdView) {
    DestroyEquip();
    StartTask(ChangeClothsSync(isThirdView), kTaskChangeCloths);
}

void Player::PreLoadAni(bool isThirdView) {
    DestroyPreloadAni();
    StartTask(PreLoadAniSync(isThirdView), kTaskPreLoadAni);
}

void Player::RefreshHandShow() { StartTask(RefreshHandShowSync(), kTaskRefreshHandShow); }

void Player::RefreshFireEffect() { StartTask(RefreshFireEffectSync(), kTaskRefreshFireEffect); }

void Player::RefreshUsingItem(bool isThirdView) {
    DestroyWeapon();
    StartTask(CreateUsingItemSync(isThirdView), kTaskCreateUsingItem);
}

// Unlike ChangeCloths this doesn't wait for a skeleton: without a list or a skeleton the request
// is dropped. It also leaves the current clothes in place and touches only the slots found in the
// list.
void Player::RefreshEquip(const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList, bool isThirdView,
                          Common::GameLayer tGameLayer) {
    if (!itemList || !m_RoleBone) return;
    StartTask(RefreshEquipSync(*itemList, isThirdView, tGameLayer));
}

// Loads and instantiates the skeleton only when there is none; otherwise it goes straight to
// fitting the existing one to the view. A view change therefore costs an offset, a pose reset, and
// switching the skin and the camera.
Engine::Task<> Player::CreateBoneSync(bool isThirdView) {
    if (!m_RoleBone) {
        Loader::BoneLoader& loader = Loader::BoneLoader::Instance();
        if (!m_strBoneName.empty()) loader.UnloadBone(m_strBoneName);
        // The name is stored before the wait, so DestroyBone can unload the asset even if the
        // player is destroyed while the load is still running.
        m_strBoneName = kBoneName;
        co_await loader.LoadBoneSync(m_strBoneName);
        Engine::Template* asset = loader.GetBone(m_strBoneName);
        if (!asset) {
            DebugEx::LogError("Player CreateBoneSync, bone asset can not be null. " + m_strBoneName, kCodeBoneAsset);
        } else if (Engine::GameObject* bone = m_BoneRoot ? asset->Instantiate(m_BoneRoot->GetTransform()) : nullptr;
                   !bone) {
            DebugEx::LogError("Create player body failed, bone can not be null." + m_strBoneName, kCodeBoneInstance);
        } else {
            bone->SetName(kBoneName);
            bone->GetTransform().SetLocalEulerAngles({0, 0, 0});
            bone->GetTransform().SetLocalScale({1, 1, 1});
            m_RoleBone = bone->GetComponent<PlayerBone>();
            // The pose is recorded on the fresh instance, before anything has animated it;
            // RestorePose below goes back to it on later view changes.
            if (m_RoleBone) m_RoleBone->KeepRestPose();
        }
    }
    if (m_RoleBone) {
        m_RoleBone->GetTransform().SetLocalPosition(isThirdView ? kBoneOffsetThird : kBoneOffsetFirst);
        m_RoleBone->RestorePose();
        // The first-person camera sits inside the head: the bare body would fill the view from below.
        if (Engine::GameObject* skin = m_RoleBone->m_Skin.Get()) skin->SetActive(isThirdView);
        // The camera is created at the first switch to first person and reused afterwards. In
        // third person it is only deactivated, not destroyed.
        if (!isThirdView && !m_objFirstViewCamera && m_BoneRoot) CreateFirstViewCamera(*m_BoneRoot);
        SetCameraActive(!isThirdView);
    }
    // Set after a failure too, so the waiting steps go on and find no skeleton.
    m_IsBoneCreated = true;
}

void Player::CreateFirstViewCamera(Engine::GameObject& parent) {
    Engine::GameObject& object = Engine::GameObject::Create(kFirstViewCameraName, parent.GetTransform());
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalEulerAngles({0, 0, 0});
    object.GetTransform().SetLocalScale({1, 1, 1});
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    // Clearing depth alone keeps the picture already drawn by cameras of lower depth, so the
    // first-person models are drawn over the world and are not cut off by nearby walls.
    camera.SetClearFlags(Engine::CameraClearFlags::Depth);
    // Only the PlayerFPS layer is drawn, which is the layer ChangeUsingItem gives the held item in
    // first person.
    camera.SetCullingMask(FirstViewLayerMask());
    camera.SetFieldOfView(kFirstViewFov);
    camera.SetNearClipPlane(kFirstViewNear);
    camera.SetFarClipPlane(kFirstViewFar);
    camera.SetDepth(kFirstViewDepth);
    camera.SetEnabled(Extra::ExtraLogic::IsEnableUICamera());
    m_objFirstViewCamera = &object;
    m_cameraFirstView = &camera;
}

// Turns the layer's index into a one-bit mask: index 9 gives 1 << 9 = 512. An unknown layer comes
// back negative and gives 0, a camera that draws nothing, instead of an invalid shift.
std::uint32_t Player::FirstViewLayerMask() {
    const int layer = Engine::Layers::NameToLayer(Common::EnumName(Common::GameLayer::PlayerFPS));
    return layer >= 0 ? 1u << static_cast<unsigned>(layer) : 0u;
}

// Hands the existing animation controller to the movement controller; nothing is instantiated at
// this level. Subclasses override it, and PreLoadAniSync calls it.
void Player::CreateAniController() {
    if (!Exists(m_MoveCtrl)) return;
    m_MoveCtrl->SetAniCtrl(m_AniCtrl.As<Ani::PlayerAniController>());
}

// The table is read only after the skeleton is there, so it reflects what is worn at that moment
// and not at the time of the request.
Engine::Task<> Player::ChangeClothsSync(bool isThirdView) {
    while (!m_IsBoneCreated) co_await Engine::NextFrame{};
    if (!m_RoleItem) {
        DebugEx::LogError(isThirdView ? "Player GetCurCloths, m_RoleItem can not be null."
                                      : "MainPlayer GetCurClothsFirstView, m_RoleItem can not be null.",
                          isThirdView ? kCodeClothsTableItem : kCodeClothsFirstViewItem);
        co_return;
    }
    // Named first: a conditional's temporary inside a co_await is destroyed twice by this compiler.
    ClothTable table = isThirdView ? GetCurCloths() : GetCurClothsFirstView();
    co_await ChangeClothsSync(std::move(table), isThirdView, m_GameLayer);
}

// Dresses the slots one after another. The table is taken by value because the coroutine suspends
// between slots and must not depend on the caller's copy.
Engine::Task<> Player::ChangeClothsSync(ClothTable table, bool isThirdView, Common::GameLayer layer) {
    if (!m_RoleItem) {
        DebugEx::LogError("Player ChangeCloths1, m_RoleItem can not be null.", kCodeChangeClothsItem);
        co_return;
    }
    if (!m_RoleBone) {
        DebugEx::LogError("Player ChangeCloths1, m_RoleBone can not be null.", kCodeChangeClothsBone);
        co_return;
    }
    for (auto& [slot, info] : table) co_await ChangeClothsSync(slot, info, layer, isThirdView);
}

Engine::Task<> Player::ChangeClothsSync(EquipType equipType, ClothChangeInfo info, Common::GameLayer layer,
                                        bool isThirdView) {
    // Checked again for each slot, since an earlier slot's wait may have let frames pass in which
    // the skeleton was removed.
    if (!m_RoleItem) {
        DebugEx::LogError("Player ChangeClothsSync, m_RoleItem can not be null.", kCodeChangeClothSlotItem);
        co_return;
    }
    if (!m_RoleBone) {
        DebugEx::LogError("Player ChangeClothsSync, m_RoleBone can not be null.", kCodeChangeClothSlotBone);
        co_return;
    }
    std::string model = info.m_strModelName;
    if (!model.empty()) {
        // First person uses separate models with the prefix "fps_", except for the two ammo slots,
        // which share one model between both views.
        if (!isThirdView && equipType != EquipType::LeftAmmo && equipType != EquipType::RightAmmo)
            model = "fps_" + model;
        constexpr std::uint16_t kKettleSubType = 6;
        // A filled container has its own model: with a non-zero content id and amount, a tool of
        // this subtype named "pot" becomes "pot_full", or "fps_pot_full" in first person. If
        // either is 0 the plain model is used.
        if (info.m_ItemType == Common::ItemType::Tool && static_cast<std::uint16_t>(info.m_Param1) == kKettleSubType &&
            info.m_nArmsItemId != 0 && info.m_nArmsNum != 0)
            model += "_full";
    }
    // Stays empty when the item's unique id has no cultivation record, so ordinary clothes and
    // tools carry no weapon look.
    std::optional<WeaponModelLook> weapon;
    if (const auto* record = Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(info.m_UID))
        weapon = WeaponModelLook{record->Awakened(), record->HasRisingStarEffect()};
    co_await m_RoleItem->ChangeBodyItemSync(m_RoleBone, equipType, model, layer, weapon);
    const bool inHand =
        equipType == EquipType::LeftHand || equipType == EquipType::RightHand || equipType == EquipType::BothHands;
    // Held items that are neither weapon nor tool are shown as a card with the item's icon. An
    // empty hand has type None and gets no card.
    const bool shownAsCard = info.m_ItemType != Common::ItemType::None && info.m_ItemType != Common::ItemType::Weapon &&
                             info.m_ItemType != Common::ItemType::Tool;
    // Comes after ChangeBodyItemSync has finished, because the card is refreshed on what that call
    // put into the slot.
    if (inHand && shownAsCard) co_await m_RoleItem->RefreshCard(equipType, info.m_strAtlasName, info.m_strIconName);
}

// The list is a copy owned by the coroutine, so the caller's message may be gone by the time the
// task resumes.
Engine::Task<> Player::RefreshEquipSync(std::vector<Network::Item::ItemMsgInfo> itemList, bool isThirdView,
                                        Common::GameLayer tGameLayer) {
    ClothTable table = FilterEquipment(itemList);
    co_await ChangeClothsSync(std::move(table), isThirdView, tGameLayer);
}

Engine::Task<> Player::PreLoadAniSync(bool isThirdView) {
    while (!m_IsBoneCreated) co_await Engine::NextFrame{};
    while (m_IsChangingWeapon) co_await Engine::NextFrame{};
    // The controller is handed over only if no preload has finished since CreateBone or
    // DestroyBone last cleared the flag; later preloads for the same skeleton skip it.
    if (!m_IsPreloadAniFinish) CreateAniController();
    if (Exists(m_AniCtrl)) {
        // The base body part is preloaded for the third-person view only; the additive part is
        // needed in both views.
        if (isThirdView) m_AniCtrl->PreLoadAni(Ani::AniBodyPart::Base);
        m_AniCtrl->PreLoadAni(Ani::AniBodyPart::Addtive);
    }
    m_IsPreloadAniFinish = true;
}

// Runs the held-item change in sequence: old effects released, model attached, new effects
// preloaded, then the ammunition's trajectory data. A step that finds nothing to do returns here
// early, so the flag is still cleared at the end and PreLoadAniSync can go on.
Engine::Task<> Player::CreateUsingItemSync(bool isThirdView) {
    m_IsChangingWeapon = true;
    while (!m_IsBoneCreated) co_await Engine::NextFrame{};
    DestoryFireEffectController();
    co_await ChangeUsingItem(isThirdView);
    co_await RefreshFireEffectSync();
    co_await ChangeWeaponFireSync();
    m_IsChangingWeapon = false;
}

// A player on the UI layer, such as one shown in a window, keeps its held item there in either
// view. Otherwise the view decides between Player and PlayerFPS.
Engine::Task<> Player::ChangeUsingItem(bool isThirdView) {
    Common::GameLayer layer = Common::GameLayer::UI;
    if (m_GameLayer != Common::GameLayer::UI)
        layer = isThirdView ? Common::GameLayer::Player : Common::GameLayer::PlayerFPS;
    co_await ChangeUsingItem(isThirdView, layer);
}

Engine::Task<> Player::ChangeUsingItem(bool isThirdView, Common::GameLayer layer) {
    if (!m_RoleBone || !m_RoleItem) co_return;
    // A local table, because the loop suspends between slots and the item held by m_RoleItem may
    // change meanwhile.
    const ClothTable held = m_RoleItem->GetUsingItem();
    for (const auto& [slot, info] : held) co_await ChangeClothsSync(slot, info, layer, isThirdView);
}

Engine::Task<> Player::RefreshFireEffectSync() { co_await PreLoadFireEffectSync(); }

Engine::Task<> Player::PreLoadFireEffectSync() {
    if (!Exists(m_FireEffectCtrl)) co_return;
    co_await m_FireEffectCtrl->PreLoadEffectSync();
}

// Loads trajectory data only if the held item has ammunition, that is an arms item id above 0;
// bare hands and plain items end here.
Engine::Task<> Player::ChangeWeaponFireSync() {
    Network::Item::ItemMsgInfo* held = m_RoleItem ? m_RoleItem->UsingItem() : nullptr;
    if (!held || held->ArmsItemId() <= 0) co_return;
    co_await Logic::Ammo::AmmoTrajectorLogic::InitTrajectorNodeLoader(held->ArmsItemId());
}

Engine::Task<> Player::RefreshHandShowSync() {
    while (!m_IsBoneCreated) co_await Engine::NextFrame{};
    while (!m_IsChangingWeapon) co_await Engine::NextFrame{};
    if (!m_RoleItem) co_return;
    for (const EquipType slot : {EquipType::LeftHand, EquipType::RightHand, EquipType::BothHands})
        m_RoleItem->RefreshHandEquip(slot);
}

// Clothes tables.

ClothTable Player::GetCurCloths() const {
    if (!m_RoleItem) {
        DebugEx::LogError("Player GetCurCloths, m_RoleItem can not be null.", kCodeClothsTableItem);
        return {};
    }
    ClothTable table = m_RoleItem->GetUsingEquip();
    for (auto slot = static_cast<std::uint8_t>(EquipType::Head);
         slot <= static_cast<std::uint8_t>(EquipType::BothHands); ++slot) {
        const auto type = static_cast<EquipType>(slot);
        if (table.contains(type)) continue;
        if (const ClothChangeInfo* fallback = m_RoleItem->GetDefaultEquip(type)) table.emplace(type, *fallback);
    }
    return table;
}

// The camera sees only arms and gloves, so the table is fixed and ignores what is worn.
ClothTable Player::GetCurClothsFirstView() const {
    if (!m_RoleItem) {
        DebugEx::LogError("MainPlayer GetCurClothsFirstView, m_RoleItem can not be null.", kCodeClothsFirstViewItem);
        return {};
    }
    ClothTable table;
    ClothChangeInfo arm;
    arm.m_strModelName = "equip_boy_arm";
    arm.m_ItemBagType = Common::ItemBagType::Bag;
    // Copied before arm is moved into the table below; after the move its fields could no longer
    // be relied on.
    ClothChangeInfo gloves = arm;
    gloves.m_strModelName = "equip_boy_gloves";
    table.emplace(EquipType::Arm, std::move(arm));
    table.emplace(EquipType::Gloves, std::move(gloves));
    return table;
}

// Converts an item list into slots. A stack in the equipment bag uses its grid number as the slot,
// and an equippable bag goes to the Bag slot. An empty or absent list gives an empty table.
ClothTable Player::FilterEquipment(const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList) const {
    ClothTable table;
    if (!itemList || itemList->empty()) return table;
    auto key = EquipType::None;
    for (const Network::Item::ItemMsgInfo& stack : *itemList) {
        if (stack.m_BagId == Common::ItemBagType::Equip)
            key = static_cast<EquipType>(stack.m_nGridId);
        else if (stack.IsEquipBag())
            key = EquipType::Bag;
        ClothChangeInfo info;
        // A count of 0 means the slot was emptied: it falls back to its default model, or to an
        // entry without a model if there is no default. The entry is kept in both cases, so the
        // slot still gets refreshed.
        if (stack.m_nCount != 0) {
            Network::Item::ItemMsgInfo copy = stack;
            if (auto made = ClothChangeInfo::CreateByItemMsgInfo(&copy))
                info = std::move(*made);
            else
                DebugEx::LogError("Player RefershItem, ItemInfo can not be null. m_BagId : " +
                                      std::to_string(static_cast<int>(stack.m_BagId)),
                                  kCodeFilterItemInfo);
        } else if (m_RoleItem) {
            if (const ClothChangeInfo* fallback = m_RoleItem->GetDefaultEquip(key)) info = *fallback;
        }
        // The first stack for a slot wins; later ones are logged and skipped.
        if (const auto old = table.find(key); old != table.end()) {
            DebugEx::LogError("Player FilterEquipment, same key : " + std::to_string(static_cast<int>(key)) +
                                  ", info: " + std::to_string(stack.m_ItemId) + "," + info.m_strModelName +
                                  "  , old : " + old->second.m_strModelName,
                              kCodeFilterSameKey);
            continue;
        }
        table.emplace(key, std::move(info));
    }
    return table;
}

// Teardown.

Player* Player::CreateLogic(std::int64_t /*roleId*/) { return this; }

// Any running preload is stopped first. The held item is then replaced, and PreLoadAniSync waits
// until that change has ended before it loads animations.
void Player::ChangeWeapon(bool isThirdView) {
    if (Exists(m_AniCtrl)) {
        m_AniCtrl->StopPreLoading();
    }
    RefreshUsingItem(isThirdView);
    PreLoadAni(isThirdView);
}

// Needs the skeleton to detach from, so it must run before DestroyBone clears m_RoleBone.
void Player::DestroyEquip() {
    if (!m_RoleBone || !m_RoleItem) return;
    m_RoleItem->DestroyEquip(m_RoleBone.Get());
}

// Releases only a preload that has not finished; finished animations stay loaded for reuse.
void Player::DestroyPreloadAni() {
    if (!Exists(m_AniCtrl) || m_IsPreloadAniFinish) return;
    m_AniCtrl->RelaseAniController();
}

// The instance is destroyed before its asset is unloaded. Clearing the name prevents a second
// unload, and clearing the flags makes dressing steps wait until CreateBone has run again.
void Player::DestroyBone() {
    if (m_RoleBone) Engine::GameObject::Destroy(m_RoleBone->GetGameObject());
    m_RoleBone = nullptr;
    if (!m_strBoneName.empty()) Loader::BoneLoader::Instance().UnloadBone(m_strBoneName);
    m_strBoneName.clear();
    m_IsBoneCreated = false;
    m_IsPreloadAniFinish = false;
}

void Player::DestoryFireEffectController() {
    if (!Exists(m_FireEffectCtrl)) return;
    m_FireEffectCtrl->ReleaseEffect();
}

void Player::DestroyWeapon() {
    if (!m_IsChangingWeapon) return;
    DestoryFireEffectController();
    if (!m_RoleItem) return;
    for (const auto& [slot, info] : m_RoleItem->GetUsingItem()) m_RoleItem->DestroyCurEquip(m_RoleBone.Get(), slot);
}

void Player::DestroyPlayer() {
    // Comes first so that no suspended assembly step resumes on parts released below.
    StopAllTasks();
    DestoryFireEffectController();
    DestroyEquip();
    // DestroyPreloadAni skips a finished preload, so the flag is cleared to make it release the
    // animations in this case too.
    m_IsPreloadAniFinish = false;
    DestroyPreloadAni();
    DestroyBone();
    if (FireEffectController* effects = m_FireEffectCtrl.Get()) Engine::GameObject::Destroy(*effects);
    if (AniController* ani = m_AniCtrl.Get()) Engine::GameObject::Destroy(*ani);
    m_FireEffectCtrl = nullptr;
    m_AniCtrl = nullptr;
    // Last, since the component itself lives on this object.
    Engine::GameObject::Destroy(GetGameObject());
}

// Hurt, death and revival.

void Player::TakeDamage(std::int32_t magicDamage, std::int32_t physicalDamage) {
    if (m_RoleAttr) {
        const std::int32_t hp = m_RoleAttr->GetAttr(PlayerAttribute::CUR_HP) - magicDamage - physicalDamage;
        m_RoleAttr->ChangeAttr({{PlayerAttribute::CUR_HP, std::max(hp, 0)}});
        if (hp <= 0) RoleDeath();
    }
    BroadcastAttributeChange();
}

void Player::BeHurt(const Battle::HitDamageData& data) {
    // A value the battle logic has not computed (-1) costs nothing rather than healing.
    TakeDamage(std::max(data.m_nMagicDamageValue, 0), std::max(data.m_nPhysicalDamageValue, 0));
}

void Player::RoleDeath() { SetIsDeath(true); }

// The mode makes no difference at this level. The death state and hit points are both restored
// before the broadcast, so listeners don't see a living player with 0 hit points.
void Player::OnMsgRoleResurrection(Common::ResurrectionMode /*mode*/) {
    SetIsDeath(false);
    if (m_RoleAttr) m_RoleAttr->ResetCurHp();
    BroadcastAttributeChange();
}

// Block placing.

bool Player::IsUnderCeil() const {
    if (!Exists(m_MoveCtrl)) return false;
    return m_MoveCtrl->IsUnderCeil();
}

// Compares a block cell with the cell of the player's position, using floor so that negative
// coordinates work: position (2.7, 5.2, -0.3) lies in cell (2, 5, -1). There, block (2, 4, -1) is
// Below, (2, 6, -1) is Above and (2, 7, -1) is Other. The block coordinates must be whole numbers,
// as they are compared exactly.
Player::CellRelation Player::RelationOf(const Engine::Vec3& position, float x1, float y1, float z1) {
    const float px = std::floor(position.x), py = std::floor(position.y), pz = std::floor(position.z);
    if (x1 != px || z1 != pz) return CellRelation::Other;
    if (y1 == py) return CellRelation::Own;
    if (y1 == py - 1) return CellRelation::Below;
    if (y1 == py + 1) return CellRelation::Above;
    return CellRelation::Other;
}

// A block in the player's own cell or the one below requires room overhead, because
// MovePersonUpWhenBlockDown lifts the body in just these two cases. The cell above is always
// refused, and any other cell is free as far as the body is concerned.
bool Player::CouldPutBlockDownAt(const Engine::Vec3& position, bool underCeil, float x1, float y1, float z1) {
    switch (RelationOf(position, x1, y1, z1)) {
        case CellRelation::Own:
        case CellRelation::Below:
            return !underCeil;
        case CellRelation::Above:
            return false;
        case CellRelation::Other:
            return true;
    }
    return true;
}

bool Player::CouldPutBlockDown(float x1, float y1, float z1) const {
    return CouldPutBlockDownAt(Position(), IsUnderCeil(), x1, y1, z1);
}

// The cases here must match those that CouldPutBlockDownAt allows only without a ceiling; lifting
// in another case would skip that headroom check.
void Player::MovePersonUpWhenBlockDown(float x1, float y1, float z1) {
    const Engine::Vec3 position = Position();
    const CellRelation relation = RelationOf(position, x1, y1, z1);
    if (relation == CellRelation::Own || relation == CellRelation::Below)
        SetPosition(position + Engine::Vec3{0, kLiftWhenBlockDown, 0});
}

// Messages about other roles are ignored, as are those that arrive before the attributes or the
// item component exist.
void Player::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
    if (!m_RoleAttr || msg.m_RoleId != m_RoleAttr->RoleId() || !m_RoleItem) return;
    m_RoleItem->RefershItem(msg.m_ItemList);
}

QEV_REGISTER_COMPONENT(Player)

}  // namespace Korvane::Qev::Logic::Player
