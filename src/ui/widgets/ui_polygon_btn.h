// Irregular hit areas. UIPolygonBtn is a four-state button and ImageEx a clickable image; both take hits only
// inside the outline of the polygon collider on their object, by the even-odd rule. UICanvasHelper is the scene's
// canvas adapter: it picks the canvas's width/height match from the screen's aspect and turns screen points into
// canvas units measured from the screen centre. Each lives on its own interface object.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/events/callback.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/polygon_collider_2d.h"

namespace Korvane::Qev::UIStructure {

/// Whether the point lies inside the polygon by the even-odd rule; points and test point in the same space.
bool PolygonContains(std::span<const Engine::Vec2> points, Engine::Vec2 p);

}  // namespace Korvane::Qev::UIStructure

namespace Korvane::Qev::UIStructure::Grid {

class UIPolygonBtn : public Engine::Component, public Engine::UIEventHandler {
public:
    using ClickCallback = Common::Callback<Engine::PointerEventData&>;

    bool Enable() const { return m_isEnable; }
    /// Shows the normal picture (true) or the disabled one (false).
    void SetEnable(bool enable);
    void SetOnClickEvent(ClickCallback callback) { m_OnClickEvent = std::move(callback); }

    virtual bool IsRaycastLocationValid(Engine::Vec2 screenPoint, const Engine::Camera* eventCamera) const;
    virtual void OnPointerClick(Engine::PointerEventData& data);
    virtual void OnPointerEnter(Engine::PointerEventData& data);
    virtual void OnPointerExit(Engine::PointerEventData& data);
    virtual void OnPointerDown(Engine::PointerEventData& data);
    virtual void OnPointerUp(Engine::PointerEventData& data);
    static bool ContainsPoint(std::span<const Engine::Vec2> points, Engine::Vec2 p) {
        return PolygonContains(points, p);
    }

    Engine::UIEventMask HandledEvents() const override;
    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;

    static void DescribeFields(Engine::FieldList<UIPolygonBtn>& f);

    Engine::Ref<Engine::Image> m_Target;
    Engine::Ref<Engine::Sprite> m_picNormal, m_picHover, m_picPress, m_picDisable;
    Engine::Ref<Engine::RectTransform> m_RectTran;
    Engine::Ref<Engine::Canvas> m_Canvas;

protected:
    void Start() override;
    void OnEnable() override { SetEnable(true); }
    void OnDisable() override { SetEnable(false); }

private:
    void ShowPicture(Engine::Sprite* sprite);

    bool m_isHover = false;
    bool m_isEnable = true;
    Engine::Ref<Engine::PolygonCollider2D> polygonCollider;
    ClickCallback m_OnClickEvent;
};

}  // namespace Korvane::Qev::UIStructure::Grid

namespace Korvane::Qev::View::Map {

class UICanvasHelper : public Engine::Component {
public:
    static UICanvasHelper* Instance() { return s_Instance.Get(); }

    /// Screen pixels to canvas units from the screen centre, in place.
    void ScreenToUIPoint(Engine::Vec2& p) const { _SetPositionScale(p); }
    /// A world position as seen through camera (the main camera when none), in canvas units from the centre.
    Engine::Vec2 WorldToScreenPoint(const Engine::Camera* camera, const Engine::Vec3& position) const;
    void _SetUIMatch();
    void _SetSizeScale();
    void _SetPositionScale(Engine::Vec2& p) const;
    float MatchValue() const { return m_fMatchValue; }

    static void DescribeFields(Engine::FieldList<UICanvasHelper>& f);

    Engine::Ref<Engine::Canvas> UICanvasScaler;
    Engine::Ref<Engine::Camera> UICamera;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<UICanvasHelper> s_Instance;
    float m_fWidthScale = -1;
    float m_fHeightScale = -1;
    float m_fMatchValue = -1;
};

/// An image that raises a click event and, with a polygon collider beside it, takes hits only inside the outline.
class ImageEx : public Engine::Image, public Engine::UIEventHandler {
public:
    using PolygonClickedEvent = Common::Callback<ImageEx&>;

    PolygonClickedEvent& PointerClick() { return m_OnPointerClick; }
    bool IsRaycastLocationValid(Engine::Vec2 screenPoint, const Engine::Camera* eventCamera) const;
    static bool _Contains(std::span<const Engine::Vec2> points, Engine::Vec2 p) {
        return UIStructure::PolygonContains(points, p);
    }
    void OnPointerClick(Engine::PointerEventData& data);
    bool HasOutline() const { return m_Vertexs.has_value(); }

    Engine::UIEventMask HandledEvents() const override { return Engine::MaskOf(Engine::UIEvent::PointerClick); }
    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;

    static void DescribeFields(Engine::FieldList<ImageEx>& f) { DescribeImageFields(f); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::optional<std::vector<Engine::Vec2>> m_Vertexs;
    PolygonClickedEvent m_OnPointerClick;
};

}  // namespace Korvane::Qev::View::Map
