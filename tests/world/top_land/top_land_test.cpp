#include "world/top_land/top_land_info.h"

#include "engine/scene/runtime.h"
#include "world/edit_fixture.h"
#include "world/log_capture.h"

namespace Korvane::Qev::Tests {
namespace {

using Data::TopLand::TopLandInfo;

class TopLand : public WorldFixture {
protected:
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
    const auto using0 = Common::SingleTaskHost::UsingCount();
    item->CreateTopLandEffect("", nullptr);
    m_runtime.RunFrame();
    EXPECT_EQ(log.Count("m_EffectName can not be null."), 1);
    EXPECT_EQ(Common::SingleTaskHost::UsingCount(), using0);
    EXPECT_FALSE(item->hasCreate());
    item->ReleaseTopLandEffect();
    EXPECT_EQ(item->LandEffect(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
