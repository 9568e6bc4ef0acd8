// The assets one kind of ammunition needs to fly and to hit: TrajectorNodeLoader preloads the projectile model,
// its flight effect and its hit effect, once per ammunition id; BeAttackEffectInfo is one hit effect playing at a
// point, taken from the particle pool on first play and kept for reuse. The projectile logic owns both.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {
class ParticleSystem;
}

namespace Korvane::Qev::Logic::Ammo {

class TrajectorNodeLoader {
public:
    explicit TrajectorNodeLoader(std::int32_t ammoId) : m_nAmmoID(ammoId) {}

    /// Loads the model, flight effect and hit effect bundles of the ammunition row; a flag per asset.
    Engine::Task<> LoadAmmoModelSync();
    /// Drops the references the load took; every flag is cleared.
    void UnLoadAmmo();

    bool IsPreLoaded() const { return m_isLoadModelFinish && m_isLoadEffectFinish && m_isloadEffectHitFinish; }
    std::int32_t AmmoId() const { return m_nAmmoID; }
    const std::string& StrModelName() const { return m_strModelName; }
    const std::string& StrEffectName() const { return m_strEffectName; }
    const std::string& StrEffectHitName() const { return m_strEffectHitName; }

private:
    std::string m_strModelName;
    std::string m_strEffectName;     // flight effect; may be empty
    std::string m_strEffectHitName;  // hit effect; may be empty
    std::int32_t m_nAmmoID = 0;
    bool m_isLoadModelFinish = false;
    bool m_isLoadEffectFinish = false;     // also set when no flight effect is named
    bool m_isloadEffectHitFinish = false;  // also set when no hit effect is named
};

}  // namespace Korvane::Qev::Logic::Ammo

namespace Korvane::Qev::Logic::Battle {

class BeAttackEffectInfo {
public:
    explicit BeAttackEffectInfo(const Ammo::TrajectorNodeLoader& loader) : m_Loader(&loader) {}

    /// Plays the hit effect at the point, when the loader has its assets.
    void Play(const Engine::Vec3& point);
    /// Stops and hides the instance.
    void Stop();
    /// Stops it and gives the instance back to the particle pool.
    void Release();

    bool IsStop() const;
    std::int32_t AmmoID() const { return m_Loader->AmmoId(); }
    const Engine::Vec3& EffectDock() const { return m_v3EffectDock; }
    Engine::ParticleSystem* Instance() const;

private:
    void PlayEffect();

    const Ammo::TrajectorNodeLoader* m_Loader;  // the logic keeps loaders for the whole run
    Engine::Vec3 m_v3EffectDock{0, 0, 0};
    Engine::Ref<Engine::ParticleSystem> m_ps;  // the particle pool's instance, lent until Release
    bool m_isStop = false;
};

}  // namespace Korvane::Qev::Logic::Battle
