/*
 * Tests the stepped zoom of a scope and the switching of cameras between grey and colour. The zoom
 * test builds its objects from scene text, so the angle list passes through the scene parser
 * before it is used. The colour test creates its cameras directly and reads back their saturation.
 */
#include "core/effects/scope_effects.h"

#include <gtest/gtest.h>

#include "core/log/debug_ex.h"
#include "engine/assets/scene_file.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Common {
namespace {

class ScopeTest : public ::testing::Test {
protected:
    void TearDown() override { DebugEx::Clear(); }
    Engine::Runtime m_runtime;
};

TEST_F(ScopeTest, ScopeStepsUseTheirAngleTheLastBeyondAndZeroRestoresTheBoundOne) {
    std::string error;
    const auto document = Engine::SceneFile::Parse(R"(<scene><object name="Main Camera">
        <Camera m_fFieldOfView="55"/><TelescopicViewCtrl m_arrFOVValues="40;25"/></object></scene>)",
                                                   "Scenes/test.scene", error);
    ASSERT_TRUE(document) << error;
    ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime.Scenes().Active(), error, {})) << error;
    auto* go = Engine::GameObject::Find("Main Camera");
    auto& camera = *go->GetComponent<Engine::Camera>();
    auto& scope = *go->GetComponent<TelescopicViewCtrl>();
    // The camera has to be bound before the first step. Its angle at this point, 55, is what step
    // 0 brings back later.
    scope.SetTVCamera(&camera);
    // Step n uses entry n - 1 of the list 40;25, so 1 gives 40 and 2 gives 25. Step 5 runs past
    // the end and stays on the last entry.
    const struct {
        int m_nTimes;
        float m_fFov;
    } steps[] = {{1, 40}, {2, 25}, {5, 25}, {0, 55}};
    for (const auto& [times, fov] : steps) {
        scope.PlayTimes(times);
        EXPECT_FLOAT_EQ(camera.FieldOfView(), fov) << times;
    }
    camera.SetFieldOfView(70);
    scope.PlayTimes(0);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 70) << "the current step again does nothing";
}

TEST_F(ScopeTest, ColouredCamerasTurnGreyAndBack) {
    auto& a = Engine::GameObject::Create("a").AddComponent<Engine::Camera>();
    auto& b = Engine::GameObject::Create("b").AddComponent<Engine::Camera>();
    // The null in the middle shows that an empty slot is skipped and the cameras after it are
    // still handled.
    const std::vector<Engine::Camera*> cameras{&a, nullptr, &b};
    ColoredCamera::SetCameraColorGray(cameras);
    EXPECT_EQ(a.Saturation(), 0);
    EXPECT_EQ(b.Saturation(), 0);
    ColoredCamera::SetCameraSaturation(0.5f, a);
    EXPECT_EQ(a.Saturation(), 0.5f);
    // The reset has to bring back full colour from 0.5 as well as from 0.
    ColoredCamera::ResetCameraColor(cameras);
    EXPECT_EQ(a.Saturation(), 1);
    EXPECT_EQ(b.Saturation(), 1);
}

}  // namespace
}  // namespace Korvane::Qev::Common
