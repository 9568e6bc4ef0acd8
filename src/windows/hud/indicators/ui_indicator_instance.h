// The class-wide instance that each combat indicator of the HUD keeps: the battle and mission logics reach the
// indicator through it, and find it null while no HUD holds one.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Korvane::Qev::UIStructure {

/// Base of an indicator T: Instance is T from its creation to its destruction.
template <class T>
class UIIndicatorInstance : public Engine::Component {
public:
    static T* Instance() { return s_this.Get(); }

protected:
    void Awake() override { s_this = static_cast<T*>(this); }
    void OnDestroy() override {
        if (s_this.Get() == static_cast<T*>(this)) s_this = nullptr;
    }

private:
    inline static Engine::Ref<T> s_this;
};

}  // namespace Korvane::Qev::UIStructure
