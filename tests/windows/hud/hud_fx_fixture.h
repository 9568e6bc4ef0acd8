// The HUD's indicators, tips and cross-hair control in a fight: the fight stage (block arena, real main player,
// monsters through their registry) with the HUD parts built from their layout files of the packed content under a
// camera canvas named as the HUD's root, and the cross-hair control beside the UI camera as the persistent UI has it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/fight/fight_stage.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "player/packed_content.h"

namespace Korvane::Qev::Tests {

// FightStage owns the runtime, the player and the world camera; the fixture builds the HUD into
// that same runtime, so one Frames call moves both fight and HUD. m_player and m_camera are
// borrowed from the stage and valid only until TearDown resets it.
class HudFight : public ::testing::Test {
protected:
    static constexpr std::int64_t kRole = FightStage::kRole;
    static constexpr float kFloorTop = FightStage::kFloorTop;

    static void SetUpTestSuite() { s_package = PackSampleContent("hudfx"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_package); }

    void SetUp() override {
        // A stage that cannot be built throws, which is turned into a fatal failure here, before
        // its members are read.
        ASSERT_NO_THROW(m_stage = std::make_unique<FightStage>(s_package, Engine::Vec3{8.5f, kFloorTop + 0.9f, 4.5f}));
        m_player = m_stage->m_player;
        m_camera = m_stage->m_camera;
        // Loaded before the scene is built, so the atlases and the template are there when the HUD
        // parts start.
        for (const char* bundle : {"Res_Android/Atlas/ui.atlas", "Res_Android/Atlas/ui_numbers.atlas",
                                   "Res_Android/Templates/ui_hud_indicators.template"}) {
            std::string error;
            Engine::AssetBundle* loaded = Engine::AssetBundle::Load(bundle, &error);
            ASSERT_NE(loaded, nullptr) << bundle << ": " << error;
            m_bundles.push_back(loaded);
        }
        std::string error;
        const auto document = Engine::SceneFile::Parse(kHud, "hud_fx_fixture", error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_stage->m_runtime.Scenes().Active(), error)) << error;
        Frames(2);  // the canvases place themselves
    }
    void TearDown() override {
        // The stage goes first because its scene still uses the bundles' assets. If SetUp failed
        // early, the pointer is null and resetting it does nothing.
        m_stage.reset();
        for (Engine::AssetBundle* bundle : m_bundles) bundle->Unload(true);
    }

    void Frames(int n) { m_stage->Frames(n); }
    bool Until(const std::function<bool()>& done, int frames) { return m_stage->Until(done, frames); }
    static int FramesIn(float seconds) { return FightStage::FramesIn(seconds); }

    // The part before the first slash is looked up among all objects, and the rest is searched
    // below it: "ui_shortcut/A/B" finds ui_shortcut, then "A/B" under it.
    static Engine::GameObject& Object(std::string_view path) {
        const auto slash = path.find('/');
        Engine::GameObject* root = Engine::GameObject::Find(path.substr(0, slash));
        EXPECT_NE(root, nullptr) << path;
        // A path without a slash must return here: npos + 1 wraps to 0, so the search below would
        // look for the whole path under the root itself.
        if (!root || slash == std::string_view::npos) return *root;
        Engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t->Owner();
    }
    template <class T>
    static T& Part(std::string_view path) {
        // A missing component is reported together with the path, which the type alone would not
        // show.
        T* part = Object(path).GetComponent<T>();
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    static Engine::Camera& UICamera() { return *Object("UICamera").GetComponent<Engine::Camera>(); }
    /// Where a HUD object stands on the screen, in pixels.
    static Engine::Vec2 OnScreen(const Engine::GameObject& object) {
        // Goes through the UI camera, because the HUD's canvas is placed in front of that one; the
        // depth is dropped.
        const Engine::Vec3 p = UICamera().WorldToScreenPoint(object.GetTransform().Position());
        return {p.x, p.y};
    }
    // The counterpart for points in the arena, seen by the stage's camera. Both give screen
    // points, so an indicator can be compared with the target it marks.
    Engine::Vec2 ScreenPointOf(const Engine::Vec3& world) const {
        const Engine::Vec3 p = m_camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // The styles are included first because the objects below refer to them by name. The camera
    // stands before the canvas that names it, and its culling mask 16 is 1 << 4, the bit of layer
    // 4 on which the HUD root lies.
    static constexpr const char* kHud = R"(<scene>
  <include file="Scenes/ui_styles.xml"/>
  <object name="UICamera" layer="4" position="0 0 -10">
    <Camera m_clearFlags="3" m_nDepth="20" m_bOrthographic="true" m_fNear="0.1" m_fFar="20" m_nCullingMask="16"/>
  </object>
  <include file="Scenes/ui_selector.xml"/>
  <object name="ui_shortcut" layer="4">
    <RectTransform style="stretch"/>
    <Canvas style="window" m_Camera="UICamera" m_SortingOrder="5"/>
    <include file="Scenes/hud_indicators.xml"/>
    <include file="Scenes/hud_tips.xml"/>
    <include file="Scenes/hud_selection.xml"/>
  </object>
</scene>)";

    static std::filesystem::path s_package;
    std::unique_ptr<FightStage> m_stage;
    std::vector<Engine::AssetBundle*> m_bundles;
    Logic::Player::MainPlayer* m_player = nullptr;
    Engine::Camera* m_camera = nullptr;
};
// Declared in the class without inline, so it is defined here; inline lets several test sources
// include this header without clashing definitions.
inline std::filesystem::path HudFight::s_package;

}  // namespace Korvane::Qev::Tests
