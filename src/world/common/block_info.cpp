/*
 * Works out what one placed block record stands for by looking its id up in the installed tables.
 * Slab rules hang on the definition under sub id 0: a slab type that is not a full block may store
 * sub id 2, which GetSubIds expands to 0 and 1 for GetBlocks and MainBlock.
 */
#include "world/common/block_info.h"

#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Common {

BlockInfo::BlockInfo(std::uint16_t blockId, std::uint8_t subId) : m_BlockId(blockId), m_BlockSubId(subId) {
    if (const auto* drops = BlockDrops())
        if (const auto* row = drops->GetBlockDropOutInfo(blockId)) m_BlockMaxHp = m_BlockHp = row->MaxHp();
}

bool BlockInfo::IsSingleSlab() const {
    const auto* blocks = Blocks();
    const BlockBase* def = blocks ? blocks->Find(m_BlockId, 0) : nullptr;
    return def && def->TypeId() == BlockType::Slab && !def->IsFullBlock() && m_BlockSubId != kDoubledSlab;
}

std::vector<std::uint8_t> BlockInfo::GetSubIds() const {
    const auto* blocks = Blocks();
    const BlockBase* def = blocks ? blocks->GetBlock(m_BlockId, 0) : nullptr;
    if (!def) return {};
    if (def->TypeId() == BlockType::Slab && !def->IsFullBlock() && m_BlockSubId == kDoubledSlab) return {0, 1};
    return {m_BlockSubId};
}

std::vector<BlockBase*> BlockInfo::GetBlocks() const {
    std::vector<BlockBase*> list;
    const auto* blocks = Blocks();
    // No null check is needed on blocks: without a manager GetSubIds returns nothing and the loop
    // does not run.
    for (const std::uint8_t sub : GetSubIds()) list.push_back(blocks->GetBlock(m_BlockId, sub));
    return list;
}

BlockBase* BlockInfo::MainBlock() const {
    const auto list = GetBlocks();
    return list.empty() ? nullptr : list.front();
}

std::uint8_t BlockInfo::CaculateBlockSubIds(std::uint8_t newSubId) const {
    const auto* blocks = Blocks();
    const BlockBase* def = blocks ? blocks->GetBlock(m_BlockId, 0) : nullptr;
    // A single sub id means the cell is not doubled yet, so adding to half 0 gives 2.
    if (def && def->TypeId() == BlockType::Slab && !def->IsFullBlock() && GetSubIds().size() == 1) return kDoubledSlab;
    return newSubId;
}

}  // namespace Korvane::Qev::Common
