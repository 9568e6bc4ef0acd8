// Sets a monster's body on screen as the monster's movement controller would, for the sample scene of the
// monsters: on the object that holds the body, it makes the monster's record from its table row and starts the
// monster's animation with the statuses the controller writes while the monster patrols or chases, standing or
// walking on the ground. A component of a fixture scene's object; nothing in the game places it.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::Monster {

class MonsterShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<MonsterShowcase>& f) {
        f.Add("m_MonsterId", &MonsterShowcase::m_nMonsterId, Engine::Need::Required)
            .Add("m_bWalk", &MonsterShowcase::m_bWalk)
            .Add("m_bFight", &MonsterShowcase::m_bFight);
    }

    /// The monster's row in the monster table.
    std::int32_t m_nMonsterId = 0;
    /// Walking rather than standing.
    bool m_bWalk = false;
    /// Chasing a target (the fight stance and gait) rather than patrolling.
    bool m_bFight = false;

protected:
    void Start() override;

private:
    /// Waits a frame so that the body below has started, as it has when a monster's controller is made.
    Engine::Task<> Animate();
};

}  // namespace Korvane::Qev::Logic::Monster
