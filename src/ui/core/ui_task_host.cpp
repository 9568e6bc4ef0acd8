/*
 * Keeps the shared task host and UI cameras alive across scene changes and hands those cameras to
 * window canvases. The camera components publish their camera through a class-wide reference,
 * which SetCamera reads at the moment it is called, so canvases already set up are not updated
 * when the reference changes later. The splash is the exception: it is not kept, and Hide removes
 * it together with its camera.
 */
#include "ui/core/ui_task_host.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::UIStructure {

void UITaskHost::Awake() {
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    m_Instance = this;
}

void UITaskHost::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void UITaskHost::Restart() {
    auto& go = GetGameObject();
    go.SetActive(false);
    go.SetActive(true);
}

QEV_REGISTER_COMPONENT(UITaskHost)

void UICamera::Awake() {
    m_Cam = GetComponent<Engine::Camera>();
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    thisTrans = &GetTransform();
}

void UICamera::OnDestroy() {
    // Gives up the shared slot only if it holds this object's own camera, so another UI camera
    // stored since then stays in place.
    if (m_Cam.Get() == GetComponent<Engine::Camera>()) m_Cam.Reset();
}

QEV_REGISTER_COMPONENT(UICamera)

void UITipsCamera::Awake() { Engine::GameObject::DontDestroyOnLoad(GetGameObject()); }

void UITipsCamera::Update() {
    // An occupied slot is left alone; an empty one is filled on the next update.
    if (!m_Cam) m_Cam = GetComponent<Engine::Camera>();
}

void UITipsCamera::OnDestroy() {
    if (m_Cam.Get() == GetComponent<Engine::Camera>()) m_Cam.Reset();
}

QEV_REGISTER_COMPONENT(UITipsCamera)

void AssignUICamera(Engine::Canvas& canvas, Engine::Camera* camera) {
    canvas.SetWorldCamera(camera);
    canvas.SetPixelPerfect(true);
    canvas.SetPlaneDistance(1);
}

void SetUITipsCamera::SetCamera() {
    // The argument true includes inactive canvases, so panels that open later have their camera
    // too.
    for (Engine::Canvas* canvas : GetGameObject().GetComponentsInChildren<Engine::Canvas>(true)) {
        const bool tips = std::any_of(m_TipsCanvasList.begin(), m_TipsCanvasList.end(),
                                      [canvas](const Engine::Ref<Engine::Canvas>& c) { return c.Get() == canvas; });
        AssignUICamera(*canvas, tips ? UITipsCamera::Cam() : UICamera::Cam());
    }
}

void SetUITipsCamera::DescribeFields(Engine::FieldList<SetUITipsCamera>& f) {
    f.Add("m_TipsCanvasList", &SetUITipsCamera::m_TipsCanvasList);
}

QEV_REGISTER_COMPONENT(SetUITipsCamera)

void UISplash::Awake() { s_Instance = this; }

void UISplash::Hide() {
    UISplash* splash = s_Instance.Get();
    if (!splash) return;
    // Read before the splash object is destroyed, since the reference is a member of the splash.
    Engine::Camera* cam = splash->camera.Get();
    Engine::GameObject::Destroy(splash->GetGameObject());
    if (cam) Engine::GameObject::Destroy(cam->GetGameObject());
}

void UISplash::DescribeFields(Engine::FieldList<UISplash>& f) { f.Add("camera", &UISplash::camera); }

QEV_REGISTER_COMPONENT(UISplash)

}  // namespace Korvane::Qev::UIStructure
