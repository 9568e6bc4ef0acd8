/*
 * Checks which clips the player's controller names and plays for a held item, a view and a set of
 * statuses, against animation bundles packed from the sample content. Make builds a controller and
 * waits for its bundles, Apply pushes a full set of statuses and applies both body parts, and the
 * tests read back clip names, wrap modes and mix clips. The package is made once and shared by the
 * suite, while the item and flag tables are reset and loaded for each test. Controllers from Make
 * are listed and released in TearDown.
 */
#include "player/anim/player_ani_controller.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ani_fixture.h"
#include "core/app/operate_aoe_status_helper.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/movement/person_controller.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::ItemType;
using Common::PlayerDirection;
using Common::PlayerEnvironment;
using Common::PlayerJumpStatus;
using Common::PlayerMotion;
using Common::PlayerMoveStatus;
using Common::PlayerOperateStatus;
using Common::PlayerPoseStatus;
using Engine::WrapMode;
using Logic::Player::PlayerItem;
using Logic::Player::Ani::AniBodyPart;
using Logic::Player::Ani::PlayerAniController;

constexpr std::int32_t kEmptyHand = 0;
constexpr std::int32_t kHuntingBow = 501;   // weapon 1001
constexpr std::int32_t kCarbine = 521;      // weapon 4002: reloads and stands by, no ready clip
constexpr std::int32_t kIronSword = 571;    // weapon 61001
constexpr std::int32_t kIronShovel = 403;   // tool kind 1, the scoop
constexpr std::int32_t kIronPickaxe = 402;  // tool kind 3, the pickax
constexpr std::int32_t kIronAxe = 404;      // tool kind 2, the axe
constexpr std::int32_t kDirt = 101;         // a block: held as a card

/// The sample content's animation bundles and its item and animation flag tables, packed once for the suite.
class PlayerAniTest : public AniFixture {
protected:
    static void SetUpTestSuite() { s_package = PackSampleContent("anim"); }
    static void TearDownTestSuite() { fs::remove_all(s_package); }

    void SetUp() override {
        AniFixture::SetUp();
        // Replaces the scratch folder that the base's SetUp has just given the loader, so it has
        // to come after that call.
        Loader::AniLoader::Instance().InitAniLoader((s_package / "Res_Android" / "Animations").string() + "/");
        Data::StaticData::ResetForTests();
        LoadTable("item", ContentTable("item.json"), Data::StaticData::ItemMgr());
        LoadTable("roleanimation", ContentTable("roleanimation.json"), Data::StaticData::PlayerAniDataMgr());
    }
    // Controllers go first, while the tables and the asset bundles are still there; the base's
    // TearDown unloads the bundles.
    void TearDown() override {
        for (PlayerAniController* ani : m_made) ani->RelaseAniController();  // the loader is shared by every test
        Data::StaticData::ResetForTests();
        AniFixture::TearDown();
    }

    /// A controller holding the item (0: the empty hand), standing idle, with both bundles loaded.
    PlayerAniController& Make(bool third, std::int32_t itemId, bool holder = true) {
        // Stays null when no holder is asked for, which is a different case from a holder with an
        // empty hand.
        std::shared_ptr<PlayerItem> items;
        if (holder) {
            items = std::make_shared<PlayerItem>();
            if (itemId != kEmptyHand) {
                Network::Item::ItemMsgInfo held;
                held.m_ItemId = itemId;
                held.m_nCount = 1;
                items->SetUsingItem(held);
            }
        }
        auto& ani = Engine::GameObject::Create("body").AddComponent<PlayerAniController>();
        m_made.push_back(&ani);
        // These statuses match the defaults of Statuses, so a test that changes one field starts
        // from a known state. The sex given is Girl, yet the body clips expected throughout carry
        // "boy" in their names.
        ani.InitPlayerAniController(items, &MakeBone(), third, PlayerMotion::Normal, PlayerEnvironment::Ground,
                                    PlayerPoseStatus::Stand, PlayerMoveStatus::Idle, PlayerJumpStatus::None,
                                    PlayerDirection::Forward, PlayerOperateStatus::Idle, Common::PlayerSex::Girl);
        ani.PreLoadAni();
        // An EXPECT and not an ASSERT, since a fatal gtest assertion needs a void function and
        // Make returns a reference.
        EXPECT_TRUE(RunUntil([&] {
            const auto* hands = ani.InfoNode(AniBodyPart::Addtive);
            const auto* body = ani.InfoNode(AniBodyPart::Base);
            // Without a holder no hand bundle is named, so there is nothing to wait for; in first
            // person the body is left out because it loads nothing.
            return !holder || (hands->m_isLoadFinish && (!third || body->m_isLoadFinish));
        }));
        return ani;
    }
    // Positional cases below depend on the field order of pose, move, direction, jump, operate,
    // motion, environment. Because of the defaults, a case that names only one field resets all
    // the others when it is applied.
    struct Statuses {
        PlayerPoseStatus pose = PlayerPoseStatus::Stand;
        PlayerMoveStatus move = PlayerMoveStatus::Idle;
        PlayerDirection direction = PlayerDirection::Forward;
        PlayerJumpStatus jump = PlayerJumpStatus::None;
        PlayerOperateStatus operate = PlayerOperateStatus::Idle;
        PlayerMotion motion = PlayerMotion::Normal;
        PlayerEnvironment environment = PlayerEnvironment::Ground;
    };
    // All seven statuses are written before anything is applied, so a part never plays a
    // half-changed set. The body goes first because an idle hand clip takes its start time from
    // the body's current clip.
    static void Apply(PlayerAniController& ani, const Statuses& s) {
        ani.ChangePoseStatus(s.pose);
        ani.ChangeMoveStatus(s.move);
        ani.ChangeDirection(s.direction);
        ani.ChangeJumpStatus(s.jump);
        ani.ChangeOperateStatus(s.operate);
        ani.ChangeMotion(s.motion);
        ani.ChangeEnvironment(s.environment);
        ani.ApplyAnimation(AniBodyPart::Base);
        ani.ApplyAnimation(AniBodyPart::Addtive);
    }
    static std::string Playing(const PlayerAniController& ani, AniBodyPart part) {
        const auto* info = ani.CurAniStateInfo(part);
        return info ? info->m_strBaseAniName : "";
    }
    static Engine::WrapMode Wrap(const PlayerAniController& ani, AniBodyPart part) {
        const Engine::AnimationState* state = ani.GetCurAniState(part);
        return state ? state->GetWrapMode() : WrapMode::Default;
    }

    static fs::path s_package;
    std::vector<PlayerAniController*> m_made;
};
fs::path PlayerAniTest::s_package;

TEST_F(PlayerAniTest, HandAndBodyClipsFollowTheNamingOfTheHeldItemAndTheStatuses) {
    using P = PlayerPoseStatus;
    using M = PlayerMoveStatus;
    using D = PlayerDirection;
    // The hands and the body reduce the statuses differently. The empty hand keeps pose and
    // direction, while the axe with the same crouched walk plays "stand_walk_forward" and leaves
    // the crouch to the body. Running drops the direction to forward, as the carbine running right
    // shows; Climb is drawn as Stand, and Water uses the ground clips. In first person the body
    // entry is empty.
    const struct {
        bool third;
        std::int32_t item;
        Statuses statuses;
        const char* hands;
        const char* body;  // third person only
    } cases[] = {
        {true,
         kEmptyHand,
         {P::Crouch, M::Walk, D::LeftForward},
         "a_tps_tool_hand_crouch_walk_leftforward",
         "a_tps_boy_ground_crouch_walk_leftforward"},
        {true,
         kIronAxe,
         {P::Crouch, M::Walk, D::LeftForward},
         "a_tps_tool_pickax_stand_walk_forward",
         "a_tps_boy_ground_crouch_walk_leftforward"},
        {false, kHuntingBow, {P::Stand, M::Walk, D::Back}, "a_fps_weapon_1001_stand_idle", ""},
        {false, kIronShovel, {P::Jump, M::Run, D::Left, PlayerJumpStatus::Middle}, "a_fps_tool_scoop_jump_run", ""},
        {true,
         kCarbine,
         {P::Stand, M::Run, D::Right},
         "a_tps_weapon_4002_stand_run_forward",
         "a_tps_boy_ground_stand_run_forward"},
        {true,
         kEmptyHand,
         {P::Climb, M::Walk, D::RightBack},
         "a_tps_tool_hand_stand_walk_rightback",
         "a_tps_boy_ground_stand_walk_rightback"},
        {true, kDirt, {P::Stand, M::Idle}, "a_tps_tool_card_stand_idle", "a_tps_boy_ground_stand_idle"},
        {true,
         kEmptyHand,
         {.environment = PlayerEnvironment::Water},
         "a_tps_tool_hand_stand_idle",
         "a_tps_boy_ground_stand_idle"},
        {true,
         kEmptyHand,
         {P::FallDown, M::Walk, D::Left, PlayerJumpStatus::Middle},
         "a_tps_tool_hand_stand_walk_left",
         "a_tps_boy_ground_jump_middle"},
    };
    for (const auto& c : cases) {
        PlayerAniController& ani = Make(c.third, c.item);
        Apply(ani, c.statuses);
        EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), c.hands) << c.item;
        EXPECT_NE(ani.GetCurAniState(AniBodyPart::Addtive), nullptr) << c.hands;
        EXPECT_EQ(Playing(ani, AniBodyPart::Base), c.body) << c.item;
    }
    EXPECT_EQ(CountText("has no clip"), 0);
    // Falling loops its middle clip: the body's Once is for the jump pose itself.
    PlayerAniController& fall = Make(true, kEmptyHand);
    Apply(fall, {P::FallDown, M::Idle, D::Forward, PlayerJumpStatus::Middle});
    EXPECT_EQ(Wrap(fall, AniBodyPart::Base), WrapMode::Loop);
    // The jump's phase is part of the body clip's name, but the hand clip's name carries only pose
    // and move, so for the hands the phase shows only in the wrap mode.
    Apply(fall, {P::Jump, M::Idle, D::Forward, PlayerJumpStatus::Begin});
    EXPECT_EQ(Playing(fall, AniBodyPart::Base), "a_tps_boy_ground_jump_begin");
    EXPECT_EQ(Wrap(fall, AniBodyPart::Base), WrapMode::Once);
    EXPECT_EQ(Playing(fall, AniBodyPart::Addtive), "a_tps_tool_hand_jump_idle");
    EXPECT_EQ(Wrap(fall, AniBodyPart::Addtive), WrapMode::Once) << "the hands follow the jump's phase";
    // The move changes too, which gives the hands a new clip name; a clip asked for under its
    // current name would keep the wrap mode it has.
    Apply(fall, {P::Jump, M::Walk, D::Forward, PlayerJumpStatus::Middle});
    EXPECT_EQ(Wrap(fall, AniBodyPart::Addtive), WrapMode::Loop);
}

TEST_F(PlayerAniTest, EachSampleToolPlaysTheClipsOfItsOwnKind) {
    // In first person every digging tool has its own clips; in third person they share the pickax's.
    const struct {
        std::int32_t item;
        const char* firstPerson;
    } cases[] = {
        {401, "a_fps_tool_pickax"},  // stone pickaxe
        {kIronPickaxe, "a_fps_tool_pickax"}, {kIronShovel, "a_fps_tool_scoop"}, {404, "a_fps_tool_axe"},  // iron axe
        {106980001, "a_fps_tool_hand"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Make(false, c.item).InfoNode(AniBodyPart::Addtive)->m_strDynamicAniBundle, c.firstPerson) << c.item;
        // 106980001 is the one item here that keeps the hand clips in both views; the other four
        // all go to the pickax bundle in third person, whatever their first-person bundle.
        const char* third = c.item == 106980001 ? "a_tps_tool_hand" : "a_tps_tool_pickax";
        EXPECT_EQ(Make(true, c.item).InfoNode(AniBodyPart::Addtive)->m_strDynamicAniBundle, third) << c.item;
    }
}

TEST_F(PlayerAniTest, AimingUpMixesTheUpClipAboveTheHandClip) {
    PlayerAniController& bow = Make(true, kHuntingBow);
    // The angle is not part of Statuses, so it is set before Apply and both take effect together.
    // At 300 the up clip gets weight (360 - 300) / 90, rounded to 0.667.
    bow.SetAOEAngle(300);
    Apply(bow, {.operate = PlayerOperateStatus::StandBy});
    EXPECT_EQ(Playing(bow, AniBodyPart::Addtive), "a_tps_weapon_1001_standby");
    EXPECT_EQ(bow.CurAniStateInfo(AniBodyPart::Addtive)->m_strMixAniName, "a_tps_weapon_1001_standby_u");
    const Engine::AnimationState* mix = bow.OwnerAnimation()->State("a_tps_weapon_1001_standby_u");
    ASSERT_NE(mix, nullptr);
    EXPECT_FLOAT_EQ(mix->Weight(), 0.667f);
    EXPECT_TRUE(mix->Enabled());
    bow.SetAOEAngle(45);
    bow.ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(bow.CurAniStateInfo(AniBodyPart::Addtive)->m_strMixAniName, "a_tps_weapon_1001_standby_d");

    // The mix is for standing, not running, third-person weapons in the operations listed for their sub type.
    const struct {
        // The bow mixes while standing by but not when idle, the carbine also when idle, and the
        // sword while attacking but not when idle. The last two cases have no mix: one is in first
        // person, the other holds no weapon. For the sword only the ending is given, because its
        // attack clip is drawn from several.
        bool third;
        std::int32_t item;
        Statuses statuses;
        const char* mix;
    } cases[] = {
        {true, kHuntingBow, {.move = PlayerMoveStatus::Run, .operate = PlayerOperateStatus::StandBy}, ""},
        {true, kHuntingBow, {}, ""},
        {true, kCarbine, {}, "a_tps_weapon_4002_stand_idle_u"},
        {true, kIronSword, {}, ""},
        {true, kIronSword, {.operate = PlayerOperateStatus::Attack}, "_u"},
        {false, kCarbine, {}, ""},
        {true, kEmptyHand, {}, ""},
    };
    for (const auto& c : cases) {
        PlayerAniController& ani = Make(c.third, c.item);
        ani.SetAOEAngle(300);
        Apply(ani, c.statuses);
        const auto* info = ani.CurAniStateInfo(AniBodyPart::Addtive);
        ASSERT_NE(info, nullptr) << c.item;
        const std::string& got = info->m_strMixAniName;
        // Every string ends with the empty string, so an expected empty mix has to be tested on
        // its own; otherwise any mix would pass.
        EXPECT_TRUE(std::string(c.mix).empty() ? got.empty() : got.ends_with(c.mix)) << c.item << " " << got;
    }
}

TEST_F(PlayerAniTest, TheHandsFollowTheAnimationFlagsAndSwordsDrawTheirAttack) {
    PlayerAniController& gun = Make(true, kCarbine);
    // The cases run in this order on one controller, so Ready follows a looping reload clip, and
    // its empty name shows that the clip is stopped and not just left unchanged. TakeOut and
    // Attack play once, while the other two named clips loop.
    const struct {
        PlayerOperateStatus operate;
        const char* hands;
        WrapMode wrap;
    } gunCases[] = {
        {PlayerOperateStatus::ReLoad_Middle, "a_tps_weapon_4002_reload_middle", WrapMode::Loop},
        {PlayerOperateStatus::Ready, "", WrapMode::Default},  // the carbine has no ready clip
        {PlayerOperateStatus::StandBy, "a_tps_weapon_4002_standby", WrapMode::Loop},
        {PlayerOperateStatus::TakeOut, "a_tps_weapon_4002_takeout", WrapMode::Once},
        {PlayerOperateStatus::Attack, "a_tps_weapon_4002_attack", WrapMode::Once},
    };
    for (const auto& c : gunCases) {
        Apply(gun, {.operate = c.operate});
        EXPECT_EQ(Playing(gun, AniBodyPart::Addtive), c.hands) << c.operate;
        EXPECT_EQ(Wrap(gun, AniBodyPart::Addtive), c.wrap) << c.operate;
    }
    PlayerAniController& pickax = Make(true, kIronPickaxe);
    Apply(pickax, {.operate = PlayerOperateStatus::ReLoad});
    EXPECT_EQ(Playing(pickax, AniBodyPart::Addtive), "") << "a tool without a flag row plays no reload";

    PlayerAniController& sword = Make(true, kIronSword);
    std::set<std::string> drawn;
    // Each round passes through Idle, because a repeated Attack is no change of status and would
    // not draw again. If the three clips are equally likely, 30 draws miss one of them about once
    // in 60,000 runs.
    for (int i = 0; i < 30; ++i) {
        Apply(sword, {.operate = PlayerOperateStatus::Idle});
        Apply(sword, {.operate = PlayerOperateStatus::Attack});
        drawn.insert(Playing(sword, AniBodyPart::Addtive));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a_tps_weapon_61001_attack1", "a_tps_weapon_61001_attack2",
                                            "a_tps_weapon_61001_attack3"}));
    // The lock keeps the clip drawn last: nothing is applied between this call and the next line,
    // so that line reads the clip of the final Attack above.
    sword.LockAttackTime(true);
    const std::string locked = Playing(sword, AniBodyPart::Addtive);
    for (int i = 0; i < 10; ++i) {
        Apply(sword, {.operate = PlayerOperateStatus::Idle});
        Apply(sword, {.operate = PlayerOperateStatus::Attack});
        EXPECT_EQ(Playing(sword, AniBodyPart::Addtive), locked);
    }
}

TEST_F(PlayerAniTest, MotionsAndVerticalDirectionsChooseWhatKeepsPlaying) {
    PlayerAniController& ani = Make(true, kIronPickaxe);
    Apply(ani, {PlayerPoseStatus::Stand, PlayerMoveStatus::Walk, PlayerDirection::Left});
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_stand_walk_left");
    Apply(ani, {PlayerPoseStatus::Stand, PlayerMoveStatus::Walk, PlayerDirection::Up});
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_stand_walk_left") << "the body clip stays";
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "") << "the hand clip stops";
    PlayerAniController& bow = Make(true, kHuntingBow);
    Apply(bow, {PlayerPoseStatus::Stand, PlayerMoveStatus::Walk, PlayerDirection::Up});
    EXPECT_EQ(Playing(bow, AniBodyPart::Addtive), "a_tps_weapon_1001_stand_idle");

    // Every other field returns to its default here, Stand and Idle among them, yet the body keeps
    // the walk clip from before: this motion leaves it alone, while the hands go to their idle
    // clip.
    Apply(ani, {.motion = PlayerMotion::FallDown});
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_stand_walk_left");
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_tool_pickax_stand_idle") << "the hands still apply";
    // Eat and Dead override the pose and move: the body plays a clip named after the motion, and
    // for Eat the hands stop.
    Apply(ani, {.motion = PlayerMotion::Eat});
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_eat");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Loop);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "");
    Apply(ani, {.motion = PlayerMotion::Dead});
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_dead");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Once);

    // The idle hand clip starts where the body's clip is.
    Apply(bow, {PlayerPoseStatus::Stand, PlayerMoveStatus::Walk, PlayerDirection::Left});
    // Lets the body clip get past 0.3 seconds, so the comparison at the end is not one of zero
    // with zero.
    Seconds(0.4f);
    // The take-out clip is only a detour: it makes the hands leave their idle clip, since asking
    // for a current clip again does not restart it. The body's statuses stay the same, so its clip
    // runs on.
    Apply(bow, {PlayerPoseStatus::Stand, PlayerMoveStatus::Walk, PlayerDirection::Left, PlayerJumpStatus::None,
                PlayerOperateStatus::TakeOut});
    Apply(bow, {PlayerPoseStatus::Stand, PlayerMoveStatus::Walk, PlayerDirection::Left});
    const Engine::AnimationState* hands = bow.GetCurAniState(AniBodyPart::Addtive);
    const Engine::AnimationState* body = bow.GetCurAniState(AniBodyPart::Base);
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(Playing(bow, AniBodyPart::Addtive), "a_tps_weapon_1001_stand_idle");
    EXPECT_GT(body->Time(), 0.3f);
    // The hand clip can be shorter than the body clip, so the start time wraps at its length: a
    // body time of 0.4 with a hand clip of 0.3 would give 0.1.
    EXPECT_FLOAT_EQ(hands->Time(), std::fmod(body->Time(), hands->Length()));
}

TEST_F(PlayerAniTest, WithoutAnItemHolderNothingIsNamed) {
    PlayerAniController& ani = Make(true, kEmptyHand, false);
    EXPECT_EQ(ani.InfoNode(AniBodyPart::Addtive)->m_strDynamicAniBundle, "");
    // The body's bundle name needs no held item and is still given, though its clip name is empty.
    EXPECT_EQ(ani.FilterBaseAnimation(), "a_boy");
    EXPECT_EQ(ani.SwitchBaseAniName(), "");
    ClearLog();
    EXPECT_EQ(ani.SwitchAddtiveAniName(), "");
    EXPECT_EQ(CountText("PlayerAniController SwitchAddtiveAniName, m_RoleItem can not be null.--ErrCode:[3029202]"), 1);
}

/// A main player whose skeleton counts as made, so that its animation preload goes on.
class BoneReadyMainPlayer : public Logic::Player::MainPlayer {
public:
    void MarkBoneCreated() { m_IsBoneCreated = true; }
};

TEST_F(PlayerAniTest, TheMainPlayerMakesItsControllerWhenItPreloadsAndGivesItBackWithTheBody) {
    auto& player = Engine::GameObject::Create("main").AddComponent<BoneReadyMainPlayer>();
    auto items = std::make_shared<PlayerItem>();
    Network::Item::ItemMsgInfo bow;
    bow.m_ItemId = kHuntingBow;
    items->SetUsingItem(bow);
    // Item, bone and flag are all in place before the preload, because the controller is made
    // during it and takes its hand bundle from the item.
    player.SetRoleItem(items);
    player.SetRoleBone(&MakeBone());
    player.MarkBoneCreated();
    player.PreLoadAni(false);
    ASSERT_TRUE(RunUntil([&] { return player.IsPreloadAniFinish(); }));
    const auto ani = player.AniCtrl().As<PlayerAniController>();
    ASSERT_TRUE(ani);
    ASSERT_TRUE(RunUntil([&] { return ani->InfoNode(AniBodyPart::Addtive)->m_isLoadFinish; }));
    EXPECT_EQ(ani->AniTitle(), "a_fps_") << "without a movement controller the body starts in first person";
    EXPECT_EQ(Playing(*ani, AniBodyPart::Addtive), "a_fps_weapon_1001_stand_idle");
    EXPECT_TRUE(Loader::AniLoader::Instance().HasClipTable("a_fps_weapon_1001"));

    // This controller is not in m_made, so destroying the player is what releases it and gives the
    // bundle back to the loader.
    player.DestroyPlayer();
    EXPECT_FALSE(Loader::AniLoader::Instance().HasClipTable("a_fps_weapon_1001"));
}

TEST_F(PlayerAniTest, TheMovementControllerHandsItsStatusesAndAimToTheAnimation) {
    PlayerAniController& ani = Make(true, kEmptyHand);
    auto& move = Engine::GameObject::Create("move").AddComponent<Logic::Player::Movement::PersonController>();
    move.SetAniCtrl(&ani);
    move.SetPoseStatus(PlayerPoseStatus::Crouch);
    move.SetMoveStatus(PlayerMoveStatus::Walk);
    move.SetDirection(PlayerDirection::LeftForward);
    move.ApplyAnimation();
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_tool_hand_crouch_walk_leftforward");
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_crouch_walk_leftforward");

    move.SetPoseStatus(PlayerPoseStatus::Climb);  // drawn standing
    // The move status is still Walk from above, yet the body ends in stand_idle: while climbing,
    // the climb status decides whether the player is drawn moving.
    move.SetClimbStatus(Common::PlayerClimbStatus::Idle);
    move.SetOperateStatus(PlayerOperateStatus::TakeOut);
    move.ApplyAnimation();
    EXPECT_EQ(ani.PosStatus(), PlayerPoseStatus::Stand);
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_tps_boy_ground_stand_idle");
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_tps_tool_hand_takeout");
    move.SetAOEAngle(300);
    EXPECT_FLOAT_EQ(move.AOEAngle(), 300.0f);
    move.SetAniLength(AniBodyPart::Addtive, 2);
    EXPECT_FLOAT_EQ(ani.InfoNode(AniBodyPart::Addtive)->m_nAniLength, 2.0f);
}

/// Every clip the naming can ask for, for every held item of the sample and every status, is in its bundle.
TEST_F(PlayerAniTest, EveryNameTheControllerAsksForIsInThePackedBundles) {
    // The empty hand, every weapon and tool, and a block, held as a card.
    std::vector<std::int32_t> held{kEmptyHand, kDirt};
    const auto items = ContentTable("item.json");  // a range over a temporary's member would outlive it
    for (const auto& row : items["rows"]) {
        const int type = row["TypeId"];
        if (type == static_cast<int>(ItemType::Weapon) || type == static_cast<int>(ItemType::Tool))
            held.push_back(row["ItemId"]);
    }
    int checked = 0;
    const auto check = [&](PlayerAniController& ani, const Statuses& s, const std::string& what) {
        Apply(ani, s);
        for (const AniBodyPart part : {AniBodyPart::Base, AniBodyPart::Addtive}) {
            const auto* info = ani.CurAniStateInfo(part);
            // No clip is a valid result, such as hands stopped by a motion, so it is passed over
            // and not counted.
            if (!info) continue;
            ++checked;
            EXPECT_NE(ani.GetCurAniState(part), nullptr) << info->m_strBaseAniName << " " << what;
            if (!info->m_strMixAniName.empty()) {
                EXPECT_NE(ani.OwnerAnimation()->State(info->m_strMixAniName), nullptr) << info->m_strMixAniName;
            }
        }
    };
    for (const bool third : {true, false})
        for (const std::int32_t item : held) {
            PlayerAniController& ani = Make(third, item);
            const std::string what = std::to_string(item) + (third ? " tps" : " fps");
            // The full product of pose, move, direction and jump, with the operation left idle.
            // Unlikely pairs are included, such as standing in the middle of a jump, since the
            // controller must name a packed clip or none for them too.
            for (int pose = 0; pose < static_cast<int>(PlayerPoseStatus::Max); ++pose)
                for (int move = 0; move < static_cast<int>(PlayerMoveStatus::Max); ++move)
                    for (int dir = 0; dir < static_cast<int>(PlayerDirection::Max); ++dir)
                        for (int jump = 0; jump < static_cast<int>(PlayerJumpStatus::Max); ++jump)
                            check(ani,
                                  {static_cast<PlayerPoseStatus>(pose), static_cast<PlayerMoveStatus>(move),
                                   static_cast<PlayerDirection>(dir), static_cast<PlayerJumpStatus>(jump)},
                                  what);
            // Angle 0 reaches the down mix, which is named even at weight 0, and 300 reaches the
            // up mix.
            for (const float angle : {0.0f, 300.0f}) {
                ani.SetAOEAngle(angle);
                for (int operate = 1; operate < static_cast<int>(PlayerOperateStatus::Max); ++operate)
                    for (int move = 0; move < static_cast<int>(PlayerMoveStatus::Max); ++move)
                        for (int repeat = 0; repeat < 8; ++repeat) {  // the sword draws its attack clip
                            // Returning to Idle makes the operation a change each round; without
                            // it the second and later rounds would apply nothing and draw no
                            // further attack clip.
                            check(ani, {.move = static_cast<PlayerMoveStatus>(move)}, what);
                            check(ani,
                                  {.move = static_cast<PlayerMoveStatus>(move),
                                   .operate = static_cast<PlayerOperateStatus>(operate)},
                                  what);
                        }
            }
            for (int motion = 1; motion < static_cast<int>(PlayerMotion::Max); ++motion)
                check(ani, {.motion = static_cast<PlayerMotion>(motion)}, what);
        }
    // Guards against a run that names nothing and so checks nothing.
    EXPECT_GT(checked, 5000);
    // A clip that was not found may leave no state info for check to look at, so the log is
    // searched too.
    EXPECT_EQ(CountText("has no clip"), 0);
    EXPECT_EQ(CountText("GetClip can not be null"), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
