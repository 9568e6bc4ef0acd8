// The held weapon's recoil: each shot kicks the pitch and yaw docks of the camera rig up and aside over a short
// time, then brings them back (by the kick's own amount, or by a fresh one when the player turned the view
// meanwhile). A plain object owned by the first-person controller, which steps it every frame; the docks are the
// mouse look's.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}

namespace Korvane::Qev::Logic::Player {

class RecoilForceCtrl {
public:
    enum class PlayState : std::uint8_t { None = 0, Change = 1, Regain = 2 };

    void SetDocks(Engine::GameObject* pitchDock, Engine::GameObject* yawDock);
    /// Takes the recoil values of an equipment row; the same row again changes nothing.
    void ResetRecoilForceInfos(const Data::Equipment::EquipmentInfo* row);
    /// One shot's kick.
    void Play();
    /// One frame of the kick or the return.
    void OnUpdate();
    /// Draws the return amounts and times.
    void GetBackTime();
    /// Set every frame from the mouse look: whether the player turned the view.
    void SetIsRotate(bool rotate);

    PlayState State() const { return m_PlayState; }
    float DiffXPos() const { return m_nDiffXPos; }
    float DiffYPos() const { return m_nDiffYPos; }
    float KickX() const { return m_nTempX; }
    float KickY() const { return m_nTempY; }
    float BackTime() const { return m_nBackTime; }
    bool IsRotate() const { return m_IsRotate; }
    const Data::Equipment::EquipmentInfo* CurEquipment() const { return m_CurEquipment; }

private:
    /// Draws a pitch kick (negative is upward) and a yaw kick from the row's ranges.
    void DrawKick(float& pitch, float& yaw) const;
    /// Turns the pitch dock about x and the yaw dock about y by these degrees.
    void TurnDocks(float pitch, float yaw);
    void EndReturn();

    Engine::Ref<Engine::GameObject> m_CameraDockX;
    Engine::Ref<Engine::GameObject> m_CameraDockY;
    float m_xMax = 0;  // degrees
    float m_xMin = 0;
    float m_yRange = 0;
    float m_nSmoothSpeed = 0;  // degrees per second
    std::int32_t m_nBackSpeed = 0;
    float m_nTimeCount = 0;
    float m_nTempValue = 0;
    PlayState m_PlayState = PlayState::None;
    float m_nBackXTime = 0;
    float m_nBackYTime = 0;
    float m_nBackTime = 0;
    const Data::Equipment::EquipmentInfo* m_CurEquipment = nullptr;  // a row of the equipment table
    float m_nDiffXPos = 0;
    float m_nDiffYPos = 0;
    float m_nTempX = 0;
    float m_nTempY = 0;
    float m_nTempValueTime = 0;
    float m_nTempValueTimeX = 0;
    float m_nTempValueTimeY = 0;
    bool m_IsRotate = false;
    bool m_IsNeedReset = false;
};

/// Log text of the recoil.
inline constexpr const char* kRecoilRowMissing =
    "RecoilForceCtrl ResetRecoilForceInfos, equipmentInfo can not be null.";

}  // namespace Korvane::Qev::Logic::Player
