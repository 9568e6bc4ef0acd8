/*
 * Plays a skill's muzzle, charge and blast particles on pooled instances fixed to the monster's
 * shoot point. Each effect set moves through three stages: PreLoadEffectSync names and loads the
 * effects, the play methods take an instance and restart it, and ReleaseEffect returns instances
 * and loads. A play before the preload has finished is ignored. The three effects share the same
 * code through Slot, which points at the name, load flag and held instance of one of them. The
 * controller only finds the set for a skill id and forwards the call.
 */
#include "combat/monster_effect/monster_effect.h"

#include <utility>

#include "core/effects/particle_manager.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

using Common::DebugEx;

/// While a set holds an instance, an auto-return component it may carry from an earlier user stays off, so the
/// instance cannot go back to the pool under the set; it is switched on again when the set hands it back.
void SetAutoReturn(Engine::ParticleSystem& instance, bool enabled) {
    if (auto* autoReturn = instance.GetGameObject().GetComponent<ParticleAutoDestruction>())
        autoReturn->SetEnabled(enabled);
}

}  // namespace

// MonsterEffect

MonsterEffect::MonsterEffect(const Data::Monster::MonsterSkillInfo* skill, const MonsterItem* item) {
    if (skill) m_SkillInfo = *skill;
    if (item) {
        // The shoot point and the lines are taken once, here. A set made before the body has its
        // shoot point keeps a null one, and its plays do nothing.
        m_TransShootPoint = item->TransShootPoint();
        m_CloseAttackPos = item->GetCloseAttackPos();
    }
}

Engine::ParticleSystem* MonsterEffect::MuzzleEffect() const { return m_psMuzzleEffect.Get(); }
Engine::ParticleSystem* MonsterEffect::StorageEffect() const { return m_psStorageEffect.Get(); }
Engine::ParticleSystem* MonsterEffect::BoomEffect() const { return m_psBoomEffect.Get(); }

void MonsterEffect::FilterFireEffect() {
    // Clearing first means that a missing skill or ammunition row leaves empty names, which the
    // preload skips and Play ignores.
    m_strMuzzleEffect.clear();
    m_strStorageEffect.clear();
    m_strBoomEffect.clear();
    if (!m_SkillInfo) {
        DebugEx::LogError("PlayerFireEffectController FilterFireEffect, m_RoleItem == null", kCodeNoSkillRow);
        return;
    }
    m_strMuzzleEffect = m_SkillInfo->StrAttackEffect;
    m_strBoomEffect = m_SkillInfo->BoomEffect;
    if (const auto* ammo = Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(m_SkillInfo->AmmoID))
        m_strStorageEffect = ammo->StrStorageEffect;
}

Engine::Task<> MonsterEffect::PreLoadEffectSync() {
    if (m_isPreLoadFinish) co_return;
    FilterFireEffect();
    ParticleManager& particles = ParticleManager::Instance();
    for (const Slot& slot : {Muzzle(), Storage(), Boom()}) {
        if (slot.m_name->empty()) continue;
        // A copy: the release may clear the name while the load is still stepping.
        const std::string name = *slot.m_name;
        // The slot is marked as loaded only after this wait, and ReleaseEffect unloads marked
        // slots only, so loads and unloads stay paired.
        co_await particles.LoadEffectSync(name);
        *slot.m_loaded = true;
    }
    m_isPreLoadFinish = true;
}

void MonsterEffect::Play(const Slot& slot, bool logMissing) {
    Engine::GameObject* point = m_TransShootPoint.Get();
    if (!m_isPreLoadFinish || !point || slot.m_name->empty()) return;
    // A held instance is simply restarted; the pool is asked only when the slot is empty, at the
    // first play or after GiveBack.
    Engine::ParticleSystem* instance = slot.m_held->Get();
    if (!instance) {
        instance = ParticleManager::Instance().GetEffect(*slot.m_name, false, false);
        if (!instance) {
            if (logMissing)
                DebugEx::LogError("MonsterEffectController PlayFireEffect GetEffect is null, " + *slot.m_name);
            return;
        }
        SetAutoReturn(*instance, false);
        *slot.m_held = instance;
        Engine::GameObject& object = instance->GetGameObject();
        object.SetLayerRecursive(static_cast<int>(m_GameLayer));
        Engine::Transform& transform = object.GetTransform();
        Engine::Transform& shoot = point->GetTransform();
        // Parenting makes the effect follow the shoot point from now on; the world rotation and
        // position set afterwards put it exactly on that point to begin with.
        transform.SetParent(&shoot);
        transform.SetRotation(shoot.Rotation());
        transform.SetPosition(shoot.Position());
    }
    // Stopping first lets a replay start over even when the previous run is still going.
    instance->Stop();
    instance->Play();
}

void MonsterEffect::PlayFireEffect() { Play(Muzzle(), true); }
void MonsterEffect::PlayStorageEffect() { Play(Storage(), false); }
void MonsterEffect::PlayBoomEffect() { Play(Boom(), false); }

void MonsterEffect::GiveBack(const Slot& slot) {
    // The pointer is read before the slot is emptied, since it is still needed for the return to
    // the pool. An empty slot ends here, so a second call has no effect.
    Engine::ParticleSystem* instance = slot.m_held->Get();
    *slot.m_held = nullptr;
    if (!instance) return;
    SetAutoReturn(*instance, true);
    ParticleManager::Instance().RemoveEffectObject(*slot.m_name, instance);
}

void MonsterEffect::StopStorageEffect() {
    if (!m_psStorageEffect.Get() || m_strStorageEffect.empty()) return;
    GiveBack(Storage());
}

void MonsterEffect::ReleaseEffect() {
    ParticleManager& particles = ParticleManager::Instance();
    for (const Slot& slot : {Muzzle(), Storage(), Boom()}) {
        // The instance goes back before the load is given up and before the name is cleared,
        // because GiveBack passes that name to the pool.
        GiveBack(slot);
        if (!slot.m_name->empty() && *slot.m_loaded) particles.UnloadEffect(*slot.m_name);
        *slot.m_loaded = false;
        slot.m_name->clear();
    }
    m_isPreLoadFinish = false;
    m_TransShootPoint = nullptr;
    m_CloseAttackPos.clear();
}

// MonsterEffectController

void MonsterEffectController::InitMonsterFireEffectController(
    const MonsterItem* item, const Data::Monster::MonsterSkillInfo* normal,
    const std::vector<const Data::Monster::MonsterSkillInfo*>& skills) {
    // Released sets keep their skill rows. If the normal row is null or the list is empty, the old
    // sets stay and are still found by id, but without names or a shoot point they play nothing.
    ReleaseEffect();
    if (normal) m_NormalSkill = std::make_unique<MonsterEffect>(normal, item);
    if (skills.empty()) return;
    std::vector<std::unique_ptr<MonsterEffect>> sets;
    sets.reserve(skills.size());
    for (const Data::Monster::MonsterSkillInfo* skill : skills)
        sets.push_back(std::make_unique<MonsterEffect>(skill, item));
    // The new list is complete before it replaces the old one, whose sets were already released
    // above.
    m_SkillList = std::move(sets);
}

Engine::Task<> MonsterEffectController::PreLoadEffectSync() {
    // Sets load one after another, so a later skill becomes playable only after all the earlier
    // ones have finished.
    if (m_NormalSkill) co_await m_NormalSkill->PreLoadEffectSync();
    if (!m_SkillList) co_return;
    for (std::size_t i = 0; m_SkillList && i < m_SkillList->size(); ++i)
        co_await (*m_SkillList)[i]->PreLoadEffectSync();
}

MonsterEffect* MonsterEffectController::GetSkillEffectById(std::int32_t skillId) const {
    if (m_NormalSkill && m_NormalSkill->SkillId() == skillId) return m_NormalSkill.get();
    if (m_SkillList)
        for (const std::unique_ptr<MonsterEffect>& set : *m_SkillList)
            if (set->SkillId() == skillId) return set.get();
    return nullptr;
}

void MonsterEffectController::PlayFireEffect(std::int32_t skillId) {
    if (MonsterEffect* set = GetSkillEffectById(skillId)) set->PlayFireEffect();
}

void MonsterEffectController::PlayStorageEffect(std::int32_t skillId) {
    if (MonsterEffect* set = GetSkillEffectById(skillId)) set->PlayStorageEffect();
}

void MonsterEffectController::PlayBoomEffect(std::int32_t skillId) {
    if (MonsterEffect* set = GetSkillEffectById(skillId)) set->PlayBoomEffect();
}

void MonsterEffectController::ReleaseEffect() {
    if (m_NormalSkill) m_NormalSkill->ReleaseEffect();
    if (m_SkillList)
        for (const std::unique_ptr<MonsterEffect>& set : *m_SkillList) set->ReleaseEffect();
}

QEV_REGISTER_COMPONENT(MonsterEffectController)

}  // namespace Korvane::Qev::Logic::Monster
