/*
 * Runs the search for the usable block nearest the player on a small built terrain, through the
 * controller's update and, in the last test, through the filter that judges one candidate at a
 * time. Usable puts a block and its object into the same cell; SearchAt moves the player, runs one
 * update and returns the target. The controller keeps its target and last place between calls, so
 * the checks within a test build on one another and their order matters.
 */
#include "player/nfc/nfc_controller.h"

#include "engine/scene/game_object.h"
#include "world/map/minimap_fixture.h"
#include "world/scene_objects/terrain_usable_object.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::Vec3;
using Logic::Player::NFCController;
using Logic::Terrain::TerrainChunkMap;
using Logic::Terrain::TerrainUsableObject;

/// Two live chunks side by side (x 0 to 31) with a stone floor at y 0, a player body carrying the search, and
/// usable function blocks registered with their cells.
class NFCControllerTest : public MinimapFixture {
protected:
    void SetUp() override {
        MinimapFixture::SetUp();
        TerrainChunkMap map;
        for (std::uint16_t id : {0, 1}) {
            auto& blocks = *map[id].Blocks;
            for (std::uint8_t x = 0; x < 16; ++x)
                for (std::uint8_t z = 0; z < 16; ++z) blocks.Set({x, 0, z}, BlockInfo(Ids::Stone, 0, 100, 100));
        }
        // The chunks have to be live before a test calls Usable, which looks up the chunk of its
        // cell and writes into it.
        Run(ChunkLogic::InitTerrain(map, 32, 256, 16, 4, {8, 1, 8}, false, 9));
        m_player = &Engine::GameObject::Create("player");
        m_nfc = &m_player->AddComponent<NFCController>();
        m_runtime.RunFrame();  // starts it
    }

    /// A usable function block in the world cell at c.
    TerrainUsableObject* Usable(Vec3 c) {
        auto& usable = Engine::GameObject::Create("fun").AddComponent<TerrainUsableObject>();
        usable.GetGameObject().GetTransform().SetPosition(c);
        Logic::Terrain::TerrainChunk* chunk = ChunkLogic::FindChunk(c);
        EXPECT_NE(chunk, nullptr);
        // Cells are numbered within their chunk: world x 16 in the chunk that starts at 16 is
        // local x 0. The cast to bytes needs values that are not negative, which holds as long as
        // the chunk found does contain c.
        const Vec3 local = c - chunk->StartPosition();
        const bVector3 cell{std::uint8_t(local.x), std::uint8_t(local.y), std::uint8_t(local.z)};
        chunk->AddBlockData(cell, Ids::Stone, 0);
        chunk->SetFunUsableObject(cell, &usable);
        return &usable;
    }
    // Calls the update directly instead of running a frame, so the result belongs to exactly this
    // position.
    Logic::SceneUsableObject* SearchAt(Vec3 p) {
        m_player->GetTransform().SetPosition(p);
        m_nfc->OnUpdate();
        return m_nfc->NFCTarget();
    }

    Engine::GameObject* m_player = nullptr;
    NFCController* m_nfc = nullptr;
};

TEST_F(NFCControllerTest, TheNearestBlockWithinTheCubeIsTheTargetAndTiesKeepTheFirstInLoopOrder) {
    EXPECT_EQ(SearchAt({8.5f, 1, 8.4f}), nullptr) << "no function block registers anything";
    auto* nearWest = Usable({7, 1, 8});  // centre 1 block west of the player
    auto* nearEast = Usable({9, 1, 8});  // the same distance east
    auto* farther = Usable({8, 1, 10});  // two blocks north
    Usable({8, 1, 12});                  // outside the cube
    // From x 8.5 the block centres at 7.5 and 9.5 are both 1 away. At 8.9 the distances are 1.4
    // and 0.6, and the east one wins.
    EXPECT_EQ(SearchAt({8.5f, 1, 8.5f}), nearWest) << "the smaller x comes first";
    EXPECT_EQ(SearchAt({8.9f, 1, 8.5f}), nearEast);
    EXPECT_EQ(SearchAt({8.5f, 1, 10.1f}), farther);
    // Across a chunk border.
    auto* nextChunk = Usable({16, 1, 8});
    EXPECT_EQ(SearchAt({15.6f, 1, 8.5f}), nextChunk);
    EXPECT_EQ(SearchAt({8.5f, 1, 15.5f}), nullptr) << "moved away from all of them";
}

TEST_F(NFCControllerTest, TheTargetChangesOnlyWhenThePlayerMovesToAPlaceWithoutNegativeCoordinates) {
    auto* usable = Usable({1, 1, 1});
    ASSERT_EQ(SearchAt({1.5f, 1, 2.5f}), usable);
    EXPECT_EQ(SearchAt({-0.5f, 1, 2.5f}), usable) << "a negative coordinate keeps the previous target";
    EXPECT_EQ(SearchAt({1.5f, 1, 2.5f}), usable);
    // Standing still keeps it even after its block is gone.
    ChunkLogic::FindChunk({1, 1, 1})->RemoveBlockData({1, 1, 1});
    // The player is where the last search ran, so no new one starts and the old target stays
    // although its block was removed. A step of 0.1 is enough to search again and clear it.
    EXPECT_EQ(SearchAt({1.5f, 1, 2.5f}), usable);
    EXPECT_EQ(SearchAt({1.5f, 1, 2.4f}), nullptr);
}

TEST_F(NFCControllerTest, ACandidateOutsideTheBoxIsNeverChosen) {
    // Sets the place the candidates are measured from. Nothing is registered with a cell here, so
    // the target starts out null.
    SearchAt({10, 2, 10});
    auto& inside = Engine::GameObject::Create("in").AddComponent<TerrainUsableObject>();
    auto& outside = Engine::GameObject::Create("out").AddComponent<TerrainUsableObject>();
    auto& border = Engine::GameObject::Create("edge").AddComponent<TerrainUsableObject>();
    const Vec3 half{0.5f, 0.5f, 0.5f};
    // An object's position is the corner of its cell and the filter adds the half back, so taking
    // it off here puts the centre at exactly 13.2.
    outside.GetGameObject().GetTransform().SetPosition(Vec3{13.2f, 2, 10} - half);  // 3.2 east: beyond half the edge
    border.GetGameObject().GetTransform().SetPosition(Vec3{10, 2, 7} - half);       // on the box's face
    inside.GetGameObject().GetTransform().SetPosition(Vec3{12.9f, 2, 10} - half);
    m_nfc->FilterSceneUsableObject(&outside, half);
    EXPECT_EQ(m_nfc->NFCTarget(), nullptr);
    m_nfc->FilterSceneUsableObject(&border, half);
    EXPECT_EQ(m_nfc->NFCTarget(), &border) << "borders count as inside";
    // At 2.9 from the player it beats the border's 3. Given in the opposite order, the border one
    // would not replace it.
    m_nfc->FilterSceneUsableObject(&inside, half);
    EXPECT_EQ(m_nfc->NFCTarget(), &inside) << "nearer";
    // A null candidate is skipped and does not clear the target.
    m_nfc->FilterSceneUsableObject(nullptr, half);
    EXPECT_EQ(m_nfc->NFCTarget(), &inside);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
