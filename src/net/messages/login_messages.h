// Login, account and connection messages: the two-step login (account server, then game server), role creation,
// kick-outs, server-stop notices and the two connection events; and the role record of the login reply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_enums.h"
#include "net/game_msg_base.h"
#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"

namespace Korvane::Qev::Network::Player {

using Common::PlayerSex;

/// The role record of the login reply.
struct PlayerMsgInfo {
    using AttrMap = OrderedMap<Common::PlayerAttribute, std::int32_t>;
    /// The five attributes the record carries, in wire order.
    static constexpr std::array<Common::PlayerAttribute, 5> WIRE_ATTRIBUTES{
        Common::PlayerAttribute::CUR_POWER, Common::PlayerAttribute::ENDURANCE, Common::PlayerAttribute::AGILITY,
        Common::PlayerAttribute::CUR_BRAINS, Common::PlayerAttribute::SPIRIT};

    std::int64_t m_RoleId = 0;
    std::string m_RoleName;
    std::int32_t m_RoleLevel = 0;
    std::int32_t m_RoleScore = 0;
    PlayerSex m_Sex = PlayerSex::Girl;
    std::int32_t m_SelectedGridId = 0;
    std::uint8_t m_IsAdmin = 0;
    std::uint8_t m_nDefaultSuitId = 0;
    std::int32_t m_nTotalTime = 0;
    std::int32_t m_nRevivedTime = 0;
    std::int32_t m_nKeyCount = 0;
    std::int64_t m_nNextTimeSpan = 0;
    std::int32_t m_nPotentialityPoint = 0;
    AttrMap m_dicRoleAttr;
    std::int32_t m_nCurCopySchedule = 0;  // 0 sends a new role to the training dungeon

    template <class IO>
    void Fields(IO& io) {
        io(m_RoleId, m_RoleName, m_RoleLevel, m_RoleScore, m_Sex, m_SelectedGridId, m_IsAdmin, m_nDefaultSuitId,
           m_nTotalTime, m_nRevivedTime, m_nKeyCount, m_nNextTimeSpan, m_nPotentialityPoint);
        for (const auto attribute : WIRE_ATTRIBUTES) {
            std::int32_t value = m_dicRoleAttr.Get(attribute).value_or(0);
            io(value);
            if constexpr (IO::DECODING) m_dicRoleAttr.Set(attribute, value);
        }
        io(m_nCurCopySchedule);
    }
};

}  // namespace Korvane::Qev::Network::Player

namespace Korvane::Qev::Network::Login {

/// Why a server closed the session; sent as one byte.
enum class KickType : std::uint8_t {
    emNone = 0,
    emOtherPlaceLogin = 1,
    emHaveLock = 2,
    emGmKick = 3,
    emServerKick = 4,
    emOtherErr = 5
};
/// The member's name, or the decimal number of a value that is none.
std::string KickTypeName(KickType type);

struct GameMsg_C2S_Acct_Login : Message<GameMsg_C2S_Acct_Login, GameMsgType::C2S_ACCT_LOGIN> {
    std::string m_Account;
    std::string m_Platform;
    std::string m_Channel;
    std::string m_RandomKey;  // 32 lower-case hexadecimal digits, made per login
    template <class IO>
    void Fields(IO& io) {
        io(m_Account, m_Platform, m_Channel, m_RandomKey);
    }
};

struct GameMsg_S2C_Acct_Login : Message<GameMsg_S2C_Acct_Login, GameMsgType::S2C_ACCT_LOGIN_RESP> {
    std::string m_AccToken;  // never logged
    std::string m_Sessionkey;
    std::string m_Host;
    std::int32_t m_Port = 0;
    std::int64_t m_Timestamp = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_AccToken, m_Sessionkey, m_Host, m_Port, m_Timestamp);
    }
};

struct GameMsg_C2S_Login : Message<GameMsg_C2S_Login, GameMsgType::C2S_AUTH_SESSION> {
    std::string m_AccToken;
    std::string m_Sessionkey;
    template <class IO>
    void Fields(IO& io) {
        io(m_AccToken, m_Sessionkey);
    }
};

/// The game login's answer: the role, its stacks and its weapons. Silent when it confirms a repeated login.
struct GameMsg_S2C_Login_Suc : Message<GameMsg_S2C_Login_Suc, GameMsgType::S2C_AUTH_RESPONSE> {
    Player::PlayerMsgInfo m_RoleInfo;
    std::optional<std::vector<Item::ItemMsgInfo>> m_ItemList;
    std::uint8_t m_FpsDeltaTime = 0;
    std::optional<std::vector<std::int32_t>> m_listWeaponUnlock;
    std::optional<std::vector<WeaponCultivate::WeaponCultivateMsgInfo>> m_listWeaponCultivate;
    bool m_bSilence = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleInfo);
        io.template List<std::int32_t>(m_ItemList);
        io(m_FpsDeltaTime);
        io.template List<std::int32_t>(m_listWeaponUnlock);
        io.template List<std::int32_t>(m_listWeaponCultivate);
        io(m_bSilence);
    }
};

/// The account has no role yet.
struct GameMsg_S2C_Acct_Create_Role : Message<GameMsg_S2C_Acct_Create_Role, GameMsgType::S2C_ACCT_CREATE_ROLE> {};

struct GameMsg_C2S_Acct_Create_Role : Message<GameMsg_C2S_Acct_Create_Role, GameMsgType::C2S_ACCT_SEND_CREATE_ROLE> {
    std::string m_strNickname;
    Player::PlayerSex m_Gender = Player::PlayerSex::All;
    std::uint8_t m_nSuitId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_strNickname, m_Gender, m_nSuitId);
    }
};

struct GameMsg_S2C_Acct_Create_Role_Fail
    : Message<GameMsg_S2C_Acct_Create_Role_Fail, GameMsgType::S2C_ACCT_CREATE_ROLE_FAIL> {
    std::int32_t m_nErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
    }
};

struct GameMsg_S2C_Acct_Create_Fail : Message<GameMsg_S2C_Acct_Create_Fail, GameMsgType::S2C_ACCT_CREATE_FAILED> {
    std::int32_t m_ErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_ErrorCode);
    }
};

struct MsgKickOut : Message<MsgKickOut, GameMsgType::S2C_KICK_OUT> {
    KickType Reason = KickType::emNone;
    template <class IO>
    void Fields(IO& io) {
        io(Reason);
    }
};

/// The first frame a server sends after it accepts a connection.
struct MsgConnected : Message<MsgConnected, GameMsgType::CONNECTED> {};
/// Queued locally when reconnection gives up; also sent to the server when the player quits.
struct MsgDisconnected : Message<MsgDisconnected, GameMsgType::DISCONNECTED> {};

/// Channel login parameters: rendered as one compact JSON object of text members.
class PlatformMsgParam {
public:
    virtual ~PlatformMsgParam() = default;
    virtual std::string ToString() const;

protected:
    struct Member {
        std::string_view m_key;
        const std::string* m_value;
    };
    virtual std::vector<Member> Members() const { return {}; }
};
class TesselGameMsgParam : public PlatformMsgParam {
public:
    std::string m_OpenId, m_OpenKey, m_PF;

protected:
    std::vector<Member> Members() const override {
        return {{"openId", &m_OpenId}, {"openKey", &m_OpenKey}, {"pf", &m_PF}};
    }
};
class MyPelloMsgParam : public PlatformMsgParam {
public:
    std::string m_LoginTime, m_Fcm, m_Token;

protected:
    std::vector<Member> Members() const override {
        return {{"logintime", &m_LoginTime}, {"fcm", &m_Fcm}, {"token", &m_Token}};
    }
};
class MyTamskMsgParam : public PlatformMsgParam {
public:
    std::string m_ServerId, m_Time, m_IsAdult, m_VipType, m_Expired, m_Token;

protected:
    std::vector<Member> Members() const override {
        return {{"serverid", &m_ServerId}, {"time", &m_Time},       {"isadult", &m_IsAdult},
                {"viptype", &m_VipType},   {"expired", &m_Expired}, {"token", &m_Token}};
    }
};
class VastraMsgParam : public PlatformMsgParam {
public:
    std::string m_LoginTime, m_Fcm, m_Token, m_Mail, m_Tel;

protected:
    std::vector<Member> Members() const override {
        return {{"logintime", &m_LoginTime}, {"fcm", &m_Fcm}, {"token", &m_Token}, {"mail", &m_Mail}, {"tel", &m_Tel}};
    }
};

/// One server region entry; no message carries it yet.
struct RegionalMsgInfo {
    std::int32_t ServerId = 0;
    std::string ServerName;
    std::int32_t Num = 0;
};

}  // namespace Korvane::Qev::Network::Login

namespace Korvane::Qev::Network::Account {

/// The game server will stop in m_nTime seconds.
struct GameMsg_S2C_StopServer : Message<GameMsg_S2C_StopServer, GameMsgType::S2C_STOP_SERVER> {
    std::int32_t m_nTime = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nTime);
    }
};

}  // namespace Korvane::Qev::Network::Account
