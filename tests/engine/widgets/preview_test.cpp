#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/widgets/camera_image.h"
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

constexpr int PREVIEW_LAYER = 4;

TEST_F(UITest, ASkinnedModelDrawsInsideAWindowThroughAPreviewCamera) {
    // The window's own camera leaves the preview layer to the preview camera.
    for (Camera* c : Camera::AllCameras()) c->SetCullingMask(~(1u << PREVIEW_LAYER));
    // A square of half a unit a side, skinned to one bone, behind the preview camera: its near plane of -5 still
    // takes it in.
    auto mesh = std::make_unique<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetIndices({0, 1, 2, 0, 2, 3}, 0);
    BoneWeight onRoot;
    onRoot.m_weight = {1, 0, 0, 0};
    mesh->SetBoneWeights(std::vector<BoneWeight>(4, onRoot));
    mesh->SetBindPoses({Mat4(1.0f)});
    mesh->SetBoneNames({"root"});
    GameObject& model = GameObject::Create("model");
    model.GetTransform().SetPosition({0, 0, -2});
    GameObject::Create("root", model.GetTransform());
    GameObject& body = GameObject::Create("body", model.GetTransform());
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(mesh.get());
    ASSERT_EQ(skin.RebindBones(model.GetTransform()), 1u);
    Material white(Shader::Find("Unlit/Color")), red(Shader::Find("Unlit/Color"));
    red.SetColor({1, 0, 0, 1});
    skin.SetSharedMaterials({Ref<Material>(&white), Ref<Material>()});  // a second slot left empty
    model.SetLayerRecursive(PREVIEW_LAYER);

    GameObject& eye = GameObject::Create("preview camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1);
    camera.SetNearClipPlane(-5);
    camera.SetFarClipPlane(5);
    camera.SetCullingMask(1u << PREVIEW_LAYER);
    camera.SetDepth(-1);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 0, 1});
    camera.SetViewportRect({0.5f, 0, 0.5f, 1});  // the right half of the panel

    auto& view = MakeRect("view", {0, 0}, {100, 100}).GetGameObject().AddComponent<CameraImage>();
    view.SetSourceCamera(&camera);
    Frames();
    ASSERT_NE(view.Target(), nullptr);
    EXPECT_EQ(camera.TargetTexture(), view.Target());
    EXPECT_EQ(view.Target()->Width(), 100);
    EXPECT_EQ(view.Target()->Samples(), CameraImage::DEFAULT_SAMPLES);

    Draw();  // the preview draws before the window, so the window shows it from the next frame
    auto image = Draw();
    EXPECT_EQ(At(image, 75, 50), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(image, 75, 90), (Color32{0, 0, 0, 255}));
    EXPECT_NE(At(image, 25, 50), (Color32{255, 255, 255, 255})) << "outside the viewport";
    EXPECT_EQ(At(image, 150, 50), (Color32{0, 0, 255, 255})) << "nothing outside the panel";
    // A material slot replaced from code.
    skin.SetSharedMaterial(0, &red);
    Draw();
    image = Draw();
    EXPECT_EQ(At(image, 75, 50), (Color32{255, 0, 0, 255}));
    // A panel twice as wide makes a texture to match.
    view.GetRect().SetSizeDelta({200, 100});
    Frames();
    EXPECT_EQ(view.Target()->Width(), 200);
    EXPECT_EQ(camera.TargetTexture(), view.Target());
}

}  // namespace
}  // namespace Korvane::Engine::Testing
