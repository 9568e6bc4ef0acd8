/*
 * Checks how the highest block of each column is picked from a height band, and how the effect on
 * it is made, released and made again. TopLandInfo scans the chunks of TestTerrain or takes single
 * blocks through SetMapArray, and the item kept for a column carries the effect calls. Effects are
 * made over frames, so the tests run the Runtime before they look at the result.
 */
#include "world/top_land/top_land_info.h"

#include <unistd.h>

#include "core/effects/particle_manager.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/runtime.h"
#include "resources/loaders/typed_loaders.h"
#include "world/edit_fixture.h"
#include "world/log_capture.h"
#include "world/test_bundles.h"

namespace Korvane::Qev::Tests {
namespace {

using Data::TopLand::TopLandInfo;

class TopLand : public WorldFixture {
protected:
    // The lookup reads m_terrain through this, so m_terrain is declared before m_info and outlives
    // it.
    TopLand() : m_info([this](const Engine::Vec3& p) { return m_terrain.FindChunk(p); }) {}

    Engine::Runtime m_runtime;
    TestTerrain m_terrain;
    TopLandInfo m_info;
};

TEST_F(TopLand, EachColumnKeepsTheHighestBlockOfTheBand) {
    auto& west = m_terrain.Make(0);
    auto& east = m_terrain.Make(1);
    constexpr int y = 40;
    west.AddBlockData({3, y - 3, 3}, Ids::Stone, 0);
    west.AddBlockData({3, y + 2, 3}, Ids::Dirt, 0);
    west.AddBlockData({4, y + 5, 3}, Ids::Stone, 0);  // above the band
    west.AddBlockData({5, y - 5, 3}, Ids::Glass, 0);  // its lowest layer
    east.AddBlockData({0, y, 3}, Ids::Leaves, 0);     // x 16 lies in the next chunk
    // With y 40 the height 35 is inside the band and 45 is outside. That leaves the columns (3,
    // 3), (5, 3) and (16, 3), hence three entries.
    m_info.MakeTopListData(0, 17, 3, 4, y);
    m_info.MakeTopListData(20, 20, 0, 100, y);  // an empty range
    ASSERT_EQ(m_info.DicTopLand().size(), 3u);
    EXPECT_EQ(m_info.Find(3, 3)->BlockId(), Ids::Dirt);
    EXPECT_EQ(m_info.Find(3, 3)->WorldPos(), Engine::Vec3(3, y + 2, 3));
    EXPECT_EQ(m_info.Find(4, 3), nullptr);
    EXPECT_EQ(m_info.Find(5, 3)->Height(), float(y - 5));
    EXPECT_EQ(m_info.Find(16, 3)->BlockId(), Ids::Leaves);

    // Offered again at the kept height, a block replaces the kept one; lower ones and negative columns don't.
    m_info.SetMapArray(3, 3, y + 2, Ids::Slab);
    m_info.SetMapArray(3, 3, y + 1, Ids::Stone);
    m_info.SetMapArray(-1, 3, y, Ids::Stone);
    EXPECT_EQ(m_info.Find(3, 3)->BlockId(), Ids::Slab);
    EXPECT_EQ(m_info.Find(-1, 3), nullptr);

    m_info.HideAllTopLandEffect();  // no parent: nothing happens
    m_info.DestroyTopLand();
    EXPECT_TRUE(m_info.DicTopLand().empty());
}

TEST_F(TopLand, AnEffectWithoutANameGivesItsHostBack) {
    m_info.SetMapArray(2, 2, 10, Ids::Stone);
    auto* item = m_info.Find(2, 2);
    LogCapture log;
    // The count belongs to the class, not to this item, so it is compared with its value before
    // the call and not with 0.
    const auto using0 = Common::SingleTaskHost::UsingCount();
    item->CreateTopLandEffect("", nullptr);
    m_runtime.RunFrame();
    EXPECT_EQ(log.Count("m_EffectName can not be null."), 1);
    EXPECT_EQ(Common::SingleTaskHost::UsingCount(), using0);
    EXPECT_FALSE(item->hasCreate());
    item->ReleaseTopLandEffect();
    EXPECT_EQ(item->LandEffect(), nullptr);
}

TEST_F(TopLand, AReleasedEffectIsNeverMovedAgain) {
    const auto dir = ScratchFolder("qev_top_land");
    std::filesystem::remove_all(dir);
    // The template does not play on awake, so a playing effect below was started by its creation.
    WriteTemplateBundle(dir / "ef_glow.template", "ef_glow",
                        R"(<object name="ef_glow"><ParticleSystem m_bPlayOnAwake="false"/></object>)");
    Loader::EffectLoader::Instance().InitEffectLoader(dir.string() + "/");
    auto& parent = Engine::GameObject::Create("TopLandEffects");
    m_info.SetParentTrans(&parent);
    m_info.SetMapArray(2, 3, 10, Ids::Stone);
    auto* item = m_info.Find(2, 3);
    auto settle = [&] {
        for (int i = 0; i < 3000 && !item->hasCreate(); ++i) {
            m_runtime.RunFrame();
            usleep(1000);  // bundles are read on worker threads
        }
    };
    item->CreateTopLandEffect("ef_glow", &parent);
    settle();
    ASSERT_TRUE(item->hasCreate());
    Engine::ParticleSystem* first = item->LandEffect();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), &parent.GetTransform());
    // The effect stands in the middle of column (2, 3), one block above the stored height 10.
    EXPECT_EQ(first->GetTransform().Position(), Engine::Vec3(2.5f, 11, 3.5f));
    EXPECT_TRUE(first->IsPlaying());

    item->ReleaseTopLandEffect();
    EXPECT_FALSE(item->hasCreate());
    EXPECT_EQ(item->LandEffect(), nullptr) << "the instance went back to the pool";
    // Release has set hasCreate back to false; otherwise settle would return at once. Wherever the
    // pool kept the instance, it must come back active and under the parent.
    item->CreateTopLandEffect("ef_glow", &parent);
    settle();
    ASSERT_NE(item->LandEffect(), nullptr);
    EXPECT_TRUE(item->LandEffect()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(item->LandEffect()->GetTransform().Parent(), &parent.GetTransform());

    // Taken down from user to source: the items give up their effects, then the pool is reset,
    // then the bundles go, and their files last.
    m_info.DestroyTopLand();
    Logic::ParticleManager::Instance().Reset();
    Engine::AssetBundle::UnloadAll(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
