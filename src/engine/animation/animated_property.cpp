/*
 * Keeps each property's setter and getter in one ordered map, which registration, removal, lookup
 * and application share.
 */
#include "engine/animation/animated_property.h"

#include <map>

namespace Korvane::Engine {

namespace {
// A function-local static is built on first use, so static initialisers elsewhere can register
// properties before main runs. std::less<> lets find take a string_view directly.
std::map<std::string, AnimatedProperty::Binding, std::less<>>& Registry() {
    static std::map<std::string, AnimatedProperty::Binding, std::less<>> s_registry;
    return s_registry;
}
}  // namespace

void AnimatedProperty::Register(std::string name, Setter set, Getter get) {
    Registry()[std::move(name)] = Binding{std::move(set), std::move(get)};
}

void AnimatedProperty::Unregister(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) registry.erase(it);
}

const AnimatedProperty::Binding* AnimatedProperty::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

bool AnimatedProperty::Apply(std::string_view name, GameObject& target, float value, float weight) {
    const Binding* binding = Find(name);
    if (!binding || !binding->m_set) return false;
    if (weight < 1.0f && binding->m_get) {
        const float current = binding->m_get(target);
        // With current 0.2, value 1 and weight 0.25 this gives 0.4. From weight 1 upwards the
        // getter is not called.
        value = current + (value - current) * weight;
    }
    binding->m_set(target, value);
    return true;
}

}  // namespace Korvane::Engine
