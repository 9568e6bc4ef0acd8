// The root of a UI: it sizes its rectangle to the screen (or the camera it draws for), scales it by the scaler
// settings, and draws every graphic beneath it in hierarchy order as few batches as it can. Batches break where
// the texture or material changes, but a graphic joins an earlier batch of its texture when nothing drawn between
// overlaps it, so windows of sprites and text stay at a handful of draw calls. Vertices are rebuilt only when a
// graphic, a rectangle or a transform beneath it changed.
//
// A canvas inside another canvas draws its own batches, in its root's space, with its parent's sorting order or
// one of its own.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/widgets/graphic.h"

namespace Korvane::Engine {

class Mesh;

enum class CanvasRenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

/// Fades a subtree and decides whether it takes pointer hits.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = Math::Clamp01(alpha); }
    bool BlocksRaycasts() const { return m_bBlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_bBlocksRaycasts = on; }
    bool Interactable() const { return m_bInteractable; }
    void SetInteractable(bool on) { m_bInteractable = on; }
    static void DescribeFields(FieldList<CanvasGroup>& f);

private:
    float m_fAlpha = 1;
    bool m_bBlocksRaycasts = true;
    bool m_bInteractable = true;
};

/// Clips the graphics beneath it to its rectangle, and lets no hit through outside it.
class RectMask : public Component {};

/// Clips the graphics beneath it to the shape of the graphic on its object (the triangles that graphic draws: a
/// radial fill, a custom mesh), and lets no hit through outside that shape. Masks nest: what lies under two is
/// clipped to both. The graphic itself draws unless it is set not to.
class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return m_bShowMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_bShowMaskGraphic = on; }
    static void DescribeFields(FieldList<Mask>& f) { f.Add("m_ShowMaskGraphic", &Mask::m_bShowMaskGraphic); }

private:
    bool m_bShowMaskGraphic = true;
};

struct CanvasStats {
    std::size_t m_nGraphics = 0;
    std::size_t m_nBatches = 0;
    std::uint64_t m_nRebuilds = 0;
};

class Canvas : public Component, public Drawable {
public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { m_renderMode = mode; }
    Camera* WorldCamera() const { return m_camera.Get(); }
    void SetWorldCamera(Camera* camera) { m_camera = camera; }
    /// Distance in front of the camera of a camera-space canvas.
    float PlaneDistance() const { return m_fPlaneDistance; }
    void SetPlaneDistance(float d) { m_fPlaneDistance = d; }
    /// Whether graphics snap to whole screen pixels.
    bool PixelPerfect() const { return m_bPixelPerfect; }
    void SetPixelPerfect(bool on) {
        if (on != m_bPixelPerfect) m_bDirty = true;
        m_bPixelPerfect = on;
    }
    /// The order canvases draw and take hits in, higher on top. A nested canvas shares its parent canvas's order
    /// until it is given its own, in the layout or by SetSortingOrder.
    int GetSortingOrder() const;
    void SetSortingOrder(int order) {
        m_nSortingOrder = order;
        m_bOverrideSorting = true;
    }
    bool OverrideSorting() const { return m_bOverrideSorting; }
    void SetOverrideSorting(bool on) { m_bOverrideSorting = on; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    void SetScaleMode(CanvasScaleMode mode) { m_scaleMode = mode; }
    void SetReferenceResolution(Vec2 size) { m_v2ReferenceResolution = size; }
    Vec2 ReferenceResolution() const { return m_v2ReferenceResolution; }
    float MatchWidthOrHeight() const { return m_fMatch; }
    /// 0 matches the reference width, 1 its height, between blends them logarithmically.
    void SetMatchWidthOrHeight(float match) { m_fMatch = Math::Clamp01(match); }
    void SetConstantScaleFactor(float scale) { m_fScaleFactor = scale; }

    bool IsRoot() const;
    Canvas& RootCanvas();
    /// The camera pointer events on this canvas are seen through; null for overlay canvases.
    Camera* EventCamera();

    /// Places the root rectangle, lays out every rectangle beneath and rebuilds the batches when anything changed.
    void Refresh();
    const CanvasStats& Stats() const { return m_stats; }
    /// The topmost graphic that takes a hit at this screen point, as drawn last: raycast targets only, inside
    /// their masks, outside groups that let hits through, and passing their hit filters.
    Graphic* HitTest(Vec2 screen);
    /// Whether no canvas group at or above the graphic lets hits through.
    static bool BlocksRaycasts(const Graphic& graphic);

    /// Every canvas that exists, in creation order.
    static const std::vector<Canvas*>& All();
    /// Refreshes every active canvas; the UI system calls it once a frame after LateUpdate.
    static void RefreshAll();

    static void DescribeFields(FieldList<Canvas>& f);

    // Drawable
    bool IsDrawn() const override;
    int DrawLayer() const override;
    bool IgnoresCullingMask() const override;
    void PrepareDraw(const DrawContext& ctx) override;
    int PartQueue(int part) const override;
    int SortingOrder() const override { return GetSortingOrder(); }
    void Draw(const DrawContext& ctx, int part) override;

private:
    struct Batch {
        Texture* m_texture;
        Material* m_material;
        Vec4 m_v4Bounds;  // min x, min y, max x, max y in canvas space
        std::vector<std::uint32_t> m_indices;
        std::vector<Vec4> m_rects;  // each graphic's bounds, for the overlap test
    };
    void PlaceRoot();
    bool Collect();
    void Rebuild();
    void AddGraphic(Graphic& graphic, const Mat4& toCanvas, float alpha, const std::optional<Vec4>& clip, int mask);
    /// Moves a point in root space onto the nearest whole screen pixel, when the root canvas asks for that.
    Vec3 SnapToPixel(const Vec3& rootPoint) const;
    void BuildMaskShapes(const Mat4& worldToRoot);
    /// Whether a point in root space lies inside the mask and every mask around it.
    bool InsideMasks(int mask, Vec2 point) const;
    Mat4 RootToWorld() const;

    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_camera;
    float m_fPlaneDistance = 100;
    bool m_bPixelPerfect = false;
    int m_nSortingOrder = 0;
    bool m_bOverrideSorting = false;
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ConstantPixelSize;
    Vec2 m_v2ReferenceResolution{1280, 720};
    float m_fMatch = 0.5f;
    float m_fScaleFactor = 1;

    struct Entry {
        Graphic* m_graphic;
        Ref<Graphic> m_ref;  // entries outlive a frame, so hit testing checks the graphic still exists
        std::uint64_t m_nGraphicVersion, m_nTransformVersion, m_nLayoutVersion;
        float m_fAlpha;
        std::optional<Vec4> m_clip;
        int m_nMask;     // the innermost mask around it, or -1
        int m_nOwnMask;  // the mask its own object makes, which also shapes its hits, or -1
    };
    struct MaskShape {
        Graphic* m_graphic;
        Ref<Graphic> m_ref;
        std::uint64_t m_nGraphicVersion, m_nTransformVersion, m_nLayoutVersion;
        int m_nParent;
        std::vector<std::array<Vec2, 3>> m_triangles;  // in root space, counter-clockwise
    };
    std::vector<MaskShape> m_masks;
    std::vector<MaskShape> m_maskScratch;
    std::vector<Entry> m_entries;  // what was drawn last, to tell whether anything changed
    std::vector<Entry> m_scratch;
    std::vector<Batch> m_batches;
    std::vector<UIVertex> m_vertices;
    UIMesh m_graphicMesh;
    std::unique_ptr<Mesh> m_mesh;
    std::unique_ptr<PropertyBlock> m_block;
    // Set for the length of a rebuild when graphics snap to screen pixels.
    struct PixelSnap {
        Mat4 m_rootToWorld;
        Mat4 m_worldToRoot;
        const Camera* m_camera;  // null when the root's space is screen pixels
    };
    std::optional<PixelSnap> m_snap;
    bool m_bDrawForCamera = false;
    bool m_bDirty = true;
    CanvasStats m_stats;
};

/// Refreshes the canvases once a frame, after LateUpdate.
class UISystem : public EngineSystem {
public:
    void OnLateFrame() override { Canvas::RefreshAll(); }
};

}  // namespace Korvane::Engine
