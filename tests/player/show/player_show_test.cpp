/*
 * Builds the name plate and the chat bubble from their content templates and checks where their
 * parts end up. One headless window serves the whole suite, while each test gets its own runtime,
 * and without a window or a font the tests are skipped. Expected places and sizes are worked out
 * from the measured text and line height, so they hold for whatever font is loaded. The release
 * tests look at an object twice, right after the call and again after a frame, because removal
 * takes effect only with the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/common/game_func.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/rect_transform.h"
#include "player/content_template.h"
#include "player/show/player_chat_bubble.h"
#include "player/show/player_name_show.h"

namespace Korvane::Qev::Logic::Player {
namespace {

/// The head widgets as the body templates carry them (without their sprites), on a headless screen.
class PlayerShowTest : public ::testing::Test {
protected:
    // A failure to create the window is only recorded here. SetUp then skips each test with that
    // message, so a machine without graphics reports skips and not failures.
    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = 320, .m_nHeight = 200, .m_bHeadless = true}, error);
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does.
        // m_runtime is then still null, and resetting a null pointer does nothing.
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        if (!Common::GameFunc::DefaultFont()) GTEST_SKIP() << "no font";
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::RenderSystem>();
    }
    void TearDown() override { m_runtime.reset(); }

    // Throws because the ASSERT macros need a function that returns void; the framework reports
    // the exception as a failed test. The frame run before returning gives the new widgets one
    // pass of layout.
    Engine::GameObject& Build(const std::string& name) {
        Engine::GameObject* go = Tests::BuildContentTemplate(name);
        if (!go) throw std::runtime_error(name + " does not build");
        m_runtime->RunFrame();
        return *go;
    }

    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

// Visible badges close up towards the name in the fixed order year, level, silver, gold, and a
// hidden badge leaves no gap. With level 0 and the other three on, the year badge is at step 1,
// silver at 2 and gold at 3.
TEST_F(PlayerShowTest, BadgesLineUpLeftwardsFromTheName) {
    auto* plate = Build("pr_player_name_show").GetComponent<PlayerNameShow>();
    ASSERT_NE(plate, nullptr);
    const struct {
        std::int32_t level;
        bool year, silver, gold;
        float yearX, levelX, silverX, goldX;  // steps of 27 left of the name's edge; 0 = hidden
    } cases[] = {
        {3, true, true, true, 1, 2, 3, 4},   {0, true, true, true, 1, 0, 2, 3},    {1, false, false, true, 0, 1, 0, 2},
        {0, false, true, false, 0, 0, 1, 0}, {0, false, false, false, 0, 0, 0, 0},
    };
    // The cases share one plate, so each also proves that the state of the one before is undone.
    // The level badge, for example, is hidden by the second case and must come back in the third.
    for (const auto& c : cases) {
        plate->RefreshPersonName("Rowan", c.level, true, c.year, c.silver, c.gold);
        EXPECT_EQ(plate->m_PersonName->GetText(), "Rowan");
        // The name is centred on x = 0, so its left edge is minus half its width. For a width of
        // 100 the edge is -50, and the first two badges belong at -77 and -104.
        const float edge = -plate->m_PersonName->PreferredWidth() * 0.5f;
        const std::pair<const Engine::Ref<Engine::Image>*, float> badges[] = {{&plate->m_YearStarvaultIcon, c.yearX},
                                                                              {&plate->m_StarvaultIcon, c.levelX},
                                                                              {&plate->m_BaiYinIcon, c.silverX},
                                                                              {&plate->m_HuangJinIcon, c.goldX}};
        m_runtime->RunFrame();  // the layout runs again: the places must hold
        for (const auto& [badge, steps] : badges) {
            const Engine::GameObject& go = (*badge)->GetGameObject();
            EXPECT_EQ(go.ActiveSelf(), steps > 0) << go.Name() << " level " << c.level;
            if (steps > 0) {
                EXPECT_FLOAT_EQ(go.GetTransform().LocalPosition().x, edge - 27 * steps) << go.Name();
            }
        }
    }
    plate->SetNameColor(Engine::Color{1, 0, 0, 1});
    EXPECT_EQ(plate->m_PersonName->GetColor(), (Engine::Color{1, 0, 0, 1}));
}

TEST_F(PlayerShowTest, ReleasingThePlateDetachesItsCameraAndRemovesIt) {
    Engine::GameObject& go = Build("pr_player_name_show");
    auto* plate = go.GetComponent<PlayerNameShow>();
    auto& camera = Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
    plate->InitPersonName(&camera);
    EXPECT_EQ(plate->m_Canvas->WorldCamera(), &camera);
    // The tracking reference is taken before the release, because go itself must not be touched
    // once the object is gone.
    Engine::Ref<Engine::GameObject> ref = &go;
    plate->ReleasePersonName();
    // The plate may still be read here: the release drops the camera at once, but the object lives
    // until the next frame.
    EXPECT_EQ(plate->m_Canvas->WorldCamera(), nullptr);
    m_runtime->RunFrame();
    EXPECT_FALSE(ref);
}

// Layout has three cases, chosen by the text's width against 5 and 15 line heights. The ASSERT
// lines before each Layout prove that the sample text falls in the intended case with the current
// font.
TEST_F(PlayerShowTest, TheBubbleSizesItselfToItsLine) {
    Engine::GameObject& go = Build("pr_player_chat_bubble");
    go.SetActive(true);
    auto* bubble = go.GetComponent<PlayerChatBubble>();
    const float H = bubble->LineHeight();
    ASSERT_GT(H, 0);
    EXPECT_FLOAT_EQ(bubble->LineWidth(), 15 * H);
    Engine::Text& text = *bubble->m_ChatContent;
    auto* textRect = text.GetComponent<Engine::RectTransform>();
    auto* rect = go.GetComponent<Engine::RectTransform>();
    // Measuring also puts the line into the bubble, so the Layout call that follows works on the
    // text measured last. The width is cut to a whole number before use.
    auto width = [&](const std::string& line) {
        text.SetText(line);
        return std::trunc(text.PreferredWidth());
    };

    // A word: five line heights wide, one line.
    ASSERT_LE(width("Hi"), 5 * H);
    bubble->Layout();
    // The line height is truncated for the width but not for the height. With H = 20.5 the text
    // box is 100 by 20.5 and the bubble 116 by 36.5.
    EXPECT_EQ(rect->Size(), Engine::Vec2(5 * std::trunc(H) + 16, H + 16));
    EXPECT_EQ(textRect->Size(), Engine::Vec2(5 * std::trunc(H), H));
    EXPECT_EQ(textRect->AnchoredPosition(), Engine::Vec2(0, 4));
    EXPECT_EQ(text.Alignment(), Engine::TextAnchor::MiddleCenter);

    // A line between five and fifteen heights keeps its width.
    const float W = width("Meet me at the forge");
    ASSERT_GT(W, 5 * H);
    ASSERT_LE(W, 15 * H);
    bubble->Layout();
    EXPECT_EQ(rect->Size(), Engine::Vec2(W + 16, H + 16));
    // The text sits 3 to the right here, where the short line above is centred at 0.
    EXPECT_EQ(textRect->AnchoredPosition(), Engine::Vec2(3, 4));

    // Beyond one line width it wraps at the line width, left-aligned.
    const float long_ = width("Meet me at the forge by the north gate when the sun goes down, and bring two picks");
    ASSERT_GT(long_, 15 * H);
    // With H = 20 a line holds 300, so a text 650 wide needs trunc(650 / 300) + 1 = 3 lines. The
    // bubble is then 312 by 84 and the text box 300 by 60. A width that is an exact multiple also
    // gets the extra line.
    const float lines = std::trunc(long_ / (15 * H)) + 1;
    bubble->Layout();
    EXPECT_EQ(rect->Size(), Engine::Vec2(std::trunc(15 * H) + 12, (H + 8) * lines));
    EXPECT_EQ(textRect->Size(), Engine::Vec2(std::trunc(15 * H), H * lines));
    EXPECT_EQ(text.Alignment(), Engine::TextAnchor::MiddleLeft);
}

TEST_F(PlayerShowTest, WithoutItsAtlasTheBubbleStaysUnlaidAndDestroyingReleasesIt) {
    Engine::GameObject& go = Build("pr_player_chat_bubble");
    auto* bubble = go.GetComponent<PlayerChatBubble>();
    auto* rect = go.GetComponent<Engine::RectTransform>();
    const Engine::Vec2 before = rect->Size();
    bubble->RefreshBubble("Hello there, neighbour");
    // Several frames are run so that a late layout would show up. The bubble is active by then,
    // yet has neither sprite nor new size, and the atlas is still listed in its record.
    for (int i = 0; i < 5; ++i) m_runtime->RunFrame();
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_EQ(bubble->m_AirBubble->GetSprite(), nullptr);
    EXPECT_EQ(rect->Size(), before) << "no layout without the atlas";
    EXPECT_EQ(bubble->AtlasRecord().AllTasks(), std::vector<std::string>{"pr_ui_liaotianqipao"});

    Engine::Ref<Engine::GameObject> ref = &go;
    // The atlas record is emptied and the bubble hidden immediately; the object itself goes with
    // the next frame.
    bubble->DestroyBubble();
    EXPECT_TRUE(bubble->AtlasRecord().AllTasks().empty());
    EXPECT_FALSE(go.ActiveSelf());
    m_runtime->RunFrame();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Player
