// One arc projectile (arrows, bolts, rifle rounds, plasma bottles): it leaves the main player's muzzle with a
// speed set by the weapon and the charge, falls under the weapon's gravity and is stepped with the physics. It
// stops at blocks and monsters and flies through everything else. A component on a copy of the resident
// template "pr_bow_trajector", which also carries the AmmoUsableObject; the projectile logic makes, pools and
// steps it, and the object is never destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/ammo/ammo_trajector_node.h"
#include "combat/battle/fight_data.h"
#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace Korvane::Engine
namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}

namespace Korvane::Qev::Logic::Ammo {

class BowTrajectorNode;
class TrajectorNodeLoader;

/// The flying arc projectile as a usable scene object of kind Ammo; firing at it does nothing.
class AmmoUsableObject : public SceneUsableObject {
public:
    static void DescribeFields(Engine::FieldList<AmmoUsableObject>&) {}

    void OnEnable() override { m_isReceve = false; }
    UsableType CurUsableType() const override { return UsableType::Ammo; }
    void InitController(std::shared_ptr<const Battle::FightData> shootInfo, BowTrajectorNode* node);

    const Battle::FightData* ShootInfo() const { return m_ShootInfo.get(); }
    BowTrajectorNode* BowNode() const { return m_BowNode; }

private:
    std::shared_ptr<const Battle::FightData> m_ShootInfo;
    bool m_isReceve = false;
    BowTrajectorNode* m_BowNode = nullptr;  // the component beside it on the same object
    Engine::Vec3 m_HitPoint{0, 0, 0};
};

class BowTrajectorNode : public Engine::Component {
public:
    /// Below this height a falling projectile ends.
    static constexpr float kFallOutHeight = -2;

    static void DescribeFields(Engine::FieldList<BowTrajectorNode>& f);

    void Awake() override;

    /// Prepares and launches the projectile at the aim point.
    void InitNode(const Engine::Vec3& targetPos, std::shared_ptr<const Battle::FightData> shootInfo);
    /// One physics step of flight.
    void OnFixedUpdate();
    /// Ends the flight, reports a player's shot to the mission score and returns the projectile to its pool.
    void ReleaseTrajector();
    /// Ends the flight without a report: hidden, reset and back in its pool (a failed launch, a scene change).
    void ResetTrajector();
    /// The muzzle: the main player's shoot point, seen through the first-person camera in that view.
    static Engine::Vec3 GetShootPostion(std::int64_t srcId);

    std::int32_t AmmoId() const;
    void SetTrajectorLoader(const TrajectorNodeLoader* loader) { m_TrajectorLoader = loader; }
    const TrajectorNodeLoader* TrajectorLoader() const { return m_TrajectorLoader; }
    Common::BattleTargetType TargetType() const { return m_eTargetType; }
    void SetTargetType(Common::BattleTargetType type) { m_eTargetType = type; }
    Common::AmmoRuntimeState AmmoRuntimeState() const { return m_eAmmoRuntimeState; }
    bool IsHitMonsterSuc() const { return m_IsHitMonsterSuc; }
    /// Hit zone of the last monster collider struck.
    std::uint8_t HitIndex() const { return m_nHitIndex; }
    float Power() const { return m_nPower; }
    float GravitySpeedY() const { return m_nGravitySpeedY; }
    const Engine::Vec3& MoveSpeed() const { return m_MoveSpeed; }
    const Engine::Vec3& GravitySpeed() const { return m_GravitySpeed; }
    float CurTime() const { return m_nCurTime; }
    std::uint32_t LayerMask() const { return m_LayerMask; }
    /// Whether the projectile logic holds it in its live list (kept by the logic).
    bool IsLive() const { return m_isLive; }
    void SetLive(bool live) { m_isLive = live; }
    /// The trails the flight draws (for the tests).
    const std::vector<Engine::Ref<Engine::TrailRenderer>>& ListTrail() const { return m_listTrail; }

private:
    void MakeAmmoTrajector();
    void HitUsableObject(const Engine::RaycastHit& hit);

    float m_nGravitySpeedY = 0;  // a negative value pulls down
    float m_nPower = 0;          // launch speed at full charge
    Engine::Ref<AmmoUsableObject> m_UsableObject;
    std::uint32_t m_LayerMask = 0;
    Engine::Vec3 m_vecDir{0, 0, 1};
    float m_nReadyPct = 0;  // the shot's charge, 0 to 1
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_listParticle;
    std::vector<Engine::Ref<Engine::TrailRenderer>> m_listTrail;
    std::vector<float> m_listTrailTime;  // each trail's time as the model was built
    Common::AmmoRuntimeState m_eAmmoRuntimeState = Common::AmmoRuntimeState::None;
    Engine::Vec3 m_GravitySpeed{0, 0, 0};  // only y is ever non-zero
    Engine::Vec3 m_MoveSpeed{0, 0, 0};
    float m_nCurTime = 0;  // seconds in flight
    std::shared_ptr<const Battle::FightData> m_ShootInfo;
    Common::BattleTargetType m_eTargetType = Common::BattleTargetType::None;
    std::uint8_t m_nHitIndex = 0;
    bool m_IsHitMonsterSuc = false;
    Engine::Ref<Engine::GameObject> m_transAmmo;
    Engine::Ref<Engine::GameObject> m_transParent;
    const TrajectorNodeLoader* m_TrajectorLoader = nullptr;  // the logic keeps loaders for the whole run
    bool m_isLive = false;
};

}  // namespace Korvane::Qev::Logic::Ammo
