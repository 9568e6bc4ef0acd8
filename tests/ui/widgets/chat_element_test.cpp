/*
 * Checks the pieces a chat line is made of: what type and text each one reports and how much room
 * it takes. Text pieces get their size from GameFunc::MathChatSize, which is also tested directly,
 * and icon pieces get theirs from the sprite. Tests that measure text are skipped where there is
 * no default font.
 */
#include "ui/widgets/chat_element.h"

#include <gtest/gtest.h>

#include "core/common/game_func.h"
#include "engine/render/texture.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::Common {
namespace {

TEST(ChatElement, TextPiecesMeasureTheirWordsAndRefuseMarkup) {
    if (!Engine::Font::Default()) GTEST_SKIP() << "no UI font";
    const ChatTextElement plain("Hello");
    EXPECT_EQ(plain.Type(), ChatElement::EType::None);
    const auto size = plain.Size();
    EXPECT_EQ(size,
              GameFunc::MathChatSize(Engine::Font::Default(), "Hello", ChatElement::TEXT_FONT_SIZE, FontStyle::Normal));
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);

    const ChatUnderLineElement name("Name");
    EXPECT_EQ(name.Type(), ChatElement::EType::UnderLine);
    // The tags are added to the text but not measured: the size equals that of the bare word.
    EXPECT_EQ(name.StrData(), "<u>Name</u>");
    EXPECT_EQ(name.Size(), ChatWordDataElement("Name").Size());

    // Text with a piece of markup in it is kept as it is but measures zero.
    const ChatTitleElement coloured("a</b");
    EXPECT_EQ(coloured.Type(), ChatElement::EType::Title);
    EXPECT_EQ(coloured.Size(), Engine::Vec2(0, 0));
    EXPECT_EQ(coloured.StrData(), "a</b");

    const ChatWordDataElement empty("");
    EXPECT_EQ(empty.Size(), Engine::Vec2(0, 0));
    EXPECT_EQ(empty.StrData(), "");
}

TEST(ChatElement, WidthIsTheSumOfAdvancesAndHeightTheTallestGlyph) {
    Engine::Font* font = Engine::Font::Default();
    if (!font) GTEST_SKIP() << "no UI font";
    // The underscore is wide but low and the capital is the tallest, so width and height come from
    // different glyphs. Bold is passed, yet the expected width is the sum of the plain advances.
    const auto size = GameFunc::MathChatSize(font, "a_A", 14, FontStyle::Bold);
    EXPECT_FLOAT_EQ(size.x, font->GetGlyph(U'a', 14).m_fAdvance + font->GetGlyph(U'_', 14).m_fAdvance +
                                font->GetGlyph(U'A', 14).m_fAdvance);
    EXPECT_FLOAT_EQ(size.y, font->GetGlyph(U'A', 14).m_v2Size.y);
    EXPECT_LT(size.y, font->LineHeight(14));
    EXPECT_EQ(GameFunc::MathChatSize(nullptr, "abc", 14, FontStyle::Normal), Engine::Vec2(0, 0));
}

TEST(ChatElement, IconPiecesTakeTheSpritesPixelSize) {
    // The rectangle is x, y, width and height; only the last two, 24 and 18, make the size. No
    // texture is needed for that.
    Engine::Sprite sprite("smile", nullptr, {3, 4, 24, 18});
    const ChatIconElement icon(&sprite);
    EXPECT_EQ(icon.Type(), ChatElement::EType::Icon);
    EXPECT_EQ(icon.Size(), Engine::Vec2(24, 18));
    EXPECT_EQ(icon.Icon(), &sprite);
}

}  // namespace
}  // namespace Korvane::Qev::Common
