// Puts the real main player into a world for the fixture scenes that play it: once the scene's terrain stands it
// makes the player from a login record and a shortcut bar, as the login flow does, with the held stack selected,
// stands it on its spawn in the chosen view, attaches the main camera and opens the HUD window under which the
// touch controls steer it. From then on only fingers move it. Nothing in the game places it.
#pragma once

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::Player {

class MainPlayer;

class MainPlayerShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<MainPlayerShowcase>& f) {
        f.Add("m_Terrain", &MainPlayerShowcase::m_Terrain, Engine::Need::Required)
            .Add("m_Spawn", &MainPlayerShowcase::m_v3Spawn, Engine::Need::Required)
            .Add("m_HeldItemId", &MainPlayerShowcase::m_nHeldItemId)
            .Add("m_SuitId", &MainPlayerShowcase::m_nSuitId)
            .Add("m_Sex", &MainPlayerShowcase::m_nSex)
            .Add("m_ThirdView", &MainPlayerShowcase::m_bThirdView);
    }

    /// The object whose terrain loader builds the world; the player comes once it has loaded.
    Engine::Ref<Engine::GameObject> m_Terrain;
    /// Where the capsule's centre starts.
    Engine::Vec3 m_v3Spawn{0};
    /// The weapon or tool in the selected shortcut slot; 0 for an empty hand.
    std::int32_t m_nHeldItemId = 0;
    std::int32_t m_nSuitId = 1;
    /// The role's sex: 1 boy, 2 girl.
    std::int32_t m_nSex = 1;
    /// The player's camera setting: the near third-person view instead of first person.
    bool m_bThirdView = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<> Enter();

    Engine::Ref<MainPlayer> m_Player;
};

}  // namespace Korvane::Qev::Logic::Player
