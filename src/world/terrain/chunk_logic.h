// The terrain's logic singleton: the registry of live chunks by id, the pool of free chunk objects, the two
// persistent terrain parents (the inner one carries the task host of streaming builds), a map's set-up from its
// loaded terrain file, the streaming of a square of chunks around the player in maps that stream, the edits of
// placed and broken blocks, and the position lookups of chunks and blocks. All state is class-wide, as with
// every logic; the logic manager owns the one instance. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "world/edit/block_edit_info.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_geometry.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Common {
class SingleTaskHost;
}

namespace Korvane::Engine {
class Transform;
}

namespace Korvane::Qev::Logic::Chunk {

using Terrain::ChunkInfo;
using Terrain::RefreshTable;
using Terrain::TerrainChunk;
using Terrain::TerrainChunkMap;

// The edit records belong to block editing, which fills them.
using Block::BlockAddInfo;
using Block::BlockRemoveInfo;

class ChunkLogic : public BaseLogic, public Terrain::ChunkLogic {
public:
    static constexpr std::string_view s_TerrainParentName = "Current_Terrain";
    /// Chunk objects made in the first frame of a set-up; each later frame makes one more than this.
    static constexpr int kChunksPerSetUpFrame = 200;
    /// Seconds between the player entering a new cell and the view check.
    static constexpr float kCheckRangeDelay = 1.0f;
    /// View squares: dungeons and the lobby city, in chunks a side.
    static constexpr int kDungeonViewDistance = 9;
    static constexpr int kCityViewDistance = 21;

    using BaseLogic::BaseLogic;

    /// Makes the terrain parents and their task host the first time; returns a new instance.
    static std::unique_ptr<ChunkLogic> CreateLogic(Network::NetMsgObserver& netObserver);

    /// The per-frame streaming step: move detection, the pending view check, and one build at a time.
    static void OnUpdate();
    /// Tears the terrain down at a scene change: every chunk emptied and hidden, all streaming state cleared.
    static void DestroyAllData();

    // Set-up and view.
    /// Makes and registers one chunk per record (sharing its block table) (at most 200 the first frame, 201 each later
    /// one), builds a map that does not stream whole, then the view square around the player, then replays the cached
    /// edits.
    static Engine::Task<> InitTerrain(TerrainChunkMap chunks, std::uint16_t xLength, std::uint16_t yLength,
                                      std::uint16_t zLength, std::uint16_t subChunkHeight, Engine::Vec3 playerPos,
                                      bool isDynamicCreate, int viewDistance);
    /// Rebuilds the view square at once around a new position (respawn, return to the born point).
    static Engine::Task<> ReCreateViewChunk(Engine::Vec3 playerPos);
    static Engine::Task<> CreateChunkImmediately(Engine::Vec3 playerPos);
    /// Builds (once) and shows one registered chunk.
    static Engine::Task<> CreateTerrain(std::uint16_t chunkId, bool immediate);
    /// Starts CreateTerrain on the terrain task host.
    static void RefreshTerrain(std::uint16_t chunkId, bool immediate);
    /// The view check at the main player's camera, when there is one.
    static void CheckChunkInView(const Engine::Vec3& position);
    /// The view check at a point; chunks leaving the view are hidden only when the camera is known.
    static void CheckChunkInView(const Engine::Vec3& position, bool cameraKnown);
    /// Appends to the view list the registered chunks of one pass of the sweep (see the .cpp).
    static void FilterViewChunks(const Engine::Vec3& position, bool forward, bool near);
    /// Move detection: a new integer x-z cell starts the one-second countdown to a view check.
    static void UpdateCheckIsMove(const Engine::Vec3& playerPos, const Engine::Vec3& moveDir);

    // Lookups.
    static TerrainChunk* FindChunk(const Engine::Vec3& position);
    /// The chunks covering the rectangle between two points, x-major in steps of 16; empty when either point lies
    /// in no loaded chunk.
    static std::vector<TerrainChunk*> FindChunk(const Engine::Vec3& start, const Engine::Vec3& end);
    static TerrainChunk* GetTerrainChunk(std::uint16_t chunkId);
    static std::optional<Common::BlockInfo> GetBlockByWorldPos(const Engine::Vec3& position);
    /// Block id to the number of its records over the loaded chunks.
    static std::map<std::uint16_t, std::int32_t> GetChunkAllBlock();
    /// A chunk from the pool, or a new one under the inner parent. Destroyed chunks are never handed out.
    static TerrainChunk* GetFreeTerrainChunk();
    static const std::map<std::int32_t, Engine::Ref<TerrainChunk>>& TerrainChunks() { return s_TerrainChunks; }
    static std::string_view TerrainName() { return s_TerrainParentName; }
    static Engine::Transform* ParentTerrainTransform();
    static void ResetTerrainParent();

    // Edits.
    static void BlockPlace(const BlockAddInfo& info);
    static void BlockBroken(const BlockRemoveInfo& info);
    /// Applies a batch; every affected sub-chunk is rebuilt once, within the per-frame budget.
    static void PlaceBlocks(const std::vector<BlockAddInfo>& list);
    /// Applies a batch; the affected sub-chunks are rebuilt at once, so the blocks vanish within the frame.
    static void BrokenBlocks(const std::vector<BlockRemoveInfo>& list);
    static std::optional<RefreshTable> DoPlaceBlock(std::uint16_t chunkId, std::uint16_t blockIndex,
                                                    std::uint16_t blockId, std::uint8_t subId, bool single);
    static std::optional<RefreshTable> DoBrokenBlock(std::uint16_t chunkId, std::uint16_t blockIndex, bool single);
    static void RemoveFunBlockOnTerrain(std::uint16_t chunkId, std::uint16_t blockIndex);
    static void ProcessAddManyBlocksCache();
    static void ProcessRemoveManyBlocksCache();

    // State, for the rest of the game and for tests.
    static bool IsFinishInitTerrain() { return m_isFinishInitTerrain; }
    static bool IsCreatingTerrain() { return m_isCreatingTerrain; }
    static bool IsDynamicCreate() { return m_isDynamicCreate; }
    static bool IsCreatingChunk() { return m_isCreatingChunk; }
    static std::uint16_t CreatingChunkId() { return m_nCreatingChunkID; }
    static bool IsUpdateDynamicCreate() { return m_isUpdateDynamicCreate; }
    static float CheckRangeCountDown() { return m_nCheckRangeCountDown; }
    static int ChunkViewDistance() { return m_nChunkViewDistance; }
    static const std::vector<std::uint16_t>& CreateWaittingList() { return m_listCreateWaitting; }
    static const std::vector<std::uint16_t>& ChunkInShowingList() { return m_listChunkInShowing; }
    static const std::vector<std::uint16_t>& ChunkHasCreateList() { return m_listChunkHasCreate; }
    static const std::vector<BlockAddInfo>& AddBlockListCache() { return m_AddBlockListCache; }
    static const std::vector<BlockRemoveInfo>& RemoveBlockListCache() { return m_RemoveBlockListCache; }
    static std::size_t FreeChunkCount() { return s_QueueFreeTerrainChunk.size(); }
    /// Whether the chunk has been built since it was last handed out (its object is awake).
    static bool IsBuilt(const TerrainChunk& chunk);

private:
    static void StartStreamingBuild();
    static void AddUnique(RefreshTable& table, const Common::RefreshChunkInfo& info);
    static RefreshTable EditRefreshTable(TerrainChunk& chunk, const Common::bVector3& cell, std::uint8_t q);
    static void StartRebuilds(const RefreshTable& table, bool immediate);

    inline static std::vector<Engine::Ref<TerrainChunk>> s_QueueFreeTerrainChunk;
    inline static Engine::Ref<Engine::GameObject> s_MaxTerrainParent;
    inline static Engine::Ref<Engine::GameObject> s_TransTerrainChunkParent;
    inline static Engine::Ref<Common::SingleTaskHost> s_TerrainTaskHost;
    inline static std::map<std::int32_t, Engine::Ref<TerrainChunk>> s_TerrainChunks;
    // The pooled hosts of the running immediate view rebuild; teardown stops them.
    inline static std::vector<Engine::Ref<Common::SingleTaskHost>> s_ImmediateHosts;
    // Counts teardowns, so that a build that outlives one never marks its id built for the next map.
    inline static std::uint32_t s_nTerrainGeneration = 0;

    inline static bool m_isFinishInitTerrain = false;
    inline static bool m_isCreatingTerrain = false;
    inline static int m_nChunkViewDistance = 0;
    inline static int m_nHalfChunkViewDistance = 0;
    inline static std::vector<std::uint16_t> m_listCreateWaitting;
    inline static std::vector<std::uint16_t> m_listChunkInShowing;
    inline static std::vector<std::uint16_t> m_listChunkHasCreate;
    inline static float m_nCheckRangeCountDown = 0;
    inline static bool m_isUpdateDynamicCreate = false;
    inline static Engine::Vec3 m_v3CachePlayerPos{0};
    inline static bool m_isDynamicCreate = false;
    inline static bool m_isCreatingChunk = false;
    inline static std::uint16_t m_nCreatingChunkID = 0;
    inline static bool m_isCreatingChunkNeedHide = false;
    inline static Engine::Vec3 m_v3MoveDir{0};

    inline static int m_nTempXBeginValue = 0;
    inline static int m_nTempXDir = 0;
    inline static int m_nTempZBeginValue = 0;
    inline static int m_nTempZDir = 0;
    inline static std::vector<std::uint16_t> m_listTempViewChunk;
    inline static std::vector<std::uint16_t> m_listTempRemoveChunk;

    inline static std::vector<BlockAddInfo> m_AddBlockListCache;
    inline static std::vector<BlockRemoveInfo> m_RemoveBlockListCache;
};

inline constexpr std::int32_t kCodeHasCreateNotRegistered = 3022401;
inline constexpr std::int32_t kCodeChunkAlreadyRegistered = 3022402;
inline constexpr std::int32_t kCodeNoFreeTerrainChunk = 3022403;

}  // namespace Korvane::Qev::Logic::Chunk
