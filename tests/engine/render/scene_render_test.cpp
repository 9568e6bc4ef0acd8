/*
 * Checks the state behind the picture more than the picture itself: who owns material copies, how
 * scene text reaches component fields, how cameras convert between world and screen, and how bones
 * move vertices. Most checks read values straight from the components, without running a frame.
 * The skinning test does both, first comparing vertices after an explicit update and then pixels
 * after a drawn frame. Objects live in the runtime of the fixture, while shared materials, meshes
 * and render textures are locals of the test.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

class Materials : public RenderTest {};

TEST_F(Materials, RendererCopiesAreIndependentOfTheSharedOneAndKeepEmptySlots) {
    Material shared(Shader::Find("Standard"));
    shared.SetColor({1, 0, 0, 1});
    auto cube = MakeCube();
    MeshRenderer& renderer = MakeObject(*cube, &shared);
    // Replaces the single slot set by MakeObject with three. The first and last name the same
    // material, and the middle one is empty.
    renderer.SetSharedMaterials({&shared, nullptr, &shared});

    // Asking for Materials gives the renderer private copies of its shared materials. The result
    // is a reference, so it is valid only as long as the renderer.
    const auto& own = renderer.Materials();
    ASSERT_EQ(own.size(), 3u);
    ASSERT_TRUE(own[0] && own[2]);
    EXPECT_FALSE(own[1]) << "an empty slot stays empty";
    EXPECT_NE(own[0].Get(), &shared);
    EXPECT_NE(own[0].Get(), own[2].Get()) << "each slot gets its own copy";
    // A second call returns the same copy, so changes made through the first are not lost.
    EXPECT_EQ(renderer.Materials()[0], own[0]) << "copies are made once";

    own[0]->SetColor({0, 1, 0, 1});
    own[0]->SetShader(Shader::Find("Korvane/Outline/Colored_Blended"));
    EXPECT_EQ(shared.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared.GetShader(), Shader::Find("Standard"));
    // Slot 2 came from the same shared material as slot 0, yet keeps red after slot 0 turned
    // green.
    EXPECT_EQ(own[2]->GetColor(), (Color{1, 0, 0, 1}));

    // Copied out because own refers into the renderer, which is gone after the next line. The Ref
    // itself then tests false.
    const Ref<Material> copy = own[0];
    m_runtime->DestroyImmediate(renderer.GetGameObject());
    EXPECT_FALSE(copy) << "copies die with their renderer";
    EXPECT_EQ(shared.GetColor(), (Color{1, 0, 0, 1}));

    std::unique_ptr<Material> clone = shared.Clone();
    // The same value that MainTextureScaleOffset reads, here written by name on the clone. The
    // shared material must keep its 1, 1, 0, 0.
    clone->SetVector("_MainTex_ST", {2, 2, 0, 0});
    EXPECT_EQ(shared.MainTextureScaleOffset(), Vec4(1, 1, 0, 0));
}

TEST_F(Materials, SceneFieldsSetCamerasAndRenderers) {
    const ComponentType* type = ComponentRegistry::Find("Camera");
    ASSERT_TRUE(type);
    GameObject& go = GameObject::Create("overlay");
    Camera& camera = go.AddComponent<Camera>();
    FieldContext ctx;
    std::string error;
    // Values arrive as text, as a scene would supply them. A flag is given by its number, so "3"
    // becomes CameraClearFlags::Depth, and the mask is a decimal, "16" for bit 4.
    for (const auto& [field, value] : {std::pair{"m_nDepth", "2"},
                                       {"m_clearFlags", "3"},
                                       {"m_fNear", "0.01"},
                                       {"m_fFar", "3"},
                                       {"m_nCullingMask", "16"},
                                       {"m_rect", "0 0 0.5 1"}})
        ASSERT_TRUE(type->FindField(field)->m_set(camera, value, ctx, error)) << field << ": " << error;
    EXPECT_EQ(camera.Depth(), 2);
    EXPECT_EQ(camera.ClearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(camera.CullingMask(), 1u << 4);
    EXPECT_EQ(camera.ViewportRect(), (Rect{0, 0, 0.5f, 1}));
    // These names must be registered for lookup by text to find them.
    for (const char* name :
         {"MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "Light", "LineRenderer", "TrailRenderer"})
        EXPECT_TRUE(ComponentRegistry::Find(name)) << name;
}

class CameraSpace : public RenderTest {};

// Three kinds of camera have to agree on one convention: screen x and y are window pixels, and z
// is the distance along the viewing direction, the same for perspective and orthographic.
TEST_F(CameraSpace, WorldAndScreenPointsRoundTripKeepingDepth) {
    Camera& perspective = MakeCamera({0, 0, 0, 1}, "perspective");
    perspective.GetTransform().SetPositionAndRotation({1, 2, -6}, Math::Euler({10, 20, 0}));
    perspective.SetViewportRect({0.25f, 0, 0.75f, 0.5f});
    Camera& ortho = MakeCamera({0, 0, 0, 1}, "ortho");
    ortho.SetOrthographic(true);
    ortho.SetOrthographicSize(3);
    // An orthographic near plane may lie behind the camera; a depth must still count from the
    // camera and not from this plane.
    ortho.SetNearClipPlane(-5);
    ortho.SetFarClipPlane(10);
    ortho.SetViewportRect({0.5f, 0.5f, 0.5f, 0.5f});
    Camera& overlay = MakeCamera({0, 0, 0, 1}, "overlay");
    overlay.SetNearClipPlane(0.01f);
    // From z = -5 the first two world points are 5 and 7 units away, past this far plane. They
    // must convert back all the same, so depth is not clamped to the range.
    overlay.SetFarClipPlane(3);

    for (Camera* camera : {&perspective, &ortho, &overlay}) {
        for (const Vec3& world : {Vec3{0, 0, 0}, Vec3{1.5f, -0.5f, 2}, Vec3{-2, 1, -4.5f}}) {
            const Vec3 screen = camera->WorldToScreenPoint(world);
            // The z of this matrix is positive in front of the camera, so it can be compared with
            // the screen depth without a change of sign.
            const Vec3 eye = camera->WorldToCameraMatrix() * Vec4(world, 1);
            EXPECT_NEAR(screen.z, eye.z, 1e-4f) << camera->GetGameObject().Name();
            const Vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f)
                << camera->GetGameObject().Name() << " " << Math::ToString(world) << " -> " << Math::ToString(back);
        }
    }
    // Depth 0 is the camera's own plane: its position for a perspective camera.
    EXPECT_NEAR(glm::distance(perspective.ScreenToWorldPoint({10, 10, 0}), perspective.GetTransform().Position()), 0,
                1e-4f);
    // A point moved between cameras at its depth lands on the same screen spot of the second.
    const Vec3 onOrtho = ortho.WorldToScreenPoint({0.5f, 0.5f, 1});
    // Takes the pixel from the orthographic camera but the depth, 4, from the caller. That pixel
    // lies in the upper half of the window, above the perspective viewport, so the conversion also
    // has to work outside the viewport.
    const Vec3 moved = perspective.ScreenToWorldPoint({onOrtho.x, onOrtho.y, 4});
    EXPECT_NEAR(perspective.WorldToScreenPoint(moved).x, onOrtho.x, 1e-2f);
    EXPECT_NEAR(perspective.WorldToScreenPoint(moved).z, 4, 1e-4f);

    const Ray ray = overlay.ScreenPointToRay({SIZE / 2.0f, SIZE / 2.0f});
    EXPECT_NEAR(glm::distance(ray.m_v3Direction, Vec3(0, 0, 1)), 0, 1e-4f);
    // The ray starts on the near plane, 0.01 in front of the camera at z = -5, and not at the
    // camera position.
    EXPECT_NEAR(ray.m_v3Origin.z, -5 + 0.01f, 1e-4f);
}

TEST_F(CameraSpace, MainIsTheFirstEnabledCameraMarkedMainElseTheLowestOnScreen) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& a = MakeCamera({0, 0, 0, 1}, "a");
    Camera& b = MakeCamera({0, 0, 0, 1}, "b");
    Camera& preview = MakeCamera({0, 0, 0, 1}, "preview");
    RenderTexture target(8, 8);
    // Drawing to a texture rules this camera out of the unmarked choice, although its depth of -5
    // is the lowest.
    preview.SetTargetTexture(&target);
    preview.SetDepth(-5);
    b.SetDepth(-1);
    EXPECT_EQ(Camera::Main(), &b) << "unmarked: the lowest camera that draws to the screen";
    a.SetMain(true);
    b.SetMain(true);
    // With both marked, a wins by being created first, even though b has the lower depth.
    EXPECT_EQ(Camera::Main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &b);
    // The disabled camera is left out. The rest keep their order of creation, as sorting by depth
    // would put preview (-5) before b (-1).
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&b, &preview}));
}

class Skinning : public RenderTest {
protected:
    /// A quad whose left edge follows bone 0 and right edge bone 1, both bound at the origin.
    std::unique_ptr<Mesh> TwoBoneQuad() {
        auto mesh = MakeQuad();
        // The left weight sets no index and relies on the default of 0, so it follows bone 0.
        BoneWeight left, right;
        left.m_weight = {1, 0, 0, 0};
        right.m_index = {1, 0, 0, 0};
        right.m_weight = {1, 0, 0, 0};
        // One entry per vertex in the order of MakeQuad, where the first two vertices are the left
        // edge and the last two the right.
        mesh->SetBoneWeights({left, left, right, right});
        mesh->SetBindPoses({Mat4(1.0f), Mat4(1.0f)});
        // RebindBones looks bones up by these names, so their order must match the indices in the
        // weights.
        mesh->SetBoneNames({"left", "right"});
        return mesh;
    }
};

TEST_F(Skinning, VerticesFollowMovedBonesAndMissingBonesKeepTheBindPose) {
    Camera& camera = MakeCamera();
    auto mesh = TwoBoneQuad();
    GameObject& body = GameObject::Create("body");
    // The offset in z shows which transform a vertex followed: 0.25 for the body, 0 for the bone.
    body.GetTransform().SetPosition({0, 0, 0.25f});
    GameObject& skeleton = GameObject::Create("skeleton");
    GameObject& left = GameObject::Create("left", skeleton.GetTransform());
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh.get());
    Material white(Shader::Find("Unlit/Color"));
    skin.SetSharedMaterial(&white);
    EXPECT_EQ(skin.RebindBones(skeleton.GetTransform()), 1u) << "only the left bone exists";

    left.GetTransform().SetPosition({0, 3, 0});
    // Skins at once, without a frame, so the vertices can be compared directly.
    skin.UpdateSkin();
    const auto& v = skin.SkinnedMesh()->Vertices();
    // Skinned vertices are in world space: (-1, -1, 0) moved by the bone at (0, 3, 0) gives (-1,
    // 2, 0), without the offset of the body.
    EXPECT_EQ(v[0], Vec3(-1, 2, 0));
    EXPECT_EQ(v[2], Vec3(1, 1, 0.25f)) << "the right edge has no bone and keeps its place on the body";

    // Drawn: the moved half leaves the centre line's lower part empty on the left.
    PixelImage image = Draw();
    const auto pixelAt = [&](const Vec3& p) {
        const Vec3 s = camera.WorldToScreenPoint(p);
        return At(image, int(s.x), int(s.y));
    };
    EXPECT_TRUE(Near(pixelAt({-0.9f, -0.8f, 0}), BLUE_BACKGROUND));
    // The lower edge now runs from (-1, 2) to (1, -1), which is y = 1.85 at x = -0.9, so a probe
    // at 1.9 falls just inside the quad.
    EXPECT_TRUE(Near(pixelAt({-0.9f, 1.9f, 0}), {255, 255, 255, 255}));
    left.GetTransform().SetPosition({0, 0, 0});
    // UpdateSkin is not called this time; drawing a frame has to notice the moved bone by itself.
    image = Draw();
    EXPECT_TRUE(Near(pixelAt({-0.9f, -0.8f, 0}), {255, 255, 255, 255})) << "re-skinned when the bone moved back";
}

}  // namespace
}  // namespace Korvane::Engine::Testing
