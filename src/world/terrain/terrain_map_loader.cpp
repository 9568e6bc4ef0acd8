/*
 * Fills the chunk registry from one terrain file, as a single task begun in Start. The file passes
 * through the main terrain manager, which is loaded, read into a local chunk map and destroyed
 * again before the build is awaited. IsLoaded turns true only once that build has ended.
 */
#include "world/terrain/terrain_map_loader.h"

#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::Terrain {

void TerrainMapLoader::DescribeFields(Engine::FieldList<TerrainMapLoader>& f) {
    f.Add("m_strTerrainName", &TerrainMapLoader::m_strTerrainName, Engine::Need::Required)
        .Add("m_v3ViewPosition", &TerrainMapLoader::m_v3ViewPosition)
        .Add("m_bDynamicCreate", &TerrainMapLoader::m_bDynamicCreate)
        .Add("m_nViewDistance", &TerrainMapLoader::m_nViewDistance)
        .Add("m_nSubChunkHeight", &TerrainMapLoader::m_nSubChunkHeight);
}

void TerrainMapLoader::Start() { StartTask(LoadSync()); }

Engine::Task<> TerrainMapLoader::LoadSync() {
    // A new map replaces whatever terrain the registry holds, as a scene change would.
    Chunk::ChunkLogic::DestroyAllData();
    Data::StaticDataMgrBase& terrainMgr = Data::StaticData::MainTerrainMgr();
    terrainMgr.Load(m_strTerrainName);
    TerrainChunkMap chunks;
    // A manager of another type fails the cast and leaves the map empty; the build is then still
    // awaited, with no chunks.
    if (auto* terrain = dynamic_cast<ChunkDataMgr*>(&terrainMgr)) chunks = terrain->TerrainChunks();
    // Destroyed only once the chunk map sits in the local, which is then moved into the build.
    terrainMgr.Destroy();
    co_await Chunk::ChunkLogic::InitTerrain(std::move(chunks), ChunkLogic::kChunkXLength, ChunkLogic::kChunkYLength,
                                            ChunkLogic::kChunkZLength, static_cast<std::uint16_t>(m_nSubChunkHeight),
                                            m_v3ViewPosition, m_bDynamicCreate, m_nViewDistance);
    m_isLoaded = true;
    Common::DebugEx::Log("TerrainMapLoader, " + m_strTerrainName + " set up with " +
                         std::to_string(Chunk::ChunkLogic::TerrainChunks().size()) + " chunks");
}

QEV_REGISTER_COMPONENT(TerrainMapLoader)

}  // namespace Korvane::Qev::Logic::Terrain
