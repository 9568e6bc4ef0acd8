// Monsters spawned through the registry on real terrain: the tide's timing and the held monsters, refused
// spawns, the position file, patrol points, help calls, hits found through the registry, the minimap's markers
// and a monster's ammunition.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/battle_logic.h"
#include "combat/monster_logic/monster_spawn_fixture.h"
#include "core/common/game_func.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"
#include "resources/data/data_files.h"
#include "resources/data/mission_data_mgr.h"
#include "resources/data/monster_data_mgr.h"
#include "world/map/ui_map_logic.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterState;
using Common::MonsterType;
using Logic::Monster::CopperateFightMonster;
using Logic::Monster::FightMonster;

// Drives the monster registry through whole spawns on a real floor, with frames, physics and the
// worker-thread model load all running. Most tests load monster rows, call ResetMonsterArray so
// that later spawns become active at once instead of being held, add monsters, wait for their
// bodies, and then check the registry's lists, its events or another system that finds monsters by
// uid. Helpers build a cross-hair selector and a tide mission. Teardown first releases the static
// ammunition loaders and mission state, then lets the base fixture clear the registry.
class MonsterSpawn : public SpawnWorld {
protected:
    void TearDown() override {
        Logic::Ammo::AmmoTrajectorLogic::ReleaseAll();
        Data::Mission::MissionDataMgr::ResetForTests();
        SpawnWorld::TearDown();
    }
    /// A cross-hair selector with its own camera and head at `eye`, looking along `look`, run once.
    Logic::Player::PlayerSelectorController& AddSelector(const Vec3& eye, const Engine::Quat& look) {
        // Screen size, field of view and near plane are set explicitly, so the cross-hair ray does
        // not depend on what an earlier test left behind.
        Engine::Screen::SetSize(800, 600);
        auto& camera = Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        camera.SetFieldOfView(60);
        camera.SetNearClipPlane(0.001f);
        camera.GetTransform().SetPositionAndRotation(eye, look);
        auto& head = Engine::GameObject::Create("head");
        head.GetTransform().SetPosition(eye);
        auto& body = Engine::GameObject::Create("selector");
        auto& selector = body.AddComponent<Logic::Player::PlayerSelectorController>();
        selector.SetMainCamera(&camera);
        selector.SetHeadBoneTrans(&head.GetTransform());
        selector.SetLayerMask(Engine::Layers::ALL);
        selector.SetWeaponColliderMask(Engine::Layers::ALL);
        selector.SetSelectRange(&body.AddComponent<Logic::Player::PlayerSelectorRange>());
        // The objects were placed just now, so physics has to take over their transforms before
        // the selector casts its ray. The update is then called by hand, and the current hit is
        // ready for the caller on return.
        Engine::Physics::SyncTransforms();
        m_runtime.RunFrame();
        selector.OnUpdate();
        return selector;
    }
    /// Mission 50 runs tide 60 at `at`, drawing from monster 1.
    static void LoadTide(int waves, int perWave, float offset, const Vec3& at) {
        // The three tables are chained by id: mission 50 names tide 60, tide 60 names library 61,
        // and library 61 lists monster 1. Three waves of two therefore give six monsters, all from
        // row 1.
        LoadTable("mission",
                  {{"missions",
                    {{{"MissionId", 50},
                      {"MapId", 1101},
                      {"FinishType", 1},
                      {"MonsterType", 1},
                      {"Desc", "Hold."},
                      {"FinishNum", 6},
                      {"Time", 300},
                      {"FinishNpcId", 0},
                      {"MonsterFile", ""},
                      {"TideId", 60}}}},
                   {"tides",
                    {{{"TideId", 60},
                      {"RefreshCount", waves},
                      {"RefreshOffset", offset},
                      {"WorldPos", {at.x, at.y, at.z}},
                      {"MonsterCount", perWave},
                      {"LibraryId", 61}}}},
                   {"libraries", {{{"LibraryId", 61}, {"MonsterIds", {1}}}}}},
                  Data::StaticData::MissionDataMgr());
    }
};

// Watches the registry's count frame by frame and notes the time of each jump, then checks that
// the monsters stay held until ResetMonsterArray releases them.
TEST_F(MonsterSpawn, ATideSpawnsTwoAtZeroTenAndTwentySecondsThenStopsAndNoneActsUntilReleased) {
    Rows({Row(1, MonsterType::Fight)});
    const Vec3 camp{8.5f, kFloorTop, 8.5f};
    LoadTide(3, 2, 10, camp);
    MonsterEvents events;
    MonsterLogic::CreateMonsterArray(50);
    EXPECT_EQ(MonsterLogic::MonsterCount(), 2u) << "the first wave comes at once";

    // Time is measured by counting frames of this length, not by the wall clock, so a slow machine
    // does not change the result.
    const float frame = 1.0f / static_cast<float>(Engine::Time::TargetFrameRate());
    std::vector<float> waveTimes;
    // The count starts at the two monsters of the first wave, so waveTimes records only the waves
    // after it.
    std::size_t count = MonsterLogic::MonsterCount();
    // The loop runs to 35 seconds, past the 30-second mark where a fourth wave would be due, so
    // exactly two recorded times also show that the tide stopped.
    for (int frames = 1; static_cast<float>(frames) * frame < 35; ++frames) {
        m_runtime.RunFrame();
        if (MonsterLogic::MonsterCount() != count) {
            waveTimes.push_back(static_cast<float>(frames) * frame);
            EXPECT_EQ(MonsterLogic::MonsterCount(), count + 2);
            count = MonsterLogic::MonsterCount();
        }
    }
    ASSERT_EQ(waveTimes.size(), 2u);
    // The wave timer adds up frame times, so it may land a frame or two either side.
    EXPECT_NEAR(waveTimes[0], 10, 3 * frame);
    EXPECT_NEAR(waveTimes[1], 20, 3 * frame);
    EXPECT_FALSE(MonsterLogic::HasTide());

    // Held: registered and built, but none takes a step, leaves the origin or is announced.
    ASSERT_EQ(MonsterLogic::CacheList().size(), 6u);
    EXPECT_TRUE(MonsterLogic::ActiveList().empty());
    for (const std::int64_t uid : MonsterLogic::CacheList()) {
        Monster* monster = MonsterLogic::GetMonster(uid);
        ASSERT_TRUE(WaitBuilt(*monster));
        EXPECT_FALSE(monster->IsMonsterActive());
        // The camp is at (8.5, 3, 8.5), so a position of zero shows that a held monster is not
        // moved to its born position even after its body is built.
        EXPECT_EQ(monster->MonsterPos(), Vec3(0)) << uid;
    }
    EXPECT_TRUE(events.m_created.empty());

    // Releasing moves every uid from the cache list to the active list and sends the create event
    // that was held back for each, hence six events at once.
    MonsterLogic::ResetMonsterArray();
    EXPECT_EQ(events.m_created.size(), 6u);
    EXPECT_EQ(MonsterLogic::ActiveList().size(), 6u);
    EXPECT_TRUE(MonsterLogic::CacheList().empty());
    RunSeconds(0.5f);
    for (const std::int64_t uid : MonsterLogic::ActiveList()) {
        const Monster* monster = MonsterLogic::GetMonster(uid);
        EXPECT_TRUE(monster->IsMonsterActive());
        // Released monsters may already be walking during the half second, so the check allows a
        // radius around the camp and not an exact spot.
        EXPECT_LT(glm::distance(monster->MonsterPos(), camp), 1.5f) << uid;
    }
}

// Each refusal is checked by its own log line, and the registry's count and the parent's children
// are compared with the state after one accepted spawn.
TEST_F(MonsterSpawn, RefusedSpawnsRegisterNothingAndLeaveNoObject) {
    Rows({Row(1, MonsterType::Fight), Row(7, MonsterType::Pasture)});
    // Without this call the accepted monster would be held in the cache list, and the active list
    // checked at the end would be empty.
    MonsterLogic::ResetMonsterArray();
    LogCapture log;
    // The same data object is passed to AddMonster twice. It keeps its uid, so the second call
    // meets the duplicate check, whereas Add builds new data for each call.
    const MonsterData once(1, {8.5f, kFloorTop, 8.5f}, Common::MonsterCreateType::None);
    ASSERT_NE(MonsterLogic::AddMonster(&once), nullptr);
    // Taken after the accepted spawn, so that monster's own object is part of the baseline.
    const std::size_t children = MonsterLogic::MonsterParent()->GetTransform().ChildCount();
    const struct {
        std::int32_t id;
        const char* text;
    } cases[] = {{424242, "no monster row for id 424242"},
                 {0, "no monster row for id 0"},  // "/mobs spawn abc" asks for monster 0
                 {7, "unknow monster type,type= Pasture"}};
    for (const auto& [id, text] : cases) {
        EXPECT_EQ(Add(id, {4.5f, kFloorTop, 4.5f}), nullptr) << id;
        EXPECT_EQ(log.Count(text), 1) << id;
    }
    EXPECT_EQ(MonsterLogic::AddMonster(&once), nullptr);
    EXPECT_EQ(log.Count("s_MonsterDic can not use exist UID"), 1);
    // A frame passes before the children are counted, so that objects whose destruction waits for
    // the end of the frame are gone.
    m_runtime.RunFrame();
    EXPECT_EQ(MonsterLogic::MonsterCount(), 1u);
    EXPECT_EQ(MonsterLogic::ActiveList().size(), 1u);
    EXPECT_EQ(MonsterLogic::MonsterParent()->GetTransform().ChildCount(), children);
}

// Goes through three saves in order: with nothing registered, over an existing file, and with the
// scratch file blocked.
TEST_F(MonsterSpawn, ThePositionFileIsReplacedWholeAndAFailedWriteKeepsTheOldOne) {
    namespace fs = std::filesystem;
    Rows({Row(1, MonsterType::Fight), Row(2, MonsterType::PassiveFight)});
    const fs::path app = m_dir / "app";
    Common::GameFunc::SetAppFolder(app.string() + "/");
    const fs::path folder = app / std::string(Data::AssetBundleDir::BUNDLE_PATH_MONSTER_CREATE);
    const fs::path file = folder / "camp.txt";
    const auto read = [&] {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_FALSE(MonsterLogic::SaveMapMonster("camp")) << "nothing registered";
    EXPECT_FALSE(fs::exists(file));

    MonsterLogic::ResetMonsterArray();
    Monster* a = Add(1, {4.5f, kFloorTop, 4.5f});
    Monster* b = Add(2, {10.25f, kFloorTop, 6});
    ASSERT_TRUE(a && b);
    // Built bodies stand at their born positions.
    ASSERT_TRUE(WaitBuilt(*a));
    ASSERT_TRUE(WaitBuilt(*b));
    fs::create_directories(folder);
    // Old text is put in place first, so the exact comparison below also shows that saving
    // replaces the file and does not append to it.
    std::ofstream(file) << "old";
    ASSERT_TRUE(MonsterLogic::SaveMapMonster("camp"));
    // Registry order is uid order; each record is the monster's current position.
    const std::string ra =
        "1:" + fmt::format("{:.7g}:{:.7g}:{:.7g}", a->MonsterPos().x, a->MonsterPos().y, a->MonsterPos().z);
    const std::string rb =
        "2:" + fmt::format("{:.7g}:{:.7g}:{:.7g}", b->MonsterPos().x, b->MonsterPos().y, b->MonsterPos().z);
    // Uid order need not be spawn order, so the expected text is built for either case. Records
    // are joined by "&" and the file ends with a newline; monster 2 standing exactly at its born
    // position would be written as "2:10.25:3:6".
    const bool aFirst = a->GetMonsterAttr()->GUID() < b->GetMonsterAttr()->GUID();
    EXPECT_EQ(read(), (aFirst ? ra + "&" + rb : rb + "&" + ra) + "\n");
    EXPECT_LT(glm::distance(a->MonsterPos(), Vec3(4.5f, kFloorTop, 4.5f)), 0.05f);
    // After a successful save the scratch file must not remain beside the real one.
    EXPECT_FALSE(fs::exists(folder / "camp.txt.tmp"));

    // The scratch file cannot be made: the file on disk stays whole and the failure is logged.
    const std::string saved = read();
    // A folder under the scratch file's name keeps it from being opened as a file, and the folder
    // inside it keeps a plain remove from clearing the way.
    fs::create_directories(folder / "camp.txt.tmp" / "blocked");
    LogCapture log;
    EXPECT_FALSE(MonsterLogic::SaveMapMonster("camp"));
    EXPECT_EQ(log.Count("MonsterLogic SaveMapMonster, cannot write"), 1);
    EXPECT_EQ(read(), saved);
}

// Draws many random patrol points for a monster on the floor and checks each against the range and
// the terrain, then asks once where there is no ground at all.
TEST_F(MonsterSpawn, PatrolPointsStandOnGroundInRangeAndWithNoGroundInRangeTheCentreIsTaken) {
    Rows({Row(1, MonsterType::Fight, {{"PatrolRange", 6}, {"HasPullRope", false}})});
    MonsterLogic::ResetMonsterArray();
    // Add returns the base type, while GetPatrolPos is called through FightMonster; the cast also
    // confirms which class the row's type produced.
    auto* onFloor = dynamic_cast<FightMonster*>(Add(1, {8.5f, kFloorTop, 8.5f}));
    // Far beyond the terrain: no draw can find ground, yet the call returns.
    auto* overVoid = dynamic_cast<FightMonster*>(Add(1, {300.5f, kFloorTop, 300.5f}));
    ASSERT_TRUE(onFloor && overVoid);
    ASSERT_TRUE(WaitBuilt(*onFloor));
    ASSERT_TRUE(WaitBuilt(*overVoid));

    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 40; ++i) {
        const Vec3 p = onFloor->GetPatrolPos();
        // The bounds are uneven: with a range of 6 the offset runs from -6 to +5, so x and z lie
        // between 2.5 and 13.5.
        EXPECT_GE(p.x, 8.5f - 6) << i;
        EXPECT_LE(p.x, 8.5f + 5) << i;
        EXPECT_GE(p.z, 8.5f - 6) << i;
        EXPECT_LE(p.z, 8.5f + 5) << i;
        EXPECT_EQ(p.y, kFloorTop) << i;
        // A point counts as ground when the block below it is solid and the point itself is free;
        // with the floor top at 3, the solid check is made at height 2.
        EXPECT_TRUE(MonsterController::CheckBlockCollider(p - Vec3(0, 1, 0))) << i;
        EXPECT_FALSE(MonsterController::CheckBlockCollider(p)) << i;
        seen.insert({p.x, p.z});
    }
    // The draws are random, so only their variety is checked: more than 10 different spots out of
    // 40.
    EXPECT_GT(seen.size(), 10u);

    // The fallback height is the monster's current height rounded to a whole number. It is read
    // with no frame before the call, because a monster over the void may change height from one
    // frame to the next.
    const Vec3 centre(300.5f, std::nearbyint(overVoid->MonsterPos().y), 300.5f);
    EXPECT_EQ(overVoid->GetPatrolPos(), centre);
}

// Sends the same kind of hurt message before and after the body is built, changing one condition
// at a time, so each ignored call has a single cause.
TEST_F(MonsterSpawn, ACooperatingMonsterIgnoresCallsForHelpUntilItsBodyIsBuilt) {
    Rows({Row(1, MonsterType::CopperateFight, {{"AssistRange", 8}})});
    Logic::Player::MainPlayer& player = AddMainPlayer();
    MonsterLogic::ResetMonsterArray();
    auto* ally = dynamic_cast<CopperateFightMonster*>(Add(1, {8.5f, kFloorTop, 8.5f}));
    ASSERT_NE(ally, nullptr);
    // Plays the part of another monster being hurt: the place, the attacker's id and a victim id
    // that belongs to no monster here. No listener is required, so the broadcast may go unheard.
    const auto call = [&](const Vec3& where, std::int64_t attacker) {
        Common::Messenger<Vec3, std::int64_t, std::int64_t>::Broadcast(Common::MessengerEventDef::MONSTER_BE_HURT,
                                                                       where, attacker, 777,
                                                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    };
    // No frame has run since the spawn, so the model cannot be in place yet; running one before
    // the first call could close this window.
    ASSERT_FALSE(ally->IsBodyBuilt());
    call({8.5f, kFloorTop, 10}, kRole);
    EXPECT_EQ(ally->AttentionTgt(), nullptr);
    EXPECT_EQ(ally->GetMonsterAttr()->CurStatus(), MonsterState::NONE);

    ASSERT_TRUE(WaitBuilt(*ally));
    // The assist range is 8: a call at z 30 is 21.5 units from the monster at z 8.5, while one at
    // z 10 is only 1.5 away.
    call({8.5f, kFloorTop, 30}, kRole);  // too far to hear
    call({8.5f, kFloorTop, 10}, 99);     // not the main player's doing
    EXPECT_EQ(ally->AttentionTgt(), nullptr);
    // Same place as the call just ignored, with only the attacker changed, so it is the main
    // player's id that makes the monster answer.
    call({8.5f, kFloorTop, 10}, kRole);
    EXPECT_EQ(ally->AttentionTgt(), &player);
    EXPECT_EQ(ally->GetMonsterAttr()->CurStatus(), MonsterState::CLOSETOTARGET);
}

// Follows a uid through the battle logic in both directions, monster as target and monster as
// source, and repeats the lookups with a uid that is not registered.
TEST_F(MonsterSpawn, TheBattleLogicFindsTheMonsterItHitsAndItsShootPointAndZones) {
    Rows({Row(1, MonsterType::Fight, {{"Hp", 60}})});
    LoadTable("equipment", ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
    Logic::Player::MainPlayer& player = AddMainPlayer();
    MonsterLogic::ResetMonsterArray();
    auto* monster = dynamic_cast<FightMonster*>(Add(1, {8.5f, kFloorTop, 8.5f}));
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(WaitBuilt(*monster));
    const std::int64_t uid = monster->GetMonsterAttr()->GUID();
    using Common::BattleTargetType;
    using Logic::Battle::BattleLogic;

    ASSERT_NE(monster->TransShootPoint(), nullptr);
    EXPECT_EQ(BattleLogic::GetMonsterSkillShotPos(uid), monster->TransShootPoint()->GetTransform().Position());
    // Only one monster is registered, so the next uid is free; the lookup answers with the origin.
    EXPECT_EQ(BattleLogic::GetMonsterSkillShotPos(uid + 1), Vec3(0));
    // The head zone sits above the body zone; zone 0 is the body.
    const Vec3 head = BattleLogic::MathHitPos(BattleTargetType::Monster, uid, 1, Vec3(0));
    const Vec3 body = BattleLogic::MathHitPos(BattleTargetType::Monster, uid, 2, Vec3(0));
    // The model puts the head zone at height 1.6 and the body zone at 0.7. Comparing the two
    // cancels the monster's own height and leaves 0.9.
    EXPECT_NEAR(head.y - body.y, 0.9f, 1e-3f);
    EXPECT_EQ(BattleLogic::MathHitPos(BattleTargetType::Monster, uid, 0, Vec3(0)), body);

    // A physical attack of 10 at 100 percent on a monster without armour takes exactly 10, so 60
    // hit points become 50.
    const auto hit = [&](std::int64_t target) {
        Logic::Battle::WeaponHitData shot(std::make_shared<const Logic::Player::AttrTable>(
            Logic::Player::AttrTable{{Common::PlayerAttribute::ATTACK_PHY, 10}}));
        shot.m_BattleBelongType = Common::BattleBelongType::Weapon;
        shot.m_nSrcType = BattleTargetType::Player;
        shot.m_nSrcId = kRole;
        shot.m_nTargetType = BattleTargetType::Monster;
        shot.m_nTargetID = target;
        shot.m_nCurWeaponId = 501;
        shot.m_nDamagePct = 100;
        shot.m_nHitPos = 2;
        BattleLogic::SendShootHitMsg(shot);
    };
    hit(uid + 1);  // no such monster: nothing to hurt
    EXPECT_EQ(Hp(*monster), 60);
    hit(uid);
    EXPECT_EQ(Hp(*monster), 50);
    EXPECT_TRUE(monster->HurtByMainPlayer());
    EXPECT_EQ(monster->AttentionTgt(), &player) << "the main player's hit provokes it";

    // The monster's skill on the main player: found through the registry, named in the player's hit history.
    player.RoleAttr()->ChangeBaseAttr({{Common::PlayerAttribute::MAX_HP, 150},
                                       {Common::PlayerAttribute::CRIT_PROTECTION, 100},
                                       {Common::PlayerAttribute::MGC_CRIT_PROTECTION, 100}});
    constexpr std::int32_t kBounce = 9001;  // the slime's bounce
    const auto bite = [&](std::int64_t source) {
        // No attribute table is handed over, so the expected damage comes from the skill's own
        // row.
        Logic::Battle::SkillHitData skill(nullptr);
        skill.m_BattleBelongType = Common::BattleBelongType::Skill;
        skill.m_nSrcType = BattleTargetType::Monster;
        skill.m_nSrcId = source;
        skill.m_nTargetType = BattleTargetType::Player;
        skill.m_nTargetID = kRole;
        skill.m_nSkillId = kBounce;  // never critical against full protection
        skill.m_nDamagePct = 100;
        BattleLogic::SendShootHitMsg(skill);
    };
    const auto* bounce = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(kBounce);
    ASSERT_TRUE(bounce);
    const std::int32_t attack = bounce->PhyAttackPower;
    ASSERT_GT(attack, 0);
    const std::int32_t hp = player.RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_HP);
    // The player needs at least this many hit points, or the loss would stop at zero and the exact
    // subtraction below would not hold.
    ASSERT_GE(hp, attack);
    bite(uid + 1);  // no such monster: an empty blow
    EXPECT_EQ(player.RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_HP), hp);
    bite(uid);
    EXPECT_EQ(player.RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_HP), hp - attack);
    ASSERT_TRUE(player.HitHistory());
    ASSERT_FALSE(player.HitHistory()->empty());
    // The name is that of the monster found by the source uid. The last entry is read because it
    // belongs to the latest bite.
    EXPECT_EQ(player.HitHistory()->back().m_strName, "Green Slime");
}

// Follows one held and one active monster, so that the marker's appearance can be tied to the
// create event and not to the spawn call.
TEST_F(MonsterSpawn, MinimapMarkersFollowCreateAndDelete) {
    using Logic::Map::UIMapLogic;
    Rows({Row(1, MonsterType::Fight)});
    auto logic = UIMapLogic::CreateLogic(m_observer);
    // Registered before the first spawn, because markers are made from the registry's events and
    // an event sent earlier would be missed.
    logic->RegistNetMessage();
    // The markers are static, so any left by earlier tests are dropped first.
    UIMapLogic::ClearAllMapElement();
    MonsterEvents events;

    const Monster* held = Add(1, {4.5f, kFloorTop, 4.5f});
    ASSERT_NE(held, nullptr);
    const std::int64_t heldId = held->GetMonsterAttr()->GUID();
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(heldId), nullptr) << "a held monster has no marker yet";
    MonsterLogic::ResetMonsterArray();
    const auto* marker = UIMapLogic::GetUIMapElementInfo(heldId);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->m_strName, "Green Slime");

    Monster* walker = Add(1, {12.5f, kFloorTop, 12.5f});
    // The id is copied out now because the monster is destroyed further down, and its pointer must
    // not be used after that.
    const std::int64_t walkerId = walker->GetMonsterAttr()->GUID();
    ASSERT_NE(UIMapLogic::GetUIMapElementInfo(walkerId), nullptr);
    ASSERT_TRUE(WaitBuilt(*walker));
    // One more frame lets the position message carry the monster's latest place to its marker.
    m_runtime.RunFrame();
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(walkerId)->m_v3Pos, walker->MonsterPos()) << "it follows the monster";

    MonsterLogic::DestroyMonsterById(walkerId);
    m_runtime.RunFrame();
    EXPECT_EQ(events.m_deleted, std::vector<std::int64_t>{walkerId});
    EXPECT_EQ(MonsterLogic::GetMonster(walkerId), nullptr);
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(walkerId), nullptr);
    EXPECT_NE(UIMapLogic::GetUIMapElementInfo(heldId), nullptr);

    using Id = Common::Callback<std::int64_t>;
    // The map's handlers are static functions that stay subscribed when the logic object goes
    // away. They are removed one by one, or monsters in later tests would still reach them.
    Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::MONSTER_CREATE,
                                                    Id::Of(&UIMapLogic::AddMonsterElement));
    Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::MONSTER_DELETE,
                                                    Id::Of(&UIMapLogic::OnMsgMonsterHide));
    Common::Messenger<std::int64_t, Vec3>::RemoveListener(
        Common::MessengerEventDef::MONSTER_POS, Common::Callback<std::int64_t, Vec3>::Of(&UIMapLogic::OnMsgMonsterPos));
    UIMapLogic::ClearAllMapElement();
}

// Casts the cross-hair at the monster's body and checks that the result keeps the ray's contact
// point but aims at the shoot point.
TEST_F(MonsterSpawn, TheCrossHairOnAMonsterAimsAtItsShootPoint) {
    // Both speeds are zero so that the monster cannot walk out of the line of sight before the
    // selector runs.
    Rows({Row(1, MonsterType::PassiveFight,
              {{"BaseMoveSpeed", 0}, {"FightMoveSpeed", 0}, {"IdlePatrolScale", {1, 1}}})});
    MonsterLogic::ResetMonsterArray();
    Monster* monster = Add(1, {8.5f, kFloorTop, 12.5f});
    ASSERT_TRUE(WaitBuilt(*monster));
    m_runtime.RunFrame();

    // Eye level with the monster's chest, six units in front of it, looking at it.
    const Vec3 eye{8.5f, 3.7f, 6.5f};
    // The eye's height of 3.7 is the floor top at 3 plus the body zone's centre at 0.7, so the ray
    // meets the body and not the head. The identity rotation looks along positive z, towards the
    // monster.
    Logic::Player::PlayerSelectorController& selector = AddSelector(eye, Engine::Quat(1, 0, 0, 0));
    selector.SetLockLen(20);
    selector.SetItemType(Common::ItemType::Weapon);

    const auto found = selector.GetShootPoint(0);
    ASSERT_TRUE(found);
    ASSERT_NE(monster->TransShootPoint(), nullptr);
    const Vec3 point = monster->TransShootPoint()->GetTransform().Position();
    EXPECT_EQ(found->m_v3HitPos, point);
    // The body zone is one unit deep around z 12.5, which puts its near face at 12.
    EXPECT_NEAR(found->m_Hit.m_v3Point.z, 12, 1e-3f) << "the ray met the body's face";
    // The distance runs from the eye to the shoot point, not to the contact point, with a fixed
    // extra length added.
    EXPECT_NEAR(found->m_nDistance,
                glm::distance(eye, point) + Logic::Player::PlayerSelectorController::kShootPointExtra, 1e-3f);
}

// Sends the command without a selector, with bad ids, and finally with a good one; the order
// matters because the bad calls must leave the registry empty for the last count.
TEST_F(MonsterSpawn, TheSpawnCommandPlacesAMonsterOnTheBlockInSightAndRefusesABadId) {
    Rows({Row(1, MonsterType::Fight)});
    Logic::Player::MainPlayer& player = AddMainPlayer();
    MonsterLogic::ResetMonsterArray();
    // Looking 45 degrees down at the floor.
    Logic::Player::PlayerSelectorController& selector =
        AddSelector({8.5f, 6, 2.5f}, glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)));
    MonsterLogic::HandleCmd("/mobs spawn 1");
    EXPECT_EQ(MonsterLogic::MonsterCount(), 0u) << "no selector on the main player yet";
    player.SetSelectorCtrl(&selector);
    ASSERT_NE(selector.CurUsable(), nullptr);
    // Kept before any monster exists, so it is the floor's contact point that the born position is
    // compared with.
    const Vec3 block = selector.CurHit().m_v3Point;
    EXPECT_NEAR(block.y, kFloorTop, 1e-3f);

    LogCapture log;
    for (const char* bad : {"/mobs spawn abc", "/mobs spawn 12x", "/mobs spawn 424242"}) {
        MonsterLogic::HandleCmd(bad);
        EXPECT_EQ(MonsterLogic::MonsterCount(), 0u) << bad;
    }
    m_runtime.RunFrame();
    const Engine::GameObject* parent = MonsterLogic::MonsterParent();
    // The parent may not exist before the first accepted spawn, which also means that nothing was
    // left under it.
    EXPECT_TRUE(!parent || parent->GetTransform().ChildCount() == 0) << "no copy of the template is left";
    // "abc" and "12x" both end up as id 0, so leading digits do not rescue a malformed number;
    // 424242 is well formed and is refused under its own id.
    EXPECT_EQ(log.Count("no monster row for id 0"), 2);

    MonsterLogic::HandleCmd("/mobs spawn 1");
    ASSERT_EQ(MonsterLogic::MonsterCount(), 1u);
    const Monster* spawned = MonsterLogic::GetMonster(MonsterLogic::ActiveList().front());
    const Vec3 born = spawned->GetMonsterAttr()->BornPos();
    EXPECT_NEAR(born.y, kFloorTop + 0.01f, 1e-4f) << "lifted off the face along its normal";
    EXPECT_NEAR(born.x, block.x, 1e-4f);
    EXPECT_NEAR(born.z, block.z, 1e-4f);
    // The block's position is logged before the id is judged, so the three refused commands count
    // as well as the good one. The capture began after the command sent without a selector.
    EXPECT_EQ(log.Count("WorldPostion of the block = "), 4);
}

// Builds a melee monster first and a shooter second, so the loader's absence and later presence
// can be tied to the skill each one uses.
TEST_F(MonsterSpawn, AMonsterLoadsItsSkillsAmmunitionOnceItsBodyIsBuilt) {
    using Logic::Ammo::AmmoTrajectorLogic;
    // Skill 9004 shoots ammunition 691; the slime's bounce shoots none.
    Rows({Row(1, MonsterType::Fight, {{"NormalAttackId", 9001}}),
          Row(2, MonsterType::Fight, {{"NormalAttackId", 9004}})});
    MonsterLogic::ResetMonsterArray();
    Monster* melee = Add(1, {4.5f, kFloorTop, 4.5f});
    ASSERT_TRUE(WaitBuilt(*melee));
    // Also shows that ammunition 691 was not already loaded before the shooter appears.
    EXPECT_EQ(AmmoTrajectorLogic::GetTrajectorLoader(691), nullptr);
    auto* shooter = dynamic_cast<FightMonster*>(Add(2, {12.5f, kFloorTop, 12.5f}));
    ASSERT_NE(shooter, nullptr);
    // The skill is known as soon as the monster is spawned; only its ammunition waits for the
    // body.
    ASSERT_NE(shooter->CurSkillInfo(), nullptr);
    EXPECT_EQ(shooter->CurSkillInfo()->AmmoID, 691);
    ASSERT_TRUE(WaitBuilt(*shooter));
    m_runtime.RunFrame();
    const auto* loader = AmmoTrajectorLogic::GetTrajectorLoader(691);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->AmmoId(), 691);
}

// Kills one of two monsters and checks the delay before it goes, then clears the registry with the
// other still in it.
TEST_F(MonsterSpawn, ADeadMonsterIsAnnouncedOnceAndGoneThreeSecondsLaterButClearingAnnouncesNone) {
    Rows({Row(1, MonsterType::PassiveFight, {{"Hp", 5}})});
    MonsterLogic::ResetMonsterArray();
    Monster* victim = Add(1, {4.5f, kFloorTop, 4.5f});
    Monster* other = Add(1, {12.5f, kFloorTop, 12.5f});
    ASSERT_TRUE(WaitBuilt(*victim));
    ASSERT_TRUE(WaitBuilt(*other));
    // Copied while the victim is alive, since the checks after its removal can go only by uid.
    const std::int64_t uid = victim->GetMonsterAttr()->GUID();
    MonsterEvents events;
    Logic::Battle::HitDamageData blow;
    blow.m_nSrcType = Common::BattleTargetType::Player;
    blow.m_nTargetType = Common::BattleTargetType::Monster;
    blow.m_nTargetID = uid;
    // Nine damage against five hit points shows that the value stops at 0 and does not fall to -4.
    blow.m_nPhysicalDamageValue = 9;
    blow.m_nMagicDamageValue = 0;
    victim->BeHurt(blow);
    EXPECT_EQ(Hp(*victim), 0);
    EXPECT_EQ(victim->GetMonsterAttr()->CurStatus(), MonsterState::DEAD);
    EXPECT_TRUE(victim->IsDeathing());
    // The two runs bracket the three-second delay: the monster is still registered after 2.8
    // seconds and gone after 3.2.
    RunSeconds(2.8f);
    EXPECT_NE(MonsterLogic::GetMonster(uid), nullptr);
    EXPECT_TRUE(events.m_deleted.empty());
    RunSeconds(0.4f);
    EXPECT_EQ(events.m_deleted, std::vector<std::int64_t>{uid});
    EXPECT_EQ(MonsterLogic::GetMonster(uid), nullptr);
    EXPECT_EQ(MonsterLogic::ActiveList().size(), 1u);

    // One monster is still registered here, so an unchanged count of one delete event shows that
    // clearing removes it silently.
    MonsterLogic::DestroyAllData();
    m_runtime.RunFrame();
    EXPECT_EQ(events.m_deleted.size(), 1u);
    EXPECT_EQ(MonsterLogic::MonsterCount(), 0u);
    EXPECT_TRUE(MonsterLogic::IsNeedCache()) << "the next spawns are held again";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
