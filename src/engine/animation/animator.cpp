/*
 * Builds state-machine definitions in AnimatorController and runs them in Animator. The controller
 * holds layers, states, transitions and parameter defaults; the animator keeps only a current
 * state and time per layer plus a float per parameter, matched to the controller by index. Restart
 * rebuilds that run state from the definitions and must precede any use of it. Advance then moves
 * a layer's time, lets TakeTransitions change its state and has ApplyPose sample the clip of the
 * resulting state.
 */
#include "engine/animation/animator.h"

#include <stdexcept>

#include "engine/animation/animation_system.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Korvane::Engine {

namespace {

float ClipLength(const AnimatorStateDef& state) {
    const AnimationClip* clip = state.m_clip.Get();
    return clip ? clip->Length() : 0.0f;
}

bool Loops(const AnimatorStateDef& state) {
    const AnimationClip* clip = state.m_clip.Get();
    return clip && clip->IsLooping();
}

/// A state with nothing to play is at its end at once, so exit-time transitions leave it.
float Normalized(const AnimatorStateDef& state, float time) {
    // The result is not wrapped, so it counts loops too: 3 seconds into a 2-second clip gives 1.5.
    const float length = ClipLength(state);
    return length > 0.0f ? time / length : 1.0f;
}

}  // namespace

// ---- controller ----

int AnimatorLayerDef::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].m_strName == name) return static_cast<int>(i);
    return -1;
}

// Returns the first state with this hash, so if two names in a layer share one, the earlier state
// is found.
int AnimatorLayerDef::FindState(std::int32_t nameHash) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].m_nNameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Layer 0 exists from the start, so states can be added to it without calling AddLayer.
AnimatorController::AnimatorController() { AddLayer("Base Layer"); }

int AnimatorController::AddLayer(std::string name) {
    m_layers.push_back(AnimatorLayerDef{std::move(name), {}, {}, 0});
    return static_cast<int>(m_layers.size() - 1);
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Redefining a name overwrites its entry in place. Its index stays the same, which matters
    // because animators store parameter values by index.
    if (const int existing = FindParameter(name); existing >= 0) {
        m_parameters[static_cast<std::size_t>(existing)] = {std::move(name), type, defaultValue};
        return existing;
    }
    m_parameters.push_back({std::move(name), type, defaultValue});
    return static_cast<int>(m_parameters.size() - 1);
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].m_strName == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddState(std::string name, Ref<AnimationClip> clip, float speed, int layer) {
    AnimatorLayerDef& def = MutableLayer(layer);
    // The hash must be taken before name is moved into the state.
    const std::int32_t hash = Animator::StringToHash(name);
    def.m_states.push_back({std::move(name), hash, clip, speed});
    return static_cast<int>(def.m_states.size() - 1);
}

// Hands the clip to m_ownedClips, so the reference held by the state lasts as long as the
// controller does. The reference is taken first because the move empties the pointer.
int AnimatorController::AddState(std::string name, std::unique_ptr<AnimationClip> clip, float speed, int layer) {
    const Ref<AnimationClip> ref(clip.get());
    m_ownedClips.push_back(std::move(clip));
    return AddState(std::move(name), ref, speed, layer);
}

int AnimatorController::StateIndex(std::string_view name, int layer) const {
    const int index = Layer(layer).FindState(name);
    // Building a controller with a misspelled state name fails here at once, whereas
    // Animator::Play only logs a warning.
    if (index < 0) throw std::invalid_argument("animator has no state '" + std::string(name) + "'");
    return index;
}

void AnimatorController::SetDefaultState(std::string_view name, int layer) {
    MutableLayer(layer).m_nDefaultState = StateIndex(name, layer);
}

// Both names are resolved before anything is added, so an unknown one throws and leaves the layer
// unchanged. The new transition is returned for the caller to fill in: until it has a condition or
// an exit time, TakeTransitions passes over it.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to, int layer) {
    AnimatorTransition t;
    t.m_nFrom = StateIndex(from, layer);
    t.m_nTo = StateIndex(to, layer);
    return MutableLayer(layer).m_transitions.emplace_back(std::move(t));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to, int layer) {
    AnimatorTransition t;
    t.m_nTo = StateIndex(to, layer);
    return MutableLayer(layer).m_transitions.emplace_back(std::move(t));
}

// ---- animator ----

void Animator::DescribeFields(FieldList<Animator>& f) {
    // The cast picks the Ref overload of SetController. Going through the setter makes a change of
    // this field restart the animator.
    f.AddSetter("m_controller", static_cast<void (Animator::*)(Ref<AnimatorController>)>(&Animator::SetController))
        .Add("m_bUnscaledTime", &Animator::m_bUnscaledTime);
}

std::int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and machines.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Going through unsigned char keeps bytes above 127 from being sign-extended where char is
        // signed, which would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        // The unsigned product wraps modulo 2^32, as the algorithm expects.
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

Animator::Animator() = default;

// The animator may outlive the runtime, so its existence is checked before the system is looked
// up.
Animator::~Animator() {
    if (Runtime::Exists())
        if (auto* system = Runtime::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::SetController(Ref<AnimatorController> controller) {
    // Assigning the controller that is already owned keeps it alive; any other one, null included,
    // releases it.
    if (controller.Get() != m_ownedController.get()) m_ownedController.reset();
    m_controller = controller;
    Restart();
}

void Animator::SetController(std::unique_ptr<AnimatorController> controller) {
    const Ref<AnimatorController> ref(controller.get());
    // This destroys the previously owned controller, so m_controller is repointed before Restart
    // reads it.
    m_ownedController = std::move(controller);
    m_controller = ref;
    Restart();
}

void Animator::OnEnable() {
    Runtime::Current().System<AnimationSystem>().Add(*this);
    // Enabling starts afresh: states return to their defaults, and parameter values set before are
    // lost.
    Restart();
}

void Animator::OnDisable() {
    if (auto* system = Runtime::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// Fills both arrays in the controller's order, because they are later read with the controller's
// indices. Without a controller both stay empty.
void Animator::Restart() {
    m_layers.clear();
    m_parameters.clear();
    const AnimatorController* controller = m_controller.Get();
    if (!controller) return;
    for (const AnimatorParameterDef& p : controller->Parameters()) m_parameters.push_back(p.m_fDefault);
    for (int i = 0; i < controller->LayerCount(); ++i) m_layers.push_back({controller->Layer(i).m_nDefaultState, 0});
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const AnimatorController* controller = m_controller.Get();
    // If layers were added since the last Restart, the counts differ and the call ends in the
    // warning; the next Advance brings them back in step.
    if (controller && m_layers.size() == static_cast<std::size_t>(controller->LayerCount())) {
        for (int i = 0; i < controller->LayerCount(); ++i) {
            // A negative layer searches them all, and the first layer that has the state takes it
            // while the others play on.
            if (layer >= 0 && i != layer) continue;
            const AnimatorLayerDef& def = controller->Layer(i);
            if (const int index = def.FindState(state); index >= 0) {
                const AnimatorStateDef& target = def.m_states[static_cast<std::size_t>(index)];
                // The start is given as a fraction of the clip: 0.5 of a 4-second clip begins at 2
                // seconds. A state without a clip begins at 0.
                m_layers[static_cast<std::size_t>(i)] = {index, normalizedTime * ClipLength(target)};
                return;
            }
        }
    }
    Log::Warningf("{}: animator has no state '{}'", GetGameObject().GetTransform().Path(), state);
}

// Unlike the overload by name, this one needs a specific layer and does nothing, without a
// warning, if the layer or state is not found.
void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    const AnimatorController* controller = m_controller.Get();
    if (!controller || layer < 0 || layer >= LayerCount()) return;
    const AnimatorLayerDef& def = controller->Layer(layer);
    if (const int index = def.FindState(stateHash); index >= 0)
        m_layers[static_cast<std::size_t>(layer)] = {
            index, normalizedTime * ClipLength(def.m_states[static_cast<std::size_t>(index)])};
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* controller = m_controller.Get();
    const int index = controller ? controller->FindParameter(name) : -1;
    // A parameter added to the controller after the last Restart has no stored value yet, so it
    // counts as not found.
    if (index < 0 || static_cast<std::size_t>(index) >= m_parameters.size()) return -1;
    // The type must match too: asking for a Float by the name of a Bool gives -1.
    return controller->Parameters()[static_cast<std::size_t>(index)].m_type == type ? index : -1;
}

void Animator::SetParameter(std::string_view name, AnimatorParameterType type, float value) {
    const int index = Parameter(name, type);
    if (index < 0) {
        Log::Warningf("{}: animator has no parameter '{}' of that type", GetGameObject().GetTransform().Path(), name);
        return;
    }
    m_parameters[static_cast<std::size_t>(index)] = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    // An unknown name or a wrong type reads as false; the float and integer getters give 0 in the
    // same case. Getters log nothing, whereas setters warn.
    return i >= 0 && m_parameters[static_cast<std::size_t>(i)] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) { SetParameter(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? m_parameters[static_cast<std::size_t>(i)] : 0.0f;
}
void Animator::SetInteger(std::string_view name, std::int32_t value) {
    // Integers are stored as floats, which are exact up to a magnitude of 16,777,216.
    SetParameter(name, AnimatorParameterType::Int, static_cast<float>(value));
}
std::int32_t Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<std::int32_t>(m_parameters[static_cast<std::size_t>(i)]) : 0;
}
// The trigger stays set across frames until a transition that tests it fires or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) { SetParameter(name, AnimatorParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(std::string_view name) { SetParameter(name, AnimatorParameterType::Trigger, 0.0f); }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const AnimatorController* controller = m_controller.Get();
    // Without a controller or with a layer out of range, the caller gets a default-constructed
    // info.
    if (!controller || layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorStateDef& state = controller->Layer(layer).m_states.at(static_cast<std::size_t>(run.m_nState));
    return {state.m_nNameHash, state.m_strName, Normalized(state, run.m_fTime),
            ClipLength(state), state.m_fSpeed,  Loops(state)};
}

// Needs a controller; Advance checks for one before this can be reached.
bool Animator::Holds(const AnimatorCondition& condition) const {
    const AnimatorController& controller = *m_controller;
    const int index = controller.FindParameter(condition.m_strParameter);
    // An unknown parameter fails every mode, IfNot included. TakeTransitions relies on this when
    // it later uses the parameter's index unchecked.
    if (index < 0) return false;
    const float value = m_parameters[static_cast<std::size_t>(index)];
    switch (condition.m_mode) {
        case AnimatorConditionMode::If:
            return value != 0.0f;
        case AnimatorConditionMode::IfNot:
            return value == 0.0f;
        case AnimatorConditionMode::Greater:
            return value > condition.m_fThreshold;
        case AnimatorConditionMode::Less:
            return value < condition.m_fThreshold;
        case AnimatorConditionMode::Equals:
            return value == condition.m_fThreshold;
        case AnimatorConditionMode::NotEqual:
            return value != condition.m_fThreshold;
    }
    return false;
}

// Takes at most one transition per call. Within the any-state pass and the pass that follows, the
// first match in definition order wins, so the order in which transitions were added is their
// priority.
void Animator::TakeTransitions(int layer) {
    const AnimatorController& controller = *m_controller;
    const AnimatorLayerDef& def = controller.Layer(layer);
    LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorStateDef& current = def.m_states.at(static_cast<std::size_t>(run.m_nState));
    const float normalized = Normalized(current, run.m_fTime);
    // Any-state transitions are tested first; a transition with neither condition nor exit time never fires.
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& t : def.m_transitions) {
            if ((t.m_nFrom == AnimatorTransition::ANY_STATE) != anyState) continue;
            if (!anyState && t.m_nFrom != run.m_nState) continue;
            // Without this test, an any-state transition whose condition stays true would restart
            // its own target on every call.
            if (anyState && t.m_nTo == run.m_nState && !t.m_bToSelf) continue;
            if (t.m_conditions.empty() && !t.m_bHasExitTime) continue;
            // Compared with the unwrapped time: an exit time of 0.75 on a 2-second clip passes
            // from 1.5 seconds on, and still passes in later loops.
            if (t.m_bHasExitTime && normalized < t.m_fExitTime) continue;
            bool holds = true;
            for (const AnimatorCondition& c : t.m_conditions) holds = holds && Holds(c);
            if (!holds) continue;
            // Triggers are consumed only once the whole transition holds, so one that waits for
            // another condition or for the exit time is not lost.
            for (const AnimatorCondition& c : t.m_conditions) {
                const int p = controller.FindParameter(c.m_strParameter);
                if (controller.Parameters()[static_cast<std::size_t>(p)].m_type == AnimatorParameterType::Trigger)
                    m_parameters[static_cast<std::size_t>(p)] = 0.0f;
            }
            const AnimatorStateDef& next = def.m_states.at(static_cast<std::size_t>(t.m_nTo));
            // The new state starts at its offset, e.g. 0.25 of a 2-second clip is 0.5 seconds.
            // Time by which the old state overshot its exit is not carried over.
            run = {t.m_nTo, t.m_fOffset * ClipLength(next)};
            return;
        }
    }
}

void Animator::ApplyPose(int layer) {
    const AnimatorController& controller = *m_controller;
    const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorStateDef& state = controller.Layer(layer).m_states.at(static_cast<std::size_t>(run.m_nState));
    const AnimationClip* clip = state.m_clip.Get();
    if (!clip) return;
    // Default and Once are mapped to clamping, so a finished clip keeps its last pose until a
    // transition leaves the state.
    const WrapMode wrap = clip->GetWrapMode() == WrapMode::PingPong ? WrapMode::PingPong
                          : clip->IsLooping()                       ? WrapMode::Loop
                                                                    : WrapMode::ClampForever;
    // Sampled at full weight, so where two layers drive the same channel the later layer's value
    // remains.
    clip->SampleInto(GetTransform(), WrapClipTime(wrap, run.m_fTime, clip->Length()));
}

void Animator::Advance(float dt) {
    const AnimatorController* controller = m_controller.Get();
    if (!controller) return;
    // Catches layers added to the controller while running. The restart resets all layers and
    // parameters, not just the new ones.
    if (m_layers.size() != static_cast<std::size_t>(controller->LayerCount())) Restart();
    for (int layer = 0; layer < LayerCount(); ++layer) {
        LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
        const AnimatorLayerDef& def = controller->Layer(layer);
        // A layer without states has no valid current state, so it must be skipped before the
        // lookup below.
        if (def.m_states.empty()) continue;
        // Both speeds multiply: a dt of 0.02 with state speed 1.5 and animator speed 2 adds 0.06
        // seconds. Time moves before the transitions are tested, so an exit time reached in this
        // frame takes effect now and the pose already comes from the new state.
        run.m_fTime += dt * def.m_states.at(static_cast<std::size_t>(run.m_nState)).m_fSpeed * m_fSpeed;
        TakeTransitions(layer);
        ApplyPose(layer);
    }
}

QEV_REGISTER_COMPONENT(Animator)

}  // namespace Korvane::Engine
