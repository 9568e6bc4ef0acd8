// The small records the voxel world passes around: BlockInfo (one placed block), ChunkHit (one cell an
// operation hit or would fill) and RefreshChunkInfo (one sub-chunk to rebuild). Plain values; a chunk's block
// table stores its blocks densely and hands out BlockInfo copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Qev::Common {

class BlockBase;

class BlockInfo {
public:
    /// Leaves everything 0.
    BlockInfo() = default;
    /// Takes its hit points from the block's drop-out row; none leaves them 0.
    BlockInfo(std::uint16_t blockId, std::uint8_t subId);
    BlockInfo(std::uint16_t blockId, std::uint8_t subId, std::int32_t maxHp, std::int32_t hp)
        : m_BlockId(blockId), m_BlockSubId(subId), m_BlockMaxHp(maxHp), m_BlockHp(hp) {}

    /// The sub ids the record covers: both halves of a doubled slab, else its own.
    std::vector<std::uint8_t> GetSubIds() const;
    /// One definition per sub id (null where one is missing).
    std::vector<BlockBase*> GetBlocks() const;
    /// The first definition (the lower half of a doubled slab), or null.
    BlockBase* MainBlock() const;
    /// The sub id a placement of the same type into this occupied cell gives: 2 doubles a single slab.
    std::uint8_t CaculateBlockSubIds(std::uint8_t newSubId) const;
    /// Whether this record is one slab of a type that can be doubled.
    bool IsSingleSlab() const;

    std::uint16_t BlockId() const { return m_BlockId; }
    void SetBlockId(std::uint16_t v) { m_BlockId = v; }
    std::uint8_t BlockSubId() const { return m_BlockSubId; }
    void SetBlockSubId(std::uint8_t v) { m_BlockSubId = v; }
    std::int32_t BlockMaxHp() const { return m_BlockMaxHp; }
    void SetBlockMaxHp(std::int32_t v) { m_BlockMaxHp = v; }
    std::int32_t BlockHp() const { return m_BlockHp; }
    void SetBlockHp(std::int32_t v) { m_BlockHp = v; }

    bool operator==(const BlockInfo&) const = default;

    /// The sub id of a slab cell that holds both halves.
    static constexpr std::uint8_t kDoubledSlab = 2;

private:
    std::uint16_t m_BlockId = 0;
    std::uint8_t m_BlockSubId = 0;
    std::int32_t m_BlockMaxHp = 0;
    std::int32_t m_BlockHp = 0;
};

/// A block cell that an operation hit or would fill; all zero on failure.
struct ChunkHit {
    std::uint16_t ChunkId = 0;
    Engine::Vec3 BlockPosition{0};
    Engine::Vec3 BlockCoord{0};
    Engine::Vec3 ChunkCoord{0};
    std::uint16_t BlockIndex = 0;
    std::uint16_t BlockId = 0;
    std::uint8_t BlockSubId = 0;

    bool operator==(const ChunkHit&) const = default;
};

/// One sub-chunk to rebuild.
struct RefreshChunkInfo {
    std::uint16_t ChunkId = 0;
    std::uint8_t SubChunkId = 0;

    /// The table key: chunk id and sub-chunk id in decimal joined by "_".
    std::string Key() const { return std::to_string(ChunkId) + "_" + std::to_string(SubChunkId); }
    bool operator==(const RefreshChunkInfo&) const = default;
};

}  // namespace Korvane::Qev::Common
