// The manual tab on the packed weapon window: the pages of a family, where the manual skills sit along the
// learnt bar, and what the base weapon and its awakened form show.
#include "windows/character/weapon/manual/ui_weapon_clutivate_manual.h"

#include <utility>

#include "resources/data/static_data.h"
#include "windows/character/weapon/weapon_tab_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::WeaponCultivate::WeaponCompoundData;
using UIStructure::UI_WeaponClutivate_Manual;

// Sample bows: the Hunting Bow (501) awakens into 562, the Longbow (502) into 561; the bow manual's skills
// unlock at 1 and 3 learnt weapons.
constexpr std::int32_t kHuntingBow = 501;
constexpr std::int32_t kLongbow = 502;
constexpr const char* kLeft = "ui_weapon/Manual/Left";

class ManualTabTest : public WeaponTabTest {
protected:
    // Login, and BowsOf where a test needs it, come before this call, so the recipes are in place
    // when the tab fills its list.
    UI_WeaponClutivate_Manual& OpenManual() {
        Open();
        SelectTab("Manual");
        return PanelAt<UI_WeaponClutivate_Manual>("Manual");
    }
    /// Makes the bow family count recipes, the sample two first, then copies of the Hunting Bow's recipe.
    void BowsOf(std::size_t count) {
        // A reference to the logic's own dictionary, so the added recipes are what the panel
        // lists. The recipe below is a copy by value, and changing its Idx leaves the static row
        // alone.
        auto& all = Logic_::AllCompoundDict();
        Data::WeaponCultivate::WeaponCompoundInfo info =
            *Data::StaticData::WeaponDataMgr().GetAllCompoundInfo().Find(kHuntingBow);
        // Starts at 2 because the two sample bows are already there: a count of 10 adds eight
        // copies, keys 90002 to 90009 with Idx 102 to 109. A count of 2 adds none. try_emplace
        // skips a key that exists, so a larger count after a smaller one still ends at the right
        // total.
        for (std::size_t i = 2; i < count; ++i) {
            info.Idx = 100 + static_cast<std::int32_t>(i);
            all.try_emplace(90000 + static_cast<std::int32_t>(i), info);
        }
    }
    std::int32_t ShownCells(UI_WeaponClutivate_Manual& panel) {
        std::int32_t n = 0;
        // Cells beyond the page's entries stay in the list with null data, so the filled ones are
        // counted, not the list's size.
        for (const auto& cell : panel.ItemList()) n += cell->CurData() != nullptr;
        return n;
    }
    // Plays a whole swipe by calling the scroll handler directly: once at the given speed, which
    // may turn the page, and once at rest, which ends the turn. Without the second call the next
    // Swipe could not turn a page. A positive velocity goes forward, a negative one back.
    void Swipe(UI_WeaponClutivate_Manual& panel, float velocity) {
        auto* scroll = At(std::string("ui_weapon/Manual/Right/Grid")).GetComponent<Engine::ScrollRect>();
        scroll->SetVelocity({0, velocity});
        panel.OnRectValChange({0, 0});
        scroll->SetVelocity({0, 0});
        panel.OnRectValChange({0, 0});
    }
};

TEST_F(ManualTabTest, AFamilyFillsWholePagesOfNineWithoutAnEmptyOneAfter) {
    const struct {
        std::size_t recipes;
        std::int32_t pages, lastPageCells;
    } cases[] = {{2, 1, 2}, {9, 1, 9}, {10, 2, 1}};
    // Nine recipes are the edge: they fill one page exactly and must not open a second. Ten leave
    // 10 - 9 = 1 cell on page 2.
    for (const auto& c : cases) {
        Login({});
        BowsOf(c.recipes);
        UI_WeaponClutivate_Manual& panel = OpenManual();
        EXPECT_EQ(panel.MaxPage(), c.pages) << c.recipes << " recipes";
        // Runs once per page, one swipe more than the turns there are. With two pages the first
        // swipe reaches page 2 and the second must stay there.
        for (int i = 1; i < c.pages + 1; ++i) Swipe(panel, 1000);
        EXPECT_EQ(panel.CurPage(), c.pages) << "a swipe past the last page keeps it";
        EXPECT_EQ(ShownCells(panel), c.lastPageCells) << c.recipes << " recipes";
        // The window is hidden before the next round so that OpenManual shows it afresh and the
        // panel counts the new recipes.
        UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_weapon);
        Pump(2);
    }
}

TEST_F(ManualTabTest, ASelectionOnAnotherPageMarksNoCellOfThisOne) {
    Login({});
    BowsOf(10);
    UI_WeaponClutivate_Manual& panel = OpenManual();
    ASSERT_NE(panel.CurItem(), nullptr);
    // The index counts through the family, not through the cells of a page: entry 0 is on page 1,
    // and the first cell of page 2 holds entry 9. Comparing by cell position would wrongly mark
    // that cell.
    EXPECT_EQ(panel.CurSelectItemIdx(), 0);
    Swipe(panel, 1000);
    ASSERT_EQ(panel.CurPage(), 2);
    EXPECT_EQ(panel.CurItem(), nullptr);
    for (const auto& cell : panel.ItemList()) EXPECT_FALSE(cell->Selected());
    // Turning back finds the selection again without a tap, so the swipe away hid it but did not
    // drop it.
    Swipe(panel, -1000);
    EXPECT_EQ(panel.CurPage(), 1);
    ASSERT_NE(panel.CurItem(), nullptr);
    EXPECT_TRUE(panel.ItemList()[0]->Selected());
}

TEST_F(ManualTabTest, EachManualSkillSitsAtItsOwnUnlockCountAlongTheBar) {
    // One of the family's two bows is learnt, which gives the 1/2 on the bar and unlocks the skill
    // that needs one weapon but not the one that needs three.
    Login({kHuntingBow});
    UI_WeaponClutivate_Manual& panel = OpenManual();
    EXPECT_EQ(TextAt("ui_weapon/Manual/Right/Unlocks/Bar/Text"), "1/2");
    const auto& skills = panel.SkillList();
    ASSERT_GE(skills.size(), 2u);
    // The skills are placed as a share of the bar's full width: unlock count over family size,
    // held at 1. Here that is 1/2 = 0.5 for the first, and 3/2 cut to 1 for the second.
    const float full = PanelAt<View::Weapon::UI_WeaponClutivate_Bar>("Manual/Right/Unlocks/Bar").MaxWidth();
    const auto x = [&](std::size_t k) {
        return skills[k]->GetComponent<Engine::RectTransform>()->AnchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(x(0), full * 0.5f) << "one of two weapons";
    EXPECT_FLOAT_EQ(x(1), full) << "three of two weapons: at the bar's end";
    EXPECT_TRUE(skills[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(skills[0]->LockPart()->ActiveSelf()) << "one weapon learnt unlocks the first skill";
    EXPECT_TRUE(skills[1]->LockPart()->ActiveSelf());
    EXPECT_FALSE(skills[2]->GetGameObject().ActiveSelf()) << "the family has two skills";
}

TEST_F(ManualTabTest, TheAwakenedFormShowsFullCultivationAndTheBaseFormItsOwnPower) {
    Login({});
    WeaponWnd& wnd = Open();
    SelectTab("Manual");
    UI_WeaponClutivate_Manual& panel = PanelAt<UI_WeaponClutivate_Manual>("Manual");
    // No form has been tapped yet: the awakened one is shown by default, even though the role has
    // learnt no weapon.
    ASSERT_NE(panel.CurAwakenInfo(), nullptr) << LogText();
    const std::int32_t awakened = panel.CurAwakenInfo()->TgtWeaponId;
    EXPECT_EQ(wnd.ModelCtrl()->CurItemId(), awakened);
    EXPECT_EQ(TextAt("ui_weapon/Manual/Head/Power"), std::to_string(Logic_::GetWeaponMaxFightPower(awakened)));
    // The head keeps the base weapon's name although the model and the power are those of the
    // awakened form.
    EXPECT_EQ(TextAt("ui_weapon/Manual/Head/Name"), "Hunting Bow");
    const std::string content = std::string(kLeft) + "/Info/Content";
    EXPECT_TRUE(Shown(content + "/Skills/Rising"));
    EXPECT_TRUE(Shown(content + "/Skills/Final"));
    EXPECT_FALSE(TextAt(content + "/Append/Text").empty());
    // The skill node and the added text stack under the description, and the content holds all three.
    auto top = [&](std::string_view part) {
        // Positions below the content's top edge are negative, so the sign is turned to get a
        // distance downward that can be added to a height.
        return -At(content + "/" + std::string(part)).GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    };
    auto height = [&](std::string_view part) {
        return At(content + "/" + std::string(part)).GetComponent<Engine::RectTransform>()->SizeDelta().y;
    };
    // Each block starts exactly where the one above ends, and the content ends with the last one.
    // A change in the length of the description must therefore move both blocks below it and
    // resize the content.
    EXPECT_FLOAT_EQ(top("Skills"), top("Desc") + height("Desc"));
    EXPECT_FLOAT_EQ(top("Append"), top("Skills") + height("Skills"));
    EXPECT_FLOAT_EQ(At(content).GetComponent<Engine::RectTransform>()->SizeDelta().y, top("Append") + height("Append"));

    Tap(std::string(kLeft) + "/Forms/Base");
    EXPECT_EQ(wnd.ModelCtrl()->CurItemId(), kHuntingBow);
    EXPECT_EQ(TextAt("ui_weapon/Manual/Head/Power"), std::to_string(Logic_::GetBaseWeaponFightPower(kHuntingBow)));
    EXPECT_TRUE(TextAt(content + "/Append/Text").empty());
    EXPECT_TRUE(Shown(content + "/Skills/Final")) << "the skills stay";

    // Another weapon while the base form is chosen: its awakened form comes forward again.
    Tap(*panel.ItemList()[1]);
    EXPECT_EQ(panel.CurSelectItemIdx(), 1);
    EXPECT_EQ(panel.CurAwakenInfo()->CurWeaponId, kLongbow);
    // The model is 561, not 502, which shows that the base form chosen for the Hunting Bow did not
    // carry over to the Longbow.
    EXPECT_EQ(wnd.ModelCtrl()->CurItemId(), 561);
    EXPECT_EQ(TextAt("ui_weapon/Manual/Head/Name"), "Longbow");
}

TEST_F(ManualTabTest, AHiddenWindowsManualKeepsNoSelectionPageOrAwakenedForm) {
    // The setup moves the state off its defaults: ten recipes give two pages, and the tap selects
    // entry 1. The zeros expected after the hide can then only come from a reset.
    Login({kHuntingBow});
    BowsOf(10);
    UI_WeaponClutivate_Manual& panel = OpenManual();
    Tap(*panel.ItemList()[1]);
    ASSERT_NE(panel.CurAwakenInfo(), nullptr);
    UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_weapon);
    Pump(2);
    EXPECT_EQ(panel.CurTap(), nullptr);
    EXPECT_EQ(panel.CurItem(), nullptr);
    EXPECT_EQ(panel.CurSelectItemIdx(), 0);
    // Both page values go to 0, not to page 1 of 1 as for an empty list that is being shown.
    EXPECT_EQ(std::make_pair(panel.MaxPage(), panel.CurPage()), std::make_pair(0, 0));
    EXPECT_TRUE(panel.CurDatas().empty());
    EXPECT_EQ(panel.CurAwakenInfo(), nullptr) << "the next showing must not read this weapon's awakened form";
    EXPECT_EQ(ShownCells(panel), 0);
    for (const auto& skill : panel.SkillList()) EXPECT_FALSE(skill->GetGameObject().ActiveSelf());
    EXPECT_FALSE(At(std::string(kLeft) + "/Info/Content/Skills/Final").ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
