// The clip player: an object's named clip states, played, cross-faded and blended in layers over the transform
// hierarchy below the object. Each state plays one clip; within a layer weights blend (normalised when they sum
// above 1), and a higher layer overrides the layers below it on every channel it drives, by its total weight
// when that is below 1. What no layer covers falls back to the pose the bones had when first bound.
// The Animation owns its states; the AnimationSystem evaluates it once a frame after Update and the tasks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Animation;

/// Which states Play and CrossFade stop: those on the played state's layer, or every state.
enum class PlayMode : std::uint8_t { StopSameLayer = 0, StopAll = 4 };
enum class AnimationBlendMode : std::uint8_t { Blend = 0, Additive = 1 };

/// One clip of an Animation and how it plays. Owned by the Animation; valid until its clip is removed.
class AnimationState {
public:
    const std::string& Name() const { return m_strName; }
    AnimationClip* Clip() const { return m_clip.Get(); }
    /// The clip's length in seconds (0 once the clip is gone).
    float Length() const;

    /// Seconds into the clip; past the length for looping states.
    float Time() const { return m_fTime; }
    void SetTime(float seconds) { m_fTime = seconds; }
    /// Time over length.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized);
    float Speed() const { return m_fSpeed; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    float Weight() const { return m_fWeight; }
    /// Sets the weight at once, ending any fade.
    void SetWeight(float weight);
    int Layer() const { return m_nLayer; }
    void SetLayer(int layer) { m_nLayer = layer; }
    /// Default takes the clip's own mode; a clip with Default plays Once.
    WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    bool Enabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    AnimationBlendMode BlendMode() const { return m_blendMode; }
    void SetBlendMode(AnimationBlendMode mode) { m_blendMode = mode; }

    /// Limits this state to the bone at path (below the animated root) and, when recursive, its descendants.
    /// Several calls add several subtrees; with none the state drives every bone its clip names.
    void AddMixingTransform(std::string_view path, bool recursive = true);
    /// The same for a transform under the animated root.
    void AddMixingTransform(const Transform& bone, bool recursive = true);
    void RemoveMixingTransform(std::string_view path);

private:
    friend class Animation;
    struct Mix {
        std::string m_strPath;
        bool m_bRecursive = true;
    };
    static constexpr std::uint32_t REST_VALUE = 0xffffffffu;  // a rotation channel the clip leaves at rest
    struct BoundCurve {
        std::uint32_t m_nBone = 0;
        std::uint32_t m_nChannel = 0;
        std::uint32_t m_nCurve = REST_VALUE;
    };

    AnimationState(Animation& owner, std::string name, Ref<AnimationClip> clip);
    WrapMode EffectiveWrapMode() const;
    bool Admits(std::string_view path) const;
    void StartFade(float target, float length, bool stopWhenFaded);

    Animation* m_owner;
    std::string m_strName;
    Ref<AnimationClip> m_clip;
    float m_fTime = 0;
    float m_fSpeed = 1;
    float m_fWeight = 1;
    int m_nLayer = 0;
    WrapMode m_wrapMode = WrapMode::Default;
    AnimationBlendMode m_blendMode = AnimationBlendMode::Blend;
    bool m_bEnabled = false;
    std::vector<Mix> m_mixing;

    bool m_bFading = false;
    bool m_bStopWhenFaded = false;
    float m_fFadeTarget = 0;
    float m_fFadeSpeed = 0;  // weight per second

    // Filled by Animation::Bind.
    std::vector<BoundCurve> m_bound;  // grouped by bone
    std::vector<std::uint32_t> m_named;
    bool m_bUnresolved = false;
    bool m_bStopAfterSample = false;
};

class Animation : public Component {
public:
    static void DescribeFields(FieldList<Animation>& f);

    Animation();
    ~Animation() override;

    /// Adds a state called name for clip; a state of that name is replaced.
    AnimationState& AddClip(Ref<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    /// The clip of the state called name, or null.
    AnimationClip* GetClip(std::string_view name) const;
    AnimationState* State(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return State(name); }
    std::size_t StateCount() const { return m_states.size(); }
    AnimationState& StateAt(std::size_t index) const { return *m_states[index]; }
    /// State names in the order they were added.
    std::vector<std::string> ClipNames() const;
    /// The clip length of the state called name; 0 when there is none.
    float Length(std::string_view name) const;

    /// Plays the state at full weight, stopping the others on its layer (or all). Returns false when unknown.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    /// Plays the default clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    /// Fades the state in over fadeLength seconds while the others on its layer (or all) fade out and stop.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    /// Fades the state's weight towards targetWeight without touching the others.
    bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Applies the states as they are now, without advancing time.
    void Sample();
    /// Looks the bones up again, for when the hierarchy below has changed.
    void Rebind() { m_bBindDirty = true; }

    Ref<AnimationClip> DefaultClip() const { return m_clip; }
    /// Sets the default clip, adding a state named after it when there is none.
    void SetDefaultClip(Ref<AnimationClip> clip);
    bool PlayAutomatically() const { return m_bPlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_bPlayAutomatically = play; }
    /// Sets the wrap mode of every state and of those added later.
    void SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return m_wrapMode; }

    /// Advances every playing state by dt seconds and applies the result; the AnimationSystem calls it.
    void Advance(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationState;
    struct Bone {
        std::string m_strPath;
        Transform* m_transform = nullptr;
        Ref<GameObject> m_object;
        PoseChannels m_rest;
        std::array<float, PoseChannels::COUNT> m_sum{};
        std::array<float, PoseChannels::COUNT> m_remaining{};
        std::array<float, PoseChannels::COUNT> m_layerWeight{};
        PoseChannels m_result;
    };

    void StopState(AnimationState& state);
    bool NeedsBind() const;
    void Bind();
    std::uint32_t BoneFor(const std::string& path);
    void Evaluate();
    void BlendLayer(std::size_t first, std::size_t end);
    void ApplyAdditive(AnimationState& state);
    void ApplyNamed(AnimationState& state);
    float SampleTime(const AnimationState& state) const;

    Ref<AnimationClip> m_clip;
    std::vector<Ref<AnimationClip>> m_clips;
    bool m_bPlayAutomatically = true;
    WrapMode m_wrapMode = WrapMode::Default;

    std::vector<std::unique_ptr<AnimationState>> m_states;
    std::vector<Bone> m_bones;
    std::vector<AnimationState*> m_order;  // scratch: blending states by layer, highest first
    bool m_bBindDirty = true;
};

}  // namespace Korvane::Engine
