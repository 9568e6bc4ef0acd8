// A one-line field the player types into. Tapping it takes focus (and asks the platform for the keyboard);
// typed text arrives through TouchInput while it is selected, limited to the character limit and to what its
// content type accepts. A caret object named after the field blinks at the end of the text while it has focus.
#pragma once

#include <functional>
#include <string>

#include "engine/widgets/selectable.h"

namespace Korvane::Engine {

class Text;
class Image;

enum class InputContentType : std::uint8_t { Standard, IntegerNumber, Alphanumeric, Password };
/// Whether Return ends editing (single line, or multi-line submit) or types a line feed.
enum class InputLineType : std::uint8_t { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable {
public:
    static constexpr float CARET_BLINK_SECONDS = 0.5f;

    const std::string& GetText() const { return m_strText; }
    /// Sets the text (cut to the limit), shows it, and notifies when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// Characters, not bytes; 0 for no limit.
    int CharacterLimit() const { return m_nCharacterLimit; }
    void SetCharacterLimit(int limit);
    void SetContentType(InputContentType type) { m_contentType = type; }
    InputLineType LineType() const { return m_lineType; }
    void SetLineType(InputLineType type) { m_lineType = type; }
    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text) { m_textComponent = text; }
    void SetPlaceholder(Graphic* placeholder) { m_placeholder = placeholder; }
    bool IsFocused() const { return m_bFocused; }
    void ActivateInputField();
    void DeactivateInputField();
    /// The caret object, while focused; null otherwise.
    GameObject* Caret() const { return m_bFocused ? m_caret.Get() : nullptr; }

    CallbackList<const std::string&> m_onValueChanged;
    CallbackList<const std::string&> m_onEndEdit;
    /// Asked for each typed character with the text so far and where it goes: the character to insert, or 0 to
    /// drop it. Line feeds reach it only in a multi-line field that takes them.
    std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)> m_onValidateInput;

    UIEventMask HandledEvents() const override;
    void OnUIEvent(UIEvent kind, PointerEventData& data) override;
    static void DescribeFields(FieldList<InputField>& f);

protected:
    /// The field's scene fields, for fields built on it (instantiate where Text is complete).
    template <class T>
    static void DescribeInputFieldFields(FieldList<T>& f) {
        DescribeSelectableFields(f);
        f.Add("m_Text", static_cast<std::string T::*>(&T::m_strText))
            .Add("m_CharacterLimit", static_cast<int T::*>(&T::m_nCharacterLimit))
            .Add("m_ContentType", static_cast<InputContentType T::*>(&T::m_contentType))
            .Add("m_LineType", static_cast<InputLineType T::*>(&T::m_lineType))
            .Add("m_TextComponent", static_cast<Ref<Text> T::*>(&T::m_textComponent))
            .Add("m_Placeholder", static_cast<Ref<Graphic> T::*>(&T::m_placeholder));
    }

    void Start() override { Show(); }
    void Update() override;
    void OnDisable() override;
    void OnTap(PointerEventData& data) override;

private:
    bool Accepts(char32_t c) const;
    void TypeCharacters(std::string_view utf8);
    void Show();

    std::string m_strText;
    int m_nCharacterLimit = 0;
    InputContentType m_contentType = InputContentType::Standard;
    InputLineType m_lineType = InputLineType::SingleLine;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<GameObject> m_caret;
    bool m_bFocused = false;
    float m_fBlink = 0;
};

}  // namespace Korvane::Engine
