/*
 * Drives a dungeon visit from four buttons, handing the work to static game logic instead of doing
 * it here. Login, time-out and advert take effect within their click, while clearing only raises
 * m_bClearing and Update does the striking frame by frame. Awake has to run first, as it binds the
 * handlers and keeps the page's object alive across scene loads.
 */
#include "windows/mission/showcase/mission_road_showcase.h"

#include <vector>

#include "combat/battle/hit_data.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/common/game_value.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/settings.h"
#include "systems/login/login_logic.h"
#include "systems/mission/mission_logic.h"
#include "windows/advert/ui_adv_popup_box.h"

namespace Korvane::Qev::UIStructure {

using Logic::Mission::MissionLogic;

namespace {

/// More than any sample monster's hit points.
constexpr std::int32_t kFinishingBlow = 100000;
/// Above every step id of the guide table.
constexpr std::int32_t kTutorialDone = 999999;

}  // namespace

void MissionRoadShowcase::DescribeFields(Engine::FieldList<MissionRoadShowcase>& f) {
    f.Add("m_PlayBtn", &MissionRoadShowcase::m_PlayBtn, Engine::Need::Required)
        .Add("m_ClearBtn", &MissionRoadShowcase::m_ClearBtn, Engine::Need::Required)
        .Add("m_TimeOutBtn", &MissionRoadShowcase::m_TimeOutBtn, Engine::Need::Required)
        .Add("m_AdvertBtn", &MissionRoadShowcase::m_AdvertBtn, Engine::Need::Required)
        .Add("m_strAccount", &MissionRoadShowcase::m_strAccount);
}

void MissionRoadShowcase::Awake() {
    using Click = Engine::Callback<void()>;
    // The page stays while the game loads the dungeon and the city in place of it.
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    m_PlayBtn->m_onClick.Add(Click::Bind(this, &MissionRoadShowcase::OnPlayClick));
    m_ClearBtn->m_onClick.Add(Click::Bind(this, &MissionRoadShowcase::OnClearClick));
    m_TimeOutBtn->m_onClick.Add(Click::Bind(this, &MissionRoadShowcase::OnTimeOutClick));
    m_AdvertBtn->m_onClick.Add(Click::Bind(this, &MissionRoadShowcase::OnAdvertClick));
}

void MissionRoadShowcase::OnPlayClick() {
    // A player who has been through the tutorial: its guide does not cover the dungeon's windows.
    Data::Setting::GuideTempSettiong::SetFinishGuideId(kTutorialDone);
    // Both values are statics of LoginLogic and are set before the send, because SendAcctLoginMsg
    // takes no arguments.
    Logic::Login::LoginLogic::s_UserName = m_strAccount;
    Logic::Login::LoginLogic::s_PUID = "GUEST";
    Logic::Login::LoginLogic::SendAcctLoginMsg();
}

// Strikes nothing itself: the flag stays up across frames, so monsters that appear later are
// struck too.
void MissionRoadShowcase::OnClearClick() { m_bClearing = true; }

void MissionRoadShowcase::OnTimeOutClick() {
    if (auto* mission = MissionLogic::CurMission()) mission->SetEndTime(0);
}

void MissionRoadShowcase::OnAdvertClick() {
    constexpr std::int32_t kCoin = 901, kShard = 206;
    UIAdvPopupBoxMgr::ShowAdvPopup(
        AdvPopupData("Watch a short video for these", "Watch", "No thanks",
                     {AdvPopupItemData(kCoin, 200), AdvPopupItemData(Common::GameValue::ITEM_EXP_ID, 80),
                      AdvPopupItemData(kShard, 2)},
                     {}, {}, {}));
}

void MissionRoadShowcase::Update() {
    // The fight is not what this page is about: the role shrugs off every hit.
    if (auto* player = Logic::Player::PlayerLogic::GetMainPlayer(); player && player->RoleAttr() && !player->IsDeath())
        player->RoleAttr()->ResetCurHp();
    // The healing above runs whether or not clearing is on; what follows needs a click on the
    // clear button.
    if (!m_bClearing) return;
    const auto* mission = MissionLogic::CurMission();
    if (!mission || !mission->MissionInfo()) return;
    // Finished alone is not enough. If the last mission id were 5, a finished mission 4 would
    // leave the flag up and the strikes would go on until mission 5 reads Finished.
    if (mission->MissionStatu() == Common::MissionStatu::Finished &&
        mission->MissionInfo()->MissionId == MissionLogic::GetLastedMissionId()) {
        // Lowered together with the report, so SetMissionResult is called once for a click and not
        // again in the next frame.
        m_bClearing = false;
        MissionLogic::SetMissionResult();
        return;
    }
    using Logic::Monster::MonsterLogic;
    // The loop walks a copy of the id list, so a blow that takes a monster off the live list
    // cannot upset the iteration. Each id is looked up afresh, and one without a monster is
    // skipped.
    for (const std::int64_t uid : std::vector(MonsterLogic::ActiveList()))
        if (Logic::Monster::Monster* monster = MonsterLogic::GetMonster(uid)) {
            Logic::Battle::HitDamageData hit;
            hit.m_nPhysicalDamageValue = kFinishingBlow;
            hit.m_nMagicDamageValue = 0;
            monster->BeHurt(hit);
        }
}

QEV_REGISTER_COMPONENT(MissionRoadShowcase)

}  // namespace Korvane::Qev::UIStructure
