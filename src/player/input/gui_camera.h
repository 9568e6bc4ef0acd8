// The camera that draws the touch controls, apart from the interface camera so that the touch glue can switch
// the controls off while a full-screen window covers the world. One lives with the HUD's touch controls and keeps
// itself class-wide while it exists.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::Pivella {

class GuiCamera : public Engine::Component {
public:
    /// The camera of the live touch-control camera object, or null.
    static Engine::Camera* getCamera();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static GuiCamera* s_instance = nullptr;
    Engine::Ref<Engine::Camera> m_camera;
};

}  // namespace Korvane::Qev::Pivella
