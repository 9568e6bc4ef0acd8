// Weapon cultivation against the stand-in server over loopback: seeded random requests of every kind, after which
// the client's weapons and the bag it was told about equal what the server keeps, also across a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "core/app_fixture.h"
#include "core/common/game_value.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "player/scripted_login.h"
#include "resources/data/static_data.h"
#include "stand_in_server.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::WeaponCultivate {
namespace {

using namespace std::chrono_literals;
using Data::StaticData;
using Network::NetworkMgr;
using GT = Network::GameMsgType;
namespace Msg = Network::WeaponCultivate;

// The fixed seed makes a failing sequence of requests repeat on the next run. The standard pins
// the output of std::mt19937 but not how uniform_int_distribution maps it, so another standard
// library may play a different sequence from the same seed.
constexpr std::uint32_t kSeed = 11;
// Counts rounds of the random loop rather than messages: the decompose round sends its request
// only one time in four.
constexpr int kRequests = 300;
// Each id needs a row in the equipment table, because Enrich follows the lookup without a null
// check. The random loop draws its index with pick(4), so a change in the length of this list must
// be made there too.
constexpr std::int32_t kRecipes[] = {501, 502, 511, 512};

// Handles incoming messages on the test's own thread and tests the condition after each pump, so
// it returns as soon as the awaited message has been handled. False means that five seconds passed
// without it.
bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        NetworkMgr::ProcessNetwork();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // A last look once the deadline has passed, without another pump.
    return done();
}

// Runs the real client logic and a real server in one process. One observer carries the game
// logic's handlers and the other the test's own, which keep a second copy of the bag, count
// replies and remember the last error code. A test calls LogIn first, sends through Request, and
// reads the server's side with StoppedState, after which it needs LogIn again before the next
// request.
class WeaponServerTest : public Testing::AppFixture {
protected:
    // The content package is built once for the suite and only named to the servers as their app
    // folder. What a server saves goes to m_dir, which is emptied for each test, so no role
    // carries over from one test to the next.
    static void SetUpTestSuite() { s_package = Tests::PackSampleContent("weapon"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_package); }

    void SetUp() override {
        AppFixture::SetUp();
        // The tables are shared by the whole process, so rows left by an earlier test are dropped
        // before these three are loaded. Enrich and the rule test look costs up in them directly.
        StaticData::ResetForTests();
        Tests::LoadTable("item", Tests::ContentTable("item.json"), StaticData::ItemMgr());
        Tests::LoadTable("equipment", Tests::ContentTable("equipment.json"), StaticData::EquipmentMgr());
        Tests::LoadTable("weapon", Tests::ContentTable("weapon.json"), StaticData::WeaponDataMgr());
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process share the name, hence the removal before the folder is created.
        m_dir = std::filesystem::temp_directory_path() / ("qev_weapon_server_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_bagLogic = ItemBag::ItemBagLogic::CreateLogic(m_logicObserver);
        m_bagLogic->RegistNetMessage();
        m_logic = WeaponCultivateLogic::CreateLogic(m_logicObserver);
        m_logic->RegistNetMessage();
        m_logicObserver.Enable();
        m_script.Bind(m_net);
        m_net.AddNetMsgProcessor(GT::S2C_AUTH_RESPONSE, this, &WeaponServerTest::OnLoginSuc);
        m_net.AddNetMsgProcessor(GT::S2C_ITEM_CHANGE, this, &WeaponServerTest::OnItemChange);
        // This message is only a milestone: its arrival tells LogIn that the pushes which follow
        // the login reply have come in.
        m_net.AddNetMsgProcessor(GT::S2C_HOMELAND_INFO_CHANGE,
                                 Network::MsgHandler::Keyed(this, GT::S2C_HOMELAND_INFO_CHANGE,
                                                            [this](Network::GameMsgBase&) { m_bHomeland = true; }));
        // All eleven reply kinds share one handler, so Request can wait without knowing which kind
        // it asked for. A new kind of request needs its reply in this list, or Request runs into
        // its timeout, and a line in ErrorCodeOf, or the code reads as -1.
        for (const std::uint16_t reply :
             {GT::S2C_WEAPON_UNLOCK_RES, GT::S2C_WEAPON_COMPOUND_RES, GT::S2C_WEAPON_MASTERY_RES,
              GT::S2C_WEAPON_AWAKEN_RES, GT::S2C_WEAPON_RISINGSTAR_RES, GT::S2C_WEAPON_REFORM_OPENATTR_RES,
              GT::S2C_WEAPON_REFORM_RES, GT::S2C_WEAPON_REFORM_RESET_ATTR_RES, GT::S2C_WEAPON_REFORM_LOCKATTR_RES,
              GT::S2C_WEAPON_REFORM_UNLOCKATTR_RES, GT::S2C_WEAPON_DECOMPOSE_RES})
            m_net.AddNetMsgProcessor(reply, Network::MsgHandler::Keyed(this, reply, [this](Network::GameMsgBase& m) {
                                         ++m_replies;
                                         m_lastCode = ErrorCodeOf(m);
                                     }));
        m_net.Enable();
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture, so they go first, before the connection
        // closes and the server stops.
        m_net.ClearNetMsgProcessor();
        m_logicObserver.ClearNetMsgProcessor();
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        Network::ServerConnect::Logined = false;
        // The server is null when the test never got as far as LogIn. After StoppedState this is a
        // second Stop on the same server.
        if (m_server) m_server->Stop();
        // The main player, the weapon records and the bag are reached through static functions and
        // outlive the fixture, so each is emptied by hand here for the next test to start from
        // nothing.
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        ItemBag::ItemBagLogic::DestroyAllData();
        StaticData::ResetForTests();
        std::filesystem::remove_all(m_dir);
        AppFixture::TearDown();
    }

    static std::int32_t ErrorCodeOf(Network::GameMsgBase& m) {
        // Stays -1 when the message is none of the types below, which no expectation in these
        // tests accepts as a code.
        std::int32_t code = -1;
        // The reply types share no base with an error code that could be read here, so each type
        // is tried in turn and only the matching one writes the code. The message type cannot be
        // deduced from an argument, which is why the calls spell out operator().
        auto read = [&]<class M>() {
            if (auto* typed = m.As<M>()) code = typed->m_nErrorCode;
        };
        read.operator()<Msg::GameMsg_S2C_Weapon_Unlock_Res>();
        read.operator()<Msg::GameMsg_S2C_Weapon_Compound_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponMastery_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponAwaken_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponRisingStar_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponReform_OpenAttr_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponReform_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponReform_ResetAttr_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponReform_LockAttr_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponReform_UnLockAttr_Res>();
        read.operator()<Msg::GameMsg_S2C_WeaponDecompose_Res>();
        return code;
    }

    /// (Re)starts the server on the state file and logs in.
    void LogIn() {
        // The client lets go before the server stops, and the old server stops before a new one is
        // given the same state file. Assigning m_server destroys the old object only after the new
        // one has been constructed, so the explicit Stop is what keeps the two apart.
        NetworkMgr::CloseNetwork();
        Network::ServerConnect::Logined = false;
        if (m_server) m_server->Stop();
        m_server = std::make_unique<Server::StandInServer>(
            Server::ServerOptions{.m_appDir = s_package, .m_stateFile = m_dir / "state.json"});
        std::string error;
        // A gtest ASSERT leaves only the function it stands in, and it compiles only in functions
        // returning void. The same holds for the other helpers that use it.
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_script.Reset();
        // Both flags are cleared before connecting, since values left from the previous login
        // would end the wait below at once.
        m_bLoggedIn = false;
        m_bHomeland = false;
        NetworkMgr::InitNetwork();
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::ConnectNetwork("127.0.0.1", m_server->AccountPort());
        // The role's bonds follow the login reply; the homeland facts come after them.
        ASSERT_TRUE(Until([&] { return m_bLoggedIn && m_bHomeland; }));
    }
    nlohmann::json StoppedState() {
        // The file is read only after the server has stopped, so that it holds the final state and
        // nobody writes to it during the edits of Enrich and EditState. It takes an earlier LogIn,
        // which creates the server and the account.
        m_server->Stop();
        std::ifstream in(m_dir / "state.json");
        const auto state = nlohmann::json::parse(in);
        return state["accounts"]["smith"];
    }
    /// Gives the saved role plenty of every cultivation cost; the next LogIn reads it back.
    void Enrich() {
        auto account = StoppedState();
        // One grid cell per stack, counting up from 20. Ten ids give nine times two stacks and
        // twenty of magic points, 38 in all, so cells 20 to 57 and uids 900001 to 900038 are used.
        // The rule test later adds its own stack at cell 90 with uid 990001, clear of both ranges.
        std::int32_t grid = 20;
        std::vector<std::int32_t> ids = {Common::GameValue::PAYITEM_MASTERY,
                                         Common::GameValue::WEAPON_RISINGSTAR_POWER_ID,
                                         Common::GameValue::MAGICPOINT_ID,
                                         203,
                                         206,
                                         208};
        // Unlocking a recipe is paid in that recipe's own fragments, so each recipe in the list
        // adds its item.
        for (const std::int32_t recipe : kRecipes)
            ids.push_back(StaticData::EquipmentMgr().GetEquipmentByItemId(recipe)->WeaponUnlockItem);
        std::int64_t uid = 900000;
        for (const std::int32_t id : ids)
            for (int copies = 0; copies < (id == Common::GameValue::MAGICPOINT_ID ? 20 : 2); ++copies)
                account["items"].push_back({{"uid", ++uid},
                                            {"bag", 5},
                                            {"tab", 1},
                                            {"grid", grid++},
                                            {"item", id},
                                            // Magic points come in large stacks: a slot lock costs thousands.
                                            {"count", id == Common::GameValue::MAGICPOINT_ID ? 9000 : 99}});
        std::ifstream in(m_dir / "state.json");
        // The whole document is read again and only this one account replaced, which keeps
        // everything else the server saved.
        auto state = nlohmann::json::parse(in);
        state["accounts"]["smith"] = account;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a later LogIn starts a server on it.
        std::ofstream(m_dir / "state.json", std::ios::trunc) << state.dump();
    }
    /// Rewrites the saved role; the next LogIn reads it back.
    void EditState(const std::function<void(nlohmann::json& account)>& edit) {
        auto account = StoppedState();
        // The callback changes a copy of the account. Nothing reaches the file until the copy is
        // put back below.
        edit(account);
        std::ifstream in(m_dir / "state.json");
        auto state = nlohmann::json::parse(in);
        state["accounts"]["smith"] = account;
        std::ofstream(m_dir / "state.json", std::ios::trunc) << state.dump();
    }
    /// What the client was told the role owns of an item, over all bags.
    std::int32_t Count(std::int32_t itemId) const {
        // Sums over stacks because one item can fill several: after Enrich, magic points lie in
        // twenty stacks of 9000, which count as 180000.
        std::int32_t count = 0;
        for (const auto& [uid, s] : m_bag)
            if (s.m_ItemId == itemId) count += s.m_nCount;
        return count;
    }
    /// Sends one request through the logic and waits for its reply.
    void Request(const std::function<void()>& send) {
        // The count is taken before sending, so whatever reply comes afterwards is noticed.
        // Requests go one at a time; with two under way, the first reply would end the wait for
        // the second and m_lastCode could belong to either.
        const int before = m_replies;
        send();
        ASSERT_TRUE(Until([&] { return m_replies > before; }));
        // A bond push may trail the reply.
        for (int i = 0; i < 3; ++i) NetworkMgr::ProcessNetwork();
    }

    void OnLoginSuc(Network::Login::GameMsg_S2C_Login_Suc& msg) {
        Network::ServerConnect::Logined = true;
        // The login reply carries the whole bag, so the copy is rebuilt rather than merged. A
        // reply without a list means an empty bag.
        m_bag.clear();
        if (msg.m_ItemList)
            for (const ItemMsgInfo& s : *msg.m_ItemList) m_bag[s.m_ItemUId] = s;
        // The player object is made at the first login of a test. Later logins reuse it together
        // with the attributes it was given then.
        if (!m_player) {
            m_player = &Engine::GameObject::Create("Main").AddComponent<Player::MainPlayer>();
            auto attr = std::make_shared<Player::PlayerAttr>();
            attr->SerializeAttr(msg.m_RoleInfo);
            m_player->SetRoleAttr(attr);
        }
        Player::PlayerLogic::SetMainPlayer(m_player, msg.m_RoleInfo.m_RoleId);
        // What the login flow does with the reply: the bag first, then the weapons found in it.
        ItemBag::ItemBagLogic::DestroyAllData();
        ItemBag::ItemBagLogic::Serialize(msg.m_ItemList, 0);
        WeaponCultivateLogic::SerilizeData(msg.m_listWeaponUnlock, msg.m_listWeaponCultivate);
        // Set last, so that LogIn stops waiting only once the bag and the weapon records are
        // filled.
        m_bLoggedIn = true;
    }
    void OnItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
        if (!msg.m_ItemList) return;
        for (const ItemMsgInfo& s : *msg.m_ItemList) {
            // Each entry carries the stack's new total and not a difference: a stack of 99 that
            // pays 10 arrives as 89 and replaces the old entry. A total of zero means the stack is
            // gone.
            if (s.m_nCount == 0)
                m_bag.erase(s.m_ItemUId);
            else
                m_bag[s.m_ItemUId] = s;
        }
    }

    /// The client's weapons and bag against the server's saved role.
    void ExpectClientEqualsServer(const nlohmann::json& account) {
        // Both bags become maps keyed by uid, so the order of the stacks does not matter and one
        // comparison catches a missing, an extra and a wrong stack alike.
        std::map<std::int64_t, std::pair<std::int32_t, std::int32_t>> serverBag;  // uid -> (item, count)
        for (const auto& s : account["items"]) serverBag[s["uid"]] = {s["item"], s["count"]};
        std::map<std::int64_t, std::pair<std::int32_t, std::int32_t>> clientBag;
        for (const auto& [uid, s] : m_bag) clientBag[uid] = {s.m_ItemId, s.m_nCount};
        EXPECT_EQ(clientBag, serverBag) << "no stack lost, doubled or unreported";

        const auto& weapon = account["weapon"];
        std::set<std::int32_t> unlocked;
        for (const auto& [id, recipe] : WeaponCultivateLogic::AllCompoundDict())
            if (recipe.Unlocked) unlocked.insert(id);
        EXPECT_EQ(unlocked, weapon["unlocked"].get<std::set<std::int32_t>>());
        // Every record the client keeps must belong to a stack in the saved bag. The server may
        // have no entry for a weapon that was never cultivated; the defaults then expect zero
        // levels, no awakening and no slots.
        for (const auto& [uid, record] : WeaponCultivateLogic::AllCulDict()) {
            ASSERT_TRUE(serverBag.contains(uid));
            const auto saved = weapon["records"].value(std::to_string(uid), nlohmann::json::object());
            EXPECT_EQ(record.MasteryLv(), saved.value("mastery", 0)) << uid;
            EXPECT_EQ(record.Proficiency(), saved.value("proficiency", 0)) << uid;
            EXPECT_EQ(record.Awakened(), saved.value("awakened", false)) << uid;
            EXPECT_EQ(record.RisingStarLv(), saved.value("stars", 0)) << uid;
            const auto slots = saved.value("slots", nlohmann::json::array());
            const auto& list = record.MsgInfo()->m_ReformList;
            // An absent list counts as empty. This has to be an ASSERT: the loop below indexes the
            // client's list by the server's length, and equal sizes guarantee that the list exists
            // whenever the loop runs.
            ASSERT_EQ(list ? list->size() : 0u, slots.size()) << uid;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                EXPECT_EQ((*list)[i].m_nSlotId, slots[i]["slot"].get<int>());
                EXPECT_EQ((*list)[i].m_nIsLocked, slots[i]["locked"].get<bool>());
                EXPECT_EQ((*list)[i].m_AttrVal, slots[i]["value"].get<int>());
                EXPECT_EQ(static_cast<int>((*list)[i].m_AttrType), slots[i]["attr"].get<int>());
            }
        }
        std::set<std::int64_t> active;
        if (WeaponCultivateLogic::ActiveFetters())
            for (const std::int32_t id : *WeaponCultivateLogic::ActiveFetters()) active.insert(id);
        // Bonds are compared by number. The ids go through a set first, so a repeated id counts
        // once.
        EXPECT_EQ(active.size(), weapon["fetters"].size());
    }

    inline static std::filesystem::path s_package;
    std::filesystem::path m_dir;
    // Members are destroyed in reverse order, so the two logic objects created with this observer
    // go before it does.
    Network::NetMsgObserver m_logicObserver;
    Network::NetMsgObserver m_net;
    std::unique_ptr<ItemBag::ItemBagLogic> m_bagLogic;
    std::unique_ptr<WeaponCultivateLogic> m_logic;
    std::unique_ptr<Server::StandInServer> m_server;
    // Not owned here: the component belongs to its game object. Null until the first login reply.
    Player::MainPlayer* m_player = nullptr;
    // The test's own record of what the messages said, kept apart from ItemBagLogic so that a
    // stack the server forgot to report shows up as a difference.
    std::map<std::int64_t, ItemMsgInfo> m_bag;
    // The first name is also the key under which the state file keeps the account, so it has to
    // match the "smith" used in the helpers above.
    Tests::ScriptedLogin m_script{"smith", "Smith"};
    bool m_bLoggedIn = false;
    bool m_bHomeland = false;
    int m_replies = 0;
    std::int32_t m_lastCode = 0;
};

// Unlocking and crafting first run in a fixed order to pin their codes, then the random rounds mix
// all kinds of request. The sides are compared after the crafting, after the random rounds and
// after a restart. Each comparison stops the server, while the client's data stays in memory to be
// compared.
TEST_F(WeaponServerTest, SeededRequestsLeaveTheClientsWeaponsEqualToTheServers) {
    using L = WeaponCultivateLogic;
    LogIn();
    Request([] { L::SendUnlockMsg(501); });
    EXPECT_EQ(m_lastCode, 2322) << "a new role has no fragments";
    Enrich();
    LogIn();
    // Crafting before unlocking is refused.
    Request([] { L::SendCompoundMsg(501); });
    EXPECT_EQ(m_lastCode, 2312);
    Request([] { L::SendUnlockMsg(501); });
    EXPECT_EQ(m_lastCode, 0);
    Request([] { L::SendUnlockMsg(501); });
    EXPECT_EQ(m_lastCode, 2311);
    // Taken before crafting, so the check below does not depend on how many weapons a new role is
    // given.
    const std::size_t starting = L::AllCulDict().size();  // the weapons a new role starts with
    Request([] { L::SendCompoundMsg(501); });
    ASSERT_EQ(m_lastCode, 0);
    ASSERT_EQ(L::AllCulDict().size(), starting + 1) << "the crafted bow arrived with the bag change and has a record";
    ExpectClientEqualsServer(StoppedState());

    LogIn();
    std::mt19937 random(kSeed);
    // Returns 0 to n - 1 and needs n to be at least 1. That is why the choice of a weapon below
    // tests for an empty list before it draws an index.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::map<std::int32_t, int> codes;
    for (int i = 0; i < kRequests; ++i) {
        // Collected anew each round, because crafting adds weapons and decomposing removes them.
        std::vector<std::int64_t> uids;
        for (const auto& [uid, record] : L::AllCulDict()) uids.push_back(uid);
        // Now and then a weapon the role does not hold.
        const std::int64_t uid = uids.empty() || pick(10) == 0 ? 424242 : uids[pick(int(uids.size()))];
        const auto slot = static_cast<std::uint8_t>(1 + pick(3));
        const std::int32_t recipe = kRecipes[pick(4)];
        switch (pick(11)) {
            case 0:
                Request([&] { L::SendUnlockMsg(recipe); });
                break;
            case 1:
                Request([&] { L::SendCompoundMsg(recipe); });
                break;
            case 2:
                Request([&] { L::SendMasteryMsg(uid, 1 + pick(6)); });
                break;
            case 3:
                Request([&] { L::SendAwakenMsg(uid); });
                break;
            case 4:
                Request([&] { L::SendWeaponRisingStarMsg(uid, pick(20) == 0); });
                break;
            case 5:
                Request([&] { L::SendOpenAttrMsg(uid, slot); });
                break;
            case 6:
                Request([&] { L::SendReformMsg(uid, false); });
                break;
            case 7:
                Request([&] { L::SendResetAttrMsg(uid); });
                break;
            case 8:
                Request([&] { L::SendLockAttrMsg(uid, slot); });
                break;
            case 9:
                Request([&] { L::SendUnLockAttrMsg(uid, slot); });
                break;
            default:
                // One round in eleven comes here and one in four of those sends, so about 7 of the
                // 300 rounds decompose a weapon. More would take away the weapons that the other
                // requests are meant to build up.
                if (pick(4) == 0) Request([&] { L::SendDecomposeMsg(uid); });
                break;
        }
        // A round that sent nothing counts the previous code once more, so the counts add up to
        // kRequests.
        ++codes[m_lastCode];
    }
    // With 300 rounds this asks for at least 76 accepted ones, so that the equality check at the
    // end compares weapons that really changed.
    EXPECT_GT(codes[0], kRequests / 4) << "most kinds of request went through";
    EXPECT_GT(codes[1217], 0) << "a weapon the role does not hold is refused";
    EXPECT_GT(codes[2322] + codes[2318] + codes[2313] + codes[2316], 0) << "the tables' conditions refuse some";
    // One and the same weapon must have all three, which takes several accepted requests on a
    // single uid.
    const auto grown = std::ranges::count_if(L::AllCulDict(), [](const auto& entry) {
        const auto& slots = entry.second.MsgInfo()->m_ReformList;
        return entry.second.MasteryLv() > 0 && entry.second.RisingStarLv() > 1 && slots && !slots->empty();
    });
    EXPECT_GT(grown, 0) << "some weapon gained mastery, stars and a reform slot";
    const auto locked = std::ranges::count_if(L::AllCulDict(), [](const auto& entry) {
        const auto& slots = entry.second.MsgInfo()->m_ReformList;
        return slots && std::ranges::any_of(*slots, &WeaponReformMsgInfo::m_nIsLocked);
    });
    // A slot may be unlocked again before the end, so a lock that is still in place is not the
    // only proof. Code 2323 refuses to lock a locked slot and so shows that an earlier lock went
    // through.
    EXPECT_GT(codes[2323] + locked, 0) << "slot locks went through too";
    ExpectClientEqualsServer(StoppedState());

    // After a restart the login reply brings the same weapons back.
    const auto before = L::AllCulDict().size();
    LogIn();
    // OnLoginSuc filled the records from the new server's reply, so this checks what was saved and
    // loaded.
    EXPECT_EQ(L::AllCulDict().size(), before);
    ExpectClientEqualsServer(StoppedState());
}

TEST_F(WeaponServerTest, EachRuleChargesItsWholeCostOrRefusesWithItsOwnCode) {
    using L = WeaponCultivateLogic;
    using Common::GameValue;
    LogIn();
    // Enrich needs the account that the first login created, and it leaves the server stopped; the
    // login after it brings in the added stacks.
    Enrich();
    LogIn();
    const auto& weapons = StaticData::WeaponDataMgr();
    const auto* equip = StaticData::EquipmentMgr().GetEquipmentByItemId(501);
    const auto* recipe = weapons.GetAllCompoundInfo().Find(501);
    ASSERT_TRUE(equip && recipe && recipe->MatialList);
    const std::int32_t fragment = equip->WeaponUnlockItem;

    std::int32_t fragments = Count(fragment);
    Request([] { L::SendUnlockMsg(501); });
    ASSERT_EQ(m_lastCode, 0);
    // Count reads the bag as the messages left it, so these checks also need the item change to be
    // handled by the time Request returns.
    EXPECT_EQ(Count(fragment), fragments - recipe->UnlockNum) << "unlocking takes the recipe's fragments";

    std::map<std::int32_t, std::int32_t> before;
    // Each material is checked against its full earlier count, which holds as long as the recipe
    // lists a material only once.
    for (const auto& m : *recipe->MatialList) before[m.ItemId] = Count(m.ItemId);
    std::set<std::int64_t> starting;  // the weapons a new role starts with
    for (const auto& [uid, record] : L::AllCulDict()) starting.insert(uid);
    Request([] { L::SendCompoundMsg(501); });
    ASSERT_EQ(m_lastCode, 0);
    for (const auto& m : *recipe->MatialList) EXPECT_EQ(Count(m.ItemId), before[m.ItemId] - m.ItemNum) << m.ItemId;
    ASSERT_EQ(L::AllCulDict().size(), starting.size() + 1);
    // The server chooses the uid of the new weapon, so the weapon is found as the one that was not
    // there before. Only the uid is kept, because the next login fills the records anew.
    const auto crafted =
        std::ranges::find_if(L::AllCulDict(), [&](const auto& e) { return !starting.contains(e.first); });
    ASSERT_NE(crafted, L::AllCulDict().end());
    const std::int64_t bow = crafted->first;

    // A rise is paid whether or not it succeeds.
    const auto first = weapons.GetRisingStarInfoById(equip->WeaponRisingStarId)->GetRisingStarLvInfoByLv(1);
    ASSERT_TRUE(first);
    const std::int32_t power = Count(GameValue::WEAPON_RISINGSTAR_POWER_ID);
    // Counted again, since unlocking has already taken fragments out of the earlier figure.
    fragments = Count(fragment);
    Request([bow] { L::SendWeaponRisingStarMsg(bow, false); });
    ASSERT_EQ(m_lastCode, 0);
    EXPECT_EQ(Count(GameValue::WEAPON_RISINGSTAR_POWER_ID), power - first->UpPowerNum);
    EXPECT_EQ(Count(fragment), fragments - first->UpMatailNum);

    // Three stars and one open slot, and enough magic points for one lock.
    EditState([bow](nlohmann::json& account) {
        // All magic points are replaced by one stack of 5000. A lock costs 3000, so the first
        // leaves 2000 and a second is refused.
        nlohmann::json items = nlohmann::json::array();
        for (const auto& stack : account["items"])
            if (stack["item"] != GameValue::MAGICPOINT_ID) items.push_back(stack);
        account["items"] = std::move(items);
        account["items"].push_back({{"uid", 990001},
                                    {"bag", 5},
                                    {"tab", 1},
                                    {"grid", 90},
                                    {"item", GameValue::MAGICPOINT_ID},
                                    {"count", 5000}});
        account["weapon"]["records"][std::to_string(bow)] = {
            {"mastery", 0},
            {"proficiency", 0},
            {"awakened", false},
            {"stars", 3},
            {"slots", {{{"slot", 1}, {"locked", false}, {"quality", 0}, {"level", 0}, {"value", 0}, {"attr", 0}}}}};
    });
    LogIn();
    // Makes sure the edited record came back through the login before the steps build on it.
    ASSERT_TRUE(L::GetWeaponDataById(bow)->CheckAttrOpened(1));
    // The steps depend on their order, each starting from what the last one left. Slot 1 is locked
    // for 3000 of the 5000 points, the second lock is refused because the slot is locked, and
    // unlocking frees it for nothing. The next attempt then fails on the price, with 2000 points
    // left. At three stars, slot 3 stays closed.
    const struct {
        std::function<void()> send;
        std::int32_t code, magicSpent;
        const char* what;
    } steps[] = {
        {[bow] { L::SendLockAttrMsg(bow, 2); }, 2319, 0, "a slot that is not open"},
        {[bow] { L::SendLockAttrMsg(bow, 1); }, 0, 3000, "a lock costs magic points"},
        {[bow] { L::SendLockAttrMsg(bow, 1); }, 2323, 0, "a locked slot is not locked twice"},
        {[bow] { L::SendUnLockAttrMsg(bow, 1); }, 0, 0, "unlocking is free"},
        {[bow] { L::SendLockAttrMsg(bow, 1); }, 2322, 0, "too few magic points left"},
        {[bow] { L::SendOpenAttrMsg(bow, 1); }, 2318, 0, "an open slot is not opened again"},
        {[bow] { L::SendOpenAttrMsg(bow, 3); }, 2318, 0, "slot 3 needs four stars"},
        {[bow] { L::SendResetAttrMsg(bow); }, 2320, 0, "no roll to accept"},
    };
    for (const auto& step : steps) {
        const std::int32_t magic = Count(GameValue::MAGICPOINT_ID);
        Request(step.send);
        EXPECT_EQ(m_lastCode, step.code) << step.what;
        // Checked for refused steps as well: a refusal must leave the points as they were.
        EXPECT_EQ(Count(GameValue::MAGICPOINT_ID), magic - step.magicSpent) << step.what;
    }
    ExpectClientEqualsServer(StoppedState());
}

}  // namespace
}  // namespace Korvane::Qev::Logic::WeaponCultivate
