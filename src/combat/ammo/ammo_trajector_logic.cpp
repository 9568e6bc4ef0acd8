/*
 * Lends out projectiles and hit effects from pools keyed by ammunition id, building a new one only
 * when the pool for that id is empty. An id has to pass through InitTrajectorNodeLoader first,
 * since nodes and effects are built from its registered loader. A straight node joins the live
 * list in GetAmmoNode, is driven by OnUpdate and comes back through its finish callback, while its
 * hit callback starts an effect that a later OnUpdate collects. Lists and pools hold bare
 * pointers: straight nodes and effects belong to the two owner vectors, arc nodes are components
 * on copies placed under the root.
 */
#include "combat/ammo/ammo_trajector_logic.h"

#include <algorithm>
#include <string>

#include "combat/battle/battle_logic.h"
#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "player/logic/player_logic.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Logic::Ammo {

using Common::BattleTargetType;
using Common::DebugEx;

namespace {
constexpr std::int32_t kCodeHitEffectNull = 3020990;

template <class Node>
void PushFree(std::map<std::int32_t, std::deque<Node*>>& pools, std::int32_t ammoId, Node& node) {
    pools[ammoId].push_back(&node);
}

// Takes from the front while PushFree adds at the back, so the node that has rested longest is
// reused first. An unknown id and an emptied pool both give null, which tells the caller to build
// a new one.
template <class Node>
Node* TakeFree(std::map<std::int32_t, std::deque<Node*>>& pools, std::int32_t ammoId) {
    const auto it = pools.find(ammoId);
    if (it == pools.end() || it->second.empty()) return nullptr;
    Node* node = it->second.front();
    it->second.pop_front();
    return node;
}

template <class Node>
std::size_t FreeCount(const std::map<std::int32_t, std::deque<Node*>>& pools, std::int32_t ammoId) {
    // Looked up with find because the map is const here and because operator[] would add an empty
    // pool for every id asked about.
    const auto it = pools.find(ammoId);
    return it == pools.end() ? 0 : it->second.size();
}

void PlaceAtOrigin(Engine::Transform& transform) {
    transform.SetLocalPositionAndRotation({0, 0, 0}, Engine::Quat{1, 0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
}
}  // namespace

std::unique_ptr<AmmoTrajectorLogic> AmmoTrajectorLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    Root();
    return std::make_unique<AmmoTrajectorLogic>(netObserver);
}

// Creates the root on first use and again if the object behind the reference has gone, so callers
// ask for it each time instead of keeping the pointer.
Engine::Transform* AmmoTrajectorLogic::Root() {
    if (Engine::GameObject* root = m_transParentAmmoNode.Get()) return &root->GetTransform();
    Engine::GameObject& root =
        Engine::GameObject::Create(std::string(kRootName), &Engine::Runtime::Current().Scenes().Persistent());
    PlaceAtOrigin(root.GetTransform());
    m_transParentAmmoNode = &root;
    return &root.GetTransform();
}

void AmmoTrajectorLogic::ReleaseAll() {
    // Returned first, so that nobody keeps a projectile that is about to go.
    DestroyAllData();
    // Lists and pools go before the owners they point into, and the loaders go last because nodes
    // and effects were built with a reference to one.
    m_listAmmoNode.clear();
    m_dicAmmoObjPool.clear();
    m_dicBowNodePool.clear();
    m_listBowNode.clear();
    m_listBeAttackInfo.clear();
    m_dicQueueBeAttackEffects.clear();
    s_ownedEffects.clear();
    s_ownedNodes.clear();
    m_dicNodeLoaderPool.clear();
    if (Engine::GameObject* root = m_transParentAmmoNode.Get()) Engine::GameObject::Destroy(*root);
    m_transParentAmmoNode = {};
}

void AmmoTrajectorLogic::OnUpdate() {
    // A node may leave the live list (or another join it) while the list is walked: walk a copy, and skip the
    // entries that left before their turn.
    s_walkAmmo.assign(m_listAmmoNode.begin(), m_listAmmoNode.end());
    for (AmmoTrajectorNode* node : s_walkAmmo)
        if (node->IsLive()) node->OnUpdate();
    s_walkAmmo.clear();
    // Takes the earliest started effect that has stopped. The search ends at the first match, so
    // three effects that stop together need three updates to reach their pool. Erasing before
    // FreeHitEffect keeps an effect from being listed as playing and as free at once.
    const auto stopped = std::find_if(m_listBeAttackInfo.begin(), m_listBeAttackInfo.end(),
                                      [](const Battle::BeAttackEffectInfo* effect) { return effect->IsStop(); });
    if (stopped == m_listBeAttackInfo.end()) return;
    Battle::BeAttackEffectInfo* effect = *stopped;
    m_listBeAttackInfo.erase(stopped);
    FreeHitEffect(effect);
}

void AmmoTrajectorLogic::OnFixedUpdate() {
    // Same snapshot scheme as OnUpdate: an arc node freed by an earlier node's step is skipped
    // through IsLive, and one added during the walk gets its first step next time.
    s_walkBow.assign(m_listBowNode.begin(), m_listBowNode.end());
    for (BowTrajectorNode* node : s_walkBow)
        if (node->IsLive()) node->OnFixedUpdate();
    s_walkBow.clear();
}

Engine::Task<> AmmoTrajectorLogic::InitTrajectorNodeLoader(std::int32_t ammoId) {
    // A repeated request returns at once and does not wait for a load still under way. A
    // registered loader may therefore not be ready yet, which is why a node checks IsPreLoaded
    // before it builds its model.
    if (m_dicNodeLoaderPool.contains(ammoId)) co_return;
    // Stored before loading, so a second request during the load does not start another.
    TrajectorNodeLoader& loader = *(m_dicNodeLoaderPool[ammoId] = std::make_unique<TrajectorNodeLoader>(ammoId));
    co_await loader.LoadAmmoModelSync();
}

const TrajectorNodeLoader* AmmoTrajectorLogic::GetTrajectorLoader(std::int32_t ammoId) {
    const auto it = m_dicNodeLoaderPool.find(ammoId);
    return it == m_dicNodeLoaderPool.end() ? nullptr : it->second.get();
}

void AmmoTrajectorLogic::ReleaseLoader(std::int32_t ammoId) {
    const auto it = m_dicNodeLoaderPool.find(ammoId);
    if (it == m_dicNodeLoaderPool.end()) return;
    it->second->UnLoadAmmo();
    m_dicNodeLoaderPool.erase(it);
}

// Returns a node that is active and live but has no target yet; it starts to fly only after
// InitNode. The node is built without its model, which InitNode adds on the first shot.
AmmoTrajectorNode* AmmoTrajectorLogic::GetAmmoNode(std::int32_t ammoId) {
    // Id 0 stands for the default ammunition. The swap comes before the pool lookup, and a node
    // reports its loader's id when it is returned, so both directions use the same pool.
    if (ammoId == 0) ammoId = Common::GameValue::AMMO_DEFAULT_ID;
    AmmoTrajectorNode* node = TakeFree(m_dicAmmoObjPool, ammoId);
    if (!node) {
        const TrajectorNodeLoader* loader = GetTrajectorLoader(ammoId);
        if (!loader) {
            DebugEx::LogError("AmmoTrajectorLogic GetAmmoNode, loader not be null, id= " + std::to_string(ammoId));
            return nullptr;
        }
        // The owner vector keeps the node for as long as it exists; the live list and the pool
        // only borrow the pointer. The callbacks let the node report a hit or its end without
        // knowing about the pools.
        node = s_ownedNodes
                   .emplace_back(std::make_unique<AmmoTrajectorNode>(
                       *loader, [](AmmoTrajectorNode& n) { OnCallBackAmmoHit(n); },
                       [](AmmoTrajectorNode& n) { OnCallBackAmmoFinish(n); }))
                   .get();
        if (Engine::Transform* root = Root()) node->Trans().SetParent(root, false);
    }
    node->EnableAmmoTrajector(true);
    node->SetLive(true);
    m_listAmmoNode.push_back(node);
    return node;
}

BowTrajectorNode* AmmoTrajectorLogic::GetBowTrajectorNode(std::int32_t ammoId) {
    BowTrajectorNode* node = TakeFree(m_dicBowNodePool, ammoId);
    if (!node) {
        // A template set through SetBowTemplate wins over the resident one. Template, root and
        // loader are checked before anything is instantiated, so these failures leave no
        // half-built copy in the scene.
        const Engine::Template* bow =
            s_BowTemplate ? s_BowTemplate : Loader::TemplateLoader::Instance().GetTemplate(kBowTemplate);
        const TrajectorNodeLoader* loader = GetTrajectorLoader(ammoId);
        Engine::Transform* root = Root();
        if (!bow || !root) {
            DebugEx::LogError("AmmoTrajectorLogic GetBowTrajectorNode, template is missing: " +
                              std::string(kBowTemplate));
        } else if (!loader) {
            DebugEx::LogError("AmmoTrajectorLogic GetBowTrajectorNode, loader not be null, id= " +
                              std::to_string(ammoId));
        } else if (Engine::GameObject* copy = bow->Instantiate(*root)) {
            PlaceAtOrigin(copy->GetTransform());
            node = copy->GetComponent<BowTrajectorNode>();
            if (node) {
                node->SetTrajectorLoader(loader);
            } else {
                DebugEx::LogError("AmmoTrajectorLogic GetBowTrajectorNode, no BowTrajectorNode on " +
                                  std::string(kBowTemplate));
                // Without the component the copy could never be pooled or updated, so it is
                // destroyed here and the caller gets null.
                Engine::GameObject::Destroy(*copy);
            }
        } else {
            DebugEx::LogError("AmmoTrajectorLogic GetBowTrajectorNode, " + bow->Error());
        }
    }
    if (node) {
        node->SetLive(true);
        m_listBowNode.push_back(node);
    }
    return node;
}

// The flag is cleared as well as the list entry because OnUpdate walks a snapshot, where the
// pointer remains and only IsLive tells it to skip the node.
void AmmoTrajectorLogic::RemoveLive(AmmoTrajectorNode& node) {
    node.SetLive(false);
    std::erase(m_listAmmoNode, &node);
}

// Expects a node that has already left the live list. It pushes without looking for a duplicate,
// so the caller must make sure a node is returned once, as OnCallBackAmmoFinish does with its
// IsLive check.
void AmmoTrajectorLogic::FreeAmmoTrajectorNode(AmmoTrajectorNode& node) {
    node.EnableAmmoTrajector(false);
    PushFree(m_dicAmmoObjPool, node.AmmoID(), node);
    // Whatever the road back, the battle logic no longer counts it as flying.
    Battle::BattleLogic::OnAmmoBackToPool(node);
}

void AmmoTrajectorLogic::FreeBowTrajectorNode(BowTrajectorNode& node) {
    // The pool is chosen by the node's own id. The subscript creates the pool on the first return
    // for that id.
    auto& pool = m_dicBowNodePool[node.AmmoId()];
    // A second return would hand the same projectile out twice.
    if (!node.IsLive() && std::ranges::find(pool, &node) != pool.end()) return;
    pool.push_back(&node);
    node.SetLive(false);
    std::erase(m_listBowNode, &node);
}

void AmmoTrajectorLogic::OnCallBackAmmoHit(AmmoTrajectorNode& node) { PlayBeAttackEffect(node); }

void AmmoTrajectorLogic::OnCallBackAmmoFinish(AmmoTrajectorNode& node) {
    if (!node.IsLive()) return;  // already back in its pool
    RemoveLive(node);
    FreeAmmoTrajectorNode(node);
}

// Chooses where the effect appears. Shots that met nothing or a block, and hits on the local main
// player, use the recorded hit point. For other targets BattleLogic works the point out from the
// target's id, the hit index and the hit position.
void AmmoTrajectorLogic::PlayBeAttackEffect(const AmmoTrajectorNode& node) {
    const BattleTargetType type = node.TargetType();
    const bool atHitPoint =
        type == BattleTargetType::None || type == BattleTargetType::Block ||
        (type == BattleTargetType::Player && node.TargetID() == Player::PlayerLogic::GetMainPlayerID());
    const Engine::Vec3 point =
        atHitPoint ? node.TargetHitPostion()
                   : Battle::BattleLogic::MathHitPos(type, node.TargetID(), node.HitIndex(), node.HitPos());
    PlayHitEffect(node.AmmoID(), point);
}

void AmmoTrajectorLogic::PlayHitEffect(std::int32_t ammoId, const Engine::Vec3& point) {
    Battle::BeAttackEffectInfo* effect = TakeFree(m_dicQueueBeAttackEffects, ammoId);
    if (!effect) {
        const TrajectorNodeLoader* loader = GetTrajectorLoader(ammoId);
        if (!loader) {
            DebugEx::LogError("AmmoTrajectorLogic PlayHitEffect, effectLoader can not be null, Ammo ID : " +
                              std::to_string(ammoId));
            return;
        }
        // Ammunition with no hit effect name simply shows nothing, so this is not logged as an
        // error. The check is needed only when building, since an effect for such an id never
        // reaches the pool.
        if (loader->StrEffectHitName().empty()) return;
        effect = s_ownedEffects.emplace_back(std::make_unique<Battle::BeAttackEffectInfo>(*loader)).get();
    }
    effect->Play(point);
    m_listBeAttackInfo.push_back(effect);
}

void AmmoTrajectorLogic::FreeHitEffect(Battle::BeAttackEffectInfo* effect) {
    if (!effect) {
        DebugEx::LogError("AmmoTrajectorLogic FreeHitEffect, baei can not be null ", kCodeHitEffectNull);
        return;
    }
    effect->Stop();
    PushFree(m_dicQueueBeAttackEffects, effect->AmmoID(), *effect);
}

void AmmoTrajectorLogic::DestroyAllData() {
    // The live list is emptied before any node is freed, so code reached through OnAmmoBackToPool
    // already sees no straight projectile in flight.
    s_walkAmmo.assign(m_listAmmoNode.begin(), m_listAmmoNode.end());
    m_listAmmoNode.clear();
    for (AmmoTrajectorNode* node : s_walkAmmo) {
        node->SetLive(false);
        FreeAmmoTrajectorNode(*node);
    }
    s_walkAmmo.clear();
    // Hidden and reset without a report to the mission score: the scene ended, the shots did not land.
    s_walkBow.assign(m_listBowNode.begin(), m_listBowNode.end());
    for (BowTrajectorNode* node : s_walkBow) node->ResetTrajector();
    s_walkBow.clear();
    m_listBowNode.clear();
    // Effects are released, not pooled: first the playing ones, then the waiting ones. Both
    // containers are emptied before the owner vector, so no pointer outlives its object.
    for (Battle::BeAttackEffectInfo* effect : m_listBeAttackInfo) effect->Release();
    m_listBeAttackInfo.clear();
    for (auto& [id, queue] : m_dicQueueBeAttackEffects)
        for (Battle::BeAttackEffectInfo* effect : queue) effect->Release();
    m_dicQueueBeAttackEffects.clear();
    // Nothing refers to a released effect any more; the next play makes a new one.
    s_ownedEffects.clear();
}

std::size_t AmmoTrajectorLogic::FreeAmmoNodeCount(std::int32_t ammoId) { return FreeCount(m_dicAmmoObjPool, ammoId); }
std::size_t AmmoTrajectorLogic::FreeBowNodeCount(std::int32_t ammoId) { return FreeCount(m_dicBowNodePool, ammoId); }
std::size_t AmmoTrajectorLogic::FreeHitEffectCount(std::int32_t ammoId) {
    return FreeCount(m_dicQueueBeAttackEffects, ammoId);
}

}  // namespace Korvane::Qev::Logic::Ammo
