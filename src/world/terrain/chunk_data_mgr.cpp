/*
 * Turns terrain bytes into block tables and back. Load walks the length-prefixed records and hands
 * each to LoadChunk, which fills a fresh table and registers it once the whole record has been
 * read. Encode writes the same layout, and SaveChunk puts it on disk. Hit points are not part of
 * the bytes, so a block that is read starts at its type's maximum.
 */
#include "world/terrain/chunk_data_mgr.h"

#include <array>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/log/debug_ex.h"
#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

using Common::DebugEx;

constexpr std::size_t kKeyAndMaskBytes = 4 + 2;
// One bit per cell: 4096 / 8 = 512 bytes.
constexpr std::size_t kBitmapBytes = ChunkBlocks::kSectionCells / 8;
constexpr std::size_t kBlockRecordBytes = 3;

/// Hit points per block id, looked up once per id while a file is read.
class MaxHpCache {
public:
    // Remembers the last id alone, so a run of equal blocks costs one lookup. An id without a row
    // gives 0. m_valid keeps a first call with id 0 from passing for a cached answer.
    std::int32_t Of(std::uint16_t id) {
        if (id != m_lastId || !m_valid) {
            m_lastId = id, m_valid = true, m_lastHp = 0;
            if (const auto* drops = Common::BlockDrops())
                if (const auto* row = drops->GetBlockDropOutInfo(id)) m_lastHp = row->MaxHp();
        }
        return m_lastHp;
    }

private:
    std::uint16_t m_lastId = 0;
    std::int32_t m_lastHp = 0;
    bool m_valid = false;
};

}  // namespace

void ChunkDataMgr::Load(Data::TableReader& fs) {
    const std::size_t length = fs.Remaining();
    std::size_t total = 0;
    while (total < length) {
        if (fs.Remaining() < 4) {
            DebugEx::LogError("load chunk data error, the file ends inside a chunk record.", kCodeChunkCutShort);
            return;
        }
        const std::int32_t recordLength = fs.ReadI32();
        if (recordLength <= 0) {
            DebugEx::LogError("load chunk data error, chunk length can not be null.", kCodeChunkLengthNull);
            return;
        }
        // The 4 bytes of the length field count too. The length drives this loop alone; where a
        // record ends follows from its mask and bitmaps in LoadChunk.
        total += static_cast<std::size_t>(recordLength) + 4;
        if (!LoadChunk(fs)) {
            DebugEx::LogError("load chunk data error, the file ends inside a chunk record.", kCodeChunkCutShort);
            return;
        }
    }
}

bool ChunkDataMgr::LoadChunk(Data::TableReader& fs) {
    if (fs.Remaining() < kKeyAndMaskBytes) return false;
    const auto chunkId = static_cast<std::uint16_t>(fs.ReadU32() & 0xFFFFu);
    const std::uint16_t mask = fs.ReadU16();
    ChunkInfo info;
    ChunkBlocks& blocks = *info.Blocks;
    MaxHpCache maxHp;
    std::array<std::uint8_t, kBitmapBytes> bitmap{};
    for (int s = 0; s < ChunkBlocks::kSectionCount; ++s) {
        if (!((mask >> s) & 1)) continue;
        if (fs.Remaining() < kBitmapBytes) return false;
        for (auto& b : bitmap) b = fs.ReadU8();
        for (std::size_t k = 0; k < kBitmapBytes; ++k) {
            // Clears the lowest set bit each round: 0b10100 yields bit 2, then bit 4. The block
            // records lie in this ascending order, so the order of the loop decides which cell
            // gets which record.
            for (std::uint8_t bits = bitmap[k]; bits != 0; bits = static_cast<std::uint8_t>(bits & (bits - 1))) {
                if (fs.Remaining() < kBlockRecordBytes) return false;
                const int bit = std::countr_zero(bits);
                // Fits 16 bits: the last cell is 15 * 4096 + 8 * 511 + 7 = 65535.
                const auto index = static_cast<std::uint16_t>(s * ChunkBlocks::kSectionCells + 8 * k + bit);
                const std::uint16_t id = fs.ReadU16();
                const std::uint8_t sub = fs.ReadU8();
                const std::int32_t hp = maxHp.Of(id);
                blocks.Set(ChunkBlocks::CellOf(index), Common::BlockInfo(id, sub, hp, hp));
            }
        }
    }
    // For a repeated id the first table stays and the new one is dropped. The record itself was
    // complete, so the result is still true and Load goes on.
    if (!m_TerrainChunks.try_emplace(chunkId, std::move(info)).second)
        DebugEx::LogError("Load terrain chunk failed. same chunk key." + std::to_string(chunkId), kCodeSameChunkKey);
    return true;
}

void ChunkDataMgr::LoadFromServer(std::span<const std::uint8_t> bytes) {
    Data::TableReader fs(bytes);
    Load(fs);
}

std::vector<std::uint8_t> ChunkDataMgr::Encode(const TerrainChunkMap& chunks) {
    std::vector<std::uint8_t> out;
    auto put16 = [&out](std::uint16_t v) { out.push_back(std::uint8_t(v)), out.push_back(std::uint8_t(v >> 8)); };
    auto put32At = [&out](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
    };
    for (const auto& [chunkId, info] : chunks) {
        const ChunkBlocks& blocks = *info.Blocks;
        const std::size_t lengthAt = out.size();
        // Room for the length and the chunk id. The length is filled in at the end, when the size
        // of the record is known.
        out.resize(out.size() + 8);
        put32At(lengthAt + 4, chunkId);
        std::uint16_t mask = 0;
        for (int s = 0; s < ChunkBlocks::kSectionCount; ++s)
            if (blocks.SectionHasBlocks(s)) mask = static_cast<std::uint16_t>(mask | (1u << s));
        put16(mask);
        for (int s = 0; s < ChunkBlocks::kSectionCount; ++s) {
            if (!((mask >> s) & 1)) continue;
            const std::size_t bitmapAt = out.size();
            out.resize(out.size() + kBitmapBytes);
            blocks.ForEachInSection(s, [&](const Common::bVector3& cell, std::uint16_t id, std::uint8_t sub) {
                const int bit = ChunkBlocks::IndexOf(cell.x, cell.y, cell.z) % ChunkBlocks::kSectionCells;
                // Addressed by offset and not by pointer, because the pushes below may move the
                // buffer while the bitmap is still being filled.
                out[bitmapAt + bit / 8] = static_cast<std::uint8_t>(out[bitmapAt + bit / 8] | (1u << (bit % 8)));
                put16(id);
                out.push_back(sub);
            });
        }
        // The length leaves out its own field: a chunk with a single block gives 4 + 2 + 512 + 3 =
        // 521.
        put32At(lengthAt, static_cast<std::uint32_t>(out.size() - lengthAt - 4));
    }
    return out;
}

bool ChunkDataMgr::SaveChunk(const TerrainChunkMap& chunks, const std::string& path) {
    const auto bytes = Encode(chunks);
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings a write error to light before the old file is touched. The
        // enclosing scope then closes the stream ahead of the rename.
        if (!file.flush()) {
            file.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) std::remove(temp.c_str());
    return !error;
}

}  // namespace Korvane::Qev::Logic::Terrain
