#include "windows/hud/ui_world_shortcut_wnd.h"

#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/input/test_keys.h"

#include "net/messages/item_messages.h"
#include "player/control/first_person_controller.h"
#include "player/control/person_operate_ctrl.h"
#include "player/fire/player_fire_controller.h"
#include "player/input/input_mgr.h"
#include "player/item/player_item.h"
#include "player/select/player_selector_range.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_task_host.h"
#include "windows/hud/hud_fixture.h"
#include "windows/hud/operate/ui_world_shortcut_player_operate.h"
#include "windows/hud/ui_world_shortcut_role.h"
#include "windows/hud/ui_world_shortcut_selector.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::CrossInput::InputMgr;
using Logic::CrossInput::KeyCode;
using Logic::ItemBag::ItemBagLogic;
using Logic::Player::PlayerLogic;
using UIStructure::UI_World_Shortcut_Item;
using UIStructure::UI_World_Shortcut_Role;
using UIStructure::UI_World_Shortcut_Wnd;

constexpr std::int32_t kBow = 501, kArrow = 601;

/// A key source whose keys are down while listed.
class WorldShortcutWnd : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(EnterWithHud());
        // The road's own steps (the tracker's first mission, the summon toast) settle first. The training's
        // guide would lock the bar at a step of its own timing, and a lock holds the switch gap: it is stopped.
        Settle(30);
        Logic::Guide::GuideLogic::StopGuide();
        ASSERT_FALSE(Logic::Guide::GuideLogic::IsLockShortCut());
    }
    UI_World_Shortcut_Item& Slot(int grid) const {
        return *Part("Shortcut/Slot" + std::to_string(grid)).GetComponent<UI_World_Shortcut_Item>();
    }
    /// The slot's inner view shows its icon by enabling the image.
    bool IconShown(int grid) const {
        return Part("Shortcut/Slot" + std::to_string(grid) + "/Item/Icon").GetComponent<Engine::Image>()->Enabled();
    }
    bool Highlighted(int grid) const { return Shown("Shortcut/Slot" + std::to_string(grid) + "/Selected"); }
    UI_World_Shortcut_Role& Bar() const { return *Part("Shortcut").GetComponent<UI_World_Shortcut_Role>(); }
    UIStructure::UI_World_Shortcut_PlayerOperate& Buttons() const {
        return *Part("Operate").GetComponent<UIStructure::UI_World_Shortcut_PlayerOperate>();
    }
    std::string SlotText(int grid, std::string_view child) const {
        return Part("Shortcut/Slot" + std::to_string(grid) + "/" + std::string(child))
            .GetComponent<Engine::Text>()
            ->GetText();
    }
};

TEST_F(WorldShortcutWnd, TheBarShowsTheRolesShortcutStacksAndTheBagIconItsFill) {
    // The new role carries a bow in grid 0 and sixty arrows in grid 1 of the shortcut bag.
    ASSERT_NE(Slot(0).CurItemMsgInfo(), nullptr);
    EXPECT_EQ(Slot(0).CurItemMsgInfo()->m_ItemId, kBow);
    ASSERT_NE(Slot(1).CurItemMsgInfo(), nullptr);
    EXPECT_EQ(Slot(1).CurItemMsgInfo()->m_ItemId, kArrow);
    EXPECT_EQ(SlotText(1, "Item/Count"), "60");
    for (int grid = 0; grid < 5; ++grid) {
        const bool filled = grid < 2;
        SCOPED_TRACE(grid);
        EXPECT_EQ(Slot(grid).GridIndex(), grid) << "the layout gives each slot its position";
        EXPECT_EQ(IconShown(grid), filled);
        EXPECT_EQ(Shown(fmt::format("Shortcut/Slot{}/Empty", grid)), !filled);
        EXPECT_EQ(Highlighted(grid), grid == ItemBagLogic::SelectedGridId());
        // The held slot shows its selected background in place of the filled one.
        EXPECT_EQ(Shown(fmt::format("Shortcut/Slot{}/Default", grid)), filled && !Highlighted(grid));
    }
    // The bow's magazine holds one arrow.
    EXPECT_EQ(SlotText(0, "Ammo"), fmt::format("{}/1", Slot(0).CurItemMsgInfo()->m_ArmsNum));

    // Three stacks lie in the item bag; its capacity comes from the worn pack.
    const std::string fill = Part("Bag/Count").GetComponent<Engine::Text>()->GetText();
    EXPECT_EQ(fill, fmt::format("({}/{})", ItemBagLogic::GetItemBagCurGridCount(),
                                ItemBagLogic::GetCurBagCap(Common::ItemBagType::Item)));
    EXPECT_EQ(ItemBagLogic::GetItemBagCurGridCount(), 3);
    EXPECT_GT(ItemBagLogic::GetCurBagCap(Common::ItemBagType::Item), 3);

    // The HP bar reads the player's attributes.
    const auto& attr = *PlayerLogic::GetMainPlayer()->RoleAttr();
    const std::int32_t hp = attr.GetAttr(Common::PlayerAttribute::CUR_HP);
    EXPECT_EQ(Part("Role/Hp/Value").GetComponent<Engine::Text>()->GetText(), std::to_string(hp));
    EXPECT_FLOAT_EQ(Part("Role/Hp/Fill").GetComponent<Engine::Image>()->FillAmount(),
                    static_cast<float>(hp) / static_cast<float>(attr.GetAttr(Common::PlayerAttribute::MAX_HP)));
}

TEST_F(WorldShortcutWnd, ATapAsksTheServerAndOnlyItsReplyMovesTheHighlight) {
    const int held = ItemBagLogic::SelectedGridId();
    ASSERT_EQ(held, 0);
    ASSERT_TRUE(Highlighted(0));

    Tap("Shortcut/Slot3");
    EXPECT_TRUE(Highlighted(0)) << "no reply yet";
    EXPECT_FALSE(Highlighted(3));
    ASSERT_TRUE(Until([&] { return m_nSelectReplies == 1 && Highlighted(3); }));
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 3);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_TRUE(Shown("Shortcut/Slot0/Default")) << "a filled slot that lost the highlight shows its stack's look";
    EXPECT_TRUE(Part("Shortcut/Slot3").GetComponent<Engine::Animation>()->IsPlaying("xuanzhong"));
    EXPECT_FALSE(Part("Shortcut/Slot0").GetComponent<Engine::Animation>()->IsPlaying("xuanzhong"));

    // The held slot again: nothing is asked.
    Tap("Shortcut/Slot3");
    Settle(40);
    EXPECT_EQ(m_nSelectReplies, 1);

    // Another slot is asked for once the gap has passed.
    Tap("Shortcut/Slot1");
    ASSERT_TRUE(Until([&] { return Highlighted(1); }));
    EXPECT_EQ(m_nSelectReplies, 2);
}

TEST_F(WorldShortcutWnd, AStackChangeRedrawsItsSlotsAndTheBagFill) {
    // The arrows go from grid 1 to grid 4; the server answers with the change of both grids.
    ItemBagLogic::SendItemMoveMsg(Common::ItemBagType::ShortCut, Common::BagTabType::BAG_DEFAULT, 1,
                                  Common::ItemBagType::ShortCut, Common::BagTabType::BAG_DEFAULT, 4, 60);
    ASSERT_TRUE(Until([&] { return Slot(4).CurItemMsgInfo() != nullptr; })) << "error " << m_nMoveError;
    EXPECT_EQ(Slot(4).CurItemMsgInfo()->m_ItemId, kArrow);
    EXPECT_EQ(SlotText(4, "Item/Count"), "60");
    EXPECT_TRUE(Shown("Shortcut/Slot4/Default"));
    // The emptied grid shows the empty look and no icon.
    EXPECT_EQ(Slot(1).CurItemMsgInfo(), nullptr);
    EXPECT_TRUE(Shown("Shortcut/Slot1/Empty"));
    EXPECT_FALSE(Shown("Shortcut/Slot1/Default"));
    EXPECT_FALSE(IconShown(1));
}

TEST_F(WorldShortcutWnd, AHeldBowChargesTheRingUntilTheFireButtonLetsGo) {
    auto* player = PlayerLogic::GetMainPlayer();
    auto* move = dynamic_cast<Logic::Player::FirstPersonController*>(player->MoveCtrl().Get());
    ASSERT_NE(move, nullptr);
    // The bow goes into the hand the way a player takes it: the arrows' slot, then the bow's.
    Tap("Shortcut/Slot1");
    ASSERT_TRUE(Until([&] { return Highlighted(1); }));
    Settle(5);
    Tap("Shortcut/Slot0");
    ASSERT_TRUE(Until([&] { return player->FireCtrl() && player->FireCtrl()->IsWeapon(); }))
        << "the bow in hand " << (player->RoleItem() && player->RoleItem()->UsingItem());
    Settle(120);  // the bow's take-out
    auto& ring = *Part("ReadyRing").GetComponent<UIStructure::UI_World_Shortcut_OperateReadySlider>();
    EXPECT_FALSE(Shown("ReadyRing/Ring"));

    move->OperateCtrl()->SetFireButton(true);
    ASSERT_TRUE(Until([&] { return ring.IsPlaying(); }));
    EXPECT_TRUE(Shown("ReadyRing/Ring"));
    Frames(1);
    const float early = ring.ImageSlider()->FillAmount();
    const float earlyAlpha = ring.ImageSlider()->GetColor().a;
    Frames(20);
    EXPECT_GT(ring.ImageSlider()->FillAmount(), early) << "the ring fills over the ready time";
    EXPECT_GT(ring.ImageSlider()->GetColor().a, earlyAlpha) << "and fades in";
    const float spread = player->SelectRange()->RealRangePosY();
    const Engine::Vec2 size = Part("ReadyRing/Ring").GetComponent<Engine::RectTransform>()->SizeDelta();
    EXPECT_NEAR(size.x, (spread + ring.m_nToSize) * 2, 1.0f);
    Frames(240);
    EXPECT_FLOAT_EQ(ring.ImageSlider()->FillAmount(), 1.0f) << "full once the time is out, until the release";
    EXPECT_FLOAT_EQ(ring.ImageSlider()->GetColor().a, ring.m_nToAlphn);

    move->OperateCtrl()->SetFireButton(false);
    Settle(3);
    EXPECT_FALSE(ring.IsPlaying());
    EXPECT_FALSE(Shown("ReadyRing/Ring"));
}

TEST_F(WorldShortcutWnd, TheTelescopeCoversTheMarksAndBlocksTheViewButton) {
    auto* player = PlayerLogic::GetMainPlayer();
    ASSERT_TRUE(Shown("Selector"));
    EXPECT_FALSE(Shown("Telescope"));

    player->SetTelescopicViewTimes(2);
    EXPECT_TRUE(Shown("Telescope"));
    EXPECT_FALSE(Shown("Selector"));

    EXPECT_FALSE(Buttons().EnableChangePersonView());

    player->SetTelescopicViewTimes(0);
    EXPECT_FALSE(Shown("Telescope"));
    EXPECT_TRUE(Shown("Selector"));
    EXPECT_TRUE(Buttons().EnableChangePersonView());

    // Aiming keeps the marks away when the telescope goes; a change of the held item ends the aim and brings
    // them back. The bow, in hand from the start, cannot aim: the arrows are taken into the hand first.
    Tap("Shortcut/Slot1");
    ASSERT_TRUE(Until([&] { return Highlighted(1); }));
    Settle(5);
    player->SetTelescopicViewTimes(2);
    Buttons().SetIsRightTargetMode(true);
    player->SetTelescopicViewTimes(0);
    EXPECT_FALSE(Shown("Selector"));
    Common::Messenger<>::Broadcast(Common::MessengerEventDef::PLAYER_CHANGE_USINGITEM);
    EXPECT_TRUE(Shown("Selector"));
    EXPECT_FALSE(Buttons().IsRightTargetMode());
}

TEST_F(WorldShortcutWnd, TheNumberKeysAskForTheirSlotOnceAGapExceptWhileSwitchingOrDead) {
    UI_World_Shortcut_Role& bar = Bar();
    auto owned = std::make_unique<Tests::TestKeys>();
    Tests::TestKeys& keys = *owned;
    InputMgr::SetActiveInputMethod(std::move(owned));
    struct Uninstall {
        ~Uninstall() { InputMgr::SetActiveInputMethod(nullptr); }
    } uninstall;
    const auto press = [&](std::set<KeyCode> down) {
        keys.m_held = down;
        keys.m_down = std::move(down);
        Frames(1);
        keys.m_held.clear();
        keys.m_down.clear();
    };
    auto& attr = *PlayerLogic::GetMainPlayer()->RoleAttr();
    ASSERT_EQ(ItemBagLogic::SelectedGridId(), 0);
    ASSERT_EQ(bar.SwitchTimer(), 0);

    // While the screen switches or the player lies dead, keys ask nothing and the gap stands still; a tap
    // still starts it (here on the held grid, which asks nothing).
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "switching");
        if (dead)
            attr.SetIsDeath(true);
        else
            UIStructure::SwitchingMgr::SetIsShowing(true);
        press({KeyCode::Alpha4});
        bar.OnScrollEvent(0);
        Frames(5);
        EXPECT_FLOAT_EQ(bar.SwitchTimer(), UI_World_Shortcut_Role::SWITCH_GAP);
        attr.SetIsDeath(false);
        UIStructure::SwitchingMgr::SetIsShowing(false);
        Settle(5);
        EXPECT_EQ(bar.SwitchTimer(), 0);
        EXPECT_EQ(m_nSelectReplies, 0);
    }

    // Of two keys down together the first in order wins.
    press({KeyCode::Alpha5, KeyCode::Alpha2});
    ASSERT_TRUE(Until([&] { return m_nSelectReplies == 1; }));
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 1);
    EXPECT_TRUE(Highlighted(1));

    // A second request within the gap is dropped.
    Settle(3);
    bar.OnScrollEvent(2);
    bar.OnScrollEvent(4);
    ASSERT_TRUE(Until([&] { return m_nSelectReplies == 2; }));
    Settle(10);
    EXPECT_EQ(m_nSelectReplies, 2);
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 2);

    // Grids past either end of the bar wrap round.
    for (const auto& [asked, held] : {std::pair{5, 0}, std::pair{-1, 4}}) {
        const int replies = m_nSelectReplies;
        bar.OnScrollEvent(asked);
        ASSERT_TRUE(Until([&] { return m_nSelectReplies == replies + 1; })) << asked;
        EXPECT_EQ(ItemBagLogic::SelectedGridId(), held) << asked;
        Settle(3);
    }

    // A refused selection leaves the highlight where it was.
    Network::Item::GameMsg_S2C_Item_Selected_Slot_Suc refused;
    refused.m_ErrorCode = 17;
    refused.m_GridId = 1;
    Network::NetMsgMap::DispatchNetMsg(refused);
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 4);
    EXPECT_TRUE(Highlighted(4));
    EXPECT_FALSE(Highlighted(1));
}

TEST_F(WorldShortcutWnd, TheBarFollowsTheMainRolesShortcutChangesAndTheBagWindowsRow) {
    UI_World_Shortcut_Role& bar = Bar();
    const std::int64_t self = PlayerLogic::GetMainPlayerID();
    Network::Item::ItemMsgInfo bow, arrowsElsewhere;
    bow.m_BagId = Common::ItemBagType::ShortCut;
    bow.m_nGridId = 0;
    arrowsElsewhere.m_BagId = Common::ItemBagType::Item;
    arrowsElsewhere.m_nGridId = 1;
    struct Case {
        const char* m_name;
        std::int64_t m_roleId;
        bool m_bList;
        bool m_bRedraws;
    };
    for (const Case& c : {Case{"own role", self, true, true}, Case{"another role", self + 1, true, false},
                          Case{"no list", self, false, false}}) {
        SCOPED_TRACE(c.m_name);
        Slot(0).DestroyItem();
        Slot(1).DestroyItem();
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = c.m_roleId;
        if (c.m_bList) change.m_ItemList = std::vector{bow, arrowsElsewhere};
        bar.OnMsgItemChange(change);
        // The slot shows what the bag holds, not the message's copy.
        EXPECT_EQ(Slot(0).CurItemMsgInfo(), c.m_bRedraws ? ItemBagLogic::GetBagItem(Common::ItemBagType::ShortCut,
                                                                                    Common::BagTabType::BAG_DEFAULT, 0)
                                                         : nullptr);
        EXPECT_EQ(Slot(1).CurItemMsgInfo(), nullptr) << "a stack of another bag is not the bar's";
    }
    EXPECT_TRUE(Logged("List<ItemMsgInfo> can not be null"));

    // A change of loaded ammunition redraws the stack's slot only when it lies in the bar.
    for (auto* stack : {&arrowsElsewhere, &bow}) {
        Common::Messenger<Network::Item::ItemMsgInfo*>::Broadcast(Common::MessengerEventDef::PLAYER_CHANGE_AMMO, stack);
        EXPECT_EQ(Slot(0).CurItemMsgInfo() != nullptr, stack == &bow);
    }
    EXPECT_EQ(Slot(0).CurItemMsgInfo()->m_ItemId, kBow);

    // The bag window's shortcut row carries each redraw of its cells over to the bar.
    Build(R"(<scene>
      <object name="BagRow" layer="4"><RectTransform/>
        <UI_Itembag_ShortcutItem m_SpecifyItem="BagRow/Item"/>
        <object name="Item"><RectTransform/><UI_Specify_Item m_Icon="BagRow/Item/Icon"/>
          <object name="Icon"><RectTransform/><Image/></object>
        </object>
      </object>
    </scene>)");
    auto& row = *m_runtime->Scenes().Active().FindRoot("BagRow")->GetComponent<UIStructure::UI_Itembag_ShortcutItem>();
    row.InitItem(3, false, false, {}, nullptr, {}, {});
    const auto arrows = ItemBagLogic::GetBagItem(Common::ItemBagType::ShortCut, Common::BagTabType::BAG_DEFAULT, 1);
    ASSERT_NE(arrows, nullptr);
    row.RefreshItem(arrows);
    EXPECT_EQ(Slot(3).CurItemMsgInfo(), arrows);
    EXPECT_TRUE(Shown("Shortcut/Slot3/Default"));
}

TEST_F(WorldShortcutWnd, TheHudIsReachableOnlyOnceItsFirstFrameHasPassed) {
    UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_shortcut);
    EXPECT_EQ(UI_World_Shortcut_Wnd::Instance(), nullptr);
    for (int grid = 0; grid < 5; ++grid) EXPECT_EQ(Slot(grid).CurItemMsgInfo(), nullptr) << "emptied at hide";

    UIStructure::UITaskHost::Instance()->StartTask(
        UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_shortcut, std::any{}));
    ASSERT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIStructure::UIFlag::ui_shortcut));
    EXPECT_EQ(UI_World_Shortcut_Wnd::Instance(), nullptr) << "a ready ring asked for now is dropped";
    EXPECT_EQ(Slot(0).CurItemMsgInfo()->m_ItemId, kBow) << "the first step drew the bar already";
    Frames(2);
    EXPECT_EQ(UI_World_Shortcut_Wnd::Instance(), m_hud);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
