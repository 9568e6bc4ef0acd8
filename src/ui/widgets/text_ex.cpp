/*
 * Draws bars under marked spans of a text widget and finds the span a pointer is on. The raw text
 * stays in m_strRaw; Refresh parses it into a stripped text and a list of spans, hands one of the
 * two texts to the base class and marks the vertices dirty. PopulateMesh lets the base build its
 * mesh first, then works out the spans' boxes from the character cells and adds the bars.
 * GetUnderline tests those same boxes, so a span can be hit only once a mesh has been built since
 * the last Refresh.
 */
#include "ui/widgets/text_ex.h"

#include <algorithm>
#include <limits>

#include "engine/widgets/canvas.h"
#include "engine/widgets/font.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

// Has no ">", so that attributes may stand between it and the end of the tag.
constexpr std::string_view OPEN = "<u";
constexpr std::string_view CLOSE = "</u>";
constexpr std::string_view COLOR_KEY = "color=";
constexpr std::size_t COLOR_DIGITS = 6;

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// RRGGBB over the widget's alpha; the widget's colour when a digit is not hexadecimal.
Engine::Color ReadColor(std::string_view six, const Engine::Color& fallback) {
    // Starts from the fallback so that its alpha carries over; only r, g and b are replaced. The
    // caller must pass at least six characters. "ff8000" gives r = 255/255, g = 128/255 and b = 0.
    Engine::Color c = fallback;
    float* channels[] = {&c.r, &c.g, &c.b};
    for (std::size_t i = 0; i < 3; ++i) {
        const int hi = Hex(six[i * 2]), lo = Hex(six[i * 2 + 1]);
        // Gives back the untouched fallback, not c, which may already hold channels read from
        // earlier digits.
        if (hi < 0 || lo < 0) return fallback;
        *channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return c;
}

bool Contains(const Engine::Rect& r, Engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace

void TextEx::DescribeFields(Engine::FieldList<TextEx>& f) {
    // The text's own fields; its m_Text is the raw text, tags included.
    DescribeTextFields(f);
}

// Goes through the text once from the left. Bytes outside a span are copied singly, which leaves
// UTF-8 sequences whole; a span is copied in one piece, without a search for further tags inside
// it.
TextEx::ProcessedText TextEx::ProcessUIText(std::string_view text, const Engine::Color& widgetColor) {
    ProcessedText out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, OPEN.size(), OPEN) == 0) {
            const std::string_view rest = text.substr(i);
            const std::size_t gt = rest.find('>');
            const std::size_t close = rest.find(CLOSE);
            // The opening tag must end before the closing one starts ("<u</u>" is text).
            if (gt != std::string_view::npos && close != std::string_view::npos && gt < close) {
                const std::string_view attributes = rest.substr(OPEN.size(), gt - OPEN.size());
                const std::string_view span = rest.substr(gt + 1, close - gt - 1);
                Engine::Color color = widgetColor;
                // A key that was found lies wholly inside attributes, so the subtraction cannot
                // wrap below zero. "color=ff00" leaves four characters, too few, and the span
                // keeps the widget's colour.
                if (const std::size_t key = attributes.find(COLOR_KEY);
                    key != std::string_view::npos && attributes.size() - key - COLOR_KEY.size() >= COLOR_DIGITS)
                    color = ReadColor(attributes.substr(key + COLOR_KEY.size(), COLOR_DIGITS), widgetColor);
                UnderlineInfo info;
                // The output so far is parsed before and after the span is added, so the bounds
                // count what the markup parser yields and not bytes. Other tags in the text would
                // otherwise shift the bar.
                const auto before = Engine::TextMarkup::Parse(out.m_UIText, true).size();
                out.m_UIText += span;
                const auto after = Engine::TextMarkup::Parse(out.m_UIText, true).size();
                // For "ab<u>cd</u>" the counts are 2 and 4, so the bounds are 8 and 14;
                // PopulateMesh turns them back into cells 2 up to but not including 4. An empty
                // span there gets 8 and 6, which gives an empty range and no bar.
                info.m_StartIndex = VERTS_PER_CHAR * static_cast<std::int32_t>(before);
                info.m_EndIndex = VERTS_PER_CHAR * static_cast<std::int32_t>(after) - 2;
                info.m_Text = std::string(span);
                info.m_Color = color;
                out.m_UnderlineList.push_back(std::move(info));
                // close was measured from i, as rest begins there, so this lands just past the
                // closing tag.
                i += close + CLOSE.size();
                continue;
            }
        }
        out.m_UIText += text[i];
        ++i;
    }
    return out;
}

void TextEx::Awake() {
    // The base class still holds the text with its tags here. It has to be read before Refresh,
    // which may replace it with the stripped one.
    m_strRaw = Engine::Text::GetText();
    Refresh();
}

bool TextEx::RichOn() const { return RichText(); }

void TextEx::SetText(std::string text) {
    m_strRaw = std::move(text);
    Refresh();
}

void TextEx::SetRichText(bool on) {
    // The base is switched first because Refresh reads the flag back through RichOn.
    Engine::Text::SetRichText(on);
    Refresh();
}

void TextEx::SetColor(const Engine::Color& c) {
    Engine::Text::SetColor(c);
    // Spans without a colour of their own took the widget's when they were parsed, so a new colour
    // needs a new parse.
    Refresh();
}

void TextEx::Refresh() {
    ProcessedText processed = ProcessUIText(m_strRaw, GetColor());
    m_UIText = std::move(processed.m_UIText);
    m_UnderlineList = std::move(processed.m_UnderlineList);
    // The qualified call matters: plain SetText would be this class's own, which calls Refresh
    // again without end.
    Engine::Text::SetText(RichOn() ? m_UIText : m_strRaw);
    SetVerticesDirty();
}

void TextEx::PopulateMesh(Engine::UIMesh& mesh) const {
    Engine::Text::PopulateMesh(mesh);
    if (!RichOn() || m_UnderlineList.empty()) return;
    Engine::Font* font = Engine::Font::Default();
    if (!font) return;
    const std::vector<Engine::Rect> cells = CharacterCells();
    const std::size_t count = cells.size();
    for (UnderlineInfo& span : m_UnderlineList) {
        span.m_Boxes.clear();
        const std::size_t first = std::size_t(span.m_StartIndex / VERTS_PER_CHAR);
        // The clamp keeps the loop inside cells when there are fewer of them than the parser
        // counted.
        const std::size_t last = std::min(count, std::size_t((span.m_EndIndex + 2) / VERTS_PER_CHAR));
        bool open = false;
        Engine::Vec2 lo{0, 0}, hi{0, 0};
        // Left edge of the previous cell. With cells at x 0, 10, 20, 0, 10 the fourth closes the
        // first box, and the span ends with two.
        float lastX = 0;
        for (std::size_t i = first; i < last; ++i) {
            const Engine::Rect& c = cells[i];
            // The pen went back left: the span went on to the next line.
            if (open && c.x < lastX) {
                span.m_Boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                open = false;
            }
            if (!open) {
                lo = {c.x, c.y};
                hi = {c.x + c.w, c.y + c.h};
                open = true;
            } else {
                lo = glm::min(lo, Engine::Vec2{c.x, c.y});
                hi = glm::max(hi, Engine::Vec2{c.x + c.w, c.y + c.h});
            }
            lastX = c.x;
        }
        if (open) span.m_Boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    // The bars sample the middle of the underscore, drawn large enough to be solid there, so they come from
    // the font's own page and batch with the text.
    const Engine::Glyph& bar = font->GetGlyph(U'_', std::max(FontSize(), BAR_GLYPH_PIXELS));
    // Both corners of a bar get this one point, so the whole quad samples a single spot of the
    // glyph.
    const Engine::Vec2 uv = (bar.m_v2UvMin + bar.m_v2UvMax) * 0.5f;
    const float height = UNDERLINE_HEIGHT * float(FontSize());
    for (const UnderlineInfo& span : m_UnderlineList) {
        Engine::Color c = span.m_Color;
        // The alpha is read at drawing time, so the bars fade with the text.
        c.a = GetColor().a;
        for (const Engine::Rect& box : span.m_Boxes)
            mesh.AddQuad({box.x, box.y}, {box.x + box.w, box.y + height}, uv, uv, Engine::Color32::From(c));
    }
    font->ApplyPage();
}

const TextEx::UnderlineInfo* TextEx::GetUnderline(const Engine::PointerEventData& data,
                                                  Engine::Vec2& localPoint) const {
    // Stays null for an overlay canvas, or with no canvas above; otherwise it is the root canvas's
    // world camera.
    const Engine::Camera* camera = nullptr;
    if (auto* canvas = GetGameObject().GetComponentInParent<Engine::Canvas>())
        camera = const_cast<Engine::Canvas&>(*canvas).RootCanvas().RenderMode() ==
                         Engine::CanvasRenderMode::ScreenSpaceOverlay
                     ? nullptr
                     : const_cast<Engine::Canvas&>(*canvas).RootCanvas().WorldCamera();
    const auto local = Engine::RectUtility::ScreenPointToLocalPoint(GetRect(), data.m_v2Position, camera);
    if (!local) return nullptr;
    // Set even when no span is hit, but left as it was when the screen point has no local
    // counterpart. A returned span points into m_UnderlineList and is good only until the next
    // Refresh.
    localPoint = *local;
    for (const UnderlineInfo& span : m_UnderlineList)
        for (const Engine::Rect& box : span.m_Boxes)
            if (Contains(box, localPoint)) return &span;
    return nullptr;
}

QEV_REGISTER_COMPONENT(TextEx)

}  // namespace Korvane::Qev::UIStructure::UIEx
