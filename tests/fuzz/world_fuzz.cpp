// Feeds arbitrary bytes to the voxel world's readers: the block definition table (whose definitions then build
// every face and mesh a sub-chunk made of them), the drop-out table and the terrain file (whose chunks are then
// written back and read again). The first byte picks the reader; the rest is the file. Broken data may only end
// in fewer records and a logged error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/log/debug_ex.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_mesher.h"

namespace {

using namespace Korvane::Qev;
using Logic::Terrain::ChunkBlocks;

/// One block manager for the whole run, emptied before each input: its dense lookup is large to make.
Common::BlockDataMgr& BlockTable() {
    static Common::BlockDataMgr s_mgr("", "");
    return s_mgr;
}

void Blocks(std::span<const std::uint8_t> bytes) {
    Common::BlockDataMgr& mgr = BlockTable();
    mgr.Destroy();
    Data::TableReader reader(bytes);
    mgr.Load(reader);
    for (const std::uint16_t id : mgr.GetAllBlock())
        for (Common::BlockBase* block : mgr.GetSubBlocks(id))
            for (int f = 0; f < 7; ++f) {
                const auto face = static_cast<Common::BlockFace>(f);
                block->LocalFaceVerts(face);
                block->FaceTrisPattern(face);
                block->CalculateFaceUVs(face);
                block->IsRenderFace(face, block);
            }
    for (const std::uint16_t id : mgr.GetAllBlock()) mgr.GetSubId(id, 9, Common::ChunkRotaion::Angle_90);
    // PENDING: BlockDataMgr::ParseBlockModel on the same bytes, for the block model files

    // A sub-chunk and its -x neighbour filled with the variants read (now and then a doubled slab, which may
    // have no halves), meshed against each other; the input's own bytes pick the variants.
    std::vector<const Common::BlockBase*> variants;
    for (const std::uint16_t id : mgr.GetAllBlock())
        for (const Common::BlockBase* block : mgr.GetSubBlocks(id)) variants.push_back(block);
    if (variants.empty()) return;
    ChunkBlocks self, left;
    for (std::size_t i = 0; i < bytes.size() && i < 512; ++i) {
        const Common::BlockBase* block = variants[bytes[i] % variants.size()];
        const auto sub = bytes[i] % 16 == 15 ? Common::BlockInfo::kDoubledSlab : block->BlockSubId();
        const Common::bVector3 cell(std::uint8_t(i % 16), std::uint8_t(i / 256 % 16), std::uint8_t(i / 16 % 16));
        (i % 5 == 0 ? left : self).Set(cell, Common::BlockInfo(block->BlockId(), sub, 0, 0));
    }
    Logic::Terrain::ChunkNeighbourhood around;
    around.ChunkId = 1;
    around.Self = &self;
    around.Left = &left;
    Logic::Terrain::ChunkMesher mesher(mgr);
    Logic::Terrain::SubChunkGeometry geometry;
    mesher.BuildSubChunk(around, 0, 4, geometry);
}

void Terrain(std::span<const std::uint8_t> bytes) {
    Logic::Terrain::ChunkDataMgr mgr("", "");
    mgr.LoadFromServer(bytes);
    const auto again = Logic::Terrain::ChunkDataMgr::Encode(mgr.TerrainChunks());
    Logic::Terrain::ChunkDataMgr copy("", "");
    copy.LoadFromServer(again);
    if (copy.TerrainChunks().size() != mgr.TerrainChunks().size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Blocks(bytes);
            break;
        case 1: {
            Common::BlockDropOutDataMgr mgr("", "");
            Data::TableReader reader(bytes);
            mgr.Load(reader);
            break;
        }
        default:
            Terrain(bytes);
            break;
    }
    Common::DebugEx::Clear();
    return 0;
}
