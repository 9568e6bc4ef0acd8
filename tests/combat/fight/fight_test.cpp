// Fights played end to end on block terrain: a monster's life from patrol to death, each weapon family killing
// through its own shots, each monster struck where it is drawn, the head zone against the body, each kind of
// monster attack hurting the player, and a wall in the way of a shot.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/fight_data.h"
#include "combat/battle/hit_data.h"
#include "combat/battle/shoot_mask_logic.h"
#include "combat/monster_body/monster_hp_bar.h"
#include "combat/monster_body/monster_item.h"
#include "combat/monster_body/monster_usable_object.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "fight_fixture.h"
#include "player/attr/player_attr.h"
#include "resources/data/settings.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterState;
using Common::PlayerAttribute;
using Engine::Vec3;
using Logic::Monster::FightMonster;
using Logic::Monster::MonsterLogic;

constexpr std::int32_t kSlime = 1;   // passive: fights only when hurt
constexpr std::int32_t kWolf = 2;    // passive, long in the body
constexpr std::int32_t kBat = 3;     // fights on sight, flies, bites from 2 blocks
constexpr std::int32_t kArcher = 4;  // fights on sight, shoots bone arrows from 18 blocks
constexpr std::int32_t kBeetle = 5;  // fights on sight, blasts from 3 blocks
constexpr std::int32_t kGolem = 6;   // the boss: 600 hit points, slams from 4 blocks

class Fight : public FightWorld {
protected:
    static Vec3 Feet(const FightMonster& monster) { return monster.MonsterPos(); }
    static float Level(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    static MonsterState State(const FightMonster& monster) { return monster.GetMonsterAttr()->CurStatus(); }
    static std::int32_t Hp(const FightMonster& monster) {
        return monster.GetMonsterAttr()->GetAttr(PlayerAttribute::CUR_HP);
    }
    /// The centre of a hit zone of the monster's body ("Collider1" the head, "Collider2" the body).
    static Vec3 Zone(const FightMonster& monster, const char* name) {
        const Engine::Transform* zone = monster.GetTransform().FindRecursive(name);
        if (!zone) return monster.MonsterPos();
        const auto* collider = zone->Owner().GetComponent<Engine::Collider>();
        return collider ? collider->WorldBounds().m_v3Center : zone->Position();
    }
    /// One shot of the held weapon at a point, as its fire controller sends it when the cross-hair rests there.
    void Shoot(const Vec3& aim, std::uint8_t readyPct = 100) {
        const auto* held = m_player->RoleItem()->UsingItem();
        ASSERT_NE(held, nullptr);
        auto shot = std::make_shared<Logic::Battle::WeaponFightData>(m_player->RoleAttr()->RoleAttr());
        shot->m_BattleBelongType = Common::BattleBelongType::Weapon;
        shot->m_vecSrcPostion = m_fire->GetTransform().Position();
        shot->m_nReadyPct = readyPct;
        shot->m_nSrcType = Common::BattleTargetType::Player;
        shot->m_nSrcID = kRole;
        shot->m_nCurWeaponId = held->m_ItemId;
        shot->m_nAmmoID = held->m_ArmsItemId;
        shot->m_vecTargetList.push_back(aim);
        Common::Messenger<std::shared_ptr<Logic::Battle::FightData>>::Broadcast(
            Common::MessengerEventDef::REMOTE_FIGHT_START, std::shared_ptr<Logic::Battle::FightData>(shot),
            Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
    /// Where the monster's body is drawn now: the bounds of its posed meshes.
    static Engine::Bounds Drawn(const FightMonster& monster) {
        std::optional<Engine::Bounds> drawn;
        for (Engine::SkinnedMeshRenderer* skin :
             monster.GetGameObject().GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
            skin->UpdateSkin();
            if (drawn)
                drawn->Encapsulate(skin->WorldBounds());
            else
                drawn = skin->WorldBounds();
        }
        EXPECT_TRUE(drawn.has_value()) << "no body is drawn";
        return drawn.value_or(Engine::Bounds{});
    }
    /// The middle of the drawn body over its trunk: an arm held out widens the drawing to one side.
    static Vec3 DrawnMiddle(const FightMonster& monster) {
        const Engine::GameObject* trunk = monster.GetMonsterItem()->MonsterBone()->m_BodyBone.Get();
        EXPECT_NE(trunk, nullptr);
        const Vec3 at = trunk ? trunk->GetTransform().Position() : monster.MonsterPos();
        return {at.x, Drawn(monster).m_v3Center.y, at.z};
    }
    static std::size_t Flying() {
        return Logic::Ammo::AmmoTrajectorLogic::ListAmmoNode().size() +
               Logic::Ammo::AmmoTrajectorLogic::ListBowNode().size();
    }
    /// Shoots the held weapon at a hit zone of the monster, a shot every half second, until it dies or the shots
    /// run out; the shots taken.
    int ShootUntilDead(FightMonster& monster, const char* zone, int maxShots, bool* flew = nullptr,
                       bool* barShown = nullptr) {
        const std::int64_t uid = monster.GetMonsterAttr()->GUID();
        int shots = 0;
        while (shots < maxShots && MonsterLogic::GetMonster(uid) && !monster.IsDeathing()) {
            AimAt(Zone(monster, zone));
            Shoot(Zone(monster, zone));
            ++shots;
            for (int i = 0; i < FramesIn(0.5f); ++i) {
                if (flew) *flew = *flew || Flying() > 0;
                if (barShown && monster.GetMonsterItem()->HPBar())
                    *barShown = *barShown || monster.GetMonsterItem()->HPBar()->GetGameObject().ActiveInHierarchy();
                Frames(1);
            }
        }
        return shots;
    }
};

TEST_F(Fight, AMonsterPatrolsNoticesChasesOverARidgeGoesHomeAndDies) {
    PlaceMainPlayer({28.5f, kFloorTop + 0.9f, 28.5f});  // far outside its perception range
    const Vec3 born{8.5f, kFloorTop, 9.5f};
    FightMonster* monster = Spawn(kBeetle, born);
    ASSERT_NE(monster, nullptr);
    const std::int64_t uid = monster->GetMonsterAttr()->GUID();

    // In peace it idles and patrols around its born point.
    bool patrolled = false;
    ASSERT_TRUE(Until(
        [&] {
            patrolled = patrolled || State(*monster) == MonsterState::PATROL;
            return patrolled && Level(Feet(*monster), born) > 0.5f && !monster->GetMonsterController()->IsMoving();
        },
        FramesIn(60)))
        << "never walked a patrol";
    EXPECT_LE(Level(Feet(*monster), born), 6.5f) << "inside its patrol range";
    EXPECT_NEAR(Feet(*monster).y, kFloorTop, 1.05f) << "on the floor or the ridge";

    // The player steps within its perception range, across the ridge: it notices and chases.
    const Vec3 seen = Feet(*monster);
    const bool before = seen.z < kRidgeZ;
    const float playerZ = before ? std::min(std::max(seen.z + 9, 15.5f), 22.5f) : std::min(seen.z - 9, 9.5f);
    PlaceMainPlayer({seen.x, kFloorTop + 0.9f, playerZ});
    Frames(2);
    EXPECT_EQ(State(*monster), MonsterState::CLOSETOTARGET);
    float highest = Feet(*monster).y;
    bool jumped = false;
    const Vec3 target = m_player->GetTransform().Position();
    ASSERT_TRUE(Until(
        [&] {
            highest = std::max(highest, Feet(*monster).y);
            jumped = jumped || monster->GetMonsterController()->PoseStatus() == Common::MonsterPoseStatus::Jump;
            return Level(Feet(*monster), target) <= 3.2f;
        },
        FramesIn(12)))
        << "never closed in: " << Engine::Math::ToString(Feet(*monster));
    EXPECT_TRUE(jumped) << "it jumped onto the ridge";
    EXPECT_GT(highest, kFloorTop + 0.9f);
    EXPECT_EQ((Feet(*monster).z < kRidgeZ), (playerZ < kRidgeZ)) << "it crossed the ridge";
    EXPECT_TRUE(Until([&] { return State(*monster) == MonsterState::ATTACK; }, FramesIn(2))) << "in reach it attacks";

    // The player leaves its perception range: it goes home and stands there.
    PlaceMainPlayer({28.5f, kFloorTop + 0.9f, before ? 1.5f : 30.5f});
    Frames(2);
    EXPECT_EQ(State(*monster), MonsterState::GOHOME);
    ASSERT_TRUE(Until([&] { return State(*monster) == MonsterState::IDLE; }, FramesIn(15))) << "never came home";
    EXPECT_LT(Level(Feet(*monster), born), 0.2f);

    // Shot down where it stands: dead, then removed after its countdown.
    PlaceMainPlayer({born.x + 8, kFloorTop + 0.9f, born.z});
    Take(kPistol);
    const int shots = ShootUntilDead(*monster, "Collider2", 60);
    EXPECT_TRUE(monster->IsDeathing()) << shots << " shots";
    EXPECT_GT(Feet(*monster).y, kFloorTop - 0.5f) << "killed where it stood";
    EXPECT_EQ(State(*monster), MonsterState::DEAD);
    EXPECT_EQ(Hp(*monster), 0);
    ASSERT_TRUE(Until([&] { return MonsterLogic::GetMonster(uid) == nullptr; }, FramesIn(4)));
    EXPECT_EQ(MonsterLogic::MonsterCount(), 0u);
}

TEST_F(Fight, EachWeaponFamilyKillsAMonsterThroughItsOwnShots) {
    // A gun's straight round, a bow's arrow on its arc, and a wand's bolt.
    for (const std::int32_t weapon : {kPistol, kBow, kWand}) {
        SCOPED_TRACE(weapon);
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 4.5f});
        Frames(10);
        FightMonster* monster = Spawn(kSlime, {8.5f, kFloorTop, 10.5f});
        ASSERT_NE(monster, nullptr);
        Take(weapon);
        const std::int32_t full = Hp(*monster);
        EXPECT_FALSE(monster->GetMonsterItem()->HPBar()->GetGameObject().ActiveInHierarchy()) << "unhurt, no bar";
        bool flew = false, barShown = false;
        const std::int64_t uid = monster->GetMonsterAttr()->GUID();
        const int shots = ShootUntilDead(*monster, "Collider2", 40, &flew, &barShown);
        EXPECT_TRUE(flew) << "its projectile flew";
        EXPECT_TRUE(barShown) << "the hits showed its health bar";
        EXPECT_TRUE(monster->IsDeathing()) << shots << " shots; hit points " << Hp(*monster) << " of " << full;
        EXPECT_EQ(Hp(*monster), 0) << "shot dead, not fallen";
        Until([&] { return MonsterLogic::GetMonster(uid) == nullptr; }, FramesIn(4));
    }
}

TEST_F(Fight, AnArrowStrikesEachMonsterWhereItIsDrawnAndNotOverIt) {
    // The bat flies, its body well clear of its feet; the archer's and the golem's hit zones start above their legs.
    for (const std::int32_t kind : {kSlime, kWolf, kBat, kArcher, kBeetle, kGolem}) {
        SCOPED_TRACE(kind);
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 4.5f});
        Take(kBow);
        FightMonster* monster = Spawn(kind, {8.5f, kFloorTop + (kind == kBat ? 1.0f : 0.0f), 8.5f});
        ASSERT_NE(monster, nullptr);
        Frames(FramesIn(0.3f));  // well into its clips
        const auto arrow = [&](const Vec3& aim) {
            const std::int32_t before = Hp(*monster);
            Shoot(aim);
            Frames(FramesIn(0.5f));
            return before - Hp(*monster);
        };
        // Just over the drawn body, rising past its near side: it flies on.
        const Engine::Bounds over = Drawn(*monster);
        EXPECT_EQ(arrow({over.m_v3Center.x, over.Max().y + 0.3f, over.Min().z}), 0)
            << "struck over a body drawn up to " << over.Max().y;
        // Through the middle of the drawn body, and through the middle of what a shot can strike, as it stands now.
        EXPECT_GT(arrow(DrawnMiddle(*monster)), 0) << "missed the middle of the drawn body";
        const auto strikable = monster->GetMonsterItem()->UsableObject()->CurrentBounds();
        ASSERT_TRUE(strikable.has_value());
        EXPECT_TRUE(Drawn(*monster).Contains(strikable->m_v3Center)) << "its colliders stand apart from its body";
        EXPECT_NEAR(strikable->m_v3Center.y, DrawnMiddle(*monster).y, 0.25f * Drawn(*monster).Size().y);
        EXPECT_GT(arrow(strikable->m_v3Center), 0) << "missed the middle of its colliders";
        MonsterLogic::DestroyAllData();
        Frames(2);
    }
}

TEST_F(Fight, AnArrowStrikesAMonsterAtArmsLengthButNotThroughAWallThere) {
    // Each monster turned to face the player, its feet this far ahead of the player's centre. Close up the bow
    // stands inside the zone aimed at, and a ray cast from inside a collider does not see it.
    const struct {
        std::int32_t kind;
        float ahead;
        const char* zone;
    } cases[] = {{kWolf, 1.1f, "Collider1"},  {kWolf, 1.5f, "Collider1"}, {kWolf, 3, "Collider2"},
                 {kGolem, 0.9f, "Collider2"}, {kBeetle, 1, "Collider2"},  {kSlime, 1.5f, "Collider2"}};
    const auto arrow = [&](FightMonster& monster, const char* zone) {
        const std::int32_t before = Hp(monster);
        AimAt(Zone(monster, zone));
        Shoot(Zone(monster, zone));
        Frames(FramesIn(0.5f));
        return before - Hp(monster);
    };
    Take(kBow);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster " << c.kind << " at " << c.ahead << " " << c.zone);
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 4.5f});
        FightMonster* monster = Spawn(c.kind, {8.5f, kFloorTop, 4.5f + c.ahead});
        ASSERT_NE(monster, nullptr);
        monster->GetTransform().SetEulerAngles({0, 180, 0});
        Frames(2);
        EXPECT_GT(arrow(*monster, c.zone), 0);
        MonsterLogic::DestroyAllData();
        Frames(2);
    }
    // Pressed against the wall, the bow or the gun reaches into it; the wolf behind it stays unhurt.
    for (const std::int32_t weapon : {kBow, kPistol}) {
        SCOPED_TRACE(weapon);
        Take(weapon);
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, FightStage::kWallZ - 0.35f});
        FightMonster* wolf = Spawn(kWolf, {8.5f, kFloorTop, FightStage::kWallZ + 1.9f});
        ASSERT_NE(wolf, nullptr);
        wolf->GetTransform().SetEulerAngles({0, 180, 0});
        Frames(2);
        EXPECT_EQ(arrow(*wolf, "Collider1"), 0) << "struck through the wall";
        MonsterLogic::DestroyAllData();
        Frames(2);
    }
}

TEST_F(Fight, AHeadShotHitsHarderThanABodyShot) {
    // No critical hits but those the head zone adds, at twice the damage. Six shots each, which leave the golem
    // standing: what it lost is what the shots did.
    const auto shoot = [&](const char* zone) {
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 2.5f});
        FightMonster* golem = Spawn(kGolem, {8.5f, kFloorTop, 10.5f});
        EXPECT_NE(golem, nullptr);
        if (!golem) return 0;
        Take(kPistol);
        m_player->RoleAttr()->ChangeBaseAttr({{PlayerAttribute::CRIT, 0}, {PlayerAttribute::CRIT_ADD, 200}});
        const std::int32_t full = Hp(*golem);
        ShootUntilDead(*golem, zone, 6);
        const std::int32_t lost = full - Hp(*golem);
        Logic::Monster::MonsterLogic::DestroyAllData();
        Frames(2);
        return lost;
    };
    const std::int32_t body = shoot("Collider2");
    const std::int32_t head = shoot("Collider1");
    EXPECT_GT(body, 0);
    EXPECT_GT(head, body);
}

TEST_F(Fight, EachAttackKindHurtsTheMainPlayer) {
    const struct {
        std::int32_t monster;
        const char* kind;
    } attackers[] = {{kBat, "close"}, {kArcher, "remote"}, {kBeetle, "blast"}};
    for (const auto& a : attackers) {
        SCOPED_TRACE(a.kind);
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 4.5f});
        m_player->RoleAttr()->ResetCurHp();
        const std::int32_t full = m_player->RoleAttr()->GetAttr(PlayerAttribute::CUR_HP);
        ASSERT_GT(full, 0);
        FightMonster* monster = Spawn(a.monster, {8.5f, kFloorTop, 10.5f});
        ASSERT_NE(monster, nullptr);
        EXPECT_TRUE(Until([&] { return m_player->RoleAttr()->GetAttr(PlayerAttribute::CUR_HP) < full; }, FramesIn(10)))
            << "state " << int(State(*monster)) << " at " << Engine::Math::ToString(Feet(*monster));
        MonsterLogic::DestroyAllData();
        Frames(2);
    }
}

TEST_F(Fight, TheFireButtonInEitherViewShootsWhatTheCrossHairRestsOn) {
    std::vector<Vec3> eyes;
    for (const auto view : {Common::PersonViewMode::First, Common::PersonViewMode::ThirdNear}) {
        SCOPED_TRACE(static_cast<int>(view));
        // The view is the player's setting, which the held item's change applies again.
        Data::Setting::GameConfigSetting::SetIsThirdView(view != Common::PersonViewMode::First);
        m_player->SetPersonView(view, true);
        PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 4.5f});
        Frames(30);
        FightMonster* monster = Spawn(kSlime, {8.5f, kFloorTop, 10.5f});
        ASSERT_NE(monster, nullptr);
        Take(kPistol);
        const std::int32_t full = Hp(*monster);
        AimAt(Zone(*monster, "Collider2"));
        eyes.push_back(m_camera->GetTransform().Position());
        for (int i = 0; i < 3 && Hp(*monster) == full; ++i) {
            Fire(0.3f);
            Frames(FramesIn(0.5f));
        }
        EXPECT_LT(Hp(*monster), full) << "the round went where the cross-hair was, not into the floor";
        const std::int64_t uid = monster->GetMonsterAttr()->GUID();
        MonsterLogic::DestroyMonsterById(uid);
        Until([&] { return MonsterLogic::GetMonster(uid) == nullptr; }, FramesIn(4));
    }
    Data::Setting::GameConfigSetting::SetIsThirdView(false);
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_GT(glm::distance(eyes[0], eyes[1]), 1.0f) << "the third-person camera stands back from the eyes";
}

TEST_F(Fight, AWallBetweenThePlayerAndAMonsterStopsTheShot) {
    PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 18.5f});
    FightMonster* monster = Spawn(kSlime, {8.5f, kFloorTop, 27.5f});
    ASSERT_NE(monster, nullptr);
    Take(kPistol);
    const std::int32_t full = Hp(*monster);

    // Through the cross-hair, which rests on the wall.
    AimAt(Zone(*monster, "Collider2"));
    Fire();
    Frames(FramesIn(1));
    // And straight at the monster's body from the muzzle, with the wall on the way.
    Shoot(Zone(*monster, "Collider2"));
    ASSERT_EQ(Logic::Ammo::AmmoTrajectorLogic::ListAmmoNode().size(), 1u);
    // The round draws a trail while it flies.
    EXPECT_EQ(Logic::Ammo::AmmoTrajectorLogic::ListAmmoNode().front()->ListTrail().size(), 1u);
    Frames(FramesIn(1));
    EXPECT_TRUE(Logic::Ammo::AmmoTrajectorLogic::ListAmmoNode().empty()) << "the wall ended it";
    EXPECT_EQ(Hp(*monster), full);
    EXPECT_EQ(State(*monster), MonsterState::IDLE) << "the slime never knew";
    // Where it struck, the wall bears a mark: the resident mark template, a small quad that is drawn.
    const auto& marks = Logic::Battle::ShootMaskLogic::UsingMaskList();
    ASSERT_FALSE(marks.empty());
    const Engine::GameObject* mark = marks.back()->m_objMask.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(marks.back()->m_vectorPos.z, float(FightStage::kWallZ), 1e-3f);
    EXPECT_TRUE(mark->ActiveInHierarchy());
    const auto filters = mark->GetComponentsInChildren<Engine::MeshFilter>();
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_NE(filters.front()->GetMesh(), nullptr);
    EXPECT_EQ(mark->GetComponentsInChildren<Engine::MeshRenderer>().size(), 1u);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
