/*
 * Turns a UTF-8 label into positioned glyph quads. Parse yields one entry per shown character,
 * which Chars caches until Changed clears the flag; Layout cuts the entries into lines and
 * PlacePens gives each a pen position. PopulateMesh, CursorPosition and CharacterCells all read
 * those pens, so carets and cells line up with the drawn glyphs. Font metrics are read at the
 * raster's pixel size and divided by its scale to get canvas units. Cursor indices and mesh quads
 * count UTF-16 units, while lines, pens and cells are indexed by code point.
 */
#include "engine/widgets/text.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/canvas.h"
#include "engine/widgets/font.h"

namespace Korvane::Engine {
namespace TextMarkup {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// One code point from s at i, advancing i; malformed sequences yield the replacement mark for one byte.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte, or 0xF8 and above, gives 0.
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + std::size_t(length) > s.size()) {
        ++i;
        return REPLACEMENT;
    }
    char32_t code = length == 1 ? b0 : length == 2 ? (b0 & 0x1f) : length == 3 ? (b0 & 0x0f) : (b0 & 0x07);
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((b >> 6) != 2) {
            // Skips the lead byte only, so the byte that broke the sequence is decoded afresh: E4
            // 41 42 gives the replacement mark, then A and B.
            ++i;
            return REPLACEMENT;
        }
        code = (code << 6) | (b & 0x3f);
    }
    // Smallest code each length may encode, indexed by length. Overlong forms, surrogates and
    // codes past the Unicode range are rejected after i has passed the whole sequence, so C0 80
    // gives one mark, not two.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    i += std::size_t(length);
    if (code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return REPLACEMENT;
    return code;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// "<color=#rrggbb>" or "<color =#RRGGBB>" (optionally with alpha) at i: its length and colour.
std::size_t MatchOpenTag(std::string_view s, std::size_t i, Color32& color) {
    // A return of 0 means no tag here, and the caller then shows the '<' as text. The colour is
    // written only on a full match.
    constexpr std::string_view OPEN = "<color";
    if (s.compare(i, OPEN.size(), OPEN) != 0) return 0;
    std::size_t j = i + OPEN.size();
    while (j < s.size() && s[j] == ' ') ++j;
    if (j + 2 > s.size() || s[j] != '=' || s[j + 1] != '#') return 0;
    j += 2;
    std::size_t digits = 0;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Takes digits in pairs, at most four pairs. Five digits stop at digits == 4 and a ninth digit
    // fails the '>' test, so either leaves the tag as text. Six digits keep the preset alpha of
    // 255.
    while (j + 1 < s.size() && digits < 8 && HexDigit(s[j]) >= 0 && HexDigit(s[j + 1]) >= 0) {
        channels[digits / 2] = static_cast<std::uint8_t>(HexDigit(s[j]) * 16 + HexDigit(s[j + 1]));
        digits += 2;
        j += 2;
    }
    if ((digits != 6 && digits != 8) || j >= s.size() || s[j] != '>') return 0;
    color = {channels[0], channels[1], channels[2], channels[3]};
    return j + 1 - i;
}

}  // namespace

std::vector<Char> Parse(std::string_view s, bool richText) {
    constexpr std::string_view CLOSE = "</color>";
    std::vector<Char> out;
    // Open tags nest: a closing tag restores the colour outside it. With nothing open, a closing
    // tag stays in the text.
    std::vector<Color32> stack;
    for (std::size_t i = 0; i < s.size();) {
        if (richText && s[i] == '<') {
            Color32 color;
            if (const std::size_t n = MatchOpenTag(s, i, color)) {
                stack.push_back(color);
                i += n;
                continue;
            }
            if (s.compare(i, CLOSE.size(), CLOSE) == 0 && !stack.empty()) {
                stack.pop_back();
                i += CLOSE.size();
                continue;
            }
        }
        const char32_t code = Decode(s, i);
        // The white given to untinted characters is only a filler; PopulateMesh checks the flag
        // and uses the text's own colour instead.
        out.push_back({code, stack.empty() ? Color32{255, 255, 255, 255} : stack.back(), !stack.empty()});
    }
    return out;
}

// Counts the string as given, markup included; ShownLength is the count with parsed tags removed.
std::size_t Utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) units += Decode(s, i) >= 0x10000 ? 2 : 1;
    return units;
}

}  // namespace TextMarkup

// Parsing is put off until the next Chars call, so several setters in a row cost one parse.
void Text::Changed() {
    m_bParsed = false;
    SetVerticesDirty();
}
void Text::SetText(std::string text) {
    // Setting the same text again keeps the parsed characters and does not mark the mesh dirty.
    if (text == m_strText) return;
    m_strText = std::move(text);
    Changed();
}
void Text::SetFontSize(int pixels) {
    m_nFontSize = std::clamp(pixels, 1, 512);
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    m_alignment = a;
    Changed();
}
void Text::SetWrap(bool wrap) {
    m_bWrap = wrap;
    Changed();
}
void Text::SetRichText(bool on) {
    m_bRichText = on;
    Changed();
}
void Text::SetOutline(bool on, const Color& color, float distance) {
    m_bOutline = on;
    m_outlineColor = color;
    m_fOutlineDistance = distance;
    Changed();
}
void Text::SetLineSpacing(float factor) {
    m_fLineSpacing = factor;
    Changed();
}

Font* Text::GetFont() const { return Font::Default(); }

// The reference points at the cache itself, so its contents change at the first call after
// Changed.
const std::vector<TextMarkup::Char>& Text::Chars() const {
    if (!m_bParsed) {
        m_chars = TextMarkup::Parse(m_strText, m_bRichText);
        m_bParsed = true;
    }
    return m_chars;
}

Text::Raster Text::RasterSize() const {
    float scale = 1;
    if (const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) {
        Canvas& root = const_cast<Canvas&>(*canvas).RootCanvas();
        // A world-space canvas keeps scale 1; otherwise the root canvas's factor counts, not that
        // of the nearest one.
        if (root.RenderMode() != CanvasRenderMode::WorldSpace) scale = root.ScaleFactor();
    }
    constexpr int MAX_PIXELS = 512;
    const int size = std::clamp(m_nFontSize, 1, MAX_PIXELS);  // a layout may set any number
    // The scale returned is the rounded pixel size over the font size, not the canvas factor, so
    // metrics divide back exactly. Size 24 at factor 1.3 is 31.2, drawn at 31 pixels with scale
    // 31/24.
    const int pixels = std::clamp(int(std::lround(float(size) * scale)), 1, MAX_PIXELS);
    return {pixels, float(pixels) / float(size)};
}

float Text::Advance(char32_t codepoint, const Raster& raster) const {
    Font* font = GetFont();
    return font ? font->GetGlyph(codepoint, raster.m_nPixels).m_fAdvance / raster.m_fScale : 0;
}

float Text::CharacterAdvance(char32_t codepoint) const { return Advance(codepoint, RasterSize()); }

float Text::LineHeight() const {
    Font* font = GetFont();
    const Raster raster = RasterSize();
    // Without a font the line height falls back to the font size, and the spacing factor is not
    // applied.
    return font ? font->LineHeight(raster.m_nPixels) / raster.m_fScale * m_fLineSpacing : float(m_nFontSize);
}

Texture* Text::MainTexture() const {
    Font* font = GetFont();
    return font ? &font->Page() : Graphic::MainTexture();
}

// Fills lines with half-open character ranges, breaking greedily. A wrapWidth of 0 or less breaks
// at line feeds only. Empty text still gives one empty line, and a final line feed adds another.
void Text::Layout(float wrapWidth, const Raster& raster, std::vector<Line>& lines) const {
    lines.clear();
    const auto& chars = Chars();
    std::size_t begin = 0;
    float width = 0;
    std::size_t lastSpace = std::string::npos;  // a break after this character keeps words whole
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].m_code;
        if (c == U'\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = Advance(c, raster);
        // A blank never starts a wrap, so it may hang past the edge. The i > begin test keeps at
        // least one character on each wrapped line, even when the rectangle is narrower than a
        // glyph.
        if (wrapWidth > 0 && width + advance > wrapWidth && i > begin && c != U' ') {
            if (lastSpace != std::string::npos) {
                // The blank belongs to neither line. With "ab cd", advances of 10 and a wrap width
                // of 45, d would reach 50: the first line is {0, 2, 20} and the next begins at 3.
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                width = 0;
                // Characters between the blank and i were measured on the old line, so their
                // widths are summed again for the new one.
                for (std::size_t k = begin; k < i; ++k) width += Advance(chars[k].m_code, raster);
            } else {
                // No blank to break at (Chinese, or one long word): break between characters.
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            lastSpace = std::string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the blank's own advance is added, so a line that breaks here is aligned
            // without it.
            widthAtSpace = width;
        }
        width += advance;
    }
    lines.push_back({begin, chars.size(), width});
}

float Text::PreferredWidth() const {
    std::vector<Line> lines;
    Layout(0, RasterSize(), lines);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.m_fWidth);
    // Rounded up, so a rectangle given this width holds the longest line without wrapping.
    return std::ceil(widest);
}

float Text::PreferredHeight() const {
    std::vector<Line> lines;
    const auto* rect = GetComponent<RectTransform>();
    // Without wrapping or a rectangle the width is 0, so only line feeds add height.
    Layout(m_bWrap && rect ? rect->LocalRect().w : 0, RasterSize(), lines);
    return std::ceil(float(lines.size()) * LineHeight());
}

void Text::PlacePens(const Rect& r, const Raster& raster, std::vector<Pen>& pens) const {
    Font* font = GetFont();
    const auto& chars = Chars();
    // One pen more than there are characters, for the end of the text. Without a font they all
    // stay at zero, but readers can still index them.
    pens.assign(chars.size() + 1, Pen{});
    if (!font) return;
    const float scale = raster.m_fScale;
    std::vector<Line> lines;
    Layout(m_bWrap ? r.w : 0, raster, lines);
    const float lineHeight = font->LineHeight(raster.m_nPixels) / scale * m_fLineSpacing;
    const float ascent = font->Ascent(raster.m_nPixels) / scale;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2,
    // row 1. Reordering the enum would break this.
    const int column = static_cast<int>(m_alignment) % 3, row = static_cast<int>(m_alignment) / 3;
    const float blockHeight = float(lines.size()) * lineHeight;
    // Local y grows upwards, so top is the block's upper edge. For a rectangle from 0 to 100 and a
    // block 40 high it is 100, 70 or 40. A block that is too tall overflows evenly when centred.
    const float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + blockHeight) / 2 : r.y + blockHeight;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float x0 = column == 0 ? r.x : column == 1 ? r.x + (r.w - line.m_fWidth) / 2 : r.x + r.w - line.m_fWidth;
        const float lineTop = top - float(li) * lineHeight;
        // Baselines on whole screen pixels keep glyphs crisp.
        const float baseline = std::round((lineTop - ascent) * scale) / scale;
        float pen = std::round(x0 * scale) / scale;
        for (std::size_t i = line.m_nBegin; i < line.m_nEnd; ++i) {
            pens[i] = {pen, baseline, lineTop - lineHeight / 2};
            pen += Advance(chars[i].m_code, raster);
        }
        // The blank or line break a line ends at, and the end of the text, sit where the line's pen stopped.
        const std::size_t next = li + 1 < lines.size() ? lines[li + 1].m_nBegin : chars.size() + 1;
        // After a break between characters this range is empty, as the next line begins where this
        // one ends. On the last line it covers the extra end pen.
        for (std::size_t i = line.m_nEnd; i < next; ++i) pens[i] = {pen, baseline, lineTop - lineHeight / 2};
    }
}

Vec2 Text::CursorPosition(std::size_t utf16Index) const {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return {0, 0};
    std::vector<Pen> pens;
    PlacePens(rect->LocalRect(), RasterSize(), pens);
    // Walk to the character that starts at or after the index; inside a surrogate pair counts as after it.
    const auto& chars = Chars();
    std::size_t units = 0, i = 0;
    while (i < chars.size() && units < utf16Index) units += chars[i++].m_code >= 0x10000 ? 2 : 1;
    // i is at most chars.size(), which is the end pen, so an index past the end needs no check.
    return {pens[i].m_fX, pens[i].m_fMiddle};
}

std::vector<Rect> Text::CharacterCells() const {
    const auto& chars = Chars();
    std::vector<Rect> cells(chars.size(), Rect{0, 0, 0, 0});
    Font* font = GetFont();
    const auto* rect = GetComponent<RectTransform>();
    if (!font || !rect) return cells;
    const Raster raster = RasterSize();
    std::vector<Pen> pens;
    PlacePens(rect->LocalRect(), raster, pens);
    const float ascent = font->Ascent(raster.m_nPixels) / raster.m_fScale;
    // Uses the font's plain line height, without the spacing factor, so cells keep their height
    // when lines are spread or squeezed.
    const float descent = font->LineHeight(raster.m_nPixels) / raster.m_fScale - ascent;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The last character of a line has no next pen on its line; a line feed has no width.
        const bool sameLine = pens[i + 1].m_fBaseline == pens[i].m_fBaseline;
        const float width = chars[i].m_code == U'\n' ? 0
                            : sameLine               ? std::max(0.0f, pens[i + 1].m_fX - pens[i].m_fX)
                                                     : Advance(chars[i].m_code, raster);
        cells[i] = {pens[i].m_fX, pens[i].m_fBaseline - descent, width, ascent + descent};
    }
    return cells;
}

std::size_t Text::ShownLength() const {
    std::size_t units = 0;
    for (const auto& c : Chars()) units += c.m_code >= 0x10000 ? 2 : 1;
    return units;
}

void Text::PopulateMesh(UIMesh& mesh) const {
    Font* font = GetFont();
    if (!font) return;
    const Rect r = GetRect().LocalRect();
    const Raster raster = RasterSize();
    const float scale = raster.m_fScale;
    std::vector<Pen> pens;
    PlacePens(r, raster, pens);
    const auto& chars = Chars();
    const Color32 own = Color32::From(m_color);
    // The outline's alpha is multiplied by the text's, so both fade together.
    const Color32 outline =
        Color32::From({m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, m_outlineColor.a * m_color.a});
    // Adds vertices only and returns the first index. Triangles are added separately, which lets
    // the draw order differ from the vertex order.
    const auto addQuad = [&mesh](Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color) {
        const auto base = static_cast<std::uint32_t>(mesh.Vertices().size());
        mesh.AddVertex({{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color});
        mesh.AddVertex({{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color});
        mesh.AddVertex({{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color});
        mesh.AddVertex({{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
        return base;
    };
    const auto addTriangles = [&mesh](std::uint32_t base) {
        mesh.AddTriangle(base, base + 1, base + 2);
        mesh.AddTriangle(base, base + 2, base + 3);
    };
    // Vertices: four per UTF-16 unit of the shown text (blanks, breaks and the second half of a surrogate pair
    // get an empty quad at the pen), then an empty quad at the end of the text, then the outline's quads. A mesh
    // modifier can therefore find character i at vertex 4i.
    struct Drawn {
        std::uint32_t m_nBase;
        Vec2 m_v2Min, m_v2Max, m_v2UvMin, m_v2UvMax;
    };
    std::vector<Drawn> drawn;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Vec2 pen{pens[i].m_fX, pens[i].m_fBaseline};
        const Glyph& g = font->GetGlyph(chars[i].m_code, raster.m_nPixels);
        if (g.m_v2Size.x > 0 && chars[i].m_code != U'\n') {
            const Vec2 min{pen.x + g.m_v2Offset.x / scale, pen.y + g.m_v2Offset.y / scale};
            const Vec2 max = min + g.m_v2Size / scale;
            Color32 c = chars[i].m_bTinted ? chars[i].m_color : own;
            // Markup sets the hue but the text's own alpha wins, so tinted parts fade with the
            // rest.
            if (chars[i].m_bTinted) c.a = own.a;
            drawn.push_back({addQuad(min, max, g.m_v2UvMin, g.m_v2UvMax, c), min, max, g.m_v2UvMin, g.m_v2UvMax});
        } else {
            addQuad(pen, pen, {0, 0}, {0, 0}, own);
        }
        // Keeps later characters at their UTF-16 index: after one character beyond 0xFFFF, the
        // next starts at vertex 8.
        if (chars[i].m_code >= 0x10000) addQuad(pen, pen, {0, 0}, {0, 0}, own);
    }
    // The end pen exists even for empty text, so back() is valid.
    const Vec2 end{pens.back().m_fX, pens.back().m_fBaseline};
    addQuad(end, end, {0, 0}, {0, 0}, own);
    // Outlines draw first, so no character's outline covers its neighbour.
    if (m_bOutline) {
        // Four copies of each glyph, shifted diagonally by the outline distance in canvas units;
        // they add 16 vertices per drawn glyph.
        const Vec2 offsets[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const Drawn& d : drawn)
            for (const Vec2& o : offsets)
                addTriangles(addQuad(d.m_v2Min + o * m_fOutlineDistance, d.m_v2Max + o * m_fOutlineDistance,
                                     d.m_v2UvMin, d.m_v2UvMax, outline));
    }
    // Added last so the glyphs lie over every outline, though their vertices come first in the
    // mesh.
    for (const Drawn& d : drawn) addTriangles(d.m_nBase);
    font->ApplyPage();
}

QEV_REGISTER_COMPONENT(Text)

}  // namespace Korvane::Engine
