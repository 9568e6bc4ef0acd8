/*
 * Steps a kick through three states: Play draws the amounts and enters Change, OnUpdate turns the
 * docks frame by frame and enters Regain, and EndReturn goes back to None. The summed offset of
 * the kicks is kept in m_nDiffXPos and m_nDiffYPos, which the limit in Play and the return both
 * read. A row has to be set first, because a smooth speed of 0 makes Play do nothing.
 */
#include "player/control/recoil_force_ctrl.h"

#include <algorithm>
#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/runtime.h"
#include "resources/data/item_data_mgr.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;

void RecoilForceCtrl::SetDocks(Engine::GameObject* pitchDock, Engine::GameObject* yawDock) {
    m_CameraDockX = pitchDock;
    m_CameraDockY = yawDock;
}

void RecoilForceCtrl::ResetRecoilForceInfos(const Data::Equipment::EquipmentInfo* row) {
    if (!row) {
        // A null row is logged and the values of the previous row stay in force.
        DebugEx::LogError(kRecoilRowMissing);
        return;
    }
    // Rows are compared by address, not by content.
    if (row == m_CurEquipment) return;
    m_xMax = row->RecoilForceXMax;
    m_xMin = row->RecoilForceXMin;
    m_yRange = row->RecoilForceYRange;
    m_nSmoothSpeed = row->RecoilForceSmoothSpeed;
    m_nBackSpeed = row->SelectBackSpeed;
    m_CurEquipment = row;
}

void RecoilForceCtrl::DrawKick(float& pitch, float& yaw) const {
    Engine::Random& rng = Engine::Runtime::Current().Rng();
    // The minus signs make the pitch kick upward: with a minimum of 1 and a maximum of 2 the draw
    // lies between -1 and -2. The yaw goes to either side.
    pitch = rng.Range(-m_xMin, -m_xMax);
    yaw = rng.Range(-m_yRange, m_yRange);
}

void RecoilForceCtrl::Play() {
    // The kick time below is a division by this speed.
    if (m_nSmoothSpeed == 0) return;
    DrawKick(m_nTempX, m_nTempY);
    if (m_CurEquipment) {
        // The accumulated upward offset never passes the row's limit.
        const auto limit = static_cast<float>(m_CurEquipment->SelectUpLimit);
        // With a limit of 5, an offset of -3 and a drawn kick of -4, the sum of 7 is too much, so
        // the kick becomes -(-3 + 5) = -2 and ends at -5.
        if (-(m_nDiffXPos + m_nTempX) > limit) m_nTempX = -(m_nDiffXPos + limit);
    }
    m_nDiffYPos += m_nTempY;
    m_nTempValueTimeX = std::abs(m_nTempX) / m_nSmoothSpeed;
    m_nTempValueTimeY = std::abs(m_nTempY) / m_nSmoothSpeed;
    // The slower axis sets the time for both: at speed 20 a pitch of -2 needs 0.1 s and a yaw of 1
    // needs 0.05 s, so the kick lasts 0.1 s.
    m_nTempValueTime = std::max(m_nTempValueTimeX, m_nTempValueTimeY);
    if (m_nTempValueTime != 0) {
        m_nTimeCount = 0;
        m_PlayState = PlayState::Change;
    }
}

void RecoilForceCtrl::TurnDocks(float pitch, float yaw) {
    if (auto* dock = m_CameraDockX.Get()) {
        Engine::Transform& t = dock->GetTransform();
        // The other two angles are written as 0, so each dock keeps turning about its single axis.
        t.SetLocalEulerAngles({t.LocalEulerAngles().x + pitch, 0, 0});
    }
    if (auto* dock = m_CameraDockY.Get()) {
        Engine::Transform& t = dock->GetTransform();
        t.SetLocalEulerAngles({0, t.LocalEulerAngles().y + yaw, 0});
    }
}

void RecoilForceCtrl::GetBackTime() {
    // After the player turned the view, the summed offset no longer leads back to where the shot
    // began, so a freshly drawn amount is returned instead.
    if (m_IsRotate) {
        DrawKick(m_nTempX, m_nTempY);
    } else {
        m_nTempX = m_nDiffXPos;
        m_nTempY = m_nDiffYPos;
    }
    // Without a return speed the return has no duration; OnUpdate ends it at once.
    const float speed = static_cast<float>(m_nBackSpeed);
    m_nBackXTime = speed == 0 ? 0 : std::abs(m_nTempX) / speed;
    m_nBackYTime = speed == 0 ? 0 : std::abs(m_nTempY) / speed;
    m_nBackTime = std::max(m_nBackXTime, m_nBackYTime);
}

void RecoilForceCtrl::EndReturn() {
    m_nDiffXPos = 0;
    m_nDiffYPos = 0;
    m_nTimeCount = 0;
    m_nBackTime = 0;
    m_PlayState = PlayState::None;
    m_IsRotate = false;
}

void RecoilForceCtrl::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    if (m_PlayState == PlayState::Change) {
        m_nTimeCount += dt;
        const float kickTime = m_nTempValueTime;
        if (kickTime <= 0) {
            // A shot without a kick (another weapon's row came in mid-kick) leaves nothing to spread over time.
            m_nTimeCount = 0;
            GetBackTime();
            m_PlayState = PlayState::Regain;
            return;
        }
        if (m_nTimeCount < kickTime) {
            const float pitch = m_nTempX / kickTime * dt;
            const float yaw = m_nTempY / kickTime * dt;
            TurnDocks(pitch, yaw);
            m_nDiffXPos += pitch;
            m_nDiffYPos += yaw;
            return;
        }
        const float over = m_nTimeCount - kickTime;
        const float pitch = m_nTempX / kickTime * over;
        const float yaw = m_nTempY / kickTime * over;
        TurnDocks(pitch, yaw);
        m_nDiffXPos += pitch;
        m_nDiffYPos += yaw;
        m_nTimeCount = 0;
        GetBackTime();
        m_PlayState = PlayState::Regain;
        return;
    }
    if (m_PlayState != PlayState::Regain) return;
    if (m_IsRotate && m_IsNeedReset) {
        GetBackTime();
        m_IsNeedReset = false;
    }
    if (m_nBackSpeed == 0 || m_nBackTime == 0) {
        EndReturn();
        return;
    }
    m_nTimeCount += dt;
    const float backTime = m_nBackTime;
    if (m_nTimeCount < backTime) {
        const float pitch = m_nTempX / backTime * dt;
        const float yaw = m_nTempY / backTime * dt;
        TurnDocks(-pitch, -yaw);
        m_nDiffXPos -= pitch;
        m_nDiffYPos -= yaw;
        return;
    }
    const float over = m_nTimeCount - backTime;
    TurnDocks(-m_nTempX / backTime * over, -m_nTempY / backTime * over);
    EndReturn();
}

void RecoilForceCtrl::SetIsRotate(bool rotate) {
    // At rest the flag simply follows the input. During a kick or return it can only be switched
    // on, and EndReturn clears it.
    if (m_PlayState == PlayState::None) {
        m_IsRotate = rotate;
        return;
    }
    if (!rotate || m_IsRotate) return;
    m_IsRotate = true;
    // A return already under way has its amounts drawn, so OnUpdate must draw them again. A kick
    // needs no such mark, because GetBackTime reads the flag when the kick ends.
    if (m_PlayState == PlayState::Regain) m_IsNeedReset = true;
}

}  // namespace Korvane::Qev::Logic::Player
