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

    // One component per event kind, each taking that kind only, with its one callback field and operation.
#define QEV_SINGLE_LISTENER(Class, Kind, Arg, Field, Op)                                                     \
    class Class : public Engine::Component, public Engine::UIEventHandler {                                  \
    public:                                                                                                  \
        Arg Field;                                                                                           \
        void Op(PointerEventData& data) { Field(data); }                                                     \
        Engine::UIEventMask HandledEvents() const override { return Engine::MaskOf(Engine::UIEvent::Kind); } \
        void OnUIEvent(Engine::UIEvent, PointerEventData& data) override { Op(data); }                       \
    }
    class UIEventPointerClick : public Engine::Component, public Engine::UIEventHandler {
    public:
        PointerCallback onClick;
        PointerCallback onDoubleClick;
        void OnPointerClick(PointerEventData& data) { RaiseClick(onClick, onDoubleClick, data); }
        Engine::UIEventMask HandledEvents() const override { return Engine::MaskOf(Engine::UIEvent::PointerClick); }
        void OnUIEvent(Engine::UIEvent, PointerEventData& data) override { OnPointerClick(data); }
    };
    QEV_SINGLE_LISTENER(UIEventScoll, Scroll, PointerCallback, onScroll, OnScroll);
    QEV_SINGLE_LISTENER(UIEventSelect, Select, BaseCallback, onSelect, OnSelect);
    QEV_SINGLE_LISTENER(UIEventDeselect, Deselect, BaseCallback, onDeselect, OnDeselect);
    QEV_SINGLE_LISTENER(UIEventPointerEnter, PointerEnter, PointerCallback, onPointEnter, OnPointerEnter);
    QEV_SINGLE_LISTENER(UIEventPointerExit, PointerExit, PointerCallback, onPointExit, OnPointerExit);
    QEV_SINGLE_LISTENER(UIEventPointerDown, PointerDown, PointerCallback, onPointDown, OnPointerDown);
    QEV_SINGLE_LISTENER(UIEventPointerUp, PointerUp, PointerCallback, onPointUp, OnPointerUp);
    QEV_SINGLE_LISTENER(UIEventBeginDrag, BeginDrag, PointerCallback, onBeginDrag, OnBeginDrag);
    QEV_SINGLE_LISTENER(UIEventDrag, Drag, PointerCallback, onDrag, OnDrag);
    QEV_SINGLE_LISTENER(UIEventEndDrag, EndDrag, PointerCallback, onEndDrag, OnEndDrag);
    QEV_SINGLE_LISTENER(UIEventDrop, Drop, PointerCallback, onDrop, OnDrop);
    QEV_SINGLE_LISTENER(UIEventCancel, Cancel, BaseCallback, onCancel, OnCancel);
    QEV_SINGLE_LISTENER(UIEventSubmit, Submit, BaseCallback, onSubmit, OnSubmit);
#undef QEV_SINGLE_LISTENER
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
