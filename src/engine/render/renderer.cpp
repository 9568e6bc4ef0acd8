/*
 * Keeps the materials a mesh is drawn with and hands static or CPU-skinned meshes to a
 * DrawContext, one sub-mesh at a time. Slots only refer to materials; clones made by Materials()
 * are owned in a second list, so the two lists must change in step. A static mesh is drawn with
 * its object's matrix. A skinned one is posed first: PrepareDraw compares transform versions,
 * UpdateSkin writes world-space vertices when they differ, and Draw submits the result with an
 * identity matrix. PrepareDraw therefore has to run before the skinned bounds are read or the
 * parts drawn.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace Korvane::Engine {

// --- Renderer ---

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    // The new list is stored before the clean-up, which compares against it. A clone passed back
    // in survives; one that no slot names any more is destroyed, and raw pointers to it from
    // GetMaterial() die with it.
    m_materials = std::move(materials);
    // Own copies still in a slot stay; the rest go.
    std::erase_if(m_ownMaterials, [&](const std::unique_ptr<Material>& own) {
        return std::none_of(m_materials.begin(), m_materials.end(),
                            [&](const Ref<Material>& m) { return m.Get() == own.get(); });
    });
}

Material* Renderer::SharedMaterial() const { return SlotMaterial(0); }

void Renderer::SetSharedMaterial(std::size_t slot, Material* material) {
    // Setting slot 2 of a one-slot list grows it to three; slot 1 stays empty and its sub-mesh is
    // skipped.
    if (slot >= m_materials.size()) m_materials.resize(slot + 1);
    m_materials[slot] = material;
}

// Clones slot by slot. A material already owned here is left alone, so repeated calls give the
// same copies, while a shared one assigned later is cloned at the next call. Two slots naming the
// same shared material end up with separate clones.
const std::vector<Ref<Material>>& Renderer::Materials() {
    for (auto& slot : m_materials) {
        Material* m = slot.Get();
        if (!m) continue;
        const bool owned = std::any_of(m_ownMaterials.begin(), m_ownMaterials.end(),
                                       [&](const std::unique_ptr<Material>& own) { return own.get() == m; });
        if (owned) continue;
        m_ownMaterials.push_back(m->Clone());
        slot = m_ownMaterials.back().get();
    }
    return m_materials;
}

// Goes through Materials(), so asking for the first slot clones the others too; SharedMaterial()
// reads without cloning.
Material* Renderer::GetMaterial() {
    const auto& materials = Materials();
    return materials.empty() ? nullptr : materials[0].Get();
}

Material* Renderer::SlotMaterial(std::size_t slot) const {
    return slot < m_materials.size() ? m_materials[slot].Get() : nullptr;
}

// A material without a shader counts as an empty slot, so its part is skipped as well.
int Renderer::SlotQueue(std::size_t slot) const {
    const Material* m = SlotMaterial(slot);
    return m && m->GetShader() ? m->RenderQueue() : -1;
}

bool Renderer::IsDrawn() const { return IsActiveAndEnabled(); }

int Renderer::DrawLayer() const { return GetGameObject().Layer(); }

// --- MeshRenderer ---

Mesh* MeshRenderer::FilterMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = FilterMesh();
    const Transform& t = GetTransform();
    // Without a mesh the box has no size and sits at the object's position.
    if (!mesh) return {t.Position(), Vec3(0)};
    return mesh->GetBounds().Transformed(t.LocalToWorld());
}

// The shorter list decides: three sub-meshes with two materials draw two parts, and one sub-mesh
// with three materials draws one.
int MeshRenderer::PartCount() const {
    const Mesh* mesh = FilterMesh();
    return mesh ? int(std::min(mesh->SubMeshCount(), m_materials.size())) : 0;
}

void MeshRenderer::Draw(const DrawContext& ctx, int part) {
    Mesh* mesh = FilterMesh();
    Material* material = SlotMaterial(std::size_t(part));
    if (!mesh || !material) return;
    ctx.DrawMesh(*mesh, std::size_t(part), *material, GetTransform().LocalToWorld(),
                 m_overrides.Empty() ? nullptr : &m_overrides);
}

QEV_REGISTER_COMPONENT(MeshFilter)
QEV_REGISTER_COMPONENT(MeshRenderer)

// --- SkinnedMeshRenderer ---

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    m_mesh = mesh;
    // An empty list cannot match the bone count plus one, so the next PrepareDraw poses the mesh
    // again.
    m_boneVersions.clear();
}

void SkinnedMeshRenderer::SetBones(std::vector<Ref<GameObject>> bones) {
    m_bones = std::move(bones);
    m_boneVersions.clear();
}

std::size_t SkinnedMeshRenderer::RebindBones(Transform& skeleton) {
    const Mesh* mesh = m_mesh.Get();
    if (!mesh) return 0;
    std::vector<Ref<GameObject>> bones;
    std::size_t found = 0;
    for (const auto& name : mesh->BoneNames()) {
        Transform* t = skeleton.Owner().Name() == name ? &skeleton : skeleton.FindRecursive(name);
        // A name that is not found still takes a slot, as a null, because bone i of the mesh must
        // stay at index i.
        bones.emplace_back(t ? &t->Owner() : nullptr);
        if (t) ++found;
    }
    SetBones(std::move(bones));
    if (!m_rootBone && !mesh->BoneNames().empty()) m_rootBone = &skeleton.Owner();
    return found;
}

// The skin is current when it was made from this mesh and no transform has changed version since.
// A mesh with three bones needs four stored versions: one per bone, then the renderer's own, which
// matters because unweighted vertices and missing bones follow it.
bool SkinnedMeshRenderer::SkinIsCurrent() const {
    const Mesh* mesh = m_mesh.Get();
    if (!m_skinned || !mesh || m_skinnedFrom != mesh->Id()) return false;
    const std::size_t bones = mesh->BindPoses().size();
    if (m_boneVersions.size() != bones + 1) return false;
    for (std::size_t i = 0; i < bones; ++i) {
        const GameObject* bone = i < m_bones.size() ? m_bones[i].Get() : nullptr;
        if ((bone ? bone->GetTransform().Version() : 0) != m_boneVersions[i]) return false;
    }
    return GetTransform().Version() == m_boneVersions[bones];
}

void SkinnedMeshRenderer::UpdateSkin() {
    const Mesh* mesh = m_mesh.Get();
    if (!mesh) {
        m_skinned.reset();
        return;
    }
    // Data that posing does not change is copied once per source mesh; later calls only rewrite
    // positions and normals.
    if (!m_skinned || m_skinnedFrom != mesh->Id()) {
        m_skinned = std::make_unique<Mesh>();
        m_skinned->SetName(mesh->Name() + " (skinned)");
        m_skinned->MarkDynamic();
        m_skinned->SetVertices(mesh->Vertices());
        m_skinned->SetUVs(mesh->UVs());
        m_skinned->SetColors(mesh->Colors());
        m_skinned->SetSubMeshCount(mesh->SubMeshCount());
        for (std::size_t s = 0; s < mesh->SubMeshCount(); ++s) m_skinned->SetIndices(mesh->Indices(s), s);
        m_skinnedFrom = mesh->Id();
    }

    // One matrix per bone, from mesh space to world space.
    const Mat4& own = GetTransform().LocalToWorld();
    const auto& bindPoses = mesh->BindPoses();
    m_skinMatrices.resize(bindPoses.size());
    m_boneVersions.resize(bindPoses.size() + 1);
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
        const GameObject* bone = i < m_bones.size() ? m_bones[i].Get() : nullptr;
        // The bind pose takes a vertex from mesh space into the bone's space, and the bone's
        // matrix then places it in the world, so the order of the product matters.
        m_skinMatrices[i] = bone ? bone->GetTransform().LocalToWorld() * bindPoses[i] : own;
        m_boneVersions[i] = bone ? bone->GetTransform().Version() : 0;
    }
    m_boneVersions[bindPoses.size()] = GetTransform().Version();

    // Blend the matrices of each vertex's bones; vertices without weights follow the renderer.
    const auto& positions = mesh->Vertices();
    const auto& normals = mesh->Normals();
    const auto& weights = mesh->BoneWeights();
    const bool hasNormals = normals.size() == positions.size();
    const bool hasWeights = weights.size() == positions.size();
    std::vector<Vec3>& outPositions = m_posedPositions;
    std::vector<Vec3>& outNormals = m_posedNormals;
    outPositions.resize(positions.size());
    outNormals.resize(hasNormals ? positions.size() : 0);
    for (std::size_t v = 0; v < positions.size(); ++v) {
        Mat4 m(0.0f);
        float total = 0;
        if (hasWeights) {
            for (int k = 0; k < 4; ++k) {
                const float w = weights[v].m_weight[k];
                const std::size_t bone = weights[v].m_index[k];
                // Influences that name a bone beyond the matrices are dropped, and the division
                // below makes up for the lost weight: if 0.5 and 0.25 remain, total is 0.75 and
                // they count as 2/3 and 1/3.
                if (w == 0 || bone >= m_skinMatrices.size()) continue;
                m += m_skinMatrices[bone] * w;
                total += w;
            }
        }
        if (total <= 0)
            m = own;
        else if (total != 1)
            m /= total;
        outPositions[v] = Vec3(m * Vec4(positions[v], 1));
        if (hasNormals) {
            const Vec3 n = Mat3(m) * normals[v];
            const float len = glm::length(n);
            // A normal of length zero would divide by zero, so it becomes straight up.
            outNormals[v] = len > 0 ? n / len : Vec3(0, 1, 0);
        }
    }
    m_skinned->UpdateVertices(outPositions);
    if (hasNormals) m_skinned->UpdateNormals(outNormals);
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    // The posed vertices are in world space, so this box needs no transform. Before the first
    // UpdateSkin, the unposed mesh's box moved by the renderer stands in.
    if (m_skinned) return m_skinned->GetBounds();
    const Mesh* mesh = m_mesh.Get();
    const Mat4& own = GetTransform().LocalToWorld();
    return mesh ? mesh->GetBounds().Transformed(own) : Bounds{GetTransform().Position(), Vec3(0)};
}

// With several cameras the first call does the skinning; the others find the versions unchanged
// and skip it.
void SkinnedMeshRenderer::PrepareDraw(const DrawContext&) {
    if (!SkinIsCurrent()) UpdateSkin();
}

int SkinnedMeshRenderer::PartCount() const {
    const Mesh* mesh = m_mesh.Get();
    return mesh ? int(std::min(mesh->SubMeshCount(), m_materials.size())) : 0;
}

void SkinnedMeshRenderer::Draw(const DrawContext& ctx, int part) {
    Material* material = SlotMaterial(std::size_t(part));
    if (!m_skinned || !material) return;
    // Skinned vertices are already in world space.
    ctx.DrawMesh(*m_skinned, std::size_t(part), *material, Mat4(1.0f), m_overrides.Empty() ? nullptr : &m_overrides);
}

void SkinnedMeshRenderer::DescribeFields(FieldList<SkinnedMeshRenderer>& f) {
    DescribeRendererFields(f);
    // Only the inputs are listed; the posed mesh, matrices and versions are rebuilt from them by
    // UpdateSkin.
    f.Add("m_mesh", &SkinnedMeshRenderer::m_mesh)
        .Add("m_bones", &SkinnedMeshRenderer::m_bones)
        .Add("m_rootBone", &SkinnedMeshRenderer::m_rootBone);
}

QEV_REGISTER_COMPONENT(SkinnedMeshRenderer)

}  // namespace Korvane::Engine
