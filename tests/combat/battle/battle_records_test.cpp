/*
 * Checks the plain records that carry a shot and its hits: who holds the attribute table, what
 * reads as zero, and how a collider's name yields a hit zone. A shot copies the shooter's
 * attributes once when it is built, and its hits then share that copy.
 */
#include <gtest/gtest.h>

#include "combat/battle/fight_data.h"
#include "combat/battle/hit_data.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Logic::Battle {
namespace {

using Common::PlayerAttribute;

// Changes to the shooter while the shot is in flight, such as ATTACK_PHY going from 40 to 90, must
// not reach it.
TEST(FightData, KeepsTheShootersAttributesAsTheyWereWhenFired) {
    AttrTable shooter{{PlayerAttribute::ATTACK_PHY, 40}};
    WeaponFightData shot(shooter);
    shooter[PlayerAttribute::ATTACK_PHY] = 90;
    shooter[PlayerAttribute::ATTACK_MGC] = 7;

    EXPECT_EQ(shot.AttrDict(), (AttrTable{{PlayerAttribute::ATTACK_PHY, 40}}));
    EXPECT_TRUE(shot.m_vecTargetList.empty());
    EXPECT_EQ(shot.m_vecSrcPostion, Engine::Vec3(0, 0, 0));

    // The shot's hits read that same copy.
    WeaponHitData hit(shot.SharedAttrDict());
    EXPECT_EQ(hit.GetAttr(PlayerAttribute::ATTACK_PHY), 40);
    // Comparing addresses proves that the hit shares the shot's table instead of holding an equal
    // copy.
    EXPECT_EQ(&*hit.m_AttrDict, &shot.AttrDict());
}

TEST(HitData, MissingTableOrKeyReadsZero) {
    const SkillHitData none(nullptr);
    EXPECT_EQ(none.GetAttr(PlayerAttribute::ATTACK_PHY), 0);
    const SkillHitData some(std::make_shared<const AttrTable>(AttrTable{{PlayerAttribute::ATTACK_MGC, 12}}));
    EXPECT_EQ(some.GetAttr(PlayerAttribute::ATTACK_PHY), 0);
    EXPECT_EQ(some.GetAttr(PlayerAttribute::ATTACK_MGC), 12);
    EXPECT_EQ(some.m_v3HitPos, Engine::Vec3(0, 0, 0));
}

// -1 means not computed yet, which keeps it apart from a computed hit that dealt 0.
TEST(HitDamageData, StartsUncomputed) {
    const HitDamageData damage;
    EXPECT_EQ(damage.m_nPhysicalDamageValue, -1);
    EXPECT_EQ(damage.m_nMagicDamageValue, -1);
    EXPECT_FALSE(damage.m_isPhysicalCrit || damage.m_isMagicCrit || damage.m_isDeviate);
}

// The name must begin with Collider and have a digit right after it; text behind the digit is
// ignored. Zone 0 is a valid answer, so callers must test whether a value is present and not
// whether it is zero.
TEST(BattleCollider, ZoneIsTheDigitAfterCollider) {
    const struct {
        std::string_view name;
        std::optional<std::uint8_t> zone;
    } cases[] = {{"Collider1", 1},
                 {"Collider2_body", 2},
                 {"Collider", std::nullopt},
                 {"ColliderX", std::nullopt},
                 {"HeadCollider1", std::nullopt},
                 {"Collider0", 0}};
    for (const auto& [name, zone] : cases) EXPECT_EQ(BattleCollider::ZoneOfName(name), zone) << name;
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Battle
