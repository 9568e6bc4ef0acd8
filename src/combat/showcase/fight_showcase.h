// The fixture page of a fight: once the main player stands in the scene's world, it spawns a ring of monsters
// around a point through the monster registry and releases them, as a mission's start does, so that they notice
// the player, chase it and fight; each is renamed "Mst_<table id>" under the registry's parent, so that a script
// can find it. `FightFireButton` is the page's stand-in for the HUD's fire button: a finger
// held on its object holds the main player's fire button. Components of a fixture scene; nothing in the game
// places them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/event_system.h"

namespace Korvane::Qev::Logic::Monster {

class FightShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<FightShowcase>& f) {
        f.Add("m_Monsters", &FightShowcase::m_strMonsters, Engine::Need::Required)
            .Add("m_Centre", &FightShowcase::m_v3Centre, Engine::Need::Required)
            .Add("m_Radius", &FightShowcase::m_fRadius)
            .Add("m_PlayerAttack", &FightShowcase::m_nPlayerAttack);
    }

    /// Monster table ids separated by blanks, one monster each, spread evenly round the ring.
    std::string m_strMonsters;
    /// The ring's centre, on the ground.
    Engine::Vec3 m_v3Centre{0};
    float m_fRadius = 6;
    /// The main player's physical attack for the fight, in place of its role's (0 keeps the role's): the held
    /// weapon's own attack values do not reach the role's attributes yet.
    std::int32_t m_nPlayerAttack = 0;

    /// The ids of m_strMonsters; an entry that is not a number is logged and skipped.
    std::vector<std::int32_t> MonsterIds() const;

protected:
    void Start() override;

private:
    Engine::Task<> Spawn();
};

class FightFireButton : public Engine::Component, public Engine::UIEventHandler {
public:
    static void DescribeFields(Engine::FieldList<FightFireButton>&) {}

    Engine::UIEventMask HandledEvents() const override {
        return Engine::MaskOf(Engine::UIEvent::PointerDown) | Engine::MaskOf(Engine::UIEvent::PointerUp);
    }
    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;

protected:
    void OnDisable() override;
};

}  // namespace Korvane::Qev::Logic::Monster
