/*
 * Checks buff records and the set that holds them: speed scale, temperature state and tip text,
 * the life of a timed record, and the particle effect it shows. Each test writes its own buff rows
 * with LoadRows, creates records against those rows, and adds them to a PlayerBuff. Rows must be
 * loaded before a record is made, because the record looks up its row during set-up. Tests that
 * watch effects also call ProvideEffect first and then Settle, since the effect arrives some
 * frames later. The particle pool, the static tables and the time and tip state are shared between
 * tests, so the fixture resets or reloads what it uses.
 */
#include "player/buff/player_buff.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/effects/particle_manager.h"
#include "core/logic/time_logic.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "player/entity/main_player.h"
#include "player/player_fixture.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "world/log_capture.h"
#include "world/test_bundles.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Player::PlayerBuff;
using Logic::Player::PlayerBuffInfo;
using Logic::Player::TemperatureState;

constexpr const char* kEffect = "ef_buff_glow";
// Id of the single row that SetUp leaves in the item table, so any other id, such as 99999, finds
// no item.
constexpr std::int32_t kCocoa = 7001;

/// One buff row: the fields the model reads, the rest from the sample table's first row.
struct Row {
    std::int32_t id;
    // Zero makes a record endless: it neither runs nor finishes by itself, and its end time is
    // ignored. Only rows with a duration show an effect.
    std::int32_t duration = 0;
    // The type decides the tip line: in these tests 10 gives the weather line, 31 gives an item
    // line, and 11 gives none.
    std::int32_t type = 11;
    bool breakable = false;
    // The flat value and the percentage both raise the speed scale from 1: a value of 10 brings it
    // to 2, a percentage of 0.2 to 1.2.
    std::int32_t speedValue = 0;
    float speedPercent = 0;
    std::int32_t temperature = 0, low = 0, high = 0;
    std::string name = "Buff";
    float jump = 0;
};

class PlayerBuffTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logic::Timer::TimeLogic::Reset();
        // With no tip texts loaded, the text keys come out as they are, which is why the expected
        // strings contain names such as TemperatureState_Hot.
        Data::Tips::SystemTips::Clear();
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/item.json");
        nlohmann::json items = nlohmann::json::parse(in);
        nlohmann::json cocoa = items["rows"][0];
        cocoa["ItemId"] = kCocoa, cocoa["ItemName"] = "Cocoa";
        items["rows"] = nlohmann::json::array({cocoa});
        LoadTable("item", items, Data::StaticData::ItemMgr());
    }
    void TearDown() override {
        // The pool lets go of its effect instances before the bundle they were made from is
        // unloaded, and the folder on disk goes last. Tests that never called ProvideEffect have
        // an empty path and skip the rest.
        Logic::ParticleManager::Instance().Reset();
        if (!m_effectDir.empty()) {
            Engine::AssetBundle::UnloadAll(true);
            std::filesystem::remove_all(m_effectDir);
        }
    }

    // Each row starts as a copy of the sample row and overwrites the fields under test. Fields
    // left out of a Row therefore get the defaults declared there, not the sample's values.
    static void LoadRows(const std::vector<Row>& rows) {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/buff.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json model = doc["rows"][0];
        doc["rows"] = nlohmann::json::array();
        for (const Row& r : rows) {
            nlohmann::json row = model;
            row["BuffID"] = r.id, row["Duration"] = r.duration, row["BuffType"] = r.type;
            row["CanBeBreakOff"] = r.breakable, row["TransMoveSpeedValue"] = r.speedValue;
            row["TransMoveSpeedPercent"] = r.speedPercent, row["ProduceTemperature"] = r.temperature;
            row["LowNeutralizeTemperature"] = r.low, row["HighNeutralizeTemperature"] = r.high;
            // All rows name the same effect, so the pool counts read under kEffect cover every
            // record in a test together.
            row["Name"] = r.name, row["Effect"] = kEffect;
            // A jump of zero gives an empty list rather than a benefit worth zero. This matters to
            // the benefit sums, where a row without benefits must add no entry.
            row["Benefits"] =
                r.jump != 0 ? nlohmann::json::array({{{"Type", 1}, {"Value", r.jump}}}) : nlohmann::json::array();
            doc["rows"].push_back(row);
        }
        Data::StaticData::BuffMgr().Destroy();  // each test has rows of its own
        LoadTable("buff", doc, Data::StaticData::BuffMgr());
    }

    /// An effect bundle that records with a duration load.
    void ProvideEffect() {
        // The path is remembered so that TearDown knows there is something to unload and delete.
        // Leftovers of an earlier run are removed before the bundle is written.
        m_effectDir = ScratchFolder("qev_player_buff");
        std::filesystem::remove_all(m_effectDir);
        // The particle system does not play on awake, so a playing effect shows that the record
        // started it; looping keeps it from ending by itself while a test looks at it.
        WriteTemplateBundle(m_effectDir / (std::string(kEffect) + ".template"), kEffect,
                            std::string(R"(<object name=")") + kEffect +
                                R"("><ParticleSystem m_bLooping="true" m_bPlayOnAwake="false"/></object>)");
        Loader::EffectLoader::Instance().InitEffectLoader(m_effectDir.string() + "/");
    }

    /// Unix milliseconds this many seconds from now.
    static std::int64_t FromNow(double seconds) {
        using namespace std::chrono;
        // A negative argument gives a moment in the past: FromNow(-10) lies 10000 ms before now.
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
               static_cast<std::int64_t>(seconds * 1000);
    }

    // Set-up alone starts a timed record and its effect load; adding it to a PlayerBuff is not
    // needed for that. An item of 0 means the buff did not come from an item, and the dock is the
    // object the effect gets attached to.
    std::shared_ptr<PlayerBuffInfo> Record(std::int32_t id, std::int64_t endTime = 0, std::int32_t item = 0) {
        auto record = std::make_shared<PlayerBuffInfo>();
        record->InitPlayerBuffInfo(id, item, 0, endTime, &m_dock);
        return record;
    }

    /// Runs frames until the record shows its effect; the bundle is read on a worker thread.
    bool Settle(const PlayerBuffInfo& record) {
        // The loop is bounded, so an effect that never arrives makes the caller's assertion fail
        // instead of hanging. The sleep of a millisecond per frame gives the worker thread at
        // least three seconds in total.
        for (int i = 0; i < 3000 && !record.CurParticleSystem(); ++i) {
            m_runtime.RunFrame();
            usleep(1000);
        }
        return record.CurParticleSystem() != nullptr;
    }

    // Members are built in the order they are declared, so the runtime exists before the dock
    // object is created. Keep it first.
    Engine::Runtime m_runtime;
    Engine::GameObject& m_dock = Engine::GameObject::Create("BuffDock");
    std::filesystem::path m_effectDir;
    Logic::ParticleManager& m_pool = Logic::ParticleManager::Instance();
};

TEST_F(PlayerBuffTest, SpeedScaleAndTemperatureStateFollowTheRecords) {
    LoadRows({{.id = 1, .speedPercent = 0.2f},
              {.id = 2, .speedPercent = 0.2f},
              {.id = 3, .speedValue = 10},
              {.id = 4, .temperature = 1},
              {.id = 5, .temperature = 2},
              {.id = 6, .temperature = -1},
              {.id = 7, .temperature = 5, .low = 3, .high = 6},
              {.id = 8, .temperature = 5, .low = 0, .high = 4}});
    // Percentages add up and do not multiply: two of 0.2 give 1.4, not 1.44. Temperatures add up
    // too: records 8 and 6 total 5 − 1 = 4, which sits exactly on record 8's upper bound and still
    // counts as Normal.
    const struct {
        std::vector<std::int32_t> ids;
        float scale;
        TemperatureState state;
    } cases[] = {
        {{}, 1, TemperatureState::Normal},     {{1, 2}, 1.4f, TemperatureState::Normal},
        {{3}, 2, TemperatureState::Normal},    {{4}, 1, TemperatureState::Normal},  // 1 is neither hot nor cold
        {{5}, 1, TemperatureState::Hot},       {{6}, 1, TemperatureState::Cold},
        {{7}, 1, TemperatureState::Normal},  // inside its own neutral range
        {{8}, 1, TemperatureState::Hot},     // above it
        {{8, 6}, 1, TemperatureState::Normal},
    };
    for (const auto& c : cases) {
        PlayerBuff buff;
        EXPECT_EQ(buff.SpeedScale(), 1);
        for (const std::int32_t id : c.ids) buff.AddBuff(Record(id));
        // The temperature state is worked out on request, so it is refreshed after the last record
        // is added and before it is read.
        buff.RefreshTemperatureState();
        EXPECT_FLOAT_EQ(buff.SpeedScale(), c.scale) << ::testing::PrintToString(c.ids);
        EXPECT_EQ(buff.CurTemperatureState(), c.state) << ::testing::PrintToString(c.ids);
    }
}

TEST_F(PlayerBuffTest, TipTextListsWeatherAndItemLinesInTheirColours) {
    LoadRows({{.id = 1, .type = 10, .temperature = 3, .name = "Sun"},
              {.id = 2, .type = 31, .temperature = -1, .name = "Warm"},
              {.id = 3, .type = 31, .low = -2, .high = -1, .name = "Chill"},
              {.id = 4, .type = 11, .name = "Quiet"},
              {.id = 5, .type = 11, .name = "Quiet"}});
    LogCapture log;
    PlayerBuff buff;
    buff.AddBuff(Record(1));
    buff.AddBuff(Record(2, 0, kCocoa));
    buff.AddBuff(Record(3, 0, kCocoa));
    buff.AddBuff(Record(4));            // no temperature and no item: no line
    buff.AddBuff(Record(5, 0, 99999));  // an item, but not of the item type: no line either
    buff.RefreshTemperatureState();
    // Total 3 − 1 = 2, outside the range (−2, −1): hot. The third record is hot by its all-negative range.
    EXPECT_EQ(buff.CurTemperatureState(), TemperatureState::Hot);
    // The title carries the overall state, then come the weather line with its temperature, a
    // blank line, and one line per item buff. An item line's colour comes from the row's numbers
    // and not from its name: "Warm" produces −1 and is shown in the cold colour.
    EXPECT_EQ(buff.StrTemperatureTips(),
              "TemperatureTipsTitle:<color=#b11414>TemperatureState_Hot</color>\n"
              "Sun <color=#b11414>3</color>\n\n"
              "Cocoa <color=#136295>Warm</color>\n"
              "Cocoa <color=#b11414>Chill</color>");
    EXPECT_EQ(buff.WeatherBuffID(), 1);
    EXPECT_EQ(buff.WeatherInfo(), buff.GetBuffInfo(1));
    EXPECT_EQ(log.CountCode(Logic::Player::kCodeBuffItemMissing), 0) << "type 11 with an item writes no line";
}

TEST_F(PlayerBuffTest, ColourTagsAndStateNames) {
    EXPECT_EQ(PlayerBuff::SwitchTemperatureColor(TemperatureState::Cold), "<color=#136295>");
    // Normal has no colour of its own and yields a tag with an empty code; None also has no state
    // text, so only the bare pair of tags remains.
    EXPECT_EQ(PlayerBuff::SwitchTemperatureColor(TemperatureState::Normal), "<color=#>");
    EXPECT_EQ(PlayerBuff::SwitchCurTemperatureState(TemperatureState::None), "<color=#></color>");
    EXPECT_EQ(PlayerBuff::SwitchCurTemperatureState(TemperatureState::Cold),
              "<color=#136295>TemperatureState_Cold</color>");
}

TEST_F(PlayerBuffTest, RecordSetUpBranches) {
    LoadRows({{.id = 1}, {.id = 2, .duration = 1000}});
    LogCapture log;
    // An unknown id is logged and leaves a record without a row, so callers must expect BuffInfo
    // to be null.
    const auto missing = Record(404, FromNow(10));
    EXPECT_EQ(log.CountCode(Logic::Player::kCodeBuffRowMissing), 1);
    EXPECT_EQ(missing->BuffInfo(), nullptr);

    const auto endless = Record(1, FromNow(10));
    EXPECT_FALSE(endless->IsRunning());
    EXPECT_FALSE(endless->IsFinish());

    // A timed record whose end has already passed is finished from the start and never takes an
    // effect name, so it has nothing to release.
    const auto past = Record(2, FromNow(-10));
    EXPECT_TRUE(past->IsFinish());
    EXPECT_FALSE(past->IsRunning());
    EXPECT_TRUE(past->EffectName().empty());

    // An end time of zero on a row with a duration is logged, and the record counts as finished
    // rather than endless.
    const auto noEnd = Record(2, 0);
    EXPECT_EQ(log.CountCode(Logic::Player::kCodeBuffEndTimeZero), 1);
    EXPECT_TRUE(noEnd->IsFinish());
}

TEST_F(PlayerBuffTest, ARunningRecordShowsItsEffectAndReleasesItWhenItEnds) {
    ProvideEffect();
    LoadRows({{.id = 1, .duration = 1000}});
    PlayerBuff buff;
    const auto record = Record(1, FromNow(30));
    buff.AddBuff(record);
    ASSERT_TRUE(record->IsRunning());
    // The tolerance of a second covers the time that passes between computing the end time and the
    // record reading the clock.
    EXPECT_NEAR(record->CDTime(), 30, 1);
    ASSERT_TRUE(Settle(*record));
    Engine::ParticleSystem* effect = record->CurParticleSystem();
    EXPECT_EQ(effect->GetTransform().Parent(), &m_dock.GetTransform());
    EXPECT_EQ(effect->GetTransform().LocalPosition(), Engine::Vec3(0));
    EXPECT_TRUE(effect->IsPlaying());

    // Of about 30 seconds, the first step leaves about 10 and the second takes the record past its
    // end. Finishing clears the effect name and returns the instance, so both pool counts fall to
    // zero.
    buff.OnUpdate(20);
    EXPECT_FALSE(record->IsFinish());
    EXPECT_EQ(m_pool.UsedCount(kEffect), 1u);
    buff.OnUpdate(20);
    EXPECT_TRUE(record->IsFinish());
    EXPECT_TRUE(record->EffectName().empty());
    EXPECT_EQ(m_pool.UsedCount(kEffect), 0u) << "the instance went back";
    EXPECT_EQ(m_pool.LoadCount(kEffect), 0);
    EXPECT_EQ(buff.GetBuffInfo(1), record) << "a finished record stays in the set";
}

TEST_F(PlayerBuffTest, ReplacingARecordReleasesTheOldEffectFirst) {
    ProvideEffect();
    LoadRows({{.id = 1, .duration = 1000}});
    LogCapture log;
    PlayerBuff buff;
    const auto first = Record(1, FromNow(30));
    buff.AddBuff(first);
    ASSERT_TRUE(Settle(*first));
    // The second record loads its own effect while the first still holds one, hence a load count
    // of 2 before the replacement.
    const auto second = Record(1, FromNow(60));
    ASSERT_TRUE(Settle(*second));
    EXPECT_EQ(m_pool.LoadCount(kEffect), 2);

    buff.AddBuff(second);
    // The id list and the record table each report the duplicate under their own code. The id
    // stays listed once, and the table then points to the new record.
    EXPECT_EQ(log.CountCode(Logic::Player::kCodeBuffListDuplicate), 1);
    EXPECT_EQ(log.CountCode(Logic::Player::kCodeBuffTableDuplicate), 1);
    EXPECT_EQ(log.Count("m_listBuffIDs Contains key :  1"), 1);
    EXPECT_EQ(buff.ListBuffIDs(), std::vector<std::int32_t>{1});
    EXPECT_EQ(buff.GetBuffInfo(1), second);
    // The test still owns the replaced record, so it can check that its effect was given up. If
    // the set only dropped its pointer, two effects would stay on the body.
    EXPECT_TRUE(first->EffectName().empty());
    EXPECT_EQ(first->CurParticleSystem(), nullptr);
    EXPECT_EQ(m_pool.UsedCount(kEffect), 1u) << "only the new record's effect is on the body";
    EXPECT_EQ(m_pool.LoadCount(kEffect), 1);

    buff.RemoveBuff(1);
    EXPECT_EQ(buff.GetBuffInfo(1), nullptr);
    EXPECT_TRUE(buff.ListBuffIDs().empty());
    EXPECT_EQ(m_pool.LoadCount(kEffect), 0);
    // Removing an id that is no longer listed is logged and otherwise has no effect.
    buff.RemoveBuff(1);
    EXPECT_EQ(log.CountCode(Logic::Player::kCodeBuffNotInList), 1);
}

TEST_F(PlayerBuffTest, StandingUpEndsOnlyBuffsThatMayBeBrokenOff) {
    ProvideEffect();
    LoadRows({{.id = 1, .duration = 1000, .breakable = true}, {.id = 2, .duration = 1000}});
    PlayerBuff buff;
    const auto meal = Record(1, FromNow(30));
    const auto other = Record(2, FromNow(30));
    buff.AddBuff(meal);
    buff.AddBuff(other);
    // Both effects must be showing before the player stands up; otherwise a used count of 1
    // afterwards would not prove that just one was released.
    ASSERT_TRUE(Settle(*meal) && Settle(*other));
    buff.StopByStandUp();
    EXPECT_TRUE(meal->IsFinish());
    EXPECT_FALSE(meal->IsRunning());
    EXPECT_TRUE(meal->EffectName().empty());
    EXPECT_FALSE(other->IsFinish());
    EXPECT_EQ(m_pool.UsedCount(kEffect), 1u);
    // The meal has already given its effect back; this returns the remaining one before the test
    // ends.
    buff.RemoveBuff(2);
}

TEST_F(PlayerBuffTest, ListOrdersByTimeLeftAndBenefitsAddUp) {
    ProvideEffect();
    LoadRows({{.id = 1, .duration = 1000, .jump = 1.5f},
              {.id = 2, .duration = 1000, .jump = 0.5f},
              {.id = 3, .duration = 1000}});
    PlayerBuff buff;
    buff.AddBuff(Record(1, FromNow(5)));
    buff.AddBuff(Record(2, FromNow(1)));
    buff.AddBuff(Record(3, FromNow(3)));
    // Records were added with 5, 1 and 3 seconds left, and sorting by the shortest time first
    // gives ids 2, 3, 1.
    buff.ReLineBuffList();
    EXPECT_EQ(buff.ListBuffIDs(), (std::vector<std::int32_t>{2, 3, 1}));
    // Values of the same benefit type are summed, 1.5 + 0.5 = 2. Record 3 has no benefits, so the
    // result holds a single entry.
    const auto sums = buff.MathBuffAdditionalEffect();
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_FLOAT_EQ(sums.at(Common::BuffBenefitType::Jump), 2);
    // Walks its own list of ids, because RemoveBuff changes the one the set keeps.
    for (const std::int32_t id : {1, 2, 3}) buff.RemoveBuff(id);
}

TEST_F(PlayerBuffTest, AnInterruptedMealEndsTheMainPlayersBreakableBuffs) {
    // Neither row has a duration, so no effect bundle is needed. It also shows that a breakable
    // buff can be ended even though it was never running.
    LoadRows({{.id = 1, .breakable = true}, {.id = 2}});
    auto& player = Engine::GameObject::Create("MainPlayer").AddComponent<Logic::Player::MainPlayer>();
    auto buff = std::make_shared<PlayerBuff>();
    buff->AddBuff(Record(1));
    buff->AddBuff(Record(2));
    // The player and the test share one buff set, so what OnReInputSomething does to it can be
    // read back through the local pointer.
    player.SetRoleBuff(buff);
    player.OnReInputSomething();
    EXPECT_TRUE(buff->GetBuffInfo(1)->IsFinish());
    EXPECT_FALSE(buff->GetBuffInfo(2)->IsFinish());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
