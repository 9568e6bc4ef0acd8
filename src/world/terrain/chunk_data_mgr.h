// The terrain file of a map: one record per chunk holding a mask of occupied 16-block-high sections, an
// occupancy bitmap per such section and three bytes per block. ChunkDataMgr (owned by the StaticData registry)
// reads a file into one ChunkInfo per chunk; the live chunks share those block tables, so edits show in both.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "resources/data/static_data_mgr_base.h"
#include "world/terrain/chunk_blocks.h"

namespace Korvane::Qev::Logic::Terrain {

/// The function a block can carry (8-bit): a talker, a workbench, a storage box...
enum class BlockFunType : std::uint8_t {
    None = 0,
    Talker = 1,
    Carpet = 2,
    Workbench = 3,
    Landmother = 4,
    Storagebox = 5,
    FreeStorageBox = 7,
    AwardBox = 8,
    MiniGameBox = 9,
    BulletinBoard = 10,
    CultivatedLand = 199,
};

/// A block record with a function and its two parameters. The terrain file has no place for one, so the reader
/// never makes it; the block fields stay zero.
class FunBlockInfo : public Common::BlockInfo {
public:
    FunBlockInfo(BlockFunType functionType, std::string functionParam1, std::string functionParam2)
        : m_FunctionType(functionType),
          m_FunctionParam1(std::move(functionParam1)),
          m_FunctionParam2(std::move(functionParam2)) {}

    BlockFunType FunctionType() const { return m_FunctionType; }
    const std::string& FunctionParam1() const { return m_FunctionParam1; }
    const std::string& FunctionParam2() const { return m_FunctionParam2; }

private:
    BlockFunType m_FunctionType = BlockFunType::None;
    std::string m_FunctionParam1;
    std::string m_FunctionParam2;
};

struct ChunkInfo {
    std::shared_ptr<ChunkBlocks> Blocks = std::make_shared<ChunkBlocks>();
};

/// Chunk id to block table, in id order.
using TerrainChunkMap = std::map<std::uint16_t, ChunkInfo>;

class ChunkDataMgr : public Data::StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    /// Reads chunk records to the end of the data. A broken record is dropped with an error and ends the read;
    /// the complete chunks before it stay.
    void Load(Data::TableReader& fs) override;
    void LoadFromServer(std::span<const std::uint8_t> bytes);
    /// Forgets the chunks; the block tables live on in the chunks that hold them.
    void Destroy() override { m_TerrainChunks.clear(); }
    TerrainChunkMap& TerrainChunks() { return m_TerrainChunks; }

    /// The file bytes of the given chunks.
    static std::vector<std::uint8_t> Encode(const TerrainChunkMap& chunks);
    /// Writes the terrain file at `path` through a temporary file renamed over it, so a failed write keeps the
    /// old file. False when writing failed.
    static bool SaveChunk(const TerrainChunkMap& chunks, const std::string& path);

private:
    /// One record after its length field; false when the data ended inside it.
    bool LoadChunk(Data::TableReader& fs);

    TerrainChunkMap m_TerrainChunks;
};

inline constexpr std::int32_t kCodeChunkLengthNull = 3011101;
inline constexpr std::int32_t kCodeSameChunkKey = 3011102;
inline constexpr std::int32_t kCodeChunkCutShort = 3011103;

}  // namespace Korvane::Qev::Logic::Terrain
