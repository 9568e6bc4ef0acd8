/*
 * Keeps a chunk's blocks in sections that exist only while they hold something: Set creates a
 * section with its first block and Remove frees it with its last. Id 0 marks an empty cell inside
 * a section, so a lookup tests the section pointer first and the id second.
 */
#include "world/terrain/chunk_blocks.h"

#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Logic::Terrain {

std::optional<BlockInfo> ChunkBlocks::Find(int x, int y, int z) const {
    if (!Inside(x, y, z)) return std::nullopt;
    const auto& s = m_sections[y / kSectionHeight];
    if (!s) return std::nullopt;
    // IndexOf counts through the whole chunk, and the remainder is the slot inside the section.
    // Cell (3, 20, 2) has index 3 + 32 + 5120 = 5155, which is slot 1059 of section 1.
    const int i = IndexOf(x, y, z) % kSectionCells;
    if (s->ids[i] == 0) return std::nullopt;
    // The maximum is the type's and never changes, so the table keeps only the current hit points.
    std::int32_t maxHp = 0;
    if (const auto* drops = Common::BlockDrops())
        if (const auto* row = drops->GetBlockDropOutInfo(s->ids[i])) maxHp = row->MaxHp();
    return BlockInfo(s->ids[i], s->subs[i], maxHp, s->hp[i]);
}

void ChunkBlocks::Set(const bVector3& cell, const BlockInfo& block) {
    if (block.BlockId() == 0) {
        Remove(cell);
        return;
    }
    if (!Inside(cell.x, cell.y, cell.z)) return;
    auto& s = m_sections[cell.y / kSectionHeight];
    if (!s) s = std::make_unique<Section>();
    const int i = IndexOf(cell.x, cell.y, cell.z) % kSectionCells;
    // Overwriting an occupied cell must leave the counts alone: Remove frees the section when its
    // count reaches 0.
    if (s->ids[i] == 0) ++s->count, ++m_count;
    s->ids[i] = block.BlockId();
    s->subs[i] = block.BlockSubId();
    s->hp[i] = block.BlockHp();
}

bool ChunkBlocks::Remove(const bVector3& cell) {
    if (!Inside(cell.x, cell.y, cell.z)) return false;
    auto& s = m_sections[cell.y / kSectionHeight];
    if (!s) return false;
    const int i = IndexOf(cell.x, cell.y, cell.z) % kSectionCells;
    if (s->ids[i] == 0) return false;
    s->ids[i] = 0;
    s->subs[i] = 0;
    s->hp[i] = 0;
    --m_count;
    if (--s->count == 0) s.reset();
    return true;
}

void ChunkBlocks::SetHp(const bVector3& cell, std::int32_t hp) {
    if (!Contains(cell)) return;
    m_sections[cell.y / kSectionHeight]->hp[IndexOf(cell.x, cell.y, cell.z) % kSectionCells] = hp;
}

void ChunkBlocks::Clear() {
    for (auto& s : m_sections) s.reset();
    m_count = 0;
}

std::size_t ChunkBlocks::CellBytes() const {
    std::size_t bytes = 0;
    for (const auto& s : m_sections)
        if (s) bytes += sizeof(Section);
    return bytes;
}

}  // namespace Korvane::Qev::Logic::Terrain
