/*
 * Delivers the UI events of one object to callback fields, in two ways. UIEventListener handles
 * them itself: OnUIEvent picks a method by event kind, and that method calls the matching field at
 * the moment of the event, so a handler can be swapped at any time. UIEventSignleListener handles
 * none itself; its Start hands the callbacks that are set to small components that listen for one
 * kind each. Clicks from both end in RaiseClick.
 */
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

using Engine::UIEvent;

// A double click reaches onClick twice: count 1 calls onClick, count 2 calls onClick and then
// onDoubleClick, count 3 calls onClick alone again. The count is read after onClick has run on the
// same record, so a handler that changes it decides whether onDoubleClick follows.
void RaiseClick(const PointerCallback& onClick, const PointerCallback& onDoubleClick, PointerEventData& data) {
    onClick(data);
    if (data.m_nClickCount == 2) onDoubleClick(data);
}

UIEventListener& UIEventListener::Get(Engine::GameObject& go) {
    if (auto* listener = go.GetComponent<UIEventListener>()) return *listener;
    return go.AddComponent<UIEventListener>();
}

void UIEventListener::OnUIEvent(UIEvent kind, PointerEventData& data) {
    switch (kind) {
        case UIEvent::PointerEnter:
            OnPointerEnter(data);
            break;
        case UIEvent::PointerExit:
            OnPointerExit(data);
            break;
        case UIEvent::PointerDown:
            OnPointerDown(data);
            break;
        case UIEvent::PointerUp:
            OnPointerUp(data);
            break;
        case UIEvent::PointerClick:
            OnPointerClick(data);
            break;
        case UIEvent::BeginDrag:
            OnBeginDrag(data);
            break;
        case UIEvent::Drag:
            OnDrag(data);
            break;
        case UIEvent::EndDrag:
            OnEndDrag(data);
            break;
        case UIEvent::Drop:
            OnDrop(data);
            break;
        case UIEvent::Scroll:
            OnScroll(data);
            break;
        case UIEvent::Select:
            OnSelect(data);
            break;
        case UIEvent::Deselect:
            OnDeselect(data);
            break;
        case UIEvent::Submit:
            OnSubmit(data);
            break;
        case UIEvent::Cancel:
            OnCancel(data);
            break;
        // The potential-drag and selected-update notices are taken (the object still receives every kind)
        // but raise nothing.
        case UIEvent::InitializePotentialDrag:
        case UIEvent::UpdateSelected:
            break;
    }
}

UIEventSignleListener& UIEventSignleListener::Get(Engine::GameObject& go) {
    if (auto* listener = go.GetComponent<UIEventSignleListener>()) return *listener;
    return go.AddComponent<UIEventSignleListener>();
}

// Works from the fields as they stand now; a callback assigned to this listener afterwards reaches
// no component. With nothing set, nothing is added.
void UIEventSignleListener::Start() {
    auto& go = GetGameObject();
    // Both callbacks share one component because both come from the PointerClick kind; either one
    // is enough to add it.
    if (onClick || onDoubleClick) {
        auto& click = go.AddComponent<UIEventPointerClick>();
        click.onClick = onClick;
        click.onDoubleClick = onDoubleClick;
    }
    // Each kind is copied into a component of its own only when its callback is set.
    if (onScroll) go.AddComponent<UIEventScoll>().onScroll = onScroll;
    if (onSelect) go.AddComponent<UIEventSelect>().onSelect = onSelect;
    if (onDeselect) go.AddComponent<UIEventDeselect>().onDeselect = onDeselect;
    if (onPointEnter) go.AddComponent<UIEventPointerEnter>().onPointEnter = onPointEnter;
    if (onPointExit) go.AddComponent<UIEventPointerExit>().onPointExit = onPointExit;
    if (onPointDown) go.AddComponent<UIEventPointerDown>().onPointDown = onPointDown;
    if (onPointUp) go.AddComponent<UIEventPointerUp>().onPointUp = onPointUp;
    if (onBeginDrag) go.AddComponent<UIEventBeginDrag>().onBeginDrag = onBeginDrag;
    if (onDrag) go.AddComponent<UIEventDrag>().onDrag = onDrag;
    if (onEndDrag) go.AddComponent<UIEventEndDrag>().onEndDrag = onEndDrag;
    if (onDrop) go.AddComponent<UIEventDrop>().onDrop = onDrop;
    // Unlike the other components, UIEventMove is no UIEventHandler, so adding it claims no event
    // kind for the object.
    if (onMove) go.AddComponent<UIEventMove>().onMove = onMove;
    if (onCancel) go.AddComponent<UIEventCancel>().onCancel = onCancel;
    if (onSubmit) go.AddComponent<UIEventSubmit>().onSubmit = onSubmit;
}

}  // namespace Korvane::Qev::UIStructure
