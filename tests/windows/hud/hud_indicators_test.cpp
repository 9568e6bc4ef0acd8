// The HUD's combat indicators in a fight: damage numbers at the hit's screen point in the style of its damage, the
// hit-direction arrow of each attacker (restarted by its next hit, one per attacker, pooled), and the combo counter
// from the second hit in a row.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "combat/battle/battle_logic.h"
#include "combat/battle/hit_data.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "hud_fx_fixture.h"
#include "player/movement/person_controller.h"
#include "systems/mission/mission_logic.h"
#include "windows/hud/indicators/ui_combo_ctrl.h"
#include "windows/hud/indicators/ui_damage_from_ctrl.h"
#include "windows/hud/indicators/ui_damage_value_ctrl.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::BattleTargetType;
using Common::MonsterState;
using Engine::Vec2;
using Engine::Vec3;
using Logic::Battle::BattleLogic;
using Logic::Battle::HitDamageData;
using Logic::Monster::FightMonster;
using UIStructure::UI_Combo_Ctrl;
using UIStructure::UI_DamageFrom_Ctrl;
using UIStructure::UI_DamageValue_Ctrl;
using UIStructure::Grid::UIDamageText;
using UIStructure::Grid::UINumText;

constexpr std::int32_t kSlime = 1;  // passive: fights only when hurt
constexpr std::int32_t kBat = 3;    // fights on sight, bites from 2 blocks

class HudIndicators : public HudFight {
protected:
    static bool Shown(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }
    static int DigitsShown(const UINumText& number) {
        int n = 0;
        for (const auto& image : number.Images()) n += image && image->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    static float AngleZ(const UI_DamageFrom_Ctrl::DamageFromItem& arrow) {
        return arrow.Arrow()->GetTransform().LocalEulerAngles().z;
    }
    FightMonster& SpawnAt(std::int32_t id, const Vec3& feet) {
        FightMonster* monster = m_stage->Spawn(id, feet);
        EXPECT_NE(monster, nullptr);
        return *monster;
    }
    static std::int64_t Id(const FightMonster& monster) { return monster.GetMonsterAttr()->GUID(); }
    /// A hit as the battle logic reports it.
    static HitDamageData Hit(BattleTargetType srcType, std::int64_t src, BattleTargetType targetType,
                             std::int64_t target, const Vec3& at) {
        HitDamageData hit;
        hit.m_nSrcType = srcType, hit.m_nSrcID = src, hit.m_nTargetType = targetType, hit.m_nTargetID = target;
        hit.m_v3HitPos = at;
        return hit;
    }
    void Face(float yaw) {
        m_stage->m_pc->SetCharacterRotation(yaw);
        Frames(2);
    }
};

TEST_F(HudIndicators, AShotShowsItsNumberWhereTheRoundHit) {
    UI_DamageValue_Ctrl* numbers = UI_DamageValue_Ctrl::Instance();
    ASSERT_NE(numbers, nullptr);
    FightMonster& slime = SpawnAt(kSlime, {8.5f, kFloorTop, 10.5f});
    m_stage->Take(FightStage::kPistol);
    m_stage->AimAt(slime.MonsterPos() + Vec3{0, 0.5f, 0});
    ASSERT_TRUE(Until(
        [&] {
            if (numbers->InFlight().empty()) m_stage->Fire(0.3f);
            return !numbers->InFlight().empty();
        },
        FramesIn(3)));
    const UIDamageText* number = numbers->InFlight().front().Get();
    ASSERT_TRUE(Shown(number));
    // The round flies where the cross-hair rests, the middle of the screen, give or take the weapon's spread.
    EXPECT_LT(glm::distance(OnScreen(number->GetGameObject()), Vec2{640, 360}), 40.0f);
    EXPECT_TRUE(Shown(number->m_txtNormalValue.Get()) || Shown(number->m_txtCriticalValue.Get()));
}

TEST_F(HudIndicators, EachDamageKindShowsItsStyleAtTheHitsScreenPointAndNumbersArePooled) {
    UI_DamageValue_Ctrl* numbers = UI_DamageValue_Ctrl::Instance();
    ASSERT_NE(numbers, nullptr);
    FightMonster& slime = SpawnAt(kSlime, {8.5f, kFloorTop, 10.5f});
    const Vec3 at = slime.MonsterPos() + Vec3{0.3f, 0.6f, 0};
    const Engine::Color magic{206.0f / 255, 117.0f / 255, 238.0f / 255, 1};
    const struct {
        const char* name;
        std::int32_t physical, magicValue;
        bool physicalCrit, magicCrit;
        // What each number shows, in order: its critical digits (else the normal ones), their colour, digit count.
        struct Shown {
            bool critical;
            Engine::Color color;
            int digits;
        } shown[2];
        int count;
    } cases[] = {
        {"physical", 37, 0, false, false, {{false, Engine::Color::White(), 2}}, 1},
        {"magic", 0, 123, false, false, {{false, magic, 3}}, 1},
        {"critical", 50, 0, true, false, {{true, Engine::Color::White(), 2}}, 1},
        {"both parts", 8, 9, false, true, {{false, Engine::Color::White(), 1}, {true, Engine::Color::White(), 1}}, 2},
    };
    std::size_t made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HitDamageData hit = Hit(BattleTargetType::Player, kRole, BattleTargetType::Monster, Id(slime), at);
        hit.m_nPhysicalDamageValue = c.physical, hit.m_nMagicDamageValue = c.magicValue;
        hit.m_isPhysicalCrit = c.physicalCrit, hit.m_isMagicCrit = c.magicCrit;
        const std::size_t freeBefore = numbers->FreeCount();
        BattleLogic::OnFightHitDetail(hit);
        ASSERT_EQ(numbers->InFlight().size(), std::size_t(c.count));
        for (int i = 0; i < c.count; ++i) {
            const UIDamageText& number = *numbers->InFlight()[std::size_t(i)].Get();
            const auto& want = c.shown[i];
            EXPECT_LT(glm::distance(OnScreen(number.GetGameObject()), ScreenPointOf(at)), 1.5f) << i;
            EXPECT_EQ(Shown(number.m_txtCriticalValue.Get()), want.critical) << i;
            EXPECT_EQ(Shown(number.m_txtNormalValue.Get()), !want.critical) << i;
            EXPECT_FALSE(Shown(number.m_picIsMan.Get())) << i;
            const UINumText& digits = *(want.critical ? number.m_txtCriticalValue : number.m_txtNormalValue).Get();
            EXPECT_EQ(DigitsShown(digits), want.digits) << i;
            const Engine::Sprite* first = digits.Images().front()->GetSprite();
            ASSERT_NE(first, nullptr) << i;
            EXPECT_EQ(first->SpriteName().rfind(want.critical ? "t_baoji_" : "t_shanghaizhi_", 0), 0u) << i;
            EXPECT_GT(digits.Images().front()->GetRect().SizeDelta().x, 0) << i;
            if (!want.critical) {
                EXPECT_EQ(digits.Images().front()->GetColor(), want.color) << i;
            }
        }
        // A free number is taken before a new one is made.
        const std::size_t reused = std::min(freeBefore, std::size_t(c.count));
        EXPECT_EQ(numbers->FreeCount(), freeBefore - reused);
        made += std::size_t(c.count) - reused;
        // Each number ends with its pop and goes back to the pool.
        Frames(FramesIn(1.2f));
        EXPECT_TRUE(numbers->InFlight().empty());
        EXPECT_EQ(numbers->FreeCount(), made);
    }
    EXPECT_EQ(made, 2u) << "four hits, never more than two numbers at once";

    // A monster on its way home takes no damage: its number is the marker.
    slime.GetMonsterAttr()->SetCurStatus(MonsterState::GOHOME);
    HitDamageData hit = Hit(BattleTargetType::Player, kRole, BattleTargetType::Monster, Id(slime), at);
    hit.m_nPhysicalDamageValue = 12;
    BattleLogic::OnFightHitDetail(hit);
    ASSERT_EQ(numbers->InFlight().size(), 1u);
    EXPECT_TRUE(Shown(numbers->InFlight().front()->m_picIsMan.Get()));
}

TEST_F(HudIndicators, AMonsterBitingFromBehindShowsItsArrowPointingDown) {
    UI_DamageFrom_Ctrl* arrows = UI_DamageFrom_Ctrl::Instance();
    ASSERT_NE(arrows, nullptr);
    m_stage->PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 16.5f});
    Face(0);
    FightMonster& bat = SpawnAt(kBat, {8.5f, kFloorTop, 11.5f});
    const std::int64_t id = Id(bat);
    ASSERT_TRUE(Until([&] { return arrows->ActiveArrow(id) != nullptr; }, FramesIn(10))) << "the bat never bit";
    const auto* arrow = arrows->ActiveArrow(id);
    ASSERT_TRUE(arrow->Arrow()->ActiveSelf());
    // The bat is somewhere behind: the arrow points into the lower half of the screen.
    const float angle = AngleZ(*arrow);
    EXPECT_GT(angle, 100.0f);
    EXPECT_LT(angle, 260.0f);
}

TEST_F(HudIndicators, EachAttackerHasOneArrowThatItsNextHitRestarts) {
    UI_DamageFrom_Ctrl* arrows = UI_DamageFrom_Ctrl::Instance();
    ASSERT_NE(arrows, nullptr);
    m_stage->PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 16.5f});
    Face(0);
    ASSERT_GT(m_player->MoveCtrl()->Forward().z, 0.99f);
    const Vec3 me = m_player->GetTransform().Position();
    FightMonster& behind = SpawnAt(kSlime, {8.5f, kFloorTop, 10.5f});
    FightMonster& left = SpawnAt(kSlime, {2.5f, kFloorTop, 16.5f});
    const auto hitMe = [&](const FightMonster& from) {
        BattleLogic::OnFightHitDetail(
            Hit(BattleTargetType::Monster, Id(from), BattleTargetType::Player, kRole, me + Vec3{0, 0.5f, 0}));
    };
    const float life = arrows->m_nTimeLen;

    hitMe(behind);
    const auto* first = arrows->ActiveArrow(Id(behind));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(AngleZ(*first), 180, 3);
    EXPECT_FLOAT_EQ(first->Group()->Alpha(), 0) << "an arrow fades in from nothing";
    Frames(FramesIn(life / 2));
    EXPECT_GT(first->Group()->Alpha(), 0.9f) << "fully there at half its life";

    // The same attacker again: the one arrow starts over, fading in again.
    hitMe(behind);
    EXPECT_EQ(arrows->ActiveArrow(Id(behind)), first);
    EXPECT_EQ(arrows->ActiveCount(), 1u);
    EXPECT_FLOAT_EQ(first->Runtime(), 0);
    EXPECT_FLOAT_EQ(first->Group()->Alpha(), 0);

    // Another attacker gets an arrow of its own, toward the left.
    Frames(FramesIn(life / 4));
    hitMe(left);
    const auto* second = arrows->ActiveArrow(Id(left));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(arrows->ActiveCount(), 2u);
    EXPECT_NEAR(AngleZ(*second), 90, 3);

    // Each ends on its own, when its life since its last hit is over.
    Frames(FramesIn(life * 3 / 4) + 2);
    EXPECT_EQ(arrows->ActiveArrow(Id(behind)), nullptr);
    EXPECT_NE(arrows->ActiveArrow(Id(left)), nullptr);
    EXPECT_FALSE(first->Arrow()->ActiveSelf());
    Frames(FramesIn(life / 4) + 2);
    EXPECT_EQ(arrows->ActiveCount(), 0u);
    EXPECT_EQ(arrows->FreeCount(), 2u);

    // A later hit takes a finished arrow back instead of making a third.
    hitMe(left);
    EXPECT_EQ(arrows->FreeCount(), 1u);
    EXPECT_EQ(arrows->ActiveCount(), 1u);
}

TEST_F(HudIndicators, TheArrowAngleCountsRoundFromStraightAhead) {
    const Vec3 ahead{0, 0, 1};
    const struct {
        Vec3 to;
        float angle;
    } cases[] = {{{0, 0, 1}, 360}, {{-1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{1, 0, 0}, 270}, {{-1, 0, 1}, 45}};
    for (const auto& c : cases)
        EXPECT_NEAR(UI_DamageFrom_Ctrl::Angle360(ahead, glm::normalize(c.to)), c.angle, 0.01f) << c.angle;
}

TEST_F(HudIndicators, TheComboCounterShowsFromTheSecondHitAndFades) {
    UI_Combo_Ctrl* combo = UI_Combo_Ctrl::Instance();
    ASSERT_NE(combo, nullptr);
    auto* counter = combo->m_ComboTxt.Get();
    ASSERT_NE(counter, nullptr);
    FightMonster& slime = SpawnAt(kSlime, {8.5f, kFloorTop, 10.5f});
    // Sturdy enough to take the three hits whatever the sample slime's health.
    slime.GetMonsterAttr()->SetAttr({{Common::PlayerAttribute::MAX_HP, 1000}, {Common::PlayerAttribute::CUR_HP, 1000}});
    m_stage->Take(FightStage::kPistol);
    const auto hits = [] { return Logic::Mission::MissionLogic::HitCount(); };
    ASSERT_EQ(hits(), 0);

    // Shoot until three hits have landed, noting what the counter shows as each lands (a shot may fly twin rounds).
    struct Seen {
        bool shown;
        std::string digit;
    };
    std::map<std::int32_t, Seen> seen;
    ASSERT_TRUE(Until(
        [&] {
            const std::int32_t count = hits();
            if (count > 0 && !seen.count(count)) {
                const auto& images = counter->Images();
                const Engine::Image* digit = images.empty() ? nullptr : images.front().Get();
                seen[count] = {Shown(counter), digit && digit->GetSprite() ? digit->GetSprite()->SpriteName() : ""};
            }
            if (count >= 3) return true;
            if (!m_stage->m_fire->IsTakeOutLocked()) {
                m_stage->AimAt(slime.MonsterPos() + Vec3{0, 0.5f, 0});
                m_stage->Fire(0.1f);
            }
            return false;
        },
        FramesIn(10)));
    ASSERT_TRUE(seen.count(1));
    EXPECT_FALSE(seen[1].shown) << "one hit is no combo";
    ASSERT_TRUE(seen.count(2));
    EXPECT_TRUE(seen[2].shown);
    EXPECT_EQ(seen[2].digit, "t_combo_a_2");
    ASSERT_TRUE(seen.count(3));
    EXPECT_EQ(seen[3].digit, "t_combo_a_3");

    // The count holds through its animation, then the counter hides itself.
    EXPECT_TRUE(Shown(counter));
    EXPECT_TRUE(Until([&] { return !Shown(counter); }, FramesIn(2.5f)));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
