/*
 * Draws a dark mask with a rectangular hole over a target control and lets pointer hits through
 * that hole. Update measures the target in the mask's local space each frame and asks for a new
 * mesh only when its box has changed. PopulateMesh builds four bands around the stored box, while
 * IsHit measures the target again for itself.
 */
#include "windows/guide/guide_highlight_mask.h"

#include <algorithm>
#include <optional>

#include "engine/scene/transform.h"

namespace Korvane::Qev::UIStructure {

namespace {

struct Box {
    Engine::Vec2 m_min;
    Engine::Vec2 m_max;
};

/// The target's rectangle in the mask's local space (the target may sit anywhere in the tree, anchored to any edge).
std::optional<Box> TargetBox(const Engine::RectTransform* arrow, const Engine::Transform& mask) {
    if (!arrow) return std::nullopt;
    Engine::Vec3 corners[4];
    arrow->WorldCorners(corners);
    // The limits start inverted, so the first corner replaces them all. A rotated target gets the
    // upright box that encloses it.
    Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Engine::Vec3& corner : corners) {
        const Engine::Vec3 local = mask.InverseTransformPoint(corner);
        box.m_min = {std::min(box.m_min.x, local.x), std::min(box.m_min.y, local.y)};
        box.m_max = {std::max(box.m_max.x, local.x), std::max(box.m_max.y, local.y)};
    }
    return box;
}

}  // namespace

void GuideHighlightMask::DescribeFields(Engine::FieldList<GuideHighlightMask>& f) {
    DescribeGraphicFields(f);
    f.Add("arrow", &GuideHighlightMask::m_arrow, Engine::Need::Required);
}

void GuideHighlightMask::Update() {
    const auto box = TargetBox(m_arrow.Get(), GetTransform());
    // Without a target the last measured hole stays in the mesh.
    if (!box) return;
    const Engine::Vec2 center = (box->m_min + box->m_max) * 0.5f;
    const Engine::Vec2 size = box->m_max - box->m_min;
    if (center == m_center && size == m_size) return;
    m_center = center;
    m_size = size;
    SetVerticesDirty();
}

void GuideHighlightMask::PopulateMesh(Engine::UIMesh& mesh) const {
    mesh.Clear();
    const Engine::Rect r = GetRect().LocalRect();
    const Engine::Vec2 outerMin{r.x, r.y};
    const Engine::Vec2 outerMax{r.x + r.w, r.y + r.h};
    // The hole, kept inside the mask so the four bands never fold over.
    const Engine::Vec2 holeMin = glm::clamp(m_center - m_size * 0.5f, outerMin, outerMax);
    const Engine::Vec2 holeMax = glm::clamp(m_center + m_size * 0.5f, outerMin, outerMax);
    const Engine::Color32 colour = Engine::Color32::From(m_color);
    const Engine::Vec2 uv{0, 0};
    // Bands without area are dropped, as when the hole touches an edge of the mask.
    const auto band = [&](Engine::Vec2 min, Engine::Vec2 max) {
        if (max.x > min.x && max.y > min.y) mesh.AddQuad(min, max, uv, uv, colour);
    };
    // For a mask from (-960, -540) to (960, 540) and a hole from (0, 0) to (200, 100), the lower
    // band ends at y = 0, the upper starts at y = 100, and the side bands fill only the rows from
    // 0 to 100, so none overlap.
    band(outerMin, {outerMax.x, holeMin.y});                // below the hole
    band({outerMin.x, holeMax.y}, outerMax);                // above it
    band({outerMin.x, holeMin.y}, {holeMin.x, holeMax.y});  // left of it
    band({holeMax.x, holeMin.y}, {outerMax.x, holeMax.y});  // right of it
}

bool GuideHighlightMask::IsHit(Engine::Vec2 local) const {
    // Points on the hole's border count as inside it. Without a target there is no hole, and the
    // base test decides for the whole mask.
    if (const auto box = TargetBox(m_arrow.Get(), GetTransform()))
        if (local.x >= box->m_min.x && local.x <= box->m_max.x && local.y >= box->m_min.y && local.y <= box->m_max.y)
            return false;
    return Graphic::IsHit(local);
}

QEV_REGISTER_COMPONENT(GuideHighlightMask)

}  // namespace Korvane::Qev::UIStructure
