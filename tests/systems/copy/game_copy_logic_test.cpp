// Entering a dungeon and its pass reports: the training entry, the bodies of 750, and the result only on 751.
#include "systems/copy/game_copy_logic.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/logic/time_logic.h"
#include "engine/platform/preferences.h"
#include "net/net_msg_map.h"
#include "net/wire_helpers.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/settings.h"
#include "systems/guide/guide_logic.h"
#include "systems/mission/mission_logic.h"

namespace Korvane::Qev::Logic::GameCopy {
namespace {

using Mission::MissionLogic;
using Network::GameCopy::GameMsg_C2S_Adventure_Pass;
using Network::Testing::Bytes;

// The preference key "enter_gamecopy_map_ad_5" further down carries this id as text, so a new
// value here has to be repeated there.
constexpr std::int64_t kRole = 5;
constexpr std::size_t kHeader = 14;  // length, type and session id before the body

// Builds one adventure row. MapId 99999 has no map row in these tests, which lets an entry run to
// its end without loading a scene.
nlohmann::json Adventure(std::int32_t id, int copyType) {
    return {
        {"AdventureId", id},     {"Name", "Training Grounds"},        {"Tips", ""},           {"CopyType", copyType},
        {"MapId", 99999},        {"Awards", nlohmann::json::array()}, {"EnterLeastLevel", 1}, {"CanDouble", false},
        {"EffectAwardItemId", 0}};
}

class GameCopyLogicTest : public Testing::AppFixture {
protected:
    // The base fixture comes first, then the static tables are emptied so that the rows loaded
    // here are the ones looked up. The main player is registered only after its role attributes
    // are set.
    void SetUp() override {
        AppFixture::SetUp();
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        // A regular dungeon first, so the training row is not simply the first row.
        Tests::LoadTable("adventure",
                         {{"adventures", {Adventure(11, 4), Adventure(GameCopyLogic::kTrainingFieldId, 8)}},
                          {"entrances", nlohmann::json::array()}},
                         Data::StaticData::AdventureMgr());
        // Takes the place of the network: messages stay in m_sent in sending order. The lambda
        // captures this fixture, so TearDown has to replace the sender before the fixture is
        // destroyed.
        GameCopyLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        m_player = &Engine::GameObject::Create("MainPlayer_5").AddComponent<Player::MainPlayer>();
        auto attr = std::make_shared<Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        m_player->SetRoleAttr(attr);
        Player::PlayerLogic::SetMainPlayer(m_player, kRole);
        // Kept as a member because TearDown must hand the same callback to RemoveListener. The
        // counter shows how often the result window was asked for.
        m_result = Common::Callback<>::Keyed(this, 0, [this] { ++m_results; });
        Common::Messenger<>::AddListener(Common::MessengerEventDef::MISSION_RESULT, m_result);
    }
    void TearDown() override {
        Common::Messenger<>::RemoveListener(Common::MessengerEventDef::MISSION_RESULT, m_result);
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        GameCopyLogic::DestroyAllData();
        // DestroyAllData keeps the effect data, as the pass test shows, so it is cleared
        // separately here or it would reach the next test.
        GameCopyLogic::SetEffectData(std::nullopt);
        GameCopyLogic::SetSender({});
        MissionLogic::DestroyAllData();
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }
    // Encodes the captured pass reports and cuts off the header, leaving seven bytes: copy type,
    // stage, status and the elapsed seconds as four bytes, lowest first. Other message types are
    // skipped, so an index into the result counts pass reports and not all sent messages.
    std::vector<Bytes> Bodies() {
        std::vector<Bytes> out;
        for (const auto& m : m_sent)
            if (m->As<GameMsg_C2S_Adventure_Pass>()) {
                const Bytes frame = Network::Testing::Encode(*m);
                out.emplace_back(frame.begin() + kHeader, frame.end());
            }
        return out;
    }

    std::vector<Network::MessagePtr> m_sent;
    Player::MainPlayer* m_player = nullptr;
    Common::Callback<> m_result;
    int m_results = 0;
};

// Follows a first entry from the request to the report. EnterTraningCopyMsg sets the field, the
// role's location and the revive preference at once; EnterGameCopySync then does the waiting part,
// sends the report and raises the guide event.
TEST_F(GameCopyLogicTest, ANewRoleEntersTheTrainingDungeonAndReportsEntry) {
    const std::int32_t field = Data::StaticData::AdventureMgr().GetTraningAdventureId();
    ASSERT_EQ(field, GameCopyLogic::kTrainingFieldId);
    // Starts at 1, and is read back with a default of -1, so that the 0 expected later can only
    // come from a write during entry.
    Engine::Preferences::Main().SetInt("enter_gamecopy_map_ad_5", 1);
    // The first guide step of a new role waits for the training map.
    Data::Setting::GuideTempSettiong::Reset();
    Network::NetMsgObserver observer;
    const auto guides = Guide::GuideLogic::CreateLogic(observer);  // no guide finished yet
    Guide::GuideLogic::StopGuide();
    Data::Guide::GuideStepInfo step;
    // The step begins on entering the training map and ends on a UI event that this test never
    // raises, so it is still the current step when checked.
    step.ID = 100010;
    step.BeginEvent = Common::GuideBeginEvent::EnterTrainingMap;
    step.BeginParam = 0;
    step.EndEvent = Common::GuideEndEvent::ShowUI;
    step.EndParam = 9;
    step.BeginConditionList = {{Common::GuideBeginCondition::None, ""}};
    Data::StaticData::GuideDataMgr().AddGuideStepInfo(step);
    GameCopyLogic::EnterTraningCopyMsg(field);
    EXPECT_EQ(GameCopyLogic::FieldId(), field);
    EXPECT_EQ(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::GameCopy);
    EXPECT_EQ(Engine::Preferences::Main().GetInt("enter_gamecopy_map_ad_5", -1), 0) << "the revive is offered again";

    // The map row is missing: scene and terrain are skipped, the entry still ends with its report.
    auto entry = GameCopyLogic::EnterGameCopySync();
    // Each Step resumes the entry until its next wait and returns false once it is done; a frame
    // runs in between. The limit of 200 turns an entry that never finishes into a failed check
    // instead of a hang.
    for (int i = 0; i < 200 && entry.Step(); ++i) Frames(1);
    ASSERT_EQ(Bodies().size(), 1u);
    // Copy type 1, stage 1, status 0 and no elapsed time: this is the report of an entry, not of a
    // pass.
    EXPECT_EQ(Bodies()[0], (Bytes{0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m_results, 0);
    ASSERT_NE(Guide::GuideLogic::CurGuideStepInfo(), nullptr) << "entering the training map begins its guide";
    EXPECT_EQ(Guide::GuideLogic::CurGuideStepInfo()->ID, 100010);
    // TearDown does not stop guides, and the running step is static state, so the test ends it
    // before removing its row.
    Guide::GuideLogic::StopGuide();
    Data::StaticData::GuideDataMgr().RemoveGuideStepInfo(100010);
}

TEST_F(GameCopyLogicTest, APassReportsTheElapsedTimeAndTheResultOpensOnlyOnTheReply) {
    GameCopyLogic::SetCopyTypeId(2);
    GameCopyLogic::SetParam(3);
    // The start lies 83 seconds back, and 83 is 0x53, the fourth byte of the expected body. The
    // status byte before it is 1 for Passed.
    GameCopyLogic::SetStartTime(static_cast<std::int64_t>(Timer::TimeLogic::ServerTimeSecond()) - 83);
    GameCopyLogic::SetStatus(static_cast<std::uint8_t>(CopyStatus::Passed));
    GameCopyLogic::SendMsgChangeCopy();
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], (Bytes{0x02, 0x03, 0x01, 0x53, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m_results, 0) << "sending the pass opens nothing";

    Network::NetMsgObserver observer;
    const auto players = Player::PlayerLogic::CreateLogic(observer);
    Network::GameCopy::GameMsg_S2C_GameCopy_RefreshRelation reply;
    reply.m_nCopyTypeId = 2;
    reply.m_nParam = 3;
    reply.m_nNeedKey = 0xFF;
    // The reply is handed straight to the handler, without the dispatch. Only here does the result
    // event fire, once.
    players->OnMsgAdventureRefresh(reply);
    EXPECT_EQ(m_results, 1);
    EXPECT_EQ(MissionLogic::NeedKeyNum(), -1) << "the key count is read as a signed byte";
    // Type 2 and stage 3 become the schedule 2 * 100 + 3 = 203.
    EXPECT_EQ(m_player->RoleAttr()->CurCopySchedule(), 203);
    ASSERT_TRUE(GameCopyLogic::EffectData().has_value());
    EXPECT_EQ(GameCopyLogic::EffectData()->OldIdx, 2);

    // A scene change leaves the progress animation for the entrance window.
    GameCopyLogic::DestroyAllData();
    EXPECT_EQ(GameCopyLogic::FieldId(), 0);
    EXPECT_TRUE(GameCopyLogic::EffectData().has_value());
}

TEST_F(GameCopyLogicTest, UnknownFieldStillReportsAndTheTestCommandMarksAStagePassed) {
    // The cast picks the overload that takes a table entry; the calls with a number look the field
    // up by id.
    GameCopyLogic::EnterGameCopyMsg(static_cast<const Data::Adventure::CopyRelationInfo*>(nullptr));
    EXPECT_TRUE(m_sent.empty()) << "a null entry does nothing";
    // No adventure row has this id. The entry logs the error but still sends its report, so a bad
    // id does not end in silence.
    GameCopyLogic::EnterGameCopyMsg(424242);
    auto entry = GameCopyLogic::EnterGameCopySync();
    for (int i = 0; i < 200 && entry.Step(); ++i) Frames(1);
    EXPECT_TRUE(Logged("GameCopyLogic EnterGameCopySync has appeared unkown fieldId = 424242"));
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0][2], 0) << "status 0";

    // This overload needs no running dungeon: it reports type 3, stage 4 as passed, with an
    // elapsed time of 0.
    GameCopyLogic::SendMsgChangeCopy(3, 4);
    ASSERT_EQ(Bodies().size(), 2u);
    EXPECT_EQ(Bodies()[1], (Bytes{0x03, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace Korvane::Qev::Logic::GameCopy
