/*
 * Turns a player's statuses and held item into clip names, wrap modes and bundle names for the two
 * layers that AniController drives. The Change methods write status bytes into the base class's
 * vectors, several of them into both layers, and the callbacks bound at set-up read the applied
 * values back through the getters. For the hands, the bundle callback also stores the item class
 * that the clip callback later uses. Set-up has to finish before most status changes take effect,
 * and the body is applied before the hands because idle hands take their time from the body's
 * clip.
 */
#include "player/anim/player_ani_controller.h"

#include "core/app/operate_aoe_status_helper.h"
#include "core/common/lower_name.h"
#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "player/fire/weapon_operate_mode.h"
#include "player/item/player_item.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Player::Ani {

using Common::DebugEx;
using Common::ItemType;
using Common::LowerName;
using Common::PlayerDirection;
using Common::PlayerJumpStatus;
using Common::PlayerMotion;
using Common::PlayerMoveStatus;
using Common::PlayerOperateStatus;
using Common::PlayerPoseStatus;
using Engine::WrapMode;

namespace {

// Both titles end in an underscore because the rest of the name is appended directly, for example
// "a_tps_" + "weapon_3" + "_" + "stand_idle".
constexpr const char* kTitleThird = "a_tps_";
constexpr const char* kTitleFirst = "a_fps_";
constexpr const char* kSexThird = "boy";  // the world clips say "boy" for every role

// Statuses travel as single bytes in the layer vectors, so an enumerator above 255 would lose its
// high bits here and come back from the getters as a different value.
template <class E>
std::uint8_t Byte(E value) {
    return static_cast<std::uint8_t>(value);
}

// The whole reload and its three phases count as one, because a single flag, HasAniReload, decides
// for all four whether the item has such clips.
bool IsReload(PlayerOperateStatus status) {
    return status == PlayerOperateStatus::ReLoad || status == PlayerOperateStatus::ReLoad_Start ||
           status == PlayerOperateStatus::ReLoad_Middle || status == PlayerOperateStatus::Reload_End;
}

}  // namespace

// The held item's class.

HeldAniClass HeldAniClass::Of(const Network::Item::ItemMsgInfo* held, bool isThirdView) {
    // Tool with detail 0 is the answer both for no held item and for an item id without a data
    // row, so callers always get a class they can name. Weapons and tools keep their own subtype;
    // every other item type is shown with the card tool's clips.
    HeldAniClass out{ItemType::Tool, 0};
    const Data::Item::ItemInfo* row = held ? Data::StaticData::ItemMgr().GetItemById(held->m_ItemId) : nullptr;
    if (!row) return out;
    if (row->TypeId == ItemType::Tool || row->TypeId == ItemType::Weapon) {
        out = {row->TypeId, row->SubTypeID};
    } else {
        out.m_nDetailType = PlayerAniController::kToolCard;
    }
    // The digging tools share the pickax's clips in third person.
    const std::uint16_t kind = out.m_nDetailType;
    // Only the detail type is replaced, and only in third person; in first person these tools keep
    // their own clips. The bundle name and the clip name both build on this class, so the
    // replacement reaches both of them.
    if (isThirdView && out.m_ItemType == ItemType::Tool && (kind == 1 || kind == 2 || kind == 3 || kind == 5))
        out.m_nDetailType = PlayerAniController::kToolPickax;
    return out;
}

// Weapons are named by number and tools by the enumerator's name: weapon subtype 3 gives
// "weapon_3", while a tool gives "tool_" and its lower-case name.
std::string HeldAniClass::Name() const {
    return LowerName(m_ItemType) + "_" +
           (IsWeapon() ? std::to_string(m_nDetailType) : LowerName(static_cast<Common::ItemToolType>(m_nDetailType)));
}

// Set-up and statuses.

void PlayerAniController::InitPlayerAniController(std::shared_ptr<PlayerItem> roleItem, PlayerBone* roleBone,
                                                  bool isThirdView, PlayerMotion eMotion,
                                                  Common::PlayerEnvironment eEnvironment, PlayerPoseStatus ePosStatus,
                                                  PlayerMoveStatus eMoveStatus, PlayerJumpStatus eJumpStatus,
                                                  PlayerDirection eDirection, PlayerOperateStatus eOperateStatus,
                                                  Common::PlayerSex /*roleSex*/) {
    // The title, sex and item are set before anything is applied, since the callbacks build their
    // names from them. In first person the sex string is left as it was.
    m_strAniTitle = isThirdView ? kTitleThird : kTitleFirst;
    if (isThirdView) m_strRoleSex = kSexThird;
    m_RoleItem = std::move(roleItem);
    // This comes before the status changes because most of them return without effect until
    // m_IsFinishInit is set. Both vectors get the same capacity, so each kBase and kAdd index must
    // stay below kStatusCapacity.
    InitAniController(roleBone, isThirdView,
                      {{AniBodyPart::Base, kStatusCapacity}, {AniBodyPart::Addtive, kStatusCapacity}});
    SetFliterAni(AniBodyPart::Base, FunFilterAnimation::Bind(this, &PlayerAniController::FilterBaseAnimation));
    SetFliterAni(AniBodyPart::Addtive, FunFilterAnimation::Bind(this, &PlayerAniController::FilterAddtiveAnimation));
    SetApplyAni(AniBodyPart::Base, FunApplyAnimation::Bind(this, &PlayerAniController::ApplyAnimationBase));
    SetApplyAni(AniBodyPart::Addtive, FunApplyAnimation::Bind(this, &PlayerAniController::ApplyAnimationAddtive));
    ChangeOperateStatus(eOperateStatus);
    ChangeMotion(eMotion);
    ChangeEnvironment(eEnvironment);
    ChangePoseStatus(ePosStatus);
    ChangeMoveStatus(eMoveStatus);
    ChangeDirection(eDirection);
    ChangeJumpStatus(eJumpStatus);
    SetAOEAngle(0);
    // Applied only after every status and the angle are in place, so the first clips are chosen
    // from the full starting state. The body goes first because ApplyAnimationAddtive reads the
    // time of the body's current clip.
    ApplyAnimation(AniBodyPart::Base);
    ApplyAnimation(AniBodyPart::Addtive);
}

void PlayerAniController::ChangeOperateStatus(PlayerOperateStatus value) {
    if (m_IsFinishInit) ChangeAniStatus(AniBodyPart::Addtive, kAddOperate, Byte(value));
}

// Written to both layers, so that a change of motion makes the hands choose again as well: most
// motions other than Normal take the hand clip away.
void PlayerAniController::ChangeMotion(PlayerMotion value) {
    if (!m_IsFinishInit) return;
    ChangeAniStatus(AniBodyPart::Base, kBaseMotion, Byte(value));
    ChangeAniStatus(AniBodyPart::Addtive, kAddMotion, Byte(value));
}

void PlayerAniController::ChangeEnvironment(Common::PlayerEnvironment value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseEnvironment, Byte(value));
}

void PlayerAniController::ChangePoseStatus(PlayerPoseStatus value) {
    if (!m_IsFinishInit) return;
    ChangeAniStatus(AniBodyPart::Base, kBasePose, Byte(value));
    ChangeAniStatus(AniBodyPart::Addtive, kAddPose, Byte(value));
}

void PlayerAniController::ChangeMoveStatus(PlayerMoveStatus value) {
    if (!m_IsFinishInit) return;
    ChangeAniStatus(AniBodyPart::Base, kBaseMove, Byte(value));
    ChangeAniStatus(AniBodyPart::Addtive, kAddMove, Byte(value));
}

void PlayerAniController::ChangeDirection(PlayerDirection value) {
    if (!m_IsFinishInit) return;
    ChangeAniStatus(AniBodyPart::Base, kBaseDirection, Byte(value));
    ChangeAniStatus(AniBodyPart::Addtive, kAddDirection, Byte(value));
}

void PlayerAniController::ChangeJumpStatus(PlayerJumpStatus value) {
    if (!m_IsFinishInit) return;
    ChangeAniStatus(AniBodyPart::Base, kBaseJump, Byte(value));
    ChangeAniStatus(AniBodyPart::Addtive, kAddJump, Byte(value));
}

// The getters read the applied copy, not the pending one, so a value just passed to a Change
// method shows up here only after its layer has been applied. The operate status exists in the
// hands' vector alone.
PlayerOperateStatus PlayerAniController::OperateStatus() const {
    return static_cast<PlayerOperateStatus>(GetUsingAniStatus(AniBodyPart::Addtive, kAddOperate));
}
PlayerMotion PlayerAniController::Motion() const {
    return static_cast<PlayerMotion>(GetUsingAniStatus(AniBodyPart::Base, kBaseMotion));
}
Common::PlayerEnvironment PlayerAniController::Environment() const {
    return static_cast<Common::PlayerEnvironment>(GetUsingAniStatus(AniBodyPart::Base, kBaseEnvironment));
}
PlayerPoseStatus PlayerAniController::PosStatus() const {
    return static_cast<PlayerPoseStatus>(GetUsingAniStatus(AniBodyPart::Base, kBasePose));
}
PlayerMoveStatus PlayerAniController::MoveStatus() const {
    return static_cast<PlayerMoveStatus>(GetUsingAniStatus(AniBodyPart::Base, kBaseMove));
}
PlayerDirection PlayerAniController::Direction() const {
    return static_cast<PlayerDirection>(GetUsingAniStatus(AniBodyPart::Base, kBaseDirection));
}
PlayerJumpStatus PlayerAniController::JumpStatus() const {
    return static_cast<PlayerJumpStatus>(GetUsingAniStatus(AniBodyPart::Base, kBaseJump));
}
// The hands keep their own copy of pose, move, direction and jump. The layers are applied one
// after the other, so between the two calls these can differ from the body's values.
PlayerPoseStatus PlayerAniController::AddtivePosStatus() const {
    return static_cast<PlayerPoseStatus>(GetUsingAniStatus(AniBodyPart::Addtive, kAddPose));
}
PlayerMoveStatus PlayerAniController::AddtiveMoveStatus() const {
    return static_cast<PlayerMoveStatus>(GetUsingAniStatus(AniBodyPart::Addtive, kAddMove));
}
PlayerDirection PlayerAniController::AddtiveDirection() const {
    return static_cast<PlayerDirection>(GetUsingAniStatus(AniBodyPart::Addtive, kAddDirection));
}
PlayerJumpStatus PlayerAniController::AddtiveJumpStatus() const {
    return static_cast<PlayerJumpStatus>(GetUsingAniStatus(AniBodyPart::Addtive, kAddJump));
}

// Bundles.

std::string PlayerAniController::FilterBaseAnimation() { return "a_" + m_strRoleSex; }

std::string PlayerAniController::FilterAddtiveAnimation() {
    // Cleared first so that a missing item leaves no class from an earlier one behind. Besides
    // naming the bundle, this method stores the class that SwitchAddtiveAniName and
    // ApplyAnimationAddtive use for the data flags and the aim check, so it has to run before them
    // whenever the item changes.
    m_ItemType = ItemType::None;
    m_nDetailType = 0;
    if (!m_RoleItem) return {};
    const HeldAniClass held = HeldAniClass::Of(m_RoleItem->UsingItem(), m_isThirdView);
    m_ItemType = held.m_ItemType;
    m_nDetailType = held.m_nDetailType;
    return m_strAniTitle + held.Name();
}

// The body.

std::string PlayerAniController::SwitchBaseAniName() const {
    // An empty name means no new clip: ApplyAnimationBase then makes no call, and the body keeps
    // what it was playing.
    if (!m_RoleItem) return {};
    const PlayerMotion motion = Motion();
    // A special motion overrides pose, move and direction. In third person Dead gives
    // "a_tps_boy_dead"; FallDown has no body clip of its own.
    if (motion != PlayerMotion::Normal) {
        if (motion == PlayerMotion::FallDown) return {};
        return m_strAniTitle + m_strRoleSex + "_" + LowerName(motion);
    }
    // Air and water are drawn as ground; poses without clips of their own as standing or jumping.
    const std::string environment = LowerName(Common::PlayerEnvironment::Ground);
    PlayerPoseStatus pose = PosStatus();
    if (pose == PlayerPoseStatus::FallDown)
        pose = PlayerPoseStatus::Jump;
    else if (pose == PlayerPoseStatus::Fly || pose == PlayerPoseStatus::Climb || pose == PlayerPoseStatus::Float ||
             pose == PlayerPoseStatus::Mount)
        pose = PlayerPoseStatus::Stand;
    std::string part = environment + "_" + LowerName(pose) + "_";
    // A jump is named by its phase alone, without move or direction.
    if (pose == PlayerPoseStatus::Jump) {
        part += LowerName(JumpStatus());
    } else {
        const PlayerMoveStatus move = MoveStatus();
        part += LowerName(move);
        if (move != PlayerMoveStatus::Idle) {
            const PlayerDirection direction = Direction();
            // Vertical directions are refused before the run rule below, so even running up or
            // down yields no name. Otherwise running always uses the forward clip: standing and
            // running sideways in third person gives "a_tps_boy_ground_stand_run_forward", while
            // walking keeps its direction.
            if (direction == PlayerDirection::Up || direction == PlayerDirection::Down) return {};
            part += "_" + LowerName(move == PlayerMoveStatus::Run ? PlayerDirection::Forward : direction);
        }
    }
    return m_strAniTitle + m_strRoleSex + "_" + part;
}

// Must agree with SwitchBaseAniName: a mode matters only when that method gives a name, so the
// FallDown motion's entry is not used by ApplyAnimationBase.
WrapMode PlayerAniController::SwitchBaseAniWrapMode() const {
    switch (Motion()) {
        case PlayerMotion::Normal:
            return m_RoleItem && PosStatus() == PlayerPoseStatus::Jump ? WrapMode::Once : WrapMode::Loop;
        case PlayerMotion::Dead:
        case PlayerMotion::Mount:
            return WrapMode::Once;
        case PlayerMotion::Eat:
        case PlayerMotion::FallDown:
            return WrapMode::Loop;
        default:
            return WrapMode::Default;
    }
}

void PlayerAniController::ApplyAnimationBase() {
    const std::string name = SwitchBaseAniName();
    if (!name.empty()) PlayBlendAni(AniBodyPart::Base, name, SwitchBaseAniWrapMode());
}

// The hands.

std::string PlayerAniController::SwitchAddtiveAniName() {
    if (!m_RoleItem) {
        DebugEx::LogError("PlayerAniController SwitchAddtiveAniName, m_RoleItem can not be null.", kCodeNoRoleItem);
        return {};
    }
    const HeldAniClass held = HeldClass();
    const PlayerOperateStatus operate = OperateStatus();
    std::string part;
    if (operate != PlayerOperateStatus::Idle) {
        const Data::Animation::Player::PlayerAniInfo& flags =
            Data::StaticData::PlayerAniDataMgr().GetPlayerAniInfo(m_ItemType, m_nDetailType);
        // An item without clips for the action gives an empty name, which ApplyAnimationAddtive
        // passes on instead of asking for a clip that does not exist. Other actions, such as
        // Attack and TakeOut, have no flag here and always get a name.
        if ((IsReload(operate) && !flags.HasAniReload) ||
            (operate == PlayerOperateStatus::Ready && !flags.HasAniReady) ||
            (operate == PlayerOperateStatus::StandBy && !flags.HasAniStandBy))
            return {};
        part = LowerName(operate);
        if (operate == PlayerOperateStatus::Attack &&
            Common::SwitchWeaponOperateMode(m_nDetailType) == Common::WeaponOperateMode::Sword) {
            // The drawn number stays in m_nAttackAniIndex, so while the lock is set each replay
            // shows the same swing again instead of drawing another.
            if (!m_isLockAttackAniIndex)
                m_nAttackAniIndex = Engine::Runtime::Current().Rng().Range(1, kSwordAttackCount + 1);
            part += std::to_string(m_nAttackAniIndex);
        }
    } else {
        PlayerPoseStatus pose = AddtivePosStatus();
        // The hands have few poses of their own: Crouch counts only for empty hands in third
        // person, Jump only when no weapon is held. Everything else uses the standing clips.
        const bool keepPose = (pose == PlayerPoseStatus::Crouch && m_isThirdView && held.IsEmptyHand()) ||
                              (pose == PlayerPoseStatus::Jump && !held.IsWeapon());
        if (!keepPose) pose = PlayerPoseStatus::Stand;
        PlayerMoveStatus move = AddtiveMoveStatus();
        // Weapons have no separate walking clip, so walking uses the idle one. With weapon 3 in
        // third person, walking gives "a_tps_weapon_3_stand_idle" and running
        // "a_tps_weapon_3_stand_run_forward".
        if (held.IsWeapon() && move == PlayerMoveStatus::Walk) move = PlayerMoveStatus::Idle;
        part = LowerName(pose) + "_" + LowerName(move);
        // First-person names carry no direction, so the same run there is
        // "a_fps_weapon_3_stand_run". In third person only empty hands follow the real direction;
        // a held item always uses forward.
        if (m_isThirdView && move != PlayerMoveStatus::Idle) {
            const PlayerDirection direction = AddtiveDirection();
            if (direction == PlayerDirection::Up || direction == PlayerDirection::Down) return {};
            part += "_" + LowerName(held.IsEmptyHand() ? direction : PlayerDirection::Forward);
        }
    }
    return m_strAniTitle + held.Name() + "_" + part;
}

WrapMode PlayerAniController::SwitchAddtiveAniWrapMode() const {
    switch (OperateStatus()) {
        case PlayerOperateStatus::Idle: {
            // Idle hands loop unless the body is in the air, where the jump phase decides: the
            // start and the landing play once, and the middle repeats for as long as the flight
            // lasts.
            const PlayerPoseStatus pose = PosStatus();
            if (pose != PlayerPoseStatus::Jump && pose != PlayerPoseStatus::FallDown) return WrapMode::Loop;
            switch (JumpStatus()) {
                case PlayerJumpStatus::Begin:
                case PlayerJumpStatus::End:
                    return WrapMode::Once;
                case PlayerJumpStatus::Middle:
                    return WrapMode::Loop;
                default:
                    return WrapMode::Default;
            }
        }
        case PlayerOperateStatus::ReLoad_Middle:
        case PlayerOperateStatus::StandBy:
            return WrapMode::Loop;
        case PlayerOperateStatus::TakeOut:
        case PlayerOperateStatus::ReLoad:
        case PlayerOperateStatus::ReLoad_Start:
        case PlayerOperateStatus::Reload_End:
        case PlayerOperateStatus::Ready:
        case PlayerOperateStatus::Attack:
            return WrapMode::Once;
        default:
            return WrapMode::Default;
    }
}

void PlayerAniController::ApplyAnimationAddtive() {
    const PlayerMotion motion = Motion();
    // The hands also play while the motion is FallDown, although the body gets no new clip then.
    // Every other motion, like a missing item, goes to the empty name at the end.
    if (m_RoleItem && (motion == PlayerMotion::Normal || motion == PlayerMotion::FallDown)) {
        const PlayerOperateStatus operate = OperateStatus();
        const AniInfoNode* hands = InfoNode(AniBodyPart::Addtive);
        // The item is told of the action before the name is chosen, so it is informed even when
        // the hands turn out to have no clip. A length of 0 stands for the clip's own length.
        m_RoleItem->PlayerSingleAni(LowerName(operate), hands ? hands->m_nAniLength : 0.0f);
        const std::string name = SwitchAddtiveAniName();
        if (!name.empty()) {
            float time = 0;
            // Idle hands take over the body's time to stay in step with it: with the body 0.4
            // seconds into its clip, the hands get 0.4 as well. An action such as a reload or
            // attack gets 0.
            if (operate == PlayerOperateStatus::Idle)
                if (const Engine::AnimationState* body = GetCurAniState(AniBodyPart::Base)) time = body->Time();
            const bool aim = Common::OperateAOEStatusHelper::CheckEquipNeedAOE(
                m_ItemType, m_nDetailType, m_isThirdView, operate, AddtivePosStatus(), AddtiveMoveStatus());
            PlayBlendAni(AniBodyPart::Addtive, name, SwitchAddtiveAniWrapMode(), time, aim);
            return;
        }
    }
    // Unlike the body, the hands always make the call, with an empty name when there is nothing to
    // play, so that the previous hand clip is not simply left in place.
    PlayBlendAni(AniBodyPart::Addtive, std::string(), WrapMode::Default);
}

QEV_REGISTER_COMPONENT(PlayerAniController)

}  // namespace Korvane::Qev::Logic::Player::Ani
