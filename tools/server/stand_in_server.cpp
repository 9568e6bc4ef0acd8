#include "stand_in_server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>

#include <fmt/format.h>
#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "net/frame_decoder.h"
#include "net/messages/message_catalogue.h"
#include "net/msg_factory.h"
#include "resources/data/buff_data_mgr.h"
#include "resources/data/data_files.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/table_reader.h"

namespace Korvane::Qev::Server {

using namespace Network;
using asio::ip::tcp;
using Common::BagTabType;
using Common::ItemBagType;
using Item::ItemMsgInfo;

namespace {

constexpr std::int32_t READ_BUFFER_SIZE = 65536;
constexpr std::int32_t WRITE_BUFFER_SIZE = FrameDecoder::MAX_FRAME_LENGTH;
constexpr std::size_t MAX_NAME_BYTES = 36;
constexpr std::int32_t BAG_GRIDS = 40;
constexpr std::uint16_t MAX_STACK = 999;

// Error codes the client shows as "Error_Code_<n>".
constexpr std::int32_t ERROR_BAD_ACCOUNT = 1;
constexpr std::int32_t ERROR_BAD_NAME = 2;
constexpr std::int32_t ERROR_NAME_TAKEN = 3;
constexpr std::int32_t ERROR_NO_STACK = 1217;  // "Not enough items."
constexpr std::int32_t ERROR_BAG_FULL = 1202;  // "Your bag is full."
constexpr std::int32_t ERROR_UNKNOWN_RECIPE = 6;
constexpr std::uint8_t DUNGEON_ENTERING = 1;
/// What every mission award box holds: two loaves of bread.
constexpr std::int32_t AWARD_BOX_ITEM = 301;
constexpr std::int32_t AWARD_BOX_COUNT = 2;
/// The breakable buff that eating a food (an item with a row in the food table) starts: the sample's "Well fed".
constexpr std::int32_t FOOD_BUFF = 1;
constexpr std::int32_t ERROR_NO_POTENTIALITY = 7;
constexpr std::string_view TABLE_EXTENSION = ".bytes";

struct Role {
    Player::PlayerMsgInfo m_info;
    std::vector<ItemMsgInfo> m_items;
    /// Potential points spent per attribute since the last reset.
    OrderedMap<Common::PlayerAttribute, std::int32_t> m_spent;
};

struct Account {
    std::optional<Role> m_role;
};

/// A login token handed out by the account server; it outlives the socket so a reconnection logs in silently.
struct Token {
    std::string m_account;
    bool m_bUsed = false;
};

std::string RandomHex(std::mt19937_64& random, std::size_t digits) {
    std::string text;
    while (text.size() < digits) text += fmt::format("{:016x}", random());
    text.resize(digits);
    return text;
}

nlohmann::json ToJson(const ItemMsgInfo& s) {
    return {{"uid", s.m_ItemUId},
            {"bag", static_cast<int>(s.m_BagId)},
            {"tab", static_cast<int>(s.m_TabType)},
            {"grid", s.m_nGridId},
            {"item", s.m_ItemId},
            {"count", s.m_nCount},
            {"during", s.m_During},
            {"bind", s.m_IsBind},
            {"equip", s.m_IsEquip},
            {"ammo", s.m_ArmsItemId},
            {"ammoCount", s.m_ArmsNum},
            {"building", s.m_BuildingUId}};
}

ItemMsgInfo StackFromJson(const nlohmann::json& j) {
    ItemMsgInfo s;
    s.m_ItemUId = j.at("uid");
    s.m_BagId = static_cast<ItemBagType>(j.at("bag").get<int>());
    s.m_TabType = static_cast<BagTabType>(j.at("tab").get<int>());
    s.m_nGridId = j.at("grid");
    s.m_ItemId = j.at("item");
    s.m_nCount = j.at("count");
    s.m_During = j.value("during", std::int16_t{0});
    s.m_IsBind = j.value("bind", false);
    s.m_IsEquip = j.value("equip", false);
    s.m_ArmsItemId = j.value("ammo", 0);
    s.m_ArmsNum = j.value("ammoCount", std::uint16_t{0});
    s.m_BuildingUId = j.value("building", std::int64_t{0});
    return s;
}

nlohmann::json ToJson(const Player::PlayerMsgInfo& r) {
    nlohmann::json attrs = nlohmann::json::object();
    for (const auto& [attribute, value] : r.m_dicRoleAttr) attrs[std::to_string(static_cast<int>(attribute))] = value;
    return {{"id", r.m_RoleId},
            {"name", r.m_RoleName},
            {"level", r.m_RoleLevel},
            {"score", r.m_RoleScore},
            {"sex", static_cast<int>(r.m_Sex)},
            {"grid", r.m_SelectedGridId},
            {"admin", r.m_IsAdmin},
            {"suit", r.m_nDefaultSuitId},
            {"keys", r.m_nKeyCount},
            {"potential", r.m_nPotentialityPoint},
            {"attributes", attrs},
            {"copySchedule", r.m_nCurCopySchedule}};
}

Player::PlayerMsgInfo RoleFromJson(const nlohmann::json& j) {
    Player::PlayerMsgInfo r;
    r.m_RoleId = j.at("id");
    r.m_RoleName = j.at("name");
    r.m_RoleLevel = j.value("level", 1);
    r.m_RoleScore = j.value("score", 0);
    r.m_Sex = static_cast<Common::PlayerSex>(j.value("sex", 2));
    r.m_SelectedGridId = j.value("grid", 0);
    r.m_IsAdmin = j.value("admin", std::uint8_t{0});
    r.m_nDefaultSuitId = j.value("suit", std::uint8_t{0});
    r.m_nKeyCount = j.value("keys", 0);
    r.m_nPotentialityPoint = j.value("potential", 0);
    if (const auto attributes = j.find("attributes"); attributes != j.end() && attributes->is_object())
        for (const auto& [key, value] : attributes->items())
            r.m_dicRoleAttr.Set(static_cast<Common::PlayerAttribute>(std::stoi(key)), value.get<std::int32_t>());
    r.m_nCurCopySchedule = j.value("copySchedule", 0);
    return r;
}

}  // namespace

struct StandInServer::Impl {
    class Session;
    using Handler = std::function<void(Session&, GameMsgBase&)>;

    /// One accepted connection. Bad bytes close it and nothing else.
    class Session : public std::enable_shared_from_this<Session> {
    public:
        Session(Impl& server, tcp::socket socket, bool game)
            : m_server(server), m_socket(std::move(socket)), m_bGame(game) {}

        void Start() {
            Send(Login::MsgConnected{});
            Receive();
        }
        void Send(const GameMsgBase& msg) {
            NetWriteBuffer& out = m_server.m_write;
            out.Clear();
            if (!msg.EncodeMessage(out)) return;
            const auto bytes = out.Written();
            m_queue.emplace_back(bytes.begin(), bytes.end());
            if (m_queue.size() == 1) WriteNext();
        }
        void Close() {
            asio::error_code ec;
            m_socket.close(ec);
        }
        bool IsGame() const { return m_bGame; }

        std::string m_account;  // set once the game login succeeded or a role is being created
        bool m_bAwaitingRole = false;

    private:
        void Receive() {
            const auto room = static_cast<std::size_t>(m_in.GetCapacity() - m_in.GetBufferPos());
            m_socket.async_read_some(
                asio::buffer(m_in.Data() + m_in.GetBufferPos(), room),
                [self = shared_from_this()](const asio::error_code& ec, std::size_t n) { self->OnReceived(ec, n); });
        }
        void OnReceived(const asio::error_code& ec, std::size_t n) {
            if (ec || n == 0) return Drop();
            m_in.SetBufferPos(m_in.GetBufferPos() + static_cast<std::int32_t>(n));
            std::vector<MessagePtr> messages;
            const bool ok =
                FrameDecoder::DecodeMsgCumulative(m_in, [&](MessagePtr m) { messages.push_back(std::move(m)); });
            for (auto& msg : messages) m_server.Handle(*this, *msg);
            if (!ok) return Drop();
            if (m_socket.is_open()) Receive();
        }
        void WriteNext() {
            asio::async_write(m_socket, asio::buffer(m_queue.front()),
                              [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                                  if (ec) return self->Drop();
                                  self->m_queue.pop_front();
                                  if (!self->m_queue.empty()) self->WriteNext();
                              });
        }
        void Drop() {
            Close();
            m_server.Forget(*this);
        }

        Impl& m_server;
        tcp::socket m_socket;
        bool m_bGame;
        NetReadBuffer m_in{READ_BUFFER_SIZE};
        std::deque<std::vector<std::uint8_t>> m_queue;
    };

    explicit Impl(ServerOptions options) : m_options(std::move(options)) { RegisterHandlers(); }

    // ---- the listeners
    void Accept(tcp::acceptor& acceptor, bool game) {
        acceptor.async_accept([this, &acceptor, game](const asio::error_code& ec, tcp::socket socket) {
            if (ec) return;
            ++m_nAccepted;
            auto session = std::make_shared<Session>(*this, std::move(socket), game);
            std::erase_if(m_sessions, [](const auto& w) { return w.expired(); });
            m_sessions.push_back(session);
            session->Start();
            Accept(acceptor, game);
        });
    }

    void Handle(Session& session, GameMsgBase& msg) {
        const auto& table = session.IsGame() ? m_gameHandlers : m_accountHandlers;
        const auto it = table.find(msg.GetMsgType());
        if (it != table.end()) it->second(session, msg);
    }

    void Forget(Session& session) {
        const auto it = m_live.find(session.m_account);
        if (it != m_live.end() && it->second.lock().get() == &session) m_live.erase(it);
    }

    template <class M>
    void On(std::unordered_map<std::uint16_t, Handler>& table, std::function<void(Session&, M&)> handler) {
        table[M::MSG_TYPE] = [handler = std::move(handler)](Session& s, GameMsgBase& msg) {
            if (auto* typed = msg.As<M>()) handler(s, *typed);
        };
    }
    /// A game request that needs a logged-in role.
    template <class M>
    void OnRole(std::function<void(Session&, Role&, M&)> handler) {
        On<M>(m_gameHandlers, [this, handler = std::move(handler)](Session& s, M& msg) {
            Role* role = RoleOf(s);
            if (role) handler(s, *role, msg);
        });
    }

    Role* RoleOf(Session& s) {
        if (s.m_account.empty() || s.m_bAwaitingRole) return nullptr;
        auto& account = m_accounts[s.m_account];
        return account.m_role ? &*account.m_role : nullptr;
    }

    void RegisterHandlers() {
        On<Login::GameMsg_C2S_Acct_Login>(m_accountHandlers, [this](Session& s, auto& msg) { AccountLogin(s, msg); });
        On<Login::GameMsg_C2S_Login>(m_gameHandlers, [this](Session& s, auto& msg) { GameLogin(s, msg); });
        On<Login::GameMsg_C2S_Acct_Create_Role>(m_gameHandlers, [this](Session& s, auto& msg) { CreateRole(s, msg); });
        auto serverTime = [](Session& s, Time::GameMsg_C2S_Time_GetServerTime&) {
            Time::GameMsg_S2C_Time_GetServerTime_Response reply;
            reply.m_Time =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            s.Send(reply);
        };
        On<Time::GameMsg_C2S_Time_GetServerTime>(m_gameHandlers, serverTime);
        On<Time::GameMsg_C2S_Time_GetServerTime>(m_accountHandlers, serverTime);
        // A client that quits says so; nothing to answer.
        On<Login::MsgDisconnected>(m_gameHandlers, [](Session&, auto&) {});

        OnRole<Item::GameMsg_C2S_Item_Add>([this](Session& s, Role& role, auto& msg) { AddItems(s, role, msg); });
        OnRole<Item::GameMsg_C2S_Item_Remove>([this](Session& s, Role& role, auto& msg) { RemoveItems(s, role, msg); });
        OnRole<Item::GameMsg_C2S_Item_Selected_Slot>([this](Session& s, Role& role, auto& msg) {
            role.m_info.m_SelectedGridId = msg.m_GridId;
            // The chosen shortcut stack is the one in hand: only it is flagged equipped.
            std::vector<ItemMsgInfo> changed;
            for (auto& stack : role.m_items) {
                if (stack.m_BagId != ItemBagType::ShortCut || stack.m_TabType != BagTabType::BAG_DEFAULT) continue;
                const bool held = stack.m_nGridId == msg.m_GridId;
                if (stack.m_IsEquip == held) continue;
                stack.m_IsEquip = held;
                changed.push_back(stack);
            }
            if (!changed.empty()) SendChange(s, role, std::move(changed));
            Item::GameMsg_S2C_Item_Selected_Slot_Suc reply;
            reply.m_GridId = msg.m_GridId;
            s.Send(reply);
            Save();
        });

        OnRole<GameCopy::GameMsg_C2S_Adventure_Pass>([this](Session&, Role& role, auto& msg) {
            // Leaving a dungeon counts as progress, so a new role leaves the training dungeon behind.
            if (msg.m_nStatus == DUNGEON_ENTERING) return;
            role.m_info.m_nCurCopySchedule =
                std::max({role.m_info.m_nCurCopySchedule, static_cast<std::int32_t>(msg.m_nCopyTypeId), 1});
            Save();
        });
        OnRole<TreasureBox::GameMsg_C2S_TreasureBox_Open>([](Session& s, Role&, auto& msg) {
            TreasureBox::GameMsg_S2C_TreasureBox_OpenResult reply;
            reply.m_nBoxID = msg.m_nBoxID;
            s.Send(reply);
        });
        OnRole<AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>([this](Session& s, Role& role, auto& msg) {
            AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp reply;
            reply.m_listItemInfos = msg.m_listItemInfos;
            s.Send(reply);
            if (!msg.m_listItemInfos) return;
            for (const auto& pack : *msg.m_listItemInfos) {
                Item::GameMsg_C2S_Item_Add add;
                add.m_nItemID = pack.m_nItemID;
                add.m_nItemCnt = pack.m_nNum;
                AddItems(s, role, add);
            }
        });
        OnRole<AwardBox::GameMsg_C2S_Player_Open_Award_Box>([](Session& s, Role&, auto& msg) {
            AwardBox::GameMsg_S2C_Player_Open_Award_Box_Msg reply;
            reply.m_uId = msg.m_uId;
            reply.m_ItemList = {{AWARD_BOX_ITEM, AWARD_BOX_COUNT}};
            s.Send(reply);
        });
        OnRole<Item::GameMsg_C2S_UseItem>([this](Session& s, Role& role, auto& msg) { UseItem(s, role, msg); });
        OnRole<Player::GameMsg_C2S_Player_ResetPotentiality>(
            [this](Session& s, Role& role, auto&) { ResetPotentiality(s, role); });
        OnRole<Player::GameMsg_C2S_Player_UsePotentiality>(
            [this](Session& s, Role& role, auto& msg) { UsePotentiality(s, role, msg); });
        RegisterRoleTreasureHandlers();
        OnRole<Item::GameMsg_C2S_Compound_Start>([](Session& s, Role&, auto&) {
            // Recipes need the crafting table, which this server does not read yet.
            Item::GameMsg_S2C_Compound_Start_Fail fail;
            fail.m_ErrorCode = ERROR_UNKNOWN_RECIPE;
            s.Send(fail);
        });
        RegisterWeaponHandlers();
    }

    /// Role treasure chests open empty, since their contents are not kept yet.
    void RegisterRoleTreasureHandlers() {
        namespace R = RoleTreasure;
        OnRole<R::GameMsg_C2S_RoleTreasure_Open>([](Session& s, Role&, auto& msg) {
            R::GameMsg_S2C_RoleTreasure_Open reply;
            reply.m_TreasureId = msg.m_nTreasureId;
            reply.m_strName = "Treasure chest";
            s.Send(reply);
        });
        OnRole<R::GameMsg_C2S_RoleTreasure_Close>(
            [](Session& s, Role&, auto&) { s.Send(R::GameMsg_S2C_RoleTreasure_Close{}); });
        OnRole<R::GameMsg_C2S_RoleTreasure_MoveItem>([](Session& s, Role&, auto&) {
            R::GameMsg_S2C_RoleTreasure_ChangeItem_Fail fail;
            fail.m_nErrorCode = ERROR_NO_STACK;
            s.Send(fail);
        });
    }

    /// Weapon requests are granted as asked; weapon state is not kept yet.
    void RegisterWeaponHandlers() {
        namespace W = WeaponCultivate;
        OnRole<W::GameMsg_C2S_Weapon_Unlcok>([](Session& s, Role&, auto& msg) {
            W::GameMsg_S2C_Weapon_Unlock_Res reply;
            reply.m_nItemId = msg.m_nItemID;
            s.Send(reply);
        });
        OnRole<W::GameMsg_C2S_Weapon_Compound>(
            [](Session& s, Role&, auto&) { s.Send(W::GameMsg_S2C_Weapon_Compound_Res{}); });
        OnRole<W::GameMsg_C2S_WeaponMastery>([](Session& s, Role&, auto& msg) {
            W::GameMsg_S2C_WeaponMastery_Res reply;
            reply.m_nItemUID = msg.m_nUID;
            reply.m_nMasteryLv = 1;
            reply.m_nProficiency = msg.m_nNum;
            s.Send(reply);
        });
        OnRole<W::GameMsg_C2S_WeaponRisingStar>([](Session& s, Role&, auto& msg) {
            W::GameMsg_S2C_WeaponRisingStar_Res reply;
            reply.m_nUID = msg.m_nUID;
            reply.m_nRisingStarLv = 1;
            s.Send(reply);
        });
        OnRole<W::GameMsg_C2S_WeaponReform>([](Session& s, Role&, auto& msg) {
            W::GameMsg_S2C_WeaponReform_Res reply;
            reply.m_nUID = msg.m_nUID;
            s.Send(reply);
        });
        OnRole<W::GameMsg_C2S_WeaponReform_OpenAttr>([](Session& s, Role&, auto& msg) {
            W::GameMsg_S2C_WeaponReform_OpenAttr_Res reply;
            reply.m_nUID = msg.m_nUID;
            reply.m_nSlotID = msg.m_nSlotID;
            s.Send(reply);
        });
        UidReply<W::GameMsg_C2S_WeaponAwaken, W::GameMsg_S2C_WeaponAwaken_Res>();
        UidReply<W::GameMsg_C2S_WeaponDecompose, W::GameMsg_S2C_WeaponDecompose_Res>();
        UidReply<W::GameMsg_C2S_WeaponReform_ResetAttr, W::GameMsg_S2C_WeaponReform_ResetAttr_Res>();
        SlotReply<W::GameMsg_C2S_WeaponReform_LockAttr, W::GameMsg_S2C_WeaponReform_LockAttr_Res>();
        SlotReply<W::GameMsg_C2S_WeaponReform_UnLockAttr, W::GameMsg_S2C_WeaponReform_UnLockAttr_Res>();
    }
    template <class Request, class Reply>
    void UidReply() {
        OnRole<Request>([](Session& s, Role&, Request& msg) {
            Reply reply;
            reply.m_nUID = msg.m_nUID;
            s.Send(reply);
        });
    }
    template <class Request, class Reply>
    void SlotReply() {
        OnRole<Request>([](Session& s, Role&, Request& msg) {
            Reply reply;
            reply.m_nUID = msg.m_nUID;
            reply.m_nSlotID = msg.m_nSlotId;
            s.Send(reply);
        });
    }

    // ---- login
    void AccountLogin(Session& s, Login::GameMsg_C2S_Acct_Login& msg) {
        if (msg.m_Account.empty() || msg.m_Account.size() > MAX_NAME_BYTES) {
            Login::GameMsg_S2C_Acct_Create_Fail fail;
            fail.m_ErrorCode = ERROR_BAD_ACCOUNT;
            s.Send(fail);
            return;
        }
        m_accounts.try_emplace(msg.m_Account);
        Login::GameMsg_S2C_Acct_Login reply;
        reply.m_AccToken = RandomHex(m_random, 32);
        reply.m_Sessionkey = RandomHex(m_random, 32);
        reply.m_Host = "127.0.0.1";
        reply.m_Port = m_game.local_endpoint().port();
        reply.m_Timestamp =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        m_tokens[reply.m_AccToken] = Token{msg.m_Account, false};
        s.Send(reply);
    }

    void GameLogin(Session& s, Login::GameMsg_C2S_Login& msg) {
        const auto token = m_tokens.find(msg.m_AccToken);
        if (token == m_tokens.end()) {
            Login::MsgKickOut kick;
            kick.Reason = Login::KickType::emOtherErr;
            s.Send(kick);
            return;
        }
        const bool silent = token->second.m_bUsed;
        token->second.m_bUsed = true;
        s.m_account = token->second.m_account;
        // A second login of the account elsewhere pushes the first one out.
        if (const auto live = m_live.find(s.m_account); live != m_live.end()) {
            if (auto other = live->second.lock(); other && other.get() != &s) {
                Login::MsgKickOut kick;
                kick.Reason = Login::KickType::emOtherPlaceLogin;
                other->Send(kick);
                other->m_account.clear();
            }
        }
        m_live[s.m_account] = s.weak_from_this();
        Account& account = m_accounts[s.m_account];
        if (!account.m_role) {
            s.m_bAwaitingRole = true;
            s.Send(Login::GameMsg_S2C_Acct_Create_Role{});
            return;
        }
        SendLogin(s, *account.m_role, silent);
    }

    void CreateRole(Session& s, Login::GameMsg_C2S_Acct_Create_Role& msg) {
        if (s.m_account.empty() || !s.m_bAwaitingRole) return;
        std::int32_t error = 0;
        if (msg.m_strNickname.empty() || msg.m_strNickname.size() > MAX_NAME_BYTES) error = ERROR_BAD_NAME;
        for (const auto& [name, account] : m_accounts)
            if (account.m_role && account.m_role->m_info.m_RoleName == msg.m_strNickname) error = ERROR_NAME_TAKEN;
        if (error != 0) {
            Login::GameMsg_S2C_Acct_Create_Role_Fail fail;
            fail.m_nErrorCode = error;
            s.Send(fail);
            return;
        }
        Role role;
        role.m_info.m_RoleId = ++m_nLastRoleId;
        role.m_info.m_RoleName = msg.m_strNickname;
        role.m_info.m_RoleLevel = 1;
        role.m_info.m_Sex = msg.m_Gender;
        role.m_info.m_nDefaultSuitId = msg.m_nSuitId;
        for (const auto attribute : Player::PlayerMsgInfo::WIRE_ATTRIBUTES) role.m_info.m_dicRoleAttr.Set(attribute, 0);
        m_accounts[s.m_account].m_role = std::move(role);
        s.m_bAwaitingRole = false;
        Save();
        SendLogin(s, *m_accounts[s.m_account].m_role, false);
    }

    void SendLogin(Session& s, const Role& role, bool silent) {
        Login::GameMsg_S2C_Login_Suc reply;
        reply.m_RoleInfo = role.m_info;
        if (!role.m_items.empty()) reply.m_ItemList = role.m_items;
        reply.m_bSilence = silent;
        s.Send(reply);
        // The homeland's level and score are the role's own level and experience.
        Homeland::GameMsg_S2C_Homeland_Info_Change homeland;
        homeland.m_RoleId = role.m_info.m_RoleId;
        homeland.m_HomelandLevel = static_cast<std::uint8_t>(std::clamp(role.m_info.m_RoleLevel, 0, 255));
        homeland.m_HomelandScore = role.m_info.m_RoleScore;
        s.Send(homeland);
    }

    // ---- bags
    void SendChange(Session& s, const Role& role, std::vector<ItemMsgInfo> changed) {
        Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = role.m_info.m_RoleId;
        if (!changed.empty()) change.m_ItemList = std::move(changed);
        s.Send(change);
    }

    void AddItems(Session& s, Role& role, Item::GameMsg_C2S_Item_Add& msg) {
        if (msg.m_nItemCnt <= 0 || msg.m_nItemID <= 0) return;
        std::int32_t left = msg.m_nItemCnt;
        std::vector<ItemMsgInfo> changed;
        for (auto& stack : role.m_items) {
            if (left == 0) break;
            if (stack.m_BagId != ItemBagType::Bag || stack.m_ItemId != msg.m_nItemID || stack.m_nCount >= MAX_STACK)
                continue;
            const auto add = std::min<std::int32_t>(left, MAX_STACK - stack.m_nCount);
            stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount + add);
            left -= add;
            changed.push_back(stack);
        }
        for (std::int32_t grid = 0; grid < BAG_GRIDS && left > 0; ++grid) {
            if (StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, grid)) continue;
            ItemMsgInfo stack;
            stack.m_ItemUId = ++m_nLastItemUid;
            stack.m_BagId = ItemBagType::Bag;
            stack.m_nGridId = grid;
            stack.m_ItemId = msg.m_nItemID;
            stack.m_nCount = static_cast<std::uint16_t>(std::min<std::int32_t>(left, MAX_STACK));
            left -= stack.m_nCount;
            role.m_items.push_back(stack);
            changed.push_back(stack);
        }
        if (!changed.empty()) {
            SendChange(s, role, std::move(changed));
            Save();
        }
        if (left > 0) {
            Item::GameMsg_S2C_UseItem_Fail full;
            full.m_Error = ERROR_BAG_FULL;
            s.Send(full);
        }
    }

    void RemoveItems(Session& s, Role& role, Item::GameMsg_C2S_Item_Remove& msg) {
        ItemMsgInfo* stack = StackAt(role, msg.m_BagId, msg.m_bagTabId, msg.m_GridId);
        if (!stack || msg.m_Count == 0 || stack->m_nCount < msg.m_Count) {
            Item::GameMsg_S2C_Item_Remove_Fail fail;
            fail.m_ErrorCode = ERROR_NO_STACK;
            s.Send(fail);
            return;
        }
        stack->m_nCount = static_cast<std::uint16_t>(stack->m_nCount - msg.m_Count);
        const ItemMsgInfo after = *stack;
        if (after.m_nCount == 0)
            std::erase_if(role.m_items, [&](const ItemMsgInfo& i) { return i.m_ItemUId == after.m_ItemUId; });
        SendChange(s, role, {after});
        Save();
    }

    /// Using a piece of equipment puts it on, or takes it off when worn; food is eaten.
    void UseItem(Session& s, Role& role, Item::GameMsg_C2S_UseItem& msg) {
        ItemMsgInfo* stack = StackAt(role, msg.m_nBagID, msg.m_TabId, msg.m_nGridID);
        if (!stack) {
            Item::GameMsg_S2C_UseItem_Fail fail;
            fail.m_Error = ERROR_NO_STACK;
            s.Send(fail);
            return;
        }
        if (Tables().m_food.GetFoodInfo(stack->m_ItemId)) {
            EatFood(s, role, *stack);
            return;
        }
        const std::int32_t itemId = stack->m_ItemId;
        if (!IsClothing(*stack)) {
            stack->m_IsEquip = !stack->m_IsEquip;
            SendChange(s, role, {*stack});
        } else if (!Wear(s, role, *stack)) {
            Item::GameMsg_S2C_UseItem_Fail full;
            full.m_Error = ERROR_BAG_FULL;
            s.Send(full);
            return;
        }
        Item::GameMsg_S2C_UseItem_Suc reply;
        reply.m_nItemID = itemId;
        s.Send(reply);
        Save();
    }

    /// A piece of equipment worn on the body; an item bag is not.
    bool IsClothing(const ItemMsgInfo& stack) {
        const auto* row = Tables().m_item.GetItemById(stack.m_ItemId);
        return row && row->TypeId == Common::ItemType::Equip &&
               row->SubTypeID != static_cast<std::uint16_t>(Common::EquipType::Bag);
    }

    /// Clothing is worn in the equipment bag at its slot (its item row's sub type); the piece worn there before takes
    /// the grid the new one left. A worn piece is taken off into the first free grid of the bag; false when there is
    /// none.
    bool Wear(Session& s, Role& role, ItemMsgInfo& stack) {
        const std::int32_t slot = Tables().m_item.GetItemById(stack.m_ItemId)->SubTypeID;
        ItemMsgInfo left = stack;  // the place it leaves, empty
        left.m_nCount = 0;
        std::vector<ItemMsgInfo> changed{left};
        if (stack.m_BagId == ItemBagType::Equip) {
            const std::optional<std::int32_t> grid = FreeBagGrid(role);
            if (!grid) return false;
            stack.m_BagId = ItemBagType::Bag;
            stack.m_TabType = BagTabType::BAG_DEFAULT;
            stack.m_nGridId = *grid;
            stack.m_IsEquip = false;
            changed.push_back(stack);
        } else {
            const ItemMsgInfo place = stack;
            if (ItemMsgInfo* worn = StackAt(role, ItemBagType::Equip, BagTabType::BAG_DEFAULT, slot)) {
                worn->m_BagId = place.m_BagId;
                worn->m_TabType = place.m_TabType;
                worn->m_nGridId = place.m_nGridId;
                worn->m_IsEquip = false;
                changed.front() = *worn;
            }
            stack.m_BagId = ItemBagType::Equip;
            stack.m_TabType = BagTabType::BAG_DEFAULT;
            stack.m_nGridId = slot;
            stack.m_IsEquip = true;
            changed.push_back(stack);
        }
        SendChange(s, role, std::move(changed));
        return true;
    }

    static std::optional<std::int32_t> FreeBagGrid(Role& role) {
        for (std::int32_t grid = 0; grid < BAG_GRIDS; ++grid)
            if (!StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, grid)) return grid;
        return std::nullopt;
    }

    /// One piece is eaten: the fed buff starts for the item, the stack loses one, and the use succeeds.
    void EatFood(Session& s, Role& role, ItemMsgInfo& stack) {
        const std::int32_t itemId = stack.m_ItemId;
        Buff::GameMsg_S2C_BuffInfo buff;
        buff.m_RoleID = role.m_info.m_RoleId;
        const auto now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        buff.m_listMsgBuffInfo = std::vector<Buff::MsgBuffInfo>{
            {Buff::BuffChangeType::Add, FOOD_BUFF, now, now + BuffMilliseconds(FOOD_BUFF), itemId}};
        s.Send(buff);
        stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount - 1);
        const ItemMsgInfo after = stack;
        if (after.m_nCount == 0)
            std::erase_if(role.m_items, [&](const ItemMsgInfo& i) { return i.m_ItemUId == after.m_ItemUId; });
        SendChange(s, role, {after});
        Item::GameMsg_S2C_UseItem_Suc reply;
        reply.m_nItemID = itemId;
        s.Send(reply);
        Save();
    }

    /// Spends potential points on the five attributes: the attributes change, then the points left.
    void UsePotentiality(Session& s, Role& role, Player::GameMsg_C2S_Player_UsePotentiality& msg) {
        const std::array<std::pair<Common::PlayerAttribute, std::int32_t>, 5> spend{{
            {Common::PlayerAttribute::CUR_POWER, msg.m_nPower},
            {Common::PlayerAttribute::ENDURANCE, msg.m_nEndurance},
            {Common::PlayerAttribute::AGILITY, msg.m_nAgility},
            {Common::PlayerAttribute::CUR_BRAINS, msg.m_nBrains},
            {Common::PlayerAttribute::SPIRIT, msg.m_nSpirit},
        }};
        std::int64_t total = 0;
        bool negative = false;
        for (const auto& [attribute, points] : spend) {
            total += points;
            negative = negative || points < 0;
        }
        if (negative || total <= 0 || total > role.m_info.m_nPotentialityPoint) {
            Player::GameMsg_S2C_Player_UsePotentiality_Fail fail;
            fail.m_nErrorCode = ERROR_NO_POTENTIALITY;
            s.Send(fail);
            return;
        }
        Player::GameMsg_S2C_PlayerAtt_Change change;
        change.m_nRoleID = role.m_info.m_RoleId;
        for (const auto& [attribute, points] : spend) {
            if (points == 0) continue;
            const std::int32_t value = role.m_info.m_dicRoleAttr.Get(attribute).value_or(0) + points;
            role.m_info.m_dicRoleAttr.Set(attribute, value);
            change.m_dicAttChange.Set(attribute, value);
            role.m_spent.Set(attribute, role.m_spent.Get(attribute).value_or(0) + points);
        }
        role.m_info.m_nPotentialityPoint -= static_cast<std::int32_t>(total);
        s.Send(change);
        Player::GameMsg_S2C_Player_Potentiality_Change left;
        left.m_nPotentiality = role.m_info.m_nPotentialityPoint;
        s.Send(left);
        Save();
    }

    /// Takes back every point spent since the last reset; with none spent it fails.
    void ResetPotentiality(Session& s, Role& role) {
        if (role.m_spent.Count() == 0) {
            Player::GameMsg_S2C_Player_ResetPotentiality_Fail fail;
            fail.m_nErrorCode = ERROR_NO_POTENTIALITY;
            s.Send(fail);
            return;
        }
        Player::GameMsg_S2C_PlayerAtt_Change change;
        change.m_nRoleID = role.m_info.m_RoleId;
        for (const auto& [attribute, points] : role.m_spent) {
            const std::int32_t value = role.m_info.m_dicRoleAttr.Get(attribute).value_or(0) - points;
            role.m_info.m_dicRoleAttr.Set(attribute, value);
            change.m_dicAttChange.Set(attribute, value);
            role.m_info.m_nPotentialityPoint += points;
        }
        role.m_spent.Clear();
        s.Send(change);
        Player::GameMsg_S2C_Player_Potentiality_Change left;
        left.m_nPotentiality = role.m_info.m_nPotentialityPoint;
        s.Send(left);
        Save();
    }

    static ItemMsgInfo* StackAt(Role& role, ItemBagType bag, BagTabType tab, std::int32_t grid) {
        for (auto& stack : role.m_items)
            if (stack.m_BagId == bag && stack.m_TabType == tab && stack.m_nGridId == grid) return &stack;
        return nullptr;
    }

    // ---- the game's tables, read from the package the first time a request needs them
    struct GameTables {
        Data::Food::FoodDataMgr m_food{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
        Data::Buff::BuffDataMgr m_buff{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
        Data::Item::ItemDataMgr m_item{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    };

    const GameTables& Tables() {
        if (!m_tables) {
            m_tables = std::make_unique<GameTables>();
            ReadTable(m_tables->m_food, "food");
            ReadTable(m_tables->m_buff, "buff");
            ReadTable(m_tables->m_item, "item");
        }
        return *m_tables;
    }

    /// Without a package (or the file) the table stays empty.
    void ReadTable(Data::StaticDataMgrBase& table, std::string_view name) const {
        if (m_options.m_appDir.empty()) return;
        std::ifstream in(m_options.m_appDir / table.ChildDir() / (std::string(name) + std::string(TABLE_EXTENSION)),
                         std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.empty()) return;
        Data::TableReader reader(bytes);
        table.Load(reader);
    }

    std::int64_t BuffMilliseconds(std::int32_t buffId) {
        const auto* buff = Tables().m_buff.GetBuffInfo(buffId);
        return buff ? buff->Duration : 0;
    }

    // ---- the state file
    bool Load(std::string& error) {
        if (m_options.m_stateFile.empty() || !std::filesystem::exists(m_options.m_stateFile)) return true;
        try {
            std::ifstream in(m_options.m_stateFile);
            const auto state = nlohmann::json::parse(in);
            m_nLastRoleId = state.value("lastRoleId", std::int64_t{0});
            m_nLastItemUid = state.value("lastItemUid", std::int64_t{0});
            for (const auto& [name, j] : state.at("accounts").items()) {
                Account account;
                if (j.contains("role")) {
                    Role role;
                    role.m_info = RoleFromJson(j.at("role"));
                    if (const auto items = j.find("items"); items != j.end() && items->is_array())
                        for (const auto& stack : *items) role.m_items.push_back(StackFromJson(stack));
                    if (const auto spent = j.find("spent"); spent != j.end() && spent->is_object())
                        for (const auto& [key, points] : spent->items())
                            role.m_spent.Set(static_cast<Common::PlayerAttribute>(std::stoi(key)), points.get<int>());
                    account.m_role = std::move(role);
                }
                m_accounts[name] = std::move(account);
            }
        } catch (const std::exception& e) {
            error = fmt::format("{}: {}", m_options.m_stateFile.string(), e.what());
            return false;
        }
        return true;
    }

    void Save() {
        if (m_options.m_stateFile.empty()) return;
        nlohmann::json accounts = nlohmann::json::object();
        for (const auto& [name, account] : m_accounts) {
            nlohmann::json j = nlohmann::json::object();
            if (account.m_role) {
                j["role"] = ToJson(account.m_role->m_info);
                nlohmann::json items = nlohmann::json::array();
                for (const auto& stack : account.m_role->m_items) items.push_back(ToJson(stack));
                j["items"] = std::move(items);
                nlohmann::json spent = nlohmann::json::object();
                for (const auto& [attribute, points] : account.m_role->m_spent)
                    spent[std::to_string(static_cast<int>(attribute))] = points;
                j["spent"] = std::move(spent);
            }
            accounts[name] = std::move(j);
        }
        const nlohmann::json state = {
            {"lastRoleId", m_nLastRoleId}, {"lastItemUid", m_nLastItemUid}, {"accounts", accounts}};
        // Written beside the file and renamed over it, so a crash leaves the old state or the new, never half.
        const auto temp = m_options.m_stateFile.string() + ".tmp";
        {
            std::ofstream out(temp, std::ios::trunc);
            out << state.dump(2) << '\n';
            if (!out) return;
        }
        std::error_code ec;
        std::filesystem::rename(temp, m_options.m_stateFile, ec);
    }

    ServerOptions m_options;
    asio::io_context m_io;
    tcp::acceptor m_account{m_io};
    tcp::acceptor m_game{m_io};
    std::thread m_worker;
    std::atomic<std::uint32_t> m_nAccepted{0};
    NetWriteBuffer m_write{WRITE_BUFFER_SIZE};
    std::mt19937_64 m_random{std::random_device{}()};

    std::unordered_map<std::uint16_t, Handler> m_accountHandlers;
    std::unordered_map<std::uint16_t, Handler> m_gameHandlers;
    std::map<std::string, Account> m_accounts;
    std::unordered_map<std::string, Token> m_tokens;
    std::unordered_map<std::string, std::weak_ptr<Session>> m_live;
    std::vector<std::weak_ptr<Session>> m_sessions;
    std::int64_t m_nLastRoleId = 0;
    std::int64_t m_nLastItemUid = 0;
    std::unique_ptr<GameTables> m_tables;
};

StandInServer::StandInServer(ServerOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

StandInServer::~StandInServer() { Stop(); }

bool StandInServer::Start(std::string& error) {
    // A client in the same process (the tests) may have filled the factory already.
    if (MsgFactory::Empty()) MsgFactoryBuilder::BuilderFactory();
    if (!m_impl->Load(error)) return false;
    const auto loopback = asio::ip::address_v4::loopback();
    try {
        for (auto [acceptor, port] : {std::pair{&m_impl->m_account, m_impl->m_options.m_nAccountPort},
                                      std::pair{&m_impl->m_game, m_impl->m_options.m_nGamePort}}) {
            const tcp::endpoint endpoint(loopback, port);
            acceptor->open(endpoint.protocol());
            acceptor->set_option(tcp::acceptor::reuse_address(true));
            acceptor->bind(endpoint);
            acceptor->listen();
        }
    } catch (const std::exception& e) {
        error = fmt::format("cannot listen on 127.0.0.1: {}", e.what());
        return false;
    }
    m_impl->Accept(m_impl->m_account, false);
    m_impl->Accept(m_impl->m_game, true);
    m_impl->m_worker = std::thread([this] { m_impl->m_io.run(); });
    return true;
}

void StandInServer::Stop() {
    if (!m_impl->m_worker.joinable()) return;
    m_impl->m_io.stop();
    m_impl->m_worker.join();
}

void StandInServer::DropConnections() {
    asio::post(m_impl->m_io, [this] {
        for (const auto& weak : m_impl->m_sessions)
            if (auto session = weak.lock()) session->Close();
    });
}

std::uint16_t StandInServer::AccountPort() const { return m_impl->m_account.local_endpoint().port(); }
std::uint16_t StandInServer::GamePort() const { return m_impl->m_game.local_endpoint().port(); }
std::uint32_t StandInServer::AcceptedCount() const { return m_impl->m_nAccepted; }

}  // namespace Korvane::Qev::Server
