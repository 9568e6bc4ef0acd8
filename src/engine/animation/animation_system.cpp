/*
 * Keeps two lists of enabled components and advances them once per OnAnimate. Entries removed
 * while a list is being walked become null and are erased after the pass, which keeps the indices
 * in Run valid.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"

namespace Korvane::Engine {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, const T& item) {
    // Left as a null entry so that a removal during a pass does not shift the list; compacted after it.
    for (auto& ref : list)
        if (ref.Get() == &item) ref.Reset();
}
float DeltaFor(const Animation&, float dt) { return dt; }
// Animators on unscaled time ignore the dt they are handed.
float DeltaFor(const Animator& animator, float dt) {
    return animator.UsesUnscaledTime() ? Time::UnscaledDeltaTime() : dt;
}
}  // namespace

void AnimationSystem::Add(Animation& animation) { AddOnce(m_animations, animation); }
void AnimationSystem::Remove(const Animation& animation) { RemoveFrom(m_animations, animation); }
void AnimationSystem::Add(Animator& animator) { AddOnce(m_animators, animator); }
void AnimationSystem::Remove(const Animator& animator) { RemoveFrom(m_animators, animator); }

template <class T>
void AnimationSystem::Run(std::vector<Ref<T>>& list, float dt) {
    // Fixing the count makes components added during the pass wait for the next one. Indexing
    // stays valid if such an addition reallocates the list.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        T* item = list[i].Get();
        if (!item || !item->IsActiveAndEnabled()) continue;
        try {
            item->Advance(DeltaFor(*item, dt));
        } catch (const std::exception& e) {
            Log::Exception(item->GetGameObject().GetTransform().Path(), e.what());
        }
    }
    std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

void AnimationSystem::OnAnimate(float dt) {
    // Animators run second, so where both write the same value theirs remains.
    Run(m_animations, dt);
    Run(m_animators, dt);
}

}  // namespace Korvane::Engine
