/*
 * Pins the wire format of the messages from both sides. Encoded messages are compared with bytes
 * built by hand, and hand-built frames are decoded and checked for their values or for being
 * dropped. Where a body is regular enough, the decoded message is encoded again and must give the
 * same bytes. The last tests go through the whole catalogue and the factory, which has to be set
 * up before messages are created by type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "net/messages/message_catalogue.h"
#include "wire_helpers.h"

using namespace Korvane::Qev;
using namespace Korvane::Qev::Network;
using namespace Korvane::Qev::Network::Testing;

// A frame is a four-byte length, a two-byte type, an eight-byte session id and the body, with the
// low byte first. The length does not count itself: the slot selection has 2 + 8 + 4 = 14 (0x0E)
// there and takes 18 bytes in all. A message without a body is the bare 14-byte header.
TEST(MessageFrame, HeaderAndSmallBodies) {
    EXPECT_EQ(Encode(Login::MsgConnected{}), (Bytes{0x0A, 0, 0, 0, 0x61, 0xEA, 0, 0, 0, 0, 0, 0, 0, 0}));
    Item::GameMsg_C2S_Item_Selected_Slot select;
    select.m_GridId = 3;
    EXPECT_EQ(Encode(select), (Bytes{0x0E, 0, 0, 0, 0x6A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Encode(Player::GameMsg_C2S_Player_ResetPotentiality{}).size(), 14u);
}

// The buffer holds 12 bytes and one is taken, while the header alone needs 14. A failed encode
// must put the position back to where it started, which is 1 here and not 0, so that earlier
// content survives.
TEST(MessageFrame, EncodingThatDoesNotFitLeavesTheBuffer) {
    NetWriteBuffer out(12);
    out.WriteByte(9);
    EXPECT_FALSE(Login::MsgConnected{}.EncodeMessage(out));
    EXPECT_EQ(out.GetBufferPos(), 1);
}

TEST(MessageFrame, SessionIdIsReadAndIgnored) {
    Bytes frame = FrameOf(GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE, ByteWriter().I64(1700000000).Get());
    // Index 6 is the first byte of the session id, after four length bytes and two type bytes. A
    // non-zero value there must neither drop the frame nor shift the body.
    frame[6] = 0x5A;
    const auto all = DecodeAll(frame);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->As<Time::GameMsg_S2C_Time_GetServerTime_Response>()->m_Time, 1700000000);
}

TEST(MessageBodies, RequestsMatchTheirFieldLists) {
    Item::GameMsg_C2S_Item_Remove remove;
    remove.m_BagId = Common::ItemBagType::ShortCut;
    remove.m_bagTabId = Common::BagTabType::BAG_DEFAULT;
    remove.m_GridId = 4;
    remove.m_Count = 1;
    EXPECT_EQ(BodyOf(remove), ByteWriter().U8(3).U8(0).I32(4).U16(1).I32(0).Get());

    Login::GameMsg_C2S_Acct_Login login;
    // A text is a two-byte length followed by its characters, so an empty one still costs two
    // bytes.
    EXPECT_EQ(BodyOf(login), Bytes(8, 0));  // four empty texts
    login.m_Account = "ann";
    login.m_RandomKey = "k";
    EXPECT_EQ(BodyOf(login), ByteWriter().Text("ann").Text("").Text("").Text("k").Get());

    Login::GameMsg_C2S_Acct_Create_Role create;
    create.m_strNickname = "Bo";
    create.m_Gender = Common::PlayerSex::Boy;
    create.m_nSuitId = 2;
    EXPECT_EQ(BodyOf(create), ByteWriter().Text("Bo").U8(1).U8(2).Get());

    Item::GameMsg_C2S_Item_Move_Muilt split;
    split.m_FromBagId = Common::ItemBagType::Bag;
    split.m_FromSlot = 7;
    // An absent list leaves out even its count, so the body ends after the slot. Once the list is
    // set, a one-byte count comes before the targets.
    EXPECT_EQ(BodyOf(split), ByteWriter().U8(2).I32(7).Get());  // no list, no count
    split.m_ItemBagList = {{Common::ItemBagType::Bag, 8, 5}, {Common::ItemBagType::Bag, 9, 6}};
    EXPECT_EQ(BodyOf(split), ByteWriter().U8(2).I32(7).U8(2).U8(2).I32(8).U16(5).U8(2).I32(9).U16(6).Get());

    AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item claim;
    claim.m_Ad = true;
    claim.m_nBoxID = 77;
    EXPECT_EQ(BodyOf(claim), ByteWriter().U8(1).I64(77).I32(0).Get());

    WeaponCultivate::GameMsg_C2S_WeaponRisingStar star;
    star.m_nUID = -1;
    star.m_IsAdv = true;
    EXPECT_EQ(BodyOf(star), ByteWriter().I64(-1).U8(1).Get());
}

namespace {
// Takes 73 bytes plus the characters of the name. The copy schedule is the last field, so a value
// given there also proves that everything before it was read at the right width.
Bytes RoleBytes(std::string_view name, std::int32_t copySchedule) {
    return ByteWriter()
        .I64(42)
        .Text(name)
        .I32(3)
        .I32(100)
        .U8(1)
        .I32(2)
        .U8(0)
        .U8(5)
        .I32(0)
        .I32(0)
        .I32(4)
        .I64(99)
        .I32(6)
        .I32(10)
        .I32(11)
        .I32(12)
        .I32(13)
        .I32(14)  // power, endurance, agility, brains, spirit
        .I32(copySchedule)
        .Get();
}
// One item stack in its 38-byte wire form; the size sums below rely on that number.
Bytes StackBytes(std::int64_t uid, std::int32_t grid, std::uint16_t count) {
    return ByteWriter()
        .I64(uid)
        .U8(2)
        .U8(0)
        .I32(grid)
        .I32(1001)
        .U16(count)
        .I16(-1)
        .U8(1)
        .U8(0)
        .I32(0)
        .U16(0)
        .I64(0)
        .Get();
}
}  // namespace

TEST(LoginReply, SizesAndFieldsFromHandWrittenBytes) {
    const Bytes empty = ByteWriter().Raw(RoleBytes("Ann", 0)).I32(0).U8(0).I32(0).I32(0).U8(1).Get();
    // 87 is the 73 fixed bytes of the role plus 14 for the rest: three four-byte counts and two
    // single bytes. The 3 is the length of "Ann".
    EXPECT_EQ(empty.size(), 87u + 3u);
    auto reply = DecodeBody<Login::GameMsg_S2C_Login_Suc>(empty);
    ASSERT_TRUE(reply);
    // A count of zero decodes to an absent list and not to an empty one, and the absent list is
    // written back as a zero count.
    EXPECT_FALSE(reply->m_ItemList);
    EXPECT_FALSE(reply->m_listWeaponUnlock);
    EXPECT_FALSE(reply->m_listWeaponCultivate);
    EXPECT_TRUE(reply->m_bSilence);
    EXPECT_EQ(reply->m_RoleInfo.m_RoleName, "Ann");
    // The attributes travel as bare numbers without keys, so position alone decides: 10 to 14 are
    // power to spirit, which makes agility the third, 12.
    EXPECT_EQ(reply->m_RoleInfo.m_dicRoleAttr.Get(Common::PlayerAttribute::AGILITY), 12);
    EXPECT_EQ(reply->m_RoleInfo.m_dicRoleAttr.Get(Common::PlayerAttribute::SPIRIT), 14);
    EXPECT_EQ(BodyOf(*reply), empty);

    const Bytes full = ByteWriter()
                           .Raw(RoleBytes("Ann", 2))
                           .I32(2)
                           .Raw(StackBytes(7, 0, 5))
                           .Raw(StackBytes(8, 1, 64))
                           .U8(30)
                           .I32(1)
                           .I32(5001)
                           .I32(1)
                           .I64(7)
                           .I32(2)
                           .I32(3)
                           .U8(1)
                           .I32(4)  // one weapon record
                           .I32(2)
                           .U8(0)
                           .U8(0)
                           .U8(1)
                           .U8(1)
                           .I32(0)  // slot without a value: no kind
                           .U8(1)
                           .U8(1)
                           .U8(2)
                           .U8(3)
                           .I32(15)
                           .U8(8)  // slot with value 15 and kind
                           .U8(0)
                           .Get();
    // On top of the base come two stacks, one four-byte unlocked id and one weapon record. The
    // record has 21 bytes of fields and a four-byte slot count, 25 together, then a slot of 8
    // bytes and one of 9. The list counts are already part of the 87.
    EXPECT_EQ(full.size(), 87u + 3u + 2 * 38u + 4u + (25u + 8u + 9u));
    reply = DecodeBody<Login::GameMsg_S2C_Login_Suc>(full);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->m_ItemList->size(), 2u);
    EXPECT_EQ((*reply->m_ItemList)[1].m_nCount, 64);
    EXPECT_EQ((*reply->m_ItemList)[0].m_During, -1);
    EXPECT_EQ(reply->m_FpsDeltaTime, 30);
    const auto& slots = *(*reply->m_listWeaponCultivate)[0].m_ReformList;
    // The kind byte is on the wire only when the slot's value is not zero. Reading it for the
    // first slot would take the first byte of the second slot and shift all that follows.
    EXPECT_EQ(slots[0].m_AttrType, Common::PlayerAttribute{});
    EXPECT_EQ(static_cast<int>(slots[1].m_AttrType), 8);
    EXPECT_EQ(reply->m_RoleInfo.m_nCurCopySchedule, 2);
    EXPECT_EQ(BodyOf(*reply), full);
}

// Bodies that do not follow the plain rule. Each row is a frame body and whether the decoder keeps the message;
// a kept body must also fill its frame exactly, which the decoder checks.
TEST(IrregularBodies, DecodeExactlyOrDropTheFrame) {
    using GT = GameMsgType;
    // The rows come in pairs that differ in one point. For 107 an error code ends the body, so 5
    // alone is kept, while 5 with a grid leaves four surplus bytes and the frame is dropped. 659,
    // 1396 and 2402 read on after an error, so for 659 and 2402 the code alone runs short.
    // Negative counts also differ by type: 1396 drops the frame, 2425 keeps the message and reads
    // no entries.
    const struct {
        const char* what;
        std::uint16_t type;
        Bytes body;
        bool kept;
        bool reencodes = true;  // the encoder writes the same body back
    } cases[] = {
        {"107 failure is the code alone", GT::S2C_ITEM_SELECTED_SLOT_SUC, ByteWriter().I32(5).Get(), true},
        {"107 failure with a grid is too long", GT::S2C_ITEM_SELECTED_SLOT_SUC, ByteWriter().I32(5).I32(1).Get(),
         false},
        {"107 success carries the grid", GT::S2C_ITEM_SELECTED_SLOT_SUC, ByteWriter().I32(0).I32(1).Get(), true},
        {"772 failure is the code alone", GT::S2C_GAMECOPY_CHANGEKEY, ByteWriter().I32(3).Get(), true},
        {"772 success without its fields runs short", GT::S2C_GAMECOPY_CHANGEKEY, ByteWriter().I32(0).Get(), false},
        {"772 success", GT::S2C_GAMECOPY_CHANGEKEY, ByteWriter().I32(0).I32(2).I32(3).I64(4).Get(), true},
        {"1394 failure", GT::S2C_PLAYER_OPEN_REWARD_BOX_RESP, ByteWriter().I32(2).Get(), true},
        {"1394 counts packs in one byte", GT::S2C_PLAYER_OPEN_REWARD_BOX_RESP,
         ByteWriter().I32(0).I64(1).I32(1).I32(2).I32(3).I32(9).U8(3).Raw(Bytes(24, 1)).Get(), true},
        {"659 goes on after an error", GT::S2C_TREASUREBOX_OPEN_RESULT, ByteWriter().I32(3).I64(9).I32(0).Get(), true},
        {"659 error alone runs short", GT::S2C_TREASUREBOX_OPEN_RESULT, ByteWriter().I32(3).Get(), false},
        {"1396 goes on after an error", GT::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP, ByteWriter().I32(1).I32(0).Get(),
         true},
        {"1396 negative count", GT::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP, ByteWriter().I32(0).I32(-1).Get(), false},
        {"2402 keeps the item after an error", GT::S2C_WEAPON_UNLOCK_RES, ByteWriter().I32(9).I32(5).Get(), true},
        {"2402 error alone runs short", GT::S2C_WEAPON_UNLOCK_RES, ByteWriter().I32(9).Get(), false},
        {"2418 failure", GT::S2C_WEAPON_REFORM_RES, ByteWriter().I32(7).Get(), true},
        {"2418 two slots", GT::S2C_WEAPON_REFORM_RES, ByteWriter().I32(0).I64(5).I32(2).Raw(Bytes(16, 1)).Get(), true},
        {"121 without targets", GT::C2S_ITEM_MOVE_MUILT, ByteWriter().U8(2).I32(7).Get(), true},
        {"121 with a one-byte count", GT::C2S_ITEM_MOVE_MUILT,
         ByteWriter().U8(2).I32(7).U8(1).U8(2).I32(8).U16(5).Get(), true},
        {"952 empty", GT::S2C_PLAYER_ATT_CHANGE, ByteWriter().I64(1).I32(0).Get(), true},
        {"952 two pairs", GT::S2C_PLAYER_ATT_CHANGE, ByteWriter().I64(1).I32(2).U8(12).I32(5).U8(0).I32(9).Get(), true},
        {"2425 negative count reads nothing", GT::S2C_WEAPON_FETTER_CHANGE, ByteWriter().I32(-5).Get(), true, false},
        {"101 impossible count", GT::S2C_ITEM_CHANGE, ByteWriter().I64(1).I32(0x7FFFFFFF).Get(), false},
        {"101 count past the frame", GT::S2C_ITEM_CHANGE, ByteWriter().I64(1).I32(2).Raw(StackBytes(1, 0, 1)).Get(),
         false},
        {"2053 empty chest", GT::S2C_ROLETREASURE_OPEN, ByteWriter().I64(1).Text("c").I32(0).Get(), true},
        {"656 is 47 bytes", GT::S2C_TREASUREBOX_IN_RANGE, Bytes(47, 0), true},
        {"951 buffs are 25 bytes", GT::S2C_BUFF_INFO_CHANGE, ByteWriter().I64(1).I32(1).Raw(Bytes(25, 0)).Get(), true},
        {"10 has no class: empty", GT::S2C_ACCT_LOGLEVEL, Bytes{}, true, false},
        {"10 has no class: any body is surplus", GT::S2C_ACCT_LOGLEVEL, Bytes{1}, false},
    };
    for (const auto& c : cases) {
        const auto all = DecodeAll(FrameOf(c.type, c.body));
        // A dropped frame shows up as an empty result, so a row with kept set to false expects no
        // message at all.
        EXPECT_EQ(all.size(), c.kept ? 1u : 0u) << c.what;
        if (!all.empty() && c.reencodes) {
            // Only reached for a kept message; rows that set reencodes to false skip the
            // comparison.
            EXPECT_EQ(BodyOf(*all[0]), c.body) << c.what;
        }
    }
}

TEST(IrregularBodies, DecodedValues) {
    auto change = DecodeBody<Item::GameMsg_S2C_Item_Change>(ByteWriter().I64(3).I32(0).Get());
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->m_ItemList);

    auto key = DecodeBody<GameCopy::GameMsg_S2C_GameCopy_ChangeKey>(ByteWriter().I32(3).Get());
    ASSERT_TRUE(key);
    // After an error code the remaining fields are not read and keep their defaults.
    EXPECT_EQ(key->m_nKeyCount, 0);

    auto attributes = DecodeBody<Player::GameMsg_S2C_PlayerAtt_Change>(ByteWriter().I64(1).I32(0).Get());
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->m_dicAttChange.Count(), 0u);
    // Three pairs arrive but only two attributes: 12 is set to 5 and later to 6, and 0 is set to 9
    // in between.
    attributes = DecodeBody<Player::GameMsg_S2C_PlayerAtt_Change>(
        ByteWriter().I64(1).I32(3).U8(12).I32(5).U8(0).I32(9).U8(12).I32(6).Get());
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->m_dicAttChange.Count(), 2u);  // a repeated attribute keeps its last value
    EXPECT_EQ(attributes->m_dicAttChange.Get(Common::PlayerAttribute::CUR_HP), 6);

    auto chest = DecodeBody<RoleTreasure::GameMsg_S2C_RoleTreasure_Open>(
        ByteWriter().I64(1).Text("c").I32(2).Raw(StackBytes(1, 0, 1)).Raw(StackBytes(2, 1, 2)).Get());
    ASSERT_TRUE(chest);
    // This list is not optional, unlike the one in the item change above, so there is no absent
    // state to test for.
    EXPECT_EQ(chest->m_ItemList.size(), 2u);

    auto kick = DecodeBody<Login::MsgKickOut>(Bytes{1});
    ASSERT_TRUE(kick);
    // The single body byte is the reason, and its name completes the "Error_" text key.
    EXPECT_EQ("Error_" + Login::KickTypeName(kick->Reason), "Error_emOtherPlaceLogin");
}

// Unset fields are still written, as empty strings, and a quote inside a value is escaped. Keys
// are the wire names, not the member names, and their order is part of the expected text.
TEST(PlatformParams, RenderCompactJsonInFieldOrder) {
    auto pello = std::make_unique<Login::MyPelloMsgParam>();
    pello->m_LoginTime = "1";
    pello->m_Token = "t\"";
    EXPECT_EQ(pello->ToString(), R"({"logintime":"1","fcm":"","token":"t\""})");
    EXPECT_EQ(Login::MyTamskMsgParam{}.ToString(),
              R"({"serverid":"","time":"","isadult":"","viptype":"","expired":"","token":""})");
}

TEST(MessageCatalogue, EveryClassRoundTripsUnderItsOwnType) {
    EnsureFactory();
    std::set<std::uint16_t> types;
    std::size_t classes = 0;
    // The lambda is instantiated once for each catalogue class, so a class added to the catalogue
    // is covered here without further code, but the expected count below has to follow.
    ForEachMessageClass([&]<class M>() {
        ++classes;
        types.insert(M::MSG_TYPE);
        const M original;
        const auto decoded = DecodeAll(Encode(original));
        // A failed ASSERT returns from the lambda only, so the remaining classes are still
        // checked.
        ASSERT_EQ(decoded.size(), 1u) << M::MSG_TYPE;
        // Shows that the factory built this very class; a bare message would carry the right type
        // number but fail the cast.
        EXPECT_NE(decoded[0]->template As<M>(), nullptr) << M::MSG_TYPE;
        EXPECT_EQ(Encode(*decoded[0]), Encode(original)) << M::MSG_TYPE;
    });
    // 107 types, of which 10, 551, 552, 60003 and 60004 have no class.
    EXPECT_EQ(classes, 102u);
    // The set drops duplicates, so two classes claiming the same type number would make it smaller
    // than the class count.
    EXPECT_EQ(types.size(), classes);
}

TEST(MessageFactory, UnknownTypesAndRepeatedRegistration) {
    // Other tests of the same run may have called this already, so the look-ups below must also
    // hold after a repeated call.
    EnsureFactory();
    const auto bare = MsgFactory::CreateMsgByType(10);
    // A type without a class gives a bare message instead of null, and it keeps the number it was
    // asked for.
    EXPECT_EQ(bare->GetMsgType(), 10);
    EXPECT_EQ(dynamic_cast<Item::GameMsg_S2C_Item_Change*>(MsgFactory::CreateMsgByType(101).get())->m_ItemList,
              std::nullopt);
}
