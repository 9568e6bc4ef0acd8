// Steps every enabled particle effect once a frame, after LateUpdate, in the order they were enabled.
// The runtime owns it; effects enter it when enabled or played and leave it when disabled or destroyed.
#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
public:
    void OnLateFrame() override;

    void Add(ParticleSystem& system);
    void Remove(const ParticleSystem& system);

private:
    std::vector<Ref<ParticleSystem>> m_systems;
};

}  // namespace Korvane::Engine
