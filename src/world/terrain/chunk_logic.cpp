/*
 * Keeps the live chunks of the loaded terrain, builds those around the player and turns block
 * edits into mesh rebuilds. InitTerrain comes first: it registers chunk objects, builds what is in
 * view and replays edits that came too early. From then on OnUpdate watches the player's moves,
 * lets CheckChunkInView refill the waiting list and starts one streaming build at a time through
 * CreateTerrain. DestroyAllData pools the chunk objects and raises s_nTerrainGeneration, by which
 * suspended set-up and build tasks notice that their terrain is gone.
 */
#include "world/terrain/chunk_logic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app/task_host.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "world/edit/block_logic.h"

namespace Korvane::Qev::Logic::Chunk {
namespace {

using Common::DebugEx;
using Engine::Vec3;

bool Contains(const std::vector<std::uint16_t>& list, std::uint16_t id) {
    return std::ranges::find(list, id) != list.end();
}

std::string ChunkObjectName(std::uint16_t id, const Vec3& origin) {
    // Origins are whole numbers; they print as such (16, not 16.0).
    auto whole = [](float v) { return std::to_string(static_cast<std::int32_t>(v)); };
    // Chunk 258 is named Terrain_258_32_0_16.
    return "Terrain_" + std::to_string(id) + "_" + whole(origin.x) + "_" + whole(origin.y) + "_" + whole(origin.z);
}

/// The world position of the main player's camera, when the player, its controller and the camera all exist.
std::optional<Vec3> MainCameraPosition() {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    // Another kind of controller also ends in an empty result, so callers must cope with a player
    // who has no known camera.
    const auto* pc =
        player ? dynamic_cast<const Logic::Player::FirstPersonController*>(player->MoveCtrl().Get()) : nullptr;
    const Engine::GameObject* camera = pc ? pc->CameraTrans() : nullptr;
    if (!camera) return std::nullopt;
    return camera->GetTransform().Position();
}

/// Runs one build of the immediate view rebuild and counts it off when it ends.
Engine::Task<> ImmediateBuild(std::uint16_t chunkId, std::shared_ptr<int> pending) {
    co_await ChunkLogic::CreateTerrain(chunkId, true);
    // Reached also when CreateTerrain finds no chunk and returns early; otherwise
    // CreateChunkImmediately would wait for a zero that does not come. The count is jointly owned
    // because that waiting task may end before this one.
    --*pending;
}

/// Block editing's way into the registry: lookups and edits go to the class-wide operations.
class RegistryEditTerrain final : public Block::BlockEditTerrain {
public:
    Terrain::ChunkBase* FindChunk(const Vec3& position) override { return ChunkLogic::FindChunk(position); }
    void BlockPlace(const BlockAddInfo& info) override { ChunkLogic::BlockPlace(info); }
    void BlockBroken(const BlockRemoveInfo& info) override { ChunkLogic::BlockBroken(info); }
};

RegistryEditTerrain s_editTerrain;

}  // namespace

std::unique_ptr<ChunkLogic> ChunkLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    // Runs only while no inner parent is known; later calls reuse both objects and the task host.
    if (!s_TransTerrainChunkParent) {
        auto& outer = Engine::GameObject::Create(std::string(s_TerrainParentName));
        Engine::GameObject::DontDestroyOnLoad(outer);
        auto& inner = Engine::GameObject::Create(std::string(s_TerrainParentName), outer.GetTransform());
        s_TerrainTaskHost = &inner.AddComponent<Common::SingleTaskHost>();
        s_MaxTerrainParent = &outer;
        s_TransTerrainChunkParent = &inner;
    }
    Block::BlockLogic::SetTerrain(&s_editTerrain);
    return std::make_unique<ChunkLogic>(netObserver);
}

Engine::Transform* ChunkLogic::ParentTerrainTransform() {
    Engine::GameObject* inner = s_TransTerrainChunkParent.Get();
    return inner ? &inner->GetTransform() : nullptr;
}

// The chunks hang under the inner parent, so moving that one object brings the whole terrain back.
// Does nothing unless both parents exist.
void ChunkLogic::ResetTerrainParent() {
    Engine::GameObject* inner = s_TransTerrainChunkParent.Get();
    Engine::GameObject* outer = s_MaxTerrainParent.Get();
    if (inner && outer) inner->GetTransform().SetParent(&outer->GetTransform(), false);
}

// ---- set-up and view ----

Engine::Task<> ChunkLogic::InitTerrain(TerrainChunkMap chunks, std::uint16_t xLength, std::uint16_t yLength,
                                       std::uint16_t zLength, std::uint16_t subChunkHeight, Vec3 playerPos,
                                       bool isDynamicCreate, int viewDistance) {
    m_nChunkViewDistance = viewDistance;
    m_nHalfChunkViewDistance = viewDistance / 2;
    if (Engine::GameObject* inner = s_TransTerrainChunkParent.Get()) inner->SetActive(true);
    m_isDynamicCreate = isDynamicCreate;
    // Taken before the first suspension. A different value after a wait means DestroyAllData ran
    // meanwhile, and going on would refill the state it has just cleared.
    const std::uint32_t generation = s_nTerrainGeneration;
    int counter = 0;
    // The map is a parameter by value, so it lives through the waits below. Its records still
    // point to the shared block tables.
    for (const auto& [id, record] : chunks) {
        // The chunk that trips the limit is handled after the wait and resets the counter to 0.
        // With a limit of 4, the first frame takes 4 chunks and later ones take 5.
        if (++counter > kChunksPerSetUpFrame) {
            co_await Engine::NextFrame{};
            if (generation != s_nTerrainGeneration) co_return;
            counter = 0;
        }
        TerrainChunk* chunk = GetFreeTerrainChunk();
        if (!chunk) {
            DebugEx::LogError("ChunkLogic InitTerrain, GetFreeTerrainChunk return null.", kCodeNoFreeTerrainChunk);
            continue;
        }
        Engine::GameObject& object = chunk->GetGameObject();
        const Vec3 origin = GetChunkCoordById(id);
        object.GetTransform().SetPosition(origin);
        object.SetName(ChunkObjectName(id, origin));
        Common::GameFunc::SetLayer(object, Common::GameLayer::Scene, false);
        chunk->InitChunk(id, record.Blocks, xLength, yLength, zLength, subChunkHeight);
        chunk->SetChunkFinder([](const Vec3& p) -> Terrain::ChunkBase* { return FindChunk(p); });
        // The first chunk registered under an id keeps it, as other code may already have looked
        // it up there.
        if (s_TerrainChunks.contains(id)) {
            DebugEx::LogError("ChunkLogic InitTerrain, s_TerrainChunks already ContainsKey: " + std::to_string(id),
                              kCodeChunkAlreadyRegistered);
        } else {
            s_TerrainChunks.emplace(id, chunk);
        }
        if (Engine::Transform* parent = ParentTerrainTransform()) object.GetTransform().SetParent(parent);
    }
    // A static map is built and shown whole during set-up, once every chunk is registered: a chunk's border
    // faces depend on its neighbours' blocks, so building one before the next is known would leave them out.
    if (!isDynamicCreate) {
        for (const auto& entry : chunks) {
            co_await CreateTerrain(entry.first, true);
            if (generation != s_nTerrainGeneration) co_return;
        }
    }
    co_await ReCreateViewChunk(playerPos);
    if (generation != s_nTerrainGeneration) co_return;
    // Edits for chunks that were not registered yet are applied now, additions before removals
    // whatever order they arrived in.
    ProcessAddManyBlocksCache();
    ProcessRemoveManyBlocksCache();
    // Set last, because OnUpdate does nothing until it is true; streaming would otherwise work on
    // a half-filled registry.
    m_isFinishInitTerrain = true;
}

Engine::Task<> ChunkLogic::ReCreateViewChunk(Vec3 playerPos) {
    m_isCreatingChunkNeedHide = false;
    // Holds OnUpdate back while the immediate rebuild is using the waiting list. A static map has
    // no view to rebuild, so the flag is set again at once.
    m_isCreatingTerrain = false;
    if (!m_isDynamicCreate) {
        m_isCreatingTerrain = true;
        co_return;
    }
    const std::uint32_t generation = s_nTerrainGeneration;
    co_await CreateChunkImmediately(playerPos);
    if (generation == s_nTerrainGeneration) m_isCreatingTerrain = true;
}

Engine::Task<> ChunkLogic::CreateChunkImmediately(Vec3 playerPos) {
    const std::uint32_t generation = s_nTerrainGeneration;
    // Height is dropped here and in UpdateCheckIsMove, since chunks span the full height and only
    // x and z decide which are in view.
    m_v3CachePlayerPos = Vec3(playerPos.x, 0, playerPos.z);
    CheckChunkInView(playerPos);
    // The builds run side by side, one started per frame; each counts itself off when it ends.
    auto pending = std::make_shared<int>(0);
    // A copy, because the loop suspends and the member list can be changed or cleared during a
    // wait.
    const std::vector<std::uint16_t> waiting = m_listCreateWaitting;
    for (const std::uint16_t id : waiting) {
        ++*pending;
        // The hosts are remembered so that DestroyAllData can stop builds that are still running.
        s_ImmediateHosts.emplace_back(&Common::SingleTaskHost::Loading(ImmediateBuild(id, pending)));
        co_await Engine::NextFrame{};
        if (generation != s_nTerrainGeneration) co_return;
    }
    while (*pending > 0) {
        co_await Engine::NextFrame{};
        if (generation != s_nTerrainGeneration) co_return;
    }
    s_ImmediateHosts.clear();
    // Each waiting chunk has had its build, so streaming must not go through them again.
    m_listCreateWaitting.clear();
}

Engine::Task<> ChunkLogic::CreateTerrain(std::uint16_t chunkId, bool immediate) {
    // Only the streaming build of m_nCreatingChunkID answers to the streaming flags; an immediate build of the
    // same or another chunk running beside it leaves them alone.
    const bool streaming = !immediate && m_isCreatingChunk && chunkId == m_nCreatingChunkID;
    const std::uint32_t generation = s_nTerrainGeneration;
    // Frees the streaming slot for OnUpdate. After a teardown it leaves the flag alone, which may
    // by then belong to a build of the next terrain.
    auto endStreaming = [&] {
        if (streaming && generation == s_nTerrainGeneration) m_isCreatingChunk = false;
    };
    Engine::Ref<TerrainChunk> chunk(GetTerrainChunk(chunkId));
    if (!chunk) {
        // A missing chunk must free the slot too, or no further streaming build would start.
        endStreaming();
        co_return;
    }
    // A chunk that was built before skips the build and is only shown again.
    if (!Contains(m_listChunkHasCreate, chunkId)) {
        // Wakes the object that GetFreeTerrainChunk left asleep. IsBuilt reads this state, so from
        // here on an edit starts a rebuild of its own, even while the first build is still
        // running.
        chunk->GetGameObject().SetActive(true);
        co_await chunk->CreateChunkSync(immediate);
        if (generation != s_nTerrainGeneration) co_return;
        m_listChunkHasCreate.push_back(chunkId);
    }
    // Asks the registry again instead of trusting the reference from before the wait, so a chunk
    // that went away during the build is skipped.
    if (TerrainChunk* registered = GetTerrainChunk(chunkId)) {
        registered->SetChunkActive(true);
        // CheckChunkInView cannot usefully hide a chunk in mid-build, as the line above would show
        // it again. It leaves this flag, and the hiding is done here.
        if (streaming && m_isCreatingChunkNeedHide) registered->SetChunkActive(false);
    }
    endStreaming();
}

// For a chunk already in m_listChunkHasCreate this only makes it visible; rebuilding meshes after
// an edit is the work of StartRebuilds. Without a task host the request is dropped.
void ChunkLogic::RefreshTerrain(std::uint16_t chunkId, bool immediate) {
    if (Common::SingleTaskHost* host = s_TerrainTaskHost.Get()) host->StartTask(CreateTerrain(chunkId, immediate));
}

void ChunkLogic::OnUpdate() {
    // Streaming needs a finished set-up, a dynamic map and no immediate rebuild under way.
    if (!m_isFinishInitTerrain || !m_isDynamicCreate || !m_isCreatingTerrain) return;
    if (const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
        player && Logic::Player::Exists(player->MoveCtrl()))
        UpdateCheckIsMove(player->Position(), player->MoveCtrl()->MoveDir());
    if (m_isUpdateDynamicCreate) {
        m_nCheckRangeCountDown -= Engine::Time::DeltaTime();
        if (m_nCheckRangeCountDown <= 0) {
            // The sweep uses the camera's place at the end of the delay, not the spot where the
            // move was noticed. Without a camera there is no sweep, and the next move arms a new
            // check.
            if (const auto camera = MainCameraPosition()) CheckChunkInView(*camera, true);
            m_isUpdateDynamicCreate = false;
        }
    }
    if (!m_isCreatingChunk && !m_listCreateWaitting.empty()) StartStreamingBuild();
}

void ChunkLogic::StartStreamingBuild() {
    const std::uint16_t id = m_listCreateWaitting.front();
    m_listCreateWaitting.erase(m_listCreateWaitting.begin());
    // The id and the flag must be set before the task starts: CreateTerrain compares them on entry
    // to tell whether it is the streaming build.
    m_nCreatingChunkID = id;
    m_isCreatingChunkNeedHide = false;
    m_isCreatingChunk = true;
    Common::SingleTaskHost* host = s_TerrainTaskHost.Get();
    if (!host) {
        // With the flag left on, OnUpdate would wait forever for a build that was not started. The
        // id is already off the list, but the next sweep queues it again if it is still in view
        // and not shown.
        m_isCreatingChunk = false;
        return;
    }
    host->StartTask(CreateTerrain(id, false));
}

void ChunkLogic::UpdateCheckIsMove(const Vec3& playerPos, const Vec3& moveDir) {
    // Moves during the countdown are ignored, so constant walking cannot keep pushing the check
    // back.
    if (m_isUpdateDynamicCreate) return;
    // Compares whole units: going from 12.3 to 12.9 changes nothing, while going from 12.9 to 13.1
    // arms a check.
    const Vec3 cell(std::trunc(playerPos.x), 0, std::trunc(playerPos.z));
    if (cell == m_v3CachePlayerPos) return;
    m_v3CachePlayerPos = cell;
    m_v3MoveDir = moveDir;
    m_nCheckRangeCountDown = kCheckRangeDelay;
    m_isUpdateDynamicCreate = true;
}

void ChunkLogic::CheckChunkInView(const Vec3& position) {
    // The flag decides only whether chunks that left the view are hidden. Without a camera they
    // stay visible, though they still leave the lists.
    CheckChunkInView(position, MainCameraPosition().has_value());
}

// Works out the chunks in view, drops or hides those that left, and refills the waiting list. The
// order of the view list becomes the order of the builds, which is why the near part ahead of the
// player is collected first.
void ChunkLogic::CheckChunkInView(const Vec3& position, bool cameraKnown) {
    // The sweep starts at the corner of the square that lies ahead of the last move.
    const int h = m_nHalfChunkViewDistance;
    // With a view distance of 4, h is 2 and a move towards +x covers the offsets 2, 1, 0 and -1,
    // so an even square reaches one chunk farther ahead. A component of 0 is treated like a
    // negative one.
    m_nTempXBeginValue = m_v3MoveDir.x > 0 ? h : -h;
    m_nTempXDir = m_v3MoveDir.x > 0 ? -1 : 1;
    m_nTempZBeginValue = m_v3MoveDir.z > 0 ? h : -h;
    m_nTempZDir = m_v3MoveDir.z > 0 ? -1 : 1;

    m_listTempViewChunk.clear();
    FilterViewChunks(position, true, true);
    FilterViewChunks(position, true, false);
    FilterViewChunks(position, false, true);
    FilterViewChunks(position, false, false);

    m_listTempRemoveChunk.clear();
    for (const auto* list : {&m_listCreateWaitting, &m_listChunkInShowing})
        for (const std::uint16_t id : *list)
            if (!Contains(m_listTempViewChunk, id)) m_listTempRemoveChunk.push_back(id);
    for (const std::uint16_t id : m_listTempRemoveChunk) {
        // An id can be in the remove list twice, once from each source list. The second round
        // finds nothing left to erase.
        std::erase(m_listCreateWaitting, id);
        TerrainChunk* chunk = GetTerrainChunk(id);
        if (!chunk) continue;
        // This chunk is still being built; CreateTerrain reads the flag when the build ends and
        // hides it then.
        if (m_isCreatingChunk && id == m_nCreatingChunkID)
            m_isCreatingChunkNeedHide = true;
        else if (cameraKnown)
            chunk->SetChunkActive(false);
    }

    // Refilled from the view list, so chunks queued earlier also move to their new place in the
    // order.
    m_listCreateWaitting.clear();
    for (const std::uint16_t id : m_listTempViewChunk) {
        if (Contains(m_listChunkHasCreate, id)) {
            const TerrainChunk* chunk = GetTerrainChunk(id);
            // A built chunk that is hidden does join the queue, and its turn merely shows it. The
            // same holds for the chunk now being built: if it left the view and came back, its
            // second turn undoes the hiding.
            if (chunk && chunk->IsChunkActive()) continue;
            if (!chunk)
                DebugEx::LogError(
                    "ChunkLogic CheckChunkInView, m_listChunkHasCreate has ID, but s_TerrainChunks not has . ID : " +
                        std::to_string(id),
                    kCodeHasCreateNotRegistered);
        }
        m_listCreateWaitting.push_back(id);
    }
    // Holds the whole view, including chunks that are still waiting, so the next sweep can tell
    // which ones left.
    m_listChunkInShowing = m_listTempViewChunk;
}

void ChunkLogic::FilterViewChunks(const Vec3& position, bool forward, bool near) {
    // Layer i is the L of the square's row and column at distance i from the sweep corner; layer M holds the
    // centre. Each layer takes its diagonal point, then its two arms point by point.
    const int v = m_nChunkViewDistance;
    const int a = v - 1;
    // With v = 5, a is 4 and m is 2: the forward passes take layers 2, 1, 0 and the others 4, 3,
    // 2. Layer 2 comes up in both.
    const int m = a / 2;
    auto visit = [&](int ox, int oz) {
        const Vec3 point = position + Vec3(float(ox * kChunkXLength), 0, float(oz * kChunkZLength));
        const std::uint16_t id = GetChunkIdByCoord(point);
        // The passes overlap on the diagonal points and on layer m. The duplicate test keeps an id
        // at its first and therefore earliest place.
        if (s_TerrainChunks.contains(id) && !Contains(m_listTempViewChunk, id)) m_listTempViewChunk.push_back(id);
    };
    const int sx = m_nTempXBeginValue, dx = m_nTempXDir, sz = m_nTempZBeginValue, dz = m_nTempZDir;
    const int first = forward ? m : a;
    const int last = forward ? 0 : m;
    for (int i = first; i >= last; --i) {
        visit(sx + i * dx, sz + i * dz);
        // Near passes take arm points 1 and 2, far passes those from 3 on. For v = 5, layer 0 has
        // near points 1, 2 and far points 3, 4, while layer 4 has no arms at all.
        const int jFirst = near ? 1 : 3;
        const int jLimit = near ? std::min(v - i, 3) : v - i;
        for (int j = jFirst; j < jLimit; ++j) {
            visit(sx + (i + j) * dx, sz + i * dz);
            visit(sx + i * dx, sz + (i + j) * dz);
        }
    }
}

// ---- teardown ----

void ChunkLogic::DestroyAllData() {
    // Raised so that a set-up or build task resumed later sees the change and stops before
    // touching the cleared lists.
    ++s_nTerrainGeneration;
    if (Engine::GameObject* inner = s_TransTerrainChunkParent.Get()) inner->SetActive(false);
    if (Common::SingleTaskHost* host = s_TerrainTaskHost.Get()) host->StopAllTasks();
    // The immediate rebuild's builds run on pooled hosts outside the terrain parents; stop them as well.
    for (const auto& ref : s_ImmediateHosts)
        if (Common::SingleTaskHost* host = ref.Get(); host && host->IsLoading()) host->Respwan();
    s_ImmediateHosts.clear();
    for (auto& [id, ref] : s_TerrainChunks) {
        TerrainChunk* chunk = ref.Get();
        if (!chunk) continue;  // a destroyed chunk is never pooled
        chunk->SetChunkActive(false);
        chunk->DestroyChunk();
        // A pooled chunk must be inactive, because IsBuilt takes an active object for one whose
        // meshes exist.
        chunk->GetGameObject().SetActive(false);
        s_QueueFreeTerrainChunk.push_back(ref);
    }
    s_TerrainChunks.clear();
    m_isFinishInitTerrain = false;
    m_isCreatingTerrain = false;
    m_listCreateWaitting.clear();
    m_listChunkInShowing.clear();
    m_listChunkHasCreate.clear();
    m_nCheckRangeCountDown = 0;
    m_isUpdateDynamicCreate = false;
    m_v3CachePlayerPos = Vec3(0);
    m_isDynamicCreate = false;
    m_isCreatingChunk = false;
    m_nCreatingChunkID = 0;
    m_isCreatingChunkNeedHide = false;
    m_v3MoveDir = Vec3(0);
    m_nTempXBeginValue = m_nTempXDir = m_nTempZBeginValue = m_nTempZDir = 0;
    m_listTempViewChunk.clear();
    m_listTempRemoveChunk.clear();
    // Cached edits carry only chunk ids, which the next map uses as well, so leftovers would land
    // in the wrong terrain.
    m_AddBlockListCache.clear();
    m_RemoveBlockListCache.clear();
}

// ---- lookups ----

TerrainChunk* ChunkLogic::GetTerrainChunk(std::uint16_t chunkId) {
    const auto it = s_TerrainChunks.find(chunkId);
    // Null stands for an unknown id and also for a registered chunk whose object was destroyed, so
    // callers test the result and not the registry.
    return it == s_TerrainChunks.end() ? nullptr : it->second.Get();
}

TerrainChunk* ChunkLogic::FindChunk(const Vec3& position) { return GetTerrainChunk(GetChunkIdByCoord(position)); }

std::vector<TerrainChunk*> ChunkLogic::FindChunk(const Vec3& start, const Vec3& end) {
    std::vector<TerrainChunk*> list;
    const TerrainChunk* a = FindChunk(start);
    const TerrainChunk* b = FindChunk(end);
    // Both corners must lie in registered chunks; otherwise the list is empty, even if there are
    // chunks between them.
    if (!a || !b) return list;
    const Vec3 sa = a->StartPosition(), sb = b->StartPosition();
    // The corners may come in either order. Origins (32, 0, 16) and (0, 0, 48) cover x 0 to 32 and
    // z 16 to 48, at most 9 chunks; gaps are skipped.
    const int x0 = int(std::min(sa.x, sb.x)), x1 = int(std::max(sa.x, sb.x));
    const int z0 = int(std::min(sa.z, sb.z)), z1 = int(std::max(sa.z, sb.z));
    for (int x = x0; x <= x1; x += kChunkXLength)
        for (int z = z0; z <= z1; z += kChunkZLength)
            if (TerrainChunk* chunk = FindChunk(Vec3(float(x), 0, float(z)))) list.push_back(chunk);
    return list;
}

std::optional<Common::BlockInfo> ChunkLogic::GetBlockByWorldPos(const Vec3& position) {
    const TerrainChunk* chunk = FindChunk(position);
    if (!chunk) return std::nullopt;
    const Engine::IVec3 cell = LocalCell(position, chunk->StartPosition());
    return chunk->GetBlockInfoByPos(cell.x, cell.y, cell.z);
}

std::map<std::uint16_t, std::int32_t> ChunkLogic::GetChunkAllBlock() {
    std::map<std::uint16_t, std::int32_t> counts;
    for (const auto& [id, ref] : s_TerrainChunks)
        if (const TerrainChunk* chunk = ref.Get())
            chunk->Blocks().ForEach(
                [&counts](const Common::bVector3&, std::uint16_t blockId, std::uint8_t) { ++counts[blockId]; });
    return counts;
}

TerrainChunk* ChunkLogic::GetFreeTerrainChunk() {
    // Takes the chunk pooled longest ago and discards entries whose object is gone or about to go.
    // A new object is made only when the pool runs dry.
    while (!s_QueueFreeTerrainChunk.empty()) {
        const Engine::Ref<TerrainChunk> ref = s_QueueFreeTerrainChunk.front();
        s_QueueFreeTerrainChunk.erase(s_QueueFreeTerrainChunk.begin());
        if (TerrainChunk* chunk = ref.Get(); chunk && !chunk->GetGameObject().IsDestroying()) return chunk;
    }
    Engine::Transform* parent = ParentTerrainTransform();
    if (!parent) return nullptr;
    auto& object = Engine::GameObject::Create(std::string(s_TerrainParentName), *parent);
    // A chunk object sleeps until its chunk is first built: a chunk that was never awake costs a frame nothing,
    // so the frame does not grow with the map, only with the chunks built so far.
    object.SetActive(false);
    return &object.AddComponent<TerrainChunk>();
}

// ---- edits ----

void ChunkLogic::BlockPlace(const BlockAddInfo& info) {
    // An edit may arrive before InitTerrain has registered its chunk. It waits in the cache, which
    // InitTerrain empties at its end.
    if (!GetTerrainChunk(info.m_ChunkId))
        m_AddBlockListCache.push_back(info);
    else
        PlaceBlocks({info});
}

void ChunkLogic::BlockBroken(const BlockRemoveInfo& info) {
    if (!GetTerrainChunk(info.m_ChunkId))
        m_RemoveBlockListCache.push_back(info);
    else
        BrokenBlocks({info});
}

void ChunkLogic::AddUnique(RefreshTable& table, const Common::RefreshChunkInfo& info) {
    // Many edits can touch one sub-chunk; listing it once keeps that to one rebuild.
    if (std::ranges::find(table, info) == table.end()) table.push_back(info);
}

RefreshTable ChunkLogic::EditRefreshTable(TerrainChunk& chunk, const Common::bVector3& cell, std::uint8_t q) {
    RefreshTable table = chunk.GetRefreshAroundChunk(cell.x, cell.y, cell.z, q);
    // The edited sub-chunk itself joins the neighbours that the chunk reports as affected.
    AddUnique(table, {chunk.ChunkId(), q});
    return table;
}

void ChunkLogic::StartRebuilds(const RefreshTable& table, bool immediate) {
    // Entries name chunks by id, and a neighbour may be unregistered or not yet built; such
    // entries are skipped.
    for (const Common::RefreshChunkInfo& entry : table)
        if (TerrainChunk* chunk = GetTerrainChunk(entry.ChunkId); chunk && IsBuilt(*chunk))
            chunk->StartTask(chunk->CreateChunkSync(entry.SubChunkId, immediate));
}

bool ChunkLogic::IsBuilt(const TerrainChunk& chunk) {
    // A chunk never built has no meshes to refresh; its first build takes the edit in.
    return chunk.GetGameObject().ActiveSelf();
}

namespace {

/// Rebuilds the edited sub-chunk and the neighbours the edit makes stale, unless the chunk was never built.
void RefreshChunk(TerrainChunk& chunk, const Common::bVector3& cell, std::uint8_t q) {
    if (ChunkLogic::IsBuilt(chunk)) chunk.RefreshChunk(cell.x, cell.y, cell.z, q);
}

}  // namespace

// Writes all the blocks before starting a rebuild, so the meshes are made from the final state and
// sub-chunks shared by several edits are rebuilt once.
void ChunkLogic::PlaceBlocks(const std::vector<BlockAddInfo>& list) {
    RefreshTable refresh;
    for (const BlockAddInfo& info : list)
        if (const auto table =
                DoPlaceBlock(info.m_ChunkId, info.m_BlockIndex, info.m_BlockId, info.m_BlockSubIds, false))
            for (const auto& entry : *table) AddUnique(refresh, entry);
    StartRebuilds(refresh, false);
}

void ChunkLogic::BrokenBlocks(const std::vector<BlockRemoveInfo>& list) {
    RefreshTable refresh;
    for (const BlockRemoveInfo& info : list)
        if (const auto table = DoBrokenBlock(info.m_ChunkId, info.m_BlockIndex, false))
            for (const auto& entry : *table) AddUnique(refresh, entry);
    StartRebuilds(refresh, true);
}

// Empty only when the chunk is not registered. The table is returned after a single edit too,
// although the refresh has then been started already.
std::optional<RefreshTable> ChunkLogic::DoPlaceBlock(std::uint16_t chunkId, std::uint16_t blockIndex,
                                                     std::uint16_t blockId, std::uint8_t subId, bool single) {
    TerrainChunk* chunk = GetTerrainChunk(chunkId);
    if (!chunk) return std::nullopt;
    const Common::bVector3 cell = Terrain::ChunkBlocks::CellOf(blockIndex);
    chunk->AddBlockData(cell, blockId, subId);
    if (Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer()) {
        // Chunk origin plus local cell: cell (3, 20, 2) of chunk 258 lies at (35, 20, 18).
        const Engine::Vec3 at =
            chunk->StartPosition() +
            Engine::Vec3{static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
        player->MovePersonUpWhenBlockDown(std::floor(at.x), std::floor(at.y), std::floor(at.z));
    }
    const std::uint8_t q = chunk->GetChunkSubYPos(cell.y);
    if (single) RefreshChunk(*chunk, cell, q);
    return EditRefreshTable(*chunk, cell, q);
}

// An empty result means there is nothing left for the caller to rebuild: either the chunk is not
// registered, or a single edit has already refreshed it.
std::optional<RefreshTable> ChunkLogic::DoBrokenBlock(std::uint16_t chunkId, std::uint16_t blockIndex, bool single) {
    TerrainChunk* chunk = GetTerrainChunk(chunkId);
    if (!chunk) return std::nullopt;
    const Common::bVector3 cell = Terrain::ChunkBlocks::CellOf(blockIndex);
    chunk->RemoveBlockData(cell);
    const std::uint8_t q = chunk->GetChunkSubYPos(cell.y);
    if (single) {
        RefreshChunk(*chunk, cell, q);
        return std::nullopt;
    }
    return EditRefreshTable(*chunk, cell, q);
}

void ChunkLogic::RemoveFunBlockOnTerrain(std::uint16_t chunkId, std::uint16_t blockIndex) {
    TerrainChunk* chunk = GetTerrainChunk(chunkId);
    // Unlike BlockBroken, this does not cache the removal for a chunk that is not registered; the
    // call simply has no effect.
    if (!chunk) return;
    const Common::bVector3 cell = Terrain::ChunkBlocks::CellOf(blockIndex);
    chunk->RemoveBlockData(cell);
    RefreshChunk(*chunk, cell, chunk->GetChunkSubYPos(cell.y));
}

void ChunkLogic::ProcessAddManyBlocksCache() {
    // Goes straight to PlaceBlocks and not through BlockPlace, which would append to the list
    // being read. An edit whose chunk is still unknown is dropped with the cache.
    if (!m_AddBlockListCache.empty()) PlaceBlocks(m_AddBlockListCache);
    m_AddBlockListCache.clear();
}

void ChunkLogic::ProcessRemoveManyBlocksCache() {
    // The same rule as for additions: a removal gets this one replay, and the cache is cleared
    // whether or not its chunk was found.
    if (!m_RemoveBlockListCache.empty()) BrokenBlocks(m_RemoveBlockListCache);
    m_RemoveBlockListCache.clear();
}

}  // namespace Korvane::Qev::Logic::Chunk
