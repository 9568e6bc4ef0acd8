// Evaluates the clip players (Animation) and state animators (Animator) once a frame, after Update and the
// tasks, in the order they were enabled. The runtime owns it; components enter it on OnEnable and leave on
// OnDisable.
#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

class Animation;
class Animator;

class AnimationSystem : public EngineSystem {
public:
    void OnAnimate(float dt) override;

    void Add(Animation& animation);
    void Remove(const Animation& animation);
    void Add(Animator& animator);
    void Remove(const Animator& animator);

private:
    template <class T>
    static void Run(std::vector<Ref<T>>& list, float dt);

    std::vector<Ref<Animation>> m_animations;
    std::vector<Ref<Animator>> m_animators;
};

}  // namespace Korvane::Engine
