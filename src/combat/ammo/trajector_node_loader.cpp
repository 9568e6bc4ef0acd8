/*
 * Loads and unloads the assets of one ammunition row, and plays its hit effect from a pooled
 * particle system. LoadAmmoModelSync copies the asset names from the row and raises one flag per
 * asset; BeAttackEffectInfo::Play does nothing until all of them are up. The effect instance is
 * fetched on the first play, reused by later ones, and handed back by Release under the loader's
 * hit effect name.
 */
#include "combat/ammo/trajector_node_loader.h"

#include <string>

#include "core/common/game_func.h"
#include "core/effects/particle_manager.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "resources/data/static_data.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic::Ammo {

using Common::DebugEx;

// Awaits the assets one after another, with the model last. A missing row or an empty model name
// ends the load early with no flag raised, so IsPreLoaded stays false and nothing can be launched
// or played from this loader.
Engine::Task<> TrajectorNodeLoader::LoadAmmoModelSync() {
    const auto* row = Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(m_nAmmoID);
    if (!row) {
        DebugEx::LogError("BaseTrajectorNode InitAmmoModel, AmmunitionInfo can not be null . " +
                          std::to_string(m_nAmmoID));
        co_return;
    }
    m_strModelName = row->StrAmmunitionModel;
    m_strEffectName = row->StrAmmunitionEffect;
    m_strEffectHitName = row->StrHitEffect;
    if (m_strModelName.empty()) co_return;
    if (!m_strEffectName.empty()) co_await Loader::EffectLoader::Instance().LoadEffectSync(m_strEffectName);
    // Raised even when the row names no effect; otherwise ammunition without one would never count
    // as preloaded.
    m_isLoadEffectFinish = true;
    if (!m_strEffectHitName.empty()) co_await Loader::EffectLoader::Instance().LoadEffectSync(m_strEffectHitName);
    m_isloadEffectHitFinish = true;
    co_await Loader::AmmoLoader::Instance().LoadAmmoSync(m_strModelName);
    m_isLoadModelFinish = true;
}

void TrajectorNodeLoader::UnLoadAmmo() {
    // An empty model name means the load returned before taking any reference, so there is nothing
    // to give back.
    if (!m_strModelName.empty()) {
        if (!m_strEffectName.empty()) Loader::EffectLoader::Instance().UnloadEffect(m_strEffectName);
        if (!m_strEffectHitName.empty()) Loader::EffectLoader::Instance().UnloadEffect(m_strEffectHitName);
        Loader::AmmoLoader::Instance().UnloadAmmo(m_strModelName);
    }
    // Only the flags are cleared. The names stay, so a hit effect can still be returned to the
    // particle pool after the unload.
    m_isLoadModelFinish = false;
    m_isLoadEffectFinish = false;
    m_isloadEffectHitFinish = false;
}

}  // namespace Korvane::Qev::Logic::Ammo

namespace Korvane::Qev::Logic::Battle {

using Common::DebugEx;

Engine::ParticleSystem* BeAttackEffectInfo::Instance() const { return m_ps.Get(); }

// True after Release, or once the instance has finished playing by itself. Before an instance has
// been fetched the answer is false.
bool BeAttackEffectInfo::IsStop() const {
    if (m_isStop) return true;
    const Engine::ParticleSystem* ps = m_ps.Get();
    if (!ps) return false;
    return !ps->IsPlaying();
}

void BeAttackEffectInfo::Play(const Engine::Vec3& point) {
    if (!m_Loader->IsPreLoaded()) return;
    m_isStop = false;
    m_v3EffectDock = point;
    PlayEffect();
}

void BeAttackEffectInfo::PlayEffect() {
    Engine::ParticleSystem* ps = m_ps.Get();
    // Fetched once and kept in m_ps, so the layer is also set only once per instance.
    if (!ps) {
        ps = ParticleManager::Instance().GetEffect(m_Loader->StrEffectHitName(), false, false);
        if (!ps) {
            DebugEx::LogError("BeAttackEffectInfo OnCallBackLoadFinish getEffect is null, m_strEffectName =" +
                              m_Loader->StrEffectHitName());
            return;
        }
        m_ps = ps;
        Common::GameFunc::SetLayer(ps->GetGameObject(), Common::GameLayer::Player, true);
    }
    Engine::Transform& transform = ps->GetTransform();
    transform.SetLocalPosition(m_v3EffectDock);
    transform.SetLocalRotation(Engine::Quat{1, 0, 0, 0});
    // Stop hides the object, so a replay has to show it again.
    ps->GetGameObject().SetActive(true);
    // A reused instance may still be playing an earlier hit, so it is stopped before it is started
    // at the new point.
    ps->Stop();
    ps->Play();
}

void BeAttackEffectInfo::Stop() {
    Engine::ParticleSystem* ps = m_ps.Get();
    if (!ps) return;
    ps->Stop();
    ps->GetGameObject().SetActive(false);
}

void BeAttackEffectInfo::Release() {
    // Has to run while m_ps is still set, so that the instance goes back to the pool stopped and
    // hidden.
    Stop();
    if (!m_Loader->StrEffectHitName().empty()) {
        if (Engine::ParticleSystem* ps = m_ps.Get())
            ParticleManager::Instance().RemoveEffectObject(m_Loader->StrEffectHitName(), ps);
    }
    // With the reference empty, a later Play fetches a new instance instead of driving one the
    // pool has taken back.
    m_ps = {};
    m_isStop = true;
}

}  // namespace Korvane::Qev::Logic::Battle
