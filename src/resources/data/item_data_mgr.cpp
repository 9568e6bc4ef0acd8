/*
 * Reads item and equipment rows from the static tables, answers item queries by scanning the rows,
 * and builds the description text of an item. Each Save method fills one row from the reader, and
 * the managers' Load methods put the rows into maps keyed by item id or attribute kind, with a
 * warning for a repeated key. The description joins both halves: it looks up the equipment row of
 * the same item id for magazine and ammunition, so the equipment table must be loaded before such
 * texts are asked for.
 */
#include "resources/data/item_data_mgr.h"

#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Data::Item {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeSameItem = 2013901;
// Durable is a signed field so that it can carry this marker.
constexpr std::int16_t kDurableUnlimited = -1;

// For these two item types Param1 is compared with block ids; for other types it must not be taken
// for one, which is why GetItemByBlockId tests the type first.
bool PlacesBlock(const ItemInfo& row) {
    return row.TypeId == Common::ItemType::Block || row.TypeId == Common::ItemType::Gift;
}

}  // namespace

// Reads, in spite of its name. Widths and order must match the table exactly, since nothing marks
// where a field begins.
void ItemInfo::Save(TableReader& fs) {
    ItemId = fs.ReadI32();
    ItemName = fs.ReadString();
    TypeId = static_cast<Common::ItemType>(fs.ReadU8());
    SubTypeID = fs.ReadU16();
    Param1 = fs.ReadI32();
    Param2 = fs.ReadI32();
    Option = static_cast<Common::ItemOption>(fs.ReadU8());
    Description = fs.ReadString();
    IconName = fs.ReadString();
    UseLevel = fs.ReadU16();
    Quality = fs.ReadU8();
    CanAppend = fs.ReadBool();
    AppendCount = fs.ReadU8();
    CanDel = fs.ReadBool();
    AtlasName = fs.ReadString();
    Durable = fs.ReadI16();
    BindType = fs.ReadU8();
    OnlyType = fs.ReadU8();
    SubTypeName = fs.ReadString();
}

// Fills the bracketed markers of the description one after another. The name comes first, so
// markers inside the name or the heading text are still replaced by the later steps.
std::string ItemInfo::GetDefaultItemDescription() const {
    using Tips::SystemTips;
    std::string text = Description;
    // A description that places the name itself gets it there; any other gets a heading with name
    // and subtype put in front.
    if (text.find("[name]") != std::string::npos)
        ReplaceAll(text, "[name]", ItemName);
    else
        text = SystemTips::GetTipsContent("Item_Name", {ItemName, SubTypeName}) + text;
    ReplaceAll(text, "[only]", SystemTips::GetTipsContent("Item_Only_" + std::to_string(OnlyType)));
    ReplaceAll(text, "[bind]", SystemTips::GetTipsContent("Item_Bind_" + std::to_string(BindType)));
    // This text describes the item kind and not a used piece, so both numbers are the full
    // durability: 250 gives "[250/250]".
    const std::string durable = Durable == kDurableUnlimited
                                    ? SystemTips::GetTipsContent("Item_Durable_More")
                                    : "[" + std::to_string(Durable) + "/" + std::to_string(Durable) + "]";
    ReplaceAll(text, "[durable]", durable);
    const bool hasMagazine = text.find("[magazine]") != std::string::npos;
    const bool hasAmmo = text.find("[ammo]") != std::string::npos;
    // The equipment lookup is made just for texts that have one of these markers. An item without
    // an equipment row keeps them unchanged.
    if (hasMagazine || hasAmmo) {
        if (const auto* equipment = StaticData::EquipmentMgr().GetEquipmentByItemId(ItemId)) {
            // Shown as an empty magazine: a capacity of 30 gives "[0/30]".
            ReplaceAll(text, "[magazine]", "[0/" + std::to_string(equipment->Magazine) + "]");
            // The ammunition kind is itself a tip text, so it is fetched first and then passed as
            // the argument of the surrounding sentence.
            const std::string kind =
                SystemTips::GetTipsContent("Item_AmmoType_" + Common::ToString(equipment->AmmoType));
            ReplaceAll(text, "[ammo]", SystemTips::GetTipsContent("Item_Ammo_None", {kind}));
        }
    }
    ReplaceAll(text, "[drawingblock]", "");
    return text;
}

void ItemStorageBox::Save(TableReader& fs) {
    ItemId = fs.ReadI32();
    ItemName = fs.ReadString();
    BoxCap = fs.ReadU8();
    ModelName = fs.ReadString();
    IconName = fs.ReadString();
}

const ItemInfo* ItemDataMgr::GetItemByBlockId(std::uint16_t blockId) const {
    return m_Items.FindFirst([&](const ItemInfo& row) { return PlacesBlock(row) && row.Param1 == blockId; });
}

// Returns the keys of the item map, which are item ids, and not the block numbers held in Param1.
std::vector<std::int32_t> ItemDataMgr::GetAllBlockIDs() const {
    std::vector<std::int32_t> ids;
    m_Items.ForEach([&](std::int32_t id, const ItemInfo& row) {
        if (PlacesBlock(row)) ids.push_back(id);
    });
    return ids;
}

std::vector<const ItemInfo*> ItemDataMgr::GetItemsByOptionType(Common::ItemOption option) const {
    return m_Items.FindAll([&](const ItemInfo& row) { return row.Option == option; });
}

void ItemDataMgr::Load(TableReader& fs) {
    LoadSection<ItemInfo>(fs, [&](ItemInfo row, int) {
        // The id is copied out first because the row is moved into Add, and the warning still
        // needs it.
        const auto id = row.ItemId;
        if (!m_Items.Add(id, std::move(row)))
            DebugEx::LogWarning("Load item data warning, same item id has appear, " + std::to_string(id),
                                kCodeSameItem);
    });
}

}  // namespace Korvane::Qev::Data::Item

namespace Korvane::Qev::Data::Equipment {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeSameEquipment = 2012101;
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr float kPercent = 100.0f;
// Equal to the milliseconds factor by value but a separate scale: a stored recoil of 250 becomes
// 0.25.
constexpr float kRecoilScale = 1000.0f;

// Takes a float so that both the two-byte and the float columns can pass through it; 1500 becomes
// 1.5.
float Seconds(float milliseconds) { return milliseconds / kMillisecondsPerSecond; }

}  // namespace

// Reads one weapon or armour row in table order and converts units on the way, so code that uses
// the times gets seconds and not the stored milliseconds.
void EquipmentInfo::Save(TableReader& fs) {
    ItemId = fs.ReadI32();
    ItemName = fs.ReadString();
    Sex = static_cast<Common::PlayerSex>(fs.ReadU8());
    // Just the value 1 counts as true; a byte of 2 would read as false.
    IsDesertWeapon = fs.ReadU8() == 1;
    EquipLevel = fs.ReadU8();
    ModelName = fs.ReadString();
    DamageTypeId = fs.ReadU8();
    RangeId = fs.ReadU8();
    AmmoType = static_cast<Common::AmorType>(fs.ReadU8());
    HitPower = fs.ReadI32();
    TakeOutTime = Seconds(fs.ReadU16());
    AttackInterval = Seconds(fs.ReadU16());
    PrepareTime = Seconds(fs.ReadU16());
    // Stored as a whole percentage and kept as a factor: 85 becomes 0.85.
    PrepareSpeedPct = static_cast<float>(fs.ReadI32()) / kPercent;
    ReloadTime = Seconds(fs.ReadF32());
    ReloadStart = Seconds(fs.ReadF32());
    ReloadMiddle = Seconds(fs.ReadF32());
    ReloadStop = Seconds(fs.ReadF32());
    ReloadFinishTime = Seconds(fs.ReadF32());
    Magazine = fs.ReadU8();
    ListShootTrigger = fs.ReadList<float>([](TableReader& in) { return Seconds(in.ReadF32()); }, 2, 4);
    StrShootEffect = fs.ReadString();
    RisingStarShootEffect = fs.ReadString();
    LockTargetLength = fs.ReadU16();
    StableTargetLength = fs.ReadI32();
    OutLengthDRP = fs.ReadI32();
    RecoilForceXMax = static_cast<float>(fs.ReadI32()) / kRecoilScale;
    RecoilForceXMin = static_cast<float>(fs.ReadI32()) / kRecoilScale;
    RecoilForceYRange = static_cast<float>(fs.ReadI32()) / kRecoilScale;
    // Converted to float but not scaled, unlike the three recoil values before it.
    RecoilForceSmoothSpeed = static_cast<float>(fs.ReadI32());
    SelectChangeSpeed = fs.ReadI32();
    SelectRegainSpeed = fs.ReadI32();
    SelectDefaultRange = fs.ReadI32();
    SelectMinRange = fs.ReadI32();
    SelectMaxRange = fs.ReadI32();
    SelectBackSpeed = fs.ReadI32();
    SelectUpLimit = fs.ReadI32();
    TelescopicViewTimes = fs.ReadU8();
    IsSniperRifle = fs.ReadBool();
    HasRightTarget = fs.ReadBool();
    ShotNum = fs.ReadU8();
    GravitySpeedY = fs.ReadF32();
    PowerSpeed = fs.ReadF32();
    // The order of this list is the read order: 25 consecutive 32-bit integers. The loop needs
    // plain std::int32_t members, and a name inserted, dropped or moved shifts the values of those
    // after it.
    for (std::int32_t* field : {&AttackPhy,
                                &AttackMgc,
                                &PuncturePhy,
                                &PunctureMgc,
                                &Crit,
                                &CritAdd,
                                &CritMgc,
                                &CritMgcAdd,
                                &Power,
                                &Endurance,
                                &Agility,
                                &Brains,
                                &Spirit,
                                &MaxHp,
                                &MaxVit,
                                &Defense,
                                &MagicDefense,
                                &CritProtection,
                                &CritDamageProtection,
                                &CritMgcProtection,
                                &CritMgcDamageProtection,
                                &AttackPrama,
                                &FightPowerPrama,
                                &WeaponUnlockItem,
                                &WeaponRisingStarId})
        *field = fs.ReadI32();
    WeaponCultivateType = static_cast<Common::WeaponCultivateType>(fs.ReadU8());
    RisingSkillId = fs.ReadI32();
    InistailBullet = fs.ReadI32();
    RisingBullet = fs.ReadI32();
    ModelRot = fs.ReadVec3();
}

// The same pattern with floats: one byte for the kind, then six factors in the order listed.
void EquipmentAttrTransformInfo::Save(TableReader& fs) {
    AttrType = static_cast<Common::AttrTransformType>(fs.ReadU8());
    for (float* field : {&AttckPhyPrama, &AttckMgcPrama, &HpPrama, &DefensePrama, &MgcDefensePrama, &CritPrama})
        *field = fs.ReadF32();
}

void EquipmentDataMgr::Load(TableReader& fs) {
    LoadSection<EquipmentInfo>(fs, [&](EquipmentInfo row, int) {
        const auto id = row.ItemId;
        if (!m_EquipmentMap.Add(id, std::move(row)))
            DebugEx::LogWarning("Load Equipment data warning, same item id has appear, " + std::to_string(id),
                                kCodeSameEquipment);
    });
    // The second section follows the first in the same reader, so the two calls cannot be swapped.
    // Its rows are keyed by attribute kind and not by item id.
    LoadSection<EquipmentAttrTransformInfo>(fs, [&](EquipmentAttrTransformInfo row, int) {
        const auto type = row.AttrType;
        if (!m_AttrTransInfo.Add(type, std::move(row)))
            DebugEx::LogWarning("Load Equipment data warning, same attribute kind has appear, " +
                                std::to_string(static_cast<int>(type)));
    });
}

}  // namespace Korvane::Qev::Data::Equipment
