// The physics constants of one movement controller: drags, the extra forces of flight and falling, the probes'
// shell and the step and edge limits. A plain record, one per controller, made by the controller itself.
#pragma once

namespace Korvane::Qev::Logic::Player::Movement {

struct MovementSetting {
    /// Stick-to-ground distance; kept with the others though no step reads it.
    float m_StickToGroundHelperDistance = 0.5f;
    /// Rigid-body drag on the ground when not jumping, per second.
    float m_GroundFriction = 10;
    /// Drag while jumping, and while falling faster than 1.2 per second.
    float m_JumpFriction = 10;
    /// Drag while flying, floating or mounted with a vertical input.
    float m_AirFriction = 3;
    /// Impulse per check for a vertical input while flying, floating or mounted.
    float m_AirUpDownForce = 3;
    /// Extra downward impulse per check while falling faster than 1.2 per second.
    float m_FallDownForce = 15;
    /// Fraction by which the probes shrink the capsule.
    float m_ShellOffset = 0.1f;
    /// The highest rise climbed without jumping, in blocks.
    float m_MaxStepOffset = 0.5f;
    /// A rise at or below this is no step.
    float m_MinStepOffset = 0.01f;
    /// Upward impulse that lifts the body onto a step.
    float m_StepForce = 18;
    /// Radius and reach of the edge probe.
    float m_TerrainEdgeOffset = 0.3f;
};

}  // namespace Korvane::Qev::Logic::Player::Movement
