// Voxel world measurements on the largest sample dungeon: reading its terrain file, meshing one surface
// section of 16 x 16 x 16, the memory its block tables take per cell, and one edit on the surface carried into
// the meshes and colliders of the sub-chunks it touches, until a ray finds the new surface.
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/log/debug_ex.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "map_recipe.h"
#include "pack_tables.h"
#include "resources/data/static_data.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_geometry.h"
#include "world/terrain/chunk_mesher.h"
#include "world/terrain/terrain_chunk.h"
#include "world/world_tables.h"

using namespace Korvane::Qev;
namespace Engine = Korvane::Engine;
using Logic::Terrain::ChunkBlocks;
using Logic::Terrain::ChunkDataMgr;

namespace {

constexpr const char* kLargestMap = "peaks_3";

nlohmann::json ReadContent(const std::string& relative) {
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/" + relative);
    return nlohmann::json::parse(in);
}

/// The sample block tables and the largest map's terrain file, made once.
struct WorldData {
    std::vector<std::uint8_t> terrain;
    WorldData() {
        Logic::Terrain::InstallWorldTables();
        for (const auto& table : Pack::Tables::AllTables()) {
            if (table.m_name != "block" && table.m_name != "blockdropout") continue;
            const auto bytes = Pack::Tables::WriteTable(table, ReadContent("tables/" + table.m_name + ".json"));
            Data::TableReader reader(bytes);
            if (table.m_name == "block")
                Common::Blocks()->Load(reader);
            else
                Common::BlockDrops()->Load(reader);
        }
        terrain =
            Pack::Maps::EncodeTerrain(Pack::Maps::BuildMap(ReadContent(std::string("maps/") + kLargestMap + ".json")));
    }
};
WorldData& Data() {
    static WorldData s_data;
    return s_data;
}

void BM_ReadTerrainFile(benchmark::State& state) {
    const auto& bytes = Data().terrain;
    std::size_t blocks = 0;
    for (auto _ : state) {
        ChunkDataMgr mgr("", "");
        mgr.LoadFromServer(bytes);
        blocks = 0;
        for (const auto& [id, info] : mgr.TerrainChunks()) blocks += info.Blocks->Count();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = double(blocks);
}
BENCHMARK(BM_ReadTerrainFile)->Unit(benchmark::kMillisecond);

void BM_MeshSurfaceSection(benchmark::State& state) {
    ChunkDataMgr mgr("", "");
    mgr.LoadFromServer(Data().terrain);
    auto& chunks = mgr.TerrainChunks();
    const std::uint16_t id = 5 + 5 * 256;
    auto find = [&](int i) {
        return chunks.contains(std::uint16_t(i)) ? chunks.at(std::uint16_t(i)).Blocks.get() : nullptr;
    };
    const Logic::Terrain::ChunkNeighbourhood around{id,           find(id),       find(id - 1),
                                                    find(id + 1), find(id - 256), find(id + 256)};
    // The section holding the ground surface: 16 layers meshed as one sub-chunk.
    const int section = 32 / 16;
    Logic::Terrain::ChunkMesher mesher(*Common::Blocks());
    Logic::Terrain::SubChunkGeometry geometry;
    mesher.BuildSubChunk(around, section, 16, geometry);
    std::size_t bytes = 0, cells = 0;
    for (const auto& [cid, info] : chunks) {
        bytes += info.Blocks->CellBytes();
        for (int s = 0; s < ChunkBlocks::kSectionCount; ++s)
            cells += info.Blocks->SectionHasBlocks(s) ? ChunkBlocks::kSectionCells : 0;
    }
    for (auto _ : state) {
        mesher.BuildSubChunk(around, section, 16, geometry);
        benchmark::DoNotOptimize(geometry.Of(Logic::Terrain::MeshKind::Collider).Verts.data());
    }
    state.counters["faces"] = double(geometry.Of(Logic::Terrain::MeshKind::Collider).Verts.size() / 4);
    state.counters["bytes_per_cell"] = double(bytes) / double(cells);
    Common::DebugEx::Clear();
}
BENCHMARK(BM_MeshSurfaceSection)->Unit(benchmark::kMicrosecond);

void BM_EditSurfaceBlock(benchmark::State& state) {
    using Logic::Terrain::TerrainChunk;
    ChunkDataMgr mgr("", "");
    mgr.LoadFromServer(Data().terrain);
    Engine::Runtime runtime;
    std::map<std::uint16_t, TerrainChunk*> live;
    const std::uint16_t centre = 5 + 5 * 256;
    // The edited chunk and its four neighbours, as the dungeon sets them up (sub-chunk height 4).
    for (const int id : {centre - 256, centre - 1, int(centre), centre + 1, centre + 256}) {
        auto& chunk = Engine::GameObject::Create("chunk").AddComponent<TerrainChunk>();
        chunk.InitChunk(std::uint16_t(id), mgr.TerrainChunks().at(std::uint16_t(id)).Blocks, 16, 256, 16, 4);
        chunk.GetTransform().SetLocalPosition(chunk.StartPosition());
        chunk.SetChunkFinder([&live](const Engine::Vec3& p) -> Logic::Terrain::ChunkBase* {
            const auto it = live.find(Logic::Terrain::ChunkLogic::GetChunkIdByCoord(p));
            return it == live.end() ? nullptr : it->second;
        });
        live[std::uint16_t(id)] = &chunk;
    }
    auto settle = [&] {
        for (bool busy = true; busy;) {
            busy = false;
            for (auto& [id, chunk] : live) busy = busy || chunk->IsBuilding();
            if (busy) runtime.RunFrame();
        }
    };
    for (auto& [id, chunk] : live) chunk->StartTask(chunk->CreateChunkSync());
    settle();
    // The top block of a column: inside the chunk (argument 8) the edit rebuilds its sub-chunk and, on a
    // sub-chunk border, the one above or below; on the -x border (argument 0) the neighbour's sub-chunk too.
    TerrainChunk& chunk = *live.at(centre);
    const int x = int(state.range(0));
    int top = 255;
    while (top > 0 && chunk.Blocks().IdAt(x, top, 8) == 0) --top;
    const Common::bVector3 cell(std::uint8_t(x), std::uint8_t(top), 8);
    const auto block = *chunk.Blocks().Find(cell);
    bool removed = false;
    double meshUs = 0, physUs = 0;
    int n = 0;
    for (auto _ : state) {
        if (removed)
            chunk.AddBlockData(cell, block);
        else
            chunk.RemoveBlockData(cell);
        removed = !removed;
        const auto t0 = std::chrono::steady_clock::now();
        chunk.RefreshChunk(x, top, 8, chunk.GetChunkSubYPos(std::uint8_t(top)));
        settle();
        const auto t1 = std::chrono::steady_clock::now();
        meshUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        // A ray down the column makes the physics world take the new collision shapes, and shows the edit.
        const Engine::Vec3 above = chunk.StartPosition() + Engine::Vec3(float(x) + 0.5f, 260, 8.5f);
        const auto hit = Engine::PhysicsWorld::Current().Raycast(above, {0, -1, 0}, 300, {});
        const float expected = float(removed ? top : top + 1);
        physUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count();
        ++n;
        if (!hit || std::abs(hit->m_v3Point.y - expected) > 0.01f) {
            state.SkipWithError(
                ("the collider does not show the edit: " + std::to_string(hit ? hit->m_v3Point.y : -1.0f) + " for " +
                 std::to_string(expected) + " id " + std::to_string(block.BlockId()))
                    .c_str());
            break;
        }
    }
    const auto* mesh = chunk.FindMesh(chunk.GetChunkSubYPos(std::uint8_t(top)), Logic::Terrain::MeshKind::Collider);
    state.counters["triangles"] = mesh && mesh->VisualMesh() ? double(mesh->VisualMesh()->IndexCount() / 3) : 0;
    state.counters["mesh_us"] = meshUs / n;
    state.counters["phys_us"] = physUs / n;
    state.counters["builds"] = 0;
    for (auto& [id, c] : live) state.counters["builds"] += double(c->BuildCount());
    Common::DebugEx::Clear();
}
BENCHMARK(BM_EditSurfaceBlock)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
