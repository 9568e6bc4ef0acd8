// The measured pieces a chat line is cut into: an icon, a bracketed channel title, a clickable (underlined) name
// and the words. The chat logic builds them; the chat window places them one after another by their sizes and
// draws each text piece's StrData. Plain values owned by whoever holds the line.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.h"
#include "engine/scene/object.h"

namespace Korvane::Engine {
class Sprite;
}

namespace Korvane::Qev::Common {

class ChatElement {
public:
    enum class EType : std::int32_t { None = 0, Icon = 1, Title = 2, UnderLine = 3, WordData = 4 };
    /// Size of text pieces: the default UI font at this size, normal style.
    static constexpr int TEXT_FONT_SIZE = 14;

    virtual ~ChatElement() = default;
    virtual EType Type() const { return EType::None; }
    /// Width and height for placement.
    Engine::Vec2 Size() const { return m_v2Size; }

protected:
    Engine::Vec2 m_v2Size{0, 0};
};

class ChatIconElement : public ChatElement {
public:
    /// Sized to the sprite's pixel rectangle.
    explicit ChatIconElement(Engine::Sprite* picIcon);
    EType Type() const override { return EType::Icon; }
    Engine::Sprite* Icon() const;

private:
    Engine::Ref<Engine::Sprite> m_picIcon;
};

class ChatTextElement : public ChatElement {
public:
    /// Measured with the default font; an empty text or one holding "</" (colour markup) is logged and
    /// measures (0, 0).
    explicit ChatTextElement(std::string strData);
    /// The text to draw.
    virtual std::string StrData() const { return m_strText; }

protected:
    std::string m_strText;
};

class ChatTitleElement : public ChatTextElement {
public:
    using ChatTextElement::ChatTextElement;
    EType Type() const override { return EType::Title; }
};

class ChatUnderLineElement : public ChatTextElement {
public:
    using ChatTextElement::ChatTextElement;
    EType Type() const override { return EType::UnderLine; }
    /// The text in the underline markup of the text extension.
    std::string StrData() const override { return "<u>" + m_strText + "</u>"; }
};

class ChatWordDataElement : public ChatTextElement {
public:
    using ChatTextElement::ChatTextElement;
    EType Type() const override { return EType::WordData; }
};

}  // namespace Korvane::Qev::Common
