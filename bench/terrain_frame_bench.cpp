// The terrain's share of a frame while streaming, on square maps of growing size: the streaming step with the
// frame around it, and the view check that runs once a second after a move. Neither may grow with the map.
// And one block edit on the largest sample dungeon, from the dig or placement to the rebuilt mesh and collider.
#include <fstream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "map_recipe.h"
#include "net/net_msg_map.h"
#include "pack_tables.h"
#include "resources/data/static_data.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_tables.h"

using namespace Korvane::Qev;
namespace Engine = Korvane::Engine;
using Logic::Chunk::ChunkLogic;

namespace {

constexpr int kDungeonView = 9;
constexpr int kGroundLayers = 4;

/// A map of side by side chunks, each a flat ground of a few layers of block 1.
Logic::Terrain::TerrainChunkMap FlatMap(int side) {
    Logic::Terrain::TerrainChunkMap map;
    for (int cx = 0; cx < side; ++cx)
        for (int cz = 0; cz < side; ++cz) {
            auto& blocks = *map[static_cast<std::uint16_t>(cx + cz * 256)].Blocks;
            for (int y = 0; y < kGroundLayers; ++y)
                for (int x = 0; x < 16; ++x)
                    for (int z = 0; z < 16; ++z)
                        blocks.Set({std::uint8_t(x), std::uint8_t(y), std::uint8_t(z)}, Common::BlockInfo(1, 0, 1, 1));
        }
    return map;
}

/// A streaming map set up around a point, torn down at the end.
struct StreamedMap {
    Engine::Runtime runtime;
    Network::NetMsgObserver observer;
    std::unique_ptr<ChunkLogic> logic;
    Engine::Vec3 centre;

    StreamedMap(Logic::Terrain::TerrainChunkMap chunks, Engine::Vec3 at) : centre(at) {
        // Before any table is asked for, so that the block tables are the world's own managers.
        Logic::Terrain::InstallWorldTables();
        ChunkLogic::DestroyAllData();
        logic = ChunkLogic::CreateLogic(observer);
        auto task = ChunkLogic::InitTerrain(std::move(chunks), 16, 256, 16, 4, centre, true, kDungeonView);
        while (task.Step()) runtime.RunFrame();
        Common::DebugEx::Clear();
    }
    explicit StreamedMap(int side) : StreamedMap(FlatMap(side), Engine::Vec3(float(side * 8), 10, float(side * 8))) {}
    ~StreamedMap() { ChunkLogic::DestroyAllData(); }
};

/// The sample block tables and the chunks of the largest sample dungeon, as its terrain file holds them.
Logic::Terrain::TerrainChunkMap LargestDungeon() {
    auto read = [](const std::string& relative) {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/" + relative);
        return nlohmann::json::parse(in);
    };
    Logic::Terrain::InstallWorldTables();
    // The other world measurements may have loaded the tables already.
    const bool loaded = !Common::Blocks()->GetAllBlock().empty();
    for (const auto& table : Pack::Tables::AllTables()) {
        if (loaded) break;
        if (table.m_name != "block" && table.m_name != "blockdropout") continue;
        const auto bytes = Pack::Tables::WriteTable(table, read("tables/" + table.m_name + ".json"));
        Data::TableReader reader(bytes);
        if (table.m_name == "block")
            Common::Blocks()->Load(reader);
        else
            Common::BlockDrops()->Load(reader);
    }
    Logic::Terrain::ChunkDataMgr file("", "");
    file.LoadFromServer(Pack::Maps::EncodeTerrain(Pack::Maps::BuildMap(read("maps/peaks_3.json"))));
    return file.TerrainChunks();
}

void BM_TerrainStreamingFrame(benchmark::State& state) {
    StreamedMap map(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChunkLogic::OnUpdate();
        map.runtime.RunFrame();
    }
    state.counters["chunks"] = double(ChunkLogic::TerrainChunks().size());
    state.SetLabel("per frame");
}
BENCHMARK(BM_TerrainStreamingFrame)->Arg(9)->Arg(32)->Arg(96)->Unit(benchmark::kMicrosecond);

void BM_TerrainViewCheck(benchmark::State& state) {
    StreamedMap map(static_cast<int>(state.range(0)));
    // Back and forth by one chunk, so every check hides a column and queues one, as a walk does.
    const Engine::Vec3 step(16, 0, 0);
    bool east = false;
    for (auto _ : state) {
        east = !east;
        ChunkLogic::CheckChunkInView(map.centre + (east ? step : Engine::Vec3(0)), true);
        benchmark::DoNotOptimize(ChunkLogic::CreateWaittingList().data());
    }
    state.counters["chunks"] = double(ChunkLogic::TerrainChunks().size());
}
BENCHMARK(BM_TerrainViewCheck)->Arg(9)->Arg(32)->Arg(96)->Unit(benchmark::kMicrosecond);

void BM_TerrainBlockEdit(benchmark::State& state) {
    const Engine::Vec3 centre(88, 40, 88);
    StreamedMap map(LargestDungeon(), centre);
    // The highest block of the centre column: dug, then put back, edit by edit.
    const std::uint16_t chunkId = ChunkLogic::GetChunkIdByCoord(centre);
    const auto& blocks = ChunkLogic::GetTerrainChunk(chunkId)->Blocks();
    int top = Logic::Terrain::ChunkBlocks::kYLength - 1;
    while (top > 0 && blocks.IdAt(8, top, 8) == 0) --top;
    const std::uint16_t index = Logic::Terrain::ChunkBlocks::IndexOf(8, top, 8);
    const std::uint16_t blockId = blocks.IdAt(8, top, 8);
    const std::uint8_t subId = blocks.SubAt(8, top, 8);
    bool dig = true;
    for (auto _ : state) {
        if (dig)
            ChunkLogic::BlockBroken({chunkId, index});
        else
            ChunkLogic::BlockPlace({chunkId, index, blockId, subId});
        dig = !dig;
        state.PauseTiming();
        Common::DebugEx::Clear();
        state.ResumeTiming();
    }
    state.counters["chunks"] = double(ChunkLogic::TerrainChunks().size());
    state.SetLabel("per edit");
}
BENCHMARK(BM_TerrainBlockEdit)->Unit(benchmark::kMillisecond);

}  // namespace
