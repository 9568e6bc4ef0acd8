// The 16-bit type of every wire message. C2S_ types are sent by the client, S2C_ types by a server; the ids of
// 60001 and above are connection events.
#pragma once

#include <cstdint>

namespace Korvane::Qev::Network {

struct GameMsgType {
    static constexpr std::uint16_t C2S_AUTH_SESSION = 1;
    static constexpr std::uint16_t S2C_AUTH_RESPONSE = 2;
    static constexpr std::uint16_t C2S_ACCT_LOGIN = 5;
    static constexpr std::uint16_t S2C_ACCT_LOGIN_RESP = 6;
    static constexpr std::uint16_t S2C_ACCT_CREATE_ROLE = 7;
    static constexpr std::uint16_t C2S_ACCT_SEND_CREATE_ROLE = 8;
    static constexpr std::uint16_t S2C_ACCT_CREATE_ROLE_FAIL = 9;
    static constexpr std::uint16_t S2C_ACCT_LOGLEVEL = 10;
    static constexpr std::uint16_t S2C_ACCT_CREATE_FAILED = 11;
    static constexpr std::uint16_t S2C_STOP_SERVER = 55;
    static constexpr std::uint16_t S2C_KICK_OUT = 56;
    static constexpr std::uint16_t CONNECTED = 60001;
    static constexpr std::uint16_t DISCONNECTED = 60002;
    static constexpr std::uint16_t SERVERREGISTER = 60003;
    static constexpr std::uint16_t SERVERCNTUPDATE = 60004;
    static constexpr std::uint16_t C2S_TIME_GETSERVERTIME = 51;
    static constexpr std::uint16_t S2C_TIME_GETSERVERTIME_RESPONSE = 52;
    static constexpr std::uint16_t C2S_PING = 53;
    static constexpr std::uint16_t S2C_PONG = 54;
    static constexpr std::uint16_t S2C_ITEM_CHANGE = 101;
    static constexpr std::uint16_t C2S_ITEM_MOVE_SLOT = 102;
    static constexpr std::uint16_t S2C_ITEM_MOVE_SLOT_FAIL = 103;
    static constexpr std::uint16_t C2S_ITEM_REMOVE = 104;
    static constexpr std::uint16_t S2C_ITEM_REMOVE_FAIL = 105;
    static constexpr std::uint16_t C2S_ITEM_SELECTED_SLOT = 106;
    static constexpr std::uint16_t S2C_ITEM_SELECTED_SLOT_SUC = 107;
    static constexpr std::uint16_t C2S_ITEM_SORT = 108;
    static constexpr std::uint16_t S2C_ITEM_SORT_FAIL = 109;
    static constexpr std::uint16_t C2S_EQUIP_BAG = 110;
    static constexpr std::uint16_t S2C_EQUIP_EQUIPMENT_FAIL = 111;
    static constexpr std::uint16_t C2S_EQUIP_BAG_ADD = 112;
    static constexpr std::uint16_t S2C_EQUIP_BAG_ADD_FAIL = 113;
    static constexpr std::uint16_t C2S_ITEM_MOVE_MUILT = 121;
    static constexpr std::uint16_t S2C_ITEM_MOVE_MUILT_FAIL = 122;
    static constexpr std::uint16_t C2S_USE_ITEM = 123;
    static constexpr std::uint16_t S2C_USE_ITEM_FAIL = 124;
    static constexpr std::uint16_t S2C_USE_ITEM_SUC = 125;
    static constexpr std::uint16_t C2S_ITEM_ADD = 127;
    static constexpr std::uint16_t C2S_COMPOUND_START = 851;
    static constexpr std::uint16_t S2C_COMPOUND_START_FAIL = 852;
    static constexpr std::uint16_t C2S_SET_LEVEL = 128;
    static constexpr std::uint16_t S2C_PLAYER_ADMIN_CHANGE = 204;
    static constexpr std::uint16_t S2C_TELEPORT = 411;
    static constexpr std::uint16_t C2S_EXEC_CMD_SCRIPT = 551;
    static constexpr std::uint16_t S2C_EXEC_CMD_SCRIPT_SUC = 552;
    static constexpr std::uint16_t S2C_PLAYER_ATT_CHANGE = 952;
    static constexpr std::uint16_t S2C_PLAYER_START_EAT = 954;
    static constexpr std::uint16_t S2C_PLAYER_STOP_EAT = 955;
    static constexpr std::uint16_t S2C_PLAYER_POTENTIALITY_CHANGE = 958;
    static constexpr std::uint16_t C2S_PLAYER_USE_POTENTIALITY = 959;
    static constexpr std::uint16_t S2C_PLAYER_USE_POTENTIALITY_FILE = 960;
    static constexpr std::uint16_t C2S_PLAYER_RESET_POTENTIALITY = 961;
    static constexpr std::uint16_t S2C_PLAYER_RESET_POTENTIALITY_FILE = 962;
    static constexpr std::uint16_t S2C_HOMELAND_INFO_CHANGE = 315;
    static constexpr std::uint16_t C2S_ADVENTURE_PASS = 750;
    static constexpr std::uint16_t S2C_ADVENTURE_REFRESH = 751;
    static constexpr std::uint16_t S2C_GAMECOPY_CHANGEKEY = 772;
    static constexpr std::uint16_t S2C_GAMECOPY_REFRESHKEY = 777;
    static constexpr std::uint16_t S2C_BUFF_INFO_CHANGE = 951;
    static constexpr std::uint16_t S2C_PLAYER_PLACE_REWARD_BOX_RESP = 1392;
    static constexpr std::uint16_t C2S_PLAYER_OPEN_REWARD_BOX = 1393;
    static constexpr std::uint16_t S2C_PLAYER_OPEN_REWARD_BOX_RESP = 1394;
    static constexpr std::uint16_t C2S_PLAYER_GET_REWARD_BOX_ITEM = 1395;
    static constexpr std::uint16_t S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP = 1396;
    static constexpr std::uint16_t S2C_TREASUREBOX_IN_RANGE = 656;
    static constexpr std::uint16_t S2C_TREASUREBOX_OUT_RANGE = 657;
    static constexpr std::uint16_t C2S_TREASUREBOX_OPEN = 658;
    static constexpr std::uint16_t S2C_TREASUREBOX_OPEN_RESULT = 659;
    static constexpr std::uint16_t C2S_TREASUREBOX_CLOSE = 660;
    static constexpr std::uint16_t S2C_TREASUREBOX_CLOSE_RESULT = 661;
    static constexpr std::uint16_t C2S_TREASUREBOX_GETITEM = 662;
    static constexpr std::uint16_t S2C_TREASUREBOX_GETITEM_RESULT = 663;
    static constexpr std::uint16_t S2C_TREASUREBOX_OPEN_BROADCAST = 665;
    static constexpr std::uint16_t S2C_TREASUREBOX_CLOSE_BROADCAST = 666;
    static constexpr std::uint16_t S2C_ROLETREASURE_INRANG = 2050;
    static constexpr std::uint16_t S2C_ROLETREASURE_OUTRANG = 2051;
    static constexpr std::uint16_t C2S_ROLETREASURE_OPEN = 2052;
    static constexpr std::uint16_t S2C_ROLETREASURE_OPEN = 2053;
    static constexpr std::uint16_t C2S_ROLETREASURE_CLOSE = 2054;
    static constexpr std::uint16_t S2C_ROLETREASURE_CLOSE = 2055;
    static constexpr std::uint16_t C2S_ROLETREASURE_MOVEITEM = 2056;
    static constexpr std::uint16_t S2C_ROLETREASURE_CHANGEITEM = 2057;
    static constexpr std::uint16_t S2C_ROLETREASURE_OPEN_FAIL = 2058;
    static constexpr std::uint16_t S2C_ROLETREASURE_CHANGEITEM_FAIL = 2059;
    static constexpr std::uint16_t C2S_WEAPON_UNLOCK = 2401;
    static constexpr std::uint16_t S2C_WEAPON_UNLOCK_RES = 2402;
    static constexpr std::uint16_t C2S_WEAPON_COMPOUND = 2403;
    static constexpr std::uint16_t S2C_WEAPON_COMPOUND_RES = 2404;
    static constexpr std::uint16_t C2S_WEAPON_MASTERY = 2405;
    static constexpr std::uint16_t S2C_WEAPON_MASTERY_RES = 2406;
    static constexpr std::uint16_t C2S_WEAPON_AWAKEN = 2407;
    static constexpr std::uint16_t S2C_WEAPON_AWAKEN_RES = 2408;
    static constexpr std::uint16_t C2S_WEAPON_RISINGSTAR = 2411;
    static constexpr std::uint16_t S2C_WEAPON_RISINGSTAR_RES = 2412;
    static constexpr std::uint16_t C2S_WEAPON_DECOMPOSE = 2413;
    static constexpr std::uint16_t S2C_WEAPON_DECOMPOSE_RES = 2414;
    static constexpr std::uint16_t C2S_WEAPON_REFORM_OPENATTR = 2415;
    static constexpr std::uint16_t S2C_WEAPON_REFORM_OPENATTR_RES = 2416;
    static constexpr std::uint16_t C2S_WEAPON_REFORM = 2417;
    static constexpr std::uint16_t S2C_WEAPON_REFORM_RES = 2418;
    static constexpr std::uint16_t C2S_WEAPON_REFORM_RESET_ATTR = 2419;
    static constexpr std::uint16_t S2C_WEAPON_REFORM_RESET_ATTR_RES = 2420;
    static constexpr std::uint16_t C2S_WEAPON_REFORM_LOCKATTR = 2421;
    static constexpr std::uint16_t S2C_WEAPON_REFORM_LOCKATTR_RES = 2422;
    static constexpr std::uint16_t C2S_WEAPON_REFORM_UNLOCKATTR = 2423;
    static constexpr std::uint16_t S2C_WEAPON_REFORM_UNLOCKATTR_RES = 2424;
    static constexpr std::uint16_t S2C_WEAPON_FETTER_CHANGE = 2425;
};

}  // namespace Korvane::Qev::Network
