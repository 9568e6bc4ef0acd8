// The bonds tab of the weapon window. The player picks a weapon family on a tab row, pages through its recipes
// nine at a time with a fast vertical swipe, and sees for the chosen weapon every bond it belongs to: name and
// description in the active or the inactive look, and the weapons and items the bond asks of the role's sex.
// The panel only shows; it sends nothing. UI_WeaponClutivate_FetterItem is one bond row, made from a template
// on demand and reused. Both are components of the weapon window's scene; the frame calls the panel directly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/weapon/weapon_compound_data.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/weapon/compound/ui_weapon_clutivate_commpound.h"
#include "windows/character/weapon/fetters/weapon_swipe_pager.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

class UI_WeaponClutivate_Wnd;
using View::Weapon::UI_WeaponClutivate_CluTap;
using View::Weapon::UI_WeaponClutivate_ListItem;
using View::Weapon::UI_WeaponClutivate_NameItem;
using View::Weapon::WeaponSwipePager;

/// One bond: its two looks and one entry per condition the role's sex must meet.
class UI_WeaponClutivate_FetterItem : public Engine::Component {
public:
    /// The tooltip canvas and where the row's drags go (the bond list's scroll view).
    void InitFetter(Engine::Canvas* canvas, PointerCallback begainDrag, PointerCallback onDrag,
                    PointerCallback onEndDrag);
    /// Shows the row for a bond: its look by whether the server reports it active, then one entry per condition
    /// whose item the table knows, weapons with their stars.
    void RefreshFetter(const Data::WeaponCultivate::WeaponFetterInfo& fetter);
    /// Every entry emptied and hidden, then the row hidden.
    void DestroyFetter();

    void OnBeginDrag(PointerEventData& data);
    void OnDrag(PointerEventData& data);
    void OnEndDrag(PointerEventData& data);
    void OnLongPressEvent(Grid::UI_Specify_Item& slot);

    const std::vector<Engine::Ref<UI_WeaponClutivate_ListItem>>& WeaponItems() const { return m_WeaponItems; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_NameItem>>& OtherItems() const { return m_OtherItems; }
    /// Weapon entries and other entries shown now.
    std::int32_t ShownWeaponItems() const { return View::Weapon::ShownCount(m_WeaponItems); }
    std::int32_t ShownOtherItems() const { return View::Weapon::ShownCount(m_OtherItems); }
    Engine::GameObject* ActivePart() const { return m_ActivePart.Get(); }
    Engine::Text* ActiveFetterNameTxt() const { return m_ActiveFetterNameTxt.Get(); }
    Engine::Text* ActiveDescTxt() const { return m_ActiveDescTxt.Get(); }
    Engine::Text* UnActiveFetterNameTxt() const { return m_UnActiveFetterNameTxt.Get(); }
    Engine::Text* UnActiveDescTxt() const { return m_UnActiveDescTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_FetterItem>& f);

protected:
    /// Hooks the row's own drag events.
    void Awake() override;

private:
    UI_WeaponClutivate_ListItem* NextWeaponItem(std::size_t index);
    UI_WeaponClutivate_NameItem* NextOtherItem(std::size_t index);
    void HideEntries();

    Engine::Ref<Engine::GameObject> m_ActivePart;
    Engine::Ref<Engine::Text> m_ActiveFetterNameTxt;
    Engine::Ref<Engine::Text> m_ActiveDescTxt;
    Engine::Ref<Engine::Text> m_UnActiveFetterNameTxt;
    Engine::Ref<Engine::Text> m_UnActiveDescTxt;
    Engine::Ref<Engine::Template> m_WeaponTemplate;
    Engine::Ref<Engine::Template> m_OtherTemplate;
    Engine::Ref<Engine::RectTransform> m_TemplateParent;

    PointerCallback m_BegainDrag, m_OnDrag, m_OnEndDrag;
    Engine::Ref<Engine::Canvas> m_Canvas;
    std::vector<Engine::Ref<UI_WeaponClutivate_ListItem>> m_WeaponItems;
    std::vector<Engine::Ref<UI_WeaponClutivate_NameItem>> m_OtherItems;
};

class UI_WeaponClutivate_Fetters : public Engine::Component {
public:
    /// Hooks the family tabs (the first one on) and every grid cell.
    void InitView();
    /// Empties the preview and starts again on the Bow family, page 1, first recipe.
    void ResetView();
    /// Drops tab, cell, recipes and pages; empties the grid and the bond rows.
    void Destory();

    /// Turns on the first tab of that family, which selects it.
    void SetSelect(Common::WeaponCultivateType type);
    void SelectTapCb(UI_Itembag_BagTab& tab);
    /// The current family's recipes from page 1, the first one selected.
    void RefreshView();
    /// The cells of the page shown.
    void RefreshGrid();
    void OnRectValChange(Engine::Vec2 position);
    void OnSelectItemCb(UI_WeaponClutivate_ComdItem& cell);
    /// The bond rows of the selected recipe's weapon.
    void RefreshFitterList();

    UI_WeaponClutivate_CluTap* CurTap() const { return m_CurTap.Get(); }
    UI_WeaponClutivate_ComdItem* CurItem() const { return m_CurItem.Get(); }
    std::int32_t CurSelectItemIdx() const { return m_CurSelectItemIdx; }
    std::int32_t MaxPage() const { return m_Pager.MaxPage(); }
    std::int32_t CurPage() const { return m_Pager.CurPage(); }
    bool PageChanging() const { return m_Pager.PageChanging(); }
    const std::optional<std::vector<Logic::WeaponCultivate::WeaponCompoundData*>>& CurDatas() const {
        return m_CurDatas;
    }
    const std::vector<Engine::Ref<UI_WeaponClutivate_ComdItem>>& ItemList() const { return m_ItemList; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_CluTap>>& TapList() const { return m_TapList; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_FetterItem>>& FetterList() const { return m_FetterList; }
    /// Bond rows shown now.
    std::int32_t ShownFetters() const { return View::Weapon::ShownCount(m_FetterList); }
    Engine::ScrollRect* ItemRect() const { return m_ItemRect.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Fetters>& f);

protected:
    /// Follows the grid's scroll changes.
    void Awake() override;

private:
    void ClearGrid();
    void HideFetters();

    Engine::Ref<UI_WeaponClutivate_Wnd> m_Wnd;
    Engine::Ref<Engine::Canvas> m_Canvas;
    std::vector<Engine::Ref<UI_WeaponClutivate_CluTap>> m_TapList;
    Engine::Ref<UI_ItemBag_PagePoint> m_PagePoint;
    Engine::Ref<Engine::ScrollRect> m_ItemRect;
    Engine::Ref<Engine::RectTransform> m_RectMoveTrans;
    float m_PageThreshold = 0;
    std::vector<Engine::Ref<UI_WeaponClutivate_ComdItem>> m_ItemList;
    Engine::Ref<Engine::ScrollRect> m_FetterRect;
    Engine::Ref<Engine::Template> m_FetterObj;
    Engine::Ref<Engine::RectTransform> m_FetterParent;

    Engine::Ref<UI_WeaponClutivate_CluTap> m_CurTap;
    Engine::Ref<UI_WeaponClutivate_ComdItem> m_CurItem;
    std::int32_t m_CurSelectItemIdx = 0;
    WeaponSwipePager m_Pager;  // m_PageChanging, m_MaxPage, m_CurPage and the content's rest position
    std::optional<std::vector<Logic::WeaponCultivate::WeaponCompoundData*>> m_CurDatas;
    std::vector<Engine::Ref<UI_WeaponClutivate_FetterItem>> m_FetterList;
};

}  // namespace Korvane::Qev::UIStructure
