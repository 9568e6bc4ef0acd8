/*
 * Turns an object's named clip states into one pose for the transforms below it. Advance moves
 * fades and times, then Evaluate binds curves to bones if needed, blends the layers from the top
 * down, fills the gaps from the rest pose, adds the additive states, writes the transforms and
 * finally sets named properties. Play, CrossFade, Blend and Stop change only the states, so their
 * effect shows at the next evaluation. Bound curves are indexes into m_bones and into the clip's
 * curve list, so both must stay as they were between a Bind and the evaluations that use it.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Korvane::Engine {

namespace {

// The four quaternion components are consecutive channels, which Bind relies on when it picks a
// component by channel - 3.
bool IsRotationChannel(std::uint32_t channel) { return channel >= 3 && channel <= 6; }

/// The path of bone relative to root, or nullopt when bone is not root or below it.
std::optional<std::string> RelativePath(const Transform& root, const Transform& bone) {
    // The walk goes upwards, so the names are gathered leaf first and joined in reverse. A bone
    // Spine under Hips under the root gives "Hips/Spine"; the root itself gives an empty path.
    std::vector<const Transform*> chain;
    for (const Transform* t = &bone; t != &root; t = t->Parent()) {
        if (!t) return std::nullopt;
        chain.push_back(t);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Owner().Name();
    }
    return path;
}

/// Orders states by layer, keeping their order within a layer. An insertion sort, because the list is short and
/// a stable library sort may take a buffer from the heap each frame.
template <class Before>
void SortStates(std::vector<AnimationState*>& states, Before before) {
    for (std::size_t i = 1; i < states.size(); ++i) {
        AnimationState* moving = states[i];
        std::size_t j = i;
        // The comparison is strict, so a state never moves past one of its own layer. Layers 0, 2,
        // 0 sorted by HigherLayer become 2, 0, 0 with the two zeros in their old order.
        for (; j > 0 && before(moving, states[j - 1]); --j) states[j] = states[j - 1];
        states[j] = moving;
    }
}

// Highest first suits blending, where each layer takes its share before those below. LowerLayer
// serves the additive and named passes, where later states act on the result of earlier ones.
bool HigherLayer(const AnimationState* a, const AnimationState* b) { return a->Layer() > b->Layer(); }
bool LowerLayer(const AnimationState* a, const AnimationState* b) { return a->Layer() < b->Layer(); }

}  // namespace

// ---- states ----

AnimationState::AnimationState(Animation& owner, std::string name, Ref<AnimationClip> clip)
    : m_owner(&owner), m_strName(std::move(name)), m_clip(clip), m_wrapMode(owner.GetWrapMode()) {}

float AnimationState::Length() const {
    const AnimationClip* clip = m_clip.Get();
    return clip ? clip->Length() : 0.0f;
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    // Time is not wrapped, so 3 seconds into a looping clip of 2 seconds gives 1.5. A missing or
    // empty clip gives 0 instead of a division by zero.
    return length > 0.0f ? m_fTime / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalized) { m_fTime = normalized * Length(); }

void AnimationState::SetWeight(float weight) {
    m_fWeight = weight;
    // Ending the fade lets Play take over a state that CrossFade was fading out; left running, the
    // fade would go on to 0 and stop it.
    m_bFading = false;
    m_bStopWhenFaded = false;
}

WrapMode AnimationState::EffectiveWrapMode() const {
    WrapMode mode = m_wrapMode;
    if (mode == WrapMode::Default)
        if (const AnimationClip* clip = m_clip.Get()) mode = clip->GetWrapMode();
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void AnimationState::AddMixingTransform(std::string_view path, bool recursive) {
    m_mixing.push_back({std::string(path), recursive});
    // Bind decides which curves a state admits, not the sampling, so a new limit has no effect
    // until the curves are bound again.
    m_owner->m_bBindDirty = true;
}

void AnimationState::AddMixingTransform(const Transform& bone, bool recursive) {
    // A bone outside the animated root has no relative path, and the call then changes nothing.
    if (auto path = RelativePath(m_owner->GetTransform(), bone)) AddMixingTransform(*path, recursive);
}

void AnimationState::RemoveMixingTransform(std::string_view path) {
    // Removing the last entry lifts the limit altogether, because Admits takes an empty list to
    // mean every path.
    std::erase_if(m_mixing, [&](const Mix& m) { return m.m_strPath == path; });
    m_owner->m_bBindDirty = true;
}

bool AnimationState::Admits(std::string_view path) const {
    if (m_mixing.empty()) return true;
    for (const Mix& mix : m_mixing) {
        if (path == mix.m_strPath) return true;
        if (!mix.m_bRecursive) continue;
        // An empty mix path stands for the animated root, so with recursion it covers the whole
        // hierarchy.
        if (mix.m_strPath.empty()) return true;
        // The slash test keeps out siblings that share a prefix: a mix on "Spine" admits
        // "Spine/Neck" but not "Spine1".
        if (path.size() > mix.m_strPath.size() && path.starts_with(mix.m_strPath) && path[mix.m_strPath.size()] == '/')
            return true;
    }
    return false;
}

void AnimationState::StartFade(float target, float length, bool stopWhenFaded) {
    m_bStopWhenFaded = stopWhenFaded;
    // Written as a negation so that a NaN length also lands here and is never divided by.
    // CrossFade hands such lengths to Play, so this branch serves Blend.
    if (!(length > 0.0f)) {
        m_fWeight = target;
        m_bFading = false;
        return;
    }
    // The speed follows from the distance still to go: from weight 0.25 to 1 in 0.5 seconds it is
    // 1.5 per second.
    m_bFading = true;
    m_fFadeTarget = target;
    // Every state of one cross-fade reaches its target at the same moment.
    m_fFadeSpeed = std::abs(target - m_fWeight) / length;
}

// ---- the player ----

void Animation::DescribeFields(FieldList<Animation>& f) {
    f.Add("m_clip", &Animation::m_clip)
        .Add("m_clips", &Animation::m_clips)
        .Add("m_bPlayAutomatically", &Animation::m_bPlayAutomatically)
        .Add("m_wrapMode", &Animation::m_wrapMode);
}

Animation::Animation() = default;

Animation::~Animation() {
    // Exists is asked before Current, so a player destroyed when there is no runtime skips the
    // removal.
    if (Runtime::Exists())
        if (auto* system = Runtime::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animation::Awake() {
    // A name already taken is skipped, so states added before Awake are kept, and of two listed
    // clips with the same name the first one counts. The default clip need not be listed in
    // m_clips.
    for (const Ref<AnimationClip>& clip : m_clips)
        if (clip && !State(clip->Name())) AddClip(clip, clip->Name());
    if (m_clip && !State(m_clip->Name())) AddClip(m_clip, m_clip->Name());
}

void Animation::OnEnable() {
    Runtime::Current().System<AnimationSystem>().Add(*this);
    // This happens at every enabling. OnDisable leaves the states alone and Play keeps the time,
    // so a default clip interrupted by disabling carries on from where it was.
    if (m_bPlayAutomatically && m_clip) Play(m_clip->Name());
}

void Animation::OnDisable() {
    if (auto* system = Runtime::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

AnimationState& Animation::AddClip(Ref<AnimationClip> clip, std::string name) {
    m_bBindDirty = true;
    for (auto& state : m_states) {
        // Only the clip is swapped. The state object stays, with its time, weight, layer and
        // mixing limits, and pointers to it remain valid.
        if (state->m_strName == name) {
            state->m_clip = clip;
            return *state;
        }
    }
    // Each state has its own allocation, so references handed out survive growth of the vector.
    // The constructor is private to AnimationState and its friend, which rules out
    // std::make_unique.
    m_states.push_back(std::unique_ptr<AnimationState>(new AnimationState(*this, std::move(name), clip)));
    return *m_states.back();
}

void Animation::RemoveClip(std::string_view name) {
    // m_order may still hold a pointer to the destroyed state; Evaluate clears that list before
    // each use.
    std::erase_if(m_states, [&](const auto& s) { return s->m_strName == name; });
    m_bBindDirty = true;
}

AnimationState* Animation::State(std::string_view name) const {
    for (const auto& state : m_states)
        if (state->m_strName == name) return state.get();
    return nullptr;
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    const AnimationState* state = State(name);
    return state ? state->Clip() : nullptr;
}

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(m_states.size());
    for (const auto& state : m_states) names.push_back(state->m_strName);
    return names;
}

float Animation::Length(std::string_view name) const {
    const AnimationState* state = State(name);
    return state ? state->Length() : 0.0f;
}

void Animation::SetDefaultClip(Ref<AnimationClip> clip) {
    m_clip = clip;
    // A null clip only clears the default; the states added earlier remain.
    if (clip && !State(clip->Name())) AddClip(clip, clip->Name());
}

void Animation::SetWrapMode(WrapMode mode) {
    m_wrapMode = mode;
    // This overwrites modes set on single states, so a state that should differ has to be set
    // afterwards.
    for (auto& state : m_states) state->m_wrapMode = mode;
}

// The weight is left as it was, because each way of starting a stopped state sets it anew: Play to
// 1, CrossFade and Blend from 0.
void Animation::StopState(AnimationState& state) {
    state.m_bEnabled = false;
    state.m_fTime = 0;
    state.m_bFading = false;
    state.m_bStopWhenFaded = false;
    state.m_bStopAfterSample = false;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* target = State(name);
    if (!target) return false;
    for (auto& state : m_states)
        if (state.get() != target && (mode == PlayMode::StopAll || state->m_nLayer == target->m_nLayer))
            StopState(*state);
    // The time is not reset. A state that is already playing goes on from its present position,
    // and one halted by StopState begins at 0; call Rewind first to restart a running clip.
    target->m_bEnabled = true;
    target->SetWeight(1.0f);
    return true;
}

bool Animation::Play(PlayMode mode) { return m_clip ? Play(m_clip->Name(), mode) : false; }

bool Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* target = State(name);
    if (!target) return false;
    if (!(fadeLength > 0.0f)) return Play(name, mode);
    for (auto& state : m_states) {
        if (state.get() == target || !state->m_bEnabled) continue;
        // The last argument makes Advance stop each of these states once its weight reaches 0.
        if (mode == PlayMode::StopAll || state->m_nLayer == target->m_nLayer) state->StartFade(0.0f, fadeLength, true);
    }
    // A state that is already playing fades from its present weight, so reversing a cross-fade
    // halfway causes no jump. A stopped one must start at 0, since its old weight may still be 1.
    if (!target->m_bEnabled) {
        target->m_bEnabled = true;
        target->m_fWeight = 0;
    }
    target->StartFade(1.0f, fadeLength, false);
    return true;
}

bool Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* target = State(name);
    if (!target) return false;
    if (!target->m_bEnabled) {
        target->m_bEnabled = true;
        target->m_fWeight = 0;
    }
    // With no stop requested, a fade to 0 leaves the state enabled: its time runs on and it can be
    // blended back in step.
    target->StartFade(targetWeight, fadeLength, false);
    return true;
}

void Animation::Stop() {
    for (auto& state : m_states) StopState(*state);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = State(name)) StopState(*state);
}

void Animation::Rewind() {
    for (auto& state : m_states) state->m_fTime = 0;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = State(name)) state->m_fTime = 0;
}

bool Animation::IsPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const auto& s) { return s->m_bEnabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = State(name);
    return state && state->m_bEnabled;
}

void Animation::Sample() { Evaluate(); }

// ---- time ----

void Animation::Advance(float dt) {
    for (auto& owned : m_states) {
        AnimationState& state = *owned;
        if (!state.m_bEnabled) continue;
        if (state.m_bFading) {
            const float step = state.m_fFadeSpeed * dt;
            // Settling on the target when the step would reach or pass it prevents overshoot: at
            // weight 0.95, target 1 and step 0.1 the weight becomes 1. A fade that starts at its
            // target has speed 0 and ends here at once.
            if (std::abs(state.m_fFadeTarget - state.m_fWeight) <= step) {
                state.m_fWeight = state.m_fFadeTarget;
                state.m_bFading = false;
            } else {
                state.m_fWeight += state.m_fWeight < state.m_fFadeTarget ? step : -step;
            }
            if (!state.m_bFading && state.m_bStopWhenFaded) {
                // A state that has faded out leaves before its time moves, and being disabled it
                // takes no part in the evaluation below.
                StopState(state);
                continue;
            }
        }
        // The time is left unwrapped; SampleTime applies the wrap mode when the curves are read.
        state.m_fTime += dt * state.m_fSpeed;
        // A clip that plays once shows its last frame in the step that passes the end, then stops.
        const float length = state.Length();
        // Played backwards, the end is time 0, so a Once state with negative speed needs its time
        // set to the length first or it stops after one step. With a missing clip the length is 0,
        // and a forward Once state stops in its first step.
        if (state.EffectiveWrapMode() == WrapMode::Once &&
            (state.m_fSpeed >= 0.0f ? state.m_fTime >= length : state.m_fTime <= 0.0f))
            state.m_bStopAfterSample = true;
    }
    // Evaluation has to come before the stops, because a stopped state is disabled and its last
    // frame would never be sampled.
    Evaluate();
    for (auto& state : m_states)
        if (state->m_bStopAfterSample) StopState(*state);
}

float Animation::SampleTime(const AnimationState& state) const {
    return WrapClipTime(state.EffectiveWrapMode(), state.m_fTime, state.Length());
}

// ---- binding ----

bool Animation::NeedsBind() const {
    if (m_bBindDirty) return true;
    // m_transform is a plain pointer, so m_object is what tells whether the bone still exists.
    for (const Bone& bone : m_bones)
        if (!bone.m_object) return true;
    // While an enabled state has a path without a transform, each evaluation binds again. A bone
    // created later is thus found without a call to Rebind.
    for (const auto& state : m_states)
        if (state->m_bEnabled && state->m_bUnresolved) return true;
    return false;
}

std::uint32_t Animation::BoneFor(const std::string& path) {
    // Bones are shared by path, so states with different clips add into the same entry and keep a
    // single rest pose.
    for (std::uint32_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].m_strPath == path) return i;
    Transform& root = GetTransform();
    Transform* transform = path.empty() ? &root : root.Find(path);
    // REST_VALUE serves here as the answer for "no such bone"; Bind tests for it and marks the
    // state unresolved.
    if (!transform) return AnimationState::REST_VALUE;
    Bone bone;
    bone.m_strPath = path;
    bone.m_transform = transform;
    bone.m_object = &transform->Owner();
    // The rest pose is the transform as it stands at this moment, so a bone moved before its first
    // binding takes the moved pose as its rest.
    bone.m_rest = PoseChannels::FromTransform(*transform);
    m_bones.push_back(std::move(bone));
    return static_cast<std::uint32_t>(m_bones.size() - 1);
}

void Animation::Bind() {
    m_bBindDirty = false;
    // Bones that still exist keep the rest pose they were first bound with.
    std::erase_if(m_bones, [](const Bone& b) { return !b.m_object; });
    // Erasing bones shifts the indexes of those after them, so every state is bound afresh, not
    // just the one that changed.
    for (auto& owned : m_states) {
        AnimationState& state = *owned;
        state.m_bound.clear();
        state.m_named.clear();
        state.m_bUnresolved = false;
        const AnimationClip* clip = state.Clip();
        if (!clip) continue;
        const auto curves = clip->Curves();
        for (std::uint32_t i = 0; i < curves.size(); ++i) {
            const ClipCurve& curve = curves[i];
            if (!state.Admits(curve.m_strPath)) continue;
            if (curve.m_property == ClipProperty::Named) {
                // Only the curve index is kept. ApplyNamed looks the target up at each evaluation,
                // so a missing target does not mark the state unresolved.
                state.m_named.push_back(i);
                continue;
            }
            const std::uint32_t bone = BoneFor(curve.m_strPath);
            if (bone == AnimationState::REST_VALUE) {
                state.m_bUnresolved = true;
                continue;
            }
            // Apart from Named, the value of the property enum is itself the index into the pose
            // channels.
            const auto channel = static_cast<std::uint32_t>(curve.m_property);
            if (!IsRotationChannel(channel)) {
                state.m_bound.push_back({bone, channel, i});
                continue;
            }
            // A rotation is blended whole: bind all four channels, those without a curve at rest.
            auto first = std::find_if(state.m_bound.begin(), state.m_bound.end(), [&](const auto& b) {
                return b.m_nBone == bone && IsRotationChannel(b.m_nChannel);
            });
            if (first == state.m_bound.end()) {
                // The four entries go in together and in order, so a component is found by its
                // offset: channel 5 fills the third entry.
                for (std::uint32_t ch = 3; ch <= 6; ++ch)
                    state.m_bound.push_back({bone, ch, AnimationState::REST_VALUE});
                // The insertions may have moved the vector's storage, so the iterator has to be
                // taken again.
                first = state.m_bound.end() - 4;
            }
            (first + (channel - 3))->m_nCurve = i;
        }
        // A clip may name its bones in any order, while BlendLayer and ApplyAdditive read the
        // curves of one bone as an unbroken run.
        std::stable_sort(state.m_bound.begin(), state.m_bound.end(),
                         [](const auto& a, const auto& b) { return a.m_nBone < b.m_nBone; });
    }
}

// ---- evaluation ----

void Animation::Evaluate() {
    // Binding comes first because everything below reaches the bones through the indexes it
    // stores.
    if (NeedsBind()) Bind();
    for (Bone& bone : m_bones) {
        bone.m_sum.fill(0.0f);
        // This is the share of each channel still open to lower layers. m_layerWeight needs no
        // reset here, as BlendLayer sets it back to 0 itself.
        bone.m_remaining.fill(1.0f);
        bone.m_result.m_nMask = 0;
    }

    m_order.clear();
    for (auto& state : m_states)
        if (state->m_bEnabled && state->Clip() && state->m_blendMode == AnimationBlendMode::Blend &&
            state->m_fWeight > 0.0f)
            m_order.push_back(state.get());
    SortStates(m_order, HigherLayer);
    for (std::size_t first = 0; first < m_order.size();) {
        std::size_t end = first;
        while (end < m_order.size() && m_order[end]->m_nLayer == m_order[first]->m_nLayer) ++end;
        // After the sort the states from first up to end are exactly one layer. Higher layers must
        // go first, since each one reduces what remains for the next.
        BlendLayer(first, end);
        first = end;
    }

    // What the layers leave uncovered comes from the rest pose.
    for (Bone& bone : m_bones) {
        PoseChannels& result = bone.m_result;
        // One state at weight 0.75 with value 4 over a rest value of 2 leaves a sum of 3 and a
        // remainder of 0.25, giving 3.5. A channel nobody drives has sum 0 and remainder 1, so it
        // comes out at rest.
        for (int ch = 0; ch < PoseChannels::COUNT; ++ch)
            result.m_values[ch] = bone.m_sum[ch] + bone.m_remaining[ch] * bone.m_rest.m_values[ch];
        // A weighted sum of unit quaternions is generally shorter than 1, so a driven rotation has
        // to be normalised.
        if (result.m_nMask & PoseChannels::ROTATION_BITS) result.SetRotation(Math::Normalized(result.Rotation()));
    }

    m_order.clear();
    for (auto& state : m_states)
        if (state->m_bEnabled && state->Clip() && state->m_blendMode == AnimationBlendMode::Additive &&
            state->m_fWeight > 0.0f)
            m_order.push_back(state.get());
    SortStates(m_order, LowerLayer);
    // These build on the finished blend. The order of layers matters because rotations are
    // multiplied, and their product depends on the order.
    for (AnimationState* state : m_order) ApplyAdditive(*state);

    // A bone that no state drives has an empty mask and is not written, so it keeps its last pose
    // or whatever other code gives it.
    for (Bone& bone : m_bones)
        if (bone.m_result.m_nMask != 0 && bone.m_object) bone.m_result.ApplyTo(*bone.m_transform);

    // Named properties are set last, lower layers first, so the higher ones prevail.
    m_order.clear();
    // The blend mode is not tested, so blended and additive states both set their named
    // properties.
    for (auto& state : m_states)
        if (state->m_bEnabled && state->Clip() && !state->m_named.empty() && state->m_fWeight > 0.0f)
            m_order.push_back(state.get());
    SortStates(m_order, LowerLayer);
    for (AnimationState* state : m_order) ApplyNamed(*state);
}

// Adds the states of one layer to the bone sums in three passes: total weights, weighted values,
// then the share left for lower layers. m_layerWeight must be 0 on entry and is 0 again on return.
void Animation::BlendLayer(std::size_t first, std::size_t end) {
    // The layer's total weight on each channel decides both the normalisation and what it leaves below.
    for (std::size_t s = first; s < end; ++s)
        for (const auto& b : m_order[s]->m_bound)
            m_bones[b.m_nBone].m_layerWeight[b.m_nChannel] += m_order[s]->m_fWeight;

    for (std::size_t s = first; s < end; ++s) {
        const AnimationState& state = *m_order[s];
        const auto curves = state.Clip()->Curves();
        const float time = SampleTime(state);
        std::size_t i = 0;
        while (i < state.m_bound.size()) {
            const std::uint32_t boneIndex = state.m_bound[i].m_nBone;
            Bone& bone = m_bones[boneIndex];
            std::size_t end2 = i;
            // Starting from the rest pose gives rotation channels without a curve their rest
            // value.
            PoseChannels sampled = bone.m_rest;
            for (; end2 < state.m_bound.size() && state.m_bound[end2].m_nBone == boneIndex; ++end2) {
                const auto& b = state.m_bound[end2];
                if (b.m_nCurve != AnimationState::REST_VALUE)
                    sampled.m_values[b.m_nChannel] = curves[b.m_nCurve].m_curve.Evaluate(time);
            }
            // Keep every rotation on the rest pose's side, so weighted sums stay between the two.
            const Quat q = sampled.Rotation();
            // q and -q are the same rotation, yet half of one plus half of the other sums to zero.
            if (glm::dot(q, bone.m_rest.Rotation()) < 0.0f) sampled.SetRotation(-q);
            // Adding waits until the bone's whole run is sampled, because the sign flip needs all
            // four rotation components.
            for (; i < end2; ++i) {
                const std::uint32_t ch = state.m_bound[i].m_nChannel;
                // Totals above 1 are scaled down, smaller ones are not scaled up: weights 1 and 3
                // give shares 0.25 and 0.75, while 0.2 and 0.3 stay as they are and leave half for
                // the layers below.
                const float share = state.m_fWeight / std::max(bone.m_layerWeight[ch], 1.0f);
                bone.m_sum[ch] += bone.m_remaining[ch] * share * sampled.m_values[ch];
            }
        }
    }

    // The remainder may shrink only once the whole layer has been added; otherwise a state's share
    // would depend on its place within the layer.
    for (std::size_t s = first; s < end; ++s) {
        for (const auto& b : m_order[s]->m_bound) {
            Bone& bone = m_bones[b.m_nBone];
            float& layerWeight = bone.m_layerWeight[b.m_nChannel];
            if (layerWeight == 0.0f) continue;  // already settled by an earlier state of this layer
            // Shares multiply from layer to layer: two layers of weight 0.5 leave 0.5 and then
            // 0.25 for what lies below.
            bone.m_remaining[b.m_nChannel] *= 1.0f - std::min(layerWeight, 1.0f);
            layerWeight = 0.0f;
            bone.m_result.m_nMask |= static_cast<std::uint16_t>(1u << b.m_nChannel);
        }
    }
}

void Animation::ApplyAdditive(AnimationState& state) {
    const auto curves = state.Clip()->Curves();
    const float time = SampleTime(state);
    const float w = state.m_fWeight;
    std::size_t i = 0;
    while (i < state.m_bound.size()) {
        const std::uint32_t boneIndex = state.m_bound[i].m_nBone;
        Bone& bone = m_bones[boneIndex];
        PoseChannels& result = bone.m_result;
        // A bone no blending layer drives is offset from its rest pose.
        const auto unset = static_cast<std::uint16_t>(~result.m_nMask);
        for (int ch = 0; ch < PoseChannels::COUNT; ++ch)
            if (unset & (1u << ch)) result.m_values[ch] = bone.m_rest.m_values[ch];
        PoseChannels now = bone.m_rest;
        PoseChannels start = bone.m_rest;
        std::size_t end = i;
        for (; end < state.m_bound.size() && state.m_bound[end].m_nBone == boneIndex; ++end) {
            const auto& b = state.m_bound[end];
            if (b.m_nCurve == AnimationState::REST_VALUE) continue;
            const AnimationCurve& curve = curves[b.m_nCurve].m_curve;
            now.m_values[b.m_nChannel] = curve.Evaluate(time);
            // The clip's own value at time 0 is the reference, so only the change since then is
            // added: a curve that went from 3 to 5 adds 1 at weight 0.5.
            start.m_values[b.m_nChannel] = curve.Evaluate(0.0f);
        }
        bool rotation = false;
        for (; i < end; ++i) {
            const std::uint32_t ch = state.m_bound[i].m_nChannel;
            result.m_nMask |= static_cast<std::uint16_t>(1u << ch);
            if (IsRotationChannel(ch)) {
                rotation = true;
                // Rotation components cannot be offset one by one, so they are handled together
                // after the loop.
                continue;
            }
            result.m_values[ch] += w * (now.m_values[ch] - start.m_values[ch]);
        }
        if (rotation) {
            // This is the turn that leads from the clip's first rotation to its present one. Slerp
            // from the identity then takes the part given by the weight, so a 90 degree turn at
            // weight 0.5 adds 45 degrees.
            const Quat delta = Math::Normalized(now.Rotation()) * glm::inverse(Math::Normalized(start.Rotation()));
            result.SetRotation(Math::Normalized(result.Rotation() * Math::Slerp(Quat(1, 0, 0, 0), delta, w)));
        }
    }
}

void Animation::ApplyNamed(AnimationState& state) {
    const auto curves = state.Clip()->Curves();
    const float time = SampleTime(state);
    Transform& root = GetTransform();
    for (const std::uint32_t index : state.m_named) {
        const ClipCurve& curve = curves[index];
        // The target is looked up each time, so changes in the hierarchy need no new binding; a
        // path that leads nowhere is skipped.
        Transform* target = curve.m_strPath.empty() ? &root : root.Find(curve.m_strPath);
        // Weights are not normalised here. A readable property blends with what the previous state
        // has just set: 0 from a lower layer and 1 at weight 0.5 above it give 0.5.
        if (target)
            AnimatedProperty::Apply(curve.m_strPropertyName, target->Owner(), curve.m_curve.Evaluate(time),
                                    std::min(state.m_fWeight, 1.0f));
    }
}

QEV_REGISTER_COMPONENT(Animation)

}  // namespace Korvane::Engine
