// How the main player's body moves on real terrain: speeds, jumps, steps, ladders, edges and falls.
#include <algorithm>
#include <cmath>

#include "movement_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerClimbStatus;
using Common::PlayerMotion;

class MovementFeel : public MovementWorld {
protected:
    /// Horizontal blocks a second over `seconds`, after half a second to get going.
    float MeasureSpeed(DrivenController& ctrl, float x, float z, PlayerMoveStatus move, float seconds = 1) {
        ctrl.Stick(x, z, move);
        Frames(Second() / 2);
        const Vec3 from = Feet();
        Frames(static_cast<int>(static_cast<float>(Second()) * seconds));
        const Vec3 to = Feet();
        ctrl.Stick(0, 0);
        return glm::length(Engine::Vec2{to.x - from.x, to.z - from.z}) / seconds;
    }
};

TEST_F(MovementFeel, WalksAboutFourBlocksASecondAndRunsAboutSixOverChunkBorders) {
    Build(Floor(4, 3, 1));
    DrivenController& ctrl = Spawn({10, 4, 8});
    Face(90);  // along +x, over the borders at x 16 and 32
    Frames(Second() / 2);
    Track();
    const float walk = MeasureSpeed(ctrl, 0, 1, PlayerMoveStatus::Walk);
    const float run = MeasureSpeed(ctrl, 0, 1, PlayerMoveStatus::Run, 3);
    EXPECT_NEAR(walk, 4, 0.5f);
    EXPECT_NEAR(run, 6, 0.6f);
    EXPECT_GT(Feet().x, 32) << "crossed both chunk borders";
    EXPECT_NEAR(m_lowest, 4, 0.05f) << "no bump at a border";
    EXPECT_NEAR(m_highest, 4, 0.05f);
    EXPECT_TRUE(ctrl.IsGrounded());
    EXPECT_TRUE(m_drops.empty());
}

}  // namespace
}  // namespace Korvane::Qev::Tests

namespace Korvane::Qev::Tests {
namespace {

TEST_F(MovementFeel, CrouchWalksSlowlyAndHoldsStillWhenItStops) {
    Build(Floor(4));
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    ctrl.SetPoseStatus(PlayerPoseStatus::Crouch);
    const float crouch = MeasureSpeed(ctrl, 0, 1, PlayerMoveStatus::Walk);
    EXPECT_GT(crouch, 1);
    EXPECT_LT(crouch, 2.5f);
    Frames(2);
    EXPECT_EQ(Body().Constraints(), Engine::RigidbodyConstraints::FreezeAll);
    const Vec3 still = Feet();
    Frames(Second());
    EXPECT_LT(glm::distance(Feet(), still), 0.01f);
    ctrl.SetPoseStatus(PlayerPoseStatus::Stand);
    Frames(1);
    EXPECT_EQ(Body().Constraints(), Engine::RigidbodyConstraints::FreezeRotation);
}

TEST_F(MovementFeel, AJumpClearsOneBlockAndNotTwo) {
    TerrainChunkMap map = Floor(4);
    for (int x = 0; x < 32; ++x) {
        Set(map, x, 4, 6, Ids::Stone);                                // a block to walk into
        for (int z = 12; z < 20; ++z) Set(map, x, 4, z, Ids::Stone);  // a platform one block up
        for (int y = 4; y < 7; ++y) Set(map, x, y, 20, Ids::Stone);   // and a wall two blocks above it
    }
    Build(map);
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    Track();
    ctrl.Jump();
    Frames(Second());
    EXPECT_GT(m_highest - 4, 1.05f) << "the feet rise above one block";
    EXPECT_LT(m_highest - 4, 1.9f) << "but not above two";
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Stand) << "landed";
    EXPECT_NEAR(Feet().y, 4, 0.05f);

    // Walking into a block does not climb it.
    ctrl.Stick(0, -1);
    Frames(Second());
    ctrl.Stick(0, 0);
    EXPECT_NEAR(Feet().y, 4, 0.05f);
    EXPECT_GT(Feet().z, 7);

    // A running jump lands on the platform; the same jump from there does not get over the wall.
    ctrl.SetPosition({8, 4 + kCentreAboveFeet, 10.5f});
    Frames(Second() / 4);
    ctrl.Stick(0, 1);
    ctrl.Jump();
    Frames(Second() / 2);
    ctrl.Stick(0, 0);
    Frames(Second());
    EXPECT_NEAR(Feet().y, 5, 0.05f);
    EXPECT_GT(Feet().z, 12);
    ctrl.SetPosition({8, 5 + kCentreAboveFeet, 18.5f});
    Frames(Second() / 4);
    ctrl.Stick(0, 1);
    ctrl.Jump();
    Frames(Second());
    ctrl.Stick(0, 0);
    Frames(Second());
    EXPECT_NEAR(Feet().y, 5, 0.05f) << "the wall holds";
    EXPECT_LT(Feet().z, 20);
    EXPECT_TRUE(m_drops.empty());
}

TEST_F(MovementFeel, WalksUpSlabsAndStairsWithoutJumping) {
    TerrainChunkMap map = Floor(4);
    // Lanes three wide along +z: a slab, then a doubled slab; stairs of each turn, then blocks behind them.
    for (int x = 3; x < 6; ++x) {
        for (int z = 12; z < 14; ++z) Set(map, x, 4, z, Ids::Slab, 0);
        for (int z = 14; z < 20; ++z) Set(map, x, 4, z, Ids::Slab, 2);
    }
    for (std::uint8_t turn = 0; turn < 4; ++turn)
        for (int x = 9 + 5 * turn; x < 12 + 5 * turn; ++x) {
            Set(map, x, 4, 12, Ids::Stair, turn);
            for (int z = 13; z < 20; ++z) Set(map, x, 4, z, Ids::Stone);
        }
    Build(map);
    std::vector<float> tops;
    for (const float x : {4.5f, 10.5f, 15.5f, 20.5f, 25.5f}) {
        DrivenController& ctrl = Spawn({x, 4, 8});
        ctrl.Stick(0, 1);
        Frames(2 * Second());
        ctrl.Stick(0, 0);
        Frames(2 * Second());
        tops.push_back(Feet().y);
        Engine::GameObject::Destroy(*m_body);
        m_body = nullptr;
        Frames(1);
    }
    EXPECT_NEAR(tops[0], 5, 0.05f) << "slab, then doubled slab";
    EXPECT_GE(std::ranges::count_if(tops, [](float y) { return std::fabs(y - 5) < 0.05f; }), 2)
        << "a stair whose step faces the walker";
    EXPECT_TRUE(m_drops.empty());
}

TEST_F(MovementFeel, ClimbsALadderAndSlidesDownWhenLetGo) {
    // The sample set's see-through block without a collider, made climbable: a vine.
    Def(Ids::Water).SetCanClimb(true);
    TerrainChunkMap map = Floor(4);
    for (int x = 6; x < 11; ++x)
        for (int z = 10; z < 14; ++z)
            for (int y = 4; y < 9; ++y) Set(map, x, y, z, Ids::Stone);  // a tower to climb onto
    for (int y = 4; y < 9; ++y) Set(map, 8, y, 9, Ids::Water);          // and the vine on its face
    Build(map);
    DrivenController& ctrl = Spawn({8.5f, 4.02f, 9.5f});
    ctrl.Stick(0, 1);
    Frames(Second() / 2);
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Climb);
    EXPECT_GT(Feet().y, 4.5f);
    ctrl.Stick(0, 0);
    const float held = Feet().y;
    Frames(Second());
    EXPECT_LT(Feet().y, held) << "letting go slides down";
    ctrl.Stick(0, 1);
    for (int i = 0; i < 8 * Second() && Feet().z < 10.5f; ++i) Frames(1);
    ctrl.Stick(0, 0);
    Frames(Second());
    EXPECT_NEAR(Feet().y, 9, 0.05f) << "on top of the tower";
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Stand);
    EXPECT_TRUE(m_drops.empty());
}

TEST_F(MovementFeel, CrouchingAtAnEdgeRaisesTheGuardAndChoosesTheAxisAcrossIt) {
    TerrainChunkMap map;
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 32; ++z)
            for (int y = 0; y < (z < 12 ? 8 : 4); ++y) Set(map, x, y, z, Ids::Stone);  // a drop of 4 at z 12
    Build(map);
    DrivenController& ctrl = Spawn({8.5f, 8, 10});
    Frames(Second() / 2);
    ctrl.SetPoseStatus(PlayerPoseStatus::Crouch);
    ctrl.SetInputDir({0, 0, 1});
    ctrl.SetMoveStatus(PlayerMoveStatus::Walk);
    // Resting (a little pressed into the ground), centre over the ground and then just past the edge.
    const struct {
        float z;
        PersonController::PlayerEdgeStatus status;
        bool guard;
    } cases[] = {{11.8f, PersonController::PlayerEdgeStatus::Normal, false},
                 {12.05f, PersonController::PlayerEdgeStatus::InEdge, true}};
    for (const auto& c : cases) {
        ctrl.SetPosition({8.5f, 8 + kCentreAboveFeet - 0.005f, c.z});
        ctrl.GroundCheck();
        ctrl.Move();
        EXPECT_TRUE(ctrl.IsGrounded()) << c.z;
        EXPECT_EQ(ctrl.EdgeStatus(), c.status) << c.z;
        EXPECT_EQ(Body().Constraints(), Engine::RigidbodyConstraints::FreezeRotation) << c.z;
        EXPECT_EQ(ctrl.EdgeGuardObject()->ActiveSelf(), c.guard) << c.z;
    }
    // The edge runs along x, so beyond it the body may slide along x only.
    EXPECT_EQ(ctrl.LimitDirection(),
              Engine::RigidbodyConstraints::FreezeRotation | Engine::RigidbodyConstraints::FreezePositionZ);
    EXPECT_FLOAT_EQ(ctrl.ReviseDirection().y, 1);
    EXPECT_NEAR(ctrl.EdgeGuardObject()->GetTransform().EulerAngles().y, 90, 0.01f);
    // Standing up drops the guard and the freeze; walking on falls.
    ctrl.SetPosition({8.5f, 8 + kCentreAboveFeet, 11});
    ctrl.SetPoseStatus(PlayerPoseStatus::Stand);
    ctrl.Stick(0, 1);
    Frames(2 * Second());
    ctrl.Stick(0, 0);
    Frames(Second());
    EXPECT_NEAR(Feet().y, 4, 0.05f);
    EXPECT_FALSE(ctrl.EdgeGuardObject()->ActiveSelf());
    EXPECT_EQ(Body().Constraints(), Engine::RigidbodyConstraints::FreezeRotation);
    // Four blocks down: the drop beyond three rounds up, so a hair over four reports 2.
    ASSERT_EQ(m_drops.size(), 1u);
    EXPECT_GE(m_drops[0], 1);
    EXPECT_LE(m_drops[0], 2);
}

TEST_F(MovementFeel, ACrouchingBodyWalkedAtAnEdgeStopsOnItAndWalksBack) {
    TerrainChunkMap map;
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 32; ++z)
            for (int y = 0; y < (z < 12 ? 8 : 4); ++y) Set(map, x, y, z, Ids::Stone);  // a drop of 4 at z 12
    Build(map);
    // Straight at the edge, and at it slantwise, which slides along it.
    for (const float x : {0.0f, 1.0f}) {
        SCOPED_TRACE(x);
        DrivenController& ctrl = Spawn({8.5f, 8, 10});
        Frames(Second() / 2);
        ctrl.SetPoseStatus(PlayerPoseStatus::Crouch);
        Track();
        float farthest = 0;
        ctrl.Stick(x, 1);
        for (int i = 0; i < 3 * Second(); ++i) Frames(1), farthest = std::max(farthest, Feet().z);
        EXPECT_GT(m_lowest, 7.85f) << "held on the edge";
        EXPECT_GT(farthest, 12.1f) << "past the edge as far as the guard allows";
        EXPECT_LT(farthest, 12.45f);
        if (x != 0) {
            EXPECT_GT(Feet().x, 10) << "sliding along it";
        }
        ctrl.Stick(0, 0);
        Frames(Second());
        EXPECT_GT(Feet().y, 7.85f) << "still, it stays";
        ctrl.Stick(0, -1);
        Frames(Second());
        EXPECT_LT(Feet().z, 11.5f) << "and walks back";
        EXPECT_NEAR(Feet().y, 8, 0.05f);
        EXPECT_TRUE(m_drops.empty());
        Engine::GameObject::Destroy(*m_body);
        m_body = nullptr;
        Frames(1);
    }
}

TEST_F(MovementFeel, FallsReportTheirHeightBeyondThreeFromTheFirstCheckInTheAir) {
    Build(Floor(4));
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    const Vec3 rest = ctrl.Position();
    // The first check in the air records the height; the first on the ground compares.
    for (const auto& [drop, report] : {std::pair{3.0f, 0}, std::pair{3.2f, 1}, std::pair{7.0f, 4}}) {
        m_drops.clear();
        ctrl.SetPosition(rest + Vec3{0, drop, 0});
        ctrl.GroundCheck(), ctrl.CalculateMove();
        EXPECT_FLOAT_EQ(ctrl.LastStandPos(), rest.y + drop);
        ctrl.SetPosition(rest);
        ctrl.GroundCheck(), ctrl.CalculateMove();
        EXPECT_EQ(m_drops, report ? std::vector<int>{report} : std::vector<int>{}) << "drop " << drop;
        EXPECT_EQ(ctrl.LastStandPos(), -1);
        EXPECT_EQ(ctrl.Motion(), report ? PlayerMotion::FallDown : PlayerMotion::Normal);
        ctrl.SetMotion(PlayerMotion::Normal);
    }
    // A real fall of seven from rest: pose FallDown on the way, Stand and one report on landing.
    m_drops.clear();
    ctrl.SetPosition(rest + Vec3{0, 7, 0});
    bool fellDown = false;
    for (int i = 0; i < 3 * Second(); ++i) {
        Frames(1);
        fellDown = fellDown || ctrl.PoseStatus() == PlayerPoseStatus::FallDown;
    }
    EXPECT_TRUE(fellDown);
    EXPECT_EQ(m_drops, std::vector<int>{4});
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Stand);
    EXPECT_NEAR(Feet().y, 4, 0.05f);
}

TEST_F(MovementFeel, ABodyPlacedHighArrivesUnhurtAndFallsAsUsualAfterwards) {
    Build(Floor(4));
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    const Vec3 rest = ctrl.Position();
    // A birth point twenty above the ground: the way down is no fall.
    m_drops.clear();
    ctrl.PlaceAt(rest + Vec3{0, 20, 0});
    for (int i = 0; i < 6 * Second(); ++i) Frames(1);
    EXPECT_NEAR(Feet().y, 4, 0.05f);
    EXPECT_TRUE(m_drops.empty());
    EXPECT_EQ(ctrl.Motion(), PlayerMotion::Normal);
    // Once it has stood, falls hurt again.
    ctrl.SetPosition(rest + Vec3{0, 7, 0});
    for (int i = 0; i < 3 * Second(); ++i) Frames(1);
    EXPECT_EQ(m_drops, std::vector<int>{4});
}

TEST_F(MovementFeel, AJumpUnderALowCeilingEndsAtOnce) {
    TerrainChunkMap map = Floor(4);
    for (int x = 4; x < 12; ++x)
        for (int z = 4; z < 12; ++z) Set(map, x, 6, z, Ids::Stone);  // head room of 0.15
    Build(map);
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    EXPECT_TRUE(ctrl.IsUnderCeil());
    ctrl.BeginJump();
    ctrl.CheckAll();
    EXPECT_EQ(ctrl.PoseStatus(), PlayerPoseStatus::Stand);
    Track();
    Frames(Second());
    EXPECT_LT(m_highest - 4, 0.05f) << "no upward impulse";
}

}  // namespace
}  // namespace Korvane::Qev::Tests

namespace Korvane::Qev::Tests {
namespace {

TEST_F(MovementFeel, RealFallsWhileWalkingReportNothingOneAndFourAndLandFlat) {
    // A hard landing presses the body into the ground for a frame or two: the drop is measured to where it comes to
    // stand, and walking on from there is no step.
    Build(Floor(4, 3, 3));
    DrivenController& ctrl = Spawn({8, 4, 8});
    Frames(Second() / 2);
    const Vec3 rest = ctrl.Position();
    for (const auto& [drop, report] : {std::pair{3.0f, 0}, std::pair{3.2f, 1}, std::pair{7.0f, 4}}) {
        m_drops.clear();
        ctrl.SetPosition({8, rest.y + drop, 8});
        Body().SetVelocity({0, 0, 0});
        ctrl.Stick(0, 1, PlayerMoveStatus::Run);
        Frames(3);
        for (int i = 0; i < 5 * Second() && !ctrl.IsGrounded(); ++i) Frames(1);
        Frames(3);
        Track();
        Frames(Second());
        ctrl.Stick(0, 0);
        Frames(Second() / 2);
        EXPECT_EQ(m_drops, report ? std::vector<int>{report} : std::vector<int>{}) << "drop " << drop;
        EXPECT_LT(m_highest, 4.05f) << "no bounce after a drop of " << drop;
        EXPECT_NEAR(Feet().y, 4, 0.05f);
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
