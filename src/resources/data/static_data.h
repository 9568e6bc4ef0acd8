// The registry of the static table managers. Each manager is made on first use of its accessor and owned here
// for the run; the start-up task fills them, one table a frame. The block tables and the terrain file belong to
// the voxel world, which installs their managers through SetWorldTableFactory before start-up.
#pragma once

#include <functional>
#include <memory>

#include "engine/tasks/task.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/buff_data_mgr.h"
#include "resources/data/compound_data_mgr.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/mission_data_mgr.h"
#include "resources/data/monster_data_mgr.h"
#include "resources/data/static_data_mgr_base.h"
#include "resources/data/weapon_data_mgr.h"

namespace Korvane::Qev::Data {

enum class WorldTable : std::uint8_t { Block, BlockDropOut, Terrain };

/// Keeps a table's bytes unparsed; stands in for a world table whose manager was not installed.
class RawTableMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;
    void Load(TableReader& fs) override { m_nSize = fs.Remaining(); }
    void Destroy() override { m_nSize = 0; }
    std::size_t Size() const { return m_nSize; }

private:
    std::size_t m_nSize = 0;
};

class StaticData {
public:
    using WorldTableFactory =
        std::function<std::unique_ptr<StaticDataMgrBase>(WorldTable, std::string childDir, std::string extension)>;

    /// Installs the maker of the world's table managers; managers already made stay.
    static void SetWorldTableFactory(WorldTableFactory factory);

    static StaticDataMgrBase& MainTerrainMgr();
    static StaticDataMgrBase& BlockMgr();
    static StaticDataMgrBase& BlockDropMgr();
    static Item::ItemDataMgr& ItemMgr();
    static RoleLv::RoleLvDataMgr& RoleLvMgr();
    static Compound::CompoundDataMgr& CompoundMgr();
    static Map::MapDataMgr& MapMgr();
    static Bag::ItembagDataMgr& BagMgr();
    static Equipment::EquipmentDataMgr& EquipmentMgr();
    static Ammunition::AmmunitionDataMgr& AmmunitionMgr();
    static GmCmd::GmCmdDataMgr& GmCmdMgr();
    static Weather::CloudDataMgr& CloudMgr();
    static Animation::Player::PlayerAniDataMgr& PlayerAniDataMgr();
    static Buff::BuffDataMgr& BuffMgr();
    static Food::FoodDataMgr& FoodMgr();
    static Monster::MonsterDataMgr& MonsterMgr();
    static CreateRole::CreateRoleDataMgr& RoleDataMgr();
    static CreateRole::RandomNameDataMgr& RandomNameMgr();
    static Guide::GuideDataMgr& GuideDataMgr();
    static Monster::MonsterSkillDataMgr& MonsterSkillDataMgr();
    static Bag::StorageboxDataMgr& StorageboxMgr();
    static Adventure::AdventureDataMgr& AdventureMgr();
    static AmmoSpeedDataMgr& AmmoSpeedMgr();
    static Mission::MissionDataMgr& MissionDataMgr();
    static WeaponCultivate::WeaponDataMgr& WeaponDataMgr();
    static Skill::SkillDataMgr& SkillDataMgr();
    static Buff::RoleAttributeDataMgr& RoleAttributeMgr();

    /// Loads the 26 start-up tables, one a step, pausing a frame after each but the last.
    static Engine::Task<> LoadStaticData();
    static void LoadSystemTips();
    /// Loads the two chat word lists once; later calls do nothing.
    static void LoadChatDeny();
    static bool DenyLoaded();

    /// Drops every manager and the word-list flag (tests start from a clean registry).
    static void ResetForTests();
};

}  // namespace Korvane::Qev::Data
