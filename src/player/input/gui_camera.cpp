/*
 * Publishes the latest awakened instance's camera class-wide; an instance being destroyed clears
 * the pointer only while it still holds it.
 */
#include "player/input/gui_camera.h"

namespace Korvane::Qev::Pivella {

Engine::Camera* GuiCamera::getCamera() { return s_instance ? s_instance->m_camera.Get() : nullptr; }

void GuiCamera::Awake() {
    m_camera = GetComponent<Engine::Camera>();
    s_instance = this;
}

void GuiCamera::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

QEV_REGISTER_COMPONENT(GuiCamera)

}  // namespace Korvane::Qev::Pivella
