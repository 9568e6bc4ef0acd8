/*
 * Turns a uid into a row index for the list, then holds the entry and uid handed to Choose.
 * Lookups go by the uid, so the held entry is never asked for its weapon again.
 */
#include "windows/character/weapon/rising_star/weapon_list_choice.h"

#include "systems/weapon/weapon_cultivate_logic.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"

namespace Korvane::Qev::View::Weapon {

using Logic::WeaponCultivate::WeaponCultivateLogic;

bool WeaponListChoice::Refill(UI_WeaponClutivate_OpenList* list, std::int64_t uid) {
    const auto weapons = WeaponCultivateLogic::GetAllWeaponCulitivate();
    std::int32_t index = 0;
    if (weapons && uid != 0) {
        // The size matches no row, so an unknown uid turns nothing on: with uids 11, 22 and 33,
        // asking for 33 gives index 2 and asking for 44 gives 3.
        index = static_cast<std::int32_t>(weapons->size());
        for (std::size_t i = 0; i < weapons->size(); ++i)
            if ((*weapons)[i]->UID() == uid) index = static_cast<std::int32_t>(i);
    }
    // The entry chosen before is emptied or shows another weapon now; the list reports the one it turns on.
    Clear();
    if (list) {
        if (weapons)
            list->RefreshList(&*weapons, index);
        else
            list->ClearList();
    }
    return weapons.has_value();
}

void WeaponListChoice::Choose(UI_WeaponClutivate_ListItem& entry) {
    m_Entry = Engine::Ref<UI_WeaponClutivate_ListItem>(&entry);
    m_nUid = entry.UID();
}

void WeaponListChoice::Clear() {
    m_Entry = {};
    m_nUid = 0;
}

Logic::WeaponCultivate::WeaponCultivate* WeaponListChoice::Record() const {
    // A uid set by SetUid while no entry is held still reads as no record.
    if (!m_Entry || m_nUid == 0) return nullptr;
    return WeaponCultivateLogic::GetWeaponDataById(m_nUid);
}

UI_WeaponClutivate_ListItem* WeaponListChoice::Entry() const { return m_Entry.Get(); }

}  // namespace Korvane::Qev::View::Weapon
