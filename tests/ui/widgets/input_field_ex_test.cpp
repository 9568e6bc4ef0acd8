/*
 * Works the chat input field through touches, typed text and edit keys, and also by direct calls.
 * It follows three things together: the field's focus and text, the number of submits, and the
 * UIMgr flag that turns shortcut keys off while someone types. That flag sits in a singleton, so
 * each way of ending an edit has to clear it.
 */
#include "ui/widgets/input_field_ex.h"

#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_fixture.h"
#include "ui/core/ui_mgr.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

using Engine::TouchInput;
using Engine::Vec2;

class InputFieldExTest : public Engine::Testing::UITest {
protected:
    // Builds a field 180 by 60 with a text stretched over it. The returned field is ready for a
    // tap at (100, 40), which lies inside it. Each submit adds one to m_nSubmits.
    InputFieldEx& MakeField(Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft) {
        auto& rect = MakeRect("Chat", {10, 10}, {190, 70});
        auto& field = rect.GetGameObject().AddComponent<InputFieldEx>();
        auto& textRect = MakeRect("Text", {0, 0}, {180, 60}, &rect.GetGameObject());
        textRect.SetAnchors({0, 0}, {1, 1});
        textRect.SetSizeDelta({0, 0});
        textRect.SetAnchoredPosition({0, 0});
        auto& text = textRect.GetGameObject().AddComponent<Engine::Text>();
        text.SetFontSize(20);
        text.SetAlignment(alignment);
        field.SetTextComponent(&text);
        field.SetOnSubmit(Common::Callback<>::Keyed(&m_nSubmits, 0, [this] { ++m_nSubmits; }));
        Frames();
        return field;
    }
    void Type(std::string_view text) {
        // Typed text is only queued here; the frame after it delivers it to the focused field.
        TouchInput::TypeText(text);
        Frames();
    }
    int m_nSubmits = 0;
};

TEST_F(InputFieldExTest, LineFeedsOnlyEnterMultiLineFieldsThatTakeThem) {
    auto& field = MakeField();
    Tap({100, 40});
    ASSERT_TRUE(field.IsFocused());
    Type("ab\ncd");
    // The line feed alone is dropped, and the letters after it still arrive.
    EXPECT_EQ(field.GetText(), "abcd");
    // Returning 0 refuses a character; an accepted one comes back unchanged.
    EXPECT_EQ(field.OnValidateInputEvent("", 0, U'\n'), 0u);
    field.SetLineType(Engine::InputLineType::MultiLineNewline);
    Type("\ne");
    EXPECT_EQ(field.GetText(), "abcd\ne");
    EXPECT_EQ(field.OnValidateInputEvent("", 0, U'x'), U'x');
    // Hidden while typing: shortcut keys come back.
    field.GetGameObject().SetActive(false);
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
}

TEST_F(InputFieldExTest, EndingTheEditSubmitsOnceAndShortcutsAreOffWhileTyping) {
    auto& field = MakeField();
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
    Tap({100, 40});
    EXPECT_TRUE(UIMgr::Instance().IgnoreShortcutKey());
    Type("hi");
    TouchInput::PressEditKey(TouchInput::EditKey::Return);
    Frames();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
    // Return both submits and ends the edit, and the two together must still count as one submit.
    EXPECT_EQ(m_nSubmits, 1);
    // Without a submit callback nothing is called.
    field.SetOnSubmit({});
    Tap({100, 40});
    TouchInput::PressEditKey(TouchInput::EditKey::Return);
    Frames();
    EXPECT_EQ(m_nSubmits, 1);
}

TEST_F(InputFieldExTest, SelectingByCodeTakesTheKeysAsATouchWould) {
    auto& field = MakeField();
    // Called directly, without a touch or the event system, and must still take focus and turn
    // shortcuts off.
    field.OnSelect();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(UIMgr::Instance().IgnoreShortcutKey());
    Type("go");
    EXPECT_EQ(field.GetText(), "go");
    field.OnDeselect();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
    // Leaving the field by code submits too, just as the Return key does.
    EXPECT_EQ(m_nSubmits, 1);
}

TEST_F(InputFieldExTest, TheCaretLinesUpWithATopAlignedTextOnly) {
    auto& field = MakeField();
    Tap({100, 40});
    Frames(2);
    Engine::GameObject* caret = field.Caret();
    ASSERT_NE(caret, nullptr);
    auto* rect = caret->GetComponent<Engine::RectTransform>();
    // Field 60 high, one line of text p high: the text's top comes down by (60 - p) / 2, the caret's bottom
    // sits at half the field.
    auto& textRect = field.TextComponent()->GetRect();
    const float p = field.TextComponent()->PreferredHeight();
    const float top = -(60 - p) / 2;
    // The text is stretched over the field, so its size delta is the difference from the field's
    // height. The part of it above the pivot, added to the anchored position, gives the top edge
    // relative to the field's top.
    EXPECT_FLOAT_EQ(textRect.AnchoredPosition().y + textRect.SizeDelta().y * (1 - textRect.Pivot().y), top);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y - rect->SizeDelta().y * rect->Pivot().y, 30);

    auto& middle = MakeField(Engine::TextAnchor::MiddleLeft);
    const Vec2 before = middle.TextComponent()->GetRect().SizeDelta();
    Tap({100, 40});
    Frames(2);
    // Only the top-aligned text is shifted: for a middle-aligned one, focusing the field must
    // leave its rectangle's size as it was.
    EXPECT_EQ(middle.TextComponent()->GetRect().SizeDelta(), before);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::UIEx
