// The main player's animation: the layered controller with the player's two status vectors, turned into bundle
// and clip names by one grammar built from the lower-cased names of the status enums ("a_tps_boy_ground_stand_idle",
// "a_tps_tool_pickax_stand_walk_forward", "a_fps_weapon_1001_stand_run"), with each clip's wrap mode and the
// choice of when the hand clip carries the aim mix. The main player adds it to its object and initialises it when
// the body is ready; the movement controller writes the statuses and applies both body parts every frame; the fire
// controller locks the sword attack clip choice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/common/shared_enums.h"
#include "net/messages/item_messages.h"
#include "player/anim/ani_controller.h"
#include "player/common/player_enums.h"

namespace Korvane::Qev::Logic::Player {
class PlayerItem;
}

namespace Korvane::Qev::Logic::Player::Ani {

/// The class of a held item that chooses the hand clips: a weapon by its sub type, anything else as a tool kind.
struct HeldAniClass {
    Common::ItemType m_ItemType = Common::ItemType::None;
    std::uint16_t m_nDetailType = 0;

    /// For the stack in hand (null: the empty hand); third person draws the scoop, the axe and the hoe as the
    /// pickax.
    static HeldAniClass Of(const Network::Item::ItemMsgInfo* held, bool isThirdView);
    /// "weapon_1001", "tool_pickax": the middle of the hand bundle and clip names.
    std::string Name() const;
    bool IsWeapon() const { return m_ItemType == Common::ItemType::Weapon; }
    bool IsEmptyHand() const { return m_ItemType == Common::ItemType::Tool && m_nDetailType == 0; }
};

class PlayerAniController : public AniController {
public:
    /// Slots of the status vectors.
    enum BaseSlot : std::int32_t { kBaseMotion = 0, kBaseEnvironment, kBasePose, kBaseMove, kBaseDirection, kBaseJump };
    enum AddtiveSlot : std::int32_t { kAddOperate = 0, kAddMotion, kAddPose, kAddMove, kAddDirection, kAddJump };
    static constexpr std::int32_t kStatusCapacity = 6;
    static constexpr std::int32_t kSwordAttackCount = 3;
    static constexpr std::int32_t kCodeNoRoleItem = 3029202;
    static constexpr std::uint16_t kToolPickax = 3;
    static constexpr std::uint16_t kToolCard = 99;

    static void DescribeFields(Engine::FieldList<PlayerAniController>&) {}

    void InitPlayerAniController(std::shared_ptr<PlayerItem> roleItem, PlayerBone* roleBone, bool isThirdView,
                                 Common::PlayerMotion eMotion, Common::PlayerEnvironment eEnvironment,
                                 Common::PlayerPoseStatus ePosStatus, Common::PlayerMoveStatus eMoveStatus,
                                 Common::PlayerJumpStatus eJumpStatus, Common::PlayerDirection eDirection,
                                 Common::PlayerOperateStatus eOperateStatus, Common::PlayerSex roleSex);

    // Status writers; each only after initialisation.
    void ChangeOperateStatus(Common::PlayerOperateStatus value);
    void ChangeMotion(Common::PlayerMotion value);
    void ChangeEnvironment(Common::PlayerEnvironment value);
    void ChangePoseStatus(Common::PlayerPoseStatus value);
    void ChangeMoveStatus(Common::PlayerMoveStatus value);
    void ChangeDirection(Common::PlayerDirection value);
    void ChangeJumpStatus(Common::PlayerJumpStatus value);

    // The applied values.
    Common::PlayerOperateStatus OperateStatus() const;
    Common::PlayerMotion Motion() const;
    Common::PlayerEnvironment Environment() const;
    Common::PlayerPoseStatus PosStatus() const;
    Common::PlayerMoveStatus MoveStatus() const;
    Common::PlayerDirection Direction() const;
    Common::PlayerJumpStatus JumpStatus() const;
    Common::PlayerPoseStatus AddtivePosStatus() const;
    Common::PlayerMoveStatus AddtiveMoveStatus() const;
    Common::PlayerDirection AddtiveDirection() const;
    Common::PlayerJumpStatus AddtiveJumpStatus() const;

    float AOEAngle() const { return GetAOEAngle(); }
    void SetAOEAngle(float angle) { ChangeAOEAngle(angle); }
    /// While locked the sword attack clip is not drawn again.
    void LockAttackTime(bool isLock) { m_isLockAttackAniIndex = isLock; }

    // The body part callbacks and the grammar.
    std::string FilterBaseAnimation();
    std::string FilterAddtiveAnimation();
    void ApplyAnimationBase();
    void ApplyAnimationAddtive();
    /// Empty: nothing to play (the body clip is left as it is).
    std::string SwitchBaseAniName() const;
    Engine::WrapMode SwitchBaseAniWrapMode() const;
    /// Empty: no hand clip (the hand clip stops).
    std::string SwitchAddtiveAniName();
    Engine::WrapMode SwitchAddtiveAniWrapMode() const;

    const std::shared_ptr<PlayerItem>& RoleItem() const { return m_RoleItem; }
    const std::string& AniTitle() const { return m_strAniTitle; }
    std::int32_t AttackAniIndex() const { return m_nAttackAniIndex; }
    HeldAniClass HeldClass() const { return {m_ItemType, m_nDetailType}; }

private:
    std::shared_ptr<PlayerItem> m_RoleItem;  // the view is the base class's
    std::string m_strAniTitle;
    std::string m_strRoleSex;
    std::int32_t m_nAttackAniIndex = 1;
    bool m_isLockAttackAniIndex = false;
    Common::ItemType m_ItemType = Common::ItemType::None;
    std::uint16_t m_nDetailType = 0;
};

}  // namespace Korvane::Qev::Logic::Player::Ani
