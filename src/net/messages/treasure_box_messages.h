// Treasure boxes (server-side chests near the player, opened, looted and closed through the server) and the
// per-role treasure chests with item slots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/game_msg_base.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"

namespace Korvane::Qev::Network::TreasureBox {

using AwardBox::ItemMsgPack;

// Shared by both chest families: the role treasure messages further down use it too, so a change
// here alters their layout as well.
struct Position {
    float x = 0, y = 0, z = 0;
    template <class IO>
    void Fields(IO& io) {
        io(x, y, z);
    }
};

struct TreasureBoxMsgInfo {
    std::uint8_t m_nType = 0;
    std::int64_t m_nID = 0;
    std::int64_t m_nBelongID = 0;
    std::int64_t m_nCreateTime = 0;
    std::int32_t m_nTemplateID = 0;
    // One byte, so the count cannot go above 255.
    std::uint8_t m_nKeyCount = 0;
    bool m_HasOpen = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_nType, m_nID, m_nBelongID, m_nCreateTime, m_nTemplateID, m_nKeyCount, m_HasOpen);
    }
};

struct TreasureBoxInRangInfo {
    TreasureBoxMsgInfo m_Info;
    Position m_v3Position;
    float m_nFaceTo = 0;
    template <class IO>
    void Fields(IO& io) {
        // Nested records are laid out in place: the seven values of m_Info, then x, y and z, then
        // the facing, eleven values in all. Adding a field to either nested type moves everything
        // behind it.
        io(m_Info, m_v3Position, m_nFaceTo);
    }
};

/// A message whose body is one box id.
template <class Self, std::uint16_t Type>
struct BoxIdMessage : Message<Self, Type> {
    // Self goes on to Message, so each struct built on this template is a distinct class with its
    // own type number even though the body is shared. A field added here would change the close
    // request and both broadcasts at once.
    std::int64_t m_nBoxID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nBoxID);
    }
};

struct GameMsg_S2C_TreasureBox_InRange
    : Message<GameMsg_S2C_TreasureBox_InRange, GameMsgType::S2C_TREASUREBOX_IN_RANGE> {
    // The whole message is this one record, so its layout is that of TreasureBoxInRangInfo.
    TreasureBoxInRangInfo m_Info;
    template <class IO>
    void Fields(IO& io) {
        io(m_Info);
    }
};

struct GameMsg_S2C_TreasureBox_OutRange
    : Message<GameMsg_S2C_TreasureBox_OutRange, GameMsgType::S2C_TREASUREBOX_OUT_RANGE> {
    // Only the id is sent, so a handler has to find the box among those it kept from earlier
    // in-range messages.
    std::int64_t m_nTreasureBoxId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nTreasureBoxId);
    }
};

// Not built on BoxIdMessage, because a flag follows the id.
struct GameMsg_C2S_TreasureBox_Open : Message<GameMsg_C2S_TreasureBox_Open, GameMsgType::C2S_TREASUREBOX_OPEN> {
    std::int64_t m_nBoxID = 0;
    bool m_bAd = false;  // opened through a rewarded advert
    template <class IO>
    void Fields(IO& io) {
        io(m_nBoxID, m_bAd);
    }
};

/// Every field travels whatever the error code.
struct GameMsg_S2C_TreasureBox_OpenResult
    : Message<GameMsg_S2C_TreasureBox_OpenResult, GameMsgType::S2C_TREASUREBOX_OPEN_RESULT> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nBoxID = 0;
    // Optional, so an absent list differs from an empty one; test it before use.
    std::optional<std::vector<ItemMsgPack>> m_listItemInfos;
    template <class IO>
    void Fields(IO& io) {
        // There is no early return on a non-zero code, unlike the weapon replies, so a filled id
        // does not mean success. The handler has to look at the code first.
        io(m_nErrorCode, m_nBoxID);
        io.template List<std::int32_t>(m_listItemInfos);
    }
};

// The id is the whole request; the reply puts an error code in front of the same id.
struct GameMsg_C2S_TreasureBox_Close : BoxIdMessage<GameMsg_C2S_TreasureBox_Close, GameMsgType::C2S_TREASUREBOX_CLOSE> {
};

struct GameMsg_S2C_TreasureBox_CloseResult
    : Message<GameMsg_S2C_TreasureBox_CloseResult, GameMsgType::S2C_TREASUREBOX_CLOSE_RESULT> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nBoxID = 0;
    template <class IO>
    void Fields(IO& io) {
        // The id follows the code without a condition, so a failed close still tells which box was
        // meant.
        io(m_nErrorCode, m_nBoxID);
    }
};

struct GameMsg_C2S_TreasureBox_GetItem
    : Message<GameMsg_C2S_TreasureBox_GetItem, GameMsgType::C2S_TREASUREBOX_GETITEM> {
    // The item is named by its id within the box, not by a slot number, and no amount is asked
    // for; the reply states the number.
    std::int64_t m_nBoxID = 0;
    std::int32_t m_nItemID = 0;
    bool m_bAd = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_nBoxID, m_nItemID, m_bAd);
    }
};

struct GameMsg_S2C_TreasureBox_GetItemResult
    : Message<GameMsg_S2C_TreasureBox_GetItemResult, GameMsgType::S2C_TREASUREBOX_GETITEM_RESULT> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nBoxID = 0;
    std::int32_t m_nItemID = 0;
    std::int32_t m_nItemNum = 0;
    template <class IO>
    void Fields(IO& io) {
        // All four values travel even on failure, so the item number counts as a result only when
        // the code is 0.
        io(m_nErrorCode, m_nBoxID, m_nItemID, m_nItemNum);
    }
};

// Unlike the open result, it has neither error code nor item list: the body says that the box was
// opened, but not by whom or what was in it.
struct GameMsg_S2C_TreasureBox_OpenResultBroadcast
    : BoxIdMessage<GameMsg_S2C_TreasureBox_OpenResultBroadcast, GameMsgType::S2C_TREASUREBOX_OPEN_BROADCAST> {};
struct GameMsg_S2C_TreasureBox_CloseResultBroadcast
    : BoxIdMessage<GameMsg_S2C_TreasureBox_CloseResultBroadcast, GameMsgType::S2C_TREASUREBOX_CLOSE_BROADCAST> {};

}  // namespace Korvane::Qev::Network::TreasureBox

namespace Korvane::Qev::Network::RoleTreasure {

/// A message whose body is one role treasure chest id.
template <class Self, std::uint16_t Type>
struct ChestIdMessage : Message<Self, Type> {
    // Same layout as BoxIdMessage, but a separate template with its own field name; the open and
    // close requests are built on it.
    std::int64_t m_nTreasureId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nTreasureId);
    }
};
// A reply whose body is the error code alone. It names no chest, so a handler that needs one has
// to remember which request it sent.
template <class Self, std::uint16_t Type>
struct ChestError : Message<Self, Type> {
    std::int32_t m_nErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
    }
};

struct GameMsg_S2C_RoleTreasureInRang : Message<GameMsg_S2C_RoleTreasureInRang, GameMsgType::S2C_ROLETREASURE_INRANG> {
    std::int64_t m_TreasureId = 0;
    std::int32_t m_nBlockId = 0;
    // Borrowed from the treasure box namespace; three floats that come after the block id.
    TreasureBox::Position m_TreasurePos;
    template <class IO>
    void Fields(IO& io) {
        io(m_TreasureId, m_nBlockId, m_TreasurePos);
    }
};

struct GameMsg_S2C_RoleTreasureOutRang
    : Message<GameMsg_S2C_RoleTreasureOutRang, GameMsgType::S2C_ROLETREASURE_OUTRANG> {
    std::int64_t m_TreasureId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_TreasureId);
    }
};

// The answer comes as one of two message types, the chest contents or the open failure, so a
// caller has to handle both.
struct GameMsg_C2S_RoleTreasure_Open
    : ChestIdMessage<GameMsg_C2S_RoleTreasure_Open, GameMsgType::C2S_ROLETREASURE_OPEN> {};

// Carries no error code, because failure has a message type of its own; receiving this one already
// means the chest opened.
struct GameMsg_S2C_RoleTreasure_Open : Message<GameMsg_S2C_RoleTreasure_Open, GameMsgType::S2C_ROLETREASURE_OPEN> {
    std::int64_t m_TreasureId = 0;
    std::string m_strName;
    std::vector<Item::ItemMsgInfo> m_ItemList;
    template <class IO>
    void Fields(IO& io) {
        io(m_TreasureId, m_strName);
        // The count is 32 bits wide and comes after the name, whose length varies, so the name has
        // to be read first.
        io.template List<std::int32_t>(m_ItemList);
    }
};

struct GameMsg_C2S_RoleTreasure_Close
    : ChestIdMessage<GameMsg_C2S_RoleTreasure_Close, GameMsgType::C2S_ROLETREASURE_CLOSE> {};
// Success and failure share this one reply, unlike opening, so the code has to be checked before
// the chest is treated as closed.
struct GameMsg_S2C_RoleTreasure_Close
    : ChestError<GameMsg_S2C_RoleTreasure_Close, GameMsgType::S2C_ROLETREASURE_CLOSE> {};

struct GameMsg_C2S_RoleTreasure_MoveItem
    : Message<GameMsg_C2S_RoleTreasure_MoveItem, GameMsgType::C2S_ROLETREASURE_MOVEITEM> {
    std::int64_t m_nTreasureId = 0;
    // One byte, so slots 0 to 255 can be named. The request gives neither an amount nor a target.
    std::uint8_t m_nGridId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nTreasureId, m_nGridId);
    }
};

struct GameMsg_S2C_RoleTreasure_ChangeItem
    : Message<GameMsg_S2C_RoleTreasure_ChangeItem, GameMsgType::S2C_ROLETREASURE_CHANGEITEM> {
    std::int64_t m_nTreasureId = 0;
    std::uint8_t m_nGridId = 0;
    // Sixteen bits, so at most 65535; the slot number before it is only eight bits wide.
    std::uint16_t m_nItemCount = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nTreasureId, m_nGridId, m_nItemCount);
    }
};

// Counterpart of the open reply above, with just the code as its body.
struct GameMsg_S2C_RoleTreasure_Open_Fail
    : ChestError<GameMsg_S2C_RoleTreasure_Open_Fail, GameMsgType::S2C_ROLETREASURE_OPEN_FAIL> {};
struct GameMsg_S2C_RoleTreasure_ChangeItem_Fail
    : ChestError<GameMsg_S2C_RoleTreasure_ChangeItem_Fail, GameMsgType::S2C_ROLETREASURE_CHANGEITEM_FAIL> {};

}  // namespace Korvane::Qev::Network::RoleTreasure
