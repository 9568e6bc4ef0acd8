/*
 * Produces the shake value, steps the timed rotation and forwards calls to an animation component.
 * A shake moves nothing itself: starting one picks a curve, fixed steps sample it into a z value,
 * and callers read that through the static CurShakeZ. The rotation keeps its own current angles,
 * interpolates them in OnUpdate and writes them to the transform, so a new tween starts where the
 * last one ended. The animation wrapper fetches its component through a reference on each call,
 * since the component may be gone by then.
 */
#include "core/effects/camera_effects.h"

#include <algorithm>
#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/transform.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"

namespace Korvane::Qev::Common {

namespace {
constexpr float HALF_TURN = 180;
constexpr float TURN = 360;

/// Keys with flat tangents, so the curve eases into and out of each.
Engine::AnimationCurve FlatCurve(std::initializer_list<std::pair<float, float>> keys) {
    // A keyframe takes time, value and two tangents; with both tangents zero, two neighbouring
    // keys of equal value give a level stretch between them.
    std::vector<Engine::Keyframe> frames;
    for (const auto& [time, value] : keys) frames.push_back({time, value, 0, 0});
    return Engine::AnimationCurve(std::move(frames));
}
}  // namespace

void CameraShake::Awake() {
    // The value stays 0 for the first 0.45 s, peaks at 0.07 and is back at 0 by 0.83 s. The
    // third-person curve differs only in its peak, at 0.65 s instead of 0.62 s.
    m_FpsCurve = FlatCurve({{0, 0}, {0.45f, 0}, {0.62f, 0.07f}, {0.83f, 0}});
    m_TpsCurve = FlatCurve({{0, 0}, {0.45f, 0}, {0.65f, 0.07f}, {0.83f, 0}});
    instance = Engine::Ref<CameraShake>(this);
}

void CameraShake::OnDestroy() {
    // A newer shake may have taken the static reference since this one's Awake, so it is cleared
    // only while it still points here.
    if (instance.Get() == this) instance = nullptr;
}

void CameraShake::Shake() {
    if (auto* shake = instance.Get()) shake->DoShake();
}

float CameraShake::CurShakeZ() {
    const auto* shake = instance.Get();
    return shake ? shake->m_nShakeZ : 0;
}

void CameraShake::DoShake() {
    const auto* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player) return;
    DoShake(player->CurViewMode() == PersonViewMode::First);
}

// A shake already under way is stopped first, so CurShakeZ reads 0 until the next fixed step. The
// chosen curve is a pointer into this component's own fields, not a copy.
void CameraShake::DoShake(bool firstPersonView) {
    if (m_IsShaking) StopShake();
    m_CurCurve = firstPersonView ? &m_FpsCurve : &m_TpsCurve;
    m_nShakeTimer = 0;
    m_IsShaking = true;
}

void CameraShake::StopShake() {
    m_nShakeTimer = 0;
    m_nShakeZ = 0;
    m_IsShaking = false;
}

void CameraShake::FixedUpdate() {
    if (!m_IsShaking || m_CurCurve == nullptr || m_CurCurve->Empty()) return;
    if (m_nShakeTimer < m_CurCurve->EndTime()) {
        m_nShakeTimer += Engine::Time::FixedDeltaTime();
        m_nShakeZ = m_CurCurve->Evaluate(m_nShakeTimer);
    } else {
        StopShake();
    }
}

void TweenRotateTo::Play(const Engine::Vec3& target, float seconds, bool isNearTween) {
    if (m_isPlaying) return;
    if (seconds <= 0) {
        // Turning at once also records the angles as current, so the next tween starts from them.
        // It also keeps a zero length away from the division in OnUpdate.
        GetTransform().SetLocalEulerAngles(target);
        m_v3Cur = target;
        return;
    }
    // The flag is remembered: the two-argument Play reuses the one from the last timed tween.
    m_isNearTween = isNearTween;
    // The start is the angle this component last reached, not one read back from the transform.
    m_v3Src = m_v3Cur;
    m_v3Target = target;
    if (m_isNearTween) {
        m_v3Temp = target - m_v3Cur;
        // The start may have gathered whole turns; shift by as many as it takes, not just one.
        for (int axis = 0; axis < 3; ++axis) {
            // From 350 to 10 the difference is -340, which rounds to -1 turn, so the target
            // becomes 370 and the tween covers +20. From 730 to 10 it is -720, or -2 turns, so the
            // target becomes 730 and nothing moves. Targets beyond 360 are thus normal, and
            // m_v3Cur carries them into the next tween.
            const float turns = std::round((m_v3Target[axis] - m_v3Src[axis]) / TURN);
            m_v3Target[axis] -= turns * TURN;
            // After the rounding the difference is already within half a turn, so these two lines
            // only catch float error at the edge. Exactly +180 rounds up to one turn and becomes
            // -180, which both tests leave alone.
            if (m_v3Target[axis] - m_v3Src[axis] > HALF_TURN) m_v3Target[axis] -= TURN;
            if (m_v3Target[axis] - m_v3Src[axis] < -HALF_TURN) m_v3Target[axis] += TURN;
        }
    }
    m_nTimer = 0;
    m_nTimeLen = seconds;
    m_isPlaying = true;
    SetEnabled(true);
}

void TweenRotateTo::OnUpdate() {
    // The step that finishes a tween leaves the component enabled; the next call lands here and
    // switches it off until Play enables it again.
    if (!m_isPlaying) {
        SetEnabled(false);
        return;
    }
    m_nTimer += Engine::Time::DeltaTime();
    // The timer is cut to the full length, so the last step computes t = 1 however long the frame
    // was, and the target is still written below.
    if (m_nTimer >= m_nTimeLen) {
        m_isPlaying = false;
        m_nTimer = m_nTimeLen;
    }
    const float t = std::clamp(m_nTimer / m_nTimeLen, 0.0f, 1.0f);
    m_v3Cur = m_v3Src + (m_v3Target - m_v3Src) * t;
    GetTransform().SetLocalEulerAngles(m_v3Cur);
}

AnimationCell::AnimationCell(Engine::GameObject* target) {
    // With no target the reference stays empty, and later calls take their missing-component
    // branch.
    if (target == nullptr) {
        DebugEx::LogError("AnimationCell error, add animation failed. TargetObject can not be null.", 3000201);
        return;
    }
    auto* ani = target->GetComponent<Engine::Animation>();
    if (ani == nullptr) ani = &target->AddComponent<Engine::Animation>();
    m_Ani = Engine::Ref<Engine::Animation>(ani);
}

// Only the animation component is destroyed, not the object that carries it. Clearing the
// reference makes a second call harmless.
void AnimationCell::Destroy() {
    if (auto* ani = m_Ani.Get()) Engine::GameObject::Destroy(*ani);
    m_Ani = nullptr;
}

void AnimationCell::DestroyClip(std::string_view name) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr || ani->GetClip(name) == nullptr) return;
    // The clip is stopped while the component still knows it by name, then removed.
    ani->Stop(name);
    ani->RemoveClip(name);
}

Engine::AnimationClip* AnimationCell::GetClip(std::string_view name) const {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("GetClip failed. Animation can not be null." + std::string(name), 2000213);
        return nullptr;
    }
    return ani->GetClip(name);
}

Engine::AnimationState* AnimationCell::AddClip(Engine::AnimationClip* clip, std::string_view name) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogError("AddAnimation failed. Animation can not be null.", 3000211);
        return nullptr;
    }
    if (clip == nullptr) {
        DebugEx::LogWarning("AddAnimation failed. AnimationClip can not be null." + std::string(name), 2000210);
        return nullptr;
    }
    return &ani->AddClip(Engine::Ref<Engine::AnimationClip>(clip), std::string(name));
}

// Unlike IsPlaying and GetClip, this returns null for a missing component without logging.
Engine::AnimationState* AnimationCell::GetAnimationState(std::string_view name) const {
    auto* ani = m_Ani.Get();
    return ani ? ani->State(name) : nullptr;
}

bool AnimationCell::IsPlaying(std::string_view name) const {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("IsAnimationPlaying failed. Animation can not be null." + std::string(name), 2000212);
        return false;
    }
    return ani->IsPlaying(name);
}

void AnimationCell::CrossFade(std::string_view name) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("AnimationCell CrossFade1, Animation can not be null." + std::string(name), 2000214);
        return;
    }
    ani->CrossFade(name);
}

void AnimationCell::CrossFade(std::string_view name, float fadeLength) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("AnimationCell CrossFade2, Animation can not be null." + std::string(name), 2000215);
        return;
    }
    ani->CrossFade(name, fadeLength);
}

void AnimationCell::Rewind() {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("AnimationCell Rewind. Animation can not be null.", 2000219);
        return;
    }
    ani->Rewind();
}

void AnimationCell::Rewind(std::string_view name) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("AnimationCell Rewind. Animation can not be null." + std::string(name), 2000220);
        return;
    }
    ani->Rewind(name);
}

void AnimationCell::Play(std::string_view name) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("AnimationCell Play1. Animation can not be null." + std::string(name), 2000224);
        return;
    }
    // A name without a clip is silently ignored here, whereas CrossFade, Rewind and Stop pass the
    // name on unchecked.
    if (ani->GetClip(name) != nullptr) ani->Play(name);
}

void AnimationCell::Play(std::string_view name, Engine::PlayMode playMode) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("AnimationCell Play2. Animation can not be null." + std::string(name), 2000225);
        return;
    }
    if (ani->GetClip(name) != nullptr) ani->Play(name, playMode);
}

void AnimationCell::Stop(std::string_view name) {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("StopAnimation failed. Animation can not be null." + std::string(name), 2000226);
        return;
    }
    ani->Stop(name);
}

void AnimationCell::Stop() {
    auto* ani = m_Ani.Get();
    if (ani == nullptr) {
        DebugEx::LogWarning("StopAnimation failed. Animation can not be null.", 2000227);
        return;
    }
    ani->Stop();
}

QEV_REGISTER_COMPONENT(CameraShake)
QEV_REGISTER_COMPONENT(TweenRotateTo)
QEV_REGISTER_COMPONENT(BuildingPackageEffect)

}  // namespace Korvane::Qev::Common
