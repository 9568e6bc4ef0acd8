// One straight projectile: it flies from the shooter's muzzle to one aim point at the speed of its trajectory,
// checks each frame what it crossed, reports a hit to the battle logic, can end in a blast that hurts the main
// player, and reports a player's shot to the mission score. A plain object with a scene object of its own; the
// projectile logic makes, pools and advances it, and never destroys it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "combat/battle/fight_data.h"
#include "combat/battle/hit_data.h"
#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"

namespace Korvane::Engine {
class Collider;
class GameObject;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace Korvane::Engine
namespace Korvane::Qev::Data::Ammunition {
struct AmmunitionInfo;
}
namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::Common {
/// Flight state of a projectile; straight ones use None, Wait, Running and Finish, arcs None and Running.
enum class AmmoRuntimeState : std::uint8_t { None = 0, Wait = 1, Running = 2, WaitFinish = 3, WaitEnd = 4, Finish = 5 };
}  // namespace Korvane::Qev::Common

namespace Korvane::Qev::Logic::Ammo {

class TrajectorNodeLoader;

class AmmoTrajectorNode {
public:
    using NodeCallback = std::function<void(AmmoTrajectorNode&)>;
    /// Updates spent resting at the muzzle: the projectile switches to Running on this one.
    static constexpr std::int32_t kWaitFrames = 4;

    /// Makes the node's own object and keeps the ammunition row of the loader's id.
    AmmoTrajectorNode(const TrajectorNodeLoader& loader, NodeCallback callBackHit, NodeCallback callBackFinish);

    /// Shows or hides the node's object; hiding puts every trail's time to 0, so a reused projectile draws no old
    /// trail.
    void EnableAmmoTrajector(bool enable);
    /// Prepares and launches the projectile at the aim point; a zero aim point does nothing.
    void InitNode(const Engine::Vec3& targetPos, std::shared_ptr<const Battle::FightData> shootInfo);
    /// One frame of flight.
    void OnUpdate();
    /// Drops the references; the node is left Finish.
    void DestroyAllData();

    /// The share of a hit's damage that lands at that point, 0 to 100.
    static std::uint8_t GetDamagePct(const Battle::FightData& shot, const Engine::Vec3& hitPoint);
    /// The hit zone a hit-zone collider's name gives: its ninth character as a digit, else 0.
    static std::uint8_t HitZoneOfName(std::string_view name);
    /// The muzzle as the shooter sees it: a main player in first-person view sees its weapon through the
    /// first-person camera, so the point is carried through that camera's screen into the main camera's world.
    static Engine::Vec3 ViewMuzzle(std::int64_t srcId, const Engine::Vec3& point);
    /// What a main player's shot meets before it leaves the muzzle, nearest first: the line from the head to the
    /// aim point, which the cross-hair's battle ray follows, as far as the muzzle stands from the head. A monster
    /// between the head and the muzzle, or around the muzzle, lies on it (a ray that starts inside a collider does
    /// not see it), and so does a wall at arm's length. Empty for anyone else's shot.
    static std::vector<Engine::RaycastHit> LeadInHits(const Battle::FightData& shot, const Engine::Vec3& muzzle,
                                                      const Engine::Vec3& aim, std::uint32_t layerMask);
    /// Hangs the loader's flight effect on the model's "EffectPoint", when both exist; the effect, or null.
    static Engine::GameObject* DockFlightEffect(Engine::GameObject& model, const TrajectorNodeLoader& loader);
    /// Every particle system below the object, and each restarted from nothing when the flight starts.
    static void CollectParticles(const Engine::GameObject& object,
                                 std::vector<Engine::Ref<Engine::ParticleSystem>>& list);
    static void RestartParticles(const std::vector<Engine::Ref<Engine::ParticleSystem>>& list);
    /// Every trail below the object, with the trail time each was built with.
    static void CollectTrails(const Engine::GameObject& object, std::vector<Engine::Ref<Engine::TrailRenderer>>& list,
                              std::vector<float>& times);
    /// Trails off: time 0 and no points left.
    static void HideTrails(const std::vector<Engine::Ref<Engine::TrailRenderer>>& list);
    /// Trails on again: each starts afresh from where the projectile is, with its own time.
    static void RestoreTrails(const std::vector<Engine::Ref<Engine::TrailRenderer>>& list,
                              const std::vector<float>& times);
    /// The trails the flight draws (for the tests).
    const std::vector<Engine::Ref<Engine::TrailRenderer>>& ListTrail() const { return m_listTrail; }
    /// The usable object on the collider's object or its parents, or null.
    static SceneUsableObject* UsableOf(const Engine::Collider* collider);
    /// The hit record of the shot on one target.
    static std::unique_ptr<Battle::HitData> GetHitData(const Battle::FightData& shot, Common::BattleTargetType type,
                                                       std::int64_t targetId, const Engine::Vec3& hitPoint,
                                                       std::uint8_t zone);

    Engine::Transform& Trans() const;
    std::int32_t AmmoID() const;
    Common::BattleTargetType TargetType() const { return m_eTargetType; }
    std::int64_t TargetID() const { return m_nTargetID; }
    std::uint8_t HitIndex() const { return m_nHitIndex; }
    const Engine::Vec3& HitPos() const { return m_v3HitOffset; }
    const Engine::Vec3& TargetHitPostion() const { return m_v3TargetHitPos; }
    Common::AmmoRuntimeState AmmoRuntimeState() const { return m_eAmmoRuntimeState; }
    bool IsHitMonsterSuc() const { return m_IsHitMonsterSuc; }
    const Battle::FightData* ShootInfo() const { return m_ShootInfo.get(); }
    const TrajectorNodeLoader& TrajectorLoader() const { return *m_TrajectorLoader; }
    /// Whether the projectile logic holds it in its live list (kept by the logic).
    bool IsLive() const { return m_isLive; }
    void SetLive(bool live) { m_isLive = live; }

private:
    void MakeAmmoTrajector();
    void PlayAmmoTrajector();
    Engine::Vec3 GetShootPosition() const;
    /// One flight step; true when it ended the projectile.
    bool CheckCrash(float deltaTime);
    /// Whether this ray hit ends the projectile.
    bool HitUsableObject(const Engine::RaycastHit& hit);
    void OnAmmoFinishCheck();
    void RestartParticles();

    NodeCallback m_CallBackHit;
    NodeCallback m_CallBackFinish;
    const Data::Ammunition::AmmunitionInfo* m_CurAmmoInfo = nullptr;
    Engine::Ref<Engine::GameObject> m_transAmmo;    // the model instance
    Engine::Ref<Engine::GameObject> m_transParent;  // the node's own object; it is what moves
    Engine::Vec3 m_v3ShootPos{0, 0, 0};
    Engine::Vec3 m_v3TargetHitPos{0, 0, 0};
    Common::AmmoRuntimeState m_eAmmoRuntimeState = Common::AmmoRuntimeState::None;
    float m_nTotalTime = 0;  // seconds: distance / speed
    float m_nCurRunTime = 0;
    Common::BattleTargetType m_eTargetType = Common::BattleTargetType::None;
    std::int64_t m_nTargetID = 0;
    Engine::Vec3 m_v3HitOffset{0, 0, 0};  // always zero: effects sit at the hit zone's origin
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_listParticle;
    std::vector<Engine::Ref<Engine::TrailRenderer>> m_listTrail;
    std::vector<float> m_listTrailTime;  // each trail's time as the model was built
    float m_nSpeed = 0;                  // world units per second
    Engine::Vec3 m_v3DirForward{0, 0, 1};
    std::shared_ptr<const Battle::FightData> m_ShootInfo;
    std::int32_t m_nWaitFrame = 0;
    std::uint8_t m_nHitIndex = 0;
    bool m_IsHitMonsterSuc = false;
    const TrajectorNodeLoader* m_TrajectorLoader;  // the logic keeps loaders for the whole run
    std::uint32_t m_LayerMask = 0;
    bool m_isLive = false;
    bool m_bLeadInDue = false;                   // the first step of flight also tests the stretch short of the muzzle
    std::vector<Engine::RaycastHit> m_listHits;  // scratch of one step, kept to spare allocations
};

}  // namespace Korvane::Qev::Logic::Ammo
