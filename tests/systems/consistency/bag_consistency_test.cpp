// The client's bag against the real stand-in server over loopback: a long seeded run of random bag, crafting and
// cultivation requests, each built the way the client builds it, the replies applied by the bag model and the main
// player's item holder; then both sides must hold the same stacks, and no request that only moves stacks may change
// how many of an item there are. Further kinds of request join the run by adding to `Kinds()`.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <tuple>

#include "net/messages/message_catalogue.h"
#include "net/server_client.h"
#include "pack_tables.h"
#include "stand_in_server.h"
#include "systems/bag/bag_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using namespace Network;
using Logic::ItemBag::ItemBagLogic;

// With the 18 kinds listed in `Kinds()` each is drawn about 55 times on average, which is what
// lets the test demand at the end that none was left out.
constexpr int kRequests = 1000;
// A fixed seed repeats the same choices on every run, so a failing request number can be reached
// again. The distributions drawn from it are defined by the standard library, so another library
// may yield another sequence.
constexpr std::uint64_t kSeed = 20261229;

/// One stack as both sides can tell it: place, uid, item, count, bound.
using Place = std::tuple<int, int, int>;
using Held = std::tuple<std::int64_t, std::int32_t, std::uint16_t, bool>;
using Holding = std::map<Place, Held>;

// Holds one server, one connection and the client's models side by side. `Enter` has to run before
// anything is sent, because the sender and the request kinds go through `m_game`, which is null
// until then.
class BagConsistency : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's tables
        // and saved state; the removal clears what an earlier process with the same id may have
        // left.
        m_dir = std::filesystem::temp_directory_path() / ("qev-bag-consistency-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::string error;
        // A fatal failure in `SetUp` makes the test framework skip the test body but still call
        // `TearDown`, so the clean-up there also has to cope with a server or client that was
        // never made.
        ASSERT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_dir, error)) << error;
        m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{m_dir, m_dir / "state.json", 0, 0});
        ASSERT_TRUE(m_server->Start(error)) << error;
        // The lambda looks at `m_game` when a message is sent, not now, so it can be installed
        // before `Enter` creates the connection and keeps working if the connection is replaced.
        ItemBagLogic::SetSender([this](MessagePtr msg) { m_game->Send(*msg); });
    }
    void TearDown() override {
        // The sender goes first: it is static state holding `this` and would otherwise outlive the
        // fixture. Then the connection closes before its server, and the directory is removed once
        // no server uses it.
        ItemBagLogic::SetSender({});
        m_game.reset();
        m_server.reset();
        std::filesystem::remove_all(m_dir);
        BagFixture::TearDown();
    }

    /// Account login, game login, a new role; the login list fills the model as the login does.
    void Enter(const std::string& account) {
        Network::Testing::LoggedIn entered = Network::Testing::LogIn(*m_server, account);
        ASSERT_TRUE(entered.m_reply);
        // Only the connection is moved out of the login result; `m_reply` stays in place and is
        // read below.
        m_game = std::move(entered.m_game);
        m_account = account;
        m_roleId = entered.m_reply->m_RoleInfo.m_RoleId;
        // The role id has to be known before any change is applied, since `Settle` hands a change
        // to the item holder only when it names this role.
        m_player->RoleAttr()->SetRoleId(m_roleId);
        Logic::Player::PlayerLogic::SetMainPlayer(m_player, m_roleId);
        // The bag model is static, so stacks from an earlier test in the same process would still
        // be there. The login list then goes to both the item holder and the bag model, because
        // `ClientHolding` reads some bags from one and the rest from the other.
        ItemBagLogic::DestroyAllData();
        m_player->RoleItem()->SerializeItem(entered.m_reply->m_ItemList);
        ItemBagLogic::Serialize(entered.m_reply->m_ItemList, entered.m_reply->m_RoleInfo.m_SelectedGridId);
    }

    /// Waits until the server has answered everything sent so far, applying each reply as the client does.
    void Settle() {
        // The time request serves as a marker. It travels the same connection after all earlier
        // requests, so with requests answered in order its reply means that their replies have
        // been applied. A server that answered out of order would end the wait too early.
        m_game->Send(Time::GameMsg_C2S_Time_GetServerTime{});
        for (auto m = m_game->Next(); m; m = m_game->Next()) {
            if (m->As<Time::GameMsg_S2C_Time_GetServerTime_Response>()) return;
            if (auto* change = m->As<Item::GameMsg_S2C_Item_Change>()) {
                // Each change goes to the bag model, but only those for this role to the item
                // holder. Replies of kinds not tested for here, such as crafting results, are read
                // and dropped; their effect on stacks counts only through the item changes.
                m_logic->OnMsgItemChange(*change);
                if (change->m_RoleId == m_roleId) m_player->RoleItem()->RefershItem(change->m_ItemList);
            } else if (auto* selected = m->As<Item::GameMsg_S2C_Item_Selected_Slot_Suc>()) {
                m_logic->OnMsgItemSelected(*selected);
            } else if (auto* failed = m->As<Item::GameMsg_S2C_Item_Move_Slot_Fail>()) {
                m_logic->OnMsgItemFiled(*failed);
            }
        }
        // Reached when `Next` yields nothing before the marker's reply. `FAIL` returns from this
        // method only, so a caller in a loop has to ask `HasFatalFailure()` itself.
        FAIL() << "the server stopped answering";
    }

    // Builds the client's view from two sources: the four stack bags from the bag model, worn
    // items and carried containers from the main player's item holder. A bag the model has no tabs
    // for adds nothing.
    Holding ClientHolding() const {
        Holding out;
        for (const ItemBagType bag : {ItemBagType::ShortCut, ItemBagType::Item, ItemBagType::Props, ItemBagType::Cloth})
            if (const auto* tabs = ItemBagLogic::GetItemsByBagId(bag))
                for (const auto& [tab, grids] : *tabs)
                    for (const auto& [grid, s] : grids)
                        out[{static_cast<int>(bag), static_cast<int>(tab), grid}] = {s->m_ItemUId, s->m_ItemId,
                                                                                     s->m_nCount, s->m_IsBind};
        // These two bags are keyed by grid alone, so the tab is written as 0. `ServerHolding`
        // takes the tab as saved, so the comparison also expects a saved tab of 0 here.
        for (const ItemBagType bag : {ItemBagType::Equip, ItemBagType::Bag})
            for (const auto& [grid, s] : *m_player->RoleItem()->GetItemList(bag))
                out[{static_cast<int>(bag), 0, grid}] = {s.m_ItemUId, s.m_ItemId, s.m_nCount, s.m_IsBind};
        return out;
    }
    // Reads the saved state file, not the server's memory, so it is meaningful only after `Settle`
    // and relies on the server having saved by the time it answers. A missing key throws, except
    // `bind`, which counts as false when absent.
    Holding ServerHolding() const {
        std::ifstream in(m_dir / "state.json");
        const auto state = nlohmann::json::parse(in);
        Holding out;
        for (const auto& s : state.at("accounts").at(m_account).at("items"))
            out[{s.at("bag").get<int>(), s.at("tab").get<int>(), s.at("grid").get<int>()}] = {
                s.at("uid").get<std::int64_t>(), s.at("item").get<std::int32_t>(), s.at("count").get<std::uint16_t>(),
                s.value("bind", false)};
        return out;
    }
    // Sums counts by item id and ignores place, uid and binding. Stacks of 10 and 5 of item 101
    // give 15, and still give 15 after 4 of them move from one to the other. Worn items and
    // containers are included, so putting on a container leaves the sums alone.
    static std::map<std::int32_t, std::int32_t> Totals(const Holding& holding) {
        std::map<std::int32_t, std::int32_t> totals;
        for (const auto& [place, held] : holding) totals[std::get<1>(held)] += std::get<2>(held);
        return totals;
    }

    /// A random stack the client holds in the four stack bags, or none.
    std::optional<ItemMsgInfo> AnyStack() {
        // Stacks are copied out, so the one returned stays readable after later replies change the
        // model.
        std::vector<ItemMsgInfo> all;
        for (const ItemBagType bag : {ItemBagType::ShortCut, ItemBagType::Item, ItemBagType::Props, ItemBagType::Cloth})
            if (const auto* tabs = ItemBagLogic::GetItemsByBagId(bag))
                for (const auto& [tab, grids] : *tabs)
                    for (const auto& [grid, s] : grids) all.push_back(*s);
        // Must come before `Pick`, which cannot choose from nothing.
        if (all.empty()) return std::nullopt;
        return all[Pick(all.size())];
    }
    // Gives an index from 0 to n - 1. `n` must be at least 1: for 0 the unsigned subtraction wraps
    // to the largest value and the index would be meaningless.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    // Both ends are included, and `low` must not exceed `high`.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    ItemBagType AnyStackBag() { return static_cast<ItemBagType>(Between(3, 6)); }
    /// Mostly a tab the item lives in, sometimes any.
    BagTabType TabFor(ItemBagType bag, const ItemMsgInfo& s) {
        // One time in ten the tab is drawn blindly, so the server also meets moves to tabs that do
        // not suit the bag or the item.
        if (Between(0, 9) == 0) return static_cast<BagTabType>(Between(0, 8));
        if (bag == s.m_BagId) return s.m_TabType;
        // Shortcut and item bag use the default tab. For the other bags the stack's own tab is
        // kept, even if it comes from a bag that has no such division.
        return bag == ItemBagType::ShortCut || bag == ItemBagType::Item ? BagTabType::BAG_DEFAULT : s.m_TabType;
    }

    /// One request kind: a name, whether it only moves stacks, and how the client sends it.
    struct Kind {
        std::string_view m_name;
        // When set, the run compares the item totals before and after the request. A kind that can
        // create, consume or convert items has to leave it false.
        bool m_bMovesOnly;
        // May send nothing when the bag offers no fitting stack; the run counts the kind as drawn
        // all the same.
        std::function<void()> m_send;
    };
    // The lambdas hold `this`, so the list must not outlive the fixture. Kinds are drawn by index,
    // so adding, removing or reordering entries changes the whole sequence for the same seed.
    std::vector<Kind> Kinds() {
        static constexpr std::int32_t kPool[] = {kDirt, kBread, kArrow, kBow, 201, 202, 701, 711, 902, kPack, kBigPack};
        return {
            {"add", false,
             [this] {
                 Item::GameMsg_C2S_Item_Add add;
                 add.m_nType = 1;  // a pick-up: kind 0 is the administrators' command
                 add.m_nItemID = kPool[Pick(std::size(kPool))];
                 add.m_nItemCnt = Between(1, 45);
                 m_game->Send(add);
             }},
            {"remove", false,
             [this] {
                 // The upper limit is one more than the stack holds: for a stack of 4 the count
                 // runs from 1 to 5, so now and then the request asks for too much.
                 if (const auto s = AnyStack())
                     ItemBagLogic::SendItemRemoveMsg(s->m_BagId, s->m_TabType, s->m_nGridId,
                                                     static_cast<std::uint16_t>(Between(1, s->m_nCount + 1)));
             }},
            {"move", true,
             [this] {
                 const auto s = AnyStack();
                 if (!s) return;
                 // Source and target bag are drawn independently, so many moves go where the item
                 // does not belong. The 13 possible target grids also exceed the 12 the item bag
                 // is checked to have at the start. A refused move must keep the totals just as an
                 // accepted one does.
                 const ItemBagType to = AnyStackBag();
                 ItemBagLogic::SendItemMoveMsg(s->m_BagId, s->m_TabType, s->m_nGridId, to, TabFor(to, *s),
                                               Between(0, 12), static_cast<std::uint16_t>(Between(1, s->m_nCount)));
             }},
            {"split into a free grid", true,
             [this] {
                 const auto s = AnyStack();
                 // Half of a single item would be a count of 0. For a stack of 7 the request moves
                 // 3 and leaves 4.
                 if (!s || s->m_nCount < 2) return;
                 ItemBagLogic::SendItemMoveMsg(s->m_BagId, s->m_TabType, s->m_nGridId, s->m_BagId, s->m_TabType,
                                               ItemBagLogic::GetFreeGridIdInBag(s->m_BagId, s->m_TabType),
                                               static_cast<std::uint16_t>(s->m_nCount / 2));
             }},
            {"move to another bag", true,
             [this] {
                 if (const auto s = AnyStack()) ItemBagLogic::MoveToItemBag(&*s, AnyStackBag());
             }},
            {"sort", true,
             [this] {
                 if (const auto s = AnyStack()) ItemBagLogic::SendBagSortMsg(s->m_BagId, s->m_TabType);
             }},
            {"select", true, [this] { ItemBagLogic::SendItemSelectedMsg(Between(-1, 5)); }},
            {"equip a container", true,
             [this] {
                 const auto* wardrobe =
                     ItemBagLogic::GetItemsByBagIdAndTabId(ItemBagType::Cloth, BagTabType::WARDROBE_BAG);
                 // Half the time a container from the wardrobe is chosen, otherwise one of the
                 // carried grids 4 to 6. The emptiness test must precede `Pick`, and because it
                 // short-circuits, no random number is drawn when the wardrobe is empty.
                 if (wardrobe && !wardrobe->Empty() && Between(0, 1) == 0) {
                     const auto& [grid, s] =
                         *(wardrobe->begin() + static_cast<std::ptrdiff_t>(Pick(wardrobe->Count())));
                     ItemBagLogic::SendBagSwitchMsg(s->m_BagId, s->m_TabType, grid);
                 } else {
                     ItemBagLogic::SendBagSwitchMsg(ItemBagType::Bag, BagTabType::BAG_DEFAULT, Between(4, 6));
                 }
             }},
            {"use", false,
             [this] {
                 // Built and sent directly instead of through the bag model, for whatever stack
                 // comes up, including items that may have no use.
                 if (const auto s = AnyStack()) {
                     auto use = Item::GameMsg_C2S_UseItem::CreateMsg();
                     use->m_nBagID = s->m_BagId;
                     use->m_TabId = s->m_TabType;
                     use->m_nGridID = s->m_nGridId;
                     use->m_nCount = 1;
                     m_game->Send(*use);
                 }
             }},
            // Crafting at a work bench: materials out, product in, or a refusal that changes nothing. Recipe 6
            // asks for a higher level than the role has.
            {"craft", false,
             [this] {
                 static constexpr std::int32_t kRecipes[] = {1, 2, 4, 6, 7};
                 Item::GameMsg_C2S_Compound_Start start;
                 start.m_CompoundId = kRecipes[Pick(std::size(kRecipes))];
                 start.m_CompoundNum = Between(1, 3);
                 m_game->Send(start);
             }},
            // Weapon cultivation charges its costs from the bag and crafts or breaks weapons.
            {"unlock a weapon recipe", false, [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_Weapon_Unlcok>(0); }},
            {"craft a weapon", false, [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_Weapon_Compound>(0); }},
            {"feed mastery", false, [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_WeaponMastery>(1 + Pick(3)); }},
            {"raise a star", false, [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_WeaponRisingStar>(0); }},
            {"open a reform slot", false,
             [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_WeaponReform_OpenAttr>(1 + Pick(3)); }},
            {"reform", false, [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_WeaponReform>(0); }},
            {"lock a reform slot", false,
             [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_WeaponReform_LockAttr>(1 + Pick(3)); }},
            {"decompose a weapon", false, [this] { SendWeapon<WeaponCultivate::GameMsg_C2S_WeaponDecompose>(0); }},
        };
    }
    /// A cultivation request for a recipe of the sample bows or for a weapon the bag holds, with one number.
    template <class M>
    void SendWeapon(int number) {
        // The message types name their fields differently, so the `requires` tests pick at compile
        // time those that `M` has. A type with neither `m_nUID` nor `m_nItemID` must have
        // `m_nItemId`, or it does not compile.
        static constexpr std::int32_t kRecipes[] = {501, 502};
        M msg;
        if constexpr (requires { msg.m_nUID; }) {
            const auto weapons = ItemBagLogic::GetAllWeapenInBag();
            // With no weapon in the bag the request is left out, as there is no uid to name.
            if (weapons.empty()) return;
            msg.m_nUID = weapons[Pick(weapons.size())]->m_ItemUId;
        } else if constexpr (requires { msg.m_nItemID; }) {
            msg.m_nItemID = kRecipes[Pick(std::size(kRecipes))];
        } else {
            msg.m_nItemId = kRecipes[Pick(std::size(kRecipes))];
        }
        // The number lands in whichever of these fields exist. For messages with none of them it
        // has no effect, which is why such kinds pass 0.
        if constexpr (requires { msg.m_nNum; }) msg.m_nNum = number;
        if constexpr (requires { msg.m_nSlotID; }) msg.m_nSlotID = static_cast<std::uint8_t>(number);
        if constexpr (requires { msg.m_nSlotId; }) msg.m_nSlotId = static_cast<std::uint8_t>(number);
        m_game->Send(msg);
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Server::StandInServer> m_server;
    // Declared after the server, so that even without `TearDown` the connection is destroyed
    // first.
    std::unique_ptr<Network::Testing::SyncClient> m_game;
    std::string m_account;
    std::int64_t m_roleId = 0;
    // A new fixture object is made for each test, so each one starts at the beginning of the
    // sequence.
    std::mt19937_64 m_random{kSeed};
};

TEST_F(BagConsistency, ThousandRandomRequestsLeaveBothSidesHoldingTheSame) {
    Enter("harness");
    // The role's carried containers, claimed and put into the bag of bags the way a player would.
    for (const std::int32_t container : {kBigPack, kBigPack, kPack}) {
        Item::GameMsg_C2S_Item_Add add;
        add.m_nType = 1;  // a pick-up: kind 0 is the administrators' command
        add.m_nItemID = container;
        add.m_nItemCnt = 1;
        m_game->Send(add);
    }
    // The claimed containers must be in the client's wardrobe before the loop below looks for
    // them.
    Settle();
    for (const std::int32_t grid : {4, 5, 6}) {
        // Looked up again each round, because the replies applied by `Settle` may have changed the
        // wardrobe and its first occupied grid.
        const auto* wardrobe = ItemBagLogic::GetItemsByBagIdAndTabId(ItemBagType::Cloth, BagTabType::WARDROBE_BAG);
        ASSERT_TRUE(wardrobe && !wardrobe->Empty());
        ItemBagLogic::SendBagAddMsg(ItemBagType::Cloth, wardrobe->begin()->first, ItemBagType::Bag, grid);
        Settle();
    }
    // The run depends on this starting point: the item bag is the open one and has 12 grids.
    ASSERT_EQ(ItemBagLogic::GetEquipBagId(), ItemBagType::Item);
    ASSERT_EQ(ItemBagLogic::GetCurBagCap(ItemBagType::Item), 12);

    const auto kinds = Kinds();
    std::map<std::string_view, int> sent;
    for (int i = 0; i < kRequests; ++i) {
        const Kind& kind = kinds[Pick(kinds.size())];
        // Taken while the client is at rest, since the previous round ended with `Settle`.
        // Settling after each request ties a change in the totals to that request alone.
        const auto before = Totals(ClientHolding());
        kind.m_send();
        Settle();
        ++sent[kind.m_name];
        if (kind.m_bMovesOnly) {
            ASSERT_EQ(Totals(ClientHolding()), before) << "request " << i << ": " << kind.m_name;
        }
        // Stops the run when `Settle` has failed, which would otherwise go on sending to a server
        // that no longer answers.
        if (HasFatalFailure()) return;
    }
    // Kept for two comparisons: with the state file now and with the login list after the restart.
    const Holding client = ClientHolding();
    EXPECT_EQ(client, ServerHolding());
    // Counts draws, not messages sent. Looking up a kind that was never drawn inserts 0 and so
    // fails the check.
    for (const Kind& kind : kinds) EXPECT_GT(sent[kind.m_name], 0) << kind.m_name;
    // Guards against an equality that holds only because both sides ended nearly empty.
    EXPECT_GT(client.size(), 6u) << "the run ends with stacks in the bags";

    // After a restart the next login lists the same stacks.
    m_game.reset();
    // The old server has to be gone first. `make_unique` runs before the assignment releases the
    // old pointer, so without this reset two servers would exist on the same state file for a
    // moment.
    m_server.reset();
    m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{m_dir, m_dir / "state.json", 0, 0});
    std::string error;
    ASSERT_TRUE(m_server->Start(error)) << error;
    const Network::Testing::LoggedIn again = Network::Testing::LogIn(*m_server, m_account);
    ASSERT_TRUE(again.m_reply && again.m_reply->m_ItemList);
    Holding listed;
    for (const ItemMsgInfo& s : *again.m_reply->m_ItemList) {
        // Follows the keys of `ClientHolding`: a container at grid 4 of the bag of bags becomes
        // bag, 0, 4 whatever tab the login list gives. Without this the maps could differ though
        // the stacks agree.
        const bool byGrid = s.m_BagId == ItemBagType::Equip || s.m_BagId == ItemBagType::Bag;
        listed[{static_cast<int>(s.m_BagId), byGrid ? 0 : static_cast<int>(s.m_TabType), s.m_nGridId}] = {
            s.m_ItemUId, s.m_ItemId, s.m_nCount, s.m_IsBind};
    }
    EXPECT_EQ(listed, client);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
