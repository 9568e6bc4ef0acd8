// One 16 x 256 x 16 piece of terrain: its block table (shared with the loaded terrain file record), its id and
// sub-chunk height, and the placement and dig queries that answer where a block placed against a point would go
// and which block a point hits. The queries change nothing; edits go through AddBlockData and RemoveBlockData.
// The chunk registry owns the chunks and answers FindChunk.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "world/common/block_info.h"
#include "world/terrain/chunk_blocks.h"

namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::Logic::Terrain {

using Common::ChunkHit;
using Common::RefreshChunkInfo;

enum class ChunkType : std::uint8_t { Terrain = 0, Building = 1, Cloud = 2 };

/// Sub-chunks to rebuild in the order they were named, each once (one per RefreshChunkInfo::Key).
using RefreshTable = std::vector<RefreshChunkInfo>;

class ChunkBase {
public:
    virtual ~ChunkBase() = default;

    /// Stores the id, lengths and sub-chunk height, and takes the table when one is given.
    void InitChunk(std::uint16_t chunkId, std::shared_ptr<ChunkBlocks> blocks, std::uint16_t xLength,
                   std::uint16_t yLength, std::uint16_t zLength, std::uint16_t subChunkHeight);

    virtual ChunkType TypeId() const { return ChunkType::Terrain; }
    /// The loaded chunk holding the point; none in the base class.
    virtual ChunkBase* FindChunk(const Engine::Vec3& /*position*/) { return nullptr; }

    Engine::Vec3 StartPosition() const;
    /// The far corner on the ground plane: start + (x length, 0, z length).
    Engine::Vec3 EndPosition() const;
    std::uint16_t ChunkId() const { return m_ChunkId; }
    std::uint16_t ChunkXLength() const { return m_ChunkXLength; }
    std::uint16_t ChunkYLength() const { return m_ChunkYLength; }
    std::uint16_t ChunkZLength() const { return m_ChunkZLength; }
    std::uint16_t SubChunkHeight() const { return m_SubChunkHeight; }
    ChunkBlocks& Blocks() { return *m_Blocks; }
    const ChunkBlocks& Blocks() const { return *m_Blocks; }
    const std::shared_ptr<ChunkBlocks>& SharedBlocks() const { return m_Blocks; }

    /// Whether builds draw see-through materials, and whether they may make collider and trigger meshes.
    bool IsTransparent() const { return m_IsTransparent; }
    bool HasCollider() const { return m_HasCollider; }
    bool HasTrigger() const { return m_HasTrigger; }

    std::uint16_t GetBlockIndexByCoord(float x, float y, float z) const;
    bVector3 GetBlockCoordByIndex(std::uint16_t index) const;
    std::uint8_t GetChunkSubYPos(std::uint8_t y) const {
        return m_SubChunkHeight == 0 ? 0 : static_cast<std::uint8_t>(y / m_SubChunkHeight);
    }
    /// The world minimum corner of the cell that holds the point.
    Engine::Vec3 GetBlockWorldPos(const Engine::Vec3& position) const;
    /// The block at a local cell; a cell outside the chunk holds none.
    std::optional<Common::BlockInfo> GetBlockInfoByPos(int x, int y, int z) const { return m_Blocks->Find(x, y, z); }
    std::uint16_t GetBlockIDByLocalPosition(int x, int y, int z) const { return m_Blocks->IdAt(x, y, z); }

    /// The cell a block placed against the point (moved along the face normal) would fill.
    virtual bool AddBlock(std::uint16_t blockId, std::uint8_t subId, const Engine::Vec3& position,
                          const Engine::Vec3& normal, ChunkHit& hit);
    /// The free cell's world corner for a placement without a block id.
    bool AddBlock(const Engine::Vec3& position, const Engine::Vec3& normal, Engine::Vec3& putDownPosition);
    /// The occupied cell that holds the point.
    virtual bool RemoveBlock(const Engine::Vec3& position, ChunkHit& hit);

    /// The usable object registered for the cell that holds the point, or null. Cells outside the chunk are cut
    /// to bytes with a warning.
    SceneUsableObject* GetFunUsableObject(const Engine::Vec3& position) const;
    /// Registers a usable object for a local cell; removing the cell's block drops it.
    void SetFunUsableObject(const bVector3& cell, SceneUsableObject* usable);

    /// Stores a new block (hit points from the drop-out table) at the cell, replacing any earlier one.
    Common::BlockInfo AddBlockData(const bVector3& cell, std::uint16_t blockId, std::uint8_t subId);
    void AddBlockData(const bVector3& cell, const Common::BlockInfo& block);
    std::optional<Common::BlockInfo> RemoveBlockData(const bVector3& cell);

    /// The neighbouring sub-chunks an edit at a local cell of sub-chunk s makes stale: x neighbour, z neighbour,
    /// then the sub-chunk above or below in this chunk.
    RefreshTable GetRefreshAroundChunk(int x, int y, int z, std::uint8_t s);
    ChunkBase* GetChunkNeedRefreshAroundChunkX(int x, int y, int z);
    ChunkBase* GetChunkNeedRefreshAroundChunkZ(int x, int y, int z);
    std::optional<std::uint8_t> GetChunkNeedRefreshAroundChunkY(int y, std::uint8_t s) const;

protected:
    void ClearFunUsableObjects() { m_dicFunUsableObject.clear(); }

private:
    ChunkHit HitAt(const Engine::IVec3& cell, std::uint16_t blockId, std::uint8_t subId) const;

    std::shared_ptr<ChunkBlocks> m_Blocks = std::make_shared<ChunkBlocks>();
    std::uint16_t m_ChunkId = 0;
    std::uint16_t m_ChunkXLength = ChunkBlocks::kXLength;
    std::uint16_t m_ChunkZLength = ChunkBlocks::kZLength;
    std::uint16_t m_ChunkYLength = ChunkBlocks::kYLength;
    std::uint16_t m_SubChunkHeight = 4;
    bool m_IsTransparent = false;
    bool m_HasTrigger = true;
    bool m_HasCollider = true;
    std::map<std::uint16_t, Engine::Ref<SceneUsableObject>> m_dicFunUsableObject;  // by block index
};

}  // namespace Korvane::Qev::Logic::Terrain
