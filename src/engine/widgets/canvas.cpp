/*
 * Turns the widgets under each canvas into one dynamic mesh with a submesh per batch, draws it,
 * and finds the graphic under a screen point. RefreshAll drives the work: PlaceRoot fits the root
 * to the screen, Collect walks the hierarchy into entries and mask shapes, and Rebuild runs only
 * when those differ from the last ones. Vertices, clip boxes and mask triangles are in the root
 * canvas's local space, nested canvases included. HitTest reads what the last refresh left.
 * PrepareDraw must run for a camera before PartQueue, which reports its decision.
 */
#include "engine/widgets/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Engine {
namespace {

// Draw's overlay projection reaches this far on both sides of z = 0; geometry beyond it is cut
// off.
constexpr float OVERLAY_DEPTH = 10000;

std::vector<Canvas*>& Registry() {
    // A local static is built on first use, so a canvas made during static initialisation still
    // finds it. The list does not own its pointers: the constructor adds them and the destructor
    // removes them.
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vec4 Intersect(const Vec4& a, const Vec4& b) {
    // Boxes hold the minimum in x, y and the maximum in z, w. Boxes that do not meet give an
    // inverted one: x ranges 0 to 10 and 20 to 30 give x = 20, z = 10. No point satisfies both
    // limits, so clipping and hit tests then reject everything.
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

/// The z of the cross product: positive when b turns counter-clockwise from a.
float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Strict comparisons, so boxes that merely share an edge do not overlap and neighbouring graphics
// can still be batched.
bool Overlaps(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

UIVertex LerpVertex(const UIVertex& a, const UIVertex& b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        // Worked out in float and rounded: halfway between 0 and 255 is 127.5, stored as 128.
        return static_cast<std::uint8_t>(std::lround(float(x) + (float(y) - float(x)) * t));
    };
    return {a.m_v3Position + (b.m_v3Position - a.m_v3Position) * t,
            a.m_v2Uv + (b.m_v2Uv - a.m_v2Uv) * t,
            {mix(a.m_color.r, b.m_color.r), mix(a.m_color.g, b.m_color.g), mix(a.m_color.b, b.m_color.b),
             mix(a.m_color.a, b.m_color.a)}};
}

/// Cuts a polygon by one edge of the clip rectangle: keeps the side where value(v) <= limit.
template <class F>
void ClipEdge(std::vector<UIVertex>& poly, std::vector<UIVertex>& out, F value, float limit) {
    // Walks the closed outline, the last vertex joining the first, and adds a new vertex where an
    // edge crosses the limit. With limit 10 and x going from 4 to 16, va = -6 and vb = 6, so t =
    // -6 / -12 = 0.5 and the cut is at 10. The result may have fewer than three vertices, which
    // callers must check.
    out.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const UIVertex& a = poly[i];
        const UIVertex& b = poly[(i + 1) % poly.size()];
        const float va = value(a) - limit, vb = value(b) - limit;
        if (va <= 0) out.push_back(a);
        // Both tests are strict: a vertex exactly on the limit is already kept above and must not
        // be added twice.
        if ((va < 0 && vb > 0) || (va > 0 && vb < 0)) out.push_back(LerpVertex(a, b, va / (va - vb)));
    }
    poly.swap(out);
}

}  // namespace

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
    f.Add("m_Alpha", &CanvasGroup::m_fAlpha)
        .Add("m_BlocksRaycasts", &CanvasGroup::m_bBlocksRaycasts)
        .Add("m_Interactable", &CanvasGroup::m_bInteractable);
}

void Canvas::DescribeFields(FieldList<Canvas>& f) {
    f.Add("m_RenderMode", &Canvas::m_renderMode)
        .Add("m_Camera", &Canvas::m_camera)
        .Add("m_PlaneDistance", &Canvas::m_fPlaneDistance)
        .Add("m_PixelPerfect", &Canvas::m_bPixelPerfect)
        .Add("m_SortingOrder", &Canvas::m_nSortingOrder)
        .Add("m_OverrideSorting", &Canvas::m_bOverrideSorting)
        .Add("m_ScaleMode", &Canvas::m_scaleMode)
        .Add("m_ReferenceResolution", &Canvas::m_v2ReferenceResolution)
        .Add("m_MatchWidthOrHeight", &Canvas::m_fMatch)
        .Add("m_ScaleFactor", &Canvas::m_fScaleFactor);
}

Canvas::Canvas() : m_mesh(std::make_unique<Mesh>()), m_block(std::make_unique<PropertyBlock>()) {
    m_mesh->MarkDynamic();
    Registry().push_back(this);
    if (Runtime::Exists()) Runtime::Current().System<UISystem>();
}

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::RefreshAll() {
    // Roots first, so nested canvases see their root placed.
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled() && c->IsRoot()) c->Refresh();
    // By now the root's walk has also applied layout to the canvases directly inside it, which
    // their own walk takes as given.
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled() && !c->IsRoot()) c->Refresh();
}

// Without an override the order comes from the enclosing canvas, however deep: a nested canvas set
// to 9 inside a root set to 5 sorts at 5. An override ends the climb, for the canvases inside it
// too.
int Canvas::GetSortingOrder() const {
    if (m_bOverrideSorting) return m_nSortingOrder;
    const Transform* parent = GetTransform().Parent();
    const Canvas* outer = parent ? parent->Owner().GetComponentInParent<Canvas>() : nullptr;
    return outer ? outer->GetSortingOrder() : m_nSortingOrder;
}

bool Canvas::IsRoot() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->Owner().GetComponent<Canvas>()) root = c;
    return *root;
}

// The root decides for its nested canvases. Null means that screen positions are used without a
// camera; this is also the answer for a camera canvas whose camera is not set, while a world
// canvas falls back to the main camera.
Camera* Canvas::EventCamera() {
    Canvas& root = RootCanvas();
    if (root.m_renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    if (root.m_camera) return root.m_camera.Get();
    return root.m_renderMode == CanvasRenderMode::WorldSpace ? Camera::Main() : nullptr;
}

float Canvas::ScaleFactor() const {
    // The floor keeps PlaceRoot's division by the scale finite when the factor is zero or
    // negative.
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(m_fScaleFactor, 1e-4f);
    Vec2 screen{float(Screen::Width()), float(Screen::Height())};
    if (m_renderMode == CanvasRenderMode::ScreenSpaceCamera && m_camera)
        screen = {m_camera->PixelWidth(), m_camera->PixelHeight()};
    // The logarithms below need positive ratios, so an empty screen or reference gives a plain
    // scale of 1.
    if (screen.x <= 0 || screen.y <= 0 || m_v2ReferenceResolution.x <= 0 || m_v2ReferenceResolution.y <= 0) return 1;
    // Blending in log space makes matching halfway between a wide and a tall screen symmetric.
    const float logWidth = std::log2(screen.x / m_v2ReferenceResolution.x);
    const float logHeight = std::log2(screen.y / m_v2ReferenceResolution.y);
    // A 2000 x 500 screen with a 1000 x 1000 reference gives logs of 1 and -1. A match of 0
    // follows the width (scale 2), 1 follows the height (0.5), and 0.5 gives 2 to the power 0,
    // which is 1.
    return std::exp2(logWidth + (logHeight - logWidth) * m_fMatch);
}

void Canvas::PlaceRoot() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !IsRoot() || m_renderMode == CanvasRenderMode::WorldSpace) {
        if (rect) rect->m_overrideParent.reset();
        return;
    }
    const float scale = ScaleFactor();
    Camera* camera = m_renderMode == CanvasRenderMode::ScreenSpaceCamera ? m_camera.Get() : nullptr;
    Vec2 pixels{float(Screen::Width()), float(Screen::Height())};
    if (camera) pixels = {camera->PixelWidth(), camera->PixelHeight()};
    // The canvas size in its own units: 1920 pixels at scale 1.5 are 1280 units.
    const Vec2 size = pixels / scale;
    // The root fills its space: anchors and pivot are fixed, the size is the scaled screen.
    rect->m_v2AnchorMin = rect->m_v2AnchorMax = rect->m_v2Pivot = {0.5f, 0.5f};
    rect->m_v2AnchoredPosition = {0, 0};
    if (rect->m_v2SizeDelta != size) {
        rect->m_v2SizeDelta = size;
        rect->Touch();
    }
    rect->m_overrideParent = Rect{0, 0, 0, 0};
    Transform& t = GetTransform();
    // Without a camera one world unit is one pixel, with the origin in a corner of the screen, to
    // match the projection in Draw. On 1920 x 1080 the centred pivot therefore goes to (960, 540,
    // 0).
    if (!camera) {
        // Setting only what differs keeps the subtree's transform versions, so unchanged frames skip rebuilding.
        if (t.Position() != Vec3{pixels.x / 2, pixels.y / 2, 0}) t.SetPosition({pixels.x / 2, pixels.y / 2, 0});
        if (t.Rotation() != Quat{1, 0, 0, 0}) t.SetRotation(Quat{1, 0, 0, 0});
        if (t.LocalScale() != Vec3{scale, scale, scale}) t.SetLocalScale({scale, scale, scale});
        return;
    }
    const Transform& ct = camera->GetTransform();
    // The height the camera sees at the plane's distance. A 60 degree view at distance 10 sees 2 *
    // 10 * tan(30 degrees), about 11.55 world units.
    const float worldHeight = camera->Orthographic()
                                  ? 2 * camera->OrthographicSize()
                                  : 2 * m_fPlaneDistance * std::tan(camera->FieldOfView() * Math::DEG_TO_RAD / 2);
    // With a world height of 10, 1000 pixels and scale 2, a canvas unit is 10 / 1000 * 2 = 0.02
    // world units, and the canvas's 500 units fill the 10 exactly.
    const float unitsPerCanvasUnit = worldHeight / std::max(pixels.y, 1.0f) * scale;
    const Vec3 position = ct.Position() + ct.Forward() * m_fPlaneDistance;
    if (t.Position() != position || t.Rotation() != ct.Rotation()) t.SetPositionAndRotation(position, ct.Rotation());
    const Vec3 s{unitsPerCanvasUnit, unitsPerCanvasUnit, unitsPerCanvasUnit};
    if (t.LocalScale() != s) t.SetLocalScale(s);
}

void Canvas::Refresh() {
    // Comes first because it may move or resize the root, and Collect compares the versions that
    // such a change bumps.
    PlaceRoot();
    if (Collect()) Rebuild();
}

bool Canvas::Collect() {
    m_scratch.clear();
    m_maskScratch.clear();
    Canvas& root = RootCanvas();
    const Mat4 worldToRoot = root.GetTransform().WorldToLocal();
    // Depth first with the group alpha and clip rectangle of each level.
    struct Walker {
        Canvas& self;
        const Mat4& worldToRoot;
        // alpha, clip and mask are passed by value, so what one object adds reaches its own
        // subtree and not its siblings. mask is an index into m_maskScratch, or -1 for none. top
        // marks the canvas's own object, whose Canvas component must not be taken for a nested
        // one.
        void Visit(GameObject& go, const Rect* parentRect, float alpha, std::optional<Vec4> clip, int mask, bool top) {
            if (!go.ActiveInHierarchy()) return;
            // One pass over the components finds every kind the walk cares about.
            RectTransform* rect = nullptr;
            Graphic* graphic = nullptr;
            bool rectMask = false;
            Mask* shapeMask = nullptr;
            LayoutGroup* layoutGroup = nullptr;
            ContentSizeFitter* fitter = nullptr;
            bool nested = false;
            for (const auto& c : go.Components()) {
                Component* component = c.get();
                if (auto* r = dynamic_cast<RectTransform*>(component)) {
                    rect = r;
                } else if (auto* g = dynamic_cast<Graphic*>(component)) {
                    if (!graphic) graphic = g;
                } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                    // Groups multiply down the tree: 0.5 inside 0.5 leaves 0.25.
                    if (group->Enabled()) alpha *= group->Alpha();
                } else if (dynamic_cast<RectMask*>(component)) {
                    rectMask = true;
                } else if (auto* m = dynamic_cast<Mask*>(component)) {
                    if (m->Enabled()) shapeMask = m;
                } else if (auto* layout = dynamic_cast<LayoutGroup*>(component)) {
                    if (layout->Enabled()) layoutGroup = layout;
                } else if (auto* fit = dynamic_cast<ContentSizeFitter*>(component)) {
                    if (fit->Enabled()) fitter = fit;
                } else if (!top && dynamic_cast<Canvas*>(component)) {
                    nested = true;
                }
            }
            // A nested canvas draws itself, but its rectangle sits in this one's layout.
            if (nested) {
                if (rect && parentRect) rect->ApplyLayout(*parentRect);
                return;
            }
            // A fitter sizes the rectangle before it is placed; a group then places the children inside it.
            if (fitter) fitter->Fit();
            if (layoutGroup) layoutGroup->SetLayout();
            Rect own{0, 0, 0, 0};
            // The top object keeps the rectangle it already has, from PlaceRoot for a screen
            // canvas; an object whose parent has no rectangle also uses its own.
            if (rect) own = top || !parentRect ? rect->LocalRect() : rect->ApplyLayout(*parentRect);
            if (rect && rectMask) {
                Vec3 corners[4];
                rect->WorldCorners(corners);
                // Starts inverted, so the first corner sets all four sides. The box is aligned to
                // the root's axes: a 10 x 10 mask turned by 45 degrees clips to a box about 14.1
                // wide.
                Vec4 box{1e30f, 1e30f, -1e30f, -1e30f};
                for (const Vec3& c : corners) {
                    const Vec4 p = worldToRoot * Vec4(c, 1);
                    box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
                }
                clip = clip ? Intersect(*clip, box) : box;
            }
            int ownMask = -1;
            if (shapeMask && graphic && graphic->Enabled() && rect) {
                // The shape is added before the children are visited, so they can refer to it by
                // index. It keeps the enclosing mask as its parent, which forms the chain that
                // InsideMasks and AddGraphic follow. Its triangles stay empty until
                // BuildMaskShapes.
                ownMask = static_cast<int>(self.m_maskScratch.size());
                self.m_maskScratch.push_back({graphic,
                                              Ref<Graphic>(graphic),
                                              graphic->Version(),
                                              go.GetTransform().Version(),
                                              rect->LayoutVersion(),
                                              mask,
                                              {}});
            }
            // A mask whose graphic is hidden still cuts its children but gets no entry, so it is
            // neither drawn nor hit. The versions are read after the layout steps above, which may
            // change them.
            if (graphic && graphic->Enabled() && rect && (ownMask < 0 || shapeMask->ShowMaskGraphic()))
                self.m_scratch.push_back({graphic, Ref<Graphic>(graphic), graphic->Version(),
                                          go.GetTransform().Version(), rect->LayoutVersion(), alpha, clip, mask,
                                          ownMask});
            const Transform& t = go.GetTransform();
            // Children follow their parent's entry, so they are drawn over it, and later siblings
            // over earlier ones.
            for (std::size_t i = 0; i < t.ChildCount(); ++i)
                Visit(t.Child(i).Owner(), rect ? &own : nullptr, alpha, clip, ownMask >= 0 ? ownMask : mask, false);
        }
    } walker{*this, worldToRoot};
    walker.Visit(GetGameObject(), nullptr, 1, std::nullopt, -1, true);
    // The sizes are compared first because std::equal reads as many elements of m_entries as
    // m_scratch holds.
    const bool same =
        !m_bDirty && m_scratch.size() == m_entries.size() &&
        std::equal(m_scratch.begin(), m_scratch.end(), m_entries.begin(), [](const Entry& a, const Entry& b) {
            return a.m_graphic == b.m_graphic && a.m_nGraphicVersion == b.m_nGraphicVersion &&
                   a.m_nTransformVersion == b.m_nTransformVersion && a.m_nLayoutVersion == b.m_nLayoutVersion &&
                   a.m_fAlpha == b.m_fAlpha && a.m_clip == b.m_clip && a.m_nMask == b.m_nMask &&
                   a.m_nOwnMask == b.m_nOwnMask;
        });
    const bool sameMasks = m_maskScratch.size() == m_masks.size() &&
                           std::equal(m_maskScratch.begin(), m_maskScratch.end(), m_masks.begin(),
                                      [](const MaskShape& a, const MaskShape& b) {
                                          return a.m_graphic == b.m_graphic &&
                                                 a.m_nGraphicVersion == b.m_nGraphicVersion &&
                                                 a.m_nTransformVersion == b.m_nTransformVersion &&
                                                 a.m_nLayoutVersion == b.m_nLayoutVersion && a.m_nParent == b.m_nParent;
                                      });
    m_entries.swap(m_scratch);
    if (!same || !sameMasks) {
        // Swapped only when a rebuild follows. The new shapes have no triangles yet, so on an
        // unchanged frame the swap would take away the ones HitTest and InsideMasks rely on.
        m_masks.swap(m_maskScratch);
        return true;
    }
    return false;
}

Graphic* Canvas::HitTest(Vec2 screen) {
    Camera* camera = EventCamera();
    if (m_renderMode == CanvasRenderMode::ScreenSpaceCamera && IsRoot() && !m_camera) camera = nullptr;
    const auto* rootRect = RootCanvas().GetComponent<RectTransform>();
    // Runs backwards, so the graphic drawn last, which lies on top, is tried first. It goes
    // through m_ref rather than m_graphic because a graphic may be gone since the refresh that
    // recorded it.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Graphic* g = it->m_ref.Get();
        if (!g || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
        if (!RectUtility::ContainsScreenPoint(g->GetRect(), screen, camera)) continue;
        // The clip box is in the root's space, so the point is converted with the root's
        // rectangle, not the graphic's.
        if (it->m_clip && rootRect) {
            const auto p = RectUtility::ScreenPointToLocalPoint(*rootRect, screen, camera);
            if (!p || p->x < it->m_clip->x || p->x > it->m_clip->z || p->y < it->m_clip->y || p->y > it->m_clip->w)
                continue;
        }
        // m_nOwnMask makes a mask's own graphic catch the pointer only inside its shape, not
        // across its whole rectangle.
        if ((it->m_nMask >= 0 || it->m_nOwnMask >= 0) && rootRect) {
            const auto p = RectUtility::ScreenPointToLocalPoint(*rootRect, screen, camera);
            if (!p || !InsideMasks(it->m_nMask, *p) || !InsideMasks(it->m_nOwnMask, *p)) continue;
        }
        if (!BlocksRaycasts(*g)) continue;
        const auto local = RectUtility::ScreenPointToLocalPoint(g->GetRect(), screen, camera);
        if (!local || !g->IsHit(*local)) continue;
        return g;
    }
    return nullptr;
}

// Climbs past the canvas up to the top of the hierarchy. One enabled group that lets rays through
// is enough, and a blocking group further in does not cancel it.
bool Canvas::BlocksRaycasts(const Graphic& graphic) {
    for (const Transform* t = &graphic.GetTransform(); t; t = t->Parent())
        if (auto* group = t->Owner().GetComponent<CanvasGroup>(); group && group->Enabled() && !group->BlocksRaycasts())
            return false;
    return true;
}

void Canvas::Rebuild() {
    m_bDirty = false;
    ++m_stats.m_nRebuilds;
    m_vertices.clear();
    for (auto& b : m_batches) b.m_indices.clear();
    m_batches.clear();
    Canvas& root = RootCanvas();
    const Mat4 worldToRoot = root.GetTransform().WorldToLocal();
    m_snap.reset();
    if (root.m_bPixelPerfect && root.m_renderMode != CanvasRenderMode::WorldSpace) {
        // A null camera here tells SnapToPixel that world units are already pixels.
        const Camera* camera = root.m_renderMode == CanvasRenderMode::ScreenSpaceCamera ? root.m_camera.Get() : nullptr;
        m_snap = PixelSnap{root.GetTransform().LocalToWorld(), worldToRoot, camera};
    }
    // Must come before the graphics are added, since AddGraphic cuts them with these triangles.
    BuildMaskShapes(worldToRoot);
    for (const Entry& e : m_entries)
        AddGraphic(*e.m_graphic, worldToRoot * e.m_graphic->GetTransform().LocalToWorld(), e.m_fAlpha, e.m_clip,
                   e.m_nMask);
    m_stats.m_nGraphics = m_entries.size();
    m_stats.m_nBatches = m_batches.size();

    std::vector<Vec3> positions(m_vertices.size());
    std::vector<Vec2> uvs(m_vertices.size());
    std::vector<Color32> colors(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        positions[i] = m_vertices[i].m_v3Position;
        uvs[i] = m_vertices[i].m_v2Uv;
        colors[i] = m_vertices[i].m_color;
    }
    m_mesh->Clear();
    m_mesh->SetVertices(std::move(positions));
    m_mesh->SetUVs(std::move(uvs));
    m_mesh->SetColors(std::move(colors));
    // Keeps one submesh even with no batches. Otherwise submesh i holds batch i, the pairing Draw
    // depends on.
    m_mesh->SetSubMeshCount(std::max<std::size_t>(1, m_batches.size()));
    for (std::size_t i = 0; i < m_batches.size(); ++i) m_mesh->SetIndices(m_batches[i].m_indices, i);
}

void Canvas::BuildMaskShapes(const Mat4& worldToRoot) {
    for (MaskShape& m : m_masks) {
        m.m_triangles.clear();
        m_graphicMesh.Clear();
        m.m_graphic->BuildMesh(m_graphicMesh);
        const Mat4 toCanvas = worldToRoot * m.m_graphic->GetTransform().LocalToWorld();
        const auto& verts = m_graphicMesh.Vertices();
        const auto& tris = m_graphicMesh.Indices();
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            std::array<Vec2, 3> tri;
            for (int k = 0; k < 3; ++k) tri[k] = Vec2(toCanvas * Vec4(verts[tris[t + std::size_t(k)]].m_v3Position, 1));
            // Twice the signed area. Clockwise triangles are flipped because InsideMasks and
            // AddGraphic both keep the left side of each edge, which is the inside only when the
            // order is counter-clockwise. For (0,0), (0,1), (1,0) the result is 0 * 0 - 1 * 1 =
            // -1, so the last two corners change places.
            const float area = Cross2(tri[1] - tri[0], tri[2] - tri[0]);
            if (area == 0) continue;  // covers nothing
            if (area < 0) std::swap(tri[1], tri[2]);
            m.m_triangles.push_back(tri);
        }
    }
}

// The point must lie in at least one triangle of every mask along the parent chain; edges count as
// inside. An index of -1 is true at once, and a mask without triangles contains nothing.
bool Canvas::InsideMasks(int mask, Vec2 p) const {
    for (; mask >= 0; mask = m_masks[std::size_t(mask)].m_nParent) {
        const auto& tris = m_masks[std::size_t(mask)].m_triangles;
        if (std::none_of(tris.begin(), tris.end(), [&](const std::array<Vec2, 3>& t) {
                return Cross2(t[1] - t[0], p - t[0]) >= 0 && Cross2(t[2] - t[1], p - t[1]) >= 0 &&
                       Cross2(t[0] - t[2], p - t[2]) >= 0;
            }))
            return false;
    }
    return true;
}

void Canvas::AddGraphic(Graphic& graphic, const Mat4& toCanvas, float alpha, const std::optional<Vec4>& clip,
                        int mask) {
    m_graphicMesh.Clear();
    graphic.BuildMesh(m_graphicMesh);
    if (m_graphicMesh.Indices().empty()) return;
    auto& verts = m_graphicMesh.Vertices();
    for (auto& v : verts) {
        v.m_v3Position = Vec3(toCanvas * Vec4(v.m_v3Position, 1));
        if (m_snap) v.m_v3Position = SnapToPixel(v.m_v3Position);
        v.m_color.a = static_cast<std::uint8_t>(std::lround(float(v.m_color.a) * alpha));
    }
    // Triangles become batch indices, clipped to the mask rectangle when there is one.
    std::vector<std::uint32_t> indices;
    Vec4 bounds{1e30f, 1e30f, -1e30f, -1e30f};
    auto emit = [&](const UIVertex& v) {
        bounds = {std::min(bounds.x, v.m_v3Position.x), std::min(bounds.y, v.m_v3Position.y),
                  std::max(bounds.z, v.m_v3Position.x), std::max(bounds.w, v.m_v3Position.y)};
        m_vertices.push_back(v);
        return static_cast<std::uint32_t>(m_vertices.size() - 1);
    };
    const auto& tris = m_graphicMesh.Indices();
    // Uncut graphics keep their shared vertices, and their indices only move up by the vertices
    // already there: with 8 in the list, 0, 1, 2 become 8, 9, 10. Cut triangles below each emit
    // vertices of their own.
    if (!clip && mask < 0) {
        const auto base = static_cast<std::uint32_t>(m_vertices.size());
        for (const auto& v : verts) emit(v);
        for (auto i : tris) indices.push_back(base + i);
    } else {
        std::vector<UIVertex> poly, tmp;
        std::vector<std::vector<UIVertex>> pieces, cut;
        const auto emitPolygon = [&](const std::vector<UIVertex>& p) {
            if (p.size() < 3) return;
            const auto first = emit(p[0]);
            auto prev = emit(p[1]);
            // A fan around the first vertex: five vertices give (0,1,2), (0,2,3) and (0,3,4). This
            // works because a triangle cut by straight lines stays convex.
            for (std::size_t i = 2; i < p.size(); ++i) {
                const auto next = emit(p[i]);
                indices.insert(indices.end(), {first, prev, next});
                prev = next;
            }
        };
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            poly = {verts[tris[t]], verts[tris[t + 1]], verts[tris[t + 2]]};
            if (clip) {
                // ClipEdge keeps values up to a limit, so the lower bounds are tested negated: x
                // >= clip.x becomes -x <= -clip.x.
                ClipEdge(
                    poly, tmp, [](const UIVertex& v) { return -v.m_v3Position.x; }, -clip->x);
                ClipEdge(
                    poly, tmp, [](const UIVertex& v) { return v.m_v3Position.x; }, clip->z);
                ClipEdge(
                    poly, tmp, [](const UIVertex& v) { return -v.m_v3Position.y; }, -clip->y);
                ClipEdge(
                    poly, tmp, [](const UIVertex& v) { return v.m_v3Position.y; }, clip->w);
            }
            if (poly.size() < 3) continue;
            if (mask < 0) {
                emitPolygon(poly);
                continue;
            }
            // A shape mask is a set of triangles: each piece is cut by every triangle of every mask around it.
            pieces.assign(1, poly);
            // A piece must survive each mask in the chain, so the results of one mask are the
            // input of the next. Under two nested masks of two triangles each, one triangle can
            // end as up to four pieces.
            for (int m = mask; m >= 0 && !pieces.empty(); m = m_masks[std::size_t(m)].m_nParent) {
                cut.clear();
                for (const auto& piece : pieces)
                    for (const auto& tri : m_masks[std::size_t(m)].m_triangles) {
                        std::vector<UIVertex> part = piece;
                        for (int e = 0; e < 3 && part.size() >= 3; ++e) {
                            // Negating the cross product keeps the left side of edge a to b. The
                            // value is not a distance, but it changes linearly along an edge,
                            // which is all ClipEdge needs to find the crossing point.
                            const Vec2 a = tri[std::size_t(e)], b = tri[std::size_t(e + 1) % 3];
                            ClipEdge(
                                part, tmp,
                                [a, b](const UIVertex& v) { return -Cross2(b - a, Vec2(v.m_v3Position) - a); }, 0.0f);
                        }
                        if (part.size() >= 3) cut.push_back(std::move(part));
                    }
                pieces.swap(cut);
            }
            for (const auto& piece : pieces) emitPolygon(piece);
        }
        // Everything was cut away. No vertices were emitted either, since emitPolygon adds them
        // only for whole polygons.
        if (indices.empty()) return;
    }
    Texture* texture = graphic.MainTexture();
    Material* material = graphic.GetMaterial();
    // Join the newest batch of the same texture and material that nothing drawn since overlaps.
    Batch* target = nullptr;
    // Joining an older batch draws the graphic earlier, so the search must stop at a batch it
    // overlaps, or it would slip beneath it. For an icon, a text and a second icon with the same
    // texture and material, the second icon joins the first when it is clear of the text, giving
    // two batches instead of three.
    for (auto it = m_batches.rbegin(); it != m_batches.rend(); ++it) {
        if (it->m_texture == texture && it->m_material == material) {
            target = &*it;
            break;
        }
        // The union of a batch's rectangles is only a quick test; the rectangles themselves decide.
        if (Overlaps(it->m_v4Bounds, bounds) &&
            std::any_of(it->m_rects.begin(), it->m_rects.end(), [&](const Vec4& r) { return Overlaps(r, bounds); }))
            break;
    }
    if (!target) {
        m_batches.push_back({texture, material, bounds, {}, {}});
        target = &m_batches.back();
    } else {
        target->m_v4Bounds = {std::min(target->m_v4Bounds.x, bounds.x), std::min(target->m_v4Bounds.y, bounds.y),
                              std::max(target->m_v4Bounds.z, bounds.z), std::max(target->m_v4Bounds.w, bounds.w)};
    }
    target->m_indices.insert(target->m_indices.end(), indices.begin(), indices.end());
    // Each graphic's own rectangle is kept, so a gap inside the batch's bounds does not count as
    // covered.
    target->m_rects.push_back(bounds);
}

Vec3 Canvas::SnapToPixel(const Vec3& rootPoint) const {
    // Goes from root to world to screen, rounds there, and comes back the same way, so 10.4 pixels
    // becomes 10 whatever the canvas scale. The original z is returned, leaving depth untouched by
    // the round trip.
    const Vec3 world = Vec3(m_snap->m_rootToWorld * Vec4(rootPoint, 1));
    Vec3 screen = m_snap->m_camera ? m_snap->m_camera->WorldToScreenPoint(world) : world;
    screen.x = std::round(screen.x);
    screen.y = std::round(screen.y);
    const Vec3 back = m_snap->m_camera ? m_snap->m_camera->ScreenToWorldPoint(screen) : screen;
    const Vec3 snapped = Vec3(m_snap->m_worldToRoot * Vec4(back, 1));
    return {snapped.x, snapped.y, rootPoint.z};
}

bool Canvas::IsDrawn() const { return IsActiveAndEnabled() && !m_batches.empty(); }

int Canvas::DrawLayer() const { return GetGameObject().Layer(); }

bool Canvas::IgnoresCullingMask() const {
    // An overlay (or a camera canvas without its camera) is drawn over the screen by the last camera, whatever
    // that camera is set to see.
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    return root.m_renderMode == CanvasRenderMode::ScreenSpaceOverlay ||
           (root.m_renderMode == CanvasRenderMode::ScreenSpaceCamera && !root.m_camera);
}

void Canvas::PrepareDraw(const DrawContext& ctx) {
    Canvas& root = RootCanvas();
    switch (root.m_renderMode) {
        case CanvasRenderMode::WorldSpace:
            m_bDrawForCamera = true;
            return;
        case CanvasRenderMode::ScreenSpaceCamera:
            if (root.m_camera) {
                m_bDrawForCamera = ctx.m_camera == root.m_camera.Get();
                return;
            }
            [[fallthrough]];
        case CanvasRenderMode::ScreenSpaceOverlay: {
            // Overlays draw over everything: with the last camera that draws to the screen.
            Camera* last = nullptr;
            // Cameras that draw into a texture or only on demand do not count. With equal depths
            // the later one in the list wins: depths 0, 2, 2 select the third.
            for (Camera* c : Camera::AllCameras())
                if (!c->TargetTexture() && !c->RenderOnDemand() && (!last || c->Depth() >= last->Depth())) last = c;
            m_bDrawForCamera = ctx.m_camera == last;
            return;
        }
    }
}

int Canvas::PartQueue(int /*part*/) const { return m_bDrawForCamera ? 3000 : -1; }

void Canvas::Draw(const DrawContext& ctx, int /*part*/) {
    Canvas& root = RootCanvas();
    // Nested canvases use the root's matrix as well, because their vertices were stored in the
    // root's space.
    const Mat4 toWorld = root.GetTransform().LocalToWorld();
    const bool overlay = root.m_renderMode == CanvasRenderMode::ScreenSpaceOverlay ||
                         (root.m_renderMode == CanvasRenderMode::ScreenSpaceCamera && !root.m_camera);
    // Maps one unit to one pixel of the target, matching where PlaceRoot puts an overlay. The
    // minimum of 1 keeps the projection from dividing by a zero width or height.
    const Mat4 pixels = glm::ortho(0.0f, float(std::max(1, ctx.m_nPixelWidth)), 0.0f,
                                   float(std::max(1, ctx.m_nPixelHeight)), -OVERLAY_DEPTH, OVERLAY_DEPTH);
    for (std::size_t i = 0; i < m_batches.size(); ++i) {
        m_block->SetTexture("_MainTex", m_batches[i].m_texture);
        ctx.DrawMesh(*m_mesh, i, *m_batches[i].m_material, toWorld, m_block.get(), overlay ? &pixels : nullptr);
    }
}

QEV_REGISTER_COMPONENT(Canvas)
QEV_REGISTER_COMPONENT(RectTransform)
QEV_REGISTER_COMPONENT(CanvasGroup)
QEV_REGISTER_COMPONENT(RectMask)
QEV_REGISTER_COMPONENT(Mask)

}  // namespace Korvane::Engine
