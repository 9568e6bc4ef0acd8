/*
 * Adds a focus watch, a character check, a submit callback and a one-time caret layout to the
 * engine's input field. Awake installs the check and the end-of-edit hook, and OnDestroy removes
 * them. Handlers that can move the focus note its state, let the engine act, then pass the old
 * state to FocusChanged, which informs UIMgr. LateUpdate looks for the caret object until it is
 * found, then calls RebuildCaret.
 */
#include "ui/widgets/input_field_ex.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_mgr.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

constexpr std::string_view CARET_SUFFIX = " Input Caret";

/// Edge offsets of a rectangle: its bottom-left and top-right corners from the anchors.
Engine::Vec2 OffsetMin(const Engine::RectTransform& r) { return r.AnchoredPosition() - r.SizeDelta() * r.Pivot(); }
Engine::Vec2 OffsetMax(const Engine::RectTransform& r) {
    return r.AnchoredPosition() + r.SizeDelta() * (Engine::Vec2{1, 1} - r.Pivot());
}
// Moves the bottom-left corner while the top-right one stays. With width 100, pivot 0.5 and
// position 0 the left edge is -50; setting -30 gives offset 20, width 80 and position 10, so the
// right edge remains at 50.
void SetOffsetMin(Engine::RectTransform& r, Engine::Vec2 value) {
    const Engine::Vec2 offset = value - OffsetMin(r);
    r.SetSizeDelta(r.SizeDelta() - offset);
    r.SetAnchoredPosition(r.AnchoredPosition() + offset * (Engine::Vec2{1, 1} - r.Pivot()));
}
// The mirror case: the position shifts by the pivot's share of the offset, which holds the
// bottom-left corner.
void SetOffsetMax(Engine::RectTransform& r, Engine::Vec2 value) {
    const Engine::Vec2 offset = value - OffsetMax(r);
    r.SetSizeDelta(r.SizeDelta() + offset);
    r.SetAnchoredPosition(r.AnchoredPosition() + offset * r.Pivot());
}

// Add and Remove each build their own entry, so removal relies on two bindings of the same field
// and method comparing equal.
Engine::Callback<void(const std::string&)> EndEditEntry(InputFieldEx* field) {
    return Engine::Callback<void(const std::string&)>::Bind(field, &InputFieldEx::OnEndEditEvent);
}

}  // namespace

void InputFieldEx::DescribeFields(Engine::FieldList<InputFieldEx>& f) { DescribeInputFieldFields(f); }

void InputFieldEx::Awake() {
    Engine::InputField::Awake();
    m_onValidateInput = [this](const std::string& text, int charIndex, char32_t addedChar) {
        return OnValidateInputEvent(text, charIndex, addedChar);
    };
    m_onEndEdit.Add(EndEditEntry(this));
}

void InputFieldEx::OnDestroy() {
    // The lambda captures this, so it must not outlive the field.
    m_onValidateInput = nullptr;
    m_onEndEdit.Remove(EndEditEntry(this));
    Engine::InputField::OnDestroy();
}

char32_t InputFieldEx::OnValidateInputEvent(const std::string& /*text*/, int /*charIndex*/, char32_t addedChar) const {
    constexpr char32_t LINE_FEED = 10;
    if (addedChar == LINE_FEED && LineType() != Engine::InputLineType::MultiLineNewline) return 0;
    return addedChar;
}

void InputFieldEx::OnEndEditEvent(const std::string& /*content*/) {
    // The engine's event system hands the selection over in one step, so no end of editing falls inside a change.
    if (m_onSubmit) m_onSubmit();
}

void InputFieldEx::OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) {
    const bool was = IsFocused();
    Engine::InputField::OnUIEvent(kind, data);
    FocusChanged(was);
}

void InputFieldEx::OnSelect() {
    const bool was = IsFocused();
    ActivateInputField();
    FocusChanged(was);
}

void InputFieldEx::OnDeselect() {
    const bool was = IsFocused();
    DeactivateInputField();
    FocusChanged(was);
}

void InputFieldEx::OnTap(Engine::PointerEventData& data) {
    const bool was = IsFocused();
    Engine::InputField::OnTap(data);
    FocusChanged(was);
}

void InputFieldEx::OnDisable() {
    // A field switched off while the player types ends the editing, so shortcut keys come back.
    const bool was = IsFocused();
    Engine::InputField::OnDisable();
    FocusChanged(was);
}

void InputFieldEx::FocusChanged(bool wasFocused) {
    // Only a real change is reported: a tap on a field already focused makes no call.
    if (wasFocused == IsFocused()) return;
    // Shortcut keys stay off while the player types.
    UIMgr::Instance().SetIgnoreShortcutKey(IsFocused());
}

void InputFieldEx::LateUpdate() {
    Engine::InputField::LateUpdate();
    // Once the caret is stored this returns early, so the recursive search by name stops.
    if (m_CaretRectTran || !TextComponent()) return;
    Engine::Transform* caret = GetTransform().FindRecursive(GetGameObject().Name() + std::string(CARET_SUFFIX));
    if (!caret) return;
    m_CaretRectTran = caret->Owner().GetComponent<Engine::RectTransform>();
    if (m_CaretRectTran) RebuildCaret();
}

void InputFieldEx::RebuildCaret() {
    Engine::Text* text = TextComponent();
    Engine::RectTransform* caret = m_CaretRectTran.Get();
    if (!text || !caret) return;
    const auto alignment = text->Alignment();
    // For other alignments both rectangles stay as they are. The caret is already stored, so
    // LateUpdate does not try again.
    if (alignment != Engine::TextAnchor::UpperLeft && alignment != Engine::TextAnchor::UpperCenter &&
        alignment != Engine::TextAnchor::UpperRight) {
        Engine::Log::Warning("RebuildCaret unexcept alignment, " + std::to_string(static_cast<int>(alignment)));
        return;
    }
    auto* own = GetComponent<Engine::RectTransform>();
    if (!own) return;
    const float h = own->LocalRect().h;
    const float p = text->PreferredHeight();
    // Half the spare height, as a negative offset: height 40 and text height 20 give -10. Text
    // taller than the field makes it positive. The x offsets below are read back unchanged, so
    // only vertical edges move.
    const float top = -(h - p) / 2;
    auto& textRect = text->GetRect();
    SetOffsetMax(textRect, {OffsetMax(textRect).x, top});
    SetOffsetMin(textRect, {OffsetMin(textRect).x, 0});
    SetOffsetMax(*caret, {OffsetMax(*caret).x, top});
    SetOffsetMin(*caret, {OffsetMin(*caret).x, h / 2});
}

QEV_REGISTER_COMPONENT(InputFieldEx)

}  // namespace Korvane::Qev::UIStructure::UIEx
