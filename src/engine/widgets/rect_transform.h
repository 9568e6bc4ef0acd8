// The rectangle of a UI object, placed in its parent's rectangle by anchors and a pivot. Anchors are fractions of
// the parent's rectangle (min and max corners); the pivot is the fraction of this rectangle that sits at the
// anchored position. With both anchors equal the size is sizeDelta; with them apart, sizeDelta is added to the
// stretch between them. The component writes the object's local x and y (its z, rotation and scale stay free),
// so the ordinary transform carries UI objects through full 3D rotation.
#pragma once

#include <optional>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return m_v2AnchorMin; }
    Vec2 AnchorMax() const { return m_v2AnchorMax; }
    Vec2 Pivot() const { return m_v2Pivot; }
    /// The pivot's offset from the anchors' reference point (the anchors lerped by the pivot).
    Vec2 AnchoredPosition() const { return m_v2AnchoredPosition; }
    Vec2 SizeDelta() const { return m_v2SizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    /// Sets the size along an axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Fills the parent exactly.
    void Stretch();

    /// The rectangle in local space: its x, y is the bottom-left corner relative to the pivot.
    Rect LocalRect() const;
    Vec2 Size() const { return {LocalRect().w, LocalRect().h}; }
    /// The four corners in world space: bottom left, top left, top right, bottom right.
    void WorldCorners(Vec3 out[4]) const;
    /// The centre in world space.
    Vec3 WorldCenter() const;

    /// Recomputes the local rectangle from the parent's and writes the local position; called by the canvas before
    /// drawing and hit testing, parents first.
    void ApplyLayout();
    /// The same, given the parent's rectangle (a canvas walking its tree passes it down); returns this rectangle.
    Rect ApplyLayout(const Rect& parent);
    /// Bumped by every change that moves or resizes this rectangle.
    std::uint64_t LayoutVersion() const { return m_nLayoutVersion; }

    /// The nearest canvas at or above this object.
    Canvas* FindCanvas() const;

    static void DescribeFields(FieldList<RectTransform>& f);

protected:
    void Awake() override;
    void OnTransformParentChanged() override { Touch(); }

private:
    void Touch();
    Rect ParentRect() const;
    Rect RectIn(const Rect& parent) const;

    Vec2 m_v2AnchorMin{0.5f, 0.5f};
    Vec2 m_v2AnchorMax{0.5f, 0.5f};
    Vec2 m_v2Pivot{0.5f, 0.5f};
    Vec2 m_v2AnchoredPosition{0, 0};
    Vec2 m_v2SizeDelta{100, 100};
    std::uint64_t m_nLayoutVersion = 1;
    std::optional<Rect> m_overrideParent;  // set by a canvas for its root rectangle

    friend class Canvas;
};

namespace RectUtility {
/// Where a screen point falls on the rectangle's plane, in its local space; none when the ray misses the plane
/// (the rectangle seen edge on) or no camera is given for a canvas that needs one.
std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
/// Whether a screen point falls inside the rectangle.
bool ContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
/// A world point as seen on the screen through camera (null: the screen's own pixels, for overlay canvases).
Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);
}  // namespace RectUtility

}  // namespace Korvane::Engine
