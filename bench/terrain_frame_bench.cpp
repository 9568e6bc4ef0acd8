// The terrain's share of a frame while streaming, on square maps of growing size: the streaming step with the
// frame around it, and the view check that runs once a second after a move. Neither may grow with the map.
#include <benchmark/benchmark.h>

#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "world/terrain/chunk_logic.h"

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

/// A streaming map set up around its centre, torn down at the end.
struct StreamedMap {
    Engine::Runtime runtime;
    Network::NetMsgObserver observer;
    std::unique_ptr<ChunkLogic> logic;
    Engine::Vec3 centre;

    explicit StreamedMap(int side) : centre(float(side * 8), 10.0f, float(side * 8)) {
        ChunkLogic::DestroyAllData();
        logic = ChunkLogic::CreateLogic(observer);
        auto task = ChunkLogic::InitTerrain(FlatMap(side), 16, 256, 16, 4, centre, true, kDungeonView);
        while (task.Step()) runtime.RunFrame();
        Common::DebugEx::Clear();
    }
    ~StreamedMap() { ChunkLogic::DestroyAllData(); }
};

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

}  // namespace
