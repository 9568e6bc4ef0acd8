#include <set>
#include <tuple>

#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::Vec2;
using Engine::Vec3;

using BlockGeometry = WorldFixture;

constexpr BlockFace kFaces[] = {BlockFace::Left, BlockFace::Right,   BlockFace::Up,
                                BlockFace::Down, BlockFace::Forward, BlockFace::Back};

TEST_F(BlockGeometry, FullBlockFacesAreOneQuadWithTheirWinding) {
    BlockBase& stone = Def(Ids::Stone);
    EXPECT_EQ(stone.CalculateFaceVerts(BlockFace::Left, {}),
              (std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}));
    EXPECT_EQ(stone.CalculateFaceTris(BlockFace::Left, 0), (std::vector<std::int32_t>{1, 0, 2, 3, 2, 0}));
    EXPECT_EQ(stone.CalculateFaceVerts(BlockFace::Up, {}),
              (std::vector<Vec3>{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}));
    EXPECT_EQ(stone.CalculateFaceTris(BlockFace::Up, 4), (std::vector<std::int32_t>{4, 5, 6, 6, 7, 4}));
    // The base position is added per call; the cache stays local.
    EXPECT_EQ(stone.CalculateFaceVerts(BlockFace::Left, {3, 4, 5})[2], Vec3(3, 5, 6));
    EXPECT_EQ(DebugEx::PendingCount(), 0u);
}

TEST_F(BlockGeometry, EverySlabAndStairFaceIsASupportedLayout) {
    std::vector<BlockBase*> shapes = Blocks()->GetSubBlocks(Ids::Stair);
    for (BlockBase* slab : Blocks()->GetSubBlocks(Ids::Slab)) shapes.push_back(slab);
    ASSERT_EQ(shapes.size(), 10u);
    for (BlockBase* shape : shapes)
        for (BlockFace face : kFaces) {
            const auto verts = shape->LocalFaceVerts(face);
            EXPECT_TRUE(verts.size() == 4 || verts.size() == 8)
                << int(shape->BlockId()) << "/" << int(shape->BlockSubId()) << " " << face;
            EXPECT_EQ(shape->FaceTrisPattern(face).size(), verts.size() / 4 * 6);
            EXPECT_EQ(shape->CalculateFaceUVs(face).size(), verts.size());
        }
    EXPECT_EQ(DebugEx::PendingCount(), 0u);

    // A lower slab: its top a whole quad half a block up, its sides half high.
    BlockBase& lower = Def(Ids::Slab, 0);
    EXPECT_EQ(lower.CalculateFaceVerts(BlockFace::Up, {}),
              (std::vector<Vec3>{{0, .5f, 0}, {0, .5f, 1}, {1, .5f, 1}, {1, .5f, 0}}));
    EXPECT_EQ(lower.CalculateFaceVerts(BlockFace::Left, {}),
              (std::vector<Vec3>{{0, 0, 0}, {0, .5f, 0}, {0, .5f, 1}, {0, 0, 1}}));
}

TEST_F(BlockGeometry, StairStepSitsOnTheSideOfItsRotation) {
    // Face Down, Angle_0: the step is on the low-x side, so the Up face is the step top (low x, at 1) and the
    // recessed half (high x, at 0.5).
    BlockBase& stair = Def(Ids::Stair, 0);
    const auto up = stair.CalculateFaceVerts(BlockFace::Up, {});
    ASSERT_EQ(up.size(), 8u);
    std::set<std::tuple<float, float>> heightsByX;
    for (const Vec3& v : up) heightsByX.insert({v.x, v.y});
    EXPECT_TRUE(heightsByX.count({0.f, 1.f}) && heightsByX.count({1.f, .5f}));
}

TEST_F(BlockGeometry, CullingWorksQuarterByQuarter) {
    BlockBase &stone = Def(Ids::Stone), &glass = Def(Ids::Glass), &lower = Def(Ids::Slab, 0),
              &upper = Def(Ids::Slab, 1);
    BlockBase& water = Def(Ids::Water);
    const struct {
        BlockBase* self;
        BlockFace face;
        BlockBase* neighbour;
        bool drawn;
    } cases[] = {
        {&stone, BlockFace::Right, nullptr, true},
        {&stone, BlockFace::Right, &stone, false},
        {&stone, BlockFace::Right, &glass, true},
        {&stone, BlockFace::Right, &lower, true},  // the upper quarters show
        {&stone, BlockFace::Up, &lower, false},    // the slab's bottom covers the whole face
        {&stone, BlockFace::Down, &lower, true},   // the slab's top half is empty
        {&lower, BlockFace::Up, &stone, true},     // a recessed top shows against anything
        {&upper, BlockFace::Down, &stone, true},
        {&lower, BlockFace::Down, &stone, false},
        {&water, BlockFace::Left, &water, false},
        {&water, BlockFace::Left, &glass, true},
        {&stone, BlockFace::Left, &Def(Ids::Fence), true},
        {&stone, BlockFace::Left, &Def(Ids::Chest), true},
        {&stone, BlockFace(9), nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.self->IsRenderFace(c.face, c.neighbour), c.drawn)
            << c.self->BlockName() << " " << c.face << " " << (c.neighbour ? c.neighbour->BlockName() : "none");
}

TEST_F(BlockGeometry, TextureRectanglesFollowTheMaterialSquare) {
    BlockFileWriter::Type type{.id = 50, .name = "tile", .top = {"tile", 0.25f, 2, 3}};
    type.variants = {{0, BlockFace::Down, BlockRotation::Angle_0}};
    BlockFileWriter::Type slab{
        .id = 51, .type = BlockType::Slab, .name = "half", .fullBlock = false, .top = {"tile", 0.25f, 2, 3}};
    LoadBlocks(BlockFileWriter::Blocks({type, slab}));
    // Corner = width * stored cell: (0.5, 0.75).
    BlockBase& tile = Def(50);
    tile.LocalFaceVerts(BlockFace::Forward);
    const auto whole = tile.CalculateFaceUVs(BlockFace::Forward);
    // Forward is not reversed: P10, P11, P01, P00.
    EXPECT_EQ(std::vector<Vec2>(whole.begin(), whole.end()),
              (std::vector<Vec2>{{0.75f, 0.75f}, {0.75f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.75f}}));
    // A half-high side quad gets half the square's height.
    BlockBase& half = Def(51);
    half.LocalFaceVerts(BlockFace::Back);
    const auto side = half.CalculateFaceUVs(BlockFace::Back);
    EXPECT_EQ(std::vector<Vec2>(side.begin(), side.end()),
              (std::vector<Vec2>{{0.5f, 0.75f}, {0.5f, 0.875f}, {0.75f, 0.875f}, {0.75f, 0.75f}}));
}

TEST_F(BlockGeometry, AskingUvsBeforeVerticesLeavesTheFaceEmpty) {
    BlockBase& stone = Def(Ids::Stone);
    EXPECT_TRUE(stone.CalculateFaceUVs(BlockFace::Back).empty());
    EXPECT_TRUE(stone.FaceTrisPattern(BlockFace::Forward).empty());
    stone.LocalFaceVerts(BlockFace::Forward);
    EXPECT_TRUE(stone.FaceTrisPattern(BlockFace::Forward).empty()) << "a pattern is made once";
    EXPECT_EQ(DebugEx::PendingCount(), 1u);
}

TEST_F(BlockGeometry, FaceMaterialsTurnWithTheVariant) {
    const BlockMaterial up{"u"}, down{"d"}, left{"l"}, right{"r"}, forward{"f"}, back{"b"};
    auto faces = [&](BlockFace face, BlockRotation rotation) {
        BlockNormal block(90, face, rotation);
        block.SetBlockMaterials(up, down, left, right, forward, back);
        std::string out;
        for (BlockFace f : kFaces) {
            const BlockMaterial m = block.GetBlockMaterial(f);
            out += m.MatName + std::to_string(int(m.UVRotation)) + " ";
        }
        return out;
    };
    // World faces in the order Left Right Up Down Forward Back.
    EXPECT_EQ(faces(BlockFace::Down, BlockRotation::Angle_0), "l0 r0 u0 d2 f0 b0 ");
    EXPECT_EQ(faces(BlockFace::Up, BlockRotation::Angle_0), "l2 r2 d0 u2 f2 b2 ");
    EXPECT_EQ(faces(BlockFace::Down, BlockRotation::Angle_90), "b0 f0 u1 d3 l0 r0 ");
    EXPECT_EQ(faces(BlockFace::Left, BlockRotation::Angle_0), "d3 u1 r1 l1 f1 b1 ");
    EXPECT_EQ(faces(BlockFace::Back, BlockRotation::Angle_270), "f1 b1 r2 l2 u3 d1 ");
    // Out of range: a face outside 0..5 keeps every material on its own face, unturned.
    EXPECT_EQ(faces(BlockFace(7), BlockRotation::Angle_90), "l0 r0 u0 d0 f0 b0 ");
    // A rotation outside 0..3: the axis faces as at 0 with their own turn, the rest their own material.
    EXPECT_EQ(faces(BlockFace::Down, BlockRotation(6)), "l0 r0 u0 d0 f0 b0 ");
    // Face Left: its axis faces take rotation 0's sources with their own turn, the others their own names.
    EXPECT_EQ(faces(BlockFace::Left, BlockRotation(6)), "d0 u0 u1 d1 f1 b1 ");
}

}  // namespace
}  // namespace Korvane::Qev::Tests
