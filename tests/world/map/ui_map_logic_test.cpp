/*
 * Checks the minimap model: the table of topmost blocks per column, the map size, the monster
 * markers and the navigation target. Blocks enter the table directly through SetMapArray or from
 * the terrain file through MakeUIMapTerraionData, while the size comes from the live chunks.
 * Markers are added by call and then moved and deleted by bus events. The model's state is static,
 * so the fixture resets it around each test, and tests reset it again between cases.
 */
#include "world/map/ui_map_logic.h"

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "resources/data/static_data.h"
#include "world/map/minimap_fixture.h"
#include "world/terrain/chunk_data_mgr.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Map::UIMapElementKind;
using Logic::Terrain::ChunkDataMgr;
using Logic::Terrain::TerrainChunkMap;

using MinimapModel = MinimapFixture;

// The highest block wins whatever the order of recording, and at equal heights the later one
// replaces the earlier. The last case shows that a block at height 0 still counts against an empty
// cell.
TEST_F(MinimapModel, AColumnKeepsItsTopmostBlockAndTheLaterOfEqualHeights) {
    const struct {
        std::vector<std::pair<float, std::uint16_t>> blocks;  // height, id, in the order recorded
        std::uint16_t id;
        float height;
    } cases[] = {
        {{{5, Ids::Stone}, {3, Ids::Dirt}}, Ids::Stone, 5},
        {{{3, Ids::Dirt}, {5, Ids::Stone}}, Ids::Stone, 5},
        {{{4, Ids::Dirt}, {4, Ids::Stone}}, Ids::Stone, 4},
        {{{0, Ids::Glass}}, Ids::Glass, 0},
    };
    for (const auto& c : cases) {
        // Without this reset, the height 5 of an earlier case would beat the 4 of the third.
        UIMapLogic::DestroyAllData();
        // Coordinates are cut to whole cells, so (1.5, 2.9) lands in column 1, row 2.
        for (const auto& [height, id] : c.blocks) UIMapLogic::SetMapArray(1.5f, 2.9f, height, id);
        const auto& cell = UIMapLogic::ListMapData().at(1).at(2);
        EXPECT_EQ(cell.m_nBlockID, c.id);
        EXPECT_EQ(cell.m_nTempY, c.height);
    }

    // Columns and rows grow with empty cells up to the one recorded; coordinates off the world are ignored.
    UIMapLogic::DestroyAllData();
    // Lands in column 3, row 1: the table grows to four columns, and only column 3 gets rows, 0
    // and 1.
    UIMapLogic::SetMapArray(3.9f, 1.2f, 7, Ids::Stone);
    // Cutting -0.5 to a whole number would give 0, so the sign has to be checked first; otherwise
    // this dirt would appear in column 0 and break the check that it is empty.
    UIMapLogic::SetMapArray(-0.5f, 0, 9, Ids::Dirt);
    UIMapLogic::SetMapArray(0, -0.5f, 9, Ids::Dirt);
    // Growing the table up to this column would take a billion entries, so large values must be
    // refused too.
    UIMapLogic::SetMapArray(1e9f, 0, 9, Ids::Dirt);
    const auto& data = UIMapLogic::ListMapData();
    ASSERT_EQ(data.size(), 4u);
    EXPECT_TRUE(data[0].empty());
    ASSERT_EQ(data[3].size(), 2u);
    EXPECT_EQ(data[3][0].m_nBlockID, 0);
    EXPECT_EQ(data[3][1].m_nBlockID, Ids::Stone);
}

TEST_F(MinimapModel, TerrainFileGivesTheColumnsAndTheLiveChunksTheSize) {
    // The cast to a reference throws if the installed terrain table is of another type, so the
    // test cannot go on with the wrong one.
    auto& file = dynamic_cast<ChunkDataMgr&>(Data::StaticData::MainTerrainMgr()).TerrainChunks();
    file[0].Blocks->Set({1, 2, 3}, BlockInfo(Ids::Stone, 0, 100, 100));
    // Same column as the stone at height 2, so dirt at 7 is the block expected on the map.
    file[0].Blocks->Set({1, 7, 3}, BlockInfo(Ids::Dirt, 0, 100, 100));
    file[2 + 256].Blocks->Set({0, 0, 0}, BlockInfo(Ids::Glass, 0, 1, 1));  // origin (32, 16)
    file[5].Blocks->Set({0, 1, 0}, BlockInfo(Ids::Stone, 0, 1, 1));        // origin (80, 0), never made live
    // Chunk 5 is left out, which separates the two sources: its blocks are in the file, but it
    // must not widen the map.
    TerrainChunkMap live{{0, file[0]}, {2 + 256, file[2 + 256]}};
    Run(ChunkLogic::InitTerrain(live, 16, 256, 16, 4, {8, 10, 8}, false, 9));
    DebugEx::Clear();

    UIMapLogic::MakeUIMapTerraionData();
    // The far edges of the live chunks: chunk 258 starts at (32, 16) and is 16 wide, giving 48 by
    // 32. Counting chunk 5 would give a width of 96. The picture has two pixels per cell each way,
    // hence 96 by 64.
    EXPECT_EQ(UIMapLogic::MapSize(), Engine::Vec2(48, 32));
    EXPECT_EQ(UIMapLogic::PixelMapSize(), Engine::Vec2(96, 64));
    const auto& data = UIMapLogic::ListMapData();
    EXPECT_EQ(data.at(1).at(3).m_nBlockID, Ids::Dirt);
    EXPECT_EQ(data.at(1).at(3).m_nTempY, 7);
    EXPECT_EQ(data.at(32).at(16).m_nBlockID, Ids::Glass);
    EXPECT_EQ(data.at(80).at(0).m_nBlockID, Ids::Stone) << "a chunk that is not live still gives its columns";
    EXPECT_EQ(CountText("chunkBase is null, 5"), 1);

    // The reset of a scene change empties the table; without one the next map would add to it.
    UIMapLogic::DestroyAllData();
    EXPECT_TRUE(UIMapLogic::ListMapData().empty());
    EXPECT_EQ(UIMapLogic::MapSize(), Engine::Vec2(0, 0));

    // With no terrain table to read, the call logs its code and leaves the table empty. The
    // fixture's TearDown installs the world tables again.
    WithoutWorldTables();
    UIMapLogic::MakeUIMapTerraionData();
    EXPECT_EQ(CountCode(Logic::Map::kCodeTerrainChunksNull), 1);
    EXPECT_TRUE(UIMapLogic::ListMapData().empty());
}

TEST_F(MinimapModel, MonsterMarkersFollowTheBus) {
    using IdBus = Common::Messenger<std::int64_t>;
    using PosBus = Common::Messenger<std::int64_t, Engine::Vec3>;
    using Events = Common::MessengerEventDef;
    constexpr auto mode = Common::MessengerMode::DONT_REQUIRE_LISTENER;
    auto logic = UIMapLogic::CreateLogic(m_observer);
    // Subscribes the model's handlers to the monster events; the broadcasts below reach the
    // markers only after this.
    logic->RegistNetMessage();

    UIMapLogic::AddMonsterElementInfo({1, 2, 3}, "Slime", 7, false);
    UIMapLogic::AddMonsterElementInfo({4, 0, 4}, "King", 8, true);
    // Id 7 is taken, so this call only logs; the first marker keeps its position.
    UIMapLogic::AddMonsterElementInfo({9, 9, 9}, "Slime", 7, false);
    EXPECT_EQ(CountText("m_dicRoleElementInfo already ContainsKey : 7"), 1);
    const auto* slime = UIMapLogic::GetUIMapElementInfo(7);
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->m_v3Pos, Engine::Vec3(1, 2, 3)) << "the duplicate changes nothing";
    EXPECT_EQ(slime->m_eKind, UIMapElementKind::Monster);
    // The last argument picks the parameter: false gives 1, true gives 4.
    EXPECT_EQ(slime->m_nParam, 1);
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(8)->m_nParam, 4);

    PosBus::Broadcast(Events::MONSTER_POS, 7, Engine::Vec3(5, 5, 5), mode);
    // A position for an unknown id must not create a marker.
    PosBus::Broadcast(Events::MONSTER_POS, 99, Engine::Vec3(5, 5, 5), mode);
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(7)->m_v3Pos, Engine::Vec3(5, 5, 5));
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(99), nullptr);
    IdBus::Broadcast(Events::MONSTER_DELETE, 7, mode);
    EXPECT_EQ(UIMapLogic::GetUIMapElementInfo(7), nullptr);
    EXPECT_EQ(UIMapLogic::DicRoleElementInfo().size(), 1u);

    // The handlers are removed by hand so that they do not stay on the bus for later tests.
    IdBus::RemoveListener(Events::MONSTER_CREATE, Common::Callback<std::int64_t>::Of(&UIMapLogic::AddMonsterElement));
    IdBus::RemoveListener(Events::MONSTER_DELETE, Common::Callback<std::int64_t>::Of(&UIMapLogic::OnMsgMonsterHide));
    PosBus::RemoveListener(Events::MONSTER_POS,
                           Common::Callback<std::int64_t, Engine::Vec3>::Of(&UIMapLogic::OnMsgMonsterPos));
}

TEST_F(MinimapModel, TheResetTurnsNavigationOffButKeepsItsTarget) {
    UIMapLogic::SetNavigation(3, 4);
    EXPECT_TRUE(UIMapLogic::HasNavigation());
    // The two arguments become x and y of the target, with z at 0.
    EXPECT_EQ(UIMapLogic::NavigationTarget(), Engine::Vec3(3, 4, 0));
    UIMapLogic::AddMonsterElementInfo({1, 2, 3}, "Slime", 7, false);
    UIMapLogic::DestroyAllData();
    EXPECT_FALSE(UIMapLogic::HasNavigation());
    // The switch and the target are separate state: the reset clears the first and leaves the
    // second, so HasNavigation has to be asked before the target is used.
    EXPECT_EQ(UIMapLogic::NavigationTarget(), Engine::Vec3(3, 4, 0));
    EXPECT_TRUE(UIMapLogic::DicRoleElementInfo().empty());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
