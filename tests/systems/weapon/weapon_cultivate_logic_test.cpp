/*
 * Exercises the weapon cultivation records against tables extended with weapons of known shape. A
 * login through SerilizeData fills static maps of recipes and of records by weapon uid; bag
 * changes and server replies, dispatched as network messages, then create, alter or remove
 * entries, and the tests read the result through the static getters. The later tests check what is
 * computed from tables and bag: sort order, attribute maxima, fight power, description text and
 * material counts. Since tables, bag and records are all static, the fixture sets them up in a
 * fixed order and empties them after each test.
 */
#include "systems/weapon/weapon_cultivate_logic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"

namespace Korvane::Qev::Logic::WeaponCultivate {
namespace {

using Common::PlayerAttribute;
using Data::StaticData;
using Tests::LoadTable;
namespace Msg = Network::WeaponCultivate;
using P = PlayerAttribute;

// Weapons of the test tables: (quality, rising-star table, physical attack).
constexpr std::int32_t kFourStarBow = 9101;   // quality 2, 4 star levels
constexpr std::int32_t kTwoStarRifle = 9102;  // quality 3, 2 star levels
constexpr std::int32_t kStaff = 9103;         // quality 2, 4 star levels, magical only
constexpr std::int32_t kEmptyStarGun = 9104;  // quality 2, a star table without levels
constexpr std::int32_t kPlainClub = 9105;     // no star table: never cultivated
constexpr std::int32_t kAwakenedBow = 9106;   // what the four-star bow awakens into
constexpr std::int32_t kGuardStaff = 9107;    // no star table, 200 health
constexpr std::int32_t kGuardHp = 200;
constexpr std::int32_t kRole = 31;
constexpr std::int32_t kBestPowerReform = 15;  // the best CUR_POWER and CUR_BRAINS reform rows

// Parses the file anew on each call, so a test may edit its copy without affecting another. A file
// that cannot be opened makes the parse throw and so fails the test.
nlohmann::json Table(const char* file) {
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/" + file);
    return nlohmann::json::parse(in);
}

// Builds one row of a rising-star table. The upgrade costs grow with the level: level 2 asks for
// 10 in UpPowerNum and 2 in UpMatailNum. Brains and Spirit stay 0, so stars add nothing to them.
nlohmann::json StarLevel(int lv, int power, int agility, int endurance) {
    return {{"Lv", lv},    {"Power", power},       {"Agility", agility}, {"Endurance", endurance}, {"Brains", 0},
            {"Spirit", 0}, {"UpPowerNum", 5 * lv}, {"UpMatailNum", lv},  {"Successful", 50}};
}

// A count of 0 stands for an emptied stack in a change message; that is how the tests take a
// weapon away.
ItemMsgInfo Stack(std::int64_t uid, std::int32_t itemId, std::uint16_t count = 1) {
    ItemMsgInfo s;
    s.m_ItemUId = uid;
    s.m_BagId = Common::ItemBagType::Bag;
    s.m_ItemId = itemId;
    s.m_nCount = count;
    return s;
}

// A server record as it arrives at login. The uid ties it to a stack; a record whose uid matches
// no stack is logged and not kept.
WeaponCultivateMsgInfo Record(std::int64_t uid, int mastery, int stars, bool awakened = false) {
    WeaponCultivateMsgInfo r;
    r.m_nItemUID = uid;
    r.m_nMasteryLv = mastery;
    r.m_nRisingStarLv = stars;
    r.m_Awakened = awakened;
    return r;
}

/// The sample tables with a few weapons of known shape added.
class WeaponCultivateTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Tables loaded by an earlier test would otherwise still be in the static managers when
        // the extended ones are loaded below.
        StaticData::ResetForTests();
        auto items = Table("item.json");
        auto equipment = Table("equipment.json");
        auto weapons = Table("weapon.json");
        // Copies, not references: the loop appends to the same arrays, and growth of an array
        // would leave a reference to its first row dangling.
        const nlohmann::json itemModel = items["rows"][0];
        nlohmann::json equipModel = equipment["equipment"][0];
        const struct {
            std::int32_t id, quality, star, attackPhy, attackMgc;
        } rows[] = {{kFourStarBow, 2, 9001, 30, 0},  {kTwoStarRifle, 3, 9002, 40, 0}, {kStaff, 2, 9001, 0, 20},
                    {kEmptyStarGun, 2, 9003, 10, 0}, {kPlainClub, 1, 0, 5, 0},        {kAwakenedBow, 4, 9001, 60, 0},
                    {kGuardStaff, 1, 0, 0, 0}};
        for (const auto& r : rows) {
            nlohmann::json item = itemModel;
            item["ItemId"] = r.id, item["TypeId"] = int(Common::ItemType::Weapon), item["Quality"] = r.quality;
            items["rows"].push_back(item);
            nlohmann::json equip = equipModel;
            // Clears the stats inherited from the sample row, so that just the values written
            // below count. The assignments must therefore come after this loop, the guard staff's
            // health included.
            for (const char* stat : Tests::kEquipmentStats) equip[stat] = 0;
            equip["ItemId"] = r.id, equip["WeaponRisingStarId"] = r.star, equip["AttackPhy"] = r.attackPhy;
            if (r.id == kGuardStaff) equip["MaxHp"] = kGuardHp;
            // With AttackPrama at 1000 a point of power converts to exactly 2 physical attack, and
            // a FightPowerPrama of 0 subtracts nothing from the fight power. That keeps the
            // expected values easy to work out.
            equip["AttackMgc"] = r.attackMgc, equip["AttackPrama"] = 1000, equip["FightPowerPrama"] = 0;
            equip["WeaponCultivateType"] = 1, equip["RisingBullet"] = 602, equip["WeaponUnlockItem"] = 0;
            equipment["equipment"].push_back(equip);
        }
        // The values of a level are totals, not steps: a weapon with four stars gets Power 8 from
        // the last row, not 2 + 4 + 6 + 8.
        weapons["risingStar"].push_back(
            {{"RisingStarId", 9001},
             {"Levels", {StarLevel(1, 2, 1, 1), StarLevel(2, 4, 2, 2), StarLevel(3, 6, 3, 3), StarLevel(4, 8, 4, 4)}}});
        weapons["risingStar"].push_back(
            {{"RisingStarId", 9002}, {"Levels", {StarLevel(1, 2, 1, 1), StarLevel(2, 4, 2, 2)}}});
        weapons["risingStar"].push_back({{"RisingStarId", 9003}, {"Levels", nlohmann::json::array()}});
        // Makes the four-star bow awaken into kAwakenedBow. The row also supplies the final skill
        // that the login test expects on the bow's record, and needs no materials.
        weapons["awaken"].push_back({{"CurWeaponId", kFourStarBow},
                                     {"TgtWeaponId", kAwakenedBow},
                                     {"Materials", nlohmann::json::array()},
                                     {"AwakenMatName", ""},
                                     {"FinalSkillId", 4242}});
        LoadTable("item", items, StaticData::ItemMgr());
        LoadTable("equipment", equipment, StaticData::EquipmentMgr());
        LoadTable("weapon", weapons, StaticData::WeaponDataMgr());
        // The bag binds its handlers first, as the logic manager orders them.
        m_bag = ItemBag::ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_logic = WeaponCultivateLogic::CreateLogic(m_observer);
        m_logic->RegistNetMessage();
        // Switched on last, when both logics have registered their handlers.
        m_observer.Enable();
    }
    // The state lives in statics and would leak into the next test. Handlers are cleared first, so
    // no message can reach a logic while the rest is emptied; the weapon records are emptied by a
    // login that carries nothing, and the tables go after the records and the bag that were filled
    // from them.
    void TearDown() override {
        m_observer.ClearNetMsgProcessor();
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        ItemBag::ItemBagLogic::DestroyAllData();
        StaticData::ResetForTests();
        AppFixture::TearDown();
    }

    // Sends the message through the real handler map, so the test also covers the registration.
    // Taking it by value leaves the caller's message intact, which lets a test alter a field and
    // dispatch it again.
    template <class M>
    static void Dispatch(M msg) {
        Network::NetMsgMap::DispatchNetMsg(msg);
    }
    /// A main player of kRole, so that bag changes of the role count.
    void BecomeMainPlayer() {
        auto& main = Engine::GameObject::Create("Main").AddComponent<Player::MainPlayer>();
        Network::Player::PlayerMsgInfo info;
        info.m_RoleId = kRole;
        auto attr = std::make_shared<Player::PlayerAttr>();
        attr->SerializeAttr(info);
        main.SetRoleAttr(attr);
        Player::PlayerLogic::SetMainPlayer(&main, kRole);
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<ItemBag::ItemBagLogic> m_bag;
    std::unique_ptr<WeaponCultivateLogic> m_logic;
};

TEST_F(WeaponCultivateTest, LoginMakesRecordsForStarWeaponsAndCountsEachRecipeOnce) {
    const auto& recipes = StaticData::WeaponDataMgr().GetAllCompoundInfo();
    ASSERT_TRUE(recipes.Contains(501) && recipes.Contains(502));
    // Recipe 501 counts once, 502 once and the unknown 777 not at all, which gives 2 for the bows.
    // Of the weapons, uid 1 meets its record, record 99 has no stack, stack 2 has no record and
    // gets a zero one, and stack 3 has no star table and gets none.
    WeaponCultivateLogic::SerilizeData(std::vector<std::int32_t>{501, 501, 502, 777},
                                       std::vector<WeaponCultivateMsgInfo>{Record(1, 3, 2), Record(99, 1, 1)},
                                       {Stack(1, kFourStarBow), Stack(2, kTwoStarRifle), Stack(3, kPlainClub)});
    // A recipe named twice is one unlocked recipe.
    EXPECT_EQ(WeaponCultivateLogic::GetCompoundUnlcokNum(Common::WeaponCultivateType::Bow), 2);
    EXPECT_TRUE(WeaponCultivateLogic::GetDataById(501)->Unlocked);
    EXPECT_TRUE(Logged("WeaponCultivateLogic SerilizeData, key not in Map,key = 777"));
    EXPECT_TRUE(Logged("WeaponCultivateLogic SerilizeData key not in Map,key = 99"));

    const WeaponCultivate* bow = WeaponCultivateLogic::GetWeaponDataById(1);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->MasteryLv(), 3);
    EXPECT_EQ(bow->RisingStarLv(), 2);
    EXPECT_EQ(bow->FinalSkillId(), 4242);
    EXPECT_EQ(bow->ItemInfo().m_ArmsItemId, 602) << "a weapon with stars loads its rising-star ammunition";
    const WeaponCultivate* rifle = WeaponCultivateLogic::GetWeaponDataById(2);
    ASSERT_NE(rifle, nullptr) << "missing from the server's list, it keeps an all-zero record";
    EXPECT_EQ(rifle->MasteryLv() + rifle->RisingStarLv(), 0);
    EXPECT_FALSE(rifle->MsgInfo()->m_ReformList);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(3), nullptr) << "no star table, no record";
}

TEST_F(WeaponCultivateTest, ASecondLoginStartsFromEmptyStateAndDropsTheBonds) {
    WeaponCultivateLogic::SerilizeData(std::vector<std::int32_t>{501}, std::nullopt, {Stack(1, kFourStarBow)});
    Msg::GameMsg_S2C_WeaponFetter_Change push;
    // An entry pairs a bond id with its new state; true switches the bond on.
    push.m_FetterChangeList = {{{1, true}}};
    Dispatch(push);
    ASSERT_TRUE(WeaponCultivateLogic::CheckFetterAcived(1));

    // The second login names 502 alone. A count of 1 shows that 501 was locked again and the
    // earlier count was not carried on.
    WeaponCultivateLogic::SerilizeData(std::vector<std::int32_t>{502}, std::nullopt, {Stack(5, kStaff)});
    EXPECT_FALSE(WeaponCultivateLogic::GetDataById(501)->Unlocked);
    EXPECT_EQ(WeaponCultivateLogic::GetCompoundUnlcokNum(Common::WeaponCultivateType::Bow), 1);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(1), nullptr);
    EXPECT_FALSE(WeaponCultivateLogic::CheckFetterAcived(1)) << "the earlier role's bonds are not the new role's";
}

TEST_F(WeaponCultivateTest, BagChangesOfTheMainRoleMakeKeepAndRemoveRecords) {
    BecomeMainPlayer();
    WeaponCultivateLogic::SerilizeData(std::nullopt, std::vector<WeaponCultivateMsgInfo>{Record(1, 4, 3)},
                                       {Stack(1, kFourStarBow)});
    Network::Item::GameMsg_S2C_Item_Change change;
    // The change would remove weapon 1 and add weapon 7 if it were applied, so both checks below
    // would fail if the role id were not compared.
    change.m_RoleId = kRole + 1;
    change.m_ItemList = {{Stack(1, kFourStarBow, 0), Stack(7, kStaff)}};
    Dispatch(change);
    EXPECT_NE(WeaponCultivateLogic::GetWeaponDataById(1), nullptr) << "another role's change is ignored";
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(7), nullptr);

    // A move: emptied at the old grid and filled at the new one in the same change; the record survives and
    // follows the stack to its new grid.
    ItemMsgInfo moved = Stack(1, kFourStarBow);
    moved.m_nGridId = 12;
    change.m_RoleId = kRole;
    // The filled copy comes before the emptied one on purpose. A handler that removed the record
    // at any zero count would lose mastery 4 here; the record may go only if the change leaves no
    // filled copy of the uid.
    change.m_ItemList = {{moved, Stack(1, kFourStarBow, 0), Stack(7, kStaff), Stack(8, kPlainClub)}};
    Dispatch(change);
    const WeaponCultivate* bow = WeaponCultivateLogic::GetWeaponDataById(1);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->MasteryLv(), 4);
    EXPECT_EQ(bow->ItemInfo().m_nGridId, 12);
    EXPECT_EQ(bow->ItemInfo().m_ArmsItemId, 602) << "the newest copy of the stack is loaded again";
    EXPECT_NE(WeaponCultivateLogic::GetWeaponDataById(7), nullptr);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(8), nullptr);

    // Here the zero count stands alone, with no filled copy beside it, so the record goes.
    change.m_ItemList = {{Stack(7, kStaff, 0)}};
    Dispatch(change);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(7), nullptr);
}

TEST_F(WeaponCultivateTest, RepliesChangeRecordsOnlyWhenAccepted) {
    WeaponCultivateLogic::SerilizeData(std::vector<std::int32_t>{501},
                                       std::vector<WeaponCultivateMsgInfo>{Record(1, 0, 2)}, {Stack(1, kFourStarBow)});
    std::vector<std::int64_t> effects;
    // The same callback object is used to add and to remove the listener. It captures the local
    // vector by reference, so it has to be removed before the test ends.
    const auto listener =
        Common::Callback<std::int64_t>::Keyed(this, 1, [&](std::int64_t uid) { effects.push_back(uid); });
    Common::Messenger<std::int64_t>::AddListener(Common::MessengerEventDef::WEAPON_EFFECT_CHANGE, listener);

    Msg::GameMsg_S2C_WeaponMastery_Res mastery;
    // A nonzero error code marks a refusal. The message carries level 9 all the same, so a handler
    // that ignored the code would show up in the next check.
    mastery.m_nErrorCode = 2322;
    mastery.m_nItemUID = 1, mastery.m_nMasteryLv = 9;
    Dispatch(mastery);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(1)->MasteryLv(), 0) << "a refusal changes nothing";
    mastery.m_nErrorCode = 0;
    mastery.m_nProficiency = 40;
    Dispatch(mastery);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(1)->MasteryLv(), 9);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(1)->Proficiency(), 40);

    // A failed rise still carries the level the server decided, and the look is refreshed.
    Msg::GameMsg_S2C_WeaponRisingStar_Res rise;
    rise.m_nUID = 1, rise.m_nRisingStarLv = 2, rise.m_IsFail = true;
    Dispatch(rise);
    rise.m_nRisingStarLv = 4, rise.m_IsFail = false;
    Dispatch(rise);
    EXPECT_TRUE(WeaponCultivateLogic::GetWeaponDataById(1)->HasRisingStarEffect());
    Msg::GameMsg_S2C_WeaponAwaken_Res awaken;
    awaken.m_nUID = 1;
    Dispatch(awaken);
    EXPECT_TRUE(WeaponCultivateLogic::GetWeaponDataById(1)->Awakened());
    // Three entries: the failed rise, the successful rise and the awakening. Neither mastery reply
    // refreshes the look.
    EXPECT_EQ(effects, (std::vector<std::int64_t>{1, 1, 1}));
    Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::WEAPON_EFFECT_CHANGE, listener);

    // Unlocking a recipe that is already unlocked leaves the family's count.
    Msg::GameMsg_S2C_Weapon_Unlock_Res unlock;
    // Recipe 501 was unlocked at login, so its reply leaves the count at 1; 502 is new and raises
    // it to 2.
    unlock.m_nItemId = 501;
    Dispatch(unlock);
    unlock.m_nItemId = 502;
    Dispatch(unlock);
    EXPECT_EQ(WeaponCultivateLogic::GetCompoundUnlcokNum(Common::WeaponCultivateType::Bow), 2);

    Msg::GameMsg_S2C_WeaponDecompose_Res decompose;
    decompose.m_nUID = 1;
    Dispatch(decompose);
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(1), nullptr);
    // The bag change that empties the stack may come before the reply and take the record first: no error then,
    // only for a stack still held without a record.
    Dispatch(decompose);
    EXPECT_FALSE(Logged("OnWeaponDecomposeRes"));
    // The club has no star table and so never gets a record, but it is put into the bag. A held
    // stack without a record is the case that must be logged, in contrast to uid 1, which the bag
    // does not hold.
    ItemMsgInfo club = Stack(3, kPlainClub);
    club.m_BagId = Common::ItemBagType::Item;
    ItemBag::ItemBagLogic::Serialize(std::vector<ItemMsgInfo>{club}, 0);
    decompose.m_nUID = 3;
    Dispatch(decompose);
    EXPECT_TRUE(Logged("WeaponCultivateLogic OnWeaponDecomposeRes,key not in map,key = 3"));
}

TEST_F(WeaponCultivateTest, ReformSlotsOpenLockRollAndAcceptPreviews) {
    WeaponCultivateLogic::SerilizeData(std::nullopt, std::vector<WeaponCultivateMsgInfo>{Record(1, 0, 3)},
                                       {Stack(1, kFourStarBow)});
    // The reference is used across all the dispatches below, so nothing in this test may remove
    // the record of uid 1. Writes through MsgInfo() change the stored record itself.
    WeaponCultivate& bow = *WeaponCultivateLogic::GetWeaponDataById(1);
    // Slot n opens above n stars (the third and later above three); an open slot cannot open again.
    EXPECT_FALSE(bow.CheckCanOpenAttr(0));
    // With 3 stars, slot 2 passes because 3 is above 2, while slot 3 fails because 3 is not above
    // 3. With 4 stars slot 5 passes too, since its threshold stays at three.
    EXPECT_TRUE(bow.CheckCanOpenAttr(2));
    EXPECT_FALSE(bow.CheckCanOpenAttr(3));
    bow.MsgInfo()->m_nRisingStarLv = 4;
    EXPECT_TRUE(bow.CheckCanOpenAttr(3));
    EXPECT_TRUE(bow.CheckCanOpenAttr(5));

    // Opening puts an empty attribute into the slot, with value 0. That is why the locked slot 2
    // still reads 0 after the preview is accepted.
    for (const std::uint8_t slot : {1, 2}) {
        Msg::GameMsg_S2C_WeaponReform_OpenAttr_Res open;
        open.m_nUID = 1, open.m_nSlotID = slot;
        Dispatch(open);
    }
    EXPECT_FALSE(bow.CheckCanOpenAttr(1));
    Msg::GameMsg_S2C_WeaponReform_LockAttr_Res lock;
    lock.m_nUID = 1, lock.m_nSlotID = 2;
    Dispatch(lock);

    Msg::GameMsg_S2C_WeaponReform_Res reform;
    reform.m_nUID = 1;
    // The preview holds power 10 for slot 1 and health 50 for the locked slot 2. It is stored
    // apart from the record, so the slots do not change until the accept reply arrives.
    reform.m_ReformAttrList = {{{1, P::CUR_POWER, 10, 2, 2}, {2, P::MAX_HP, 50, 3, 3}}};
    Dispatch(reform);
    ASSERT_NE(WeaponCultivateLogic::GetChchaReformData(1), nullptr);
    Msg::GameMsg_S2C_WeaponReform_ResetAttr_Res accept;
    accept.m_nUID = 1;
    Dispatch(accept);
    EXPECT_EQ(bow.GetCurAttrBySlotId(1)->m_AttrVal, 10);
    EXPECT_EQ(bow.GetCurAttrBySlotId(1)->m_nAttrLv, 2);
    EXPECT_EQ(bow.GetCurAttrBySlotId(2)->m_AttrVal, 0) << "a locked slot keeps its attribute";
    EXPECT_EQ(WeaponCultivateLogic::GetChchaReformData(1), nullptr);
    // The first accept used up the preview, so a second one finds nothing to apply and is logged.
    Dispatch(accept);
    EXPECT_TRUE(Logged("WeaponCultivateLogic OnWeaponResetAttrRes,key not in map,key = 1"));

    // Reform values add to their attribute alone; intelligence gets nothing from mastery.
    bow.MsgInfo()->m_nMasteryLv = 5;
    // Mastery 5, the Power 8 of star level 4 and the accepted 10 in slot 1 make 23. Health stays
    // at 0 because the 50 previewed for slot 2 was never taken over.
    EXPECT_EQ(bow.GetAllAddedAttr(P::CUR_POWER), 5 + 8 + 10);
    EXPECT_EQ(bow.GetAllAddedAttr(P::CUR_BRAINS), 0);
    EXPECT_EQ(bow.GetAllAddedAttr(P::MAX_HP), 0);
}

TEST_F(WeaponCultivateTest, BondPushesKeepEachActiveBondOnce) {
    Msg::GameMsg_S2C_WeaponFetter_Change push;
    // Bond 3 is switched off without having been on, which changes nothing, and bond 1 arrives
    // twice but is kept once. Bond 2 is on after this push and goes with the next one, which
    // leaves bond 1 alone.
    push.m_FetterChangeList = {{{3, false}, {1, true}, {1, true}, {2, true}}};
    Dispatch(push);
    push.m_FetterChangeList = {{{2, false}}};
    Dispatch(push);
    EXPECT_EQ(WeaponCultivateLogic::ActiveFetters(), (std::vector<std::int32_t>{1}));
}

TEST_F(WeaponCultivateTest, RecordsRunBestFirstAndRecipesInTableOrder) {
    // The rifle, uid 3, leads with quality 3. The other three have quality 2: the awakened staff,
    // uid 2, comes before the bow with its four stars, uid 1, and the gun without stars, uid 4, is
    // last.
    WeaponCultivateLogic::SerilizeData(
        std::nullopt,
        std::vector<WeaponCultivateMsgInfo>{Record(1, 1, 4), Record(2, 0, 0, true), Record(3, 9, 1), Record(4, 0, 0)},
        {Stack(1, kFourStarBow), Stack(2, kStaff), Stack(3, kTwoStarRifle), Stack(4, kEmptyStarGun)});
    const auto all = WeaponCultivateLogic::GetAllWeaponCulitivate();
    ASSERT_TRUE(all);
    std::vector<std::int64_t> order;
    for (const WeaponCultivate* r : *all) order.push_back(r->UID());
    // Quality first; among equals an awakened weapon leads whatever its stars.
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 2, 1, 4}));
    const auto unawakened = WeaponCultivateLogic::GetAllUnAwakenWeapon();
    ASSERT_TRUE(unawakened);
    // Uid 2 is awakened already, and the fixture adds an awakening for the four-star bow alone, so
    // uid 1 is what remains.
    ASSERT_EQ(unawakened->size(), 1u);
    EXPECT_EQ(unawakened->front()->UID(), 1);

    const WeaponCompoundData& first = *WeaponCultivateLogic::GetDataById(501);
    // Standard sorting needs a strict order. A comparison that returned true for equal elements
    // would make the sort's behaviour undefined.
    EXPECT_FALSE(first < first) << "a recipe is not less than itself";
    const auto bows = WeaponCultivateLogic::GetDataByViewType(Common::WeaponCultivateType::Bow);
    ASSERT_TRUE(bows);
    // Sorting is checked by projecting each recipe to its table index; equal neighbours would pass
    // as well.
    EXPECT_TRUE(std::ranges::is_sorted(*bows, {}, &WeaponCompoundData::CompoundIdx));
    EXPECT_EQ(bows->front()->ItemId(), 501);
    EXPECT_FALSE(WeaponCultivateLogic::GetDataByViewType(Common::WeaponCultivateType::None));
}

TEST_F(WeaponCultivateTest, FullCultivationCountsTheQualityCapAndOneReformSlotPerLevelPastTheFirst) {
    // Expected parts of the maximum. For the four-star bow, mastery 15, star power 8 and three
    // slots of 15 make 68 power; for the rifle it is 30 + 4 + 15 = 49. The staff ends with 23
    // power and puts its 45 from reform into intelligence.
    const struct {
        std::int32_t weapon;
        PlayerAttribute reformAttr;
        std::int32_t mastery, starPower, reforms;
    } cases[] = {
        {kFourStarBow, P::CUR_POWER, 15, 8, 3},  // quality 2 counts mastery 15, four levels give three slots
        {kTwoStarRifle, P::CUR_POWER, 30, 4, 1},
        {kStaff, P::CUR_BRAINS, 15, 8, 3},        // no physical attack: the reform goes to intelligence
        {kEmptyStarGun, P::CUR_POWER, 15, 0, 0},  // a star table without levels adds no reform
    };
    for (const auto& c : cases) {
        const AttrMap max = WeaponCultivateLogic::GetWeaponMaxAttrs(c.weapon);
        const std::int32_t reform = kBestPowerReform * c.reforms;
        // Reform counts towards power only when the case names power as its reform attribute;
        // otherwise the sum has to come out without it.
        const std::int32_t power = c.mastery + c.starPower + (c.reformAttr == P::CUR_POWER ? reform : 0);
        EXPECT_EQ(max.at(P::CUR_POWER), power) << c.weapon;
        if (c.reformAttr == P::CUR_BRAINS) {
            EXPECT_EQ(max.at(P::CUR_BRAINS), reform) << c.weapon;
        }
    }
    EXPECT_TRUE(WeaponCultivateLogic::GetWeaponMaxAttrs(kPlainClub).contains(P::CUR_POWER))
        << "quality 1 counts mastery 7 even without a star table";
    // The maximum of a weapon that awakens is counted on its awakened form.
    EXPECT_EQ(WeaponCultivateLogic::GetWeaponMaxFightPower(kFourStarBow),
              WeaponCultivateLogic::GetWeaponMaxFightPower(kAwakenedBow));
}

TEST_F(WeaponCultivateTest, FightPowerFloorsTheSinglePrecisionSum) {
    auto equipment = Table("equipment.json");
    nlohmann::json model = equipment["equipment"][0];
    // The stats of the sample row are cleared, so the columns of the table below are the whole
    // input of the sum.
    for (const char* stat : Tests::kEquipmentStats) model[stat] = 0;
    // The attack term here is attackPhy times 10000 divided by attackPrama: 9 * 10000 / 100000 =
    // 0.9. Row 9202 tells flooring from truncation, since -0.5 has to become -1 and not 0. Row
    // 9204 gives 10 - 500 = -490, so a negative result is kept and not raised to 0.
    const struct {
        std::int32_t id, attackPhy, attackPrama, maxHp, power, fightPrama, expected;
    } cases[] = {
        {9201, 9, 100000, 13, 0, 1, 12},   // 0.9 + 13 - 1 = 12.9
        {9202, 1, 20000, 0, 0, 1, -1},     // 0.5 - 1 = -0.5
        {9203, 3, 1000, 5, 2, 0, 55},      // exactly 30 + 5 + 20
        {9204, 1, 1000, 0, 0, 500, -490},  // the parameter outweighs the rest
    };
    equipment["equipment"] = nlohmann::json::array();
    for (const auto& c : cases) {
        nlohmann::json row = model;
        row["ItemId"] = c.id, row["AttackPhy"] = c.attackPhy, row["AttackPrama"] = c.attackPrama;
        row["MaxHp"] = c.maxHp, row["Power"] = c.power, row["FightPowerPrama"] = c.fightPrama;
        equipment["equipment"].push_back(row);
    }
    // The fixture has loaded an equipment table already. It is emptied first, so that just the
    // four rows built here remain.
    StaticData::EquipmentMgr().Destroy();
    LoadTable("equipment", equipment, StaticData::EquipmentMgr());
    for (const auto& c : cases) EXPECT_EQ(WeaponCultivateLogic::GetBaseWeaponFightPower(c.id), c.expected) << c.id;
    // An id without an equipment row gives 0 and a log line, not a failed lookup.
    EXPECT_EQ(WeaponCultivateLogic::GetBaseWeaponFightPower(4711), 0);
    EXPECT_TRUE(Logged("WeaponCultivateLogic GetBaseWeaponFightPower,item not equip, id = 4711"));
}

TEST_F(WeaponCultivateTest, AppendTextConvertsTheBaseAttributesFirst) {
    // Sample conversion: a point of power is 2 physical attack, scaled by AttackPrama / 1000.
    AttrMap onlyAttack{{P::ATTACK_PHY, 7}};
    EXPECT_EQ(WeaponCultivateLogic::GetAppendDesc(kFourStarBow, onlyAttack), "UI_WeaponReform_4\n");
    AttrMap attrs{{P::CUR_POWER, 10}, {P::MAX_HP, 3}};
    // The map is converted in place: 10 power times 2, scaled by 1000 / 1000, becomes 20 physical
    // attack, and the power entry disappears. A caller that still needs the original attributes
    // has to pass a copy.
    EXPECT_EQ(WeaponCultivateLogic::GetAppendDesc(kFourStarBow, attrs),
              "UI_WeaponReform_18\nUI_WeaponReform_0\nUI_WeaponReform_4\n");
    EXPECT_EQ(attrs, (AttrMap{{P::MAX_HP, 3}, {P::ATTACK_PHY, 20}}));
    // An item id without equipment yields an empty text.
    EXPECT_EQ(WeaponCultivateLogic::GetAppendDesc(4711, attrs), "");
}

TEST_F(WeaponCultivateTest, TheBagsStacksAreCountedAndRearmed) {
    BecomeMainPlayer();
    // Read from the table and not written out as a number, so the test follows the sample data.
    // The check for 0 makes sure that the recipe needs an unlock item at all.
    const std::int32_t fragment = StaticData::EquipmentMgr().GetEquipmentByItemId(501)->WeaponUnlockItem;
    ASSERT_NE(fragment, 0);
    // Bag, tab and grid together give the place of a stack; the same three values are used further
    // down to find the bow again.
    auto put = [](std::int64_t uid, Common::ItemBagType bag, Common::BagTabType tab, std::int32_t grid,
                  std::int32_t itemId, std::uint16_t count) {
        ItemMsgInfo s = Stack(uid, itemId, count);
        s.m_BagId = bag, s.m_TabType = tab, s.m_nGridId = grid;
        return s;
    };
    using B = Common::ItemBagType;
    using T = Common::BagTabType;
    ItemBag::ItemBagLogic::Serialize(
        std::vector<ItemMsgInfo>{put(1, B::Item, T::BAG_DEFAULT, 0, kFourStarBow, 1),
                                 put(2, B::Props, T::PROP_PROP, 0, fragment, 10),
                                 put(3, B::Props, T::PROP_PROP, 1, 208, 2), put(4, B::Props, T::PROP_PROP, 2, 203, 2),
                                 put(5, B::ShortCut, T::BAG_DEFAULT, 1, kGuardStaff, 1)},
        0);
    // No stacks are passed, so the login takes them from the bag. The bag must therefore be filled
    // before this call.
    WeaponCultivateLogic::SerilizeData(std::nullopt, std::vector<WeaponCultivateMsgInfo>{Record(1, 0, 0)});
    ASSERT_NE(WeaponCultivateLogic::GetWeaponDataById(1), nullptr) << "the login fill finds the bag's weapons";

    const WeaponCompoundData& bow = *WeaponCultivateLogic::GetDataById(501);
    EXPECT_TRUE(bow.CanUnlcok());
    EXPECT_FALSE(bow.CanCompound()) << "two of three iron ingots";
    // Adds one more of item 203 in another bag than the two already held. Only a count over both
    // bags reaches the three that the recipe asks for.
    Network::Item::GameMsg_S2C_Item_Change change;
    change.m_RoleId = kRole;
    change.m_ItemList = {{put(6, B::Item, T::BAG_DEFAULT, 3, 203, 1)}};
    Dispatch(change);
    EXPECT_TRUE(bow.CanCompound()) << "materials count over all bags";

    // The bag replaces the stack's object on a change; the rising-star ammunition goes to the new one.
    change.m_ItemList = {{put(1, B::Item, T::BAG_DEFAULT, 0, kFourStarBow, 1)}};
    Dispatch(change);
    Msg::GameMsg_S2C_WeaponRisingStar_Res rise;
    rise.m_nUID = 1, rise.m_nRisingStarLv = 1;
    const auto listener = Common::Callback<std::int64_t>::Keyed(this, 2, [](std::int64_t) {});
    Common::Messenger<std::int64_t>::AddListener(Common::MessengerEventDef::WEAPON_EFFECT_CHANGE, listener);
    Dispatch(rise);
    Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::WEAPON_EFFECT_CHANGE, listener);
    // Looked up after the rise, so this is the stack that replaced the first one. If the
    // ammunition had been written to the object known from login, this stack would still lack 602.
    const auto current = ItemBag::ItemBagLogic::GetBagItem(B::Item, T::BAG_DEFAULT, 0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->m_ArmsItemId, 602);

    // Nothing held: health comes from the best weapon on the shortcut bar alone.
    EXPECT_EQ(WeaponCultivateLogic::GetCurWeapenAttr(nullptr), (AttrMap{{P::MAX_HP, kGuardHp}}));
}

}  // namespace
}  // namespace Korvane::Qev::Logic::WeaponCultivate
