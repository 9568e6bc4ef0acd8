// The item, equipment and storage-box rows: what every item is, how held and worn items fight and handle, and
// what a placed storage box holds. The managers are owned by StaticData; rows are read-only once loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Item {

struct ItemInfo {
    std::int32_t ItemId = 0;
    std::string ItemName;
    Common::ItemType TypeId = Common::ItemType::None;
    std::uint16_t SubTypeID = 0;
    std::int32_t Param1 = 0;  // Block and Gift items: the block id they place
    std::int32_t Param2 = 0;
    Common::ItemOption Option = Common::ItemOption::None;
    std::string Description;
    std::string IconName;
    std::uint16_t UseLevel = 0;
    std::uint8_t Quality = 0;
    bool CanAppend = false;
    std::uint8_t AppendCount = 0;
    bool CanDel = false;
    std::string AtlasName;
    std::int16_t Durable = 0;  // -1: unlimited
    std::uint8_t BindType = 0;
    std::uint8_t OnlyType = 0;
    std::string SubTypeName;

    /// Reads one row.
    void Save(TableReader& fs);
    /// The tooltip text: the description with its tags filled from the tips and equipment tables.
    std::string GetDefaultItemDescription() const;
};

/// The item that places a storage box.
struct ItemStorageBox {
    std::int32_t ItemId = 0;
    std::string ItemName;
    std::uint8_t BoxCap = 0;
    std::string ModelName;
    std::string IconName;  // stored as the box icon

    void Save(TableReader& fs);
};

class ItemDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const ItemInfo* GetItemById(std::int32_t itemId) const { return m_Items.Find(itemId); }
    /// The first Block or Gift item, in file order, that places `blockId`.
    const ItemInfo* GetItemByBlockId(std::uint16_t blockId) const;
    /// Item ids of every Block or Gift item, in file order.
    std::vector<std::int32_t> GetAllBlockIDs() const;
    std::vector<const ItemInfo*> GetItemsByOptionType(Common::ItemOption option) const;

    void Load(TableReader& fs) override;
    void Destroy() override { m_Items.Clear(); }

private:
    KeyedRows<std::int32_t, ItemInfo> m_Items;
};

}  // namespace Korvane::Qev::Data::Item

namespace Korvane::Qev::Data::Equipment {

struct EquipmentInfo {
    std::int32_t ItemId = 0;
    std::string ItemName;
    Common::PlayerSex Sex = Common::PlayerSex::All;
    bool IsDesertWeapon = false;
    std::uint8_t EquipLevel = 0;
    std::string ModelName;
    std::uint8_t DamageTypeId = 0;
    std::uint8_t RangeId = 0;
    Common::AmorType AmmoType = Common::AmorType::None;
    std::int32_t HitPower = 0;
    float TakeOutTime = 0;     // seconds
    float AttackInterval = 0;  // seconds
    float PrepareTime = 0;     // seconds
    float PrepareSpeedPct = 0;
    float ReloadTime = 0;  // seconds, like the three phases and the finish
    float ReloadStart = 0;
    float ReloadMiddle = 0;
    float ReloadStop = 0;
    float ReloadFinishTime = 0;
    std::uint8_t Magazine = 0;
    std::vector<float> ListShootTrigger;  // seconds into one attack
    std::string StrShootEffect;
    std::string RisingStarShootEffect;
    std::uint16_t LockTargetLength = 0;
    std::int32_t StableTargetLength = 0;
    std::int32_t OutLengthDRP = 0;
    float RecoilForceXMax = 0;  // degrees
    float RecoilForceXMin = 0;
    float RecoilForceYRange = 0;
    float RecoilForceSmoothSpeed = 0;
    std::int32_t SelectChangeSpeed = 0;
    std::int32_t SelectRegainSpeed = 0;
    std::int32_t SelectDefaultRange = 0;
    std::int32_t SelectMinRange = 0;
    std::int32_t SelectMaxRange = 0;
    std::int32_t SelectBackSpeed = 0;
    std::int32_t SelectUpLimit = 0;
    std::uint8_t TelescopicViewTimes = 0;
    bool IsSniperRifle = false;
    bool HasRightTarget = false;
    std::uint8_t ShotNum = 0;
    float GravitySpeedY = 0;
    float PowerSpeed = 0;
    std::int32_t AttackPhy = 0;
    std::int32_t AttackMgc = 0;
    std::int32_t PuncturePhy = 0;
    std::int32_t PunctureMgc = 0;
    std::int32_t Crit = 0;
    std::int32_t CritAdd = 0;
    std::int32_t CritMgc = 0;
    std::int32_t CritMgcAdd = 0;
    std::int32_t Power = 0;
    std::int32_t Endurance = 0;
    std::int32_t Agility = 0;
    std::int32_t Brains = 0;
    std::int32_t Spirit = 0;
    std::int32_t MaxHp = 0;
    std::int32_t MaxVit = 0;
    std::int32_t Defense = 0;
    std::int32_t MagicDefense = 0;
    std::int32_t CritProtection = 0;
    std::int32_t CritDamageProtection = 0;
    std::int32_t CritMgcProtection = 0;
    std::int32_t CritMgcDamageProtection = 0;
    std::int32_t AttackPrama = 0;
    std::int32_t FightPowerPrama = 0;
    std::int32_t WeaponUnlockItem = 0;
    std::int32_t WeaponRisingStarId = 0;
    Common::WeaponCultivateType WeaponCultivateType = Common::WeaponCultivateType::None;
    std::int32_t RisingSkillId = 0;
    std::int32_t InistailBullet = 0;
    std::int32_t RisingBullet = 0;
    Engine::Vec3 ModelRot{0, 0, 0};

    void Save(TableReader& fs);
};

/// Converts one point of a character attribute into combat values.
struct EquipmentAttrTransformInfo {
    Common::AttrTransformType AttrType = Common::AttrTransformType::None;
    float AttckPhyPrama = 0;
    float AttckMgcPrama = 0;
    float HpPrama = 0;
    float DefensePrama = 0;
    float MgcDefensePrama = 0;
    float CritPrama = 0;

    void Save(TableReader& fs);
};

class EquipmentDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const EquipmentInfo* GetEquipmentByItemId(std::int32_t itemId) const { return m_EquipmentMap.Find(itemId); }
    const EquipmentAttrTransformInfo* GetEquipAttrTransInfo(Common::AttrTransformType type) const {
        return m_AttrTransInfo.Find(type);
    }

    void Load(TableReader& fs) override;
    /// Empties the equipment rows; the conversion rows stay.
    void Destroy() override { m_EquipmentMap.Clear(); }

private:
    KeyedRows<std::int32_t, EquipmentInfo> m_EquipmentMap;
    KeyedRows<Common::AttrTransformType, EquipmentAttrTransformInfo> m_AttrTransInfo;
};

}  // namespace Korvane::Qev::Data::Equipment
