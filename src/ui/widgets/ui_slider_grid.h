// A fixed page of reused item widgets that shows a long list a whole row at a time. The page is built once from an
// item template; the slider, the mouse wheel and vertical drags move the first shown row, and the page is
// refilled at most once per refresh interval. The grid owns its page widgets; the caller owns the data list.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace Korvane::Qev::UIStructure::Grid {

/// One page widget of a slider grid.
class UI_SliderGrid_Item : public Engine::Component {
public:
    virtual void InitItem(std::int32_t gridIndex, const std::vector<std::any>& paramList) = 0;
    virtual void RefreshItem(const std::any& item) = 0;
    virtual void DestroyItem() = 0;
};

class UI_SliderGrid : public Engine::Component, public Engine::UIEventHandler {
public:
    static constexpr std::int32_t CODE_UNKNOWN_GRID_ID = 1039401;
    /// Slider distance one grid drag event moves.
    static constexpr float DRAG_STEP = 0.1f;

    virtual void OnPointerDown(Engine::PointerEventData& data);
    virtual void OnDrag(Engine::PointerEventData& data);
    virtual void OnPointerUp(Engine::PointerEventData& data);
    /// Takes a new list (nothing happens for none) and builds the page on first use; draws nothing itself.
    virtual void InitGrid(const std::vector<std::any>* allItems, const std::vector<std::any>& paramList = {});
    virtual void RefreshAllItems();

    /// Asks for a refill on a later frame.
    void RefreshGrid() { m_NeedRefresh = true; }
    /// Refills now when the first shown index changed and there is a list.
    void RefreshGridInteral();
    void ClearGrid() { ClearGrid(false); }
    void ClearGrid(bool includeObject);
    UI_SliderGrid_Item* GetSliderItem(std::int32_t gridId) const;

    void OnSliderValueChange(float value);
    void OnScrollEvent(Engine::PointerEventData& data);

    const std::vector<Engine::Ref<UI_SliderGrid_Item>>& GetAllItem() const { return m_ItemGridList; }
    float SliderValueStep() const { return m_SliderValueStep; }
    Engine::Slider* ScollSlider() const { return m_Slider.Get(); }
    std::int32_t ShowStartIndex() const { return m_ShowStartIndex; }
    std::int32_t ShowTotalRow() const { return m_ShowTotalRow; }

    Engine::UIEventMask HandledEvents() const override;
    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;

    static void DescribeFields(Engine::FieldList<UI_SliderGrid>& f);

    Engine::Ref<Engine::Slider> m_Slider;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    Engine::Ref<Engine::RectTransform> m_GridContent;
    std::int32_t m_PageRow = 5;
    std::int32_t m_PageCol = 9;
    float m_RefreshDeltaTime = 0.2f;

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildPage(const std::vector<std::any>& paramList);

    std::vector<Engine::Ref<UI_SliderGrid_Item>> m_ItemGridList;
    bool m_IsInited = false;
    std::map<std::int32_t, Engine::Ref<UI_SliderGrid_Item>> m_ItemGridMap;
    float m_SliderValueStep = 0;
    float m_SliderCurValue = 0;
    const std::vector<std::any>* m_AllItems = nullptr;
    std::int32_t m_ShowStartIndex = 0;
    std::int32_t m_LastShowStartIndex = -1;
    std::int32_t m_ShowTotalRow = 0;
    float m_RefreshTime = 0;
    bool m_NeedRefresh = false;
    bool bTouchDown = false;
    Engine::Vec2 vecTouch{1, 1};
};

}  // namespace Korvane::Qev::UIStructure::Grid
