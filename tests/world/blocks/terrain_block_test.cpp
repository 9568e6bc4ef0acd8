/*
 * Builds single terrain blocks and checks their geometry, colliders, failures and visibility, then
 * how a chunk keeps model blocks as separate objects. CreateBlockSync returns a task that is
 * stepped with a frame in between until it ends, and its result is null when the build fails. In
 * the chunk tests data and objects are separate: AddBlockData and RemoveBlockData change cells,
 * and CreateChunkSync brings the objects into line with them. The last test needs no scene and
 * checks a plain lookup.
 */
#include "world/blocks/terrain_block.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "world/log_capture.h"
#include "world/scene_objects/terrain_usable_object.h"
#include "world/terrain/terrain_chunk.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::TerrainBlock;

class TerrainBlocks : public WorldFixture {
protected:
    Engine::Runtime m_runtime;

    TerrainBlock* Run(TerrainBlock::Result task) {
        while (task.Step()) m_runtime.RunFrame();
        return task.Result().Get();
    }
    static std::pair<Engine::Vec3, Engine::Vec3> Span(const TerrainBlock& block) {
        // The bounds start inverted so that the first vertex replaces both; a mesh without
        // vertices would return them as they are, so callers need a filled one.
        const auto& verts = block.BlockMesh()->VisualMesh()->Vertices();
        Engine::Vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : verts) lo = glm::min(lo, v), hi = glm::max(hi, v);
        return {lo, hi};
    }
};

TEST_F(TerrainBlocks, PivotsPlaceTheCubeAroundTheOrigin) {
    // Pivot decides both where the cube lies in its mesh and where the object goes. For cell (3,
    // 4, 5), Center spans -0.5 to 0.5 and stands at (3.5, 4.5, 5.5), filling the cell from 3 to 4
    // in x; RightUp spans 0 to 1 and stands at the cell's corner.
    const struct {
        BlockRenderPivot pivot;
        Engine::Vec3 low, placed;
    } cases[] = {
        {BlockRenderPivot::Center, {-0.5f, -0.5f, -0.5f}, {3.5f, 4.5f, 5.5f}},
        {BlockRenderPivot::CenterDown, {-0.5f, 0, -0.5f}, {3, 4, 5}},
        {BlockRenderPivot::RightUp, {0, 0, 0}, {3, 4, 5}},
        {BlockRenderPivot::LeftDown, {0, 0, 0}, {3, 4, 5}},
    };
    for (const auto& c : cases) {
        TerrainBlock* block = Run(TerrainBlock::CreateBlockSync(Ids::Stone, 0, false, c.pivot));
        ASSERT_NE(block, nullptr);
        const auto [lo, hi] = Span(*block);
        EXPECT_EQ(lo, c.low) << int(c.pivot);
        EXPECT_EQ(hi, c.low + Engine::Vec3(1)) << int(c.pivot);
        // Six faces of four vertices each.
        EXPECT_EQ(block->BlockMesh()->VisualMesh()->VertexCount(), 24u) << "no face is culled";
        block->SetWorldPosition({3, 4, 5});
        EXPECT_EQ(block->GetTransform().Position(), c.placed) << int(c.pivot);
        // The name joins the block id and the second argument of CreateBlockSync, the pair that
        // IsSameBlock compares.
        EXPECT_EQ(block->GetGameObject().Name(), "1_0");
        EXPECT_TRUE(block->IsSameBlock(Ids::Stone, 0));
        EXPECT_FALSE(block->IsSameBlock(Ids::Stone, 1));
        EXPECT_EQ(block->Pivot(), c.pivot);
    }
}

TEST_F(TerrainBlocks, ColliderWishesPickTheColliderKind) {
    // The first two fields are the wishes, the last two the expected outcome. A trigger wish is
    // enough to get a collider and makes it convex; a collider wish alone gives a non-convex one.
    const struct {
        bool collider, trigger, has, convex;
    } cases[] = {
        {false, false, false, false}, {true, false, true, false}, {false, true, true, true}, {true, true, true, true}};
    for (const auto& c : cases) {
        TerrainBlock* block =
            Run(TerrainBlock::CreateBlockSync(Ids::Stone, 0, false, BlockRenderPivot::Center, c.collider, c.trigger));
        ASSERT_NE(block, nullptr);
        auto* collider = block->GetComponent<Engine::MeshCollider>();
        ASSERT_EQ(collider != nullptr, c.has) << c.collider << c.trigger;
        // Without a collider there is nothing more to compare; the ASSERT above has already
        // confirmed that none was expected.
        if (!collider) continue;
        EXPECT_EQ(collider->IsConvex(), c.convex);
        EXPECT_EQ(collider->IsTrigger(), c.trigger);
        EXPECT_EQ(block->BlockMesh()->Collider(), collider);
        EXPECT_NE(collider->Mesh(), nullptr);
    }
    // The preview form takes the wishes as given and sits RightUp.
    TerrainBlock* preview = Run(TerrainBlock::CreateBlockSync(Ids::Water, 0, true, true, false));
    ASSERT_NE(preview, nullptr);
    // This form takes no pivot argument, so the value comes from the overload itself.
    EXPECT_EQ(preview->Pivot(), BlockRenderPivot::RightUp);
    EXPECT_NE(preview->GetComponent<Engine::MeshCollider>(), nullptr);
}

TEST_F(TerrainBlocks, MissingModelsAndDefinitionsGiveNoObject) {
    LoadBlocks(BlockFileWriter::Blocks(
        {{.id = 90, .mode = BlockMeshMode::Model, .model = "qev_no_such_model", .name = "ghost"}}));
    // Capture starts after the block definitions are loaded, so messages from that step don't
    // enter the counts.
    LogCapture log;
    // A model block whose file is missing has no faces: an empty mesh, still named after its id.
    TerrainBlock* fence = Run(TerrainBlock::CreateBlockSync(90, 0, false, BlockRenderPivot::CenterDown));
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->BlockMesh()->VisualMesh()->VertexCount(), 0u);
    EXPECT_EQ(fence->GetGameObject().Name(), "90_0");
    // A Special block whose model bundle is missing fails and gives its reference back.
    EXPECT_EQ(Run(TerrainBlock::CreateBlockSync(Ids::Chest, 0, false, BlockRenderPivot::Center)), nullptr);
    // The message carries the id and the second argument: 7 and 0 for the chest.
    EXPECT_EQ(log.Count("Create terrain block failed,7,0"), 1);
    EXPECT_EQ(Run(TerrainBlock::CreateBlockSync(999, 0, false, BlockRenderPivot::Center)), nullptr);
    // Two builds have failed by now, but only the chest's logged this code; a count of 2 would
    // mean that the unknown id got as far as the build.
    EXPECT_EQ(log.CountCode(3041401), 1) << "an unknown id is the lookup's error, not the build's";

    fence->DestroyBlock();
    // The object is gone only once a frame has run, so looking it up by name has to wait.
    m_runtime.RunFrame();
    EXPECT_EQ(Engine::GameObject::Find("90_0"), nullptr);
}

TEST_F(TerrainBlocks, HidingReachesTheMeshRenderer) {
    TerrainBlock* block = Run(TerrainBlock::CreateBlockSync(Ids::Stone, 0, false, BlockRenderPivot::Center));
    ASSERT_NE(block, nullptr);
    // Switches the renderer alone and leaves the object itself active.
    block->SetChunkMeshActive(false);
    EXPECT_FALSE(block->BlockMesh()->Renderer()->Enabled());
    EXPECT_TRUE(block->GetGameObject().ActiveSelf()) << "the collider keeps working";
    block->SetChunkMeshActive(true);
    EXPECT_TRUE(block->BlockMesh()->Renderer()->Enabled());
}

TEST_F(TerrainBlocks, ChunksKeepTheirModelBlocksAsObjectsTheCrossHairCanUse) {
    using Logic::Terrain::MeshKind;
    using Logic::Terrain::TerrainChunk;
    using Logic::Terrain::TerrainUsableObject;
    auto& chunk = Engine::GameObject::Create("chunk_0").AddComponent<TerrainChunk>();
    chunk.InitChunk(0, nullptr, 16, 256, 16, 4);
    chunk.SetChunkActive(true);
    // The fence is a model block and gets an object of its own, while the stone beside it goes
    // into the chunk's meshes; the two are looked up differently below.
    chunk.AddBlockData({2, 5, 2}, Ids::Fence, 0);
    chunk.AddBlockData({3, 5, 2}, Ids::Stone, 0);
    auto run = [&](Engine::Task<> t) {
        while (t.Step()) m_runtime.RunFrame();
    };
    run(chunk.CreateChunkSync(std::uint8_t{1}));
    // The leading 1 is the value that was given to CreateChunkSync; together with the cell it
    // finds the object.
    TerrainBlock* fence = chunk.FindModelBlock(1, {2, 5, 2});
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->GetTransform().Parent(), &chunk.GetTransform());
    // Cell (2, 5, 2) puts the model at the middle of the cell's floor: half a block in x and z,
    // nothing in y.
    EXPECT_EQ(fence->GetTransform().LocalPosition(), Engine::Vec3(2.5f, 5, 2.5f));
    EXPECT_EQ(fence->GetGameObject().Layer(), static_cast<int>(GameLayer::Scene));
    const auto* usable = fence->GetComponent<TerrainUsableObject>();
    ASSERT_NE(usable, nullptr) << "a model block with a collider can be dug";
    EXPECT_EQ(usable->Chunk(), &chunk);
    // The stone is reached through the collider mesh, and that object is usable by the cross hair
    // as well.
    const auto* solid = chunk.FindMesh(1, MeshKind::Collider);
    ASSERT_NE(solid, nullptr);
    EXPECT_NE(solid->GetComponent<TerrainUsableObject>(), nullptr);

    // A rebuild keeps the object of an unchanged cell; hiding reaches it; a removed block takes it along.
    run(chunk.CreateChunkSync(std::uint8_t{1}));
    // Comparing pointers shows that the object was kept, not replaced by an equal one.
    EXPECT_EQ(chunk.FindModelBlock(1, {2, 5, 2}), fence);
    chunk.SetChunkActive(false);
    EXPECT_FALSE(fence->IsActive());
    chunk.RemoveBlockData({2, 5, 2});
    // Removing the data is followed by a rebuild, and the lookup is checked after that.
    run(chunk.CreateChunkSync(std::uint8_t{1}));
    EXPECT_EQ(chunk.FindModelBlock(1, {2, 5, 2}), nullptr);
    chunk.AddBlockData({2, 5, 2}, Ids::Fence, 0);
    run(chunk.CreateChunkSync(std::uint8_t{1}));
    // The fence pointer from before the removal must not be used from here on; the cell has to be
    // looked up again.
    ASSERT_NE(chunk.FindModelBlock(1, {2, 5, 2}), nullptr);
    chunk.DestroyChunk();
    EXPECT_EQ(chunk.FindModelBlock(1, {2, 5, 2}), nullptr);
    // The log is shared by the whole process, so it is emptied before the next test.
    DebugEx::Clear();
}

TEST_F(TerrainBlocks, ShowingAChunkNamesAModelBlockDestroyedFromOutside) {
    using Logic::Terrain::TerrainChunk;
    auto& chunk = Engine::GameObject::Create("chunk_0").AddComponent<TerrainChunk>();
    chunk.InitChunk(0, nullptr, 16, 256, 16, 4);
    chunk.AddBlockData({2, 5, 3}, Ids::Fence, 0);
    for (auto t = chunk.CreateChunkSync(std::uint8_t{1}); t.Step();) m_runtime.RunFrame();
    TerrainBlock* fence = chunk.FindModelBlock(1, {2, 5, 3});
    ASSERT_NE(fence, nullptr);
    // Goes round the chunk, which still has an entry for the cell when it is shown below.
    Engine::GameObject::Destroy(fence->GetGameObject());
    m_runtime.RunFrame();
    // Made after the destruction, so the counts cover SetChunkActive alone.
    LogCapture log;
    chunk.SetChunkActive(true);
    // The key is the 1 from CreateChunkSync followed by the cell, here (2, 5, 3).
    EXPECT_EQ(log.Count("ChunkBase SetChunkActive, tempTerrainBlock is null , key : 1  2  5  3"), 1);
    EXPECT_EQ(log.CountCode(3022303), 1);
    DebugEx::Clear();
}

TEST(CultivatedBlockEffects, StatesPickSheetCells) {
    using Logic::Terrain::CultivatedBlockEffect;
    // The first two components are the same for both states and the last two differ, so those
    // select the cell. A name that isn't a known state, such as "rain", gives zeros throughout.
    EXPECT_EQ(CultivatedBlockEffect::SheetCell("CULTIVATED_BLOCK_STATE_DRY"), Engine::Vec4(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(CultivatedBlockEffect::SheetCell("CULTIVATED_BLOCK_STATE_SUNCRACK"), Engine::Vec4(0.25f, 0.5f, 0, 0));
    EXPECT_EQ(CultivatedBlockEffect::SheetCell("rain"), Engine::Vec4(0));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
