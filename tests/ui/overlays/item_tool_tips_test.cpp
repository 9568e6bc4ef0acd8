/*
 * Checks the item tooltip panel: its texts and colours, its place beside a slot, which action
 * buttons it offers, when it hides and how it holds the icon atlas. The fixture builds the panel
 * and a slot rectangle once per test; helpers then make the item row, the stack and the callbacks
 * that a ShowTips call needs. Callbacks only append to a log string, so a test can tell which
 * action ran and how often. Taps, held touches and the hide delay are played out in frames of 0.1
 * s. The atlas loader is a shared instance, so the reference counts seen here include whatever
 * else holds the same atlas.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/time.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/overlays/overlay_fixture.h"
#include "ui/overlays/tool_tips_mgr.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Common::ItemBagType;
using Network::Item::ItemMsgInfo;

/// Ten frames a second: every step is 0.1 s.
constexpr int FPS = 10;

// The panel is 40 x 30, on a canvas whose origin is the screen centre; its blocker covers the screen behind it.
constexpr std::string_view PANEL = R"(<scene>
  <style name="centre"><RectTransform m_AnchorMin="0.5 0.5" m_AnchorMax="0.5 0.5" m_Pivot="0.5 0.5"/></style>
  <object name="ItemTips">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Canvas/>
    <ItemToolTipsMgr m_ItemIcon="ItemTips/Panel/Icon" m_ItemName="ItemTips/Panel/Name" m_ItemType="ItemTips/Panel/Type"
                     m_ItemInfoTxt="ItemTips/Panel/Info" m_SplitBtn="ItemTips/Panel/Split"
                     m_DestoryBtn="ItemTips/Panel/Destroy" m_MainFuncBtn="ItemTips/Panel/Main"
                     m_MainBtnTxt="ItemTips/Panel/Main/Label" m_PosTrans="ItemTips/Panel" m_CanvasTran="ItemTips"
                     m_Canvas="ItemTips" m_BlockObj="ItemTips/Block"/>
    <object name="Block"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#00000040"/></object>
    <object name="Panel">
      <RectTransform style="centre" m_SizeDelta="40 30"/><Image/>
      <object name="Icon"><RectTransform style="centre" m_SizeDelta="8 8"/><Image/></object>
      <object name="Name"><RectTransform style="centre"/><Text m_Outline="true" m_RaycastTarget="false"/></object>
      <object name="Type"><RectTransform style="centre"/><Text m_RaycastTarget="false"/></object>
      <object name="Info"><RectTransform style="centre"/><Text m_FontSize="4" m_RaycastTarget="false"/></object>
      <object name="Split"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_SizeDelta="12 8"/><Image/><Button/></object>
      <object name="Destroy"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="14 0" m_SizeDelta="12 8"/><Image/><Button/></object>
      <object name="Main"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="28 0" m_SizeDelta="12 8"/><Image/><Button/>
        <object name="Label"><RectTransform/><Text m_RaycastTarget="false"/></object></object>
    </object>
  </object>
</scene>)";

// Quality 2 has to match the UI_ItemQuityColor_2 text that SetUp parses. The two flags are what
// the split and destroy buttons depend on.
Data::Item::ItemInfo Row(bool canAppend, bool canDel) {
    Data::Item::ItemInfo row;
    row.ItemId = 301;
    row.ItemName = "Bread";
    row.Quality = 2;
    row.SubTypeName = "Food";
    row.CanAppend = canAppend;
    row.CanDel = canDel;
    row.AtlasName = "atlas_panel_test";
    return row;
}

class ItemToolTipsTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        if (IsSkipped()) return;
        Engine::Time::SetTargetFrameRate(FPS);
        // The item name replaces {#0}, so "Bread" at quality 2 becomes
        // "<color=#4fc04f>Bread</color>".
        Data::Tips::SystemTips::ParseTips("UI_ItemQuityColor_2=<color=#4fc04f>{#0}</color>\n");
        m_panel = Build(PANEL).GetComponent<ItemToolTipsMgr>();
        m_slot = &MakeRect("slot", {150, 40}, {170, 60});
        Frames();
    }
    void TearDown() override {
        Engine::Time::SetTargetFrameRate(0);
        OverlayTest::TearDown();
    }
    // Passes on the row's address, so the tests keep the row in a local variable for as long as
    // the panel is up.
    ItemSlotView Slot(const Data::Item::ItemInfo* row) { return {m_slot, m_canvas, row}; }
    // Builds the data for a stack with all three actions set, so a button that stays hidden is
    // hidden by the panel's rules and not for want of a callback.
    ItemToolTipsData BagItem(const Data::Item::ItemInfo* row, ItemMsgInfo stack) {
        auto note = [this](const char* what) {
            // Each callback takes a fresh number from m_nKeys, so no two made by one fixture share
            // a key. Only that difference counts: split and main are created as arguments of one
            // call, in no fixed order.
            return ItemToolTipsData::BagItemCallback::Keyed(this, m_nKeys++,
                                                            [this, what](UI_Itembag_Item*) { m_log += what; });
        };
        auto destroy = ItemToolTipsData::StackCallback::Keyed(
            this, m_nKeys++, [this](ItemMsgInfo s) { m_log += "destroy " + std::to_string(s.m_ItemUId) + ";"; });
        return ItemToolTipsData(Slot(row), m_bagItem, stack, note("split;"), destroy, note("main;"));
    }
    bool Shown(const Engine::Ref<Engine::Button>& b) const { return b->GetGameObject().ActiveSelf(); }
    bool PanelShown() const { return m_panel->GetGameObject().ActiveSelf(); }
    // The unique id 42 is what the destroy callback logs, while 301 repeats the item id of Row.
    static ItemMsgInfo Stack(ItemBagType bag, bool equipped = false) {
        ItemMsgInfo s;
        s.m_ItemUId = 42;
        s.m_BagId = bag;
        s.m_ItemId = 301;
        s.m_nCount = 3;
        s.m_IsEquip = equipped;
        return s;
    }

    ItemToolTipsMgr* m_panel = nullptr;
    Engine::RectTransform* m_slot = nullptr;
    UI_Itembag_Item* m_bagItem = reinterpret_cast<UI_Itembag_Item*>(this);  // handed back, never read
    // Entries end in a semicolon and are never cleared within a test, so an action that ran twice
    // would show as "destroy 42;destroy 42;".
    std::string m_log;
    std::uintptr_t m_nKeys = 0;
};

TEST_F(ItemToolTipsTest, ShowsTheNameInItsQualityColourAndPlacesThePanelBesideTheSlot) {
    const auto row = Row(true, true);
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(m_panel->m_ItemName->GetText(), "<color=#4fc04f>Bread</color>");
    EXPECT_EQ(m_panel->m_ItemName->OutlineColor(), ItemToolTipsMgr::GetNameOutLineColor(2));
    EXPECT_EQ(m_panel->m_ItemType->GetText(), "Food");
    // The slot's pivot (150, 40) is (50, -10) from the screen centre. Left of it, the panel's centre would be at
    // 50 - 20 - 50 = -20, and by the side rule this screen is too narrow for that, so it would open to the right,
    // at 50 + 20 + 50 = 120, past the canvas edge at 100: it stays on the left. Its top is 50 above the slot.
    EXPECT_EQ(m_panel->m_PosTrans->AnchoredPosition(), (Engine::Vec2{50 - 20 - 50, -10 - 15 + 50}));
    // The slot is now 85 right of the centre. Opening to the right would put the panel's centre at
    // 155, again past the edge at 100, so it stays on the left at 85 - 20 - 50 = 15. The height is
    // unchanged: -10 - 15 + 50 = 25.
    m_slot->SetAnchoredPosition({185, 40});
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    EXPECT_EQ(m_panel->m_PosTrans->AnchoredPosition(), (Engine::Vec2{85 - 20 - 50, 25}));
    // Without actions nothing is offered.
    EXPECT_FALSE(Shown(m_panel->m_SplitBtn));
    EXPECT_FALSE(Shown(m_panel->m_DestoryBtn));
    EXPECT_FALSE(Shown(m_panel->m_MainFuncBtn));
    EXPECT_EQ(ItemToolTipsMgr::GetNameOutLineColor(0), ItemToolTipsMgr::GetNameOutLineColor(9));
}

TEST_F(ItemToolTipsTest, ActionsFollowTheRowAndWhereTheStackLies) {
    // Split follows canAppend alone; destroy needs canDel and a stack that is not equipped. The
    // main button depends on the bag: use for Props, put on for Cloth, take off for Equip. An
    // empty label means that the button must be hidden, as for Bag.
    const struct {
        bool canAppend, canDel;
        ItemBagType bag;
        bool equipped;
        bool split, destroy;
        const char* main;
    } cases[] = {
        {true, true, ItemBagType::Bag, false, true, true, ""},
        {true, true, ItemBagType::Bag, true, true, false, ""},  // worn from the bag: never destroyed
        {false, true, ItemBagType::Props, false, false, true, "使用"},
        {true, false, ItemBagType::Cloth, false, true, false, "装备"},
        {false, false, ItemBagType::Equip, true, false, false, "卸下"},
    };
    for (const auto& c : cases) {
        const auto row = Row(c.canAppend, c.canDel);
        m_panel->ShowTip(BagItem(&row, Stack(c.bag, c.equipped)));
        // Names the failing case by its bag number; the two Bag cases share one and differ only in
        // the equipped flag.
        SCOPED_TRACE(int(c.bag));
        EXPECT_EQ(Shown(m_panel->m_SplitBtn), c.split);
        EXPECT_EQ(Shown(m_panel->m_DestoryBtn), c.destroy);
        EXPECT_EQ(Shown(m_panel->m_MainFuncBtn), *c.main != 0);
        if (*c.main) {
            EXPECT_EQ(m_panel->m_MainBtnTxt->GetText(), c.main);
        }
        // Every case starts from a hidden panel, and the panel is down before this pass's row goes
        // out of scope.
        m_panel->HideTip();
    }
}

TEST_F(ItemToolTipsTest, AnActionRunsOnceAndHidesThePanel) {
    const auto row = Row(true, true);
    ItemToolTipsMgr::ShowTips(BagItem(&row, Stack(ItemBagType::Bag)));
    Frames();
    TapOn(m_panel->m_DestoryBtn->GetGameObject());
    // The callback got the stack itself, as its id 42 shows, and no other action was logged.
    EXPECT_EQ(m_log, "destroy 42;");
    EXPECT_FALSE(PanelShown());

    ItemToolTipsMgr::ShowTips(BagItem(&row, Stack(ItemBagType::Bag)));
    Frames();
    // Screen coordinates. The centre is (100, 50) and the panel's centre lies (-20, 25) from it,
    // so the panel covers x 60 to 100 and y 60 to 90, well away from this point.
    Tap({5, 5});  // a press beside the panel lands on the blocker
    EXPECT_FALSE(PanelShown());
    // Unchanged since the first half: closing by the blocker runs no action.
    EXPECT_EQ(m_log, "destroy 42;");
}

TEST_F(ItemToolTipsTest, ItHidesFiveSecondsAfterTheLastReleaseOnIt) {
    const auto row = Row(true, true);
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    // 4.8 s, just short of the five-second limit.
    Frames(48);
    EXPECT_TRUE(PanelShown());
    // A finger held on the panel keeps it.
    const Engine::Vec2 panel = CentreOf(m_panel->m_PosTrans->GetGameObject());
    Engine::TouchInput::Press(0, panel);
    // Ten seconds held. Had the first countdown gone on, the panel would have vanished 0.2 s into
    // the press.
    Frames(100);
    EXPECT_TRUE(PanelShown());
    Engine::TouchInput::Release(0, panel);
    // The release starts a full new wait: still up after 4.8 s, gone by 5.2 s.
    Frames(48);
    EXPECT_TRUE(PanelShown());
    Frames(4);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(m_panel->IsWaitingHide());
}

TEST_F(ItemToolTipsTest, ShowingAgainGivesBackThePreviousAtlasReference) {
    auto& atlases = Loader::AtlasLoader::Instance().Inner();
    const auto row = Row(true, true);
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    const auto* pack = atlases.GetAssetPack(row.AtlasName);
    ASSERT_NE(pack, nullptr);
    // Both calls name the same atlas. A count of 2 would mean that the second show took a
    // reference without giving back the first.
    EXPECT_EQ(pack->ReferCount(), 1);
    ItemToolTipsMgr::HideTips();
    // Looked up again, since the loader may drop a pack that nobody holds and the old pointer
    // could then dangle. A missing pack and a count of 0 are both accepted.
    pack = atlases.GetAssetPack(row.AtlasName);
    EXPECT_TRUE(!pack || pack->ReferCount() == 0);
    EXPECT_TRUE(m_panel->HeldAtlas().empty());
}

TEST_F(ItemToolTipsTest, TheIconIsCutFromTheItemsAtlasAndGivenBackWithIt) {
    const std::string atlasDir = Engine::Paths::AppDir() + "/" + Loader::AssetBundleDir::BUNDLE_PATH_ATLAS;
    // The file name is appended without a separator, so the bundle path has to end in a slash.
    // Without the packed atlas the test is skipped, not failed.
    if (!std::filesystem::exists(atlasDir + "atlas_items.template")) GTEST_SKIP() << "no packed icon atlas";
    Loader::AtlasLoader::Instance().InitAtlasLoader(atlasDir);
    auto row = Row(true, true);
    row.AtlasName = "atlas_items";
    row.IconName = "icon_301";
    // Runs frames until the panel has an icon, and returns at once if it already has one. The
    // first three passes don't sleep; later ones wait 1 ms each to give loading real time, about 3
    // s at most. If no icon comes by then the result is null and the caller's assertion fails.
    const auto shown = [this] {
        for (int i = 0; i < 3000 && !m_panel->IconSprite(); ++i) {
            Frames();
            if (i > 2) usleep(1000);
        }
        return m_panel->IconSprite();
    };
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    const Engine::Sprite* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SpriteName(), "icon_301");
    EXPECT_EQ(m_panel->m_ItemIcon->GetSprite(), first);
    // Showing again cuts a new icon in place of the old one, on the one atlas reference.
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(Slot(&row)));
    // Not compared with first: that sprite has been replaced and may be gone, and a new one could
    // even have the same address.
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(m_panel->m_ItemIcon->GetSprite(), m_panel->IconSprite());
    EXPECT_EQ(Loader::AtlasLoader::Instance().Inner().GetAssetPack("atlas_items")->ReferCount(), 1);
    ItemToolTipsMgr::HideTips();
    EXPECT_EQ(m_panel->IconSprite(), nullptr);
    // The image must let go of the sprite together with the panel, or it would still point at an
    // icon that was given back.
    EXPECT_EQ(m_panel->m_ItemIcon->GetSprite(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
