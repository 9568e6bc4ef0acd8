// The fixture page of a dungeon visit's end. Its three buttons stand in for what other windows do on the way: the
// login and role-creation windows (a guest account with a role of its own, past the tutorial), the player's fighting
// (every live monster struck down until the last mission is done, which the quest tracker then reports; the role kept
// at full health meanwhile) and the clock (the running mission's time spent). Everything after that is the game itself:
// the pass reply, the result window, the award box against the server, the advert retry. Nothing in the game places it.
#pragma once

#include <string>

#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::UIStructure {

class MissionRoadShowcase : public Network::NetBehaviour {
public:
    void OnPlayClick();
    void OnClearClick();
    void OnTimeOutClick();
    /// The advert pop-up has no caller in the game; the page shows it with a record of its own.
    void OnAdvertClick();

    static void DescribeFields(Engine::FieldList<MissionRoadShowcase>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Button> m_PlayBtn;
    Engine::Ref<Engine::Button> m_ClearBtn;
    Engine::Ref<Engine::Button> m_TimeOutBtn;
    Engine::Ref<Engine::Button> m_AdvertBtn;
    std::string m_strAccount = "wanderer";
    bool m_bClearing = false;
};

}  // namespace Korvane::Qev::UIStructure
