// A chunk's block table: behaves as a map from local cell to BlockInfo, stored as dense arrays per 16-block-high
// section (7 bytes a cell in sections that hold blocks, nothing for empty ones). The loaded terrain file record
// and the live chunk share one table, so every edit shows in both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/common/vectors.h"
#include "world/common/block_info.h"

namespace Korvane::Qev::Logic::Terrain {

using Common::BlockInfo;
using Common::bVector3;

class ChunkBlocks {
public:
    static constexpr int kXLength = 16;
    static constexpr int kZLength = 16;
    static constexpr int kYLength = 256;
    static constexpr int kSectionHeight = 16;
    static constexpr int kSectionCount = kYLength / kSectionHeight;
    static constexpr int kSectionCells = kXLength * kZLength * kSectionHeight;

    static bool Inside(int x, int y, int z) {
        return x >= 0 && x < kXLength && y >= 0 && y < kYLength && z >= 0 && z < kZLength;
    }
    static std::uint16_t IndexOf(int x, int y, int z) {
        return static_cast<std::uint16_t>(x + z * kXLength + y * kXLength * kZLength);
    }
    static bVector3 CellOf(std::uint16_t index) {
        const int r = index % (kXLength * kZLength);
        return {static_cast<std::uint8_t>(r % kXLength), static_cast<std::uint8_t>(index / (kXLength * kZLength)),
                static_cast<std::uint8_t>(r / kXLength)};
    }

    /// The block at the cell; a cell outside the chunk holds none.
    std::optional<BlockInfo> Find(int x, int y, int z) const;
    std::optional<BlockInfo> Find(const bVector3& c) const { return Find(c.x, c.y, c.z); }
    /// The block id at the cell, 0 when empty or outside.
    std::uint16_t IdAt(int x, int y, int z) const {
        if (!Inside(x, y, z)) return 0;
        const auto& s = m_sections[y / kSectionHeight];
        return s ? s->ids[IndexOf(x, y, z) % kSectionCells] : 0;
    }
    std::uint8_t SubAt(int x, int y, int z) const {
        if (!Inside(x, y, z)) return 0;
        const auto& s = m_sections[y / kSectionHeight];
        return s ? s->subs[IndexOf(x, y, z) % kSectionCells] : 0;
    }
    bool Contains(const bVector3& c) const { return IdAt(c.x, c.y, c.z) != 0; }

    /// Stores the block; a record of block id 0 empties the cell (an empty cell has no record).
    void Set(const bVector3& cell, const BlockInfo& block);
    /// Empties the cell; false when it was empty.
    bool Remove(const bVector3& cell);
    void SetHp(const bVector3& cell, std::int32_t hp);
    void Clear();

    std::size_t Count() const { return m_count; }
    bool SectionHasBlocks(int section) const { return m_sections[section] && m_sections[section]->count > 0; }
    /// The id and sub id arrays of a section (x fastest, then z, then y), null when it holds no blocks. For the
    /// mesher's scans, which must not pay a bounds check per cell.
    const std::uint16_t* SectionIds(int section) const {
        return m_sections[section] ? m_sections[section]->ids.data() : nullptr;
    }
    const std::uint8_t* SectionSubs(int section) const {
        return m_sections[section] ? m_sections[section]->subs.data() : nullptr;
    }
    /// Bytes held by the cells of the sections that exist.
    std::size_t CellBytes() const;

    /// Calls f(cell, id, sub) for every block in ascending index order.
    template <class F>
    void ForEach(F&& f) const {
        for (int s = 0; s < kSectionCount; ++s) ForEachInSection(s, f);
    }
    template <class F>
    void ForEachInSection(int section, F&& f) const {
        const auto& sec = m_sections[section];
        if (!sec || sec->count == 0) return;
        for (int i = 0; i < kSectionCells; ++i)
            if (sec->ids[i] != 0)
                f(CellOf(static_cast<std::uint16_t>(section * kSectionCells + i)), sec->ids[i], sec->subs[i]);
    }

private:
    struct Section {
        std::array<std::uint16_t, kSectionCells> ids{};
        std::array<std::uint8_t, kSectionCells> subs{};
        std::array<std::int32_t, kSectionCells> hp{};
        std::int32_t count = 0;
    };
    std::array<std::unique_ptr<Section>, kSectionCount> m_sections;
    std::size_t m_count = 0;
};

}  // namespace Korvane::Qev::Logic::Terrain
