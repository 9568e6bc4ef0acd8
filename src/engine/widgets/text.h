// A label: UTF-8 text in the UI face, wrapped to its rectangle, aligned, coloured, with optional outline and
// colour markup (<color=#RRGGBB>...</color>, hex in either case, a blank allowed before '='). Its preferred size
// is known as soon as the text is set, so window code can size backgrounds straight after. Bytes that are not
// UTF-8 and tags that do not parse are drawn as they stand (bad bytes as a replacement mark), never refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/graphic.h"

namespace Korvane::Engine {

class Font;

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

namespace TextMarkup {
struct Char {
    char32_t m_code;
    Color32 m_color;
    bool m_bTinted;  // coloured by markup rather than the text's own colour
};
/// Decodes UTF-8 (a bad byte becomes U+FFFD) and strips colour tags that parse; others stay as text.
std::vector<Char> Parse(std::string_view utf8, bool richText);
/// The text's length in UTF-16 units, as indices into it are counted.
std::size_t Utf16Length(std::string_view utf8);
}  // namespace TextMarkup

class Text : public Graphic {
public:
    const std::string& GetText() const { return m_strText; }
    void SetText(std::string text);
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int pixels);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a);
    /// Wrap lines at the rectangle's width (otherwise they run past it).
    void SetWrap(bool wrap);
    bool RichText() const { return m_bRichText; }
    void SetRichText(bool on);
    void SetOutline(bool on, const Color& color = Color::Black(), float distance = 1);
    bool HasOutline() const { return m_bOutline; }
    float OutlineDistance() const { return m_fOutlineDistance; }
    Color OutlineColor() const { return m_outlineColor; }
    void SetLineSpacing(float factor);

    /// Width of the longest line unwrapped, and height of all lines wrapped at the current width, in canvas units.
    float PreferredWidth() const;
    float PreferredHeight() const;
    /// How far the pen moves after a character, and the line height, at this text's size.
    float CharacterAdvance(char32_t codepoint) const;
    float LineHeight() const;

    /// The shown text's length (markup removed) in UTF-16 units.
    std::size_t ShownLength() const;
    /// Where a caret before the UTF-16 unit at index stands: the pen's x and the middle of its line, in local
    /// space. Indices past the end give the end of the text.
    Vec2 CursorPosition(std::size_t utf16Index) const;
    /// Each shown character's cell in local space, placed as it is drawn: from its pen position to the next,
    /// and from the line's bottom (baseline less descent) to its top. A character that starts no glyph (the
    /// blank a line broke at, a line feed) gets an empty cell at the end of its line.
    std::vector<Rect> CharacterCells() const;

    Texture* MainTexture() const override;
    /// Four vertices per UTF-16 unit of the shown text, in order, then four for the end of the text; the outline's
    /// quads follow. Empty quads stand for blanks, breaks and second halves of surrogate pairs.
    void PopulateMesh(UIMesh& mesh) const override;

    static void DescribeFields(FieldList<Text>& f) { DescribeTextFields(f); }

protected:
    /// The text's scene fields, for widgets built on it.
    template <class T>
    static void DescribeTextFields(FieldList<T>& f) {
        DescribeGraphicFields(f);
        f.Add("m_Text", static_cast<std::string T::*>(&T::m_strText))
            .Add("m_FontSize", static_cast<int T::*>(&T::m_nFontSize))
            .Add("m_Alignment", static_cast<TextAnchor T::*>(&T::m_alignment))
            .Add("m_Wrap", static_cast<bool T::*>(&T::m_bWrap))
            .Add("m_RichText", static_cast<bool T::*>(&T::m_bRichText))
            .Add("m_Outline", static_cast<bool T::*>(&T::m_bOutline))
            .Add("m_OutlineColor", static_cast<Color T::*>(&T::m_outlineColor))
            .Add("m_OutlineDistance", static_cast<float T::*>(&T::m_fOutlineDistance))
            .Add("m_LineSpacing", static_cast<float T::*>(&T::m_fLineSpacing));
    }

private:
    struct Pen {
        float m_fX = 0, m_fBaseline = 0, m_fMiddle = 0;
    };
    struct Line {
        std::size_t m_nBegin, m_nEnd;  // into the parsed characters
        float m_fWidth;
    };
    /// Glyphs are drawn at the size they cover on the screen (font size times the canvas's scale), so text stays
    /// crisp on every screen; metrics are given back in canvas units.
    struct Raster {
        int m_nPixels;
        float m_fScale;
    };
    Raster RasterSize() const;
    float Advance(char32_t codepoint, const Raster& raster) const;
    void Changed();
    void Layout(float wrapWidth, const Raster& raster, std::vector<Line>& lines) const;
    /// The pen before each shown character, and after the last one.
    void PlacePens(const Rect& r, const Raster& raster, std::vector<Pen>& pens) const;
    const std::vector<TextMarkup::Char>& Chars() const;
    Font* GetFont() const;

    std::string m_strText;
    int m_nFontSize = 24;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_bWrap = true;
    bool m_bRichText = true;
    bool m_bOutline = false;
    Color m_outlineColor = Color::Black();
    float m_fOutlineDistance = 1;
    float m_fLineSpacing = 1;

    mutable std::vector<TextMarkup::Char> m_chars;
    mutable bool m_bParsed = false;
};

}  // namespace Korvane::Engine
