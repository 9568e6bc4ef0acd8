// The awaken tab of the weapon window: the role's weapons that can still awaken, best first; for the one chosen,
// its item beside the item it becomes, the materials with owned and needed counts, the skill the awakened form
// grants and the weapon in the shared preview. OK asks the server to awaken it when every material is at hand.
// A panel of the weapon window's scene, driven by the frame through the panel base.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/rising_star/weapon_list_choice.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

using View::Weapon::UI_WeaponClutivate_Item;
using View::Weapon::UI_WeaponClutivate_ListItem;
using View::Weapon::UI_WeaponClutivate_OpenList;
using View::Weapon::WeaponListChoice;

class UI_WeaponClutivate_Awaken : public UI_WeaponClutivate_Base {
public:
    /// Binds the list, the two weapon icons, the material slots and the skill icon.
    void InitView() override;
    /// Lists the weapons that can still awaken, the first one selected; drops any earlier selection first, so
    /// a weapon that has left the list is never read or sent.
    void ResetView() override;
    /// Empties the icons, the list and the slots and drops the selection.
    void Destory() override;
    /// After an accepted awakening: the preview shows the weapon's awakened look and the selection is dropped.
    void OnAwakenRes();

    void OnSelectItem(UI_WeaponClutivate_ListItem& entry, bool isOn);
    /// Redraws the right half for the selected entry.
    void RefreshSelect();
    /// Sends the awakening of the selected weapon only when every material is at hand.
    void OnOkBtnClick();
    void OnLongPressEvent(Grid::UI_Specify_Item& slot);
    /// A long press on the skill does nothing.
    void OnSkillLongPressEvent(Grid::UI_Skill_Item& slot);

    UI_WeaponClutivate_ListItem* CurSelectItem() const { return m_Choice.Entry(); }
    bool CanAwaken() const { return m_CanAwaken; }
    UI_WeaponClutivate_OpenList* OpenList() const { return m_OpenList.Get(); }
    Grid::UI_Specify_Item* CurWeaponIcon() const { return m_CurWeaponIcon.Get(); }
    Grid::UI_Specify_Item* TgtWeaponIcon() const { return m_TgtWeaponIcon.Get(); }
    Grid::UI_Skill_Item* SkillIcon() const { return m_SkillIcon.Get(); }
    const std::vector<Engine::Ref<UI_WeaponClutivate_Item>>& MatalList() const { return m_MatalList; }
    Engine::Button* OkBtn() const { return m_OkBtn.Get(); }
    Engine::Text* FightPowerTxt() const { return m_FightPowerTxt.Get(); }
    Engine::GameObject* LeftHasItem() const { return m_LeftHasItem.Get(); }
    Engine::GameObject* RightHasItem() const { return m_RightHasItme.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Awaken>& f);

protected:
    /// Hooks the OK button after the base's own hooks.
    void Awake() override;

private:
    /// The chosen weapon's record, looked up afresh by its uid; null without a choice or once the weapon is gone.
    Logic::WeaponCultivate::WeaponCultivate* SelectedWeapon() const { return m_Choice.Record(); }
    void ClearMaterials();

    Engine::Ref<Engine::GameObject> m_LeftHasItem;
    Engine::Ref<Engine::GameObject> m_RightHasItme;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::Text> m_FightPowerTxt;
    Engine::Ref<UI_WeaponClutivate_OpenList> m_OpenList;
    Engine::Ref<Grid::UI_Specify_Item> m_CurWeaponIcon;
    Engine::Ref<Grid::UI_Specify_Item> m_TgtWeaponIcon;
    Engine::Ref<Grid::UI_Skill_Item> m_SkillIcon;
    std::vector<Engine::Ref<UI_WeaponClutivate_Item>> m_MatalList;
    Engine::Ref<Engine::Button> m_OkBtn;

    // The chosen entry and its weapon's uid, taken when it was chosen: an entry's record may leave the bag while the
    // tab is up, so it is never read through the entry afterwards.
    WeaponListChoice m_Choice;
    bool m_CanAwaken = false;
};

}  // namespace Korvane::Qev::UIStructure
