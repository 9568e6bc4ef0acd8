// A typeface rendered through FreeType into one shared glyph page. Glyphs are rasterised on first use at each
// pixel size and kept; the page is a texture every text of this font draws from, so texts batch together.
// Fonts are process-wide and live until exit; Default() is the UI face (with Chinese glyphs), looked up in the
// package's Fonts folder and then in the system's font folders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace Korvane::Engine {

struct Glyph {
    Vec2 m_v2UvMin{0, 0}, m_v2UvMax{0, 0};
    /// The bitmap's offset from the pen on the baseline, and its size, in pixels.
    Vec2 m_v2Offset{0, 0}, m_v2Size{0, 0};
    float m_fAdvance = 0;
};

class Font {
public:
    /// The file name the UI face has in the package's Fonts folder and in system font folders.
    static constexpr std::string_view DEFAULT_FILE = "wqy-microhei.ttc";
    static constexpr int PAGE_SIZE = 1024;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Opens a font file; null, with error, when FreeType cannot read it.
    static std::unique_ptr<Font> Open(const std::string& path, std::string& error);
    /// The UI face, or null (logged once) when no file can be found.
    static Font* Default();

    /// The glyph of a code point at a pixel size; a box for code points the face lacks.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    /// Distance between baselines, and the height above the baseline, in pixels.
    float LineHeight(int pixelSize);
    float Ascent(int pixelSize);
    Texture2D& Page() { return *m_page; }
    /// Sends newly drawn glyphs to the GPU; texts call it before drawing.
    void ApplyPage();

private:
    struct Impl;
    Font();
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<Texture2D> m_page;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    int m_nPenX = 1, m_nPenY = 1, m_nRowHeight = 0;
    bool m_bPageDirty = false;
    bool m_bFullLogged = false;
};

}  // namespace Korvane::Engine
