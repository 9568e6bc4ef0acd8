/*
 * Turns the key lists set in the scene into an animation when the object awakes. Awake passes each
 * list that has keys through EvenCurve, puts the curves into one clip, and hands the animator a
 * controller with that clip as its single state. The state's name is STATE, by which the
 * rising-star pop-up replays it.
 */
#include "windows/prompts/ui_tween_clip.h"

#include <memory>

#include "core/log/debug_ex.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::UIStructure {

namespace {

/// The keys spread evenly over the clip; a single key holds for the whole length.
Engine::AnimationCurve EvenCurve(const std::vector<float>& values, float length) {
    // The list must not be empty, which Awake checks before each call.
    std::vector<Engine::Keyframe> keys;
    // Handled apart because the spacing below divides by the number of gaps, which is 0 for one
    // key.
    if (values.size() == 1) return Engine::AnimationCurve({{0, values[0]}, {length, values[0]}});
    // Three keys over 0.6 seconds are 0.3 apart, at 0, 0.3 and 0.6.
    const float step = length / static_cast<float>(values.size() - 1);
    for (std::size_t i = 0; i < values.size(); ++i) keys.push_back({step * static_cast<float>(i), values[i]});
    return Engine::AnimationCurve(std::move(keys));
}

}  // namespace

void UITweenClip::DescribeFields(Engine::FieldList<UITweenClip>& f) {
    f.Add("m_Path", &UITweenClip::m_Path)
        .Add("m_Length", &UITweenClip::m_Length)
        .Add("m_Loop", &UITweenClip::m_Loop)
        .Add("m_ScaleZ", &UITweenClip::m_ScaleZ)
        .Add("m_ScaleKeys", &UITweenClip::m_ScaleKeys)
        .Add("m_TurnKeys", &UITweenClip::m_TurnKeys)
        .Add("m_AlphaKeys", &UITweenClip::m_AlphaKeys);
}

void UITweenClip::Awake() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) {
        Common::DebugEx::LogError("UITweenClip Awake, Animator can not be null. " + GetGameObject().Name());
        return;
    }
    using Engine::ClipProperty;
    auto clip = std::make_unique<Engine::AnimationClip>();
    clip->SetLength(m_Length);
    clip->SetWrapMode(m_Loop ? Engine::WrapMode::Loop : Engine::WrapMode::ClampForever);
    // An empty list adds no curve, so the clip leaves that property alone.
    if (!m_ScaleKeys.empty()) {
        const Engine::AnimationCurve scale = EvenCurve(m_ScaleKeys, m_Length);
        clip->SetCurve(m_Path, ClipProperty::ScaleX, scale);
        clip->SetCurve(m_Path, ClipProperty::ScaleY, scale);
        if (m_ScaleZ) clip->SetCurve(m_Path, ClipProperty::ScaleZ, scale);
    }
    if (!m_TurnKeys.empty()) clip->SetCurve(m_Path, ClipProperty::EulerY, EvenCurve(m_TurnKeys, m_Length));
    // Addressed by name because alpha belongs to the canvas group, not to the transform.
    if (!m_AlphaKeys.empty()) clip->SetNamedCurve(m_Path, "CanvasGroup.alpha", EvenCurve(m_AlphaKeys, m_Length));
    auto controller = std::make_unique<Engine::AnimatorController>();
    controller->AddState(std::string(STATE), std::move(clip));
    // Handed over last, when the state and its clip are complete; ownership passes to the
    // animator.
    animator->SetController(std::move(controller));
}

QEV_REGISTER_COMPONENT(UITweenClip)

}  // namespace Korvane::Qev::UIStructure
