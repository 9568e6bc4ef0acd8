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
/// (below or above the world, or in a chunk that is not loaded), a solid cube, or a block to ask. Solid is a bit
/// of its own, so six classes ANDed together give kPadSolid only when all six are.
enum PadClass : std::uint8_t { kPadDrawn = 0, kPadHidden = 1, kPadSolid = 2, kPadAsk = 4 };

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

void ChunkMesher::GatherRow(const std::uint16_t* ids, const std::uint8_t* subs, int stride, int count, std::size_t at,
                            int padStep) {
    // Runs of one block are the rule in terrain, so the last lookup is kept.
    std::uint16_t lastId = 0;
    std::uint8_t lastSub = 0;
    const BlockBase* lastMain = nullptr;
    for (int i = 0; i < count; ++i, at += std::size_t(padStep)) {
        const std::uint16_t id = ids[i * stride];
        // A cell whose type has no definition draws its neighbours' faces, like an empty one.
        if (id == 0) continue;
        const std::uint8_t sub = subs[i * stride];
        if (id != lastId || sub != lastSub || !lastMain) {
            lastId = id, lastSub = sub;
            lastMain = MainBlockOf(id, sub);
        }
        if (!lastMain) continue;
        m_padded[at] = lastMain;
        m_paddedClass[at] = lastMain->IsSolidCube() ? kPadSolid : kPadAsk;
    }
}

void ChunkMesher::GatherNeighbourhood(const ChunkNeighbourhood& chunk, int y0, int y1) {
    constexpr int X = ChunkBlocks::kXLength, Z = ChunkBlocks::kZLength, H = ChunkBlocks::kSectionHeight;
    const int layers = y1 - y0 + 2;
    m_padded.assign(std::size_t(layers) * kPad * kPad, nullptr);
    m_paddedClass.assign(m_padded.size(), kPadDrawn);
    m_paddedY0 = y0;
    m_paddedLayers = layers;
    m_cells.clear();
    auto fill = [&](std::size_t at, int count, int padStep, std::uint8_t cls) {
        for (int i = 0; i < count; ++i, at += std::size_t(padStep)) m_paddedClass[at] = cls;
    };
    for (int py = 0; py < layers; ++py) {
        const int y = y0 + py - 1;
        if (y < 0 || y >= ChunkBlocks::kYLength) {
            // Below or above the world: never drawn.
            std::fill_n(m_paddedClass.begin() + std::ptrdiff_t(PadIndex(0, py, 0)), kPad * kPad, kPadHidden);
            continue;
        }
        const int section = y / H;
        const int layer = (y % H) * X * Z;
        const bool inside = py > 0 && py < layers - 1;
        // The chunk's own layer.
        if (const std::uint16_t* ids = chunk.Self->SectionIds(section)) {
            const std::uint8_t* subs = chunk.Self->SectionSubs(section);
            for (int z = 0; z < Z; ++z) {
                const int row = layer + z * X;
                GatherRow(ids + row, subs + row, 1, X, PadIndex(1, py, z + 1), 1);
                if (!inside) continue;
                for (int x = 0; x < X; ++x)
                    if (ids[row + x] != 0)
                        m_cells.push_back(
                            {bVector3(std::uint8_t(x), std::uint8_t(y), std::uint8_t(z)), ids[row + x], subs[row + x]});
            }
        }
        // The ring: one row of each side neighbour. Past the world's low x or z edge faces are drawn (the
        // class stays kPadDrawn); toward a chunk that is not loaded they are not.
        struct Side {
            const ChunkBlocks* table;
            bool self;
            int from;        // first cell in the neighbour's layer
            int stride;      // along the ring row
            std::size_t at;  // first padded cell
            int padStep;
        };
        const Side sides[4] = {
            {chunk.Left, chunk.LeftIsSelf, layer + (X - 1), X, PadIndex(0, py, 1), kPad},
            {chunk.Right, false, layer, X, PadIndex(kPad - 1, py, 1), kPad},
            {chunk.Back, chunk.BackIsSelf, layer + (Z - 1) * X, 1, PadIndex(1, py, 0), 1},
            {chunk.Forward, false, layer, 1, PadIndex(1, py, kPad - 1), 1},
        };
        for (const Side& side : sides) {
            if (side.self) continue;
            if (!side.table) {
                fill(side.at, X, side.padStep, kPadHidden);
                continue;
            }
            if (const std::uint16_t* ids = side.table->SectionIds(section))
                GatherRow(ids + side.from, side.table->SectionSubs(section) + side.from, side.stride, X, side.at,
                          side.padStep);
        }
    }
}

bool ChunkMesher::PaddedNeedRenderFace(std::size_t at, BlockFace face, const BlockBase& block) const {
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

bool ChunkMesher::Buried(std::size_t at) const {
    constexpr std::ptrdiff_t kLayer = kPad * kPad;
    const std::uint8_t* cls = m_paddedClass.data() + at;
    return (cls[-1] & cls[1] & cls[-kLayer] & cls[kLayer] & cls[-kPad] & cls[kPad]) == kPadSolid;
}

void ChunkMesher::AddFaces(BlockBase& block, const Engine::Vec3& p, std::size_t at, MeshInfo& scratch) const {
    // Offsets of the six neighbours in the padded cells, in the order faces are tried.
    constexpr std::ptrdiff_t kLayer = kPad * kPad;
    constexpr std::ptrdiff_t kStep[6] = {-1, 1, -kLayer, kLayer, -kPad, kPad};
    // A solid cube buried among solid cubes, the common case under the surface, shows nothing.
    if (block.IsSolidCube() && Buried(at)) return;
    for (int f = 0; f < 6; ++f) {
        const BlockFace face = kFaceSteps[f].face;
        if (!PaddedNeedRenderFace(std::size_t(std::ptrdiff_t(at) + kStep[f]), face, block)) continue;
        const auto verts = block.LocalFaceVerts(face);
        if (verts.empty()) continue;
        const Common::MaterialIndex material = block.FaceMaterialIndex(face);
        if (material == Common::kNoMaterial) continue;
        auto& tris = scratch.TrisOf(material);
        const auto first = static_cast<std::int32_t>(scratch.Verts.size());
        for (const std::int32_t i : block.FaceTrisPattern(face)) tris.push_back(i + first);
        for (const auto& v : verts) scratch.Verts.push_back(v + p);
        const auto uvs = block.CalculateFaceUVs(face);
        scratch.Uvs.insert(scratch.Uvs.end(), uvs.begin(), uvs.end());
    }
}

void ChunkMesher::CalculateBlock(const ChunkNeighbourhood& chunk, BlockBase& block, const Engine::Vec3& p,
                                 MeshInfo& scratch) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y), z = static_cast<int>(p.z);
    if (y >= m_paddedY0 && y - m_paddedY0 + 2 < m_paddedLayers) {
        AddFaces(block, p, PadIndex(x + 1, y - m_paddedY0 + 1, z + 1), scratch);
        return;
    }
    for (const FaceStep& step : kFaceSteps) {
        if (!NeedRenderFace(chunk, x + step.dx, y + step.dy, z + step.dz, step.face, block)) continue;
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

void ChunkMesher::Begin(const ChunkNeighbourhood& chunk, int subChunkId, int subChunkHeight, SubChunkGeometry& out) {
    out.Clear();
    m_chunk = &chunk;
    m_out = &out;
    m_last = {};
    m_lastBuried = nullptr;
    m_cells.clear();
    const int height = subChunkHeight <= 0 ? ChunkBlocks::kYLength : subChunkHeight;
    const int y0 = subChunkId * height;
    const int y1 = std::min(y0 + height, ChunkBlocks::kYLength);
    if (y0 >= y1) return;
    GatherNeighbourhood(chunk, y0, y1);
}

void ChunkMesher::Resolve(std::uint16_t id, std::uint8_t sub) {
    m_last.Id = id, m_last.Sub = sub;
    // A doubled slab draws both halves in its cell.
    const bool doubled = sub == BlockInfo::kDoubledSlab && MainBlockOf(id, sub) != m_blocks.Find(id, sub);
    m_last.Count = doubled ? 2 : 1;
    m_last.Subs[0] = doubled ? std::uint8_t{0} : sub;
    m_last.Subs[1] = 1;
    for (int k = 0; k < m_last.Count; ++k) {
        BlockBase* block = m_blocks.Find(id, m_last.Subs[k]);
        m_last.Blocks[k] = block;
        m_last.Triangle[k] = block && block->MeshMode() == Common::BlockMeshMode::Triangle;
        if (block) m_last.Kind[k] = ChooseMeshKind(*block, m_chunk->ColliderSwitch, m_chunk->TriggerSwitch);
    }
}

void ChunkMesher::MeshCell(std::size_t index) {
    const GatheredCell& c = m_cells[index];
    const std::size_t at = PadIndex(c.Cell.x + 1, c.Cell.y - m_paddedY0 + 1, c.Cell.z + 1);
    // A solid cube buried among solid cubes only marks its mesh kind as in use.
    if (m_paddedClass[at] == kPadSolid && Buried(at)) {
        const BlockBase* block = m_padded[at];
        if (block != m_lastBuried) {
            m_lastBuried = block;
            m_lastBuriedKind = ChooseMeshKind(*block, m_chunk->ColliderSwitch, m_chunk->TriggerSwitch);
        }
        m_out->Of(m_lastBuriedKind).Used = true;
        return;
    }
    if (c.Id != m_last.Id || c.Sub != m_last.Sub || m_last.Count == 0) Resolve(c.Id, c.Sub);
    for (int k = 0; k < m_last.Count; ++k) {
        BlockBase* block = m_last.Blocks[k];
        if (!block) {
            Common::DebugEx::LogWarning(
                fmt::format("CreateChunk warning, block can not be null,{},({}, {}, {}),{},{}", m_chunk->ChunkId,
                            c.Cell.x, c.Cell.y, c.Cell.z, c.Id, m_last.Subs[k]),
                kCodeBlockNull);
            continue;
        }
        if (!m_last.Triangle[k]) {
            m_out->Models.push_back({c.Cell, block});
            continue;
        }
        MeshInfo& scratch = m_out->Of(m_last.Kind[k]);
        scratch.Used = true;
        AddFaces(*block, Engine::Vec3(c.Cell), at, scratch);
    }
}

void ChunkMesher::End() {
    // The gathered cells belong to this build only.
    m_cells.clear();
    m_padded.clear();
    m_paddedClass.clear();
    m_paddedLayers = 0;
    m_chunk = nullptr;
    m_out = nullptr;
}

void ChunkMesher::BuildSubChunk(const ChunkNeighbourhood& chunk, int subChunkId, int subChunkHeight,
                                SubChunkGeometry& out) {
    Begin(chunk, subChunkId, subChunkHeight, out);
    for (std::size_t i = 0; i < m_cells.size(); ++i) MeshCell(i);
    End();
}

}  // namespace Korvane::Qev::Logic::Terrain
