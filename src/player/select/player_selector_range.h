// The cross-hair's spread: how far shots may scatter around the screen centre, in the HUD's units. It grows and
// shrinks with the main player's movement state, each shot, aiming, charging and the scope, within the limits of
// the held weapon's equipment row, and eases toward its goal every frame. A component that the player logic adds
// to the main player at creation; the fire controller drives it and the HUD's cross-hair reads it.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "player/common/player_enums.h"

namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}

namespace Korvane::Qev::Logic::Player {

class PlayerSelectorRange : public Engine::Component {
public:
    /// Shares of the default range that each movement state, a shot, aiming and a full charge add.
    struct RoleStateRangePct {
        float m_nWalk = 1;
        float m_nRun = 1.5f;
        float m_nCrouch = -0.2f;
        float m_nCrouchWalk = 0;
        float m_nJump = 2;
        float m_nFire = 0.7f;
        float m_nRightTargetMode = -1;
        float m_nReady = -0.8f;
    };
    enum class ChangeStage : std::uint8_t { None = 0, Change = 1, Regain = 2 };
    enum class EffectStage : std::uint8_t { None = 0, Enlargement = 1, Reduction = 2 };

    /// The equipment row's RangeId that means "no spread".
    static constexpr std::uint8_t kNoRangeId = 1;

    /// Listens to the movement state and takes the held weapon's limits.
    void InitSelector();
    /// Stops listening and clears everything.
    void ReleaseSelector();
    /// Takes the limits of the main player's newly held item.
    void OnChangeWeapon();
    /// The rule of OnChangeWeapon for an item id; an id already in use changes nothing.
    void ChangeWeapon(std::int32_t itemId);
    void OnPlaySelectorChange(Common::PlayerSelectorState state);
    void PlayFireSelectChange();
    void PlayRightTargetSelectChange(bool on);
    void PlayReadySelectChange(bool lock);
    void PlayTelescopicView(bool on);
    /// One frame of easing; frameTime in seconds.
    void OnUpdate();
    void OnUpdate(float frameTime);

    float RealRangePosY() const { return m_nRealLocalPosY; }
    ChangeStage CurChangeStage() const { return m_ChangeStage; }
    EffectStage CurEffectStage() const { return m_eEffectStage; }
    Common::PlayerSelectorState CurSelectorState() const { return m_nCurSelectorState; }
    bool IsLockHitRateChange() const { return m_isLockHitRateChange; }
    std::int32_t UsingItemID() const { return m_nUsingItemID; }
    /// Sets the spread.
    void ApplySelectorPosition(float len) { m_nRealLocalPosY = len; }
    /// The effect direction of a move from the current spread to `idealGoal` (the goal before clamping).
    void SetEffectStage(float idealGoal);
    float TargetYPos() const { return m_nTargetYPos; }
    /// Stores the goal clamped to the limits, remembering the unclamped one.
    void SetTargetYPos(float goal);
    /// Clears every value and the held item's id.
    void ReleaseData();
    /// Clears every value: stages None, spread 0, and the spread locked.
    void ResetValues();

protected:
    void OnDestroy() override;

private:
    float StateShare(Common::PlayerSelectorState state) const;
    float Clamp(float goal) const;
    /// The goal the spread settles at once a change is over.
    float RestGoal() const;
    void StepToward(float speed, float frameTime);

    std::int32_t m_nChangeSpeed = 0;  // HUD units a second
    std::int32_t m_nRegainSpeed = 0;  // HUD units a second
    std::int32_t m_nDefaultRange = 0;
    std::int32_t m_nMinRange = 0;
    std::int32_t m_nMaxRange = 0;
    RoleStateRangePct m_StateChangeRangePct;
    ChangeStage m_ChangeStage = ChangeStage::None;
    EffectStage m_eEffectStage = EffectStage::None;
    float m_nChangeValue = 0;
    bool m_isLockHitRateChange = true;
    Common::PlayerSelectorState m_nCurSelectorState = Common::PlayerSelectorState::None;
    float m_nTargetYPos = 0;
    float m_nCurYPos = 0;
    bool m_IsRightTargetMode = false;
    std::int32_t m_nUsingItemID = 0;
    float m_nRightTargetRange = 0;
    float m_nReadyRang = 0;
    float m_nReadyTimeLen = 0;  // seconds
    float m_nCurReadyTime = 0;  // seconds
    float m_nCurReadyRang = 0;
    bool m_IsLockReady = false;
    float m_nTempLastValue = 0;
    float m_nIdeaTargetY = 0;
    float m_nTempRightTargetIndex = 0;
    float m_nRealLocalPosY = 0;
    bool m_bListening = false;
};

}  // namespace Korvane::Qev::Logic::Player
