// The role attribute window on its packed scene: the role card and its bars, spending and resetting potential
// points against what goes out, the weapon block, and the weapon picker's preview, which never reaches the
// server or the weapon in hand.
#include "windows/character/role/ui_role_attribute_wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "net/game_msg_type.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/player_messages.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "systems/bag/item_bag_logic.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "windows/death/ui_death_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Attr = Common::PlayerAttribute;
using Logic::Player::PlayerLogic;

// The two longer paths below begin with this same root name written out in full, so a renamed root
// object has to be changed in all three. The tests also build further paths from kRoot, such as
// "/Panel/Weapon" and "/Panel/Info".
constexpr const char* kRoot = "ui_scenes_roleinfo";
constexpr const char* kPoints = "ui_scenes_roleinfo/Panel/Attr/Viewport/Content/Points";
constexpr const char* kWeaponBlock = "ui_scenes_roleinfo/Panel/Attr/Viewport/Content/Attr2";
constexpr std::int32_t kShotgun = 531;  // physical, six pellets a shot
constexpr std::int32_t kCarbine = 521;
constexpr std::int32_t kBow = 501;
constexpr std::int32_t kDirt = 101;    // a block: no equipment row
constexpr std::int32_t kArrows = 601;  // ammunition: no equipment row either

// Tests call MakeMainPlayer first, then Hold and GiveStacks as needed, then Open. Hold goes
// through m_main, which only MakeMainPlayer sets, so it must not come earlier. Whatever goes out
// through PlayerLogic's sender lands in m_sent, and server answers are played by dispatching
// messages by hand.
class RoleAttributeWndTest : public Tests::WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Preferences outlive a single test, so they are emptied here and again in TearDown. A key
        // left by an earlier test would spoil the check that an advert reset does not use up the
        // revive key.
        Engine::Preferences::Main().DeleteAll();
        m_bag = Logic::ItemBag::ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_observer.Enable();
        // The lambda captures the fixture and keeps each message instead of sending it. TearDown
        // has to put an empty sender in its place, or PlayerLogic would go on holding a pointer to
        // a destroyed fixture.
        PlayerLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        // The cast gives null when the registered advert adapter is of another type. The assertion
        // then ends the set-up and the test body does not run, so tests may use m_ads without a
        // check.
        m_ads = dynamic_cast<Sdk::DesktopAdAdapter*>(Engine::PhoneBridge::Adapter(SDKMain::SDK_AD));
        ASSERT_NE(m_ads, nullptr);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a skipped or failed SetUp, so each step has to cope
        // with a bag that was not created. The sender and the main player are cleared before the
        // base class takes the scene down, so that PlayerLogic keeps no pointer to a player that
        // goes with it.
        PlayerLogic::SetSender({});
        PlayerLogic::SetMainPlayer(nullptr, 0);
        m_observer.ClearNetMsgProcessor();
        m_bag.reset();
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        Engine::Preferences::Main().DeleteAll();
        WindowSceneTest::TearDown();
    }

    /// A main player with these base potentials (power, endurance, agility, brains, spirit) and unspent points.
    Logic::Player::PlayerAttr& MakeMainPlayer(std::array<std::int32_t, 5> potentials, std::int32_t points) {
        // The player is a component of its game object, so m_main only borrows it. The attributes
        // are shared, and the reference returned at the end is good only while the player or
        // another holder keeps them; a later SetRoleAttr on the player can end that.
        auto& main = Engine::GameObject::Create("MainPlayer").AddComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        attr->SetRoleName("Rowan");
        attr->SetLevel(3);
        attr->ChangeBaseAttr({{Attr::CUR_POWER, potentials[0]},
                              {Attr::ENDURANCE, potentials[1]},
                              {Attr::AGILITY, potentials[2]},
                              {Attr::CUR_BRAINS, potentials[3]},
                              {Attr::SPIRIT, potentials[4]}});
        attr->SetPotentialityPoint(points);
        main.SetRoleAttr(attr);
        auto item = std::make_shared<Logic::Player::PlayerItem>();
        item->SerializeDefaultEquip(1);
        main.SetRoleItem(item);
        PlayerLogic::SetMainPlayer(&main, kRole);
        m_main = &main;
        return *attr;
    }
    void Hold(std::int32_t itemId, std::int64_t uid) {
        Network::Item::ItemMsgInfo stack;
        stack.m_ItemUId = uid;
        stack.m_ItemId = itemId;
        stack.m_nCount = 1;
        // This changes the stack in hand and nothing else: no message is dispatched and the
        // player's attributes are not told of the weapon. A test that wants them to agree calls
        // ChangeWeaponAttr itself.
        m_main->RoleItem()->SetUsingItem(stack);
    }
    /// Stacks of these items into the item bag from grid 0 on, as the server would put them.
    static void GiveStacks(std::initializer_list<std::int32_t> items) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        auto& list = change.m_ItemList.emplace();
        std::int32_t grid = 0;
        for (std::int32_t itemId : items) {
            Network::Item::ItemMsgInfo info;
            // The unique id is taken before the grid number is advanced two lines below, so both
            // come from the same value: the first stack gets id 9000 in grid 0, the second 9001 in
            // grid 1. Swapping the lines would shift the ids by one against the grids.
            info.m_ItemUId = 9000 + grid;
            info.m_BagId = Common::ItemBagType::Item;
            info.m_nGridId = grid++;
            info.m_ItemId = itemId;
            info.m_nCount = 1;
            list.push_back(info);
        }
        Network::NetMsgMap::DispatchNetMsg(change);
    }
    UI_RoleAttribute_Wnd& Open() {
        auto* wnd = ShowWindow<UI_RoleAttribute_Wnd>(UIFlag::ui_scenes_roleinfo);
        // Throwing ends the test with a readable message; returning a reference made from a null
        // pointer would be undefined behaviour.
        if (!wnd) throw std::runtime_error("the role window did not open");
        Frames(2);
        return *wnd;
    }
    /// A tap through hit testing on an object that has no path of its own (list entries share their name).
    void TapObject(Engine::GameObject& go) {
        const auto& rect = *go.GetComponent<Engine::RectTransform>();
        const Engine::Vec2 at =
            Engine::RectUtility::WorldToScreenPoint(rect.FindCanvas()->EventCamera(), rect.WorldCenter());
        // Press and release use one point with a frame between them, so the touch is seen down
        // before it is lifted. The point is the centre of the object's rectangle, so anything
        // covering that centre would take the tap instead.
        Engine::TouchInput::Press(0, at);
        Frames();
        Engine::TouchInput::Release(0, at);
        Frames(2);
    }
    /// A tap at a screen point (origin bottom left), for the backgrounds that panels cover in the middle.
    void TapScreen(Engine::Vec2 at) {
        Engine::TouchInput::Press(0, at);
        Frames();
        Engine::TouchInput::Release(0, at);
        Frames(2);
    }
    // Row("Power", "Plus") gives
    // "ui_scenes_roleinfo/Panel/Attr/Viewport/Content/Points/Power/Plus".
    static std::string Row(const char* name, const char* part) {
        return std::string(kPoints) + "/" + name + "/" + part;
    }
    bool Pressable(const std::string& path) { return At(path).GetComponent<Engine::Button>()->IsInteractable(); }
    /// The five-point bodies of every 959 sent.
    std::vector<std::array<std::int32_t, 5>> SpendsSent() const {
        std::vector<std::array<std::int32_t, 5>> out;
        // Messages of other types fail the cast and are passed over. The five numbers keep the
        // order in which MakeMainPlayer takes its potentials, so a spend can be read against the
        // starting values by position.
        for (const auto& m : m_sent)
            if (const auto* use = dynamic_cast<const Network::Player::GameMsg_C2S_Player_UsePotentiality*>(m.get()))
                out.push_back({use->m_nPower, use->m_nEndurance, use->m_nAgility, use->m_nBrains, use->m_nSpirit});
        return out;
    }
    // The count covers the whole test, as m_sent is not emptied between steps.
    int ResetsSent() const {
        int n = 0;
        for (const auto& m : m_sent)
            n += dynamic_cast<const Network::Player::GameMsg_C2S_Player_ResetPotentiality*>(m.get()) != nullptr;
        return n;
    }

    // The bag logic is created from this observer, so the observer is declared first: members are
    // destroyed in reverse order, and the bag would go before it even without the reset in
    // TearDown.
    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::ItemBag::ItemBagLogic> m_bag;
    std::vector<Network::MessagePtr> m_sent;
    Sdk::DesktopAdAdapter* m_ads = nullptr;
    Logic::Player::MainPlayer* m_main = nullptr;
};

// The rows share one pool of points. Starting from power 10 with 3 points, the test moves points
// about, checks that only the net choice goes out, then plays the server's answer and checks that
// nothing stays pending.
TEST_F(RoleAttributeWndTest, PointsArePendingUntilOkWhichSendsThemInOrderAndARefreshDropsThem) {
    Logic::Player::PlayerAttr& attr = MakeMainPlayer({10, 4, 4, 6, 2}, 3);
    UI_RoleAttribute_Wnd& wnd = Open();
    const Engine::Text& power = *At(Row("Power", "Value")).GetComponent<Engine::Text>();
    auto& powerRow = *At(std::string(kPoints) + "/Power").GetComponent<UI_RoleAttrbiute_PotentialityAttr>();
    EXPECT_EQ(power.GetText(), "10");
    EXPECT_EQ(TextAt(std::string(kPoints) + "/Header/Count"), "3");
    EXPECT_FALSE(Pressable(Row("Power", "Minus")));

    for (int i = 0; i < 3; ++i) Tap(Row("Power", "Plus"));
    EXPECT_EQ(power.GetText(), "13");
    EXPECT_EQ(power.GetColor(), powerRow.ChangeColor());
    EXPECT_EQ(TextAt(std::string(kPoints) + "/Header/Count"), "0");
    // Power has taken all three points, 10 to 13, and the pool stands at 0, so Plus is dead in
    // every row and not just in the one that spent them. Minus works only where a point is
    // pending, which is why Power has it and Spirit does not.
    for (const char* row : {"Power", "Endurance", "Agility", "Brains", "Spirit"})
        EXPECT_FALSE(Pressable(Row(row, "Plus"))) << row;
    EXPECT_TRUE(Pressable(Row("Power", "Minus")));
    EXPECT_FALSE(Pressable(Row("Spirit", "Minus")));

    // One point moved from power to spirit and back again: spirit returns to its base in the normal colour.
    Tap(Row("Power", "Minus"));
    Tap(Row("Spirit", "Plus"));
    EXPECT_EQ(TextAt(Row("Spirit", "Value")), "3");
    Tap(Row("Spirit", "Minus"));
    const Engine::Text& spirit = *At(Row("Spirit", "Value")).GetComponent<Engine::Text>();
    EXPECT_EQ(spirit.GetText(), "2");
    EXPECT_EQ(spirit.GetColor(), powerRow.NorColor());
    Tap(Row("Agility", "Plus"));

    Tap(std::string(kPoints) + "/Header/Ok");
    // The message carries the points added, not the new totals. Power went up 3 and down 1, which
    // leaves 2; Spirit went up 1 and down 1, which leaves 0; Agility went up 1. Together that is
    // the 3 points there were.
    EXPECT_EQ(SpendsSent(), (std::vector<std::array<std::int32_t, 5>>{{2, 0, 1, 0, 0}}));
    EXPECT_EQ(power.GetText(), "12") << "nothing changes until the server answers";

    // The server's answer: new base values and the points left; the panel shows them and drops every choice.
    attr.ChangeBaseAttr({{Attr::CUR_POWER, 12}, {Attr::AGILITY, 5}});
    // The player's attributes are brought up to date before the message is dispatched, because the
    // window takes a fresh clone of them on that message. A clone taken earlier would still hold
    // power 10.
    attr.SetPotentialityPoint(0);
    Network::Player::GameMsg_S2C_Player_Potentiality_Change left;
    left.m_nPotentiality = 0;
    Network::NetMsgMap::DispatchNetMsg(left);
    Frames();
    EXPECT_EQ(power.GetText(), "12");
    // The text alone proves little, since it read "12" before the answer too, as 10 plus 2
    // pending. The normal colour, a pending count of 0 and the dead Minus show that 12 is now the
    // base value.
    EXPECT_EQ(power.GetColor(), powerRow.NorColor());
    EXPECT_EQ(powerRow.ChangePoint(), 0);
    EXPECT_FALSE(Pressable(Row("Power", "Minus")));
    EXPECT_EQ(wnd.CloneAttr()->GetBaseAttr(Attr::CUR_POWER), 12);
}

TEST_F(RoleAttributeWndTest, WithoutPointsNothingCanBeSpentAndOkSendsNothing) {
    MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    Open();
    for (const char* row : {"Power", "Endurance", "Agility", "Brains", "Spirit"}) {
        EXPECT_FALSE(Pressable(Row(row, "Plus"))) << row;
        // The tap is made although the button reports itself dead, so the check of the value
        // further down covers the tap as well as the button's state.
        Tap(Row(row, "Plus"));
    }
    Tap(std::string(kPoints) + "/Header/Ok");
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(TextAt(Row("Power", "Value")), "10");
}

TEST_F(RoleAttributeWndTest, AResetNeedsAWatchedAdvertLeavesTheRevivesKeyAloneAndEitherAnswerEndsTheWait) {
    MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    Open();
    const std::string reviveKey = UI_Death_Wnd::AdReviveKey(kRole);

    // The outcome has to be set before the tap that starts the advert. The skipped one comes
    // first, while no reset has been sent, so a count of 0 can only be about this tap.
    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Skip);
    Tap(std::string(kPoints) + "/Header/Reset");
    Frames(3);
    EXPECT_EQ(ResetsSent(), 0);

    const struct {
        const char* answer;
        bool refused;
    } answers[] = {{"points back", false}, {"refusal", true}};
    // This outcome holds for both rounds. They differ only in the server's answer, and each must
    // end the wait, or the next tap on Reset would meet a window still waiting.
    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Finish);
    for (const auto& a : answers) {
        Tap(std::string(kPoints) + "/Header/Reset");
        Frames(3);
        ASSERT_NE(MsgWaitMgr::Instance(), nullptr);
        EXPECT_TRUE(MsgWaitMgr::Instance()->IsWaiting()) << a.answer;
        EXPECT_FALSE(Engine::Preferences::Main().HasKey(reviveKey)) << "the run's advert revive is not used up";
        if (a.refused) {
            Network::Player::GameMsg_S2C_Player_ResetPotentiality_Fail fail;
            fail.m_nErrorCode = 7;
            Network::NetMsgMap::DispatchNetMsg(fail);
        } else {
            Network::Player::GameMsg_S2C_Player_Potentiality_Change left;
            left.m_nPotentiality = 5;
            Network::NetMsgMap::DispatchNetMsg(left);
        }
        Frames(2);
        EXPECT_FALSE(MsgWaitMgr::Instance()->IsWaiting()) << a.answer;
    }
    // The skipped advert adds 0 and the two watched ones add 1 each, whichever way the server
    // answered.
    EXPECT_EQ(ResetsSent(), 2);
}

TEST_F(RoleAttributeWndTest, TheWeaponBlockShowsTheRowsOfItsDamageKindAndCountsPellets) {
    // A magic weapon of its own: the sample weapons all hit physically.
    nlohmann::json doc;
    {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/equipment.json");
        doc = nlohmann::json::parse(in);
    }
    nlohmann::json wand;
    for (const auto& row : doc["equipment"])
        if (row["ItemId"] == 583) wand = row;
    // The row found above was copied, so these changes leave the loaded document as it was and the
    // columns not named here keep plausible values. With a physical attack of 0 and a magical one
    // of 48, the block must show the magical rows.
    wand["ItemId"] = 98583;
    wand["AttackPhy"] = 0;
    wand["AttackMgc"] = 48;
    wand["ShotNum"] = 0;
    // Only the new row is loaded, with the conversion rows passed along unchanged. The shotgun
    // case below still needs its own equipment row, so the test relies on this load adding to what
    // is already there.
    Tests::LoadTable("equipment", {{"equipment", {wand}}, {"attributeConversion", doc["attributeConversion"]}},
                     Data::StaticData::EquipmentMgr());

    MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    UI_RoleAttribute_Wnd& wnd = Open();
    const std::string block = kWeaponBlock;
    const auto item = [](std::int32_t id) {
        Data::Item::ItemInfo info;
        info.ItemId = id;
        return info;
    };
    const struct {
        std::int32_t itemId;
        bool shown, phy, mgc;
        const char* attackEnd;  // how the physical attack text ends, or null
    } cases[] = {{kShotgun, true, true, false, "x6"},
                 {98583, true, false, true, nullptr},
                 {kDirt, false, false, false, nullptr}};
    for (const auto& c : cases) {
        wnd.RefreshAttr();  // fresh texts, then the block for the weapon
        // The item is kept in a named local because SetAttrActive takes a pointer; the local lives
        // to the end of this round, across the frames that follow.
        const Data::Item::ItemInfo info = item(c.itemId);
        wnd.RoleAttr()->SetAttrActive(&info);
        Frames(2);
        EXPECT_EQ(Shown(block), c.shown) << c.itemId;
        if (!c.shown) continue;
        for (const char* row : {"AttackPhy", "CritPhy", "CritAddPhy", "PuncturePhy"})
            EXPECT_EQ(Shown(block + "/" + row), c.phy) << c.itemId << " " << row;
        for (const char* row : {"AttackMgc", "CritMgc", "CritAddMgc", "PunctureMgc"})
            EXPECT_EQ(Shown(block + "/" + row), c.mgc) << c.itemId << " " << row;
        if (c.attackEnd) {
            EXPECT_TRUE(TextAt(block + "/AttackPhy/Value").ends_with(c.attackEnd));
        }
        // The three blocks stand one below the other and the list scrolls over all of them.
        const std::string content = "ui_scenes_roleinfo/Panel/Attr/Viewport/Content";
        const auto& first = *At(content + "/Attr1").GetComponent<Engine::RectTransform>();
        const auto& points = *At(content + "/Points").GetComponent<Engine::RectTransform>();
        const auto& weapon = *At(block).GetComponent<Engine::RectTransform>();
        // A block of height 0 would let the position checks pass without proving any stacking, so
        // all heights must count first. With heights of 100, 200 and 150 the blocks would stand at
        // 0, -100 and -300 and the content would be 450 high.
        ASSERT_GT(first.Size().y * points.Size().y * weapon.Size().y, 0) << c.itemId;
        EXPECT_FLOAT_EQ(first.AnchoredPosition().y, 0) << c.itemId;
        EXPECT_FLOAT_EQ(points.AnchoredPosition().y, -first.Size().y) << c.itemId;
        EXPECT_FLOAT_EQ(weapon.AnchoredPosition().y, -(first.Size().y + points.Size().y)) << c.itemId;
        EXPECT_FLOAT_EQ(At(content).GetComponent<Engine::RectTransform>()->SizeDelta().y,
                        first.Size().y + points.Size().y + weapon.Size().y)
            << c.itemId;
    }
    EXPECT_TRUE(Logged("UI_RoleAttribute_Attr SetAttrActive,item not Equip,id = 101"));
    // The dirt case came last, so the block is already hidden here, and null has to leave it that
    // way.
    wnd.RoleAttr()->SetAttrActive(nullptr);
    EXPECT_FALSE(Shown(block));
}

TEST_F(RoleAttributeWndTest, PickingAWeaponChangesOnlyThePreview) {
    MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    // The id 9000 is the one GiveStacks gives to grid 0, so the carbine in hand and the first
    // stack in the bag are the same item.
    Hold(kCarbine, 9000);
    GiveStacks({kCarbine, kShotgun, kBow});
    UI_RoleAttribute_Wnd& wnd = Open();
    const std::string box = std::string(kRoot) + "/Panel/Weapon";
    UI_RoleAttrbiute_RoleWeapen& picker = *wnd.RoleWeapen();
    EXPECT_EQ(TextAt(box + "/Name"), "Carbine");
    EXPECT_EQ(TextAt(box + "/Type"), "类型:Assault");
    ASSERT_EQ(picker.Entries().size(), 3u);
    EXPECT_FALSE(picker.ListShown());
    for (const auto* entry : picker.Entries()) EXPECT_TRUE(entry->ItemIcon()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(box + "/Cell/Icon"));
    const std::string powerBefore = TextAt(std::string(kRoot) + "/Panel/Attr/Viewport/Content/Attr1/Power/Value");

    Tap(box + "/Change");
    ASSERT_TRUE(picker.ListShown());
    UI_RoleAttrbiute_WeapenItem* shotgun = picker.Entries()[1];
    // The entries follow the grid order, which puts the shotgun second. Asserting it before the
    // tap keeps a changed order from looking like a fault in the preview.
    ASSERT_EQ(shotgun->CurItemInfo()->m_ItemId, kShotgun);
    TapObject(shotgun->GetGameObject());
    EXPECT_FALSE(picker.ListShown());
    EXPECT_EQ(TextAt(box + "/Name"), "Pump Shotgun");
    EXPECT_EQ(wnd.CloneAttr()->CurUsingWeapon().m_ItemId, kShotgun);
    EXPECT_NE(TextAt(std::string(kRoot) + "/Panel/Attr/Viewport/Content/Attr1/Power/Value"), powerBefore);
    EXPECT_TRUE(TextAt(std::string(kWeaponBlock) + "/AttackPhy/Value").ends_with("x6"));
    EXPECT_EQ(m_main->RoleItem()->UsingItem()->m_ItemId, kCarbine) << "the weapon in hand stays";
    // Hold left the player's attributes without a weapon, so an id other than 0 here would mean
    // that the pick had been written through the clone to the player.
    EXPECT_EQ(m_main->RoleAttr()->CurUsingWeapon().m_ItemId, 0);
    EXPECT_TRUE(m_sent.empty());

    // Fewer weapons on the next fill: the extra entry stays hidden.
    Network::Item::GameMsg_S2C_Item_Change gone;
    gone.m_RoleId = kRole;
    Network::Item::ItemMsgInfo empty;
    empty.m_BagId = Common::ItemBagType::Item;
    // Grid 2 holds the bow. An entry with no item id and no count empties that grid, which leaves
    // the carbine and the shotgun.
    empty.m_nGridId = 2;
    gone.m_ItemList.emplace().push_back(empty);
    Network::NetMsgMap::DispatchNetMsg(gone);
    picker.InitRoleWeapen();
    // Entries are reused between fills, so the size counts those that exist, not those in use:
    // still 3 for two weapons. Code that wants the visible ones has to look at the active state.
    ASSERT_EQ(picker.Entries().size(), 3u);
    EXPECT_TRUE(picker.Entries()[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(picker.Entries()[2]->GetGameObject().ActiveSelf());

    // Hiding destroys the entries; holding a block shows an empty box.
    UIMgr::Instance().HideUI(UIFlag::ui_scenes_roleinfo);
    Frames(2);
    EXPECT_TRUE(picker.Entries().empty());
    Hold(kDirt, 77);
    Open();
    EXPECT_EQ(TextAt(box + "/Type"), "类型:");
    EXPECT_EQ(TextAt(box + "/Name"), "");
    EXPECT_FALSE(Shown(box + "/Cell/Icon"));
    // The picker reference was taken before the window was hidden and is used again after it
    // reopens. The test thus relies on hiding to drop the entries but keep the window's own
    // components.
    EXPECT_EQ(picker.CurSelectItem(), nullptr);
}

TEST_F(RoleAttributeWndTest, WithNoWeaponInTheBagsOnlyTheOneInHandShowsAndTheFigureIsBuiltOnce) {
    MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    Hold(kCarbine, 9000);  // in hand, in no bag
    UI_RoleAttribute_Wnd& wnd = Open();
    UI_RoleAttrbiute_RoleWeapen& picker = *wnd.RoleWeapen();
    EXPECT_EQ(TextAt(std::string(kRoot) + "/Panel/Weapon/Name"), "Carbine");
    EXPECT_FALSE(picker.ListShowBtn()->IsInteractable());
    EXPECT_TRUE(picker.Entries().empty());

    UI_Itembag_RoleCtrl& figure = *wnd.RoleCtrl();
    Logic::Player::UIPlayer* built = figure.Role();
    ASSERT_NE(built, nullptr);
    // Counted before the second call, so that a further body hung under the turntable would show
    // even if Role() went on returning the first.
    const std::size_t bodies = At("RoleInfoNode/Turn").GetTransform().ChildCount();
    figure.CreateRoleSync();
    EXPECT_EQ(figure.Role(), built);
    EXPECT_EQ(At("RoleInfoNode/Turn").GetTransform().ChildCount(), bodies);
    UIMgr::Instance().HideUI(UIFlag::ui_scenes_roleinfo);
    Frames(2);
    EXPECT_EQ(figure.Role(), nullptr);
    EXPECT_EQ(wnd.CloneAttr(), nullptr);
}

TEST_F(RoleAttributeWndTest, AHandHoldingNoWeaponIsPreviewedWithNoWeaponOnEveryRefresh) {
    const std::string fightPower = std::string(kRoot) + "/Panel/Attr/Viewport/Content/Attr1/Power/Value";
    for (const std::int32_t held : {kArrows, kDirt}) {
        SCOPED_TRACE(held);
        Logic::Player::PlayerAttr& attr = MakeMainPlayer({10, 4, 4, 6, 2}, 0);
        GiveStacks({kShotgun});
        // As in play: the attributes follow the stack in hand, whatever it is.
        Hold(held, 77);
        // This puts the arrows or the block into the player's attributes, so each clone starts out
        // with an item that is no weapon. The preview must clear it every time, or CurUsingWeapon
        // below would give 601 or 101 in place of 0.
        attr.ChangeWeaponAttr(*m_main->RoleItem()->UsingItem());
        UI_RoleAttribute_Wnd& wnd = Open();
        const std::string unarmed = TextAt(fightPower);

        // Attribute changes and a points answer each take a fresh clone of the player, arrows or block in hand.
        Common::Messenger<>::Broadcast(Common::MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE);
        Network::Player::GameMsg_S2C_Player_Potentiality_Change points;
        Network::NetMsgMap::DispatchNetMsg(points);
        Frames(2);
        EXPECT_EQ(wnd.CloneAttr()->CurUsingWeapon().m_ItemId, 0);
        EXPECT_FALSE(Shown(kWeaponBlock));
        EXPECT_EQ(TextAt(fightPower), unarmed);
        // Asking the weapon block to show such an item logs this text, so its absence shows that
        // the item was dropped before it got that far.
        EXPECT_FALSE(Logged("item not Equip"));

        // A picked weapon outlives the next fresh clone.
        Tap(std::string(kRoot) + "/Panel/Weapon/Change");
        ASSERT_EQ(wnd.RoleWeapen()->Entries().size(), 1u);
        TapObject(wnd.RoleWeapen()->Entries()[0]->GetGameObject());
        Common::Messenger<>::Broadcast(Common::MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE);
        Frames(2);
        EXPECT_EQ(wnd.CloneAttr()->CurUsingWeapon().m_ItemId, kShotgun);
        EXPECT_TRUE(Shown(kWeaponBlock));
        EXPECT_EQ(m_main->RoleItem()->UsingItem()->m_ItemId, held);

        UIMgr::Instance().HideUI(UIFlag::ui_scenes_roleinfo);
        Frames(2);
        // The player is withdrawn from PlayerLogic before its object is destroyed, so no pointer
        // to it is left there. With the bag's data cleared as well, the second round starts
        // afresh, while m_bag stays registered and takes its stacks.
        PlayerLogic::SetMainPlayer(nullptr, 0);
        Engine::GameObject::Destroy(m_main->GetGameObject());
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        Frames();
    }
}

TEST_F(RoleAttributeWndTest, TheCardKeepsTheAttributesItReadsWhenThePlayerGetsNewOnes) {
    MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    UI_RoleAttribute_Wnd& wnd = Open();
    auto fresh = std::make_shared<Logic::Player::PlayerAttr>();
    // The role id stays the same and the name differs, so the name tells which set of attributes a
    // text was read from.
    fresh->SetRoleId(kRole);
    fresh->SetRoleName("Wren");
    m_main->SetRoleAttr(fresh);  // the card's attributes now have no other owner
    Common::Messenger<>::Broadcast(Common::MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE);
    EXPECT_EQ(TextAt(std::string(kRoot) + "/Panel/Info/Name"), "Rowan") << "the card reads what it was shown with";
    EXPECT_EQ(wnd.CloneAttr()->RoleName(), "Wren") << "the list follows the new attributes";
}

TEST_F(RoleAttributeWndTest, TheCardShowsTheRoleAndFollowsOnlyItsOwnLevelChanges) {
    Logic::Player::PlayerAttr& attr = MakeMainPlayer({10, 4, 4, 6, 2}, 0);
    // The card is filled when the window opens, so the experience has to be set before that: 5 of
    // 20 gives a bar of 0.25.
    attr.SetCurExp(5);
    attr.SetMaxExp(20);
    Open();
    const std::string card = std::string(kRoot) + "/Panel/Info";
    EXPECT_EQ(TextAt(card + "/Name"), "Rowan");
    EXPECT_EQ(TextAt(card + "/Level"), "Lv.3");
    EXPECT_EQ(TextAt(card + "/Id"), "ID:" + std::to_string(kRole));
    EXPECT_EQ(TextAt(card + "/Exp/Value"), "5/20");
    const Engine::Image& exp = *At(card + "/Exp/Fill").GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(exp.FillAmount(), 0.25f);

    // Changing the attributes does not redraw the card by itself. The text stays at "5/20" through
    // the message for another role, and "15/20" appears only with the player's own.
    attr.SetCurExp(15);
    Network::Homeland::GameMsg_S2C_Homeland_Info_Change other;
    other.m_RoleId = kRole + 1;
    Network::NetMsgMap::DispatchNetMsg(other);
    EXPECT_EQ(TextAt(card + "/Exp/Value"), "5/20");
    Network::Homeland::GameMsg_S2C_Homeland_Info_Change own;
    own.m_RoleId = kRole;
    Network::NetMsgMap::DispatchNetMsg(own);
    EXPECT_EQ(TextAt(card + "/Exp/Value"), "15/20");

    // At the highest level there is no next step: a full bar, the text as it was.
    attr.SetMaxExp(0);
    Network::NetMsgMap::DispatchNetMsg(own);
    // A maximum of 0 cannot be divided by, so this case has its own result: the bar goes from 0.75
    // to 1 and the text keeps the last real step.
    EXPECT_FLOAT_EQ(exp.FillAmount(), 1);
    EXPECT_EQ(TextAt(card + "/Exp/Value"), "15/20");

    Tap(std::string(kRoot) + "/Panel/Help");
    EXPECT_TRUE(Shown(std::string(kRoot) + "/Tips"));
    // While the tips are open this tap closes only them. The second tap at the same point then
    // reaches the dimmed background, so closing the window from here takes two taps in this order.
    TapScreen({12, 12});
    EXPECT_FALSE(Shown(std::string(kRoot) + "/Tips"));
    // A tap on the dimmed screen outside the panel closes the window.
    TapScreen({12, 12});
    Frames(2);
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(UIFlag::ui_scenes_roleinfo));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
