/*
 * Draws a sprite, or a whole texture standing in for one, as mesh geometry, and reads sprites from
 * atlas bundle entries. Shown() decides what is drawn, and both MainTexture and PopulateMesh ask
 * it, so the texture and the uvs come from the same sprite. Setters store a value and mark the
 * vertices dirty; PopulateMesh later turns the stored state into a plain quad, a nine-slice grid
 * or a filled share. ReadSprite checks an entry's JSON before it builds a Sprite and is registered
 * during static initialization.
 */
#include "engine/widgets/image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_readers.h"

namespace Korvane::Engine {

Sprite::Sprite(std::string name, Texture2D* texture, RectInt pixels, Vec4 border)
    : m_strName(std::move(name)), m_texture(texture), m_pixels(pixels), m_v4Border(border) {
    SetName(m_strName);
}

// Pixel edges become shares of the texture: x = 64 on a page 256 wide gives 0.25. With no texture,
// UvMin and UvMax answer 0 and 1, the whole range, which also avoids dividing by a missing size.
Vec2 Sprite::UvMin() const {
    if (!m_texture) return {0, 0};
    return {float(m_pixels.x) / float(m_texture->Width()), float(m_pixels.y) / float(m_texture->Height())};
}
Vec2 Sprite::UvMax() const {
    if (!m_texture) return {1, 1};
    return {float(m_pixels.x + m_pixels.w) / float(m_texture->Width()),
            float(m_pixels.y + m_pixels.h) / float(m_texture->Height())};
}

// A set sprite wins over the texture. The returned pointer may belong to this image's cache, which
// is replaced when the texture or border changes, so use it at once and don't keep it.
const Sprite* Image::Shown() const {
    if (m_sprite) return m_sprite.Get();
    Texture2D* texture = m_texture.Get();
    if (!texture) return nullptr;
    if (!m_textureSprite || m_textureSprite->GetTexture() != texture || m_textureSprite->Border() != m_v4Border)
        m_textureSprite = std::make_unique<Sprite>(texture->Name(), texture,
                                                   RectInt{0, 0, texture->Width(), texture->Height()}, m_v4Border);
    return m_textureSprite.get();
}

void Image::SetSprite(Sprite* sprite) {
    m_sprite = sprite;
    SetVerticesDirty();
}
void Image::SetType(ImageType type) {
    m_type = type;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on an already full image changes
    // nothing and causes no rebuild.
    const float clamped = Math::Clamp01(amount);
    if (clamped == m_fFillAmount) return;
    m_fFillAmount = clamped;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    m_nFillOrigin = origin;
    SetVerticesDirty();
}

// Axis 0 is the width and axis 1 the height. With neither sprite nor texture the rectangle keeps
// its size.
void Image::SetNativeSize() {
    const Sprite* sprite = Shown();
    if (!sprite) return;
    auto& rect = GetRect();
    rect.SetSizeWithCurrentAnchors(0, float(sprite->PixelRect().w));
    rect.SetSizeWithCurrentAnchors(1, float(sprite->PixelRect().h));
    SetVerticesDirty();
}

Texture* Image::MainTexture() const {
    if (const Sprite* sprite = Shown(); sprite && sprite->GetTexture()) return sprite->GetTexture();
    return Graphic::MainTexture();
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const Rect r = GetRect().LocalRect();
    const Color32 color = Color32::From(m_color);
    switch (m_type) {
        case ImageType::Sliced:
            AddSliced(mesh, r, color);
            break;
        case ImageType::Filled:
            AddFilled(mesh, r, color);
            break;
        case ImageType::Simple: {
            const Sprite* sprite = Shown();
            const Vec2 uvMin = sprite ? sprite->UvMin() : Vec2{0, 0};
            const Vec2 uvMax = sprite ? sprite->UvMax() : Vec2{1, 1};
            mesh.AddQuad({r.x, r.y}, {r.x + r.w, r.y + r.h}, uvMin, uvMax, color);
            break;
        }
    }
}

// Cuts the rectangle into a 3 by 3 grid: xs and ys hold the four cut positions, us and vs the
// matching texture cuts. With a width of 100 and side borders of 10 and 20, the x cuts lie at 0,
// 10, 80 and 100 from the left edge.
void Image::AddSliced(UIMesh& mesh, const Rect& r, Color32 color) const {
    const Sprite* sprite = Shown();
    if (!sprite) {
        mesh.AddQuad({r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {1, 1}, color);
        return;
    }
    const Vec4 border = sprite->Border();
    const Vec2 uvMin = sprite->UvMin(), uvMax = sprite->UvMax();
    const RectInt px = sprite->PixelRect();
    // The floor of 1 keeps a sprite with no pixels from dividing by zero.
    const Vec2 uvPerPixel{(uvMax.x - uvMin.x) / float(std::max(1, px.w)),
                          (uvMax.y - uvMin.y) / float(std::max(1, px.h))};
    // Borders shrink evenly when the rectangle is smaller than both together.
    const float shrinkX = border.x + border.z > r.w && border.x + border.z > 0 ? r.w / (border.x + border.z) : 1;
    // Borders of 30 and 30 in a height of 40 scale by 40/60, so each takes 20 and the middle row
    // vanishes. Only positions shrink; the uv cuts stay, so the border art is squeezed, not
    // cropped.
    const float shrinkY = border.y + border.w > r.h && border.y + border.w > 0 ? r.h / (border.y + border.w) : 1;
    const float xs[4] = {r.x, r.x + border.x * shrinkX, r.x + r.w - border.z * shrinkX, r.x + r.w};
    const float ys[4] = {r.y, r.y + border.y * shrinkY, r.y + r.h - border.w * shrinkY, r.y + r.h};
    const float us[4] = {uvMin.x, uvMin.x + border.x * uvPerPixel.x, uvMax.x - border.z * uvPerPixel.x, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + border.y * uvPerPixel.y, uvMax.y - border.w * uvPerPixel.y, uvMax.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // A zero border, or a middle with no room left, gives an empty strip, which is
            // skipped. With no borders at all just the centre quad remains.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
        }
}

// Positions and uvs are cut by the same share, so filling reveals the art instead of squashing it.
void Image::AddFilled(UIMesh& mesh, const Rect& r, Color32 color) const {
    const Sprite* sprite = Shown();
    const Vec2 uvMin = sprite ? sprite->UvMin() : Vec2{0, 0};
    const Vec2 uvMax = sprite ? sprite->UvMax() : Vec2{1, 1};
    const float amount = m_fFillAmount;
    if (amount <= 0) return;
    if (m_fillMethod != FillMethod::Radial360) {
        const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 min{r.x, r.y}, max{r.x + r.w, r.y + r.h}, tmin = uvMin, tmax = uvMax;
        // For a width of 200 at amount 0.25, origin 0 keeps the span 0 to 50 and the first quarter
        // of the uvs; any other origin keeps 150 to 200 and the last quarter.
        if (m_nFillOrigin == 0) {
            max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
            tmax[axis] = tmin[axis] + (tmax[axis] - tmin[axis]) * amount;
        } else {
            min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
            tmin[axis] = tmax[axis] - (tmax[axis] - tmin[axis]) * amount;
        }
        mesh.AddQuad(min, max, tmin, tmax, color);
        return;
    }
    // Radial: a fan from the centre, clockwise from the top, with a vertex wherever the sweep crosses a corner, so
    // the filled part keeps the rectangle's edges.
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Maps a share of a full turn to a point on the rectangle's outline: 0 is the middle of the
    // top edge, 0.25 the middle of the right one. The direction is scaled to whichever edge it
    // meets first, and the large fallback takes an axis out of the choice when the direction
    // hardly moves along it.
    auto pointAt = [&](float turn) {
        const float angle = Math::PI / 2 - turn * 2 * Math::PI;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        const float sx = std::abs(dir.x) > 1e-6f ? (r.w / 2) / std::abs(dir.x) : 1e30f;
        const float sy = std::abs(dir.y) > 1e-6f ? (r.h / 2) / std::abs(dir.y) : 1e30f;
        return centre + dir * std::min(sx, sy);
    };
    auto vertexAt = [&](Vec2 p) {
        // The uv follows from where the point lies in the rectangle, so the art stays undistorted;
        // the small floor guards a rectangle of zero size.
        const Vec2 t{(p.x - r.x) / std::max(r.w, 1e-6f), (p.y - r.y) / std::max(r.h, 1e-6f)};
        mesh.AddVertex({{p.x, p.y, 0}, uvMin + (uvMax - uvMin) * t, color});
    };
    // The mesh may already hold vertices, so the triangle indices count from its present size.
    const auto base = static_cast<std::uint32_t>(mesh.Vertices().size());
    vertexAt(centre);
    std::vector<float> turns{0};
    // The turns at which the sweep meets the corners, in rising order from the top right one. A
    // square gives 0.125, 0.375, 0.625 and 0.875; a wider rectangle moves the first later, towards
    // 0.25.
    const float cornerTurns[4] = {std::atan2(r.w, r.h) / (2 * Math::PI), 0.5f - std::atan2(r.w, r.h) / (2 * Math::PI),
                                  0.5f + std::atan2(r.w, r.h) / (2 * Math::PI),
                                  1 - std::atan2(r.w, r.h) / (2 * Math::PI)};
    for (float c : cornerTurns)
        if (c < amount) turns.push_back(c);
    // The sweep's end closes the list, and the strict comparison above keeps a corner lying
    // exactly there from being added twice. A square at 0.3 gives the turns 0, 0.125 and 0.3.
    turns.push_back(amount);
    for (float t : turns) vertexAt(pointAt(t));
    // The rim vertices sit at base + 1 onwards in clockwise order, and n of them make n - 1
    // triangles. Each triangle names the later rim vertex first, so its winding runs against the
    // sweep.
    for (std::uint32_t i = 1; i + 1 < turns.size() + 1; ++i) mesh.AddTriangle(base, base + i + 1, base + i);
}

namespace {

/// A sprite entry of an atlas bundle: {"texture": page, "rect": [x, y, w, h], "border": [l, b, r, t]}, y from the
/// page's bottom. The page is a texture of the same bundle, created before any sprite.
std::unique_ptr<Asset> ReadSprite(AssetEntry& entry, const AssetReadContext& context, std::string& error) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the next check.
    const auto json = nlohmann::json::parse(entry.Text(), nullptr, false);
    if (!json.is_object() || !json.contains("texture") || !json["texture"].is_string() || !json.contains("rect") ||
        !json["rect"].is_array() || json["rect"].size() != 4) {
        error = "a sprite needs a texture name and a rect of four numbers";
        return nullptr;
    }
    Texture2D* page = context.Find<Texture2D>(json["texture"].get<std::string>());
    if (!page) {
        error = "no texture named '" + json["texture"].get<std::string>() + "' for the sprite";
        return nullptr;
    }
    // Anything that isn't a number becomes -1, which the rect check rejects and the border clamp
    // turns into 0. Fractions are cut to whole pixels.
    const auto number = [](const nlohmann::json& v) { return v.is_number() ? v.get<int>() : -1; };
    const RectInt rect{number(json["rect"][0]), number(json["rect"][1]), number(json["rect"][2]),
                       number(json["rect"][3])};
    // A rect may end exactly on the page's edge: x = 192 with w = 64 fits a page 256 wide.
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > page->Width() ||
        rect.y + rect.h > page->Height()) {
        error = "the sprite's rect leaves its texture";
        return nullptr;
    }
    Vec4 border{0, 0, 0, 0};
    // The border is optional: a missing or misshapen one leaves zeros instead of failing the
    // sprite.
    if (json.contains("border") && json["border"].is_array() && json["border"].size() == 4)
        for (int i = 0; i < 4; ++i) border[i] = std::max(0.0f, float(number(json["border"][std::size_t(i)])));
    return std::make_unique<Sprite>(entry.m_strName, page, rect, border);
}

// The constant exists for its initializer, which registers the reader before anything reads the
// value.
[[maybe_unused]] const bool s_spriteReader = [] {
    AssetReaders::Register("Sprite", ReadSprite);
    return true;
}();

}  // namespace

QEV_REGISTER_COMPONENT(Image)

}  // namespace Korvane::Engine
