/*
 * Keeps a list of effects and steps each enabled one with the frame's delta time, logging a
 * standard exception from one so the others still run. Add ignores an effect already listed, and
 * Remove blanks its entry for the end of the pass to erase.
 */
#include "engine/particles/particle_simulation.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"

namespace Korvane::Engine {

void ParticleSimulation::Add(ParticleSystem& system) {
    const Ref<ParticleSystem> ref(&system);
    if (std::find(m_systems.begin(), m_systems.end(), ref) == m_systems.end()) m_systems.push_back(ref);
}

void ParticleSimulation::Remove(const ParticleSystem& system) {
    // A null entry keeps the list steady during a pass; it is compacted afterwards.
    for (auto& ref : m_systems)
        if (ref.Get() == &system) ref.Reset();
}

void ParticleSimulation::OnLateFrame() {
    const float dt = Time::DeltaTime();
    // Effects added by a Step land past n and wait for the next frame; indexing survives the
    // vector growing meanwhile.
    const std::size_t n = m_systems.size();
    for (std::size_t i = 0; i < n; ++i) {
        ParticleSystem* system = m_systems[i].Get();
        if (!system || !system->IsActiveAndEnabled()) continue;
        try {
            system->Step(dt);
        } catch (const std::exception& e) {
            Log::Exception(system->GetGameObject().GetTransform().Path(), e.what());
        }
    }
    std::erase_if(m_systems, [](const Ref<ParticleSystem>& ref) { return !ref; });
}

}  // namespace Korvane::Engine
