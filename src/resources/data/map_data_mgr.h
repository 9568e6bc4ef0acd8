// Six small tables: maps, role levels, starter suits, random-name fragments, eating times and game-master
// command texts. Owned by StaticData; read-only once loaded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Map {

struct MapInfo {
    std::int32_t MapId = 0;
    Common::GuideNavMapType MapTypeId = Common::GuideNavMapType::None;
    Engine::Vec3 DefaultPos{0, 0, 0};
    std::int32_t DefaultRotationY = 0;  // degrees
    std::string TMDFileName;
    std::string StageFileName;
    std::vector<Engine::Vec2> UpPointList;  // (x, z) of the world
    std::vector<Engine::Vec2> RightPointList;
    std::vector<Engine::Vec2> DownPointList;
    std::vector<Engine::Vec2> LeftPointList;
    bool IsDynamicCreate = false;
    std::vector<std::string> SurfaceBGM;  // no empty names
    std::vector<std::string> UndergroundBGM;

    void Save(TableReader& fs);
};

class MapDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const MapInfo* GetMapById(std::int32_t mapId) const { return m_Maps.Find(mapId); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_Maps.Clear(); }

private:
    KeyedRows<std::int32_t, MapInfo> m_Maps;
};

}  // namespace Korvane::Qev::Data::Map

namespace Korvane::Qev::Data::RoleLv {

struct RoleLevelInfo {
    std::int32_t Level = 0;
    std::int32_t Experience = 0;  // needed to reach this level from the one below
    std::int32_t RoleHp = 0;

    void Save(TableReader& fs);
};

class RoleLvDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const RoleLevelInfo* GetRoleLevelInfo(std::int32_t level) const;
    const std::vector<RoleLevelInfo>& GetAllLevels() const { return m_LevelInfos; }

    void Load(TableReader& fs) override;
    void Destroy() override { m_LevelInfos.clear(); }

private:
    std::vector<RoleLevelInfo> m_LevelInfos;  // file order, searched linearly
};

}  // namespace Korvane::Qev::Data::RoleLv

namespace Korvane::Qev::Data::CreateRole {

/// One part of a starter suit.
struct CreateRoleInfo {
    std::uint8_t SuitId = 0;
    std::int32_t ItemId = 0;
    Common::EquipType ClothEquipType = Common::EquipType::None;

    void Save(TableReader& fs);
};

class CreateRoleDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;
    using SuitMap = std::map<std::int32_t, std::vector<CreateRoleInfo>>;

    const std::vector<CreateRoleInfo>* GetCreateRoleList(std::int32_t suitID) const;
    /// Every suit, or null when there is none.
    const SuitMap* GetAllClothsMap() const { return m_RoleClothsMap.empty() ? nullptr : &m_RoleClothsMap; }

    void Load(TableReader& fs) override;
    void Destroy() override { m_RoleClothsMap.clear(); }

private:
    SuitMap m_RoleClothsMap;
};

/// Fragments of random role names: one fragment of each part, in part order, makes a name.
class RandomNameDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    std::int32_t NamePartCount() const { return m_nNamePartCount; }
    const std::vector<std::string>* GetNamePartByPartId(std::int32_t nPartId) const;
    /// The number of distinct names; a part without fragments counts as one choice, so it does not zero the rest.
    std::int64_t GetNameMaxCount() const;

    void Load(TableReader& fs) override;
    void Destroy() override { m_RoleClothsMap.clear(); }

private:
    std::map<std::int32_t, std::vector<std::string>> m_RoleClothsMap;  // part index -> fragments
    std::int32_t m_nNamePartCount = 0;
};

}  // namespace Korvane::Qev::Data::CreateRole

namespace Korvane::Qev::Data::Food {

struct FoodInfo {
    std::int32_t ItemID = 0;
    std::int32_t EatTime = 0;  // milliseconds

    void Save(TableReader& fs);
};

class FoodDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const FoodInfo* GetFoodInfo(std::int32_t nItemID) const { return m_dicFoodInfo.Find(nItemID); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_dicFoodInfo.Clear(); }

private:
    KeyedRows<std::int32_t, FoodInfo> m_dicFoodInfo;
};

}  // namespace Korvane::Qev::Data::Food

namespace Korvane::Qev::Data::GmCmd {

class GmCmdDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const std::vector<std::string>& GmCmdList() const { return m_CmdList; }

    void Load(TableReader& fs) override;
    void Destroy() override { m_CmdList.clear(); }

private:
    std::vector<std::string> m_CmdList;
};

}  // namespace Korvane::Qev::Data::GmCmd
