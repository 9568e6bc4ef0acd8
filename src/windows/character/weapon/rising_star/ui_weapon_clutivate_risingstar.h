// The rising-star tab of the weapon window: the role's cultivated weapons in a list, the chosen weapon's bonuses at
// its star level and at the next one, the odds of the next attempt, and its two costs (the weapon's own fragments
// and the shared rising-star power) with owned and needed counts. A rise is paid with those costs, or, once an hour
// per role, after a rewarded advert. A component of the window's scene; the window calls InitView at every showing,
// ResetView whenever the tab is chosen and after each rising-star answer, and Destory when it hides.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/rising_star/weapon_advert_cooldown.h"
#include "windows/character/weapon/rising_star/weapon_list_choice.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::Logic::WeaponCultivate {
class WeaponCultivate;
}

namespace Korvane::Qev::UIStructure {

using View::Weapon::UI_WeaponClutivate_ListItem;
using View::Weapon::UI_WeaponClutivate_OpenList;
using View::Weapon::WeaponAdvertCooldown;
using View::Weapon::WeaponListChoice;

class UI_WeaponClutivate_RisingStar : public UI_WeaponClutivate_Base {
public:
    /// Preference key of the last advert rise, followed by the role id.
    static constexpr std::string_view AD_KEY_PREFIX = "ad_risingstar";
    /// Seconds between two advert rises.
    static constexpr std::int64_t m_nCDTime = WeaponAdvertCooldown::CD_TIME;
    static constexpr std::string_view SUCCESSFUL_FORMAT = "本次成功率:   {0}%";
    static constexpr std::string_view SHORT_COLOR_FORMAT = "<color=#ba61ff>{0}</color>";
    static constexpr std::string_view ENOUGH_COLOR_FORMAT = "<color=#1da737>{0}</color>";
    static constexpr std::string_view NUM_FORMAT = "{0}/{1}";
    /// Followed by the next level: what that level brings besides attributes.
    static constexpr std::string_view EXTRA_TIP_PREFIX = "UI_WeaponRisingStar_Extra";
    /// The level whose next step brings nothing besides attributes.
    static constexpr std::int32_t NO_EXTRA_LV = 1;

    void InitView() override;
    void ResetView() override;
    void Destory() override;

    /// The weapon to choose on the next ResetView; 0 for the best one.
    void SetSelect(std::int64_t uid) { m_Choice.SetUid(uid); }
    void SetSelectItemId(std::int64_t uid) { SetSelect(uid); }
    void OnSelectItem(UI_WeaponClutivate_ListItem& entry, bool isOn);
    void RefreshSelect();
    void OnOkBtnClick();
    void OnAdvOkBtnClick();
    void OnLongPressEvent(Grid::UI_Specify_Item& slot);

    UI_WeaponClutivate_ListItem* CurSelectItem() const { return m_Choice.Entry(); }
    UI_WeaponClutivate_OpenList* OpenList() const { return m_OpenList.Get(); }
    std::int64_t SelectItemId() const { return m_Choice.Uid(); }
    bool CanRisingStar() const { return m_CanRisingStar; }
    const WeaponAdvertCooldown& Cooldown() const { return m_Cooldown; }
    std::int64_t AdCdTime() const { return m_Cooldown.AdCdTime(); }
    float AdCdTick() const { return m_Cooldown.AdCdTick(); }

    /// An owned count against a need, the owned part coloured by whether it is enough.
    static std::string CountText(std::int32_t owned, std::int32_t need);

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_RisingStar>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    // The base describes the weapon list fields below.
    friend class UI_WeaponClutivate_Base;
    /// Both rise buttons follow m_CanRisingStar; the advert one also waits for its cooldown.
    void RefreshButtons();
    /// Sends the rise after a watched advert, for whichever weapon is chosen then.
    void OnAdvertWatched();

    Engine::Ref<Engine::GameObject> m_LeftHasItem;
    Engine::Ref<Engine::GameObject> m_RightHasItme;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::Text> m_FightPowerTxt;
    Engine::Ref<UI_WeaponClutivate_OpenList> m_OpenList;
    Engine::Ref<UI_WeaponClutivate_Star> m_CurStar;
    Engine::Ref<UI_WeaponClutivate_Star> m_NextStar;
    Engine::Ref<Engine::Text> m_CurPowerTxt, m_CurEnduranceTxt, m_CurAgilityTxt, m_CurBrainsTxt, m_CurSpiritTxt;
    Engine::Ref<Engine::Text> m_NextPowerTxt, m_NextEnduranceTxt, m_NextAgilityTxt, m_NextBrainsTxt, m_NextSpiritTxt;
    Engine::Ref<Engine::Text> m_ExtraTxt;
    Engine::Ref<Engine::GameObject> m_HasNextLvObj;
    Engine::Ref<Engine::GameObject> m_PowerObj;
    Engine::Ref<Engine::GameObject> m_MatObj;
    Engine::Ref<Grid::UI_Specify_Item> m_PowerItem;
    Engine::Ref<Grid::UI_Specify_Item> m_MatailItem;
    Engine::Ref<Engine::Text> m_PowerNumTxt;
    Engine::Ref<Engine::Text> m_MatNumTxt;
    Engine::Ref<Engine::Text> m_SuccessfulTxt;
    Engine::Ref<Engine::Button> m_GetMoreBtn;
    Engine::Ref<Engine::Button> m_OkBtn;
    Engine::Ref<Engine::Button> m_AdvOkBtn;
    Engine::Ref<Engine::Text> m_AdvTimerTxt;
    Engine::Ref<Engine::GameObject> m_AdvTipTxt;

    // The chosen entry and weapon; its uid is also the weapon to choose on the next refill.
    WeaponListChoice m_Choice;
    bool m_CanRisingStar = false;
    WeaponAdvertCooldown m_Cooldown{AD_KEY_PREFIX};
};

}  // namespace Korvane::Qev::UIStructure
