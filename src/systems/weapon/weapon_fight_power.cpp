// Fight power, attribute totals and the added-attribute text of weapons: pure reads of the tables and records.
#include <algorithm>
#include <string>

#include "core/log/debug_ex.h"
#include "engine/math/math.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/weapon/weapon_bag.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

using Common::DebugEx;
using Data::StaticData;
using Engine::Math::FloorToInt;

namespace {

// Fight power granted per point of power, endurance, agility, brains and spirit: 12 points are
// worth 120.
constexpr std::int32_t BASE_ATTR_FACTOR = 10;
// The attack parameter is kept in thousandths, so a parameter of 1500 multiplies an amount by 1.5.
constexpr float PRAMA_SCALE = 1000;
constexpr std::uint8_t HIGHEST_QUALITY = 4;

/// The record's additions to each of the fight-power attributes.
FightPowerData AddedValues(const WeaponCultivate& record) {
    // Field i and ATTRIBUTES[i] must name the same attribute. The loops in this file rely on that
    // shared order, so the two lists have to be changed together.
    FightPowerData values;
    for (std::size_t i = 0; i < FightPowerData::FIELD_COUNT; ++i)
        values.Set(static_cast<FightPowerData::Field>(i), record.GetAllAddedAttr(FightPowerData::ATTRIBUTES[i]));
    return values;
}

// The tip key is built from the attribute's numeric enum value, so renumbering PlayerAttribute
// would pick other texts. The line break is part of the result, which lets callers simply append
// line after line.
std::string AttrLine(PlayerAttribute attr, std::int32_t value) {
    const std::string key = "UI_WeaponReform_" + std::to_string(static_cast<int>(attr));
    return Data::Tips::SystemTips::GetTipsContent(key, {std::to_string(value)}) + "\n";
}

/// One base attribute's conversion into combat values: a factor of the conversion row, and whether the
/// weapon's attack parameter scales it.
struct Conversion {
    PlayerAttribute target;
    // A pointer to member: it names a column of the conversion row, and GetAppendDesc applies it
    // to whichever row it has fetched.
    float Data::Equipment::EquipmentAttrTransformInfo::*factor;
    bool scaledByAttack;
};
struct BaseConversion {
    PlayerAttribute base;
    Common::AttrTransformType row;
    std::vector<Conversion> adds;
};

// The order of this table is the order of the base attribute lines in GetAppendDesc. No target
// here is itself a base attribute, so one conversion does not feed a later one; adding such a
// target would make the result depend on the order.
const std::vector<BaseConversion>& BaseConversions() {
    using T = Data::Equipment::EquipmentAttrTransformInfo;
    using P = PlayerAttribute;
    using R = Common::AttrTransformType;
    static const std::vector<BaseConversion> conversions = {
        {P::CUR_POWER, R::Power, {{P::ATTACK_PHY, &T::AttckPhyPrama, true}}},
        {P::ENDURANCE, R::Endurance, {{P::MAX_HP, &T::HpPrama, false}}},
        {P::AGILITY, R::Agility, {{P::DEFENSE, &T::DefensePrama, false}, {P::ATTACK_PHY, &T::AttckPhyPrama, true}}},
        {P::CUR_BRAINS, R::Brains, {{P::ATTACK_MGC, &T::AttckMgcPrama, true}}},
        {P::SPIRIT,
         R::Spirit,
         {{P::MAGIC_DEFENSE, &T::MgcDefensePrama, false}, {P::ATTACK_MGC, &T::AttckMgcPrama, true}}},
    };
    return conversions;
}

}  // namespace

// Sums the core term and ten per base attribute point, takes off the row's FightPowerPrama and
// rounds down once at the end. With a core term of 120.5, 12 points in all and a FightPowerPrama
// of 30 this is 120.5 + 120 - 30 = 210.5, returned as 210. An item without an equipment row is
// logged and counts as 0.
std::int32_t WeaponCultivateLogic::GetBaseWeaponFightPower(std::int32_t itemId) {
    const auto* row = StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
    if (!row) {
        DebugEx::LogError("WeaponCultivateLogic GetBaseWeaponFightPower,item not equip, id = " +
                          std::to_string(itemId));
        return 0;
    }
    const FightPowerData values(*row);
    float x = values.CoreTerm(row->AttackPrama);
    for (const std::int32_t base :
         {values.Power(), values.Endurance(), values.Agility(), values.Brains(), values.Spirit()})
        x = x + static_cast<float>(base * BASE_ATTR_FACTOR);
    x = x - static_cast<float>(row->FightPowerPrama);
    return FloorToInt(x);
}

// Adds the worth of the record's additions to that of the plain item. The two parts are rounded
// down separately: 210.5 for the item and 0.7 for the added core term give 210 + 0, not 211. A uid
// without a record yields 0.
std::int32_t WeaponCultivateLogic::GetWeaponFightPower(std::int64_t uid) {
    const WeaponCultivate* record = GetWeaponDataById(uid);
    if (!record) return 0;
    const std::int32_t base = GetBaseWeaponFightPower(record->ItemId());
    const auto* row = record->EquipInfo();
    if (!row) return base;
    const FightPowerData added = AddedValues(*record);
    return base + FloorToInt(added.CoreTerm(row->AttackPrama)) + added.BaseSum() * BASE_ATTR_FACTOR;
}

// Collects the most that cultivation can add: mastery at the cap of the item's quality, the top
// star level and the best reform value in the slots. The equipment row's own values are not
// included; GetWeaponMaxFightPower brings them in through the base fight power.
AttrMap WeaponCultivateLogic::GetWeaponMaxAttrs(std::int32_t itemId) {
    AttrMap attrs;
    const auto& weapons = StaticData::WeaponDataMgr();
    // A gap at any of these three lookups just leaves mastery out; the star and reform parts are
    // still worked out.
    if (const auto* item = StaticData::ItemMgr().GetItemById(itemId))
        if (const auto cap = MasteryCapOfQuality(item->Quality))
            if (const auto* mastery = weapons.GetMasteryInfoByLv(*cap)) {
                attrs[PlayerAttribute::CUR_POWER] = mastery->Power;
                attrs[PlayerAttribute::ENDURANCE] = mastery->Endurance;
            }
    const auto* row = StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
    const auto* rising = row ? weapons.GetRisingStarInfoById(row->WeaponRisingStarId) : nullptr;
    // Also covers a missing equipment row, since rising is null then. The code below reads row
    // without another test because of this.
    if (!rising) return attrs;
    const std::int32_t maxLv = rising->MaxLv();
    if (const auto top = rising->GetRisingStarLvInfoByLv(maxLv)) {
        // Power and endurance may already hold the mastery values, so they are added to. The three
        // attributes after them have no earlier source here and are simply set.
        attrs[PlayerAttribute::CUR_POWER] += top->Power;
        attrs[PlayerAttribute::ENDURANCE] += top->Endurance;
        attrs[PlayerAttribute::CUR_BRAINS] = top->Brains;
        attrs[PlayerAttribute::SPIRIT] = top->Spirit;
        attrs[PlayerAttribute::AGILITY] = top->Agility;
    }
    // The reform bonus goes to the attribute behind the weapon's kind of attack: power if it has
    // physical attack, brains otherwise.
    const PlayerAttribute reformAttr = row->AttackPhy > 0 ? PlayerAttribute::CUR_POWER : PlayerAttribute::CUR_BRAINS;
    // The best value is counted once per slot: with a top star level of 5 and a value of 20 it
    // adds 20 * 4 = 80.
    const auto* best = weapons.GetWeaponReformMaxAttr(reformAttr);
    if (!best) return attrs;
    // Every level past the first opens a reform slot; a table without levels opens none.
    attrs[reformAttr] += best->AttrVal * std::max(maxLv - 1, 0);
    return attrs;
}

std::int32_t WeaponCultivateLogic::GetWeaponMaxFightPower(std::int32_t itemId) {
    // A weapon that can awaken is judged as its awakened form. From here on itemId is the target's
    // id, so base value, row and maximum attributes all belong to the same item.
    if (const auto* awaken = StaticData::WeaponDataMgr().GetAwakenInfoById(itemId)) itemId = awaken->TgtWeaponId;
    const std::int32_t base = GetBaseWeaponFightPower(itemId);
    const auto* row = StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
    if (!row) return base;
    const FightPowerData values(GetWeaponMaxAttrs(itemId));
    // FightPowerPrama is taken off within base, so the added part must not subtract it again.
    return values.BaseSum() * BASE_ATTR_FACTOR + base + FloorToInt(values.CoreTerm(row->AttackPrama));
}

// Attributes come from the given weapon with its record's additions, except health, vitality and
// endurance, which are the highest found among that weapon and the stacks in the shortcut bag. A
// null stack is allowed and leaves the shortcut stacks as the sole source.
std::optional<AttrMap> WeaponCultivateLogic::GetCurWeapenAttr(const ItemMsgInfo* stack) {
    using P = PlayerAttribute;
    AttrMap attrs;
    std::int32_t hp = 0;
    std::int32_t vit = 0;
    std::int32_t endurance = 0;
    const auto& equipment = StaticData::EquipmentMgr();
    if (const auto* row = stack ? equipment.GetEquipmentByItemId(stack->m_ItemId) : nullptr) {
        FightPowerData values(*row);
        if (const WeaponCultivate* record = GetWeaponDataById(stack->m_ItemUId)) {
            const FightPowerData added = AddedValues(*record);
            for (std::size_t i = 0; i < FightPowerData::FIELD_COUNT; ++i) {
                const auto field = static_cast<FightPowerData::Field>(i);
                values.Set(field, values.Get(field) + added.Get(field));
            }
        }
        hp = values.MaxHp();
        vit = values.MaxVit();
        endurance = values.Endurance();
        for (std::size_t i = 0; i < FightPowerData::FIELD_COUNT; ++i) {
            const P attr = FightPowerData::ATTRIBUTES[i];
            // These three are held back because the shortcut stacks below may still raise them;
            // they are written after that loop.
            if (attr == P::MAX_HP || attr == P::MAX_VIT || attr == P::ENDURANCE) continue;
            if (const std::int32_t value = values.Get(static_cast<FightPowerData::Field>(i)); value != 0)
                attrs[attr] = value;
        }
    }
    for (const ItemMsgInfo* shortcut : Bag::StacksOf(Common::ItemBagType::ShortCut, Common::BagTabType::BAG_DEFAULT)) {
        const auto* row = equipment.GetEquipmentByItemId(shortcut->m_ItemId);
        if (!row) continue;
        const WeaponCultivate* record = GetWeaponDataById(shortcut->m_ItemUId);
        const auto added = [&](P attr) { return record ? record->GetAllAddedAttr(attr) : 0; };
        // The highest value wins and nothing is summed: 300 from the given weapon against shortcut
        // weapons with 250 + 80 and 310 gives 330.
        hp = std::max(hp, row->MaxHp + added(P::MAX_HP));
        vit = std::max(vit, row->MaxVit + added(P::MAX_VIT));
        endurance = std::max(endurance, row->Endurance + added(P::ENDURANCE));
    }
    if (vit != 0) attrs[P::MAX_VIT] = vit;
    if (endurance != 0) attrs[P::ENDURANCE] = endurance;
    if (hp != 0) attrs[P::MAX_HP] = hp;
    // Zero values are left out above, so a weapon that grants nothing ends here and the caller
    // gets no map instead of an empty one.
    if (attrs.empty()) return std::nullopt;
    return attrs;
}

// Changes the caller's map: base attributes are printed, converted into combat values and removed,
// so afterwards attrs holds the combat totals. For an id without an equipment row the text is
// empty and attrs stays untouched.
std::string WeaponCultivateLogic::GetAppendDesc(std::int32_t weaponId, AttrMap& attrs) {
    std::string text;
    const auto* row = StaticData::EquipmentMgr().GetEquipmentByItemId(weaponId);
    if (!row) return text;
    const float attack = static_cast<float>(row->AttackPrama);
    for (const BaseConversion& conversion : BaseConversions()) {
        const auto it = attrs.find(conversion.base);
        if (it == attrs.end()) continue;
        // Copied out because the conversions below may insert into attrs; nothing reads through
        // the iterator after that.
        const std::int32_t value = it->second;
        text += AttrLine(conversion.base, value);
        // A missing conversion row converts into nothing.
        const auto* factors = StaticData::EquipmentMgr().GetEquipAttrTransInfo(conversion.row);
        for (const Conversion& add : conversion.adds) {
            const float factor = factors ? factors->*add.factor : 0.0f;
            float amount = factor * static_cast<float>(value);
            // With a factor of 2, a value of 15 and an attack parameter of 1500 the amount is 30 *
            // 1500 / 1000 = 45; an unscaled target would get 30.
            if (add.scaledByAttack) amount = amount * attack / PRAMA_SCALE;
            // Rounded down per conversion before adding, so 10.6 from power and 10.6 from agility
            // raise physical attack by 20, not 21.
            attrs[add.target] += FloorToInt(amount);
        }
        // Without this the closing loop would print the base attribute a second time.
        attrs.erase(conversion.base);
    }
    // Runs after all conversions, so a combat attribute the map already held and the amounts
    // converted into it appear as one total.
    for (const auto& [attr, value] : attrs) text += AttrLine(attr, value);
    return text;
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate
