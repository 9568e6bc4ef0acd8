// The records that carry one placed or one broken block from block editing to the chunk registry's edits, which
// apply them or keep them for a chunk that is not loaded yet. Plain values, copied freely.
#pragma once

#include <cstdint>

namespace Korvane::Qev::Logic::Block {

/// One placed block: the cell by chunk id and block index, and the block.
struct BlockAddInfo {
    std::uint16_t m_ChunkId = 0;
    std::uint16_t m_BlockIndex = 0;
    std::uint16_t m_BlockId = 0;
    std::uint8_t m_BlockSubIds = 0;
    bool operator==(const BlockAddInfo&) const = default;
};

/// One broken block.
struct BlockRemoveInfo {
    std::uint16_t m_ChunkId = 0;
    std::uint16_t m_BlockIndex = 0;
    bool operator==(const BlockRemoveInfo&) const = default;
};

}  // namespace Korvane::Qev::Logic::Block
