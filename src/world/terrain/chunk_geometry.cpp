/*
 * Converts between world positions, chunk ids and cells by arithmetic alone, numbering chunks
 * along x first and then z.
 */
#include "world/terrain/chunk_geometry.h"

#include <cmath>

#include "world/terrain/chunk_blocks.h"

namespace Korvane::Qev::Logic::Terrain {

namespace {
constexpr float kInvChunkLength = 0.0625f;
}

std::uint16_t ChunkLogic::GetChunkIdByCoord(const Engine::Vec3& position) {
    const auto cx = static_cast<std::int32_t>(position.x * kInvChunkLength);
    const auto cz = static_cast<std::int32_t>(position.z * kInvChunkLength);
    // Position (40, 0, 20) gives cx 2, cz 1 and id 258, whose origin GetChunkCoordById returns as
    // (32, 0, 16).
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(cx + cz * kChunksPerRow) & 0xFFFFu);
}

Engine::Vec3 ChunkLogic::GetChunkCoordById(std::int32_t chunkId) {
    return {float(chunkId % kChunksPerRow * kChunkXLength), 0.0f, float(chunkId / kChunksPerRow * kChunkZLength)};
}

Engine::Vec3 ChunkLogic::GetWorldPosByIndex(std::uint16_t chunkId, std::uint16_t blockIndex) {
    return GetChunkCoordById(chunkId) + Engine::Vec3(ChunkBlocks::CellOf(blockIndex));
}

Engine::IVec3 ChunkLogic::LocalCell(const Engine::Vec3& position, const Engine::Vec3& origin) {
    const Engine::Vec3 local = position - origin;
    // Floor, not a plain cast: a position 0.5 below the origin must give -1, outside the chunk,
    // and not cell 0.
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)),
            static_cast<int>(std::floor(local.z))};
}

}  // namespace Korvane::Qev::Logic::Terrain
