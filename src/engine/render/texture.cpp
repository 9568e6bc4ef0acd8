/*
 * Keeps images in CPU memory and in OpenGL ES, and moves pixels between the two. Writes to a
 * Texture2D stay in m_pixels until Apply or a pending Bind runs Upload. RenderTexture builds its
 * framebuffers on first use; when multisampled, BindAsTarget marks it for resolving, and Resolve
 * copies the colour into the plain texture before it is sampled or read. Filter and wrap changes
 * are only recorded, then sent while the texture is bound. Apply and Create check for a context
 * themselves, whereas Texture2D::Bind and WhiteTextureName expect one to be current.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/platform/log.h"

namespace Korvane::Engine {

namespace {

// Clamping comes first so the cast cannot wrap: 1.7 gives 255 and -0.2 gives 0. Halves go to the
// even neighbour, so 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Math::RoundHalfEvenToInt(Math::Clamp01(v) * 255.0f)); }

// GL is called only for a live name, but the handle is reset either way, so calling this again
// does no harm.
void DeleteTexture(GpuName& n) {
    if (n.IsLive()) glDeleteTextures(1, &n.m_nName);
    n = {};
}
void DeleteRenderbuffer(GpuName& n) {
    if (n.IsLive()) glDeleteRenderbuffers(1, &n.m_nName);
    n = {};
}
void DeleteFramebuffer(GpuName& n) {
    if (n.IsLive()) glDeleteFramebuffers(1, &n.m_nName);
    n = {};
}

}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Touches no GL state, so it works without a context; the next Bind or Upload sends the setting.
void Texture::SetFilter(FilterMode filter) {
    m_filter = filter;
    m_bSamplerDirty = true;
}

void Texture::SetWrap(TextureWrapMode wrap) {
    m_wrap = wrap;
    m_bSamplerDirty = true;
}

// Sets parameters on whatever texture is bound to target on the active unit, so the caller must
// bind its own first.
void Texture::ApplySampler(std::uint32_t target) {
    const GLint filter = m_filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = m_wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is ever uploaded, and GL's default minifying filter expects mipmaps; without
    // this call the texture would be incomplete and could not be sampled.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    m_bSamplerDirty = false;
}

// --- Texture2D ---

Texture2D::Texture2D(int width, int height, Color32 fill) {
    // At least one pixel must exist, because GetPixel32 clamps to the range 0 to size - 1.
    m_nWidth = std::max(1, width);
    m_nHeight = std::max(1, height);
    // The cast makes the whole product std::size_t: 30000 x 30000 x 4 is 3,600,000,000, too large
    // for an int.
    m_pixels.resize(std::size_t(m_nWidth) * m_nHeight * 4);
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

Texture2D::~Texture2D() { DeleteTexture(m_gpu); }

std::unique_ptr<Texture2D> Texture2D::FromPng(std::span<const std::byte> bytes, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why channels is not looked at
    // afterwards.
    stbi_uc* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not a readable PNG image: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(w, h);
    // PNG rows run top-down; ours run bottom-up.
    const std::size_t stride = std::size_t(w) * 4;
    // With h = 4, PNG row 0 lands in row 3 and row 3 in row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&texture->m_pixels[(h - 1 - y) * stride], data + y * stride, stride);
    stbi_image_free(data);
    return texture;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, m_nWidth - 1);
    y = std::clamp(y, 0, m_nHeight - 1);
    // In a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const std::uint8_t* p = &m_pixels[(std::size_t(y) * m_nWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Guards the rectangle calls before they touch a pixel. In a texture 8 wide, x = 6 with w = 2
// passes and w = 3 throws; an empty rectangle inside the image passes with a count of 0.
void Texture2D::CheckRect(const RectInt& r, std::size_t count) const {
    if (r.x < 0 || r.y < 0 || r.w < 0 || r.h < 0 || r.x + r.w > m_nWidth || r.y + r.h > m_nHeight)
        throw std::out_of_range(fmt::format("rectangle {},{} {}x{} leaves the {}x{} texture '{}'", r.x, r.y, r.w, r.h,
                                            m_nWidth, m_nHeight, Name()));
    if (count != std::size_t(r.w) * std::size_t(r.h))
        throw std::out_of_range(fmt::format("{} pixels given for a {}x{} rectangle", count, r.w, r.h));
}

std::vector<Color32> Texture2D::GetPixels32(const RectInt& r) const {
    // The count comes from the rectangle itself, so only the bounds test can throw here.
    CheckRect(r, std::size_t(std::max(0, r.w)) * std::size_t(std::max(0, r.h)));
    std::vector<Color32> out;
    out.reserve(std::size_t(r.w) * r.h);
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) out.push_back(GetPixel32(x, y));
    return out;
}

std::vector<Color> Texture2D::GetPixels(const RectInt& rect) const {
    const auto raw = GetPixels32(rect);
    std::vector<Color> out(raw.size());
    std::transform(raw.begin(), raw.end(), out.begin(), [](Color32 c) { return c.ToColor(); });
    return out;
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // Unlike GetPixel32, which clamps, a write outside is dropped, so it cannot smear onto the
    // edge pixels.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_nWidth + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Texture2D::SetPixels32(const RectInt& r, std::span<const Color32> pixels) {
    // Checked before the first write, so a throw leaves the image unchanged and pixels[i++] stays
    // within the span.
    CheckRect(r, pixels.size());
    std::size_t i = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) SetPixel(x, y, pixels[i++]);
}

void Texture2D::SetPixels(const RectInt& r, std::span<const Color> pixels) {
    CheckRect(r, pixels.size());
    std::size_t i = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) SetPixel(x, y, Color32::From(pixels[i++]));
}

void Texture2D::Resize(int width, int height) {
    m_nWidth = std::max(1, width);
    m_nHeight = std::max(1, height);
    m_pixels.assign(std::size_t(m_nWidth) * m_nHeight * 4, 0);
    DeleteTexture(m_gpu);
    // A resize needs no Apply: the next Bind uploads the cleared image under a new name.
    m_bPending = true;
}

void Texture2D::Apply() {
    // Set before the context test, so without a context the upload is left to the next Bind.
    m_bPending = true;
    if (Window::HasContext()) Upload();
}

void Texture2D::Upload() {
    if (!m_gpu.IsLive()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        m_gpu.Set(name);
        // A new GL texture starts with GL's own filter and wrap, so ours must be sent even if they
        // never changed.
        m_bSamplerDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, m_gpu.m_nName);
    // Rows in m_pixels follow each other without padding, whatever alignment was set earlier.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_nWidth, m_nHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    if (m_bSamplerDirty) ApplySampler(GL_TEXTURE_2D);
    m_bPending = false;
}

void Texture2D::Bind(int unit) {
    // The unit is selected first because Upload binds to the active one; it leaves the texture
    // bound, so the early return below needs no second bind.
    glActiveTexture(GL_TEXTURE0 + unit);
    // A texture first seen by this context takes the CPU copy as it stands; later writes wait for Apply.
    if (!m_gpu.IsLive() || m_bPending) {
        Upload();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_gpu.m_nName);
    if (m_bSamplerDirty) ApplySampler(GL_TEXTURE_2D);
}

// --- RenderTexture ---

RenderTexture::RenderTexture(int width, int height, int depthBits, int samples)
    : m_nDepthBits(depthBits), m_nSamples(std::max(1, samples)) {
    // No GL object is made here, so a target can be constructed before there is a context.
    m_nWidth = std::max(1, width);
    m_nHeight = std::max(1, height);
    m_filter = FilterMode::Bilinear;
    // With bilinear filtering, clamping keeps samples at one edge from blending in the opposite
    // edge.
    m_wrap = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() { Release(); }

// Also copes with a half-built target, since dead names are skipped; Create relies on that when it
// fails.
void RenderTexture::Release() {
    DeleteFramebuffer(m_framebuffer);
    DeleteFramebuffer(m_msFramebuffer);
    DeleteTexture(m_colour);
    DeleteRenderbuffer(m_depth);
    DeleteRenderbuffer(m_msColour);
    DeleteRenderbuffer(m_msDepth);
}

bool RenderTexture::Create() {
    if (!Window::HasContext()) return false;
    // A live framebuffer stands for a finished build, because a failed one releases everything.
    if (m_framebuffer.IsLive()) return true;
    Release();
    GLuint name = 0;
    glGenTextures(1, &name);
    m_colour.Set(name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Null pixels reserve storage only; the contents are undefined until something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_nWidth, m_nHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler(GL_TEXTURE_2D);
    // Format and attachment point must agree. 24 bits gives depth with stencil, 16 gives depth
    // alone, and 0 skips the depth buffer below.
    const GLenum depthFormat = m_nDepthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    const GLenum depthAttachment = m_nDepthBits > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;

    glGenFramebuffers(1, &name);
    m_framebuffer.Set(name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour.m_nName, 0);
    if (m_nDepthBits > 0) {
        glGenRenderbuffers(1, &name);
        m_depth.Set(name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, m_nWidth, m_nHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, name);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (complete && m_nSamples > 1) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 samples where the driver allows 4 gives 4; m_nSamples keeps the requested
        // number.
        const int samples = std::min(m_nSamples, int(maxSamples));
        glGenFramebuffers(1, &name);
        m_msFramebuffer.Set(name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        glGenRenderbuffers(1, &name);
        m_msColour.Set(name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_nWidth, m_nHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, name);
        if (m_nDepthBits > 0) {
            glGenRenderbuffers(1, &name);
            m_msDepth.Set(name);
            glBindRenderbuffer(GL_RENDERBUFFER, name);
            // Colour and depth must share one sample count and size, or the framebuffer is
            // incomplete.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, m_nWidth, m_nHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, name);
        }
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Log::Errorf("render texture '{}' ({}x{}, {} samples) cannot be drawn into", Name(), m_nWidth, m_nHeight,
                    m_nSamples);
        Release();
        return false;
    }
    return true;
}

// Returns 0 on failure, which is also GL's name for the default framebuffer, so test for it before
// binding, as BindAsTarget does.
std::uint32_t RenderTexture::DrawFramebuffer() {
    if (!Create()) return 0;
    return m_msFramebuffer.IsLive() ? m_msFramebuffer.m_nName : m_framebuffer.m_nName;
}

// Does not create the target: the result is 0 until another call has built it.
std::uint32_t RenderTexture::ResolvedFramebuffer() {
    Resolve();
    return m_framebuffer.IsLive() ? m_framebuffer.m_nName : 0;
}

bool RenderTexture::BindAsTarget() {
    const std::uint32_t fb = DrawFramebuffer();
    if (fb == 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    // Set on binding, since nothing reports the draws themselves. Resolve clears it, so later
    // drawing needs another BindAsTarget to be picked up.
    m_bNeedsResolve = m_msFramebuffer.IsLive();
    return true;
}

void RenderTexture::Resolve() {
    if (!m_bNeedsResolve || !m_msFramebuffer.IsLive()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFramebuffer.m_nName);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer.m_nName);
    // The scissor box clips blits too, so one left enabled would let only part of the image
    // through.
    glDisable(GL_SCISSOR_TEST);
    // Source and destination rectangles match because a multisampled blit cannot scale. Only
    // colour is copied; depth stays behind.
    glBlitFramebuffer(0, 0, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    m_bNeedsResolve = false;
}

// Returns an image with no pixels when the target cannot be created. Resolving comes first because
// glReadPixels cannot read a multisampled framebuffer.
PixelImage RenderTexture::ReadPixels() {
    PixelImage image;
    if (!Create()) return image;
    Resolve();
    image.m_nWidth = m_nWidth;
    image.m_nHeight = m_nHeight;
    image.m_pixels.resize(std::size_t(m_nWidth) * m_nHeight * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.m_nName);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.m_pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return image;
}

void RenderTexture::Bind(int unit) {
    // The result is not needed here: after a failure m_colour is not live, and the unit is bound
    // to texture 0.
    Create();
    Resolve();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, m_colour.IsLive() ? m_colour.m_nName : 0);
    if (m_bSamplerDirty && m_colour.IsLive()) ApplySampler(GL_TEXTURE_2D);
}

// One texture shared by all callers, made on first call and again whenever its name is no longer
// live. Creation binds it to the active unit, but later calls only return the name, so callers
// must bind it themselves.
std::uint32_t WhiteTextureName() {
    static GpuName s_white;
    if (!s_white.IsLive()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        s_white.Set(name);
    }
    return s_white.m_nName;
}

}  // namespace Korvane::Engine
