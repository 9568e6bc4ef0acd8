/*
 * Tests text from its bytes to its pixels: markup parsing, index counting, measuring, mesh
 * building and drawing. The parsing tests need neither window nor font, while the others build on
 * the UI fixture and are skipped when there is no default font. Two units of count matter
 * throughout: parsing gives one entry per code point, while shown length, cursor positions and
 * mesh quads count UTF-16 units.
 */
#include "engine/widgets/text.h"
#include "engine/widgets/font.h"
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

// Drops the colours and keeps the code points, so a parse can be compared with a plain string.
std::u32string Codes(const std::vector<TextMarkup::Char>& chars) {
    std::u32string out;
    for (const auto& c : chars) out += c.m_code;
    return out;
}

TEST(TextMarkup, ColourTagsParseAndAnythingElseStaysText) {
    const struct {
        std::string_view input;
        std::u32string expected;
    } cases[] = {
        {"a<color=#FF8D76>b</color>c", U"abc"},
        {"<color =#ff8d76>x</color>", U"x"},                      // a blank before '='
        {"<color=#12345>x</color>", U"<color=#12345>x</color>"},  // five digits: not a tag
        {"<color=#123456>open", U"open"},                         // never closed: coloured to the end
        {"</color>stray", U"</color>stray"},
        {"\xff\xfe ok \xe4\xb8", U"\uFFFD\uFFFD ok \uFFFD\uFFFD"},  // bad and cut-off UTF-8
        {"\xc0\xaf", U"\uFFFD"},                                    // an overlong "/"
        {"背包∞", U"背包∞"},
    };
    // Malformed bytes never fail the parse. A cut-off sequence gives one mark per byte, so
    // "\xe4\xb8" becomes two, while the overlong pair "\xc0\xaf" becomes a single mark.
    for (const auto& [input, expected] : cases) EXPECT_EQ(Codes(TextMarkup::Parse(input, true)), expected) << input;
    const auto chars = TextMarkup::Parse("a<color=#ff8d76>b", true);
    EXPECT_FALSE(chars[0].m_bTinted);
    EXPECT_EQ(chars[1].m_color, (Color32{0xff, 0x8d, 0x76, 255}));
    // With markup off the tag's 15 characters stay as text, and the "b" makes 16.
    EXPECT_EQ(TextMarkup::Parse("<color=#ff8d76>b", false).size(), 16u);  // markup off
}

TEST(TextMarkup, IndicesCountUtf16Units) {
    EXPECT_EQ(TextMarkup::Utf16Length("ab"), 2u);
    EXPECT_EQ(TextMarkup::Utf16Length("背包"), 2u);
    EXPECT_EQ(TextMarkup::Utf16Length("\xf0\x9f\x98\x80"), 2u);  // outside the basic plane: a surrogate pair
}

class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A skip in the base SetUp only leaves that function, so it is checked here before the
        // font is asked for.
        if (!IsSkipped() && !Font::Default()) GTEST_SKIP() << "no UI font";
    }
    Text& MakeText(std::string text, Vec2 min, Vec2 max) {
        auto& t = MakeRect("text", min, max).GetGameObject().AddComponent<Text>();
        t.SetFontSize(20);
        t.SetText(std::move(text));
        return t;
    }
};

// No frame runs in this test: each measurement must reflect the text and wrap setting given just
// before it.
TEST_F(TextTest, PreferredSizeIsReadyAsSoonAsTheTextIsSet) {
    auto& text = MakeText("", {0, 0}, {60, 100});
    EXPECT_EQ(text.PreferredWidth(), 0);
    text.SetText("Hello");
    const float hello = text.PreferredWidth();
    EXPECT_GT(hello, 20);
    // The width is the plain sum of the advances, rounded up once at the end and not per
    // character.
    EXPECT_FLOAT_EQ(hello, std::ceil(text.CharacterAdvance(U'H') + text.CharacterAdvance(U'e') +
                                     2 * text.CharacterAdvance(U'l') + text.CharacterAdvance(U'o')));
    EXPECT_EQ(text.PreferredHeight(), std::ceil(text.LineHeight()));
    // Words wrap at the rectangle's width; Chinese breaks between characters.
    text.SetText("Hello Hello Hello");
    // The 60 pixel width holds one "Hello" per line, so three words make three lines. Rounding
    // follows the multiplication here too.
    EXPECT_EQ(text.PreferredHeight(), std::ceil(3 * text.LineHeight()));
    text.SetText("背包背包背包背包背包");
    // The string has no blanks, so reaching three lines proves that it broke between characters.
    EXPECT_GE(text.PreferredHeight(), std::ceil(3 * text.LineHeight()));
    text.SetWrap(false);
    EXPECT_EQ(text.PreferredHeight(), std::ceil(text.LineHeight()));
}

TEST_F(TextTest, GlyphsDrawInTheirColourInsideTheRectangle) {
    auto& text = MakeText("<color=#00FF00>███</color>", {0, 0}, {200, 100});
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({1, 0, 0, 1});
    const auto image = Draw();
    int green = 0, red = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const Color32 c = At(image, x, y);
            // Each comparison adds 0 or 1. The background is pure blue, so green or red can only
            // come from the glyphs.
            green += c.g > 200 && c.r < 50;
            red += c.r > 200;
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(red, 0);                     // the markup colour wins over the text's own
    EXPECT_GT(At(image, 100, 50).g, 200);  // centred
    EXPECT_EQ(At(image, 5, 95), (Color32{0, 0, 255, 255}));
}

TEST_F(TextTest, BadBytesAndBrokenTagsDrawAsMarksAndTextInsideTheRectangle) {
    // A stray byte, a cut-off sequence and tags that never parse: each shows as something, and nothing leaves the
    // rectangle or fails.
    auto& text = MakeText("\xff<color=#zz>ok</color <color=#00ff00\xe4\xb8", {10, 5}, {190, 95});
    text.SetColor({1, 0, 0, 1});
    // The two counts agree only because every character here, the replacement marks included,
    // takes a single UTF-16 unit. An emoji would count two on the left and one on the right.
    EXPECT_EQ(text.ShownLength(), TextMarkup::Parse(text.GetText(), true).size());
    EXPECT_GT(text.PreferredWidth(), 0);
    const auto image = Draw();
    int red = 0, outside = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // The background has no red, so a middling threshold also catches the softer edges of
            // glyphs.
            const bool lit = At(image, x, y).r > 100;
            red += lit;
            outside += lit && (x < 10 || x >= 190 || y < 5 || y >= 95);
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, MeshesHoldFourVerticesPerUtf16UnitThenTheEnd) {
    auto& text = MakeText("<color=#FF0000>a</color> b\U0001F600c\nd", {0, 0}, {200, 100});
    // The tags take no units, but the line break does and keeps its own quad, so a character's
    // index always leads to its vertices.
    const std::size_t units = 8;  // a, blank, b, two for the emoji, c, break, d
    ASSERT_EQ(text.ShownLength(), units);
    UIMesh mesh;
    text.BuildMesh(mesh);
    // Eight quads and a closing one for the end of the text: 36 vertices, with the end starting at
    // vertex 32.
    ASSERT_EQ(mesh.Vertices().size(), 4 * units + 4);
    const auto quadMinX = [&](std::size_t unit) { return mesh.Vertices()[4 * unit].m_v3Position.x; };
    const auto quadMinY = [&](std::size_t unit) { return mesh.Vertices()[4 * unit].m_v3Position.y; };
    EXPECT_EQ(mesh.Vertices()[0].m_color, (Color32{255, 0, 0, 255}));
    EXPECT_GT(quadMinX(2), quadMinX(0));
    EXPECT_GT(quadMinX(5), quadMinX(2));
    // Half a line of slack keeps differences in glyph height from passing for a line change.
    EXPECT_LT(quadMinY(7), quadMinY(5) - text.LineHeight() / 2);  // d is on the second line
    const Vec2 end = text.CursorPosition(units);
    EXPECT_FLOAT_EQ(mesh.Vertices()[4 * units].m_v3Position.x, end.x);
    EXPECT_GT(end.x, quadMinX(7));
    // An outline adds its quads after those, so the characters keep their places.
    text.SetOutline(true);
    UIMesh outlined;
    text.BuildMesh(outlined);
    EXPECT_GT(outlined.Vertices().size(), mesh.Vertices().size());
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i)
        EXPECT_EQ(outlined.Vertices()[i].m_v3Position, mesh.Vertices()[i].m_v3Position) << i;
}

/// Moves every vertex of its graphic to the right.
class Shift : public Component, public MeshModifier {
public:
    void ModifyMesh(const Graphic& /*graphic*/, UIMesh& mesh) override {
        for (auto& v : mesh.Vertices()) v.m_v3Position.x += 100;
    }
};

TEST_F(UITest, MeshModifiersReworkWhatAGraphicDraws) {
    auto& image = MakeImage("image", {0, 0}, {50, 50}, {1, 0, 0, 1});
    image.GetGameObject().AddComponent<Shift>();
    image.SetVerticesDirty();
    const auto shifted = Draw();
    // The image's own place shows the camera's blue, and its red turns up 100 pixels to the right,
    // at 25 + 100.
    EXPECT_EQ(At(shifted, 25, 25), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(shifted, 125, 25), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace Korvane::Engine::Testing
