/*
 * Drives projectiles through launch, flight, hit and return to their pool, with small written
 * tables and one model bundle in place of game content. A test preloads an ammunition id, passes a
 * Shot to BattleLogic::PlayAmmoTrajector, then steps AmmoTrajectorLogic::OnUpdate until the flying
 * list is empty. Flying lists, pools, tables and the main player are static state shared between
 * tests, so the fixture clears them on both sides of each test. The last test needs none of that
 * and calls the static damage and hit-zone functions directly.
 */
#include "combat/ammo/ammo_trajector_logic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/ammo/ammo_rows.h"
#include "combat/battle/battle_logic.h"
#include "combat/battle/shoot_mask_logic.h"
#include "core/app/task_host.h"
#include "core/common/game_func.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "player/entity/main_player.h"
#include "player/entity/player_bone.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "resources/data/table_reader.h"
#include "resources/data/table_writer.h"
#include "resources/loaders/loader_fixture.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::AmmoRuntimeState;
using Common::BattleTargetType;
using Engine::GameObject;
using Engine::Vec3;
using Logic::Ammo::AmmoTrajectorLogic;
using Logic::Ammo::AmmoTrajectorNode;
using Logic::Ammo::BowTrajectorNode;
using Logic::Battle::BattleLogic;

// The player's attributes, its PlayerLogic registration and the source id of a Shot share this id,
// so a shot names the registered main player.
constexpr std::int64_t kRole = 8;
// Straight rounds at 10 and 1000 units a second, one whose model bundle is missing, one without a speed row,
// and an arrow.
constexpr std::int32_t kRound = 100001, kFast = 100002, kNoModel = 100003, kNoSpeed = 100004, kArrow = 100005;
// Both the right-hand bone and the shot's source position use this point, so a flight starts here
// whichever of the two is read.
const Vec3 kMuzzle{4.5f, 2, 4};

/// A block face for the projectile rays: a box collider on the Scene layer with a usable object of kind Block.
class TestBlock : public Logic::SceneUsableObject {
public:
    // A projectile stopped by this object is expected to report BattleTargetType::Block as its
    // target.
    Logic::UsableType CurUsableType() const override { return Logic::UsableType::Block; }
};

// Fixture with a main player holding its hand at the muzzle, five ammunition rows and a bundle for
// the one model that exists.
class Projectiles : public Loader::Testing::LoaderFixture {
protected:
    // Old projectiles and assets are dropped before new tables and bundles go in, so a pool count
    // in a test starts from zero.
    void SetUp() override {
        LoaderFixture::SetUp();
        // AddWall looks up the Scene layer by name, so the names have to be registered before a
        // wall is built.
        Common::GameFunc::SetEngineLayerNames();
        Data::StaticData::ResetForTests();
        AmmoTrajectorLogic::ReleaseAll();
        Logic::Battle::ShootMaskLogic::ResetForTests();
        Loader::AmmoLoader::Instance().Inner().ReleaseAllAsset();
        Loader::AmmoLoader::Instance().InitBoxLoader(Dir() + "Ammo/");
        LoadTables();
        // Just a_round gets a bundle in the directory given to the loader above; a_gone has none,
        // which is what makes kNoModel fail.
        WriteBundle("Ammo/a_round.fbx",
                    {{"bundle.json", R"({"objects": [{"name": "m", "type": "Template", "file": "m.template"}]})"},
                     {"m.template", R"(<object name="a_round"><object name="EffectPoint"/></object>)"}});
        AddMainPlayer();
        m_bow = BowTemplate();
        ASSERT_TRUE(m_bow);
        // The logic receives a raw pointer while m_bow keeps ownership, so the template has to
        // outlive its use there; TearDown takes the pointer back first.
        AmmoTrajectorLogic::SetBowTemplate(m_bow.get());
    }
    void TearDown() override {
        // Projectiles go first, while the template, player and tables they may refer to still
        // exist; the bundles are unloaded after them.
        AmmoTrajectorLogic::ReleaseAll();
        AmmoTrajectorLogic::SetBowTemplate(nullptr);
        Logic::Battle::ShootMaskLogic::ResetForTests();
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        Data::StaticData::ResetForTests();
        Engine::AssetBundle::UnloadAll(true);
        LoaderFixture::TearDown();
    }

    static void LoadTables() {
        // The third value picks the speed row: 1 gives 10 units a second, 2 gives 1000, and 9
        // matches no row, so kNoSpeed has a model but no speed.
        LoadAmmoRows({{kRound, "a_round", 1, Common::AmorType::MachineGun},
                      {kFast, "a_round", 2, Common::AmorType::MachineGun},
                      {kNoModel, "a_gone", 1, Common::AmorType::MachineGun},
                      {kNoSpeed, "a_round", 9, Common::AmorType::MachineGun},
                      {kArrow, "a_round", 1, Common::AmorType::Bow}},
                     {{1, 10}, {2, 1000}});
    }

    void AddMainPlayer() {
        auto& player = GameObject::Create("MainPlayer_8").AddComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        player.SetRoleAttr(attr);
        auto& bones = GameObject::Create("Bip", player.GetTransform()).AddComponent<Logic::Player::PlayerBone>();
        auto& hand = GameObject::Create("RightHand", bones.GetTransform());
        // Sets the world position after parenting, so the hand sits at the muzzle wherever its
        // parents are.
        hand.GetTransform().SetPosition(kMuzzle);
        bones.m_RightHandBone = &hand;
        player.SetRoleBone(&bones);
        player.SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
        Logic::Player::PlayerLogic::SetMainPlayer(&player, kRole);
    }

    /// The ammunition's assets, loaded as a weapon change loads them.
    void Preload(std::int32_t ammoId) {
        // Starts the load and then waits for the result. An ASSERT in a helper leaves just the
        // helper, so the calling test runs on after a failure here.
        Common::SingleTaskHost::Loading(AmmoTrajectorLogic::InitTrajectorNodeLoader(ammoId));
        ASSERT_TRUE(RunUntil([&] {
            // A loader with another model name is accepted as soon as it exists, because the
            // missing a_gone bundle would otherwise hold the wait until it ran out.
            const auto* loader = AmmoTrajectorLogic::GetTrajectorLoader(ammoId);
            return loader && (loader->IsPreLoaded() || loader->StrModelName() != "a_round");
        }));
        // Lets remaining load tasks finish, so they do not run on into the flight being measured.
        RunUntil([] { return Common::SingleTaskHost::UsingCount() == 0; });
    }

    /// A wall of blocks across the line of fire, its near face at z.
    void AddWall(float z) {
        auto& wall = GameObject::Create("Wall");
        wall.SetLayer(Engine::Layers::NameToLayer("Scene"));
        // The box is one unit deep and centred on its object, hence the half unit: for z = 6.05
        // the centre lies at 6.55 and the near face at 6.05.
        wall.GetTransform().SetPosition({kMuzzle.x, kMuzzle.y, z + 0.5f});
        wall.AddComponent<Engine::BoxCollider>();
        wall.AddComponent<TestBlock>();
    }

    // Builds a fresh fully drawn shot from the main player. The attribute table is empty and no
    // weapon id is set, which is why the arrow test finds weaponId = 0 in its log.
    static std::shared_ptr<Logic::Battle::WeaponFightData> Shot(std::int32_t ammoId, Vec3 aim) {
        auto shot = std::make_shared<Logic::Battle::WeaponFightData>(Logic::Player::AttrTable{});
        shot->m_nSrcType = BattleTargetType::Player;
        shot->m_nSrcID = kRole;
        shot->m_vecSrcPostion = kMuzzle;
        shot->m_vecTargetList = {aim};
        shot->m_nAmmoID = ammoId;
        shot->m_nReadyPct = 100;
        return shot;
    }

    /// One game frame: physics and the engine, then the projectile logic as the logic manager drives it.
    void Frame() {
        m_runtime.RunFrame();
        AmmoTrajectorLogic::OnUpdate();
    }

    std::unique_ptr<Engine::Template> m_bow;
};

TEST_F(Projectiles, AStraightShotRestsFourUpdatesMovesOnTheFifthAndItsProjectileIsReused) {
    Preload(kRound);
    // Off the step grid (a sixth of a unit a frame), so that no step ends on the face itself.
    AddWall(6.05f);
    // The face is 2.05 units from the muzzle, about 12.3 steps of a sixth of a unit, so the hit
    // falls inside the thirteenth step; at 6 it would fall exactly on the end of the twelfth.
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {kMuzzle.x, kMuzzle.y, 14}));
    ASSERT_EQ(AmmoTrajectorLogic::ListAmmoNode().size(), 1u);
    // This pointer is used after the projectile has left the list; that works because landing
    // moves it to the pool instead of destroying it.
    AmmoTrajectorNode* node = AmmoTrajectorLogic::ListAmmoNode().front();
    EXPECT_EQ(BattleLogic::ListUsingAmmo().size(), 1u);
    for (int update = 1; update <= 4; ++update) {
        Frame();
        EXPECT_EQ(node->Trans().Position(), kMuzzle) << update;
    }
    // Already Running although it has not moved: the rest at the muzzle is part of the running
    // state.
    EXPECT_EQ(node->AmmoRuntimeState(), AmmoRuntimeState::Running);
    Frame();
    EXPECT_GT(node->Trans().Position().z, kMuzzle.z);
    // The wall ends it: back in its pool and out of the battle logic's list, at the wall's face.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Frame is not used in this wait, so the predicate has to advance the projectiles
            // itself.
            AmmoTrajectorLogic::OnUpdate();
            return AmmoTrajectorLogic::ListAmmoNode().empty();
        },
        600));
    // Target and hit point remain readable on the pooled projectile until its next launch.
    EXPECT_EQ(node->TargetType(), BattleTargetType::Block);
    EXPECT_NEAR(node->TargetHitPostion().z, 6.05f, 1e-3f);
    EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(kRound), 1u);
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {kMuzzle.x, kMuzzle.y, 14}));
    ASSERT_EQ(AmmoTrajectorLogic::ListAmmoNode().size(), 1u);
    // The same address and an empty pool together show that the second shot took the old
    // projectile and created no new one.
    EXPECT_EQ(AmmoTrajectorLogic::ListAmmoNode().front(), node);
    EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(kRound), 0u);
}

// At 60 frames a second one step covers about 16.7 units, from z = 4 to about 20.7, so the faces
// at 6 and 9 are both inside it. The far wall is added first, so taking the first collider created
// would give 9.
TEST_F(Projectiles, TheNearestOfTheCollidersCrossedInOneStepStopsTheShot) {
    Preload(kFast);
    // One step of a 1000-unit shot crosses both walls; the engine may list the far one first.
    AddWall(9);
    AddWall(6);
    BattleLogic::PlayAmmoTrajector(Shot(kFast, {kMuzzle.x, kMuzzle.y, 40}));
    AmmoTrajectorNode* node = AmmoTrajectorLogic::ListAmmoNode().front();
    ASSERT_TRUE(RunUntil(
        [&] {
            AmmoTrajectorLogic::OnUpdate();
            return AmmoTrajectorLogic::ListAmmoNode().empty();
        },
        50));
    EXPECT_NEAR(node->TargetHitPostion().z, 6, 1e-3f);
}

TEST_F(Projectiles, ProjectilesThatCannotFlyAreLoggedAndGoBackToTheirPool) {
    // Never preloaded: no projectile at all.
    EXPECT_EQ(AmmoTrajectorLogic::GetAmmoNode(kRound), nullptr);
    // An exact count also catches a message logged twice, and the id in the text ties it to this
    // call.
    EXPECT_EQ(CountText("AmmoTrajectorLogic GetAmmoNode, loader not be null, id= 100001"), 1);
    EXPECT_EQ(AmmoTrajectorLogic::GetBowTrajectorNode(kArrow), nullptr);
    EXPECT_EQ(CountText("AmmoTrajectorLogic GetBowTrajectorNode, loader not be null, id= 100005"), 1);
    const struct {
        std::int32_t ammo;
        // Each row breaks one thing: kNoModel has a valid speed but no model, kNoSpeed has the
        // model but no speed.
        const char* text;
    } cases[] = {{kNoModel, "AmmoTrajectorNode InitNode m_transAmmo is null, AmmoId = 100003"},
                 {kNoSpeed, "AmmoTrajectorNode InitNode speed is not above 0, AmmoId = 100004"}};
    for (const auto& [ammo, text] : cases) {
        Preload(ammo);
        BattleLogic::PlayAmmoTrajector(Shot(ammo, {kMuzzle.x, kMuzzle.y, 14}));
        EXPECT_EQ(CountText(text), 1) << ammo;
        EXPECT_TRUE(AmmoTrajectorLogic::ListAmmoNode().empty()) << ammo;
        // Unlike the calls without a loader above, a projectile was created here; it must end in
        // the pool and not stay in the flying list.
        EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(ammo), 1u) << ammo;
        EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty()) << ammo;
    }
    // A zero aim point launches nothing and is handed straight back.
    Preload(kRound);
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {0, 0, 0}));
    EXPECT_TRUE(AmmoTrajectorLogic::ListAmmoNode().empty());
    // The shot must leave the battle list as well, or a launch that never flew would still count
    // as ammunition in use.
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());
}

TEST_F(Projectiles, AnArcWithoutLaunchPowerEndsAtOnceAndASceneChangeReturnsEveryProjectileHidden) {
    Preload(kArrow);
    Preload(kRound);
    // A weapon without an equipment row has no power of its own: it must not keep an earlier shot's.
    BattleLogic::PlayAmmoTrajector(Shot(kArrow, {kMuzzle.x, kMuzzle.y, 14}));
    // Two separate messages are expected in one launch: first the missing equipment row, then the
    // power of zero that follows from it.
    EXPECT_EQ(CountText("BowTrajectorNode InitNode has appeared unkown equipmengInfo, weaponId = 0"), 1);
    EXPECT_EQ(CountText("BowTrajectorNode InitNode EquipmentInfo is powerSpeed == 0, weaponId = 0"), 1);
    EXPECT_TRUE(AmmoTrajectorLogic::ListBowNode().empty());
    ASSERT_EQ(AmmoTrajectorLogic::FreeBowNodeCount(kArrow), 1u);

    // Two straight shots in flight when the scene ends.
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {kMuzzle.x, kMuzzle.y, 14}));
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {kMuzzle.x, kMuzzle.y, 24}));
    ASSERT_EQ(AmmoTrajectorLogic::ListAmmoNode().size(), 2u);
    AmmoTrajectorNode* first = AmmoTrajectorLogic::ListAmmoNode()[0];
    AmmoTrajectorLogic::DestroyAllData();
    EXPECT_TRUE(AmmoTrajectorLogic::ListAmmoNode().empty());
    EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(kRound), 2u);
    EXPECT_TRUE(BattleLogic::ListUsingAmmo().empty());
    // Returning to the pool also deactivates the object, so a projectile caught in mid-flight is
    // no longer shown.
    EXPECT_FALSE(first->Trans().Owner().ActiveSelf());
    // Nothing flies after it, and the next shot takes a pooled projectile.
    AmmoTrajectorLogic::OnUpdate();
    BattleLogic::PlayAmmoTrajector(Shot(kRound, {kMuzzle.x, kMuzzle.y, 14}));
    // The scene change left two in the pool and this launch takes one, leaving one; a newly
    // created projectile would have left both.
    EXPECT_EQ(AmmoTrajectorLogic::FreeAmmoNodeCount(kRound), 1u);
}

TEST(ProjectileDamage, SkillShotsLandWholeAndWeaponsWithoutARowNothing) {
    Logic::Player::AttrTable attrs;
    Logic::Battle::SkillFightData skill(attrs);
    skill.m_BattleBelongType = Common::BattleBelongType::Skill;
    // A skill shot keeps its full 100 percent at a point 100 units along x, whereas the weapon
    // below gets 0 at a point just 1 unit along.
    EXPECT_EQ(AmmoTrajectorNode::GetDamagePct(skill, {100, 0, 0}), 100);
    Logic::Battle::WeaponFightData weapon(attrs);
    weapon.m_nCurWeaponId = 4242;
    EXPECT_EQ(AmmoTrajectorNode::GetDamagePct(weapon, {1, 0, 0}), 0);
    const auto hit = AmmoTrajectorNode::GetHitData(skill, BattleTargetType::Player, kRole, {1, 2, 3}, 0);
    // The cast shows that the kind of fight data decides the kind of hit data that is built.
    EXPECT_NE(dynamic_cast<const Logic::Battle::SkillHitData*>(hit.get()), nullptr);
    EXPECT_EQ(hit->m_nDamagePct, 100);
    // The zone is the number after "Collider"; a name with no number or with a letter there gives
    // zone 0.
    EXPECT_EQ(AmmoTrajectorNode::HitZoneOfName("Collider1"), 1);
    EXPECT_EQ(AmmoTrajectorNode::HitZoneOfName("Collider"), 0);
    EXPECT_EQ(AmmoTrajectorNode::HitZoneOfName("ColliderX"), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
