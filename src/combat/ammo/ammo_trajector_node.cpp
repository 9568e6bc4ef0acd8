/*
 * Flies one straight projectile from muzzle to aim point and reports what it meets. InitNode
 * stores the shot, builds the model if needed and starts the flight; OnUpdate then goes through a
 * short wait, the running steps and the finish. Each running step casts a ray over the distance
 * covered, and HitUsableObject decides whether a struck object stops the shot or lets it pass.
 * Both ways to end, a hit or the end of the flight time, run OnAmmoFinishCheck for the blast and
 * the mission result. The node is reused, so InitNode must clear what the last shot left behind.
 */
#include "combat/ammo/ammo_trajector_node.h"

#include <algorithm>
#include <string>
#include <utility>

#include "combat/ammo/trajector_node_loader.h"
#include "combat/battle/battle_damage.h"
#include "combat/battle/battle_logic.h"
#include "combat/battle/shoot_mask_logic.h"
#include "combat/monster/monster_data.h"
#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_logic/monster.h"
#include "core/common/common_fun.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/select/player_usable_object.h"
#include "resources/data/static_data.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/mission/mission_logic.h"

namespace Korvane::Qev::Logic::Ammo {

using Common::AmmoRuntimeState;
using Common::BattleBelongType;
using Common::BattleTargetType;
using Common::DebugEx;

namespace {
// Besides being the origin, this value marks a position that could not be found; the muzzle and
// head lookups are compared with it.
constexpr Engine::Vec3 kZero{0, 0, 0};
constexpr std::size_t kZoneCharIndex = 8;  // "Collider" is eight letters; the zone digit follows
constexpr float kPercent = 100;
constexpr float kBlastRadiusPerRange = 0.5f;  // BoomRange is the blast's diameter

}  // namespace

// Keeps a pointer to the loader, which must outlive the node. The ammunition row may be missing:
// InitNode then gets a speed of 0 and refuses to fly.
AmmoTrajectorNode::AmmoTrajectorNode(const TrajectorNodeLoader& loader, NodeCallback callBackHit,
                                     NodeCallback callBackFinish)
    : m_CallBackHit(std::move(callBackHit)), m_CallBackFinish(std::move(callBackFinish)), m_TrajectorLoader(&loader) {
    Common::GameFunc::SetEngineLayerNames();
    // The mask is built from layer names, so the names are set up first. It limits what the flight
    // rays can strike.
    m_LayerMask = Engine::Layers::Mask({"Scene", "Player", "PlayerFPS", "Monster"});
    Engine::GameObject& object = Engine::GameObject::Create(
        "AmmoTrajector_" + std::to_string(loader.AmmoId()) + "_" + std::to_string(CommonFun::LocalTicks()),
        &Engine::Runtime::Current().Scenes().Persistent());
    object.GetTransform().SetLocalScale({1, 1, 1});
    m_transParent = &object;
    m_CurAmmoInfo = Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(loader.AmmoId());
}

Engine::Transform& AmmoTrajectorNode::Trans() const { return m_transParent->GetTransform(); }

std::int32_t AmmoTrajectorNode::AmmoID() const { return m_TrajectorLoader->AmmoId(); }

// Tolerates a scene object that has already gone. Trails are hidden on the way to the pool so that
// the next shot does not start with the old streak; RestoreTrails brings them back once the wait
// is over.
void AmmoTrajectorNode::EnableAmmoTrajector(bool enable) {
    if (Engine::GameObject* object = m_transParent.Get()) object->SetActive(enable);
    if (!enable) HideTrails(m_listTrail);
}

// Starts a new shot on a new or reused node. The shot data must not be null, because
// GetShootPosition and the hit checks dereference it. Every failure after the model step goes
// through backToPool, so the caller must not assume the node is still live on return.
void AmmoTrajectorNode::InitNode(const Engine::Vec3& targetPos, std::shared_ptr<const Battle::FightData> shootInfo) {
    if (targetPos == kZero) return;
    // These fields are read when the shot ends. Without the reset, a shot that meets nothing would
    // report the target of the node's previous flight to the mission logic.
    m_eTargetType = BattleTargetType::None;
    m_nTargetID = 0;
    m_nHitIndex = 0;
    m_v3HitOffset = kZero;
    m_IsHitMonsterSuc = false;
    m_ShootInfo = std::move(shootInfo);
    // The model is built on the first shot and kept for later ones. If building fails, m_transAmmo
    // stays empty and the next shot tries again.
    if (!m_transAmmo.Get()) MakeAmmoTrajector();
    // A projectile that cannot fly goes back to its pool at once rather than idle in the live list.
    auto backToPool = [this] {
        // The state is set before the callback, so that an update reaching the pooled node does
        // nothing.
        m_eAmmoRuntimeState = AmmoRuntimeState::None;
        if (m_CallBackFinish) m_CallBackFinish(*this);
    };
    if (!m_transAmmo.Get()) {
        DebugEx::LogError("AmmoTrajectorNode InitNode m_transAmmo is null, AmmoId = " + std::to_string(AmmoID()));
        backToPool();
        return;
    }
    // A missing ammunition row counts as speed 0. Zero and negative speeds are both refused, which
    // also protects the division by m_nSpeed in PlayAmmoTrajector.
    m_nSpeed = m_CurAmmoInfo ? Data::StaticData::AmmoSpeedMgr().GetAmmoSpeed(m_CurAmmoInfo->AmmoTrajectoryID) : 0;
    if (!(m_nSpeed > 0)) {
        // It would never reach its aim point.
        DebugEx::LogError("AmmoTrajectorNode InitNode speed is not above 0, AmmoId = " + std::to_string(AmmoID()));
        backToPool();
        return;
    }
    m_v3ShootPos = GetShootPosition();
    if (m_v3ShootPos == kZero) {
        backToPool();
        return;
    }
    m_v3TargetHitPos = targetPos;
    Trans().SetPosition(m_v3ShootPos);
    PlayAmmoTrajector();
}

// Skill shots start at the monster's skill position, all others at the shooter's ShootPoint bone.
// A zero result means there is no start point, and InitNode then gives up the shot.
Engine::Vec3 AmmoTrajectorNode::GetShootPosition() const {
    const Battle::FightData& shot = *m_ShootInfo;
    const Engine::Vec3 point =
        shot.m_BattleBelongType == BattleBelongType::Skill
            ? Battle::BattleLogic::GetMonsterSkillShotPos(shot.m_nSrcID)
            : Battle::BattleLogic::GetRoleBonePosition(shot.m_nSrcID, Common::BoneNode::ShootPoint);
    return ViewMuzzle(shot.m_nSrcID, point);
}

// In first person the point is projected to the screen with the first-view camera and taken back
// into the world with the main camera, so the shot starts where the muzzle appears on screen.
// Other shooters, other view modes and a missing camera keep the point unchanged.
Engine::Vec3 AmmoTrajectorNode::ViewMuzzle(std::int64_t srcId, const Engine::Vec3& point) {
    if (point == kZero) return point;
    const Player::MainPlayer* main = Player::PlayerLogic::GetMainPlayer();
    if (!main || srcId != Player::PlayerLogic::GetMainPlayerID()) return point;
    if (main->ViewMode() != Common::PersonViewMode::First) return point;
    const Engine::Camera* firstView = main->GetFirstViewCamera().Get();
    const Engine::Camera* mainCamera = Engine::Camera::Main();
    if (!firstView || !mainCamera) return point;
    return mainCamera->ScreenToWorldPoint(firstView->WorldToScreenPoint(point));
}

// Finds what stands between the main player's head and the muzzle, which the flight steps would
// miss because they start at the muzzle. With the muzzle 0.5 from the head, the ray starts at the
// head, points at the aim point and has a reach of 0.5. Other shooters get an empty list.
std::vector<Engine::RaycastHit> AmmoTrajectorNode::LeadInHits(const Battle::FightData& shot, const Engine::Vec3& muzzle,
                                                              const Engine::Vec3& aim, std::uint32_t layerMask) {
    if (shot.m_nSrcType != BattleTargetType::Player || shot.m_nSrcID != Player::PlayerLogic::GetMainPlayerID())
        return {};
    const Engine::Vec3 head = Battle::BattleLogic::GetRoleBonePosition(shot.m_nSrcID, Common::BoneNode::Head);
    const float reach = glm::distance(head, muzzle);
    // No head position, no distance to cover or no direction to look in: in each case there is no
    // ray to cast.
    if (head == kZero || !(reach > 0) || aim == head) return {};
    return Engine::Physics::RaycastAll(head, aim - head, reach, layerMask);
}

void AmmoTrajectorNode::MakeAmmoTrajector() {
    const TrajectorNodeLoader& loader = *m_TrajectorLoader;
    // The loader is registered before its assets arrive, so a shot fired during loading ends up
    // here and leaves m_transAmmo empty, which InitNode treats as a failure.
    if (!loader.IsPreLoaded()) {
        DebugEx::LogError("AmmoTrajectorNode MakeAmmoTrajector, Loader UnLoaded " + std::to_string(loader.AmmoId()));
        return;
    }
    const Engine::Template* model = Loader::AmmoLoader::Instance().GetAmmo(loader.StrModelName());
    Engine::GameObject* instance = model ? model->Instantiate(Trans()) : nullptr;
    if (!instance) {
        DebugEx::LogError("AmmoTrajectorNode MakeAmmoTrajector, Model Load fail: " + loader.StrModelName());
        return;
    }
    Engine::Transform& transform = instance->GetTransform();
    transform.SetLocalPositionAndRotation(kZero, Engine::Quat{1, 0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    // The layer is not among those named in m_LayerMask, so flight rays do not strike the
    // projectile itself. The flight effect is attached after this call and needs its own.
    Common::GameFunc::SetLayer(*instance, Common::GameLayer::IgnoreCollisionAmmo, true);
    m_transAmmo = instance;
    if (Engine::GameObject* flight = DockFlightEffect(*instance, loader))
        Common::GameFunc::SetLayer(*flight, Common::GameLayer::IgnoreCollisionAmmo, true);
    // Collected from the whole node after the effect is docked, so that its particles and trails
    // are included. This must also come before any trail is hidden, because the original trail
    // times are read here.
    CollectParticles(*m_transParent, m_listParticle);
    CollectTrails(*m_transParent, m_listTrail, m_listTrailTime);
    m_eAmmoRuntimeState = AmmoRuntimeState::Finish;
}

// Works out direction and flight time from the two end points. For 30 units at speed 60 the flight
// time is 0.5. The projectile does not move yet: the Wait state comes first.
void AmmoTrajectorNode::PlayAmmoTrajector() {
    Engine::GameObject* model = m_transAmmo.Get();
    if (!model) {
        // Without a model the next update sees Finish and returns the node through the callback.
        m_eAmmoRuntimeState = AmmoRuntimeState::Finish;
        return;
    }
    Trans().LookAt(m_v3TargetHitPos);
    const Engine::Vec3 path = m_v3TargetHitPos - m_v3ShootPos;
    const float distance = glm::length(path);
    // When aim point and muzzle coincide there is no direction to normalise, so a fixed forward
    // axis avoids a division by zero.
    m_v3DirForward = distance > 0 ? path / distance : Engine::Vec3{0, 0, 1};
    m_nTotalTime = distance / m_nSpeed;
    m_nWaitFrame = 0;
    m_nCurRunTime = 0;
    m_bLeadInDue = true;
    m_eAmmoRuntimeState = AmmoRuntimeState::Wait;
    model->SetActive(true);
}

void AmmoTrajectorNode::OnUpdate() {
    switch (m_eAmmoRuntimeState) {
        case AmmoRuntimeState::Finish:
            // Set before the callback, since the callback pools the node; setting it afterwards
            // could overwrite the state of a shot that had already reused it.
            m_eAmmoRuntimeState = AmmoRuntimeState::None;
            if (m_CallBackFinish) m_CallBackFinish(*this);
            break;
        case AmmoRuntimeState::Wait:
            // The projectile rests at the muzzle for kWaitFrames updates. Only then are particles
            // restarted and trails given their length back, so the effects begin with the
            // movement.
            if (++m_nWaitFrame >= kWaitFrames) {
                RestartParticles(m_listParticle);
                RestoreTrails(m_listTrail, m_listTrailTime);
                m_eAmmoRuntimeState = AmmoRuntimeState::Running;
            }
            break;
        case AmmoRuntimeState::Running: {
            const float deltaTime = Engine::Time::DeltaTime();
            // After a hit the node has already been handed back, so neither the clock nor the
            // state may be touched.
            if (CheckCrash(deltaTime)) break;
            // The step is taken before the clock is compared. With a flight time of 0.5 and frames
            // of 0.25, the clock reads 0, 0.25 and 0.5 at the check, so three steps are cast and
            // the last one reaches past the aim point. The finish check runs now, the return to
            // the pool on the next update.
            if (m_nCurRunTime >= m_nTotalTime) {
                if (Engine::GameObject* model = m_transAmmo.Get()) model->SetActive(false);
                m_eAmmoRuntimeState = AmmoRuntimeState::Finish;
                m_nCurRunTime = 0;
                OnAmmoFinishCheck();
            }
            m_nCurRunTime += deltaTime;
            break;
        }
        default:
            break;
    }
}

// Moves the projectile one step and returns true if something stopped it. The ray covers the whole
// step from the old position, so a fast shot cannot jump over a thin wall: speed 300 with a frame
// of 0.02 moves 6 units, and all 6 are tested.
bool AmmoTrajectorNode::CheckCrash(float deltaTime) {
    Engine::Transform& transform = Trans();
    const Engine::Vec3 from = transform.Position();
    const Engine::Vec3 step = m_v3DirForward * (m_nSpeed * deltaTime);
    transform.Translate(step, Engine::Space::World);
    const float length = glm::length(step);
    // Nearest first, so that a wall stops a shot at whatever stands behind it; on the first step the stretch short
    // of the muzzle comes before the step itself.
    m_listHits.clear();
    // The exchange clears the flag as it reads it, so the stretch before the muzzle is tested once
    // per shot.
    if (std::exchange(m_bLeadInDue, false))
        m_listHits = LeadInHits(*m_ShootInfo, m_v3ShootPos, m_v3TargetHitPos, m_LayerMask);
    if (length > 0) {
        const auto stepHits = Engine::Physics::RaycastAll(from, step / length, length, m_LayerMask);
        m_listHits.insert(m_listHits.end(), stepHits.begin(), stepHits.end());
    }
    for (const Engine::RaycastHit& hit : m_listHits) {
        // An object that does not stop the shot, such as the shooter's own body or a dying
        // monster, is passed over and the next hit is tried.
        if (!HitUsableObject(hit)) continue;
        m_v3TargetHitPos = hit.m_v3Point;
        // Back to the pool first; the finish check then runs with the hit point.
        Battle::BattleLogic::OnDestroyAmmoTrajector(*this);
        OnAmmoFinishCheck();
        return true;
    }
    return false;
}

// The flight effect is optional. With no effect name, no "EffectPoint" in the model or no
// template, the result is null and the projectile flies without it.
Engine::GameObject* AmmoTrajectorNode::DockFlightEffect(Engine::GameObject& model, const TrajectorNodeLoader& loader) {
    if (loader.StrEffectName().empty()) return nullptr;
    Engine::Transform* dock = model.GetTransform().FindRecursive("EffectPoint");
    const Engine::Template* effect = Loader::EffectLoader::Instance().GetEffect(loader.StrEffectName());
    Engine::GameObject* flight = dock && effect ? effect->Instantiate(*dock) : nullptr;
    if (!flight) return nullptr;
    flight->GetTransform().SetLocalPositionAndRotation(kZero, Engine::Quat{1, 0, 0, 0});
    flight->GetTransform().SetLocalScale({1, 1, 1});
    return flight;
}

void AmmoTrajectorNode::CollectParticles(const Engine::GameObject& object,
                                         std::vector<Engine::Ref<Engine::ParticleSystem>>& list) {
    list.clear();
    for (Engine::ParticleSystem* ps : object.GetComponentsInChildren<Engine::ParticleSystem>(true))
        list.emplace_back(ps);
}

void AmmoTrajectorNode::RestartParticles(const std::vector<Engine::Ref<Engine::ParticleSystem>>& list) {
    for (const auto& ref : list) {
        Engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
}

// Fills two parallel lists: times[i] is the original length of list[i]. HideTrails sets the live
// value to 0, so this copy is the only record RestoreTrails can use.
void AmmoTrajectorNode::CollectTrails(const Engine::GameObject& object,
                                      std::vector<Engine::Ref<Engine::TrailRenderer>>& list,
                                      std::vector<float>& times) {
    list.clear();
    times.clear();
    for (Engine::TrailRenderer* trail : object.GetComponentsInChildren<Engine::TrailRenderer>(true)) {
        list.emplace_back(trail);
        times.push_back(trail->GetTime());
    }
}

void AmmoTrajectorNode::HideTrails(const std::vector<Engine::Ref<Engine::TrailRenderer>>& list) {
    for (const auto& ref : list) {
        Engine::TrailRenderer* trail = ref.Get();
        if (!trail) continue;
        trail->SetTime(0);
        trail->Clear();
    }
}

void AmmoTrajectorNode::RestoreTrails(const std::vector<Engine::Ref<Engine::TrailRenderer>>& list,
                                      const std::vector<float>& times) {
    for (std::size_t i = 0; i < list.size() && i < times.size(); ++i) {
        Engine::TrailRenderer* trail = list[i].Get();
        if (!trail) continue;
        // Points left while it rested at the muzzle, or from an earlier flight, are not part of this one.
        trail->Clear();
        trail->SetTime(times[i]);
    }
}

// Climbs from the collider to the usable object that holds it, so a collider on a body part leads
// to its player or monster. Null means the struck thing is not one the shot reacts to.
SceneUsableObject* AmmoTrajectorNode::UsableOf(const Engine::Collider* collider) {
    return collider ? collider->GetGameObject().GetComponentInParent<SceneUsableObject>() : nullptr;
}

// Reads a single digit from a fixed place in the collider's name: "Collider3" gives 3, plain
// "Collider" gives 0 and "Collider12" gives 1. A character that is not a digit also gives 0.
std::uint8_t AmmoTrajectorNode::HitZoneOfName(std::string_view name) {
    if (name.size() <= kZoneCharIndex) return 0;
    const char c = name[kZoneCharIndex];
    return c >= '0' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0;
}

// Returns true if the object stops the shot, recording the target on the way and sending the hit
// message for players and monsters. The casts are static, so CurUsableType must match the object's
// real class.
bool AmmoTrajectorNode::HitUsableObject(const Engine::RaycastHit& hit) {
    const Engine::Collider* collider = hit.m_collider.Get();
    SceneUsableObject* usable = UsableOf(collider);
    if (!usable) return false;
    const Battle::FightData& shot = *m_ShootInfo;
    switch (usable->CurUsableType()) {
        case UsableType::FunBlock:
        case UsableType::Block:
            m_eTargetType = BattleTargetType::Block;
            if (shot.m_BattleBelongType == BattleBelongType::Weapon)
                Battle::ShootMaskLogic::GetMaskNode(shot.m_nAmmoID, hit.m_v3Point);
            return true;
        case UsableType::Player: {
            m_eTargetType = BattleTargetType::Player;
            const auto* player = static_cast<const Player::PlayerUsableObject*>(usable)->PlayerObj();
            const std::int64_t roleId = player && player->RoleAttr() ? player->RoleAttr()->RoleId() : 0;
            if (roleId == shot.m_nSrcID) return false;  // a shot never hits its own shooter
            m_nTargetID = roleId;
            m_nHitIndex = 0;
            Battle::BattleLogic::SendShootHitMsg(*GetHitData(shot, BattleTargetType::Player, roleId, hit.m_v3Point, 0));
            return true;
        }
        case UsableType::Monster: {
            m_eTargetType = BattleTargetType::Monster;
            const auto* monster = static_cast<const Monster::MonsterUsableObject*>(usable)->MonsterObj();
            const Monster::MonsterAttr* attr = monster ? monster->GetMonsterAttr().get() : nullptr;
            if (!attr || attr->GUID() == shot.m_nSrcID) return false;  // nor a monster's own shot
            // A monster in the GOHOME state still stops the shot and is still reported as hit, but
            // the mission logic is told that the hit did not count.
            m_IsHitMonsterSuc = !monster->IsDeathing() && attr->CurStatus() != Common::MonsterState::GOHOME;
            if (monster->IsDeathing()) return false;  // a dying monster lets the shot through
            m_nHitIndex = HitZoneOfName(collider->GetGameObject().Name());
            m_nTargetID = attr->GUID();
            Battle::BattleLogic::SendShootHitMsg(
                *GetHitData(shot, BattleTargetType::Monster, m_nTargetID, hit.m_v3Point, m_nHitIndex));
            return true;
        }
        default:
            return false;
    }
}

// Runs once at the end of a flight, after a hit or a miss. Only ammunition with a BoomRange causes
// a blast and plays the hit effect through m_CallBackHit; the mission result is sent for every
// shot fired by a player.
void AmmoTrajectorNode::OnAmmoFinishCheck() {
    if (m_CurAmmoInfo && m_CurAmmoInfo->BoomRange != 0) {
        const Engine::Vec3 centre = Trans().Position();
        const std::int64_t mainId = Player::PlayerLogic::GetMainPlayerID();
        // A BoomRange of 6 gives a sphere of radius 3.
        const float radius = static_cast<float>(m_CurAmmoInfo->BoomRange) * kBlastRadiusPerRange;
        for (const Engine::Collider* collider : Engine::Physics::OverlapSphere(centre, radius)) {
            auto* usable = dynamic_cast<Player::PlayerUsableObject*>(UsableOf(collider));
            const Player::Player* player = usable ? usable->PlayerObj() : nullptr;
            // Only the local main player is looked for. The loop stops at the first matching
            // collider, so a player with several colliders in the sphere is reported once.
            if (!player || !player->RoleAttr() || player->RoleAttr()->RoleId() != mainId) continue;
            Battle::BattleLogic::SendShootHitMsg(
                *GetHitData(*m_ShootInfo, BattleTargetType::Player, mainId, collider->ClosestPointOnBounds(centre), 0));
            break;
        }
        if (m_CallBackHit) m_CallBackHit(*this);
    }
    if (m_ShootInfo && m_ShootInfo->m_nSrcType == BattleTargetType::Player) {
        Mission::MissionLogic::OnHitResult(AmmoID(), m_eTargetType, m_IsHitMonsterSuc);
    }
}

// Skill damage does not fall with distance and is always 100 percent. Weapon damage depends on the
// distance from the source position stored in the shot to the hit point. With no weapon data or no
// equipment row the result is 0.
std::uint8_t AmmoTrajectorNode::GetDamagePct(const Battle::FightData& shot, const Engine::Vec3& hitPoint) {
    if (shot.m_BattleBelongType == BattleBelongType::Skill) return static_cast<std::uint8_t>(kPercent);
    const auto* weapon = dynamic_cast<const Battle::WeaponFightData*>(&shot);
    const auto* row = weapon ? Data::StaticData::EquipmentMgr().GetEquipmentByItemId(weapon->m_nCurWeaponId) : nullptr;
    if (!row) return 0;
    return Battle::DistanceDamagePct(glm::distance(shot.m_vecSrcPostion, hitPoint), *row);
}

// Builds the record passed to SendShootHitMsg. The class of the shot data chooses the kind of
// record, and anything that is not skill data becomes a weapon record, with the weapon id filled
// in only if the shot carries one.
std::unique_ptr<Battle::HitData> AmmoTrajectorNode::GetHitData(const Battle::FightData& shot, BattleTargetType type,
                                                               std::int64_t targetId, const Engine::Vec3& hitPoint,
                                                               std::uint8_t zone) {
    std::unique_ptr<Battle::HitData> hit;
    if (const auto* skill = dynamic_cast<const Battle::SkillFightData*>(&shot)) {
        auto record = std::make_unique<Battle::SkillHitData>(shot.SharedAttrDict());
        record->m_nSkillId = skill->m_nSkillId;
        hit = std::move(record);
    } else {
        auto record = std::make_unique<Battle::WeaponHitData>(shot.SharedAttrDict());
        if (const auto* weapon = dynamic_cast<const Battle::WeaponFightData*>(&shot))
            record->m_nCurWeaponId = weapon->m_nCurWeaponId;
        hit = std::move(record);
    }
    hit->m_BattleBelongType = shot.m_BattleBelongType;
    hit->m_nSrcType = shot.m_nSrcType;
    hit->m_nSrcId = shot.m_nSrcID;
    hit->m_nReadyPct = shot.m_nReadyPct;
    hit->m_nTargetType = type;
    hit->m_nTargetID = targetId;
    hit->m_v3HitPos = hitPoint;
    hit->m_nHitPos = zone;
    hit->m_nDamagePct = GetDamagePct(shot, hitPoint);
    return hit;
}

// Cuts the node's ties to its shot, model and callbacks. With the callbacks gone, the Finish state
// only falls through to None on the next update and the node is not returned to a pool.
void AmmoTrajectorNode::DestroyAllData() {
    m_CallBackHit = nullptr;
    m_CallBackFinish = nullptr;
    m_ShootInfo.reset();
    m_transAmmo = {};
    m_listParticle.clear();
    m_listTrail.clear();
    m_listTrailTime.clear();
    m_eAmmoRuntimeState = AmmoRuntimeState::Finish;
}

}  // namespace Korvane::Qev::Logic::Ammo
