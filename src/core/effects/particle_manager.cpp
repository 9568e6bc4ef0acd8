/*
 * Moves effect instances between two tables, free and used, both keyed by effect name. GetEffect
 * takes from the free queue or instantiates, then records the instance as used by its id;
 * RemoveEffectObject moves it back, called by a user or by ParticleAutoDestruction when the
 * particles stop. A separate count per name, raised by the loads and lowered by UnloadEffect,
 * decides when both tables are emptied of that name. The ordering and scaling components work on
 * the particle systems under their own object and do not touch the pool.
 */
#include "core/effects/particle_manager.h"

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/scene/transform.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic {
using Common::DebugEx;
using Engine::ParticleSystem;
using Engine::Ref;

namespace {
constexpr std::int32_t CODE_NO_TEMPLATE = 1024103;
constexpr std::int32_t CODE_SAME_INSTANCE = 3024105;
constexpr std::int32_t CODE_FREE_MISSING = 3024101;
constexpr std::int32_t CODE_USED_MISSING = 3024102;
}  // namespace

ParticleManager& ParticleManager::Instance() {
    static ParticleManager instance;
    return instance;
}

Engine::Transform& ParticleManager::ParentTransform() {
    // Created on first use and kept across scene loads, so free instances parented to it survive a
    // scene change. After Reset the next call makes a new one.
    if (!m_ParentTran) {
        auto& go = Engine::GameObject::Create(std::string(PARENT_NAME));
        Engine::GameObject::DontDestroyOnLoad(go);
        m_ParentTran = Ref<Engine::GameObject>(&go);
    }
    return m_ParentTran->GetTransform();
}

void ParticleManager::LoadEffectAsync(const std::string& effectName, Common::Callback<std::string> callBack) {
    Loader::EffectLoader::Instance().LoadEffectAsync(effectName, std::move(callBack));
    // Counted when requested, without waiting for the callback, so each call needs its own
    // UnloadEffect.
    ++m_LoadedEffectTimes[effectName];
}

// The name is taken by value because the coroutine uses it again after suspending, when a caller's
// string could be gone. The count rises only after the last step, so LoadCount does not show a
// load still in progress.
Engine::Task<> ParticleManager::LoadEffectSync(std::string effectName) {
    auto load = Loader::EffectLoader::Instance().LoadEffectSync(effectName);
    while (load.Step()) co_await Engine::NextFrame{};
    ++m_LoadedEffectTimes[effectName];
}

ParticleSystem* ParticleManager::GetEffect(const std::string& effectName, bool isNeedNew, bool isAutoRemove) {
    ParticleSystem* instance = nullptr;
    if (auto it = m_AllEffectQueueDic.find(effectName); it != m_AllEffectQueueDic.end()) {
        // A queue in the table is never empty: the return path adds to it at once and the line
        // below erases it when drained. That is what makes front() valid here. If the instance
        // behind the reference has been destroyed, the pointer is null and a new one is made
        // instead.
        instance = it->second.front().Get();
        it->second.pop_front();
        if (it->second.empty()) m_AllEffectQueueDic.erase(it);
    }
    if (instance == nullptr) {
        const Engine::Template* tmpl = Loader::EffectLoader::Instance().GetEffect(effectName);
        if (tmpl == nullptr) {
            DebugEx::Log("ParticleLoader GetEffect can't find the Asset " + effectName, CODE_NO_TEMPLATE);
            return nullptr;
        }
        Engine::GameObject* go = tmpl->Instantiate(ParentTransform());
        instance = go ? go->GetComponent<ParticleSystem>() : nullptr;
        if (instance == nullptr) {
            DebugEx::Log("ParticleLoader GetEffect can't find the Asset " + effectName, CODE_NO_TEMPLATE);
            // An object without a particle system on it cannot be pooled, so it is destroyed
            // rather than left under the parent.
            if (go) Engine::GameObject::Destroy(*go);
            return nullptr;
        }
        // A looping effect does not stop by itself, so it gets no auto-return and its user must
        // hand it back. A reused instance keeps the setup it was created with, whatever flags are
        // passed now.
        if (!instance->Main().m_bLooping && isAutoRemove)
            go->AddComponent<ParticleAutoDestruction>().SetEffectName(effectName);
        // A copy of its own, so later colour or property changes touch this instance alone.
        if (isNeedNew) instance->MaterialInstance();
    }
    auto& used = m_UsedEffectDic[effectName];
    const std::uint64_t id = instance->InstanceId();
    // An id already in the used table is logged and its entry kept; the instance is still
    // activated and returned.
    if (used.contains(id))
        DebugEx::LogError(fmt::format("EffectLoader GetEffect has the same object instance id {}__{}", effectName, id),
                          CODE_SAME_INSTANCE);
    else
        used.emplace(id, Ref<ParticleSystem>(instance));
    instance->GetGameObject().SetActive(true);
    return instance;
}

void ParticleManager::RemoveEffectObject(const std::string& effectName, ParticleSystem* instance) {
    if (instance == nullptr) return;
    const auto used = m_UsedEffectDic.find(effectName);
    if (used == m_UsedEffectDic.end()) return;
    const auto entry = used->second.find(instance->InstanceId());
    // Finding the used entry is what prevents a double return: a second call for the same instance
    // stops here, so it cannot enter the free queue twice and be handed to two users.
    if (entry == used->second.end()) return;
    m_AllEffectQueueDic[effectName].emplace_back(instance);
    instance->GetTransform().SetParent(&ParentTransform());
    instance->GetGameObject().SetActive(false);
    used->second.erase(entry);
}

void ParticleManager::UnloadEffect(const std::string& effectName, const Common::Callback<std::string>& callBack) {
    Loader::EffectLoader::Instance().UnloadEffect(effectName, callBack);
    bool last = true;
    if (auto it = m_LoadedEffectTimes.find(effectName); it != m_LoadedEffectTimes.end()) {
        // With two loads counted, the first unload leaves 1 and keeps the instances; the second
        // reaches 0 and drops the entry. A name with no count is treated as the last load.
        if (--it->second > 0)
            last = false;
        else
            m_LoadedEffectTimes.erase(it);
    }
    // The loader was told first, so this asks whether it still holds the template after that
    // release. If it does, the instances stay.
    if (!last || Loader::EffectLoader::Instance().GetEffect(effectName) != nullptr) return;
    if (auto it = m_AllEffectQueueDic.find(effectName); it != m_AllEffectQueueDic.end()) {
        for (auto& free : it->second) {
            if (auto* ps = free.Get())
                Engine::GameObject::Destroy(ps->GetGameObject());
            else
                DebugEx::LogError("ParticleManager UnloadEffect, m_AllEffectQueueDic itor.Current can not be null.",
                                  CODE_FREE_MISSING);
        }
        m_AllEffectQueueDic.erase(it);
    }
    if (auto it = m_UsedEffectDic.find(effectName); it != m_UsedEffectDic.end()) {
        // Handed-out instances are destroyed as well, so a pointer from GetEffect must not be used
        // after the last unload.
        for (auto& [id, used] : it->second) {
            if (auto* ps = used.Get())
                Engine::GameObject::Destroy(ps->GetGameObject());
            else
                DebugEx::LogError(
                    "ParticleManager UnloadEffect, m_UsedEffectDic itor.Current can not be null,effectName = " +
                        effectName,
                    CODE_USED_MISSING);
        }
        m_UsedEffectDic.erase(it);
    }
}

std::size_t ParticleManager::FreeCount(std::string_view effectName) const {
    // The tables use a transparent comparator, so a string_view is looked up without building a
    // string.
    const auto it = m_AllEffectQueueDic.find(effectName);
    return it == m_AllEffectQueueDic.end() ? 0 : it->second.size();
}

std::size_t ParticleManager::UsedCount(std::string_view effectName) const {
    const auto it = m_UsedEffectDic.find(effectName);
    return it == m_UsedEffectDic.end() ? 0 : it->second.size();
}

std::int32_t ParticleManager::LoadCount(std::string_view effectName) const {
    const auto it = m_LoadedEffectTimes.find(effectName);
    return it == m_LoadedEffectTimes.end() ? 0 : it->second;
}

// Destroys no object; it only drops the references and counts.
void ParticleManager::Reset() {
    m_AllEffectQueueDic.clear();
    m_UsedEffectDic.clear();
    m_LoadedEffectTimes.clear();
    m_ParentTran = nullptr;
}

void ParticleAutoDestruction::Start() {
    for (auto* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) m_ParticleSystems.emplace_back(ps);
    m_MainParticle = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
}

void ParticleAutoDestruction::Update() {
    // Starts from true on every frame, so one system still running is enough to wait. Destroyed
    // systems are skipped and count as stopped.
    m_AllStopped = true;
    for (const auto& ps : m_ParticleSystems)
        if (ps && !ps->IsStopped()) m_AllStopped = false;
    // Repeated calls are harmless, because the manager ignores an instance that is no longer
    // marked as used.
    if (m_AllStopped) ParticleManager::Instance().RemoveEffectObject(m_EffectName, m_MainParticle.Get());
}

void ParticleOrder::DescribeFields(Engine::FieldList<ParticleOrder>& f) { f.Add("m_nOrder", &ParticleOrder::m_nOrder); }

void ParticleOrder::Apply() {
    // The systems are gathered anew on each call, so children added later get the order too.
    for (auto* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(false))
        if (ps->Enabled()) ps->SetSortingOrder(m_nOrder);
}

void ParticleScale::DescribeFields(Engine::FieldList<ParticleScale>& f) {
    f.Add("m_isUpdate", &ParticleScale::m_isUpdate);
}

void ParticleScale::Start() {
    // The five vectors run in parallel: index i means the same system in all of them, so they must
    // grow together.
    for (auto* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        m_arrParticles.emplace_back(ps);
        m_arrOldStartSize.push_back(ps->Main().m_fStartSizeMultiplier);
        m_arrOldStartSpeed.push_back(ps->Main().m_fStartSpeedMultiplier);
        m_arrOldStartRotation.push_back(ps->Main().m_fStartRotationMultiplier);
        m_arrOldgravityModifier.push_back(ps->Main().m_fGravityModifierMultiplier);
    }
    m_nParticlesCount = m_arrParticles.size();
    if (m_nParticlesCount > 0) ScaleBy(GetTransform().LocalScale().x);
}

// Multiplies the stored originals, not the present values, so repeated calls do not compound: a
// start size of 2 at scale 0.5 gives 1 however often it is applied, and scale 3 then gives 6.
// Before Start the count is 0 and nothing happens.
void ParticleScale::ScaleBy(float scale) {
    for (std::size_t i = 0; i < m_nParticlesCount; ++i) {
        auto* ps = m_arrParticles[i].Get();
        if (ps == nullptr) continue;
        ps->Main().m_fStartSizeMultiplier = m_arrOldStartSize[i] * scale;
        ps->Main().m_fStartSpeedMultiplier = m_arrOldStartSpeed[i] * scale;
        ps->Main().m_fStartRotationMultiplier = m_arrOldStartRotation[i] * scale;
        ps->Main().m_fGravityModifierMultiplier = m_arrOldgravityModifier[i] * scale;
    }
}

void ParticleScale::Update() {
    // With the flag set, the object's x scale is applied again each frame and replaces a scale
    // passed to ScaleBy from outside.
    if (m_isUpdate) ScaleBy(GetTransform().LocalScale().x);
}

QEV_REGISTER_COMPONENT(ParticleAutoDestruction)
QEV_REGISTER_COMPONENT(ParticleOrder)
QEV_REGISTER_COMPONENT(ParticleScale)

}  // namespace Korvane::Qev::Logic
