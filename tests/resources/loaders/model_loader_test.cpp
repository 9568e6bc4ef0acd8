/*
 * Checks how ModelLoader and AmmoLoader hang loaded bodies and extras under a bone and take them
 * off again. Setup builds a small skeleton under m_bone; a test then writes a bundle, lets Run
 * carry the attach task to its end, and looks at the bone's children, their renderers and the pack
 * counts. Skinned bodies are bound through the bone names listed in their bundle. Attaching and
 * detaching go in pairs, since even a failed attach keeps its pack reference until
 * DettachBodyFromBone.
 */
#include "resources/loaders/model_loader.h"

#include "core/common/game_func.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "loader_fixture.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

// Attached objects are expected to end up on engine layer 9 for this value.
constexpr auto LAYER = Common::GameLayer::Monster;

// The tree is the template's markup, and bones is a text with one bone name per line, the root
// bone first.
Entries BodyBundle(const std::string& tree, const std::string& bones) {
    return {{"bundle.json", R"({"objects": [{"name": "body", "type": "Template", "file": "b.template"},
                                           {"name": "bones", "type": "Text", "file": "bones.txt"}]})"},
            {"b.template", tree},
            {"bones.txt", bones}};
}

// Blade is inactive and sits one level down, so a loader that looked just at the top object or at
// active ones would miss its renderer. There is no bone list, as extras are hung and not bound.
Entries ExtraBundle() {
    return {
        {"bundle.json", R"({"objects": [{"name": "sword", "type": "Template", "file": "s.template"}]})"},
        {"s.template",
         R"(<object name="Sword" position="1 0 0"><object name="Blade" active="false"><SkinnedMeshRenderer/></object></object>)"}};
}

/// A one-vertex mesh with one empty sub-mesh and no bones of its own.
std::string TinyMesh() {
    std::string bytes = "QMSH";
    // Appends the four bytes in the machine's own order. The whole mesh comes to 40 bytes: 4 for
    // the mark, 16 for the first four numbers, 12 for the position and 8 for the last two numbers.
    const auto u32 = [&bytes](std::uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    u32(1);                  // version
    u32(1);                  // vertices
    u32(0);                  // attributes
    u32(1);                  // sub-meshes
    bytes.append(12, '\0');  // one position
    u32(0);                  // indices of the sub-mesh
    u32(0);                  // bones
    return bytes;
}

/// A body whose renderer draws a real mesh, bound by the bone names given.
Entries BoundBody(const std::string& bones) {
    // The renderer's m_mesh names the "mesh" object of the same bundle. Position and scale differ
    // from the defaults so that a test can tell whether the template's placement was kept.
    return {{"bundle.json", R"({"objects": [{"name": "body", "type": "Template", "file": "b.template"},
                                           {"name": "bones", "type": "Text", "file": "bones.txt"},
                                           {"name": "mesh", "type": "Mesh", "file": "m.mesh"}]})"},
            {"b.template",
             R"(<object name="Body" position="0 2 0" scale="2 2 2"><SkinnedMeshRenderer m_mesh="mesh"/></object>)"},
            {"bones.txt", bones},
            {"m.mesh", TinyMesh()}};
}

class ModelLoaderTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        Common::GameFunc::SetEngineLayerNames();
        m_models.InitModelLoader(Dir() + "Models/");
        // Builds Bip with the children Spine and Arm, and a second Arm below Spine. Depth first,
        // the Arm below Spine is met before the one directly under Bip.
        auto& skeleton = Engine::GameObject::Create("Bip");
        auto& spine = Engine::GameObject::Create("Spine", skeleton.GetTransform());
        Engine::GameObject::Create("Arm", spine.GetTransform());
        Engine::GameObject::Create("Arm", skeleton.GetTransform());
        spine.SetActive(false);
        m_bone = &skeleton.GetTransform();
        // Away from the origin, so that local and world placement differ for whatever is hung
        // under the bone.
        skeleton.GetTransform().SetPosition({5, 0, 0});
    }
    void TearDown() override {
        Engine::AssetBundle::UnloadAll(true);
        LoaderFixture::TearDown();
    }
    // True means that the task ended within the frame limit, not that the attach worked; callers
    // check the outcome themselves.
    bool Run(Engine::Task<> task) {
        const Engine::TaskId id = m_host->StartTask(std::move(task));
        return RunUntil([&] { return !m_host->IsTaskRunning(id); });
    }
    // Counts direct children, because twins share a name and a lookup would show just one. Objects
    // marked for destruction can still be listed under the bone, so they are left out.
    std::size_t ChildrenNamed(std::string_view name) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < m_bone->ChildCount(); ++i)
            n += m_bone->Child(i).Owner().Name() == name && !m_bone->Child(i).Owner().IsDestroying() ? 1 : 0;
        return n;
    }

    ModelLoader m_models;
    Engine::Transform* m_bone = nullptr;
    // Created before SetUp runs, which works because the base class has already built the runtime.
    Common::SingleTaskHost* m_host = &Engine::GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
};

TEST_F(ModelLoaderTest, BonesAreFoundByNameFirstOfEachInDepthFirstOrderSkippingMissingOnes) {
    const BoneTable table = BuildBoneTable(*m_bone);
    EXPECT_EQ(table.size(), 3u) << "inactive bones count, repeated names keep the first";
    EXPECT_EQ(table.at("Arm")->Parent()->Owner().Name(), "Spine");
    const StringHolder holder{{"Bip", "Spine", "Tail", "Arm"}};
    // The first name, Bip, stands for the root and is passed over although the table has it. Tail
    // is not found, which leaves Spine and Arm.
    const std::vector<Engine::Transform*> bones = MapBones(table, holder);
    ASSERT_EQ(bones.size(), 2u) << "one bone fewer than the names";
    EXPECT_EQ(bones[0]->Owner().Name(), "Spine");
    EXPECT_EQ(bones[1], table.at("Arm"));
}

TEST_F(ModelLoaderTest, BodiesWithoutARendererAreDestroyedAndWithoutAMeshParkedUnderTheBone) {
    WriteBundle("Models/loose.fbx", BodyBundle("<object name=\"Body\"/>", "Bip\nArm"));
    ASSERT_TRUE(Run(m_models.AttachBodyToBoneSync("loose", true, LAYER, m_bone, nullptr)));
    // Destruction takes effect with a frame, so one is run before looking for leftovers.
    m_runtime.RunFrame();
    EXPECT_EQ(Engine::GameObject::Find("loose"), nullptr) << "nothing is left loose in the scene";
    EXPECT_EQ(ChildrenNamed("loose"), 0u);
    // The instance is gone, but the pack keeps the attach's reference until the detach below.
    EXPECT_EQ(m_models.ModelInner().GetAssetPack("loose")->ReferCount(), 1);
    m_models.DettachBodyFromBone("loose", m_bone);
    EXPECT_EQ(m_models.ModelInner().PackCount(), 0u);

    // With a renderer but no mesh the body does stay under the bone, switched off and with a code
    // logged.
    WriteBundle("Models/body.fbx", BodyBundle("<object name=\"Body\"><SkinnedMeshRenderer/></object>", "Bip\nArm"));
    ASSERT_TRUE(Run(m_models.AttachBodyToBoneSync("body", true, LAYER, m_bone, nullptr)));
    ASSERT_EQ(ChildrenNamed("body"), 1u);
    EXPECT_FALSE(m_bone->Find("body")->Owner().ActiveSelf());
    EXPECT_EQ(CountCode(3019303), 1);
    m_models.DettachBodyFromBone("body", m_bone);
    EXPECT_EQ(ChildrenNamed("body"), 0u);
    EXPECT_EQ(m_models.ModelInner().PackCount(), 0u);
}

TEST_F(ModelLoaderTest, BodiesBindToTheSkeletonsBonesByNameKeepingTheirTemplatePlacement) {
    // The list uses carriage returns here and bare newlines further down; both must split into
    // clean names.
    WriteBundle("Models/body.fbx", BoundBody("Bip\r\nSpine\r\nTail\r\nArm"));
    ASSERT_TRUE(Run(m_models.AttachBodyToBoneSync("body", true, LAYER, m_bone, nullptr)));
    Engine::Transform* body = m_bone->Find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->Owner().ActiveSelf());
    EXPECT_EQ(body->LocalPosition(), Engine::Vec3(0, 2, 0));
    EXPECT_EQ(body->LocalScale(), Engine::Vec3(2, 2, 2));
    EXPECT_EQ(body->Owner().Layer(), 9);
    const auto* renderer = body->Owner().GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->UpdateWhenOffscreen());
    EXPECT_TRUE(renderer->UseLightProbes());
    ASSERT_EQ(renderer->Bones().size(), 2u) << "the skeleton has no Tail";
    EXPECT_EQ(renderer->Bones()[0]->Name(), "Spine");
    // Of the two Arms the renderer gets the one below Spine, the first in depth-first order.
    EXPECT_EQ(renderer->Bones()[1].Get(), &m_bone->Find("Spine/Arm")->Owner());
    EXPECT_EQ(renderer->RootBone(), &m_bone->Owner());
    m_models.DettachBodyFromBone("body", m_bone);
    EXPECT_EQ(m_models.ModelInner().PackCount(), 0u);

    // A root the skeleton lacks leaves the renderer's root bone as the template had it.
    WriteBundle("Models/rootless.fbx", BoundBody("Pelvis\nArm"));
    ASSERT_TRUE(Run(m_models.AttachBodyToBoneSync("rootless", false, LAYER, m_bone, nullptr)));
    const auto* rootless = m_bone->Find("rootless")->Owner().GetComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(rootless->RootBone(), nullptr);
    // Pelvis takes the root's place in the list, so Arm is the one name left to bind.
    EXPECT_EQ(rootless->Bones().size(), 1u);
}

// Neither bundle is written, so both loads come back empty. Each still leaves a pack with one
// reference, which makes the count of 2, and a caller has to detach after a failure too.
TEST_F(ModelLoaderTest, FailedAttachesHoldTheirReferenceUntilTheDetach) {
    ASSERT_TRUE(Run(m_models.AttachBodyToBoneSync("nobody", false, LAYER, m_bone, nullptr)));
    EXPECT_EQ(CountCode(3019302), 1);
    ASSERT_TRUE(Run(m_models.AttachExtraToBoneSync("nothing", false, LAYER, m_bone, {}, {})));
    EXPECT_EQ(CountCode(3019306), 1);
    EXPECT_EQ(m_models.ModelInner().PackCount(), 2u);
    m_models.DettachBodyFromBone("nobody", m_bone);
    m_models.DettachBodyFromBone("nothing", m_bone);
    EXPECT_EQ(m_models.ModelInner().PackCount(), 0u);
    m_models.DettachBodyFromBone("nothing", nullptr);  // never attached: still only a release
}

TEST_F(ModelLoaderTest, ExtrasHangAtTheirWorldPlacementAndTwinsDetachOneAtATime) {
    WriteBundle("Models/sword.fbx", ExtraBundle());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Run(m_models.AttachExtraToBoneSync("sword", true, LAYER, m_bone, {}, {})));
    ASSERT_EQ(ChildrenNamed("sword"), 2u);
    Engine::Transform* sword = m_bone->Find("sword");
    // The bone stands at x = 5, so keeping the world position would have given a local x of -4.
    EXPECT_EQ(sword->LocalPosition(), Engine::Vec3(1, 0, 0)) << "its world position becomes its local one";
    EXPECT_EQ(sword->Owner().Layer(), 9);
    // Asked to use light probes, a model extra turns them off and an ammunition extra on.
    const auto* blade = sword->FindRecursive("Blade")->Owner().GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(blade, nullptr);
    EXPECT_TRUE(blade->UpdateWhenOffscreen()) << "inactive renderers are set too";
    EXPECT_FALSE(blade->UseLightProbes());
    // One detach takes one twin and one reference: two children and a count of 2 become one and 1.
    m_models.DettachBodyFromBone("sword", m_bone);
    EXPECT_EQ(ChildrenNamed("sword"), 1u);
    ASSERT_NE(m_models.ModelInner().GetAssetPack("sword"), nullptr);
    EXPECT_EQ(m_models.ModelInner().GetAssetPack("sword")->ReferCount(), 1);

    WriteBundle("Ammo/sword.fbx", ExtraBundle());
    AmmoLoader ammo;
    ammo.InitBoxLoader(Dir() + "Ammo/");
    ASSERT_TRUE(Run(ammo.AttachExtraToBoneSync("sword", true, LAYER, m_bone, {}, {})));
    EXPECT_EQ(ChildrenNamed("sword"), 2u);
    // The new child is taken from the end of the list, because the model's remaining twin has the
    // same name and a lookup could return that one.
    const Engine::Transform* shot = &m_bone->Child(m_bone->ChildCount() - 1);
    EXPECT_TRUE(shot->FindRecursive("Blade")->Owner().GetComponent<Engine::SkinnedMeshRenderer>()->UseLightProbes());
    ammo.DettachBodyFromBone("sword", m_bone);
    // The ammunition loader counts its own packs, so it reaches zero while the model loader still
    // holds its sword.
    EXPECT_EQ(ammo.Inner().PackCount(), 0u);
}

TEST_F(ModelLoaderTest, SharedMaterialsStayResident) {
    ASSERT_TRUE(Run(m_models.LoadAllMaterialSync()));
    EXPECT_EQ(CountCode(3019301), 1);
    WriteBundle("Models/material_all.material", TextBundle({{"gold", "g"}}));
    // A second loader starts without a pack for this name, so it reads the file that now exists.
    ModelLoader loaded;
    loaded.InitModelLoader(Dir() + "Models/");
    ASSERT_TRUE(Run(loaded.LoadAllMaterialSync()));
    // Still 1, the record of the first attempt: the successful load adds none.
    EXPECT_EQ(CountCode(3019301), 1);
    // A resident pack is not dropped by a release, hence false.
    EXPECT_FALSE(loaded.MaterialInner().ReleaseAsset("material_all"));
    EXPECT_TRUE(loaded.MaterialInner().GetAssetPack("material_all")->IsResident());
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
