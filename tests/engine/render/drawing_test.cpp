/*
 * Builds small scenes, renders them through the headless window of the fixture and compares single
 * pixels with colours worked out by hand. A test creates cameras and objects in the runtime that
 * SetUp made, then calls Draw, which runs one frame and reads the window back. Cameras made
 * without a colour clear to blue at z = -5, so a blue pixel means nothing was drawn there. Meshes,
 * materials and textures are locals handed over by address, so they have to outlive the draws that
 * use them. Where a pixel cannot tell the reason for a result, the counters of the render system
 * are checked as well.
 */
#include <gtest/gtest.h>

#include "engine/render/immediate.h"
#include "render_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

constexpr int CENTRE = SIZE / 2;
constexpr Color32 BLUE{0, 0, 255, 255};

class Drawing : public RenderTest {};

TEST_F(Drawing, ClearsToTheBackgroundColour) {
    MakeCamera({1, 0.5f, 0, 1});
    const PixelImage image = Draw();
    ASSERT_EQ(image.m_nWidth, SIZE);
    // Two opposite corners and the middle stand in for the whole image. Green 0.5 becomes 127.5,
    // which Near accepts as 128.
    for (const auto& [x, y] : {std::pair{0, 0}, {SIZE - 1, SIZE - 1}, {CENTRE, CENTRE}})
        EXPECT_TRUE(Near(At(image, x, y), {255, 128, 0, 255})) << x << "," << y;
}

TEST_F(Drawing, LitBoxColoursWhereItProjectsAndNotTheCorner) {
    RenderSettings::SetAmbientColor({0.1f, 0.1f, 0.1f, 1});
    GameObject& sun = GameObject::Create("sun");
    sun.GetTransform().SetForward({0, 0, 1});  // straight at the box's front face
    sun.AddComponent<Light>();
    Camera& camera = MakeCamera();
    auto cube = MakeCube();
    Material grey(Shader::Find("Standard"));
    grey.SetColor({0.5f, 0.5f, 0.5f, 0.7f});  // alpha must not matter to an opaque shader
    // Off the centre in both x and y, so a mirrored or flipped projection would put the box
    // somewhere other than the probed pixel.
    const Vec3 place{0.8f, 0.5f, 0};
    MakeObject(*cube, &grey, place);

    const PixelImage image = Draw();
    // The front face of the unit cube lies half a unit nearer than its centre, at z = -0.5. From
    // the camera at z = -5 that is a depth of 4.5, which WorldToScreenPoint returns in z.
    const Vec3 screen = camera.WorldToScreenPoint(place - Vec3(0, 0, 0.5f));
    EXPECT_NEAR(screen.z, 4.5f, 1e-4f);
    // 0.5 * (ambient 0.1 + full light 1) = 0.55. A wrong winding would show the unlit inside instead.
    EXPECT_TRUE(Near(At(image, int(screen.x), int(screen.y)), {140, 140, 140, 255}));
    EXPECT_TRUE(Near(At(image, 0, 0), BLUE));
    EXPECT_TRUE(Near(At(image, SIZE - 1, SIZE - 1), BLUE));
}

TEST_F(Drawing, LayerMaskAndViewVolumeDecideWhatIsDrawn) {
    Camera& camera = MakeCamera();
    // Clears bit 5 and leaves the other layers visible, so moving the object to layer 5 is enough
    // to hide it.
    camera.SetCullingMask(~(1u << 5));
    auto cube = MakeCube();
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor({1, 0, 0, 1});
    MeshRenderer& renderer = MakeObject(*cube, &red);

    // In order: visible, hidden by its layer, behind the camera (z = -10 against -5), and far off
    // to the side.
    const struct {
        int layer;
        Vec3 position;
        bool drawn;
    } cases[] = {{0, {0, 0, 0}, true}, {5, {0, 0, 0}, false}, {0, {0, 0, -10}, false}, {0, {40, 0, 0}, false}};
    for (const auto& c : cases) {
        renderer.GetGameObject().SetLayer(c.layer);
        renderer.GetTransform().SetPosition(c.position);
        const PixelImage image = Draw();
        // The pixel would be blue for an object that was submitted and then clipped too. The part
        // count shows that it was rejected before drawing.
        EXPECT_EQ(Renderers().PartsDrawn(), c.drawn ? 1u : 0u) << c.layer << " " << Math::ToString(c.position);
        EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), c.drawn ? Color32{255, 0, 0, 255} : BLUE)) << c.layer;
    }
}

// Three cameras are layered: back clears everything to black, left paints its half green, and
// overlay adds a red quad on top. The quad sits on layer 4, which only the overlay's mask lets
// through.
TEST_F(Drawing, CamerasDrawByDepthIntoTheirViewportsAndDepthClearsKeepColour) {
    Camera& back = MakeCamera({0, 0, 0, 1}, "back");
    back.SetDepth(-1);
    back.SetCullingMask(~(1u << 4));
    Camera& left = MakeCamera({0, 1, 0, 1}, "left");
    left.SetDepth(1);
    left.SetViewportRect({0, 0, 0.5f, 1});
    // With an empty mask this camera contributes nothing but its clear, so green pixels show
    // exactly where its viewport reaches.
    left.SetCullingMask(0);
    Camera& overlay = MakeCamera({1, 1, 1, 1}, "overlay");
    overlay.SetDepth(2);
    // The white background given above must not appear: a depth clear leaves the colours of the
    // earlier cameras in place.
    overlay.SetClearFlags(CameraClearFlags::Depth);
    overlay.SetNearClipPlane(0.01f);
    // The quad at z = -3 is 2 units from the camera, inside the range 0.01 to 3.
    overlay.SetFarClipPlane(3);
    overlay.SetCullingMask(1u << 4);
    auto quad = MakeQuad();
    Material red(Shader::Find("Unlit/Color"));
    red.SetColor({1, 0, 0, 1});
    MeshRenderer& badge = MakeObject(*quad, &red, {0.3f, -0.6f, -3});
    badge.GetTransform().SetLocalScale(Vec3(0.5f));
    badge.GetGameObject().SetLayer(4);

    const PixelImage image = Draw();
    EXPECT_TRUE(Near(At(image, 5, CENTRE), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(image, SIZE - 5, CENTRE), {0, 0, 0, 255})) << "the overlay keeps the colour beneath";
    const Vec3 badgeOnScreen = overlay.WorldToScreenPoint({0.3f, -0.6f, -3});
    EXPECT_TRUE(Near(At(image, int(badgeOnScreen.x), int(badgeOnScreen.y)), {255, 0, 0, 255}));
    EXPECT_EQ(left.PixelRect(), (Rect{0, 0, SIZE / 2, SIZE}));
    // The left camera counts as drawn although its mask admits no objects.
    EXPECT_EQ(Renderers().CamerasDrawn(), 3u);
}

TEST_F(Drawing, TransparentQueuesBlendOverOpaqueOnesWhichIgnoreAlpha) {
    MakeCamera({1, 0, 0, 1});
    auto quad = MakeQuad();
    // Blending gives source * alpha + background * (1 - alpha). Green at 0.25 over red is 255 *
    // 0.75 = 191 red and 255 * 0.25 = 64 green. The opaque shader writes its full blue despite the
    // alpha of 0.5.
    const struct {
        const char* shader;
        Color color;
        Color32 expected;
    } cases[] = {{"Unlit/Transparent", {0, 0, 1, 0.5f}, {128, 0, 127, 255}},
                 {"Unlit/Color", {0, 0, 1, 0.5f}, {0, 0, 255, 255}},
                 {"Korvane/Outline/Colored_Blended", {0, 1, 0, 0.25f}, {191, 64, 0, 255}}};
    for (const auto& c : cases) {
        Material material(Shader::Find(c.shader));
        material.SetColor(c.color);
        MeshRenderer& r = MakeObject(*quad, &material);
        const PixelImage image = Draw();
        EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), c.expected)) << c.shader;
        // Removes the quad before its material goes out of scope at the end of the iteration, and
        // keeps it from showing beneath the next case.
        m_runtime->DestroyImmediate(r.GetGameObject());
    }
}

TEST_F(Drawing, TextureWritesShowOnlyAfterApply) {
    MakeCamera();
    auto quad = MakeQuad();
    Texture2D texture(2, 2, {255, 0, 0, 255});
    texture.SetFilter(FilterMode::Point);
    Material material(Shader::Find("Unlit/Texture"));
    material.SetMainTexture(&texture);
    MakeObject(*quad, &material);
    // Four pixels up and right of the centre, away from the point where the four texels and the
    // two triangles of the quad meet.
    EXPECT_TRUE(Near(At(Draw(), CENTRE + 4, CENTRE + 4), {255, 0, 0, 255}));

    const std::vector<Color32> green(4, Color32{0, 255, 0, 255});
    // The rectangle covers the whole 2 by 2 texture, so four colours are needed.
    texture.SetPixels32({0, 0, 2, 2}, green);
    EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{0, 255, 0, 255})) << "the CPU copy changes at once";
    EXPECT_TRUE(Near(At(Draw(), CENTRE + 4, CENTRE + 4), {255, 0, 0, 255})) << "the GPU waits for Apply";
    texture.Apply();
    EXPECT_TRUE(Near(At(Draw(), CENTRE + 4, CENTRE + 4), {0, 255, 0, 255}));
}

TEST_F(Drawing, RendererOverridesWinOverTheSharedMaterial) {
    MakeCamera();
    auto quad = MakeQuad();
    // Left half red, right half green; the uv override shows only the right half across the whole quad.
    Texture2D texture(2, 1);
    // Apply is not called in this test: texels written before the texture is first drawn are
    // expected on screen without it.
    texture.SetPixel(0, 0, Color32{255, 0, 0, 255});
    texture.SetPixel(1, 0, Color32{0, 255, 0, 255});
    texture.SetFilter(FilterMode::Point);
    Material material(Shader::Find("Unlit/Texture"));
    material.SetMainTexture(&texture);
    MeshRenderer& plain = MakeObject(*quad, &material, {-1.2f, 0, 0}, "plain");
    MeshRenderer& tinted = MakeObject(*quad, &material, {1.2f, 0, 0}, "tinted");
    plain.GetTransform().SetLocalScale(Vec3(0.5f));
    tinted.GetTransform().SetLocalScale(Vec3(0.5f));
    // The values are scale x, scale y, offset x, offset y. A u of 0..1 becomes u * 0.5 + 0.5,
    // which is 0.5..1, the green texel alone.
    tinted.SetMainTextureScaleOffsetOverride({0.5f, 1, 0.5f, 0});
    // Multiplies the sampled colour, so green 255 comes out as 128.
    tinted.SetColorOverride({0.5f, 0.5f, 0.5f, 1});

    Camera& camera = *Camera::AllCameras().front();
    const PixelImage image = Draw();
    const auto pixelAt = [&](const Vec3& p) {
        const Vec3 s = camera.WorldToScreenPoint(p);
        return At(image, int(s.x), int(s.y));
    };
    // At half scale the plain quad spans x from -1.7 to -0.7. The probes at -1.4 and -1.0 fall on
    // either side of its middle at -1.2, one in each texel.
    EXPECT_TRUE(Near(pixelAt({-1.4f, 0, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(pixelAt({-1.0f, 0, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pixelAt({1.0f, 0, 0}), {0, 128, 0, 255}));
    EXPECT_TRUE(Near(pixelAt({1.4f, 0, 0}), {0, 128, 0, 255}));
    // The overrides stay on the renderer; the material shared with the plain quad keeps its
    // identity scale and offset.
    EXPECT_EQ(material.MainTextureScaleOffset(), Vec4(1, 1, 0, 0));
}

TEST_F(Drawing, PostRenderHookDrawsWorldSpaceBatchesThenSaturationGreys) {
    Camera& camera = MakeCamera({1, 0, 0, 1});
    Material lines(Shader::Find("Lines/Colored"));
    std::vector<Camera*> seen;
    // The lambda holds references to lines and seen, so both must live through the two Draw calls
    // below.
    camera.m_onPostRender.Add(Callback<void(Camera&)>::Keyed(this, 1, [&](Camera& c) {
        seen.push_back(&c);
        GL::PushMatrix();
        ASSERT_TRUE(lines.SetPass(0));
        GL::Begin(GLMode::Quads);
        GL::Color({0, 1, 0, 1});
        // The corners are world coordinates, because the hook loads no matrix of its own and draws
        // with those of the camera. The square leaves the image corners in the background colour.
        for (const Vec3& v : {Vec3{-1, -1, 0}, Vec3{-1, 1, 0}, Vec3{1, 1, 0}, Vec3{1, -1, 0}}) GL::Vertex(v);
        GL::End();
        GL::PopMatrix();
    }));
    PixelImage image = Draw();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], &camera);
    EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(image, 1, 1), {255, 0, 0, 255}));

    // The hook runs again in this frame and its green square turns grey too, so saturation is
    // applied after the hook. Red gives 0.299 * 255 = 76 and green 0.587 * 255 = 150.
    camera.SetSaturation(0);
    image = Draw();
    const Color32 grey = At(image, 1, 1);
    EXPECT_TRUE(Near(grey, {76, 76, 76, 255})) << "red turns to its luminance";
    EXPECT_TRUE(Near(At(image, CENTRE, CENTRE), {150, 150, 150, 255}));
}

/// A later drawer, e.g. a canvas: no bounds, one part in the overlay queue, drawing a screen-space quad.
class Overlay : public Drawable {
public:
    bool IsDrawn() const override { return true; }
    // Compared with the culling mask of a camera, here bit 5.
    int DrawLayer() const override { return 5; }
    int PartQueue(int) const override { return RenderQueue::OVERLAY; }
    // Records the camera before drawing, so the list shows which cameras called and how often.
    void Draw(const DrawContext& ctx, int) override {
        m_drawnFor.push_back(ctx.m_camera);
        m_material.SetColor({1, 1, 0, 1});
        GL::PushMatrix();
        // Switches to coordinates of 0..1 across the screen. The triangle with legs of 0.5 then
        // fills the lower left, whatever the camera looks at.
        GL::LoadOrtho();
        m_material.SetPass(0);
        GL::Begin(GLMode::Triangles);
        for (const Vec3& v : {Vec3{0, 0, 0}, Vec3{0, 0.5f, 0}, Vec3{0.5f, 0, 0}}) GL::Vertex(v);
        GL::End();
        GL::PopMatrix();
    }
    Material m_material{Shader::Find("Lines/Colored")};
    std::vector<Camera*> m_drawnFor;
};

TEST_F(Drawing, DrawablesAreDrawnByCamerasThatSeeTheirLayer) {
    Camera& sees = MakeCamera({0, 0, 0, 1}, "sees");
    Camera& blind = MakeCamera({0, 0, 0, 1}, "blind");
    blind.SetDepth(-1);
    blind.SetCullingMask(~(1u << 5));
    // Constructing the object is all that is needed for the cameras to find it; no call registers
    // it here.
    Overlay overlay;
    const PixelImage image = Draw();
    // The list must hold exactly one entry: one part, drawn once, by the one camera whose mask
    // includes layer 5.
    EXPECT_EQ(overlay.m_drawnFor, std::vector<Camera*>{&sees});
    EXPECT_TRUE(Near(At(image, 4, 4), {255, 255, 0, 255})) << "screen-space triangle in the lower left";
    EXPECT_TRUE(Near(At(image, SIZE - 4, SIZE - 4), {0, 0, 0, 255}));
}

TEST_F(Drawing, MultisampledRenderTextureIsResolvedWhenRead) {
    Camera& camera = MakeCamera({0, 0, 0, 1});
    RenderTexture target(32, 16, 24, 4);
    camera.SetTargetTexture(&target);
    // Takes the camera out of the normal frame, so the Draw below leaves it out and the count is
    // 0.
    camera.SetRenderOnDemand(true);
    auto quad = MakeQuad();
    Material white(Shader::Find("Unlit/Color"));
    MakeObject(*quad, &white);
    Draw();
    EXPECT_EQ(Renderers().CamerasDrawn(), 0u) << "an on-demand camera waits for Render()";
    camera.Render();
    const PixelImage image = target.ReadPixels();
    ASSERT_EQ(image.m_nWidth, 32);
    EXPECT_TRUE(Near(At(image, 16, 8), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(image, 0, 0), {0, 0, 0, 255}));
    // The aspect follows the target, 32 / 16 = 2, and not the square window.
    EXPECT_EQ(camera.Aspect(), 2.0f);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
