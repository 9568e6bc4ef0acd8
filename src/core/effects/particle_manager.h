// A pool of particle effect instances by effect name. Short effects (muzzle flashes, hits, block breaking,
// buffs, markers) are instantiated once from the effect loader's templates and reused: free instances wait,
// inactive, under the persistent "AllEffects" object; handed-out ones are active wherever their user put them.
// The manager counts loads per name and destroys every instance of an effect when its last load is undone.
// Three small components complete it. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/callback.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic {

class ParticleManager {
public:
    static constexpr std::string_view PARENT_NAME = "AllEffects";

    static ParticleManager& Instance();

    /// Asks the loader for the effect (callback once it is ready, at once when it already is) and counts one
    /// load now.
    void LoadEffectAsync(const std::string& effectName, Common::Callback<std::string> callBack);
    /// Steps the loader's load once a frame until it ends, then counts one load.
    Engine::Task<> LoadEffectSync(std::string effectName);
    /// The oldest free instance of the name, or a new one from the loaded template; active. Null when the
    /// template is not loaded. The two flags only shape a new instance.
    Engine::ParticleSystem* GetEffect(const std::string& effectName, bool isNeedNew = false, bool isAutoRemove = true);
    /// Takes back an instance handed out under the name; anything else is ignored.
    void RemoveEffectObject(const std::string& effectName, Engine::ParticleSystem* instance);
    /// Undoes one load. The last one, once the loader no longer holds the template, destroys every instance of
    /// the name, free and used.
    void UnloadEffect(const std::string& effectName, const Common::Callback<std::string>& callBack = {});

    std::size_t FreeCount(std::string_view effectName) const;
    std::size_t UsedCount(std::string_view effectName) const;
    std::int32_t LoadCount(std::string_view effectName) const;
    Engine::GameObject* Parent() const { return m_ParentTran.Get(); }
    /// Forgets every table (tests; the run keeps them).
    void Reset();

private:
    ParticleManager() = default;
    Engine::Transform& ParentTransform();

    Engine::Ref<Engine::GameObject> m_ParentTran;
    std::map<std::string, std::deque<Engine::Ref<Engine::ParticleSystem>>, std::less<>> m_AllEffectQueueDic;
    std::map<std::string, std::map<std::uint64_t, Engine::Ref<Engine::ParticleSystem>>, std::less<>> m_UsedEffectDic;
    std::map<std::string, std::int32_t, std::less<>> m_LoadedEffectTimes;
};

/// Returns a one-shot effect to the pool once every particle system under it has stopped.
class ParticleAutoDestruction : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<ParticleAutoDestruction>&) {}
    const std::string& EffectName() const { return m_EffectName; }
    void SetEffectName(std::string name) { m_EffectName = std::move(name); }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_ParticleSystems;
    Engine::Ref<Engine::ParticleSystem> m_MainParticle;
    std::string m_EffectName;
    bool m_AllStopped = true;
};

/// Forces one drawing order on every active particle renderer under its object, every frame.
class ParticleOrder : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<ParticleOrder>& f);

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    std::int32_t m_nOrder = 0;
};

/// Scales an effect with its object: the start size, speed, rotation and gravity of every system under it
/// become their values found on the first frame times the object's local x scale.
class ParticleScale : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<ParticleScale>& f);
    void ScaleBy(float scale);

protected:
    void Start() override;
    void Update() override;

private:
    bool m_isUpdate = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_arrParticles;
    std::size_t m_nParticlesCount = 0;
    std::vector<float> m_arrOldStartSize;
    std::vector<float> m_arrOldStartSpeed;
    std::vector<float> m_arrOldStartRotation;
    std::vector<float> m_arrOldgravityModifier;
};

}  // namespace Korvane::Qev::Logic
