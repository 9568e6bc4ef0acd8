#include "core/app/input_event_system.h"

#include "engine/widgets/event_system.h"

namespace Korvane::Qev::Common {

void InputEventSystem::Awake() {
    m_Instance = Engine::Ref<InputEventSystem>(this);
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // The UI event system is the runtime's own; making sure it exists is all this object has to do for it.
    Engine::EventSystem::Current();
}

void InputEventSystem::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

Engine::EventSystem* InputEventSystem::EventSys() { return m_Instance ? &Engine::EventSystem::Current() : nullptr; }

void InputEventSystem::SetSelectedObject(Engine::GameObject& target) {
    if (!m_Instance) return;
    Engine::EventSystem::Current().SetSelected(&target);
}

QEV_REGISTER_COMPONENT(InputEventSystem)

}  // namespace Korvane::Qev::Common
