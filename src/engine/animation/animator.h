// The small state animator that UI panels and tips use: a controller of named states, each playing a clip (often
// a short tween of scale, colour or visibility through named properties), with parameters and transitions that
// fire on conditions and on exit time. The controller is shared data (an asset, or owned by the animator when
// built in code); the Animator holds the running state and restarts from the default state whenever it is
// enabled again. Layers are evaluated in order, each writing over the ones before; most controllers have one.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
    std::string m_strName;
    AnimatorParameterType m_type = AnimatorParameterType::Bool;
    float m_fDefault = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    std::string m_strParameter;
    AnimatorConditionMode m_mode = AnimatorConditionMode::If;
    float m_fThreshold = 0;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int m_nFrom = ANY_STATE;
    int m_nTo = 0;
    std::vector<AnimatorCondition> m_conditions;
    bool m_bHasExitTime = false;
    float m_fExitTime = 1;   // normalised time of the source state from which the transition may fire
    float m_fOffset = 0;     // normalised time the destination starts at
    bool m_bToSelf = false;  // an any-state transition may restart the state it is in

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                             float threshold = 0) {
        m_conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& AtExitTime(float normalized = 1) {
        m_bHasExitTime = true;
        m_fExitTime = normalized;
        return *this;
    }
};

struct AnimatorStateDef {
    std::string m_strName;
    std::int32_t m_nNameHash = 0;
    Ref<AnimationClip> m_clip;
    float m_fSpeed = 1;
};

struct AnimatorLayerDef {
    std::string m_strName;
    std::vector<AnimatorStateDef> m_states;
    std::deque<AnimatorTransition> m_transitions;  // a deque keeps returned references valid
    int m_nDefaultState = 0;

    int FindState(std::string_view name) const;
    int FindState(std::int32_t nameHash) const;
};

class AnimatorController : public Asset {
public:
    AnimatorController();

    int AddLayer(std::string name);
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    const AnimatorLayerDef& Layer(int index) const { return m_layers.at(static_cast<std::size_t>(index)); }

    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    std::span<const AnimatorParameterDef> Parameters() const { return m_parameters; }
    /// The parameter's index, or -1.
    int FindParameter(std::string_view name) const;

    /// Adds a state; the first state of a layer is its default. Returns the state's index.
    int AddState(std::string name, Ref<AnimationClip> clip, float speed = 1, int layer = 0);
    /// Adds a state playing a clip built in code, which the controller then owns.
    int AddState(std::string name, std::unique_ptr<AnimationClip> clip, float speed = 1, int layer = 0);
    void SetDefaultState(std::string_view name, int layer = 0);
    /// A transition between two named states. Throws std::invalid_argument for an unknown state.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to, int layer = 0);
    /// A transition that may fire from whichever state the layer is in.
    AnimatorTransition& AddAnyStateTransition(std::string_view to, int layer = 0);

private:
    int StateIndex(std::string_view name, int layer) const;
    AnimatorLayerDef& MutableLayer(int index) { return m_layers.at(static_cast<std::size_t>(index)); }

    std::vector<AnimatorLayerDef> m_layers;
    std::vector<AnimatorParameterDef> m_parameters;
    std::vector<std::unique_ptr<AnimationClip>> m_ownedClips;
};

/// What a layer is playing. m_strName stays valid while the controller lives.
struct AnimatorStateInfo {
    std::int32_t m_nNameHash = 0;
    std::string_view m_strName;
    /// Whole plays so far plus the fraction of the current one: 1 at the end of a clip, and beyond.
    float m_fNormalizedTime = 0;
    float m_fLength = 0;
    float m_fSpeed = 1;
    bool m_bLoop = false;

    bool IsName(std::string_view name) const { return m_strName == name; }
};

class Animator : public Component {
public:
    static void DescribeFields(FieldList<Animator>& f);
    /// The hash states are also known by.
    static std::int32_t StringToHash(std::string_view name);

    Animator();
    ~Animator() override;

    void SetController(Ref<AnimatorController> controller);
    /// Uses a controller built in code, which the animator then owns.
    void SetController(std::unique_ptr<AnimatorController> controller);
    AnimatorController* Controller() const { return m_controller.Get(); }

    /// Switches the layer (-1: the first that has the state) to the named state at a normalised time; 1.0 jumps
    /// to the end of its clip. Unknown states are ignored with a warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void Play(std::int32_t stateHash, int layer, float normalizedTime = 0);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;
    /// A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// The state the layer plays; an empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    int LayerCount() const { return static_cast<int>(m_layers.size()); }

    float Speed() const { return m_fSpeed; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    /// UI animators keep running while game time is paused.
    bool UsesUnscaledTime() const { return m_bUnscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_bUnscaledTime = unscaled; }

    /// Advances time, takes due transitions and applies the states' clips; the AnimationSystem calls it.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int m_nState = 0;
        float m_fTime = 0;  // seconds into the state, growing past the clip's length
    };

    void Restart();
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void SetParameter(std::string_view name, AnimatorParameterType type, float value);
    bool Holds(const AnimatorCondition& condition) const;
    void TakeTransitions(int layer);
    void ApplyPose(int layer);

    Ref<AnimatorController> m_controller;
    std::unique_ptr<AnimatorController> m_ownedController;
    bool m_bUnscaledTime = false;
    float m_fSpeed = 1;
    std::vector<float> m_parameters;
    std::vector<LayerRun> m_layers;
};

}  // namespace Korvane::Engine
