// Ten minutes of seeded random play on uneven terrain: the body never ends up inside or under the ground, and its
// place, speed and facing stay finite.
#include <random>

#include "movement_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

class MovementSoak : public MovementWorld {
protected:
    /// How far the feet may be under the ground, or the capsule in a wall, for the step or two a hard landing or a
    /// run into a wall takes to be pushed back out.
    static constexpr float kSinkLimit = 0.25f;
    /// Terraces two blocks square at heights 3 to 6 with slabs, stairs, pillars and one-block shafts up to three deep,
    /// over two chunks by two, walled in.
    static TerrainChunkMap Hills(std::mt19937& rng) {
        TerrainChunkMap map;
        int terrace[16][16];
        for (auto& row : terrace)
            for (int& h : row) h = 3 + static_cast<int>(rng() % 4);
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z) {
                const bool rim = x == 0 || z == 0 || x == 31 || z == 31;
                const int ground = rim ? 40 : terrace[x / 2][z / 2];
                const bool shaft = !rim && rng() % 16 == 0;
                for (int y = 0; y < (shaft ? std::max(1, ground - 3) : ground); ++y) Set(map, x, y, z, Ids::Stone);
                if (rim || shaft) continue;
                switch (rng() % 8) {
                    case 0:
                        Set(map, x, ground, z, Ids::Slab, static_cast<std::uint8_t>(rng() % 3));
                        break;
                    case 1:
                        Set(map, x, ground, z, Ids::Stair, static_cast<std::uint8_t>(rng() % 8));
                        break;
                    case 2:
                        Set(map, x, ground, z, Ids::Stone), Set(map, x, ground + 1, z, Ids::Stone);
                        break;
                    default:
                        break;
                }
            }
        return map;
    }
    /// The highest solid top in the column under the point, or -1.
    static float SurfaceUnder(const Vec3& p) {
        for (int y = static_cast<int>(std::floor(p.y)); y >= 0; --y) {
            const auto cell = ChunkLogic::GetBlockByWorldPos({p.x, static_cast<float>(y) + 0.5f, p.z});
            if (!cell || cell->BlockId() == 0) continue;
            const BlockBase* def = cell->MainBlock();
            if (!def || !def->HasColider()) continue;
            // The lowest top of a lower slab or an upright stair is half a block up.
            const bool half = (def->TypeId() == BlockType::Slab && cell->BlockSubId() == 0) ||
                              (def->TypeId() == BlockType::Stair && cell->BlockSubId() < 4);
            return static_cast<float>(y) + (half ? 0.5f : 1.0f);
        }
        return -1;
    }
    /// How far the capsule reaches into the full blocks beside it, over its height.
    static float WallSink(const Vec3& centre) {
        float worst = 0;
        for (const float dy : {-0.6f, 0.0f, 0.6f})
            for (const int axis : {0, 2})
                for (const int side : {-1, 1}) {
                    Vec3 beside{centre.x, centre.y + dy, centre.z};
                    const float cell = std::floor(beside[axis]);
                    beside[axis] = cell + 0.5f + static_cast<float>(side);
                    const auto block = ChunkLogic::GetBlockByWorldPos(beside);
                    const BlockBase* def = block ? block->MainBlock() : nullptr;
                    if (!def || !def->HasColider() || !def->IsFullBlock()) continue;
                    const float face = side > 0 ? cell + 1 : cell;
                    worst = std::max(worst, PersonController::kColliderRadius - std::fabs(face - centre[axis]));
                }
        return worst;
    }
    static bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(MovementSoak, TenMinutesOfRandomInputKeepTheBodyOnTheTerrain) {
    std::mt19937 rng(20261229);
    Build(Hills(rng));
    DrivenController& ctrl = Spawn({16.5f, SurfaceUnder({16.5f, 20, 16.5f}) + 0.01f, 16.5f});
    Frames(Second());
    constexpr int kMinutes = 10;
    int deepest = 0;
    float worst = 0, worstWall = 0;
    for (int frame = 0; frame < kMinutes * 60 * Second(); ++frame) {
        if (frame % 30 == 0) {
            // A new wish every quarter second: stick, run, crouch, aim, jump, a turn; now and then flight.
            const float x = static_cast<float>(static_cast<int>(rng() % 3) - 1);
            const float z = static_cast<float>(static_cast<int>(rng() % 3) - 1);
            const auto move = rng() % 3 == 0 ? PlayerMoveStatus::Run : PlayerMoveStatus::Walk;
            ctrl.Stick(x, z, move);
            const unsigned pose = rng() % 20;
            if (ctrl.PoseStatus() == PlayerPoseStatus::Fly) {
                if (pose < 4) ctrl.SetPoseStatus(PlayerPoseStatus::Stand);
                ctrl.SetInputDir(
                    {ctrl.InputDir().x, static_cast<float>(static_cast<int>(rng() % 3) - 1), ctrl.InputDir().z});
            } else if (pose == 0) {
                ctrl.SetPoseStatus(PlayerPoseStatus::Fly);
            } else if (pose < 4) {
                ctrl.SetPoseStatus(ctrl.PoseStatus() == PlayerPoseStatus::Crouch ? PlayerPoseStatus::Stand
                                                                                 : PlayerPoseStatus::Crouch);
            } else if (pose < 8) {
                ctrl.Jump();
            }
            ctrl.SetIsRightTargetMode(rng() % 4 == 0);
            Face(static_cast<float>(rng() % 360));
        }
        // A flier turns back down before it clears the walls.
        if (ctrl.PoseStatus() == PlayerPoseStatus::Fly && Feet().y > 12)
            ctrl.SetInputDir({ctrl.InputDir().x, -1, ctrl.InputDir().z});
        Frames(1);
        const Vec3 centre = ctrl.Position();
        ASSERT_TRUE(Finite(centre) && Finite(Body().Velocity())) << "frame " << frame;
        const Vec3 angles = m_body->GetTransform().Find("RootBody/RotationBodyX")->EulerAngles();
        ASSERT_TRUE(Finite(angles)) << "frame " << frame;
        // The capsule's centre never sinks into a solid cell, and the feet never below the column's surface by
        // more than a hard landing presses them in for a frame or two.
        const auto cell = ChunkLogic::GetBlockByWorldPos(centre);
        const BlockBase* def = cell ? cell->MainBlock() : nullptr;
        const bool solidCell = def && def->HasColider() && def->IsFullBlock();
        ASSERT_FALSE(solidCell) << "centre inside a block at frame " << frame << ": " << centre.x << " " << centre.y
                                << " " << centre.z << " v " << Body().Velocity().x << " " << Body().Velocity().y << " "
                                << Body().Velocity().z << " pose " << int(ctrl.PoseStatus()) << " step "
                                << ctrl.StepOffset() << " wall " << ctrl.IsColliedWall();
        const float sink = SurfaceUnder(centre) - (centre.y - kCentreAboveFeet);
        if (sink > worst) worst = sink, deepest = frame;
        ASSERT_LT(sink, kSinkLimit) << "feet under the ground at frame " << frame << ": " << centre.x << " " << centre.y
                                    << " " << centre.z << " v " << Body().Velocity().y << " pose "
                                    << int(ctrl.PoseStatus()) << " guard " << ctrl.EdgeGuardObject()->ActiveSelf();
        const float intoWall = WallSink(centre);
        if (intoWall > worstWall) worstWall = intoWall;
        ASSERT_LT(intoWall, kSinkLimit) << "into a wall at frame " << frame << ": " << centre.x << " " << centre.z;
        ASSERT_GT(centre.y, 0) << "fell out of the world at frame " << frame;
    }
    RecordProperty("deepest_sink", std::to_string(worst) + " at frame " + std::to_string(deepest));
    RecordProperty("deepest_into_wall", std::to_string(worstWall));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
