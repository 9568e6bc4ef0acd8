// The logic singleton that owns every projectile: per ammunition id a preloaded set of assets, a pool of
// straight projectiles and a pool of arc projectiles. It advances straight projectiles every frame and arcs
// every physics step, and plays and pools the hit effects. Projectiles, once made, move between their live list
// and their pool and are never destroyed; everything lives under the root "Current_Ammos", which survives scene
// loads. All state is class-wide; main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "combat/ammo/ammo_trajector_node.h"
#include "combat/ammo/bow_trajector_node.h"
#include "combat/ammo/trajector_node_loader.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {
class Template;
class Transform;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic::Ammo {

class AmmoTrajectorLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;
    /// Name of the template every arc projectile is a copy of.
    static constexpr std::string_view kBowTemplate = "pr_bow_trajector";
    static constexpr std::string_view kRootName = "Current_Ammos";

    /// Makes the root object that survives scene loads.
    static std::unique_ptr<AmmoTrajectorLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    /// Drops every projectile, loader and effect and the root (tests, and the logic manager's release).
    static void ReleaseAll();

    /// Every frame: straight projectiles, then at most one finished hit effect back to its pool.
    static void OnUpdate();
    /// Every physics step: arc projectiles.
    static void OnFixedUpdate();
    /// Scene change: every projectile and hit effect back to its pool, hidden; pools and loaders stay.
    static void DestroyAllData();

    /// Makes and loads the assets of one ammunition id, once.
    static Engine::Task<> InitTrajectorNodeLoader(std::int32_t ammoId);
    static const TrajectorNodeLoader* GetTrajectorLoader(std::int32_t ammoId);
    static void ReleaseLoader(std::int32_t ammoId);

    /// A pooled or new straight projectile, shown and live; none without a loader.
    static AmmoTrajectorNode* GetAmmoNode(std::int32_t ammoId);
    /// A pooled or new arc projectile, live; none without the template or a loader.
    static BowTrajectorNode* GetBowTrajectorNode(std::int32_t ammoId);
    static void FreeAmmoTrajectorNode(AmmoTrajectorNode& node);
    static void FreeBowTrajectorNode(BowTrajectorNode& node);

    static void OnCallBackAmmoHit(AmmoTrajectorNode& node);
    static void OnCallBackAmmoFinish(AmmoTrajectorNode& node);
    /// Plays the hit effect of a straight projectile where its target was struck.
    static void PlayBeAttackEffect(const AmmoTrajectorNode& node);
    static void PlayHitEffect(std::int32_t ammoId, const Engine::Vec3& point);
    static void FreeHitEffect(Battle::BeAttackEffectInfo* effect);

    static const std::vector<AmmoTrajectorNode*>& ListAmmoNode() { return m_listAmmoNode; }
    static const std::vector<BowTrajectorNode*>& ListBowNode() { return m_listBowNode; }
    static const std::vector<Battle::BeAttackEffectInfo*>& ListBeAttackInfo() { return m_listBeAttackInfo; }
    static std::size_t FreeAmmoNodeCount(std::int32_t ammoId);
    static std::size_t FreeBowNodeCount(std::int32_t ammoId);
    static std::size_t FreeHitEffectCount(std::int32_t ammoId);
    static Engine::Transform* Root();
    /// The arc template in place of the resident one (tests); null restores the resident one.
    static void SetBowTemplate(const Engine::Template* bow) { s_BowTemplate = bow; }

private:
    /// Drops a straight node from the live list, keeping the order of the rest.
    static void RemoveLive(AmmoTrajectorNode& node);

    inline static std::vector<AmmoTrajectorNode*> m_listAmmoNode;
    inline static std::map<std::int32_t, std::deque<AmmoTrajectorNode*>> m_dicAmmoObjPool;
    inline static std::map<std::int32_t, std::deque<BowTrajectorNode*>> m_dicBowNodePool;
    inline static std::vector<BowTrajectorNode*> m_listBowNode;
    inline static std::map<std::int32_t, std::unique_ptr<TrajectorNodeLoader>> m_dicNodeLoaderPool;
    inline static std::vector<Battle::BeAttackEffectInfo*> m_listBeAttackInfo;
    inline static std::map<std::int32_t, std::deque<Battle::BeAttackEffectInfo*>> m_dicQueueBeAttackEffects;
    inline static Engine::Ref<Engine::GameObject> m_transParentAmmoNode;

    // Owners of the plain objects the lists and queues point at; entries are never removed while the run lasts.
    inline static std::vector<std::unique_ptr<AmmoTrajectorNode>> s_ownedNodes;
    inline static std::vector<std::unique_ptr<Battle::BeAttackEffectInfo>> s_ownedEffects;
    // Snapshots walked by the updates, so that removal during the walk is safe.
    inline static std::vector<AmmoTrajectorNode*> s_walkAmmo;
    inline static std::vector<BowTrajectorNode*> s_walkBow;
    inline static const Engine::Template* s_BowTemplate = nullptr;
};

}  // namespace Korvane::Qev::Logic::Ammo
