/*
 * Turns one finger's drag on a base into two axes, and a release on the run tag into locked fast
 * running. Presses and drags go through OnStickMoved, which sets axes and knob, raises or
 * withdraws the offer (CanFast) and ends an earlier lock. Releases go through OnStickReleased,
 * which turns a standing offer into a lock before clearing it and resetting the stick.
 */
#include "player/input/pvl_joystick.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace Korvane::Qev::Pivella {

using Engine::UIEvent;
using Engine::Vec2;

namespace {

bool Contains(const Engine::Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}
}  // namespace

void PVLJoystick::DescribeFields(Engine::FieldList<PVLJoystick>& f) {
    DescribeControlFields(f);
    f.Add("borderSize", &PVLJoystick::borderSize)
        .Add("joystickImageColor", &PVLJoystick::joystickImageColor)
        .Add("backgroundImageColor", &PVLJoystick::backgroundImageColor);
}

void PVLJoystick::Awake() {
    // The component sits on the base; its children are the stick's parts in a fixed order.
    backgroundRT = GetComponent<Engine::RectTransform>();
    backgroundImage = GetComponent<Engine::Image>();
    const Engine::Transform& base = GetGameObject().GetTransform();
    Engine::Ref<Engine::RectTransform>* parts[] = {&joystickRT, &UpRt, &RunTag, &Lock, &TempFastRunRt};
    // Missing children leave their references null, which the later uses test for. Inserting a
    // child in between would shift every part after it.
    for (std::size_t i = 0; i < std::size(parts) && i < base.ChildCount(); ++i)
        *parts[i] = base.Child(i).Owner().GetComponent<Engine::RectTransform>();
    if (joystickRT) {
        joystickImage = joystickRT->GetComponent<Engine::Image>();
        vecRTBegin = joystickRT->AnchoredPosition();
    }
    if (joystickImage) joystickImage->SetColor(joystickImageColor);
    if (backgroundImage) backgroundImage->SetColor(backgroundImageColor);
    Show(RunTag, false);
    s_Instance = this;
}

void PVLJoystick::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void PVLJoystick::OnDisable() {
    // A finger on the stick when the controls go away is never released on it.
    if (IsHeld()) {
        m_bTempFastRunMode = false;
        CanFastRun(false);
        ResetStick();
    }
    PVLControl::OnDisable();
}

// Fast running.

void PVLJoystick::SetFastRunMode(bool on) {
    if (on == _fastrunmode) return;
    _fastrunmode = on;
    Locking();
}

// Switching on only sets the flag; switching off also withdraws the offer and ends a lock.
// ResetStick switches it on again, so a ban lasts at most until the finger's release, and a lock
// just set by that release is kept.
void PVLJoystick::SetFastRunModeEnable(bool on) {
    if (on == _fastmodeenable) return;
    _fastmodeenable = on;
    if (on) return;
    CanFastRun(false);
    SetFastRunMode(false);
}

void PVLJoystick::CanFastRun(bool on) {
    CanFast = on;
    Show(RunTag, on);
    Show(UpRt, on);
    Show(TempFastRunRt, on);
}

void PVLJoystick::Locking() {
    Show(RunTag, false);
    Show(UpRt, false);
    Show(Lock, _fastrunmode);
    Show(joystickRT, !_fastrunmode);
}

void PVLJoystick::UpdateRunTagOffer(Vec2 screen) {
    const Vec2 axes = Axes();
    // The distance is taken to the finger, not to the clamped knob, so it keeps growing beyond the
    // knob's travel.
    const bool reaching = axes.y > 0 && axes.x > -RUN_TAG_MAX_SIDEWAYS && axes.x < RUN_TAG_MAX_SIDEWAYS &&
                          glm::length(screen - BaseScreenCentre()) > RUN_TAG_DISTANCE;
    // A locked stick gets no new offer: OnStickMoved ends the lock only after this call, and
    // Locking would then hide the tag while CanFast stayed true. The next drag can raise it.
    if (!reaching)
        CanFastRun(false);
    else if (!CanFast && !_fastrunmode)
        CanFastRun(true);
}

const Engine::Rect& PVLJoystick::RunTagRect() {
    // Measured on the first call and reused afterwards.
    if (RunTagRectCache) return *RunTagRectCache;
    Engine::Rect r{0, 0, 0, 0};
    if (RunTag) {
        // The tag may have been shown this frame, before the canvas laid it out.
        RunTag->ApplyLayout();
        Engine::Camera* camera = EventCamera();
        Engine::Vec3 corners[4];
        RunTag->WorldCorners(corners);
        const Vec2 bottomLeft = Engine::RectUtility::WorldToScreenPoint(camera, corners[0]);
        const Vec2 topRight = Engine::RectUtility::WorldToScreenPoint(camera, corners[2]);
        const Vec2 at =
            Engine::RectUtility::WorldToScreenPoint(camera, RunTag->GetGameObject().GetTransform().Position());
        r.w = std::abs(topRight.x - bottomLeft.x);
        r.h = std::abs(topRight.y - bottomLeft.y);
        r.x = at.x - r.w * 0.5f;
        // The area reaches mostly above the tag's position: at y 500 with height 80 it spans 490
        // to 570.
        r.y = at.y - r.h * 0.125f;
    }
    RunTagRectCache = r;
    return *RunTagRectCache;
}

// The stick.

float PVLJoystick::MaxTravel() const {
    // Zero tells OnStickMoved to leave axes and knob alone, which also avoids a division by zero.
    if (!backgroundRT) return 0;
    return backgroundRT->Size().x * 0.5f * borderSize * TRAVEL_SCALE;
}

Vec2 PVLJoystick::BaseScreenCentre() const {
    if (!backgroundRT) return {0, 0};
    return Engine::RectUtility::WorldToScreenPoint(EventCamera(), backgroundRT->WorldCenter());
}

void PVLJoystick::OnStickMoved(Vec2 screen) {
    const float travel = MaxTravel();
    const auto local = backgroundRT ? ToLocal(*backgroundRT, screen) : std::nullopt;
    if (local && travel > 0) {
        // The base's local origin is its pivot; the knob rests at its own starting offset from it.
        const Engine::Rect rect = backgroundRT->LocalRect();
        const Vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
        Vec2 offset = *local - centre;
        const float length = glm::length(offset);
        // A longer pull keeps its direction but is cut to the travel, so the axes' length stays
        // within 1. With travel 60, an offset of (90, 120) becomes (36, 48) and the axes (0.6,
        // 0.8).
        if (length > travel) offset *= travel / length;
        m_v2Axes = offset / travel;
        if (joystickRT) joystickRT->SetAnchoredPosition(vecRTBegin + offset);
    }
    if (_fastmodeenable) UpdateRunTagOffer(screen);
    // Any press or drag ends a lock, even when the point could not be mapped.
    SetFastRunMode(false);
    m_bTempFastRunMode = CanFast;
}

void PVLJoystick::OnStickReleased(Vec2 screen) {
    m_bTempFastRunMode = false;
    const Engine::Rect& tag = RunTagRect();
    // CanFast must be read before the next call clears it. Letting go on the tag's area without a
    // standing offer locks nothing.
    SetFastRunMode(_fastmodeenable && Contains(tag, screen) ? CanFast : false);
    CanFastRun(false);
    ResetStick();
}

void PVLJoystick::ResetStick() {
    m_nFingerId = NO_FINGER;
    m_v2Axes = {0, 0};
    if (joystickRT) joystickRT->SetAnchoredPosition(vecRTBegin);
    SetFastRunModeEnable(true);
}

void PVLJoystick::OnUIEvent(UIEvent kind, Engine::PointerEventData& data) {
    switch (kind) {
        case UIEvent::InitializePotentialDrag:
            data.m_bUseDragThreshold = false;  // the knob follows from the first pixel
            break;
        case UIEvent::PointerDown:
            if (IsHeld()) break;  // a second finger on the base changes nothing
            m_nFingerId = data.m_nPointerId;
            vecBegin = data.m_v2Position;
            OnStickMoved(data.m_v2Position);
            break;
        case UIEvent::Drag:
            // Only the finger that pressed first moves or releases the stick.
            if (data.m_nPointerId == m_nFingerId) OnStickMoved(data.m_v2Position);
            break;
        case UIEvent::PointerUp:
            if (data.m_nPointerId == m_nFingerId) OnStickReleased(data.m_v2Position);
            break;
        default:
            break;
    }
}

void PVLJoystick::Show(const Engine::Ref<Engine::RectTransform>& rect, bool on) {
    if (rect && rect->GetGameObject().ActiveSelf() != on) rect->GetGameObject().SetActive(on);
}

QEV_REGISTER_COMPONENT(PVLJoystick)

}  // namespace Korvane::Qev::Pivella
