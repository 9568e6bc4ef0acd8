// The interface's hold on input: the flag that hands touches and keys to the interface instead of the game,
// and the engine's UI event system on the same persistent object. Main thread only.
#pragma once

#include "engine/scene/component_type.h"

namespace Korvane::Engine {
class EventSystem;
}

namespace Korvane::Qev::Common {

class InputEventSystem : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<InputEventSystem>&) {}

    /// While set, every input query asked to respect it reports no input.
    static bool IsUIRaycast() { return m_IsUIRaycast; }
    static void SetUIRaycast(bool value) { m_IsUIRaycast = value; }
    /// Whether the component (and with it the UI event system) exists.
    static bool HasEventSys() { return static_cast<bool>(m_Instance); }
    /// The UI event system while the component exists, else null.
    static Engine::EventSystem* EventSys();
    /// Hands the UI event system's selection to target.
    static void SetSelectedObject(Engine::GameObject& target);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<InputEventSystem> m_Instance;
    inline static bool m_IsUIRaycast = false;
};

}  // namespace Korvane::Qev::Common
