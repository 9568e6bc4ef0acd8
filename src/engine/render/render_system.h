// Drawing of every enabled camera, by depth. For each camera the render system clears, draws the opaque queues
// front to back, then the sky, then the transparent queues (from 3000) back to front, skipping what lies outside
// the camera's view or layer mask; it then calls the camera's post-render hooks and applies its saturation.
//
// Anything drawn per camera is a Drawable: renderers, and later canvases and particle systems. A drawable enters
// the list when constructed and leaves it when destroyed; its owner decides whether it is drawn (IsDrawn).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/bounds.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

class Camera;
class Material;
class Mesh;
class PropertyBlock;

/// What a drawable needs to draw itself for one camera.
struct DrawContext {
    Camera* m_camera = nullptr;
    Mat4 m_view{1.0f};
    Mat4 m_projection{1.0f};
    Mat4 m_viewProjection{1.0f};
    Vec3 m_v3CameraPosition{0, 0, 0};
    Vec3 m_v3CameraForward{0, 0, 1};
    /// The camera's pixels in its target, origin bottom left.
    int m_nPixelX = 0, m_nPixelY = 0, m_nPixelWidth = 0, m_nPixelHeight = 0;

    /// Draws one sub-mesh with a material; overrides, when given, win over the material's values. A drawable
    /// with its own space (a screen-space canvas) passes its own view-projection.
    void DrawMesh(Mesh& mesh, std::size_t subMesh, Material& material, const Mat4& objectToWorld,
                  const PropertyBlock* overrides = nullptr, const Mat4* viewProjection = nullptr) const;
};

class Drawable {
public:
    Drawable();
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    /// Whether it draws at all now (e.g. enabled and in an active object).
    virtual bool IsDrawn() const = 0;
    /// Drawn by cameras whose culling mask has this layer's bit.
    virtual int DrawLayer() const = 0;
    /// Screen overlays are drawn whatever the camera's culling mask holds.
    virtual bool IgnoresCullingMask() const { return false; }
    /// Called once per camera before culling, to bring bounds and vertices up to date.
    virtual void PrepareDraw(const DrawContext& /*ctx*/) {}
    /// World bounds for culling; none means never culled.
    virtual std::optional<Bounds> DrawBounds() const { return std::nullopt; }
    /// Parts are drawn separately, each in its own queue (a renderer's part is a sub-mesh with its material).
    virtual int PartCount() const { return 1; }
    /// The queue of a part, or -1 to skip it.
    virtual int PartQueue(int /*part*/) const { return 2000; }
    /// Orders transparent parts before distance does.
    virtual int SortingOrder() const { return 0; }
    virtual void Draw(const DrawContext& ctx, int part) = 0;

    /// Every drawable, in creation order.
    static const std::vector<Drawable*>& All();
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Draws late, after every other system.
    int Order() const override { return 1000; }
    void OnDraw() override;

    /// Renders one camera now into its target, whatever its enabled or on-demand state.
    void RenderCamera(Camera& camera);
    /// Cameras drawn by the last OnDraw.
    std::size_t CamerasDrawn() const { return m_nCamerasDrawn; }
    /// Parts drawn for the last camera, after culling.
    std::size_t PartsDrawn() const { return m_nPartsDrawn; }

private:
    struct Item {
        int m_nQueue;
        int m_nSortingOrder;
        float m_fDistance;
        Drawable* m_drawable;
        int m_nPart;
    };
    bool BeginTarget(Camera& camera, DrawContext& ctx, std::uint32_t& framebuffer, IVec2& size);
    static void Clear(const Camera& camera);
    static void SetCameraGlobals(const Camera& camera, DrawContext& ctx);
    void CollectParts(const Camera& camera, const DrawContext& ctx);
    void DrawParts(const Camera& camera, const DrawContext& ctx);
    static void RunHooks(Camera& camera, const DrawContext& ctx);
    void DrawSky(const DrawContext& ctx);
    void ApplySaturation(Camera& camera, const DrawContext& ctx, std::uint32_t framebuffer, int targetWidth,
                         int targetHeight);

    std::vector<Item> m_items;  // reused each camera, so steady frames do not allocate
    std::vector<Camera*> m_cameras;
    std::size_t m_nCamerasDrawn = 0;
    std::size_t m_nPartsDrawn = 0;
    struct PostTarget;
    std::unique_ptr<PostTarget> m_post;
};

}  // namespace Korvane::Engine
