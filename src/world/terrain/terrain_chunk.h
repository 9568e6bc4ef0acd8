// The chunk as a scene component: a ChunkBase on its own object at the chunk origin, which builds its
// sub-chunks into child mesh objects (one per mesh kind in use, each with a ChunkMesh), shows and hides them,
// rebuilds the sub-chunks an edit made stale (its own and those across a chunk or sub-chunk border), and tears
// them down for the pool. Overlapping build requests for one sub-chunk merge into one build; a build that is not
// immediate meshes at most 200 blocks a frame. The chunk registry makes the chunks and answers their neighbour
// lookups.
#pragma once

#include <array>
#include <functional>
#include <map>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "world/terrain/chunk_base.h"
#include "world/terrain/chunk_mesh.h"
#include "world/terrain/chunk_mesher.h"

namespace Korvane::Qev::Logic::Terrain {

class TerrainBlock;

struct SubChunkCreateRef {
    std::int32_t m_nCreateChunkRef = 0;  // pending build requests
    bool m_isCreateChunkRunning = false;
};

class TerrainChunk : public Engine::Component, public ChunkBase {
public:
    using ChunkFinder = std::function<ChunkBase*(const Engine::Vec3&)>;

    /// Blocks a build that is not immediate meshes before it waits for the next frame.
    static constexpr std::int32_t kBlocksPerFrame = 200;

    /// The registry's lookup of the loaded chunk that holds a point.
    void SetChunkFinder(ChunkFinder finder) { m_finder = std::move(finder); }
    ChunkBase* FindChunk(const Engine::Vec3& position) override { return m_finder ? m_finder(position) : nullptr; }

    /// The object's position relative to its parent (the terrain parent sits at the world origin).
    Engine::Vec3 ChunkCoord() const;

    /// Builds every sub-chunk that holds blocks, one after another.
    Engine::Task<> CreateChunkSync(bool immediate = true);
    /// Builds one sub-chunk; requests that arrive while it runs are served by one more build.
    Engine::Task<> CreateChunkSync(std::uint8_t subChunkId, bool immediate = true);
    /// The mesh of that kind for the sub-chunk, its object made (and named) on first use.
    ChunkMesh& CreateMeshRenderer(std::uint8_t subChunkId, MeshKind kind);
    ChunkMesh* FindMesh(std::uint8_t subChunkId, MeshKind kind) const;

    // Rebuilds after an edit at local cell (x, y, z) of sub-chunk s. Every task runs on this chunk's component,
    // whichever chunk it rebuilds, so stopping this chunk stops them all.
    /// Rebuilds s here, then the neighbouring sub-chunks the edit touches.
    void RefreshChunk(int x, int y, int z, std::uint8_t s);
    /// Rebuilds s in the x and z neighbour chunks (when the cell is on that border) and the sub-chunk above or
    /// below in this chunk (when the cell is on that border).
    void RefreshAroundChunk(int x, int y, int z, std::uint8_t s);
    void RefreshChunkOnlySubChunk(std::uint8_t s);
    /// Rebuilds s here to its end, then starts the neighbour rebuilds.
    Engine::Task<> RefreshChunkSync(int x, int y, int z, std::uint8_t s);

    bool IsChunkActive() const { return m_isChunkActive; }
    /// Shows or hides the chunk (colliders keep working) and tells the game with "CHUNK_ACTIVE_CHANGE".
    void SetChunkActive(bool active);
    /// Stops the builds and empties the meshes and the block table; mesh objects stay for the next use.
    void DestroyChunk();
    /// The chunk's animated frame outline at its start position.
    void CreateBoxRect();

    /// Blocks the running build has meshed since its last pause.
    std::int32_t LoopTimes() const { return m_nLoopTimes; }
    /// Whether a build of some sub-chunk runs or waits.
    bool IsBuilding() const;
    /// Sub-chunk builds run so far (each merged batch of requests counts once), and the blocks they meshed.
    std::uint32_t BuildCount() const { return m_buildCount; }
    std::uint64_t MeshedBlocks() const { return m_meshedBlocks; }

    /// Builds, keeps or drops the stand-alone objects of the sub-chunk's model blocks (`models`, from the mesher).
    Engine::Task<> CreateModelBlocks(std::uint8_t subChunkId, std::vector<ModelCell> models);
    /// Lets the cross-hair act on a mesh or block object: adds a terrain usable object of the function kind,
    /// except for the kinds that have their own.
    void AddFunUsableObject(Engine::GameObject* object, std::uint8_t functionType = 0);
    /// The model-block object at a cell of a sub-chunk, or null.
    TerrainBlock* FindModelBlock(std::uint8_t subChunkId, const bVector3& cell) const;
    /// The model-block object at a world cell of this chunk, or null. The cell's coordinates are cut to bytes, as
    /// a chunk's cells are.
    TerrainBlock* GetSpecialBlocks(const Common::iVector3& worldCell) const;

    /// The name of a mesh object: mesh_<sub>_c-<collider>_t-<trigger>_i-<ignore ammunition>.
    static std::string MeshObjectName(std::uint8_t subChunkId, MeshKind kind);

private:
    ChunkNeighbourhood Neighbourhood();
    TerrainChunk* AsTerrain(ChunkBase* chunk) const;

    ChunkFinder m_finder;
    std::map<std::uint8_t, std::array<Engine::Ref<ChunkMesh>, kMeshKindCount>> m_meshes;
    std::map<std::uint8_t, SubChunkCreateRef> m_dicSubChunkCreateRef;
    std::int32_t m_nLoopTimes = 0;
    std::uint32_t m_buildCount = 0;
    std::uint64_t m_meshedBlocks = 0;
    // The model-block objects of each sub-chunk, by block index.
    std::map<std::uint8_t, std::map<std::uint16_t, Engine::Ref<TerrainBlock>>> m_IndividualBlocks;
    bool m_isChunkActive = false;
};

}  // namespace Korvane::Qev::Logic::Terrain
