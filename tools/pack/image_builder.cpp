#include "image_builder.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <charconv>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Korvane::Qev::Pack {

bool ParseHexColor(std::string_view text, std::array<std::uint8_t, 4>& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    std::uint32_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (ec != std::errc{} || ptr != text.data() + text.size()) return false;
    if (text.size() == 6) v = (v << 8) | 0xffu;
    out = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    return true;
}

Palette::Palette(const JsonNode& root) {
    for (const JsonNode& c : root["colours"].Items()) {
        const std::string name = c["name"].Str();
        const std::string key = c["key"].Str();
        std::array<std::uint8_t, 4> rgba{};
        if (!ParseHexColor(c["rgba"].Str(), rgba)) c["rgba"].Fail("must be #RRGGBB or #RRGGBBAA");
        if (key.size() != 1) c["key"].Fail("must be one character");
        if (m_byName.count(name)) c["name"].Fail(fmt::format("colour '{}' is named twice", name));
        if (m_byKey.count(key[0])) c["key"].Fail(fmt::format("key '{}' is used twice", key));
        m_byName[name] = rgba;
        m_byKey[key[0]] = rgba;
    }
}

std::array<std::uint8_t, 4> Palette::Rgba(const JsonNode& node) const {
    const std::string text = node.Str();
    std::array<std::uint8_t, 4> rgba{};
    if (ParseHexColor(text, rgba)) return rgba;
    const auto it = m_byName.find(text);
    if (it == m_byName.end()) node.Fail(fmt::format("no palette colour named '{}'", text));
    return it->second;
}

const std::array<std::uint8_t, 4>* Palette::ByKey(char key) const {
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : &it->second;
}

Image BuildPixelArt(const JsonNode& root, const Palette& palette) {
    const JsonNode rows = root["rows"];
    Image image;
    image.m_nHeight = int(rows.Size());
    if (image.m_nHeight == 0) rows.Fail("needs at least one row");
    for (std::size_t y = 0; y < rows.Size(); ++y) {
        const JsonNode row = rows.At(y);
        const std::string text = row.Str();
        if (y == 0) image.m_nWidth = int(text.size());
        if (int(text.size()) != image.m_nWidth)
            row.Fail(fmt::format("row {} is {} pixels wide, the first is {}", y + 1, text.size(), image.m_nWidth));
        for (std::size_t x = 0; x < text.size(); ++x) {
            const auto* rgba = palette.ByKey(text[x]);
            if (!rgba) row.Fail(fmt::format("row {} column {}: '{}' is not a palette key", y + 1, x + 1, text[x]));
            image.m_pixels.insert(image.m_pixels.end(), rgba->begin(), rgba->end());
        }
    }
    return image;
}

Image RasterizeSvg(const std::string& text, std::string_view name, int width, int height) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), gsize(text.size()), &error);
    if (!handle) {
        const std::string why = error ? error->message : "unreadable";
        if (error) g_error_free(error);
        throw PackError(fmt::format("{}:1: not a valid SVG drawing ({})", name, why));
    }
    if (width <= 0 || height <= 0) {
        gdouble w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
            g_object_unref(handle);
            throw PackError(fmt::format("{}:1: the drawing has no size in pixels; give width and height", name));
        }
        width = int(w + 0.5), height = int(h + 0.5);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        const std::string why = error ? error->message : "cannot be drawn";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw PackError(fmt::format("{}:1: the drawing cannot be drawn ({})", name, why));
    }
    cairo_surface_flush(surface);
    Image image{width, height, {}};
    image.m_pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied ARGB in native-endian words; PNG wants straight RGBA.
            std::uint32_t argb = 0;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const std::uint32_t a = argb >> 24;
            const auto unpremultiply = [a](std::uint32_t c) {
                return std::uint8_t(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            std::uint8_t* out = &image.m_pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            out[0] = unpremultiply((argb >> 16) & 0xff);
            out[1] = unpremultiply((argb >> 8) & 0xff);
            out[2] = unpremultiply(argb & 0xff);
            out[3] = std::uint8_t(a);
        }
    cairo_surface_destroy(surface);
    return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    stbi_write_png_to_func(append, &out, image.m_nWidth, image.m_nHeight, 4, image.m_pixels.data(), image.m_nWidth * 4);
    return out;
}

}  // namespace Korvane::Qev::Pack
