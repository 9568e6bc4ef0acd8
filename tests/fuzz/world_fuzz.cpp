// Feeds arbitrary bytes to the voxel world's readers: the block definition table (whose definitions then build
// every face), the drop-out table and the terrain file (whose chunks are then written back and read again). The
// first byte picks the reader; the rest is the file. Broken data may only end in fewer records and a logged error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/log/debug_ex.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_data_mgr.h"

namespace {

using namespace Korvane::Qev;

void Blocks(std::span<const std::uint8_t> bytes) {
    Common::BlockDataMgr mgr("", "");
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
