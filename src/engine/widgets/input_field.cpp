/*
 * Holds the field's text and edits it at its end while the field has focus. A tap activates the
 * field; each UpdateSelected event then takes typed text and edit keys from TouchInput. Edits
 * decode the UTF-8 text to code points, change them and go through SetText, which stores, redraws
 * through Show and notifies listeners. Return in a field that takes no line feeds, losing the
 * selection and being disabled all end in DeactivateInputField. Update runs the caret's blinking.
 */
#include "engine/widgets/input_field.h"

#include <algorithm>

#include "engine/input/touch_input.h"
#include "engine/platform/time.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace Korvane::Engine {
namespace {

constexpr float CARET_WIDTH = 2;
constexpr char PASSWORD_MARK = '*';

/// Code points of UTF-8 text, bad bytes as the replacement mark.
std::vector<char32_t> Decode(std::string_view utf8) {
    std::vector<char32_t> out;
    for (const auto& c : TextMarkup::Parse(utf8, false)) out.push_back(c.m_code);
    return out;
}

// Writes one code point as one to four UTF-8 bytes, the lead byte first, then six bits in each
// following byte. U+20AC, for example, becomes E2 82 AC.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string Encode(const std::vector<char32_t>& codes) {
    std::string out;
    for (char32_t c : codes) Append(out, c);
    return out;
}

}  // namespace

void InputField::DescribeFields(FieldList<InputField>& f) { DescribeInputFieldFields(f); }

// A negative limit counts as none. Setting the text again cuts what is already too long, and
// listeners hear of it if it changed.
void InputField::SetCharacterLimit(int limit) {
    m_nCharacterLimit = std::max(0, limit);
    SetText(m_strText);
}

// The cut is made on code points, so it can't split a character's bytes. Content type and
// validator are not consulted here; they apply to typed characters.
void InputField::SetTextWithoutNotify(std::string text) {
    auto codes = Decode(text);
    if (m_nCharacterLimit > 0 && codes.size() > std::size_t(m_nCharacterLimit))
        codes.resize(std::size_t(m_nCharacterLimit));
    m_strText = Encode(codes);
    Show();
}

void InputField::SetText(std::string text) {
    // Compared with the stored result, not the argument: text that the limit cuts back to what was
    // there notifies nobody.
    const std::string before = m_strText;
    SetTextWithoutNotify(std::move(text));
    if (m_strText != before) m_onValueChanged.Invoke(m_strText);
}

// The line feed is tested first because the control character check after it would refuse it.
bool InputField::Accepts(char32_t c) const {
    if (c == U'\n' && m_lineType == InputLineType::MultiLineNewline) return true;
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter a one-line field
    switch (m_contentType) {
        case InputContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || c == '-';
        case InputContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        default:
            return true;
    }
}

// Characters are appended one by one to a working copy and stored once at the end, so a batch
// notifies at most once. In an integer field, typing 5-3 gives 53.
void InputField::TypeCharacters(std::string_view utf8) {
    auto codes = Decode(m_strText);
    for (char32_t c : Decode(utf8)) {
        if (!Accepts(c)) continue;
        if (m_onValidateInput) {
            // The validator sees the characters already accepted from this batch. Its answer
            // replaces the typed one and isn't passed through Accepts again.
            c = m_onValidateInput(Encode(codes), static_cast<int>(codes.size()), c);
            if (c == 0) continue;
        }
        if (m_nCharacterLimit > 0 && codes.size() >= std::size_t(m_nCharacterLimit)) break;
        // A minus sign only leads a number.
        if (m_contentType == InputContentType::IntegerNumber && c == '-' && !codes.empty()) continue;
        codes.push_back(c);
    }
    SetText(Encode(codes));
}

UIEventMask InputField::HandledEvents() const {
    return Selectable::HandledEvents() | MaskOf(UIEvent::UpdateSelected) | MaskOf(UIEvent::Deselect);
}

void InputField::OnUIEvent(UIEvent kind, PointerEventData& data) {
    switch (kind) {
        case UIEvent::UpdateSelected: {
            if (!m_bFocused) return;
            // Typed text goes in before the edit keys, so a Backspace in the same update removes
            // the last character just typed.
            if (!TouchInput::TypedText().empty()) TypeCharacters(TouchInput::TypedText());
            for (auto key : TouchInput::EditKeys()) {
                if (key == TouchInput::EditKey::Backspace && !m_strText.empty()) {
                    // Removing a code point, not a byte, keeps the remaining UTF-8 whole.
                    auto codes = Decode(m_strText);
                    codes.pop_back();
                    SetText(Encode(codes));
                } else if (key == TouchInput::EditKey::Return && m_lineType == InputLineType::MultiLineNewline) {
                    TypeCharacters("\n");
                } else if (key == TouchInput::EditKey::Return) {
                    // Leaves at once, so keys queued after Return don't edit a field that has lost
                    // focus.
                    DeactivateInputField();
                    return;
                }
            }
            return;
        }
        case UIEvent::Deselect:
            DeactivateInputField();
            return;
        default:
            Selectable::OnUIEvent(kind, data);
    }
}

void InputField::OnTap(PointerEventData& /*data*/) { ActivateInputField(); }

void InputField::ActivateInputField() {
    if (m_bFocused || !IsInteractable()) return;
    m_bFocused = true;
    m_fBlink = 0;
    TouchInput::SetTextEntry(true);
    EventSystem::Current().SetSelected(&GetGameObject());
    Text* text = m_textComponent.Get();
    // The caret is made on the first focus and kept for later ones. Its parent is the text, so it
    // moves along with it.
    if (text && !m_caret) {
        GameObject& caret = GameObject::Create(GetGameObject().Name() + " Input Caret", text->GetTransform());
        caret.SetLayer(GetGameObject().Layer());
        auto& rect = caret.AddComponent<RectTransform>();
        // Anchored to the text's bottom left corner, with the pivot at the caret's left middle;
        // the position Show computes relies on both.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0.5f});
        auto& image = caret.AddComponent<Image>();
        image.SetColor(text->GetColor());
        image.SetRaycastTarget(false);
        m_caret = &caret;
    }
    Show();
}

void InputField::DeactivateInputField() {
    // Several paths can end the same edit; this check lets just the first of them fire the end
    // callback.
    if (!m_bFocused) return;
    // Cleared before Show and the callback, so an empty field gets its placeholder back and
    // listeners find the field unfocused.
    m_bFocused = false;
    TouchInput::SetTextEntry(false);
    // The caret stays for the next focus, hidden; destroying it here could happen mid tear-down of the window.
    if (GameObject* caret = m_caret.Get())
        if (auto* image = caret->GetComponent<Image>()) image->SetEnabled(false);
    Show();
    m_onEndEdit.Invoke(m_strText);
}

void InputField::OnDisable() {
    // The edit ends before the base class handles the disabling, so listeners still get the final
    // text and text entry is switched off.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    GameObject* caret = m_caret.Get();
    if (!m_bFocused || !caret) return;
    m_fBlink += Time::UnscaledDeltaTime();
    // Shown for the first half of each second: 1.3 leaves 0.3 and shows it, 1.7 leaves 0.7 and
    // hides it. The count restarts at each focus, so the caret begins visible.
    const bool shown = std::fmod(m_fBlink, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
    if (auto* image = caret->GetComponent<Image>()) image->SetEnabled(shown);
}

void InputField::Show() {
    if (Text* text = m_textComponent.Get()) {
        // One mark for each code point, so the mask's length doesn't depend on how many bytes a
        // character takes.
        if (m_contentType == InputContentType::Password)
            text->SetText(std::string(Decode(m_strText).size(), PASSWORD_MARK));
        else
            text->SetText(m_strText);
        text->SetRichText(false);  // what the player typed is shown as typed
        // The caret stands after the last character, on its line, however the text is aligned.
        if (GameObject* caret = m_caret.Get())
            if (auto* rect = caret->GetComponent<RectTransform>()) {
                const Rect area = text->GetRect().LocalRect();
                const Vec2 at = text->CursorPosition(text->ShownLength());
                rect->SetSizeDelta({CARET_WIDTH, std::min(text->LineHeight(), area.h)});
                // Subtracting the area's origin turns a local position into an offset from the
                // bottom left anchor: x = 10 in an area starting at -50 becomes 60. The clamp
                // holds the caret at the edge when the text runs wider than the area.
                rect->SetAnchoredPosition({std::clamp(at.x - area.x, 0.0f, area.w), at.y - area.y});
            }
    }
    if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_strText.empty() && !m_bFocused);
}

QEV_REGISTER_COMPONENT(InputField)

}  // namespace Korvane::Engine
