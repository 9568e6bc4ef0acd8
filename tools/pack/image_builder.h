// Textures from content sources: pixel art (rows of palette characters) and SVG drawings, written as PNG.
// Every pixel-art file draws from the one game palette.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "json_source.h"

namespace Korvane::Qev::Pack {

/// RGBA8 pixels, rows top-down as images are stored.
struct Image {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint8_t> m_pixels;
};

/// The game's colours: each has a name (for models and materials) and one character (for pixel art).
class Palette {
public:
    Palette() = default;
    explicit Palette(const JsonNode& root);

    /// A colour by name or "#RRGGBB[AA]"; an unknown name fails on node.
    std::array<std::uint8_t, 4> Rgba(const JsonNode& node) const;
    const std::array<std::uint8_t, 4>* ByKey(char key) const;

private:
    std::map<std::string, std::array<std::uint8_t, 4>, std::less<>> m_byName;
    std::map<char, std::array<std::uint8_t, 4>> m_byKey;
};

/// Parses "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, std::array<std::uint8_t, 4>& out);

/// Pixel art: { "rows": ["..GG..", ...] } drawn with the palette's characters; every row as wide as the first.
Image BuildPixelArt(const JsonNode& root, const Palette& palette);
/// An SVG file rasterised at its own size, or at width x height when given.
Image RasterizeSvg(const std::string& text, std::string_view name, int width = 0, int height = 0);
/// PNG bytes; the same pixels always give the same bytes.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace Korvane::Qev::Pack
