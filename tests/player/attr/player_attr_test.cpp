/*
 * Checks how a player's attributes are built from a login record, the level, the weapon and direct
 * changes, and how dungeon progress moves on when a stage is reported. PlayerAttr holds the state
 * under test: tests that need a whole player begin with SerializeAttr, then call a setter and read
 * back what the rebuild left. The conversion of potential points is also tested alone through
 * PlayerLogic::HandleAttr, which works in place on a bare table. The expected numbers rest on the
 * rows behind the PlayerTables fixture, so a change to those rows has to be matched here.
 */
#include "player/attr/player_attr.h"

#include <gtest/gtest.h>

#include "player/logic/player_logic.h"
#include "player/player_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerAttribute;
using Common::PlayerLocation;
using Logic::Player::AttrTable;
using Logic::Player::CopyFinishEffect;
using Logic::Player::PlayerAttr;
using Logic::Player::PlayerLogic;

// The schedule packs dungeon type and stage into one number, type × 100 + stage, so 203 reads back
// as type 2, index 3. The level decides the hit points: with the endurance set below, levels 1, 2
// and 3 end at 110, 130 and 100.
Network::Player::PlayerMsgInfo Record(std::int32_t level, std::int32_t schedule) {
    Network::Player::PlayerMsgInfo info;
    info.m_RoleId = 77;
    info.m_RoleName = "Ada";
    info.m_Sex = Common::PlayerSex::Girl;
    info.m_RoleLevel = level;
    info.m_RoleScore = 40;
    info.m_nCurCopySchedule = schedule;
    info.m_dicRoleAttr.Set(PlayerAttribute::CUR_POWER, 3);
    // Five endurance add 10 to MAX_HP at every level used here, so a change to this value moves
    // the hit point totals expected in several tests.
    info.m_dicRoleAttr.Set(PlayerAttribute::ENDURANCE, 5);
    return info;
}

// ChangeWeaponAttr takes an item stack rather than a bare id; the id and a count of one are enough
// for these tests.
Network::Item::ItemMsgInfo Holding(std::int32_t itemId) {
    Network::Item::ItemMsgInfo stack;
    stack.m_ItemId = itemId;
    stack.m_nCount = 1;
    return stack;
}

class PlayerAttrTest : public PlayerTables {};

TEST_F(PlayerAttrTest, LoginRecordFillsTheBaseTableAndHealsFully) {
    PlayerAttr attr;
    attr.SerializeAttr(Record(1, 203));
    EXPECT_EQ(attr.RoleId(), 77);
    EXPECT_EQ(attr.RoleSex(), Common::PlayerSex::Girl);
    EXPECT_EQ(attr.CurExp(), 40);
    // CurExp is the record's own score of 40, while MaxExp is looked up from the level tables.
    EXPECT_EQ(attr.MaxExp(), 120);  // the next level's experience
    EXPECT_EQ(attr.CopyTypeId(), 2);
    EXPECT_EQ(attr.CopyIndex(), 3);
    // Role row values cut toward zero; the record's power adds to the row's.
    EXPECT_EQ(attr.GetBaseAttr(PlayerAttribute::DEFENSE), 5);
    EXPECT_EQ(attr.GetBaseAttr(PlayerAttribute::CUR_POWER), 13);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MOVE_SPEED), 50);
    // Level 1 gives 100 hit points, five endurance two each; no weapon, so power gives no attack.
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MAX_HP), 110);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 110);
    // The key must be absent, not merely zero: without a weapon the conversion does not create an
    // attack entry.
    EXPECT_FALSE(attr.RoleAttr().contains(PlayerAttribute::ATTACK_PHY));
}

TEST_F(PlayerAttrTest, PotentialPointsBecomeAttackOnlyWithAWeapon) {
    const struct {
        std::int32_t weapon;
        std::int32_t phy, mgc;
    } cases[] = {
        // Power 3 × 1.5 = 4.5 → 4, agility 3 × 0.5 = 1.5 → 1; brains 2 × 3 = 6, spirit 3 × 1 = 3.
        {kSword, 5 + 10, 9 + 20},
        // AttackPrama 500 halves each part before the floor: 2.25 → 2, 0.75 → 0; 3, 1.5 → 1.
        {kWand, 2 + 10, 4 + 20},
        {0, 10, 20},
    };
    // HandleAttr writes its results into the table it is given, so each case starts from a fresh
    // one. The 10 and 20 in the expected values are the attacks already present, to which the
    // converted points are added.
    for (const auto& c : cases) {
        AttrTable table{{PlayerAttribute::CUR_POWER, 3},   {PlayerAttribute::AGILITY, 3},
                        {PlayerAttribute::CUR_BRAINS, 2},  {PlayerAttribute::SPIRIT, 3},
                        {PlayerAttribute::ATTACK_PHY, 10}, {PlayerAttribute::ATTACK_MGC, 20}};
        PlayerLogic::HandleAttr(c.weapon, table);
        EXPECT_EQ(table[PlayerAttribute::ATTACK_PHY], c.phy) << c.weapon;
        EXPECT_EQ(table[PlayerAttribute::ATTACK_MGC], c.mgc) << c.weapon;
        // Defence always: agility 3 × 0.5 → 1, spirit 3 × 0.7 = 2.1 → 2; no endurance, so no MAX_HP key.
        EXPECT_EQ(table[PlayerAttribute::DEFENSE], 1);
        EXPECT_EQ(table[PlayerAttribute::MAGIC_DEFENSE], 2);
        EXPECT_FALSE(table.contains(PlayerAttribute::MAX_HP));
    }
}

TEST_F(PlayerAttrTest, RebuildHealsOutsideDungeonsAndKeepsCurrentHitPointsInside) {
    PlayerAttr attr;
    attr.SerializeAttr(Record(2, 0));
    ASSERT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 130);
    // ChangeAttr sets the value and does not add to it, so the player now has 60 of 130 hit
    // points. The weapon change then rebuilds the table, and outside a dungeon that heals back to
    // 130.
    attr.ChangeAttr({{PlayerAttribute::CUR_HP, 60}});
    attr.ChangeWeaponAttr(Holding(kSword));
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 130);

    attr.SetRoleLocation(PlayerLocation::GameCopy);
    // 125 lies between the old maximum of 130 and the new one of 100, so a full heal or a cap
    // during the rebuild would both show up as 100.
    attr.ChangeAttr({{PlayerAttribute::CUR_HP, 125}});
    attr.SetLevel(3);  // MAX_HP drops to 100; the current value is not capped
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::MAX_HP), 100);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 125);
    EXPECT_EQ(attr.MaxExp(), 300);  // no row for level 4: level 3's kept
    // An explicit reset does follow the new maximum, even inside a dungeon: 125 becomes 100.
    attr.ResetCurHp();
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 100);
}

TEST_F(PlayerAttrTest, SettingTheSameLevelDoesNotRebuild) {
    PlayerAttr attr;
    attr.SerializeAttr(Record(1, 0));
    // The lowered value serves as a marker. The player is outside dungeons, so any rebuild would
    // heal it; 50 surviving SetLevel(1) shows that none ran, and 130 after SetLevel(2) shows that
    // one did.
    attr.ChangeAttr({{PlayerAttribute::CUR_HP, 50}});
    attr.SetLevel(1);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 50);
    attr.SetLevel(2);
    EXPECT_EQ(attr.GetAttr(PlayerAttribute::CUR_HP), 130);
}

TEST_F(PlayerAttrTest, FightPowerCountsGuardsCritsHitPointsAndTheWeapon) {
    PlayerAttr attr;
    attr.ChangeBaseAttr({{PlayerAttribute::DEFENSE, 2},
                         {PlayerAttribute::PUNCTURE_PHY, 1},
                         {PlayerAttribute::CRIT, 1},
                         {PlayerAttribute::MAX_HP, 100},
                         {PlayerAttribute::MAX_VIT, 5},
                         {PlayerAttribute::ATTACK_PHY, 3}});
    // Defence 2 and puncture 1 count 20 each, the one crit counts 40, and MAX_HP and MAX_VIT count
    // one to one, giving 205. The physical attack of 3 adds nothing. The sword then brings 30 − 7,
    // for 228.
    const std::int32_t plain = 3 * 20 + 40 + 100 + 5;
    EXPECT_EQ(attr.GetCurFightPower(), plain);
    attr.ChangeWeaponAttr(Holding(kSword));
    EXPECT_EQ(attr.GetCurFightPower(), plain + 30 - 7);
    // An AttackPrama of 0 leaves only the negative parameter.
    attr.ChangeWeaponAttr(Holding(kStick));
    EXPECT_EQ(attr.GetCurFightPower(), plain - 9);
}

// Replaces the adventure table with a small known layout, so that where one dungeon type ends and
// the next begins does not depend on the content file.
class CopyProgress : public PlayerTables {
protected:
    void SetUp() override {
        PlayerTables::SetUp();
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/adventure.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json model = doc["entrances"][0];
        doc["entrances"] = nlohmann::json::array();
        // Makes six entrances: type 2 with stages 1 to 5, then type 3 with stage 1 alone. Each
        // copies the first real row, so fields not set here keep valid values.
        for (const auto& [type, stages] : {std::pair{2, 5}, std::pair{3, 1}})
            for (int stage = 1; stage <= stages; ++stage) {
                nlohmann::json row = model;
                row["CopyTypeId"] = type, row["Param1"] = stage;
                doc["entrances"].push_back(row);
            }
        LoadTable("adventure", doc, Data::StaticData::AdventureMgr());
    }
};

// Effect pairs hold a type and a zero-based stage index. Reporting stage 5 of type 2 gives {2, 4}
// for the finished stage and {3, 0} for the next, because type 2 has no sixth stage. A report at
// or below the stored progress gives no effect and leaves the progress alone.
TEST_F(CopyProgress, ReportsRaiseTheProgressAndNameTheEntranceEffect) {
    const struct {
        std::int32_t stored;
        std::uint8_t type, param;
        std::optional<CopyFinishEffect> effect;
        std::int32_t after;
    } cases[] = {
        {204, 2, 3, std::nullopt, 204},
        {204, 2, 4, std::nullopt, 204},
        {204, 2, 5, CopyFinishEffect{{2, 4}, {3, 0}}, 205},
        {203, 2, 4, CopyFinishEffect{{2, 3}, {2, 4}}, 204},
        // The last stage of the last type stays on the old stage.
        {300, 3, 1, CopyFinishEffect{{3, 0}, {3, 0}}, 301},
    };
    for (const auto& c : cases) {
        PlayerAttr attr;
        attr.AnalyzingCopy(c.stored);
        EXPECT_EQ(attr.RefreshCopy(c.type, c.param), c.effect) << c.stored << " " << int(c.param);
        EXPECT_EQ(attr.CurCopySchedule(), c.after);
        // The temporary schedule follows the report even when progress does not rise: with 204
        // stored and stage 3 reported, it becomes 203.
        EXPECT_EQ(attr.TempCopySchedule(), PlayerAttr::CreateSchedule(c.type, c.param));
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
