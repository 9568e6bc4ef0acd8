// Pointer listeners. Windows and widgets never subclass controls to react to the pointer: they attach a listener
// to any UI object and add handlers to its callback fields. UIEventListener takes every pointer and navigation
// event of its object, so the object swallows them all; UIEventSignleListener takes only the kinds whose callback
// is set by its first frame, so an object that listens to scrolling alone still lets taps and drags through.
#pragma once

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/event_system.h"

namespace Korvane::Qev::UIStructure {

using PointerEventData = Engine::PointerEventData;
/// Selection, submit and cancel carry the pointer record of whoever raised them.
using BaseEventData = Engine::PointerEventData;

/// A navigation move: the direction keyboard or pad navigation moved in.
struct AxisEventData {
    enum class MoveDirection : std::uint8_t { Left, Up, Right, Down, None };
    Engine::Vec2 m_v2MoveVector{0, 0};
    MoveDirection m_moveDir = MoveDirection::None;
};

using PointerCallback = Common::Callback<PointerEventData&>;
using BaseCallback = Common::Callback<BaseEventData&>;
using AxisCallback = Common::Callback<AxisEventData&>;

/// The sixteen callback fields shared by both listener kinds, in their order.
struct UIEventCallbacks {
    PointerCallback onClick;
    PointerCallback onDoubleClick;
    BaseCallback onCancel;
    PointerCallback onDrag;
    PointerCallback onBeginDrag;
    PointerCallback onEndDrag;
    PointerCallback onDrop;
    BaseCallback onSubmit;
    PointerCallback onScroll;
    BaseCallback onSelect;
    BaseCallback onDeselect;
    PointerCallback onPointEnter;
    PointerCallback onPointExit;
    PointerCallback onPointUp;
    PointerCallback onPointDown;
    AxisCallback onMove;
};

/// Raises onClick, then onDoubleClick when the click count is exactly 2.
void RaiseClick(const PointerCallback& onClick, const PointerCallback& onDoubleClick, PointerEventData& data);

class UIEventListener : public Engine::Component, public Engine::UIEventHandler, public UIEventCallbacks {
public:
    /// The listener of the object, added when it has none.
    static UIEventListener& Get(Engine::GameObject& go);

    void OnPointerEnter(PointerEventData& data) { onPointEnter(data); }
    void OnPointerExit(PointerEventData& data) { onPointExit(data); }
    void OnPointerDown(PointerEventData& data) { onPointDown(data); }
    void OnPointerUp(PointerEventData& data) { onPointUp(data); }
    void OnPointerClick(PointerEventData& data) { RaiseClick(onClick, onDoubleClick, data); }
    void OnBeginDrag(PointerEventData& data) { onBeginDrag(data); }
    void OnDrag(PointerEventData& data) { onDrag(data); }
    void OnEndDrag(PointerEventData& data) { onEndDrag(data); }
    void OnDrop(PointerEventData& data) { onDrop(data); }
    void OnScroll(PointerEventData& data) { onScroll(data); }
    void OnSelect(BaseEventData& data) { onSelect(data); }
    void OnDeselect(BaseEventData& data) { onDeselect(data); }
    void OnMove(AxisEventData& data) { onMove(data); }
    void OnSubmit(BaseEventData& data) { onSubmit(data); }
    void OnCancel(BaseEventData& data) { onCancel(data); }

    Engine::UIEventMask HandledEvents() const override { return Engine::ALL_UI_EVENTS; }
    void OnUIEvent(Engine::UIEvent kind, PointerEventData& data) override;
};

class UIEventSignleListener : public Engine::Component, public UIEventCallbacks {
public:
    /// The listener of the object, added when it has none. Set its callbacks before its first frame.
    static UIEventSignleListener& Get(Engine::GameObject& go);

    /// One component per event kind, each taking that kind only.
    template <Engine::UIEvent Kind>
    class Single : public Engine::Component, public Engine::UIEventHandler {
    public:
        PointerCallback m_callback;
        Engine::UIEventMask HandledEvents() const override { return Engine::MaskOf(Kind); }
        void OnUIEvent(Engine::UIEvent, PointerEventData& data) override { m_callback(data); }
    };
    class UIEventPointerClick : public Engine::Component, public Engine::UIEventHandler {
    public:
        PointerCallback onClick;
        PointerCallback onDoubleClick;
        void OnPointerClick(PointerEventData& data) { RaiseClick(onClick, onDoubleClick, data); }
        Engine::UIEventMask HandledEvents() const override { return Engine::MaskOf(Engine::UIEvent::PointerClick); }
        void OnUIEvent(Engine::UIEvent, PointerEventData& data) override { OnPointerClick(data); }
    };
    using UIEventScoll = Single<Engine::UIEvent::Scroll>;
    using UIEventSelect = Single<Engine::UIEvent::Select>;
    using UIEventDeselect = Single<Engine::UIEvent::Deselect>;
    using UIEventPointerEnter = Single<Engine::UIEvent::PointerEnter>;
    using UIEventPointerExit = Single<Engine::UIEvent::PointerExit>;
    using UIEventPointerDown = Single<Engine::UIEvent::PointerDown>;
    using UIEventPointerUp = Single<Engine::UIEvent::PointerUp>;
    using UIEventBeginDrag = Single<Engine::UIEvent::BeginDrag>;
    using UIEventDrag = Single<Engine::UIEvent::Drag>;
    using UIEventEndDrag = Single<Engine::UIEvent::EndDrag>;
    using UIEventDrop = Single<Engine::UIEvent::Drop>;
    using UIEventCancel = Single<Engine::UIEvent::Cancel>;
    using UIEventSubmit = Single<Engine::UIEvent::Submit>;
    /// Navigation moves have no pointer record; the move component is called directly.
    class UIEventMove : public Engine::Component {
    public:
        AxisCallback onMove;
        void OnMove(AxisEventData& data) { onMove(data); }
    };

protected:
    /// Adds the component of each kind whose callback is set, copying the callback into it.
    void Start() override;
};

}  // namespace Korvane::Qev::UIStructure
