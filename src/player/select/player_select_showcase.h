// Shows the cross-hair's selection on real terrain for the fixture scene that puts it on screen: it stands a main
// player at the main camera holding one item, and draws the selection box where the HUD's cross-hair would, on
// the build position and scale of what is selected. Nothing in the game places it.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"

namespace Korvane::Qev::Logic::Player {

class MainPlayer;

class PlayerSelectShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<PlayerSelectShowcase>& f) {
        f.Add("m_HeldItemId", &PlayerSelectShowcase::m_nHeldItemId).Add("m_Box", &PlayerSelectShowcase::m_Box);
    }

    /// The item in the main player's hand.
    std::int32_t m_nHeldItemId = 0;
    /// The object carrying the selection box.
    Engine::Ref<Engine::GameObject> m_Box;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<MainPlayer> m_Player;
};

}  // namespace Korvane::Qev::Logic::Player
