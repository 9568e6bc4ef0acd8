// The monster's movement on block terrain: walking to a target, falling, a step jump, a wall it cannot jump,
// wall-crossing monsters, fliers, steering round another monster, and the probes it makes.
#include <algorithm>

#include <gtest/gtest.h>

#include "combat/monster_body/monster_body_fixture.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterMoveStatus;
using Common::MonsterPoseStatus;

constexpr float kSink = 0.001f;

class MonsterControllerTest : public MonsterWorld {
protected:
    void SetUp() override {
        MonsterWorld::SetUp();
        LoadRows({{.id = 1}, {.id = 2, .crossWall = true}, {.id = 3, .move = Common::MonsterMoveType::Fly}});
    }
};

TEST_F(MonsterControllerTest, MeasuresItsBodyAndMakesOneGroundAndThreeWallProbes) {
    Build(Floor(4));
    MonsterController& ctrl = Spawn({8.5f, 4, 8.5f});
    EXPECT_FLOAT_EQ(ctrl.GroundColliderRadius(), 1);
    EXPECT_FLOAT_EQ(ctrl.WallColliderLength(), 1.5f);
    EXPECT_FLOAT_EQ(ctrl.MoveSpeed(), 2);
    EXPECT_FLOAT_EQ(ctrl.Gravity(), -20);
    ASSERT_EQ(ctrl.GroundColliders().size(), 1u);
    EXPECT_EQ(ctrl.GroundColliders()[0].first->Name(), "GroundTopPoint");
    EXPECT_NEAR(ctrl.GroundColliders()[0].first->GetTransform().LocalPosition().y, 0.9f, 1e-5);
    ASSERT_EQ(ctrl.WallColliders().size(), 3u);
    // Straight ahead, then 60 degrees to either side, each reaching the wall length past the body's radius.
    const Vec3 ahead = ctrl.WallColliders()[0].second->GetTransform().LocalPosition();
    EXPECT_NEAR(ahead.z, 2.5f, 1e-5);
    EXPECT_NEAR(ahead.y, 2 * kSink, 1e-6);
    const Vec3 left = ctrl.WallColliders()[1].second->GetTransform().LocalPosition();
    const Vec3 right = ctrl.WallColliders()[2].second->GetTransform().LocalPosition();
    EXPECT_NEAR(left.x, std::sin(glm::radians(60.0f)), 1e-5);
    EXPECT_NEAR(right.x, -std::sin(glm::radians(60.0f)), 1e-5);
    EXPECT_NEAR(left.z, 0.5f + 1.5f, 1e-5);
    EXPECT_EQ(ctrl.WallColliders()[2].second->Name(), "WallKeyPoint_2");
}

TEST_F(MonsterControllerTest, AWalkerFallsToTheGroundAndArrivesWithinATenthWhateverTheHeight) {
    Build(Floor(4));
    MonsterController& ctrl = Spawn({8.5f, 7, 8.5f});
    RunSeconds(1.5f);
    EXPECT_NEAR(Feet(ctrl).y, 4 - kSink, 1e-4);
    EXPECT_FALSE(ctrl.IsInFallDown());
    EXPECT_EQ(ctrl.PoseStatus(), MonsterPoseStatus::Stand);

    // The target floats 3 above the floor: a walker only counts the level distance.
    Send(ctrl, {8.5f, 7, 14.5f});
    EXPECT_EQ(ctrl.MoveStatus(), MonsterMoveStatus::Walk);
    EXPECT_NEAR(ctrl.MoveDir().y, 0, 1e-6);
    RunSeconds(1);
    EXPECT_NEAR(Feet(ctrl).z, 8.5f + 2, 0.1f);  // two units a second
    RunSeconds(3);
    EXPECT_FALSE(ctrl.IsMoving());
    EXPECT_EQ(ctrl.MoveStatus(), MonsterMoveStatus::Idle);
    EXPECT_NEAR(Feet(ctrl).z, 14.5f, 0.1f);
    EXPECT_NEAR(Feet(ctrl).y, 4 - kSink, 1e-4);
    // It turned to face the way it walked.
    EXPECT_NEAR(ctrl.GetTransform().Forward().z, 1, 1e-3);
}

TEST_F(MonsterControllerTest, WalkersDroppedFromHighLandInsteadOfFallingThroughTheFloor) {
    // From these heights the last steps of the fall are longer than the probe under the body's middle, so some of
    // them would carry the whole probe past the floor's top in one step.
    Build(Floor(4));
    const float heights[] = {60, 90, 120, 150, 180, 210, 240};
    std::vector<MonsterController*> walkers;
    for (std::size_t i = 0; i < std::size(heights); ++i)
        walkers.push_back(&Spawn({1.5f + 2.0f * static_cast<float>(i), heights[i], 8.5f}));
    RunSeconds(6);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_NEAR(Feet(*walkers[i]).y, 4 - kSink, 1e-4) << "dropped from " << heights[i];
        EXPECT_FALSE(walkers[i]->IsInFallDown()) << "dropped from " << heights[i];
    }
}

TEST_F(MonsterControllerTest, AWalkerJumpsAOneBlockStepAndStopsAtATwoBlockWall) {
    TerrainChunkMap map = Floor(4);
    for (int x = 0; x < 32; ++x) {
        for (int z = 12; z < 32; ++z) Set(map, x, 4, z, Ids::Stone);  // a step up at z 12
        Set(map, x, 5, 20, Ids::Stone);                               // then a wall two blocks high at z 20
        Set(map, x, 6, 20, Ids::Stone);
    }
    Build(map);
    MonsterController& ctrl = Spawn({8.5f, 4 - kSink, 8.5f});
    Send(ctrl, {8.5f, 4, 14.5f});
    bool jumped = false;
    float highest = 0;
    for (int i = 0; i < 300 && ctrl.IsMoving(); ++i) {
        m_runtime.RunFrame();
        jumped = jumped || ctrl.PoseStatus() == MonsterPoseStatus::Jump;
        highest = std::max(highest, Feet(ctrl).y);
    }
    RunSeconds(1);
    EXPECT_TRUE(jumped);
    // The jump speed of 8 against a gravity of 20 rises 1.6 above the floor, clear of the step.
    EXPECT_GT(highest, 5.4f);
    EXPECT_FALSE(ctrl.IsMoving());
    EXPECT_EQ(ctrl.PoseStatus(), MonsterPoseStatus::Stand);
    EXPECT_NEAR(Feet(ctrl).y, 5 - kSink, 1e-3);
    EXPECT_NEAR(Feet(ctrl).z, 14.5f, 0.1f);

    // The wall ahead is two blocks high: the walker stops before it, and the path search finds no way round.
    Send(ctrl, {8.5f, 5, 24.5f});
    RunSeconds(6);
    EXPECT_FALSE(ctrl.IsMoving());
    EXPECT_FALSE(ctrl.HasPendingSearch());
    EXPECT_EQ(ctrl.MoveStatus(), MonsterMoveStatus::Idle);
    EXPECT_LT(Feet(ctrl).z, 20 - 1);
    EXPECT_GT(Feet(ctrl).z, 16);
    EXPECT_NEAR(Feet(ctrl).y, 5 - kSink, 1e-3);
    EXPECT_NE(ctrl.LastStarPos(), Vec3(0, 0, 0));
}

TEST_F(MonsterControllerTest, AWallCrossingMonsterFloatsAtItsHeightThroughBlocks) {
    TerrainChunkMap map = Floor(4);
    for (int x = 0; x < 32; ++x)
        for (int y = 4; y < 8; ++y) Set(map, x, y, 12, Ids::Stone);
    Build(map);
    MonsterController& ctrl = Spawn({8.5f, 6, 8.5f}, 2);
    Send(ctrl, {8.5f, 6, 15.5f});
    RunSeconds(5);
    EXPECT_FALSE(ctrl.IsMoving());
    EXPECT_NEAR(Feet(ctrl).z, 15.5f, 0.1f);
    EXPECT_FLOAT_EQ(Feet(ctrl).y, 6);
}

TEST_F(MonsterControllerTest, AFlierHeadsStraightForItsTargetAndNeedsATenthInThreeDimensions) {
    Build(Floor(4));
    MonsterController& ctrl = Spawn({8.5f, 6, 8.5f}, 3);
    Send(ctrl, {8.5f, 9, 12.5f});
    EXPECT_NEAR(ctrl.MoveDir().y, 0.6f, 1e-5);
    RunSeconds(3.5f);
    EXPECT_FALSE(ctrl.IsMoving());
    EXPECT_NEAR(glm::distance(Feet(ctrl), Vec3(8.5f, 9, 12.5f)), 0, 0.1f);
}

TEST_F(MonsterControllerTest, WithMoveSpeedZeroItNeitherMovesNorTurns) {
    Build(Floor(4));
    MonsterController& ctrl = Spawn({8.5f, 4 - kSink, 8.5f}, 1, 0);
    Send(ctrl, {12.5f, 4, 8.5f});
    RunSeconds(1);
    EXPECT_TRUE(ctrl.IsMoving());
    EXPECT_FLOAT_EQ(Feet(ctrl).x, 8.5f);
    EXPECT_NEAR(ctrl.GetTransform().Forward().z, 1, 1e-6);
}

TEST_F(MonsterControllerTest, TwoMonstersHeadOnTurnRightWhileTheirProbesSeeEachOther) {
    Build(Floor(4));
    MonsterController& a = Spawn({8.5f, 4 - kSink, 8.5f});
    MonsterController& b = Spawn({8.5f, 4 - kSink, 10.5f});
    b.GetTransform().SetEulerAngles({0, 180, 0});
    Send(a, {8.5f, 4, 20.5f});
    Send(b, {8.5f, 4, 0.5f});
    m_runtime.RunFrame();
    ASSERT_NE(a.ForwardHitUsable(), nullptr);
    EXPECT_EQ(a.ForwardHitUsable()->CurUsableType(), Logic::UsableType::Monster);
    // Each physics step that sees the other turns 45 degrees to the right (+z becomes +x; -z becomes -x).
    EXPECT_GT(a.MoveDir().x, 0.5f);
    EXPECT_LT(b.MoveDir().x, -0.5f);
    RunSeconds(4);
    EXPECT_GT(a.GetTransform().Position().x, 8.5f);
    EXPECT_LT(b.GetTransform().Position().x, 8.5f);
}

TEST_F(MonsterControllerTest, EndMoveClearsTheTargetAndResetPositionJumpsToTheSentPlace) {
    Build(Floor(4));
    MonsterController& ctrl = Spawn({8.5f, 4 - kSink, 8.5f});
    Send(ctrl, {12.5f, 4, 8.5f});
    ctrl.StartMove();  // an unchanged target changes nothing
    EXPECT_TRUE(ctrl.IsMoving());
    ctrl.EndMove();
    EXPECT_FALSE(ctrl.IsMoving());
    EXPECT_EQ(ctrl.TargetMovePos(), Vec3(0, 0, 0));
    EXPECT_EQ(ctrl.MoveStatus(), MonsterMoveStatus::Idle);
    ctrl.ResetPosition();
    EXPECT_EQ(Feet(ctrl), Vec3(12.5f, 4, 8.5f));
}

TEST_F(MonsterControllerTest, StatusesStunAndLookAround) {
    Build(Floor(4));
    MonsterController& ctrl = Spawn({8.5f, 4 - kSink, 8.5f});
    // Leaving the jump pose puts the jump back at its beginning.
    ctrl.SetPoseStatus(MonsterPoseStatus::Jump);
    ctrl.SetJumpStatus(Common::MonsterJumpStatus::Middle);
    ctrl.SetPoseStatus(MonsterPoseStatus::Stand);
    EXPECT_EQ(ctrl.JumpStatus(), Common::MonsterJumpStatus::Begin);

    // A stun is refused while attacking; without a clip it lasts one physics step.
    ctrl.SetOperateStatus(Common::MonsterOperateStatus::Attack);
    ctrl.PlayStuned();
    EXPECT_EQ(ctrl.AdditiveStatus(), Common::MonsterAdditive::Normal);
    ctrl.SetOperateStatus(Common::MonsterOperateStatus::Idle);
    ctrl.PlayStuned();
    EXPECT_EQ(ctrl.AdditiveStatus(), Common::MonsterAdditive::Stuned);
    ctrl.UpdateStuned();
    EXPECT_EQ(ctrl.AdditiveStatus(), Common::MonsterAdditive::Normal);

    // A dead monster shows the dead motion.
    ctrl.Attr()->SetCurStatus(Common::MonsterState::DEAD);
    ctrl.RefreshAniStatus();
    EXPECT_EQ(ctrl.Motion(), Common::MonsterMotion::Dead);

    // Look-arounds come every 5 seconds of idling, never while chasing.
    ctrl.Attr()->SetCurStatus(Common::MonsterState::CLOSETOTARGET);
    for (int i = 0; i < 400; ++i) ctrl.RunLookAround();
    EXPECT_FLOAT_EQ(ctrl.LookAroundCountDown(), 0);
    ctrl.Attr()->SetCurStatus(Common::MonsterState::IDLE);
    while (!ctrl.IsPlayingLookAround()) {
        m_runtime.RunFrame();
        ctrl.RunLookAround();
        ASSERT_LT(ctrl.LookAroundCountDown(), 5.1f);
    }
    EXPECT_EQ(ctrl.MoveStatus(), MonsterMoveStatus::LookAround);
    m_runtime.RunFrame();
    ctrl.RunLookAround();
    EXPECT_EQ(ctrl.MoveStatus(), MonsterMoveStatus::Idle);
    EXPECT_FLOAT_EQ(ctrl.LookAroundCountDown(), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
