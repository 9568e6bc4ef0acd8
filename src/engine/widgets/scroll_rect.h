// A viewport that a finger drags its content through, which coasts on after release and slows down. Cells
// inside it that capture drags themselves forward begin, drag and end to its handlers, which are public for that.
// Position changes are reported each frame the content moves, and once more when the coasting comes to rest
// (velocity exactly 0), so lists can settle on a row. A linked vertical scroll bar (a slider) follows the content,
// its handle sized to the share of the content in view, and moving the bar, by finger or from code, scrolls.
#pragma once

#include "engine/scene/callback.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Engine {

class Slider;

class ScrollRect : public Component, public UIEventHandler {
public:
    /// Speeds below this many canvas units a second come to rest.
    static constexpr float REST_SPEED = 1;

    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* Content() const { return m_content.Get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    void SetDirections(bool horizontal, bool vertical) {
        m_bHorizontal = horizontal;
        m_bVertical = vertical;
    }
    void SetInertia(bool on) { m_bInertia = on; }
    /// The share of velocity kept after one second.
    void SetDecelerationRate(float rate) { m_fDecelerationRate = rate; }
    Vec2 Velocity() const { return m_v2Velocity; }
    void SetVelocity(Vec2 v) { m_v2Velocity = v; }
    bool IsDragging() const { return m_bDragging; }
    /// 0 at the bottom of the content, 1 at its top; 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);

    Slider* VerticalScrollbar() const { return m_verticalBar.Get(); }
    /// Links a bar whose value 0..1 is the vertical normalised position; null unlinks.
    void SetVerticalScrollbar(Slider* bar);

    void OnBeginDrag(PointerEventData& data);
    void OnDrag(PointerEventData& data);
    void OnEndDrag(PointerEventData& data);

    CallbackList<Vec2> m_onValueChanged;  // the normalised position

    UIEventMask HandledEvents() const override;
    void OnUIEvent(UIEvent kind, PointerEventData& data) override;
    static void DescribeFields(FieldList<ScrollRect>& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    RectTransform& ViewRect() const;
    std::optional<Vec2> LocalPoint(Vec2 screen) const;
    /// Moves the content by delta in viewport units, within its bounds; returns the move made.
    Vec2 Move(Vec2 delta);
    Vec2 Normalized() const;
    /// Puts the bar's handle where the content is, without echoing back.
    void ShowOnBar();
    void Linked(Slider* bar);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_bHorizontal = false;
    bool m_bVertical = true;
    bool m_bInertia = true;
    float m_fDecelerationRate = 0.135f;
    Vec2 m_v2Velocity{0, 0};
    Vec2 m_v2LastPointer{0, 0};
    Vec2 m_v2Dragged{0, 0};  // movement since the last frame while dragging
    bool m_bDragging = false;
    Ref<Slider> m_verticalBar;
    Ref<Slider> m_linkedBar;  // the bar whose change callback is ours
};

}  // namespace Korvane::Engine
