// Moves a monster without the engine's character physics. Every physics step it turns the monster towards its
// target, walks it in a straight line at its move speed, lets it fall and jump under its own gravity, keeps it on
// the block terrain with short ray probes, jumps it onto a one-block step, steers it round another monster, and
// asks the block path search for a way round a wall. It also holds the monster's animation statuses and writes
// them into the monster animation controller, and plays the stun and look-around clips. The behaviour drives it
// through StartMove, EndMove, ResetPosition, RefreshAniStatus and the attack operations. An attack plays the
// skill's clip; when the clip has run down to the strike point, "MONSTER_START_ATTACK" announces the strike, and
// at its end "MONSTER_END_ATTACK" (both with the monster's uid) ends the attack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combat/monster/monster_enums.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "resources/data/monster_data_mgr.h"

namespace Korvane::Qev::Common {
class BlockBase;
}
namespace Korvane::Qev::Logic {
class SceneUsableObject;
}
namespace Korvane::Qev::Logic::BStar {
class BStar;
}

namespace Korvane::Qev::Logic::Monster {

class MonsterAttr;
class MonsterAniController;
class MonsterEffect;
class MonsterEffectController;
class MonsterItem;

/// Movement constants; nothing reads them.
struct MonsterMoveSetting {
    float m_GroundFriction = 10;
    float m_JumpFriction = 10;
    float m_MaxStepOffset = 0.1f;
    float m_MinStepOffset = 0.14f;
    float m_MaxJumpOffset = 1.6f;
    float m_StepForce = 1.2f;
    float m_ShellOffset = 0.15f;
};

class MonsterController : public Engine::Component {
public:
    /// Seconds between look-arounds.
    static constexpr float s_LookAroundDelayTime = 5.0f;
    /// How close counts as arrived, in world units.
    static constexpr float kArriveDistance = 0.1f;
    static constexpr const char* kWaitJumpBeginTime = "WaitJumpBeginTime";
    static constexpr const char* kWaitJumpEndTime = "WaitJumpEndTime";

    static void DescribeFields(Engine::FieldList<MonsterController>& f);

    // Creation.
    /// Keeps the record and the body, takes gravity, jump speed and move speed, sizes and makes the probes.
    void InitMonsterController(std::shared_ptr<MonsterAttr> attr, MonsterItem* item);
    void CreateMoveColliderNode();
    void CreateAniControllerSync();
    Engine::Task<> CreateEffectControllerSync();
    void ReleaseMonsterController();

    // Statuses: each stores the value and writes its slot when the animation controller exists.
    Common::MonsterMotion Motion() const { return m_Motion; }
    void SetMotion(Common::MonsterMotion value);
    Common::MonsterPoseStatus PoseStatus() const { return m_PoseStatus; }
    /// Leaving Jump first sets the jump status to Begin.
    void SetPoseStatus(Common::MonsterPoseStatus value);
    Common::MonsterMoveStatus MoveStatus() const { return m_MoveStatus; }
    void SetMoveStatus(Common::MonsterMoveStatus value);
    Common::MonsterJumpStatus JumpStatus() const { return m_JumpStatus; }
    void SetJumpStatus(Common::MonsterJumpStatus value);
    Common::MonsterOperateStatus OperateStatus() const { return m_OperateStatus; }
    void SetOperateStatus(Common::MonsterOperateStatus value);
    Common::MonsterAdditive AdditiveStatus() const { return m_AdditiveStatus; }
    void SetAdditiveStatus(Common::MonsterAdditive value);
    void ApplyAnimation();
    void RefreshAniStatus();

    // Driving.
    /// One physics step.
    void OnFixedUpdate();
    void StartMove();
    void EndMove();
    bool IsMoving() const { return m_isMoving || m_IsFindingPath; }
    void ChangeMoveSpeed();
    void ResetPosition();
    void PlayStuned();
    void UpdateStuned();
    void PlayLookAround();
    void UpdateLookAround();
    void RunLookAround();
    std::uint32_t CheckLayerMask() const { return m_layerMask; }

    // Attacking.
    static constexpr std::int32_t kCodeNoSkillRow = 3025803;
    /// Ends a running attack, breaks off a jump, then plays the skill's clip and its charge and blast effects.
    void PlayAttack(std::int32_t skillId);
    /// One physics step of a running attack: the strike when the clip has run down to it, then the end.
    void UpdateAttack();
    /// Ends the attack (with "MONSTER_END_ATTACK") and returns to Idle.
    void StopAttack();
    /// The effect set of the skill, or null.
    MonsterEffect* GetMonsterSkillById(std::int32_t skillId) const;
    MonsterEffectController* EffectCtrl() const;
    bool IsAttacking() const { return m_isAttacking; }
    bool HasFire() const { return m_hasFire; }
    std::int32_t CurSkillId() const { return m_nCurSkillId; }
    float AttackAniTimeLength() const { return m_nAttackAniTimeLength; }
    float FireDelayTime() const { return m_nFireDelayTime; }

    // Walking.
    void RefreshMoveDir();
    void RunMove();
    void SetMoveDir();
    void RunRotation();

    // Falling and jumping.
    void StartFallDown(float startSpeed);
    void RunGravityFallDown();
    void CheckGround();
    void StartJump();
    Engine::Task<> WaitJumpBeginTime();
    Engine::Task<> WaitJumpEndTime();

    // Probes.
    bool RayCastCheck(const Engine::Vec3& start, const Engine::Vec3& end);
    bool CastGround();
    bool CastWall();
    bool CheckJump();
    void CheckWall();
    /// The block at p (sub-id 0); null outside every chunk or on air.
    static const Common::BlockBase* BlockAt(const Engine::Vec3& p);
    /// A block with a collider at p.
    static bool CheckBlockCollider(const Engine::Vec3& p);

    // Path following.
    void StartFindingPath();
    void RunFindPathMove();
    void ResetPathTgtNode(const Engine::Vec3& p);
    void CheckEndFindingPath();
    void EndFindingPath();

    // Read by the behaviour and the tests.
    float MoveSpeed() const { return m_nMoveSpeed; }
    float Gravity() const { return m_nGravity; }
    float JumpSpeed() const { return m_nJumpSpeed; }
    float WallColliderLength() const { return m_nWallColliderLength; }
    float GroundColliderRadius() const { return m_nGroundColliderRadius; }
    float GroundSinkInLength() const { return m_nGroundSinkInLength; }
    Engine::Vec3 TargetMovePos() const { return m_v3TargetMovePos; }
    Engine::Vec3 MoveDir() const { return m_v3MoveDir; }
    Engine::Vec3 PathMoveDir() const { return m_v3PathMoveDir; }
    bool IsInJump() const { return m_isInJump; }
    bool IsInFallDown() const { return m_isInFallDown; }
    bool IsRotation() const { return m_IsRotation; }
    bool IsFindingPath() const { return m_IsFindingPath; }
    bool HasPendingSearch() const { return m_Star != nullptr; }
    Engine::Vec3 LastStarPos() const { return m_LastStarPos; }
    float StunedAniTimeLength() const { return m_nStunedAniTimeLength; }
    bool IsPlayingLookAround() const { return m_isPlayingLookAround; }
    float LookAroundCountDown() const { return m_nLookAroundCountDown; }
    SceneUsableObject* ForwardHitUsable() const;
    SceneUsableObject* GroundHitUsable() const;
    const std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::GameObject>>>& GroundColliders()
        const {
        return m_listGroundCollider;
    }
    const std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::GameObject>>>& WallColliders()
        const {
        return m_listWallCollider;
    }
    MonsterAniController* AniCtrl() const;
    const std::shared_ptr<MonsterAttr>& Attr() const { return m_MonsterAttr; }
    const Data::Monster::MonsterInfo* CurMonsterInfo() const { return m_CurMonsterInfo ? &*m_CurMonsterInfo : nullptr; }

    ~MonsterController() override;

protected:
    void Awake() override;

private:
    bool IsWalker() const;
    bool IsBodyBuilt() const;
    /// The point moved by -0.1 on x and z where the last hit's normal points that way.
    Engine::Vec3 WallProbePoint() const;

    Engine::Ref<Engine::GameObject> m_transMove;
    Engine::Ref<Engine::GameObject> m_transRotation;
    float m_nGravity = 0;
    float m_nMoveSpeed = 0;
    float m_nJumpSpeed = 0;
    std::uint32_t m_layerMask = 0;
    float m_nWallColliderLength = 0;
    float m_nGroundColliderRadius = 0;
    float m_nGroundSinkInLength = 0.001f;
    std::shared_ptr<MonsterAttr> m_MonsterAttr;
    Engine::Ref<MonsterItem> m_MonsterItem;
    std::optional<Data::Monster::MonsterInfo> m_CurMonsterInfo;
    Engine::Ref<MonsterAniController> m_AniController;
    Engine::Ref<MonsterEffectController> m_MonsterEffectController;
    Common::MonsterMotion m_Motion = Common::MonsterMotion::Normal;
    Common::MonsterPoseStatus m_PoseStatus = Common::MonsterPoseStatus::Stand;
    Common::MonsterMoveStatus m_MoveStatus = Common::MonsterMoveStatus::Idle;
    Common::MonsterJumpStatus m_JumpStatus = Common::MonsterJumpStatus::Begin;
    Common::MonsterOperateStatus m_OperateStatus = Common::MonsterOperateStatus::Idle;
    Common::MonsterAdditive m_AdditiveStatus = Common::MonsterAdditive::Normal;
    float m_nLookAroundCountDown = 0;
    bool m_isPlayingLookAround = false;
    float m_nLookAroundAniTimeLength = 0;
    float m_nStartSpeed = 0;
    bool m_isMoving = false;
    Engine::Vec3 m_v3TargetMovePos{0, 0, 0};
    Engine::Vec3 m_v3MoveDir{0, 0, 0};
    bool m_isInJump = false;
    bool m_isInFallDown = false;
    float m_nFallDownTime = 0;
    float m_nFallDownLength = 0;
    /// How far the last gravity step moved the body down: the ground probe sweeps that far above its top point, so
    /// a fast fall cannot step over a floor thinner than the step.
    float m_nFallStepLength = 0;
    float m_nBeginFallDownYPos = 0;
    bool m_IsRotation = false;
    Engine::RaycastHit m_tempHitInfo;
    Engine::Ref<SceneUsableObject> m_forwardHitUsable;
    Engine::Ref<SceneUsableObject> m_groundHitUsable;
    std::int32_t m_nTempIndex = 0;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::GameObject>>> m_listGroundCollider;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::GameObject>>> m_listWallCollider;
    std::optional<std::vector<Engine::Vec3>> m_FindPath;
    bool m_IsFindingPath = false;
    Engine::Vec3 m_v3TargetPathMovePos{0, 0, 0};
    Engine::Vec3 m_v3PathMoveDir{0, 0, 0};
    std::unique_ptr<BStar::BStar> m_Star;
    Engine::Vec3 m_LastStarPos{0, 0, 0};
    float m_nFireDelayTime = 0;
    float m_nAttackAniTimeLength = 0;
    bool m_isAttacking = false;
    bool m_hasFire = false;
    std::int32_t m_nCurSkillId = 0;
    float m_nStunedAniTimeLength = 0;
    bool m_isPlayingStuned = false;
};

}  // namespace Korvane::Qev::Logic::Monster
