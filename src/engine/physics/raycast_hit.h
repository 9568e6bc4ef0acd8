// The records physics queries take and give: what a probe may see, and what it hit.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math/math.h"
#include "engine/scene/game_object.h"  // scene.h needs GameObject complete
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {

class Collider;
class Rigidbody;

/// Whether a probe sees triggers; Default follows Physics::QueriesHitTriggers.
enum class TriggerInteraction : std::uint8_t { Default, Ignore, Collide };

/// What a probe may see: colliders on the masked layers, triggers as asked, and none of those it is told to
/// ignore (typically the caster's own).
struct QueryFilter {
    std::uint32_t m_nLayerMask = Layers::ALL;
    TriggerInteraction m_triggers = TriggerInteraction::Default;
    std::span<const Collider* const> m_ignore;
    /// Every collider of this body is ignored.
    const Rigidbody* m_ignoreBody = nullptr;
};

struct RaycastHit {
    Vec3 m_v3Point{0, 0, 0};
    /// The surface normal at the point; for meshes the face normal, turned towards the probe.
    Vec3 m_v3Normal{0, 0, 0};
    /// From the probe's origin along its direction, in metres.
    float m_fDistance = 0;
    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
    /// The triangle hit on a mesh collider, else -1.
    std::int32_t m_nTriangleIndex = -1;
};

}  // namespace Korvane::Engine
