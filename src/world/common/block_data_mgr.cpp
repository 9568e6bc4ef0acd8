/*
 * Turns packaged table bytes into block definitions and drop-out rows, and answers lookups on
 * them. A definition load goes from file to type record to variant: OccupyBlock picks the class,
 * the record's shared fields are set, a switch on mesh mode attaches materials or models, and
 * Register files the result. m_Blocks owns the definitions while m_Flat holds bare pointers to
 * them, so the two must change together. Face materials are kept as indices into one name list
 * shared by the whole table. The free functions at the end fetch the installed managers from the
 * StaticData registry.
 */
#include "world/common/block_data_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::int32_t kCodeFileMissing = 3008801;
constexpr std::int32_t kCodeNoClass = 2008806;
constexpr std::int32_t kCodeModelNameEmpty = 1008802;
constexpr std::int32_t kCodeSpecialNameEmpty = 1008803;
constexpr std::int32_t kCodeUnknownMeshMode = 3008804;
constexpr std::int32_t kCodeSameBlock = 2008805;
constexpr std::int32_t kCodeGetSubBlock = 3008807;
constexpr std::int32_t kCodeGetBlock = 3008808;
constexpr std::int32_t kCodeUnknownBaseType = 3008809;
constexpr std::int32_t kCodeUnknownModelType = 3008810;
constexpr std::int32_t kCodeGetSubId = 3008811;
constexpr std::int32_t kCodeSameDropRow = 1008902;

// Smallest encodings, so a corrupt count fails before any loop.
constexpr std::size_t kMinTypeRecordBytes = 2 + 1 + 1 + 2 + 2 + 1 + 7 + 1 + 3 * 14 + 4;
constexpr std::size_t kVariantBytes = 3;
// Block id 2, material type 1, hit points 4, the length of an empty string 2, drop id and drop
// number 4 each: 17 bytes.
constexpr std::size_t kMinDropRowBytes = 2 + 1 + 4 + 2 + 4 + 4;

struct MaterialRecord {
    std::string name;
    float w = 0, cx = 0, cy = 0;
};

MaterialRecord ReadMaterial(Data::TableReader& fs) {
    MaterialRecord m;
    m.name = fs.ReadString();
    m.w = fs.ReadF32();
    m.cx = fs.ReadF32();
    m.cy = fs.ReadF32();
    return m;
}

// The table counts the corner in squares of width w; this scales it to UV units. With w 0.25, cx 3
// and cy 1 the corner is (0.75, 0.25).
BlockMaterial ToMaterial(const MaterialRecord& m) { return {m.name, m.w, m.w * m.cx, m.w * m.cy, {}}; }

std::string LowerFaceName(BlockFace face) {
    std::string name = ToString(face);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

}  // namespace

// The mode picks the family, the type the class within it. Load casts both straight from file
// bytes, so values outside the enums can arrive: a type with no class in the family is logged and
// falls back to the plain class, while an unknown mode gives null. CrossPic has a class only in
// Model mode, Stair and Liquid only in Triangle mode, and Special ignores the type.
std::unique_ptr<BlockBase> BlockDataMgr::OccupyBlock(BlockMeshMode mode, std::uint16_t id, BlockType type,
                                                     BlockFace face, BlockRotation rotation) {
    switch (mode) {
        case BlockMeshMode::Triangle:
            switch (type) {
                case BlockType::Normal:
                    return std::make_unique<BlockNormal>(id, face, rotation);
                case BlockType::Slab:
                    return std::make_unique<BlockSlab>(id, face, rotation);
                case BlockType::Stair:
                    return std::make_unique<BlockStair>(id, face, rotation);
                case BlockType::Liquid:
                    return std::make_unique<BlockLiquid>(id, face, rotation);
                default:
                    DebugEx::LogError(fmt::format("Unknown base block type,{}", type), kCodeUnknownBaseType);
                    return std::make_unique<BlockNormal>(id, face, rotation);
            }
        case BlockMeshMode::Model:
            switch (type) {
                case BlockType::Normal:
                    return std::make_unique<BlockModel>(id, face, rotation);
                case BlockType::Slab:
                    return std::make_unique<BlockModelSlab>(id, face, rotation);
                case BlockType::CrossPic:
                    return std::make_unique<BlockModelCross>(id, face, rotation);
                default:
                    DebugEx::LogError(fmt::format("Unknown model block type,{}", type), kCodeUnknownModelType);
                    return std::make_unique<BlockModel>(id, face, rotation);
            }
        case BlockMeshMode::Special:
            return std::make_unique<BlockSpecial>(id, face, rotation);
    }
    return nullptr;
}

// An index is the name's position in m_MaterialNames, so the list and the map must grow together.
// With two names stored, a new one gets 2, and asking for it again returns 2 without adding
// anything.
MaterialIndex BlockDataMgr::IndexOfMaterial(const std::string& name) {
    if (name.empty()) return kNoMaterial;
    const auto [it, added] = m_MaterialIndex.try_emplace(name, static_cast<MaterialIndex>(m_MaterialNames.size()));
    if (added) m_MaterialNames.push_back(name);
    return it->second;
}

void BlockDataMgr::Load(const std::string& fileName) {
    const bool read =
        Data::DataFiles::ReadPackaged(ChildDir(), fileName, Extension(), [&](std::span<const std::uint8_t> bytes) {
            if (bytes.empty()) return;
            Data::TableReader fs(bytes);
            Load(fs);
            if (!fs.Ok())
                DebugEx::LogError(fmt::format("BlockDataMgr Load, table {} is cut short; the types before byte {} "
                                              "are kept",
                                              fileName, fs.Position()),
                                  Data::kCodeTableCutShort);
        });
    if (!read) DebugEx::LogError("Load file failed." + fileName, kCodeFileMissing);
}

void BlockDataMgr::Load(Data::TableReader& fs) {
    // Each model file is read once per load; the cache goes with the load.
    BlockModelCache models;
    // The smallest record is 63 bytes: 17 for the fixed fields and empty strings, 42 for three
    // materials and 4 for the variant count.
    const std::int32_t types = fs.ReadCount(2, kMinTypeRecordBytes);
    for (std::int32_t t = 0; t < types && fs.Ok(); ++t) {
        const std::uint16_t id = fs.ReadU16();
        const auto mode = static_cast<BlockMeshMode>(fs.ReadU8());
        const auto type = static_cast<BlockType>(fs.ReadU8());
        const std::string modelName = fs.ReadString();
        const std::string blockName = fs.ReadString();
        const auto renderType = static_cast<BlockRenderType>(fs.ReadU8());
        const bool blockingLight = fs.ReadBool(), fullBlock = fs.ReadBool(), ignoreAmmo = fs.ReadBool();
        const bool collider = fs.ReadBool(), trigger = fs.ReadBool(), canBuild = fs.ReadBool();
        const bool canClimb = fs.ReadBool();
        const auto buildType = static_cast<BlockBuildType>(fs.ReadU8());
        // Declarators in one declaration are evaluated left to right, so the file order is top,
        // bottom, side. The same holds for the flags above.
        const MaterialRecord top = ReadMaterial(fs), bottom = ReadMaterial(fs), side = ReadMaterial(fs);
        const std::int32_t variants = fs.ReadCount(4, kVariantBytes);
        for (std::int32_t v = 0; v < variants && fs.Ok(); ++v) {
            const std::uint8_t subId = fs.ReadU8();
            const auto face = static_cast<BlockFace>(fs.ReadU8());
            const auto rotation = static_cast<BlockRotation>(fs.ReadU8());
            // Keeps a half-read variant from being registered.
            if (!fs.Ok()) break;
            auto block = OccupyBlock(mode, id, type, face, rotation);
            if (!block) {
                DebugEx::LogWarning(fmt::format("Load block data warning, can not find block,{}", id), kCodeNoClass);
                // The variant's three bytes are already consumed, so the next one still lines up.
                continue;
            }
            block->SetBlockSubId(subId);
            block->SetBlockName(blockName);
            block->SetRenderType(renderType);
            block->SetIsBlockingLight(blockingLight);
            block->SetIsFullBlock(fullBlock);
            block->SetIsIgnoreAmmo(ignoreAmmo);
            block->SetHasColider(collider);
            block->SetHasTrigger(trigger);
            block->SetCanBeBuild(canBuild);
            block->SetCanClimb(canClimb);
            block->SetBuildType(buildType);
            block->SetBlockBounds();
            switch (block->MeshMode()) {
                case BlockMeshMode::Triangle: {
                    const BlockMaterial up = ToMaterial(top);
                    // A record may name just the top: an unnamed bottom or side takes the top's
                    // whole square, so one material can cover all six faces.
                    const BlockMaterial down = bottom.name.empty() ? up : ToMaterial(bottom);
                    const BlockMaterial sides = side.name.empty() ? up : ToMaterial(side);
                    // The cast relies on every class made in Triangle mode deriving from
                    // BlockNormal.
                    auto& normal = static_cast<BlockNormal&>(*block);
                    normal.SetBlockMaterials(up, down, sides, sides, sides, sides);
                    for (int f = 0; f < kBlockFaceCount; ++f) {
                        const auto face = static_cast<BlockFace>(f);
                        const BlockMaterial m = normal.GetBlockMaterial(face);
                        normal.SetFaceMaterialIndex(face, m.IsDefault() ? kNoMaterial : IndexOfMaterial(m.MatName));
                    }
                    break;
                }
                case BlockMeshMode::Model:
                    if (modelName.empty())
                        DebugEx::Log(fmt::format("BlockDataMgr LoadBlocks, BlockMeshMode.Model, modelName can not be "
                                                 "null ,{}",
                                                 id),
                                     kCodeModelNameEmpty);
                    // Builds the key to look for in the model file: model chair, face Down and
                    // rotation value 1 give chair_down90. The case must match the file's keys.
                    block->SetModelName(
                        fmt::format("{}_{}{}", modelName, LowerFaceName(face), static_cast<int>(rotation) * 90));
                    if (!modelName.empty()) ParseBlockBytes(modelName, models);
                    // For an empty model name the subscript adds an empty entry, so nothing is
                    // found. A block whose key is missing is given no meshes but is still
                    // registered.
                    if (const auto& keys = models[modelName]; keys.contains(block->ModelName())) {
                        auto& model = static_cast<BlockModel&>(*block);
                        // The meshes must be set before the loop, since GetBlockMaterial reads a
                        // face's material from its part.
                        model.SetBlockMeshes(keys.find(block->ModelName())->second);
                        for (int f = 0; f < kBlockFaceCount; ++f) {
                            const auto face = static_cast<BlockFace>(f);
                            const BlockMaterial m = model.GetBlockMaterial(face);
                            model.SetFaceMaterialIndex(face, m.IsDefault() ? kNoMaterial : IndexOfMaterial(m.MatName));
                        }
                    }
                    break;
                case BlockMeshMode::Special:
                    if (modelName.empty())
                        DebugEx::Log(fmt::format("BlockDataMgr LoadBlocks, BlockMeshMode.Special, modelName can not be "
                                                 "null ,{}",
                                                 id),
                                     kCodeSpecialNameEmpty);
                    // Special blocks use the same key suffix for every face and rotation, and no
                    // model file is parsed for them here.
                    block->SetModelName(modelName + "_down0");
                    break;
                default:
                    DebugEx::LogError(fmt::format("Load block warning, unknown block mesh mode{},{}", id, subId),
                                      kCodeUnknownMeshMode);
                    break;
            }
            block->PrepareCulling();
            Register(std::move(block));
        }
    }
}

// Takes ownership and updates m_Blocks, m_AllBlockId and m_Flat together. A repeated (id, sub id)
// takes the earlier definition's place in the order and frees it, so pointers to the old one stop
// being valid.
void BlockDataMgr::Register(std::unique_ptr<BlockBase> block) {
    const std::uint16_t id = block->BlockId();
    const std::uint8_t sub = block->BlockSubId();
    auto [it, added] = m_Blocks.try_emplace(id);
    // After Destroy an id is new to m_Blocks yet still listed, so the list is searched too;
    // otherwise a reload would list it twice.
    if (added && std::ranges::find(m_AllBlockId, id) == m_AllBlockId.end()) m_AllBlockId.push_back(id);
    auto& flat = m_Flat[id];
    // make_unique value-initialises the array, so sub ids that were not registered read as null.
    if (!flat) flat = std::make_unique<std::array<BlockBase*, 256>>();
    BlockBase* raw = block.get();
    auto& ordered = it->second.m_ordered;
    const auto same = std::ranges::find(ordered, sub, [](const auto& e) { return e.first; });
    if (same != ordered.end()) {
        DebugEx::LogWarning(fmt::format("Load block warning, same block is appairing,{}_{}", id, sub), kCodeSameBlock);
        same->second = std::move(block);
    } else {
        ordered.emplace_back(sub, std::move(block));
    }
    (*flat)[sub] = raw;
}

void BlockDataMgr::Destroy() {
    m_Blocks.clear();
    // The slots are reset rather than the vector cleared, because lookups index it by any 16-bit
    // id without a range check and need all 65536 slots.
    for (auto& f : m_Flat) f.reset();
    // The ids stay listed; the material indices went with the definitions that held them.
    m_MaterialNames.clear();
    m_MaterialIndex.clear();
}

// The two error codes tell a type with no definitions from a type that lacks just this sub id.
BlockBase* BlockDataMgr::GetBlock(std::uint16_t blockId, std::uint8_t subId) const {
    if (!m_Flat[blockId]) {
        DebugEx::LogError(fmt::format("Get block failed, typeId={},{}", blockId, subId), kCodeGetBlock);
        return nullptr;
    }
    BlockBase* block = (*m_Flat[blockId])[subId];
    if (!block) DebugEx::LogError(fmt::format("Get sub block failed, typeId={},{}", blockId, subId), kCodeGetSubBlock);
    return block;
}

std::vector<BlockBase*> BlockDataMgr::GetSubBlocks(std::uint16_t blockId) const {
    std::vector<BlockBase*> list;
    if (const auto it = m_Blocks.find(blockId); it != m_Blocks.end())
        for (const auto& [sub, block] : it->second.m_ordered) list.push_back(block.get());
    return list;
}

// Sub ids form rings of four, and a turn moves along the ring by the quarter-turn count. If the
// target is not defined, the fallbacks are, in order: the opposite ring position, the first id of
// that position's group of four, the first id of the original's group, and last 0, which is
// returned without a check.
std::uint8_t BlockDataMgr::GetSubId(std::uint16_t blockId, std::uint8_t subId, ChunkRotaion rotation) const {
    if (rotation == ChunkRotaion::Angle_0) return subId;
    if (!m_Flat[blockId]) {
        DebugEx::LogError(fmt::format("Get block id failed, typeId={},{}", blockId, subId), kCodeGetSubId);
        return subId;
    }
    auto defined = [&](int s) { return s >= 0 && s < 256 && Find(blockId, static_cast<std::uint8_t>(s)); };
    const int s = subId;
    std::array<int, 4> ring;
    // Below 8 the ring is the id's own group of four: 5 sits in 4, 5, 6, 7, and one turn gives 6.
    // From 8 on it steps across groups and keeps the remainder: 9 gives 9, 17, 13, 21, so one turn
    // leads to 17 and two to 13.
    if (s < 8)
        ring = {(s & ~3) + 0, (s & ~3) + 1, (s & ~3) + 2, (s & ~3) + 3};
    else
        ring = {8 + s % 4, 16 + s % 4, 12 + s % 4, 20 + s % 4};
    const auto at = std::ranges::find(ring, s);
    int pos = at == ring.end() ? -1 : static_cast<int>(at - ring.begin());
    pos += static_cast<int>(rotation);
    // A quarter-turn count past Angle_270 (a corrupt value) goes on round the ring instead of off its end.
    while (pos >= 4) pos -= 4;
    const int found = pos >= 0 ? ring[pos] : s;
    if (defined(found)) return static_cast<std::uint8_t>(found);
    // Two places on is the half-turn partner: in the ring of 9, a missing 17 at position 1 falls
    // back to 21 at position 3.
    const int other = ring[pos + 2 < 4 ? pos + 2 : pos - 2];
    if (defined(other)) return static_cast<std::uint8_t>(other);
    if (defined(other & ~3)) return static_cast<std::uint8_t>(other & ~3);
    if (defined(s & ~3)) return static_cast<std::uint8_t>(s & ~3);
    return 0;
}

// Unlike block definitions, the first row for an id wins; a later one is logged and dropped. A row
// cut short is not stored.
void BlockDropOutDataMgr::Load(Data::TableReader& fs) {
    const std::int32_t rows = fs.ReadCount(2, kMinDropRowBytes);
    for (std::int32_t i = 0; i < rows && fs.Ok(); ++i) {
        BlockDropOutInfo row;
        row.m_BlockId = fs.ReadU16();
        row.m_MaterialType = static_cast<BlockMaterialType>(fs.ReadU8());
        row.m_nMaxHp = fs.ReadI32();
        row.m_strBlockDisc = fs.ReadString();
        row.BlockDropId = fs.ReadI32();
        row.BlockDropNum = fs.ReadI32();
        if (!fs.Ok()) break;
        if (!m_DropOutBlocks.try_emplace(row.m_BlockId, row).second)
            DebugEx::Log(fmt::format("BlockDropOutDataMgr Load has appeared the same blockId, {}", row.m_BlockId),
                         kCodeSameDropRow);
    }
}

// Null means the block has no row. The pointer survives further inserts, since unordered_map does
// not move its elements, but not Destroy.
const BlockDropOutInfo* BlockDropOutDataMgr::GetBlockDropOutInfo(std::uint16_t blockId) const {
    const auto it = m_DropOutBlocks.find(blockId);
    return it == m_DropOutBlocks.end() ? nullptr : &it->second;
}

// The pointer form of dynamic_cast gives null instead of throwing when the registry holds some
// other manager class, so callers have to check.
BlockDataMgr* Blocks() { return dynamic_cast<BlockDataMgr*>(&Data::StaticData::BlockMgr()); }
BlockDropOutDataMgr* BlockDrops() { return dynamic_cast<BlockDropOutDataMgr*>(&Data::StaticData::BlockDropMgr()); }

}  // namespace Korvane::Qev::Common
