// The HUD's operate tips and auxiliary widgets: the held-item hint by the kind of item held, the pulsing alert
// frame, the self-hiding holder, the ammunition panel, the eating bar and the membership row.
#include <gtest/gtest.h>

#include <string>

#include "core/common/enum_names.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "hud_fx_fixture.h"
#include "player/item/player_item.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/hud/tips/ui_person_name_vip_icon.h"
#include "windows/hud/tips/ui_world_shortcut_aux_widgets.h"
#include "windows/hud/tips/ui_world_shortcut_operate_tip.h"

namespace Korvane::Qev::Tests {
namespace {

using Network::Item::ItemMsgInfo;
using UIStructure::ItemUseTip;
using UIStructure::UI_World_Shortcut_OperateTip;
using UIStructure::UI_World_Shortcut_OperateTip_ItenUseItem;

constexpr std::int32_t kKettle = 405, kBread = 301, kPickaxe = 401;
constexpr std::int32_t kBigPack = 723;  // a container of 12 grids

class HudTips : public HudFight {
protected:
    void SetUp() override {
        HudFight::SetUp();
        // The hint test compares the label with a text looked up in this table, so the table has
        // to be loaded before a test body runs.
        Data::Tips::SystemTips::LoadTips();
    }
    // The unique id is simply the item id, so two stacks of one kind share it. The loaded count is
    // what tells an empty kettle (0) from a filled one (3).
    static ItemMsgInfo Stack(std::int32_t itemId, std::uint16_t loaded = 0) {
        ItemMsgInfo stack;
        stack.m_ItemUId = itemId, stack.m_ItemId = itemId, stack.m_nCount = 1;
        stack.m_BagId = Common::ItemBagType::ShortCut, stack.m_nGridId = 1, stack.m_ArmsNum = loaded;
        return stack;
    }
    /// Holds the stack and tells the HUD, as a change of the held item does.
    void Hold(const ItemMsgInfo& stack) {
        // Only the item in use is set; the stack is not put into the bag data. A test that needs
        // the bag to hold something must fill it itself.
        m_player->RoleItem()->SetUsingItem(stack);
        // The first call comes before InitOperate and the last after ReleaseOperate, when the hint
        // is not listening, so the broadcast must not insist on a listener.
        Common::Messenger<>::Broadcast(Common::MessengerEventDef::PLAYER_CHANGE_USINGITEM,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
    // Gives an empty string both for a hidden tip and for one without a sprite. Activity is tested
    // first, so a sprite left over on a hidden tip does not count.
    static std::string HintSprite(const UI_World_Shortcut_OperateTip_ItenUseItem& tip) {
        const Engine::Image* image = tip.m_TipsImage.Get();
        return tip.IsActive() && image->GetSprite() ? image->GetSprite()->SpriteName() : "";
    }
    template <class T>
    T& Show(std::string_view path) {
        Object(path).SetActive(true);
        return Part<T>(path);
    }
};

TEST_F(HudTips, TheHintTellsWhatTheHeldItemDoesOnlyWhileListening) {
    auto& operate = Part<UI_World_Shortcut_OperateTip>("ui_shortcut/OperateTip");
    auto& tip = *operate.m_ItemUseTip.Get();
    EXPECT_FALSE(tip.IsActive());
    EXPECT_FALSE(operate.m_InMiniGameTeam->ActiveSelf());
    EXPECT_FALSE(operate.m_objMiniGameDeath->ActiveSelf());

    Hold(Stack(kBread));
    EXPECT_FALSE(tip.IsActive()) << "nothing listens before InitOperate";

    operate.InitOperate();
    const auto* pistol = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(FightStage::kPistol);
    ASSERT_NE(pistol, nullptr);
    // The pistol must stay last: the checks after the loop read the label that its missing
    // ammunition leaves behind. Bread after the filled kettle also shows that a hint returns after
    // None.
    const struct {
        const char* name;
        ItemMsgInfo stack;
        ItemUseTip tip;
    } cases[] = {
        {"empty kettle", Stack(kKettle), ItemUseTip::PickUpWater},
        {"filled kettle", Stack(kKettle, 3), ItemUseTip::None},
        {"bread", Stack(kBread), ItemUseTip::EatFood},
        {"pickaxe", Stack(kPickaxe), ItemUseTip::None},
        {"pistol, no ammunition anywhere", Stack(FightStage::kPistol), ItemUseTip::LessAmmo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.stack);
        EXPECT_EQ(tip.CurTip(), c.tip);
        // The number of the tip is the ending of its sprite's name, so renumbering the enum also
        // changes which picture is expected.
        EXPECT_EQ(HintSprite(tip),
                  c.tip == ItemUseTip::None ? "" : "t_ui_tishi_wupin" + std::to_string(static_cast<int>(c.tip)));
    }
    // Without ammunition the hint names the kind it lacks.
    const Engine::Text& lacking = *tip.m_textAmmoType.Get();
    EXPECT_TRUE(lacking.GetGameObject().ActiveSelf());
    EXPECT_EQ(lacking.GetText(),
              Data::Tips::SystemTips::GetTipsContent("Item_AmmoType_" + Common::ToString(pistol->AmmoType)));
    // If the lookup handed back its key, both sides of the comparison above would match; this
    // check rules that out.
    EXPECT_EQ(lacking.GetText().find("Item_AmmoType_"), std::string::npos) << "no raw key";

    // Once a stack of that kind lies in the bag (which is searched through an equipped container), the next change
    // shows it.
    ItemMsgInfo pack;
    pack.m_ItemUId = 9000, pack.m_ItemId = kBigPack, pack.m_nCount = 1, pack.m_IsEquip = true;
    // The container's grid number is the type of the bag it opens, here Item, which is the bag the
    // ammunition is put in.
    pack.m_BagId = Common::ItemBagType::Bag, pack.m_nGridId = static_cast<std::int32_t>(Common::ItemBagType::Item);
    m_player->RoleItem()->BagMap()[pack.m_nGridId] = pack;
    ItemMsgInfo ammo;
    ammo.m_ItemUId = 9001, ammo.m_ItemId = pistol->InistailBullet, ammo.m_nCount = 40;
    ammo.m_BagId = Common::ItemBagType::Item, ammo.m_nGridId = 0;
    // The container goes into the bag logic as well as into the player's own map above. The hint
    // is only checked after the following Hold, which announces the change.
    Logic::ItemBag::ItemBagLogic::Serialize(std::vector<ItemMsgInfo>{pack, ammo}, 0);
    Hold(Stack(FightStage::kPistol));
    // The pistol is as unloaded as in the last case, so the move from LessAmmo to AmmoInfo comes
    // from the bag alone.
    EXPECT_EQ(tip.CurTip(), ItemUseTip::AmmoInfo);
    EXPECT_EQ(HintSprite(tip), "t_ui_tishi_wupin8");
    EXPECT_TRUE(tip.m_AmmoItem->GetGameObject().ActiveSelf());
    EXPECT_EQ(tip.m_AmmoItem->CurItemMsgInfo()->m_ItemId, pistol->InistailBullet);
    EXPECT_FALSE(lacking.GetGameObject().ActiveSelf());

    operate.ReleaseOperate();
    EXPECT_FALSE(tip.IsActive());
    EXPECT_FALSE(tip.m_AmmoItem->GetGameObject().ActiveSelf());
    // An empty kettle did raise a hint while listening, so a tip that stays hidden here shows that
    // the listener is gone.
    Hold(Stack(kKettle));
    EXPECT_FALSE(tip.IsActive()) << "released: no more hints";
    // The bag data is static and not owned by the fixture object, so the container and rounds are
    // cleared here to keep them from other tests.
    Logic::ItemBag::ItemBagLogic::DestroyAllData();
}

TEST_F(HudTips, TheAlertFramePulsesBetweenItsAlphasWithoutEnd) {
    auto& alert = Show<UIStructure::UI_World_Shortcut_BrakkaErrorTips>("ui_shortcut/AlertFrame");
    alert.m_nAlphaFrom = 0, alert.m_nAlphaTo = 1, alert.m_nTimeLen = 0.5f;
    Engine::CanvasGroup& group = *alert.m_cgRedRect.Get();
    // One way takes 0.5 s, so a full cycle is 1 s: halfway up at 0.25, the peak at 0.5, halfway
    // down at 0.75 and back to 0 at 1.0. The last two samples show the second cycle.
    const struct {
        float at, alpha;
    } samples[] = {{0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1.0f, 0}, {1.25f, 0.5f}, {1.5f, 1}};
    float elapsed = 0;
    for (const auto& s : samples) {
        // Sample times count from the start, so only the difference is run, 0.25 s each. At a
        // steady 2 alpha per second, the tolerance of 0.1 allows about 0.05 s of frame rounding.
        Frames(FramesIn(s.at - elapsed));
        elapsed = s.at;
        EXPECT_NEAR(group.Alpha(), s.alpha, 0.1f) << s.at;
    }
}

TEST_F(HudTips, TheHolderHidesFiveSecondsAfterEachShowing) {
    Engine::GameObject& holder = Object("ui_shortcut/ExtraTips");
    holder.SetActive(true);
    Frames(FramesIn(3));
    // No frame runs between hiding and showing, so the restart cannot depend on an update seeing
    // the holder hidden. Without it the holder would go at 5 s, yet it must still show 7.5 s after
    // the first showing.
    holder.SetActive(false);
    holder.SetActive(true);  // shown again: the five seconds start over
    Frames(FramesIn(4.5f));
    EXPECT_TRUE(holder.ActiveSelf());
    Frames(FramesIn(1));
    EXPECT_FALSE(holder.ActiveSelf());
}

TEST_F(HudTips, TheAmmunitionPanelNamesTheRoundsAndPulsesWhenTheCountDrops) {
    auto& panel = Part<UIStructure::UI_World_Shortcut_Weapon>("ui_shortcut/WeaponPanel");
    const auto* pistol = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(FightStage::kPistol);
    ASSERT_NE(pistol, nullptr);
    ItemMsgInfo stack = Stack(FightStage::kPistol, 30);
    stack.m_ArmsItemId = pistol->InistailBullet;
    panel.RefershItem(&stack, 30, false);
    EXPECT_TRUE(panel.m_WeaponArea->ActiveSelf());
    EXPECT_EQ(panel.m_AmmoName->GetText(), Data::StaticData::ItemMgr().GetItemById(pistol->InistailBullet)->ItemName);
    EXPECT_EQ(panel.m_CurAmmoCount->GetText(), "30");
    EXPECT_EQ(panel.m_MaxAmmoCount->GetText(), "30");
    EXPECT_FALSE(panel.IsTween()) << "a new kind of round is no drop";

    // The kind of round stays the same and only the count falls, from 30 to 29, which is what
    // starts the pulse.
    stack.m_ArmsNum = 29;
    panel.RefershItem(&stack, 30, true);
    EXPECT_TRUE(panel.IsTween());
    EXPECT_TRUE(panel.m_tweenColorCurAmmo->IsPlaying());
    EXPECT_EQ(panel.m_CurAmmoCount->GetText(), "29");
    // With the last argument true the maximum shows a fixed sign in place of the 30 passed in.
    EXPECT_EQ(panel.m_MaxAmmoCount->GetText(), "\xe2\x88\x9e");
    // The panel is stepped by hand with no frames in between, so the pulse must end after more
    // than 0.7 s and by about 0.8 s.
    panel.OnUpdate(0.7f);
    EXPECT_TRUE(panel.IsTween());
    panel.OnUpdate(0.1f);
    EXPECT_FALSE(panel.IsTween());
    EXPECT_FALSE(panel.m_tweenColorCurAmmo->IsPlaying());

    panel.RefershItem(nullptr, 30, false);
    EXPECT_FALSE(panel.m_WeaponArea->ActiveSelf());
}

TEST_F(HudTips, TheEatingBarEmptiesAndStaysUntilStopped) {
    auto& eat = Part<UIStructure::UI_World_Shortcut_EatProgress>("ui_shortcut/EatProgress");
    EXPECT_FALSE(eat.GetGameObject().ActiveSelf());
    eat.PlayEatProgress(1);
    EXPECT_TRUE(eat.GetGameObject().ActiveSelf());
    Frames(FramesIn(0.5f));
    EXPECT_NEAR(eat.m_pbEat->Value(), 0.5f, 0.05f);
    // This brings the total to 1.5 s, well past the one second asked for. Running out ends the
    // playing but hides nothing; that is left to StopEatProgress.
    Frames(FramesIn(1));
    EXPECT_FALSE(eat.IsPlaying());
    EXPECT_FLOAT_EQ(eat.m_pbEat->Value(), 0);
    EXPECT_TRUE(eat.GetGameObject().ActiveSelf());
    eat.StopEatProgress();
    EXPECT_FALSE(eat.GetGameObject().ActiveSelf());
}

TEST_F(HudTips, TheMembershipRowPoolsItsIconsAndEndsEmpty) {
    auto& row = Part<UIStructure::UI_PersonName_VipIcon>("ui_shortcut/VipIcons");
    for (int i = 0; i < 3; ++i) ASSERT_NE(row.CreateVipIcon(nullptr), nullptr);
    EXPECT_EQ(row.UsingCount(), 3u);
    row.RefreshVipIcon(true, true, 3, true, true);
    EXPECT_EQ(row.UsingCount(), 0u);
    // The three icons are kept for reuse when the refresh takes them out of use, so the free count
    // takes over the whole using count.
    EXPECT_EQ(row.FreeCount(), 3u);
    EXPECT_FLOAT_EQ(row.UseWeight(), 0);
    EXPECT_FLOAT_EQ(row.UseHeight(), 0);
    // A freed icon is taken again before a new one is made.
    row.CreateVipIcon(nullptr);
    // Taking one of the three free icons leaves two; making a new one would have left three.
    EXPECT_EQ(row.FreeCount(), 2u);
    // One icon is in use and two are free at this point, so the release has to empty both groups
    // for the sum to be zero.
    row.ReleaseSprite();
    EXPECT_EQ(row.UsingCount() + row.FreeCount(), 0u);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
