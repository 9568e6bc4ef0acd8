// Takes a new guest into the training dungeon the way the game does, for the fixture page that shows the
// dungeon's windows: it logs in through the login logic and, when the server asks for a role, makes one as the
// role creation window would; the login then runs the real dungeon entry, which builds the terrain, the air walls,
// the monsters and the map picture and opens the dungeon's windows. Nothing in the game uses it.
#pragma once

#include <string>

#include "engine/scene/component_type.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::Network::Login {
struct GameMsg_S2C_Acct_Create_Role;
}

namespace Korvane::Qev::UIStructure {

class TrainingEntryShowcase : public Network::NetBehaviour {
public:
    static void DescribeFields(Engine::FieldList<TrainingEntryShowcase>& f) {
        f.Add("m_strAccount", &TrainingEntryShowcase::m_strAccount, Engine::Need::Required)
            .Add("m_strRoleName", &TrainingEntryShowcase::m_strRoleName, Engine::Need::Required);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role& msg);

    std::string m_strAccount;
    std::string m_strRoleName;
};

}  // namespace Korvane::Qev::UIStructure
