/*
 * Eases one spread value toward a goal in stages: idle, changing, regaining. Movement messages,
 * shots, aiming and charging move the goal and start a change; OnUpdate steps the spread, and
 * StepToward then turns the change into a regain toward RestGoal before going idle. The held
 * weapon's row supplies the speeds and limits, so movement messages have no effect until
 * ChangeWeapon has found a usable row. Two goals are kept: the clamped one is where the spread
 * stops, the unclamped one decides the direction.
 */
#include "player/select/player_selector_range.h"

#include <algorithm>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "player/buff/player_buff.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Player {

using Common::MessengerEventDef;
using Common::PlayerSelectorState;

namespace {

using StateCallback = Common::Callback<PlayerSelectorState>;

}  // namespace

void PlayerSelectorRange::InitSelector() {
    // The flag keeps a repeated call from adding the listener twice. The weapon is still looked up
    // again below, which costs little because ChangeWeapon ignores an unchanged id.
    if (!m_bListening) {
        m_bListening = true;
        Common::Messenger<PlayerSelectorState>::AddListener(
            MessengerEventDef::UI_FIGHT_SELECTOR_CHANGE,
            StateCallback::Bind(this, &PlayerSelectorRange::OnPlaySelectorChange));
    }
    OnChangeWeapon();
}

void PlayerSelectorRange::ReleaseSelector() {
    if (m_bListening) {
        m_bListening = false;
        Common::Messenger<PlayerSelectorState>::RemoveListener(
            MessengerEventDef::UI_FIGHT_SELECTOR_CHANGE,
            StateCallback::Bind(this, &PlayerSelectorRange::OnPlaySelectorChange));
    }
    // Clearing the item id as well lets a later InitSelector load the same weapon again instead of
    // skipping it as already in use.
    ReleaseData();
}

void PlayerSelectorRange::OnDestroy() { ReleaseSelector(); }

void PlayerSelectorRange::OnChangeWeapon() {
    MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleItem()) return;
    if (const auto* stack = player->RoleItem()->UsingItem()) ChangeWeapon(stack->m_ItemId);
}

void PlayerSelectorRange::ChangeWeapon(std::int32_t itemId) {
    if (itemId == m_nUsingItemID) return;
    ResetValues();
    // Stored before the row is looked up, so an item without a row or without a range still counts
    // as held. It keeps the zero limits and the lock set by ResetValues.
    m_nUsingItemID = itemId;
    const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
    if (!row || row->RangeId == kNoRangeId) return;
    m_nChangeSpeed = row->SelectChangeSpeed;
    m_nRegainSpeed = row->SelectRegainSpeed;
    m_nDefaultRange = row->SelectDefaultRange;
    m_nMinRange = row->SelectMinRange;
    m_nMaxRange = row->SelectMaxRange;
    m_isLockHitRateChange = false;
    const auto defaultRange = static_cast<float>(m_nDefaultRange);
    // Both offsets are negative with the default shares: a default range of 40 gives -40 for
    // aiming and -32 for a full charge.
    m_nRightTargetRange = m_StateChangeRangePct.m_nRightTargetMode * defaultRange;
    m_nReadyRang = m_StateChangeRangePct.m_nReady * defaultRange;
    float speedScale = 1;
    if (MainPlayer* player = PlayerLogic::GetMainPlayer(); player && player->RoleBuff())
        speedScale = player->RoleBuff()->SpeedScale();
    // A higher speed scale shortens the charge: 2 seconds at scale 2 become 1. A scale of 0 leaves
    // the row's time as it is, avoiding a division by zero.
    m_nReadyTimeLen = speedScale != 0 ? row->PrepareTime / speedScale : row->PrepareTime;
    m_nTargetYPos = m_nIdeaTargetY = defaultRange;
    ApplySelectorPosition(defaultRange);
    m_nCurSelectorState = PlayerSelectorState::None;
}

// The result is an offset to the default range, not a spread: at a default of 40, Run gives 60 and
// Crouch gives -8. States without a case give 0.
float PlayerSelectorRange::StateShare(PlayerSelectorState state) const {
    const RoleStateRangePct& pct = m_StateChangeRangePct;
    float factor = 0;
    switch (state) {
        case PlayerSelectorState::Walk:
            factor = pct.m_nWalk;
            break;
        case PlayerSelectorState::Run:
            factor = pct.m_nRun;
            break;
        case PlayerSelectorState::Crouch:
            factor = pct.m_nCrouch;
            break;
        case PlayerSelectorState::CrouchWalk:
            factor = pct.m_nCrouchWalk;
            break;
        case PlayerSelectorState::Jump:
            factor = pct.m_nJump;
            break;
        default:
            break;
    }
    return factor * static_cast<float>(m_nDefaultRange);
}

float PlayerSelectorRange::Clamp(float goal) const {
    if (goal > static_cast<float>(m_nMaxRange)) return static_cast<float>(m_nMaxRange);
    if (goal < static_cast<float>(m_nMinRange)) return static_cast<float>(m_nMinRange);
    return goal;
}

void PlayerSelectorRange::SetTargetYPos(float goal) {
    m_nIdeaTargetY = goal;
    m_nTargetYPos = Clamp(goal);
}

// Compares with the unclamped goal. If the limits hold the goal at the current spread, StepToward
// still ends the move, because its first step passes the goal and snaps back.
void PlayerSelectorRange::SetEffectStage(float idealGoal) {
    m_eEffectStage = idealGoal < m_nRealLocalPosY ? EffectStage::Reduction : EffectStage::Enlargement;
}

// Swaps the old state's share for the new one without losing a change under way. With a default of
// 40, Walk sets the goal to 80; a switch to Run before it is reached gives 60 + (80 - 40) = 100,
// limits permitting.
void PlayerSelectorRange::OnPlaySelectorChange(PlayerSelectorState state) {
    if (m_isLockHitRateChange || state == m_nCurSelectorState) return;
    m_nTempLastValue = m_nChangeValue;
    m_nChangeValue = StateShare(state);
    m_nCurSelectorState = state;
    const auto defaultRange = static_cast<float>(m_nDefaultRange);
    if (m_ChangeStage == ChangeStage::Change) {
        // A change under way keeps what it added beyond the old state's share.
        SetTargetYPos(m_nChangeValue + (m_nTargetYPos - m_nTempLastValue));
    } else {
        m_ChangeStage = ChangeStage::Change;
        SetTargetYPos(m_nChangeValue + defaultRange);
    }
    if (m_IsLockReady) SetTargetYPos(m_nTargetYPos + m_nCurReadyRang);
    SetEffectStage(m_nIdeaTargetY);
}

// The kick is proportional to the current spread, so quick shots build up: from 40 at rest with a
// default of 40 the goal is 40 + 28 = 68, and a shot at 68 aims for 87.6, until the maximum stops
// it.
void PlayerSelectorRange::PlayFireSelectChange() {
    SetTargetYPos(m_nChangeValue + static_cast<float>(m_nDefaultRange) +
                  m_nRealLocalPosY * m_StateChangeRangePct.m_nFire);
    m_ChangeStage = ChangeStage::Change;
    SetEffectStage(m_nIdeaTargetY);
}

void PlayerSelectorRange::PlayRightTargetSelectChange(bool on) {
    // A repeated call must not pass, since the offset is added to the goal and would count twice.
    if (on == m_IsRightTargetMode) return;
    m_nTempRightTargetIndex = on ? 1.0f : -1.0f;
    SetTargetYPos(m_nTargetYPos + m_nTempRightTargetIndex * m_nRightTargetRange);
    m_ChangeStage = ChangeStage::Change;
    SetEffectStage(m_nIdeaTargetY);
    m_IsRightTargetMode = on;
}

// Starts the charge from zero or ends it. The goal isn't touched here: OnUpdate adds the charge
// bit by bit, and after the end RestGoal leaves it out.
void PlayerSelectorRange::PlayReadySelectChange(bool lock) {
    m_nCurReadyTime = 0;
    m_nCurReadyRang = 0;
    m_IsLockReady = lock;
}

// Jumps instead of easing. Entering sets the spread to 0 whatever the minimum is; leaving sets it
// to the state's clamped goal. Both stages go to None so that no earlier change carries on.
void PlayerSelectorRange::PlayTelescopicView(bool on) {
    if (on) {
        ApplySelectorPosition(0);
    } else {
        SetTargetYPos(m_nChangeValue + static_cast<float>(m_nDefaultRange));
        ApplySelectorPosition(m_nTargetYPos);
    }
    m_ChangeStage = ChangeStage::None;
    m_eEffectStage = EffectStage::None;
}

float PlayerSelectorRange::RestGoal() const {
    // Clamped before the offset is added, so aiming narrows from the limit: a base of 100 under a
    // maximum of 60 with an aim offset of -40 gives 20, not 60. Aiming takes precedence over a
    // charge.
    float goal = Clamp(m_nChangeValue + static_cast<float>(m_nDefaultRange));
    if (m_IsRightTargetMode)
        goal += m_nRightTargetRange;
    else if (m_IsLockReady)
        goal += m_nCurReadyRang;
    return goal;
}

void PlayerSelectorRange::StepToward(float speed, float frameTime) {
    const float step = speed * frameTime;
    if (m_eEffectStage == EffectStage::Reduction) {
        m_nRealLocalPosY -= step;
        if (m_nRealLocalPosY > m_nTargetYPos) return;
    } else {
        m_nRealLocalPosY += step;
        if (m_nRealLocalPosY < m_nTargetYPos) return;
    }
    // Reached or passed, so land exactly on the goal: from 78 toward 80, a step of 4 gives 82 and
    // is set back to 80. A finished regain goes idle; a finished change goes on to regain.
    m_nRealLocalPosY = m_nTargetYPos;
    if (m_ChangeStage == ChangeStage::Regain) {
        m_ChangeStage = ChangeStage::None;
        m_eEffectStage = EffectStage::None;
        return;
    }
    // The change is over: ease back to where the state, aim and charge leave the spread.
    m_ChangeStage = ChangeStage::Regain;
    SetTargetYPos(RestGoal());
    SetEffectStage(m_nIdeaTargetY);
}

void PlayerSelectorRange::OnUpdate() { OnUpdate(Engine::Time::DeltaTime()); }

void PlayerSelectorRange::OnUpdate(float frameTime) {
    if (m_IsLockReady) {
        m_nCurReadyTime += frameTime;
        // The charge offset grows linearly: -32 over 2 seconds is -8 after half a second. A charge
        // time of 0 or less counts as full at once, which also avoids dividing by it.
        float ready = m_nReadyRang;
        if (m_nCurReadyTime >= m_nReadyTimeLen || m_nReadyTimeLen <= 0)
            m_nCurReadyTime = m_nReadyTimeLen;
        else
            ready = m_nReadyRang * m_nCurReadyTime / m_nReadyTimeLen;
        // Adds just the growth since the last frame, so what shots or aiming put into the goal
        // stays. The old offset must be read before it is overwritten below.
        SetTargetYPos(m_nTargetYPos + (ready - m_nCurReadyRang));
        m_nCurReadyRang = ready;
        m_ChangeStage = ChangeStage::Change;
        m_eEffectStage = m_nRealLocalPosY > m_nIdeaTargetY ? EffectStage::Reduction : EffectStage::Enlargement;
    } else if (m_ChangeStage == ChangeStage::None) {
        return;
    } else if (m_ChangeStage == ChangeStage::Regain) {
        StepToward(static_cast<float>(m_nRegainSpeed), frameTime);
        return;
    }
    StepToward(static_cast<float>(m_nChangeSpeed), frameTime);
}

void PlayerSelectorRange::ResetValues() {
    m_nChangeSpeed = m_nRegainSpeed = m_nDefaultRange = m_nMinRange = m_nMaxRange = 0;
    m_ChangeStage = ChangeStage::None;
    m_eEffectStage = EffectStage::None;
    m_nChangeValue = 0;
    m_isLockHitRateChange = true;
    m_nCurSelectorState = PlayerSelectorState::None;
    m_nTargetYPos = m_nCurYPos = 0;
    m_IsRightTargetMode = false;
    m_nRightTargetRange = m_nReadyRang = m_nReadyTimeLen = m_nCurReadyTime = m_nCurReadyRang = 0;
    m_IsLockReady = false;
    m_nTempLastValue = m_nIdeaTargetY = m_nTempRightTargetIndex = 0;
    m_nRealLocalPosY = 0;
}

void PlayerSelectorRange::ReleaseData() {
    ResetValues();
    m_nUsingItemID = 0;
}

QEV_REGISTER_COMPONENT(PlayerSelectorRange)

}  // namespace Korvane::Qev::Logic::Player
