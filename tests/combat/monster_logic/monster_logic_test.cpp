// The monster registry: refused spawns leave nothing behind, and the position file is written safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "combat/monster/monster_rows.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Monster::MonsterData;
using Logic::Monster::MonsterLogic;

// Exercises the refusal paths of the static monster registry: spawns that must register nothing,
// and position-file names that must not be written. The registry and the pending log lines are
// static state that outlives a test, so both are cleared before and after each one, and the counts
// checked here belong to the running test alone.
class MonsterLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        MonsterLogic::DestroyAllData();
        Common::DebugEx::Clear();
    }
    void TearDown() override {
        MonsterLogic::DestroyAllData();
        Common::DebugEx::Clear();
    }
};

TEST_F(MonsterLogicTest, UnknownOrUnfightingMonsterIsRefusedWithoutAnObject) {
    LoadMonsterRows({MonsterRow(7001, {{"MonsterTypeId", 7}})});
    const std::size_t childrenBefore =
        MonsterLogic::MonsterParent() ? MonsterLogic::MonsterParent()->GetTransform().ChildCount() : 0;
    // Ids 0 and 424242 have no row, while 7001 has a row whose type cannot be spawned, so both the
    // row lookup and the choice by type are covered.
    for (const std::int32_t id : {0, 424242, 7001}) {
        const MonsterData data(id, {1, 2, 3}, Common::MonsterCreateType::None);
        EXPECT_EQ(MonsterLogic::AddMonster(&data), nullptr) << id;
    }
    EXPECT_EQ(MonsterLogic::AddMonster(nullptr), nullptr);
    EXPECT_EQ(MonsterLogic::MonsterCount(), 0u);
    EXPECT_TRUE(MonsterLogic::CacheList().empty());
    EXPECT_TRUE(MonsterLogic::ActiveList().empty());
    const std::size_t childrenAfter =
        MonsterLogic::MonsterParent() ? MonsterLogic::MonsterParent()->GetTransform().ChildCount() : 0;
    EXPECT_EQ(childrenAfter, childrenBefore);
    // Three ids and the null call make four refusals, each expected to leave at least one log
    // line.
    EXPECT_GE(Common::DebugEx::PendingCount(), 4u);
}

TEST_F(MonsterLogicTest, PositionFileNamesThatLeaveTheFolderAreRefused) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "qev_monster_save";
    fs::remove_all(root);
    fs::create_directories(root / "app");
    Common::GameFunc::SetAppFolder((root / "app").string() + "/");
    // Besides the empty name, these cover both kinds of slash and the parent folder; "x..y" shows
    // that two dots in a row are refused even inside an otherwise plain name.
    for (const std::string name : {"", "../evil", "a/b", "a\\b", "..", "x..y"}) {
        // Clearing for each name ties the single expected log line to that name.
        Common::DebugEx::Clear();
        EXPECT_FALSE(MonsterLogic::SaveMapMonster(name)) << name;
        EXPECT_EQ(Common::DebugEx::PendingCount(), 1u) << name;
    }
    EXPECT_FALSE(fs::exists(root / "evil.txt"));
    EXPECT_FALSE(fs::exists(root / "app" / "Res" / "evil.txt"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
