/*
 * Limits pointer hits to polygon outlines and switches a button's pictures with the pointer's
 * state. Both clickable widgets install a hit filter in Start that gets a point local to the
 * graphic, turns it back into a screen point and tests it with PolygonContains. They differ in the
 * space of that test: the button converts into the local space of m_RectTran, while ImageEx takes
 * the offset from its own position in canvas units. ImageEx gets those units from the one shared
 * UICanvasHelper instance, whose Awake stores the match and scales they depend on.
 */
#include "ui/widgets/ui_polygon_btn.h"

#include "engine/platform/window.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::UIStructure {

// Casts a ray from p towards larger x and flips the answer at each edge it crosses. For the square
// (0,0) (4,0) (4,4) (0,4) and p (1,1), only the edge at x = 4 lies to the right, so one flip gives
// true. An empty outline gives false.
bool PolygonContains(std::span<const Engine::Vec2> points, Engine::Vec2 p) {
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Engine::Vec2 a = points[k], b = points[(k + 1) % n];
        // The two y tests must come first: they reject horizontal edges, for which the division
        // would be by zero. Using > for both ends counts a corner shared by two edges on one side
        // only, so a ray through it does not flip twice by mistake.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

namespace {
/// The screen point a local point of a graphic stands for, as its canvas sees it.
Engine::Vec2 ScreenPointOf(const Engine::Graphic& graphic, Engine::Vec2 local) {
    Engine::Canvas* canvas = graphic.GetRect().FindCanvas();
    const Engine::Camera* camera = canvas ? canvas->RootCanvas().EventCamera() : nullptr;
    return Engine::RectUtility::WorldToScreenPoint(camera,
                                                   graphic.GetTransform().TransformPoint({local.x, local.y, 0}));
}
}  // namespace

}  // namespace Korvane::Qev::UIStructure

namespace Korvane::Qev::UIStructure::Grid {

using Engine::UIEvent;

void UIPolygonBtn::DescribeFields(Engine::FieldList<UIPolygonBtn>& f) {
    f.Add("m_Target", &UIPolygonBtn::m_Target)
        .Add("m_picNormal", &UIPolygonBtn::m_picNormal)
        .Add("m_picHover", &UIPolygonBtn::m_picHover)
        .Add("m_picPress", &UIPolygonBtn::m_picPress)
        .Add("m_picDisable", &UIPolygonBtn::m_picDisable)
        .Add("m_RectTran", &UIPolygonBtn::m_RectTran)
        .Add("m_Canvas", &UIPolygonBtn::m_Canvas);
}

void UIPolygonBtn::Start() {
    polygonCollider = GetComponent<Engine::PolygonCollider2D>();
    ShowPicture(m_picNormal.Get());
    // The button's own graphic asks the outline whether a point inside its rectangle is a hit.
    if (auto* graphic = GetComponent<Engine::Graphic>())
        graphic->SetHitFilter([this, graphic](Engine::Vec2 local) {
            // The filter goes through screen space because the graphic and m_RectTran may be
            // different rectangles with different origins.
            return IsRaycastLocationValid(ScreenPointOf(*graphic, local), nullptr);
        });
}

void UIPolygonBtn::ShowPicture(Engine::Sprite* sprite) {
    if (m_Target) m_Target->SetSprite(sprite);
}

void UIPolygonBtn::SetEnable(bool enable) {
    m_isEnable = enable;
    ShowPicture(enable ? m_picNormal.Get() : m_picDisable.Get());
}

// A disabled button takes no hits at all, and neither does one without a rectangle or collider.
// This is the opposite of ImageEx, which falls back to its whole rectangle. The collider's points
// are compared as they are, so they must be in the local space of m_RectTran.
bool UIPolygonBtn::IsRaycastLocationValid(Engine::Vec2 screenPoint, const Engine::Camera*) const {
    if (!m_isEnable || !m_RectTran || !polygonCollider) return false;
    const Engine::Camera* camera = m_Canvas ? m_Canvas->WorldCamera() : nullptr;
    const auto local = Engine::RectUtility::ScreenPointToLocalPoint(*m_RectTran, screenPoint, camera);
    if (!local) return false;
    return ContainsPoint(polygonCollider->Points(), *local);
}

void UIPolygonBtn::OnPointerClick(Engine::PointerEventData& data) {
    if (m_isEnable) m_OnClickEvent(data);
}
void UIPolygonBtn::OnPointerEnter(Engine::PointerEventData&) {
    if (!m_isEnable) return;
    m_isHover = true;
    ShowPicture(m_picHover.Get());
}
void UIPolygonBtn::OnPointerExit(Engine::PointerEventData&) {
    if (!m_isEnable) return;
    m_isHover = false;
    ShowPicture(m_picNormal.Get());
}
void UIPolygonBtn::OnPointerDown(Engine::PointerEventData&) {
    if (m_isEnable) ShowPicture(m_picPress.Get());
}
void UIPolygonBtn::OnPointerUp(Engine::PointerEventData&) {
    // A pointer that left during the press has already cleared m_isHover, so releasing outside
    // shows the normal picture and releasing inside goes back to the hover one.
    if (m_isEnable) ShowPicture(m_isHover ? m_picHover.Get() : m_picNormal.Get());
}

// Must list the same kinds as the switch in OnUIEvent; a kind added to one needs adding to the
// other.
Engine::UIEventMask UIPolygonBtn::HandledEvents() const {
    return Engine::MaskOf(UIEvent::PointerClick) | Engine::MaskOf(UIEvent::PointerEnter) |
           Engine::MaskOf(UIEvent::PointerExit) | Engine::MaskOf(UIEvent::PointerDown) |
           Engine::MaskOf(UIEvent::PointerUp);
}

void UIPolygonBtn::OnUIEvent(UIEvent kind, Engine::PointerEventData& data) {
    switch (kind) {
        case UIEvent::PointerClick:
            OnPointerClick(data);
            break;
        case UIEvent::PointerEnter:
            OnPointerEnter(data);
            break;
        case UIEvent::PointerExit:
            OnPointerExit(data);
            break;
        case UIEvent::PointerDown:
            OnPointerDown(data);
            break;
        case UIEvent::PointerUp:
            OnPointerUp(data);
            break;
        default:
            break;
    }
}

QEV_REGISTER_COMPONENT(UIPolygonBtn)

}  // namespace Korvane::Qev::UIStructure::Grid

namespace Korvane::Qev::View::Map {

void UICanvasHelper::DescribeFields(Engine::FieldList<UICanvasHelper>& f) {
    f.Add("UICanvasScaler", &UICanvasHelper::UICanvasScaler).Add("UICamera", &UICanvasHelper::UICamera);
}

// Both steps are needed before any point is converted, since the match and the scales hold -1
// until then. They are stored, while _SetPositionScale reads the current screen size, so a change
// of resolution calls for running both again.
void UICanvasHelper::Awake() {
    s_Instance = this;
    _SetUIMatch();
    _SetSizeScale();
}

void UICanvasHelper::OnDestroy() {
    // A later helper may have taken over the instance in its own Awake; the check keeps this one
    // from clearing it.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

void UICanvasHelper::_SetUIMatch() {
    constexpr float WIDE = 1.5f, NARROW = 1.4f;
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    // 1 matches the height, 0 the width. 1920x1080 has aspect 1.78 and gives 1, 1024x768 has 1.33
    // and gives 0, and 1.5 exactly still falls in the middle band and gives 0.5.
    const float match = aspect > WIDE ? 1.0f : aspect < NARROW ? 0.0f : 0.5f;
    m_fMatchValue = match;
    if (UICanvasScaler) {
        UICanvasScaler->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
        UICanvasScaler->SetMatchWidthOrHeight(match);
    }
}

void UICanvasHelper::_SetSizeScale() {
    if (!UICanvasScaler) return;
    const Engine::Vec2 reference = UICanvasScaler->ReferenceResolution();
    m_fWidthScale = reference.x / static_cast<float>(Engine::Screen::Width());
    m_fHeightScale = reference.y / static_cast<float>(Engine::Screen::Height());
}

void UICanvasHelper::_SetPositionScale(Engine::Vec2& p) const {
    // Blends the two scales by the match value. With a 1280x720 reference, a 1920x1080 screen and
    // match 1, f is 720 / 1080, so the corner (1920,1080) becomes (640,360).
    const float f = (1 - m_fMatchValue) * m_fWidthScale + m_fMatchValue * m_fHeightScale;
    p.x = (p.x - static_cast<float>(Engine::Screen::Width()) * 0.5f) * f;
    p.y = (p.y - static_cast<float>(Engine::Screen::Height()) * 0.5f) * f;
}

Engine::Vec2 UICanvasHelper::WorldToScreenPoint(const Engine::Camera* camera, const Engine::Vec3& position) const {
    if (!camera) camera = Engine::Camera::Main();
    // Without any camera this stays pixel (0,0), which the scaling below turns into the corner of
    // the canvas, not its centre.
    Engine::Vec2 p{0, 0};
    if (camera) {
        const Engine::Vec3 s = camera->WorldToScreenPoint(position);
        p = {s.x, s.y};
    }
    _SetPositionScale(p);
    return p;
}

void ImageEx::Start() {
    Engine::Image::Start();
    if (auto* collider = GetComponent<Engine::PolygonCollider2D>()) {
        // Keeps its own copy of the points, so the hit test no longer needs the collider. Without
        // a collider m_Vertexs stays empty and the whole rectangle is clickable.
        m_Vertexs = collider->Points();
        collider->SetEnabled(false);  // it serves only as the outline
    }
    // The camera is stored on the shared helper, so each image that starts sets it for all of
    // them.
    if (UICanvasHelper* helper = UICanvasHelper::Instance()) helper->UICamera = UIStructure::UICamera::Cam();
    SetHitFilter([this](Engine::Vec2 local) {
        return IsRaycastLocationValid(UIStructure::ScreenPointOf(*this, local), nullptr);
    });
}

bool ImageEx::IsRaycastLocationValid(Engine::Vec2 screenPoint, const Engine::Camera*) const {
    const UICanvasHelper* helper = UICanvasHelper::Instance();
    if (!m_Vertexs || !helper) return true;  // the plain image's answer: inside its rectangle
    Engine::Vec2 p = screenPoint;
    helper->ScreenToUIPoint(p);
    const Engine::Vec2 c = helper->WorldToScreenPoint(helper->UICamera.Get(), GetTransform().Position());
    // Both points were shifted by the same half screen, so it cancels out and leaves the scaled
    // distance from the image's position. At a scale of 2/3, a point 150 pixels to the right is
    // tested as x = 100.
    return _Contains(*m_Vertexs, p - c);
}

void ImageEx::OnPointerClick(Engine::PointerEventData&) { m_OnPointerClick(*this); }

void ImageEx::OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) {
    if (kind == Engine::UIEvent::PointerClick) OnPointerClick(data);
}

void ImageEx::OnDestroy() {
    Engine::Image::OnDestroy();
    m_Vertexs.reset();
    m_OnPointerClick = {};
}

QEV_REGISTER_COMPONENT(UICanvasHelper)
QEV_REGISTER_COMPONENT(ImageEx)

}  // namespace Korvane::Qev::View::Map
