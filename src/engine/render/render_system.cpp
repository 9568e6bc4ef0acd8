/*
 * Draws the world once per frame for each enabled camera, lowest depth first, and lets a single
 * camera be rendered by itself. A camera pass binds and clears the target, publishes matrices,
 * light, fog and time in the shared ShaderGlobals, then gathers drawable parts into a sorted list
 * and draws them with the sky in between. Hooks run after that, and the saturation effect comes
 * last so that it also covers what the hooks drew. The DrawContext filled at the start of a pass
 * carries the pixel rectangle and matrices to the later steps, so their order matters. Drawables
 * enter a shared registry when constructed and leave it when destroyed.
 */
#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"

namespace Korvane::Engine {

namespace {

// Built on first use, so a Drawable constructed during static initialisation in another source
// file still finds a live list.
std::vector<Drawable*>& DrawableRegistry() {
    static std::vector<Drawable*> drawables;
    return drawables;
}

// Halves round up: 2.5 gives 3 and -2.5 gives -2.
int RoundToPixel(float v) { return Math::FloorToInt(v + 0.5f); }

}  // namespace

Drawable::Drawable() { DrawableRegistry().push_back(this); }
// Erasing keeps the order of the rest, which decides between parts that the sort in CollectParts
// finds equal.
Drawable::~Drawable() { std::erase(DrawableRegistry(), this); }
const std::vector<Drawable*>& Drawable::All() { return DrawableRegistry(); }

void DrawContext::DrawMesh(Mesh& mesh, std::size_t subMesh, Material& material, const Mat4& objectToWorld,
                           const PropertyBlock* overrides, const Mat4* viewProjection) const {
    Shader* shader = material.GetShader();
    if (!shader) return;
    ShaderGlobals& globals = ShaderGlobals::Current();
    globals.m_objectToWorld = objectToWorld;
    if (viewProjection) globals.m_matrixVP = *viewProjection;
    // The caller's view-projection is in the globals only while SetPass runs. The context's own
    // matrix goes back before the result is tested, so a failed pass cannot leave the override
    // behind for the next draw.
    const bool ready = material.SetPass(0);
    globals.m_matrixVP = m_viewProjection;
    if (!ready) return;
    if (overrides) {
        // Overrides go on after the material's own values so that they win, and their textures
        // start at the first unit the material has not taken.
        int unit = material.NextTextureUnit();
        overrides->Apply(*shader, unit);
    }
    mesh.DrawSubMesh(subMesh);
}

/// The copy of a camera's pixels that its saturation effect reads, and a triangle covering the viewport.
struct RenderSystem::PostTarget {
    GpuName m_texture;
    GpuName m_framebuffer;
    GpuName m_triangleVao;
    GpuName m_triangleBuffer;
    int m_nWidth = 0;
    int m_nHeight = 0;

    ~PostTarget() {
        if (m_framebuffer.IsLive()) glDeleteFramebuffers(1, &m_framebuffer.m_nName);
        if (m_texture.IsLive()) glDeleteTextures(1, &m_texture.m_nName);
        if (m_triangleVao.IsLive()) glDeleteVertexArrays(1, &m_triangleVao.m_nName);
        if (m_triangleBuffer.IsLive()) glDeleteBuffers(1, &m_triangleBuffer.m_nName);
    }

    // The vertex array and buffer are made on the first call, so constructing a PostTarget needs
    // no GL context.
    void DrawTriangle() {
        if (!m_triangleVao.IsLive()) {
            GLuint vao = 0, buffer = 0;
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &buffer);
            m_triangleVao.Set(vao);
            m_triangleBuffer.Set(buffer);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            // One oversized triangle covers the whole -1 to 1 square: its long edge runs from
            // (3,-1) to (-1,3) and passes exactly through the corner (1,1).
            const float corners[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
            glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        }
        glBindVertexArray(m_triangleVao.m_nName);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // Keeps the texture while the size is unchanged and otherwise rebuilds it with its
    // framebuffer. A rebuild leaves the new framebuffer bound, so the caller has to bind its own
    // afterwards.
    bool Ensure(int width, int height) {
        if (m_texture.IsLive() && m_nWidth == width && m_nHeight == height) return true;
        if (m_framebuffer.IsLive()) glDeleteFramebuffers(1, &m_framebuffer.m_nName);
        if (m_texture.IsLive()) glDeleteTextures(1, &m_texture.m_nName);
        GLuint texture = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        m_texture.Set(texture);
        m_framebuffer.Set(framebuffer);
        m_nWidth = width;
        m_nHeight = height;
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

RenderSystem::RenderSystem() : m_post(std::make_unique<PostTarget>()) {}
// Defined here because the unique_ptr needs the complete PostTarget to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::OnDraw() {
    m_nCamerasDrawn = 0;
    if (!Window::HasContext()) return;
    m_cameras.clear();
    for (Camera* c : Camera::Registered())
        if (c->IsActiveAndEnabled() && !c->RenderOnDemand()) m_cameras.push_back(c);
    // Higher depths draw later and so land on top; the stable sort keeps cameras of equal depth in
    // registration order.
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* c : m_cameras) {
        RenderCamera(*c);
        ++m_nCamerasDrawn;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!Window::HasContext()) return;
    DrawContext ctx;
    std::uint32_t framebuffer = 0;
    IVec2 size{0, 0};
    if (!BeginTarget(camera, ctx, framebuffer, size)) return;
    Clear(camera);
    SetCameraGlobals(camera, ctx);
    CollectParts(camera, ctx);
    DrawParts(camera, ctx);
    RunHooks(camera, ctx);
    // A hook may have bound another framebuffer, so the camera's target is bound again before
    // anything else draws.
    if (RenderTexture* target = camera.TargetTexture())
        target->BindAsTarget();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (camera.Saturation() != 1.0f) ApplySaturation(camera, ctx, framebuffer, size.x, size.y);
    // A scissor left on would confine later clears to this camera's rectangle, and a depth mask
    // left off would block depth clears.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Returns false when there is nothing to draw into: a target without area, a texture that does not
// bind, or a rectangle that rounds to no pixels. The framebuffer stays 0 for the window.
bool RenderSystem::BeginTarget(Camera& camera, DrawContext& ctx, std::uint32_t& framebuffer, IVec2& size) {
    RenderTexture* target = camera.TargetTexture();
    size = camera.TargetSize();
    if (size.x <= 0 || size.y <= 0) return false;
    framebuffer = 0;
    if (target) {
        if (!target->BindAsTarget()) return false;
        framebuffer = target->DrawFramebuffer();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    const Rect pixels = camera.PixelRect();
    ctx.m_camera = &camera;
    ctx.m_nPixelX = RoundToPixel(pixels.x);
    ctx.m_nPixelY = RoundToPixel(pixels.y);
    // Both edges are rounded and the size is their difference, so neighbouring views share an
    // edge. With x 0 and width 100.5 the first covers 0 to 101; the next, at 100.5 with the same
    // width, covers 101 to 201 and is 100 wide.
    ctx.m_nPixelWidth = RoundToPixel(pixels.x + pixels.w) - ctx.m_nPixelX;
    ctx.m_nPixelHeight = RoundToPixel(pixels.y + pixels.h) - ctx.m_nPixelY;
    if (ctx.m_nPixelWidth <= 0 || ctx.m_nPixelHeight <= 0) return false;
    glViewport(ctx.m_nPixelX, ctx.m_nPixelY, ctx.m_nPixelWidth, ctx.m_nPixelHeight);
    glEnable(GL_SCISSOR_TEST);
    glScissor(ctx.m_nPixelX, ctx.m_nPixelY, ctx.m_nPixelWidth, ctx.m_nPixelHeight);
    // Matches the clockwise front faces that Mesh expects; GL's default is counter-clockwise.
    glFrontFace(GL_CW);
    return true;
}

void RenderSystem::Clear(const Camera& camera) {
    GLbitfield clear = 0;
    Color background = camera.BackgroundColor();
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
            // The sky covers what stays empty; the horizon is the closest plain colour meanwhile.
            background = RenderSettings::SkyHorizonColor();
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::SolidColor:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        // Keeps the colours already in the target, so this camera draws over earlier ones.
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // glClear obeys the write masks, so a mask left off by an earlier draw would keep old colour
    // or depth. The scissor set in BeginTarget limits the clear to the camera's rectangle.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepthf(1.0f);
    if (clear) glClear(clear);
}

void RenderSystem::SetCameraGlobals(const Camera& camera, DrawContext& ctx) {
    const Transform& eye = camera.GetTransform();
    ctx.m_view = camera.WorldToCameraMatrix();
    ctx.m_projection = camera.ProjectionMatrix();
    // The view applies first, then the projection. DrawMesh restores this copy after a draw with
    // its own matrix.
    ctx.m_viewProjection = ctx.m_projection * ctx.m_view;
    ctx.m_v3CameraPosition = eye.Position();
    ctx.m_v3CameraForward = eye.Forward();

    ShaderGlobals& g = ShaderGlobals::Current();
    g.m_matrixVP = ctx.m_viewProjection;
    g.m_inverseVP = glm::inverse(ctx.m_viewProjection);
    g.m_objectToWorld = Mat4(1.0f);
    g.m_v3CameraPosition = ctx.m_v3CameraPosition;
    if (const Light* light = Light::MainDirectional()) {
        g.m_v3LightDirection = glm::normalize(light->Direction());
        g.m_v4LightColor = light->GetColor().ToVec4() * light->Intensity();
    } else {
        // Black light adds nothing, so the direction can keep its previous value.
        g.m_v4LightColor = Vec4(0);
    }
    g.m_v4Ambient = RenderSettings::AmbientColor().ToVec4();
    g.m_v4FogColor = RenderSettings::FogColor().ToVec4();
    // The shader receives 0 for no fog, 1 for linear and 2 for exponential.
    const float fogMode =
        RenderSettings::Fog() ? (RenderSettings::GetFogMode() == FogMode::Linear ? 1.0f : 2.0f) : 0.0f;
    g.m_v4FogParams = {fogMode, RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                       RenderSettings::FogDensity()};
    g.m_v4SkyTop = RenderSettings::SkyTopColor().ToVec4();
    g.m_v4SkyHorizon = RenderSettings::SkyHorizonColor().ToVec4();
    g.m_v4SkyBottom = RenderSettings::SkyBottomColor().ToVec4();
    const float now = float(Time::Now());
    g.m_v4Time = {now, std::sin(now), std::cos(now), Time::DeltaTime()};
}

void RenderSystem::CollectParts(const Camera& camera, const DrawContext& ctx) {
    const Frustum frustum(ctx.m_viewProjection);
    const std::uint32_t mask = camera.CullingMask();
    m_items.clear();
    const auto& drawables = Drawable::All();
    // Walks by index because a Drawable constructed during PrepareDraw appends to this vector,
    // which may reallocate and invalidate iterators.
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        Drawable* d = drawables[i];
        if (!d->IsDrawn()) continue;
        const int layer = d->DrawLayer();
        // The range test precedes the shift, since shifting by a negative or too large count is
        // undefined. Layer 3 tests mask bit 8.
        if (!d->IgnoresCullingMask() && (layer < 0 || layer >= Layers::COUNT || (mask & (1u << layer)) == 0)) continue;
        // Runs before the bounds are read, so bounds that change in preparation are current for
        // culling. It also runs for drawables the frustum then rejects.
        d->PrepareDraw(ctx);
        const std::optional<Bounds> bounds = d->DrawBounds();
        if (bounds && !frustum.Intersects(*bounds)) continue;
        // Depth along the view direction, not straight-line distance: a centre 10 ahead and 3 to
        // the side gives 10. A drawable without bounds is never culled and counts as distance 0.
        const float distance =
            bounds ? glm::dot(bounds->m_v3Center - ctx.m_v3CameraPosition, ctx.m_v3CameraForward) : 0.0f;
        const int parts = d->PartCount();
        for (int p = 0; p < parts; ++p) {
            const int queue = d->PartQueue(p);
            // A negative queue leaves the part out.
            if (queue >= 0) m_items.push_back({queue, d->SortingOrder(), distance, d, p});
        }
    }
    // Opaque front to back to save fill; transparent back to front so blending composes.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        // Sorting order counts only from the transparent queue upwards. Two such parts with equal
        // queue and order at distances 5 and 12 draw the 12 first.
        if (a.m_nQueue != b.m_nQueue) return a.m_nQueue < b.m_nQueue;
        if (a.m_nQueue < RenderQueue::TRANSPARENT) return a.m_fDistance < b.m_fDistance;
        if (a.m_nSortingOrder != b.m_nSortingOrder) return a.m_nSortingOrder < b.m_nSortingOrder;
        return a.m_fDistance > b.m_fDistance;
    });
    m_nPartsDrawn = m_items.size();
}

void RenderSystem::DrawParts(const Camera& camera, const DrawContext& ctx) {
    // A standard exception from one part is logged and the remaining parts still draw.
    const auto draw = [&](const Item& item) {
        try {
            item.m_drawable->Draw(ctx, item.m_nPart);
        } catch (const std::exception& e) {
            Log::Exception("Draw", e.what());
        }
    };
    auto it = m_items.begin();
    for (; it != m_items.end() && it->m_nQueue < RenderQueue::TRANSPARENT; ++it) draw(*it);
    // The sky goes after the opaque parts, where depth testing can skip covered pixels, and before
    // the transparent ones, which must blend over it. The same iterator then continues where the
    // opaque loop stopped.
    if (camera.ClearFlags() == CameraClearFlags::Skybox) DrawSky(ctx);
    for (; it != m_items.end(); ++it) draw(*it);
}

void RenderSystem::RunHooks(Camera& camera, const DrawContext& ctx) {
    // Immediate-mode drawing in a hook starts in world space.
    GL::SetCameraMatrices(ctx.m_projection, ctx.m_view);
    // The last part drawn may have left its own matrix here.
    ShaderGlobals::Current().m_objectToWorld = Mat4(1.0f);
    Runtime::Guard("OnPostRender", [&] {
        camera.m_onPostRender.Invoke(camera);
        Camera::OnPostRenderAny().Invoke(camera);
    });
}

void RenderSystem::DrawSky(const DrawContext&) {
    Shader* sky = Shader::Find("Sky");
    // Without a usable sky shader the horizon colour from Clear remains.
    if (!sky || !sky->Use()) return;
    m_post->DrawTriangle();
}

void RenderSystem::ApplySaturation(Camera& camera, const DrawContext& ctx, std::uint32_t framebuffer, int targetWidth,
                                   int targetHeight) {
    Shader* shader = Shader::Find("Hidden/Saturation");
    if (!shader || !m_post->Ensure(targetWidth, targetHeight)) return;
    const int x0 = ctx.m_nPixelX, y0 = ctx.m_nPixelY, x1 = x0 + ctx.m_nPixelWidth, y1 = y0 + ctx.m_nPixelHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_post->m_framebuffer.m_nName);
    // The shader cannot sample the framebuffer it is drawing to, so the pixels are copied first.
    // The copy is as large as the target and keeps the same coordinates.
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    // Values above 1 are clamped, so the effect can only reduce saturation.
    ShaderGlobals::Current().m_fSaturation = std::clamp(camera.Saturation(), 0.0f, 1.0f);
    if (!shader->Use()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_post->m_texture.m_nName);
    if (const int loc = shader->Uniform("_MainTex"); loc >= 0) glUniform1i(loc, 0);
    // Scale and offset map the viewport to its part of the copy. A view 400 wide at x 400 in a
    // target 800 wide gets scale 0.5 and offset 0.5, so u from 0 to 1 reads 0.5 to 1.
    if (const int loc = shader->Uniform("_MainTex_ST"); loc >= 0)
        glUniform4f(loc, float(ctx.m_nPixelWidth) / float(targetWidth), float(ctx.m_nPixelHeight) / float(targetHeight),
                    float(x0) / float(targetWidth), float(y0) / float(targetHeight));
    m_post->DrawTriangle();
    ShaderGlobals::Current().m_fSaturation = 1;
}

}  // namespace Korvane::Engine
