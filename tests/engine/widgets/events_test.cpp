/*
 * Drives synthetic touches and direct setter calls through the widgets, then checks which
 * component got which event and in what order. A test lays out rectangles on the 200 x 100 canvas,
 * runs a frame, and then feeds fingers through TouchInput with a frame between steps, since input
 * is only seen when a frame runs. Recorders and callbacks log what arrives, and the expectations
 * compare whole logs, so a surplus event fails as surely as a lost one. Siblings created later lie
 * on top, which makes creation order part of each setup.
 */
#include "engine/platform/time.h"
#include "engine/widgets/gesture_toggles.h"
#include "engine/widgets/shape_image.h"
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

/// Records the kinds of event that reach its object.
class Recorder : public Component, public UIEventHandler {
public:
    UIEventMask HandledEvents() const override { return m_mask; }
    void OnUIEvent(UIEvent kind, PointerEventData& data) override {
        m_events.push_back(kind);
        // The data is copied, so a test can read the final event's state after dispatch has ended.
        m_last = data;
    }
    // A kind left out of the mask is not taken here and goes on to an ancestor, so tests narrow it
    // to choose who receives what.
    UIEventMask m_mask = ALL_UI_EVENTS;
    std::vector<UIEvent> m_events;
    PointerEventData m_last;
};

TEST_F(UITest, ATapReachesOnlyAVisibleUncoveredUnmaskedButton) {
    int open = 0, covered = 0, hidden = 0, masked = 0, passThrough = 0;
    MakeButton("open", {0, 0}, {40, 40}, open);
    MakeButton("covered", {50, 0}, {90, 40}, covered);
    MakeImage("cover", {45, 0}, {95, 40}, Color::White());
    MakeButton("hidden", {100, 0}, {140, 40}, hidden).GetGameObject().SetActive(false);
    auto& mask = MakeRect("mask", {150, 0}, {200, 20});
    mask.GetGameObject().AddComponent<RectMask>();
    // Placed relative to the mask, so it spans (150, 0) to (200, 50) on the canvas while the mask
    // shows only the part up to y = 20.
    MakeButton("masked", {0, 0}, {50, 50}, masked, &mask.GetGameObject());
    auto& ghost = MakeImage("ghost", {0, 50}, {200, 100}, Color::Clear());
    ghost.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    MakeButton("under", {0, 60}, {40, 90}, passThrough);
    // The button "under" was created after the ghost and would lie above it. Moving the ghost last
    // puts it on top, so the tap gets through only because its group does not block raycasts.
    ghost.GetTransform().SetAsLastSibling();
    Frames();
    // In order: the open button, the cover, the hidden button, the masked button above its mask (y
    // = 35), the same button inside it (y = 10), and the button beneath the ghost.
    for (Vec2 at : {Vec2{20, 20}, Vec2{70, 20}, Vec2{120, 20}, Vec2{175, 35}, Vec2{175, 10}, Vec2{20, 75}}) Tap(at);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(masked, 1);  // only the tap inside the mask
    EXPECT_EQ(passThrough, 1);
    // The global switch turns every hit off.
    EventSystem::Current().SetRaycastEnabled(false);
    Tap({20, 20});
    EXPECT_EQ(open, 1);
}

// The tap lands on the inner image. Its recorder takes the press but not the click, so the click
// climbs to the outer image, which in turn never sees the press.
TEST_F(UITest, EventsBubbleToTheNearestHandlerOfTheirKind) {
    auto& outer = MakeImage("outer", {0, 0}, {100, 100}, Color::White());
    auto& clicks = outer.GetGameObject().AddComponent<Recorder>();
    clicks.m_mask = MaskOf(UIEvent::PointerClick);
    auto& inner = MakeImage("inner", {10, 10}, {50, 50}, Color::White(), &outer.GetGameObject());
    auto& downs = inner.GetGameObject().AddComponent<Recorder>();
    downs.m_mask = MaskOf(UIEvent::PointerDown);
    Frames();
    Tap({20, 20});
    EXPECT_EQ(downs.m_events, std::vector<UIEvent>{UIEvent::PointerDown});
    EXPECT_EQ(clicks.m_events, std::vector<UIEvent>{UIEvent::PointerClick});
    // A listener takes every kind, so nothing passes it.
    inner.GetGameObject().AddComponent<EventListener>();
    Tap({20, 20});
    // Still the one click from the first tap: the listener on the inner image took the second.
    EXPECT_EQ(clicks.m_events.size(), 1u);
}

// Traces one finger from press to lift. The move of 5 pixels starts nothing. The move to 20 pixels
// from the press raises BeginDrag and the first Drag in the same frame.
TEST_F(UITest, DragsStartPastTheThresholdAndLiftingRaisesExit) {
    auto& pad = MakeImage("pad", {0, 0}, {200, 100}, Color::White());
    auto& rec = pad.GetGameObject().AddComponent<Recorder>();
    Frames();
    TouchInput::Press(0, {50, 50});
    Frames();
    TouchInput::Move(0, {55, 50});  // under the threshold
    Frames();
    EXPECT_EQ(std::count(rec.m_events.begin(), rec.m_events.end(), UIEvent::BeginDrag), 0);
    TouchInput::Move(0, {70, 50});
    Frames();
    TouchInput::Release(0, {70, 50});
    Frames();
    // No PointerClick appears, because a press that became a drag does not click. Drop comes
    // before EndDrag, and the exit is last because a lifted finger no longer hovers.
    const std::vector<UIEvent> expected{UIEvent::PointerEnter, UIEvent::PointerDown, UIEvent::InitializePotentialDrag,
                                        UIEvent::BeginDrag,    UIEvent::Drag,        UIEvent::PointerUp,
                                        UIEvent::Drop,         UIEvent::EndDrag,     UIEvent::PointerExit};
    EXPECT_EQ(rec.m_events, expected);
    // The press position stays where the finger first came down, not where it moved to.
    EXPECT_EQ(rec.m_last.m_v2PressPosition, Vec2(50, 50));
}

// The presses overlap: finger 2 goes down before finger 1 lifts. Each recorder must still get its
// own click and exit, carrying its own finger's id.
TEST_F(UITest, TwoFingersPressTwoButtonsAtOnce) {
    auto& left = MakeImage("left", {0, 0}, {90, 100}, Color::White()).GetGameObject().AddComponent<Recorder>();
    auto& right = MakeImage("right", {110, 0}, {200, 100}, Color::White()).GetGameObject().AddComponent<Recorder>();
    Frames();
    TouchInput::Press(1, {40, 50});
    Frames();
    TouchInput::Press(2, {150, 50});
    Frames();
    TouchInput::Release(1, {40, 50});
    Frames();
    TouchInput::Release(2, {150, 50});
    Frames();
    for (auto* rec : {&left, &right}) {
        EXPECT_EQ(std::count(rec->m_events.begin(), rec->m_events.end(), UIEvent::PointerClick), 1);
        EXPECT_EQ(rec->m_events.back(), UIEvent::PointerExit);
    }
    EXPECT_EQ(left.m_last.m_nPointerId, 1);
    EXPECT_EQ(right.m_last.m_nPointerId, 2);
}

TEST_F(UITest, SecondQuickTapCountsTwo) {
    auto& rec = MakeImage("pad", {0, 0}, {200, 100}, Color::White()).GetGameObject().AddComponent<Recorder>();
    Frames();
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(rec.m_last.m_nClickCount, 2);
    // A tap takes three frames, so the first two fall close together. This long pause ends the
    // run, and the next tap counts from one again.
    Frames(60);
    Tap({50, 50});
    EXPECT_EQ(rec.m_last.m_nClickCount, 1);
}

TEST_F(UITest, ListenersReadDoubleTapsAndLongPresses) {
    auto& pad = MakeImage("pad", {0, 0}, {200, 100}, Color::White());
    auto& listener = pad.GetGameObject().AddComponent<EventListener>();
    std::vector<std::string> log;
    const auto record = [&log](std::string what) {
        // The label is captured by value because the parameter is gone once record returns. The
        // log is captured by reference and outlives the callbacks' use. Hashing the label gives
        // the three callbacks separate keys although they share one log.
        return Callback<void(PointerEventData&)>::Keyed(&log, std::hash<std::string>{}(what),
                                                        [&log, what](PointerEventData&) { log.push_back(what); });
    };
    listener.On(UIEvent::PointerClick).Add(record("tap"));
    listener.m_onDoubleClick.Add(record("double"));
    listener.m_onLongPress.Add(record("long"));
    Frames();
    // A quick triple tap: tap, tap then double tap, and the third is a tap only.
    for (int i = 0; i < 3; ++i) Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "tap", "double", "tap"}));
    log.clear();
    // Held: reported once, a little after the press time, however long the finger stays.
    Frames(30);
    TouchInput::Press(0, {50, 50});
    // The press time in whole frames, with any fraction cut off. The checks stand on both sides of
    // it: nothing after frames - 1, one report after three more.
    const int frames = int(EventListener::DEFAULT_LONG_PRESS_SECONDS * float(Time::TargetFrameRate()));
    Frames(frames - 1);
    EXPECT_TRUE(log.empty());
    Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"long"});
    EXPECT_TRUE(listener.IsHeld());
    Frames(30);
    TouchInput::Release(0, {50, 50});
    Frames();
    // Lifting after a long press still counts as a tap, and the 30 further frames of holding added
    // no second "long".
    EXPECT_EQ(log, (std::vector<std::string>{"long", "tap"}));
    EXPECT_FALSE(listener.IsHeld());
    // A short press reports no long press.
    log.clear();
    // Keeps the next tap apart from the release just before, so that the two cannot read as a
    // double tap.
    Frames(30);
    Tap({50, 50});
    // Waits after the finger is up, so a long press still pending from the tap would show in the
    // log.
    Frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"tap"});
}

TEST_F(UITest, GesturesFlipTheirToggles) {
    auto& cell = MakeImage("cell", {0, 0}, {100, 100}, Color::White());
    auto& gestures = cell.GetGameObject().AddComponent<GestureToggles>();
    // Both toggles lie away from (50, 50), so the touches below reach only the cell and can change
    // the toggles only through its gestures.
    auto& favourite = MakeRect("favourite", {0, 0}, {10, 10}).GetGameObject().AddComponent<Toggle>();
    auto& locked = MakeRect("locked", {20, 0}, {30, 10}).GetGameObject().AddComponent<Toggle>();
    gestures.SetDoubleTapToggle(&favourite);
    gestures.SetLongPressToggle(&locked);
    Frames();
    Tap({50, 50});
    EXPECT_FALSE(favourite.IsOn());
    Tap({50, 50});
    EXPECT_TRUE(favourite.IsOn());
    EXPECT_FALSE(locked.IsOn());
    TouchInput::Press(0, {50, 50});
    Frames(30);
    TouchInput::Release(0, {50, 50});
    Frames();
    EXPECT_TRUE(locked.IsOn());
    // The release after the long press is a tap as well, but a single one, so it must not flip
    // this toggle back.
    EXPECT_TRUE(favourite.IsOn());
}

TEST_F(UITest, AFrameShapeSwallowsTapsExceptThroughItsHole) {
    int beneath = 0;
    MakeButton("beneath", {0, 0}, {200, 100}, beneath).TargetGraphic()->SetColor({0, 1, 0, 1});
    auto& frame = MakeRect("frame", {0, 0}, {200, 100}).GetGameObject().AddComponent<ShapeImage>();
    frame.SetKind(ShapeKind::Frame);
    // The hole is given as fractions of the rectangle: on 200 x 100 it spans x from 80 to 120 and
    // y from 30 to 70.
    frame.SetHole({0.4f, 0.3f, 0.6f, 0.7f});
    frame.SetColor({1, 0, 0, 1});
    auto& swallow = frame.GetGameObject().AddComponent<Recorder>();
    swallow.m_mask = MaskOf(UIEvent::PointerClick);
    auto& dot = MakeRect("dot", {0, 0}, {40, 40}).GetGameObject().AddComponent<ShapeImage>();
    dot.GetGameObject().AddComponent<Recorder>().m_mask = MaskOf(UIEvent::PointerClick);
    Frames();
    m_runtime->Draw();
    const auto image = s_window->ReadPixels();
    EXPECT_EQ(At(image, 100, 50), (Color32{0, 255, 0, 255})) << "the hole shows what is beneath";
    EXPECT_EQ(At(image, 150, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(image, 20, 20), (Color32{255, 255, 255, 255})) << "the middle of the dot";
    // The dot is a disc of radius 20 around (20, 20). This point is about 25 pixels from the
    // centre, in the corner of the rectangle but outside the disc.
    EXPECT_EQ(At(image, 2, 38), (Color32{255, 0, 0, 255})) << "outside the dot's round edge";
    Tap({100, 50});
    Tap({150, 50});
    Tap({2, 38});
    EXPECT_EQ(beneath, 1);
    // The taps at (150, 50) and (2, 38). The second falls in the dot's empty corner, so it passes
    // the dot and lands on the frame below.
    EXPECT_EQ(swallow.m_events.size(), 2u);
}

TEST_F(UITest, AHitFilterLetsTapsThroughAHole) {
    int beneath = 0;
    MakeButton("beneath", {0, 0}, {200, 100}, beneath);
    auto& frame = MakeImage("frame", {0, 0}, {200, 100}, Color::White());
    auto& swallow = frame.GetGameObject().AddComponent<Recorder>();
    swallow.m_mask = MaskOf(UIEvent::PointerClick);
    // A hole of 40 x 40 in the middle of the frame (local space is centred on the pivot at the bottom left).
    frame.SetHitFilter([](Vec2 local) { return !(local.x > 80 && local.x < 120 && local.y > 30 && local.y < 70); });
    Frames();
    Tap({100, 50});
    Tap({10, 10});
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(swallow.m_events.size(), 1u);
}

TEST_F(UITest, TogglesNotifyOnlyOnRealChangesAndGroupsKeepOneOn) {
    GameObject& groupObject = GameObject::Create("group", m_canvas->GetTransform());
    auto& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto& image =
            MakeImage("tab" + std::to_string(i), {float(i) * 60, 0}, {float(i) * 60 + 50, 50}, Color::White());
        auto& t = image.GetGameObject().AddComponent<Toggle>();
        t.SetGroup(&group);
        // Each callback takes its index by value, since the loop variable changes and then ends
        // before the toggles report.
        t.m_onValueChanged.Add(Callback<void(bool)>::Keyed(
            &t, 0, [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(&t);
    }
    Frames();
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(true);  // no change, no echo
    toggles[1]->SetIsOn(true);
    toggles[1]->SetIsOn(false);  // the last one on in a group without switch-off stays on
    // The third tab covers x from 120 to 170, so this tap turns it on through input rather than
    // from code, adding "1-" and "2+".
    Tap({150, 25});
    // The others turn off before the one turning on reports.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+", "1-", "2+"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
}

TEST_F(UITest, SlidersClampSnapAndFollowTheFinger) {
    auto& track = MakeImage("track", {0, 0}, {200, 20}, Color::White());
    auto& slider = track.GetGameObject().AddComponent<Slider>();
    slider.SetRange(0, 10);
    std::vector<float> seen;
    slider.m_onValueChanged.Add(Callback<void(float)>::Keyed(&seen, 0, [&seen](float v) { seen.push_back(v); }));
    // Clamped to the top of the range, so the callback sees 10 and not 25.
    slider.SetValue(25);
    slider.SetValue(12);  // clamps to the same 10: no echo
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_EQ(seen, (std::vector<float>{10, 3}));
    Frames();
    // A press on the track already starts following the finger. The move then takes it to 150 /
    // 200 of the range 0 to 10, which is 7.5.
    TouchInput::Press(0, {50, 10});
    Frames();
    TouchInput::Move(0, {150, 10});
    Frames();
    TouchInput::Release(0, {150, 10});
    Frames();
    EXPECT_FLOAT_EQ(slider.Value(), 8);  // 150 of 200 pixels, rounded to a whole number
}

}  // namespace
}  // namespace Korvane::Engine::Testing
