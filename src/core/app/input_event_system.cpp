#include "core/app/input_event_system.h"

namespace Korvane::Qev::Common {

void InputEventSystem::Awake() {
    m_Instance = Engine::Ref<InputEventSystem>(this);
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // PENDING: EventSystem (found on this object as m_EventSystem)
}

void InputEventSystem::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void InputEventSystem::SetSelectedObject(Engine::GameObject& /*target*/) {
    if (!m_Instance) return;
    // PENDING: EventSystem::SetSelectedGameObject
}

QEV_REGISTER_COMPONENT(InputEventSystem)

}  // namespace Korvane::Qev::Common
