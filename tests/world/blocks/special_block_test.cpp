/*
 * Builds special blocks from bundles written on the spot and checks how the model is wrapped and
 * when its bundle is released. Each test writes a bundle into a scratch folder that BlockLoader
 * has been pointed at, runs the build task frame by frame, and watches the list of loaded bundles.
 * Reading happens on worker threads, so the helpers mix frames with short sleeps and give up after
 * 3000 rounds.
 */
#include <unistd.h>

#include <fstream>

#include "engine/assets/asset_bundle.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "resources/loaders/asset_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "world/blocks/terrain_block.h"
#include "world/log_capture.h"
#include "world/test_bundles.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::TerrainBlock;

/// Special blocks wrap a model read from a bundle in the block folder.
class SpecialBlocks : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_dir = ScratchFolder("qev_special_blocks");
        // Clears what an interrupted earlier run may have left, so a stale bundle can't be picked
        // up.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Loader::BlockLoader::Instance().InitBlockLoader(m_dir.string() + "/");
    }
    void TearDown() override {
        // Bundles are unloaded before their files are deleted.
        Engine::AssetBundle::UnloadAll(true);
        std::filesystem::remove_all(m_dir);
        WorldFixture::TearDown();
    }
    void WriteBundle(const std::string& name, const std::string& manifest,
                     const std::vector<std::pair<std::string, std::string>>& files) {
        WriteTestBundle(m_dir / (name + ".template"), manifest, files);
    }
    TerrainBlock* Run(TerrainBlock::Result task) {
        for (int i = 0; i < 3000 && task.Step(); ++i) {
            m_runtime.RunFrame();
            // The first three rounds don't sleep, so quick builds finish at once; later ones leave
            // the readers a millisecond each, about three seconds in all at most.
            if (i > 2) usleep(1000);  // bundles are read on worker threads
        }
        return task.Result().Get();
    }
    template <class F>
    bool RunUntil(F&& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            m_runtime.RunFrame();
            usleep(1000);
        }
        // Asked once more after the loop, so a condition met by the last frame still counts.
        return done();
    }

    Engine::Runtime m_runtime;
    std::filesystem::path m_dir;
};

TEST_F(SpecialBlocks, TheModelIsWrappedTurnedAndGivenBack) {
    WriteBundle("chest_down0",
                R"({"objects": [{"name": "chest_down0", "type": "Template", "file": "chest.template"}]})",
                {{"chest.template", R"(<object name="chest_down0">
  <object name="body"><MeshFilter/><MeshRenderer/></object>
</object>)"}});
    // The chest's variant faces Left, turned by 180 degrees.
    TerrainBlock* chest =
        Run(TerrainBlock::CreateBlockSync(Ids::Chest, 0, false, BlockRenderPivot::Center, true, false));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetGameObject().Name(), "7_0");
    // The 180 about y is the variant's turn; the model also carries 270 about z.
    const Engine::Quat expected = Engine::Math::Euler({0, 180, 270});
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(chest->GetTransform().Rotation(), expected)), 1.0f, 1e-4f);
    ASSERT_NE(chest->BlockMesh(), nullptr);
    // The block's mesh is the model's own child, not one made on the wrapper, and the collider
    // checked next sits on that child too.
    EXPECT_EQ(chest->BlockMesh()->GetGameObject().Name(), "body");
    EXPECT_NE(chest->BlockMesh()->GetComponent<Engine::MeshCollider>(), nullptr);
    chest->SetWorldPosition({4, 5, 6});
    EXPECT_EQ(chest->GetTransform().Position(), Engine::Vec3(4.5f, 5, 6.5f)) << "a model stands on its cell's centre";
    EXPECT_EQ(Engine::AssetBundle::Loaded().size(), 1u);
    chest->DestroyBlock();
    // DestroyBlock doesn't have to release the bundle at once, so the check allows it some frames.
    EXPECT_TRUE(RunUntil([] { return Engine::AssetBundle::Loaded().empty(); })) << "the model's reference went back";
}

TEST_F(SpecialBlocks, ABundleWithoutAModelFailsAndGivesItsReferenceBack) {
    // The bundle and the object carry the expected name, but the object is a text: loading
    // succeeds and the build fails afterwards, when a reference is already held.
    WriteBundle("chest_down0", R"({"objects": [{"name": "chest_down0", "type": "Text", "file": "chest.txt"}]})",
                {{"chest.txt", "not a model"}});
    LogCapture log;
    EXPECT_EQ(Run(TerrainBlock::CreateBlockSync(Ids::Chest, 0, false, BlockRenderPivot::Center)), nullptr);
    EXPECT_EQ(log.CountCode(3041401), 1);
    EXPECT_TRUE(RunUntil([] { return Engine::AssetBundle::Loaded().empty(); }));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
