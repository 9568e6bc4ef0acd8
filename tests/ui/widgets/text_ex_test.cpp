#include "ui/widgets/text_ex.h"

#include <gtest/gtest.h>

#include "engine/widgets/ui_fixture.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

using Engine::Color;
using Engine::Vec2;

const Color WIDGET{0.2f, 0.4f, 0.6f, 0.5f};

TEST(TextExMarkup, StripsSpansAndReadsTheirColours) {
    const struct {
        const char* raw;
        const char* shown;
        int spans;
        Color color;  // of the first span
    } cases[] = {
        {"a<u>bc</u>d", "abcd", 1, WIDGET},
        {"<u color=ff8000>x</u>", "x", 1, {1, 128 / 255.f, 0, WIDGET.a}},
        {"<u color=zz8000>x</u>", "x", 1, WIDGET},   // not hexadecimal: the widget's colour
        {"<u color=ff80>x</u>", "x", 1, WIDGET},     // fewer than six digits
        {"a<u>bc", "a<u>bc", 0, {}},                 // no closing tag: raw
        {"<u</u>", "<u</u>", 0, {}},                 // the tag's ">" is the closing one's
        {"<u</u>x<u>y</u>", "<u</u>xy", 1, WIDGET},  // a later span still reads
        {"<u>a</u><u>b</u>", "ab", 2, WIDGET},
    };
    for (const auto& c : cases) {
        const auto out = TextEx::ProcessUIText(c.raw, WIDGET);
        EXPECT_EQ(out.m_UIText, c.shown) << c.raw;
        ASSERT_EQ(out.m_UnderlineList.size(), std::size_t(c.spans)) << c.raw;
        if (c.spans == 0) continue;
        const Color got = out.m_UnderlineList[0].m_Color;
        EXPECT_NEAR(got.r, c.color.r, 1e-6) << c.raw;
        EXPECT_NEAR(got.g, c.color.g, 1e-6) << c.raw;
        EXPECT_NEAR(got.b, c.color.b, 1e-6) << c.raw;
        EXPECT_NEAR(got.a, c.color.a, 1e-6) << c.raw;
    }
    // Bounds count four vertices a shown character; the end stops short of the last quad's last two.
    const auto out = TextEx::ProcessUIText("a<u>bc</u>d", WIDGET);
    EXPECT_EQ(out.m_UnderlineList[0].m_StartIndex, 4);
    EXPECT_EQ(out.m_UnderlineList[0].m_EndIndex, 10);
    EXPECT_EQ(out.m_UnderlineList[0].m_Text, "bc");
}

class TextExTest : public Engine::Testing::UITest {
protected:
    TextEx& MakeText(Vec2 min, Vec2 max, std::string raw) {
        auto& text = MakeRect("text", min, max).GetGameObject().AddComponent<TextEx>();
        text.SetFontSize(20);
        text.SetColor({1, 1, 0, 1});
        text.SetText(std::move(raw));
        return text;
    }
    static int Count(const Engine::PixelImage& image, Engine::Color32 colour, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(image, x, y) == colour ? 1 : 0;
        return n;
    }
};

TEST_F(TextExTest, DrawsOneBarUnderTheSpanAndFindsItUnderThePointer) {
    auto& text = MakeText({10, 40}, {190, 90}, "a<u>bc</u>d");
    const auto image = Draw();
    EXPECT_EQ(text.UIText(), "abcd");
    ASSERT_EQ(text.UnderlineList().size(), 1u);
    ASSERT_EQ(text.UnderlineList()[0].m_Boxes.size(), 1u);
    const auto box = text.UnderlineList()[0].m_Boxes[0];
    // The bar spans b and c only: it starts after a's advance and ends before d.
    EXPECT_NEAR(box.x, text.GetRect().LocalRect().x + text.CharacterAdvance(U'a'), 0.5f);
    EXPECT_NEAR(box.w, text.CharacterAdvance(U'b') + text.CharacterAdvance(U'c'), 0.5f);
    // Yellow bar pixels lie along the bottom of the line, under b and c.
    const int barY = int(40 + (box.y - text.GetRect().LocalRect().y)) + 1;
    EXPECT_GT(Count(image, {255, 255, 0, 255}, 10 + int(box.x - text.GetRect().LocalRect().x) + 1,
                    10 + int(box.x + box.w - text.GetRect().LocalRect().x) - 1, barY, barY + 2),
              int(box.w) - 4);

    Engine::PointerEventData data;
    Vec2 local;
    data.m_v2Position = {10 + (box.x - text.GetRect().LocalRect().x) + box.w / 2,
                         40 + (box.y - text.GetRect().LocalRect().y) + 2};
    ASSERT_NE(text.GetUnderline(data, local), nullptr);
    EXPECT_EQ(text.GetUnderline(data, local)->m_Text, "bc");
    data.m_v2Position = {12, 41};  // under a
    EXPECT_EQ(text.GetUnderline(data, local), nullptr);
}

TEST_F(TextExTest, ASpanThatWrapsGetsABarOnEachLine) {
    // Narrow enough that the words of the span fall on two lines.
    auto& text = MakeText({10, 10}, {70, 95}, "<u>wide words here</u>");
    Draw();
    ASSERT_EQ(text.UnderlineList().size(), 1u);
    EXPECT_GE(text.UnderlineList()[0].m_Boxes.size(), 2u);
}

TEST_F(TextExTest, WithRichTextOffTheRawTextShows) {
    auto& text = MakeText({10, 10}, {190, 90}, "a<u>bc</u>d");
    text.SetRichText(false);
    EXPECT_EQ(text.GetText(), "a<u>bc</u>d");
    text.SetRichText(true);
    EXPECT_EQ(text.GetText(), "abcd");
    // Sizes follow the shown text.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), std::ceil(text.CharacterAdvance(U'a') + text.CharacterAdvance(U'b') +
                                                     text.CharacterAdvance(U'c') + text.CharacterAdvance(U'd')));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::UIEx
