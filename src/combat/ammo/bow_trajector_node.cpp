/*
 * Launches an arc projectile, steps it under gravity, and ends it on a block, a monster or a fall
 * below the height limit. InitNode sets the direction, speed and gravity, and OnFixedUpdate turns
 * them into a short segment per physics step and raycasts along it. Both pass their hits to
 * HitUsableObject, which may end the flight through ReleaseTrajector and so through
 * ResetTrajector. That reset drops m_ShootInfo, so a caller looping over hits must test the state
 * after each one. The state is Running only between a successful launch and that reset.
 */
#include "combat/ammo/bow_trajector_node.h"

#include <string>
#include <utility>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/ammo/trajector_node_loader.h"
#include "combat/battle/battle_logic.h"
#include "combat/battle/shoot_mask_logic.h"
#include "combat/monster/monster_data.h"
#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_logic/monster.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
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
constexpr Engine::Vec3 kZero{0, 0, 0};
constexpr float kPercent = 100;
}  // namespace

// Called on each launch. The shot is shared with the node, so it stays alive here after the node
// has reset its own pointer, until the next launch replaces it.
void AmmoUsableObject::InitController(std::shared_ptr<const Battle::FightData> shootInfo, BowTrajectorNode* node) {
    m_ShootInfo = std::move(shootInfo);
    m_BowNode = node;
}

void BowTrajectorNode::DescribeFields(Engine::FieldList<BowTrajectorNode>& f) {
    f.Add("m_UsableObject", &BowTrajectorNode::m_UsableObject, Engine::Need::Required)
        .Add("m_LayerMask", &BowTrajectorNode::m_LayerMask, Engine::Need::Required);
}

void BowTrajectorNode::Awake() { m_transParent = &GetGameObject(); }

// Gives 0 while no loader is set, so the log lines and the mission report can call it at any time.
std::int32_t BowTrajectorNode::AmmoId() const { return m_TrajectorLoader ? m_TrajectorLoader->AmmoId() : 0; }

Engine::Vec3 BowTrajectorNode::GetShootPostion(std::int64_t srcId) {
    return AmmoTrajectorNode::ViewMuzzle(srcId,
                                         Battle::BattleLogic::GetRoleBonePosition(srcId, Common::BoneNode::ShootPoint));
}

void BowTrajectorNode::InitNode(const Engine::Vec3& targetPos, std::shared_ptr<const Battle::FightData> shootInfo) {
    // This reference stays valid after the move below, because m_ShootInfo then holds the same
    // object.
    const Battle::FightData& shot = *shootInfo;
    const Engine::Vec3 muzzle = GetShootPostion(shot.m_nSrcID);
    const Engine::Vec3 path = targetPos - muzzle;
    const float distance = glm::length(path);
    // A zero distance cannot be normalised, so an aim point exactly on the muzzle falls back to
    // the +z direction.
    m_vecDir = distance > 0 ? path / distance : Engine::Vec3{0, 0, 1};
    m_nReadyPct = static_cast<float>(shot.m_nReadyPct) / kPercent;
    m_ShootInfo = std::move(shootInfo);
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(muzzle);
    transform.LookAt(targetPos);
    m_IsHitMonsterSuc = false;
    // The model is built on the first launch only; a pooled projectile keeps its instance and
    // skips this.
    if (!m_transAmmo.Get()) MakeAmmoTrajector();
    if (!m_transAmmo.Get()) {
        DebugEx::LogError("BowTrajectorNode InitNode m_transAmmo is null, AmmoId = " + std::to_string(AmmoId()));
        // Resets rather than releases, so a launch without a model sends nothing to the mission
        // score.
        ResetTrajector();
        return;
    }
    // Each launch sets its own power: a shot that names none must not fly with the previous one's.
    m_nPower = 0;
    m_nGravitySpeedY = 0;
    // Only weapon shots carry a weapon id. For other shots the id stays 0 and serves just the
    // error text below.
    const auto* weapon = dynamic_cast<const Battle::WeaponFightData*>(m_ShootInfo.get());
    const std::int32_t weaponId = weapon ? weapon->m_nCurWeaponId : 0;
    if (weapon) {
        if (const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(weaponId)) {
            m_nGravitySpeedY = row->GravitySpeedY;
            m_nPower = row->PowerSpeed;
        } else {
            DebugEx::LogError("BowTrajectorNode InitNode has appeared unkown equipmengInfo, weaponId = " +
                              std::to_string(weaponId));
        }
    }
    // Catches three cases at once: a shot without weapon data, a weapon without an equipment row,
    // and a row whose speed is 0. Unlike the missing model above, this goes through
    // ReleaseTrajector, so a player's shot is still reported, with target type None and no monster
    // hit.
    if (m_nPower == 0) {
        DebugEx::LogError("BowTrajectorNode InitNode EquipmentInfo is powerSpeed == 0, weaponId = " +
                          std::to_string(weaponId));
        ReleaseTrajector();
        return;
    }
    if (AmmoUsableObject* usable = m_UsableObject.Get()) usable->InitController(m_ShootInfo, this);
    // Charge scales the launch speed linearly: a power of 40 at 50 percent gives 40 * 0.5 = 20
    // units per second along m_vecDir.
    m_MoveSpeed = m_vecDir * (m_nPower * m_nReadyPct);
    AmmoTrajectorNode::RestartParticles(m_listParticle);
    // Must follow SetPosition above, since each trail starts afresh from where the projectile
    // stands; earlier, it would begin at the place where the last flight ended.
    AmmoTrajectorNode::RestoreTrails(m_listTrail, m_listTrailTime);
    GetGameObject().SetActive(true);
    m_nCurTime = 0;
    // Set before the lead-in hits are handled, because the loop below takes any other state as the
    // end of the flight.
    m_eAmmoRuntimeState = AmmoRuntimeState::Running;
    m_GravitySpeed = kZero;
    // The arrow leaves the bow ahead of the eyes: what stands on the cross-hair's line short of the bow is met first.
    for (const Engine::RaycastHit& hit : AmmoTrajectorNode::LeadInHits(*m_ShootInfo, muzzle, targetPos, m_LayerMask)) {
        HitUsableObject(hit);
        if (m_eAmmoRuntimeState != AmmoRuntimeState::Running) return;
    }
}

// Builds the model under this object once. On failure it logs and leaves m_transAmmo empty, which
// is how InitNode learns of it.
void BowTrajectorNode::MakeAmmoTrajector() {
    const TrajectorNodeLoader* loader = m_TrajectorLoader;
    if (!loader || !loader->IsPreLoaded()) {
        DebugEx::LogError("BowTrajectorNode MakeAmmoTrajector, Model UnLoaded");
        return;
    }
    const Engine::Template* model = Loader::AmmoLoader::Instance().GetAmmo(loader->StrModelName());
    Engine::GameObject* instance = model ? model->Instantiate(GetTransform()) : nullptr;
    if (!instance) {
        DebugEx::LogError("BowTrajector MakeAmmoTrajector, Model Load fail: " + loader->StrModelName());
        return;
    }
    Engine::Transform& transform = instance->GetTransform();
    transform.SetLocalPositionAndRotation(kZero, Engine::Quat{1, 0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    m_transAmmo = instance;
    if (AmmoUsableObject* usable = m_UsableObject.Get()) usable->InitCollider();
    AmmoTrajectorNode::DockFlightEffect(*instance, *loader);
    // Gathered from the node's own object and after the flight effect is docked, so the effect's
    // particles and trails are restarted and hidden along with the model's.
    AmmoTrajectorNode::CollectParticles(GetGameObject(), m_listParticle);
    AmmoTrajectorNode::CollectTrails(GetGameObject(), m_listTrail, m_listTrailTime);
}

// Moves the projectile by one fixed step, then tests the segment it has just covered, so a fast
// projectile cannot skip a thin collider between two positions.
void BowTrajectorNode::OnFixedUpdate() {
    if (m_eAmmoRuntimeState != AmmoRuntimeState::Running) return;
    const float delta = Engine::Time::FixedDeltaTime();
    Engine::Transform& transform = GetTransform();
    const Engine::Vec3 from = transform.Position();
    m_nCurTime += delta;
    // Fall speed comes from the total flight time, not from adding to the last value. With gravity
    // -10 and steps of 0.02 s, the first step falls at -0.2 and drops 0.004, the second at -0.4
    // and drops 0.008 more.
    m_GravitySpeed.y = m_nCurTime * m_nGravitySpeedY;
    const Engine::Vec3 to = from + (m_MoveSpeed + m_GravitySpeed) * delta;
    // Turned before it is moved: once it stands on the end point there is no direction left to
    // look along.
    transform.LookAt(to);
    transform.SetPosition(to);
    const Engine::Vec3 step = to - from;
    const float length = glm::length(step);
    // A step of zero length has no direction, and the division below would fail.
    if (length > 0) {
        // Nearest first: what the arrow flies through must not hide what stands behind it on the same step.
        for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(from, step / length, length, m_LayerMask)) {
            HitUsableObject(hit);
            // The hit has ended the flight: m_ShootInfo is empty and the node is back in its pool.
            // Another hit would read the empty pointer, and the height check below would free the
            // node a second time.
            if (m_eAmmoRuntimeState != AmmoRuntimeState::Running) return;
        }
    }
    if (to.y < kFallOutHeight) ReleaseTrajector();
}

// Decides whether one hit ends the flight. The target type and hit flag are set before
// ReleaseTrajector, which reports them and then clears them.
void BowTrajectorNode::HitUsableObject(const Engine::RaycastHit& hit) {
    const Engine::Collider* collider = hit.m_collider.Get();
    SceneUsableObject* usable = AmmoTrajectorNode::UsableOf(collider);
    // Colliders that belong to no usable object do not stop the projectile.
    if (!usable) return;
    switch (usable->CurUsableType()) {
        case UsableType::FunBlock:
        case UsableType::Block:
            m_eTargetType = BattleTargetType::Block;
            if (m_ShootInfo->m_BattleBelongType == BattleBelongType::Weapon)
                Battle::ShootMaskLogic::GetMaskNode(m_ShootInfo->m_nAmmoID, hit.m_v3Point);
            ReleaseTrajector();
            return;
        case UsableType::Monster: {
            // An arrow stops at a dying monster too, without hurting it.
            const auto* monster = static_cast<const Monster::MonsterUsableObject*>(usable)->MonsterObj();
            const Monster::MonsterAttr* attr = monster ? monster->GetMonsterAttr().get() : nullptr;
            if (attr && !monster->IsDeathing()) {
                // A monster in the GOHOME state still gets the hit message, but the mission score
                // is told that no monster was hit.
                m_IsHitMonsterSuc = attr->CurStatus() != Common::MonsterState::GOHOME;
                m_nHitIndex = AmmoTrajectorNode::HitZoneOfName(collider->GetGameObject().Name());
                m_eTargetType = BattleTargetType::Monster;
                Battle::BattleLogic::SendShootHitMsg(*AmmoTrajectorNode::GetHitData(
                    *m_ShootInfo, BattleTargetType::Monster, attr->GUID(), hit.m_v3Point, m_nHitIndex));
            }
            // Reached for a dying monster as well; the target type is then still None, so the
            // report counts no monster hit.
            ReleaseTrajector();
            return;
        }
        default:
            return;  // players, NPCs, animals, chests and other projectiles: it flies on
    }
}

void BowTrajectorNode::ReleaseTrajector() {
    // The report must come before the reset, which clears the shot, the target type and the hit
    // flag it reads.
    if (m_ShootInfo && m_ShootInfo->m_nSrcType == BattleTargetType::Player) {
        Mission::MissionLogic::OnHitResult(AmmoId(), m_eTargetType, m_IsHitMonsterSuc);
    }
    ResetTrajector();
}

// Puts back the values the next launch expects. InitNode does not set m_eTargetType itself, so
// without the clearing here a reused projectile could report the previous target.
void BowTrajectorNode::ResetTrajector() {
    m_eAmmoRuntimeState = AmmoRuntimeState::None;
    GetGameObject().SetActive(false);
    AmmoTrajectorNode::HideTrails(m_listTrail);
    // The fields below are still written after the hand-back, which relies on the pool keeping the
    // object alive.
    AmmoTrajectorLogic::FreeBowTrajectorNode(*this);
    m_nCurTime = 0;
    m_GravitySpeed = kZero;
    m_eTargetType = BattleTargetType::None;
    m_nGravitySpeedY = 0;
    m_IsHitMonsterSuc = false;
    m_ShootInfo.reset();
}

QEV_REGISTER_COMPONENT(AmmoUsableObject)
QEV_REGISTER_COMPONENT(BowTrajectorNode)

}  // namespace Korvane::Qev::Logic::Ammo
