#include "player/control/mouse_look.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "player/control/recoil_force_ctrl.h"
#include "resources/data/item_data_mgr.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PersonViewMode;
using Engine::Vec3;
using Logic::Player::MouseLook;
using Logic::Player::RecoilForceCtrl;

/// A yaw dock at head height with the pitch dock and the camera below it, facing +z.
class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        m_yaw = &Engine::GameObject::Create("yaw");
        m_yaw->GetTransform().SetPosition({0, 1.5f, 0});
        m_pitch = &Engine::GameObject::Create("pitch", m_yaw->GetTransform());
        m_bone = &Engine::GameObject::Create("bone");
        m_camera = &Engine::GameObject::Create("camera", m_pitch->GetTransform());
        m_body = &Engine::GameObject::Create("body");
        m_look.SetDocks(m_pitch, m_yaw, m_bone);
    }
    void Look(float x, float y, Vec3 dockOffset = {}) {
        m_look.LookRotation(&m_body->GetTransform(), &m_camera->GetTransform(), dockOffset, {x, y});
    }
    float Pitch() const { return Engine::Math::DeltaAngle(0, m_pitch->GetTransform().LocalEulerAngles().x); }
    float Yaw() const { return Engine::Math::DeltaAngle(0, m_yaw->GetTransform().LocalEulerAngles().y); }

    Engine::Runtime m_runtime;
    Engine::GameObject* m_yaw = nullptr;
    Engine::GameObject* m_pitch = nullptr;
    Engine::GameObject* m_bone = nullptr;
    Engine::GameObject* m_camera = nullptr;
    Engine::GameObject* m_body = nullptr;
    MouseLook m_look;
};

TEST_F(CameraRig, SwipesTurnTheDocksAndPitchStopsAtTheLimits) {
    Look(10, 0);
    EXPECT_NEAR(Yaw(), 7, 1e-3f) << "sensitivity 0.7";
    EXPECT_TRUE(m_look.IsRotate());
    EXPECT_NEAR(Engine::Math::DeltaAngle(0, m_bone->GetTransform().LocalEulerAngles().y), 7, 1e-3f)
        << "the bone copies the yaw";
    // Upward swipes worth 105 degrees stop at 90 (looking up is a negative angle about x).
    for (int i = 0; i < 15; ++i) Look(0, 10);
    EXPECT_NEAR(Pitch(), -90, 0.05f);
    EXPECT_TRUE(std::isfinite(m_look.CameraTargetRot().x));
    for (int i = 0; i < 40; ++i) Look(0, -10);
    EXPECT_NEAR(Pitch(), 90, 0.05f);
    Look(0, 0);
    EXPECT_FALSE(m_look.IsRotate());

    // A locked look leaves the bone where it was.
    m_look.SetIsLockBoneDock(true);
    Look(20, 0);
    EXPECT_NEAR(Yaw(), 21, 1e-3f);
    EXPECT_NEAR(Engine::Math::DeltaAngle(0, m_bone->GetTransform().LocalEulerAngles().y), 7, 1e-3f);
}

TEST_F(CameraRig, ClampKeepsAnglesInsideTheLimits) {
    for (float angle : {-120.f, -90.f, -30.f, 0.f, 45.f, 89.f, 150.f}) {
        const auto q = m_look.ClampRotationAroundXAxis(Engine::Math::Euler({angle, 0, 0}));
        const float clamped = 2 * Engine::Math::RAD_TO_DEG * std::atan(q.x / q.w);
        EXPECT_NEAR(clamped, std::clamp(angle, -90.f, 90.f), 1e-3f) << angle;
    }
}

TEST_F(CameraRig, ViewModesPlaceBodyAndCamera) {
    m_look.SetCameraDockPos(PersonViewMode::First, {0, 0.1f, 0});
    m_look.SetCameraDockPos(PersonViewMode::ThirdNear, {0.5f, 0.3f, -3});
    m_look.SetCameraDockPos(PersonViewMode::ThirdFar, {0, 1, -6});
    m_look.SetRightTargetDockPos({0, 0, 0}, {0.6f, 0.2f, -1.5f});
    const Vec3 crouch{0, -0.2f, 0};
    Look(0, 0, crouch);
    EXPECT_EQ(m_body->GetTransform().LocalPosition(), Vec3(0, -0.1f, 0)) << "first person: the body carries the offset";
    EXPECT_EQ(m_camera->GetTransform().LocalPosition(), crouch);
    const struct {
        PersonViewMode mode;
        Vec3 camera;
    } cases[] = {{PersonViewMode::ThirdNear, {0.5f, 0.3f, -3}}, {PersonViewMode::ThirdFar, {0, 1, -6}}};
    for (const auto& c : cases) {
        m_look.SetViewMode(c.mode);
        Look(0, 0);
        EXPECT_EQ(m_body->GetTransform().LocalPosition(), Vec3(0, 0, 0));
        EXPECT_EQ(m_camera->GetTransform().LocalPosition(), c.camera) << int(c.mode);
        EXPECT_TRUE(m_look.IsEnableBody());
    }
    // Aiming glides the camera to the aim offset and back.
    m_look.SetIsRightTargetMode(true);
    Look(0, 0);
    EXPECT_TRUE(m_look.IsSmooth());
    for (int i = 0; i < 120; ++i) m_runtime.RunFrame(), Look(0, 0);
    EXPECT_NEAR(glm::distance(m_camera->GetTransform().LocalPosition(), Vec3(0.6f, 0.2f, -1.5f)), 0, 1e-3f);
    m_look.SetIsRightTargetMode(false);
    for (int i = 0; i < 400 && m_look.IsSmooth(); ++i) m_runtime.RunFrame(), Look(0, 0);
    EXPECT_FALSE(m_look.IsSmooth());
    EXPECT_NEAR(glm::distance(m_camera->GetTransform().LocalPosition(), Vec3(0, 1, -6)), 0, 1e-4f);
}

TEST_F(CameraRig, AThirdPersonCameraStaysInFrontOfWalls) {
    m_look.SetCameraDockPos(PersonViewMode::ThirdFar, {0, 0, -4});
    m_look.SetViewMode(PersonViewMode::ThirdFar);
    auto& wall = Engine::GameObject::Create("wall");
    wall.AddComponent<Engine::BoxCollider>().SetSize({20, 20, 1});
    const struct {
        float wall;  // behind the dock
        float z;
        bool body;
    } cases[] = {{1.5f, -0.9f, false}, {3, -2.4f, true}, {5, -4, true}};
    for (const auto& c : cases) {
        wall.GetTransform().SetPosition({0, 1.5f, -c.wall - 0.5f});
        Look(0, 0);
        EXPECT_NEAR(m_camera->GetTransform().LocalPosition().z, c.z, 1e-3f) << c.wall;
        EXPECT_EQ(m_look.IsEnableBody(), c.body) << c.wall;
    }
}

/// The recoil on the same rig, with an equipment row of its own.
class Recoil : public CameraRig {
protected:
    void SetUp() override {
        CameraRig::SetUp();
        m_row.RecoilForceXMax = 3, m_row.RecoilForceXMin = 3, m_row.RecoilForceYRange = 0;
        m_row.RecoilForceSmoothSpeed = 30, m_row.SelectBackSpeed = 10, m_row.SelectUpLimit = 100;
        m_recoil.SetDocks(m_pitch, m_yaw);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime.RunFrame(), m_recoil.OnUpdate();
    }
    Data::Equipment::EquipmentInfo m_row;
    RecoilForceCtrl m_recoil;
};

TEST_F(Recoil, AShotKicksThePitchUpAndTheReturnBringsItBack) {
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_recoil.Play();
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::Change);
    EXPECT_FLOAT_EQ(m_recoil.KickX(), -3);
    Frames(6);  // 0.1 s of kick at 30 degrees a second
    EXPECT_NEAR(Pitch(), -3, 0.6f) << "the last step overshoots by up to a frame";
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::Regain);
    Frames(60);
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::None);
    EXPECT_NEAR(Pitch(), 0, 0.2f);
    EXPECT_EQ(m_recoil.DiffXPos(), 0);
}

TEST_F(Recoil, UpLimitAndZeroSpeeds) {
    // The accumulated upward offset stops at the limit: -4 so far, a kick of -3, limit 5 gives -1.
    m_row.SelectUpLimit = 5;
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_recoil.Play();
    Frames(5);
    ASSERT_NEAR(m_recoil.DiffXPos(), -3, 0.6f);
    // Not yet at -4: play until the offset passes it, then check the clamp rule on the next kick.
    const float before = m_recoil.DiffXPos();
    m_recoil.Play();
    EXPECT_NEAR(m_recoil.KickX(), std::max(-3.f, -(before + 5)), 1e-4f);

    // Without a kick speed a shot does nothing.
    Data::Equipment::EquipmentInfo still = m_row;
    still.RecoilForceSmoothSpeed = 0;
    RecoilForceCtrl idle;
    idle.SetDocks(m_pitch, m_yaw);
    idle.ResetRecoilForceInfos(&still);
    idle.Play();
    EXPECT_EQ(idle.State(), RecoilForceCtrl::PlayState::None);

    // Without a return speed the return ends at once, leaving the docks where the kick put them.
    Data::Equipment::EquipmentInfo stuck = m_row;
    stuck.SelectBackSpeed = 0;
    RecoilForceCtrl noReturn;
    noReturn.SetDocks(m_pitch, m_yaw);
    noReturn.ResetRecoilForceInfos(&stuck);
    noReturn.Play();
    for (int i = 0; i < 6; ++i) m_runtime.RunFrame(), noReturn.OnUpdate();
    ASSERT_EQ(noReturn.State(), RecoilForceCtrl::PlayState::Regain);
    const float kicked = Pitch();
    m_runtime.RunFrame(), noReturn.OnUpdate();
    EXPECT_EQ(noReturn.State(), RecoilForceCtrl::PlayState::None);
    EXPECT_EQ(noReturn.DiffXPos(), 0);
    EXPECT_EQ(noReturn.DiffYPos(), 0);
    EXPECT_TRUE(std::isfinite(Pitch()));
    EXPECT_FLOAT_EQ(Pitch(), kicked);
}

TEST_F(Recoil, AShotWithoutAKickMidKickAndAReturnOfNoLengthEndAtOnce) {
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_recoil.Play();
    Frames(2);
    ASSERT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::Change);
    // Another weapon without recoil ranges fires while the first kick is still on its way.
    Data::Equipment::EquipmentInfo calm = m_row;
    calm.RecoilForceXMax = 0, calm.RecoilForceXMin = 0, calm.RecoilForceYRange = 0;
    m_recoil.ResetRecoilForceInfos(&calm);
    m_recoil.Play();
    EXPECT_EQ(m_recoil.KickX(), 0);
    // The view was turned, so the return is a fresh draw from the calm ranges: nothing, over no time.
    m_recoil.SetIsRotate(true);
    Frames(1);
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::Regain);
    EXPECT_EQ(m_recoil.BackTime(), 0);
    const float kicked = Pitch();
    Frames(1);
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::None);
    EXPECT_EQ(m_recoil.DiffXPos(), 0);
    EXPECT_EQ(m_recoil.DiffYPos(), 0);
    ASSERT_TRUE(std::isfinite(Pitch()) && std::isfinite(Yaw()));
    EXPECT_FLOAT_EQ(Pitch(), kicked) << "the docks are not turned back";
}

TEST_F(Recoil, TheYawKickCountsTwiceInTheOffset) {
    m_row.RecoilForceXMax = 0, m_row.RecoilForceXMin = 0, m_row.RecoilForceYRange = 2;
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_recoil.Play();
    const float kick = m_recoil.KickY();
    ASSERT_NE(kick, 0);
    EXPECT_FLOAT_EQ(m_recoil.DiffYPos(), kick) << "counted once when the shot is fired";
    while (m_recoil.State() == RecoilForceCtrl::PlayState::Change) Frames(1);
    // The last step turns by the kick's rate over the time past its end, so the dock ends near the kick, not on it.
    EXPECT_NE(Yaw(), 0);
    EXPECT_NEAR(m_recoil.DiffYPos(), kick + Yaw(), 1e-4f) << "and once more by what the dock turned";
}

TEST_F(Recoil, TurningTheViewDuringTheReturnRedrawsIt) {
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_recoil.Play();
    Frames(6);
    ASSERT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::Regain);
    m_recoil.SetIsRotate(true);
    m_recoil.SetIsRotate(false);
    EXPECT_TRUE(m_recoil.IsRotate()) << "during a kick the flag only rises";
    Frames(1);
    EXPECT_FLOAT_EQ(m_recoil.KickX(), -3) << "a fresh draw from the row's range";
    Frames(60);
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::None);
    EXPECT_FALSE(m_recoil.IsRotate());
    m_recoil.SetIsRotate(true);
    EXPECT_TRUE(m_recoil.IsRotate()) << "idle, it follows";
    m_recoil.SetIsRotate(false);
    EXPECT_FALSE(m_recoil.IsRotate());
}

TEST_F(Recoil, RowsAreTakenOnce) {
    m_recoil.ResetRecoilForceInfos(nullptr);
    EXPECT_EQ(m_recoil.CurEquipment(), nullptr);
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_row.RecoilForceSmoothSpeed = 0;  // the same row again is not read again
    m_recoil.ResetRecoilForceInfos(&m_row);
    m_recoil.Play();
    EXPECT_EQ(m_recoil.State(), RecoilForceCtrl::PlayState::Change);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
