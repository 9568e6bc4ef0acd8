// Player messages: changes of the player's own role that the server decides, the game-master level command, and
// the records of other players in range (which no message carries yet).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "net/game_msg_base.h"
#include "net/messages/login_messages.h"

namespace Korvane::Qev::Network::Player {

using Common::PlayerAttribute;

// The level travels as one byte, so 0 to 255 is all the request can express; a wider value such as
// 300 would arrive as 44.
struct GameMsg_C2S_SetPlayerLevel : Message<GameMsg_C2S_SetPlayerLevel, GameMsgType::C2S_SET_LEVEL> {
    std::uint8_t m_level = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_level);
    }
};

struct GameMsg_S2C_PlayerAdmin_Change : Message<GameMsg_S2C_PlayerAdmin_Change, GameMsgType::S2C_PLAYER_ADMIN_CHANGE> {
    // Kept as the raw byte rather than a bool, so a handler sees the exact value received and has
    // to test it itself.
    std::uint8_t m_IsAdmin = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_IsAdmin);
    }
};

struct GameMsg_S2C_Player_TelePort : Message<GameMsg_S2C_Player_TelePort, GameMsgType::S2C_TELEPORT> {
    float m_PortX = 0, m_PortY = 0, m_PortZ = 0;
    float m_Face = 0;
    template <class IO>
    void Fields(IO& io) {
        // The order of the arguments is the order on the wire: position first, then facing. All
        // four are floats, so a swap would still compile and would only show up as a wrong place
        // or direction.
        io(m_PortX, m_PortY, m_PortZ, m_Face);
    }
};

/// The dictionary exists even when the count is 0; a repeated attribute keeps its last value.
struct GameMsg_S2C_PlayerAtt_Change : Message<GameMsg_S2C_PlayerAtt_Change, GameMsgType::S2C_PLAYER_ATT_CHANGE> {
    std::int64_t m_nRoleID = 0;
    OrderedMap<PlayerAttribute, std::int32_t> m_dicAttChange;
    template <class IO>
    void Fields(IO& io) {
        io(m_nRoleID);
        // The template argument is the type of the entry count, not of the values; it has to match
        // what the other side uses, or everything after the count is misread.
        io.template Map<std::int32_t>(m_dicAttChange);
    }
};

// Same body as the stop message below, so only the message type tells a handler whether eating
// begins or ends.
struct GameMsg_S2C_PlayerStartEat : Message<GameMsg_S2C_PlayerStartEat, GameMsgType::S2C_PLAYER_START_EAT> {
    std::int64_t m_RoleId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleId);
    }
};
struct GameMsg_S2C_PlayerStopEat : Message<GameMsg_S2C_PlayerStopEat, GameMsgType::S2C_PLAYER_STOP_EAT> {
    std::int64_t m_RoleId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleId);
    }
};

struct GameMsg_S2C_Player_Potentiality_Change
    : Message<GameMsg_S2C_Player_Potentiality_Change, GameMsgType::S2C_PLAYER_POTENTIALITY_CHANGE> {
    // No role id comes with the value, so it can only be applied to the player's own role.
    std::int32_t m_nPotentiality = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nPotentiality);
    }
};

struct GameMsg_C2S_Player_UsePotentiality
    : Message<GameMsg_C2S_Player_UsePotentiality, GameMsgType::C2S_PLAYER_USE_POTENTIALITY> {
    // All five amounts travel in each request, and one left unset goes out as 0. They share a
    // type, so the compiler cannot catch two of them being swapped in Fields.
    std::int32_t m_nPower = 0, m_nEndurance = 0, m_nAgility = 0, m_nBrains = 0, m_nSpirit = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nPower, m_nEndurance, m_nAgility, m_nBrains, m_nSpirit);
    }
};

struct GameMsg_S2C_Player_UsePotentiality_Fail
    : Message<GameMsg_S2C_Player_UsePotentiality_Fail, GameMsgType::S2C_PLAYER_USE_POTENTIALITY_FILE> {
    // Only the code comes back, not the five amounts asked for; a caller that wants to show or
    // restore them has to remember them.
    std::int32_t m_nErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
    }
};

// Declares no fields of its own: the message type is the whole request.
struct GameMsg_C2S_Player_ResetPotentiality
    : Message<GameMsg_C2S_Player_ResetPotentiality, GameMsgType::C2S_PLAYER_RESET_POTENTIALITY> {};

struct GameMsg_S2C_Player_ResetPotentiality_Fail
    : Message<GameMsg_S2C_Player_ResetPotentiality_Fail, GameMsgType::S2C_PLAYER_RESET_POTENTIALITY_FILE> {
    std::int32_t m_nErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
    }
};

// Not a message but a nested record: PlayerInRangerMsgInfo passes it to io as one argument, and
// its five values take their place in the middle of that record.
struct PlayerMoveMsgInfo {
    std::uint8_t m_Direction = 0;
    float m_PosX = 0, m_PosY = 0, m_PosZ = 0;
    float m_Rotation = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_Direction, m_PosX, m_PosY, m_PosZ, m_Rotation);
    }
};

// Element of the equipment list in PlayerInRangerMsgInfo. A change to its fields shifts the later
// elements and whatever follows the list.
struct OtherPlayerEquip {
    std::int32_t m_ItemId = 0;
    Common::ItemBagType m_BagId = Common::ItemBagType::Bag;
    std::int32_t m_nGridId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_ItemId, m_BagId, m_nGridId);
    }
};

struct PlayerMaskInfo {
    float m_vecHitPostion[3]{};
    std::int32_t m_nAmmoId = 0;
    template <class IO>
    void Fields(IO& io) {
        // The array is handed over element by element, in index order, ahead of the ammo id.
        io(m_vecHitPostion[0], m_vecHitPostion[1], m_vecHitPostion[2], m_nAmmoId);
    }
};

/// Where another player stands and in which pose; kept by the client, never sent.
struct PlayerPoseMsgInfo {
    Engine::Vec3 m_vecPos{0, 0, 0};
    std::uint8_t m_poseStatus = 0;
};

/// Another player in range.
struct PlayerInRangerMsgInfo {
    std::int64_t m_RoleId = 0;
    std::string m_RoleName;
    float m_BaseMoveSpeed = 0;
    PlayerMoveMsgInfo m_MoveInfo;
    PlayerSex m_Sex = PlayerSex::Girl;
    std::uint8_t m_PoseStatus = 0;
    std::uint8_t m_MoveStatus = 0;
    // Optional, so a missing list can be told apart from an empty one; test it before iterating.
    // The mask list below is a plain vector and has no such third state.
    std::optional<std::vector<OtherPlayerEquip>> m_EquipIdList;
    std::uint8_t m_DefaultSuitId = 0;
    std::int32_t m_LampItemId = 0;
    std::int32_t m_nResideTime = 0;
    std::int64_t m_nLiftAnimalUId = 0;
    std::int32_t m_Starvaultlv = 0;
    bool m_IsHaohuaVip = false;
    bool m_IsYearVip = false;
    bool m_IsMounting = false;
    bool m_IsDeath = false;
    std::vector<PlayerMaskInfo> m_MaskList;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleId, m_RoleName, m_BaseMoveSpeed, m_MoveInfo, m_Sex, m_PoseStatus, m_MoveStatus);
        // The lists need their own calls because each names its count type, which splits the
        // record into four steps. The steps must stay in this order, since the lists vary in
        // length and nothing after them sits at a fixed offset.
        io.template List<std::int32_t>(m_EquipIdList);
        io(m_DefaultSuitId, m_LampItemId, m_nResideTime, m_nLiftAnimalUId, m_Starvaultlv, m_IsHaohuaVip, m_IsYearVip,
           m_IsMounting, m_IsDeath);
        // The count is a single byte here, unlike the 32-bit one of the equipment list, so the
        // record can hold at most 255 masks.
        io.template List<std::uint8_t>(m_MaskList);
    }
};

}  // namespace Korvane::Qev::Network::Player
