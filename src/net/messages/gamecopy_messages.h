// Dungeon ("copy") progress and keys, homeland changes, buff changes and the award boxes of a finished mission,
// with their records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/game_msg_base.h"

namespace Korvane::Qev::Network::AwardBox {

/// One item and its number, in award and treasure boxes.
struct ItemMsgPack {
    std::int32_t m_nItemID = 0;
    std::int32_t m_nNum = 0;
    // One template serves reading and writing alike: IO decides the direction, so the argument
    // order here is the wire order. Reordering or retyping a field changes the format for both
    // ends.
    template <class IO>
    void Fields(IO& io) {
        io(m_nItemID, m_nNum);
    }
};

/// Block coordinates of a box.
struct BoxCoord {
    std::int32_t x = 0, y = 0, z = 0;
    template <class IO>
    void Fields(IO& io) {
        io(x, y, z);
    }
};

struct AwardBoxMsgInfo {
    std::int64_t m_uID = 0;
    BoxCoord m_Coord;
    bool m_bOpen = false;
    std::vector<ItemMsgPack> m_ItemList;  // not on the wire
    template <class IO>
    void Fields(IO& io) {
        // Decoding into a record that is already in use keeps the packs it held, because
        // m_ItemList is not touched here.
        io(m_uID, m_Coord, m_bOpen);
    }
};

// Announces a box by id and position alone; the packs first appear in the open reply.
struct GameMsg_S2C_Player_Place_Award_Box_Msg
    : Message<GameMsg_S2C_Player_Place_Award_Box_Msg, GameMsgType::S2C_PLAYER_PLACE_REWARD_BOX_RESP> {
    std::int64_t m_uId = 0;
    BoxCoord m_Coord;
    template <class IO>
    void Fields(IO& io) {
        io(m_uId, m_Coord);
    }
};

struct GameMsg_C2S_Player_Open_Award_Box
    : Message<GameMsg_C2S_Player_Open_Award_Box, GameMsgType::C2S_PLAYER_OPEN_REWARD_BOX> {
    // The id is the whole request. A successful reply repeats it with the coordinates, so the
    // answer can be matched to its box.
    std::int64_t m_uId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_uId);
    }
};

/// A failed reply is its error code alone; the pack count is one byte.
struct GameMsg_S2C_Player_Open_Award_Box_Msg
    : Message<GameMsg_S2C_Player_Open_Award_Box_Msg, GameMsgType::S2C_PLAYER_OPEN_REWARD_BOX_RESP> {
    std::int32_t m_ErrorCode = 0;
    std::int64_t m_uId = 0;
    BoxCoord m_Coord;
    std::int32_t m_BlockId = 0;
    std::vector<ItemMsgPack> m_ItemList;
    template <class IO>
    void Fields(IO& io) {
        io(m_ErrorCode);
        // The test works in both directions because the code has just been read or written. After
        // a failure the remaining members keep their previous values, so a handler has to test
        // m_ErrorCode before it uses the id or the packs.
        if (m_ErrorCode != 0) return;
        io(m_uId, m_Coord, m_BlockId);
        // The template argument is the type of the count: one byte reaches 255 packs at most,
        // while the claim messages below count with 32 bits.
        io.template List<std::uint8_t>(m_ItemList);
    }
};

struct GameMsg_C2S_Player_Get_Award_Box_Item
    : Message<GameMsg_C2S_Player_Get_Award_Box_Item, GameMsgType::C2S_PLAYER_GET_REWARD_BOX_ITEM> {
    bool m_Ad = false;  // claimed through a rewarded advert
    std::int64_t m_nBoxID = 0;
    // The optional keeps a missing list apart from one that is present but empty.
    std::optional<std::vector<ItemMsgPack>> m_listItemInfos;
    template <class IO>
    void Fields(IO& io) {
        io(m_Ad, m_nBoxID);
        io.template List<std::int32_t>(m_listItemInfos, Wire::Absent::OnlyWhenZero);
    }
};

/// The list travels whatever the error code.
struct GameMsg_S2C_Player_Get_Award_Box_Item_Resp
    : Message<GameMsg_S2C_Player_Get_Award_Box_Item_Resp, GameMsgType::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP> {
    std::int32_t m_ErrorCode = 0;
    std::optional<std::vector<ItemMsgPack>> m_listItemInfos;
    template <class IO>
    void Fields(IO& io) {
        io(m_ErrorCode);
        // There is no early return as in the open reply: a reader that stopped at a failure would
        // leave the list's bytes unread.
        io.template List<std::int32_t>(m_listItemInfos, Wire::Absent::OnlyWhenZero);
    }
};

}  // namespace Korvane::Qev::Network::AwardBox

namespace Korvane::Qev::Network::GameCopy {

// The first three values are single bytes, so each is limited to 0 to 255. m_nElapsed has 32 bits:
// an hour in the dungeon is 3600.
struct GameMsg_C2S_Adventure_Pass : Message<GameMsg_C2S_Adventure_Pass, GameMsgType::C2S_ADVENTURE_PASS> {
    std::uint8_t m_nCopyTypeId = 0;
    std::uint8_t m_nParam = 0;
    std::uint8_t m_nStatus = 0;   // 1 when entering, else the dungeon's current status
    std::int32_t m_nElapsed = 0;  // seconds of server time since the dungeon started
    template <class IO>
    void Fields(IO& io) {
        io(m_nCopyTypeId, m_nParam, m_nStatus, m_nElapsed);
    }
};

struct GameMsg_S2C_GameCopy_RefreshRelation
    : Message<GameMsg_S2C_GameCopy_RefreshRelation, GameMsgType::S2C_ADVENTURE_REFRESH> {
    std::uint8_t m_nCopyTypeId = 0;
    std::uint8_t m_nParam = 0;
    std::uint8_t m_nNeedKey = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nCopyTypeId, m_nParam, m_nNeedKey);
    }
};

struct GameMsg_S2C_GameCopy_ChangeKey : Message<GameMsg_S2C_GameCopy_ChangeKey, GameMsgType::S2C_GAMECOPY_CHANGEKEY> {
    std::int32_t m_nErrorCode = 0;
    std::int32_t m_nKeyCount = 0;
    std::int32_t m_nCurPurseCount = 0;
    std::int64_t m_nNextTimeStamp = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
        // A failed change ends after its code. In a fresh message the counts and the time stamp
        // then stay 0, which is a default and not a key count the server reported.
        if (m_nErrorCode != 0) return;
        io(m_nKeyCount, m_nCurPurseCount, m_nNextTimeStamp);
    }
    // Forwards to the inherited CreateMsg, so both spellings build the message the same way and
    // the caller owns the result.
    static std::unique_ptr<GameMsg_S2C_GameCopy_ChangeKey> CreatMsg() { return CreateMsg(); }
};

// Unlike GameMsg_S2C_GameCopy_ChangeKey it has no error code and no purse count, so its body has
// the same two fields every time.
struct GameMsg_S2C_GameCopy_RefreshKey
    : Message<GameMsg_S2C_GameCopy_RefreshKey, GameMsgType::S2C_GAMECOPY_REFRESHKEY> {
    std::int32_t m_nKeyCount = 0;
    std::int64_t m_nNextTimeStamp = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nKeyCount, m_nNextTimeStamp);
    }
    static std::unique_ptr<GameMsg_S2C_GameCopy_RefreshKey> CreatMsg() { return CreateMsg(); }
};

}  // namespace Korvane::Qev::Network::GameCopy

namespace Korvane::Qev::Network::Homeland {

struct GameMsg_S2C_Homeland_Info_Change
    : Message<GameMsg_S2C_Homeland_Info_Change, GameMsgType::S2C_HOMELAND_INFO_CHANGE> {
    std::int64_t m_RoleId = 0;
    std::uint8_t m_HomelandLevel = 0;
    std::int32_t m_HomelandScore = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleId, m_HomelandLevel, m_HomelandScore);
    }
};

// A plain record without a message type. Its two strings vary in length, so the fields behind them
// have no fixed offset and must be read in order.
struct HomelandMsgInfo {
    std::int64_t m_HomelandId = 0;
    std::string m_HomelandName;
    std::string m_RoleName;
    std::int32_t m_PopularNum = 0;
    std::uint8_t m_IsBoy = 0;
    std::uint8_t m_SubNum = 0;
    std::uint8_t m_HomelandLevel = 0;
    std::uint8_t m_MaxMonthCardType = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_HomelandId, m_HomelandName, m_RoleName, m_PopularNum, m_IsBoy, m_SubNum, m_HomelandLevel,
           m_MaxMonthCardType);
    }
};

}  // namespace Korvane::Qev::Network::Homeland

namespace Korvane::Qev::Network::Buff {

// MAX is one past the last real change and also the initial value in MsgBuffInfo, so an entry
// still holding 3 has had no change stated.
enum class BuffChangeType : std::uint8_t { Add = 0, Remove = 1, Change = 2, MAX = 3 };

struct MsgBuffInfo {
    BuffChangeType m_eChangeType = BuffChangeType::MAX;
    std::int32_t m_nBuffID = 0;
    std::int64_t m_nBeginTime = 0;
    std::int64_t m_nEndTime = 0;
    std::int32_t m_nItemID = 0;  // the item that gave the buff
    template <class IO>
    void Fields(IO& io) {
        io(m_eChangeType, m_nBuffID, m_nBeginTime, m_nEndTime, m_nItemID);
    }
};

// The role is named once for the whole list; each entry then says for itself whether its buff is
// added, removed or changed.
struct GameMsg_S2C_BuffInfo : Message<GameMsg_S2C_BuffInfo, GameMsgType::S2C_BUFF_INFO_CHANGE> {
    std::int64_t m_RoleID = 0;
    std::optional<std::vector<MsgBuffInfo>> m_listMsgBuffInfo;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleID);
        // The award claim lists pass a third argument for absent lists; this call leaves it out
        // and takes the default of List, so the calls are not interchangeable.
        io.template List<std::int32_t>(m_listMsgBuffInfo);
    }
};

}  // namespace Korvane::Qev::Network::Buff

namespace Korvane::Qev::Network::Mission {

/// One player's mission result.
struct MissionResultInfo {
    std::int64_t m_nRoleId = 0;
    std::uint8_t m_nRoleLv = 0;
    std::int32_t m_nDamageValue = 0;
    std::uint8_t m_nRoleSuitId = 0;
    std::string m_strRoleName;
    template <class IO>
    void Fields(IO& io) {
        io(m_nRoleId, m_nRoleLv, m_nDamageValue, m_nRoleSuitId, m_strRoleName);
    }
};

}  // namespace Korvane::Qev::Network::Mission
