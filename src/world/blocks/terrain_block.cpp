/*
 * Builds a single block as its own scene object and manages it until it is destroyed. The
 * CreateBlockSync overloads converge on the one taking a definition, which picks BuildMesh or
 * WrapModel by mesh mode and then sets the definition, name and transparency on the result. Both
 * builders wait on loads, so they return a reference that callers must test. Visibility is passed
 * on to the ChunkMesh, and DestroyBlock releases what the build took. The effect components at the
 * end are independent of this path.
 */
#include "world/blocks/terrain_block.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/stage_loaders.h"
#include "resources/loaders/typed_loaders.h"
#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

using Common::BlockBase;
using Common::BlockFace;
using Common::BlockMeshMode;
using Common::DebugEx;

constexpr std::int32_t kCodeCreateFailed = 3041401;
constexpr std::int32_t kCodeNoRenderer = 3041301;

/// One build of a cell-sized object: the faces in BlockFace order, every face with a material, none culled.
MeshInfo GatherFaces(BlockBase& block, const Engine::Vec3& base) {
    MeshInfo info;
    for (int f = 0; f < Common::kBlockFaceCount; ++f) {
        const auto face = static_cast<BlockFace>(f);
        // A face is skipped either for a default material or for having no material index; skipped
        // faces leave no gap in the vertex numbering.
        if (block.GetBlockMaterial(face).IsDefault()) continue;
        const Common::MaterialIndex material = block.FaceMaterialIndex(face);
        if (material == Common::kNoMaterial) continue;
        auto verts = block.CalculateFaceVerts(face, base);
        // The first index is the vertex count so far, so this must run before the face's own
        // vertices are appended. If the first kept face brought four vertices, the next one starts
        // at 4.
        auto tris = block.CalculateFaceTris(face, static_cast<std::int32_t>(info.Verts.size()));
        // Faces with the same material share one triangle list, while vertices and UVs stay in
        // common arrays that must grow in step.
        auto& list = info.TrisOf(material);
        list.insert(list.end(), tris.begin(), tris.end());
        const auto uvs = block.CalculateFaceUVs(face);
        info.Uvs.insert(info.Uvs.end(), uvs.begin(), uvs.end());
        info.Verts.insert(info.Verts.end(), verts.begin(), verts.end());
    }
    // Set even if no face was kept, so a block without drawable faces still goes on as a used,
    // empty mesh.
    info.Used = true;
    return info;
}

Engine::MeshCollider& AddCollider(Engine::GameObject& object, bool hasTrigger) {
    auto& collider = object.AddComponent<Engine::MeshCollider>();
    // Convex follows the trigger flag: a trigger gets the convex form, a solid collider keeps the
    // mesh's own shape.
    collider.SetConvex(hasTrigger);
    collider.SetIsTrigger(hasTrigger);
    return collider;
}

}  // namespace

// BuildMesh bakes this offset into the vertices, so whoever places the object has to add it back.
// Center runs from -0.5 to 0.5 on each axis, and SetWorldPosition adds 0.5; for CenterDown, the
// chunk adds 0.5 on x and z itself.
Engine::Vec3 TerrainBlock::BaseOffset(BlockRenderPivot pivot) {
    switch (pivot) {
        case BlockRenderPivot::Center:
            return {-0.5f, -0.5f, -0.5f};
        case BlockRenderPivot::CenterDown:
            return {-0.5f, 0, -0.5f};
        case BlockRenderPivot::RightUp:
        case BlockRenderPivot::LeftDown:
            break;
    }
    return {0, 0, 0};
}

void TerrainBlock::Awake() {
    // Holds just the renderers present when the component is added. WrapModel adds it to a
    // complete instance and so fills the list; BuildMesh adds it before its renderer, so the list
    // stays empty.
    for (Engine::Renderer* r : GetGameObject().GetComponentsInChildren<Engine::Renderer>(true))
        m_arrRenderer.push_back(r);
}

TerrainBlock::Result TerrainBlock::CreateBlockSync(std::uint16_t blockId, std::uint8_t subId, bool transparent,
                                                   bool hasCollider, bool hasTrigger) {
    return CreateBlockSync(blockId, subId, transparent, BlockRenderPivot::RightUp, hasCollider, hasTrigger);
}

TerrainBlock::Result TerrainBlock::CreateBlockSync(std::uint16_t blockId, std::uint8_t subId, bool transparent,
                                                   BlockRenderPivot pivot) {
    // A missing table or definition ends in a null result here without the error log, which only a
    // failed build writes.
    BlockBase* block = Common::Blocks() ? Common::Blocks()->GetBlock(blockId, subId) : nullptr;
    if (!block) co_return Engine::Ref<TerrainBlock>();
    co_return co_await CreateBlockSync(block, transparent, pivot, block->HasColider(), block->HasTrigger());
}

TerrainBlock::Result TerrainBlock::CreateBlockSync(std::uint16_t blockId, std::uint8_t subId, bool transparent,
                                                   BlockRenderPivot pivot, bool hasCollider, bool hasTrigger) {
    BlockBase* block = Common::Blocks() ? Common::Blocks()->GetBlock(blockId, subId) : nullptr;
    if (!block) co_return Engine::Ref<TerrainBlock>();
    co_return co_await CreateBlockSync(block, transparent, pivot, hasCollider, hasTrigger);
}

TerrainBlock::Result TerrainBlock::CreateBlockSync(BlockBase* block, bool transparent, BlockRenderPivot pivot,
                                                   bool hasCollider, bool hasTrigger) {
    if (!block) co_return Engine::Ref<TerrainBlock>();
    Engine::Ref<TerrainBlock> made;
    switch (block->MeshMode()) {
        case BlockMeshMode::Triangle:
        case BlockMeshMode::Model:
            made = co_await BuildMesh(*block, pivot, hasCollider, hasTrigger);
            break;
        case BlockMeshMode::Special:
            made = co_await WrapModel(*block, hasCollider, hasTrigger);
            break;
    }
    TerrainBlock* result = made.Get();
    // Covers a failed build, an object that went away during the wait and a mesh mode that neither
    // case handles.
    if (!result) {
        DebugEx::LogError(fmt::format("Create terrain block failed,{},{}", block->BlockId(), block->BlockSubId()),
                          kCodeCreateFailed);
        co_return Engine::Ref<TerrainBlock>();
    }
    // Set only after a successful build. Until then SetWorldPosition does nothing and IsSameBlock
    // answers false.
    result->m_Block = block;
    result->GetGameObject().SetName(fmt::format("{}_{}", block->BlockId(), block->BlockSubId()));
    // Comes after the build because it edits the materials the build has put on the renderer.
    if (transparent) result->MakeTransparent();
    co_return made;
}

TerrainBlock::Result TerrainBlock::BuildMesh(BlockBase& block, BlockRenderPivot pivot, bool hasCollider,
                                             bool hasTrigger) {
    auto& object = Engine::GameObject::Create("TerrainBlock");
    auto& self = object.AddComponent<TerrainBlock>();
    auto& mesh = object.AddComponent<ChunkMesh>();
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetUseLightProbes(true);
    // The collider is left out for now, because its mesh exists only after the wait below.
    mesh.SetParts(&renderer, &filter, nullptr);
    self.SetBlockMesh(&mesh);
    self.m_Pivot = pivot;
    // The plain references above may dangle once the coroutine resumes; these tracked ones tell
    // whether the object and its mesh are still there.
    const Engine::Ref<TerrainBlock> ref(&self);
    const Engine::Ref<ChunkMesh> meshRef(&mesh);
    MeshInfo info = GatherFaces(block, BaseOffset(pivot));
    const Common::BlockDataMgr* blocks = Common::Blocks();
    // Stands in when there is no block table, so the mesh build gets a valid list pointer either
    // way.
    static const std::vector<std::string> kNoNames;
    co_await mesh.CreateChunkMesh(std::move(info), blocks ? &blocks->MaterialNames() : &kNoNames);
    // The object may have gone while its materials loaded.
    if (!ref || !meshRef) co_return Engine::Ref<TerrainBlock>();
    // A trigger needs a collider too, so either flag adds one. The second SetParts call then makes
    // it known to the ChunkMesh.
    if (hasCollider || hasTrigger) {
        auto& collider = AddCollider(object, hasTrigger);
        if (Engine::Mesh* visual = mesh.VisualMesh()) collider.SetMesh(*visual);
        mesh.SetParts(&renderer, &filter, &collider);
    }
    co_return ref;
}

TerrainBlock::Result TerrainBlock::WrapModel(BlockBase& block, bool hasCollider, bool hasTrigger) {
    auto& loader = Loader::BlockLoader::Instance();
    const std::string name = block.ModelName();
    // Takes a model reference that a successful block keeps until DestroyBlock gives it back under
    // the same name.
    co_await loader.LoadModelSync(name);
    const Engine::Template* model = loader.GetModel(name);
    Engine::GameObject* instance = model ? model->Instantiate() : nullptr;
    if (!instance) {
        // The load took a reference even though nothing came of it.
        loader.UnloadModel(name);
        co_return Engine::Ref<TerrainBlock>();
    }
    auto& transform = instance->GetTransform();
    // The model arrives as a finished mesh, so the block's face and rotation are applied to the
    // transform rather than to vertices.
    transform.SetRotation(Engine::Math::Euler(Common::GameFunc::GetBlockRotation(block.Face(), block.Rotation())));
    transform.SetLocalScale({1, 1, 1});
    auto& self = instance->AddComponent<TerrainBlock>();
    // A skinned renderer wins over a mesh filter, and only the first one found gets a ChunkMesh. A
    // model with neither still succeeds, but its BlockMesh stays null.
    if (auto* skinned = instance->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true)) {
        Engine::GameObject& part = skinned->GetGameObject();
        auto& mesh = part.AddComponent<ChunkMesh>();
        Engine::MeshCollider* collider = part.GetComponent<Engine::MeshCollider>();
        // A collider that came with the model is kept with its own settings; the flags only decide
        // whether a missing one is added.
        if ((hasCollider || hasTrigger) && !collider) {
            collider = &AddCollider(part, hasTrigger);
            if (Engine::Mesh* shared = skinned->SharedMesh()) collider->SetMesh(*shared);
        }
        mesh.SetParts(skinned, nullptr, collider);
        self.SetBlockMesh(&mesh);
    } else if (auto* filter = instance->GetComponentInChildren<Engine::MeshFilter>(true)) {
        Engine::GameObject& part = filter->GetGameObject();
        auto& mesh = part.AddComponent<ChunkMesh>();
        Engine::MeshCollider* collider = part.GetComponent<Engine::MeshCollider>();
        if ((hasCollider || hasTrigger) && !collider) {
            collider = &AddCollider(part, hasTrigger);
            if (Engine::Mesh* shared = filter->GetMesh()) collider->SetMesh(*shared);
        }
        // The renderer may be null if the part has only a filter; MakeTransparent checks for that.
        mesh.SetParts(part.GetComponent<Engine::MeshRenderer>(), filter, collider);
        self.SetBlockMesh(&mesh);
    }
    co_return Engine::Ref<TerrainBlock>(&self);
}

void TerrainBlock::MakeTransparent() {
    Engine::Renderer* renderer = m_BlockMesh ? m_BlockMesh->Renderer() : nullptr;
    if (!renderer) return;
    const auto& shared = renderer->SharedMaterials();
    // A renderer whose material slots are all empty is left alone, without even the alpha
    // override.
    if (std::ranges::none_of(shared, [](const auto& m) { return m.Get() != nullptr; })) return;
    for (const auto& ref : renderer->Materials()) {
        Engine::Material* material = ref.Get();
        if (!material || !material->GetShader()) continue;
        const std::string wanted = ChunkMesh::PreviewShaderName(material->GetShader()->Name());
        // If the preview shader is not found, the material keeps its shader and queue, though the
        // alpha override below still applies.
        if (auto* shader = Loader::ShaderLoader::Instance().GetShader(wanted)) {
            material->SetShader(shader);
            // Block materials fix the opaque queue; drawn there without writing depth, the preview would be painted
            // over by the terrain behind it.
            material->SetRenderQueue(shader->Queue());
        }
    }
    renderer->SetColorOverride({1, 1, 1, kTransparentAlpha});
}

void TerrainBlock::SetBlockMesh(ChunkMesh* mesh) {
    m_BlockMesh = mesh;
    // A mesh can arrive after SetChunkMeshActive was called, so it takes over the remembered
    // state.
    if (mesh) mesh->SetChunkMeshActive(m_isActive);
}

void TerrainBlock::SetWorldPosition(const Engine::Vec3& position) {
    if (!m_Block) return;
    Engine::Vec3 at = position;
    // For the cell (3, 4, 5), a Special block goes to (3.5, 4, 5.5) whatever its pivot. A Center
    // block goes to (3.5, 4.5, 5.5), and its vertices from -0.5 to 0.5 then fill 3 to 4 on x.
    if (m_Block->MeshMode() == BlockMeshMode::Special)
        at += Engine::Vec3(0.5f, 0, 0.5f);
    else if (m_Pivot == BlockRenderPivot::Center)
        at += Engine::Vec3(0.5f, 0.5f, 0.5f);
    GetTransform().SetPosition(at);
}

void TerrainBlock::SetChunkMeshActive(bool active) {
    m_isActive = active;
    if (ChunkMesh* mesh = m_BlockMesh.Get()) mesh->SetChunkMeshActive(active);
    // The renderers met when the component came; a build that brought none leaves the object's own state alone.
    for (const auto& r : m_arrRenderer)
        if (Engine::Renderer* renderer = r.Get()) renderer->SetEnabled(active);
}

bool TerrainBlock::IsSameBlock(std::uint16_t blockId, std::uint8_t subId) const {
    return m_Block && m_Block->BlockId() == blockId && m_Block->BlockSubId() == subId;
}

void TerrainBlock::DestroyBlock() {
    // Tasks stop first so that none goes on working on a mesh that is being dropped; the mesh then
    // goes before its object.
    StopAllTasks();
    if (ChunkMesh* mesh = m_BlockMesh.Get()) mesh->DestroyChunkMesh();
    m_BlockMesh = nullptr;
    Engine::GameObject::Destroy(GetGameObject());
    // Only WrapModel takes a model reference, so giving one back for the other modes would
    // unbalance the loader.
    if (m_Block && m_Block->MeshMode() == BlockMeshMode::Special)
        Loader::BlockLoader::Instance().UnloadModel(m_Block->ModelName());
}

Engine::GameObject* TerrainBlock::Light() {
    // The child is looked up on first use and then cached. While it is missing, each call searches
    // again and returns null; EnergyEffect works the same way.
    if (!m_Light)
        if (Engine::Transform* t = GetTransform().Find("light")) m_Light = &t->Owner();
    return m_Light.Get();
}

Engine::GameObject* TerrainBlock::EnergyEffect() {
    if (!m_Effect)
        if (Engine::Transform* t = GetTransform().Find("effect")) m_Effect = &t->Owner();
    return m_Effect.Get();
}

// The base has nothing to set up, yet awaiting it still costs one frame.
Engine::Task<> BlockEffect::InitEffect() { co_await Engine::NextFrame{}; }

Engine::Vec4 CultivatedBlockEffect::SheetCell(std::string_view state) {
    struct Cell {
        std::string_view state;
        Engine::Vec4 st;
    };
    // The first two numbers are the UV scale, the last two the offset. DRY covers u from 0.75 to 1
    // and v from 0.5 to 1, the last column of the upper half.
    static constexpr Cell kCells[] = {{"CULTIVATED_BLOCK_STATE_SUNCRACK", {0.25f, 0.5f, 0, 0}},
                                      {"CULTIVATED_BLOCK_STATE_DRY", {0.25f, 0.5f, 0.75f, 0.5f}},
                                      {"CULTIVATED_BLOCK_STATE_TINYWET", {0.25f, 0.5f, 0.5f, 0.5f}},
                                      {"CULTIVATED_BLOCK_STATE_MOIST", {0.25f, 0.5f, 0.25f, 0.5f}},
                                      {"CULTIVATED_BLOCK_STATE_WET", {0.25f, 0.5f, 0, 0.5f}}};
    for (const Cell& c : kCells)
        if (c.state == state) return c.st;
    // An unknown state gets scale 0, which collapses all UVs onto the point (0, 0).
    return {0, 0, 0, 0};
}

void CultivatedBlockEffect::DoEffect(std::string_view state) {
    // The renderer must sit on the same object as this component; children are not searched.
    auto* renderer = GetComponent<Engine::Renderer>();
    if (!renderer) {
        DebugEx::LogError("CultivatedBlockEffect DoEffect, No renderer, this : " + GetGameObject().Name(),
                          kCodeNoRenderer);
        return;
    }
    renderer->SetMainTextureScaleOffsetOverride(SheetCell(state));
}

QEV_REGISTER_COMPONENT(TerrainBlock)
QEV_REGISTER_COMPONENT(BlockEffect)
QEV_REGISTER_COMPONENT(CultivatedBlockEffect)

}  // namespace Korvane::Qev::Logic::Terrain
