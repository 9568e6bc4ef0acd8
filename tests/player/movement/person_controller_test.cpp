// The movement controller's own rules: stick sectors, the speed table, aiming, queued moves, movement switched
// off, the sky probe, and the third-person controller's turning.
#include "player/movement/third_person_controller.h"

#include "player/entity/main_player.h"

#include "movement_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerMotion;
using Common::PlayerOperateStatus;
using Logic::Player::Movement::ThirdPersonController;

class PersonControllerRules : public MovementWorld {};

// The small part of the stick is zeroed and the large one kept as it is: {0.5, 0, 0.1} lies
// atan(0.1 / 0.5) = 11.3 degrees off the x axis, so it becomes {0.5, 0, 0}, not a unit vector. The
// 0.7 pairs lie at 45 degrees and stay diagonal. No input at all counts as Forward, so a direction
// alone does not tell whether the stick is held.
TEST_F(PersonControllerRules, TheStickSnapsWithinFifteenDegreesOfAnAxis) {
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    const struct {
        Vec3 in;
        PlayerDirection direction;
        Vec3 out;
    } cases[] = {
        {{0.5f, 0, 0.1f}, PlayerDirection::Right, {0.5f, 0, 0}},
        {{0, 0, 0}, PlayerDirection::Forward, {0, 0, 0}},
        {{0, 1, 0}, PlayerDirection::Up, {0, 1, 0}},
        {{0, -1, 0}, PlayerDirection::Down, {0, -1, 0}},
        {{0, 0, -1}, PlayerDirection::Back, {0, 0, -1}},
        {{-0.1f, 0, 1}, PlayerDirection::Forward, {0, 0, 1}},
        {{0.1f, 0, -1}, PlayerDirection::Back, {0, 0, -1}},
        {{-0.7f, 0, 0.7f}, PlayerDirection::LeftForward, {-0.7f, 0, 0.7f}},
        {{0.7f, 0, -0.7f}, PlayerDirection::RightBack, {0.7f, 0, -0.7f}},
        {{0.7f, 0, 0.7f}, PlayerDirection::RightForward, {0.7f, 0, 0.7f}},
        {{-0.7f, 0, -0.7f}, PlayerDirection::LeftBack, {-0.7f, 0, -0.7f}},
        {{-1, 0, 0.2f}, PlayerDirection::Left, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        // The direction is worked out from the input set just before, and by the time both calls
        // are done the input itself has been rewritten to its snapped form.
        ctrl.SetInputDir(c.in);
        ctrl.SwitchCurDirection();
        EXPECT_EQ(ctrl.Direction(), c.direction) << c.in.x << " " << c.in.z;
        EXPECT_EQ(ctrl.InputDir(), c.out) << c.in.x << " " << c.in.z;
    }
    // Each direction gives its own unit vector back; the diagonals are not normalised.
    const struct {
        PlayerDirection direction;
        Vec3 vector;
    } back[] = {{PlayerDirection::LeftForward, {-1, 0, 1}},
                {PlayerDirection::Down, {0, -1, 0}},
                {PlayerDirection::Max, {0, 0, 0}}};
    for (const auto& [direction, vector] : back) {
        // The way back: a direction set directly overwrites whatever input the last case left. Max
        // matches no direction and leaves a zero vector.
        ctrl.SetDirection(direction);
        ctrl.SwitchInputVector();
        EXPECT_EQ(ctrl.InputDir(), vector);
    }
}

TEST_F(PersonControllerRules, SpeedsComeFromTheTableByPoseMoveDirectionAndHands) {
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    // The expected speeds are built from the same row the controller reads, so new numbers in the
    // table do not break these cases.
    const auto& row = *Data::StaticData::RoleAttributeMgr().GetRoleAttributeInfo();
    const float base = static_cast<float>(row.BaseMoveSpeed);
    using P = PlayerPoseStatus;
    using M = PlayerMoveStatus;
    using D = PlayerDirection;
    // Diagonals take the forward or back factor, never the cross one. Jump and Climb share the
    // standing factors, and Float shares those of Fly. Zero marks a combination that does not move
    // the body: Idle, a vertical direction on foot, running while crouched, and FallDown.
    const struct {
        P pose;
        M move;
        D direction;
        float factor;
    } cases[] = {
        {P::Stand, M::Walk, D::LeftForward, row.WalkForward},
        {P::Jump, M::Run, D::RightBack, row.RunBack},
        {P::Climb, M::Walk, D::Left, row.WalkCross},
        {P::Stand, M::Idle, D::Forward, 0},
        {P::Stand, M::Run, D::Up, 0},
        {P::Crouch, M::Walk, D::Back, row.CrouchBack},
        {P::Crouch, M::Run, D::Forward, 0},
        {P::FallDown, M::Walk, D::Forward, 0},
        {P::Fly, M::Run, D::Back, row.FlyRunBack},
        {P::Float, M::Run, D::Right, row.FlyRunCross},
        {P::Fly, M::Walk, D::Forward, row.FlyForward},
        {P::Float, M::Walk, D::Up, row.FlyUp},
        {P::Fly, M::Run, D::Down, row.FlyDown},
        {P::Fly, M::Idle, D::Forward, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ctrl.SwitchSpeed(c.pose, c.move, c.direction, PlayerOperateStatus::Idle), c.factor * base)
            << int(c.pose) << " " << int(c.move) << " " << int(c.direction);
    // A readied weapon scales the speed by its factor.
    ctrl.SetOperatePrepareSpeedPct(0.5f);
    // The factor counts for StandBy alone: Attack, asked next with 0.5 still set, gives the full
    // speed. It stays set for the rest of the test too, and the walk speed below comes out
    // unscaled.
    EXPECT_FLOAT_EQ(ctrl.SwitchSpeed(P::Stand, M::Walk, D::Forward, PlayerOperateStatus::StandBy),
                    row.WalkForward * base * 0.5f);
    EXPECT_FLOAT_EQ(ctrl.SwitchSpeed(P::Stand, M::Walk, D::Forward, PlayerOperateStatus::Attack),
                    row.WalkForward * base);

    // The check takes the speed of changed statuses; aiming scales it, twice on and off returns it.
    ctrl.SetMoveStatus(M::Walk);
    // Called by hand, the check renews the move speed without a physics step in between.
    ctrl.GroundCheck(), ctrl.CalculateMove();
    const float walk = ctrl.MoveSpeed();
    EXPECT_FLOAT_EQ(walk, row.WalkForward * base);
    // The mode is switched on twice in a row to show that the repeat changes nothing: a walk of 5
    // becomes 4, where scaling again would give 3.2. The second round shows that switching off
    // restores the speed with nothing left over.
    for (int i = 0; i < 2; ++i) {
        ctrl.SetIsRightTargetMode(true);
        ctrl.SetIsRightTargetMode(true);
        EXPECT_FLOAT_EQ(ctrl.MoveSpeed(), walk * 0.8f);
        ctrl.SetIsRightTargetMode(false);
        EXPECT_FLOAT_EQ(ctrl.MoveSpeed(), walk);
    }
    // A new base rebuilds the table; the jump speed follows its percent.
    ctrl.ResetSpeed(2 * row.BaseMoveSpeed);
    // No check runs after the reset, so the current speed is renewed within the call and not only
    // the table behind it.
    EXPECT_FLOAT_EQ(ctrl.MoveSpeed(), 2 * walk);
    ctrl.RefreshJumpSpeed(0.5f);
    // Written out as a number, unlike the walk speeds, so it has to be kept in step with what the
    // jump speed is based on.
    EXPECT_FLOAT_EQ(ctrl.JumpSpeed(), 135);
}

TEST_F(PersonControllerRules, WithoutARowTheSpeedTableStaysAsItWas) {
    // The row has to go before Spawn: in the test above the table is already filled when Spawn
    // returns, and removing the row after that would leave those speeds in place.
    Data::StaticData::RoleAttributeMgr().Destroy();
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    EXPECT_EQ(ctrl.SwitchSpeed(PlayerPoseStatus::Stand, PlayerMoveStatus::Run, PlayerDirection::Forward,
                               PlayerOperateStatus::Idle),
              0);
}

TEST_F(PersonControllerRules, QueuedMovesStepJumpOrSkipAndReportTheirEnd) {
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    ctrl.SetCanMove(false);  // no gravity, no checks: only the queue moves the body
    const Vec3 start = ctrl.Position();
    std::vector<int> ended;
    // The parameter queued with each move comes back as a std::any, and any_cast throws unless the
    // type matches exactly, so the ids below must be plain ints. The list is captured by reference
    // and has to outlive the queue's use of the callback.
    auto done = PersonController::MoveCallback::Keyed(
        this, 7, [&](PersonController*, std::any p) { ended.push_back(std::any_cast<int>(p)); });
    // Distances are taken between targets, not from the body: 0.3 for the first, 2.3 - 0.3 = 2 for
    // the second and 40 - 2.3 = 37.7 for the third. That puts one move in each class: too short,
    // stepped and too far to step.
    ctrl.HandleMoveDelay(start + Vec3{0.3f, 0, 0}, done, 1);  // ignored
    ctrl.HandleMoveDelay(start + Vec3{2.3f, 0, 0}, done, 2);  // stepped, 2 from the last target
    ctrl.HandleMoveDelay(start + Vec3{40, 0, 0}, done, 3);    // placed at once
    EXPECT_EQ(ctrl.QueuedMoveCount(), 3u);
    // One call deals with one entry. The ignored move still reports its end, so a caller waiting
    // for it is not left hanging, but the body stays put.
    ctrl.Move();
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(ctrl.Position(), start);
    // Step length: clamp(2 x 0.02 + 0.1, 0.12, 2) = 0.14 a call.
    ctrl.Move();
    EXPECT_NEAR(ctrl.Position().x, start.x + 0.14f, 1e-4f);
    // Covering 2.3 at 0.14 a call takes about 17 calls, so 30 leaves room while keeping a move
    // that never ends from looping forever. The last step is cut short: 17 full ones would reach
    // 2.38, past the target.
    for (int i = 0; i < 30 && ended.size() < 2; ++i) ctrl.Move();
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_NEAR(ctrl.Position().x, start.x + 2.3f, 1e-4f);
    ctrl.Move();
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(ctrl.Position().x, start.x + 40, 1e-4f);
    EXPECT_EQ(ctrl.QueuedMoveCount(), 0u);
    // Placing the body drops what is queued.
    ctrl.HandleMoveDelay(start + Vec3{5, 0, 0}, done, 4);
    // The dropped move's callback is not run: the list still holds three ids after the next call,
    // so its owner hears nothing of the end.
    ctrl.SetPosition(start);
    ctrl.Move();
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(ctrl.Position(), start);
}

TEST_F(PersonControllerRules, SwitchingMovementOffStopsGravityAndEndsAFall) {
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    ctrl.SetPosition(ctrl.Position() + Vec3{0, 6, 0});
    // Two frames are enough for the check to notice the missing ground and note the height the
    // fall is measured from. A value of -1 means no fall is being measured.
    Frames(2);
    EXPECT_GT(ctrl.LastStandPos(), 0);
    // Gives the switch a pose to end; a body already in Stand would pass the pose check below
    // without any reset.
    ctrl.SetPoseStatus(PlayerPoseStatus::Jump);
    ctrl.SetCanMove(false);
    EXPECT_FALSE(Body().UseGravity());
    EXPECT_EQ(ctrl.LastStandPos(), -1);
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Stand);
    // Turning gravity off takes away the pull, not the speed already gained, so the speed is
    // cleared before checking that the body hangs still.
    Body().SetVelocity({0, 0, 0});
    const float y = Feet().y;
    Frames(Second());
    EXPECT_NEAR(Feet().y, y, 1e-3f) << "hangs where it was";
    ctrl.SetCanMove(true);
    Frames(2 * Second());
    EXPECT_NEAR(Feet().y, 4, 0.05f);
    // Comparing the whole list also shows that the fall cut off by the switch reported no drop of
    // its own.
    EXPECT_EQ(m_drops, std::vector<int>{3}) << "the fall is measured again from where movement came back";
}

TEST_F(PersonControllerRules, FlyingHasNoGravityAndRisesOnAVerticalInput) {
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    ctrl.SetPoseStatus(PlayerPoseStatus::Fly);
    ctrl.SetInputDir({0, 1, 0});
    Frames(Second() / 2);
    EXPECT_FALSE(Body().UseGravity());
    EXPECT_FLOAT_EQ(Body().Drag(), ctrl.MomentSettings().m_AirFriction);
    EXPECT_GT(Feet().y, 4.5f);
    // The first second lets the rise die away against the drag; only then is the hover height
    // taken. The check after it is one-sided because the body may still drift up a little.
    ctrl.SetInputDir({0, 0, 0});
    Frames(Second());
    const float hover = Feet().y;
    Frames(Second());
    EXPECT_GE(Feet().y, hover - 0.01f) << "stays up without input";
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Fly);
}

TEST_F(PersonControllerRules, TheSkyProbeSeesOnlyBlocksThatStopLight) {
    // The definition is changed before the terrain is built, so the glass cell never exists as a
    // light-blocking one.
    Def(Ids::Glass).SetIsBlockingLight(false);
    TerrainChunkMap map = Floor(4);
    Set(map, 8, 10, 8, Ids::Stone);
    Set(map, 20, 10, 8, Ids::Glass);
    Build(map);
    DrivenController& ctrl = Spawn({8.5f, 4, 8.5f});
    EXPECT_FALSE(ctrl.IsSurface());
    // The stone at height 10 is 6 above the feet: it hides the sky, yet it is too far to count as
    // a ceiling, so the two answers must not be used for each other.
    EXPECT_TRUE(ctrl.IsUnderCeil() == false) << "the roof is far above";
    // SetPosition places the capsule's centre while Spawn takes the feet, hence the added offset;
    // without it the body would be sunk into the floor.
    ctrl.SetPosition({20.5f, 4 + kCentreAboveFeet, 8.5f});
    EXPECT_TRUE(ctrl.IsSurface()) << "glass lets the sky through";
    ctrl.SetPosition({26.5f, 4 + kCentreAboveFeet, 8.5f});
    EXPECT_TRUE(ctrl.IsSurface());
    EXPECT_EQ(ctrl.GetPosChunkType(), Logic::Terrain::ChunkType::Terrain);
}

TEST_F(PersonControllerRules, ThirdPersonTurnsPastAThresholdAndStandsStillWhenDead) {
    Build(Floor(4, 1, 1));
    Spawn({8, 4, 8});
    Engine::GameObject::Destroy(*m_body->GetComponent<DrivenController>());
    Frames(1);
    auto& ctrl = m_body->AddComponent<ThirdPersonController>();
    // The body steps its controller: every frame the turn, every physics step the movement check.
    m_body->GetComponent<Logic::Player::MainPlayer>()->SetMoveCtrl(&ctrl);
    // With smoothing off a turn is complete after one OnUpdate, which the exact angles below rely
    // on.
    ctrl.SetSmooth(false);
    ctrl.SetRaycastMask(kBodyProbeMask);
    ctrl.ResetSpeed(Data::StaticData::RoleAttributeMgr().GetRoleAttributeInfo()->BaseMoveSpeed);
    Engine::Transform& yaw = *m_body->GetTransform().Find("RootBody/RotationBodyX");
    // Without a rotation body the controller turns nothing; give it one through its template field.
    std::string error;
    Engine::FieldContext context;
    // The lookup ignores the name it is given and returns the yaw object, so the "yaw" passed to
    // the setter below is only a label.
    context.m_findObject = [&](std::string_view) { return &yaw.Owner(); };
    const auto* type = Engine::ComponentRegistry::Find("ThirdPersonController");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->FindField("m_RotationBody")->m_set(ctrl, "yaw", context, error)) << error;
    // A reference to another object may be put off until all objects exist, so the collected
    // fixups have to run before the field can be relied on.
    for (auto& fix : context.m_fixups) ASSERT_TRUE(fix(error)) << error;

    ctrl.SetCharacterRotation(30);
    ctrl.OnUpdate();
    EXPECT_NEAR(yaw.LocalEulerAngles().y, 30, 1e-3f);
    ctrl.SetCharacterRotation(30.00005f);
    // The body is turned away by hand so that a turn would show. It now stands 20 degrees from the
    // wanted angle and still does not move, so the threshold compares the new angle with the last
    // one applied, not with where the body faces. Going from 30 to 30.001 is enough to turn it.
    yaw.SetLocalEulerAngles({0, 10, 0});
    ctrl.OnUpdate();
    EXPECT_NEAR(yaw.LocalEulerAngles().y, 10, 1e-3f) << "0.00005 starts no turn";
    ctrl.SetCharacterRotation(30.001f);
    ctrl.OnUpdate();
    EXPECT_NEAR(yaw.LocalEulerAngles().y, 30.001f, 1e-3f);

    // Physics steps move it while alive and not once dead.
    ctrl.SetInputDir({0, 0, 1});
    ctrl.SetMoveStatus(PlayerMoveStatus::Walk);
    Frames(Second());
    const Vec3 walked = Feet();
    EXPECT_GT(glm::distance(walked, Vec3{8, 4, 8}), 1);
    ctrl.SetMotion(PlayerMotion::Dead);
    // Input and walk status are left on, so only the Dead motion can keep the body in place. Its
    // speed is cleared so that coasting on is not taken for walking.
    Body().SetVelocity({0, 0, 0});
    Frames(Second());
    EXPECT_LT(glm::distance(Feet(), walked), 0.05f);
}

}  // namespace
}  // namespace Korvane::Qev::Tests

namespace Korvane::Qev::Tests {
namespace {

TEST_F(PersonControllerRules, AFlierThatLetsGoOfDownStopsSinking) {
    // The extra pull of a fall is for bodies under gravity: a flier sinking on its own input would otherwise be
    // dragged down to the ground, with nothing to stop it.
    Build(Floor(4, 1, 1));
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    ctrl.SetPoseStatus(PlayerPoseStatus::Fly);
    ctrl.SetInputDir({0, 1, 0});
    // Two seconds of climbing give the sink below enough room to end in the air; on the floor the
    // hover check would pass for the wrong reason.
    Frames(2 * Second());
    const float top = Feet().y;
    ctrl.SetInputDir({0, -1, 0});
    Frames(Second() / 3);
    // Downward speed is negative, so smaller means faster. This makes sure the body has passed the
    // speed at which a fall gets its extra pull; slower than that, the rest would prove nothing.
    EXPECT_LT(Body().Velocity().y, PersonController::kFallSpeed) << "sinking faster than a fall begins";
    ctrl.SetInputDir({0, 0, 0});
    Frames(Second());
    const float stopped = Feet().y;
    // Letting go may cost some height while the speed dies away, so the hover is measured from a
    // second later.
    EXPECT_GT(stopped, top - 3);
    Frames(Second());
    EXPECT_NEAR(Feet().y, stopped, 0.3f) << "hovers";
    EXPECT_FALSE(Body().UseGravity());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
