// The mastery tab of the weapon window: the role's cultivated weapons in an expandable list, and for the chosen
// one its mastery level, power and health bonus now and at the next level, the proficiency bar, and a count of
// mastery items to feed it with a preview of where they take it. Feeding goes through the cultivation logic;
// the window hands this panel the reply while it is on screen.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "resources/data/item_data_mgr.h"
#include "systems/weapon/weapon_cultivate.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_bar.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

using Logic::WeaponCultivate::WeaponCultivate;

/// Where feeding proficiency points takes a weapon: the level reached and the points left in it, after walking
/// the mastery table from the weapon's level, stopping at the cap and at the table's last row.
struct MasteryReach {
    std::int32_t Level = 0;
    /// Points held toward the level after Level; at the cap, everything that level took.
    std::int32_t Left = 0;
    /// Points the level after Level needs; at the cap, the cap level's own need (a full bar).
    std::int32_t Need = 0;
    bool AtCap = false;
};

class UI_WeaponClutivate_Mastery : public UI_WeaponClutivate_Base {
public:
    void InitView() override;
    void ResetView() override;
    void Destory() override;

    /// On a selection and after a successful feeding reply: counts, fight power, preview model, count 0.
    void RefreshSelect();
    void OnSelectItem(View::Weapon::UI_WeaponClutivate_ListItem& item, bool isOn);

    void OnAddBtnClick();
    void OnDelBtnClick();
    void OnOKBtnClick();
    /// The server refused a feed: the button can be pressed again.
    void OnMasteryRefused();
    void OnKeyBoardOpenBtnClick();
    void OnKeyBoardOk(std::int32_t num);

    /// Walks the mastery table from (level, proficiency) with added points; the cap is the highest level.
    static MasteryReach Reach(std::int32_t level, std::int32_t proficiency, std::int32_t added, std::int32_t cap);

    View::Weapon::UI_WeaponClutivate_ListItem* CurSelectItem() const { return m_CurSelectItem.Get(); }
    /// The selected weapon's record, null without a selection.
    const WeaponCultivate* Selected() const;
    std::int32_t CurTargetNum() const { return m_nCurTargetNum; }
    std::int32_t MaxNum() const { return m_nMaxNum; }
    std::int32_t CanUpLv() const { return m_nCanUpLv; }
    Engine::Button* OKBtn() const { return m_OKBtn.Get(); }
    View::Weapon::UI_WeaponClutivate_Bar* Bar() const { return m_Bar.Get(); }
    View::Weapon::UI_WeaponClutivate_OpenList* OpenList() const { return m_OpenList.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Mastery>& f);

protected:
    void Start() override;

private:
    void SetTargetNumTxt(std::int32_t num);
    void RefreshAttrAndLv();
    void SetTempAttr();
    std::int32_t OwnedItems() const;
    std::int32_t PointsPerItem() const;
    std::int32_t HpOf(std::int32_t endurance) const;
    void OnKeyBoardOpenTap(PointerEventData& data);

    Engine::Ref<Engine::GameObject> m_LeftHasItem;
    Engine::Ref<Engine::GameObject> m_RightHasItme;
    Engine::Ref<Engine::GameObject> m_NotMaxLv;
    Engine::Ref<Engine::Text> m_FightPowerTxt;
    Engine::Ref<View::Weapon::UI_WeaponClutivate_OpenList> m_OpenList;
    Engine::Ref<Engine::Text> m_CurPowerTxt;
    Engine::Ref<Engine::Text> m_TargetPowerTxt;
    Engine::Ref<Engine::Text> m_CurHpTxt;
    Engine::Ref<Engine::Text> m_TargetHpTxt;
    Engine::Ref<Engine::Text> m_CurLvTxt;
    Engine::Ref<Engine::Text> m_TargetLvTxt;
    Engine::Ref<View::Weapon::UI_WeaponClutivate_Bar> m_Bar;
    Engine::Ref<Engine::Text> m_TargetNum;
    Engine::Ref<Engine::Button> m_AddBtn;
    Engine::Ref<Engine::Button> m_DelBtn;
    Engine::Ref<Engine::Button> m_OKBtn;
    Engine::Ref<Engine::GameObject> m_KeyBoardOpenBtn;
    Engine::Ref<Grid::UI_Specify_Item> m_NeedItem;
    Engine::Ref<Engine::Text> m_ItemNameTxt;
    Engine::Color m_NormalTxtColor = Engine::Color::White();
    Engine::Color m_TempTxtColor = Engine::Color::White();

    Engine::Ref<View::Weapon::UI_WeaponClutivate_ListItem> m_CurSelectItem;
    std::int64_t m_nCurUid = 0;  // the selected weapon's stack
    std::int32_t m_nCurTargetNum = 0;
    std::int32_t m_nMaxNum = 0;
    std::int32_t m_nCanUpLv = 0;
    const Data::Item::ItemInfo* m_PropItemInfo = nullptr;
};

}  // namespace Korvane::Qev::UIStructure
