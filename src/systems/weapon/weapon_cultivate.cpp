/*
 * Combines a weapon stack with the server's cultivation record and derives attribute bonuses,
 * ammunition, slot availability and ranking from the two. The derived values are computed on
 * demand from m_MsgInfo and the static tables, so a changed level or slot shows at the next call.
 * Until SetMsgInfo has run, the level getters give 0 and the slot methods find or change nothing.
 */
#include "systems/weapon/weapon_cultivate.h"

#include <algorithm>

#include "resources/data/static_data.h"
#include "systems/weapon/weapon_bag.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

using Data::StaticData;

namespace {
constexpr std::uint8_t LAST_NAMED_SLOT = 3;
// GetWeaponAppendDesc walks the enum values from 0 up to this one, so an attribute numbered above
// it would be missing from the text.
constexpr auto LAST_ATTRIBUTE = static_cast<std::uint8_t>(PlayerAttribute::SPIRIT);
}  // namespace

WeaponCultivate::WeaponCultivate(const ItemMsgInfo& stack, const Data::Equipment::EquipmentInfo* equip)
    : m_itemInfo(stack), m_equipInfo(equip) {
    const auto& weapons = StaticData::WeaponDataMgr();
    const auto* awaken = weapons.GetAwakenInfoById(stack.m_ItemId);
    // The item id is tried first as a row's own id, then as its awaken id, so a row found the
    // first way wins. With neither, the final skill is 0.
    if (!awaken) awaken = weapons.GetAwakenInfoByAwakenId(stack.m_ItemId);
    m_FinalSkillId = awaken ? awaken->FinalSkillId : 0;
}

void WeaponCultivate::SetMsgInfo(const WeaponCultivateMsgInfo& info) {
    // Must be stored before re-arming, because ResetItemArm reads the star level from this record.
    m_MsgInfo = info;
    ResetItemArm();
}

std::uint8_t WeaponCultivate::Quality() const {
    const auto* row = StaticData::ItemMgr().GetItemById(ItemId());
    return row ? row->Quality : 0;
}

std::int32_t WeaponCultivate::GetAllAddedAttr(PlayerAttribute attr) const {
    if (!m_MsgInfo) return 0;
    const auto& weapons = StaticData::WeaponDataMgr();
    const auto* mastery = weapons.GetMasteryInfoByLv(m_MsgInfo->m_nMasteryLv);
    // Stays empty without an equipment row, a rising-star row or an entry for the level; each part
    // of the sum then counts as 0.
    std::optional<Data::WeaponCultivate::RisingStarLv> star;
    if (m_equipInfo)
        if (const auto* rising = weapons.GetRisingStarInfoById(m_equipInfo->WeaponRisingStarId))
            star = rising->GetRisingStarLvInfoByLv(m_MsgInfo->m_nRisingStarLv);
    std::int32_t value = 0;
    switch (attr) {
        case PlayerAttribute::CUR_POWER:
            value = (mastery ? mastery->Power : 0) + (star ? star->Power : 0);
            break;
        case PlayerAttribute::ENDURANCE:
            value = (mastery ? mastery->Endurance : 0) + (star ? star->Endurance : 0);
            break;
        case PlayerAttribute::AGILITY:
            value = star ? star->Agility : 0;
            break;
        case PlayerAttribute::CUR_BRAINS:
            value = star ? star->Brains : 0;
            break;
        case PlayerAttribute::SPIRIT:
            value = star ? star->Spirit : 0;
            break;
        // Other attributes get nothing from mastery or stars, but the reform slots below can still
        // add to them.
        default:
            break;
    }
    // Slots of the same kind add up: 10 from mastery, 5 from stars and two matching slots of 3 and
    // 4 give 22.
    if (m_MsgInfo->m_ReformList)
        for (const auto& slot : *m_MsgInfo->m_ReformList)
            if (slot.m_AttrType == attr) value += slot.m_AttrVal;
    return value;
}

std::optional<std::string> WeaponCultivate::GetWeaponAppendDesc() const {
    // A local map, because GetAppendDesc converts some of its entries in place.
    AttrMap added;
    for (std::uint8_t a = 0; a <= LAST_ATTRIBUTE; ++a) {
        const auto attr = static_cast<PlayerAttribute>(a);
        if (const std::int32_t value = GetAllAddedAttr(attr); value > 0) added[attr] = value;
    }
    if (added.empty()) return std::nullopt;
    return WeaponCultivateLogic::GetAppendDesc(ItemId(), added);
}

void WeaponCultivate::ResetItemArm() {
    // Also covers a record without server data, whose star level reads as 0. The ammunition
    // already on the stack is then left alone.
    if (RisingStarLv() <= 0 || !m_equipInfo) return;
    m_itemInfo.SetArmsItemId(m_equipInfo->RisingBullet);
    // The bag replaces a stack's object on every change, so the ammunition goes to the stack it holds now.
    if (ItemMsgInfo* current = Bag::StackByUid(UID())) current->SetArmsItemId(m_equipInfo->RisingBullet);
}

bool WeaponCultivate::CheckAttrOpened(std::uint8_t slot) const { return GetCurAttrBySlotId(slot) != nullptr; }

bool WeaponCultivate::CheckCanOpenAttr(std::uint8_t slot) const {
    if (slot == 0) return false;
    // Slot n needs more than n stars; slots past the third need as many as the third.
    const std::int32_t needAbove = std::min(slot, LAST_NAMED_SLOT);
    // With 4 stars, slot 5 is clamped to 3 and may open since 4 > 3; with exactly 3 stars it may
    // not.
    return RisingStarLv() > needAbove && !CheckAttrOpened(slot);
}

void WeaponCultivate::OpenAttr(std::uint8_t slot) {
    // Makes a repeated call for the same slot harmless, so a slot id is not appended twice here.
    if (!m_MsgInfo || CheckAttrOpened(slot)) return;
    if (!m_MsgInfo->m_ReformList) m_MsgInfo->m_ReformList.emplace();
    WeaponReformMsgInfo opened;
    opened.m_nSlotId = slot;
    m_MsgInfo->m_ReformList->push_back(opened);
}

const WeaponReformMsgInfo* WeaponCultivate::GetCurAttrBySlotId(std::uint8_t slot) const {
    if (!m_MsgInfo || !m_MsgInfo->m_ReformList) return nullptr;
    const auto& list = *m_MsgInfo->m_ReformList;
    // The result points into the reform list, so it must not be kept across OpenAttr, whose
    // push_back can move the entries, or across SetMsgInfo.
    const auto it = std::ranges::find(list, slot, &WeaponReformMsgInfo::m_nSlotId);
    return it == list.end() ? nullptr : &*it;
}

void WeaponCultivate::ChangeAttrLock(std::uint8_t slot, bool isLock) {
    if (!m_MsgInfo || !m_MsgInfo->m_ReformList) return;
    for (auto& entry : *m_MsgInfo->m_ReformList)
        if (entry.m_nSlotId == slot) entry.m_nIsLocked = isLock;
}

void WeaponCultivate::ResetAllAttr(const std::optional<std::vector<WeaponReformSlotInfo>>& attrList) {
    if (!attrList || !m_MsgInfo || !m_MsgInfo->m_ReformList) return;
    for (const auto& preview : *attrList)
        for (auto& entry : *m_MsgInfo->m_ReformList) {
            // A locked slot keeps its roll, and a preview entry for a slot that is not open is
            // dropped, not added.
            if (entry.m_nSlotId != preview.m_nSlotId || entry.m_nIsLocked) continue;
            entry.m_AttrType = preview.m_AttrType;
            entry.m_AttrVal = preview.m_AttrVal;
            entry.m_nAttrLv = preview.m_AttrLv;
        }
}

int WeaponCultivate::Compare(const WeaponCultivate& a, const WeaponCultivate& b) {
    // Works for the bool as well, since false sorts below true. A nonzero result ends the
    // comparison, so a 1-star awakened weapon beats a 5-star one of equal quality that is not
    // awakened.
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (const int c = order(a.Quality(), b.Quality())) return c;
    if (const int c = order(a.Awakened(), b.Awakened())) return c;
    if (const int c = order(a.RisingStarLv(), b.RisingStarLv())) return c;
    if (const int c = order(a.MasteryLv(), b.MasteryLv())) return c;
    return order(a.ItemId(), b.ItemId());
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate
