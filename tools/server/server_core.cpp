/*
 * Runs the connections of the server and keeps the accounts and roles behind them. A Session
 * appends socket bytes to its own buffer, has FrameDecoder cut messages out of it and passes them
 * to ServerCore::Handle, which picks a handler by message type; replies go back through
 * Session::Send. The sessions share the server's one encode buffer and its accounts, with no
 * locking here, so this code expects a single thread. Game tables are read from disk on first use.
 * Load and Save turn the accounts into JSON and back, so each ToJson and its reading counterpart
 * must agree on the keys.
 */
#include "server_core.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "net/frame_decoder.h"
#include "resources/data/table_reader.h"
#include "rules/rules.h"
#include "rules/weapon_rules.h"

namespace Korvane::Qev::Server {

using namespace Network;
using asio::ip::tcp;
using Common::BagTabType;
using Common::ItemBagType;
using Item::ItemMsgInfo;

namespace {

// Bounds what a session can hold undecoded. It must be no smaller than the longest incoming frame,
// since Receive reads only into the room that is left.
constexpr std::int32_t READ_BUFFER_SIZE = 65536;
constexpr std::string_view TABLE_EXTENSION = ".bytes";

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

// The place, item and count of a stack are required: at() throws when one is missing, and Load
// turns that into a failed load. The fields read with value() fall back to a default, so an entry
// without them still loads.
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
    // The type of the default decides what value() returns. A plain 0 would make it an int and cut
    // an id above 2147483647, so 64-bit fields need the explicit std::int64_t.
    s.m_BuildingUId = j.value("building", std::int64_t{0});
    return s;
}

// JSON object keys are strings, so attribute numbers are written as decimal text: attribute 3 with
// value 12 becomes "3": 12, and RoleFromJson turns the key back with std::stoi.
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
            {"nextKey", r.m_nNextTimeSpan},
            {"potential", r.m_nPotentialityPoint},
            {"attributes", attrs},
            {"copySchedule", r.m_nCurCopySchedule}};
}

// Each pack is stored as a two-element array rather than an object: item 1001 with count 5 becomes
// [1001, 5]. AwardFromJson reads by position, so the order matters.
nlohmann::json ToJson(const AwardBoxState& box) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& pack : box.m_items) items.push_back({pack.m_nItemID, pack.m_nNum});
    return {{"field", box.m_nFieldId},
            {"keys", box.m_nNeedKeys},
            {"double", box.m_bCanDouble},
            {"opened", box.m_bOpened},
            {"items", items}};
}

AwardBoxState AwardFromJson(const nlohmann::json& j) {
    AwardBoxState box;
    box.m_nFieldId = j.at("field");
    box.m_nNeedKeys = j.value("keys", 0);
    box.m_bCanDouble = j.value("double", false);
    box.m_bOpened = j.value("opened", false);
    if (const auto items = j.find("items"); items != j.end() && items->is_array())
        for (const auto& pack : *items) box.m_items.push_back({pack.at(0), pack.at(1)});
    return box;
}

// Only the id and the name are required. A new field should get a default here too, or state files
// written before it was added will fail to load. An attribute key that is not a number makes
// std::stoi throw and fails the load as well.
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
    r.m_nNextTimeSpan = j.value("nextKey", std::int64_t{0});
    r.m_nPotentialityPoint = j.value("potential", 0);
    if (const auto attributes = j.find("attributes"); attributes != j.end() && attributes->is_object())
        for (const auto& [key, value] : attributes->items())
            r.m_dicRoleAttr.Set(static_cast<Common::PlayerAttribute>(std::stoi(key)), value.get<std::int32_t>());
    r.m_nCurCopySchedule = j.value("copySchedule", 0);
    return r;
}

}  // namespace

// ---- Session

Session::Session(ServerCore& server, tcp::socket socket, bool game)
    : m_server(server), m_socket(std::move(socket)), m_bGame(game), m_in(READ_BUFFER_SIZE) {}

// The session must already be owned by a shared_ptr, because the asynchronous calls started here
// use shared_from_this(). The greeting is queued before the first read, so it precedes any reply.
void Session::Start() {
    Send(Login::MsgConnected{});
    Receive();
}

// Encodes into the buffer shared by all sessions, then copies the bytes into this session's queue,
// since the next Send of any session overwrites that buffer. A message that fails to encode is not
// sent.
void Session::Send(const GameMsgBase& msg) {
    NetWriteBuffer& out = m_server.m_write;
    out.Clear();
    if (!msg.EncodeMessage(out)) return;
    const auto bytes = out.Written();
    m_queue.emplace_back(bytes.begin(), bytes.end());
    // A size of one means the queue was empty and no write is running. With two messages already
    // waiting the size becomes 3, and the running write reaches the new one through its completion
    // handler. Starting a second async_write here could interleave the bytes of two frames.
    if (m_queue.size() == 1) WriteNext();
}

void Session::Close() {
    asio::error_code ec;
    m_socket.close(ec);
}

// New bytes go behind those left over from earlier reads, so a frame split over several reads is
// put together in m_in. With a capacity of 65536 and 100 bytes pending, up to 65436 more are read.
// The captured self keeps the session alive until the read completes.
void Session::Receive() {
    const auto room = static_cast<std::size_t>(m_in.GetCapacity() - m_in.GetBufferPos());
    m_socket.async_read_some(
        asio::buffer(m_in.Data() + m_in.GetBufferPos(), room),
        [self = shared_from_this()](const asio::error_code& ec, std::size_t n) { self->OnReceived(ec, n); });
}

// Messages are collected first and handled after decoding, so no handler runs while the decoder is
// working on m_in. When decoding fails, the messages found before the failure are still handled,
// and then the session is dropped.
void Session::OnReceived(const asio::error_code& ec, std::size_t n) {
    if (ec || n == 0) return Drop();
    m_in.SetBufferPos(m_in.GetBufferPos() + static_cast<std::int32_t>(n));
    std::vector<MessagePtr> messages;
    const bool ok = FrameDecoder::DecodeMsgCumulative(m_in, [&](MessagePtr m) { messages.push_back(std::move(m)); });
    for (auto& msg : messages) m_server.Handle(*this, *msg);
    if (!ok) return Drop();
    // A handler may have closed the socket. Not reading again lets go of the reference that the
    // read handler held on the session.
    if (m_socket.is_open()) Receive();
}

// The front element is the memory asio is sending from, so it stays in the queue until the write
// completes and is popped only then. Each completion starts the next write, which keeps messages
// in the order they were sent.
void Session::WriteNext() {
    asio::async_write(m_socket, asio::buffer(m_queue.front()),
                      [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
                          if (ec) return self->Drop();
                          self->m_queue.pop_front();
                          if (!self->m_queue.empty()) self->WriteNext();
                      });
}

// A read and a write can both fail on one connection, so this may run twice; closing again and
// forgetting again do no harm.
void Session::Drop() {
    Close();
    m_server.Forget(*this);
}

// ---- ServerCore

ServerCore::ServerCore(ServerOptions options) : m_options(std::move(options)), m_write(FrameDecoder::MAX_FRAME_LENGTH) {
    // These calls stand in the constructor body because they receive *this and need the members
    // initialised. A message type that has no handler by the time it arrives is ignored by
    // Dispatch.
    RegisterLoginRules(*this);
    RegisterBagRules(*this);
    RegisterDungeonRules(*this);
    RegisterRoleRules(*this);
    RegisterChestRules(*this);
    RegisterCraftRules(*this);
    RegisterWeaponRules(*this);
    RegisterAdminRules(*this);
}

// The role is looked up after Dispatch, so one that became available while handling this message
// is already found. This step also follows messages that a guard stopped or that have no handler.
void ServerCore::Handle(Session& session, GameMsgBase& msg) {
    Dispatch(session, msg);
    // A login, a bag change or a reform can change the role's vitality; the client hears of it after the reply.
    if (session.IsGame())
        if (const Role* role = RoleOf(session)) TellVitality(*this, session, *role);
}

// Guards exist for game sessions only and run in stored order. The first to return true consumes
// the message, so neither later guards nor the handler see it. Game and account connections use
// separate handler tables, so a type registered for one is unknown to the other.
void ServerCore::Dispatch(Session& session, GameMsgBase& msg) {
    if (session.IsGame()) {
        if (const auto guards = m_gameGuards.find(msg.GetMsgType()); guards != m_gameGuards.end())
            for (const auto& guard : guards->second)
                if (guard(session, msg)) return;
    }
    const auto& table = session.IsGame() ? m_gameHandlers : m_accountHandlers;
    const auto it = table.find(msg.GetMsgType());
    if (it != table.end()) it->second(session, msg);
}

// The entry is removed only if it still points to this session. If a player reconnects and the
// account's entry now names the new session, the late failure of the old one must not erase it.
void ServerCore::Forget(Session& session) {
    const auto it = m_live.find(session.m_account);
    if (it != m_live.end() && it->second.lock().get() == &session) m_live.erase(it);
}

// Returns null until the session has an account, is no longer waiting for a role, and the account
// holds one. The subscript creates an empty account for an unknown name, which Save then writes
// without a role. The pointer leads into the stored account, so changes through it are what Save
// writes.
Role* ServerCore::RoleOf(Session& s) {
    if (s.m_account.empty() || s.m_bAwaitingRole) return nullptr;
    auto& account = m_accounts[s.m_account];
    return account.m_role ? &*account.m_role : nullptr;
}

void ServerCore::SendChange(Session& s, const Role& role, std::vector<ItemMsgInfo> changed) {
    Item::GameMsg_S2C_Item_Change change;
    change.m_RoleId = role.m_info.m_RoleId;
    if (!changed.empty()) change.m_ItemList = std::move(changed);
    s.Send(change);
}

// Linear search by bag, tab and grid; null means the place is free. The pointer refers into
// role.m_items, so don't keep it across adding or removing stacks.
ItemMsgInfo* ServerCore::StackAt(Role& role, ItemBagType bag, BagTabType tab, std::int32_t grid) {
    for (auto& stack : role.m_items)
        if (stack.m_BagId == bag && stack.m_TabType == tab && stack.m_nGridId == grid) return &stack;
    return nullptr;
}

// Finds the lowest free grid of the default bag tab: with 0, 1 and 3 taken it returns 2. No value
// means the tab is full, which callers must check.
std::optional<std::int32_t> ServerCore::FreeBagGrid(Role& role) {
    for (std::int32_t grid = 0; grid < BAG_GRIDS; ++grid)
        if (!StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, grid)) return grid;
    return std::nullopt;
}

// The first call reads the tables and later calls return the same object, so files changed on disk
// afterwards are not noticed.
const GameTables& ServerCore::Tables() {
    if (!m_tables) {
        m_tables = std::make_unique<GameTables>();
        ReadTable(m_tables->m_food, "food");
        ReadTable(m_tables->m_buff, "buff");
        ReadTable(m_tables->m_item, "item");
        ReadTable(m_tables->m_bags, "itembag");
        ReadTable(m_tables->m_adventure, "adventure");
        ReadTable(m_tables->m_compound, "compound");
        ReadTable(m_tables->m_roleLv, "rolelv");
        ReadTable(m_tables->m_equipment, "equipment");
        ReadTable(m_tables->m_weapon, "weapon");
        ReadTable(m_tables->m_roleAttribute, "roleattributes");
    }
    return *m_tables;
}

// A missing or empty file yields no bytes, and the table then stays as it was constructed, without
// an error. The same happens when no application directory is set.
void ServerCore::ReadTable(Data::StaticDataMgrBase& table, std::string_view name) const {
    if (m_options.m_appDir.empty()) return;
    std::ifstream in(m_options.m_appDir / table.ChildDir() / (std::string(name) + std::string(TABLE_EXTENSION)),
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return;
    Data::TableReader reader(bytes);
    table.Load(reader);
}

// Wall-clock time since the Unix epoch, cut down to whole seconds, so 1500 ms counts as 1. Unlike
// a steady clock it stays comparable across restarts, but it can jump when the system time is
// changed.
std::int64_t ServerCore::NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t ServerCore::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// No configured path or no file yet counts as success and starts with empty state. Any parse
// error, missing required key or wrong type is caught and returned as false, with the path and the
// reason in error.
bool ServerCore::Load(std::string& error) {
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
                // The presence of the object matters, not its content: an empty "chests" still
                // sets m_bChestsMade. Save writes the key only when that flag is set, so a role
                // whose chests were made keeps that fact even if none has content.
                if (const auto chests = j.find("chests"); chests != j.end() && chests->is_object()) {
                    role.m_bChestsMade = true;
                    for (const auto& [id, stacks] : chests->items()) {
                        auto& content = role.m_chests[std::stoll(id)];
                        for (const auto& stack : stacks) content.push_back(StackFromJson(stack));
                    }
                }
                if (const auto award = j.find("award"); award != j.end()) role.m_award = AwardFromJson(*award);
                role.m_nLastAdOpen = j.value("lastAdOpen", std::int64_t{0});
                if (const auto weapon = j.find("weapon"); weapon != j.end())
                    role.m_weapon = WeaponStateFromJson(*weapon);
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

// Writes the whole state each time, not just what changed. Without a state file path it does
// nothing, and nothing survives a restart.
void ServerCore::Save() {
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
            if (account.m_role->m_bChestsMade) {
                nlohmann::json chests = nlohmann::json::object();
                for (const auto& [id, content] : account.m_role->m_chests) {
                    nlohmann::json stacks = nlohmann::json::array();
                    for (const auto& stack : content) stacks.push_back(ToJson(stack));
                    chests[std::to_string(id)] = std::move(stacks);
                }
                j["chests"] = std::move(chests);
            }
            if (account.m_role->m_award) j["award"] = ToJson(*account.m_role->m_award);
            j["lastAdOpen"] = account.m_role->m_nLastAdOpen;
            j["weapon"] = WeaponStateToJson(account.m_role->m_weapon);
        }
        accounts[name] = std::move(j);
    }
    const nlohmann::json state = {
        {"lastRoleId", m_nLastRoleId}, {"lastItemUid", m_nLastItemUid}, {"accounts", accounts}};
    // Written beside the file and renamed over it, so a crash leaves the old state or the new, never half.
    const auto temp = m_options.m_stateFile.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered data is written out and
        // Windows does not refuse to move an open file. A write error seen here returns early and
        // leaves the previous state file in place.
        std::ofstream out(temp, std::ios::trunc);
        out << state.dump(2) << '\n';
        if (!out) return;
    }
    std::error_code ec;
    // The overload with an error code does not throw. If the rename fails, the previous state file
    // remains and the caller is not told.
    std::filesystem::rename(temp, m_options.m_stateFile, ec);
}

}  // namespace Korvane::Qev::Server
