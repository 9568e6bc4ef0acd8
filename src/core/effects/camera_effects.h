// Small effects that other parts put on cameras and animated objects: the camera's backward jolt when the
// main player is hit, a timed rotation stepped by its owner, a checked wrapper of one animation component, and
// an effect that reports its end. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::Common {

/// A short backward jolt of the camera, in world units along its local z, over the physics steps.
class CameraShake : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<CameraShake>&) {}

    /// DoShake on the newest instance; nothing without one.
    static void Shake();
    /// The running shake's value; 0 when idle or without an instance.
    static float CurShakeZ();

    void DoShake();
    /// Restarts the shake with the curve of the main player's view.
    void DoShake(bool firstPersonView);
    void StopShake();
    bool IsShaking() const { return m_IsShaking; }
    const Engine::AnimationCurve& FpsCurve() const { return m_FpsCurve; }
    const Engine::AnimationCurve& TpsCurve() const { return m_TpsCurve; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    Engine::AnimationCurve m_FpsCurve;
    Engine::AnimationCurve m_TpsCurve;
    const Engine::AnimationCurve* m_CurCurve = nullptr;
    bool m_IsShaking = false;
    float m_nShakeTimer = 0;
    float m_nShakeZ = 0;

    inline static Engine::Ref<CameraShake> instance;
};

/// A timed rotation of its own transform, stepped by its owner's OnUpdate.
class TweenRotateTo : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<TweenRotateTo>&) {}

    void Play(const Engine::Vec3& target, float seconds) { Play(target, seconds, m_isNearTween); }
    /// Ignored while a tween plays; 0 seconds turns at once. With isNearTween the target is moved by whole
    /// turns to within half a turn of the start on each axis, so the tween goes the short way round.
    void Play(const Engine::Vec3& target, float seconds, bool isNearTween);
    void OnUpdate();
    bool IsPlaying() const { return m_isPlaying; }
    const Engine::Vec3& Current() const { return m_v3Cur; }
    const Engine::Vec3& Target() const { return m_v3Target; }

private:
    bool m_isNearTween = true;
    float m_nTimeLen = 0;
    float m_nTimer = 0;
    bool m_isPlaying = false;
    Engine::Vec3 m_v3Src{0, 0, 0};
    Engine::Vec3 m_v3Target{0, 0, 0};
    Engine::Vec3 m_v3Cur{0, 0, 0};
    Engine::Vec3 m_v3Temp{0, 0, 0};  // target minus current of the last near tween, before any turn was added
};

/// A checked wrapper of one animation component: each operation on a missing component logs and does nothing.
class AnimationCell {
public:
    /// Wraps target's animation component, adding one when it has none.
    explicit AnimationCell(Engine::GameObject* target);

    void Destroy();
    void DestroyClip(std::string_view name);
    Engine::AnimationClip* GetClip(std::string_view name) const;
    Engine::AnimationState* AddClip(Engine::AnimationClip* clip, std::string_view name);
    Engine::AnimationState* GetAnimationState(std::string_view name) const;
    bool IsPlaying(std::string_view name) const;
    void CrossFade(std::string_view name);
    void CrossFade(std::string_view name, float fadeLength);
    void Rewind();
    void Rewind(std::string_view name);
    void Play(std::string_view name);
    void Play(std::string_view name, Engine::PlayMode playMode);
    void Stop(std::string_view name);
    void Stop();
    Engine::Animation* Ani() const { return m_Ani.Get(); }

private:
    Engine::Ref<Engine::Animation> m_Ani;
};

/// Reports the end of an effect to whoever set the callback.
class BuildingPackageEffect : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<BuildingPackageEffect>&) {}
    void SetEndCallBack(std::function<void()> callback) { m_EndCb = std::move(callback); }
    void OnEndCallback() {
        if (m_EndCb) m_EndCb();
    }
    void StartPlayFSM() {}

private:
    std::function<void()> m_EndCb;
};

}  // namespace Korvane::Qev::Common
