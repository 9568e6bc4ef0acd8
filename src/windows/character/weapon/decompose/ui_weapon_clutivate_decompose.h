// The decompose tab of the weapon window: every cultivated weapon, best first, nine a page turned by a fast
// vertical swipe; for the weapon chosen, what breaking it down gives back (60 percent of each material of its
// recipe, cut to a whole number); OK asks the server to break it down. Only a weapon on the page shown can be
// chosen: after a page turn nothing is selected until a cell is tapped, so OK never breaks down a weapon whose
// returns are not on screen. Weapons are held by uid: a record goes away as soon as its stack leaves the bag, which
// may be frames before the server's decompose reply reaches this panel. A component of the weapon window's
// scene; the frame calls it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "systems/weapon/weapon_cultivate.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/weapon/fetters/weapon_swipe_pager.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"

namespace Korvane::Qev::UIStructure {

class UI_WeaponClutivate_Wnd;
using View::Weapon::UI_WeaponClutivate_ListItem;
using View::Weapon::WeaponSwipePager;

class UI_WeaponClutivate_Decompose : public Engine::Component {
public:
    /// The share of each recipe material a decomposition gives back.
    static constexpr float RETURN_RATE = 0.6f;

    /// Binds the return slots and the grid cells.
    void InitView();
    /// Empties the preview and lists every cultivated weapon from page 1, the first one selected.
    void ResetView();
    /// Drops weapons, pages and selection; empties the grid and the return slots.
    void Destory();

    /// Page 1 of every cultivated weapon; with none left the grid, the selection and the returns are emptied.
    void RefreshView();
    /// The cells of the page shown; the selection holds only while its weapon is on that page.
    void RefreshGrid();
    void OnRectValChange(Engine::Vec2 position);
    void OnSelectItemCb(UI_WeaponClutivate_ListItem& cell, bool isSelect);
    /// The return slots of the selected weapon's recipe.
    void RefrehGetList();
    /// Sends the decomposition of the selected weapon; nothing without one.
    void OnOkBtnClick();
    void OnLongPressEvent(Grid::UI_Specify_Item& slot);

    /// floor(needCount x 0.6) in single precision.
    static std::int32_t ReturnCountOf(std::int32_t needCount);

    UI_WeaponClutivate_ListItem* CurItem() const { return m_CurItem.Get(); }
    std::int32_t CurSelectItemIdx() const { return m_CurSelectItemIdx; }
    std::int32_t MaxPage() const { return m_Pager.MaxPage(); }
    std::int32_t CurPage() const { return m_Pager.CurPage(); }
    bool PageChanging() const { return m_Pager.PageChanging(); }
    /// Uids of the weapons listed, best first.
    const std::optional<std::vector<std::int64_t>>& CurDatas() const { return m_CurDatas; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_ListItem>>& ItemList() const { return m_ItemList; }
    const std::vector<Engine::Ref<Grid::UI_Specify_Item>>& GetList() const { return m_GetList; }
    /// Return slots shown now.
    std::int32_t ShownReturns() const { return View::Weapon::ShownCount(m_GetList); }
    Engine::Button* OkBtn() const { return m_OkBtn.Get(); }
    Engine::ScrollRect* ItemRect() const { return m_ItemRect.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Decompose>& f);

protected:
    /// Follows the grid's scroll changes and hooks OK.
    void Awake() override;

private:
    void ClearGrid();
    /// Every cell but the selected one loses its chosen look.
    void UnmarkOthers();
    void ClearReturns();
    /// Nothing selected: no cell, no returns.
    void DropSelection();
    /// The record of the weapon selected, while the logic still holds it.
    Logic::WeaponCultivate::WeaponCultivate* SelectedRecord() const;

    Engine::Ref<UI_WeaponClutivate_Wnd> m_Wnd;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::ToggleGroup> m_ItemGroup;
    Engine::Ref<UI_ItemBag_PagePoint> m_PagePoint;
    Engine::Ref<Engine::ScrollRect> m_ItemRect;
    Engine::Ref<Engine::RectTransform> m_RectMoveTrans;
    float m_PageThreshold = 0;
    std::vector<Engine::Ref<UI_WeaponClutivate_ListItem>> m_ItemList;
    Engine::Ref<Engine::Button> m_OkBtn;
    std::vector<Engine::Ref<Grid::UI_Specify_Item>> m_GetList;

    Engine::Ref<UI_WeaponClutivate_ListItem> m_CurItem;
    std::int32_t m_CurSelectItemIdx = 0;
    WeaponSwipePager m_Pager;  // m_PageChanging, m_MaxPage, m_CurPage and the content's rest position
    std::optional<std::vector<std::int64_t>> m_CurDatas;
};

}  // namespace Korvane::Qev::UIStructure
