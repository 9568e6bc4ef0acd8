// The candidate role on the role-creation screen: it strikes a pose whenever the player picks a suit or a sex,
// then returns to standing idle. CreateRolePlayer is the body, CreateRoleAniCtrl its animation controller; both
// are components of the body's object, which the role-creation window keeps.
#pragma once

#include <string>

#include "engine/animation/animation.h"
#include "player/anim/ani_controller.h"
#include "player/entity/player.h"

namespace Korvane::Qev::Logic::Player {

class CreateRoleAniCtrl : public Ani::AniController {
public:
    static constexpr std::int32_t kCodeNoPoseClip = 3027201;

    void InitPlayerAniController(PlayerBone* playerBone);
    /// Pose n (1 and up) once, then standing idle; pose 0 is standing idle at once.
    void PlayAnimation(std::int32_t nPoseIndex, Common::PlayerSex sex);
    void ApplyAnimationBase(const std::string& aniName);
    void ApplyAnimationAddtive(const std::string& aniName);
    bool IsPoseWaitting() const { return m_isPoseWaitting; }
    float PoseTime() const { return m_nPoseTime; }

protected:
    void Update() override;

private:
    Common::PlayerSex m_curSex = Common::PlayerSex::All;
    std::string m_strTitle = "a_tps_";
    std::string m_strPlayerAniBase = "_ground_stand_idle";
    std::string m_strPlayerPose = "_pose";
    std::string m_strPlayerAniAddtive = "a_tps_tool_hand_stand_idle";
    float m_nPoseTime = 0;
    bool m_isPoseWaitting = false;
    Engine::WrapMode m_tempWrapMode = Engine::WrapMode::Loop;
    // The last choice, played again when the bundle becomes ready.
    bool m_hasChoice = false;
    std::int32_t m_nPoseIndex = 0;
};

class CreateRolePlayer : public Player {
public:
    static void DescribeFields(Engine::FieldList<CreateRolePlayer>& f);

    /// Builds the body over several frames and puts it with all its children on its layer.
    Engine::Task<> CreateBody();
    void CreateAniController() override;
    void ChangePlayerPoseAndSex(std::int32_t nPoseIndex, Common::PlayerSex sex);
    CreateRoleAniCtrl* CurAniCtrl() const { return m_CurAniCtrl.Get(); }

private:
    Engine::Ref<CreateRoleAniCtrl> m_CurAniCtrl;
};

}  // namespace Korvane::Qev::Logic::Player
