/*
 * Checks the table packer at three levels: the bytes and errors of single tables, a pack of a
 * changed content folder, and the full content read back by the game's own loaders. The first
 * tests hand small JSON sources to WriteTable through the helpers. The fixture runs the packer
 * program once and shares the resulting folder among its tests. Before each test it points the
 * loaders at that folder, resets what they hold and starts collecting log lines, so load errors
 * can be counted. The looked-up values are rows of the content, so changing such a row means
 * changing the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/platform/log.h"
#include "pack_tables.h"
#include "resources/data/channel_config.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/data_files.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/text_loader.h"

namespace Korvane::Qev {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Pack::Tables::WriteTable;

// The result refers to an element of the list that AllTables() gives, so that list must live on
// after this call.
const Pack::Tables::TableSchema& Schema(const std::string& name) {
    for (const auto& table : Pack::Tables::AllTables())
        if (table.m_name == name) return table;
    // An out_of_range is not a runtime_error, so FailureOf doesn't catch it. A misspelt table name
    // therefore fails the test instead of passing for a refused row.
    throw std::out_of_range(name);
}

// Gives the text of the packer's error, or an empty string when the table was written without one.
// Tests can thus search the text or just ask whether it is empty.
std::string FailureOf(const std::string& table, const json& source) {
    try {
        WriteTable(Schema(table), source);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(PackTables, WritesTheLayoutsOfItsOwnColumnLists) {
    // Seven of the eight lists are empty and still write their counts, and the empty name and
    // description still write two bytes of length each. The total is 32 + 20 + 13 = 65 bytes.
    const json fetter = {
        {"compound", json::array()},
        {"mastery", json::array()},
        {"awaken", json::array()},
        {"risingStar", json::array()},
        {"manual", json::array()},
        {"reform", json::array()},
        {"config", json::array()},
        {"fetter",
         {{{"FetterId", 1},
           {"WeaponId", 2},
           {"FetterName", ""},
           {"SkillId", 0},
           {"Desc", ""},
           {"Conditions", {{{"IsCommon", true}, {"Boy", {{"ItemId", 1}, {"MasteryLv", 1}, {"RisingStarLv", 0}}}}}}}}}};
    // Eight counts, one fetter of 4+4+2+4+2+4 bytes and a common condition of 13.
    EXPECT_EQ(WriteTable(Schema("weapon"), fetter).size(), 8u * 4 + 20 + 13);

    const json recipe = {{"rows",
                          {{{"CompoundId", 1},
                            {"ItemId", 2},
                            {"ItemName", "ab"},
                            {"ItemNum", 1},
                            {"Categories", json::array()},
                            {"CompoundTypeId", 3},
                            {"UnLockRoleLevel", 1},
                            {"Materials", {{{"ItemId", 5}, {"ItemNum", 200}}}}}}}};
    const auto bytes = WriteTable(Schema("compound"), recipe);
    // The terms follow the row: the row count, two ids, the name as 2 bytes of length plus "ab",
    // one byte for the number, the count of the empty category list, the type and the level. With
    // four slots of five bytes that makes 29 + 20 = 49.
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 4 * 5);  // four slots, the unused three zero
    // The slots start at offset 29 and each opens with a four-byte item id, so the first slot's
    // number is at 33. The value 200 is above 127 and so shows that the byte is unsigned.
    EXPECT_EQ(bytes[4 + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 4], 200);
}

TEST(PackTables, RefusesBadRowsNamingTheField) {
    // Each source below has a single thing wrong, so the message can be tied to it. Here 300
    // doesn't fit the one byte of the field.
    const json tooBig = {{"rows", {{{"ItemId", 1}, {"Cap", 300}}}}};
    EXPECT_NE(FailureOf("itembag", tooBig).find("row 0 field 'Cap': 300 is outside 0..255"), std::string::npos);
    const json unknown = {{"rows", {{{"ItemId", 1}, {"Cap", 3}, {"Colour", 1}}}}};
    EXPECT_NE(FailureOf("itembag", unknown).find("unknown field 'Colour'"), std::string::npos);
    const json missing = {{"rows", {{{"ItemId", 1}}}}};
    EXPECT_NE(FailureOf("itembag", missing).find("field 'Cap': missing"), std::string::npos);
    const json two = {{"rows", json::array({json::object(), json::object()})}};
    // Only the presence of an error is checked for this table, not its wording.
    EXPECT_FALSE(FailureOf("roleattributes", two).empty());
}

TEST(PackTables, ABlockDropNamingNoItemOrBlockIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("qev_pack_drops_" + std::to_string(::getpid()));
    // A folder of the same name may be left from an earlier process that had the same id, so it is
    // cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    // The test overwrites a table, so it works on a copy and leaves the source tree as it is.
    fs::copy(fs::path(QEV_SOURCE_DIR) / "content/tables", dir / "content/tables", fs::copy_options::recursive);
    const fs::path drops = dir / "content/tables/blockdropout.json";
    const json original = json::parse(std::ifstream(drops));
    // Breaks one field of the second row, starting from the untouched original each time, so the
    // faults of two calls never add up. The output stream is a temporary and closes before the
    // packer reads the file.
    auto failure = [&](const char* field, int value) {
        json source = original;
        source["rows"][1][field] = value;
        std::ofstream(drops) << source.dump();
        std::string error;
        EXPECT_FALSE(Pack::Tables::PackTables(dir / "content", dir / "out", error));
        return error;
    };
    // Rows are counted from zero in the message, so the changed element at index 1 is called row
    // 1.
    EXPECT_NE(failure("BlockDropId", 999999).find("blockdropout.json rows row 1 field 'BlockDropId'"),
              std::string::npos);
    EXPECT_NE(failure("BlockId", 999).find("999 names no row of block"), std::string::npos);
    fs::remove_all(dir);
}

// The packed folder is made once for the suite, while loaders, static data and log are set up anew
// for each test. The tests can therefore run in any order or alone.
class PackedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each test program runs alone under CTest, so each packs into a folder of its own.
        s_dir = fs::temp_directory_path() / ("qev_packed_content_" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        // The packer program itself, so the tables tested are the ones the game ships.
        const std::string command = std::string("'") + QEV_PACK_PROGRAM + "' -q --content '" + QEV_SOURCE_DIR +
                                    "/content' --out '" + (s_dir / "app").string() + "'";
        // The quotes in the command keep paths with spaces in one piece. Any exit status but zero
        // stops here, and the command is printed so that it can be run by hand.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void SetUp() override {
        Common::DebugEx::Clear();
        // The hook holds a pointer to this fixture object, which lives for one test only. TearDown
        // has to remove it, or a later log line would write into a destroyed object.
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back(r.m_strText); });
        // The folders are set before the text loader is started, because it is given the app
        // folder that results from this call.
        Common::GameFunc::SetAppFolder((s_dir / "app").string());
        Common::GameFunc::SetDataFolder((s_dir / "data").string());
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader(Common::GameFunc::GetAppDir());
        Data::StaticData::ResetForTests();
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }
    void TearDown() override { Engine::Log::SetHook({}); }
    // Pending debug entries are processed first and the log is pumped after that, so that their
    // lines have reached m_log when the counting starts. A line counts once, however often the
    // marker occurs in it.
    int Errors() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        Engine::Log::Pump();
        int count = 0;
        for (const auto& text : m_log) count += text.find("--ErrCode:[30") != std::string::npos ? 1 : 0;
        return count;
    }

    static inline fs::path s_dir;
    std::vector<std::string> m_log;
};

TEST_F(PackedContent, EveryTableLoadsAndAnswersLookups) {
    using Data::StaticData;
    // The load is a task that advances one step at a time. The loop drives it to the end, where
    // Step() returns false.
    auto task = StaticData::LoadStaticData();
    while (task.Step()) {
    }
    // The errors are checked before the lookups, so a table that failed to load is reported by its
    // own message before the lines below use its rows.
    EXPECT_EQ(Errors(), 0);

    EXPECT_EQ(StaticData::ItemMgr().GetItemById(501)->ItemName, "Hunting Bow");
    EXPECT_EQ(StaticData::EquipmentMgr().GetEquipmentByItemId(511)->IsSniperRifle, true);
    // The next checks follow links between tables: from the carbine to its bullet, whose type must
    // match the weapon's, and from ammunition 601 through its trajectory to a speed above zero.
    const auto* carbine = StaticData::EquipmentMgr().GetEquipmentByItemId(521);
    EXPECT_EQ(StaticData::AmmunitionMgr().GetAmmunitionInfoById(carbine->InistailBullet)->AmmunitionType,
              carbine->AmmoType);
    const auto trajectory = StaticData::AmmunitionMgr().GetAmmunitionInfoById(601)->AmmoTrajectoryID;
    EXPECT_GT(StaticData::AmmoSpeedMgr().GetAmmoSpeed(trajectory), 0);
    EXPECT_EQ(StaticData::MapMgr().GetMapById(1)->StageFileName, "stage_lobby");
    EXPECT_EQ(StaticData::RoleLvMgr().GetAllLevels().size(), 20u);
    EXPECT_EQ(StaticData::RoleDataMgr().GetCreateRoleList(2)->size(), 3u);
    EXPECT_EQ(StaticData::AdventureMgr().GetTraningAdventureId(), 10801034);
    EXPECT_EQ(StaticData::AdventureMgr().GetCopyRelationInfoList(2).size(), 3u);
    EXPECT_NE(StaticData::RoleAttributeMgr().GetRoleAttributeInfo(), nullptr);
    EXPECT_EQ(StaticData::MonsterMgr().GetMonsterStaticDataById(6)->IsBoss, true);
    // The skill id comes from the monster's row, so this fails if that row names a skill that was
    // not packed.
    EXPECT_NE(Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(
                  StaticData::MonsterMgr().GetMonsterStaticDataById(4)->NormalAttackId),
              nullptr);
    EXPECT_EQ(StaticData::CompoundMgr().GetCompoundById(9)->MatericalList.at(1).GridId, 2);
    EXPECT_EQ(StaticData::WeaponDataMgr().GetAwakenInfoByAwakenId(561)->CurWeaponId, 502);
    EXPECT_EQ(StaticData::GuideDataMgr().GetGuideByBegin(Common::GuideBeginEvent::EnterTrainingMap, 0).size(), 1u);
    EXPECT_TRUE(StaticData::PlayerAniDataMgr().GetPlayerAniInfo(Common::ItemType::Weapon, 4001).HasAniReady);
    EXPECT_EQ(StaticData::RandomNameMgr().GetNameMaxCount(), 144);
    EXPECT_EQ(StaticData::BagMgr().GetBagInfo(723)->Cap, 12);
    EXPECT_TRUE(StaticData::StorageboxMgr().JudgeStoragebox(801));
    EXPECT_EQ(StaticData::FoodMgr().GetFoodInfo(301)->EatTime, 1500);
    EXPECT_FALSE(StaticData::GmCmdMgr().GmCmdList().empty());
    EXPECT_EQ(StaticData::SkillDataMgr().GetSkillInfoById(1103)->SkillName, "Piercing Arrow");
    EXPECT_EQ(StaticData::CloudMgr().CloudDataInfoList().at(0).X, 4);

    const auto* tide = Data::Mission::MissionDataMgr::GetMonsterTideById(4);
    ASSERT_NE(tide, nullptr);
    EXPECT_EQ(Data::Mission::MissionDataMgr::GetMonsterLibraryByTideId(4)->MonsterIds.size(), 2u);
    const auto* camp = Data::Mission::MissionDataMgr::GetMissionInfoById(2);
    // The positions are in a file named by the mission's row and are loaded by a task of their
    // own, which has to finish before the list is read.
    auto load = Data::Mission::MissionDataMgr::LoadMonsterPosFileSync(camp->MissionMonsterFile);
    while (load.Step()) {
    }
    EXPECT_EQ(Data::Mission::MissionDataMgr::GetMonsterPosList(camp->MissionMonsterFile)->size(), 4u);
}

TEST_F(PackedContent, TextsSettingsAndChannelComeFromThePackage) {
    Data::StaticData::LoadSystemTips();
    Data::StaticData::LoadChatDeny();
    EXPECT_EQ(Errors(), 0);
    using Data::Tips::SystemTips;
    EXPECT_EQ(SystemTips::GetTipsContent("Item_AmmoType_Rifle"), "rifle rounds");
    EXPECT_EQ(SystemTips::GetTipsContent("Item_Name", {"Carbine", "Assault"}), "Carbine (Assault)\n");
    // SetUp has reset the static data and this test doesn't run the full load, so the tables it
    // reads are loaded here by name.
    Data::StaticData::ItemMgr().Load("item");
    Data::StaticData::EquipmentMgr().Load("equipment");
    EXPECT_EQ(Data::StaticData::ItemMgr().GetItemById(521)->GetDefaultItemDescription(),
              "Carbine [0/30] Uses rifle rounds Bound on pickup");
    // The seven letters of the denied word become seven stars, so the text keeps its length.
    EXPECT_EQ(Data::Chat::ChatDenyMgr::FilterChatDeny("what a Cheater"), "what a *******");
    EXPECT_TRUE(Data::Chat::ChatDenyMgr::CheckChatDeny("TheAdmin"));

    // The settings are static and outlive a test. Resetting before the reads drops values from an
    // earlier test, and resetting afterwards leaves none behind.
    Data::Setting::ServerSetting::Reset();
    EXPECT_EQ(Data::Setting::ServerSetting::ServerIP(), "127.0.0.1");
    EXPECT_EQ(Data::Setting::ServerSetting::ServerPort(), 8080);
    Data::Setting::ServerSetting::Reset();
    Data::Setting::ChannelConfig::Reset();
    EXPECT_EQ(Data::Setting::ChannelConfig::Info().Name(), "Internal");
    EXPECT_EQ(Data::Setting::ChannelConfig::Info().TesselKey().size(), 32u);
    Data::Setting::ChannelConfig::Reset();
}

}  // namespace
}  // namespace Korvane::Qev
