// The game's text input field: shortcut keys are off while it has focus, line feeds stay out of single-line
// fields, the end of editing is reported as a submit, and a top-aligned text gets its caret lined up with it.
#pragma once

#include <string>

#include "core/events/callback.h"
#include "engine/widgets/input_field.h"

namespace Korvane::Qev::UIStructure::UIEx {

class InputFieldEx : public Engine::InputField {
public:
    const Common::Callback<>& onSubmit() const { return m_onSubmit; }
    void SetOnSubmit(Common::Callback<> callback) { m_onSubmit = std::move(callback); }

    /// The character check: a line feed only in a multi-line field that takes new lines.
    char32_t OnValidateInputEvent(const std::string& text, int charIndex, char32_t addedChar) const;
    void OnEndEditEvent(const std::string& content);

    /// Gives the field the keyboard focus, or takes it away, as a touch on it or elsewhere would.
    void OnSelect();
    void OnDeselect();
    /// Typing always goes to the end of the text and the caret stands there, so there is nothing to move.
    void MoveTextEnd() {}

    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;
    static void DescribeFields(Engine::FieldList<InputFieldEx>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTap(Engine::PointerEventData& data) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FocusChanged(bool wasFocused);
    void RebuildCaret();

    Engine::Ref<Engine::RectTransform> m_CaretRectTran;
    Common::Callback<> m_onSubmit;
};

}  // namespace Korvane::Qev::UIStructure::UIEx
