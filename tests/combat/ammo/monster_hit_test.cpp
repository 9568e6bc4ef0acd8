// Projectiles against monsters and terrain: shots and arrows strike the zone they meet, a wall shields the monster
// behind it, an arrow falls onto the ground, a shot leaves a mark that an arrow does not, and arrows end cleanly.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/ammo/ammo_rows.h"
#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/battle_logic.h"
#include "combat/battle/shoot_mask_logic.h"
#include "combat/monster_logic/monster_spawn_fixture.h"
#include "core/app/task_host.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "player/entity/player_bone.h"
#include "player/item/player_item.h"
#include "resources/loaders/model_loader.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::AmmoRuntimeState;
using Common::BattleTargetType;
using Logic::Ammo::AmmoTrajectorLogic;
using Logic::Ammo::AmmoTrajectorNode;
using Logic::Ammo::BowTrajectorNode;
using Logic::Battle::BattleLogic;
using Logic::Battle::ShootMaskLogic;

// A round at 10 units a second, one at 1000, and an arrow; the bow is the sample hunting bow pulling down.
constexpr std::int32_t kRound = 100001, kFast = 100002, kArrow = 100005;
constexpr std::int32_t kBow = 501;
constexpr float kArrowPower = 40, kArrowGravity = -9.8f;
const Vec3 kMuzzle{8.5f, 4.2f, 2.5f};
// The monster stands at (8.5, 3, 8.5): body zone from 3 to 4.4, head zone from 4.4 to 4.8.
const Vec3 kMonsterFeet{8.5f, 3, 8.5f};
const Vec3 kHeadAim{8.5f, 4.6f, 8.5f}, kBodyAim{8.5f, 3.7f, 8.5f};

class TestBlock : public Logic::SceneUsableObject {
public:
    Logic::UsableType CurUsableType() const override { return Logic::UsableType::Block; }
};

/// The projectile and mark steps, as the logic manager runs them.
class AmmoDriver : public Engine::Component {
protected:
    void Update() override {
        AmmoTrajectorLogic::OnUpdate();
        ShootMaskLogic::OnUpdate();
    }
    void FixedUpdate() override { AmmoTrajectorLogic::OnFixedUpdate(); }
};

class MonsterHits : public SpawnWorld {
protected:
    void SetUp() override {
        SpawnWorld::SetUp();
        AmmoTrajectorLogic::ReleaseAll();
        ShootMaskLogic::ResetForTests();
        Loader::AmmoLoader::Instance().Inner().ReleaseAllAsset();
        Loader::AmmoLoader::Instance().InitBoxLoader(m_dir.string() + "/Ammo/");
        WriteTestBundle(m_dir / "Ammo" / "a_round.fbx",
                        R"({"objects": [{"name": "m", "type": "Template", "file": "m.template"}]})",
                        {{"m.template", R"(<object name="a_round"><object name="EffectPoint"/>)"
                                        R"(<TrailRenderer m_fTime="0.25" m_fMinVertexDistance="0.05"/></object>)"}});
        LoadAmmoRows({{kRound, "a_round", 1, Common::AmorType::MachineGun},
                      {kFast, "a_round", 2, Common::AmorType::MachineGun},
                      {kArrow, "a_round", 1, Common::AmorType::Bow}},
                     {{1, 10}, {2, 1000}});
        nlohmann::json equipment = ContentTable("equipment.json");
        for (auto& row : equipment["equipment"])
            if (row["ItemId"] == kBow) row["GravitySpeedY"] = kArrowGravity, row["PowerSpeed"] = kArrowPower;
        LoadTable("equipment", equipment, Data::StaticData::EquipmentMgr());

        m_bow = BowTemplate();
        ASSERT_TRUE(m_bow);
        AmmoTrajectorLogic::SetBowTemplate(m_bow.get());
        m_mask = ParseTemplate(R"(<object name="pr_block_mask"/>)", "pr_block_mask.template");
        ASSERT_TRUE(m_mask);
        ShootMaskLogic::SetMaskTemplate(m_mask.get());

        Logic::Player::MainPlayer& player = AddMainPlayer({kMuzzle.x, kFloorTop, kMuzzle.z - 0.5f});
        auto& bones =
            Engine::GameObject::Create("Bip", player.GetTransform()).AddComponent<Logic::Player::PlayerBone>();
        auto& hand = Engine::GameObject::Create("RightHand", bones.GetTransform());
        hand.GetTransform().SetPosition(kMuzzle);
        bones.m_RightHandBone = &hand;
        player.SetRoleBone(&bones);
        player.SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
        Engine::GameObject::Create("AmmoDriver").AddComponent<AmmoDriver>();

        // A target that stands still, never patrols and outlasts every shot.
        Rows({Row(1, Common::MonsterType::PassiveFight,
                  {{"Hp", 1000}, {"BaseMoveSpeed", 0}, {"FightMoveSpeed", 0}, {"IdlePatrolScale", {1, 1}}})});
        MonsterLogic::ResetMonsterArray();
        m_monster = Add(1, kMonsterFeet);
        ASSERT_NE(m_monster, nullptr);
        ASSERT_TRUE(WaitBuilt(*m_monster));
        m_runtime.RunFrame();
        for (const std::int32_t ammo : {kRound, kFast, kArrow}) Preload(ammo);
    }
    void TearDown() override {
        AmmoTrajectorLogic::ReleaseAll();
        AmmoTrajectorLogic::SetBowTemplate(nullptr);
        ShootMaskLogic::ResetForTests();
        ShootMaskLogic::SetMaskTemplate(nullptr);
        SpawnWorld::TearDown();
    }

    void Preload(std::int32_t ammoId) {
        Common::SingleTaskHost::Loading(AmmoTrajectorLogic::InitTrajectorNodeLoader(ammoId));
        for (int i = 0; i < 3000; ++i) {
            const auto* loader = AmmoTrajectorLogic::GetTrajectorLoader(ammoId);
            if (loader && loader->IsPreLoaded() && Common::SingleTaskHost::UsingCount() == 0) return;
            m_runtime.RunFrame();
            usleep(1000);
        }
        FAIL() << "ammunition " << ammoId << " never loaded";
    }

    /// A wall block across the line of fire, its near face at z.
    static void AddWall(float z) {
        auto& wall = Engine::GameObject::Create("Wall");
        wall.SetLayer(Engine::Layers::NameToLayer("Scene"));
        wall.GetTransform().SetPosition({kMuzzle.x, 4, z + 0.5f});
        wall.AddComponent<Engine::BoxCollider>().SetSize({3, 2, 1});
        wall.AddComponent<TestBlock>();
        Engine::Physics::SyncTransforms();
    }

    static std::shared_ptr<Logic::Battle::WeaponFightData> Shot(std::int32_t ammoId, const Vec3& aim) {
        auto shot = std::make_shared<Logic::Battle::WeaponFightData>(
            Logic::Player::AttrTable{{Common::PlayerAttribute::ATTACK_PHY, 10}});
        shot->m_BattleBelongType = Common::BattleBelongType::Weapon;
        shot->m_nSrcType = BattleTargetType::Player;
        shot->m_nSrcID = kRole;
        shot->m_vecSrcPostion = kMuzzle;
        shot->m_vecTargetList = {aim};
        shot->m_nAmmoID = ammoId;
        shot->m_nCurWeaponId = kBow;
        shot->m_nReadyPct = 100;
        return shot;
    }

    /// Frames until no projectile flies; false when one still flies after `seconds`.
    bool UntilLanded(float seconds = 3) {
        const int frames = static_cast<int>(seconds * static_cast<float>(Engine::Time::TargetFrameRate()));
        for (int i = 0; i < frames; ++i) {
            if (AmmoTrajectorLogic::ListAmmoNode().empty() && AmmoTrajectorLogic::ListBowNode().empty()) return true;
            m_runtime.RunFrame();
        }
        return false;
    }

    Monster* m_monster = nullptr;
    std::unique_ptr<Engine::Template> m_bow;
    std::unique_ptr<Engine::Template> m_mask;
};

TEST_F(MonsterHits, ShotsAndArrowsStrikeTheHeadOrBodyZoneTheyMeet) {
    const std::int64_t uid = m_monster->GetMonsterAttr()->GUID();
    const struct {
        std::int32_t ammo;
        Vec3 aim;
        std::uint8_t zone;
    } cases[] = {{kRound, kHeadAim, 1}, {kRound, kBodyAim, 2}, {kArrow, kHeadAim, 1}, {kArrow, kBodyAim, 2}};
    for (const auto& [ammo, aim, zone] : cases) {
        const std::int32_t before = Hp(*m_monster);
        BattleLogic::PlayAmmoTrajector(Shot(ammo, aim));
        AmmoTrajectorNode* shot = ammo == kRound ? AmmoTrajectorLogic::ListAmmoNode().front() : nullptr;
        BowTrajectorNode* arrow = ammo == kArrow ? AmmoTrajectorLogic::ListBowNode().front() : nullptr;
        ASSERT_TRUE(shot || arrow) << ammo;
        ASSERT_TRUE(UntilLanded()) << ammo;
        // Attack 10 against no defence, from well inside the bow's stable length.
        EXPECT_EQ(Hp(*m_monster), before - 10) << ammo << " zone " << int(zone);
        EXPECT_EQ(shot ? shot->HitIndex() : arrow->HitIndex(), zone) << ammo;
        if (shot) {
            EXPECT_EQ(shot->TargetType(), BattleTargetType::Monster);
            EXPECT_EQ(shot->TargetID(), uid);
            EXPECT_TRUE(shot->IsHitMonsterSuc());
        }
    }
    EXPECT_TRUE(ShootMaskLogic::UsingMaskList().empty()) << "a monster takes no impact mark";
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());
}

TEST_F(MonsterHits, AProjectileDrawsItsTrailInFlightAndAReusedOneNoneOfTheLastFlight) {
    AddWall(6.05f);
    for (const std::int32_t ammo : {kRound, kArrow}) {
        const auto trailOf = [&]() -> Engine::TrailRenderer* {
            const auto& trails = ammo == kRound ? AmmoTrajectorLogic::ListAmmoNode().front()->ListTrail()
                                                : AmmoTrajectorLogic::ListBowNode().front()->ListTrail();
            return trails.size() == 1 ? trails.front().Get() : nullptr;
        };
        const auto fly = [&] { return ammo == kRound || !AmmoTrajectorLogic::ListBowNode().empty(); };
        BattleLogic::PlayAmmoTrajector(Shot(ammo, kBodyAim));
        ASSERT_TRUE(fly());
        Engine::TrailRenderer* trail = trailOf();
        ASSERT_NE(trail, nullptr) << ammo;
        // In flight it draws a ribbon of several points with the model's own time.
        std::size_t most = 0;
        for (int i = 0;
             i < 600 && !(AmmoTrajectorLogic::ListAmmoNode().empty() && AmmoTrajectorLogic::ListBowNode().empty());
             ++i) {
            m_runtime.RunFrame();
            most = std::max(most, trail->PointCount());
        }
        EXPECT_GT(most, 2u) << ammo;
        // Back in the pool: nothing left to draw.
        EXPECT_EQ(trail->GetTime(), 0) << ammo;
        EXPECT_EQ(trail->PointCount(), 0u) << ammo;
        // The same projectile again: it starts its trail afresh at the muzzle.
        BattleLogic::PlayAmmoTrajector(Shot(ammo, kBodyAim));
        ASSERT_EQ(trailOf(), trail) << ammo;
        if (ammo == kRound) {
            for (int i = 0; i < AmmoTrajectorNode::kWaitFrames; ++i) {
                m_runtime.RunFrame();
                EXPECT_EQ(trail->GetTime(), i + 1 < AmmoTrajectorNode::kWaitFrames ? 0 : 0.25f) << i;
            }
        }
        // At most the muzzle point it has just left: none of the last flight's points.
        EXPECT_EQ(trail->GetTime(), 0.25f) << ammo;
        EXPECT_LE(trail->PointCount(), 1u) << ammo;
        ASSERT_TRUE(UntilLanded()) << ammo;
    }
}

TEST_F(MonsterHits, AWallShieldsTheMonsterBehindIt) {
    AddWall(6);
    for (const std::int32_t ammo : {kFast, kArrow}) {
        // One step of the fast round crosses the wall and the monster both.
        BattleLogic::PlayAmmoTrajector(Shot(ammo, kBodyAim));
        AmmoTrajectorNode* shot = ammo == kFast ? AmmoTrajectorLogic::ListAmmoNode().front() : nullptr;
        ASSERT_TRUE(UntilLanded()) << ammo;
        EXPECT_EQ(Hp(*m_monster), 1000) << ammo;
        if (shot) {
            EXPECT_EQ(shot->TargetType(), BattleTargetType::Block);
            EXPECT_NEAR(shot->TargetHitPostion().z, 6, 1e-3f);
        }
    }
}

TEST_F(MonsterHits, AnArrowFallsOntoTheGroundAndLeavesNoMarkWhereAShotLeavesOneForThreeSeconds) {
    // Level along +x over the floor: it drops the 1.2 units to the ground in about half a second.
    BattleLogic::PlayAmmoTrajector(Shot(kArrow, {30, kMuzzle.y, kMuzzle.z}));
    ASSERT_EQ(AmmoTrajectorLogic::ListBowNode().size(), 1u);
    BowTrajectorNode* arrow = AmmoTrajectorLogic::ListBowNode().front();
    EXPECT_EQ(arrow->MoveSpeed(), Vec3(kArrowPower, 0, 0));
    std::vector<Vec3> path;
    for (int i = 0; i < 120 && !AmmoTrajectorLogic::ListBowNode().empty(); ++i) {
        m_runtime.RunFrame();
        if (arrow->AmmoRuntimeState() != AmmoRuntimeState::Running) break;
        EXPECT_NEAR(arrow->GravitySpeed().y, arrow->CurTime() * kArrowGravity, 1e-4f);
        // Frames without a physics step leave it where it was.
        if (path.empty() || arrow->GetTransform().Position() != path.back())
            path.push_back(arrow->GetTransform().Position());
    }
    EXPECT_TRUE(AmmoTrajectorLogic::ListBowNode().empty());
    ASSERT_GT(path.size(), 10u);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_GT(path[i].x, path[i - 1].x) << i;
        EXPECT_LT(path[i].y - path[i - 1].y, 0) << i;
    }
    // The flight ends where the fall meets the floor: t = sqrt(2 * 1.2 / 9.8) s, about 19.8 units on.
    EXPECT_NEAR(path.back().x, kMuzzle.x + 19.8f, 1.5f);
    EXPECT_NEAR(path.back().y, kFloorTop, 0.5f);
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
    EXPECT_EQ(AmmoTrajectorLogic::FreeBowNodeCount(kArrow), 1u);
    EXPECT_TRUE(ShootMaskLogic::UsingMaskList().empty());

    // A round into a wall leaves a mark for three seconds.
    AddWall(5.05f);
    BattleLogic::PlayAmmoTrajector(Shot(kRound, kBodyAim));
    AmmoTrajectorNode* round = AmmoTrajectorLogic::ListAmmoNode().front();
    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(round->TargetType(), BattleTargetType::Block);
    ASSERT_EQ(ShootMaskLogic::UsingMaskList().size(), 1u);
    EXPECT_NEAR(ShootMaskLogic::UsingMaskList().front()->m_vectorPos.z, 5.05f, 1e-3f);
    EXPECT_TRUE(ShootMaskLogic::UsingMaskList().front()->m_objMask->ActiveSelf());
    RunSeconds(2.8f);
    EXPECT_EQ(ShootMaskLogic::UsingMaskList().size(), 1u);
    RunSeconds(0.4f);
    EXPECT_TRUE(ShootMaskLogic::UsingMaskList().empty());
    EXPECT_EQ(ShootMaskLogic::FreeMaskList().size(), 1u);
    // An arrow into the same wall leaves none.
    BattleLogic::PlayAmmoTrajector(Shot(kArrow, kBodyAim));
    ASSERT_TRUE(UntilLanded());
    EXPECT_TRUE(ShootMaskLogic::UsingMaskList().empty());
}

TEST_F(MonsterHits, EachArrowLaunchSetsItsOwnPowerAndASceneChangeStopsOneInFlight) {
    BattleLogic::PlayAmmoTrajector(Shot(kArrow, {30, kMuzzle.y, kMuzzle.z}));
    BowTrajectorNode* arrow = AmmoTrajectorLogic::ListBowNode().front();
    m_runtime.RunFrame();
    ASSERT_EQ(arrow->AmmoRuntimeState(), AmmoRuntimeState::Running);
    AmmoTrajectorLogic::DestroyAllData();
    EXPECT_TRUE(AmmoTrajectorLogic::ListBowNode().empty());
    EXPECT_EQ(arrow->AmmoRuntimeState(), AmmoRuntimeState::None);
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
    EXPECT_EQ(arrow->CurTime(), 0);
    EXPECT_EQ(arrow->TargetType(), BattleTargetType::None);
    EXPECT_EQ(AmmoTrajectorLogic::FreeBowNodeCount(kArrow), 1u);
    const Vec3 parked = arrow->GetTransform().Position();
    RunSeconds(0.2f);
    EXPECT_EQ(arrow->GetTransform().Position(), parked) << "nothing flies after the scene change";

    // The pooled arrow still carries the bow's power; a skill shot names none and must not fly with it.
    auto skill = std::make_shared<Logic::Battle::SkillFightData>(Logic::Player::AttrTable{});
    skill->m_BattleBelongType = Common::BattleBelongType::Skill;
    skill->m_nSrcType = BattleTargetType::Monster;
    skill->m_nSrcID = m_monster->GetMonsterAttr()->GUID();
    skill->m_vecTargetList = {kBodyAim};
    skill->m_nAmmoID = kArrow;
    skill->m_nReadyPct = 100;
    LogCapture log;
    BattleLogic::PlayAmmoTrajector(skill);
    EXPECT_EQ(log.Count("BowTrajectorNode InitNode EquipmentInfo is powerSpeed == 0"), 1);
    EXPECT_TRUE(AmmoTrajectorLogic::ListBowNode().empty());
    EXPECT_EQ(arrow->Power(), 0);
    EXPECT_EQ(AmmoTrajectorLogic::FreeBowNodeCount(kArrow), 1u);
}

TEST_F(MonsterHits, ProjectilesEndingInTheSameStepAllEndAndAMissLeavesTheBattleList) {
    AddWall(6);
    // Three fast rounds and three arrows at the wall at once: each list loses several entries in one walk.
    for (int i = 0; i < 3; ++i) {
        BattleLogic::PlayAmmoTrajector(Shot(kFast, {kMuzzle.x - 0.5f + 0.5f * static_cast<float>(i), 4, 10}));
        BattleLogic::PlayAmmoTrajector(Shot(kArrow, {kMuzzle.x - 0.5f + 0.5f * static_cast<float>(i), 4.2f, 10}));
    }
    ASSERT_EQ(AmmoTrajectorLogic::ListAmmoNode().size(), 3u);
    ASSERT_EQ(AmmoTrajectorLogic::ListBowNode().size(), 3u);
    std::size_t rounds = 3, arrows = 3;
    for (int i = 0; i < 240 && (rounds || arrows); ++i) {
        m_runtime.RunFrame();
        const std::size_t r = AmmoTrajectorLogic::ListAmmoNode().size(), a = AmmoTrajectorLogic::ListBowNode().size();
        // All of a kind go in the same step, none left behind for a later one.
        EXPECT_TRUE(r == rounds || r == 0) << i;
        EXPECT_TRUE(a == arrows || a == 0) << i;
        rounds = r, arrows = a;
    }
    EXPECT_EQ(rounds + arrows, 0u);
    EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(kFast), 3u);
    EXPECT_EQ(AmmoTrajectorLogic::FreeBowNodeCount(kArrow), 3u);
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());

    // A round into the open sky ends when it has flown its way, and leaves the battle list too.
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {kMuzzle.x, 12, kMuzzle.z}));
    ASSERT_EQ(BattleLogic::ListUsingAmmo().size(), 1u);
    ASSERT_TRUE(UntilLanded());
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());
    EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(kRound), 1u);
}

TEST_F(MonsterHits, ADyingMonsterLetsShotsAndArrowsThroughUnhurt) {
    Logic::Battle::HitDamageData blow;
    blow.m_nPhysicalDamageValue = 5000;
    blow.m_nMagicDamageValue = 0;
    m_monster->BeHurt(blow);
    ASSERT_TRUE(m_monster->IsDeathing());
    AddWall(10.05f);  // behind it
    for (const std::int32_t ammo : {kRound, kArrow}) {
        BattleLogic::PlayAmmoTrajector(Shot(ammo, kBodyAim + Vec3(0, 0, 4)));
        AmmoTrajectorNode* shot = ammo == kRound ? AmmoTrajectorLogic::ListAmmoNode().front() : nullptr;
        BowTrajectorNode* arrow = ammo == kArrow ? AmmoTrajectorLogic::ListBowNode().front() : nullptr;
        ASSERT_TRUE(UntilLanded()) << ammo;
        EXPECT_EQ(Hp(*m_monster), 0) << ammo;
        if (shot) {
            EXPECT_EQ(shot->TargetType(), BattleTargetType::Block);
            EXPECT_FALSE(shot->IsHitMonsterSuc());
        } else {
            // It stops on the step that meets the wall, well past the monster's front at 8.
            EXPECT_GT(arrow->GetTransform().Position().z, 10) << "stopped by the wall";
        }
    }
    // Each reached the wall: a mark for the round, none for the arrow.
    EXPECT_EQ(ShootMaskLogic::UsingMaskList().size(), 1u);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
