/*
 * Rasterises glyphs through FreeType on demand and packs them into one texture page. GetGlyph
 * answers from its cache or sets the face size, draws the glyph, copies it to the next free place
 * and stores its metrics and texture coordinates. Copying only marks the page dirty, so ApplyPage
 * must run after the glyphs are fetched and before they are drawn. The face's current size is
 * shared state, so whatever depends on it calls SetSize first.
 */
#include "engine/widgets/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace Korvane::Engine {

struct Font::Impl {
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    int m_nSize = 0;  // the size the face is set to now
    ~Impl() {
        // The face goes first, because closing the library also frees its faces. Either pointer
        // may be null when Open failed partway.
        if (m_face) FT_Done_Face(m_face);
        if (m_library) FT_Done_FreeType(m_library);
    }
    void SetSize(int pixels) {
        if (m_nSize == pixels) return;
        FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixels));
        m_nSize = pixels;
    }
};

Font::Font() : m_impl(std::make_unique<Impl>()), m_page(std::make_unique<Texture2D>(PAGE_SIZE, PAGE_SIZE)) {
    m_page->SetFilter(FilterMode::Bilinear);
    m_page->SetWrap(TextureWrapMode::Clamp);
    // A white texel at the page's corner lets untextured quads (underlines, boxes) draw from the same page.
    m_page->SetPixel(0, 0, Color32{255, 255, 255, 255});
    m_bPageDirty = true;
}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    if (FT_Init_FreeType(&font->m_impl->m_library) != 0) {
        error = "the glyph library cannot start";
        return nullptr;
    }
    // Index 0 takes the first face of a collection file. On failure the local font is destroyed,
    // which closes the library again.
    if (FT_New_Face(font->m_impl->m_library, path.c_str(), 0, &font->m_impl->m_face) != 0) {
        error = path + ": not a font file that can be read";
        return nullptr;
    }
    FT_Select_Charmap(font->m_impl->m_face, FT_ENCODING_UNICODE);
    return font;
}

Font* Font::Default() {
    // The search runs once per process; a failed one is kept as null and not repeated.
    static std::unique_ptr<Font> font = [] {
        namespace fs = std::filesystem;
        std::vector<fs::path> candidates;
        if (!Paths::AppDir().empty()) candidates.push_back(fs::path(Paths::AppDir()) / "Fonts" / DEFAULT_FILE);
        // The freedesktop data folders, where system fonts are installed.
        const char* dataDirs = std::getenv("XDG_DATA_DIRS");
        std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
        for (std::size_t start = 0; start <= dirs.size();) {
            // The last entry has no colon, so its end is clamped to the string's size. For "/a:/b"
            // the entries are 0 to 2 and 3 to 5, then start becomes 6 and the loop ends.
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const fs::path base = dirs.substr(start, end - start);
            for (const char* sub : {"fonts/truetype/wqy", "fonts/wqy", "fonts"})
                candidates.push_back(base / sub / DEFAULT_FILE);
            start = end + 1;
        }
        for (const auto& path : candidates) {
            std::error_code ec;
            if (!fs::exists(path, ec)) continue;
            std::string error;
            if (auto f = Open(path.string(), error)) return f;
            Log::Errorf("Font {}", error);
        }
        Log::Errorf("Font: no UI font file {} in the package or the system font folders", DEFAULT_FILE);
        return std::unique_ptr<Font>();
    }();
    return font.get();
}

float Font::LineHeight(int pixelSize) {
    m_impl->SetSize(pixelSize);
    // FreeType gives these metrics in 1/64 pixel, so 1216 becomes 19.
    return float(m_impl->m_face->size->metrics.height) / 64.0f;
}

float Font::Ascent(int pixelSize) {
    m_impl->SetSize(pixelSize);
    return float(m_impl->m_face->size->metrics.ascender) / 64.0f;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    // Code point above, size in the low 16 bits: 0x41 at 24 pixels gives 0x410018.
    const std::uint64_t key = (std::uint64_t(codepoint) << 16) | std::uint64_t(pixelSize & 0xffff);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Glyph glyph;
    m_impl->SetSize(pixelSize);
    FT_Face face = m_impl->m_face;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codepoint));
    if (index == 0 && codepoint != U' ') index = FT_Get_Char_Index(face, 0xFFFD);  // the replacement mark
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int w = int(bitmap.width), h = int(bitmap.rows);
        glyph.m_fAdvance = float(face->glyph->advance.x) / 64.0f;
        // FreeType measures from the baseline up to the bitmap's top; subtracting the height gives
        // the bottom edge. A top of 10 and a height of 13 give -3, three pixels below the
        // baseline.
        glyph.m_v2Offset = {float(face->glyph->bitmap_left), float(face->glyph->bitmap_top - h)};
        glyph.m_v2Size = {float(w), float(h)};
        if (w > 0 && h > 0) {
            // Shelf packing, one pixel apart so bilinear sampling does not bleed.
            if (m_nPenX + w + 1 > PAGE_SIZE) {
                // Starts a new row below the tallest glyph of this one: from y 1 with a row height
                // of 20, the pen moves to 22.
                m_nPenX = 1;
                m_nPenY += m_nRowHeight + 1;
                m_nRowHeight = 0;
            }
            if (m_nPenY + h + 1 > PAGE_SIZE || w + 2 > PAGE_SIZE) {
                if (!m_bFullLogged) Log::Warningf("Font glyph page is full; further glyphs draw blank");
                m_bFullLogged = true;
                // The advance is kept, so the text keeps its spacing, and the blank is cached like
                // any other glyph.
                glyph.m_v2Size = {0, 0};
            } else {
                // Coverage goes into alpha over white, so the vertex colour can tint the glyph.
                // Source rows are stepped by pitch, which may differ from the width.
                std::vector<Color32> pixels(std::size_t(w) * std::size_t(h));
                // FreeType's rows run top down; the page's run bottom up.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        pixels[std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)] = {
                            255, 255, 255, bitmap.buffer[std::ptrdiff_t(y) * bitmap.pitch + x]};
                m_page->SetPixels32({m_nPenX, m_nPenY, w, h}, pixels);
                glyph.m_v2UvMin = {float(m_nPenX) / PAGE_SIZE, float(m_nPenY) / PAGE_SIZE};
                glyph.m_v2UvMax = {float(m_nPenX + w) / PAGE_SIZE, float(m_nPenY + h) / PAGE_SIZE};
                m_nPenX += w + 1;
                m_nRowHeight = std::max(m_nRowHeight, h);
                m_bPageDirty = true;
            }
        }
    }
    // References to unordered_map elements survive rehashing, so glyphs returned earlier stay
    // valid as more are added.
    return m_glyphs.emplace(key, glyph).first->second;
}

void Font::ApplyPage() {
    if (!m_bPageDirty) return;
    m_page->Apply();
    m_bPageDirty = false;
}

}  // namespace Korvane::Engine
