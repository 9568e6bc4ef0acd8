#include "engine/widgets/font.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

TEST_F(UITest, InputFieldsTakeTypedTextWithinTheirLimitAndType) {
    if (!Font::Default()) GTEST_SKIP() << "no UI font";
    auto& box = MakeImage("Name", {0, 0}, {200, 40}, Color::White());
    auto& field = box.GetGameObject().AddComponent<InputField>();
    auto& label = MakeRect("Label", {0, 0}, {200, 40}, &box.GetGameObject()).GetGameObject().AddComponent<Text>();
    label.SetRaycastTarget(false);
    auto& hint = MakeRect("Hint", {0, 0}, {200, 40}, &box.GetGameObject()).GetGameObject().AddComponent<Text>();
    hint.SetText("Your name");
    hint.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(5);
    std::vector<std::string> ended;
    field.m_onEndEdit.Add(
        Callback<void(const std::string&)>::Keyed(&ended, 0, [&](const std::string& s) { ended.push_back(s); }));
    Frames();
    TouchInput::TypeText("ignored");  // not focused yet
    Frames();
    EXPECT_EQ(field.GetText(), "");
    Tap({100, 20});
    ASSERT_TRUE(field.IsFocused());
    ASSERT_NE(field.Caret(), nullptr);
    EXPECT_EQ(field.Caret()->Name(), "Name Input Caret");
    EXPECT_FALSE(hint.Enabled());
    TouchInput::TypeText("h\xc3\xa9llo\xe4\xb8\x96!");  // seven characters, nine bytes: the limit counts characters
    Frames();
    EXPECT_EQ(field.GetText(), "h\xc3\xa9llo");
    EXPECT_EQ(label.GetText(), field.GetText());
    TouchInput::PressEditKey(TouchInput::EditKey::Backspace);
    TouchInput::PressEditKey(TouchInput::EditKey::Return);
    Frames(2);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(field.Caret(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"h\xc3\xa9ll"});
    field.SetContentType(InputContentType::IntegerNumber);
    field.SetText("");
    field.ActivateInputField();
    TouchInput::TypeText("-4a2-");
    Frames();
    EXPECT_EQ(field.GetText(), "-42");
    field.m_onEndEdit.Clear();  // the field ends editing again when the test's objects go
}

TEST_F(UITest, ScrollViewsFollowTheFingerCoastAndReportComingToRest) {
    auto& view = MakeImage("view", {0, 0}, {100, 100}, Color::White());
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    auto& content = MakeRect("content", {0, 0}, {100, 400}, &view.GetGameObject());
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    // A cell that captures drags itself and forwards them, as list cells with their own taps do.
    auto& cell = MakeImage("cell", {0, 0}, {100, 50}, Color::White(), &content.GetGameObject());
    cell.GetRect().SetAnchors({0, 1}, {0, 1});
    cell.GetRect().SetPivot({0, 1});
    cell.GetRect().SetAnchoredPosition({0, 0});  // the top row, showing in the view
    auto& listener = cell.GetGameObject().AddComponent<EventListener>();
    listener.On(UIEvent::BeginDrag).Add(Callback<void(PointerEventData&)>::Bind(&scroll, &ScrollRect::OnBeginDrag));
    listener.On(UIEvent::Drag).Add(Callback<void(PointerEventData&)>::Bind(&scroll, &ScrollRect::OnDrag));
    listener.On(UIEvent::EndDrag).Add(Callback<void(PointerEventData&)>::Bind(&scroll, &ScrollRect::OnEndDrag));
    std::vector<float> positions;
    scroll.m_onValueChanged.Add(Callback<void(Vec2)>::Keyed(&positions, 0, [&](Vec2 p) { positions.push_back(p.y); }));
    Frames();
    const Vec2 start{50, 60};  // on the cell; the finger pushes the list up to see further down
    TouchInput::Press(0, start);
    Frames();
    for (int i = 1; i <= 4; ++i) {
        TouchInput::Move(0, start + Vec2{0, float(i) * 15});
        Frames();
    }
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 60 - 15);  // the move past the threshold only starts the drag
    TouchInput::Release(0, start + Vec2{0, 60});
    Frames();
    const float released = content.AnchoredPosition().y;
    EXPECT_GT(scroll.Velocity().y, 0);
    Frames(300);
    EXPECT_GT(content.AnchoredPosition().y, released);  // it coasted on
    EXPECT_LE(content.AnchoredPosition().y, 300);       // but not past the content's end
    EXPECT_EQ(scroll.Velocity(), Vec2(0, 0));
    const auto reports = positions.size();
    Frames(5);
    EXPECT_EQ(positions.size(), reports);  // at rest, nothing more is reported
}

TEST_F(UITest, TheMouseWheelScrollsTheViewBeneathIt) {
    auto& view = MakeImage("view", {0, 0}, {100, 100}, Color::White());
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    auto& content = MakeRect("content", {0, 0}, {100, 400}, &view.GetGameObject());
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    MakeImage("cell", {0, 0}, {100, 50}, Color::White(), &content.GetGameObject());  // the wheel bubbles past it
    Frames();
    const auto wheel = [](int x, float steps) {
        WindowEvent move;
        move.m_type = WindowEventType::MouseMove;
        move.m_nX = x;
        move.m_nY = 50;
        TouchInput::FeedWindowEvent(move);
        WindowEvent turn;
        turn.m_type = WindowEventType::MouseWheel;
        turn.m_fWheel = steps;
        TouchInput::FeedWindowEvent(turn);
    };
    wheel(50, -2);  // towards the user: further down the list
    Frames();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 2 * TouchInput::WHEEL_STEP_PIXELS);
    wheel(50, 1);
    Frames();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, TouchInput::WHEEL_STEP_PIXELS);
    wheel(150, -1);  // beside the view
    Frames();
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, TouchInput::WHEEL_STEP_PIXELS);
}

TEST_F(UITest, AScrollBarShowsAndMovesItsScrollView) {
    auto& view = MakeImage("view", {0, 0}, {100, 100}, Color::White());
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    auto& content = MakeRect("content", {0, 0}, {100, 400}, &view.GetGameObject());
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    auto& track = MakeImage("track", {180, 0}, {200, 100}, Color::White());
    auto& bar = track.GetGameObject().AddComponent<Slider>();
    bar.SetDirection(SliderDirection::BottomToTop);
    auto& handle = MakeRect("handle", {0, 0}, {20, 10}, &track.GetGameObject());
    bar.SetHandleRect(&handle);
    std::vector<float> values;
    bar.m_onValueChanged.Add(Callback<void(float)>::Keyed(&values, 0, [&values](float v) { values.push_back(v); }));
    scroll.SetVerticalScrollbar(&bar);
    Frames();
    // The handle shows a quarter of the content, at the top.
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    EXPECT_FLOAT_EQ(handle.AnchorMax().y - handle.AnchorMin().y, 0.25f);
    // Scrolling the view moves the bar without a change report (nothing to echo back).
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    EXPECT_TRUE(values.empty());
    // A value from code reports and scrolls; with four steps it snaps to the nearest.
    bar.SetNumberOfSteps(4);
    bar.SetValue(0.3f);
    EXPECT_EQ(values, std::vector<float>{1.0f / 3});
    EXPECT_NEAR(content.AnchoredPosition().y, 300 * (1 - 1.0f / 3), 1e-3f);
    // A finger on the bar's bottom scrolls to the end of the content.
    TouchInput::Press(0, {190, 2});
    Frames();
    TouchInput::Release(0, {190, 2});
    Frames();
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 300);
}

TEST_F(UITest, TheCaretStandsAtTheEndOfTheTextHoweverItIsAligned) {
    if (!Font::Default()) GTEST_SKIP() << "no UI font";
    auto& field = MakeImage("Name", {0, 0}, {200, 40}, Color::White());
    auto& input = field.GetGameObject().AddComponent<InputField>();
    auto& label = MakeRect("Label", {0, 0}, {200, 40}, &field.GetGameObject()).GetGameObject().AddComponent<Text>();
    label.SetFontSize(20);
    label.SetAlignment(TextAnchor::MiddleRight);
    input.SetTextComponent(&label);
    input.SetText("abc");
    Frames();
    Tap({100, 20});
    ASSERT_TRUE(input.IsFocused());
    GameObject* caret = input.Caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->Name(), "Name Input Caret");
    const Vec3 at = caret->GetTransform().Position();
    EXPECT_NEAR(at.x, 200, 3);  // after the last character of right-aligned text
    EXPECT_NEAR(at.y, 20, 3);   // on the line's middle
    label.SetAlignment(TextAnchor::UpperLeft);
    input.SetText("ab");  // a change re-places the caret
    Frames();
    const Vec3 left = caret->GetTransform().Position();
    EXPECT_NEAR(left.x, label.CharacterAdvance(U'a') + label.CharacterAdvance(U'b'), 2);
    EXPECT_GT(left.y, 20);
}

TEST_F(UITest, GridsPlaceCellsInRowsAndFittersSizeToThem) {
    auto& grid = MakeRect("grid", {0, 0}, {100, 100});
    auto& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.SetCellSize({40, 30});
    layout.SetSpacing({10, 5});
    layout.SetPadding({2, 2, 4, 4});
    grid.GetGameObject().AddComponent<ContentSizeFitter>().SetFit(false, true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect("cell", {0, 0}, {1, 1}, &grid.GetGameObject()));
    Frames();
    // Two columns fit in 100 - 4 pixels; three rows.
    EXPECT_FLOAT_EQ(grid.Size().y, 4 + 3 * 30 + 2 * 5 + 4);
    Vec3 corners[4];
    cells[3]->WorldCorners(corners);
    Vec3 gridCorners[4];
    grid.WorldCorners(gridCorners);
    EXPECT_FLOAT_EQ(corners[1].x - gridCorners[1].x, 2 + 50);      // second column
    EXPECT_FLOAT_EQ(gridCorners[1].y - corners[1].y, 4 + 30 + 5);  // second row, from the top
    EXPECT_FLOAT_EQ(corners[2].x - corners[1].x, 40);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
