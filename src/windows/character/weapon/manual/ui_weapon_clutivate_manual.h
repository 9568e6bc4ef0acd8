// The manual tab of the weapon window: every weapon of a family, nine to a page, locked or unlocked and with its
// quality; for the chosen one the base weapon and its awakened form side by side, each showing its model and
// fight power, with the base weapon's name, kind and description, and for the awakened form its skills and what
// full cultivation adds. A bar counts the family's unlocked recipes, with the manual skills that unlock along it.
// The panel only reads the cultivation state and the tables; it sends nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/weapon/weapon_compound_data.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/weapon/fetters/weapon_swipe_pager.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_bar.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

using Logic::WeaponCultivate::WeaponCompoundData;

/// One weapon of the catalogue grid: its icon, name and quality label, a locked or unlocked look and a mark
/// while it is selected.
class UI_WeaponClutivate_ManualItem : public Grid::UI_Specify_Item {
public:
    using SelectCallback = Common::Callback<UI_WeaponClutivate_ManualItem&>;

    struct QualityLabel {
        std::string_view Text;
        Engine::Color Colour;
    };
    /// The label of an item quality; none for a quality without one.
    static const QualityLabel* QualityLabelOf(std::uint8_t quality);

    void InitItem(SelectCallback selectCb, PointerCallback begainDrag, PointerCallback onDrag,
                  PointerCallback onEndDrag);
    void RefreshItem(WeaponCompoundData* data, std::int32_t idx);
    using UI_Specify_Item::RefreshItem;
    void DestroyItem() override;

    bool Selected() const;
    void SetSelected(bool on);
    WeaponCompoundData* CurData() const { return m_CurData; }
    std::int32_t Index() const { return m_Index; }
    Engine::Text* QualityTxt() const { return m_QualityTxt.Get(); }

    void OnClickItemEvent(PointerEventData& data);

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ManualItem>& f);

private:
    Engine::Ref<Engine::GameObject> m_LockPart;
    Engine::Ref<Engine::GameObject> m_UnlockPart;
    Engine::Ref<Engine::Text> m_QualityTxt;
    Engine::Ref<Engine::Text> m_NameTxt;
    Engine::Ref<Engine::GameObject> m_SelectObj;

    SelectCallback m_SelectCb;
    WeaponCompoundData* m_CurData = nullptr;  // owned by the cultivation logic
    std::int32_t m_Index = 0;
};

/// The base weapon or its awakened form beside the catalogue: a slot with a toggle; turning it on names the
/// item row it shows.
class UI_WeaponClutivate_ManualToggle : public Grid::UI_Specify_Item {
public:
    using SelectCallback = Common::Callback<const Data::Item::ItemInfo*>;

    void InitSelectCb(SelectCallback selectCb) { m_SelectCb = std::move(selectCb); }
    bool IsOn() const;
    void SetIsOn(bool on);
    void OnToggleValChang(bool isOn);

    Engine::Toggle* SelfToggle() const { return m_SelfToggle.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ManualToggle>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Toggle> m_SelfToggle;
    Engine::Ref<Engine::GameObject> m_SelectArrowObj;
    SelectCallback m_SelectCb;
};

class UI_WeaponClutivate_Manual : public UI_WeaponClutivate_Base {
public:
    static constexpr std::int32_t PAGE_SIZE = View::Weapon::WeaponSwipePager::PER_PAGE;

    void InitView() override;
    void ResetView() override;
    void Destory() override;

    void SelectTapCb(UI_Itembag_BagTab& tab);
    void OnSelectItemCb(UI_WeaponClutivate_ManualItem& item);
    void OnSelectTipsWeaponCb(const Data::Item::ItemInfo* itemInfo);
    /// Turns the page on a fast vertical swipe of the grid and settles the grid when it stops.
    void OnRectValChange(Engine::Vec2 position);

    View::Weapon::UI_WeaponClutivate_CluTap* CurTap() const { return m_CurTap.Get(); }
    UI_WeaponClutivate_ManualItem* CurItem() const { return m_CurItem.Get(); }
    std::int32_t CurSelectItemIdx() const { return m_CurSelectItemIdx; }
    std::int32_t MaxPage() const { return m_Pager.MaxPage(); }
    std::int32_t CurPage() const { return m_Pager.CurPage(); }
    bool PageChanging() const { return m_Pager.PageChanging(); }
    const std::vector<WeaponCompoundData*>& CurDatas() const { return m_CurDatas; }
    const Data::WeaponCultivate::WeaponAwakenInfo* CurAwakenInfo() const { return m_CurAwakenInfo; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_ManualItem>>& ItemList() const { return m_ItemList; }
    const std::vector<Engine::Ref<View::Weapon::UI_WeaponClutivate_SkillIcon>>& SkillList() const {
        return m_SkillList;
    }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Manual>& f);

protected:
    void Start() override;

private:
    void SetSelect(Common::WeaponCultivateType type);
    void RefreshView();
    void RefreshGrid();
    void RefreshSkillPre();
    /// Stacks the skill node under the description and the added-attribute text under it, and sizes the
    /// information side's content to hold them.
    void LayoutInfo();
    WeaponCompoundData* SelectedData() const;

    std::vector<Engine::Ref<View::Weapon::UI_WeaponClutivate_CluTap>> m_TapList;
    Engine::Ref<UI_ItemBag_PagePoint> m_PagePoint;
    Engine::Ref<Engine::ScrollRect> m_ItemRect;
    Engine::Ref<Engine::RectTransform> m_RectMoveTrans;
    float m_PageThreshold = 200;
    std::vector<Engine::Ref<UI_WeaponClutivate_ManualItem>> m_ItemList;
    Engine::Ref<Engine::Text> m_FightPowerTxt;
    Engine::Ref<UI_WeaponClutivate_ManualToggle> m_CurBaseWeaponToggle;
    Engine::Ref<UI_WeaponClutivate_ManualToggle> m_CurAwakenWeaponToggle;
    Engine::Ref<Engine::Text> m_WeaponNameTxt;
    Engine::Ref<Engine::Text> m_WeaponTypeTxt;
    Engine::Ref<Engine::Text> m_WeaponDescTxt;
    Engine::Ref<Engine::Text> m_WeaponAppendText;
    Engine::Ref<Grid::UI_Skill_Item> m_RisgingSkillIcon;
    Engine::Ref<Grid::UI_Skill_Item> m_FinalSkillIcon;
    Engine::Ref<Engine::RectTransform> m_ScrollRectTrans;
    Engine::Ref<Engine::RectTransform> m_NodeSkill;
    Engine::Ref<Engine::RectTransform> m_AppendTxtTrans;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::Canvas> m_DescCanvas;
    Engine::Ref<View::Weapon::UI_WeaponClutivate_Bar> m_ManualBar;
    std::vector<Engine::Ref<View::Weapon::UI_WeaponClutivate_SkillIcon>> m_SkillList;

    Engine::Ref<View::Weapon::UI_WeaponClutivate_CluTap> m_CurTap;
    Engine::Ref<UI_WeaponClutivate_ManualItem> m_CurItem;
    std::int32_t m_CurSelectItemIdx = 0;
    View::Weapon::WeaponSwipePager m_Pager;
    std::vector<WeaponCompoundData*> m_CurDatas;                               // owned by the cultivation logic
    const Data::WeaponCultivate::WeaponAwakenInfo* m_CurAwakenInfo = nullptr;  // rows live as long as the tables
};

}  // namespace Korvane::Qev::UIStructure
