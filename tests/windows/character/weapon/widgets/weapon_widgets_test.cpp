// The shared weapon widgets on a small layout of their own with the packed theme and list item: the value bar
// and its preview, the cost slot against the bag, the expandable weapon list and its pool, the star row, and the
// page count every paged panel uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/scene_file.h"
#include "net/messages/item_messages.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/character/weapon/weapon_record.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"
#include "windows/character/weapon/widgets/weapon_paging.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::View::Weapon {
namespace {

// Pages and entries count from zero, and PageCount is a rounded-up division that never drops below
// one. With nine entries to a page, 9 still fits on one page and 10 needs a second; a count of 0
// or even -3 gives one page, so a panel with nothing to show still has a page to stand on.
TEST(WeaponPaging, PagesRoundUpAndAnEmptyListHasOnePage) {
    const struct {
        std::int32_t count, pages;
    } cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}, {-3, 1}};
    for (const auto& [count, pages] : cases) EXPECT_EQ(PageCount(count, 9), pages) << count;
    // Index 8 is the last entry of page 0, so index 9 opens page 1. The pair pins both sides of
    // that border.
    EXPECT_TRUE(IsOnPage(9, 1, 9));
    EXPECT_FALSE(IsOnPage(8, 1, 9));
    // Entry 3 of page 2 lies after two full pages: 2 * 9 + 3 = 21.
    EXPECT_EQ(PageEntryIndex(2, 9, 3), 21);
}

// The tests reach objects by their path from the root W, and the widgets' own fields name their
// parts the same way, so renaming an object means changing both. Several figures here are expected
// values further down: the bar's width of 200, the list's closed size of 110 by 500, the two stars
// of Pick and its two name colours. The list item is not laid out here but taken from the template
// ui_weapon_list_item.
constexpr const char* kLayout = R"(<scene>
  <include file="Scenes/ui_styles.xml"/>
  <object name="W" layer="4">
    <RectTransform style="stretch"/>
    <Canvas style="window" m_SortingOrder="300"/>
    <object name="Bar">
      <RectTransform m_AnchorMin="0.5 0.5" m_AnchorMax="0.5 0.5" m_Pivot="0.5 0.5" m_SizeDelta="200 20"/>
      <UI_WeaponClutivate_Bar m_BarImg="W/Bar/Fill" m_BarSize="W/Bar" m_BarTxt="W/Bar/Txt" m_TempBarImg="W/Bar/Temp" m_TempBarTxt="W/Bar/TempTxt"/>
      <object name="Temp" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 1" m_Pivot="0 0.5" m_SizeDelta="0 0"/><Image/></object>
      <object name="Fill"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 1" m_Pivot="0 0.5" m_SizeDelta="0 0"/><Image/></object>
      <object name="Txt"><RectTransform style="stretch"/><Text style="small"/></object>
      <object name="TempTxt" active="false"><RectTransform style="stretch"/><Text style="small"/></object>
    </object>
    <object name="Slot">
      <RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_SizeDelta="80 80"/>
      <UI_WeaponClutivate_Item m_Icon="W/Slot/Icon" m_ItemNumTxt="W/Slot/Count" m_HasTips="false"/>
      <object name="Icon"><RectTransform style="stretch"/><Image/></object>
      <object name="Count"><RectTransform style="stretch"/><Text style="small"/></object>
    </object>
    <object name="List">
      <RectTransform m_AnchorMin="0 1" m_AnchorMax="0 1" m_Pivot="0 1" m_SizeDelta="110 500"/>
      <UI_WeaponClutivate_OpenList m_OpenListBtn="W/List/Open" m_OpenBtnTxt="W/List/Open/Label" m_ScrollRect="W/List/View"
          m_TogGroup="W/List/View/Content" m_ListBgRect="W/List" m_ItemGrid="W/List/View/Content"
          m_ItemParent="W/List/View/Content" m_ItemTemplate="ui_weapon_list_item" m_Canvas="W"/>
      <object name="View">
        <RectTransform style="stretch"/>
        <RectMask/>
        <Image m_Color="#00000000"/>
        <ScrollRect m_Content="W/List/View/Content" m_Vertical="true" m_Horizontal="false"/>
        <object name="Content">
          <RectTransform m_AnchorMin="0 1" m_AnchorMax="1 1" m_Pivot="0.5 1" m_SizeDelta="0 0"/>
          <GridLayoutGroup m_CellSize="92 108" m_Columns="1"/>
          <ToggleGroup m_AllowSwitchOff="true"/>
        </object>
      </object>
      <object name="Open"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 1" m_SizeDelta="110 40"/><Image style="button"/><Button/>
        <object name="Label"><RectTransform style="stretch"/><Text style="button_label" m_Text="展开全部"/></object>
      </object>
    </object>
    <object name="Pick">
      <RectTransform m_AnchorMin="1 0" m_AnchorMax="1 0" m_Pivot="1 0" m_SizeDelta="90 110"/>
      <Toggle m_IsOn="false"/>
      <UI_WeaponClutivate_SelectItem m_Icon="W/Pick/Has/Icon" m_ItemNameTxt="W/Pick/Name" m_selfToggle="W/Pick"
          m_weaponStar="W/Pick/Has/Stars" m_NullObj="W/Pick/Empty" m_HasItemObj="W/Pick/Has"
          m_selectColor="#F6C945" m_normalColor="#B8C2D6"/>
      <object name="Empty"><RectTransform style="stretch"/><Image/></object>
      <object name="Has" active="false"><RectTransform style="stretch"/>
        <object name="Icon"><RectTransform style="stretch"/><Image/></object>
        <object name="Stars"><RectTransform style="stretch"/>
          <UI_WeaponClutivate_Star m_StarList="W/Pick/Has/Stars/S1;W/Pick/Has/Stars/S2"/>
          <object name="S1"><RectTransform m_SizeDelta="10 10"/><Image m_Sprite="ui_star"/></object>
          <object name="S2"><RectTransform m_SizeDelta="10 10"/><Image m_Sprite="ui_star"/></object>
        </object>
      </object>
      <object name="Name"><RectTransform style="stretch"/><Text style="small"/></object>
    </object>
    <object name="Skill">
      <RectTransform m_AnchorMin="1 1" m_AnchorMax="1 1" m_Pivot="1 1" m_SizeDelta="80 100"/>
      <UI_WeaponClutivate_SkillIcon m_SkillIcon="W/Skill/Icon" m_NameTxt="W/Skill/Name" m_UnlcokPreTxt="W/Skill/Need" m_LockPart="W/Skill/Lock"/>
      <object name="Icon"><RectTransform style="stretch"/><Image/></object>
      <object name="Lock" active="false"><RectTransform style="stretch"/><Image m_Sprite="ui_lock"/></object>
      <object name="Name"><RectTransform style="stretch"/><Text style="small"/></object>
      <object name="Need"><RectTransform style="stretch"/><Text style="small"/></object>
    </object>
  </object>
</scene>)";

// Builds kLayout in the active scene and binds a real bag logic to a message observer, so item
// counts reach the widgets by the same route as a server message. It also owns the weapon records,
// since the widgets are handed plain pointers to them, and collects the selection calls of the
// list.
class WeaponWidgetsTest : public Tests::WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the runtime is used.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        const auto doc = Engine::SceneFile::Parse(kLayout, "weapon_widgets.scene", error);
        ASSERT_TRUE(doc) << error;
        // Parsing and building report through the same error string, which is why each assertion
        // prints it: a typing mistake in kLayout shows up here and not as a missing object in some
        // test.
        ASSERT_TRUE(Engine::SceneFile::Build(*doc, m_runtime->Scenes().Active(), error)) << error;
        Frames(2);
        m_bag = Logic::ItemBag::ItemBagLogic::CreateLogic(m_observer);
        // The bag must have its handlers registered and the observer enabled before a test calls
        // Give, which does nothing but dispatch a message.
        m_bag->RegistNetMessage();
        m_observer.Enable();
        MakeMainPlayer(5, 0);
    }
    // Runs even when SetUp stopped early, so it has to cope with an m_bag that was never made;
    // resetting an empty pointer does nothing.
    void TearDown() override {
        // The handlers go before the bag logic they were registered for, so no message can be
        // delivered to a destroyed object.
        m_observer.ClearNetMsgProcessor();
        m_bag.reset();
        // The bag's contents are static data and outlast m_bag. Without this call, the stack given
        // in one test could be counted in the next.
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }
    // The result is dereferenced unchecked, so the path must lead to an object that carries a T.
    template <class T>
    T& Part(std::string_view path) {
        return *At(path).GetComponent<T>();
    }
    // Every call describes the stack with uid 8800 in the item bag, leaving tab and grid at their
    // defaults. That serves a test that needs a single item; a second kind held at the same time
    // would need its own uid and grid.
    static void Give(std::int32_t itemId, std::uint16_t count) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        Network::Item::ItemMsgInfo info;
        info.m_ItemUId = 8800;
        info.m_BagId = Common::ItemBagType::Item;
        info.m_ItemId = itemId;
        info.m_nCount = count;
        change.m_ItemList.emplace().push_back(info);
        Network::NetMsgMap::DispatchNetMsg(change);
    }
    // The record sits behind a unique_ptr, so the returned reference and pointers taken from it
    // stay valid when m_records grows. This is what lets a test call Record several times within
    // one initializer list.
    WeaponCultivate& Record(std::int32_t itemId, std::int64_t uid, std::int32_t stars) {
        return *m_records.emplace_back(Tests::MakeWeaponRecord(itemId, uid, stars));
    }

public:
    // Public because each TEST_F body is a class derived from this one, and C++ does not let a
    // derived class form &WeaponWidgetsTest::OnSelect for a protected member.
    void OnSelect(UI_WeaponClutivate_ListItem& item, bool on) { m_heard.push_back({item.Index(), on}); }

protected:
    // Declared before m_bag, so that it is destroyed after the logic created with it.
    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::ItemBag::ItemBagLogic> m_bag;
    std::vector<std::unique_ptr<WeaponCultivate>> m_records;
    // Entry index and new toggle state of each selection call, oldest first.
    std::vector<std::pair<std::int32_t, bool>> m_heard;
};

// The shown count is the value clamped to 0 and the length of the row: 7 gives 2 and -1 gives 0.
// With the null star asked for, a value of 0 or less shows one star in NULL_STAR_COLOR instead of
// none.
TEST_F(WeaponWidgetsTest, TheStarRowShowsAtMostItsStarsAndAnEmptyRowCanKeepATintedFirstStar) {
    using UIStructure::UI_WeaponClutivate_Star;
    auto& row = Part<UI_WeaponClutivate_Star>("W/Pick/Has/Stars");
    const auto& first = Part<Engine::Image>("W/Pick/Has/Stars/S1");
    struct Case {
        bool nullStar;
        std::int32_t value;
        std::int32_t shown;
        bool tinted;
    };
    // The row has two stars. Cases run in order, so a tinted star must turn white again.
    for (const Case c :
         {Case{false, 7, 2, false}, Case{false, 1, 1, false}, Case{false, -1, 0, false}, Case{true, -1, 1, true},
          Case{true, 0, 1, true}, Case{true, 1, 1, false}, Case{true, 7, 2, false}, Case{true, -3, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "NeedNullStar " << c.nullStar << ", StarNum " << c.value);
        row.SetNeedNullStar(c.nullStar);
        row.SetStarNum(c.value);
        EXPECT_EQ(row.ShownStars(), c.shown);
        EXPECT_EQ(At("W/Pick/Has/Stars/S1").ActiveSelf(), c.shown > 0);
        // The colour is compared only in the null-star cases; the others settle just how many
        // stars are visible.
        if (c.nullStar) {
            EXPECT_EQ(first.GetColor(), c.tinted ? UI_WeaponClutivate_Star::NULL_STAR_COLOR : Engine::Color::White());
        }
    }
}

// The fill is the bar's width times current over maximum, capped at the full width: 5 of 10 gives
// 100, and 15 of 10 stops at 200 while the text still reads 15/10. A maximum of 0 gives an empty
// bar, so the share must not be computed by a bare division.
TEST_F(WeaponWidgetsTest, TheBarFillsToItsShareCappedAtFullAndEmptyWithoutAMaximum) {
    auto& bar = Part<UI_WeaponClutivate_Bar>("W/Bar");
    ASSERT_FLOAT_EQ(bar.MaxWidth(), 200);
    const struct {
        std::int32_t cur, max;
        const char* text;
        float width;
    } cases[] = {{5, 10, "5/10", 100}, {15, 10, "15/10", 200}, {3, 0, "3/0", 0}, {0, 4, "0/4", 0}};
    for (const auto& c : cases) {
        bar.SetMaxValue(c.max);
        bar.SetCurValue(c.cur);
        EXPECT_EQ(TextAt("W/Bar/Txt"), c.text);
        EXPECT_FLOAT_EQ(bar.Width(), c.width) << c.text;
        // Fill is anchored to the bar's bottom and top, so a y of 0 means exactly the bar's
        // height. Setting the width must leave it alone.
        EXPECT_FLOAT_EQ(At("W/Bar/Fill").GetComponent<Engine::RectTransform>()->SizeDelta().y, 0) << "height kept";
    }

    bar.SetMaxValue(10);
    // The preview is filled in while still hidden: 7 of 10 makes 140 of the 200 wide bar. The
    // current value, left at 0 by the last case, plays no part in it.
    bar.SetTempValue(7);
    EXPECT_EQ(TextAt("W/Bar/TempTxt"), "<color=#BA61FF>7</color>/10");
    EXPECT_FLOAT_EQ(bar.TempBarImg()->SizeDelta().x, 140);
    // The two texts lie over the same area, so showing the preview has to hide the normal text,
    // and ending it has to bring that back.
    bar.SetShowTemp(true);
    EXPECT_TRUE(Shown("W/Bar/Temp"));
    EXPECT_TRUE(Shown("W/Bar/TempTxt"));
    EXPECT_FALSE(Shown("W/Bar/Txt"));
    bar.SetShowTemp(false);
    EXPECT_FALSE(Shown("W/Bar/TempTxt"));
    EXPECT_TRUE(Shown("W/Bar/Txt"));
    bar.SetVisable(false);
    EXPECT_FALSE(Shown("W/Bar/Fill"));
    EXPECT_FALSE(Shown("W/Bar/Txt"));
}

// The slot is told only the item and the need; the 3 it displays comes from the bag. Holding
// exactly the need counts as enough, so the same three items are short of 5 and sufficient for 3,
// and the colour of the count follows.
TEST_F(WeaponWidgetsTest, TheCostSlotCountsTheBagAgainstTheNeed) {
    auto& slot = Part<UI_WeaponClutivate_Item>("W/Slot");
    Give(203, 3);
    slot.RefreshItem(203, 5);
    EXPECT_FALSE(slot.Enough());
    EXPECT_EQ(TextAt("W/Slot/Count"), "<color=#DB2828>3</color>/5");
    slot.RefreshItem(203, 3);
    EXPECT_TRUE(slot.Enough());
    EXPECT_EQ(TextAt("W/Slot/Count"), "<color=#79FF5F>3</color>/3");
    EXPECT_EQ(slot.CurItemInfo()->ItemId, 203);
}

TEST_F(WeaponWidgetsTest, TheListPoolsItsItemsTellsTheOwnerOfTheSelectionAndOpensAndClosesExactly) {
    auto& list = Part<UI_WeaponClutivate_OpenList>("W/List");
    // The cast makes the object's type match the class of the member pointer, as this is the
    // derived test class here.
    list.InitList(UI_WeaponClutivate_OpenList::SelectCallback::Bind(static_cast<WeaponWidgetsTest*>(this),
                                                                    &WeaponWidgetsTest::OnSelect));
    std::vector<WeaponCultivate*> three{&Record(501, 1, 2), &Record(502, 2, 0), &Record(511, 3, 7)};
    list.RefreshList(&three, 1);
    Frames();
    ASSERT_EQ(list.ListItems().size(), 3u);
    auto* second = list.ListItems()[1].Get();
    EXPECT_TRUE(second->IsOn());
    EXPECT_EQ(second->UID(), 2);
    EXPECT_EQ(second->NameTxt()->GetText(), Data::StaticData::ItemMgr().GetItemById(502)->ItemName);
    // The template's star row holds five stars, unlike the two-star row in kLayout, so the clamp
    // gives a different figure here.
    EXPECT_EQ(list.ListItems()[2]->Star()->ShownStars(), 5) << "seven stars on a row of five show five";
    ASSERT_FALSE(m_heard.empty());
    EXPECT_EQ(m_heard.back(), (std::pair<std::int32_t, bool>{1, true})) << "the owner hears of the selection";

    // The same entry again, its toggle already on: the owner still hears of it.
    m_heard.clear();
    list.RefreshList(&three, 1);
    // Counts just the call that turns entry 1 on, exactly once; other calls during the refresh are
    // left open.
    EXPECT_EQ(std::ranges::count(m_heard, std::pair<std::int32_t, bool>{1, true}), 1);

    // Fewer weapons: the surplus hides and stays pooled for the next refresh.
    std::vector<WeaponCultivate*> one{three[2]};
    list.RefreshList(&one, -1);
    // The list of items does not shrink with the data, so its size says nothing about how many
    // weapons are shown. Ask each item's active state instead.
    ASSERT_EQ(list.ListItems().size(), 3u);
    EXPECT_TRUE(list.ListItems()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list.ListItems()[1]->GetGameObject().ActiveSelf());
    // A pooled item lets go of its record, so it cannot point at a weapon that is destroyed while
    // the item waits for reuse.
    EXPECT_EQ(list.ListItems()[1]->Data(), nullptr);
    // A null list is accepted and hides every item, just as an empty one would be expected to
    // look.
    list.RefreshList(nullptr, 0);
    EXPECT_FALSE(list.ListItems()[0]->GetGameObject().ActiveSelf());

    const Engine::Vec2 closed = list.ListCloseSize();
    EXPECT_EQ(closed, (Engine::Vec2{110, 500}));
    // Opening goes through the real button and closing calls the handler directly, so both the
    // wiring and the toggling are covered. Only the width changes, from 110 to 406, and closing
    // must restore the first size exactly, or repeated use would make the list drift.
    Tap("W/List/Open");
    EXPECT_TRUE(list.IsOpen());
    EXPECT_EQ(At("W/List").GetComponent<Engine::RectTransform>()->SizeDelta(), (Engine::Vec2{406, 500}));
    // The label names what the next press will do: collapse all while open, expand all while
    // closed.
    EXPECT_EQ(TextAt("W/List/Open/Label"), "收起全部");
    list.OnOpenListBtnClick();
    EXPECT_EQ(At("W/List").GetComponent<Engine::RectTransform>()->SizeDelta(), closed);
    EXPECT_EQ(TextAt("W/List/Open/Label"), "展开全部");
}

TEST_F(WeaponWidgetsTest, AListItemForAnUncultivatedItemKeepsItsWeaponAndVisibility) {
    auto& list = Part<UI_WeaponClutivate_OpenList>("W/List");
    std::vector<WeaponCultivate*> one{&Record(501, 1, 2)};
    list.RefreshList(&one, 0);
    auto& item = *list.ListItems()[0];
    // This overload takes an item id and a star count instead of a record. It changes the picture
    // to item 512 with 3 stars, yet Data still returns the record of weapon 501, so the item shown
    // and the record held can differ after it.
    item.RefreshItem(512, 9, 3);
    EXPECT_EQ(item.Data(), one[0]);
    EXPECT_EQ(item.Star()->ShownStars(), 3);
    EXPECT_EQ(item.CurItemInfo()->ItemId, 512);
    // Clearing, in contrast, drops the weapon as well: the uid reads 0 and the object is hidden.
    item.ClearItem();
    EXPECT_EQ(item.UID(), 0);
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
}

TEST_F(WeaponWidgetsTest, TheSelectableSlotShowsAWeaponOrItsEmptyLookAndColoursItsNameWhileOn) {
    auto& pick = Part<UI_WeaponClutivate_SelectItem>("W/Pick");
    std::vector<std::pair<std::int64_t, bool>> heard;
    // The callback is bound to the address of this local, which therefore has to live as long as
    // the slot may still call it, including during DestroyItem below.
    struct Ear {
        std::vector<std::pair<std::int64_t, bool>>* out;
        void On(UI_WeaponClutivate_SelectItem& item, bool on) { out->push_back({item.UID(), on}); }
    } ear{&heard};
    pick.InitItem(nullptr, UI_WeaponClutivate_SelectItem::SelectCallback::Bind(&ear, &Ear::On), {}, {}, {});
    EXPECT_FALSE(Shown("W/Pick/Has/Stars")) << "no stars before a weapon";

    pick.RefreshItem(&Record(502, 41, 1));
    EXPECT_TRUE(Shown("W/Pick/Has"));
    EXPECT_FALSE(Shown("W/Pick/Empty"));
    EXPECT_EQ(TextAt("W/Pick/Name"), Data::StaticData::ItemMgr().GetItemById(502)->ItemName);
    EXPECT_EQ(pick.WeaponStar()->ShownStars(), 1);
    pick.SetIsOn(true);
    // The colour is the m_selectColor of Pick in kLayout with full alpha added.
    EXPECT_EQ(pick.ItemNameTxt()->GetColor(), Engine::Color::FromRgba(0xF6C945FF));
    EXPECT_EQ(heard.back(), (std::pair<std::int64_t, bool>{41, true}));

    // Despite its name, this leaves the component alive and returns it to its empty look: toggle
    // off, no record, Empty shown in place of Has, and the name back in m_normalColor.
    pick.DestroyItem();
    EXPECT_FALSE(pick.IsOn());
    EXPECT_EQ(pick.Data(), nullptr);
    EXPECT_TRUE(Shown("W/Pick/Empty"));
    EXPECT_FALSE(Shown("W/Pick/Has"));
    EXPECT_EQ(pick.ItemNameTxt()->GetColor(), Engine::Color::FromRgba(0xB8C2D6FF));
}

// The skill needs a count of 3. With 1 the icon is locked and reads 1 out of 3, the held count
// first; reaching 3 exactly unlocks it. The same icon is refreshed twice, so the second call must
// also undo the lock left by the first.
TEST_F(WeaponWidgetsTest, ASkillIconShowsItsNameOnceUnlockedElseTheCountStillNeeded) {
    auto& icon = Part<UI_WeaponClutivate_SkillIcon>("W/Skill");
    const Data::WeaponCultivate::ManualSkillInfo skill{3, 1102};
    icon.RefreshItem(skill, 1);
    EXPECT_FALSE(icon.Active());
    EXPECT_TRUE(Shown("W/Skill/Lock"));
    EXPECT_EQ(TextAt("W/Skill/Need"), "<color =#ff8d76>1</color>/3");
    icon.RefreshItem(skill, 3);
    EXPECT_TRUE(icon.Active());
    EXPECT_FALSE(Shown("W/Skill/Lock"));
    EXPECT_EQ(TextAt("W/Skill/Name"), "Quick Reload");
}

}  // namespace
}  // namespace Korvane::Qev::View::Weapon
