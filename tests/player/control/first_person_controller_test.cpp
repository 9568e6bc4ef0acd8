#include "player/control/first_person_controller.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/assets/asset_bundle.h"
#include "player/anim/player_ani_controller.h"
#include "player/control/color_correction_effect.h"
#include "player/control/fpc_fixture.h"
#include "player/entity/player_bone.h"
#include "player/packed_content.h"
#include "resources/loaders/ani_loader.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MessengerEventDef;
using Common::PersonViewMode;
using Common::PlayerClimbStatus;
using Common::PlayerMotion;
using Common::PlayerMoveStatus;
using Common::PlayerPoseStatus;
using Engine::Vec3;
using KeyCode = TestKeys::KeyCode;
using Logic::Player::Ani::AniBodyPart;
using Logic::Player::Ani::PlayerAniController;

using FirstPersonControl = FirstPersonWorld;

TEST_F(FirstPersonControl, TheStickWalksAndRunsAndLettingGoStops) {
    Seconds(0.3f);  // settle on the floor
    ASSERT_TRUE(m_pc->IsGrounded());
    ASSERT_NEAR(FeetY(), kFloorTop, 0.1f);
    const Vec3 start = Pos();
    m_pc->Joystick(0, 1);
    EXPECT_EQ(m_pc->MoveStatus(), PlayerMoveStatus::Walk);
    Hold(0, 1, 1);
    const float walked = Pos().z - start.z;
    EXPECT_GT(walked, 2);
    EXPECT_NEAR(Pos().x, start.x, 0.05f) << "straight ahead";

    m_pc->FastRun(true);
    const Vec3 runStart = Pos();
    Hold(1, 0, 0.5f);  // run to the right
    m_pc->FastRun(false);
    EXPECT_EQ(m_pc->MoveStatus(), PlayerMoveStatus::Run);
    EXPECT_GT(Pos().x - runStart.x, 1);

    // Letting go: one check with zero input, and further zero reports run none.
    m_pc->Joystick(0, 0);
    EXPECT_EQ(m_pc->MoveStatus(), PlayerMoveStatus::Idle);
    EXPECT_FALSE(m_pc->IsMove());
    Seconds(0.5f);
    const Vec3 stopped = Pos();
    m_pc->Joystick(0, 0);
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(Pos(), stopped), 0, 0.02f);
    EXPECT_NEAR(FeetY(), kFloorTop, 0.1f) << "never into the floor";
}

TEST_F(FirstPersonControl, SwipesTurnTheViewAndTheWalkFollowsIt) {
    Frames(10);
    m_pc->Swipe(10, 0);
    EXPECT_NEAR(m_pc->CharacterRotation(), 7, 1e-3f);
    m_pc->Swipe(10, 0);  // the same value again runs nothing
    EXPECT_NEAR(m_pc->CharacterRotation(), 7, 1e-3f);
    m_pc->Swipe(0, 0);  // back to rest: one check that stops the turn
    EXPECT_FALSE(m_pc->GetMouseLook().IsRotate());
    Frames(5);
    EXPECT_NEAR(m_pc->CharacterRotation(), 7, 1e-3f);

    Face(90);  // +x
    const Vec3 start = Pos();
    Hold(0, 1, 0.5f);
    EXPECT_GT(Pos().x - start.x, 1);
    EXPECT_NEAR(Pos().z, start.z, 0.1f);

    // Pitch stays inside the limits however far the swipes go.
    for (int i = 0; i < 30; ++i) m_pc->Swipe(0, 10.f + float(i % 2)), Frames(1);
    const float pitch = Engine::Math::DeltaAngle(0, m_pc->CameraRotation());
    EXPECT_NEAR(pitch, -90, 0.1f);
}

TEST_F(FirstPersonControl, CrouchLowersTheViewSlowsTheWalkAndAJumpStandsUp) {
    Seconds(0.3f);
    const float eye = m_camera->GetTransform().Position().y;
    Buttons().SetCrouchButton(true);
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Crouch);
    // In first person the offset lowers both the body's rig and the camera under it.
    EXPECT_NEAR(m_camera->GetTransform().Position().y, eye - 0.4f, 0.01f);
    const Vec3 start = Pos();
    Hold(0, 1, 1);
    const float crouched = Pos().z - start.z;
    EXPECT_GT(crouched, 0.3f);
    m_pc->Joystick(0, 0);
    Seconds(0.3f);
    // Still and crouched, the body is frozen in place.
    EXPECT_EQ(m_pc->Body()->Constraints(), Engine::RigidbodyConstraints::FreezeAll);
    Buttons().SetJumpButton(true);
    Buttons().SetJumpButton(false);
    EXPECT_FALSE(Buttons().CrouchButton()) << "the jump clears the crouch button";
    EXPECT_NE(m_pc->PoseStatus(), PlayerPoseStatus::Crouch);
}

TEST_F(FirstPersonControl, AJumpClearsOneBlockAndLands) {
    Seconds(0.3f);
    Buttons().SetJumpButton(true);
    Buttons().SetJumpButton(false);
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Jump);
    float top = FeetY();
    for (int i = 0; i < FramesIn(1.5f); ++i) Frames(1), top = std::max(top, FeetY());
    EXPECT_GT(top, kFloorTop + 1) << "clears one block";
    EXPECT_LT(top, kFloorTop + 2) << "but not two";
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Stand);
    EXPECT_NEAR(FeetY(), kFloorTop, 0.1f);

    // A jump pressed while falling waits in the flag, and the body jumps again once it is down.
    m_pc->SetPosition(Pos() + Vec3{0, 2, 0});
    Seconds(0.1f);
    ASSERT_FALSE(m_pc->IsGrounded());
    Buttons().SetJumpButton(true);
    Buttons().SetJumpButton(false);
    Seconds(0.1f);
    EXPECT_TRUE(m_pc->IsJumpButton()) << "only the ground case clears it";
    int frame = 0;
    while (!m_pc->IsGrounded() && frame++ < FramesIn(2)) Frames(1);
    ASSERT_TRUE(m_pc->IsGrounded());
    float rebound = FeetY();
    for (int i = 0; i < FramesIn(1); ++i) Frames(1), rebound = std::max(rebound, FeetY());
    EXPECT_GT(rebound, kFloorTop + 0.5f) << "the held jump starts on landing";
    EXPECT_FALSE(m_pc->IsJumpButton());
    Seconds(1);
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Stand);
    EXPECT_NEAR(FeetY(), kFloorTop, 0.1f);
}

TEST_F(FirstPersonControl, TheLadderIsClimbedFacingItAndHeldWithTheClimbKey) {
    m_pc->SetPosition({4.5f, kFloorTop + kHalfHeight + 0.05f, kWallZ - 0.6f});
    Seconds(0.3f);
    m_pc->Joystick(0, 1);  // into the wall, through the ladder cell
    EXPECT_TRUE(m_pc->IsLadder());
    const float start = FeetY();
    Hold(0, 1, 0.5f);
    EXPECT_TRUE(m_pc->IsLadderClimb());
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Climb);
    EXPECT_GT(FeetY(), start + 0.5f) << "climbs";

    // With the climb key the body holds where it is; without it, it slides down.
    m_pc->Joystick(0, 0);
    Press(KeyCode::LeftShift);
    Frames(1);
    EXPECT_EQ(m_pc->ClimbStatus(), PlayerClimbStatus::Idle);
    Seconds(0.3f);  // the climb's momentum dies away
    const float held = FeetY();
    Seconds(0.5f);
    EXPECT_NEAR(FeetY(), held, 0.05f);
    Release(KeyCode::LeftShift);
    Frames(1);
    EXPECT_EQ(m_pc->ClimbStatus(), PlayerClimbStatus::DropDown);
    Seconds(3);
    EXPECT_NEAR(FeetY(), kFloorTop, 0.1f);
}

TEST_F(FirstPersonControl, TwoFlyKeyPressesWithinHalfASecondToggleFlightForAnAdmin) {
    const auto doublePress = [&](int framesApart) {
        Press(KeyCode::Space);
        Frames(1);
        Release(KeyCode::Space);
        Frames(framesApart - 1);
        Press(KeyCode::Space);
        Frames(1);
        Release(KeyCode::Space);
    };
    // The toggle shows in the check of the second press; on the ground the next check stands the body up.
    Seconds(0.3f);
    doublePress(FramesIn(0.2f));
    EXPECT_NE(m_pc->PoseStatus(), PlayerPoseStatus::Fly) << "not an administrator";
    m_player->RoleAttr()->SetIsAdmin(true);
    Seconds(1);
    doublePress(FramesIn(0.5f) + 2);  // 0.517 s
    EXPECT_NE(m_pc->PoseStatus(), PlayerPoseStatus::Fly);
    Seconds(1);
    doublePress(FramesIn(0.5f));
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Fly);

    // Taken in the air, flight holds the body up without gravity, and the fly-up key raises it. A third press
    // within the interval would end the flight, so the rise waits.
    Seconds(1);
    m_pc->SetPosition({8.5f, kFloorTop + 3, 8.5f});
    m_pc->Body()->SetVelocity({0, 0, 0});
    doublePress(FramesIn(0.1f));
    ASSERT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Fly);
    Seconds(0.6f);
    const float hover = Pos().y;
    EXPECT_GT(hover, kFloorTop + 2);
    Press(KeyCode::Space);
    Frames(1);  // a key is down for one frame
    Hold(0, 0.001f, 0.5f);
    Release(KeyCode::Space);
    m_pc->Joystick(0, 0);
    EXPECT_GT(Pos().y, hover + 0.3f);
    EXPECT_EQ(m_pc->PoseStatus(), PlayerPoseStatus::Fly);
    Seconds(1);
    doublePress(FramesIn(0.1f));
    EXPECT_NE(m_pc->PoseStatus(), PlayerPoseStatus::Fly);
    Seconds(3);
    EXPECT_NEAR(FeetY(), kFloorTop, 0.1f);
}

TEST_F(FirstPersonControl, EdgeBuildingFindsTheFreeCellPastTheCliff) {
    // A block in hand, standing at the cliff's edge, looking out over the pit.
    Network::Item::ItemMsgInfo stack;
    stack.m_ItemId = 101;
    m_player->RoleItem()->SetUsingItem(stack);
    m_player->RoleItem()->SetUsingBlock(Blocks()->GetBlock(Ids::Stone));
    m_pc->SetPosition({kCliffX - 0.5f, kFloorTop + kHalfHeight + 0.05f, 8.5f});
    Seconds(0.3f);
    Face(90);
    m_pc->Swipe(0.01f, 0);
    Frames(1);
    EXPECT_EQ(m_pc->PlayerForwardDir(), Vec3(1, 0, 0));
    EXPECT_TRUE(m_pc->IsSelectedEdage());
    EXPECT_EQ(m_pc->PlayerForwardPos(), Vec3(kCliffX, kFloorTop - 1, 8));
    ASSERT_NE(m_pc->EdageChunk(), nullptr);
    EXPECT_EQ(m_pc->EdageChunk()->ChunkId(), 1);

    // Facing back over the floor the cell ahead is taken.
    Face(270);
    m_pc->Swipe(0.02f, 0);
    EXPECT_EQ(m_pc->PlayerForwardDir(), Vec3(-1, 0, 0));
    EXPECT_FALSE(m_pc->IsSelectedEdage());
    // Looking straight down, the camera's small tilt under the pitch dock carries the view just past the
    // vertical: the horizontal direction is the one behind, here over the pit again.
    for (int i = 0; i < 20; ++i) m_pc->Swipe(0, -20.f - float(i % 2));
    EXPECT_EQ(m_pc->PlayerForwardDir(), Vec3(1, 0, 0));
    EXPECT_EQ(m_pc->PlayerForwardPos(), Vec3(kCliffX, kFloorTop - 1, 8));
    EXPECT_TRUE(m_pc->IsSelectedEdage());
    // Without a block in hand nothing is looked for.
    m_player->RoleItem()->SetUsingBlock(nullptr);
    m_pc->Swipe(0, 1);
    EXPECT_EQ(m_pc->PlayerForwardPos(), Vec3(0, 0, 0));
}

TEST_F(FirstPersonControl, EachViewPlacesTheCameraAndKeepsItOutOfTheWall) {
    Frames(20);
    // The arms and the held item are the first-view camera's alone; the world camera drawing them too showed them
    // a second time, large, when looking down.
    ASSERT_NE(Logic::Player::MainPlayer::FirstViewLayerMask(), 0u);
    EXPECT_EQ(m_camera->CullingMask() & Logic::Player::MainPlayer::FirstViewLayerMask(), 0u);
    const struct {
        PersonViewMode mode;
        Vec3 local;
    } cases[] = {{PersonViewMode::ThirdNear, {0.75f, 0.3f, -2}},
                 {PersonViewMode::ThirdFar, {0, 0.6f, -4.5f}},
                 {PersonViewMode::First, {0, 0, 0}}};
    for (const auto& c : cases) {
        m_pc->SetViewMode(c.mode);
        EXPECT_EQ(m_player->ViewMode(), PersonViewMode::None) << "the controller's view is its own";
        EXPECT_EQ(m_pc->ViewMode(), c.mode);
        Frames(2);
        EXPECT_NEAR(glm::distance(m_camera->GetTransform().LocalPosition(), c.local), 0, 1e-3f) << int(c.mode);
    }
    // Backed against the wall, the far camera comes in front of it and the body is hidden.
    m_pc->SetPosition({8.5f, kFloorTop + kHalfHeight + 0.05f, kWallZ - 1.5f});
    Face(180);
    m_pc->SetViewMode(PersonViewMode::ThirdFar);
    Frames(5);
    const float z = m_camera->GetTransform().Position().z;
    EXPECT_LT(z, kWallZ);
    EXPECT_GT(z, Pos().z);
    EXPECT_FALSE(m_pc->GetMouseLook().IsEnableBody());
    EXPECT_FALSE(m_player->RoleItem()->IsBodyEnable()) << "the worn models are hidden with it";
    m_pc->SetPosition({8.5f, kFloorTop + kHalfHeight + 0.05f, 8.5f});
    Frames(5);
    EXPECT_TRUE(m_player->RoleItem()->IsBodyEnable());
}

TEST_F(FirstPersonControl, DeathGreysTheCameraAndAnimationStillRunsWhileDeadOrEating) {
    Frames(10);
    m_pc->ResetDeathCamera(true);
    auto* effect = m_camera->GetComponent<Logic::Player::ColorCorrectionEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(m_camera->Saturation(), 0);
    m_pc->ResetDeathCamera(false);
    EXPECT_EQ(m_camera->Saturation(), 1);
    EXPECT_EQ(m_camera->GetGameObject().GetComponents<Logic::Player::ColorCorrectionEffect>().size(), 1u);

    // Dead, the stick moves nothing.
    m_pc->SetMotion(PlayerMotion::Dead);
    const Vec3 at = Pos();
    Hold(0, 1, 0.5f);
    EXPECT_NEAR(glm::distance(Pos(), at), 0, 0.02f);
    EXPECT_EQ(m_pc->Motion(), PlayerMotion::Dead);
}

TEST_F(FirstPersonControl, TheDeadAndEatingClipsStartFromTheCheckWhileTheBodyStaysStill) {
    // The sample's animation bundles, and a body animated in third person on a skeleton of its own.
    const std::filesystem::path package = PackSampleContent("fpc_anim");
    Loader::AniLoader::Instance().InitAniLoader((package / "Res_Android" / "Animations").string() + "/");
    LoadTable("roleanimation", ContentTable("roleanimation.json"), Data::StaticData::PlayerAniDataMgr());
    Engine::GameObject& skeleton = Engine::GameObject::Create("role_bone");
    auto& bone = skeleton.AddComponent<Logic::Player::PlayerBone>();
    bone.m_MixBone = &Engine::GameObject::Create("mix", skeleton.GetTransform());
    auto& ani = Engine::GameObject::Create("body").AddComponent<PlayerAniController>();
    struct Cleanup {
        PlayerAniController& ani;
        std::filesystem::path package;
        ~Cleanup() {
            ani.RelaseAniController();
            Engine::AssetBundle::UnloadAll(true);
            std::filesystem::remove_all(package);
        }
    } cleanup{ani, package};
    ani.InitPlayerAniController(m_player->RoleItem(), &bone, true, PlayerMotion::Normal,
                                Common::PlayerEnvironment::Ground, PlayerPoseStatus::Stand, PlayerMoveStatus::Idle,
                                Common::PlayerJumpStatus::None, Common::PlayerDirection::Forward,
                                Common::PlayerOperateStatus::Idle, Common::PlayerSex::Boy);
    ani.PreLoadAni();
    for (int i = 0; i < 3000 && !(ani.InfoNode(AniBodyPart::Base)->m_isLoadFinish &&
                                  ani.InfoNode(AniBodyPart::Addtive)->m_isLoadFinish);
         ++i)
        Frames(1), usleep(1000);
    ASSERT_TRUE(ani.InfoNode(AniBodyPart::Base)->m_isLoadFinish);
    m_pc->SetAniCtrl(&ani);
    const auto body = [&ani] {
        const auto* info = ani.CurAniStateInfo(AniBodyPart::Base);
        return info ? info->m_strBaseAniName : std::string();
    };
    Seconds(0.3f);
    EXPECT_EQ(body(), "a_tps_boy_ground_stand_idle");

    m_pc->SetMotion(PlayerMotion::Dead);
    const Vec3 at = Pos();
    Hold(0, 1, 0.3f);
    EXPECT_EQ(body(), "a_tps_boy_dead");
    EXPECT_NEAR(glm::distance(Pos(), at), 0, 0.02f) << "dead, the stick moves nothing";
    m_pc->Joystick(0, 0);
    m_pc->SetMotion(PlayerMotion::Normal);
    Frames(1);
    EXPECT_EQ(body(), "a_tps_boy_ground_stand_idle");

    // A meal locks the look and eats until the stick moves.
    m_pc->SetMotion(PlayerMotion::Eat);
    Common::Messenger<bool>::Broadcast(MessengerEventDef::PLAYER_LOCK_KEYBOARD, true);
    Frames(2);
    EXPECT_EQ(body(), "a_tps_boy_eat");
    EXPECT_EQ(m_pc->Motion(), PlayerMotion::Eat) << "the movement step that would make it Normal is skipped";
}

TEST_F(FirstPersonControl, MovingTheStickAfterTheMealBeganEndsIt) {
    int reinputs = 0;
    struct Counter : Engine::Object {
        int* count;
        void On() { ++*count; }
    } counter;
    counter.count = &reinputs;
    const auto listener = Common::Callback<>::Bind(&counter, &Counter::On);
    Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_REINPUT_SOMETHING, listener);
    Frames(10);
    m_pc->Joystick(0, 1);  // the stick is held when the meal starts
    Common::Messenger<bool>::Broadcast(MessengerEventDef::PLAYER_LOCK_KEYBOARD, true);
    EXPECT_TRUE(m_pc->GetMouseLook().IsLockBoneDock());
    Hold(0, 1, 0.2f);  // the walk's momentum dies away
    const Vec3 at = Pos();
    Hold(0, 1, 0.3f);
    EXPECT_EQ(reinputs, 0) << "a stick held from before is no new input";
    EXPECT_NEAR(glm::distance(Pos(), at), 0, 0.02f) << "no movement while eating";
    m_pc->Joystick(0, 0);
    Frames(1);
    m_pc->Joystick(0.5f, 0.5f);
    EXPECT_EQ(reinputs, 1);
    EXPECT_FALSE(m_pc->GetMouseLook().IsLockBoneDock());
    Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_REINPUT_SOMETHING, listener);
}

TEST_F(FirstPersonControl, ADestroyedControllerHearsNoMoreEvents) {
    Common::Messenger<Vec3>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW, Vec3{3, 4, 5});
    EXPECT_EQ(m_pc->TargetWorldPos(), Vec3(3, 4, 5));
    Common::Messenger<>::Broadcast(MessengerEventDef::GUIDE_NOTIFY_UIEND);
    EXPECT_EQ(m_pc->TargetWorldPos(), Vec3(0, 0, 0));
    Engine::GameObject::Destroy(m_pc->GetGameObject());
    m_runtime.RunFrame();
    // With the only listeners gone, a broadcast that needs one says so.
    EXPECT_THROW(Common::Messenger<Vec3>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW, Vec3{1, 1, 1}),
                 Common::MessengerInternal::BroadcastException);
    EXPECT_THROW(Common::Messenger<>::Broadcast(MessengerEventDef::GUIDE_NOTIFY_UIEND),
                 Common::MessengerInternal::BroadcastException);
    EXPECT_THROW(Common::Messenger<bool>::Broadcast(MessengerEventDef::PLAYER_LOCK_KEYBOARD, true),
                 Common::MessengerInternal::BroadcastException);
}

TEST_F(FirstPersonControl, SeededRandomInputKeepsTheBodyOnTheTerrain) {
    // The capsule's centre never goes under the floor's top (through the floor); how deep the foot may press in
    // on a landing is the movement physics' own check.
    constexpr float kLandingSink = kHalfHeight;
    Engine::Random rng(20261229);
    Frames(20);
    for (int second = 0; second < 90; ++second) {
        const float x = rng.Range(-1.f, 1.f), y = rng.Range(-1.f, 1.f);
        const float sx = rng.Range(-8.f, 8.f), sy = rng.Range(-4.f, 4.f);
        m_pc->FastRun(rng.Value() < 0.3f);
        if (rng.Value() < 0.2f) Buttons().SetJumpButton(true), Buttons().SetJumpButton(false);
        if (rng.Value() < 0.1f) Buttons().SetCrouchButton(!Buttons().CrouchButton());
        if (rng.Value() < 0.1f)
            m_pc->SetViewMode(rng.Value() < 0.5f ? PersonViewMode::First : PersonViewMode::ThirdNear);
        for (int f = 0; f < FramesIn(1); ++f) {
            m_pc->Swipe(sx * (f % 2), sy * (f % 2));
            m_pc->Joystick(x, y);
            Frames(1);
            const Vec3 p = Pos();
            // In the pit the floor is the bottom of the world; elsewhere the stone floor.
            // Off the edges the capsule's round foot may rest lower on the corner.
            if (p.x < kCliffX - 1 && p.x > 1 && p.z > 1 && p.z < 31) {
                ASSERT_GT(FeetY(), kFloorTop - kLandingSink)
                    << "second " << second << " at " << Engine::Math::ToString(p);
            }
        }
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
