/*
 * Answers which cell a placement would fill or a dig would hit, stores block edits, and names the
 * neighbouring sub-chunks an edit makes stale. The queries turn a world point into a local cell,
 * reject heights outside the chunk, and hand points beyond its x or z sides to the chunk FindChunk
 * returns. A caller passes the resulting cell to AddBlockData or RemoveBlockData, which only
 * change tables, and uses GetRefreshAroundChunk to learn what else to rebuild. Usable objects are
 * kept beside the blocks under the same cell index.
 */
#include "world/terrain/chunk_base.h"

#include <algorithm>

#include "core/common/game_func.h"
#include "world/common/block_base.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_geometry.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

using Engine::IVec3;
using Engine::Vec3;

}  // namespace

void ChunkBase::InitChunk(std::uint16_t chunkId, std::shared_ptr<ChunkBlocks> blocks, std::uint16_t xLength,
                          std::uint16_t yLength, std::uint16_t zLength, std::uint16_t subChunkHeight) {
    m_ChunkId = chunkId;
    m_ChunkXLength = xLength;
    m_ChunkYLength = yLength;
    m_ChunkZLength = zLength;
    m_SubChunkHeight = subChunkHeight;
    // A null table keeps the present one, so m_Blocks is never null and the other methods use it
    // unchecked.
    if (blocks) m_Blocks = std::move(blocks);
}

Vec3 ChunkBase::StartPosition() const { return ChunkLogic::GetChunkCoordById(m_ChunkId); }

Vec3 ChunkBase::EndPosition() const { return StartPosition() + Vec3(float(m_ChunkXLength), 0, float(m_ChunkZLength)); }

// With 16 x 256 x 16 cells there are 65536 indices, and the last, 65535, just fits the 16-bit
// result. The coordinates must therefore be local and inside the chunk.
std::uint16_t ChunkBase::GetBlockIndexByCoord(float x, float y, float z) const {
    return Common::GameFunc::GetBlockIndexByCoord(x, y, z, m_ChunkXLength, m_ChunkZLength);
}

bVector3 ChunkBase::GetBlockCoordByIndex(std::uint16_t index) const {
    return Common::GameFunc::GetBlockbCoordByIndex(index, m_ChunkXLength, m_ChunkZLength);
}

Vec3 ChunkBase::GetBlockWorldPos(const Vec3& position) const {
    // Through the block index and back, as every cell of the chunk is named.
    const IVec3 c = ChunkLogic::LocalCell(position, StartPosition());
    const bVector3 cell = GetBlockCoordByIndex(GetBlockIndexByCoord(float(c.x), float(c.y), float(c.z)));
    return StartPosition() + Vec3(cell.x, cell.y, cell.z);
}

// Fills both local and world places: in a chunk starting at (32, 0, 16), cell (3, 5, 7) gets
// BlockPosition (35, 5, 23).
ChunkHit ChunkBase::HitAt(const IVec3& cell, std::uint16_t blockId, std::uint8_t subId) const {
    ChunkHit hit;
    hit.ChunkId = m_ChunkId;
    hit.BlockCoord = Vec3(cell);
    hit.BlockPosition = StartPosition() + hit.BlockCoord;
    hit.ChunkCoord = StartPosition();
    hit.BlockIndex = ChunkBlocks::IndexOf(cell.x, cell.y, cell.z);
    hit.BlockId = blockId;
    hit.BlockSubId = subId;
    return hit;
}

// Tries the cell holding the point, then at most one more along the normal. A false result leaves
// the hit cleared, and the table is not touched either way.
bool ChunkBase::AddBlock(std::uint16_t blockId, std::uint8_t subId, const Vec3& position, const Vec3& normal,
                         ChunkHit& hit) {
    hit = {};
    const IVec3 c = ChunkLogic::LocalCell(position, StartPosition());
    if (c.y < 0 || c.y >= m_ChunkYLength) return false;
    if (c.x < 0 || c.x >= m_ChunkXLength || c.z < 0 || c.z >= m_ChunkZLength) {
        // The neighbour gets the cell's world corner instead of the raw point, and finds its own
        // local cell from it. With a start x of 32, a point at 31.9 is local cell -1 and is passed
        // on as 31.
        const Vec3 q = StartPosition() + Vec3(c);
        ChunkBase* other = FindChunk(q);
        // Past the world's low x or z edge the lookup leads back here: there is no cell to fill.
        if (!other || other == this) return false;
        return other->AddBlock(blockId, subId, q, normal, hit);
    }
    const auto record = m_Blocks->Find(c.x, c.y, c.z);
    const Common::BlockBase* main = record ? record->MainBlock() : nullptr;
    // Liquid counts as free here, so a block may be placed into it.
    if (!record || (main && main->TypeId() == Common::BlockType::Liquid)) {
        hit = HitAt(c, blockId, subId);
        return true;
    }
    // A zero normal marks the second try, which may only take an empty or liquid cell and never
    // steps again.
    if (normal == Vec3(0)) return false;
    // Only a single slab of the same type takes a second half in its own cell.
    if (record->BlockId() == blockId && record->IsSingleSlab()) {
        hit = HitAt(c, blockId, record->CaculateBlockSubIds(subId));
        return true;
    }
    // Half a block is enough to leave a slab's half-height face: a point just above 4.5 is still
    // in the slab's cell 4, and the step takes it just above 5, into cell 5. The zero normal ends
    // the recursion there.
    return AddBlock(blockId, subId, position + normal * 0.5f, Vec3(0), hit);
}

// Follows the same walk without a block id, so it cannot join slabs, and a liquid cell ends the
// search instead of being filled.
bool ChunkBase::AddBlock(const Vec3& position, const Vec3& normal, Vec3& putDownPosition) {
    putDownPosition = Vec3(0);
    const IVec3 c = ChunkLogic::LocalCell(position, StartPosition());
    if (c.y < 0 || c.y >= m_ChunkYLength) return false;
    if (c.x < 0 || c.x >= m_ChunkXLength || c.z < 0 || c.z >= m_ChunkZLength) {
        const Vec3 q = StartPosition() + Vec3(c);
        ChunkBase* other = FindChunk(q);
        if (!other || other == this) return false;
        return other->AddBlock(q, normal, putDownPosition);
    }
    const auto record = m_Blocks->Find(c.x, c.y, c.z);
    if (!record) {
        putDownPosition = GetBlockWorldPos(position);
        return true;
    }
    const Common::BlockBase* main = record->MainBlock();
    if (normal == Vec3(0) || (main && main->TypeId() == Common::BlockType::Liquid)) return false;
    return AddBlock(position + normal * 0.5f, Vec3(0), putDownPosition);
}

// Takes no normal, so the caller must already have moved the point inside the block, as
// TerrainUsableObject does with its face nudge.
bool ChunkBase::RemoveBlock(const Vec3& position, ChunkHit& hit) {
    hit = {};
    const IVec3 c = ChunkLogic::LocalCell(position, StartPosition());
    if (c.y < 0 || c.y >= m_ChunkYLength) return false;
    if (c.x < 0 || c.x >= m_ChunkXLength || c.z < 0 || c.z >= m_ChunkZLength) {
        const Vec3 q = StartPosition() + Vec3(c);
        ChunkBase* other = FindChunk(q);
        if (!other || other == this) return false;
        return other->RemoveBlock(q, hit);
    }
    const std::uint16_t id = m_Blocks->IdAt(c.x, c.y, c.z);
    if (id == 0) return false;
    // Only the id was looked up, so the sub-id is reported as 0 whatever the block's real one is.
    hit = HitAt(c, id, 0);
    return true;
}

Common::BlockInfo ChunkBase::AddBlockData(const bVector3& cell, std::uint16_t blockId, std::uint8_t subId) {
    const Common::BlockInfo block(blockId, subId);
    AddBlockData(cell, block);
    return block;
}

// A usable object registered for the cell survives this replacement; RemoveBlockData is what drops
// it along with the block.
void ChunkBase::AddBlockData(const bVector3& cell, const Common::BlockInfo& block) {
    m_Blocks->Remove(cell);
    m_Blocks->Set(cell, block);
}

std::optional<Common::BlockInfo> ChunkBase::RemoveBlockData(const bVector3& cell) {
    // Read before the removal, since the caller gets the old block back. The registration below is
    // erased even when the cell was empty.
    auto block = m_Blocks->Find(cell);
    if (block) m_Blocks->Remove(cell);
    m_dicFunUsableObject.erase(ChunkBlocks::IndexOf(cell.x, cell.y, cell.z));
    return block;
}

// Looks in this chunk only and does not pass outside points to a neighbour, unlike the placement
// and dig queries.
SceneUsableObject* ChunkBase::GetFunUsableObject(const Vec3& position) const {
    if (m_dicFunUsableObject.empty()) return nullptr;
    const bVector3 cell(Vec3(ChunkLogic::LocalCell(position, StartPosition())));
    const auto it = m_dicFunUsableObject.find(ChunkBlocks::IndexOf(cell.x, cell.y, cell.z));
    return it == m_dicFunUsableObject.end() ? nullptr : it->second.Get();
}

void ChunkBase::SetFunUsableObject(const bVector3& cell, SceneUsableObject* usable) {
    m_dicFunUsableObject[ChunkBlocks::IndexOf(cell.x, cell.y, cell.z)] = usable;
}

// Only border cells touch another chunk. With a start x of 32 and a length of 16, x = 0 looks up
// 30 and x = 15 looks up 49, both inside the neighbours rather than on the border. Null means an
// inner cell or no chunk found there.
ChunkBase* ChunkBase::GetChunkNeedRefreshAroundChunkX(int x, int y, int z) {
    if (x == 0) return FindChunk(StartPosition() + Vec3(-2, y, z));
    if (x == m_ChunkXLength - 1) return FindChunk(StartPosition() + Vec3(x + 2, y, z));
    return nullptr;
}

ChunkBase* ChunkBase::GetChunkNeedRefreshAroundChunkZ(int x, int y, int z) {
    if (z == 0) return FindChunk(StartPosition() + Vec3(x, y, -2));
    if (z == m_ChunkZLength - 1) return FindChunk(StartPosition() + Vec3(x, y, z + 2));
    return nullptr;
}

// Expects s to be the sub-chunk that holds y. At height 4, y = 8 in sub-chunk 2 touches 1, y = 11
// touches 3, and y = 9 touches none. The tests on s keep the byte from wrapping, and the one on
// the height avoids a division by zero.
std::optional<std::uint8_t> ChunkBase::GetChunkNeedRefreshAroundChunkY(int y, std::uint8_t s) const {
    const int h = m_SubChunkHeight;
    if (h <= 0) return std::nullopt;
    if (y % h == 0 && s > 0) return static_cast<std::uint8_t>(s - 1);
    if (y % h == h - 1 && s != 255) return static_cast<std::uint8_t>(s + 1);
    return std::nullopt;
}

// An edit at x = 0, y = 8, z = 0 in sub-chunk 2 of height 4 names sub-chunk 2 of the x and z
// neighbours and sub-chunk 1 of this chunk. The chunk diagonally across the corner is not looked
// up.
RefreshTable ChunkBase::GetRefreshAroundChunk(int x, int y, int z, std::uint8_t s) {
    RefreshTable table;
    auto add = [&table](std::uint16_t chunk, std::uint8_t sub) {
        const RefreshChunkInfo info{chunk, sub};
        // A linear search keeps the naming order and is cheap, as at most three entries are added.
        if (std::ranges::find(table, info) == table.end()) table.push_back(info);
    };
    if (ChunkBase* cx = GetChunkNeedRefreshAroundChunkX(x, y, z)) add(cx->ChunkId(), s);
    if (ChunkBase* cz = GetChunkNeedRefreshAroundChunkZ(x, y, z)) add(cz->ChunkId(), s);
    if (const auto sy = GetChunkNeedRefreshAroundChunkY(y, s)) add(m_ChunkId, *sy);
    return table;
}

}  // namespace Korvane::Qev::Logic::Terrain
