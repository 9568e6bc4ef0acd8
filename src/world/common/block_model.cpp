/*
 * Serves a model block's geometry face by face and reads the model files behind it.
 * ParseBlockBytes creates a model's cache entry and opens its file, ParseBlockModelFile walks the
 * entries, and ParseBlockModel stores each whole, valid one under its key for the definition load
 * to pick up. The geometry getters return views into a part's own arrays, not copies, and an empty
 * view when the face has no part.
 */
#include <algorithm>

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"
#include "resources/loaders/asset_loader.h"
#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::int32_t kCodeModelFileMissing = 3009301;
constexpr std::int32_t kCodeModelBadIndex = 3009302;
constexpr std::string_view kModelExtension = "bytes";
// The file's origin is the bottom centre of the cell; stored vertices are in the cell's frame.
constexpr Engine::Vec3 kCellBottomCentre{0.5f, 0, 0.5f};

// Smallest encodings, so a corrupt count fails before any loop.
constexpr std::size_t kMinEntryBytes = 2 + 1;
// The offset's three floats, then two-byte counts for vertices, UVs, triangle indices and
// materials: 20 bytes.
constexpr std::size_t kMinPartBytes = 12 + 2 * 4;

std::shared_ptr<const BlockModelData> ReadPart(Data::TableReader& fs) {
    auto part = std::make_shared<BlockModelData>();
    const Engine::Vec3 offset = fs.ReadVec3();
    // With a zero offset, a file vertex at (-0.5, 0, -0.5) lands on the cell corner (0, 0, 0).
    const Engine::Vec3 shift = offset + kCellBottomCentre;
    const std::int32_t verts = fs.ReadCount(2, 12);
    part->verts.reserve(static_cast<std::size_t>(verts));
    for (std::int32_t i = 0; i < verts && fs.Ok(); ++i) part->verts.push_back(fs.ReadVec3() + shift);
    const std::int32_t uvs = fs.ReadCount(2, 8);
    part->uvs.reserve(static_cast<std::size_t>(uvs));
    for (std::int32_t i = 0; i < uvs && fs.Ok(); ++i) {
        const float u = fs.ReadF32();
        // u is read in its own statement because the evaluation order of call arguments is
        // unspecified; with both reads inside the call, u and v could be swapped.
        part->uvs.emplace_back(u, fs.ReadF32());
    }
    const std::int32_t tris = fs.ReadCount(2, 4);
    part->tris.reserve(static_cast<std::size_t>(tris));
    for (std::int32_t i = 0; i < tris && fs.Ok(); ++i) part->tris.push_back(fs.ReadI32());
    const std::int32_t mats = fs.ReadCount(2, 2);
    for (std::int32_t i = 0; i < mats && fs.Ok(); ++i) part->mats.push_back(BlockMaterial{fs.ReadString()});
    return part;
}

/// Whether every index names one of the part's own vertices; a mesh refuses any other.
bool IndicesInRange(const BlockModelData& part) {
    // Negative indices are ruled out before the cast, which would turn them into huge sizes.
    return std::all_of(part.tris.begin(), part.tris.end(),
                       [&](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < part.verts.size(); });
}

}  // namespace

std::span<const Engine::Vec2> BlockModel::CalculateFaceUVs(BlockFace face) {
    const BlockModelData* part = Part(face);
    return part ? std::span<const Engine::Vec2>(part->uvs) : std::span<const Engine::Vec2>();
}

BlockMaterial BlockModel::GetBlockMaterial(BlockFace face) const {
    const BlockModelData* part = Part(face);
    // Just the first material of a part counts. ReadPart fills in its name alone, so the UV fields
    // stay zero.
    return part && !part->mats.empty() ? part->mats.front() : BlockMaterial::Default;
}

std::span<const Engine::Vec3> BlockModel::LocalFaceVerts(BlockFace face) {
    const BlockModelData* part = Part(face);
    return part ? std::span<const Engine::Vec3>(part->verts) : std::span<const Engine::Vec3>();
}

std::span<const std::int32_t> BlockModel::FaceTrisPattern(BlockFace face) {
    const BlockModelData* part = Part(face);
    return part ? std::span<const std::int32_t>(part->tris) : std::span<const std::int32_t>();
}

void BlockDataMgr::ParseBlockBytes(const std::string& modelName, BlockModelCache& cache) {
    if (cache.contains(modelName)) return;
    // The entry goes in before the read: ParseBlockModel looks for it, and a file that fails
    // leaves it empty, which stops a second try.
    cache.try_emplace(modelName);
    const bool read = Data::DataFiles::ReadPackaged(
        Loader::AssetBundleDir::BUNDLE_PATH_BLOCK, modelName, kModelExtension,
        [&](std::span<const std::uint8_t> bytes) { ParseBlockModelFile(bytes, modelName, cache); });
    if (!read)
        DebugEx::LogError("BlockDataMgr ParseBlockBytes ,Load block model file failed." + modelName,
                          kCodeModelFileMissing);
}

void BlockDataMgr::ParseBlockModelFile(std::span<const std::uint8_t> bytes, const std::string& modelName,
                                       BlockModelCache& cache) {
    Data::TableReader fs(bytes);
    const std::int32_t entries = fs.ReadCount(1, kMinEntryBytes);
    for (std::int32_t i = 0; i < entries && fs.Ok(); ++i) ParseBlockModel(fs, modelName, cache);
}

void BlockDataMgr::ParseBlockModel(Data::TableReader& fs, const std::string& modelName, BlockModelCache& cache) {
    const std::string key = fs.ReadString();
    const std::int32_t count = fs.ReadCount(1, kMinPartBytes);
    BlockModelParts parts;
    for (std::int32_t p = 0; p < count && fs.Ok(); ++p) parts.push_back(ReadPart(fs));
    // A part cut short is no part; the load keeps only whole entries.
    if (!fs.Ok()) return;
    // A part whose triangles name vertices it lacks spoils its entry; the entries after it still load.
    if (!std::all_of(parts.begin(), parts.end(), [](const auto& part) { return IndicesInRange(*part); })) {
        DebugEx::LogError(
            fmt::format("BlockDataMgr ParseBlockModel, index past the part's vertices :  {}, {}", modelName, key),
            kCodeModelBadIndex);
        return;
    }
    const auto model = cache.find(modelName);
    // A caller that bypasses ParseBlockBytes must create the model's cache entry first, or the
    // parts are dropped here.
    if (model == cache.end()) {
        DebugEx::LogError("BlockDataMgr ParseBlockModel, dicBlockBytes not ContainsKey :  " + modelName);
        return;
    }
    // The first entry under a key wins. The repeated one has been read in full by now, so the
    // stream already stands at the next entry.
    if (model->second.contains(key)) {
        DebugEx::LogError(fmt::format("BlockDataMgr ParseBlockModel, dicBlockBytes[strModelName] ContainsKey :  {}, {}",
                                      modelName, key));
        return;
    }
    model->second.emplace(key, std::move(parts));
}

}  // namespace Korvane::Qev::Common
