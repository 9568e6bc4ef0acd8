// The on-screen joystick that moves the body. Its axes are the knob's offset from the base's centre as a share of
// the greatest travel (base size x 0.5 x borderSize / 16), each in -1..1, times the sensitivity. Pushing the stick
// far up offers a run tag above the base: holding the finger on it runs, and releasing on it locks the run, which
// then lasts with no finger on the screen until the stick is touched again or an attack switches fast running
// off. The base's children are, in order: knob, up arrow, run tag, lock badge, temporary-run hint.
#pragma once

#include <optional>

#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "player/input/pvl_input.h"

namespace Korvane::Qev::Pivella {

class PVLJoystick : public PVLControl {
public:
    static constexpr int NO_FINGER = -1;
    /// Screen pixels from the base's centre beyond which a push up offers the run tag.
    static constexpr float RUN_TAG_DISTANCE = 140;
    /// The run tag is offered only while the horizontal axis lies strictly inside this.
    static constexpr float RUN_TAG_MAX_SIDEWAYS = 0.95f;
    static constexpr float TRAVEL_SCALE = 0.0625f;

    /// The joystick that woke last, or null.
    static PVLJoystick* Instance() { return s_Instance; }

    bool TempFastRunMode() const { return m_bTempFastRunMode; }
    bool FastRunMode() const { return _fastrunmode; }
    void SetFastRunMode(bool on);
    bool FastRunModeEnable() const { return _fastmodeenable; }
    void SetFastRunModeEnable(bool on);
    /// Offers or withdraws the run tag: the tag, the up arrow and the hint follow it.
    void CanFastRun(bool on);
    /// Shows the lock badge exactly while the run is locked, and hides the knob then.
    void Locking();
    bool IsRunTagOffered() const { return CanFast; }

    bool IsHeld() const { return m_nFingerId != NO_FINGER; }
    Engine::Vec2 Axes() const { return m_v2Axes * m_fSensitivity; }
    Engine::Vec2 ReportAxes() override { return Axes(); }
    /// The knob's greatest offset from the centre, in the base's units.
    float MaxTravel() const;
    /// The base's centre on the screen, in pixels.
    Engine::Vec2 BaseScreenCentre() const;
    /// Where the run tag takes a release, in screen pixels (computed on first use and kept).
    const Engine::Rect& RunTagRect();

    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;
    static void DescribeFields(Engine::FieldList<PVLJoystick>& f);

    float borderSize = 5.85f;
    Engine::Color joystickImageColor{1, 1, 1, 165 / 255.0f};
    Engine::Color backgroundImageColor{1, 1, 1, 165 / 255.0f};

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    /// A press or a drag: the knob follows the finger, the run tag is offered or withdrawn, a locked run ends.
    void OnStickMoved(Engine::Vec2 screen);
    void OnStickReleased(Engine::Vec2 screen);
    /// Axes 0, knob back to rest, fast running allowed again.
    void ResetStick();
    void UpdateRunTagOffer(Engine::Vec2 screen);
    static void Show(const Engine::Ref<Engine::RectTransform>& rect, bool on);

    inline static PVLJoystick* s_Instance = nullptr;

    bool m_bTempFastRunMode = false;
    bool _fastrunmode = false;
    bool _fastmodeenable = true;
    Engine::Ref<Engine::Image> joystickImage;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::RectTransform> joystickRT;
    Engine::Ref<Engine::RectTransform> backgroundRT;
    Engine::Ref<Engine::RectTransform> RunTag;
    Engine::Ref<Engine::RectTransform> UpRt;
    Engine::Ref<Engine::RectTransform> Lock;
    Engine::Ref<Engine::RectTransform> TempFastRunRt;
    bool CanFast = false;
    Engine::Vec2 vecBegin{0, 0};    // where the finger went down, screen pixels
    Engine::Vec2 vecRTBegin{0, 0};  // the knob's rest position in the base
    std::optional<Engine::Rect> RunTagRectCache;

    int m_nFingerId = NO_FINGER;
    Engine::Vec2 m_v2Axes{0, 0};
};

}  // namespace Korvane::Qev::Pivella
