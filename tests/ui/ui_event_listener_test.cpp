/*
 * Drives simulated touches at two kinds of pointer listener and checks who hears them: the full
 * UIEventListener runs its click handlers in order and blocks whatever lies beneath it, while
 * UIEventSignleListener takes only the kinds of event it has handlers for. Handlers append a text
 * to the shared m_log, which each test compares after running frames. Frames matter, because the
 * single listener picks up its handlers in its first one.
 */
#include "ui/core/ui_event_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/ui_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::Color;
using Engine::TouchInput;
using Engine::Vec2;

class UIEventListenerTest : public Engine::Testing::UITest {
protected:
    PointerCallback Log(const std::string& what) {
        // The key grows with each call, so no two handlers built here share the same pair of owner
        // and key, even if they log the same text.
        return PointerCallback::Keyed(&m_log, m_nKey++, [this, what](PointerEventData&) { m_log.push_back(what); });
    }
    std::vector<std::string> m_log;
    int m_nKey = 0;
};

TEST_F(UIEventListenerTest, HandlersRunInOrderAndDoubleTapRaisesBoth) {
    auto& image = MakeImage("icon", {10, 10}, {60, 60}, Color::White());
    auto& listener = UIEventListener::Get(image.GetGameObject());
    // A second Get must return the existing listener, or handlers added through separate calls
    // would land on different components.
    EXPECT_EQ(&listener, &UIEventListener::Get(image.GetGameObject()));
    listener.onClick.Combine(Log("click1"));
    listener.onClick.Combine(Log("click2"));
    listener.onDoubleClick.Combine(Log("double"));
    Frames();
    Tap({20, 20});
    EXPECT_EQ(m_log, (std::vector<std::string>{"click1", "click2"}));
    m_log.clear();
    Tap({20, 20});  // the second quick tap: click count 2
    EXPECT_EQ(m_log, (std::vector<std::string>{"click1", "click2", "double"}));
    m_log.clear();
    Tap({20, 20});  // a third: count 3 raises click only
    EXPECT_EQ(m_log, (std::vector<std::string>{"click1", "click2"}));
}

TEST_F(UIEventListenerTest, AFullListenerSwallowsWhatASingleListenerLetsThrough) {
    int clicks = 0;
    auto& button = MakeButton("button", {10, 10}, {90, 90}, clicks);
    auto& cover = MakeImage("cover", {0, 0}, {80, 80}, Color{1, 1, 1, 0.5f}, &button.GetGameObject());

    // Listening to scrolling only: taps bubble on to the button it lies on.
    auto& single = UIEventSignleListener::Get(cover.GetGameObject());
    single.onScroll.Combine(Log("scroll"));
    // The scroll handler has to be set before these frames, since the component that serves it is
    // created from what is set by then.
    Frames(2);
    EXPECT_NE(cover.GetGameObject().GetComponent<UIEventSignleListener::UIEventScoll>(), nullptr);
    EXPECT_EQ(cover.GetGameObject().GetComponent<UIEventSignleListener::UIEventPointerClick>(), nullptr);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    TouchInput::ScrollAt({50, 50}, {0, -1});
    Frames();
    EXPECT_EQ(m_log, std::vector<std::string>{"scroll"}) << "the scroll component runs the copied handler";

    // A listener with nothing set still takes every kind, so the button hears nothing.
    UIEventListener::Get(cover.GetGameObject());
    // The 1 below is left over from the first tap; had this one reached the button, the count
    // would be 2.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventListenerTest, SingleListenerCopiesOnlyWhatIsSetByItsFirstFrame) {
    auto& image = MakeImage("icon", {10, 10}, {60, 60}, Color::White());
    auto& single = UIEventSignleListener::Get(image.GetGameObject());
    single.onPointDown.Combine(Log("down"));
    Frames();
    single.onClick.Combine(Log("late click"));  // after the first frame: never called
    TouchInput::Press(0, {20, 20});
    Frames();
    TouchInput::Release(0, {20, 20});
    Frames(2);
    EXPECT_EQ(m_log, (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
