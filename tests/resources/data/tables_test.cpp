/*
 * Checks that the data managers turn binary tables into the right lookups. Each test appends a
 * table to a TableWriter field by field, hands it to a manager through the fixture's Parse or
 * writes it as a file for Load, then queries the manager and often counts logged codes or texts.
 * Rows carry no field names or markers, so the order and width of the writer calls are the format:
 * one wrong width shifts all that follows. Some managers answer through static functions, so their
 * rows outlive the instance that parsed them.
 */
#include "data_fixture.h"

#include <chrono>
#include <thread>

namespace Korvane::Qev::Data {
namespace {

using Common::DebugEx;

// The row appends to the caller's writer and returns it, so rows sit back to back under the count
// the caller wrote first. Fields that no test varies are fixed here. The text "Block" ends the
// row, which the cut-short test relies on.
TableWriter& ItemRow(TableWriter& w, std::int32_t id, std::uint8_t type, std::int32_t param1,
                     std::string_view description = "", std::int16_t durable = -1) {
    return w.I32(id)
        .Str("Stone")
        .U8(type)
        .U16(0)
        .I32(param1)
        .I32(0)
        .U8(1)
        .Str(description)
        .Str("icon_stone")
        .U16(1)
        .U8(2)
        .Bool(true)
        .U8(64)
        .Bool(true)
        .Str("atlas_items")
        .I16(durable)
        .U8(1)
        .U8(0)
        .Str("Block");
}

/// An equipment row of the given id, magazine, desert byte and shot triggers (milliseconds).
TableWriter& EquipmentRow(TableWriter& w, std::int32_t id, std::uint8_t magazine, std::uint8_t desert,
                          std::vector<float> triggers) {
    w.I32(id).Str("Rifle").U8(0).U8(desert).U8(1).Str("m_rifle").U8(0).U8(0).U8(3).I32(5);
    // Raw units differ within the row: 400 is read back as a TakeOutTime of 0.4, a value of 1500
    // as a ReloadTime of 1.5 and a value of 150 as a PrepareSpeedPct of 1.5.
    w.U16(400).U16(150).U16(0).I32(150).F32(1500).F32(100).F32(200).F32(300).F32(50).U8(magazine);
    // The trigger count takes two bytes and exactly that many floats follow, so {100, 200, 350}
    // writes 3 and three floats, and an empty list writes just the zero count.
    w.U16(static_cast<std::uint16_t>(triggers.size()));
    for (float t : triggers) w.F32(t);
    w.Str("fx_shot").Str("fx_shot_star").U16(40).I32(20).I32(30).I32(1500).I32(500).I32(2000).I32(7);
    for (int i = 0; i < 7; ++i) w.I32(i);
    w.U8(2).Bool(false).Bool(true).U8(1).F32(9.8f).F32(50);
    // The run of 25 integers counts up from 100, so a value names its own position: 100 is the
    // first field and 124 the last. A skipped or doubled field shows up as a number that is off by
    // one.
    for (int i = 0; i < 25; ++i) w.I32(100 + i);
    // The tail holds distinct values so that neighbours cannot be confused: RisingBullet must be
    // 4002 and not 4001, and just the middle of the three rotation floats is not zero.
    return w.U8(3).I32(77).I32(4001).I32(4002).F32(0).F32(90).F32(0);
}

TEST_F(DataTest, EquipmentRowsScaleTimesAndCountShotTriggersInSixteenBits) {
    TableWriter w;
    w.I32(2);
    EquipmentRow(w, 3001, 30, 2, {100, 200, 350});
    // This row starts where the three trigger floats of the row before have pushed it. It is found
    // under 3002 only if the first row was consumed to the exact byte, and it also covers a row
    // without triggers.
    EquipmentRow(w, 3002, 8, 1, {});
    // A second section follows the equipment rows with its own count: one row of kind 1 and six
    // floats numbered by position, so the CritPrama of 6 checked below is the last one.
    w.I32(1).U8(1).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
    Equipment::EquipmentDataMgr mgr("", "");
    Parse(mgr, w);

    const auto* rifle = mgr.GetEquipmentByItemId(3001);
    ASSERT_NE(rifle, nullptr);
    // Triggers are stored in milliseconds and kept in seconds: 100, 200 and 350 become 0.1, 0.2
    // and 0.35.
    EXPECT_EQ(rifle->ListShootTrigger, (std::vector<float>{0.1f, 0.2f, 0.35f}));
    EXPECT_FALSE(rifle->IsDesertWeapon);  // only the byte 1 marks it
    EXPECT_TRUE(mgr.GetEquipmentByItemId(3002)->IsDesertWeapon);
    EXPECT_FLOAT_EQ(rifle->TakeOutTime, 0.4f);
    EXPECT_FLOAT_EQ(rifle->ReloadTime, 1.5f);
    EXPECT_FLOAT_EQ(rifle->PrepareSpeedPct, 1.5f);
    EXPECT_FLOAT_EQ(rifle->RecoilForceXMax, 1.5f);
    EXPECT_FLOAT_EQ(rifle->RecoilForceSmoothSpeed, 7);
    EXPECT_EQ(rifle->AmmoType, Common::AmorType::Rifle);
    EXPECT_EQ(rifle->AttackPhy, 100);
    // 124 is 100 + 24, the end of the counted run, so the fields between AttackPhy and this one
    // have all been read at their proper width.
    EXPECT_EQ(rifle->WeaponRisingStarId, 124);
    EXPECT_EQ(rifle->WeaponCultivateType, Common::WeaponCultivateType::Assault);
    EXPECT_EQ(rifle->RisingBullet, 4002);
    EXPECT_FLOAT_EQ(rifle->ModelRot.y, 90);
    const auto* power = mgr.GetEquipAttrTransInfo(Common::AttrTransformType::Power);
    ASSERT_NE(power, nullptr);
    EXPECT_FLOAT_EQ(power->CritPrama, 6);
}

TEST_F(DataTest, ItemsKeepTheFirstOfARepeatedIdAndFindBlocksInFileOrder) {
    TableWriter w;
    w.I32(4);
    // The four rows separate the rules: 10 and 11 share block 7, the second row with id 10 differs
    // in type and block, and 12 has the number 7 but a type that is not a block.
    ItemRow(w, 10, 1, 7);
    ItemRow(w, 11, 10, 7);
    ItemRow(w, 10, 2, 9);
    ItemRow(w, 12, 2, 7);
    Item::ItemDataMgr mgr("", "");
    Parse(mgr, w);

    EXPECT_EQ(mgr.GetItemById(10)->TypeId, Common::ItemType::Block);
    // Items 10 and 11 both carry block 7, and the one earlier in the file is returned.
    EXPECT_EQ(mgr.GetItemByBlockId(7)->ItemId, 10);
    // Block 9 occurs just in the dropped repeat of id 10, so null shows that the repeat left no
    // trace in the block lookup either.
    EXPECT_EQ(mgr.GetItemByBlockId(9), nullptr);
    // The list holds item ids, not block numbers. Types 1 and 10 both count as blocks, while item
    // 12 of type 2 is left out although its number is 7.
    EXPECT_EQ(mgr.GetAllBlockIDs(), (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(mgr.GetItemById(12)->AtlasName, "atlas_items");
    EXPECT_EQ(mgr.GetItemsByOptionType(Common::ItemOption::BlockBuilding).size(), 3u);
    EXPECT_EQ(CountCode(2013901), 1);
}

TEST_F(DataTest, ACutShortTableKeepsItsCompleteRowsAndLogsOnce) {
    TableWriter w;
    w.I32(3);
    ItemRow(w, 1, 1, 1);
    ItemRow(w, 2, 1, 2);
    ItemRow(w, 3, 1, 3);
    auto bytes = w.Bytes();
    // The last field is a two-byte length and the five letters of "Block". Dropping five bytes
    // leaves a length of 5 with no letters behind it, so row 3 breaks at its very last field.
    bytes.resize(bytes.size() - 5);
    WritePackaged("Res/StaticData/item.bytes",
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // This goes through Load and a real file instead of Parse, on the manager shared by the
    // program, so the path written above has to match the folder and extension that manager uses.
    StaticData::ItemMgr().Load("item");
    EXPECT_NE(StaticData::ItemMgr().GetItemById(2), nullptr);
    // A row that fails part way is discarded whole, even though just its last text was missing.
    EXPECT_EQ(StaticData::ItemMgr().GetItemById(3), nullptr);
    EXPECT_EQ(CountCode(kCodeTableCutShort), 1);

    // A count far beyond the data reads no row at all and allocates nothing for it.
    TableWriter corrupt;
    // The count claims 2,147,483,647 rows while the data holds a single one.
    corrupt.I32(0x7FFFFFFF);
    ItemRow(corrupt, 5, 1, 1);
    WriteTable("item", corrupt);
    // A new manager is used so that rows kept from the first load cannot answer the lookup below.
    Item::ItemDataMgr fresh("Res/StaticData/", "bytes");
    fresh.Load("item");
    EXPECT_EQ(fresh.GetItemById(5), nullptr);
    // The log is not cleared in between, so 2 means that the second load added one report of its
    // own.
    EXPECT_EQ(CountCode(kCodeTableCutShort), 2);
}

TEST_F(DataTest, RecipesReadFourUncountedSlotsAndKeepOnlyFilledOnes) {
    TableWriter w;
    w.I32(2);
    w.I32(1).I32(500).Str("Plank").U8(4).I32(0).I32(9).I32(1);  // no categories: the station follows
    // Four slots of an item id and a one-byte number follow without a count, so unused ones must
    // still be written as zeros. The number 200 is above 127 and comes back intact just when the
    // byte is read as unsigned.
    w.I32(101).U8(200).I32(0).U8(0).I32(102).U8(3).I32(0).U8(0);
    // Here the category count is 2, so two bytes stand between it and station 9. In the row above
    // the count is 0 and the station follows directly.
    w.I32(2).I32(501).Str("Torch").U8(1).I32(2).U8(1).U8(4).I32(9).I32(2);
    w.I32(103).U8(1).I32(0).U8(0).I32(0).U8(0).I32(0).U8(0);
    Compound::CompoundDataMgr mgr("", "");
    Parse(mgr, w);

    const auto* plank = mgr.GetCompoundById(1);
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->CompoundTypeId, 9);
    ASSERT_EQ(plank->MatericalList.size(), 2u);
    EXPECT_EQ(plank->MatericalList[0].ItemNum, 200);
    EXPECT_EQ(plank->MatericalList[1].GridId, 2);
    EXPECT_EQ(mgr.GetCompoundById(2)->CompoundItemTypeIdList.size(), 2u);
    const auto both = mgr.GetCompoundByWorkBlock(9);
    // Both recipes belong to station 9 and are returned in file order, Plank before Torch.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]->ItemName, "Torch");
}

TEST_F(DataTest, RoleAttributesNeedExactlyOneRowAndFlyRunCrossFollowsTheVerticalFactors) {
    const auto table = [](std::int32_t count) {
        TableWriter w;
        w.I32(count);
        for (int r = 0; r < count; ++r) {
            w.I32(50);
            // Each float holds its own position from 1 to 22, so an expected value below names the
            // field's place in the row: FlyDown is the 16th and DestroyPromote the last.
            for (int i = 1; i <= 22; ++i) w.F32(static_cast<float>(i));
        }
        return w;
    };
    Buff::RoleAttributeDataMgr one("", "");
    Parse(one, table(1));
    ASSERT_NE(one.GetRoleAttributeInfo(), nullptr);
    EXPECT_FLOAT_EQ(one.GetRoleAttributeInfo()->FlyDown, 16);
    EXPECT_FLOAT_EQ(one.GetRoleAttributeInfo()->FlyRunCross, 17);
    EXPECT_FLOAT_EQ(one.GetRoleAttributeInfo()->DestroyPromote, 22);
    Buff::RoleAttributeDataMgr two("", "");
    // With two rows there is no telling which one applies, so neither is kept and the lookup gives
    // null.
    Parse(two, table(2));
    EXPECT_EQ(two.GetRoleAttributeInfo(), nullptr);
}

TEST_F(DataTest, MonsterRowsDefaultTheirMoveTypeAndSkillsConvertMilliseconds) {
    const auto monster = [](TableWriter& w, std::int32_t id, std::uint8_t move) {
        w.I32(id)
            .Str("Slime")
            .U8(1)
            .I32(3)
            .Str("m_slime")
            .I32(2)
            .I32(80)
            .I32(1)
            .I32(0)
            .Str("")
            .F32(9.8f)
            .F32(5)
            .U8(0)
            .Bool(false)
            .U8(move)
            .I32(901);
        // Counted lists follow one another: one entry 902, two entries 101 and 102, an empty list,
        // then three single bytes 1, 1, 2 that come back as AnimationNumList. A changed count must
        // be matched by the entries after it.
        w.I32(1).I32(902).I32(2).I32(101).I32(102).I32(0).I32(3).U8(1).U8(1).U8(2);
        w.F32(1).Bool(false).I32(20).I32(40).I32(8).I32(3).I32(6).I32(12).Bool(false);
        // The first of these two flags is the one true flag in the whole row, so HasGoHome can be
        // true only if all the lists before it were read to their exact length.
        w.I32(0).I32(0).I32(0).I32(0).Bool(true).Bool(false);
    };
    TableWriter w;
    w.I32(3);
    monster(w, 1, 0);
    monster(w, 2, 2);
    // The repeat of id 1 asks for move type 2. Monster 1 still walks below, so the first row was
    // kept, and the repeat is logged under its own code.
    monster(w, 1, 2);
    Monster::MonsterDataMgr mgr("", "");
    Parse(mgr, w);
    EXPECT_EQ(mgr.GetMonsterStaticDataById(1)->MoveType, Common::MonsterMoveType::Walk);
    EXPECT_EQ(mgr.GetMonsterStaticDataById(2)->MoveType, Common::MonsterMoveType::Fly);
    EXPECT_TRUE(mgr.GetMonsterStaticDataById(1)->IdleTimes.empty());
    EXPECT_EQ(mgr.GetMonsterStaticDataById(1)->AnimationNumList, (std::vector<std::uint8_t>{1, 1, 2}));
    EXPECT_TRUE(mgr.GetMonsterStaticDataById(2)->HasGoHome);
    EXPECT_EQ(CountCode(2015001), 1);

    TableWriter skills;
    skills.I32(2);
    // Both rows use id 901 and differ just in their last number, which is enough to trigger the
    // repeated key message checked at the end.
    for (int i = 0; i < 2; ++i)
        skills.I32(901)
            .Str("Bite")
            .I32(500)
            .I32(1500)
            .Str("")
            .I32(0)
            .I32(2)
            .U8(1)
            .I32(10)
            .I32(0)
            .I32(0)
            .I32(0)
            .I32(5)
            .I32(50)
            .Str("")
            .I32(i);
    Monster::MonsterSkillDataMgr skillMgr("", "");
    Parse(skillMgr, skills);
    // The lookup is static: rows parsed through skillMgr go into a table that belongs to the
    // class, not to this instance.
    const auto* bite = Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(901);
    ASSERT_NE(bite, nullptr);
    EXPECT_FLOAT_EQ(bite->AttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(bite->AttackSpace, 1.5f);
    EXPECT_EQ(bite->BoomRange, 0);
    EXPECT_TRUE(LoggedText("MonsterSkillDataMgr Load, m_dicMonsterSkillInfos already has key : info.SkillID"));
}

TEST_F(DataTest, BuffNamesTurnTheEscapeIntoALineBreakAndBenefitsFollowTheEffect) {
    TableWriter w;
    // In C++ source "\\n" is a backslash and the letter n, two characters. The name has them
    // turned into one line break, while the description keeps them as they are.
    w.I32(1).I32(7).U8(1).Str("Well\\nFed").Str("keeps\\nback").Bool(true).U8(12).Bool(true).Bool(false).Bool(true);
    w.Str("ic").Str("at").I32(60000).I32(1000);
    for (int i = 0; i < 5; ++i) w.I32(i).F32(static_cast<float>(i) / 2);
    // After the effect name comes a count of 2 and then pairs of a kind byte and a float. Kind 1
    // with 1.5 is read as Jump, and the pair of kind 0 is kept too, so the list has two entries.
    w.I32(0).I32(5).I32(30).I32(-5).Str("").Str("fx_fed").I32(2).U8(1).F32(1.5f).U8(0).F32(2);
    Buff::BuffDataMgr mgr("", "");
    Parse(mgr, w);
    const auto* buff = mgr.GetBuffInfo(7);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->StrBuffName, "Well\nFed");
    EXPECT_EQ(buff->StrBuffDes, "keeps\\nback");
    EXPECT_EQ(buff->StrEffect, "fx_fed");
    ASSERT_EQ(buff->ListBuffBenefit.size(), 2u);
    EXPECT_EQ(buff->ListBuffBenefit[0].m_eBuffType, Common::BuffBenefitType::Jump);
    EXPECT_FLOAT_EQ(buff->ListBuffBenefit[0].m_nBuffValue, 1.5f);
}

TEST_F(DataTest, WeaponSectionsReadConditionsByTheCommonFlagAndAnswerLookups) {
    TableWriter w;
    w.I32(1).I32(1001).I32(10).I32(1).I32(501).I32(3);            // compound
    w.I32(1).I32(1).I32(100).I32(2).I32(3);                       // mastery
    w.I32(1).I32(1001).I32(1002).I32(0).Str("mat_gold").I32(77);  // awakening
    w.I32(2).I32(5).I32(0).I32(6).I32(1);                         // rising star: none, then one level
    // The one level of weapon 6 is nine integers: its level number 1, then 10 to 80 in steps of
    // ten. Successful is the last of them, hence 80.
    for (int i = 0; i < 9; ++i) w.I32(i == 0 ? 1 : i * 10);
    w.I32(1).U8(3).I32(1).I32(10).I32(701);  // manual
    w.I32(3);                                // reform
    // Attributes 1 and 2 tie at 30 and attribute 3 has 10. The maximum below is attribute 1, so a
    // tie goes to the earlier row.
    w.I32(1).U8(1).U8(4).I32(30).U8(1).I32(2).U8(1).U8(4).I32(30).U8(2).I32(3).U8(1).U8(4).I32(10).U8(3);
    w.I32(1).I32(9).I32(1001).Str("Twins").I32(88).Str("desc").I32(2);  // fetter
    w.Bool(true).I32(1).I32(2).I32(3);
    // A condition whose flag is true has three integers, and one whose flag is false has six. The
    // extra three fill GirlInfo, whose RisingStarLv is the last, 9. Reading the wrong number would
    // misplace every later section.
    w.Bool(false).I32(4).I32(5).I32(6).I32(7).I32(8).I32(9);
    w.I32(1).U8(1).I32(1).I32(600).I32(2).I32(50);  // config
    WeaponCultivate::WeaponDataMgr mgr("", "");
    Parse(mgr, w);

    EXPECT_EQ(mgr.GetAwakenInfoById(1001)->TgtWeaponId, 1002);
    EXPECT_EQ(mgr.GetAwakenInfoByAwakenId(1002)->CurWeaponId, 1001);
    // This lookup goes by the weapon that awakening leads to. 1001 is just the starting weapon of
    // the row, so it finds nothing here although GetAwakenInfoById finds it.
    EXPECT_EQ(mgr.GetAwakenInfoByAwakenId(1001), nullptr);
    EXPECT_FALSE(mgr.GetAwakenInfoById(1001)->Matails.has_value());  // count 0 is absent, not empty
    EXPECT_EQ(mgr.GetWeaponReformMaxAttr(Common::PlayerAttribute::ATTACK_PHY)->AttrId, 1);
    const auto* bare = mgr.GetRisingStarInfoById(5);
    EXPECT_EQ(bare->MaxLv(), 0);
    // Level 0 is not in the file. Weapon 6, which has a level, answers it with a Power of 0, while
    // weapon 5 has no levels and answers with nothing.
    EXPECT_FALSE(bare->GetRisingStarLvInfoByLv(0).has_value());
    EXPECT_EQ(mgr.GetRisingStarInfoById(6)->GetRisingStarLvInfoByLv(0)->Power, 0);
    EXPECT_EQ(mgr.GetRisingStarInfoById(6)->GetRisingStarLvInfoByLv(1)->Successful, 80);
    const auto fetters = mgr.GetFetterListByWeaponId(1001);
    ASSERT_TRUE(fetters.has_value());
    const auto& conditions = *(*fetters)[0]->CondiList;
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_FALSE(conditions[0].GirlInfo.has_value());
    EXPECT_EQ(conditions[1].GirlInfo->RisingStarLv, 9);
    EXPECT_EQ(mgr.GetWeaponConfigByType(Common::WeaponConfigType::Blue1SlotOpen)->Param2, 50);
    // None of the numbers in the compound row is 0, so Idx does not come from the file.
    EXPECT_EQ(mgr.GetAllCompoundInfo().Find(1001)->Idx, 0);
    EXPECT_FALSE(mgr.GetFetterListByWeaponId(1002).has_value());
}

TEST_F(DataTest, AdventuresFindTheTrainingDungeonAndTheCopyTypeOfALevel) {
    TableWriter w;
    const auto adventure = [&](std::int32_t id, std::uint8_t type, std::int32_t level) {
        // The writer is captured by reference, so each call appends to the table at once. The
        // section counts must therefore be written just before the calls they cover.
        w.I32(id).Str("Stage").Str("").U8(type).I32(100 + id).U8(1).I32(501).Str("x3").I32(level).Bool(false).I32(0);
    };
    w.I32(4);
    adventure(1, 1, 10);
    adventure(2, 8, 20);
    adventure(3, 8, 30);
    adventure(4, 2, 30);
    const auto relation = [&](std::uint8_t type, std::int32_t copy) {
        w.U8(type)
            .Str(type == 1 ? "South" : "North")
            .U8(0)
            .I32(copy)
            .I32(0)
            .F32(1)
            .F32(2)
            .Str("")
            .Str("")
            .Str("")
            .Str("");
    };
    w.I32(4);
    relation(1, 1);
    relation(1, 2);
    relation(2, 4);
    relation(2, 99);
    Adventure::AdventureDataMgr mgr("", "");
    Parse(mgr, w);

    // Adventures 2 and 3 both have type 8, and the first in the file is the training dungeon.
    EXPECT_EQ(mgr.GetTraningAdventureId(), 2);
    // Type 1 links to adventures of levels 10 and 20, type 2 to one of level 30. At role level 25
    // the type 2 adventure is still out of reach, so the answer is 1. At level 5 none is reached
    // and the answer is 0.
    EXPECT_EQ(mgr.GetCopyRelationIdByRoleLv(25), 1);
    EXPECT_EQ(mgr.GetCopyRelationIdByRoleLv(5), 0);
    EXPECT_EQ(mgr.GetCopyRelationInfoList(2).size(), 2u);  // the dangling row stays listed
    EXPECT_EQ(mgr.GetInfoByCopyId(99).size(), 1u);
    EXPECT_EQ(mgr.GetDicCopyType().at(2), "North");
    EXPECT_EQ(mgr.GetAdventureInfo(1)->ListAward[0].StrNum, "x3");
    EXPECT_TRUE(LoggedText("AdventureDataMgr Load error, key not in AdventureMap ID= 99"));
}

TEST_F(DataTest, SmallTablesOfAnimationsCloudsSpeedsNamesAndMaps) {
    TableWriter ani;
    ani.I32(1).Str("3_12").Bool(true).Bool(false).Bool(true);
    Animation::Player::PlayerAniDataMgr aniMgr("", "");
    Parse(aniMgr, ani);
    EXPECT_TRUE(aniMgr.GetPlayerAniInfo(Common::ItemType::Weapon, 12).HasAniReload);
    // Keys join the item type and a number, here "3_12". Without a row for 13 the lookup returns
    // an entry with the key "6_0", which this table does not hold, so callers get a usable
    // reference.
    EXPECT_EQ(aniMgr.GetPlayerAniInfo(Common::ItemType::Weapon, 13).StrKey, "6_0");
    EXPECT_FALSE(aniMgr.GetPlayerAniInfo(Common::ItemType::Weapon, 13).HasAniStandBy);

    TableWriter cloud;
    // Grids of a billion empty columns, or of no columns a billion cells high, cost no bytes in the file and must
    // cost none in memory either.
    cloud.I32(3).I32(1 << 30).I32(0).I32(0).I32(1 << 30);
    // Cells are stored column by column: with X 2 and Y 3, cell [1][0] is at 1 * 3 + 0 = 3, the
    // fourth flag, which is the true one.
    cloud.I32(2).I32(3).Bool(false).Bool(false).Bool(false).Bool(true).Bool(false).Bool(false);
    Weather::CloudDataMgr cloudMgr("", "");
    Parse(cloudMgr, cloud);
    ASSERT_EQ(cloudMgr.CloudDataInfoList().size(), 3u);
    EXPECT_EQ(cloudMgr.CloudDataInfoList().at(0).X, 1 << 30);
    EXPECT_TRUE(cloudMgr.CloudDataInfoList().at(0).CloudDataArray.empty());
    EXPECT_EQ(cloudMgr.CloudDataInfoList().at(1).Y, 1 << 30);
    EXPECT_TRUE(cloudMgr.CloudDataInfoList().at(1).CloudDataArray.empty());
    EXPECT_TRUE(cloudMgr.CloudDataInfoList().at(2).CloudDataArray[1][0]);

    TableWriter speed;
    speed.I32(1).I32(4001).F32(40);
    AmmoSpeedDataMgr speedMgr("", "");
    Parse(speedMgr, speed);
    EXPECT_FLOAT_EQ(speedMgr.GetAmmoSpeed(4001), 40);
    EXPECT_FLOAT_EQ(speedMgr.GetAmmoSpeed(7), 0);
    // The lookup is repeated on purpose: an unknown id gives 0 and is logged on each call, so the
    // count below is 2.
    EXPECT_FLOAT_EQ(speedMgr.GetAmmoSpeed(7), 0);
    int missing = 0;
    for (const auto& r : Logged()) missing += r.m_text.starts_with("AmmoSpeedDataMgr GetAmmoSpeed, Error AmmoID : 7");
    EXPECT_EQ(missing, 2);

    TableWriter names;
    names.I32(3);
    for (int part = 0; part < 3; ++part) {
        // The parts hold 2, 3 and 4 names. One name from each part gives 2 * 3 * 4 = 24
        // combinations, and part ids start at 0, so part 2 has four names.
        names.I32(part + 2);
        for (int i = 0; i < part + 2; ++i) names.Str("ab");
    }
    CreateRole::RandomNameDataMgr nameMgr("", "");
    Parse(nameMgr, names);
    EXPECT_EQ(nameMgr.GetNameMaxCount(), 24);
    EXPECT_EQ(nameMgr.GetNamePartByPartId(2)->size(), 4u);

    TableWriter map;
    map.I32(1).I32(1001).U8(1).I32(10).I32(64).I32(-5).I32(90).Str("lobby").Str("scene_lobby");
    // The track list has a count of 3 with an empty text in the middle. That text takes up its
    // place in the file but is dropped from SurfaceBGM, leaving two.
    map.I32(1).I32(3).I32(4).I32(0).I32(0).I32(0).Bool(false).I32(3).Str("calm").Str("").Str("wind").I32(0);
    Map::MapDataMgr mapMgr("", "");
    Parse(mapMgr, map);
    const auto* lobby = mapMgr.GetMapById(1001);
    EXPECT_EQ(lobby->DefaultPos, Engine::Vec3(10, 64, -5));
    EXPECT_EQ(lobby->UpPointList.at(0), Engine::Vec2(3, 4));
    EXPECT_EQ(lobby->SurfaceBGM, (std::vector<std::string>{"calm", "wind"}));

    TableWriter levels;
    // Three rows of three integers: level 3 with 100, level 3 again with 999, and level 4. The 100
    // below shows that the first row of a level is kept.
    levels.I32(3).I32(3).I32(100).I32(50).I32(3).I32(999).I32(1).I32(4).I32(200).I32(60);
    RoleLv::RoleLvDataMgr levelMgr("", "");
    Parse(levelMgr, levels);
    EXPECT_EQ(levelMgr.GetRoleLevelInfo(3)->Experience, 100);
    EXPECT_EQ(CountCode(2013201), 1);
}

TEST_F(DataTest, MissionsListEachIdOnceAMapAndPositionFilesSkipShortRecords) {
    TableWriter w;
    const auto mission = [&](std::int32_t id, std::int32_t map) {
        w.I32(id).I32(map).U8(1).U8(1).Str("Clear").I32(5).F32(120).I32(0).Str("camp").I32(0);
    };
    w.I32(3);
    mission(1, 10);
    // The repeat on map 10 must not list the mission twice there, while the same id on map 20 has
    // to appear in that map's list as well.
    mission(1, 10);
    mission(1, 20);
    w.I32(1).I32(5).U8(3).F32(2).F32(1).F32(2).F32(3).I32(4).I32(77);
    w.I32(0);
    Mission::MissionDataMgr mgr("", "");
    Parse(mgr, w);
    EXPECT_EQ(*Mission::MissionDataMgr::GetMissionsByMapId(10), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(*Mission::MissionDataMgr::GetMissionsByMapId(20), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(LoggedText("MissionDataMgr Load has appeared the same missionId,missionId = 1"));
    EXPECT_EQ(Mission::MissionDataMgr::GetMonsterLibraryByTideId(5), nullptr);

    // Records are split at "&" and fields at ":". The record of 7 has three fields instead of four
    // and is skipped, the "x" of record 8 counts as 0, and the closing "&" adds no empty record.
    const auto points = Mission::MissionDataMgr::ParseMonsterPos("12:1.5:64:-3&7:1:2&8:0:x:1&");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].ID, 12);
    EXPECT_EQ(points[0].Pos, Engine::Vec3(1.5f, 64, -3));
    EXPECT_EQ(points[1].Pos, Engine::Vec3(0, 0, 1));

    // Position files are read in the background and cached by name; a missing one caches nothing.
    WritePackaged("Res/MonsterCreate/camp.txt", "3:1:2:3&4:5:6:7");
    for (const char* name : {"camp", "none"}) {
        auto load = Mission::MissionDataMgr::LoadMonsterPosFileSync(name);
        // The test steps the task itself in place of the frame loop. The pause gives the
        // background read time to finish, and the limit of 1000 steps keeps a stuck read from
        // hanging the run.
        for (int frame = 0; frame < 1000 && load.Step(); ++frame)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(Mission::MissionDataMgr::GetMonsterPosList("camp"), nullptr);
    EXPECT_EQ(Mission::MissionDataMgr::GetMonsterPosList("camp")->at(1).ID, 4);
    EXPECT_EQ(Mission::MissionDataMgr::GetMonsterPosList("none"), nullptr);
    EXPECT_TRUE(LoggedText("MissionDataMgr LoadMonsterPosFileSync, Load local file failed."));
    Mission::MissionDataMgr::DestroyMonsterByField();
    EXPECT_EQ(Mission::MissionDataMgr::GetMonsterPosList("camp"), nullptr);

    Mission::MissionData running(Mission::MissionDataMgr::GetMissionInfoById(1), 30, Common::MissionStatu::UnStart);
    // The mission has not started, so an update leaves its end time at the 30 it was given.
    running.OnUpdate();
    EXPECT_FLOAT_EQ(running.EndTime(), 30);
}

TEST_F(DataTest, GuideStepsAreIndexedByEventsAndAReplacedStepMovesItsRegistrations) {
    const auto step = [](TableWriter& w, std::int32_t id, std::uint16_t begin, std::int32_t param) {
        w.I32(id).U16(begin).I32(param).I32(0).Bool(false).I32(0).U16(2).I32(param).I32(0);
        w.U8(2).Str("ui_bag").Bool(true).Bool(false).Bool(false).I32(1001).Str("npc").U8(1);
    };
    TableWriter w;
    w.I32(3);
    step(w, 1, 8, 5);
    step(w, 2, 8, 5);
    // The repeat of step 1 names another begin event. Step 1 must still be found under ShowUI
    // below, so parsing keeps the first row.
    step(w, 1, 9, 5);
    Guide::GuideDataMgr mgr("", "");
    Parse(mgr, w);
    EXPECT_EQ(mgr.GetGuideByBegin(Common::GuideBeginEvent::ShowUI, 5).size(), 2u);
    EXPECT_TRUE(mgr.GetGuideByBegin(Common::GuideBeginEvent::ShowUI, 6).empty());
    EXPECT_EQ(mgr.GetGuideById(1)->GuideEffect.m_nMapId, 1001);
    EXPECT_EQ(CountCode(2013001), 1);

    Guide::GuideStepInfo moved = *mgr.GetGuideById(1);
    moved.BeginEvent = Common::GuideBeginEvent::PutItem;
    // Unlike a repeated row in a table, adding a known id directly replaces the step. Its old
    // entry under ShowUI has to go, or the lookup there would still give two steps.
    mgr.AddGuideStepInfo(moved);
    EXPECT_EQ(mgr.GetGuideByBegin(Common::GuideBeginEvent::ShowUI, 5).size(), 1u);
    EXPECT_EQ(mgr.GetGuideByBegin(Common::GuideBeginEvent::PutItem, 5).size(), 1u);
    mgr.RemoveGuideStepInfo(1);
    EXPECT_TRUE(mgr.GetGuideByBegin(Common::GuideBeginEvent::PutItem, 5).empty());

    mgr.Destroy();
    EXPECT_TRUE(mgr.GetGuideByEnd(Common::GuideEndEvent::ShowUI, 5).empty());
    EXPECT_EQ(CountCode(1013003), 1);
}

}  // namespace
}  // namespace Korvane::Qev::Data
