/*
 * Checks what surrounds the objects of a scene: sky, fog, ambient light, lines and trails, and the
 * size of the window. Sky and fog are global render settings that are read when a frame is drawn,
 * so tests change them between draws without touching materials. The fixture resets them before
 * each test. Trails depend on time as well, so their test runs many frames and moves an object
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/assets/scene_file.h"
#include "engine/platform/time.h"
#include "engine/render/line_renderer.h"
#include "render_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

constexpr int CENTRE = SIZE / 2;

class WorldLook : public RenderTest {};

TEST_F(WorldLook, SkyboxCamerasDrawTheGradientBehindEverything) {
    // The colours are top, horizon and bottom, chosen so that one channel tells the ends apart:
    // the white horizon has both blue and green, the top lacks green and the bottom lacks blue.
    RenderSettings::SetSkyColors({0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1});
    Camera& camera = MakeCamera();
    camera.SetClearFlags(CameraClearFlags::Skybox);
    auto quad = MakeQuad();
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor({1, 0, 0, 1});
    // Shrunk to a fifth so that the probes in column 2 see nothing but sky.
    MakeObject(*quad, &red).GetTransform().SetLocalScale(Vec3(0.2f));

    const PixelImage image = Draw();
    EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), {255, 0, 0, 255})) << "the sky stays behind opaque objects";
    // Row 0 is the bottom of the image. The row at CENTRE lies slightly above the true horizon,
    // hence the wider tolerance of 25 below.
    const Color32 top = At(image, 2, SIZE - 1), bottom = At(image, 2, 0), horizon = At(image, 2, CENTRE);
    EXPECT_GT(top.b, top.g + 100) << "up leans to the top colour";
    EXPECT_GT(bottom.g, bottom.b + 100) << "down leans to the bottom colour";
    EXPECT_TRUE(Near(horizon, {255, 255, 255, 255}, 25));
}

TEST_F(WorldLook, FogBlendsTowardsItsColourWithDistance) {
    MakeCamera();
    auto quad = MakeQuad();
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor({1, 0, 0, 1});
    MakeObject(*quad, &red);
    RenderSettings::SetFogColor({0, 1, 0, 1});
    const struct {
        bool on;
        FogMode mode;
        Color32 expected;
    } cases[] = {{false, FogMode::Linear, {255, 0, 0, 255}},
                 {true, FogMode::Linear, {128, 128, 0, 255}},       // 5 of 0..10
                 {true, FogMode::Exponential, {94, 161, 0, 255}}};  // exp(-0.2 * 5)
    RenderSettings::SetFogStartDistance(0);
    RenderSettings::SetFogEndDistance(10);
    RenderSettings::SetFogDensity(0.2f);
    // The object stays 5 units from the camera throughout. In the first case fog is off, so its
    // distances and density must have no effect.
    for (const auto& c : cases) {
        RenderSettings::SetFog(c.on);
        RenderSettings::SetFogMode(c.mode);
        EXPECT_TRUE(Near(At(Draw(), CENTRE, CENTRE), c.expected)) << c.on << int(c.mode);
    }
}

TEST_F(WorldLook, ASceneSetsItsAmbientLightAndFogWhenItStarts) {
    std::string error;
    const auto document = SceneFile::Parse(R"(<scene><object name="Sun">
        <SceneAtmosphere m_ambientColor="#808080" m_bFog="true" m_fogColor="#00FF00" m_fFogStart="5" m_fFogEnd="50"/>
        </object></scene>)",
                                           "Scenes/look.scene", error);
    ASSERT_TRUE(document) << error;
    ASSERT_TRUE(SceneFile::Build(*document, m_runtime->Scenes().Active(), error)) << error;
    // Set to the other mode on purpose: the scene names none, so finding Linear afterwards shows
    // that starting the scene wrote it.
    RenderSettings::SetFogMode(FogMode::Exponential);
    // The settings are expected only after a frame, since building the scene does not yet start
    // its components.
    m_runtime->RunFrame();
    // The hex byte 80 is 128, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(RenderSettings::AmbientColor().r, 128 / 255.f, 1e-3f);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    EXPECT_EQ(RenderSettings::FogColor().g, 1.f);
    EXPECT_EQ(RenderSettings::FogStartDistance(), 5.f);
    EXPECT_EQ(RenderSettings::FogEndDistance(), 50.f);
}

TEST_F(WorldLook, LinesAndTrailsDrawCameraFacingRibbons) {
    MakeCamera({0, 0, 0, 1});
    GameObject& go = GameObject::Create("line");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line.SetStartWidth(0.4f);
    line.SetEndWidth(0.4f);
    line.SetStartColor({1, 0, 0, 1});
    line.SetEndColor({1, 0, 0, 1});
    PixelImage image = Draw();
    EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), {255, 0, 0, 255}));
    // A width of 0.4 reaches 0.2 above the line, well short of 12 pixels.
    EXPECT_TRUE(Near(At(image, CENTRE, CENTRE + 12), {0, 0, 0, 255}));

    // Hides the line so that the trail alone can colour the centre.
    go.SetActive(false);
    GameObject& mover = GameObject::Create("mover");
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0.4f);
    for (int frame = 0; frame < 10; ++frame) {
        // Moves from x = -2 to 1.6 in steps of 0.4 and crosses the centre at frame 5. Each Draw
        // runs a frame, which lets the trail pick up the new position.
        mover.GetTransform().SetPosition({-2.0f + frame * 0.4f, 0, 0});
        image = Draw();
    }
    EXPECT_GT(trail.PointCount(), 3u);
    EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), {255, 255, 255, 255}));
    // Standing still, the old points age out.
    for (int frame = 0; frame < 60; ++frame) m_runtime->RunFrame();
    // One point remains where the object stands now; Clear drops that one too.
    EXPECT_EQ(trail.PointCount(), 1u);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
}

class WindowSize : public RenderTest {};

TEST_F(WindowSize, ResizeChangesWhatCamerasDrawAndReadBack) {
    MakeCamera({0, 1, 0, 1});
    s_window->Resize(40, 20);
    EXPECT_EQ(Screen::Width(), 40);
    const PixelImage image = Draw();
    ASSERT_EQ(image.m_nWidth, 40);
    ASSERT_EQ(image.m_nHeight, 20);
    // The last pixel of the 40 by 20 image, which is green only if the viewport grew and shrank
    // with the window.
    EXPECT_TRUE(Near(At(image, 39, 19), {0, 255, 0, 255}));
    while (s_window->Poll()) {
    }
    // The window belongs to the whole suite, so its size is put back for tests that run later.
    s_window->Resize(SIZE, SIZE);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
