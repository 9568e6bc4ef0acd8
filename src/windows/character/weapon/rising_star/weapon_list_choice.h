// The weapon a panel has chosen from its weapon list: the list entry and the weapon's uid, taken when it is
// chosen. The record is looked up afresh by uid each time it is read, so an entry whose weapon has gone
// (decomposed, awakened into another) reads nothing instead of a record that no longer exists. Owned by the panel.
#pragma once

#include <cstdint>

#include "engine/scene/object.h"
#include "systems/weapon/weapon_cultivate.h"

namespace Korvane::Qev::View::Weapon {

class UI_WeaponClutivate_ListItem;
class UI_WeaponClutivate_OpenList;

class WeaponListChoice {
public:
    /// Refills the list with every cultivated weapon, best first, choosing the weapon of uid (0: the first one).
    /// A uid no longer in the list leaves nothing chosen. Whether the role has any weapon.
    bool Refill(UI_WeaponClutivate_OpenList* list, std::int64_t uid);
    void Choose(UI_WeaponClutivate_ListItem& entry);
    /// The weapon to choose on the next refill, before its entry exists.
    void SetUid(std::int64_t uid) { m_nUid = uid; }
    void Clear();

    /// The chosen weapon's record; null when nothing is chosen or the weapon is gone.
    Logic::WeaponCultivate::WeaponCultivate* Record() const;
    UI_WeaponClutivate_ListItem* Entry() const;
    std::int64_t Uid() const { return m_nUid; }

private:
    Engine::Ref<UI_WeaponClutivate_ListItem> m_Entry;
    std::int64_t m_nUid = 0;
};

}  // namespace Korvane::Qev::View::Weapon
