// The lobby hub on its packed scene: what it shows of the role, what its buttons open, the weapon list and its
// toggle, the fight-power tip and the pulse of a tapped hub button.
#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "windows/copy_entrance/ui_copy_entrance_wnd.h"
#include "windows/lobby/ui_lobby_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::UI_Lobby_BtnItem;
using UIStructure::UI_Lobby_Wnd;
using UIStructure::UIFlag;

TEST(LobbyButtonPulse, GrowsShrinksAndSettlesOverItsThreeSpans) {
    UI_Lobby_BtnItem btn;  // the defaults: up to 1.6 in 0.5 s, down to 0.7 in 0.5 s, back to 1 in 0.2 s
    // The three legs are linear. Half-way through the first, 0.25 s gives 1 + 0.6 / 2 = 1.3;
    // half-way through the second, 0.75 s gives 1.6 - 0.9 / 2 = 1.15; half-way through the third,
    // 1.1 s gives 0.7 + 0.3 / 2 = 0.85. The pulse ends at 0.5 + 0.5 + 0.2 = 1.2 s, and a time
    // beyond that, such as 5 s, gives 1.
    const struct {
        float t, scale;
    } cases[] = {{0, 1}, {0.25f, 1.3f}, {0.5f, 1.6f}, {0.75f, 1.15f}, {1.0f, 0.7f}, {1.1f, 0.85f}, {1.2f, 1}, {5, 1}};
    for (const auto& c : cases) EXPECT_NEAR(btn.ScaleAt(c.t), c.scale, 1e-4f) << c.t;
}

// Adds a live bag model to the window stage, so that an item change dispatched by GiveStack
// reaches the model as well as the lobby.
class LobbyTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A skip in the base SetUp returns from that function only; without this check the model
        // would be built on a stage that was not set up.
        if (IsSkipped()) return;
        // The bag model applies item changes before any window sees them, as at start-up.
        m_bag = Logic::ItemBag::ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_observer.Enable();
    }
    void TearDown() override {
        // The message processors go first, so that no dispatch can reach the model once it is
        // destroyed. The data dropped after it is static and would otherwise carry this case's
        // stacks into the next one.
        m_observer.ClearNetMsgProcessor();
        m_bag.reset();
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }

    // Throws when there is no window, since a function that returns a reference has nothing else
    // to give back. GoogleTest reports the exception as a failure, with the log in its text.
    UI_Lobby_Wnd& Open() {
        Show(UIFlag::ui_lobby);
        auto* wnd = Wnd<UI_Lobby_Wnd>(UIFlag::ui_lobby);
        if (!wnd) throw std::runtime_error("the lobby did not open:\n" + LogText());
        return *wnd;
    }
    /// Puts a stack of the item into the item bag as the server would: the bag model and the windows get it.
    static void GiveStack(std::int64_t uid, std::int32_t itemId, std::int32_t grid) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        Network::Item::ItemMsgInfo info;
        info.m_ItemUId = uid;
        info.m_BagId = Common::ItemBagType::Item;
        info.m_nGridId = grid;
        info.m_ItemId = itemId;
        info.m_nCount = 1;
        // emplace() makes an empty list in the message and returns it, so the change carries
        // exactly this one stack.
        change.m_ItemList.emplace().push_back(info);
        Network::NetMsgMap::DispatchNetMsg(change);
    }

    // Declared before m_bag, so by the order of member destruction the observer outlives the model
    // that was created with it.
    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::ItemBag::ItemBagLogic> m_bag;
};

TEST_F(LobbyTest, ShowsTheRoleAndItsButtonsOpenTheirWindows) {
    // The first argument comes back below as the level and the third as the key count.
    MakeMainPlayer(7, 102, 17);
    UI_Lobby_Wnd& wnd = Open();
    EXPECT_EQ(TextAt("ui_lobby/Card/Name"), "Rowan");
    EXPECT_EQ(TextAt("ui_lobby/Card/Level/Value"), "7");
    EXPECT_FALSE(TextAt("ui_lobby/Power/Value").empty());
    EXPECT_EQ(TextAt("ui_lobby/Keys/Count"),
              Data::Tips::SystemTips::GetTipsContent("GameCopy_Key_Num", {std::string("17")}));
    EXPECT_EQ(TextAt("ui_lobby/Hub/Bag/Body/Count").front(), '(');
    EXPECT_TRUE(Shown("LobbyRoleNode"));
    // No weapon in any bag: an empty list and nothing picked.
    EXPECT_TRUE(wnd.WeaponCtrl()->ShownItems().empty());
    EXPECT_EQ(wnd.SelectedWeapon(), nullptr);

    // The dungeon button opens the entrance, which hides the figure until it closes again.
    Tap("ui_lobby/Hub/Dungeons");
    // The window takes some frames to come up. The loop stops as soon as it shows and gives up
    // after 60 frames, which the ASSERT then reports.
    for (int i = 0; i < 60 && !UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_copyentrance); ++i) Frames();
    ASSERT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_copyentrance));
    Frames(3);
    EXPECT_FALSE(Shown("LobbyRoleNode"));
    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_copyentrance);
    Frames(2);
    EXPECT_TRUE(Shown("LobbyRoleNode"));

    const struct {
        const char* button;
        UIFlag opens;
    } buttons[] = {{"ui_lobby/Hub/Bag", UIFlag::ui_itembag},
                   {"ui_lobby/Hub/Hero", UIFlag::ui_scenes_roleinfo},
                   {"ui_lobby/Hub/Weapon", UIFlag::ui_weapon},
                   {"ui_lobby/Card", UIFlag::ui_scenes_roleinfo}};
    for (const auto& b : buttons) {
        Tap(b.button);
        Frames(10);
        EXPECT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(b.opens)) << b.button;
        // Hiding the window matters for the next row: it could cover the next button, and the last
        // row expects the same window as the Hero row, so it would pass on one left open.
        UIStructure::UIMgr::Instance().HideUI(b.opens);
        Frames(2);
    }
    EXPECT_TRUE(wnd.GetGameObject().ActiveSelf());
}

TEST_F(LobbyTest, ATappedButtonPulsesAndATapMidPulseStartsOver) {
    MakeMainPlayer(1, 101);
    Open();
    auto& btn = *At("ui_lobby/Hub/Hero").GetComponent<UI_Lobby_BtnItem>();
    Engine::Transform& body = At("ui_lobby/Hub/Hero/Body").GetTransform();
    Tap("ui_lobby/Hub/Hero");
    Seconds(0.4f);
    // After 0.4 s the scale is about 1 + 0.6 * 0.4 / 0.5 = 1.48; the bound leaves room for the
    // frames that Tap itself runs.
    EXPECT_GT(body.LocalScale().x, 1.3f);
    // The first tap opened this window, which must be out of the way for the second tap to hit the
    // button.
    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_scenes_roleinfo);
    Tap("ui_lobby/Hub/Hero");
    EXPECT_TRUE(btn.IsClick());
    // A growing pulse passes 1.2 after 0.5 * 0.2 / 0.6, about 0.17 s. The first pulse was already
    // far above that, so a lower value means that a new one began.
    EXPECT_LT(body.LocalScale().x, 1.2f);  // three frames into a fresh pulse
    // Longer than the 1.2 s of a whole pulse, so the scale must be back at exactly 1.
    Seconds(1.5f);
    EXPECT_FALSE(btn.IsClick());
    EXPECT_FLOAT_EQ(body.LocalScale().x, 1);
}

TEST_F(LobbyTest, TheWeaponListShowsTheBagsWeaponsAndEveryChangeSelectsTheFirst) {
    MakeMainPlayer(1, 101);
    GiveStack(9001, 501, 0);
    GiveStack(9002, 521, 1);
    UI_Lobby_Wnd& wnd = Open();
    auto shown = wnd.WeaponCtrl()->ShownItems();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(wnd.SelectedWeapon(), shown[0]);
    EXPECT_TRUE(shown[0]->IsSelected());

    Tap(*shown[1]);
    EXPECT_EQ(wnd.SelectedWeapon(), shown[1]);
    EXPECT_FALSE(shown[0]->IsSelected());

    GiveStack(9003, 502, 2);  // any change of the bag rebuilds the list
    Frames();
    // Asked for again because `shown` is a copy of the list as it was with two weapons. The second
    // row was picked before the change, so finding the first selected shows that the rebuild
    // resets the choice.
    shown = wnd.WeaponCtrl()->ShownItems();
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(wnd.SelectedWeapon(), shown[0]);

    // The label names what the next tap will do: "收起全部" (collapse all) while the list is 406 wide,
    // "展开全部" (expand all) once it is back to 104.
    Tap("ui_lobby/Weapons/Toggle");
    EXPECT_EQ(TextAt("ui_lobby/Weapons/Toggle/Label"), "收起全部");
    EXPECT_FLOAT_EQ(At("ui_lobby/Weapons/Bg").GetComponent<Engine::RectTransform>()->SizeDelta().x, 406);
    Tap("ui_lobby/Weapons/Toggle");
    EXPECT_EQ(TextAt("ui_lobby/Weapons/Toggle/Label"), "展开全部");
    EXPECT_FLOAT_EQ(At("ui_lobby/Weapons/Bg").GetComponent<Engine::RectTransform>()->SizeDelta().x, 104);
}

TEST_F(LobbyTest, OnlyAnAcceptedRisingStarRedrawsTheWeaponsStars) {
    using Logic::WeaponCultivate::WeaponCultivate;
    using Logic::WeaponCultivate::WeaponCultivateLogic;
    // The dictionary is static and is not part of the fixture's clean-up, so the case empties it
    // at both ends.
    WeaponCultivateLogic::AllCulDict().clear();
    MakeMainPlayer(1, 101);
    GiveStack(9001, 501, 0);
    Network::Item::ItemMsgInfo stack;
    stack.m_ItemUId = 9001;
    stack.m_ItemId = 501;
    // The record is entered by hand before the lobby opens, so that the row has one star to draw.
    // It sits under the uid of the stack, which the replies below carry too.
    auto& record = WeaponCultivateLogic::AllCulDict()
                       .try_emplace(9001, stack, Data::StaticData::EquipmentMgr().GetEquipmentByItemId(501))
                       .first->second;
    Network::WeaponCultivate::WeaponCultivateMsgInfo info;
    info.m_nItemUID = 9001;
    info.m_nRisingStarLv = 1;
    record.SetMsgInfo(info);
    UI_Lobby_Wnd& wnd = Open();
    ASSERT_EQ(wnd.WeaponCtrl()->ShownItems().size(), 1u);
    UIStructure::UI_WeaponClutivate_Star* stars = wnd.WeaponCtrl()->ShownItems()[0]->WeaponStar();
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->GetGameObject().ActiveSelf());
    EXPECT_EQ(stars->ShownStars(), 1);

    // The record has moved on; a refused or failed rising star leaves the row as it was.
    info.m_nRisingStarLv = 3;
    record.SetMsgInfo(info);
    // The record already says 3 while the row still draws 1, so a redraw set off by the wrong
    // reply would show. The accepted reply has to come last: once the row draws 3, a wrong redraw
    // could no longer be told apart.
    const struct {
        std::int32_t error;
        bool failed;
        std::int32_t stars;
    } replies[] = {{7, false, 1}, {0, true, 1}, {0, false, 3}};
    for (const auto& r : replies) {
        Network::WeaponCultivate::GameMsg_S2C_WeaponRisingStar_Res reply;
        reply.m_nErrorCode = r.error;
        reply.m_nUID = 9001;
        reply.m_nRisingStarLv = 3;
        reply.m_IsFail = r.failed;
        // No frame runs before the check, so the stars must be redrawn during the dispatch itself.
        Network::NetMsgMap::DispatchNetMsg(reply);
        EXPECT_EQ(stars->ShownStars(), r.stars) << r.error << " " << r.failed;
    }
    WeaponCultivateLogic::AllCulDict().clear();
}

TEST_F(LobbyTest, TheFightPowerTipIsNotProlongedByASecondTap) {
    MakeMainPlayer(1, 101);
    UI_Lobby_Wnd& wnd = Open();
    Tap("ui_lobby/Power");
    ASSERT_TRUE(Shown("ui_lobby/Power/Tips"));
    Seconds(2);
    Tap("ui_lobby/Power");
    // Two seconds have passed, and a tap that restarted the tip would push the time left above
    // this bound. Waiting another 1.1 s must therefore see the tip out.
    EXPECT_LT(wnd.TipTimeLeft(), 1.1f);
    Seconds(1.1f);
    EXPECT_FALSE(Shown("ui_lobby/Power/Tips"));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
