/*
 * Measures each piece of a chat line once, in its constructor, so placement can read a stored
 * size.
 */
#include "ui/widgets/chat_element.h"

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::Common {

ChatIconElement::ChatIconElement(Engine::Sprite* picIcon) : m_picIcon(picIcon) {
    // A null sprite leaves the size at (0, 0).
    if (picIcon) m_v2Size = {float(picIcon->PixelRect().w), float(picIcon->PixelRect().h)};
}

Engine::Sprite* ChatIconElement::Icon() const { return m_picIcon.Get(); }

ChatTextElement::ChatTextElement(std::string strData) {
    if (strData.empty()) {
        DebugEx::LogError("ChatTextElement ChatTextElement, strData can not be null");
        return;
    }
    // Marked-up text is kept, so StrData still returns it.
    if (strData.find("</") != std::string::npos) {
        DebugEx::LogError("ChatTextElement ChatTextElement, strData can not Contains Color");
        m_strText = std::move(strData);
        return;
    }
    // Measured before the move below gives the string's contents away.
    m_v2Size = GameFunc::MathChatSize(GameFunc::DefaultFont(), strData, TEXT_FONT_SIZE, FontStyle::Normal);
    m_strText = std::move(strData);
}

}  // namespace Korvane::Qev::Common
