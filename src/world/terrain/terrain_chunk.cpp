/*
 * Turns a chunk's block table into scene objects and keeps them in step with edits. A build meshes
 * one sub-chunk over several frames, hands its model blocks to objects of their own and fills up
 * to six child mesh objects, one per mesh kind. Refresh calls start such builds for the edited
 * sub-chunk and for those its border touches. Builds of the same sub-chunk take turns through the
 * counters in m_dicSubChunkCreateRef, while different sub-chunks may interleave. Showing, hiding
 * and teardown walk the mesh and model tables that the builds fill.
 */
#include "world/terrain/terrain_chunk.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "world/blocks/terrain_block.h"
#include "world/boxes/box_chunk_rect.h"
#include "world/common/block_data_mgr.h"
#include "world/scene_objects/terrain_usable_object.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

const char* Flag(bool on) { return on ? "True" : "False"; }

constexpr std::int32_t kCodeNoModelBlock = 3022303;
constexpr std::int32_t kCodeNoColliderMesh = 3022305;
constexpr std::int32_t kCodeNoTriggerMesh = 3022306;
constexpr std::int32_t kCodeNoCrossMesh = 3022307;

/// The mesh tables in the order showing and hiding walks them, with the name and log code of each.
struct MeshTable {
    MeshKind kind;
    const char* field;
    std::int32_t code;
};
// The walking order differs from the enum order, so each row carries its kind to index the slots.
// A plain kind and its fake twin share a log code; the field text tells them apart in the message.
constexpr MeshTable kShowOrder[kMeshKindCount] = {
    {MeshKind::Collider, "m_ColliderMeshes", kCodeNoColliderMesh},
    {MeshKind::Trigger, "m_TriggerMeshes", kCodeNoTriggerMesh},
    {MeshKind::Cross, "m_CrossMeshes", kCodeNoCrossMesh},
    {MeshKind::ColliderFake, "m_ColliderFakeMeshes", kCodeNoColliderMesh},
    {MeshKind::TriggerFake, "m_TriggerFakeMeshes", kCodeNoTriggerMesh},
    {MeshKind::CrossFake, "m_CrossFakeMeshes", kCodeNoCrossMesh},
};

}  // namespace

// The three flags differ for every kind, so names stay unique within a sub-chunk: sub-chunk 3 with
// TriggerFake gives "mesh_3_c-True_t-True_i-True".
std::string TerrainChunk::MeshObjectName(std::uint8_t subChunkId, MeshKind kind) {
    return "mesh_" + std::to_string(subChunkId) + "_c-" + Flag(KindHasCollider(kind)) + "_t-" +
           Flag(KindIsTrigger(kind)) + "_i-" + Flag(KindIgnoresAmmo(kind));
}

// Looks up with find, so asking about a sub-chunk that was never built adds no entry to the table.
ChunkMesh* TerrainChunk::FindMesh(std::uint8_t subChunkId, MeshKind kind) const {
    const auto it = m_meshes.find(subChunkId);
    return it == m_meshes.end() ? nullptr : it->second[static_cast<int>(kind)].Get();
}

Engine::Vec3 TerrainChunk::ChunkCoord() const { return GetTransform().LocalPosition(); }

// Reuses the slot's live mesh object, so rebuilding a sub-chunk does not pile up children; a new
// object is made only when the slot resolves to null.
ChunkMesh& TerrainChunk::CreateMeshRenderer(std::uint8_t subChunkId, MeshKind kind) {
    auto& slot = m_meshes[subChunkId][static_cast<int>(kind)];
    if (ChunkMesh* existing = slot.Get()) {
        existing->GetGameObject().SetName(MeshObjectName(subChunkId, kind));
        return *existing;
    }
    auto& object = Engine::GameObject::Create(MeshObjectName(subChunkId, kind), GetTransform());
    object.GetTransform().SetLocalPosition(Engine::Vec3(0));
    auto& mesh = object.AddComponent<ChunkMesh>();
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetUseLightProbes(true);
    Engine::MeshCollider* collider = nullptr;
    if (KindHasCollider(kind)) {
        collider = &object.AddComponent<Engine::MeshCollider>();
        // Solid kinds stay non-convex, because a convex hull would fill in the hollows of the
        // terrain.
        collider->SetConvex(KindIsTrigger(kind));
        collider->SetIsTrigger(KindIsTrigger(kind));
        AddFunUsableObject(&object);
    }
    mesh.SetParts(&renderer, &filter, collider);
    Common::GameFunc::SetLayer(
        object, KindIgnoresAmmo(kind) ? Common::GameLayer::SceneIgnoreAmmo : Common::GameLayer::Scene, false);
    slot = &mesh;
    return mesh;
}

// Probes one block beyond each side: a chunk starting at x = 32 with an x length of 16 looks up x
// = 31 and x = 48. The result points at the live block tables and copies none of them.
ChunkNeighbourhood TerrainChunk::Neighbourhood() {
    ChunkNeighbourhood n;
    n.ChunkId = ChunkId();
    n.Self = &Blocks();
    n.ColliderSwitch = HasCollider();
    n.TriggerSwitch = HasTrigger();
    const Engine::Vec3 start = StartPosition();
    auto side = [&](const Engine::Vec3& offset, bool& isSelf) -> const ChunkBlocks* {
        ChunkBase* other = FindChunk(start + offset);
        // A lookup that leads back here sets the flag and yields null, so the mesher can tell a
        // world edge from a neighbour that is not loaded.
        isSelf = other == this;
        return other && other != this ? &other->Blocks() : nullptr;
    };
    bool ignored = false;
    n.Left = side({-1, 0, 0}, n.LeftIsSelf);
    n.Right = side({float(ChunkXLength()), 0, 0}, ignored);
    n.Back = side({0, 0, -1}, n.BackIsSelf);
    n.Forward = side({0, 0, float(ChunkZLength())}, ignored);
    return n;
}

// Collects the distinct sub-chunk ids before the first pause, so the table is not being walked
// while builds wait. The builds then run one after another.
Engine::Task<> TerrainChunk::CreateChunkSync(bool immediate) {
    std::vector<std::uint8_t> subChunks;
    Blocks().ForEach([&](const bVector3& cell, std::uint16_t, std::uint8_t) {
        const std::uint8_t s = GetChunkSubYPos(cell.y);
        if (std::ranges::find(subChunks, s) == subChunks.end()) subChunks.push_back(s);
    });
    for (const std::uint8_t s : subChunks) co_await CreateChunkSync(s, immediate);
}

// Requests made during a build collapse into one rebuild. With one build running and two waiting
// the count is 3; the build ends and leaves 2, the first waiter resets it to 1 and builds, leaving
// 0, and the second waiter returns without building.
Engine::Task<> TerrainChunk::CreateChunkSync(std::uint8_t subChunkId, bool immediate) {
    // The bookkeeping is looked up afresh after every pause: teardown may empty it meanwhile.
    ++m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef;
    while (m_dicSubChunkCreateRef[subChunkId].m_isCreateChunkRunning) co_await Engine::NextFrame{};
    if (m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef <= 0) co_return;
    m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef = 1;
    m_dicSubChunkCreateRef[subChunkId].m_isCreateChunkRunning = true;
    m_nLoopTimes = 0;
    ++m_buildCount;

    // Builds of other sub-chunks interleave with this one, so each build has its own scratch.
    SubChunkGeometry geometry;
    const Common::BlockDataMgr* blocks = Common::Blocks();
    if (blocks) {
        // Lives in the coroutine's frame, so it survives the pauses between the mesher's steps.
        const ChunkNeighbourhood around = Neighbourhood();
        ChunkMesher mesher(*blocks);
        mesher.Begin(around, subChunkId, SubChunkHeight(), geometry);
        for (std::size_t i = 0; i < mesher.CellCount(); ++i) {
            // The counter belongs to the chunk, so interleaved builds draw on the same budget. For
            // a lone build with a limit of 100, the first frame meshes 99 blocks and later full
            // frames 100, as the block that hits the limit is meshed after the pause.
            if (!immediate && ++m_nLoopTimes >= kBlocksPerFrame) {
                co_await Engine::NextFrame{};
                m_nLoopTimes = 0;
            }
            mesher.MeshCell(i);
            ++m_meshedBlocks;
        }
        mesher.End();
    }
    // Model blocks become objects of their own; those of cells that lost their block go. Function-block records
    // never reach a chunk's table (the terrain file has no place for one), so every other block is meshed.
    co_await CreateModelBlocks(subChunkId, std::move(geometry.Models));
    for (int k = 0; k < kMeshKindCount; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        MeshInfo& info = geometry.Of(kind);
        if (info.Used) {
            ChunkMesh& mesh = CreateMeshRenderer(subChunkId, kind);
            // A kind can be used only if the mesher ran, which needs the block tables, so the
            // pointer is not null here.
            co_await mesh.CreateChunkMesh(std::move(info), &blocks->MaterialNames(), IsTransparent());
            // Read after the wait, so a chunk shown or hidden during the build ends up in its
            // current state.
            mesh.SetChunkMeshActive(m_isChunkActive);
        } else if (ChunkMesh* mesh = FindMesh(subChunkId, kind)) {
            // Without this, faces from an earlier build would remain after the last block of this
            // kind is gone.
            mesh->DestroyChunkMesh();
        }
    }
    // No pause lies between these two lines, so a waiter sees the flag and the count change
    // together.
    m_dicSubChunkCreateRef[subChunkId].m_isCreateChunkRunning = false;
    --m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef;
}

// The count is tested too, because between the end of one build and the next frame a waiter is
// pending while nothing runs.
bool TerrainChunk::IsBuilding() const {
    return std::ranges::any_of(m_dicSubChunkCreateRef, [](const auto& entry) {
        return entry.second.m_isCreateChunkRunning || entry.second.m_nCreateChunkRef > 0;
    });
}

// Gives null for a null chunk or one of another type, which lets the refresh calls skip it.
TerrainChunk* TerrainChunk::AsTerrain(ChunkBase* chunk) const { return dynamic_cast<TerrainChunk*>(chunk); }

void TerrainChunk::RefreshChunk(int x, int y, int z, std::uint8_t s) {
    StartTask(CreateChunkSync(s));
    RefreshAroundChunk(x, y, z, s);
}

// An edit at a border changes which faces the neighbours must draw. The x and z neighbours rebuild
// the same sub-chunk id; the vertical one belongs to this chunk.
void TerrainChunk::RefreshAroundChunk(int x, int y, int z, std::uint8_t s) {
    if (TerrainChunk* cx = AsTerrain(GetChunkNeedRefreshAroundChunkX(x, y, z))) StartTask(cx->CreateChunkSync(s));
    if (TerrainChunk* cz = AsTerrain(GetChunkNeedRefreshAroundChunkZ(x, y, z))) StartTask(cz->CreateChunkSync(s));
    if (const auto sy = GetChunkNeedRefreshAroundChunkY(y, s)) StartTask(CreateChunkSync(*sy));
}

void TerrainChunk::RefreshChunkOnlySubChunk(std::uint8_t s) { StartTask(CreateChunkSync(s)); }

// Waits for the edited sub-chunk only; the surrounding builds are started but may still be running
// on return.
Engine::Task<> TerrainChunk::RefreshChunkSync(int x, int y, int z, std::uint8_t s) {
    co_await CreateChunkSync(s);
    RefreshAroundChunk(x, y, z, s);
}

// The flag changes and the event goes out before the objects switch, so listeners run while the
// meshes still have their former state.
void TerrainChunk::SetChunkActive(bool active) {
    if (m_isChunkActive == active) return;
    m_isChunkActive = active;
    Common::Messenger<std::uint16_t, bool>::Broadcast(Common::MessengerEventDef::CHUNK_ACTIVE_CHANGE, ChunkId(), active,
                                                      Common::MessengerMode::DONT_REQUIRE_LISTENER);
    for (auto& [s, blocks] : m_IndividualBlocks)
        for (auto& [index, block] : blocks) {
            if (TerrainBlock* b = block.Get()) {
                b->SetChunkMeshActive(active);
                continue;
            }
            // An object destroyed from outside leaves its cell in the table until the next build.
            const bVector3 cell = ChunkBlocks::CellOf(index);
            Common::DebugEx::LogError(
                fmt::format("ChunkBase SetChunkActive, tempTerrainBlock is null , key : {}  {}  {}  {}", s, cell.x,
                            cell.y, cell.z),
                kCodeNoModelBlock);
        }
    for (const MeshTable& table : kShowOrder)
        for (auto& [s, kinds] : m_meshes) {
            const auto& slot = kinds[static_cast<int>(table.kind)];
            // A slot that was never filled has a null id and is skipped silently; an id that no
            // longer resolves means the object was destroyed, and is logged.
            if (ChunkMesh* mesh = slot.Get())
                mesh->SetChunkMeshActive(active);
            else if (!slot.Id().IsNull())
                Common::DebugEx::LogError(
                    fmt::format("ChunkBase SetChunkActive, {} has empty ChunkMesh, key : {}", table.field, s),
                    table.code);
        }
}

void TerrainChunk::DestroyChunk() {
    // Must come first: a paused build that resumed later would create objects again from the
    // emptied tables.
    StopAllTasks();
    for (auto& [s, kinds] : m_meshes)
        for (auto& mesh : kinds)
            if (ChunkMesh* m = mesh.Get()) m->DestroyChunkMesh();
    for (auto& [s, blocks] : m_IndividualBlocks)
        for (auto& [index, block] : blocks)
            if (TerrainBlock* b = block.Get()) {
                // The usable object is found through the block's game object, so it has to go
                // before the block does.
                if (auto* usable = b->GetGameObject().GetComponentInChildren<SceneUsableObject>(true))
                    usable->DestroyUsableObject();
                b->DestroyBlock();
            }
    m_IndividualBlocks.clear();
    ClearFunUsableObjects();
    Blocks().Clear();
    m_dicSubChunkCreateRef.clear();
}

// Subtracts the chunk's start: with a start of (32, 0, 48), world cell (35, 7, 50) becomes (3, 7,
// 2). The cell must lie in this chunk, since an offset of -1 would wrap to 255 in the byte
// coordinates.
TerrainBlock* TerrainChunk::GetSpecialBlocks(const Common::iVector3& worldCell) const {
    const std::uint8_t s = GetChunkSubYPos(static_cast<std::uint8_t>(worldCell.y));
    const Engine::Vec3 start = StartPosition();
    const bVector3 cell(static_cast<std::uint8_t>(worldCell.x - static_cast<int>(start.x)),
                        static_cast<std::uint8_t>(worldCell.y - static_cast<int>(start.y)),
                        static_cast<std::uint8_t>(worldCell.z - static_cast<int>(start.z)));
    return FindModelBlock(s, cell);
}

void TerrainChunk::CreateBoxRect() { Box::BoxChunkRect::CreateBoxChunkRect(StartPosition()); }

QEV_REGISTER_COMPONENT(TerrainChunk)

}  // namespace Korvane::Qev::Logic::Terrain
