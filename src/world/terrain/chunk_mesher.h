// Builds the geometry of one sub-chunk from the block tables: culls every face of the cube-family blocks
// against its neighbour (across chunk borders too) and sorts the drawn faces into up to six mesh kinds with one
// triangle list per block material. Pure computation on the main thread; the chunk component feeds the result
// to its chunk meshes. The scratch keeps its capacity between builds, so steady-state meshing allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "world/common/block_base.h"
#include "world/terrain/chunk_blocks.h"

namespace Korvane::Qev::Common {
class BlockDataMgr;
}

namespace Korvane::Qev::Logic::Terrain {

/// The six mesh kinds of a sub-chunk, in the order their meshes are written out.
enum class MeshKind : std::uint8_t { Collider, ColliderFake, Trigger, TriggerFake, Cross, CrossFake };
inline constexpr int kMeshKindCount = 6;

/// The kind of mesh a definition's faces go to. The collider and trigger switches are on for every chunk.
MeshKind ChooseMeshKind(const Common::BlockBase& block, bool colliderSwitch = true, bool triggerSwitch = true);
inline bool KindHasCollider(MeshKind k) { return k != MeshKind::Cross && k != MeshKind::CrossFake; }
inline bool KindIsTrigger(MeshKind k) { return k == MeshKind::Trigger || k == MeshKind::TriggerFake; }
inline bool KindIgnoresAmmo(MeshKind k) {
    return k == MeshKind::ColliderFake || k == MeshKind::TriggerFake || k == MeshKind::CrossFake;
}

/// The build scratch of one mesh kind: vertices in chunk-local space, one texture coordinate per vertex, and a
/// triangle list per material index (the sub-meshes, in the order the materials were first met).
struct MeshInfo {
    std::vector<Engine::Vec3> Verts;
    std::vector<Engine::Vec2> Uvs;
    std::vector<std::vector<std::int32_t>> Tris;  // by material index
    std::vector<Common::MaterialIndex> Materials;
    bool Used = false;

    void Clear();
    std::size_t IndexCount() const;
    std::vector<std::int32_t>& TrisOf(Common::MaterialIndex material);
};

/// A model-built block met in the sub-chunk: the scene part makes a stand-alone object for it.
struct ModelCell {
    bVector3 Cell;
    Common::BlockBase* Block = nullptr;
};

struct SubChunkGeometry {
    std::array<MeshInfo, kMeshKindCount> Meshes;
    std::vector<ModelCell> Models;

    void Clear();
    MeshInfo& Of(MeshKind k) { return Meshes[static_cast<int>(k)]; }
    const MeshInfo& Of(MeshKind k) const { return Meshes[static_cast<int>(k)]; }
};

/// A chunk with the block tables of its four side neighbours (null where none is loaded). A side whose
/// neighbour lookup leads back to the chunk itself (the low x and z edges of the world) draws its faces.
struct ChunkNeighbourhood {
    std::uint16_t ChunkId = 0;
    const ChunkBlocks* Self = nullptr;
    const ChunkBlocks* Left = nullptr;     // -x
    const ChunkBlocks* Right = nullptr;    // +x
    const ChunkBlocks* Back = nullptr;     // -z
    const ChunkBlocks* Forward = nullptr;  // +z
    bool LeftIsSelf = false;
    bool BackIsSelf = false;
    // The chunk's switches for collider and trigger meshes.
    bool ColliderSwitch = true;
    bool TriggerSwitch = true;
};

/// One block of the sub-chunk being built, as the gathering step found it.
struct GatheredCell {
    bVector3 Cell;
    std::uint16_t Id = 0;
    std::uint8_t Sub = 0;
};

class ChunkMesher {
public:
    explicit ChunkMesher(const Common::BlockDataMgr& blocks) : m_blocks(blocks) {}

    /// Fills `out` with the geometry of sub-chunk `subChunkId` (cells with y div `subChunkHeight` equal to it).
    void BuildSubChunk(const ChunkNeighbourhood& chunk, int subChunkId, int subChunkHeight, SubChunkGeometry& out);

    // The same build in steps, for builds spread over frames: Begin gathers the sub-chunk's blocks and their
    // neighbours, MeshCell adds the faces of one gathered block, End lets the gathered cells go. The chunk
    // tables and `out` must outlive the build; edits made between the steps show only in the next build.
    void Begin(const ChunkNeighbourhood& chunk, int subChunkId, int subChunkHeight, SubChunkGeometry& out);
    std::size_t CellCount() const { return m_cells.size(); }
    void MeshCell(std::size_t index);
    void End();

    /// Whether the face of `block` toward the neighbour cell (local to the chunk, possibly outside it) is drawn.
    bool NeedRenderFace(const ChunkNeighbourhood& chunk, int nx, int ny, int nz, Common::BlockFace face,
                        const Common::BlockBase& block) const;
    /// Appends the drawn faces of one definition at cell position `p`.
    void CalculateBlock(const ChunkNeighbourhood& chunk, Common::BlockBase& block, const Engine::Vec3& p,
                        MeshInfo& scratch) const;
    /// The definition culling uses for a cell: the lower half of a doubled slab, else the cell's own.
    const Common::BlockBase* MainBlockOf(std::uint16_t id, std::uint8_t sub) const;

private:
    /// Fills m_padded with the main block of every cell of the layers y0..y1 and the ring of cells around them,
    /// and m_cells with the blocks of the layers themselves.
    void GatherNeighbourhood(const ChunkNeighbourhood& chunk, int y0, int y1);
    void GatherRow(const std::uint16_t* ids, const std::uint8_t* subs, int stride, int count, std::size_t at,
                   int padStep);
    bool PaddedNeedRenderFace(std::size_t at, Common::BlockFace face, const Common::BlockBase& block) const;
    void AddFaces(Common::BlockBase& block, const Engine::Vec3& p, std::size_t at, MeshInfo& scratch) const;
    /// Whether all six neighbours of a padded cell are solid cubes.
    bool Buried(std::size_t at) const;

    const Common::BlockDataMgr& m_blocks;
    // The cells of one build with a one-cell border: (x + 1, y - y0 + 1, z + 1), x fastest, then z, then y.
    std::vector<const Common::BlockBase*> m_padded;
    std::vector<std::uint8_t> m_paddedClass;  // PadClass of each padded cell
    std::vector<GatheredCell> m_cells;
    // The definitions of the last cell met, kept because runs of one block are the rule.
    struct Resolved {
        std::uint16_t Id = 0;
        std::uint8_t Sub = 0;
        int Count = 0;  // definitions in the cell: two for a doubled slab
        Common::BlockBase* Blocks[2] = {nullptr, nullptr};
        std::uint8_t Subs[2] = {0, 0};
        bool Triangle[2] = {false, false};
        MeshKind Kind[2] = {MeshKind::Collider, MeshKind::Collider};
    };
    void Resolve(std::uint16_t id, std::uint8_t sub);
    Resolved m_last;
    const Common::BlockBase* m_lastBuried = nullptr;
    MeshKind m_lastBuriedKind = MeshKind::Collider;
    const ChunkNeighbourhood* m_chunk = nullptr;
    SubChunkGeometry* m_out = nullptr;
    int m_paddedY0 = 0;
    int m_paddedLayers = 0;
};

}  // namespace Korvane::Qev::Logic::Terrain
