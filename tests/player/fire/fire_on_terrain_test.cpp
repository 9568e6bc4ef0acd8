// The fire button of the main player on real terrain: a block placed past a ledge, a gun's shots and reload, a bow's
// half draw, and food eaten through the stand-in server, from the use request to the end of the meal.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "combat/battle/fight_data.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "net/msg_factory.h"
#include "net/network_mgr.h"
#include "pack_tables.h"
#include "player/buff/player_buff.h"
#include "player/control/fpc_fixture.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/select/player_selector_range.h"
#include "stand_in_server.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerMotion;
using Common::PlayerOperateStatus;
using Network::GameMsgBase;
using Network::GameMsgType;
using Network::NetworkMgr;
using Network::Item::ItemMsgInfo;

// The role id for the tests that run without a server; the eating test replaces it with the id the
// server assigns.
constexpr std::int64_t kRole = 7;
// These ids have to exist in the sample tables, since the held stacks are looked up there.
constexpr std::int32_t kBlockItem = 101, kBread = 301;
constexpr std::int32_t kPistol = 584, kPistolRound = 641, kBow = 581, kArrow = 601;
constexpr float kBreadEatTime = 1.5f;  // the bread's row: 1500 ms

// Adds to the first-person world what a main player needs to fire: buffs, a selection range and a
// fire controller wired to the player's own models. The tests then work through Take, which puts a
// stack in the hand, and Click, which presses and lets go of the button.
class FireOnTerrain : public FirstPersonWorld {
protected:
    void SetUp() override {
        FirstPersonWorld::SetUp();
        LoadTable("food", ContentTable("food.json"), Data::StaticData::FoodMgr());
        LoadTable("buff", ContentTable("buff.json"), Data::StaticData::BuffMgr());
        // As the player logic makes the main player: the buffs, the cross-hair and the fire controller's models.
        m_player->SetRoleBuff(std::make_shared<Logic::Player::PlayerBuff>());
        auto& range = m_player->GetGameObject().AddComponent<Logic::Player::PlayerSelectorRange>();
        range.InitSelector();
        m_player->SetSelectRange(&range);
        m_fire = m_player->FireCtrl().Get();
        ASSERT_NE(m_fire, nullptr);
        // The controller gets the player's own objects and not copies made for the test, so a
        // stack set on the player's item holder is the one that is fired. The buffs had to be set
        // on the player first, because they are read back from it here.
        m_fire->SetRoleItem(m_player->RoleItem());
        m_fire->SetRoleAttr(m_player->RoleAttr());
        m_fire->SetRoleBuff(m_player->RoleBuff());
        m_fire->SetRoleSelectRange(&range);
        Logic::Player::PlayerLogic::SetMainPlayer(m_player, kRole);
    }
    void TearDown() override {
        // The main player is a global registration, so it is withdrawn before the world that owns
        // the body is torn down.
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        // What the clicks sent must not go on trying to reach a server in later tests.
        CloseConnections();
        FirstPersonWorld::TearDown();
    }
    // There are two connections, account and game, and closing acts on the one currently switched
    // to, so each is selected in turn. The loop ends with the game connection selected, and the
    // login flag, which is static too, is cleared for the next test.
    static void CloseConnections() {
        for (const bool account : {true, false}) {
            NetworkMgr::SwitchNetwork(account);
            NetworkMgr::CloseNetwork();
        }
        Network::ServerConnect::Logined = false;
    }

    /// Holds a stack and lets its take-out end.
    void Take(const ItemMsgInfo& stack) {
        // The stack is set before ChangeWeapon, which takes out whatever is then in use.
        m_player->RoleItem()->SetUsingItem(stack);
        m_fire->ChangeWeapon();
        ASSERT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::TakeOut);
        // Firing is tried only after the take-out lock has ended. The limit of 100 frames turns a
        // lock that never ends into a failed check instead of a hang.
        for (int i = 0; i < 100 && m_fire->IsTakeOutLocked(); ++i) Frames(1);
        ASSERT_FALSE(m_fire->IsTakeOutLocked());
    }
    // One frame passes after the press and one after the release, so the controller gets to see
    // both states of the button.
    void Click() {
        Buttons().SetFireButton(true);
        Frames(1);
        Buttons().SetFireButton(false);
        Frames(1);
    }

    Logic::Player::PlayerFireController* m_fire = nullptr;
};

// Places a block from the edge of the cliff into the empty cell beyond it, then turns round and
// shows that the same click does nothing without a ledge.
TEST_F(FireOnTerrain, ABlockFiredAtTheLedgeIsPutInTheCellPastIt) {
    ItemMsgInfo stack;
    stack.m_ItemUId = 5, stack.m_ItemId = kBlockItem, stack.m_nCount = 3;
    Take(stack);
    m_player->RoleItem()->SetUsingBlock(Blocks()->GetBlock(Ids::Stone));
    // Half a cell short of the edge and slightly above standing height; the wait that follows lets
    // the body settle on the floor.
    m_pc->SetPosition({kCliffX - 0.5f, kFloorTop + kHalfHeight + 0.05f, 8.5f});
    Seconds(0.3f);
    Face(90);
    m_pc->Swipe(0.01f, 0);
    Frames(1);
    ASSERT_TRUE(m_pc->IsSelectedEdage());
    // The cell just past the edge, level with the uppermost floor layer; z 8 is the cell that
    // contains the body's 8.5.
    const Engine::Vec3 cell(kCliffX, kFloorTop - 1, 8);
    // Finds the chunk first and then reads the block at the position relative to the chunk's
    // start. An empty cell and a chunk that does not exist both read as 0.
    const auto blockAt = [](const Engine::Vec3& at) -> std::uint16_t {
        const Logic::Terrain::TerrainChunk* chunk = Logic::Chunk::ChunkLogic::FindChunk(at);
        if (!chunk) return 0;
        const Engine::Vec3 local = at - chunk->StartPosition();
        const auto block = chunk->GetBlockInfoByPos(int(local.x), int(local.y), int(local.z));
        return block ? block->BlockId() : 0;
    };
    ASSERT_EQ(blockAt(cell), 0) << "the pit is empty";

    Click();
    EXPECT_EQ(blockAt(cell), Ids::Stone) << "the block hangs on the cliff's face, at the floor's top layer";
    // One cell further out stays empty, so a single click places a single block.
    EXPECT_EQ(blockAt(cell + Engine::Vec3(1, 0, 0)), 0);

    // Facing back over the floor there is no ledge, and a click places nothing.
    Frames(FramesIn(m_fire->OneFireTime()) + 1);
    // The wait before this outlasts the fire interval, so the next click is turned down for want
    // of a ledge and not for coming too early.
    Face(270);
    m_pc->Swipe(0.01f, 0);
    Frames(1);
    ASSERT_FALSE(m_pc->IsSelectedEdage());
    Click();
    EXPECT_EQ(blockAt(Engine::Vec3(kCliffX - 2, kFloorTop, 8)), 0);
}

// Compares two ways of shooting by the draw percentage that each shot reports: a gun always sends
// 100, a bow sends the share of its draw time for which the button was held.
TEST_F(FireOnTerrain, AGunEmptiesItsMagazineAndReloadsAndAHalfDrawnBowShootsAtHalf) {
    using Shot = std::shared_ptr<Logic::Battle::FightData>;
    // One entry per shot in the order fired, so its size is the number of shots and its values are
    // their strengths.
    std::vector<int> pcts;
    Common::Messenger<Shot>::AddListener(
        Common::MessengerEventDef::REMOTE_FIGHT_START,
        Common::Callback<Shot>::Keyed(this, 1, [&pcts](Shot shot) { pcts.push_back(shot->m_nReadyPct); }));
    ItemMsgInfo pistol;
    pistol.m_ItemUId = 6, pistol.m_ItemId = kPistol, pistol.m_nCount = 1;
    // Two rounds for two triggers: a single click uses up the whole magazine, which is what sets
    // off the reload.
    pistol.m_ArmsItemId = kPistolRound, pistol.m_ArmsNum = 2;
    Take(pistol);
    Click();
    Seconds(0.5f);
    EXPECT_EQ(pcts, (std::vector<int>{100, 100})) << "both triggers shoot, one round each";
    // The emptied magazine reloads by itself, round by round, while the body stands on the floor.
    EXPECT_EQ(m_player->RoleItem()->UsingItem()->m_ArmsNum, 0);
    Seconds(2);
    // The magazine is back at the 2 rounds it started with, and the reload lock has been lifted
    // with it.
    EXPECT_EQ(m_player->RoleItem()->UsingItem()->m_ArmsNum, 2);
    EXPECT_FALSE(m_fire->IsReloadLocked());

    ItemMsgInfo bow;
    bow.m_ItemUId = 8, bow.m_ItemId = kBow, bow.m_nCount = 1, bow.m_ArmsItemId = kArrow, bow.m_ArmsNum = 1;
    Take(bow);
    // The pistol's two entries are dropped, so the size checked below counts the bow's shots
    // alone.
    pcts.clear();
    // Held for 0.5 s of a draw of 1 s, which should come out as about 50. The arrow leaves on
    // release, so until then the controller stays in the ready state.
    Buttons().SetFireButton(true);
    Seconds(0.5f);
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::Ready);
    Buttons().SetFireButton(false);
    Seconds(0.3f);
    EXPECT_EQ(pcts.size(), 1u);
    // No fatal check before the listener is removed: it holds this test's list.
    if (!pcts.empty()) {
        // The margin of 3 allows for the draw being measured in whole frames.
        EXPECT_NEAR(pcts.front(), 50, 3) << "half of the bow's one-second draw";
    }
    // Removal goes by the key, this and 1, so the callback passed here is never run.
    Common::Messenger<Shot>::RemoveListener(Common::MessengerEventDef::REMOTE_FIGHT_START,
                                            Common::Callback<Shot>::Keyed(this, 1, [](Shot) {}));
}

/// The stand-in server on loopback with the sample tables, and the game connection logged in to a new role.
class EatingWithTheServer : public FireOnTerrain {
protected:
    // The order matters: the tables are packed before the server that reads them starts, and the
    // reply handlers are in place before the login, which waits for values that only they fill in.
    void SetUp() override {
        FireOnTerrain::SetUp();
        // The message factory is shared by the whole process, so the network is initialised only
        // if no earlier test has done it.
        if (Network::MsgFactory::Empty()) NetworkMgr::InitNetwork();
        CloseConnections();
        // A known starting view, so that the return to it after the meal can be checked.
        m_player->SetViewMode(Common::PersonViewMode::First);
        // The process id in the name keeps test processes that run side by side out of each
        // other's tables.
        m_tables = std::filesystem::temp_directory_path() / ("qev-eat-tables-" + std::to_string(::getpid()));
        std::string error;
        ASSERT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_tables, error)) << error;
        m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{m_tables, {}, 0, 0});
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_replies.Enable();
        for (const std::uint16_t type :
             {GameMsgType::S2C_ACCT_LOGIN_RESP, GameMsgType::S2C_ACCT_CREATE_ROLE, GameMsgType::S2C_AUTH_RESPONSE,
              GameMsgType::S2C_ITEM_CHANGE, GameMsgType::S2C_BUFF_INFO_CHANGE, GameMsgType::S2C_USE_ITEM_SUC,
              GameMsgType::S2C_USE_ITEM_FAIL})
            m_replies.AddNetMsgProcessor(type, Network::MsgHandler::Keyed(this, type, [this](GameMsgBase& msg) {
                                             // The type is noted for every handled reply, so a
                                             // test can wait for a kind of answer or show that
                                             // none came.
                                             m_types.push_back(msg.GetMsgType());
                                             OnMsg(msg);
                                         }));
        LogIn();
    }
    // Handlers go first, since they capture the fixture. The connections are closed before the
    // server stops, and the tables are deleted only once the server is gone. The server may be
    // null here if the setup failed before creating it.
    void TearDown() override {
        m_replies.ClearNetMsgProcessor();
        CloseConnections();
        if (m_server) m_server->Stop();
        m_server.reset();
        std::filesystem::remove_all(m_tables);
        FireOnTerrain::TearDown();
    }

    // Sorts replies by their actual type and keeps copies of what the tests read later. It also
    // moves the login along by itself: when the server asks for a role, the answer is sent from
    // here.
    void OnMsg(GameMsgBase& msg) {
        if (auto* acct = msg.As<Network::Login::GameMsg_S2C_Acct_Login>()) m_acct = *acct;
        if (msg.As<Network::Login::GameMsg_S2C_Acct_Create_Role>()) {
            auto create = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
            create->m_strNickname = "eater";
            NetworkMgr::SendMsg(std::move(create));
        }
        if (auto* login = msg.As<Network::Login::GameMsg_S2C_Login_Suc>()) {
            // As the login flow does: from now on the game connection carries more than login traffic.
            Network::ServerConnect::Logined = true;
            m_roleId = login->m_RoleInfo.m_RoleId;
        }
        // The list may be absent from the message, so it is tested before it is walked; the buff
        // message is treated the same way.
        if (auto* change = msg.As<Network::Item::GameMsg_S2C_Item_Change>(); change && change->m_ItemList)
            for (const ItemMsgInfo& stack : *change->m_ItemList) m_changed.push_back(stack);
        if (auto* buff = msg.As<Network::Buff::GameMsg_S2C_BuffInfo>(); buff && buff->m_listMsgBuffInfo)
            for (const auto& info : *buff->m_listMsgBuffInfo) m_buffs.push_back(info);
    }
    /// Game frames with the network processed in each, until the condition holds or the frames run out.
    bool PumpUntil(const std::function<bool()>& done, int frames = 400) {
        // The server works in real time while game frames do not wait for the clock, hence the
        // sleep in each round: 400 rounds give it at least 2 s. The condition is checked again
        // right after the network is processed, so no extra game frame runs once the awaited reply
        // is in.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            NetworkMgr::ProcessNetwork();
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Logs in twice, as the protocol asks: the account connection yields a token, a session key
    // and the game port, and the game connection presents the first two to that port. Each step
    // waits for its reply, because the next one is built from it.
    void LogIn() {
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::ConnectNetwork("127.0.0.1", m_server->AccountPort());
        auto login = std::make_unique<Network::Login::GameMsg_C2S_Acct_Login>();
        login->m_Account = "eater";
        NetworkMgr::SendMsg(std::move(login));
        ASSERT_TRUE(PumpUntil([&] { return m_acct.has_value(); }));
        NetworkMgr::SwitchNetwork(false);
        NetworkMgr::ConnectNetwork("127.0.0.1", m_acct->m_Port);
        auto game = std::make_unique<Network::Login::GameMsg_C2S_Login>();
        game->m_AccToken = m_acct->m_AccToken;
        game->m_Sessionkey = m_acct->m_Sessionkey;
        NetworkMgr::SendMsg(std::move(game));
        ASSERT_TRUE(PumpUntil([&] { return m_roleId != 0; }));
        // The body is this role's.
        Network::Player::PlayerMsgInfo info;
        info.m_RoleId = m_roleId;
        info.m_RoleLevel = 1;
        // The setup registered the body under kRole; from here on the attributes and the
        // registration both carry the id given by the server.
        m_player->RoleAttr()->SerializeAttr(info);
        Logic::Player::PlayerLogic::SetMainPlayer(m_player, m_roleId);
    }
    /// Claims loaves as a dug block's drop; the stack they land in.
    ItemMsgInfo Loaves(std::int32_t count) {
        auto drop = std::make_unique<Network::Item::GameMsg_C2S_Item_Add>();
        drop->m_nItemID = kBread, drop->m_nItemCnt = count, drop->m_nType = 1;
        NetworkMgr::SendMsg(std::move(drop));
        // A fatal check cannot be used in a function that returns a value. If no stack arrives, an
        // empty one is returned, and the caller's check of the item id fails.
        EXPECT_TRUE(PumpUntil([&] { return !m_changed.empty(); }));
        return m_changed.empty() ? ItemMsgInfo{} : m_changed.back();
    }

    std::filesystem::path m_tables;
    std::unique_ptr<Server::StandInServer> m_server;
    Network::NetMsgObserver m_replies;
    std::optional<Network::Login::GameMsg_S2C_Acct_Login> m_acct;
    std::int64_t m_roleId = 0;
    std::vector<std::uint16_t> m_types;
    std::vector<ItemMsgInfo> m_changed;
    std::vector<Network::Buff::MsgBuffInfo> m_buffs;
};

// One loaf from click to last bite: the request goes out, the server answers with a buff and a
// smaller stack, the body eats in third person, and the countdown restores motion and view.
TEST_F(EatingWithTheServer, ALoafIsUsedEatenForItsTimeAndTheViewComesBack) {
    const ItemMsgInfo loaves = Loaves(2);
    ASSERT_EQ(loaves.m_ItemId, kBread);
    Take(loaves);
    // What the claim of the loaves left behind is cleared, so everything recorded from here on
    // belongs to the meal.
    m_changed.clear();
    m_types.clear();
    ASSERT_EQ(m_player->ViewMode(), Common::PersonViewMode::First);

    Click();  // the use request for one loaf
    ASSERT_TRUE(PumpUntil([&] { return m_player->IsEatingFood(); }));
    ASSERT_FALSE(m_buffs.empty());
    EXPECT_EQ(m_buffs.back().m_eChangeType, Network::Buff::BuffChangeType::Add);
    EXPECT_EQ(m_buffs.back().m_nItemID, kBread) << "the meal's buff names the loaf";
    EXPECT_EQ(m_pc->Motion(), PlayerMotion::Eat);
    EXPECT_EQ(m_player->ViewMode(), Common::PersonViewMode::ThirdNear) << "the meal is watched from behind";
    // A few frames may have run since the meal began, so the countdown may already be a little
    // below 1.5 s.
    EXPECT_NEAR(m_player->EatTimeCountDown(), kBreadEatTime, 0.1f);
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::count(m_types, GameMsgType::S2C_USE_ITEM_SUC) > 0; }));
    ASSERT_FALSE(m_changed.empty());
    EXPECT_EQ(m_changed.back().m_nCount, 1) << "one loaf is gone";

    // Another click while eating asks nothing of the server.
    m_types.clear();
    // Waits out the fire interval, so that the click is ignored because of the meal and not
    // because it came too soon.
    Frames(FramesIn(m_fire->OneFireTime()) + 1);
    Click();
    // Here the wait is meant to run out. Thirty rounds give the server at least 150 ms to answer,
    // yet take little enough game time that the meal is still going on at the next check.
    EXPECT_FALSE(PumpUntil([&] { return !m_types.empty(); }, 30)) << "no use request, so no answer";
    EXPECT_TRUE(m_player->IsEatingFood());

    // The countdown ends the meal: the body stands again and the first-person view returns.
    Seconds(kBreadEatTime);
    // Part of the meal had passed before this wait, so one full eating time is enough to reach its
    // end.
    EXPECT_FALSE(m_player->IsEatingFood());
    EXPECT_EQ(m_pc->Motion(), PlayerMotion::Normal);
    EXPECT_EQ(m_player->ViewMode(), Common::PersonViewMode::First);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
