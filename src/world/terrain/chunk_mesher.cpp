#include "world/terrain/chunk_mesher.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

using Common::BlockBase;
using Common::BlockFace;
using Common::BlockInfo;

constexpr std::int32_t kCodeBlockNull = 2022301;

struct FaceStep {
    BlockFace face;
    int dx, dy, dz;
};
// The order faces are tried in, each with the offset of the neighbour cell it faces.
constexpr FaceStep kFaceSteps[] = {{BlockFace::Left, -1, 0, 0}, {BlockFace::Right, 1, 0, 0},
                                   {BlockFace::Down, 0, -1, 0}, {BlockFace::Up, 0, 1, 0},
                                   {BlockFace::Back, 0, 0, -1}, {BlockFace::Forward, 0, 0, 1}};

constexpr int kPad = ChunkBlocks::kXLength + 2;

/// What a padded cell means for the faces toward it: drawn (empty, or past the world's low edge), never drawn
/// (below or above the world, or in a chunk that is not loaded), a solid cube, or a block to ask.
enum PadClass : std::uint8_t { kPadDrawn, kPadHidden, kPadSolid, kPadAsk };

std::size_t PadIndex(int px, int py, int pz) { return std::size_t((py * kPad + pz) * kPad + px); }

}  // namespace

MeshKind ChooseMeshKind(const BlockBase& block, bool colliderSwitch, bool triggerSwitch) {
    const bool fake = block.IsIgnoreAmmo();
    if (block.HasColider() && colliderSwitch) return fake ? MeshKind::ColliderFake : MeshKind::Collider;
    if (block.HasTrigger() && triggerSwitch) return fake ? MeshKind::TriggerFake : MeshKind::Trigger;
    return fake ? MeshKind::CrossFake : MeshKind::Cross;
}

void MeshInfo::Clear() {
    Verts.clear();
    Uvs.clear();
    for (const auto m : Materials) Tris[static_cast<std::size_t>(m)].clear();
    Materials.clear();
    Used = false;
}

std::size_t MeshInfo::IndexCount() const {
    std::size_t n = 0;
    for (const auto m : Materials) n += Tris[static_cast<std::size_t>(m)].size();
    return n;
}

std::vector<std::int32_t>& MeshInfo::TrisOf(Common::MaterialIndex material) {
    const auto i = static_cast<std::size_t>(material);
    if (i >= Tris.size()) Tris.resize(i + 1);
    // A list is named in Materials once: two faces sharing a material append to the same sub-mesh.
    if (Tris[i].empty() && std::ranges::find(Materials, material) == Materials.end()) Materials.push_back(material);
    return Tris[i];
}

void SubChunkGeometry::Clear() {
    for (auto& m : Meshes) m.Clear();
    Models.clear();
}

const BlockBase* ChunkMesher::MainBlockOf(std::uint16_t id, std::uint8_t sub) const {
    if (sub == BlockInfo::kDoubledSlab) {
        const BlockBase* base = m_blocks.Find(id, 0);
        if (base && base->TypeId() == Common::BlockType::Slab && !base->IsFullBlock()) return base;
    }
    return m_blocks.Find(id, sub);
}

bool ChunkMesher::NeedRenderFace(const ChunkNeighbourhood& chunk, int nx, int ny, int nz, BlockFace face,
                                 const BlockBase& block) const {
    if (ny < 0 || ny >= ChunkBlocks::kYLength) return false;
    const ChunkBlocks* table = chunk.Self;
    if (nx < 0 || nx >= ChunkBlocks::kXLength || nz < 0 || nz >= ChunkBlocks::kZLength) {
        if ((nx < 0 && chunk.LeftIsSelf) || (nz < 0 && chunk.BackIsSelf)) return true;
        if (nx < 0)
            table = chunk.Left, nx += ChunkBlocks::kXLength;
        else if (nx >= ChunkBlocks::kXLength)
            table = chunk.Right, nx -= ChunkBlocks::kXLength;
        else if (nz < 0)
            table = chunk.Back, nz += ChunkBlocks::kZLength;
        else
            table = chunk.Forward, nz -= ChunkBlocks::kZLength;
        if (!table) return false;
    }
    const std::uint16_t id = table->IdAt(nx, ny, nz);
    if (id == 0) return true;
    const BlockBase* neighbour = MainBlockOf(id, table->SubAt(nx, ny, nz));
    // Most neighbours are solid cubes; their answer is fixed per face of this block.
    if (neighbour && neighbour->IsSolidCube() && block.IsCubeFamily()) return block.ShowsAgainstSolid(face);
    return block.IsRenderFace(face, neighbour);
}

void ChunkMesher::GatherNeighbourhood(const ChunkNeighbourhood& chunk, int y0, int y1) {
    const int layers = y1 - y0 + 2;
    m_padded.assign(std::size_t(layers) * kPad * kPad, nullptr);
    m_paddedClass.assign(m_padded.size(), kPadDrawn);
    m_paddedY0 = y0;
    for (int py = 0; py < layers; ++py) {
        const int y = y0 + py - 1;
        for (int pz = 0; pz < kPad; ++pz)
            for (int px = 0; px < kPad; ++px) {
                const int x = px - 1, z = pz - 1;
                const bool outX = x < 0 || x >= ChunkBlocks::kXLength, outZ = z < 0 || z >= ChunkBlocks::kZLength;
                if (outX && outZ) continue;  // corners face no block
                const std::size_t at = PadIndex(px, py, pz);
                if (y < 0 || y >= ChunkBlocks::kYLength) {
                    m_paddedClass[at] = kPadHidden;
                    continue;
                }
                const ChunkBlocks* table = chunk.Self;
                int lx = x, lz = z;
                if (outX || outZ) {
                    if ((x < 0 && chunk.LeftIsSelf) || (z < 0 && chunk.BackIsSelf)) continue;  // drawn
                    if (x < 0)
                        table = chunk.Left, lx += ChunkBlocks::kXLength;
                    else if (x >= ChunkBlocks::kXLength)
                        table = chunk.Right, lx -= ChunkBlocks::kXLength;
                    else if (z < 0)
                        table = chunk.Back, lz += ChunkBlocks::kZLength;
                    else
                        table = chunk.Forward, lz -= ChunkBlocks::kZLength;
                    if (!table) {
                        m_paddedClass[at] = kPadHidden;
                        continue;
                    }
                }
                const std::uint16_t id = table->IdAt(lx, y, lz);
                // A cell whose type has no definition draws its neighbours' faces, like an empty one.
                if (id == 0) continue;
                const BlockBase* main = MainBlockOf(id, table->SubAt(lx, y, lz));
                if (!main) continue;
                m_padded[at] = main;
                m_paddedClass[at] = main->IsSolidCube() ? kPadSolid : kPadAsk;
            }
    }
}

bool ChunkMesher::PaddedNeedRenderFace(int px, int py, int pz, BlockFace face, const BlockBase& block) const {
    const std::size_t at = PadIndex(px, py, pz);
    switch (m_paddedClass[at]) {
        case kPadDrawn:
            return true;
        case kPadHidden:
            return false;
        case kPadSolid:
            if (block.IsCubeFamily()) return block.ShowsAgainstSolid(face);
            [[fallthrough]];
        default:
            return block.IsRenderFace(face, m_padded[at]);
    }
}

void ChunkMesher::CalculateBlock(const ChunkNeighbourhood& chunk, BlockBase& block, const Engine::Vec3& p,
                                 MeshInfo& scratch) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y), z = static_cast<int>(p.z);
    const int layers = static_cast<int>(m_padded.size() / (kPad * kPad));
    const bool padded = y >= m_paddedY0 && y - m_paddedY0 + 2 < layers;
    for (const FaceStep& step : kFaceSteps) {
        const bool drawn = padded ? PaddedNeedRenderFace(x + step.dx + 1, y - m_paddedY0 + step.dy + 1, z + step.dz + 1,
                                                         step.face, block)
                                  : NeedRenderFace(chunk, x + step.dx, y + step.dy, z + step.dz, step.face, block);
        if (!drawn) continue;
        const auto verts = block.LocalFaceVerts(step.face);
        if (verts.empty()) continue;
        const Common::MaterialIndex material = block.FaceMaterialIndex(step.face);
        if (material == Common::kNoMaterial) continue;
        auto& tris = scratch.TrisOf(material);
        const auto first = static_cast<std::int32_t>(scratch.Verts.size());
        for (const std::int32_t i : block.FaceTrisPattern(step.face)) tris.push_back(i + first);
        for (const auto& v : verts) scratch.Verts.push_back(v + p);
        const auto uvs = block.CalculateFaceUVs(step.face);
        scratch.Uvs.insert(scratch.Uvs.end(), uvs.begin(), uvs.end());
    }
}

void ChunkMesher::BuildSubChunk(const ChunkNeighbourhood& chunk, int subChunkId, int subChunkHeight,
                                SubChunkGeometry& out) {
    out.Clear();
    const ChunkBlocks& table = *chunk.Self;
    const int height = subChunkHeight <= 0 ? ChunkBlocks::kYLength : subChunkHeight;
    const int y0 = subChunkId * height;
    const int y1 = std::min(y0 + height, ChunkBlocks::kYLength);
    if (y0 >= y1) return;
    GatherNeighbourhood(chunk, y0, y1);
    auto visit = [&](const bVector3& cell, std::uint16_t id, std::uint8_t sub) {
        if (cell.y < y0 || cell.y >= y1) return;
        const Engine::Vec3 p(cell);
        // A doubled slab draws both halves in its cell.
        const bool doubled = sub == BlockInfo::kDoubledSlab && MainBlockOf(id, sub) != m_blocks.Find(id, sub);
        const std::uint8_t subs[2] = {doubled ? std::uint8_t{0} : sub, 1};
        for (int k = 0; k < (doubled ? 2 : 1); ++k) {
            BlockBase* block = m_blocks.Find(id, subs[k]);
            if (!block) {
                Common::DebugEx::LogWarning(
                    fmt::format("CreateChunk warning, block can not be null,{},({}, {}, {}),{},{}", chunk.ChunkId,
                                cell.x, cell.y, cell.z, id, subs[k]),
                    kCodeBlockNull);
                continue;
            }
            if (block->MeshMode() != Common::BlockMeshMode::Triangle) {
                out.Models.push_back({cell, block});
                continue;
            }
            MeshInfo& scratch = out.Of(ChooseMeshKind(*block));
            scratch.Used = true;
            CalculateBlock(chunk, *block, p, scratch);
        }
    };
    for (int s = y0 / ChunkBlocks::kSectionHeight; s <= (y1 - 1) / ChunkBlocks::kSectionHeight; ++s)
        table.ForEachInSection(s, visit);
    // The gathered cells belong to this build only.
    m_padded.clear();
    m_paddedClass.clear();
}

}  // namespace Korvane::Qev::Logic::Terrain
