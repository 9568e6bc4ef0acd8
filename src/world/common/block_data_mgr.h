// The two block tables: BlockDataMgr owns every block definition, read once from the "block" table at start-up;
// BlockDropOutDataMgr owns the drop-out rows ("blockdropout"): hit points and what digging yields. Both are
// owned by the StaticData registry, which the world installs them into.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/common/shared_enums.h"
#include "resources/data/static_data_mgr_base.h"
#include "world/common/block_base.h"

namespace Korvane::Qev::Common {

/// The block model files read during one definition load: model name to model key to the parts under that key.
using BlockModelCache = std::map<std::string, std::map<std::string, BlockModelParts, std::less<>>, std::less<>>;

class BlockDataMgr : public Data::StaticDataMgrBase {
public:
    using StaticDataMgrBase::StaticDataMgrBase;

    /// Reads the named definition file from the manager's folder; a missing one is the block table's own error.
    void Load(const std::string& fileName) override;
    /// Reads the block definition file: the type records and their variants.
    void Load(Data::TableReader& fs) override;
    /// Drops every definition; the list of block ids stays.
    void Destroy() override;

    /// The definition of (id, sub id), or null with an error.
    BlockBase* GetBlock(std::uint16_t blockId, std::uint8_t subId) const;
    BlockBase* GetBlock(std::uint16_t blockId) const { return GetBlock(blockId, 0); }
    /// The hot-path lookup: null without logging.
    BlockBase* Find(std::uint16_t blockId, std::uint8_t subId) const {
        const auto& subs = m_Flat[blockId];
        return subs ? (*subs)[subId] : nullptr;
    }
    /// Every definition of the type in the order its sub ids were first registered.
    std::vector<BlockBase*> GetSubBlocks(std::uint16_t blockId) const;
    const std::vector<std::uint16_t>& GetAllBlock() const { return m_AllBlockId; }
    /// The sub id of the variant turned by `rotation` quarter turns.
    std::uint8_t GetSubId(std::uint16_t blockId, std::uint8_t subId, ChunkRotaion rotation) const;

    static std::unique_ptr<BlockBase> OccupyBlock(BlockMeshMode mode, std::uint16_t blockId, BlockType type,
                                                  BlockFace face, BlockRotation rotation);

    /// Makes sure the cache holds the model file of that name (a file that fails is not read twice in one load).
    static void ParseBlockBytes(const std::string& modelName, BlockModelCache& cache);
    /// Reads a whole model file's bytes into the cache entry of the model name.
    static void ParseBlockModelFile(std::span<const std::uint8_t> bytes, const std::string& modelName,
                                    BlockModelCache& cache);
    /// Reads one keyed entry of a model file; the stream always moves past the whole entry.
    static void ParseBlockModel(Data::TableReader& fs, const std::string& modelName, BlockModelCache& cache);

    /// The material names that face material indices refer to, in the order first met.
    const std::vector<std::string>& MaterialNames() const { return m_MaterialNames; }

private:
    struct SubBlocks {
        std::vector<std::pair<std::uint8_t, std::unique_ptr<BlockBase>>> m_ordered;
    };
    MaterialIndex IndexOfMaterial(const std::string& name);
    void Register(std::unique_ptr<BlockBase> block);

    std::unordered_map<std::uint16_t, SubBlocks> m_Blocks;
    std::vector<std::uint16_t> m_AllBlockId;
    // Dense view of m_Blocks, one slot per (id, sub id), so meshing finds a definition without hashing.
    std::vector<std::unique_ptr<std::array<BlockBase*, 256>>> m_Flat =
        std::vector<std::unique_ptr<std::array<BlockBase*, 256>>>(65536);
    std::vector<std::string> m_MaterialNames;
    std::unordered_map<std::string, MaterialIndex> m_MaterialIndex;
};

struct BlockDropOutInfo {
    std::uint16_t m_BlockId = 0;
    BlockMaterialType m_MaterialType = BlockMaterialType::Soil;
    std::int32_t m_nMaxHp = 0;
    std::string m_strBlockDisc;
    std::int32_t BlockDropId = 0;
    std::int32_t BlockDropNum = 0;

    std::uint16_t BlockId() const { return m_BlockId; }
    BlockMaterialType MaterialType() const { return m_MaterialType; }
    std::int32_t MaxHp() const { return m_nMaxHp; }
    const std::string& BlockDiscribe() const { return m_strBlockDisc; }
};

class BlockDropOutDataMgr : public Data::StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    void Load(Data::TableReader& fs) override;
    void Destroy() override { m_DropOutBlocks.clear(); }
    const BlockDropOutInfo* GetBlockDropOutInfo(std::uint16_t blockId) const;

private:
    std::unordered_map<std::uint16_t, BlockDropOutInfo> m_DropOutBlocks;
};

/// The installed block managers (through StaticData); null while the world's tables are not installed.
BlockDataMgr* Blocks();
BlockDropOutDataMgr* BlockDrops();

}  // namespace Korvane::Qev::Common
