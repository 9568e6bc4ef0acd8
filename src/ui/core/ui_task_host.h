// The small persistent pieces of the UI scene: the host of window tasks, the camera that draws every window
// canvas, the tips-layer camera, the per-window assignment of those cameras, and the splash shown until start-up
// ends. Each keeps its instance class-wide, so any code can reach it. Main thread only.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"

namespace Korvane::Qev::UIStructure {

/// Window and overlay tasks run here, apart from the main task host, so that restarting this object stops them
/// all at once.
class UITaskHost : public Engine::Component {
public:
    static UITaskHost* Instance() { return m_Instance.Get(); }
    /// Deactivates and reactivates the host's object, stopping every task on it; the host stays usable.
    void Restart();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<UITaskHost> m_Instance;
};

class UICamera : public Engine::Component {
public:
    static Engine::Camera* Cam() { return m_Cam.Get(); }
    Engine::Transform* thisTrans = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<Engine::Camera> m_Cam;
};

class UITipsCamera : public Engine::Component {
public:
    static Engine::Camera* Cam() { return m_Cam.Get(); }

protected:
    void Awake() override;
    /// The first frame after creation finds the camera.
    void Update() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<Engine::Camera> m_Cam;
};

/// On a window whose canvases belong partly on the tips layer: the listed canvases get the tips camera, the rest
/// the UI camera.
class SetUITipsCamera : public Engine::Component {
public:
    void SetCamera();
    static void DescribeFields(Engine::FieldList<SetUITipsCamera>& f);

    std::vector<Engine::Ref<Engine::Canvas>> m_TipsCanvasList;
};

/// Gives canvas the camera, pixel-perfect, at plane distance 1: how every window canvas is set up.
void AssignUICamera(Engine::Canvas& canvas, Engine::Camera* camera);

class UISplash : public Engine::Component {
public:
    static UISplash* Instance() { return s_Instance.Get(); }
    /// Destroys the splash object, then the object of its camera.
    static void Hide();
    static void DescribeFields(Engine::FieldList<UISplash>& f);

    /// The splash camera, a separate object set in the scene.
    Engine::Ref<Engine::Camera> camera;

protected:
    void Awake() override;

private:
    inline static Engine::Ref<UISplash> s_Instance;
};

}  // namespace Korvane::Qev::UIStructure
