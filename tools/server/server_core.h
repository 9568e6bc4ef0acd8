// The stand-in server's inner parts, shared by its rule files: the saved role, one connection, and the core that
// owns the listeners, the accounts and the handler tables. Each area's rules live in rules/ and bind their
// handlers through `ServerCore::OnRole`. Everything here runs on the server's worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "net/messages/message_catalogue.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/buff_data_mgr.h"
#include "resources/data/compound_data_mgr.h"
#include "resources/data/data_files.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/weapon_data_mgr.h"
#include "stand_in_server.h"

namespace Korvane::Qev::Server {

// Error codes the client shows as "Error_Code_<n>".
constexpr std::int32_t ERROR_BAD_ACCOUNT = 1;
constexpr std::int32_t ERROR_BAD_REQUEST = 1;  // "Something went wrong."
constexpr std::int32_t ERROR_BAD_NAME = 2;
constexpr std::int32_t ERROR_NAME_TAKEN = 3;
constexpr std::int32_t ERROR_NO_STACK = 1217;       // "Not enough items."
constexpr std::int32_t ERROR_BAG_FULL = 1202;       // "Your bag is full."
constexpr std::int32_t ERROR_LEVEL_TOO_LOW = 1239;  // "You need a higher level."

constexpr std::int32_t BAG_GRIDS = 40;
constexpr std::uint16_t MAX_STACK = 999;

/// A dungeon's award box: opened with keys (or an advert), then its rolled items taken.
struct AwardBoxState {
    std::int32_t m_nFieldId = 0;
    std::int32_t m_nNeedKeys = 0;
    bool m_bCanDouble = false;
    bool m_bOpened = false;
    std::vector<Network::AwardBox::ItemMsgPack> m_items;  // rolled when opened; what is still to take
};

/// A role's weapon cultivation: unlocked recipes, one record per cultivated weapon stack (a weapon without one is
/// all zero), the active bonds and the last advert uses. Reform previews last while the server runs.
struct WeaponState {
    std::set<std::int32_t> m_unlocked;
    std::map<std::int64_t, Network::WeaponCultivate::WeaponCultivateMsgInfo> m_records;
    std::set<std::int32_t> m_fetters;
    std::int64_t m_starAdvertAt = 0;    // seconds
    std::int64_t m_reformAdvertAt = 0;  // seconds
    std::map<std::int64_t, std::vector<Network::WeaponCultivate::WeaponReformSlotInfo>> m_previews;
};

struct Role {
    Network::Player::PlayerMsgInfo m_info;
    std::vector<Network::Item::ItemMsgInfo> m_items;
    /// Potential points spent per attribute since the last reset.
    Network::OrderedMap<Common::PlayerAttribute, std::int32_t> m_spent;
    /// The role's treasure chests by id, each with its stacks (bag RoleTreasure, grid = slot); made at first use.
    std::map<std::int64_t, std::vector<Network::Item::ItemMsgInfo>> m_chests;
    bool m_bChestsMade = false;
    /// The chest open now; 0 none. Not saved: a new session starts with every chest closed.
    std::int64_t m_nOpenChest = 0;
    /// The award box of the last dungeon passed, until all its items are taken.
    std::optional<AwardBoxState> m_award;
    /// Server time in seconds of the last box opened through an advert.
    std::int64_t m_nLastAdOpen = 0;
    /// The dungeon stage entered and not yet left (type, stage); a restart ends the visit.
    std::optional<std::pair<std::uint8_t, std::uint8_t>> m_entered;
    WeaponState m_weapon;
};

struct Account {
    std::optional<Role> m_role;
};

/// A login token handed out by the account server; it outlives the socket so a reconnection logs in silently.
struct Token {
    std::string m_account;
    bool m_bUsed = false;
};

class ServerCore;

/// One accepted connection. Bad bytes close it and nothing else.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(ServerCore& server, asio::ip::tcp::socket socket, bool game);

    void Start();
    void Send(const Network::GameMsgBase& msg);
    void Close();
    bool IsGame() const { return m_bGame; }

    std::string m_account;  // set once the game login succeeded or a role is being created
    bool m_bAwaitingRole = false;
    /// The vitality this connection last sent to its client (a new connection's client knows none).
    std::int32_t m_nToldVitality = 0;

private:
    void Receive();
    void OnReceived(const asio::error_code& ec, std::size_t n);
    void WriteNext();
    void Drop();

    ServerCore& m_server;
    asio::ip::tcp::socket m_socket;
    bool m_bGame;
    Network::NetReadBuffer m_in;
    std::deque<std::vector<std::uint8_t>> m_queue;
};

/// The game's tables, read from the package the first time a request needs them.
struct GameTables {
    Data::Food::FoodDataMgr m_food{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Buff::BuffDataMgr m_buff{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Item::ItemDataMgr m_item{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Bag::ItembagDataMgr m_bags{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Adventure::AdventureDataMgr m_adventure{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Compound::CompoundDataMgr m_compound{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::RoleLv::RoleLvDataMgr m_roleLv{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Equipment::EquipmentDataMgr m_equipment{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::WeaponCultivate::WeaponDataMgr m_weapon{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
    Data::Buff::RoleAttributeDataMgr m_roleAttribute{std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA), ""};
};

class ServerCore {
public:
    using Handler = std::function<void(Session&, Network::GameMsgBase&)>;
    using HandlerTable = std::unordered_map<std::uint16_t, Handler>;

    explicit ServerCore(ServerOptions options);

    // ---- binding handlers
    template <class M>
    void On(HandlerTable& table, std::function<void(Session&, M&)> handler) {
        table[M::MSG_TYPE] = [handler = std::move(handler)](Session& s, Network::GameMsgBase& msg) {
            if (auto* typed = msg.As<M>()) handler(s, *typed);
        };
    }
    /// A game request that needs a logged-in role; others are ignored.
    template <class M>
    void OnRole(std::function<void(Session&, Role&, M&)> handler) {
        On<M>(m_gameHandlers, [this, handler = std::move(handler)](Session& s, M& msg) {
            Role* role = RoleOf(s);
            if (role) handler(s, *role, msg);
        });
    }
    /// A game request seen before its area's rules; returning true settles it and they do not run. Administrator
    /// commands use the message types of ordinary requests.
    template <class M>
    void GuardRole(std::function<bool(Session&, Role&, M&)> guard) {
        m_gameGuards[M::MSG_TYPE].push_back([this, guard = std::move(guard)](Session& s, Network::GameMsgBase& msg) {
            Role* role = RoleOf(s);
            auto* typed = msg.As<M>();
            return role && typed && guard(s, *role, *typed);
        });
    }
    void Handle(Session& session, Network::GameMsgBase& msg);
    void Forget(Session& session);
    Role* RoleOf(Session& s);

    // ---- services for the rules
    /// One 101 push of changed stacks (a count of 0 is a stack that left its grid).
    static void SendChange(Session& s, const Role& role, std::vector<Network::Item::ItemMsgInfo> changed);
    static Network::Item::ItemMsgInfo* StackAt(Role& role, Common::ItemBagType bag, Common::BagTabType tab,
                                               std::int32_t grid);
    static std::optional<std::int32_t> FreeBagGrid(Role& role);
    std::int64_t NewItemUid() { return ++m_nLastItemUid; }
    const GameTables& Tables();
    /// Reads one packed table into `table`; without a package (or the file) it stays empty.
    void ReadTable(Data::StaticDataMgrBase& table, std::string_view name) const;
    /// Writes the state file (beside it, then renamed over it).
    void Save();
    std::mt19937_64& Random() { return m_random; }
    static std::int64_t NowSeconds();
    static std::int64_t NowMilliseconds();

    // ---- the state file
    bool Load(std::string& error);

    ServerOptions m_options;
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_account{m_io};
    asio::ip::tcp::acceptor m_game{m_io};
    std::thread m_worker;
    std::atomic<std::uint32_t> m_nAccepted{0};
    Network::NetWriteBuffer m_write;

    HandlerTable m_accountHandlers;
    HandlerTable m_gameHandlers;
    std::unordered_map<std::uint16_t, std::vector<std::function<bool(Session&, Network::GameMsgBase&)>>> m_gameGuards;
    std::map<std::string, Account> m_accounts;
    std::unordered_map<std::string, Token> m_tokens;
    std::unordered_map<std::string, std::weak_ptr<Session>> m_live;
    std::vector<std::weak_ptr<Session>> m_sessions;
    std::int64_t m_nLastRoleId = 0;

private:
    /// The guards, then the rule bound to the message's type.
    void Dispatch(Session& session, Network::GameMsgBase& msg);

    std::mt19937_64 m_random{std::random_device{}()};
    std::int64_t m_nLastItemUid = 0;
    std::unique_ptr<GameTables> m_tables;
};

}  // namespace Korvane::Qev::Server
