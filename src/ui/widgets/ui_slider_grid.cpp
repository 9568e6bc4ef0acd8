/*
 * Scrolls a list of any length through a fixed page of reused cells, with a slider as the single
 * source of the position. Drag and wheel only change the slider's value; OnSliderValueChange turns
 * that value into the index of the first visible item and asks for a refresh, which Update carries
 * out after a delay by refilling the cells. InitGrid has to run first, as it builds the cells and
 * works out how much slider travel one row takes. The item list is borrowed, not copied, so it
 * must outlive its use here, until the next InitGrid or ClearGrid.
 */
#include "ui/widgets/ui_slider_grid.h"

#include <cmath>
#include <string>

#include "core/log/debug_ex.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure::Grid {

using Common::DebugEx;
using Engine::UIEvent;

void UI_SliderGrid::DescribeFields(Engine::FieldList<UI_SliderGrid>& f) {
    f.Add("m_Slider", &UI_SliderGrid::m_Slider)
        .Add("m_ItemTemplate", &UI_SliderGrid::m_ItemTemplate)
        .Add("m_GridContent", &UI_SliderGrid::m_GridContent)
        .Add("m_PageRow", &UI_SliderGrid::m_PageRow)
        .Add("m_PageCol", &UI_SliderGrid::m_PageCol)
        .Add("m_RefreshDeltaTime", &UI_SliderGrid::m_RefreshDeltaTime);
}

void UI_SliderGrid::Awake() {
    if (!m_Slider) return;
    m_Slider->m_onValueChanged.Add(Engine::Callback<void(float)>::Bind(this, &UI_SliderGrid::OnSliderValueChange));
    UIEventListener::Get(m_Slider->GetGameObject()).onScroll +=
        PointerCallback::Bind(this, &UI_SliderGrid::OnScrollEvent);
}

Engine::UIEventMask UI_SliderGrid::HandledEvents() const {
    return Engine::MaskOf(UIEvent::PointerDown) | Engine::MaskOf(UIEvent::PointerUp) |
           Engine::MaskOf(UIEvent::BeginDrag) | Engine::MaskOf(UIEvent::Drag) | Engine::MaskOf(UIEvent::EndDrag);
}

void UI_SliderGrid::OnUIEvent(UIEvent kind, Engine::PointerEventData& data) {
    switch (kind) {
        case UIEvent::PointerDown:
            OnPointerDown(data);
            break;
        case UIEvent::PointerUp:
            OnPointerUp(data);
            break;
        case UIEvent::Drag:
            OnDrag(data);
            break;
        default:
            break;
    }
}

void UI_SliderGrid::OnPointerDown(Engine::PointerEventData& data) {
    bTouchDown = true;
    vecTouch = data.m_v2Position;
}

void UI_SliderGrid::OnPointerUp(Engine::PointerEventData&) { bTouchDown = false; }

void UI_SliderGrid::OnDrag(Engine::PointerEventData& data) {
    if (!bTouchDown || !m_Slider) return;
    // The press position stays put, so each drag event moves one fixed step.
    const float dy = data.m_v2Position.y - vecTouch.y;
    // Only the side of the press position counts, not the distance; a pointer level with it lowers
    // the value. Steps smaller than a row add up in the slider until OnSliderValueChange sees
    // enough for a move.
    m_Slider->SetValue(m_Slider->Value() + (dy < 0 ? DRAG_STEP : -DRAG_STEP));
    Engine::Log::Info("UI_SliderGrid OnDrag, position: " + Engine::Detail::LogArgument(data.m_v2Position.x) + ", " +
                      Engine::Detail::LogArgument(data.m_v2Position.y));
}

void UI_SliderGrid::BuildPage(const std::vector<std::any>& paramList) {
    for (std::int32_t i = 0; i < m_PageRow; ++i) {
        for (std::int32_t j = 0; j < m_PageCol; ++j) {
            Engine::GameObject* go = m_ItemTemplate->Instantiate(m_GridContent->GetTransform());
            if (!go) continue;
            go->SetName(go->Name() + "_" + std::to_string(i) + "," + std::to_string(j));
            ParentAtOrigin(go->GetTransform(), m_GridContent->GetTransform());
            go->SetActive(false);
            auto* item = go->GetComponent<UI_SliderGrid_Item>();
            if (!item) continue;
            // Ids run row by row: with 4 columns, row 1 and column 2 give 6.
            const std::int32_t gridId = i * m_PageCol + j;
            item->InitItem(gridId, paramList);
            m_ItemGridList.emplace_back(item);
            m_ItemGridMap[gridId] = item;
        }
    }
    m_IsInited = true;
}

// A null list leaves the grid as it was. The cells are built on the first call and reused later,
// so a new paramList reaches them only after ClearGrid(true). No refresh is requested here: the
// cells get their items when RefreshAllItems runs.
void UI_SliderGrid::InitGrid(const std::vector<std::any>* allItems, const std::vector<std::any>& paramList) {
    if (!allItems) return;
    ClearGrid(false);
    if (!m_IsInited && m_GridContent && m_ItemTemplate) BuildPage(paramList);
    const auto count = static_cast<std::int32_t>(allItems->size());
    // Rounds up so that a partly filled last row counts. 25 items in 4 columns make 28 / 4 = 7
    // rows; a page of 3 rows hides 4, so one row is 0.25 of the slider.
    m_ShowTotalRow = m_PageCol > 0 ? (count + m_PageCol - 1) / m_PageCol : 0;
    const std::int32_t hiddenRows = m_ShowTotalRow - m_PageRow;
    if (hiddenRows > 0) {
        m_SliderCurValue = 0;
        m_SliderValueStep = 1.0f / static_cast<float>(hiddenRows);
    }
    if (m_Slider) {
        m_Slider->SetInteractable(hiddenRows > 0);
        m_Slider->GetGameObject().SetActive(hiddenRows > 0);
        // Comes after the step and current value are set, because a value change calls back into
        // OnSliderValueChange, which reads both.
        m_Slider->SetValue(0);
    }
    m_AllItems = allItems;
}

void UI_SliderGrid::Update() {
    if (!m_NeedRefresh) return;
    // Time is counted only while a refresh is pending, so changes during the wait are merged into
    // one refresh at the latest index.
    m_RefreshTime += Engine::Time::DeltaTime();
    if (m_RefreshTime < m_RefreshDeltaTime) return;
    RefreshGridInteral();
    m_RefreshTime = 0;
    m_NeedRefresh = false;
}

void UI_SliderGrid::RefreshGridInteral() {
    // Scrolling away and back within the wait leaves the index unchanged and costs no refill.
    if (m_ShowStartIndex != m_LastShowStartIndex && m_AllItems) RefreshAllItems();
}

void UI_SliderGrid::RefreshAllItems() {
    const auto count = m_AllItems ? static_cast<std::int64_t>(m_AllItems->size()) : 0;
    for (std::size_t k = 0; k < m_ItemGridList.size(); ++k) {
        UI_SliderGrid_Item* item = m_ItemGridList[k].Get();
        if (!item) continue;
        item->GetGameObject().SetActive(true);
        // Each cell drops its old item before taking a new one, so cells past the end of the list
        // stay active but empty. With 25 items and start index 16, a page of 12 fills nine cells
        // and leaves three blank.
        item->DestroyItem();
        const std::int64_t index = static_cast<std::int64_t>(m_ShowStartIndex) + static_cast<std::int64_t>(k);
        if (index >= 0 && index < count) item->RefreshItem((*m_AllItems)[static_cast<std::size_t>(index)]);
    }
    m_LastShowStartIndex = m_ShowStartIndex;
}

void UI_SliderGrid::OnSliderValueChange(float value) {
    if (!m_Slider) return;
    // A list that fits one page has no step: there is nothing to scroll to.
    if (m_SliderValueStep <= 0) return;
    // Measured from the last row position, not the last slider value, so small moves accumulate. A
    // move between 0.9 and 1 step passes here but is cut to zero rows below, and the refresh then
    // finds the index unchanged.
    if (std::fabs(value - m_SliderCurValue) < 0.9f * m_SliderValueStep) return;
    // The ends are set directly, which removes rounding gathered on the way. The formula needs a
    // slider running from 0 to 1: with 4 hidden rows and 4 columns, value 1 gives index 16.
    if (value == m_Slider->MinValue() || value == m_Slider->MaxValue()) {
        m_SliderCurValue = value;
        m_ShowStartIndex = static_cast<std::int32_t>(static_cast<float>(m_ShowTotalRow - m_PageRow) * value *
                                                     static_cast<float>(m_PageCol));
    } else {
        // A move of exactly n steps can come out a hair under n in single precision (one wheel notch back from
        // the end is 0.99999 of a step); such a move still counts as n rows.
        constexpr float ROUND_OFF = 1e-4f;
        const float steps = (value - m_SliderCurValue) / m_SliderValueStep;
        const auto rows = static_cast<std::int32_t>(steps + (steps > 0 ? ROUND_OFF : -ROUND_OFF));
        // Advances by whole rows only and leaves the remainder for the next move. With a step of
        // 0.25, going from 0 to 0.6 is 2.4 steps: 2 rows, a current value of 0.5 and index 8.
        m_SliderCurValue += static_cast<float>(rows) * m_SliderValueStep;
        m_ShowStartIndex += rows * m_PageCol;
    }
    m_NeedRefresh = true;
}

void UI_SliderGrid::OnScrollEvent(Engine::PointerEventData& data) {
    if (!m_Slider) return;
    // A scroll delta of 1 moves exactly one row, and a positive delta goes back towards the start.
    m_Slider->SetValue(m_Slider->Value() - data.m_v2ScrollDelta.y * m_SliderValueStep);
}

void UI_SliderGrid::ClearGrid(bool includeObject) {
    m_SliderValueStep = 0;
    m_SliderCurValue = 0;
    m_AllItems = nullptr;
    m_NeedRefresh = false;
    m_ShowStartIndex = 0;
    // -1 matches no real start index, so the next refresh is not skipped even at index 0.
    m_LastShowStartIndex = -1;
    m_ShowTotalRow = 0;
    m_RefreshTime = 0;
    for (auto& item : m_ItemGridList) {
        if (!item) continue;
        item->DestroyItem();
        if (includeObject) Engine::GameObject::Destroy(item->GetGameObject());
    }
    // Forgetting the cells together with m_IsInited makes the next InitGrid build a new page;
    // without includeObject the emptied cells are kept for reuse.
    if (includeObject) {
        m_ItemGridList.clear();
        m_ItemGridMap.clear();
        m_IsInited = false;
    }
}

// Takes the cell's place on the page, not an index into the item list, so the same id shows
// different items as the list scrolls. An unknown id is logged and gives null.
UI_SliderGrid_Item* UI_SliderGrid::GetSliderItem(std::int32_t gridId) const {
    if (auto it = m_ItemGridMap.find(gridId); it != m_ItemGridMap.end()) return it->second.Get();
    DebugEx::Log("UI_SliderGrid has appeared unknown gridId, " + std::to_string(gridId), CODE_UNKNOWN_GRID_ID);
    return nullptr;
}

QEV_REGISTER_COMPONENT(UI_SliderGrid)

}  // namespace Korvane::Qev::UIStructure::Grid
