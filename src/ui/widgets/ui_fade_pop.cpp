/*
 * Builds an animation clip from the two durations when the object awakes and hands it to the
 * animator as its default state, so the fade and the hiding need no per-frame code here.
 */
#include "ui/widgets/ui_fade_pop.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::UIStructure::Grid {

void UIFadeAwayPop::DescribeFields(Engine::FieldList<UIFadeAwayPop>& f) {
    f.Add("m_Hold", &UIFadeAwayPop::m_Hold).Add("m_Fade", &UIFadeAwayPop::m_Fade);
}

void UIFadeAwayPop::Awake() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) animator = &GetGameObject().AddComponent<Engine::Animator>();
    // Negative durations count as 0, which keeps the key times from running backwards.
    const float hold = std::max(m_Hold, 0.0f);
    const float length = hold + std::max(m_Fade, 0.0f);
    auto clip = std::make_unique<Engine::AnimationClip>();
    clip->SetLength(length);
    clip->SetWrapMode(Engine::WrapMode::Once);
    // With the default 1.5 and 0.5 seconds the alpha is 1 at 0 and at 1.5, then falls to 0 at 2.
    // Without the middle key it would start to fade at once.
    clip->SetNamedCurve("", "CanvasGroup.alpha", Engine::AnimationCurve({{0, 1}, {hold, 1}, {length, 0}}));
    // Shown until the fade has run out: the first key holds its value up to the last.
    clip->SetNamedCurve("", "GameObject.active", Engine::AnimationCurve({{0, 1, 0, INFINITY}, {length, 0}}));
    auto controller = std::make_unique<Engine::AnimatorController>();
    controller->AddState("Show", std::move(clip));
    controller->SetDefaultState("Show");
    animator->SetController(std::move(controller));
}

QEV_REGISTER_COMPONENT(UIFadeAwayPop)

}  // namespace Korvane::Qev::UIStructure::Grid
