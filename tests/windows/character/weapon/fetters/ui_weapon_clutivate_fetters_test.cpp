// The bonds tab on the packed weapon window: the family tabs and recipe grid, the bond rows of the chosen weapon
// with what each asks of the role's sex, their active look, and the reuse of rows.
#include "windows/character/weapon/fetters/ui_weapon_clutivate_fetters.h"

#include <gtest/gtest.h>

#include "windows/character/weapon/decompose/swiped_grid_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::UI_WeaponClutivate_FetterItem;
using UIStructure::UI_WeaponClutivate_Fetters;

constexpr const char* kGrid = "ui_weapon/Fetters/Grid/Viewport";
constexpr const char* kAssaultTab = "ui_weapon/Fetters/Families/F3";
// Bond 5, "Iron Company", of the carbine: a two-star carbine, iron ingots, and a battle rifle for a boy or a
// double barrel for a girl.
constexpr std::int32_t kCarbine = 521, kBattleRifle = 522, kDoubleBarrel = 532, kIronIngot = 203;

// Builds on the swiped grid fixture because the recipe grid turns pages in the same way, and takes
// from it the switch of the role's sex on which some bonds depend.
class FettersTest : public SwipedGridTest {
protected:
    UI_WeaponClutivate_Fetters& Panel(UIStructure::UI_WeaponClutivate_Wnd& wnd) {
        auto* panel = dynamic_cast<UI_WeaponClutivate_Fetters*>(wnd.PartOf(WeaponCultivateTap::Fetters));
        if (!panel) throw std::runtime_error("no bonds panel");
        return *panel;
    }
    // Gives 0 when no cell is chosen or the cell has no recipe, so a comparison with a real item
    // id fails cleanly instead of reading through a null pointer.
    std::int32_t SelectedItem(const UI_WeaponClutivate_Fetters& panel) {
        const auto* cell = panel.CurItem();
        return cell && cell->WeaponData() ? cell->WeaponData()->ItemId() : 0;
    }
    // Lists what a bond row shows, weapons first and then other items, whatever their order in the
    // bond. Inactive entries are passed over because rows are reused and may keep entries from an
    // earlier bond.
    static std::vector<std::int32_t> Entries(const UI_WeaponClutivate_FetterItem& row) {
        std::vector<std::int32_t> ids;
        for (const auto& item : row.WeaponItems())
            if (item->GetGameObject().ActiveSelf()) ids.push_back(item->CurItemInfo()->ItemId);
        for (const auto& item : row.OtherItems())
            if (item->GetGameObject().ActiveSelf()) ids.push_back(item->CurItemInfo()->ItemId);
        return ids;
    }
};

TEST_F(FettersTest, OpensOnTheBowsWithTheFirstRecipeAndItsBond) {
    Own({}, {});
    auto& wnd = Open(WeaponCultivateTap::Fetters);
    auto& panel = Panel(wnd);
    ASSERT_NE(panel.CurTap(), nullptr);
    EXPECT_EQ(panel.CurTap()->ViewType(), Common::WeaponCultivateType::Bow);
    EXPECT_EQ(panel.CurPage(), 1);
    // The bows fit on one page, which is why neither of the swipes below has anywhere to go.
    EXPECT_EQ(panel.MaxPage(), 1);
    EXPECT_EQ(SelectedItem(panel), 501);
    EXPECT_TRUE(panel.CurItem()->Selected());
    ASSERT_EQ(panel.ShownFetters(), 1);
    const auto& row = *panel.FetterList()[0];
    EXPECT_EQ(row.UnActiveFetterNameTxt()->GetText(), "Twin Bows");
    EXPECT_EQ(row.ShownWeaponItems(), 2);
    EXPECT_EQ(wnd.ModelCtrl()->CurModel(), nullptr) << "the tab shows no weapon model";

    // A swipe either way stays on the only page and redraws it.
    Swipe(kGrid, 200);
    // The opposite direction is tried too, since the first page and the last page are the same one
    // here and both limits must hold.
    Swipe(kGrid, -200);
    EXPECT_EQ(panel.CurPage(), 1);
    EXPECT_FALSE(panel.PageChanging());
}

// Runs the same bond once for each sex. The carbine and the ingots stay the same, and only the
// partner changes: the battle rifle for a boy, the double barrel for a girl.
TEST_F(FettersTest, ABondShowsTheConditionOfTheRolesSexAndItemsBesideWeapons) {
    const struct {
        Common::PlayerSex sex;
        std::int32_t partner;
    } cases[] = {{Common::PlayerSex::Boy, kBattleRifle}, {Common::PlayerSex::Girl, kDoubleBarrel}};
    for (const auto& [sex, partner] : cases) {
        // The sex is set before the window opens, so the rows are built for it from the start.
        BecomeSex(sex);
        Own({}, {});
        auto& wnd = Open(WeaponCultivateTap::Fetters);
        auto& panel = Panel(wnd);
        Tap(kAssaultTab);
        EXPECT_EQ(panel.CurTap()->ViewType(), Common::WeaponCultivateType::Assault);
        ASSERT_EQ(SelectedItem(panel), kCarbine);
        ASSERT_EQ(panel.ShownFetters(), 1);
        const auto& row = *panel.FetterList()[0];
        // The ingots come last because Entries reads the row's weapon items before its other
        // items.
        EXPECT_EQ(Entries(row), (std::vector<std::int32_t>{kCarbine, partner, kIronIngot})) << int(sex);
        EXPECT_EQ(row.WeaponItems()[0]->Star()->StarNum(), 2) << "the stars the bond asks for";
        EXPECT_EQ(row.OtherItems()[0]->ItemNameTxt()->GetText(), "Iron Ingot");
        if (sex == Common::PlayerSex::Girl) CleanShot("weapon_fetters.png");
        // Closing ends the round, so that the next sex starts from a fresh opening and not from
        // rows already drawn.
        Close();
    }
}

// Feeds a handmade bond straight to a row, since the case needs an item id that the table doesn't
// have.
TEST_F(FettersTest, AConditionOnAnItemTheTableLacksIsSkippedAndTheNextTakesItsPlace) {
    Own({}, {});
    auto& wnd = Open(WeaponCultivateTap::Fetters);
    // Needs the recipe chosen on opening to have a bond; without a row, at() throws here.
    auto& row = *Panel(wnd).FetterList().at(0);
    Data::WeaponCultivate::WeaponFetterInfo bond;
    bond.FetterId = 99;
    bond.FetterName = "Lost Pair";
    const auto common = [](std::int32_t itemId) {
        // A common condition carries its item in BoyInfo alone and applies to both sexes, so
        // GirlInfo can stay empty.
        return Data::WeaponCultivate::FetterSexInfo{.IsCommon = true, .BoyInfo = {.ItemId = itemId}};
    };
    // Four conditions with the second one unknown: the battle rifle moves up to the second weapon
    // entry, leaving no gap, and the ingots go to the other items.
    bond.CondiList = {common(kCarbine), common(424242), common(kBattleRifle), common(kIronIngot)};
    row.RefreshFetter(bond);
    EXPECT_EQ(Entries(row), (std::vector<std::int32_t>{kCarbine, kBattleRifle, kIronIngot}));
    EXPECT_EQ(row.UnActiveFetterNameTxt()->GetText(), "Lost Pair");
}

TEST_F(FettersTest, AnActiveBondShowsItsActiveLookAndRowsAreReusedAcrossWeapons) {
    Own({}, {});
    WeaponMsg::GameMsg_S2C_WeaponFetter_Change push;
    // Marks bond 3 as active. The push arrives before the window opens, so the logic has to keep
    // the state until the panel asks for it.
    push.m_FetterChangeList.emplace().push_back({3, true});
    Network::NetMsgMap::DispatchNetMsg(push);
    auto& wnd = Open(WeaponCultivateTap::Fetters);
    auto& panel = Panel(wnd);

    panel.OnSelectItemCb(*panel.ItemList()[1]);  // the longbow: two bonds, the second one active
    ASSERT_EQ(SelectedItem(panel), 502);
    EXPECT_FALSE(panel.ItemList()[0]->Selected()) << "one recipe is chosen at a time";
    ASSERT_EQ(panel.ShownFetters(), 2);
    const auto& plain = *panel.FetterList()[0];
    const auto& active = *panel.FetterList()[1];
    // The rows lie side by side with one active and one not, which shows that the look is set for
    // each bond and not for the whole weapon.
    EXPECT_FALSE(plain.ActivePart()->ActiveSelf());
    EXPECT_EQ(plain.UnActiveFetterNameTxt()->GetText(), "Archer's Oath");
    EXPECT_TRUE(active.ActivePart()->ActiveSelf());
    EXPECT_EQ(active.ActiveFetterNameTxt()->GetText(), "Feathered Quiver");
    EXPECT_EQ(active.ActiveDescTxt()->GetText(), "A starred longbow and a bundle of feathers.");
    EXPECT_EQ(active.UnActiveFetterNameTxt()->GetText(), "") << "the grey look is empty while the bond is active";
    CleanShot("weapon_fetters_active.png");

    // Going from two bonds back to one leaves the second row in the list but out of use, so
    // ShownFetters and not the list's size tells how many rows count.
    panel.OnSelectItemCb(*panel.ItemList()[0]);
    EXPECT_EQ(panel.FetterList().size(), 2u) << "rows are kept for the next weapon";
    EXPECT_EQ(panel.ShownFetters(), 1);
    EXPECT_EQ(panel.FetterList()[0]->ActiveFetterNameTxt()->GetText(), "") << "a reused row forgets the old bond";

    Tap("ui_weapon/Fetters/Families/F3");
    panel.OnSelectItemCb(*panel.ItemList()[1]);  // the battle rifle belongs to no bond
    EXPECT_EQ(SelectedItem(panel), kBattleRifle);
    // The carbine's bond asks a boy for this rifle, yet the rifle gets no row: rows follow the
    // bonds of the chosen weapon, not those it merely serves as a partner.
    EXPECT_EQ(panel.ShownFetters(), 0);

    Close();
    // Closing drops the family, the choice and the data together, so nothing from this opening can
    // carry over into the next.
    EXPECT_EQ(panel.CurTap(), nullptr);
    EXPECT_EQ(panel.CurItem(), nullptr);
    EXPECT_FALSE(panel.CurDatas());
    EXPECT_EQ(panel.MaxPage(), 0);
    EXPECT_EQ(panel.ShownFetters(), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
