// Sprite atlases: many small drawings (SVG or pixel art) packed onto one texture page, each with its rectangle
// and nine-slice border, so a window's art draws in one batch.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "image_builder.h"

namespace Korvane::Qev::Pack {

struct AtlasSprite {
    std::string m_strName;
    Image m_image;
    /// Left, bottom, right, top, in pixels.
    std::array<int, 4> m_border{};
    /// Where it landed on the page, in pixels with y from the bottom, as the engine reads textures.
    int m_nX = 0, m_nY = 0;
};

struct Atlas {
    Image m_page;
    std::vector<AtlasSprite> m_sprites;
};

/// Packs the sprites tallest first onto shelves of a page PAGE_WIDTH wide, padding pixels apart; the page grows
/// to the next power of two in height that holds them. Throws std::runtime_error when one is wider than a page.
Atlas PackAtlas(std::vector<AtlasSprite> sprites, int padding);

/// The JSON of one sprite entry: {"texture": page, "rect": [x, y, w, h], "border": [l, b, r, t]}.
std::string SpriteJson(const std::string& page, const AtlasSprite& sprite);

}  // namespace Korvane::Qev::Pack
