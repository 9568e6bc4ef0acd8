#include "player/input/pvl_mgr.h"

#include "engine/render/camera.h"
#include "player/input/gui_camera.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::UIStructure::Testing {
namespace {

/// The touch glue with its camera, under the window manager with the HUD and the full-screen windows declared.
class PVLmgrTest : public UICoreTest {
protected:
    void SetUp() override {
        UICoreTest::SetUp();
        for (UIFlag id : {UIFlag::ui_shortcut, UIFlag::ui_itembag, UIFlag::ui_weapon, UIFlag::ui_mission_result,
                          UIFlag::ui_scenes_roleinfo, UIFlag::ui_death, UIFlag::ui_chat})
            DeclareWnd(id, {.m_bNeedCursor = false});
        auto& cameraObject = Engine::GameObject::Create("TouchCamera");
        m_camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Pivella::GuiCamera>();
        Engine::GameObject::Create("TouchControls").AddComponent<PVLmgr>();
        Frames();
    }

    Engine::Camera* m_camera = nullptr;
};

TEST_F(PVLmgrTest, AFullScreenWindowOverTheHudSwitchesTheTouchControlsOff) {
    // Without the HUD nothing is touched.
    m_camera->SetEnabled(false);
    Frames();
    EXPECT_FALSE(m_camera->Enabled());

    ShowNow(UIFlag::ui_shortcut);
    Frames();
    EXPECT_TRUE(m_camera->Enabled());
    EXPECT_FALSE(Logged("Controller:")) << "without a main player only the camera is switched";

    for (UIFlag cover : {UIFlag::ui_itembag, UIFlag::ui_weapon, UIFlag::ui_mission_result, UIFlag::ui_scenes_roleinfo,
                         UIFlag::ui_death}) {
        ShowNow(cover);
        Frames();
        EXPECT_FALSE(m_camera->Enabled()) << UIFlagName(cover);
        UIMgr::Instance().HideUI(cover);
        Frames();
        EXPECT_TRUE(m_camera->Enabled()) << UIFlagName(cover);
    }
    // A window that does not cover the world leaves the controls on.
    ShowNow(UIFlag::ui_chat);
    Frames();
    EXPECT_TRUE(m_camera->Enabled());
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::Testing
