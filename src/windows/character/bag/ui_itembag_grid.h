// The paged item grid of the bag window, and the row of page dots under it. UI_Itembag_Grid shows one tab of one
// bag as pages of item cells, five to a line, reading the tab's stacks from the bag model and the item bag's
// capacity from the main player each time it is refreshed; it turns pages when the player drags over the grid
// or moves the page bar, and slides a new page's lines in one after the other. Cells are pooled: only one page's
// worth exists, reused across pages and tabs. The grid owns no bag state and sends nothing; it hands every cell
// the callbacks of its owner. UI_ItemBag_PagePoint is the dot row; the weapon windows reuse it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

class UI_ItemBag_PagePoint : public Engine::Component {
public:
    /// Shows one dot a page, all in the other-page colour; dots missing are copies of the first. Dots are
    /// never removed.
    void ResetPagePoints(std::int32_t maxPage);
    /// Lights the dot of that page (1-based) and dims the one lit before.
    void SetCurPage(std::int32_t page);
    std::int32_t CurPageIdx() const { return m_curPageIdx; }
    const std::vector<Engine::Ref<Engine::Image>>& Dots() const { return m_ItemList; }
    /// Dots shown now.
    std::int32_t ShownDots() const;

    static void DescribeFields(Engine::FieldList<UI_ItemBag_PagePoint>& f);

private:
    std::vector<Engine::Ref<Engine::Image>> m_ItemList;
    Engine::Color m_CurPageColor{1, 1, 1, 1};
    Engine::Color m_OtherPageColor{1, 1, 1, 1};
    std::int32_t m_curPageIdx = 0;
};

class UI_Itembag_Grid : public Engine::Component {
public:
    /// Height of the drag area over the item bag's four lines, and over five lines of any other bag.
    static constexpr float ITEMBAG_DRAG_HEIGHT = 405;
    static constexpr float OTHERBAG_DRAG_HEIGHT = 498;
    static constexpr std::int32_t CELLS_PER_LINE = 5;

    /// Takes the owner's callbacks and canvas for every cell, hooks the drag area and the page bar, and follows
    /// the bag's red points.
    void InitGrid(UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas, UI_Itembag_Item::CellCallback longPress,
                  UI_Itembag_Item::CellCallback dobbleClick);
    /// Shows page 1 of a bag tab with the slide-in; the work bench only hides the dots and the bar.
    void RefreshGrid(Common::ItemBagType bagType, Common::BagTabType itemType);
    /// Redraws the cell at a page index, when the page has one.
    void RefreshGridItem(std::int32_t gridIndex, ItemMsgPtr itemInfo);
    /// Redraws the cell of a grid number of the page shown; only bags Item, Props and Cloth.
    void RefreshGridItem(Common::ItemBagType bagId, std::int32_t gridId, ItemMsgPtr itemInfo);
    /// Empties and destroys every cell, unhooks the drag area and the bar, stops following red points.
    void DestroyGrid();
    void OnRedPointChange();
    /// Called each time the cells are about to be re-bound to other grids, before any is changed.
    void SetOnCellsRebound(Common::Callback<> cb) { m_OnCellsRebound = std::move(cb); }

    void OnPageBarValCahnge(float val);
    void OnPageDrag(PointerEventData& data);
    void OnEndDrag(PointerEventData& data);

    Common::ItemBagType CurBagType() const { return m_CurBagTabType; }
    Common::BagTabType CurTabType() const { return m_CurItemTabType; }
    std::int32_t CurPage() const { return m_nCurPageCount; }
    std::int32_t MaxPage() const { return m_nMaxPageCount; }
    std::int32_t CurPageGridCount() const { return m_nCurPageGridCount; }
    std::int32_t CurPageStartGrid() const { return m_nCurPageStartGrid; }
    /// The pooled cell under a page index, or null.
    UI_Itembag_Item* CellAt(std::int32_t index) const;
    const std::map<std::int32_t, Engine::Ref<UI_Itembag_Item>>& Cells() const { return m_Items; }
    bool IsDoEffect() const { return m_IsDoEffect; }
    /// The page bar's handle share: one page of the bar, which counts at least one page.
    float HandleSize() const { return m_nHandleSize; }
    Engine::Slider* PageBar() const { return m_PageBar.Get(); }
    UI_ItemBag_PagePoint* PagePoint() const { return m_PagePoint.Get(); }
    Engine::RectTransform* DragTarget() const { return m_DragTarget.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Itembag_Grid>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void InitPage();
    void RefreshCurPage(bool needEffect);
    void InitCurPageGrid();
    void RefreshCurPageInfos();
    void ClearAllItem();
    void DoEffect();
    void StopEffect();
    /// Cells per page of the bag shown.
    std::int32_t PerPage() const;
    /// The grid count pages are cut from: the capacity for the item bag, the highest occupied grid + 1 (at
    /// least one page's worth while the tab has a map) for the others, 0 for an empty map.
    std::int32_t PageGridSpan() const;
    void SetLineShown(std::size_t idx, bool on);
    /// The shown tab's stacks by grid, read from the bag model each time (its maps move as bags fill).
    const Logic::ItemBag::GridMap* ItemInfos() const {
        return Logic::ItemBag::ItemBagLogic::GetItemsByBagIdAndTabId(m_CurBagTabType, m_CurItemTabType);
    }
    void Unhook();

    // Set in the scene.
    Engine::Ref<Engine::RectTransform> m_PagePoinsTrans;
    Engine::Ref<UI_ItemBag_PagePoint> m_PagePoint;
    Engine::Ref<Engine::Slider> m_PageBar;
    Engine::Ref<Engine::RectTransform> m_BarTrans;
    Engine::Ref<Engine::RectTransform> m_DragTarget;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    float m_nLineMoveDis = 60;
    float m_nLineMoveSpeed = 12;
    std::vector<Engine::Ref<Engine::RectTransform>> m_LineTransList;

    std::map<std::int32_t, Engine::Ref<UI_Itembag_Item>> m_Items;
    std::vector<Engine::Vec2> m_LineEndPos;
    std::int32_t m_nCurBagCap = 0;
    std::int32_t m_nCurPageGridCount = 0;
    std::int32_t m_nCurPageCount = 1;
    std::int32_t m_nMaxPageCount = 0;
    std::int32_t m_nCurPageStartGrid = 0;
    float m_nLastBarVal = 0;
    bool m_IsDraged = false;
    float m_nScollValChangeOffset = 0;
    float m_nHandleSize = 1;
    std::int32_t m_nUsedLineIdx = -1;
    bool m_IsDoEffect = false;
    std::int32_t m_nCurEffectIdx = 0;
    bool m_bHooked = false;
    UI_Itembag_Item::ClickCallback m_ItemClickEvent;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
    UI_Itembag_Item::CellCallback m_LongPressEvent;
    UI_Itembag_Item::CellCallback m_DobbleClickEvent;
    Common::Callback<> m_OnCellsRebound;
    Common::ItemBagType m_CurBagTabType = Common::ItemBagType::Equip;
    Common::BagTabType m_CurItemTabType = Common::BagTabType::BAG_DEFAULT;
};

}  // namespace Korvane::Qev::UIStructure
