#include "ui/widgets/rich_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvane::Qev::UIStructure::RichMarkup {
namespace {

using Engine::Color;

std::vector<std::string> Bodies(std::string_view content) {
    std::vector<std::string> out;
    return executeParseRichElem(out, content);
}

struct Tag {
    std::string name;
    Attributes attributes;
    bool operator==(const Tag&) const = default;
};

/// The tags a parse hands over, and whether it finished.
std::pair<std::vector<Tag>, bool> Tags(std::string_view content) {
    std::vector<Tag> tags;
    const bool ok = parseRichElemString(content, [&](const std::string& name, const Attributes& a) {
        tags.push_back({name, a});
        return true;
    });
    return {tags, ok};
}

TEST(RichMarkup, SplitsTextAndTagsAndKeepsAnUnclosedTagAsText) {
    EXPECT_EQ(Bodies("hi<img path=smile/>there"),
              (std::vector<std::string>{"lab txt=\"hi\"", "img path=smile", "lab txt=\"there\""}));
    // Content ending with a tag still queues an empty text.
    EXPECT_EQ(Bodies("<newline />"), (std::vector<std::string>{"newline ", "lab txt=\"\""}));
    // A "<" without "/>" ends the tags: what comes before and from it on are two texts.
    EXPECT_EQ(Bodies("a<b c"), (std::vector<std::string>{"lab txt=\"a\"", "lab txt=\"<b c\""}));
    EXPECT_EQ(Bodies("x<a />y"), (std::vector<std::string>{"lab txt=\"x\"", "a ", "lab txt=\"y\""}));
}

TEST(RichMarkup, SplitsOutsideQuotesOnly) {
    EXPECT_EQ(SaftSplite("a=1 b=\"x y\" c", ' '), (std::vector<std::string>{"a=1", "b=\"x y\"", "c"}));
    EXPECT_EQ(SaftSplite("a  b", ' '), (std::vector<std::string>{"a", "", "b"}));
    // An escaped quote does not open quotes; a trailing empty piece is dropped.
    EXPECT_EQ(SaftSplite("a=\\\"b c ", ' '), (std::vector<std::string>{"a=\\\"b", "c"}));
}

TEST(RichMarkup, ReadsAttributesWithQuotesEntitiesAndDefaults) {
    const auto [tags, ok] = Tags("<lab txt=\"two words\" color=#ff0000 data=\"a=b\" size=12 x />plain");
    ASSERT_TRUE(ok);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].name, "lab");
    EXPECT_EQ(tags[0].attributes,
              (Attributes{{"txt", "two words"}, {"color", "#ff0000"}, {"data", "a=b"}, {"size", "12"}}));
    EXPECT_EQ(tags[1], (Tag{"lab", {{"txt", "plain"}}}));
    // "&colon;" is the double quote of a value; the other entities are tag and key names.
    EXPECT_EQ(DecodeString("say &colon;&LABEL;&colon; &COUNT;"), "say \"lab\" count");
    EXPECT_EQ(EncodeString("\"img\""), "&colon;&IMAGE;&colon;");
}

TEST(RichMarkup, MalformedBodiesStopTheParseAfterWhatCameBefore) {
    const char* bad[] = {
        "ok<newline/>rest",           // no space after the tag name
        "ok<lab txt= />rest",         // nothing after "="
        "ok<lab txt=a txt=b />rest",  // a key twice
    };
    for (const char* content : bad) {
        const auto [tags, ok] = Tags(content);
        EXPECT_FALSE(ok) << content;
        ASSERT_EQ(tags.size(), 1u) << content;
        EXPECT_EQ(tags[0].attributes.at("txt"), "ok");
    }
    // A piece without "=" after its first character is skipped, not an error.
    EXPECT_TRUE(Tags("<lab =x y />").second);
}

TEST(RichMarkup, ColoursReadByLengthAfterDroppingLetters) {
    const struct {
        const char* text;
        std::optional<Color> color;
    } cases[] = {
        {"#abc", Color{0xaa / 255.f, 0xbb / 255.f, 0xcc / 255.f, 1}},
        {"##FF000080", Color{1, 0, 0, 128 / 255.f}},
        {"00ff00", Color{0, 1, 0, 1}},
        {"#12345", Color::White()},  // five digits
        {"#0zz", Color::White()},    // one digit left after the letter removal
        {"#12-456", std::nullopt},   // a non-hexadecimal character among six
    };
    for (const auto& [text, expected] : cases) {
        const auto color = GetColor(text);
        ASSERT_EQ(color.has_value(), expected.has_value()) << text;
        if (!expected) continue;
        EXPECT_NEAR(color->r, expected->r, 1e-6) << text;
        EXPECT_NEAR(color->g, expected->g, 1e-6) << text;
        EXPECT_NEAR(color->b, expected->b, 1e-6) << text;
        EXPECT_NEAR(color->a, expected->a, 1e-6) << text;
    }
}

TEST(RichMarkup, ColourTextsKeepTwoDigitsAChannelAndReadBack) {
    EXPECT_EQ(ColorToString({1, 0, 0, 1}), "#ff0000");
    EXPECT_EQ(ColorToString({0, 5 / 255.f, 1, 1}), "#0005ff");
    const auto back = GetColor(ColorToString({1, 0, 0, 1}));
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->g, 0);
    EXPECT_FLOAT_EQ(back->b, 0);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::RichMarkup
