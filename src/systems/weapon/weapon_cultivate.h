// One cultivated weapon stack of the role: the stack, its equipment row, the skill awakening grants and the
// game server's cultivation record (mastery, awakening, rising star, reform slots). WeaponCultivateLogic owns
// the records, one per weapon stack whose equipment row names a rising-star table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "resources/data/item_data_mgr.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

using Common::PlayerAttribute;
using Network::Item::ItemMsgInfo;
using Network::WeaponCultivate::WeaponCultivateMsgInfo;
using Network::WeaponCultivate::WeaponReformMsgInfo;
using Network::WeaponCultivate::WeaponReformSlotInfo;

class WeaponCultivate {
public:
    /// A record of the stack, without server data yet; the final skill is looked up from the awakening rows.
    WeaponCultivate(const ItemMsgInfo& stack, const Data::Equipment::EquipmentInfo* equip);

    const ItemMsgInfo& ItemInfo() const { return m_itemInfo; }
    ItemMsgInfo& ItemInfo() { return m_itemInfo; }
    /// Follows the bag: the record takes the stack's newest copy.
    void SetItemInfo(const ItemMsgInfo& stack) { m_itemInfo = stack; }
    const Data::Equipment::EquipmentInfo* EquipInfo() const { return m_equipInfo; }
    std::int32_t FinalSkillId() const { return m_FinalSkillId; }
    const std::optional<WeaponCultivateMsgInfo>& MsgInfo() const { return m_MsgInfo; }
    std::optional<WeaponCultivateMsgInfo>& MsgInfo() { return m_MsgInfo; }
    /// Takes the server's record, then re-arms the stack.
    void SetMsgInfo(const WeaponCultivateMsgInfo& info);

    std::int64_t UID() const { return m_itemInfo.m_ItemUId; }
    std::int32_t ItemId() const { return m_itemInfo.m_ItemId; }
    /// The stack's item quality, 0 (lowest) to 4.
    std::uint8_t Quality() const;
    std::int32_t MasteryLv() const { return m_MsgInfo ? m_MsgInfo->m_nMasteryLv : 0; }
    std::int32_t Proficiency() const { return m_MsgInfo ? m_MsgInfo->m_nProficiency : 0; }
    bool Awakened() const { return m_MsgInfo && m_MsgInfo->m_Awakened; }
    std::int32_t RisingStarLv() const { return m_MsgInfo ? m_MsgInfo->m_nRisingStarLv : 0; }
    /// The weapon's own fragment item.
    std::int32_t WeaponMatailId() const { return m_equipInfo ? m_equipInfo->WeaponUnlockItem : 0; }
    /// From four stars on the weapon shows its star effect.
    bool HasRisingStarEffect() const { return RisingStarLv() > RISING_STAR_EFFECT_LV; }
    std::int32_t Power() const { return GetAllAddedAttr(PlayerAttribute::CUR_POWER); }
    std::int32_t Endurance() const { return GetAllAddedAttr(PlayerAttribute::ENDURANCE); }
    std::int32_t Agility() const { return GetAllAddedAttr(PlayerAttribute::AGILITY); }
    std::int32_t Brains() const { return GetAllAddedAttr(PlayerAttribute::CUR_BRAINS); }
    std::int32_t Spirit() const { return GetAllAddedAttr(PlayerAttribute::SPIRIT); }

    /// What mastery, rising star and the reform slots add to one attribute; 0 without server data.
    std::int32_t GetAllAddedAttr(PlayerAttribute attr) const;
    /// The tooltip's added-attribute text; none when the cultivation adds nothing.
    std::optional<std::string> GetWeaponAppendDesc() const;
    /// From one star on, the weapon shoots its rising-star ammunition: the bag's current stack of this uid (and
    /// the record's copy) is loaded with it.
    void ResetItemArm();

    bool CheckAttrOpened(std::uint8_t slot) const;
    /// Slot 1 opens above one star, slot 2 above two, slot 3 and up above three; slot 0 never; an open one not.
    bool CheckCanOpenAttr(std::uint8_t slot) const;
    /// Appends an unlocked, empty slot; nothing without server data or when it is open already.
    void OpenAttr(std::uint8_t slot);
    const WeaponReformMsgInfo* GetCurAttrBySlotId(std::uint8_t slot) const;
    void ChangeAttrLock(std::uint8_t slot, bool isLock);
    /// Accepts a reform preview: every unlocked slot named by it takes its kind, value and level.
    void ResetAllAttr(const std::optional<std::vector<WeaponReformSlotInfo>>& attrList);

    /// Quality, then awakened, rising-star level, mastery level, item id; higher is greater. -1, 0 or 1.
    static int Compare(const WeaponCultivate& a, const WeaponCultivate& b);

    static constexpr std::int32_t RISING_STAR_EFFECT_LV = 3;

private:
    ItemMsgInfo m_itemInfo;
    const Data::Equipment::EquipmentInfo* m_equipInfo = nullptr;  // rows live as long as the tables
    std::int32_t m_FinalSkillId = 0;
    std::optional<WeaponCultivateMsgInfo> m_MsgInfo;
};

}  // namespace Korvane::Qev::Logic::WeaponCultivate
