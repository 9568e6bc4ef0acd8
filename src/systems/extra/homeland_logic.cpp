/*
 * Tracks the current homeland and the task hosts its work runs on: one persistent host made along
 * with the logic, and pooled ones from UseTaskHost. Pooled hosts are listed as they are handed
 * out, so that DestroyAllData can give them back at a scene reset.
 */
#include "systems/extra/homeland_logic.h"

#include "engine/scene/game_object.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "ui/core/loading_mgr.h"

namespace Korvane::Qev::Logic::Homeland {

std::unique_ptr<HomelandLogic> HomelandLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    if (!s_HomelandTaskHost) {
        auto& object = Engine::GameObject::Create(std::string(s_HomelandParentName));
        Engine::GameObject::DontDestroyOnLoad(object);
        s_HomelandTaskHost = &object.AddComponent<Common::SingleTaskHost>();
    }
    return std::make_unique<HomelandLogic>(netObserver);
}

Common::SingleTaskHost& HomelandLogic::UseTaskHost() {
    Common::SingleTaskHost& host = Common::SingleTaskHost::Spwan();
    s_CurrentUsingTaskHostList.emplace_back(&host);
    return host;
}

void HomelandLogic::DestroyAllData() {
    if (Common::SingleTaskHost* host = s_HomelandTaskHost.Get()) {
        host->StopAllTasks();
        host->GetGameObject().SetActive(false);
    }
    // A reference whose host is already gone is skipped. Clearing the list afterwards keeps a
    // second reset from returning a host twice.
    for (const auto& pooled : s_CurrentUsingTaskHostList)
        if (Common::SingleTaskHost* host = pooled.Get()) host->Respwan();
    s_CurrentUsingTaskHostList.clear();
    UIStructure::SwitchingMgr::HideSwitching();
    m_CurHomelandId = 0;
    m_CurGiftLevel = 0;
    m_IsMainHomeland = false;
    m_CurAirWail.clear();
}

void HomelandLogic::DestroyHomelandList() {
    m_nHomelandCityId = 0;
    m_strHomelandName.reset();
}

bool HomelandLogic::IsInOwnHomeland() {
    const Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr()) return false;
    const auto& attr = *player->RoleAttr();
    // The homeland id is compared with the role id, so a homeland goes by its owner's role id.
    return attr.RoleLocation() == Common::PlayerLocation::Homeland && attr.RoleId() == m_CurHomelandId;
}

}  // namespace Korvane::Qev::Logic::Homeland
