// Shows a name plate with every badge and a chat bubble with one line, for the fixture scene that puts the head
// widgets and the touch controls on screen. Nothing in the game places it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component_type.h"
#include "player/show/player_chat_bubble.h"
#include "player/show/player_name_show.h"

namespace Korvane::Qev::Logic::Player {

class PlayerShowShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<PlayerShowShowcase>& f) {
        f.Add("m_NamePlate", &PlayerShowShowcase::m_NamePlate)
            .Add("m_Bubble", &PlayerShowShowcase::m_Bubble)
            .Add("m_Name", &PlayerShowShowcase::m_strName)
            .Add("m_StarVaultLv", &PlayerShowShowcase::m_nStarVaultLv)
            .Add("m_Line", &PlayerShowShowcase::m_strLine);
    }

    Engine::Ref<Engine::GameObject> m_NamePlate;
    Engine::Ref<Engine::GameObject> m_Bubble;
    std::string m_strName;
    std::int32_t m_nStarVaultLv = 0;
    std::string m_strLine;

protected:
    void Start() override;
};

}  // namespace Korvane::Qev::Logic::Player
