// The monster's behaviour components. `Monster` owns the runtime record, runs the frame step the registry drives,
// takes damage, dies and is selected; `FightMonster` adds the fighting states (idle and patrol in peace, notice,
// close in, attack, go home) and strikes with its one attack skill: a close strike tests the body's close-attack
// lines until they touch a player, a remote one hands a shot to the battle logic, a blast hurts the first player
// inside its sphere; `PassiveFightMonster` fights only when hurt; `CopperateFightMonster` also joins when
// a monster near it is hurt by the main player.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "combat/battle/hit_data.h"
#include "combat/monster/monster_data.h"
#include "combat/monster/monster_enums.h"
#include "combat/monster_body/monster_controller.h"
#include "combat/monster_body/monster_item.h"
#include "combat/monster_body/monster_usable_object.h"
#include "engine/math/math.h"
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
namespace Korvane::Qev::Logic::Player {
class Player;
class MainPlayer;
class PlayerBone;
}  // namespace Korvane::Qev::Logic::Player

namespace Korvane::Qev::Logic::Monster {

class Monster : public Engine::Component {
public:
    static constexpr float kDeathCountDown = 3.0f;  // seconds
    static constexpr float kUnderGroundHeight = -10.0f;

    static void DescribeFields(Engine::FieldList<Monster>&) {}

    virtual void InitMonster(const MonsterData& data);
    virtual Engine::Task<> CreateMonsterSync();
    virtual void DestoryMonster();
    virtual void OnUpdate();
    virtual void UpdateStatu() {}
    virtual void OnPlayerInAttentionRange(Player::Player* /*player*/) {}
    virtual void OnPlayerOutAttentionRange(Player::Player* /*player*/) {}
    virtual void OnHurt(std::int64_t attackerId);

    void OnFixedUpdate();
    void BeHurt(const Battle::HitDamageData& data);
    void SetHurtByMainPlayer(bool value) { m_HurtByMainPlayer = value; }
    bool HurtByMainPlayer() const { return m_HurtByMainPlayer; }
    void ChangeStatu(Common::MonsterState state);
    void ChangePos(const Engine::Vec3& target);
    void ChangePos(float x, float y, float z) { ChangePos(Engine::Vec3(x, y, z)); }
    void OnResetPostion();
    void SetCurAttribute(const MonsterAttrTable* attrs);
    void PlayStuned();
    std::optional<std::string> GetMonsterEffect(std::int32_t skillId) const;
    void BeginDeathCountDown();
    void DoDeath();
    void CheckUnderGround();
    void CheckInAttentionRange();
    void UpdateBornPosDistance();
    void SendPosMsg();
    void OnPlayerSelectChange(bool selected, Engine::Ref<SceneUsableObject> usable, Engine::RaycastHit hit);
    void OnChunkActiveChange(std::uint16_t chunkId, bool active);
    void RefreshMonsterChunkInfo(const Engine::Vec3& pos);
    void EnableMonster(bool enable);

    const std::shared_ptr<MonsterAttr>& GetMonsterAttr() const { return m_MonsterAttr; }
    MonsterUsableObject* GetMonsterUsableObject() const { return m_MonsterUsableObject.Get(); }
    MonsterController* GetMonsterController() const { return m_MonsterController.Get(); }
    MonsterItem* GetMonsterItem() const { return m_MonsterItem.Get(); }
    Engine::GameObject* TransShootPoint() const;
    Player::PlayerBone* MstBone() const;
    Engine::Vec3 MonsterPos() const;
    bool IsDeathing() const { return m_isDeathTimeCountDown; }
    bool IsMonsterActive() const { return m_IsMonsterActive; }
    bool IsCacheFinish() const { return m_IsCacheFinish; }
    bool IsSelected() const { return m_IsSelected; }
    float BornPosDistance() const { return m_BornPosDistance; }
    float DeathTimeCountDown() const { return m_nDeathTimeCountDown; }
    std::int32_t CurChunkId() const { return m_CurChunkId; }
    bool IsBodyBuilt() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    /// The main player, or null.
    Player::MainPlayer* TargetPlayer() const;

    Engine::Ref<MonsterController> m_MonsterController;
    Engine::Ref<MonsterItem> m_MonsterItem;
    Engine::Ref<MonsterUsableObject> m_MonsterUsableObject;
    std::shared_ptr<MonsterAttr> m_MonsterAttr;
    bool m_IsMonsterActive = false;
    bool m_isDeathTimeCountDown = false;
    float m_nDeathTimeCountDown = 0;
    std::int32_t m_CurChunkId = -1;
    bool m_HurtByMainPlayer = false;
    bool m_IsSelected = false;
    float m_BornPosDistance = 0;
    bool m_IsCacheFinish = false;
    bool m_bListening = false;
};

class FightMonster : public Monster {
public:
    static constexpr float kSwitchToAttackTime = 1.0f;  // seconds
    static constexpr float kArriveDistance = 0.1f;
    static constexpr int kPatrolDraws = 64;  // draws of a patrol point before the centre is taken
    static constexpr int kPatrolHeights = 8;

    static void DescribeFields(Engine::FieldList<FightMonster>&) {}

    void InitMonster(const MonsterData& data) override;
    Engine::Task<> CreateMonsterSync() override;
    void DestoryMonster() override;
    void OnUpdate() override;
    void UpdateStatu() override;
    void OnPlayerInAttentionRange(Player::Player* player) override;
    void OnPlayerOutAttentionRange(Player::Player* player) override;
    void OnHurt(std::int64_t attackerId) override;
    virtual void DoAttack();
    virtual void DoGoHome();

    // Attacking.
    /// Sets the attack distances from the main player's capsule and shows or hides the attention tip.
    void ChangeAttattion(std::int64_t playerId, bool show);
    /// Turns to the target and starts the skill's attack.
    void PlayAttack(std::int32_t skillId);
    /// The strike of this monster's attack ("MONSTER_START_ATTACK"); other monsters' uids are ignored.
    void Aattack(std::int64_t uid);
    /// The end of this monster's attack ("MONSTER_END_ATTACK").
    void EndAttack(std::int64_t uid);
    /// While the close strike is armed: the first player its lines touch is hurt, once.
    void CheckCloseAttack();
    /// Hurts the first player inside the blast's sphere around the shoot point.
    void CheckBoomSkill();
    bool IsAttacking() const { return m_isAttacking; }
    bool IsCheckCloseAttack() const { return m_CheckCloseAttack; }
    float AttackCdTimer() const { return m_AttackCdTimer; }
    float MinCloseDistance() const { return m_MinCloseDistance; }
    float MinAttackDistance() const { return m_MinAttackDistance; }
    const Engine::RaycastHit& HitInfo() const { return m_HitInfo; }

    Engine::Task<> WaitCheckCreateTypeSync();
    void ChangeAttentionTgt(Player::Player* player);
    void ChangetAttentionToMainPlayer() { ChangeAttentionTgt(nullptr); }
    void UpdateAttention();
    void DoTimer();
    void DoIdleOrPatrol();
    void ChangeToPeaceState(Common::MonsterState state);
    void SetPeaceTimer(Common::MonsterState state);
    Common::MonsterState GetNextPeaceState() const;
    Engine::Vec3 GetPatrolPos() const;
    /// The block at p; null outside every chunk or on air.
    static const Common::BlockBase* GetBlockInfoByPos(const Engine::Vec3& p);
    /// No block with a collider right below p.
    bool CheckPosNull(const Engine::Vec3& p) const;
    bool CheckHasBlock(const Engine::Vec3& p) const;
    void CheckSwitchFightState();
    void CloseToTgt();

    Player::Player* AttentionTgt() const;
    float TempTimer() const { return m_TempTimer; }
    void SetTempTimer(float value) { m_TempTimer = value; }
    float SwitchToAttackTimer() const { return m_SwitchToAttackTimer; }
    float CurDistance() const { return m_CurDistance; }
    float MstMaxSize() const { return m_MstMaxSize; }
    const Data::Monster::MonsterSkillInfo* CurSkillInfo() const { return m_CurSkillInfo ? &*m_CurSkillInfo : nullptr; }
    void SetMinAttackDistance(float value) { m_MinAttackDistance = value; }

protected:
    void OnDestroy() override;
    const Data::Monster::MonsterInfo* Row() const;
    /// Logs a data error of the peace states the first time it is met (`reported` is the flag of that error).
    static void ReportPeaceDataError(bool& reported, const std::string& text);
    /// A hit record of this monster's skill on the player of `usable`, or none when it is no player's.
    std::optional<Battle::SkillHitData> PlayerHitOf(const SceneUsableObject* usable) const;

    Engine::Ref<Player::Player> m_AttentionTgt;
    Engine::Ref<Player::MainPlayer> m_MainPlayer;
    Engine::RaycastHit m_HitInfo;
    bool m_bAttackListening = false;
    float m_TempTimer = 0;
    float m_AttackCdTimer = 0;
    std::optional<Data::Monster::MonsterSkillInfo> m_CurSkillInfo;
    bool m_CheckCloseAttack = false;
    bool m_isAttacking = false;
    float m_SwitchToAttackTimer = 0;
    float m_MinCloseDistance = 0;
    float m_MinAttackDistance = 0;
    float m_CurDistance = 0;
    float m_MstMaxSize = 0;
    bool m_bPeaceTimesReported = false;
    mutable bool m_bPeaceWeightsReported = false;
};

class PassiveFightMonster : public FightMonster {
public:
    static void DescribeFields(Engine::FieldList<PassiveFightMonster>&) {}
    void OnPlayerInAttentionRange(Player::Player*) override {}
    void OnPlayerOutAttentionRange(Player::Player*) override {}
};

class CopperateFightMonster : public FightMonster {
public:
    static void DescribeFields(Engine::FieldList<CopperateFightMonster>&) {}
    void OnPlayerInAttentionRange(Player::Player*) override {}
    void OnPlayerOutAttentionRange(Player::Player*) override {}
    void DestoryMonster() override;
    void OnMonsterBeHurt(Engine::Vec3 pos, std::int64_t attackerId, std::int64_t uid);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_bAssistListening = false;
};

}  // namespace Korvane::Qev::Logic::Monster
