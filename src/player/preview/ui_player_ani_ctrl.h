// The small animation controllers of the window figures, on the layered animation base: the bag figure's standing
// idle with the empty hand on top, the lobby figure's standing idle with the held item's take-out and idle clips,
// and the pop-up figures' one held clip. Each is a component on its figure, added by the figure.
#pragma once

#include <string>

#include "engine/animation/animation.h"
#include "player/anim/ani_controller.h"
#include "player/common/player_enums.h"

namespace Korvane::Qev::Logic::Player {

class PlayerItem;

class UIPlayerAniCtrl : public Ani::AniController {
public:
    static constexpr const char* m_strUIPlayerAniAddtiive = "a_tps_tool_hand_stand_idle";
    static constexpr const char* kBaseBundle = "a_boy";

    void InitPlayerAniController(PlayerBone* playerBone, Common::PlayerSex sex);
    void ChangeMotion(std::uint8_t value);
    void ChangeEnvironment(std::uint8_t value);
    void ChangePoseStatus(std::uint8_t value);
    void ChangeMoveStatus(std::uint8_t value);
    void ChangeOperateStatus(std::uint8_t value);

private:
    std::string m_strTitle = "a_tps_boy";
    std::string m_strPlayerAniBase = "_ground_stand_idle";
    Common::PlayerSex m_roleSex = Common::PlayerSex::All;
};

class UILobbyPlayerAniCtrl : public Ani::AniController {
public:
    static constexpr std::int32_t kCodeNoRoleItem = 3029202;

    void InitPlayerAniController(PlayerBone* playerBone, Common::PlayerSex sex, PlayerItem* roleItem);
    Common::PlayerOperateStatus OperateStatus() const { return m_operateStatus; }
    void SetOperateStatus(Common::PlayerOperateStatus status);
    /// Once for the take-out, Loop otherwise.
    Engine::WrapMode SwitchAniWrapMode() const;
    /// The hand clip for the current status and held item; empty without a held-item set.
    std::string SwitchAddtiveAniName();
    std::string FilterAddtiveBundle();
    void ApplyAnimationBase();
    void ApplyAnimationAddtive();

protected:
    void Update() override;

private:
    std::string m_strTitle = "a_tps_";
    Common::PlayerSex m_roleSex = Common::PlayerSex::All;
    PlayerItem* m_RoleItem = nullptr;
    Common::PlayerOperateStatus m_operateStatus = Common::PlayerOperateStatus::Idle;
    Common::ItemType m_ItemType = Common::ItemType::None;
    std::uint16_t m_nDetailType = 0;
    float m_nTimeCount = 0;
};

class UICommonPlayerAniCtrl : public Ani::AniController {
public:
    void InitPlayerAniController(PlayerBone* playerBone);
    /// Stores the clip to hold; it starts once the body's bundle is there.
    void PlayAnimation(const std::string& aniName, Engine::WrapMode wrapMode);
    void ApplyAni();
    void ApplyAnimationAddtive(const std::string& aniName, Engine::WrapMode wrapMode);

protected:
    void Update() override;

private:
    std::string m_CurAniName;
    Engine::WrapMode m_CurWarpMode = Engine::WrapMode::Default;
};

}  // namespace Korvane::Qev::Logic::Player
