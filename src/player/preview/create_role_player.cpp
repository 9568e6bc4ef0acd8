/*
 * Drives the figure that shows the chosen sex and pose. ChangePlayerPoseAndSex passes a choice to
 * the animation controller, which builds a clip name from it, plays that clip on the base layer
 * and times it by its length. Update counts that time down and goes back to the idle of the same
 * sex. The last choice is remembered, because it can arrive before the animation bundle has
 * loaded. CreateAniController must have run before a choice has any effect.
 */
#include "player/preview/create_role_player.h"

#include <string>

#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "resources/loaders/ani_loader.h"

namespace Korvane::Qev::Logic::Player {

using Ani::AniBodyPart;
using Engine::WrapMode;

// CreateRoleAniCtrl.

void CreateRoleAniCtrl::InitPlayerAniController(PlayerBone* playerBone) {
    InitAniController(playerBone, true, {{AniBodyPart::Base, 8}, {AniBodyPart::Addtive, 1}});
    for (const AniBodyPart part : {AniBodyPart::Base, AniBodyPart::Addtive})
        SetFliterAni(part, FunFilterAnimation::Keyed(this, static_cast<std::uintptr_t>(part) + 1, [] {
                         return std::string(Common::GameValue::CREATE_ROLE_ANIBUNDLE);
                     }));
    // A choice made while the bundle still loads is played once it is there.
    SetApplyAni(AniBodyPart::Base, FunApplyAnimation::Keyed(this, 3, [this] {
                    // Before the first choice there is nothing to replay, and m_curSex still holds
                    // All, which PlayAnimation would treat as a girl.
                    if (m_hasChoice) PlayAnimation(m_nPoseIndex, m_curSex);
                }));
}

void CreateRoleAniCtrl::PlayAnimation(std::int32_t nPoseIndex, Common::PlayerSex sex) {
    // Cleared first, so a new choice drops the countdown of the pose before it; it is set again
    // only when the new pose's clip is found.
    m_isPoseWaitting = false;
    m_curSex = sex;
    m_hasChoice = true;
    m_nPoseIndex = nPoseIndex;
    const std::string word = sex == Common::PlayerSex::Boy ? "boy" : "girl";
    std::string clip;
    if (nPoseIndex != 0) {
        // Boy with pose 2 gives "a_tps_boy_pose2"; pose 0 takes the other branch and gives
        // "a_tps_boy_ground_stand_idle".
        clip = m_strTitle + word + m_strPlayerPose + std::to_string(nPoseIndex);
        Loader::AniLoader& loader = Loader::AniLoader::Instance();
        if (!loader.HasClipTable(Common::GameValue::CREATE_ROLE_ANIBUNDLE)) {
            // Not loaded yet: the ready bundle plays this choice again.
        } else if (const Engine::AnimationClip* pose = loader.GetClip(Common::GameValue::CREATE_ROLE_ANIBUNDLE, clip)) {
            // The clip's length is the time until Update returns to idle. Without a clip no
            // countdown starts.
            m_nPoseTime = pose->Length();
            m_isPoseWaitting = true;
        } else {
            Common::DebugEx::LogError("CreateRoleAniCtrl PlayAnimation error,GetClip fail,strAniName =" + clip,
                                      kCodeNoPoseClip);
        }
        m_tempWrapMode = WrapMode::Once;
    } else {
        clip = m_strTitle + word + m_strPlayerAniBase;
        m_tempWrapMode = WrapMode::Loop;
    }
    ApplyAnimationBase(clip);
    // While a pose is being timed the additive layer gets no clip name; in the other cases, a pose
    // without a loaded clip included, it loops the tool-hand idle.
    if (m_isPoseWaitting)
        PlayBlendAni(AniBodyPart::Addtive, {}, WrapMode::Loop);
    else
        ApplyAnimationAddtive(m_strPlayerAniAddtive);
}

void CreateRoleAniCtrl::ApplyAnimationBase(const std::string& aniName) {
    if (aniName.empty()) return;
    PlayBlendAni(AniBodyPart::Base, aniName, m_tempWrapMode);
}

void CreateRoleAniCtrl::ApplyAnimationAddtive(const std::string& aniName) {
    PlayBlendAni(AniBodyPart::Addtive, aniName, WrapMode::Loop);
}

void CreateRoleAniCtrl::Update() {
    if (m_isPoseWaitting) {
        // The time is counted before the base update, so on the frame where it runs out the idle
        // is already requested when AniController::Update runs.
        m_nPoseTime -= Engine::Time::DeltaTime();
        if (m_nPoseTime <= 0) {
            PlayAnimation(0, m_curSex);
            m_isPoseWaitting = false;
        }
    }
    AniController::Update();
}

// CreateRolePlayer.

void CreateRolePlayer::DescribeFields(Engine::FieldList<CreateRolePlayer>& f) { DescribeBodyFields(f); }

Engine::Task<> CreateRolePlayer::CreateBody() {
    m_BoneRoot = &GetGameObject();
    co_await CreateBoneSync(true);
    SetGameLayer(Common::GameLayer::Player);
    co_await ChangeClothsSync(true);
    co_await CreateUsingItemSync(true);
    co_await PreLoadAniSync(true);
    // Done last, so that the clothes and the held item added by the earlier steps are put on the
    // layer too.
    Common::GameFunc::SetLayer(GetGameObject(), m_GameLayer, true);
}

void CreateRolePlayer::CreateAniController() {
    auto& ctrl = GetGameObject().AddComponent<CreateRoleAniCtrl>();
    ctrl.InitPlayerAniController(m_RoleBone.Get());
    // The same controller is kept twice: m_CurAniCtrl with its own type for PlayAnimation,
    // m_AniCtrl for the base class. Both are set before the base method runs.
    m_CurAniCtrl = &ctrl;
    m_AniCtrl = &ctrl;
    Player::CreateAniController();
}

void CreateRolePlayer::ChangePlayerPoseAndSex(std::int32_t nPoseIndex, Common::PlayerSex sex) {
    if (CreateRoleAniCtrl* ctrl = m_CurAniCtrl.Get()) ctrl->PlayAnimation(nPoseIndex, sex);
}

QEV_REGISTER_COMPONENT(CreateRoleAniCtrl)
QEV_REGISTER_COMPONENT(CreateRolePlayer)

}  // namespace Korvane::Qev::Logic::Player
