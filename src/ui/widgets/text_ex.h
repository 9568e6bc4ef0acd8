// A text widget with underline markup: "<u>" ... "</u>", optionally "<u color=RRGGBB>", draws a bar under the
// marked span (one bar per line it covers) in the text's colour or the given one, and can tell which span a
// pointer is on. The chat lines use it for names. The markup is read whenever the text changes; with rich text
// off the raw text is drawn, tags and all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::UIStructure::UIEx {

class TextEx : public Engine::Text {
public:
    /// Bar height, as a share of the font size.
    static constexpr float UNDERLINE_HEIGHT = 0.2f;
    /// The underscore size whose middle the bars sample.
    static constexpr int BAR_GLYPH_PIXELS = 64;
    /// Vertices per shown character, as span bounds count them.
    static constexpr std::int32_t VERTS_PER_CHAR = 4;

    struct UnderlineInfo {
        std::int32_t m_StartIndex = 0;  // first vertex of the span
        std::int32_t m_EndIndex = 0;    // its last vertex less one
        std::string m_Text;
        std::vector<Engine::Rect> m_Boxes;  // one a line the span covers, in local space
        Engine::Color m_Color;
    };
    struct ProcessedText {
        std::string m_UIText;
        std::vector<UnderlineInfo> m_UnderlineList;
    };

    /// Strips the underline tags of text. A colour that is not six hexadecimal digits gives widgetColor; a tag
    /// without its own ">" before "</u>" stays as text.
    static ProcessedText ProcessUIText(std::string_view text, const Engine::Color& widgetColor);

    /// The raw text, tags included.
    void SetText(std::string text);
    const std::string& RawText() const { return m_strRaw; }
    /// The text as shown, tags removed.
    const std::string& UIText() const { return m_UIText; }
    void SetRichText(bool on);
    void SetColor(const Engine::Color& c);

    /// The span under the pointer (first in text order), with the pointer's local point; null when none.
    const UnderlineInfo* GetUnderline(const Engine::PointerEventData& data, Engine::Vec2& localPoint) const;
    /// Spans with their boxes as last drawn.
    const std::vector<UnderlineInfo>& UnderlineList() const { return m_UnderlineList; }

    void PopulateMesh(Engine::UIMesh& mesh) const override;

    static void DescribeFields(Engine::FieldList<TextEx>& f);

protected:
    void Awake() override;

private:
    void Refresh();
    bool RichOn() const;

    std::string m_strRaw;
    std::string m_UIText;
    mutable std::vector<UnderlineInfo> m_UnderlineList;
};

}  // namespace Korvane::Qev::UIStructure::UIEx
