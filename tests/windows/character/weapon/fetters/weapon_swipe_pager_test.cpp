// The page state of the swiped weapon grids: page counts, one turn a swipe, the bounds, and the rest that ends a
// turn.
#include "windows/character/weapon/fetters/weapon_swipe_pager.h"

#include <gtest/gtest.h>

namespace Korvane::Qev::View::Weapon {
namespace {

constexpr float kThreshold = 300;

TEST(WeaponSwipePager, CountsPagesRoundedUpWithOneForNone) {
    // Nine entries fill a page, so 9 stays at one page, 10 needs a second and 19 a third. An empty
    // list still counts one page, which keeps page 1 valid after Reset.
    const struct { std::int32_t entries, pages; } cases[] = {{0, 1}, {1, 1}, {9, 1}, {10, 2}, {18, 2}, {19, 3}};
    for (const auto& [entries, pages] : cases) {
        WeaponSwipePager pager;
        pager.Reset(entries);
        EXPECT_EQ(pager.MaxPage(), pages) << entries;
        EXPECT_EQ(pager.CurPage(), 1);
    }
}

TEST(WeaponSwipePager, ASwipeTurnsOnePageWithinTheBoundsUntilTheListRests) {
    WeaponSwipePager pager;
    pager.Reset(20);
    EXPECT_TRUE(pager.OnVelocity(kThreshold, kThreshold)) << "a drag as fast as the threshold only redraws";
    EXPECT_EQ(pager.CurPage(), 1);
    EXPECT_FALSE(pager.PageChanging());

    EXPECT_TRUE(pager.OnVelocity(900, kThreshold));
    EXPECT_TRUE(pager.OnVelocity(1200, kThreshold));
    EXPECT_EQ(pager.CurPage(), 2) << "one turn a swipe, however long it coasts";
    // Page 2 starts at index 9, counted from 0, and covers 9 to 17, so 8 still belongs to page 1.
    EXPECT_EQ(pager.PageStart(), 9);
    EXPECT_TRUE(pager.OnPage(17));
    EXPECT_FALSE(pager.OnPage(8));

    EXPECT_FALSE(pager.OnVelocity(0, kThreshold)) << "at rest the content goes home";
    EXPECT_FALSE(pager.PageChanging());
    // The call at speed 0 between the two swipes frees the pager to turn again: the first goes
    // from page 2 to 3, the second finds no page 4.
    pager.OnVelocity(900, kThreshold);
    pager.OnVelocity(0, kThreshold);
    pager.OnVelocity(900, kThreshold);
    EXPECT_EQ(pager.CurPage(), 3) << "no page after the last";
    EXPECT_TRUE(pager.PageChanging()) << "a swipe past the end still spends itself";

    pager.OnVelocity(0, kThreshold);
    // Four swipes back from page 3 are two more than needed: 2, 1, then 1 twice.
    for (int i = 0; i < 4; ++i) {
        pager.OnVelocity(-900, kThreshold);
        pager.OnVelocity(0, kThreshold);
    }
    EXPECT_EQ(pager.CurPage(), 1) << "no page before the first";

    // Cleared means page 0 of 0, unlike the 1 of 1 that Reset(0) gives.
    pager.Clear();
    EXPECT_EQ(pager.MaxPage(), 0);
    EXPECT_EQ(pager.CurPage(), 0);
}

}  // namespace
}  // namespace Korvane::Qev::View::Weapon
