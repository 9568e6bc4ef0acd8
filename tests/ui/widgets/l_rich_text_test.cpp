/*
 * Checks a rich text widget from queued pieces to finished layout. Pieces enter the queue through
 * insertElement or a markup string, and a layout turns the queue into render elements, child
 * labels and images, and a new size for the rectangle. Because the next layout wraps against that
 * new size, tests that need a known width set it again first. The emoji table and the big-picture
 * callback are static, so a test's entries must be taken out before another test runs.
 */
#include "ui/widgets/l_rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/text.h"
#include "engine/widgets/ui_fixture.h"
#include "ui/core/ui_scene_mgrs.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::Color;
using Engine::Vec2;

class LRichTextTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A skip in the base SetUp only leaves that function, so it is checked again here; without
        // the return the widget would be built on a fixture that was not set up.
        if (IsSkipped()) return;
        m_rich = &MakeRect("rich", {0, 0}, {100, 100}).GetGameObject().AddComponent<LRichText>();
    }
    void TearDown() override {
        // The sprites put in this static table are locals of the test bodies and are already
        // destroyed at this point, so the entries must go before another test looks one up.
        LRichText::_emoji.clear();
        UITest::TearDown();
    }
    Vec2 Size() const { return m_rich->GetComponent<Engine::RectTransform>()->SizeDelta(); }
    std::vector<Vec2> Positions() const {
        std::vector<Vec2> out;
        for (const auto& piece : m_rich->RenderElements()) out.push_back(piece.pos);
        return out;
    }
    /// The live label objects under the rich text, in order.
    std::vector<Engine::Text*> Labels() const {
        std::vector<Engine::Text*> out;
        // A label marked for destruction can still be found among the children, so the loop
        // filters out leftovers of an earlier layout.
        for (Engine::Text* t : m_rich->GetGameObject().GetComponentsInChildren<Engine::Text>(true))
            if (!t->GetGameObject().IsDestroying()) out.push_back(t);
        return out;
    }
    // Drops the depth of the world centre. The result goes straight to TouchInput as a pointer
    // position, so it relies on world and screen coordinates agreeing in this fixture.
    static Vec2 Centre(Engine::Component& c) {
        const Engine::Vec3 w = c.GetComponent<Engine::RectTransform>()->WorldCenter();
        return {w.x, w.y};
    }
    LRichText* m_rich = nullptr;
};

TEST_F(LRichTextTest, FlowsPiecesInRowsAndWrapsOnlyPastTheWidth) {
    m_rich->insertElement(1, 60, 30, "");
    m_rich->insertElement(2, 40, 30, "");  // ends exactly at the width: stays
    m_rich->insertElement(3, 1, 30, "");   // one more unit wraps
    m_rich->reloadData();
    // y is the bottom of the piece's row, counted downwards from 0. 60 + 40 fills the width of 100
    // exactly and stays at -30; the third piece would reach 101 and drops to -60.
    EXPECT_EQ(Positions(), (std::vector<Vec2>{{0, -30}, {60, -30}, {0, -60}}));
    EXPECT_EQ(Size(), Vec2(100, 60));
    // A layout consumes the queue, which is why the later ones in this test list only what was
    // inserted since.
    EXPECT_EQ(m_rich->QueuedCount(), 0u);

    // A first piece wider than the line leaves the first row empty.
    m_rich->insertElement(4, 150, 40, "");
    m_rich->reloadData();
    // The width is still 100 from the layout before, so 150 does not fit. The empty row counts 27
    // and the piece's 40 comes below it, which puts its bottom at -67.
    EXPECT_EQ(Positions(), (std::vector<Vec2>{{0, -(27 + 40)}}));
    EXPECT_EQ(Size(), Vec2(150, 68));  // 67 rounds up to even

    // Nothing queued: the next layout is empty.
    m_rich->reloadData();
    EXPECT_TRUE(m_rich->RenderElements().empty());
    EXPECT_EQ(Size(), Vec2(0, 0));
}

// A width or height of 0 means 120, each on its own: 50 by 0 becomes 50 by 120, and 0 by 0 becomes
// 120 by 120.
TEST_F(LRichTextTest, BigPicturesDefaultTo120AndOddSizesRoundUp) {
    m_rich->insertElement(7, 50, 0, "");
    m_rich->reloadData();
    ASSERT_EQ(m_rich->RenderElements().size(), 1u);
    EXPECT_EQ(m_rich->RenderElements()[0].width, 50);
    EXPECT_EQ(m_rich->RenderElements()[0].height, 120);
    m_rich->GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});  // each layout sizes it to its content
    m_rich->insertElement(7, 0, 0, "");
    m_rich->reloadData();
    EXPECT_EQ(Size(), Vec2(120, 120));

    int fetched = 0;
    LRichText::FetchBigImage = Common::Callback<Engine::Image&, std::int32_t>::Keyed(
        &fetched, 0, [&fetched](Engine::Image&, std::int32_t id) { fetched = id; });
    m_rich->GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
    m_rich->insertElement(9, 101, 60.5f, "");
    m_rich->reloadData();
    // The callback is static and refers to a local, so it is taken out before this test ends; a
    // later layout elsewhere would otherwise write to a dead variable.
    LRichText::FetchBigImage = {};
    EXPECT_EQ(fetched, 9);
    EXPECT_FLOAT_EQ(m_rich->realLineWidth(), 101);
    EXPECT_FLOAT_EQ(m_rich->realLineHeight(), 60.5f);
    // Rounding adds one whole unit to a size that is not a multiple of two, so 101 becomes 102 and
    // 60.5 becomes 61.5, while the real line sizes above stay unrounded.
    EXPECT_EQ(Size(), Vec2(102, 61.5f));
}

TEST_F(LRichTextTest, MarkupQueuesTextPicturesAndLineBreaks) {
    Engine::Sprite smile("smile", nullptr, {0, 0, 24, 20});
    LRichText::_emoji["smile"] = &smile;
    m_rich->GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 100});
    ASSERT_TRUE(m_rich->parseRichDefaultString(
        "hi<img path=smile /><img path=nobody />yo<img path=smile width=30 height=10 />"));
    const auto& pieces = m_rich->RenderElements();
    ASSERT_EQ(pieces.size(), 4u);  // "hi", smile, "yo", the small smile; the unknown picture is dropped
    EXPECT_EQ(pieces[0].strChar, "hi");
    EXPECT_EQ(pieces[1].type, RichType::IMAGE);
    EXPECT_EQ(Vec2(pieces[1].width, pieces[1].height), Vec2(24, 20));
    EXPECT_EQ(pieces[2].strChar, "yo");
    EXPECT_EQ(Vec2(pieces[3].width, pieces[3].height), Vec2(30, 10));
    // The width and height attributes change the drawn size only; the native size still comes from
    // the sprite's rectangle.
    EXPECT_EQ(Vec2(pieces[3].nativeWidth, pieces[3].nativeHeight), Vec2(24, 20));

    // Each successful parse ends in a layout that shrinks the rectangle to its content, so the
    // next string would otherwise wrap against the width of the previous one.
    const auto widen = [this] { m_rich->GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 100}); };
    // Two line breaks in a row: the row between them is 10 high, and the row after starts at x 0.
    widen();
    ASSERT_TRUE(m_rich->parseRichDefaultString("a<newline /><newline />b"));
    const auto& rows = m_rich->RenderElements();
    ASSERT_EQ(rows.size(), 4u);
    const float first = rows[0].height;
    // Were both texts 24 high, the first break would lie at -34 and "b" at -(24 + 10 + 24) = -58.
    EXPECT_EQ(rows[1].pos, Vec2(0, -(first + 10)));
    EXPECT_EQ(rows[3].pos.x, 0);
    EXPECT_EQ(rows[3].strChar, "b");
    EXPECT_FLOAT_EQ(rows[3].pos.y, -(first + 10 + rows[3].height));

    // An unclosed "<" is text of the same style as what precedes it: one label.
    widen();
    ASSERT_TRUE(m_rich->parseRichDefaultString("a<b"));
    ASSERT_EQ(m_rich->RenderElements().size(), 1u);
    EXPECT_EQ(m_rich->RenderElements()[0].strChar, "a<b");
}

// One ideograph is enough in a mixed string. The range starts at U+4E00 itself and ends before
// U+9FBC.
TEST(LRichText, TellsChineseTextByItsIdeographs) {
    EXPECT_TRUE(LRichText::isChinese("bag 仓库"));
    EXPECT_TRUE(LRichText::isChinese("\xe4\xb8\x80"));       // U+4E00
    EXPECT_FALSE(LRichText::isChinese("\xe9\xbe\xbc"));      // U+9FBC, just past the range
    EXPECT_FALSE(LRichText::isChinese("abc \xe3\x81\x82"));  // kana
    EXPECT_EQ(LRichText::ColorToString(*LRichText::GetColor("#f00")), "#ff0000");
}

TEST_F(LRichTextTest, TheEmojiManagerFillsTheSharedTableOnce) {
    Engine::Sprite smile("smile", nullptr, {0, 0, 24, 20});
    Engine::Sprite other("smile", nullptr, {0, 0, 8, 8});
    auto& mgr = Engine::GameObject::Create("emoji").AddComponent<EmojiMgr>();
    mgr.Emojis = {&smile, &other};
    // The list is assigned after the component was added, so the table can only be filled once a
    // frame runs.
    Frames();
    ASSERT_EQ(LRichText::_emoji.size(), 1u);
    // Both sprites are named "smile"; the first keeps the entry, so the picture below is 24 wide
    // and not 8.
    EXPECT_EQ(LRichText::_emoji.at("smile").Get(), &smile);
    ASSERT_TRUE(m_rich->parseRichDefaultString("<img path=smile />"));
    EXPECT_EQ(m_rich->RenderElements().at(0).width, 24);
}

TEST_F(LRichTextTest, AMalformedTagStopsTheParseWithoutALayout) {
    // Tags are handled from left to right, so "fine" is queued before the unreadable size stops
    // the parse, and "after" is not reached.
    EXPECT_FALSE(m_rich->parseRichDefaultString("fine<lab txt=x size=big />after"));
    EXPECT_EQ(m_rich->QueuedCount(), 1u);  // "fine" stays queued
    EXPECT_TRUE(m_rich->RenderElements().empty());
    EXPECT_FALSE(m_rich->parseRichDefaultString("<lab txt=x color=#12-456 />"));
    // A bad count adds nothing; the next good parse lays out what the failed one left queued.
    EXPECT_TRUE(m_rich->parseRichDefaultString("<nbsp count=many />"));
    ASSERT_EQ(m_rich->RenderElements().size(), 1u);
    EXPECT_EQ(m_rich->RenderElements()[0].strChar, "fine");
}

TEST_F(LRichTextTest, LinksAreSeparateUnderlinedLabelsThatAnswerTaps) {
    m_rich->GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
    std::vector<std::string> clicked;
    const Color white = Color::White();
    m_rich->onClickHandler = Common::Callback<std::string>::Keyed(
        &clicked, 0, [&clicked](std::string data) { clicked.push_back(std::move(data)); });
    m_rich->insertElement("Go", white, 40, false, false, white, "");
    m_rich->insertElement("Sea", white, 40, false, false, white, "link:sea");
    m_rich->reloadData();
    ASSERT_EQ(m_rich->RenderElements().size(), 2u);  // same look, different data
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FALSE(labels[0]->RaycastTarget());
    EXPECT_TRUE(labels[1]->RaycastTarget());
    ASSERT_EQ(m_rich->ObjectData().size(), 1u);
    Engine::Image* line = m_rich->ObjectData()[0].second.underLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->GetRect().SizeDelta().x, labels[1]->PreferredWidth());

    // Touches take effect when a frame runs, so Frames follows each press and release before
    // anything is checked.
    Frames();
    const Vec2 at = Centre(*labels[1]);
    Engine::TouchInput::Press(0, at);
    Frames();
    // While the finger is down the label and its underline both turn red; the release restores the
    // label's colour and hands the link's data to the handler.
    EXPECT_EQ(labels[1]->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(line->GetColor(), (Color{1, 0, 0, 1}));
    Engine::TouchInput::Release(0, at);
    Frames(2);
    EXPECT_EQ(clicked, (std::vector<std::string>{"link:sea"}));
    EXPECT_EQ(labels[1]->GetColor(), white);
    Tap(Centre(*labels[0]));  // plain text is not a link
    EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
