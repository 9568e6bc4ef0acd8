/*
 * Checks the integer coordinate triples as values and hash keys, their conversions to and from
 * float vectors, and the text form of the shared enums. The hash values are exact, so a change to
 * the formula shows up here. The float cases read the pending log count as well as the result.
 */
#include "core/common/vectors.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "core/common/shared_enums.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

TEST(CoordinateTriples, CompareAndHashByValue) {
    EXPECT_EQ(bVector3(1, 2, 3), bVector3(1, 2, 3));
    EXPECT_NE(bVector3(1, 2, 3), bVector3(1, 2, 4));
    // This agrees with x ^ (y << 2) ^ (z >> 2): 1 ^ 8 ^ 0 = 9.
    EXPECT_EQ(bVector3(1, 2, 3).HashCode(), 9);
    EXPECT_EQ(iVector3(1, 2, 3).HashCode(), 9);
    EXPECT_EQ(iVector3(0, 0, -8).HashCode(), -2);  // the right shift keeps the sign
    // A 16-bit component hashes to its bits in both halves: 1 -> 0x00010001.
    EXPECT_EQ(sVector3(1, 0, 0).HashCode(), 0x00010001);
    // -1 is 0xFFFF in 16 bits, and in both halves that makes 0xFFFFFFFF, which is -1 again.
    EXPECT_EQ(sVector3(-1, 0, 0).HashCode(), -1);

    std::unordered_map<bVector3, int> cells;
    cells[bVector3(4, 5, 6)] = 1;
    cells[bVector3(4, 5, 6)] += 1;
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[bVector3(4, 5, 6)], 2);

    const Engine::Vec3 asFloats = iVector3(-1, 2, 3);
    EXPECT_EQ(asFloats, Engine::Vec3(-1, 2, 3));
}

TEST(CoordinateTriples, FloatToByteTruncatesWrapsAndWarnsOutOfRange) {
    // Out of range values keep their low byte: 300.5 truncates to 300, and 300 - 256 = 44. The
    // last row has two bad components but expects a single warning.
    const struct {
        Engine::Vec3 from;
        bVector3 to;
        bool warns;
    } cases[] = {
        {{12.9f, 0, 255}, {12, 0, 255}, false},
        {{256, 0, 0}, {0, 0, 0}, true},
        {{-1, 0, 0}, {255, 0, 0}, true},
        {{0, 300.5f, 1e30f}, {0, 44, 0}, true},
    };
    for (const auto& c : cases) {
        DebugEx::Clear();
        EXPECT_EQ(bVector3(c.from), c.to) << Engine::Math::ToString(c.from);
        EXPECT_EQ(DebugEx::PendingCount(), c.warns ? 1u : 0u) << Engine::Math::ToString(c.from);
    }
    DebugEx::Clear();
}

TEST(SharedEnums, PrintMemberNamesElseDecimal) {
    EXPECT_EQ(ToString(ItemBagType::RoleTreasure), "RoleTreasure");
    // No member has the value 7, so the number itself is printed.
    EXPECT_EQ(ToString(static_cast<ItemBagType>(7)), "7");
    EXPECT_EQ(fmt::format("{}", PlayerAttribute::MGC_CRTI_DAMAGE_PROTECTION), "MGC_CRTI_DAMAGE_PROTECTION");
    EXPECT_EQ(static_cast<int>(ItemType::Coin), 95);
    EXPECT_EQ(static_cast<int>(GameLayer::IgnoreCollisionAmmo), 12);
    EXPECT_EQ(fmt::format("{} {}", ChatChannel::Sociaty, ResurrectionMode::CopyBirthPoint), "Sociaty CopyBirthPoint");
    std::ostringstream out;
    out << PersonViewMode::ThirdMount << ' ' << GuideBeginCondition::WeaponStarLv;
    EXPECT_EQ(out.str(), "ThirdMount WeaponStarLv");
}

}  // namespace
}  // namespace Korvane::Qev::Common
