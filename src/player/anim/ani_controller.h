// Drives a character's clip animation in two layers ("body parts"): Base, the whole body, and Addtive, what the
// hands do, played above Base (in third person it animates only the mixing bone and its children). It knows
// nothing of players or monsters: a subclass describes each body part by a short vector of status bytes and hands
// over two callbacks per part, one naming the part's animation bundle and one choosing and playing its clip. The
// base keeps a pending and an applied copy of each vector and replays a part only when its statuses (or the aim
// angle) changed; it loads and gives back each part's bundle, shares clips on the animation component by reference
// count with a short delayed removal, plays an aim mix clip (looking up or down) above the hand clip, and
// stretches each clip to a requested length. A component of the character's object; the animation component it
// drives lives on the skeleton object. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/enum_names.h"
#include "core/effects/camera_effects.h"
#include "core/events/callback.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "player/entity/player_bone.h"

namespace Korvane::Qev::Logic::Player::Ani {

/// The layers of a character's animation.
enum class AniBodyPart : std::uint8_t { Base = 0, Addtive = 1, Max = 2 };

/// What changed on a body part since it was last applied: a bit set, so a change of statuses and of the aim angle
/// together is DiffStatus | DiffAOE (272). Two bytes wide because the bits do not fit in one.
enum class CheckAniApplyResult : std::uint16_t { Same = 0, Exception = 1, DiffAOE = 16, DiffStatus = 256 };
constexpr CheckAniApplyResult operator|(CheckAniApplyResult a, CheckAniApplyResult b) {
    return static_cast<CheckAniApplyResult>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool HasFlag(CheckAniApplyResult value, CheckAniApplyResult flag) {
    return (static_cast<std::uint16_t>(value) & static_cast<std::uint16_t>(flag)) != 0;
}

}  // namespace Korvane::Qev::Logic::Player::Ani

template <>
struct Korvane::Qev::Common::EnumNameTable<Korvane::Qev::Logic::Player::Ani::AniBodyPart> {
    using Part = Korvane::Qev::Logic::Player::Ani::AniBodyPart;
    static constexpr std::pair<Part, std::string_view> entries[] = {
        {Part::Base, "Base"}, {Part::Addtive, "Addtive"}, {Part::Max, "Max"}};
};

namespace Korvane::Qev::Logic::Player::Ani {

class AniController : public Engine::Component {
public:
    /// Names the body part's bundle; empty for none.
    using FunFilterAnimation = Common::RCallback<std::string>;
    /// Chooses and plays the body part's clip for the applied statuses.
    using FunApplyAnimation = Common::Callback<>;

    /// Seconds a clip that is given up stays on the animation component, so that taking it again costs nothing.
    static constexpr float kDelayRemoveTime = 0.3f;
    /// Aim angles in degrees: 0..90 looks down, 270..360 looks up.
    static constexpr float kAimDownMax = 90, kAimUpMin = 270, kAimFull = 360, kAimRange = 90;
    /// Layers of the clip states: body, hands, aim mix.
    static constexpr int kLayerBase = 0, kLayerAddtive = 1, kLayerAim = 2;

    // Log codes.
    static constexpr std::int32_t kCodeInitNoBone = 3029001;
    static constexpr std::int32_t kCodeUnknownPart = 3029002;
    static constexpr std::int32_t kCodeVectorForm = 3029003;
    static constexpr std::int32_t kCodeNoMixBone = 3029005;
    static constexpr std::int32_t kCodeNoClipState = 3029006;
    static constexpr std::int32_t kCodeGetClip = 3083001;
    static constexpr std::int32_t kCodeNoUsingList = 3090498;
    static constexpr std::int32_t kCodeNoCacheList = 3090499;
    static constexpr std::int32_t kCodeChangeAOENoNode = 3090601;
    static constexpr std::int32_t kCodeGetAOENoNode = 3090602;

    /// A timer counting frame time up to a target.
    class TimerPack {
    public:
        explicit TimerPack(float nTargetTime) : m_nTargetTime(nTargetTime) {}
        /// Finishes once the counted time already exceeds the target, else counts dt more.
        void OnUpdate(float dt);
        bool IsFinish() const { return m_isFinish; }
        float TimeCount() const { return m_nTimeCount; }

    private:
        float m_nTargetTime = 0;  // seconds
        float m_nTimeCount = 0;   // seconds
        bool m_isFinish = false;
    };

    /// The clips of one body part on the animation component, by reference count; a clip whose count drops to 0
    /// waits kDelayRemoveTime before it is removed. A clip name is in at most one of the two maps.
    class RefCtrl {
    public:
        void InitAniListCtrl(const std::optional<Common::AnimationCell>& aniCell);
        /// One more reference, adding the bundle's clip to the component on the first.
        void AddClip(const std::string& strBundleName, const std::string& strClipName);
        void RemoveClip(const std::string& strClipName, bool isImmediately);
        void ReleaseAllClips();
        /// Steps the delayed removals by dt seconds.
        void OnUpdate(float dt);

        std::int32_t RefCount(std::string_view clip) const;
        bool IsDelayRemoving(std::string_view clip) const { return m_dicDelayRemove.contains(clip); }

    private:
        std::optional<Common::AnimationCell> m_AniCell;
        std::map<std::string, std::int32_t, std::less<>> m_dicRef;
        std::map<std::string, TimerPack, std::less<>> m_dicDelayRemove;
        std::vector<std::string> m_listTempDelayRemove;  // scratch, reused every frame
    };

    /// The clip a body part plays, with its aim mix.
    class AniStateInfo {
    public:
        /// Without aim mix.
        AniStateInfo(std::string name, Engine::WrapMode wrapMode, AniBodyPart part);
        /// With aim mix at the angle (degrees).
        AniStateInfo(std::string name, Engine::WrapMode wrapMode, AniBodyPart part, float angle);
        /// Stores the angle and, for a hand clip made with aim mix, picks the mix clip and its weight.
        void ChangeAOEAngle(float angle);

        Engine::WrapMode m_eWrapMode = Engine::WrapMode::Default;
        float m_nAOEAngle = 0;
        AniBodyPart m_AniBodyPart = AniBodyPart::Max;
        std::string m_strBaseAniName;
        std::string m_strMixAniName;  // empty: none
        float m_nMixAniWeight = 0;    // 0..1, three decimals
        bool m_isNeedAOE = false;
    };

    /// One body part.
    struct AniInfoNode {
        std::vector<std::uint8_t> m_StatusUsingList;
        float m_nUsingAOEAngle = 0;
        std::vector<std::uint8_t> m_StatusCacheList;
        float m_nCacheAOEAngle = 0;
        float m_nAniLength = 0;  // seconds; 0: the clip's own length
        FunFilterAnimation m_FliterAni;
        FunApplyAnimation m_ApplyAni;
        std::string m_strDynamicAniBundle;
        bool m_isLoadFinish = false;
        RefCtrl m_RefCtrl;
        std::optional<AniStateInfo> m_AniStateInfoName;
    };

    static void DescribeFields(Engine::FieldList<AniController>&) {}

    // Set-up and status.
    void InitAniController(PlayerBone* playerBone, bool isThirdView,
                           const std::map<AniBodyPart, std::int32_t>& dicCapacity);
    void SetFliterAni(AniBodyPart abp, FunFilterAnimation fun);
    void SetApplyAni(AniBodyPart abp, FunApplyAnimation fun);
    void ChangeAniStatus(AniBodyPart abp, std::int32_t nIndex, std::uint8_t nValue);
    std::uint8_t GetUsingAniStatus(AniBodyPart abp, std::int32_t nIndex) const;
    void ChangeAOEAngle(float nValue);
    float GetAOEAngle() const;
    virtual void SetAniLength(AniBodyPart abp, float nLength);
    void ChangeAniScale(float aniSpeed) { m_nAniScale = aniSpeed; }

    // Loading.
    void PreLoadAni();
    void PreLoadAni(AniBodyPart abp);
    bool IsNeedReLoadAni(AniBodyPart abp, const std::string& strBundleName) const;
    void PreLoadAniSync(AniBodyPart abp, const std::string& strBundleName);
    void CallBackLoadBaseAni(std::string strBundleName);
    void CallBackLoadAddtiveAni(std::string strBundleName);
    void SetMarkHasLoadFinish(AniBodyPart abp);
    void StopPreLoading();
    void ReleasePreLoadAni();
    void RelaseAniController();

    // Playing.
    void ApplyAnimation(AniBodyPart abp);
    virtual CheckAniApplyResult CheckIsApplyAnimation(AniBodyPart abp);
    void PlayBodyPartAni(AniBodyPart abp);
    void PlayBlendAni(AniBodyPart abp, const std::string& strAniName, Engine::WrapMode wrapMode, float nTime,
                      bool isNeedAOE);
    void PlayBlendAni(AniBodyPart abp, const std::string& strAniName, Engine::WrapMode wrapMode) {
        PlayBlendAni(abp, strAniName, wrapMode, 0, false);
    }
    void PlayBlendAni(AniBodyPart abp, const std::string& strAniName, Engine::WrapMode wrapMode, float nTime) {
        PlayBlendAni(abp, strAniName, wrapMode, nTime, false);
    }
    void PlayBlendAni(AniBodyPart abp, const std::string& strAniName, Engine::WrapMode wrapMode, bool isNeedAOE) {
        PlayBlendAni(abp, strAniName, wrapMode, 0, isNeedAOE);
    }
    void PlayAddtiveAOEChange();
    void PlayAniClip(AniBodyPart abp, const std::string& strAniName, float nWeight, std::int32_t nLayer,
                     Engine::WrapMode wrapMode, float nTime, float nAniLen);

    // Queries.
    Engine::AnimationState* GetCurAniState(AniBodyPart abp) const;
    bool HasAniPlaying(AniBodyPart abp) const { return GetCurAniState(abp) != nullptr; }
    bool IsCurAniPlaying(AniBodyPart abp) const;
    /// The clip a body part plays; null when none.
    const AniStateInfo* CurAniStateInfo(AniBodyPart abp) const;
    const AniInfoNode* InfoNode(AniBodyPart abp) const;
    bool IsFinishInit() const { return m_IsFinishInit; }
    bool IsThirdView() const { return m_isThirdView; }
    float AniScale() const { return m_nAniScale; }
    Engine::Animation* OwnerAnimation() const { return m_OwnerAni ? m_OwnerAni->Ani() : nullptr; }

protected:
    void Update() override;

    AniInfoNode* FindNode(AniBodyPart abp);
    const AniInfoNode* FindNode(AniBodyPart abp) const;
    Common::Callback<std::string> LoadCallback(AniBodyPart abp);
    void DealCallBackAni(AniBodyPart abp);

    std::optional<Common::AnimationCell> m_OwnerAni;
    Engine::Ref<Engine::GameObject> m_transMixBone;
    bool m_isThirdView = false;
    float m_nAniScale = 1;
    bool m_IsFinishInit = false;
    std::map<AniBodyPart, AniInfoNode> m_dicAniInfoNode;
    std::string m_strTempLoadBase, m_strTempLoadMix, m_strTempUnloadBase, m_strTempUnloadMix;
};

}  // namespace Korvane::Qev::Logic::Player::Ani
