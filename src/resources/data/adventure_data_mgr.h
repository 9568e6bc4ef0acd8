// Seven small tables: dungeon entries and their places on the entrance map, projectile kinds, the extra player
// animations of held items, bag capacities, storage boxes, cloud grids and projectile speeds. Owned by StaticData.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "resources/data/data_enums.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Adventure {

struct AdventurAwardItem {
    std::int32_t ItemId = 0;
    std::string StrNum;  // shown as written
};

struct AdventureInfo {
    std::int32_t AdventureId = 0;
    std::string AdventureName;
    std::string StrAdventureTips;
    Common::GameCopyType CopyType = Common::GameCopyType::None;
    std::int32_t MapId = 0;
    std::vector<AdventurAwardItem> ListAward;
    std::int32_t EnterLeastLevel = 0;
    bool CanDouble = false;
    std::int32_t EffectAwardItemId = 0;

    void Save(TableReader& fs);
};

/// One entry of the dungeon entrance map.
struct CopyRelationInfo {
    std::uint8_t CopyTypeId = 0;
    std::string CopyTypeName;
    std::uint8_t Param1 = 0;
    std::int32_t CopyId = 0;  // adventure id
    std::int32_t Attack = 0;
    Engine::Vec2 VecPos{0, 0};
    std::string CopyIcon;
    std::string CopyName;
    std::string CopyBgIcon;
    std::string CopyAtlas;

    void Save(TableReader& fs);
};

class AdventureDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const AdventureInfo* GetAdventureInfo(std::int32_t adventureId) const { return m_dicAdventure.Find(adventureId); }
    /// The first training dungeon in file order, or 0.
    std::int32_t GetTraningAdventureId() const;
    const std::vector<CopyRelationInfo>& ListCopyRelation() const { return m_CopyRelationList; }
    std::map<std::uint8_t, std::string> GetDicCopyType() const;
    std::vector<CopyRelationInfo> GetCopyRelationInfoList(std::uint8_t copyTypeId) const;
    std::vector<CopyRelationInfo> GetInfoByCopyId(std::int32_t nCopyId) const;
    /// The last copy type, in the order types were first met, whose greatest least level is at most `roleLv`.
    std::uint8_t GetCopyRelationIdByRoleLv(std::int32_t roleLv) const;

    void Load(TableReader& fs) override;
    void Destroy() override;

private:
    KeyedRows<std::int32_t, AdventureInfo> m_dicAdventure;
    std::vector<CopyRelationInfo> m_CopyRelationList;
    KeyedRows<std::uint8_t, std::int32_t> m_CopyRelationMaxLvList;  // type -> greatest least level
};

}  // namespace Korvane::Qev::Data::Adventure

namespace Korvane::Qev::Data::Ammunition {

struct AmmunitionInfo {
    std::int32_t AmmunitionID = 0;
    std::string StrAmmunitionModel;
    std::string StrAmmunitionEffect;
    std::uint8_t AmmoTrajectoryID = 0;
    std::uint8_t BoomRange = 0;  // blast diameter; 0: none
    std::string StrHitEffect;
    Common::AmorType AmmunitionType = Common::AmorType::None;
    std::string StrStorageEffect;
    Common::AmmoShotMaskType ShotMaskType = Common::AmmoShotMaskType::None;

    void Save(TableReader& fs);
};

class AmmunitionDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const AmmunitionInfo* GetAmmunitionInfoById(std::int32_t id) const { return m_AmmunitionMap.Find(id); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_AmmunitionMap.Clear(); }

private:
    KeyedRows<std::int32_t, AmmunitionInfo> m_AmmunitionMap;
};

}  // namespace Korvane::Qev::Data::Ammunition

namespace Korvane::Qev::Data::Animation::Player {

struct PlayerAniInfo {
    std::string StrKey;  // item type and parameter in decimal joined by "_"
    bool HasAniReload = false;
    bool HasAniReady = false;
    bool HasAniStandBy = false;

    void Save(TableReader& fs);
};

class PlayerAniDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    /// The row of "<type>_<param>", or the default row "6_0" with every flag false.
    const PlayerAniInfo& GetPlayerAniInfo(Common::ItemType m_TypeId, std::int32_t m_Param1) const;

    void Load(TableReader& fs) override;
    void Destroy() override { m_dicAniInfo.Clear(); }

private:
    KeyedRows<std::string, PlayerAniInfo> m_dicAniInfo;
    PlayerAniInfo m_DefaultAniInfo{"6_0", false, false, false};
};

}  // namespace Korvane::Qev::Data::Animation::Player

namespace Korvane::Qev::Data::Bag {

struct ItembagInfo {
    std::int32_t ItemId = 0;
    std::uint8_t Cap = 0;  // slots the bag adds

    void Save(TableReader& fs);
};

class ItembagDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const ItembagInfo* GetBagInfo(std::int32_t itemId) const { return m_Itembags.Find(itemId); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_Itembags.Clear(); }

private:
    KeyedRows<std::int32_t, ItembagInfo> m_Itembags;
};

class StorageboxDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const Item::ItemStorageBox* GetStorageBox(std::int32_t itemId) const { return m_StorageBox.Find(itemId); }
    bool JudgeStoragebox(std::int32_t itemId) const { return m_StorageBox.Contains(itemId); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_StorageBox.Clear(); }

private:
    KeyedRows<std::int32_t, Item::ItemStorageBox> m_StorageBox;
};

}  // namespace Korvane::Qev::Data::Bag

namespace Korvane::Qev::Data::Weather {

/// A grid of cloud cells, X columns of Y cells.
struct CloudDataInfo {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::vector<std::vector<bool>> CloudDataArray;  // [x][y]; no columns when X or Y is 0

    void Save(TableReader& fs);
};

class CloudDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const std::vector<CloudDataInfo>& CloudDataInfoList() const { return m_CloudDataList; }

    void Load(TableReader& fs) override;
    void Destroy() override { m_CloudDataList.clear(); }

private:
    std::vector<CloudDataInfo> m_CloudDataList;
};

}  // namespace Korvane::Qev::Data::Weather

namespace Korvane::Qev::Data {

/// Projectile flight speeds in world units per second, by ammunition id.
class AmmoSpeedDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    /// The speed, or 0 (logged every time) for an unknown id.
    float GetAmmoSpeed(std::int32_t nAmmoID) const;

    void Load(TableReader& fs) override;
    void Destroy() override { m_dicAmmoSpeed.clear(); }

private:
    std::map<std::int32_t, float> m_dicAmmoSpeed;
};

}  // namespace Korvane::Qev::Data
