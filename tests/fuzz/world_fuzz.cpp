// Feeds arbitrary bytes to the voxel world's readers: the block definition table (whose definitions then build
// every face and mesh a sub-chunk made of them), the drop-out table and the terrain file (whose chunks are then
// written back and read again), a block model file (whose parts then give a model block its faces); and to the
// merging of a mesh's coplanar quads for its collider. The first byte picks which; the rest is the input. Broken data
// may only end in fewer records and a logged error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/log/debug_ex.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_mesher.h"
#include "world/terrain/collision_merge.h"

namespace {

using namespace Korvane::Qev;
namespace Engine = Korvane::Engine;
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

/// A mesh of up to 255 vertices on the half-block grid (a byte per coordinate, now and then a raw float) and the
/// triangles the remaining bytes name, merged for its collider.
void Collision(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return;
    const std::size_t count = bytes[0];
    std::size_t at = 1;
    std::vector<Engine::Vec3> verts;
    while (verts.size() < count && at + 3 <= bytes.size()) {
        Engine::Vec3 v;
        for (int k = 0; k < 3; ++k) v[k] = float(static_cast<std::int8_t>(bytes[at++])) * 0.5f;
        if (verts.size() % 17 == 16) v.x += 0.3f;  // off the grid
        verts.push_back(v);
    }
    if (verts.empty()) return;
    std::vector<std::uint32_t> indices;
    for (; at < bytes.size(); ++at) indices.push_back(bytes[at] % verts.size());
    Engine::Mesh mesh;
    mesh.SetVertices(verts);
    mesh.SetSubMeshCount(1);
    mesh.SetIndices(std::move(indices), 0);
    const auto merged = Logic::Terrain::MergeCoplanarQuads(mesh);
    for (const std::uint32_t i : merged.m_indices)
        if (i >= merged.m_positions.size()) __builtin_trap();
}

/// A block model file; every key's parts then serve as a model block's faces.
void Model(std::span<const std::uint8_t> bytes) {
    Common::BlockModelCache cache;
    cache.try_emplace("fuzz_model");  // as a load does before it reads a model's file
    Common::BlockDataMgr::ParseBlockModelFile(bytes, "fuzz_model", cache);
    for (const auto& [model, keys] : cache)
        for (const auto& [key, parts] : keys) {
            // Every index kept names a vertex of its own part: a mesh refuses any other.
            for (const auto& part : parts)
                for (const std::int32_t i : part->tris)
                    if (i < 0 || std::size_t(i) >= part->verts.size()) __builtin_trap();
            Common::BlockModel block(1, Common::BlockFace::Forward, Common::BlockRotation::Angle_0);
            block.SetBlockMeshes(parts);
            for (int f = 0; f < 7; ++f) {
                const auto face = static_cast<Common::BlockFace>(f);
                block.LocalFaceVerts(face);
                block.FaceTrisPattern(face);
                block.CalculateFaceUVs(face);
                block.GetBlockMaterial(face);
                block.CalculateFaceVerts(face, {1, 2, 3});
                block.CalculateFaceTris(face, 7);
            }
        }
}

/// QEV_FUZZ_SELECTOR=n keeps a run on one reader, whatever an input's first byte says.
int OnlySelector() {
    static const int s_only = [] {
        const char* text = std::getenv("QEV_FUZZ_SELECTOR");
        return text && *text ? std::atoi(text) : -1;
    }();
    return s_only;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const int selector = OnlySelector() >= 0 ? OnlySelector() : data[0] % 5;
    switch (selector) {
        case 0:
            Blocks(bytes);
            break;
        case 1: {
            Common::BlockDropOutDataMgr mgr("", "");
            Data::TableReader reader(bytes);
            mgr.Load(reader);
            break;
        }
        case 2:
            Terrain(bytes);
            break;
        case 3:
            Collision(bytes);
            break;
        default:
            Model(bytes);
            break;
    }
    Common::DebugEx::Clear();
    return 0;
}
