/*
 * Checks the two records behind a monster: MonsterData, made at spawn from a table row, and
 * MonsterAttr, the live record filled from it by InitAttrData. Values go from the row into the
 * spawn attributes, are copied into the live record, and from then on change through SetAttr,
 * which announces new hit points through the messenger. The id clock and the static tables are
 * global, so TearDown resets both after each test.
 */
#include "combat/monster/monster_data.h"

#include <set>

#include <gtest/gtest.h>

#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "monster_rows.h"
#include "resources/loaders/loader_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterCreateType;
using Common::MonsterState;
using Common::PlayerAttribute;
using Logic::Monster::MonsterAttr;
using Logic::Monster::MonsterAttrTable;
using Logic::Monster::MonsterData;

class MonsterDataTest : public Loader::Testing::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        // Row 1 is an ordinary monster with one attribute at 0. Row 2 mixes a zero, a negative and
        // a positive value to show which of them are kept.
        LoadMonsterRows({MonsterRow(1, {{"Name", "Slime"}, {"Hp", 60}, {"Armor", 3}, {"MagicDef", 0}}),
                         MonsterRow(2, {{"Hp", 0}, {"Armor", -1}, {"MagicDef", 4}, {"MonsterTypeId", 12}})});
    }
    void TearDown() override {
        Common::GameFunc::SetIdClock(nullptr);
        Data::StaticData::ResetForTests();
        LoaderFixture::TearDown();
    }
};

TEST_F(MonsterDataTest, StartingAttributesAreTheRowsPositiveValues) {
    const MonsterData slime(1, {1, 2, 3}, MonsterCreateType::Tide);
    EXPECT_EQ(slime.StrName(), "Slime");
    ASSERT_NE(slime.MstStaticInfo(), nullptr);
    EXPECT_EQ(slime.MstCreateType(), MonsterCreateType::Tide);
    EXPECT_EQ(slime.CurPos(), Engine::Vec3(1, 2, 3));
    // Hp 60 fills both the maximum and the current hit points, Armor 3 becomes DEFENSE, and
    // MagicDef 0 gets no key at all.
    EXPECT_EQ(slime.AttrDics(),
              (MonsterAttrTable{
                  {PlayerAttribute::MAX_HP, 60}, {PlayerAttribute::CUR_HP, 60}, {PlayerAttribute::DEFENSE, 3}}));

    // Hit points 0 give no hit point keys, and a monster reads 0 for them.
    const MonsterData hollow(2, {}, MonsterCreateType::File);
    // Armor -1 is dropped just like Hp 0, leaving only the 4.
    EXPECT_EQ(hollow.AttrDics(), (MonsterAttrTable{{PlayerAttribute::MAGIC_DEFENSE, 4}}));
    MonsterAttr attr;
    attr.InitAttrData(hollow);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MAX_HP), 0);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 0);
    EXPECT_EQ(attr.MonsterType(), Common::MonsterType::CopperateFight);
    EXPECT_EQ(CountText("MonsterData"), 0);
}

TEST_F(MonsterDataTest, AnIdWithoutARowGivesARecordWithoutRowNameOrAttributes) {
    const MonsterData ghost(77, {5, 0, 5}, MonsterCreateType::None);
    EXPECT_EQ(CountText("MonsterData did not exist static monster data 77"), 1);
    EXPECT_EQ(ghost.MstStaticInfo(), nullptr);
    // Name and attributes are absent here, not merely empty. The live record below turns them into
    // an empty string and an empty table, so its readers need no such check.
    EXPECT_FALSE(ghost.StrName());
    EXPECT_FALSE(ghost.AttrDics());
    EXPECT_NE(ghost.UID(), 0);

    MonsterAttr attr;
    attr.InitAttrData(ghost);
    EXPECT_EQ(attr.MonsterInfo(), nullptr);
    EXPECT_EQ(attr.MonsterName(), "");
    EXPECT_TRUE(attr.MstAttrs().empty());
    EXPECT_EQ(attr.MonsterType(), Common::MonsterType::None);
    EXPECT_EQ(attr.BornPos(), Engine::Vec3(5, 0, 5));
}

TEST_F(MonsterDataTest, RecordsMadeInTheSameMillisecondHaveDifferentIds) {
    // The frozen clock returns the same value for all 50 records, so time alone cannot make their
    // ids differ.
    Common::GameFunc::SetIdClock([]() -> std::int64_t { return 1'800'000'000'000; });
    std::set<std::int64_t> ids;
    for (int i = 0; i < 50; ++i) ids.insert(MonsterData(1, {}, MonsterCreateType::None).UID());
    EXPECT_EQ(ids.size(), 50u);
}

TEST_F(MonsterDataTest, TheLiveRecordOwnsACopyOfTheSpawnAttributes) {
    MonsterData data(1, {4, 5, 6}, MonsterCreateType::File);
    MonsterAttr attr;
    EXPECT_EQ(attr.CurStatus(), MonsterState::NONE);
    EXPECT_EQ(attr.MovePosTarget(), Engine::Vec3(0));
    attr.InitAttrData(data);
    // Both edits come after InitAttrData. If the table were shared, the live record would read 1
    // and 9 below, not 60 and 0.
    data.AttrDics()->at(PlayerAttribute::CUR_HP) = 1;
    data.AttrDics()->emplace(PlayerAttribute::MOVE_SPEED, 9);

    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 60);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MOVE_SPEED), 0);
    EXPECT_EQ(attr.GUID(), data.UID());
    EXPECT_EQ(attr.MonsterId(), 1);
    EXPECT_EQ(attr.MonsterName(), "Slime");
    EXPECT_EQ(attr.BornPos(), Engine::Vec3(4, 5, 6));
    EXPECT_EQ(attr.MovePosSource(), Engine::Vec3(0));
}

TEST_F(MonsterDataTest, WritingHitPointsTellsTheHudOnceAfterTheValueIsStored) {
    MonsterAttr attr;
    attr.InitAttrData(MonsterData(1, {}, MonsterCreateType::None));
    std::vector<std::int32_t> seen;
    const auto listener = Common::Callback<const MonsterAttr*>::Keyed(this, 7, [&](const MonsterAttr* changed) {
        EXPECT_EQ(changed, &attr);
        // The value is read from the record inside the callback, so seeing 45 proves that it was
        // stored before the message went out.
        seen.push_back(changed->GetAttr(PlayerAttribute::CUR_HP));
    });
    // Nobody listening is no error.
    attr.SetAttr({{PlayerAttribute::CUR_HP, 59}});

    Common::Messenger<const MonsterAttr*>::AddListener(Common::MessengerEventDef::MONSTER_CHANGE_HP, listener);
    attr.SetAttr({{PlayerAttribute::MOVE_SPEED, 30}});
    EXPECT_TRUE(seen.empty());
    // Three attributes are written at once, two of them hit points, and still only one message is
    // expected.
    attr.SetAttr({{PlayerAttribute::MAX_HP, 80}, {PlayerAttribute::CUR_HP, 45}, {PlayerAttribute::DEFENSE, 0}});
    // The listener holds references to locals of this test, so it has to be removed before they go
    // out of scope.
    Common::Messenger<const MonsterAttr*>::RemoveListener(Common::MessengerEventDef::MONSTER_CHANGE_HP, listener);

    EXPECT_EQ(seen, std::vector<std::int32_t>{45});
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MAX_HP), 80);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MOVE_SPEED), 30);
    // Unlike the spawn attributes, where a 0 in the row leaves no key.
    EXPECT_EQ(attr.MstAttrs().count(PlayerAttribute::DEFENSE), 1u) << "a written 0 is kept";
}

TEST(MonsterAttr, OnlyChasingAttackingAndGoingHomeCountAsFighting) {
    const std::set<MonsterState> fighting{MonsterState::CLOSETOTARGET, MonsterState::ATTACK, MonsterState::GOHOME};
    MonsterAttr attr;
    // Walks the values 0 to 24 and compares each with the set, so a state wrongly counted as
    // fighting is caught as well as one left out.
    for (int value = 0; value <= 24; ++value) {
        const auto state = static_cast<MonsterState>(value);
        attr.SetCurStatus(state);
        EXPECT_EQ(attr.IsMonsterInFight(), fighting.contains(state)) << state;
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
