// The timed missions of a dungeon visit: kills, the time-out and its advert retry, the score and its record.
#include "systems/mission/mission_logic.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/battle/fight_data.h"
#include "core/app_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/settings.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/guide/guide_logic.h"

namespace Korvane::Qev::Logic::Mission {
namespace {

using Common::MissionFinishType;
using Common::MissionStatu;
using GameCopy::GameCopyLogic;
using Network::GameCopy::GameMsg_C2S_Adventure_Pass;

constexpr std::int32_t kField = 10801034;
constexpr std::int32_t kFirst = 71;   // three kills in 120 s
constexpr std::int32_t kSecond = 72;  // two kills in 60 s
constexpr std::int64_t kRole = 9;

// Both missions share one field and differ in id, kill count and time, so finishing the first
// leads to the second within the same visit.
nlohmann::json MissionRow(std::int32_t id, std::int32_t finishNum, float time) {
    return {
        {"MissionId", id},        {"MapId", kField}, {"FinishType", 1},  {"MonsterType", 1},  {"Desc", "Defeat them"},
        {"FinishNum", finishNum}, {"Time", time},    {"FinishNpcId", 0}, {"MonsterFile", ""}, {"TideId", 0}};
}

class MissionLogicTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Data::Mission::MissionDataMgr::ResetForTests();
        Tests::LoadTable("mission",
                         {{"missions", {MissionRow(kFirst, 3, 120), MissionRow(kSecond, 2, 60)}},
                          {"tides", nlohmann::json::array()},
                          {"libraries", nlohmann::json::array()}},
                         Data::StaticData::MissionDataMgr());
        Data::Setting::MissionCoreSetting::Reset();
        m_logic = MissionLogic::CreateLogic(m_observer);
        // Messages that would go to the server are collected here instead, so a test can count the
        // passes and read their status. The lambda holds this fixture, so TearDown must replace
        // it.
        GameCopyLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        for (const auto name : {Common::MessengerEventDef::MISSION_CHANGE, Common::MessengerEventDef::MISSION_RESULT,
                                Common::MessengerEventDef::MISSION_PROCESS_CHANGE}) {
            // The size of the list grows with each turn, giving the three callbacks the keys 0, 1
            // and 2 under the same owner, so each stays distinct.
            auto listener =
                Common::Callback<>::Keyed(this, m_listeners.size(), [this, name] { m_events.emplace_back(name); });
            Common::Messenger<>::AddListener(name, listener);
            // The callback is kept with its name because removing it in TearDown takes the same
            // pair. It captures this fixture and must not stay registered after it.
            m_listeners.emplace_back(name, listener);
        }
        m_player = &Engine::GameObject::Create("MainPlayer_9").AddComponent<Player::MainPlayer>();
        auto attr = std::make_shared<Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        m_player->SetRoleAttr(attr);
        Player::PlayerLogic::SetMainPlayer(m_player, kRole);
    }
    void TearDown() override {
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        MissionLogic::DestroyAllData();
        GameCopyLogic::DestroyAllData();
        GameCopyLogic::SetSender({});
        m_logic.reset();
        for (const auto& [name, listener] : m_listeners) Common::Messenger<>::RemoveListener(name, listener);
        Data::Setting::MissionCoreSetting::Reset();
        Data::Mission::MissionDataMgr::ResetForTests();
        AppFixture::TearDown();
    }
    static void Kill(int n = 1) {
        for (int i = 0; i < n; ++i) MissionLogic::CheckMissionProgess(MissionFinishType::KillMonster, 1);
    }
    static void TimeOut() {
        // Moving the end time to 0 lets a single update see the time as run out, with no real
        // waiting.
        MissionLogic::CurMission()->SetEndTime(0);
        MissionLogic::OnUpdate();
    }
    /// One shot of one projectile that strikes a monster, raising the combo by one.
    static void ComboHit() {
        auto shot = std::make_shared<Battle::FightData>(Battle::AttrTable{});
        shot->m_nAmmoID = 601;
        // One target opens a shot record with one projectile outstanding, and the monster hit
        // below uses it up. Each call therefore starts from a fresh record; a hit without one
        // would not raise the combo.
        shot->m_vecTargetList = {{0, 0, 0}};
        MissionLogic::OnMsgFightShootResult(shot);
        MissionLogic::OnHitResult(601, Common::BattleTargetType::Monster, true);
    }
    void Enter() {
        // The field's missions have to be set up before the first can be started, so the order
        // matters.
        MissionLogic::TryInitData(kField);
        MissionLogic::StartMission();
    }
    // The pointers refer to messages owned by m_sent and hold only as long as it keeps them. Other
    // message types are left out.
    std::vector<GameMsg_C2S_Adventure_Pass*> Passes() {
        std::vector<GameMsg_C2S_Adventure_Pass*> out;
        for (auto& m : m_sent)
            if (auto* pass = m->As<GameMsg_C2S_Adventure_Pass>()) out.push_back(pass);
        return out;
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<MissionLogic> m_logic;
    std::vector<Network::MessagePtr> m_sent;
    std::vector<std::string> m_events;
    std::vector<std::pair<std::string_view, Common::Callback<>>> m_listeners;
    Player::MainPlayer* m_player = nullptr;
};

// Three kills finish mission 71 and make 72 current; two more finish 72, the last of the field.
TEST_F(MissionLogicTest, KillsFinishEachMissionAtItsCountAndTheLastReportsThePass) {
    Enter();
    ASSERT_NE(MissionLogic::CurMission(), nullptr);
    EXPECT_EQ(MissionLogic::CurMission()->MissionInfo()->MissionId, kFirst);
    EXPECT_FLOAT_EQ(MissionLogic::CurMission()->EndTime(), 120);
    MissionLogic::CheckMissionProgess(MissionFinishType::None, 1);
    EXPECT_EQ(MissionLogic::CurMission()->CurProgress(), 0) << "another finish type is ignored";
    MissionLogic::SetMissionResult();
    EXPECT_TRUE(Passes().empty()) << "only the last mission reports the field";
    // A guide waits for the mission after the first: finishing the first begins it.
    Data::Setting::GuideTempSettiong::Reset();
    const auto guides = Guide::GuideLogic::CreateLogic(m_observer);  // no guide finished yet
    Guide::GuideLogic::StopGuide();
    Data::Guide::GuideStepInfo step;
    step.ID = 100020;
    step.BeginEvent = Common::GuideBeginEvent::MissionChallenge;
    step.BeginParam = 1;
    step.EndEvent = Common::GuideEndEvent::ShowUI;
    step.EndParam = 9;
    // The step may begin only while mission 72 is current, so it shows the moment at which the
    // missions change.
    step.BeginConditionList = {{Common::GuideBeginCondition::MissionId, std::to_string(kSecond)}};
    Data::StaticData::GuideDataMgr().AddGuideStepInfo(step);
    // Two of three kills leave mission 71 running, so the guide must not have begun; the third
    // kill then switches the mission and starts it.
    Kill(2);
    EXPECT_EQ(Guide::GuideLogic::CurGuideStepInfo(), nullptr);
    Kill(1);
    EXPECT_EQ(MissionLogic::CurMission()->MissionInfo()->MissionId, kSecond) << "the next mission is current";
    EXPECT_EQ(MissionLogic::CurMission()->MissionStatu(), MissionStatu::Doing);
    ASSERT_NE(Guide::GuideLogic::CurGuideStepInfo(), nullptr);
    EXPECT_EQ(Guide::GuideLogic::CurGuideStepInfo()->ID, 100020);
    Guide::GuideLogic::StopGuide();
    // This fixture's TearDown resets the mission table but not the guide table, so the added step
    // is removed here.
    Data::StaticData::GuideDataMgr().RemoveGuideStepInfo(100020);
    // The second of these kills completes mission 72. The third finds no further mission and takes
    // the progress to 3, past the required 2.
    Kill(3);
    EXPECT_EQ(MissionLogic::CurMission()->MissionStatu(), MissionStatu::Finished);
    EXPECT_EQ(MissionLogic::CurMission()->CurProgress(), 3) << "a later kill only raises the progress";
    // No time-out fails a field whose last mission is done while the pass reply is awaited.
    TimeOut();
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "MISSION_RESULT"), 0);

    GameCopyLogic::SetCopyTypeId(2);
    GameCopyLogic::SetParam(3);
    MissionLogic::SetMissionResult();
    ASSERT_EQ(Passes().size(), 1u);
    // Status 1 reports a completed field; leaving after a failure reports 2.
    EXPECT_EQ(Passes()[0]->m_nStatus, 1);
    EXPECT_TRUE(MissionLogic::IsResultSuc());
}

TEST_F(MissionLogicTest, TimeOutFailsLocallyAndTheAdvertRetryGivesHalfTheTimeOnce) {
    Enter();
    Kill(2);
    TimeOut();
    EXPECT_TRUE(Passes().empty()) << "a time-out sends nothing";
    EXPECT_FALSE(MissionLogic::IsResultSuc());
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "MISSION_RESULT"), 1);
    // Finished only means that the mission has ended. Whether it was won is told by IsResultSuc,
    // which is false here.
    EXPECT_EQ(MissionLogic::CurMission()->MissionStatu(), MissionStatu::Finished);
    // Without a stored score even a failure is a record, scored without the completion part.
    EXPECT_TRUE(MissionLogic::IsNewRecord());
    ASSERT_NE(Data::Setting::MissionCoreSetting::GetCore(kField), nullptr);
    // The time part is what a completion earns, so a failed visit stores 0 for it.
    EXPECT_EQ(Data::Setting::MissionCoreSetting::GetCore(kField)->TimeCore, 0);

    // A kill landing behind the failure window counts, but completes nothing and starts no next mission.
    Kill();
    EXPECT_EQ(MissionLogic::CurMission()->MissionInfo()->MissionId, kFirst);
    EXPECT_EQ(MissionLogic::CurMission()->MissionStatu(), MissionStatu::Finished);
    EXPECT_EQ(MissionLogic::CurMission()->CurProgress(), 3);

    // The retry sees the count reached and completes the mission at once.
    MissionLogic::ReStartMissionByAdv();
    EXPECT_TRUE(MissionLogic::IsAddTimeByAdv());
    // The late kill brought the progress to 3 of 3, so the retry has nothing left to wait for and
    // moves on to the second mission.
    EXPECT_EQ(MissionLogic::CurMission()->MissionInfo()->MissionId, kSecond);
}

TEST_F(MissionLogicTest, RetryKeepsTheKillsAndIsOfferedOncePerVisit) {
    Enter();
    Kill(1);
    // With 30 left, half of the remainder would be 15; the 60 expected below can only come from
    // the full 120.
    MissionLogic::CurMission()->SetEndTime(30);
    TimeOut();
    MissionLogic::ReStartMissionByAdv();
    EXPECT_FLOAT_EQ(MissionLogic::CurMission()->EndTime(), 60) << "half of the full 120 s, not of what was left";
    EXPECT_EQ(MissionLogic::CurMission()->MissionStatu(), MissionStatu::Doing);
    EXPECT_EQ(MissionLogic::CurMission()->CurProgress(), 1);
    EXPECT_FALSE(MissionLogic::IsResultSuc());
    TimeOut();
    // The visit's one retry is already used, so this call changes nothing and the mission stays
    // ended.
    MissionLogic::ReStartMissionByAdv();
    EXPECT_EQ(MissionLogic::CurMission()->MissionStatu(), MissionStatu::Finished) << "one retry a visit";

    // Leaving the failed result reports status 2.
    GameCopyLogic::SetStatus(static_cast<std::uint8_t>(GameCopy::CopyStatus::Failed));
    // The time-out itself sent nothing. The message goes out only now, when the copy is left with
    // its status set to failed.
    GameCopyLogic::SendMsgChangeCopy();
    ASSERT_EQ(Passes().size(), 1u);
    EXPECT_EQ(Passes()[0]->m_nStatus, 2);

    MissionLogic::SetNeedKeyNum(3);
    MissionLogic::DestroyAllData();
    EXPECT_EQ(MissionLogic::CurMission(), nullptr);
    EXPECT_FALSE(MissionLogic::IsAddTimeByAdv());
    EXPECT_EQ(MissionLogic::NeedKeyNum(), 3) << "the keys of the last pass reply stay";
}

// The score has four parts: damage, combo, remaining health and completion. Each is given a known
// value so that the total can be checked by hand.
TEST_F(MissionLogicTest, ScoreOfAPassIsStoredAsACopyInTheSettingsFile) {
    Enter();
    ComboHit();
    ComboHit();
    // The combo stands at 2, whose factor is 0.05. A hit flagged false counts its damage three
    // times: 3 x 50 = 150.
    MissionLogic::OnMsgFightHitDetail(false, 50);  // 150 damage; 0.05 x 50 = 2.5 rounds to 2
    // Eight more hits take the combo from 2 to 10, where the factor is 0.5.
    for (int i = 0; i < 8; ++i) ComboHit();
    ASSERT_EQ(MissionLogic::HitCount(), 10);
    // A hit flagged true counts six times: 6 x 30 = 180, which makes 330 damage in all.
    MissionLogic::OnMsgFightHitDetail(true, 30);  // 180 damage; 0.5 x 30 = 15
    MissionLogic::OnMsgFightHitDetail(true, 0);   // nothing
    m_player->RoleAttr()->ChangeAttr({{Common::PlayerAttribute::CUR_HP, 80}});
    // Five kills are just enough for both missions, 3 + 2, so the result that follows is that of a
    // completed field.
    Kill(5);
    MissionLogic::SetMissionResult();
    MissionLogic::OnMsgMissonResult();  // the pass reply

    const MissionCoreData* core = MissionLogic::CurCoreData();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->DmageCore(), 330);
    // The combo part adds the two rounded amounts, 2 + 15; rounding their sum of 17.5 instead
    // could give 18.
    EXPECT_EQ(core->HitCore(), 17);
    EXPECT_EQ(core->HpCore(), 1600);
    EXPECT_EQ(core->TimeCore(), 10000);
    // 330 + 17 + 1600 + 10000 = 11947.
    EXPECT_EQ(core->TotalCore(), 11947);
    EXPECT_TRUE(MissionLogic::IsNewRecord());

    // A hit after the result changes the visit's score, never the stored record.
    MissionLogic::OnMsgFightHitDetail(false, 100);
    const Data::Setting::MissionCoreData* stored = Data::Setting::MissionCoreSetting::GetCore(kField);
    ASSERT_NE(stored, nullptr);
    // The late hit would add 3 x 100 to the damage; the record still says 330, so it must not
    // share its data with the running score.
    EXPECT_EQ(stored->DmageCore, 330);
    // The next visit reads it back, and an equal total is no new record.
    Data::Setting::MissionCoreSetting::Reset();
    // With the scores in memory dropped and the visit's data destroyed, the next visit can only
    // get the record from what was saved.
    MissionLogic::DestroyAllData();
    Enter();
    ASSERT_NE(MissionLogic::RecodeCoreData(), nullptr);
    EXPECT_EQ(*MissionLogic::RecodeCoreData(), MissionCoreData::FromRecord({kField, 330, 17, 1600, 10000}));
    // This visit has no kills and no hits, so it cannot beat the stored 11947.
    TimeOut();
    EXPECT_FALSE(MissionLogic::IsNewRecord());
}

TEST_F(MissionLogicTest, ComboFactorsAndShotRecords) {
    const struct {
        int count;
        float factor;
    } cases[] = {{0, 0},     {1, 0},    {2, 0.05f}, {3, 0.08f}, {4, 0.1f},  {5, 0.15f},
                 {6, 0.18f}, {7, 0.2f}, {8, 0.3f},  {9, 0.4f},  {10, 0.5f}, {40, 0.5f}};
    // The first hit of a combo earns nothing, the factor then climbs with each hit up to 10, and
    // 40 shows that it stays at 0.5 from there.
    for (const auto& [count, factor] : cases) EXPECT_FLOAT_EQ(MissionLogic::GetHitCountCorePre(count), factor) << count;

    // Shots of one ammunition share a record: two shots of three projectiles stay open until six have ended.
    auto shot = std::make_shared<Battle::FightData>(Battle::AttrTable{});
    shot->m_nAmmoID = 777;
    shot->m_vecTargetList = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    MissionLogic::OnMsgFightShootResult(shot);
    MissionLogic::OnMsgFightShootResult(shot);
    // The record's HitCount is the number of projectiles still to end, 2 x 3 = 6, while
    // MissionLogic::HitCount below is the combo.
    EXPECT_EQ(MissionLogic::HitResults().at(777).HitCount, 6);
    MissionLogic::OnHitResult(777, Common::BattleTargetType::Block, false);
    // A block takes only its own projectile: 6 - 1 = 5.
    EXPECT_EQ(MissionLogic::HitResults().at(777).HitCount, 5);
    MissionLogic::OnHitResult(777, Common::BattleTargetType::Monster, false);
    // The whole shot of three is taken off even though this hit missed: 5 - 3 = 2.
    EXPECT_EQ(MissionLogic::HitResults().at(777).HitCount, 2) << "a monster target takes the whole shot";
    EXPECT_EQ(MissionLogic::HitCount(), 0) << "a miss is no combo";
    MissionLogic::OnHitResult(777, Common::BattleTargetType::Block, false);
    MissionLogic::OnHitResult(777, Common::BattleTargetType::Block, false);
    // The two blocks above count 2 down to 1 and then 0, which closes the record.
    EXPECT_FALSE(MissionLogic::HitResults().contains(777)) << "removed at exactly 0";
    MissionLogic::OnHitResult(777, Common::BattleTargetType::Monster, true);
    EXPECT_EQ(MissionLogic::HitCount(), 0) << "no record, no combo";
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Mission
