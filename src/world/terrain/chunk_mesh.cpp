/*
 * Builds run as coroutines: CreateChunkMesh enters the material names it needs, waits for their
 * loads, then fills the mesh, renderer and collider without suspending again. Two lists carry the
 * state between calls: m_MeshMaterials says which names are entered and whether a build applied
 * them, m_loadedMaterials says which loads this component must give back. Each name in the second
 * list is matched by one unload, on release or in the destructor. See-through copies are kept by
 * name until DestroyChunkMesh, which undoes the whole build.
 */
#include "world/terrain/chunk_mesh.h"

#include <algorithm>

#include "core/log/debug_ex.h"
#include "resources/loaders/stage_loaders.h"
#include "resources/loaders/typed_loaders.h"
#include "world/terrain/collision_merge.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

/// Whether the collider already holds exactly these triangles.
bool SameTriangles(const Engine::CollisionMesh* held, const Engine::CollisionMesh& shape) {
    // The comparison follows list order, so the same surface listed in another order counts as
    // changed and is set again.
    return held && held->m_positions == shape.m_positions && held->m_indices == shape.m_indices;
}

}  // namespace

ChunkMesh::~ChunkMesh() {
    // Release would erase from the list being walked here, so the unload is called directly.
    for (const auto& name : m_loadedMaterials) Loader::BlockLoader::Instance().UnloadMaterial(name);
}

void ChunkMesh::SetParts(Engine::Renderer* renderer, Engine::MeshFilter* filter, Engine::MeshCollider* collider) {
    m_MeshRenderer = renderer;
    m_MeshFilter = filter;
    m_MeshCollider = collider;
}

void ChunkMesh::AddMaterialData(const std::string& name) {
    const auto it = std::ranges::find(m_MeshMaterials, name, [](const auto& e) { return e.first; });
    if (it == m_MeshMaterials.end())
        m_MeshMaterials.emplace_back(name, false);
    else
        it->second = false;
}

bool ChunkMesh::Loaded(const std::string& name) const {
    return std::ranges::find(m_loadedMaterials, name) != m_loadedMaterials.end();
}

// The name must not refer to an element of m_loadedMaterials, because the erase shifts those
// strings while still comparing against it.
void ChunkMesh::Release(const std::string& name) {
    Loader::BlockLoader::Instance().UnloadMaterial(name);
    std::erase(m_loadedMaterials, name);
}

std::string ChunkMesh::PreviewShaderName(std::string_view current) {
    if (current.find("Diffuse") != std::string_view::npos) return std::string(kTransparentDiffuse);
    return std::string(current) + "_100";
}

Engine::Material* ChunkMesh::PreviewMaterial(const std::string& name) const {
    const auto it = m_PreviewMaterialMap.find(name);
    return it == m_PreviewMaterialMap.end() ? nullptr : it->second.get();
}

Engine::Material* ChunkMesh::PreviewCopy(const std::string& name) {
    if (Engine::Material* made = PreviewMaterial(name)) return made;
    const Engine::Material* source = Loader::BlockLoader::Instance().GetMaterial(name);
    // A missing source is not remembered, so a later build tries again.
    if (!source) return nullptr;
    auto copy = source->Clone();
    // The shader is swapped on the clone, leaving the shared material as it was. If no see-through
    // shader is found, the copy keeps its own.
    if (const Engine::Shader* current = copy->GetShader())
        if (Engine::Shader* see = Loader::ShaderLoader::Instance().GetShader(PreviewShaderName(current->Name())))
            copy->SetShader(see);
    return m_PreviewMaterialMap.emplace(name, std::move(copy)).first->second.get();
}

Engine::Task<> ChunkMesh::CreateAllMaterial() {
    std::vector<Engine::Task<>> loads;
    for (const auto& [name, used] : m_MeshMaterials) {
        if (Loaded(name)) continue;
        loads.push_back(Loader::BlockLoader::Instance().LoadMaterialSync(name));
        // Recorded when the load starts, so a second call during the wait does not start it twice.
        // Awaiting inside this loop would let another build append to m_MeshMaterials and
        // invalidate the iteration.
        m_loadedMaterials.push_back(name);
    }
    for (auto& load : loads) co_await std::move(load);
}

// The scratch is taken by value and survives the wait, but materialNames is read again after it
// and must stay valid until the build ends.
Engine::Task<> ChunkMesh::CreateChunkMesh(MeshInfo info, const std::vector<std::string>* materialNames,
                                          bool transparent) {
    for (const auto m : info.Materials) AddMaterialData((*materialNames)[static_cast<std::size_t>(m)]);
    co_await CreateAllMaterial();
    if (!m_VisualMesh) m_VisualMesh = std::make_unique<Engine::Mesh>();
    if (m_MeshFilter) m_MeshFilter->SetMesh(m_VisualMesh.get());
    Engine::Mesh& mesh = *m_VisualMesh;
    mesh.Clear();
    mesh.SetVertices(std::move(info.Verts));
    mesh.SetUVs(std::move(info.Uvs));
    // Names that resolve to one material (two missing ones, say) share its sub-mesh: their triangles append.
    std::vector<Engine::Material*> materials;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    for (const auto m : info.Materials) {
        const std::string& name = (*materialNames)[static_cast<std::size_t>(m)];
        const auto entry = std::ranges::find(m_MeshMaterials, name, [](const auto& e) { return e.first; });
        if (entry == m_MeshMaterials.end()) {
            Common::DebugEx::LogError("Terrain chunk CreateVisualMesh error, can not find subMesh index." + name,
                                      kCodeNoSubMeshIndex);
            continue;
        }
        Engine::Material* material =
            transparent ? PreviewCopy(name) : Loader::BlockLoader::Instance().GetMaterial(name);
        auto slot = std::ranges::find(materials, material);
        if (slot == materials.end()) {
            // Only the name that opens a sub-mesh is marked. With names A, B, C where C resolves
            // to A's material, C's triangles join sub-mesh 0, and C stays unmarked and is released
            // below.
            entry->second = true;
            materials.push_back(material);
            subMeshes.emplace_back();
            slot = materials.end() - 1;
        }
        auto& indices = subMeshes[static_cast<std::size_t>(slot - materials.begin())];
        // Indices count from the start of the shared vertex list, so appended triangles need no
        // offset.
        for (const std::int32_t i : info.Tris[static_cast<std::size_t>(m)])
            indices.push_back(static_cast<std::uint32_t>(i));
    }
    mesh.SetSubMeshCount(subMeshes.size());
    for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh.SetIndices(std::move(subMeshes[s]), s);
    DestroyRenderMaterials();
    if (m_MeshRenderer) {
        // Material s draws sub-mesh s, so both lists keep the same order.
        std::vector<Engine::Ref<Engine::Material>> refs(materials.begin(), materials.end());
        m_MeshRenderer->SetSharedMaterials(std::move(refs));
        m_MeshRenderer->SetColorOverride(Engine::Color{1, 1, 1, 0.7f});
    }
    // Runs once the renderer holds its new list and no longer needs the old one.
    DestroyUnUsedMaterial();
    mesh.RecalculateNormals();
    // The collision shape follows the new mesh, its coplanar quads merged. A rebuild that changed nothing (a
    // neighbour's, say) keeps the shape it has, so the physics world does not build it again.
    if (m_MeshCollider) {
        Engine::CollisionMesh shape = MergeCoplanarQuads(mesh);
        if (!SameTriangles(m_MeshCollider->Mesh().get(), shape)) m_MeshCollider->SetMesh(std::move(shape));
    }
}

// Without a renderer the whole object is switched, collider included.
void ChunkMesh::SetChunkMeshActive(bool active) {
    if (m_MeshRenderer)
        m_MeshRenderer->SetEnabled(active);
    else
        GetGameObject().SetActive(active);
}

void ChunkMesh::DestroyRenderMaterials() {
    if (m_MeshRenderer && !m_MeshRenderer->SharedMaterials().empty()) m_MeshRenderer->SetSharedMaterials({});
}

void ChunkMesh::DestroyUnUsedMaterial() {
    std::erase_if(m_MeshMaterials, [this](const auto& entry) {
        // Entries whose load never started are kept.
        if (entry.second || !Loaded(entry.first)) return false;
        Release(entry.first);
        return true;
    });
}

void ChunkMesh::DestroyAllMaterial() {
    for (const auto& [name, used] : m_MeshMaterials)
        if (Loaded(name)) Release(name);
    m_MeshMaterials.clear();
}

void ChunkMesh::DestroyVisualMesh() {
    if (!m_VisualMesh) return;
    // The filter was given a plain pointer to this mesh, so it is detached before the mesh is
    // freed.
    if (m_MeshFilter) m_MeshFilter->SetMesh(nullptr);
    if (m_MeshCollider) m_MeshCollider->SetMesh(Engine::CollisionMesh{});
    m_VisualMesh.reset();
}

void ChunkMesh::DestroyChunkMesh() {
    // Builds stop first, or one waiting on a load could resume and refill what is dropped below.
    // The preview copies go last, after the renderer has let go of them.
    StopAllTasks();
    DestroyRenderMaterials();
    DestroyAllMaterial();
    DestroyVisualMesh();
    m_PreviewMaterialMap.clear();
}

QEV_REGISTER_COMPONENT(ChunkMesh)

}  // namespace Korvane::Qev::Logic::Terrain
