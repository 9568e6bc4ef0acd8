/*
 * Lays one bag tab out as pages of pooled cells and turns those pages. RefreshGrid notes the tab,
 * InitPage cuts it into pages and resets the bar, and RefreshCurPage binds the cells to grid
 * numbers, fills them with stacks and then shows their lines, either by the slide in FixedUpdate
 * or at once. A drag does not turn the page itself: it moves the page bar, and the bar's change
 * handler turns the page. InitGrid has to come before RefreshGrid, because cells receive the
 * owner's callbacks while a page is being bound. The pool is keyed by position on the page, so a
 * cell's grid number changes with the page.
 */
#include "windows/character/bag/ui_itembag_grid.h"

#include <algorithm>
#include <cmath>

#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "ui/overlays/tool_tips_mgr.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DebugEx;
using Common::GameValue;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;

// The bags whose stacks are drawn into cells here; RefreshCurPageInfos and the grid-number form of
// RefreshGridItem do nothing for another bag when this is false.
bool IsGridBag(ItemBagType bag) {
    return bag == ItemBagType::Item || bag == ItemBagType::Props || bag == ItemBagType::Cloth;
}

// Rounds up: 45 grids at 20 a page make 3 pages, 40 make 2, and 0 make none. perPage must not be
// 0.
std::int32_t PagesOf(std::int32_t count, std::int32_t perPage) {
    return count / perPage + (count % perPage != 0 ? 1 : 0);
}

}  // namespace

// ---- page dots

void UI_ItemBag_PagePoint::DescribeFields(Engine::FieldList<UI_ItemBag_PagePoint>& f) {
    using P = UI_ItemBag_PagePoint;
    f.Add("m_ItemList", &P::m_ItemList, Engine::Need::Required)
        .Add("m_CurPageColor", &P::m_CurPageColor)
        .Add("m_OtherPageColor", &P::m_OtherPageColor);
}

// Hides the whole row first, then shows the first maxPage dots, so a row grown for a longer tab
// can serve a shorter one. The first dot is the pattern for the copies and has to exist even when
// maxPage is 0.
void UI_ItemBag_PagePoint::ResetPagePoints(std::int32_t maxPage) {
    if (m_ItemList.empty() || !m_ItemList.front()) {
        DebugEx::LogError("UI_ItemBag_PagePoint MaxPage, must have one item!");
        return;
    }
    for (const auto& dot : m_ItemList)
        if (dot) dot->GetGameObject().SetActive(false);
    for (std::int32_t i = 0; i < maxPage; ++i) {
        if (static_cast<std::size_t>(i) >= m_ItemList.size()) {
            // A copy of the first dot: its rectangle, sprite and look.
            const Engine::Image& first = *m_ItemList.front();
            Engine::GameObject& copy = Engine::GameObject::Create(
                first.GetGameObject().Name() + "_" + std::to_string(i), GetGameObject().GetTransform());
            copy.SetLayer(first.GetGameObject().Layer());
            auto& rect = copy.AddComponent<Engine::RectTransform>();
            if (const auto* from = first.GetGameObject().GetComponent<Engine::RectTransform>()) {
                rect.SetAnchors(from->AnchorMin(), from->AnchorMax());
                rect.SetPivot(from->Pivot());
                rect.SetSizeDelta(from->SizeDelta());
            }
            copy.GetTransform().SetLocalScale({1, 1, 1});
            rect.SetAnchoredPosition({0, 0});
            auto& image = copy.AddComponent<Engine::Image>();
            image.SetSprite(first.GetSprite());
            image.SetType(first.Type());
            image.SetRaycastTarget(false);
            copy.SetActive(true);
            // The copy joins the list at index i, which is where the code below picks it up; on
            // later calls it is reused instead of made again.
            m_ItemList.emplace_back(&image);
        }
        Engine::Image* dot = m_ItemList[static_cast<std::size_t>(i)].Get();
        if (!dot) continue;
        dot->GetGameObject().SetActive(true);
        dot->SetColor(m_OtherPageColor);
    }
}

void UI_ItemBag_PagePoint::SetCurPage(std::int32_t page) {
    const auto at = [this](std::int32_t idx) -> Engine::Image* {
        if (idx < 0 || static_cast<std::size_t>(idx) >= m_ItemList.size()) return nullptr;
        return m_ItemList[static_cast<std::size_t>(idx)].Get();
    };
    // Dims before lighting, so that setting the same page twice leaves its dot lit. A page without
    // a dot lights nothing, as with page 1 of an empty tab, but its index is still kept.
    if (Engine::Image* old = at(m_curPageIdx)) old->SetColor(m_OtherPageColor);
    if (Engine::Image* cur = at(page - 1)) cur->SetColor(m_CurPageColor);
    m_curPageIdx = page - 1;
}

std::int32_t UI_ItemBag_PagePoint::ShownDots() const {
    return static_cast<std::int32_t>(std::count_if(m_ItemList.begin(), m_ItemList.end(), [](const auto& dot) {
        return dot && dot->GetGameObject().ActiveSelf();
    }));
}

// ---- grid

void UI_Itembag_Grid::DescribeFields(Engine::FieldList<UI_Itembag_Grid>& f) {
    using G = UI_Itembag_Grid;
    f.Add("m_PagePoinsTrans", &G::m_PagePoinsTrans, Engine::Need::Required)
        .Add("m_PagePoint", &G::m_PagePoint, Engine::Need::Required)
        .Add("m_PageBar", &G::m_PageBar, Engine::Need::Required)
        .Add("m_BarTrans", &G::m_BarTrans, Engine::Need::Required)
        .Add("m_DragTarget", &G::m_DragTarget, Engine::Need::Required)
        .Add("m_ItemTemplate", &G::m_ItemTemplate, Engine::Need::Required)
        .Add("m_nLineMoveDis", &G::m_nLineMoveDis)
        .Add("m_nLineMoveSpeed", &G::m_nLineMoveSpeed)
        .Add("m_LineTransList", &G::m_LineTransList, Engine::Need::Required);
}

void UI_Itembag_Grid::Awake() {
    m_LineEndPos.clear();
    // The resting place of each line, taken before DoEffect moves it; ClearAllItem and FixedUpdate
    // bring lines back to it. A missing line still gets an entry, so that both lists share their
    // indexes.
    for (const auto& line : m_LineTransList) m_LineEndPos.push_back(line ? line->AnchoredPosition() : Engine::Vec2{});
}

void UI_Itembag_Grid::InitGrid(UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas,
                               UI_Itembag_Item::CellCallback longPress, UI_Itembag_Item::CellCallback dobbleClick) {
    m_ItemClickEvent = std::move(click);
    m_ItemCanvas = canvas;
    m_LongPressEvent = std::move(longPress);
    m_DobbleClickEvent = std::move(dobbleClick);
    // A second call replaces the callbacks and canvas above but must not add the listeners again,
    // or one event would be handled twice. Cells already bound get the new callbacks when a page
    // is next bound.
    if (m_bHooked) return;
    m_bHooked = true;
    if (m_DragTarget) {
        UIEventListener& listener = UIEventListener::Get(m_DragTarget->GetGameObject());
        listener.onDrag += PointerCallback::Bind(this, &UI_Itembag_Grid::OnPageDrag);
        listener.onEndDrag += PointerCallback::Bind(this, &UI_Itembag_Grid::OnEndDrag);
    }
    if (m_PageBar)
        m_PageBar->m_onValueChanged.Add(
            Engine::Callback<void(float)>::Bind(this, &UI_Itembag_Grid::OnPageBarValCahnge));
    Common::Messenger<>::AddListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                     Common::Callback<>::Bind(this, &UI_Itembag_Grid::OnRedPointChange));
}

void UI_Itembag_Grid::Unhook() {
    if (!m_bHooked) return;
    // Cleared so that a later InitGrid can hook the grid again.
    m_bHooked = false;
    if (m_DragTarget) {
        UIEventListener& listener = UIEventListener::Get(m_DragTarget->GetGameObject());
        listener.onDrag -= PointerCallback::Bind(this, &UI_Itembag_Grid::OnPageDrag);
        listener.onEndDrag -= PointerCallback::Bind(this, &UI_Itembag_Grid::OnEndDrag);
    }
    if (m_PageBar)
        m_PageBar->m_onValueChanged.Remove(
            Engine::Callback<void(float)>::Bind(this, &UI_Itembag_Grid::OnPageBarValCahnge));
    Common::Messenger<>::RemoveListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                        Common::Callback<>::Bind(this, &UI_Itembag_Grid::OnRedPointChange));
}

// Stops the slide before the cells go, and empties the pool so that a later refresh makes new
// cells. Within this class it is the one place that calls Unhook, so the owner has to call it
// before the grid goes away.
void UI_Itembag_Grid::DestroyGrid() {
    StopEffect();
    for (auto& [idx, cell] : m_Items) {
        if (!cell) continue;
        cell->DestroyItem();
        Engine::GameObject::Destroy(cell->GetGameObject());
    }
    m_Items.clear();
    Unhook();
}

void UI_Itembag_Grid::OnRedPointChange() {
    for (auto& [idx, cell] : m_Items)
        if (cell && cell->GetGameObject().ActiveInHierarchy()) cell->OnRedPointChange();
}

UI_Itembag_Item* UI_Itembag_Grid::CellAt(std::int32_t index) const {
    const auto it = m_Items.find(index);
    return it == m_Items.end() ? nullptr : it->second.Get();
}

std::int32_t UI_Itembag_Grid::PerPage() const {
    return m_CurBagTabType == ItemBagType::Item ? GameValue::ITEMBAG_GRID_COUNT : GameValue::OTHERBAG_GRID_COUNT;
}

std::int32_t UI_Itembag_Grid::PageGridSpan() const {
    if (m_CurBagTabType == ItemBagType::Item) return m_nCurBagCap;
    const Logic::ItemBag::GridMap* stacks = ItemInfos();
    // A tab without a map counts as one page of empty cells; a map with no stacks gives 0 below
    // and so no dots.
    if (!stacks) return GameValue::OTHERBAG_GRID_COUNT;
    // Stacks may lie on any grid of the tab, so pages reach the highest one, not the number of stacks.
    std::int32_t span = 0;
    // Grid numbers start at 0: a highest stack on grid 30 gives a span of 31, which at 25 a page
    // makes 2 pages, even if it is the only stack.
    for (const auto& [grid, stack] : *stacks) span = std::max(span, grid + 1);
    return span;
}

void UI_Itembag_Grid::RefreshGrid(ItemBagType bagType, Common::BagTabType itemType) {
    const bool grid = bagType != ItemBagType::Workbench;
    if (m_PagePoinsTrans) m_PagePoinsTrans->GetGameObject().SetActive(grid);
    if (m_PageBar) m_PageBar->GetGameObject().SetActive(grid);
    // The work bench leaves the noted bag, tab and page as they were, and the cells too.
    if (!grid) return;
    m_CurBagTabType = bagType;
    m_CurItemTabType = itemType;
    // The capacity is read anew at each refresh, as it sets the number of pages and the size of
    // the last one. With no main player or item data the capacity read before stays in use.
    if (bagType == ItemBagType::Item) {
        if (Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
            player && player->RoleItem())
            m_nCurBagCap = player->RoleItem()->GetCurItemBagCap();
    } else {
        m_nCurBagCap = 0;
    }
    // InitPage goes first: it returns to page 1 and sets the page count that the drawing relies
    // on.
    InitPage();
    RefreshCurPage(true);
}

void UI_Itembag_Grid::InitPage() {
    m_nCurPageCount = 1;
    const float height = m_CurBagTabType == ItemBagType::Item ? ITEMBAG_DRAG_HEIGHT : OTHERBAG_DRAG_HEIGHT;
    if (m_DragTarget) m_DragTarget->SetSizeWithCurrentAnchors(1, height);
    m_nMaxPageCount = PagesOf(PageGridSpan(), PerPage());
    if (m_PagePoinsTrans && m_DragTarget) {
        const Engine::Vec2 at = m_DragTarget->AnchoredPosition();
        // The drag area's height differs between bags, so the dot row is moved along with it.
        m_PagePoinsTrans->SetAnchoredPosition({at.x, at.y - height});
    }
    if (m_PagePoint) m_PagePoint->ResetPagePoints(m_nMaxPageCount);
    // An empty tab has no dots, but the bar still spans one page.
    const std::int32_t barPages = std::max(1, m_nMaxPageCount);
    // One page's share of the bar, and also the distance the bar must exceed to turn a page. With
    // 4 pages it is 0.25.
    m_nHandleSize = 1.0f / static_cast<float>(barPages);
    if (m_BarTrans) m_BarTrans->SetSizeWithCurrentAnchors(1, height);
    if (m_PageBar) {
        m_PageBar->SetNumberOfSteps(barPages);
        m_PageBar->SetHandleSize(m_nHandleSize);
        // Set without notice because RefreshGrid draws page 1 itself right after. The last
        // accepted value below has to match it, since the next move is measured from there.
        m_PageBar->SetValueWithoutNotify(0);
    }
    m_nLastBarVal = 0;
    // A tenth of a page's share, added to the step of a drag so that it goes past the threshold in
    // OnPageBarValCahnge instead of just reaching it.
    m_nScollValChangeOffset = 0.1f / static_cast<float>(barPages);
}

// Binding comes before filling, because RefreshGridItem drops indexes outside the cell count that
// InitCurPageGrid sets. Lines are shown last, as binding hides them all. Only RefreshGrid asks for
// the slide; a page turn shows the lines at once.
void UI_Itembag_Grid::RefreshCurPage(bool needEffect) {
    ItemToolTipsMgr::HideTips();
    if (m_PagePoint) m_PagePoint->SetCurPage(m_nCurPageCount);
    InitCurPageGrid();
    RefreshCurPageInfos();
    if (needEffect) {
        DoEffect();
    } else {
        for (std::int32_t i = 0; i <= m_nUsedLineIdx; ++i) SetLineShown(static_cast<std::size_t>(i), true);
    }
}

void UI_Itembag_Grid::InitCurPageGrid() {
    ClearAllItem();
    const std::int32_t perPage = PerPage();
    if (m_CurBagTabType == ItemBagType::Item) {
        if (m_nCurBagCap < perPage) {
            m_nCurPageGridCount = m_nCurBagCap;
        } else {
            const std::int32_t pages = PagesOf(m_nCurBagCap, perPage);
            // The last page takes what is left: a capacity of 45 at 20 a page gives 45 - 20 * 2 =
            // 5 cells on page 3, and a capacity of 40 gives a full 20 on page 2.
            m_nCurPageGridCount = m_nCurPageCount == pages ? m_nCurBagCap - perPage * (pages - 1) : perPage;
        }
    } else {
        m_nCurPageGridCount = perPage;
    }
    m_nCurPageStartGrid = perPage * (m_nCurPageCount - 1);
    // Reset only after ClearAllItem, which needs the old value to know which lines to put back. It
    // stays -1 when the page has no cells, and then no line is shown or slid.
    m_nUsedLineIdx = -1;
    if (m_nCurPageGridCount < 1) return;
    for (std::int32_t k = 0; k < m_nCurPageGridCount; ++k) {
        const std::int32_t line = k / CELLS_PER_LINE;
        if (static_cast<std::size_t>(line) >= m_LineTransList.size() || !m_LineTransList[line]) {
            DebugEx::LogError("UI_Itembag_Grid has too few lines for " + std::to_string(m_nCurPageGridCount) +
                              " cells");
            break;
        }
        m_nUsedLineIdx = line;
        UI_Itembag_Item* cell = CellAt(k);
        if (!cell && m_ItemTemplate) {
            // A cell wakes with its line: made under a hidden line it would wake only when the line shows, and
            // its waking would undo the stack drawn before.
            Engine::GameObject& lineObj = m_LineTransList[line]->GetGameObject();
            const bool lineShown = lineObj.ActiveSelf();
            lineObj.SetActive(true);
            Engine::GameObject* go = m_ItemTemplate->Instantiate(lineObj.GetTransform());
            lineObj.SetActive(lineShown);
            if (go) {
                go->SetName("Cell" + std::to_string(k));
                go->GetTransform().SetLocalRotation(Engine::Quat{1, 0, 0, 0});
                go->GetTransform().SetLocalScale({1, 1, 1});
                go->GetTransform().SetLocalPosition({0, 0, 0});
                cell = go->GetComponent<UI_Itembag_Item>();
                if (cell) {
                    m_Items[k] = cell;
                } else {
                    DebugEx::LogError("UI_Itembag_Grid cell template carries no item cell");
                }
            }
        }
        if (!cell) continue;
        // Pooled cells are bound again for each page because their grid number moves with it:
        // index 4 on page 3 at 25 a page is grid 50 + 4 = 54.
        cell->InitItem(m_nCurPageStartGrid + k, true, true, m_ItemClickEvent, m_ItemCanvas.Get(), m_LongPressEvent,
                       m_DobbleClickEvent);
        // Cells pass their drags on to the same handlers as the drag area, so a drag that starts
        // on a cell turns the page too. The end of the drag is needed as well, since it allows the
        // next turn.
        cell->SetOnDrag(PointerCallback::Bind(this, &UI_Itembag_Grid::OnPageDrag));
        cell->SetOnEndDrag(PointerCallback::Bind(this, &UI_Itembag_Grid::OnEndDrag));
        cell->SetBagTypeId(m_CurBagTabType);
        cell->SetTabTypeId(m_CurItemTabType);
    }
}

void UI_Itembag_Grid::RefreshCurPageInfos() {
    const std::int32_t perPage = PerPage();
    const std::int32_t first = perPage * (m_nCurPageCount - 1);
    if (const Logic::ItemBag::GridMap* stacks = ItemInfos()) {
        std::int32_t last = first + perPage;
        // The last page stops at the end of the span. At 25 a page with the highest stack on grid
        // 30, page 2 draws grids 25 to 30 and its other cells stay hidden. For bags other than the
        // item bag, the max has a single page drawn in full.
        if (m_nCurPageCount == m_nMaxPageCount)
            last = m_CurBagTabType == ItemBagType::Item ? m_nCurBagCap
                                                        : std::max(GameValue::OTHERBAG_GRID_COUNT, PageGridSpan());
        if (!IsGridBag(m_CurBagTabType)) return;
        for (std::int32_t g = first; g < last; ++g) {
            const auto* stack = stacks->Find(g);
            RefreshGridItem(g - first, stack ? *stack : ItemMsgPtr{});
        }
    } else if (m_nCurPageCount == 1) {
        for (std::int32_t k = 0; k < perPage; ++k) RefreshGridItem(k, ItemMsgPtr{});
    }
}

void UI_Itembag_Grid::RefreshGridItem(std::int32_t gridIndex, ItemMsgPtr itemInfo) {
    // Pooled cells beyond this page's count belong to an earlier, larger page: they stay hidden.
    if (gridIndex < 0 || gridIndex >= m_nCurPageGridCount) return;
    UI_Itembag_Item* cell = CellAt(gridIndex);
    if (!cell) return;
    // Empties the cell before the new stack goes in. A null itemInfo is valid and stands for an
    // empty grid, whose cell is still shown.
    cell->DestroyItem();
    cell->RefreshItem(std::move(itemInfo));
    cell->GetGameObject().SetActive(true);
}

void UI_Itembag_Grid::RefreshGridItem(ItemBagType bagId, std::int32_t gridId, ItemMsgPtr itemInfo) {
    if (!IsGridBag(bagId)) return;
    // Turns a grid number into a page index: on page 2 at 25 a page, grid 30 becomes 5. Grids of
    // earlier pages come out negative and those of later pages too large, and the call then
    // changes nothing.
    RefreshGridItem(gridId - m_nCurPageStartGrid, std::move(itemInfo));
}

void UI_Itembag_Grid::ClearAllItem() {
    // Called first, while the cells still hold their old grids and stacks, so the owner can let go
    // of anything tied to them.
    if (m_OnCellsRebound) m_OnCellsRebound();
    StopEffect();
    // A slide that was cut short leaves lines below their place. Without this, DoEffect would
    // lower them by m_nLineMoveDis once more on each refresh.
    for (std::int32_t i = 0; i <= m_nUsedLineIdx && static_cast<std::size_t>(i) < m_LineTransList.size(); ++i)
        if (m_LineTransList[i] && static_cast<std::size_t>(i) < m_LineEndPos.size())
            m_LineTransList[i]->SetAnchoredPosition(m_LineEndPos[i]);
    for (auto& [idx, cell] : m_Items) {
        if (!cell) continue;
        cell->DestroyItem();
        cell->GetGameObject().SetActive(false);
    }
    for (std::size_t i = 0; i < m_LineTransList.size(); ++i) SetLineShown(i, false);
}

void UI_Itembag_Grid::SetLineShown(std::size_t idx, bool on) {
    if (idx < m_LineTransList.size() && m_LineTransList[idx]) m_LineTransList[idx]->GetGameObject().SetActive(on);
}

// Expects the lines at rest and hidden, as ClearAllItem leaves them. It lowers all used lines at
// once but shows just the first; FixedUpdate shows each next one when the line before it has
// arrived.
void UI_Itembag_Grid::DoEffect() {
    if (m_nUsedLineIdx < 0) return;
    for (std::int32_t i = 0; i <= m_nUsedLineIdx; ++i) {
        Engine::RectTransform* line = m_LineTransList[i].Get();
        if (!line) continue;
        const Engine::Vec2 at = line->AnchoredPosition();
        line->SetAnchoredPosition({at.x, at.y - m_nLineMoveDis});
    }
    m_IsDoEffect = true;
    m_nCurEffectIdx = 0;
    SetLineShown(0, true);
}

void UI_Itembag_Grid::StopEffect() {
    m_IsDoEffect = false;
    m_nCurEffectIdx = 0;
}

void UI_Itembag_Grid::FixedUpdate() {
    if (!m_IsDoEffect) return;
    const auto idx = static_cast<std::size_t>(m_nCurEffectIdx);
    if (idx >= m_LineTransList.size() || idx >= m_LineEndPos.size() || !m_LineTransList[idx]) {
        StopEffect();
        return;
    }
    Engine::RectTransform& line = *m_LineTransList[idx];
    const Engine::Vec2 at = line.AnchoredPosition();
    const float rest = m_LineEndPos[idx].y;
    // Rounding up makes the slide end: Lerp alone covers a fraction of what is left and would keep
    // creeping closer. With a rest of 0, a speed of 12 and a step of 0.02 s, -60 goes to -45.6 and
    // is set to -45, and later -1 goes to -0.76, rounds to 0 and counts as arrived.
    const float y = std::ceil(Engine::Math::Lerp(at.y, rest, m_nLineMoveSpeed * Engine::Time::FixedDeltaTime()));
    if (y < rest) {
        line.SetAnchoredPosition({at.x, y});
        return;
    }
    line.SetAnchoredPosition({at.x, rest});
    if (m_nCurEffectIdx >= m_nUsedLineIdx) {
        StopEffect();
        return;
    }
    ++m_nCurEffectIdx;
    SetLineShown(static_cast<std::size_t>(m_nCurEffectIdx), true);
}

void UI_Itembag_Grid::OnPageBarValCahnge(float val) {
    // Measured from the value at the last page turn, not from the last call, so small moves add up
    // until they exceed one page's share. With 4 pages, a value 0.2 higher does nothing and one
    // 0.33 higher turns to the next page.
    const float moved = val - m_nLastBarVal;
    if (moved > m_nHandleSize) {
        if (m_nCurPageCount >= m_nMaxPageCount) return;
        ++m_nCurPageCount;
    } else if (-moved > m_nHandleSize) {
        if (m_nCurPageCount < 2) return;
        --m_nCurPageCount;
    } else {
        return;
    }
    m_nLastBarVal = val;
    RefreshCurPage(false);
}

void UI_Itembag_Grid::OnPageDrag(PointerEventData& data) {
    // One drag turns at most one page; after that its further events are ignored until OnEndDrag.
    if (m_IsDraged || !m_PageBar) return;
    const float height = m_DragTarget ? m_DragTarget->Size().y : OTHERBAG_DRAG_HEIGHT;
    // Screen pixels to canvas units, the drag area's measure.
    const float scale = m_ItemCanvas && m_ItemCanvas->ScaleFactor() > 0 ? m_ItemCanvas->ScaleFactor() : 1.0f;
    // The distance since the press, not since the last event. At a scale factor of 2, an upward
    // drag of 500 pixels is 250 units, more than half of a 405 high area, and so turns to the next
    // page.
    const float dy = (data.m_v2Position.y - data.m_v2PressPosition.y) / scale;
    const float step = m_nHandleSize + m_nScollValChangeOffset;
    if (dy < 0) {
        if (m_nCurPageCount < 2 || -dy <= height / 2) return;
        m_IsDraged = true;
        // The bar is moved instead of the page count, so that bar, page and dots change together
        // through OnPageBarValCahnge. With 2 pages the step is 0.5 + 0.05 = 0.55, which is over
        // the 0.5 needed.
        m_PageBar->SetValue(m_PageBar->Value() - step);
    } else {
        if (m_nCurPageCount >= m_nMaxPageCount || dy <= height / 2) return;
        m_IsDraged = true;
        m_PageBar->SetValue(m_PageBar->Value() + step);
    }
}

void UI_Itembag_Grid::OnEndDrag(PointerEventData& /*data*/) { m_IsDraged = false; }

QEV_REGISTER_COMPONENT(UI_ItemBag_PagePoint)
QEV_REGISTER_COMPONENT(UI_Itembag_Grid)

}  // namespace Korvane::Qev::UIStructure
