/*
 * Places sprites on shelves in one pass, then sizes the page and copies the pixels in a second.
 * The first pass measures from the page's top, because the height isn't known until the last shelf
 * is filled. The second turns each place into y from the bottom and stores it in the sprite, where
 * SpriteJson reads it, so an entry is right only after packing.
 */
#include "atlas_builder.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Korvane::Qev::Pack {
namespace {

constexpr int PAGE_WIDTH = 512;

}  // namespace

Atlas PackAtlas(std::vector<AtlasSprite> sprites, int padding) {
    std::vector<std::size_t> order(sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first keeps shelves full; ties keep the manifest's order, so a pack repeats exactly.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sprites[a].m_image.m_nHeight > sprites[b].m_image.m_nHeight;
    });
    int x = padding, top = padding, shelf = 0;  // top: distance of the current shelf from the page's top
    std::vector<std::pair<int, int>> topLeft(sprites.size());
    for (std::size_t i : order) {
        const Image& image = sprites[i].m_image;
        // With 2 pixels of padding the widest sprite is 508. The limit guarantees that a sprite
        // moved to a fresh shelf fits there, so one wrap is enough.
        if (image.m_nWidth + 2 * padding > PAGE_WIDTH)
            throw std::runtime_error("sprite '" + sprites[i].m_strName + "' is wider than an atlas page");
        if (x + image.m_nWidth + padding > PAGE_WIDTH) {
            x = padding;
            top += shelf + padding;
            shelf = 0;
        }
        topLeft[i] = {x, top};
        x += image.m_nWidth + padding;
        shelf = std::max(shelf, image.m_nHeight);
    }
    int height = 1;
    while (height < top + shelf + padding) height *= 2;
    Atlas atlas;
    atlas.m_page.m_nWidth = PAGE_WIDTH;
    atlas.m_page.m_nHeight = height;
    atlas.m_page.m_pixels.assign(std::size_t(PAGE_WIDTH) * std::size_t(height) * 4, 0);
    // Walks the input order, not the sorted one, so the returned sprites stay in the order they
    // came.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        AtlasSprite& s = sprites[i];
        const auto [left, fromTop] = topLeft[i];
        for (int row = 0; row < s.m_image.m_nHeight; ++row)
            std::copy_n(&s.m_image.m_pixels[std::size_t(row) * std::size_t(s.m_image.m_nWidth) * 4],
                        std::size_t(s.m_image.m_nWidth) * 4,
                        &atlas.m_page.m_pixels[(std::size_t(fromTop + row) * PAGE_WIDTH + std::size_t(left)) * 4]);
        s.m_nX = left;
        // Flips the top-based place: on a page 64 high, a sprite 10 high placed 2 from the top
        // gets y 52.
        s.m_nY = height - fromTop - s.m_image.m_nHeight;
    }
    atlas.m_sprites = std::move(sprites);
    return atlas;
}

std::string SpriteJson(const std::string& page, const AtlasSprite& sprite) {
    nlohmann::ordered_json j;
    j["texture"] = page;
    j["rect"] = {sprite.m_nX, sprite.m_nY, sprite.m_image.m_nWidth, sprite.m_image.m_nHeight};
    j["border"] = {sprite.m_border[0], sprite.m_border[1], sprite.m_border[2], sprite.m_border[3]};
    return j.dump();
}

}  // namespace Korvane::Qev::Pack
