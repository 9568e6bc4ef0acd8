// The logic singleton that turns shots into projectiles and hits into damage, in both directions, on the device
// alone: it launches one projectile per aim point of a "REMOTE_FIGHT_START" shot, computes what a hit does,
// hands the result to the one hit, and drives the hit feedback (camera shake, hit direction, damage numbers).
// It also answers the bone and hit-point lookups of the projectiles. The logic manager owns the instance; all
// state is class-wide. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "combat/battle/battle_damage.h"
#include "combat/battle/fight_data.h"
#include "combat/battle/hit_data.h"
#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"

namespace Korvane::Engine {
class Transform;
}
namespace Korvane::Qev::Data::Ammunition {
struct AmmunitionInfo;
}
namespace Korvane::Qev::Logic::Player {
class PlayerBone;
}
namespace Korvane::Qev::Logic::Ammo {
class AmmoTrajectorNode;
}

namespace Korvane::Qev::Logic::Battle {

/// One damage number to show, as the hit feedback decides it.
struct DamageNumber {
    Common::DamageType m_eType = Common::DamageType::None;
    bool m_isGoHome = false;
    std::int32_t m_nValue = 0;
    Engine::Vec3 m_v3Pos{0, 0, 0};

    bool operator==(const DamageNumber&) const = default;
};

class BattleLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

    /// Monsters need the selection check; listens for shots.
    static std::unique_ptr<BattleLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    /// Withdraws the shot listener (the logic manager's release, and tests).
    static void ReleaseLogic();
    /// Binds no message.
    void RegistNetMessage() override {}
    /// Nothing of the battle is bound to a scene.
    static void DestroyAllData() {}

    static void ChangeSelectBattleTargetNeedCheck(Common::BattleTargetType type, bool needCheck);
    static const std::vector<Common::BattleTargetType>& ListNeedCheckSelect() { return m_listNeedCheckSelect; }

    /// Launches one projectile per aim point: arcs for Rifle, Bow, Crossbow and PlasmaBottle ammunition,
    /// straight ones for every other kind. Nothing without an ammunition row.
    static void PlayAmmoTrajector(std::shared_ptr<FightData> fight);
    /// Whether ammunition of this row flies in arcs.
    static bool IsArcAmmo(const Data::Ammunition::AmmunitionInfo& row);

    /// Ends a straight projectile this logic launched after its hit: back to its pool. Others are left alone.
    static void OnDestroyAmmoTrajector(Ammo::AmmoTrajectorNode& node);
    /// The projectile pool calls this whenever a straight projectile returns to it, by whatever road (a miss,
    /// a failed launch, the scene's end), so the list holds live projectiles only.
    static void OnAmmoBackToPool(const Ammo::AmmoTrajectorNode& node);
    static const std::vector<Ammo::AmmoTrajectorNode*>& ListUsingAmmo() { return m_listUsingAmmo; }

    /// Computes the damage of one hit and applies it to the one hit. A hit of a kind on its own kind, or
    /// without a main player, does nothing.
    static void SendShootHitMsg(const HitData& hit);
    /// The computed record of a hit, before it is shown and applied (rows and attributes as they are now).
    static HitDamageData ComputeHitDamage(const HitData& hit);
    /// A monster skill's hit on the main player, against its attributes now; empty without a main player.
    static DamageParts MonsterSkillHitOnMainPlayer(const SkillHitData& hit);
    /// A weapon hit against a monster's attributes; empty when the weapon has no equipment row (logged).
    static DamageParts WeaponHitOnMonster(const WeaponHitData& hit, const DefenderAttrs& monster);
    /// Shakes the camera and shows the hit direction for a hit on the main player, else the damage numbers.
    static void OnFightHitDetail(const HitDamageData& damage);
    /// The numbers a hit on someone other than the main player shows: physical, then magic, each above 0.
    static std::vector<DamageNumber> DamageNumbers(const HitDamageData& damage, bool isGoHome);

    /// Where the hit-direction arrow points from for a hit on the main player: the attacking monster, or the
    /// main player itself; none for sources that are neither monster nor player.
    static std::optional<Engine::Vec3> HitDirectionSource(const HitDamageData& damage);

    /// A point of the main player's body (the role id names it in log texts only); zero when missing.
    static Engine::Vec3 GetRoleBonePosition(std::int64_t roleId, Common::BoneNode bone);
    static Engine::Vec3 GetMonsterSkillShotPos(std::int64_t monsterId);
    /// The world point of offset in the hit-zone collider of the target; zero when missing.
    static Engine::Vec3 MathHitPos(Common::BattleTargetType type, std::int64_t id, std::uint8_t zone,
                                   const Engine::Vec3& offset);
    static Engine::Vec3 GetMonsterBoneTrans(std::int64_t monsterId, Common::BoneNode bone);
    /// The transform of a bone set that a bone names; none for ShootPoint, None-like values past Center, or
    /// a missing set.
    static Engine::Transform* GetBoneTransFromBone(const Player::PlayerBone* bones, Common::BoneNode bone);

private:
    static void OnFightStart(std::shared_ptr<FightData> fight);

    /// Straight projectiles launched here and not yet back in their pool; the pool owns them.
    inline static std::vector<Ammo::AmmoTrajectorNode*> m_listUsingAmmo;
    inline static std::vector<Common::BattleTargetType> m_listNeedCheckSelect;
};

/// Log codes of the battle logic.
inline constexpr std::int32_t kCodeAmmoNodeNull = 3020913;
inline constexpr std::int32_t kCodeShootPointNull = 3020901;
inline constexpr std::int32_t kCodeRoleItemNull = 3020902;
inline constexpr std::int32_t kCodeRoleBoneNull = 3020903;
inline constexpr std::int32_t kCodeMonsterTransformNull = 3020905;
inline constexpr std::int32_t kCodeMonsterBoneNull = 3020906;

}  // namespace Korvane::Qev::Logic::Battle
