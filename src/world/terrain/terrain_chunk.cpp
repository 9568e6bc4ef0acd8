#include "world/terrain/terrain_chunk.h"

#include <algorithm>

#include "core/common/game_func.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "world/blocks/terrain_block.h"
#include "world/common/block_data_mgr.h"
#include "world/scene_objects/terrain_usable_object.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

const char* Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

std::string TerrainChunk::MeshObjectName(std::uint8_t subChunkId, MeshKind kind) {
    return "mesh_" + std::to_string(subChunkId) + "_c-" + Flag(KindHasCollider(kind)) + "_t-" +
           Flag(KindIsTrigger(kind)) + "_i-" + Flag(KindIgnoresAmmo(kind));
}

ChunkMesh* TerrainChunk::FindMesh(std::uint8_t subChunkId, MeshKind kind) const {
    const auto it = m_meshes.find(subChunkId);
    return it == m_meshes.end() ? nullptr : it->second[static_cast<int>(kind)].Get();
}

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

ChunkNeighbourhood TerrainChunk::Neighbourhood() {
    ChunkNeighbourhood n;
    n.ChunkId = ChunkId();
    n.Self = &Blocks();
    const Engine::Vec3 start = StartPosition();
    auto side = [&](const Engine::Vec3& offset, bool& isSelf) -> const ChunkBlocks* {
        ChunkBase* other = FindChunk(start + offset);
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

Engine::Task<> TerrainChunk::CreateChunkSync(bool immediate) {
    std::vector<std::uint8_t> subChunks;
    Blocks().ForEach([&](const bVector3& cell, std::uint16_t, std::uint8_t) {
        const std::uint8_t s = GetChunkSubYPos(cell.y);
        if (std::ranges::find(subChunks, s) == subChunks.end()) subChunks.push_back(s);
    });
    for (const std::uint8_t s : subChunks) co_await CreateChunkSync(s, immediate);
}

Engine::Task<> TerrainChunk::CreateChunkSync(std::uint8_t subChunkId, bool immediate) {
    // PENDING: the 200-blocks-a-frame budget of a non-immediate build; the mesher builds a sub-chunk at once.
    (void)immediate;
    auto& ref = m_dicSubChunkCreateRef[subChunkId];
    ++ref.m_nCreateChunkRef;
    while (m_dicSubChunkCreateRef[subChunkId].m_isCreateChunkRunning) co_await Engine::NextFrame{};
    if (m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef <= 0) co_return;
    m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef = 1;
    m_dicSubChunkCreateRef[subChunkId].m_isCreateChunkRunning = true;

    const Common::BlockDataMgr* blocks = Common::Blocks();
    if (blocks)
        ChunkMesher(*blocks).BuildSubChunk(Neighbourhood(), subChunkId, SubChunkHeight(), m_geometry);
    else
        m_geometry.Clear();
    co_await CreateModelBlocks(subChunkId, m_geometry.Models);
    for (int k = 0; k < kMeshKindCount; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        const MeshInfo& info = m_geometry.Of(kind);
        if (info.Used) {
            ChunkMesh& mesh = CreateMeshRenderer(subChunkId, kind);
            co_await mesh.CreateChunkMesh(info, &blocks->MaterialNames());
            mesh.SetChunkMeshActive(m_isChunkActive);
        } else if (ChunkMesh* mesh = FindMesh(subChunkId, kind)) {
            mesh->DestroyChunkMesh();
        }
    }
    m_dicSubChunkCreateRef[subChunkId].m_isCreateChunkRunning = false;
    --m_dicSubChunkCreateRef[subChunkId].m_nCreateChunkRef;
}

void TerrainChunk::SetChunkActive(bool active) {
    if (m_isChunkActive == active) return;
    m_isChunkActive = active;
    // PENDING: Messenger broadcast of "CHUNK_ACTIVE_CHANGE" with the chunk id and the state
    for (auto& [s, blocks] : m_IndividualBlocks)
        for (auto& [index, block] : blocks)
            if (TerrainBlock* b = block.Get()) b->SetChunkMeshActive(active);
    for (auto& [s, kinds] : m_meshes)
        for (auto& mesh : kinds)
            if (ChunkMesh* m = mesh.Get()) m->SetChunkMeshActive(active);
}

void TerrainChunk::DestroyChunk() {
    StopAllTasks();
    for (auto& [s, kinds] : m_meshes)
        for (auto& mesh : kinds)
            if (ChunkMesh* m = mesh.Get()) m->DestroyChunkMesh();
    for (auto& [s, blocks] : m_IndividualBlocks)
        for (auto& [index, block] : blocks)
            if (TerrainBlock* b = block.Get()) {
                if (auto* usable = b->GetGameObject().GetComponentInChildren<SceneUsableObject>(true))
                    usable->DestroyUsableObject();
                b->DestroyBlock();
            }
    m_IndividualBlocks.clear();
    Blocks().Clear();
    m_dicSubChunkCreateRef.clear();
}

QEV_REGISTER_COMPONENT(TerrainChunk)

}  // namespace Korvane::Qev::Logic::Terrain
