/*
 * Owns the static table managers in one registry and fills them at start-up. An accessor makes its
 * manager on first use, through Made for the ordinary tables or MadeWorld for the three world
 * tables, but does not load it. LoadStaticData walks kSteps, calling each accessor and then Load
 * with the table's name, so a manager used before its step has run exists without having been
 * filled from here. The world factory must be installed before the first world accessor runs,
 * because a filled slot is not replaced.
 */
#include "resources/data/static_data.h"

#include <array>
#include <string_view>

#include "resources/data/chat_deny_mgr.h"
#include "resources/data/data_files.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::Data {
namespace {

constexpr std::string_view kTableExtension = "bytes";
constexpr std::string_view kTerrainExtension = "tmd";

// The first three slots hold the base type because their concrete managers come from the world
// factory. The others are made here and keep their own types.
struct Registry {
    StaticData::WorldTableFactory m_worldFactory;
    std::unique_ptr<StaticDataMgrBase> s_ChunkDataMgr;
    std::unique_ptr<StaticDataMgrBase> s_BlockDataMgr;
    std::unique_ptr<StaticDataMgrBase> s_BlockDropDataMgr;
    std::unique_ptr<Item::ItemDataMgr> s_ItemDataMgr;
    std::unique_ptr<RoleLv::RoleLvDataMgr> s_RoleLvMgr;
    std::unique_ptr<Compound::CompoundDataMgr> s_CompoundDataMgr;
    std::unique_ptr<Map::MapDataMgr> s_MapDataMgr;
    std::unique_ptr<Bag::ItembagDataMgr> s_BagDataMgr;
    std::unique_ptr<Equipment::EquipmentDataMgr> s_EquipmentDataMgr;
    std::unique_ptr<Ammunition::AmmunitionDataMgr> m_AmmunitionDataMgr;
    std::unique_ptr<GmCmd::GmCmdDataMgr> s_GmCmdDataMgr;
    std::unique_ptr<Weather::CloudDataMgr> s_CloudDataMgr;
    std::unique_ptr<Animation::Player::PlayerAniDataMgr> s_PlayerAniDataMgr;
    std::unique_ptr<Buff::BuffDataMgr> s_BuffDataMgr;
    std::unique_ptr<Food::FoodDataMgr> s_FoodDataMgr;
    std::unique_ptr<Monster::MonsterDataMgr> s_MonsterDataMgr;
    std::unique_ptr<CreateRole::CreateRoleDataMgr> s_CreateRoleDataMgr;
    std::unique_ptr<CreateRole::RandomNameDataMgr> s_RandomNameDataMgr;
    std::unique_ptr<Guide::GuideDataMgr> s_GuideDataMgr;
    std::unique_ptr<Monster::MonsterSkillDataMgr> m_MonsterSkillDataMgr;
    std::unique_ptr<Bag::StorageboxDataMgr> m_StorageboxDataMgr;
    std::unique_ptr<Adventure::AdventureDataMgr> m_AdventureDataMgr;
    std::unique_ptr<AmmoSpeedDataMgr> m_AmmoSpeedDataMgr;
    std::unique_ptr<Mission::MissionDataMgr> m_MissionMgr;
    std::unique_ptr<WeaponCultivate::WeaponDataMgr> m_WeaponMgr;
    std::unique_ptr<Skill::SkillDataMgr> m_SkillMgr;
    std::unique_ptr<Buff::RoleAttributeDataMgr> m_RoleAttributeMgr;
    bool DenyLoaded = false;
};

// The function-local static is built on the first call, so accessors work even when called during
// the start-up of other static objects.
Registry& Reg() {
    static Registry s_registry;
    return s_registry;
}

// Passes only the folder and extension, since the table name comes later with Load. The returned
// reference stays good until ResetForTests drops the manager.
template <class T>
T& Made(std::unique_ptr<T>& slot) {
    if (!slot)
        slot = std::make_unique<T>(std::string(AssetBundleDir::BUNDLE_PATH_STATIC_DATA), std::string(kTableExtension));
    return *slot;
}

StaticDataMgrBase& MadeWorld(std::unique_ptr<StaticDataMgrBase>& slot, WorldTable table, std::string_view dir,
                             std::string_view extension) {
    // A factory that returns null leaves the slot empty, so the fallback below covers that case as
    // well as a factory that was not installed. Whichever manager is made first stays, even if a
    // factory arrives later.
    if (!slot && Reg().m_worldFactory) slot = Reg().m_worldFactory(table, std::string(dir), std::string(extension));
    // Without the world's managers (tools and tests of lower layers) the table is kept as raw bytes.
    if (!slot) slot = std::make_unique<RawTableMgr>(std::string(dir), std::string(extension));
    return *slot;
}

// One start-up load: the name handed to Load and the accessor that finds or makes the manager.
struct Step {
    std::string_view m_name;
    StaticDataMgrBase& (*m_manager)();
};

// The accessors return different manager types, so their function pointers do not match each
// other. Each instance of this wrapper converts one result to the base reference, which gives all
// the steps one pointer type.
template <auto Accessor>
StaticDataMgrBase& As() {
    return Accessor();
}

// Tables load in this order. The size must match the number of rows: an extra row does not
// compile, while a missing one would leave a step with a null function pointer that LoadStaticData
// would call. The terrain manager and the chat word lists have no step here.
constexpr std::array<Step, 26> kSteps{{
    {"block", &As<&StaticData::BlockMgr>},
    {"blockdropout", &As<&StaticData::BlockDropMgr>},
    {"item", &As<&StaticData::ItemMgr>},
    {"compound", &As<&StaticData::CompoundMgr>},
    {"map", &As<&StaticData::MapMgr>},
    {"rolelv", &As<&StaticData::RoleLvMgr>},
    {"itembag", &As<&StaticData::BagMgr>},
    {"equipment", &As<&StaticData::EquipmentMgr>},
    {"ammunition", &As<&StaticData::AmmunitionMgr>},
    {"guide", &As<&StaticData::GuideDataMgr>},
    {"clouddata", &As<&StaticData::CloudMgr>},
    {"gmcmd", &As<&StaticData::GmCmdMgr>},
    {"roleanimation", &As<&StaticData::PlayerAniDataMgr>},
    {"monster_info", &As<&StaticData::MonsterMgr>},
    {"buff", &As<&StaticData::BuffMgr>},
    {"food", &As<&StaticData::FoodMgr>},
    {"rolecreate", &As<&StaticData::RoleDataMgr>},
    {"randomname", &As<&StaticData::RandomNameMgr>},
    {"monsterskill", &As<&StaticData::MonsterSkillDataMgr>},
    {"storagebox", &As<&StaticData::StorageboxMgr>},
    {"adventure", &As<&StaticData::AdventureMgr>},
    {"ammospeed", &As<&StaticData::AmmoSpeedMgr>},
    {"mission", &As<&StaticData::MissionDataMgr>},
    {"weapon", &As<&StaticData::WeaponDataMgr>},
    {"skill", &As<&StaticData::SkillDataMgr>},
    {"roleattributes", &As<&StaticData::RoleAttributeMgr>},
}};

}  // namespace

void StaticData::SetWorldTableFactory(WorldTableFactory factory) { Reg().m_worldFactory = std::move(factory); }

// Terrain has its own folder and extension, unlike the two block tables, which share theirs with
// the ordinary tables. LoadStaticData does not touch this manager.
StaticDataMgrBase& StaticData::MainTerrainMgr() {
    return MadeWorld(Reg().s_ChunkDataMgr, WorldTable::Terrain, AssetBundleDir::BUNDLE_PATH_TERRAIN_DATA,
                     kTerrainExtension);
}
StaticDataMgrBase& StaticData::BlockMgr() {
    return MadeWorld(Reg().s_BlockDataMgr, WorldTable::Block, AssetBundleDir::BUNDLE_PATH_STATIC_DATA, kTableExtension);
}
StaticDataMgrBase& StaticData::BlockDropMgr() {
    return MadeWorld(Reg().s_BlockDropDataMgr, WorldTable::BlockDropOut, AssetBundleDir::BUNDLE_PATH_STATIC_DATA,
                     kTableExtension);
}
Item::ItemDataMgr& StaticData::ItemMgr() { return Made(Reg().s_ItemDataMgr); }
RoleLv::RoleLvDataMgr& StaticData::RoleLvMgr() { return Made(Reg().s_RoleLvMgr); }
Compound::CompoundDataMgr& StaticData::CompoundMgr() { return Made(Reg().s_CompoundDataMgr); }
Map::MapDataMgr& StaticData::MapMgr() { return Made(Reg().s_MapDataMgr); }
Bag::ItembagDataMgr& StaticData::BagMgr() { return Made(Reg().s_BagDataMgr); }
Equipment::EquipmentDataMgr& StaticData::EquipmentMgr() { return Made(Reg().s_EquipmentDataMgr); }
Ammunition::AmmunitionDataMgr& StaticData::AmmunitionMgr() { return Made(Reg().m_AmmunitionDataMgr); }
GmCmd::GmCmdDataMgr& StaticData::GmCmdMgr() { return Made(Reg().s_GmCmdDataMgr); }
Weather::CloudDataMgr& StaticData::CloudMgr() { return Made(Reg().s_CloudDataMgr); }
Animation::Player::PlayerAniDataMgr& StaticData::PlayerAniDataMgr() { return Made(Reg().s_PlayerAniDataMgr); }
Buff::BuffDataMgr& StaticData::BuffMgr() { return Made(Reg().s_BuffDataMgr); }
Food::FoodDataMgr& StaticData::FoodMgr() { return Made(Reg().s_FoodDataMgr); }
Monster::MonsterDataMgr& StaticData::MonsterMgr() { return Made(Reg().s_MonsterDataMgr); }
CreateRole::CreateRoleDataMgr& StaticData::RoleDataMgr() { return Made(Reg().s_CreateRoleDataMgr); }
CreateRole::RandomNameDataMgr& StaticData::RandomNameMgr() { return Made(Reg().s_RandomNameDataMgr); }
Guide::GuideDataMgr& StaticData::GuideDataMgr() { return Made(Reg().s_GuideDataMgr); }
// The rows behind this manager are shared by the whole class, so once it is loaded the static
// GetMonsterSkillInfo finds them without going through this accessor.
Monster::MonsterSkillDataMgr& StaticData::MonsterSkillDataMgr() { return Made(Reg().m_MonsterSkillDataMgr); }
Bag::StorageboxDataMgr& StaticData::StorageboxMgr() { return Made(Reg().m_StorageboxDataMgr); }
Adventure::AdventureDataMgr& StaticData::AdventureMgr() { return Made(Reg().m_AdventureDataMgr); }
AmmoSpeedDataMgr& StaticData::AmmoSpeedMgr() { return Made(Reg().m_AmmoSpeedDataMgr); }
Mission::MissionDataMgr& StaticData::MissionDataMgr() { return Made(Reg().m_MissionMgr); }
WeaponCultivate::WeaponDataMgr& StaticData::WeaponDataMgr() { return Made(Reg().m_WeaponMgr); }
Skill::SkillDataMgr& StaticData::SkillDataMgr() { return Made(Reg().m_SkillMgr); }
Buff::RoleAttributeDataMgr& StaticData::RoleAttributeMgr() { return Made(Reg().m_RoleAttributeMgr); }

// Spreads the work over frames by giving up control between tables: 26 loads with 25 waits. Until
// the task has finished, the tables of later steps are still unfilled.
Engine::Task<> StaticData::LoadStaticData() {
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        kSteps[i].m_manager().Load(std::string(kSteps[i].m_name));
        // There is nothing left to spread out after the last table, so the task ends in the same
        // frame as that load.
        if (i + 1 < kSteps.size()) co_await Engine::NextFrame{};
    }
}

// Has no guard like the one in LoadChatDeny, so each call runs LoadTips again.
void StaticData::LoadSystemTips() { Tips::SystemTips::LoadTips(); }

void StaticData::LoadChatDeny() {
    if (Reg().DenyLoaded) return;
    Chat::ChatDenyMgr::LoadDenySync("chatdeny", true);
    Chat::ChatDenyMgr::LoadDenySync("chatdenyadditional", false);
    // Set only after both lists are through, so if either call throws, the flag stays false and
    // the next call starts again with the first list.
    Reg().DenyLoaded = true;
}

bool StaticData::DenyLoaded() { return Reg().DenyLoaded; }

// References handed out by the accessors dangle after this, because their managers are destroyed
// with the old registry.
void StaticData::ResetForTests() {
    // The factory lives in the registry too, so it is moved out before the registry is replaced
    // and put back afterwards. World managers made later still come from it.
    auto factory = std::move(Reg().m_worldFactory);
    Reg() = Registry{};
    Reg().m_worldFactory = std::move(factory);
    // Dropping the manager does not clear the skill rows, which are static, so a temporary
    // instance is used to call Destroy on them. Its folder and extension do not matter, as Destroy
    // only clears the map. The Monster:: prefix is needed because inside StaticData the bare name
    // means the accessor.
    Monster::MonsterSkillDataMgr(std::string(), std::string()).Destroy();
    Mission::MissionDataMgr::ResetForTests();
}

}  // namespace Korvane::Qev::Data
