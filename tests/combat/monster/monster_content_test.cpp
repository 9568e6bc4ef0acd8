// The sample monsters checked against what the game asks of them: table rows the behaviour can run, a body model
// with every node the body, the attacks and the hit zones look for, and an animation bundle holding every clip
// the monster's animation can name, long enough for its attack to land.
#include <cstring>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <zip.h>

#include "combat/battle/battle_damage.h"
#include "combat/monster/monster_ani_controller.h"
#include "engine/animation/animation.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "monster_rows.h"
#include "player/anim/ani_fixture.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterAdditive;
using Common::MonsterMotion;
using Common::MonsterMoveStatus;
using Common::MonsterOperateStatus;
using Common::MonsterPoseStatus;
using Common::MonsterState;
using Logic::Monster::MonsterAniController;
using Logic::Monster::MonsterAttr;
using Logic::Monster::MonsterData;
using Logic::Player::PlayerBone;
using Logic::Player::Ani::AniBodyPart;

// With three evenly drawn variants, 40 draws miss a given one with a chance of (2/3)^40, about 1
// in 11 million.
constexpr int kDraws = 40;  // draws per variant clip: enough to meet every variant of a count up to 3

// Packs the sample monsters once for the whole suite, then points the shared loaders at the
// package and loads the tables anew for each test. Body gives a copy of a model, AskedClips the
// names the controller can produce, and ClipLengths what the bundle really holds; the tests
// compare these with each other and with the rows.
class MonsterContent : public AniFixture {
protected:
    static void SetUpTestSuite() { s_package = PackSampleContent("monsters"); }
    static void TearDownTestSuite() { fs::remove_all(s_package); }

    void SetUp() override {
        AniFixture::SetUp();
        // The loaders are singletons, so their root folders are set again for each test. Res ends
        // in a slash because folder names are appended to it directly.
        Loader::AniLoader::Instance().InitAniLoader(Res() + "Animations/");
        Loader::MonsterLoader::Instance().InitMonsterLoader(Res() + "Monsters/");
        // The reset has to come before the three loads, or it would drop the rows they bring in.
        // The tables belong together: a monster row names its skill by id, and a ranged skill
        // names its ammunition.
        Data::StaticData::ResetForTests();
        LoadTable("monster_info", ContentTable("monster_info.json"), Data::StaticData::MonsterMgr());
        LoadTable("monsterskill", ContentTable("monsterskill.json"), Data::StaticData::MonsterSkillDataMgr());
        LoadTable("ammunition", ContentTable("ammunition.json"), Data::StaticData::AmmunitionMgr());
    }
    void TearDown() override {
        for (MonsterAniController* ani : m_made) ani->RelaseAniController();  // the loaders are shared
        // Body adds an entry on each call, so a model that was loaded twice is also unloaded
        // twice.
        for (const std::string& model : m_models) Loader::MonsterLoader::Instance().UnloadMonster(model);
        Data::StaticData::ResetForTests();
        AniFixture::TearDown();
    }
    static std::string Res() { return (s_package / "Res_Android").string() + "/"; }
    static nlohmann::json Rows() { return ContentTable("monster_info.json")["rows"]; }

    /// A copy of the monster's body model, or null.
    Engine::GameObject* Body(const std::string& model) {
        // The load is a task and needs a component to run it. This controller serves only as that
        // host and is never initialised, but it is released with the others.
        auto& host = Engine::GameObject::Create("host").AddComponent<MonsterAniController>();
        m_made.push_back(&host);
        host.StartTask(Loader::MonsterLoader::Instance().LoadMonsterSync(model));
        // Noted before the wait, so that the model is unloaded in TearDown even if it never
        // arrives.
        m_models.push_back(model);
        // The result of the wait is not checked here. If time runs out, the lookup below gives
        // null, Body returns null, and the calling test stops at its own assertion.
        RunUntil([&] { return Loader::MonsterLoader::Instance().GetMonster(model) != nullptr; }, 200);
        const Engine::Template* body = Loader::MonsterLoader::Instance().GetMonster(model);
        return body ? body->Instantiate() : nullptr;
    }

    /// Every clip name the monster's animation asks for, through its own naming, over every status the
    /// movement controller writes.
    std::set<std::string> AskedClips(std::int32_t id, PlayerBone& bone) {
        // The controller is set up from the real row but PreLoadAni is not called: only the names
        // are wanted here, and they are compared with the bundle by the caller.
        auto attr = std::make_shared<MonsterAttr>();
        attr->InitAttrData(MonsterData(id, {}, Common::MonsterCreateType::None));
        auto& ani = Engine::GameObject::Create("monster").AddComponent<MonsterAniController>();
        m_made.push_back(&ani);
        ani.InitMonsterAniController(attr, attr->MonsterInfo()->MonsterAniId, &bone, MonsterMotion::Normal,
                                     Common::MonsterEnvironment::Ground, MonsterPoseStatus::Stand,
                                     MonsterMoveStatus::Idle, Common::MonsterJumpStatus::Begin,
                                     Common::MonsterDirection::Forward, MonsterOperateStatus::Idle, {});
        std::set<std::string> out;
        const auto ask = [&] {
            ani.ApplyAnimation(AniBodyPart::Base);
            ani.ApplyAnimation(AniBodyPart::Addtive);
            // Repeated calls are what bring out the variants, since one call yields only one drawn
            // number for a clip such as f_attack.
            for (int i = 0; i < kDraws; ++i) {
                out.insert(ani.SwitchBaseAniName());
                out.insert(ani.SwitchAddtiveAniName());
            }
        };
        // Two states are enough for the two prefixes: PATROL gives the p names and CLOSETOTARGET
        // the f names. With two poses, three moves and two jump phases that makes 24 combinations,
        // each asked 40 times.
        for (const MonsterState state : {MonsterState::PATROL, MonsterState::CLOSETOTARGET}) {
            attr->SetCurStatus(state);
            for (const auto pose : {MonsterPoseStatus::Stand, MonsterPoseStatus::Jump})
                for (const auto move :
                     {MonsterMoveStatus::Idle, MonsterMoveStatus::Walk, MonsterMoveStatus::LookAround})
                    for (const auto jump : {Common::MonsterJumpStatus::Begin, Common::MonsterJumpStatus::Middle}) {
                        ani.ChangePoseStatus(pose);
                        ani.ChangeMoveStatus(move);
                        ani.ChangeJumpStatus(jump);
                        ask();
                    }
        }
        // The loops end in the Jump pose, so the monster is put back on the ground before its
        // attack and skill clips are asked for.
        ani.ChangePoseStatus(MonsterPoseStatus::Stand);
        for (const auto operate : {MonsterOperateStatus::Attack, MonsterOperateStatus::Skill}) {
            ani.ChangeOperateStatus(operate);
            ask();
        }
        ani.ChangeOperateStatus(MonsterOperateStatus::Idle);
        // Stun and death can share one round, because the stun name comes from the overlay and the
        // death name from the body.
        ani.ChangeAdditiveStatus(MonsterAdditive::Stuned);
        ani.ChangeMotion(MonsterMotion::Dead);
        ask();
        // An empty answer is not a clip name. Left in the set, it would fail the caller's lookup
        // in the bundle.
        out.erase("");
        return out;
    }

    /// Clip name to length in seconds, from the packed bundle.
    static std::map<std::string, float> ClipLengths(const std::string& bundle) {
        // Reads the archive directly and not through the animation loader, so the lengths come
        // from the packed bytes themselves. If the archive cannot be opened, a failure is recorded
        // and the map stays empty, which the caller also asserts against.
        std::map<std::string, float> out;
        const fs::path path = s_package / "Res_Android" / "Animations" / (bundle + ".animation");
        int error = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (!z) {
            ADD_FAILURE() << path << " cannot be opened: " << error;
            return out;
        }
        const auto read = [&](const std::string& entry) {
            std::string text;
            // An entry that is not in the archive reads as empty text.
            if (zip_file_t* f = zip_fopen(z, entry.c_str(), 0)) {
                char buffer[4096];
                // The count is signed because zip_fread returns 0 at the end and -1 on an error;
                // both end the loop. The text is appended by count, so zero bytes in binary clips
                // are kept.
                for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
                zip_fclose(f);
            }
            return text;
        };
        const nlohmann::json manifest = nlohmann::json::parse(read("bundle.json"));
        for (const auto& object : manifest["objects"]) {
            if (object["type"] != "Clip") continue;
            const std::string clip = read(object["file"]);
            float length = 0;
            // The length is a float in bytes 8 to 11, hence the minimum of 12 bytes. A shorter
            // clip keeps length 0 and so cannot outlast any attack delay of 0 or more. The copy
            // avoids reading a float from an address that may not be aligned.
            if (clip.size() >= 12) std::memcpy(&length, clip.data() + 8, sizeof length);  // after tag and version
            out[object["name"]] = length;
        }
        zip_close(z);
        return out;
    }

    // Shared by the whole suite, and static because SetUpTestSuite runs before any fixture object
    // exists.
    static fs::path s_package;
    std::vector<MonsterAniController*> m_made;
    std::vector<std::string> m_models;  // one reference each
};
fs::path MonsterContent::s_package;

TEST_F(MonsterContent, TheRowsHoldSixSpawnableMonstersWithEveryAttackKindAndOneBoss) {
    // Used twice: each row must have one of these types, and at the end the types found must equal
    // the whole set, so none of them may be left out.
    const std::set<int> spawnable{1, 11, 12};
    std::set<int> kinds, attacks, models;
    int bosses = 0;
    for (const auto& row : Rows()) {
        const std::string id = std::to_string(row["ID"].get<int>());
        EXPECT_TRUE(spawnable.contains(row["MonsterTypeId"])) << id;
        kinds.insert(row["MonsterTypeId"].get<int>());
        EXPECT_GT(row["Hp"], 0) << id;
        EXPECT_GE(row["IdleTimes"].size(), 2u) << id << ": the last entry is never drawn";
        EXPECT_GE(row["PatrolTimes"].size(), 2u) << id;
        // This one is an ASSERT because the next line reads index 1.
        ASSERT_EQ(row["IdlePatrolScale"].size(), 2u) << id;
        EXPECT_GE(row["IdlePatrolScale"][1], 2) << id << ": a patrol weight of 1 never patrols";
        // One count each for look-arounds, stuns and attacks. A shorter list would make the
        // controller refuse the clips of the missing slot.
        EXPECT_EQ(row["AnimationNums"].size(), 3u) << id;
        EXPECT_GT(row["BaseMoveSpeed"], 0) << id;
        EXPECT_GT(row["FightMoveSpeed"], 0) << id;
        bosses += row["IsBoss"].get<bool>() ? 1 : 0;
        models.insert(row["MonsterAniId"].get<int>());
        const auto* skill = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(row["NormalAttackId"]);
        ASSERT_NE(skill, nullptr) << id;
        attacks.insert(static_cast<int>(skill->SkillType));
        EXPECT_GT(skill->AttackDistance, 0) << id;
        // Only ranged attacks have their ammunition looked up, so the AmmoID of other skills is
        // not checked.
        if (skill->SkillType == Common::MonsterAttackType::Remote) {
            const auto* ammo = Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(skill->AmmoID);
            ASSERT_NE(ammo, nullptr) << id;
            const std::set<int> arcs{3, 6, 7, 22};
            EXPECT_FALSE(arcs.contains(static_cast<int>(ammo->AmmunitionType))) << id << ": monsters shoot straight";
        }
    }
    // The fixed count also keeps the loop above from passing on an empty table.
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(kinds, spawnable);
    EXPECT_EQ(attacks, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(bosses, 1);
    // A set drops duplicates, so six entries from six rows mean that no two monsters share an
    // animation set.
    EXPECT_EQ(models.size(), 6u) << "each monster has its own animation set";
}

TEST_F(MonsterContent, NoMonsterHitFellsANewPlayerAtOnceEvenWhenCritical) {
    // A new player: 100 health, no defence and no protection. A skill's critical multiplies by its bonus, so a
    // bonus written as a percentage would turn a hit of 10 into 500.
    constexpr std::int32_t kNewPlayerHp = 100;
    const Logic::Battle::DefenderAttrs bare{};
    // The fixed seed makes the draws repeatable. One generator serves all rows in turn, so adding
    // or moving a row changes the draws of those after it.
    Engine::Random rng(7);
    for (const auto& row : Rows()) {
        const auto* skill = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(row["NormalAttackId"]);
        ASSERT_NE(skill, nullptr);
        std::int32_t worst = 0;
        bool critical = false;
        // Even a critical chance of 1 in 100 would be missed in 2000 draws only about twice in a
        // billion runs.
        for (int i = 0; i < 2000; ++i) {
            const auto hit = Logic::Battle::MonsterSkillDamage(skill, bare, rng);
            critical = critical || hit.m_isPhysicalCrit;
            // Physical and magic damage are added, since one hit can carry both and the player
            // loses the sum.
            worst = std::max(worst, hit.m_nPhysical + hit.m_nMagic);
        }
        // Without this check the limit below could pass on ordinary hits alone and say nothing
        // about criticals.
        EXPECT_TRUE(critical) << row["Name"] << ": a critical was drawn";
        // The bound is strict: a worst hit of exactly 100 would take all the health of a new
        // player and must fail.
        EXPECT_LT(worst, kNewPlayerHp) << row["Name"];
    }
}

TEST_F(MonsterContent, EveryBodyModelHasTheNodesItsBodyAttacksAndHitZonesUse) {
    for (const auto& row : Rows()) {
        const std::string model = row["ModelName"];
        Engine::GameObject* body = Body(model);
        // A missing body ends the test here, because everything below reads through it. Models
        // later in the table are then not checked.
        ASSERT_NE(body, nullptr) << model;
        const Engine::Transform& root = body->GetTransform();
        const auto* bones = body->GetComponent<PlayerBone>();
        ASSERT_NE(bones, nullptr) << model;
        EXPECT_NE(body->GetComponent<Engine::Animation>(), nullptr) << model << ": the clips play on the bone map";
        // The list holds pointers to the bone references, so they are read in place; a bone that
        // was never assigned shows up as null.
        for (const auto* bone :
             {&bones->m_MixBone, &bones->m_RootBone, &bones->m_HeadBone, &bones->m_BodyBone, &bones->m_LeftHandBone,
              &bones->m_RightHandBone, &bones->m_DamagePoint, &bones->m_NamePoint})
            EXPECT_NE(bone->Get(), nullptr) << model;
        EXPECT_NE(root.FindRecursive("shootpoint"), nullptr) << model;
        // Find is used here where the other nodes use FindRecursive, so a name point deeper in the
        // tree would not do.
        EXPECT_NE(root.Find("namepoint"), nullptr) << model << ": a direct child";
        EXPECT_NE(root.FindRecursive("ClosePoint1Start"), nullptr) << model;
        EXPECT_NE(root.FindRecursive("ClosePoint1End"), nullptr) << model;
        // Each zone pairs a collider node with the bone it must hang from: Collider1 with the head
        // and Collider2 with the body. The bones are held by reference, so the table is valid only
        // while this body exists.
        const struct {
            const char* name;
            const Engine::Ref<Engine::GameObject>& bone;
        } zones[] = {{"Collider1", bones->m_HeadBone}, {"Collider2", bones->m_BodyBone}};
        for (const auto& zone : zones) {
            const Engine::Transform* hit = root.FindRecursive(zone.name);
            ASSERT_NE(hit, nullptr) << model << " " << zone.name;
            const auto* collider = hit->Owner().GetComponent<Engine::Collider>();
            ASSERT_NE(collider, nullptr) << model << " " << zone.name;
            EXPECT_TRUE(collider->IsTrigger()) << model << " " << zone.name;
            // Being below the bone is what makes a hit zone follow the animation. A collider
            // elsewhere in the model would stay behind when the head or body moves.
            EXPECT_TRUE(hit->IsChildOf(zone.bone->GetTransform())) << model << " " << zone.name;
        }
        EXPECT_FALSE(body->GetComponentsInChildren<Engine::SkinnedMeshRenderer>().empty()) << model;
    }
}

TEST_F(MonsterContent, EveryClipTheAnimationAsksForIsInTheBundleAndAttacksOutlastTheirDelay) {
    for (const auto& row : Rows()) {
        const std::int32_t id = row["ID"];
        // The bundle name is also the prefix of its clip names, so set 7001 would give a_mst_7001
        // and a_mst_7001_dead.
        const std::string bundle = "a_mst_" + std::to_string(row["MonsterAniId"].get<int>());
        const std::map<std::string, float> lengths = ClipLengths(bundle);
        ASSERT_FALSE(lengths.empty()) << bundle;
        Engine::GameObject* body = Body(row["ModelName"]);
        ASSERT_NE(body, nullptr);
        for (const std::string& clip : AskedClips(id, *body->GetComponent<PlayerBone>()))
            EXPECT_TRUE(lengths.contains(clip)) << clip;
        // A fixed minimum that does not depend on AskedClips. If the naming code stopped asking
        // for a clip, the loop above would not notice, but this list still demands it, including a
        // first variant of attack, stun and look-around.
        for (const char* clip : {"_p_ground_stand_idle", "_p_ground_stand_walk", "_f_ground_stand_idle",
                                 "_f_ground_stand_walk", "_p_ground_jump_begin", "_p_ground_jump_middle", "_f_attack1",
                                 "_f_skill", "_dead", "_stuned1", "_p_ground_stand_lookaround1"})
            EXPECT_TRUE(lengths.contains(bundle + clip)) << bundle + clip;

        // The strike falls inside every attack clip (and the skill clip for the skills it lists).
        const auto* info = Data::StaticData::MonsterMgr().GetMonsterStaticDataById(id);
        const auto* attack = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(info->NormalAttackId);
        // Any attack variant may be drawn for the normal attack, so its delay must fit even the
        // shortest of them. A delay equal to the length fails: 0.8 s is not inside a clip of 0.8
        // s.
        for (const auto& [clip, length] : lengths)
            if (clip.find("_f_attack") != std::string::npos) {
                EXPECT_LT(attack->AttackDelay, length) << clip;
            }
        for (const std::int32_t skillId : info->SkillList) {
            const auto* skill = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(skillId);
            ASSERT_NE(skill, nullptr) << skillId;
            // All skills of a monster share the one f_skill clip, so the longest delay among them
            // decides how long it must be.
            EXPECT_LT(skill->AttackDelay, lengths.at(bundle + "_f_skill")) << skillId;
        }
    }
    // The controller logs this text when a row has too few variant counts, so none of the names
    // above may have been refused.
    EXPECT_EQ(CountText("out of range"), 0);
}

TEST_F(MonsterContent, EachMonsterPlaysItsClipsOnItsOwnBody) {
    for (const auto& row : Rows()) {
        Engine::GameObject* body = Body(row["ModelName"]);
        ASSERT_NE(body, nullptr);
        auto attr = std::make_shared<MonsterAttr>();
        attr->InitAttrData(MonsterData(row["ID"], {}, Common::MonsterCreateType::None));
        // Added to the body itself and not to a separate object, so that the clips move the bones
        // this test looks at.
        auto& ani = body->AddComponent<MonsterAniController>();
        m_made.push_back(&ani);
        // The monster starts out walking, so the first clip played is already one that should move
        // the legs.
        ani.InitMonsterAniController(attr, row["MonsterAniId"], body->GetComponent<PlayerBone>(), MonsterMotion::Normal,
                                     Common::MonsterEnvironment::Ground, MonsterPoseStatus::Stand,
                                     MonsterMoveStatus::Walk, Common::MonsterJumpStatus::Begin,
                                     Common::MonsterDirection::Forward, MonsterOperateStatus::Idle, {});
        ani.PreLoadAni();
        // Nothing may be sampled before the clip is running, or both rotations would be the
        // resting pose and the walker check would fail for the wrong reason.
        ASSERT_TRUE(RunUntil([&] { return ani.IsCurAniPlaying(AniBodyPart::Base); }, 200)) << row["ModelName"];
        // Held by value: a reference could follow the bone, and the two samples would then always
        // be equal.
        const Engine::Quat before = body->GetComponent<PlayerBone>()->m_LeftLegBone->GetTransform().LocalRotation();
        Seconds(0.2f);
        const Engine::Quat after = body->GetComponent<PlayerBone>()->m_LeftLegBone->GetTransform().LocalRotation();
        // Monsters with MoveType 2 are excused from the leg check, but they still have to reach a
        // playing clip above.
        if (row["MoveType"] != 2) {
            EXPECT_NE(before, after) << row["ModelName"] << ": a walker's legs swing";
        }
    }
    // Checked once after the loop, so it covers every monster in the table.
    EXPECT_EQ(CountText("has no clip"), 0);
    EXPECT_EQ(CountCode(MonsterAniController::kCodeGetClip), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
