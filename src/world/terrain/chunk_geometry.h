// The numbering of the voxel world: chunk ids from world positions, chunk origins, block indices and sub-chunk
// ids. Pure computation, class-wide; the chunk registry carries the same name and adds the live chunks.
#pragma once

#include <cstdint>

#include "core/common/vectors.h"
#include "engine/math/math.h"

namespace Korvane::Qev::Logic::Terrain {

class ChunkLogic {
public:
    static constexpr int kChunkXLength = 16;
    static constexpr int kChunkZLength = 16;
    static constexpr int kChunkYLength = 256;
    /// Chunks per row of the id space; ids wrap to 16 bits, so the world is at most 256 by 256 chunks.
    static constexpr int kChunksPerRow = 256;
    /// The sub-chunk height of a chunk that was never given one.
    static constexpr int kDefaultSubChunkHeight = 4;

    /// trunc(x / 16) + trunc(z / 16) * 256, cut to 16 bits; -16 < x < 0 falls in column 0.
    static std::uint16_t GetChunkIdByCoord(const Engine::Vec3& position);
    /// The chunk's minimum corner.
    static Engine::Vec3 GetChunkCoordById(std::int32_t chunkId);
    static Engine::Vec3 GetWorldPosByIndex(std::uint16_t chunkId, std::uint16_t blockIndex);
    /// floor(position - origin) per component.
    static Engine::IVec3 LocalCell(const Engine::Vec3& position, const Engine::Vec3& origin);
    static std::uint8_t SubChunkId(int localY, int subChunkHeight) {
        return subChunkHeight <= 0 ? 0 : static_cast<std::uint8_t>(localY / subChunkHeight);
    }
};

}  // namespace Korvane::Qev::Logic::Terrain
