// Animatable properties beyond the transform, by name: a widget's colour channel, its visibility. The toolkit
// that owns such a property registers a setter (and, to allow blending, a getter) at start-up; clips then drive
// it through a curve that names the property. The registry is process-wide and holds plain functions.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvane::Engine {

class GameObject;

class AnimatedProperty {
public:
    using Setter = std::function<void(GameObject& target, float value)>;
    using Getter = std::function<float(const GameObject& target)>;
    struct Binding {
        Setter m_set;
        Getter m_get;  // may be empty: the property is then set, never blended
    };

    /// Registers or replaces the property called name.
    static void Register(std::string name, Setter set, Getter get = {});
    static void Unregister(std::string_view name);
    /// The binding for name, or null when none is registered.
    static const Binding* Find(std::string_view name);
    /// Sets the property on target, blended with its current value by weight when it can be read.
    /// Returns false when no property has this name.
    static bool Apply(std::string_view name, GameObject& target, float value, float weight);
};

}  // namespace Korvane::Engine
