// Images the renderer samples or draws into. A Texture2D keeps an RGBA8 copy on the CPU that game code reads and
// writes by pixel or rectangle; writes reach the GPU only on Apply(). A RenderTexture is a colour and depth target
// that cameras draw into, optionally multisampled and resolved when read. Both are assets, owned by their bundle
// or by whoever made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/window.h"
#include "engine/render/gpu.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

enum class FilterMode : std::uint8_t { Point, Bilinear };
enum class TextureWrapMode : std::uint8_t { Repeat, Clamp };

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

/// A rectangle of pixels; x, y is its bottom-left corner.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

class Texture : public Asset {
public:
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter);
    TextureWrapMode Wrap() const { return m_wrap; }
    void SetWrap(TextureWrapMode wrap);

    /// Binds the texture to a sampler unit, uploading or resolving first when needed.
    virtual void Bind(int unit) = 0;

protected:
    void ApplySampler(std::uint32_t target);

    int m_nWidth = 0;
    int m_nHeight = 0;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Repeat;
    bool m_bSamplerDirty = true;
};

class Texture2D : public Texture {
public:
    /// A texture of this size filled with fill. Sizes below one are raised to one.
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});
    ~Texture2D() override;

    /// Decodes PNG bytes to RGBA8, rows bottom-up; null with an error for a bad image.
    static std::unique_ptr<Texture2D> FromPng(std::span<const std::byte> bytes, std::string& error);

    /// A pixel, with x and y clamped to the image.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    /// The rectangle's pixels row by row from its bottom. Throws std::out_of_range when it leaves the image.
    std::vector<Color32> GetPixels32(const RectInt& rect) const;
    std::vector<Color> GetPixels(const RectInt& rect) const;
    std::vector<Color32> GetPixels32() const { return GetPixels32({0, 0, m_nWidth, m_nHeight}); }
    /// Writes to the CPU copy; pixels outside the image are ignored.
    void SetPixel(int x, int y, Color32 c);
    void SetPixel(int x, int y, const Color& c) { SetPixel(x, y, Color32::From(c)); }
    /// Writes rect.w * rect.h pixels row by row. Throws std::out_of_range when the rectangle leaves the image or
    /// the count does not match.
    void SetPixels32(const RectInt& rect, std::span<const Color32> pixels);
    void SetPixels(const RectInt& rect, std::span<const Color> pixels);
    /// Discards the pixels and takes a new size, filled with transparent black.
    void Resize(int width, int height);
    /// Sends the CPU copy to the GPU.
    void Apply();

    std::span<const std::uint8_t> RawPixels() const { return m_pixels; }

    void Bind(int unit) override;

private:
    void CheckRect(const RectInt& rect, std::size_t count) const;
    void Upload();

    std::vector<std::uint8_t> m_pixels;  // RGBA8, rows bottom-up
    GpuName m_gpu;
    bool m_bPending = true;  // content waiting for a context to upload into
};

class RenderTexture : public Texture {
public:
    /// samples above one make a multisampled target, resolved into the sampled texture when read.
    RenderTexture(int width, int height, int depthBits = 24, int samples = 1);
    ~RenderTexture() override;

    int Samples() const { return m_nSamples; }
    /// Makes this the framebuffer that drawing goes to. False when there is no context.
    bool BindAsTarget();
    /// Copies the multisampled pixels into the sampled texture; a no-op for single-sampled targets.
    void Resolve();
    /// The pixels, origin bottom left.
    PixelImage ReadPixels();
    /// The framebuffer drawing goes to (the multisampled one when there is one).
    std::uint32_t DrawFramebuffer();
    /// The framebuffer holding the resolved colour.
    std::uint32_t ResolvedFramebuffer();

    void Bind(int unit) override;

private:
    bool Create();
    void Release();

    int m_nDepthBits;
    int m_nSamples;
    GpuName m_colour;         // sampled texture
    GpuName m_framebuffer;    // with m_colour attached
    GpuName m_depth;          // renderbuffer of the single-sampled framebuffer
    GpuName m_msFramebuffer;  // when multisampled
    GpuName m_msColour;
    GpuName m_msDepth;
    bool m_bNeedsResolve = false;
};

/// A 1x1 white texture bound wherever a material leaves a sampler unset.
std::uint32_t WhiteTextureName();

}  // namespace Korvane::Engine
