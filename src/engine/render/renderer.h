// Components that draw meshes. A MeshFilter names the mesh; a Renderer draws it with one material per sub-mesh.
//
// Materials: SharedMaterials() are the ones the renderer was given, usually a bundle's. The first call to
// Materials() replaces them with copies that this renderer owns, so changing, re-shading or dropping those never
// touches the loader's. A slot may be empty; its sub-mesh is not drawn. Per-renderer overrides (a colour, uv
// scale and offset, an extra texture) win over the material's values without copying it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Renderer : public Component, public Drawable {
public:
    ~Renderer() override;

    const std::vector<Ref<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// The first slot's material, or null.
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material) { SetSharedMaterial(0, material); }
    /// Sets one slot, growing the list when needed.
    void SetSharedMaterial(std::size_t slot, Material* material);
    /// This renderer's own copies, made on first access; empty slots stay empty.
    const std::vector<Ref<Material>>& Materials();
    /// The first own copy, or null.
    Material* GetMaterial();

    /// Values that win over every material of this renderer.
    PropertyBlock& Overrides() { return m_overrides; }
    const PropertyBlock& Overrides() const { return m_overrides; }
    void SetColorOverride(const Color& c) { m_overrides.SetColor("_Color", c); }
    void SetMainTextureScaleOffsetOverride(const Vec4& st) { m_overrides.SetVector("_MainTex_ST", st); }
    void ClearOverrides() { m_overrides.Clear(); }

    int GetSortingOrder() const { return m_nSortingOrder; }
    void SetSortingOrder(int order) { m_nSortingOrder = order; }
    bool UpdateWhenOffscreen() const { return m_bUpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool on) { m_bUpdateWhenOffscreen = on; }
    /// Kept for the scene files that set it; there are no light probes.
    bool UseLightProbes() const { return m_bUseLightProbes; }
    void SetUseLightProbes(bool on) { m_bUseLightProbes = on; }

    /// World-space box around what it draws.
    virtual Bounds WorldBounds() const = 0;

    // Drawable
    bool IsDrawn() const override;
    int DrawLayer() const override;
    std::optional<Bounds> DrawBounds() const override { return WorldBounds(); }
    int SortingOrder() const override { return m_nSortingOrder; }

protected:
    Renderer() = default;
    /// The material of a slot, or null.
    Material* SlotMaterial(std::size_t slot) const;
    /// The queue of a slot's material, or -1 when the slot is empty.
    int SlotQueue(std::size_t slot) const;

    template <class T>
    static void DescribeRendererFields(FieldList<T>& f) {
        f.template Add<std::vector<Ref<Material>>>("m_materials", &T::m_materials)
            .template Add<int>("m_nSortingOrder", &T::m_nSortingOrder)
            .template Add<bool>("m_bUpdateWhenOffscreen", &T::m_bUpdateWhenOffscreen)
            .template Add<bool>("m_bUseLightProbes", &T::m_bUseLightProbes);
    }

    std::vector<Ref<Material>> m_materials;
    std::vector<std::unique_ptr<Material>> m_ownMaterials;
    bool m_bOwnMaterials = false;
    PropertyBlock m_overrides;
    int m_nSortingOrder = 0;
    bool m_bUpdateWhenOffscreen = false;
    bool m_bUseLightProbes = false;
};

class MeshFilter : public Component {
public:
    Mesh* GetMesh() const { return m_mesh.Get(); }
    void SetMesh(Mesh* mesh) { m_mesh = mesh; }

    static void DescribeFields(FieldList<MeshFilter>& f) { f.Add("m_mesh", &MeshFilter::m_mesh); }

private:
    Ref<Mesh> m_mesh;
};

/// Draws its object's MeshFilter mesh, sub-mesh i with material slot i.
class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
    int PartCount() const override;
    int PartQueue(int part) const override { return SlotQueue(std::size_t(part)); }
    void Draw(const DrawContext& ctx, int part) override;

    static void DescribeFields(FieldList<MeshRenderer>& f) { DescribeRendererFields(f); }

private:
    Mesh* FilterMesh() const;
};

/// Draws a mesh bent by a skeleton. Bone i of the mesh follows m_bones[i]; bones the list lacks (or that are gone)
/// keep their bind pose relative to this renderer. Skinning runs on the CPU when a bone has moved.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    Mesh* SharedMesh() const { return m_mesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    const std::vector<Ref<GameObject>>& Bones() const { return m_bones; }
    void SetBones(std::vector<Ref<GameObject>> bones);
    GameObject* RootBone() const { return m_rootBone.Get(); }
    void SetRootBone(GameObject* root) { m_rootBone = root; }
    /// Binds each of the mesh's bones to the descendant of skeleton with its name, so parts share one skeleton.
    /// Returns how many were found.
    std::size_t RebindBones(Transform& skeleton);

    /// The posed mesh, in world space; updated before each draw.
    Mesh* SkinnedMesh() { return m_skinned.get(); }
    /// Poses the mesh now from the current bone placements.
    void UpdateSkin();

    Bounds WorldBounds() const override;
    void PrepareDraw(const DrawContext& ctx) override;
    int PartCount() const override;
    int PartQueue(int part) const override { return SlotQueue(std::size_t(part)); }
    void Draw(const DrawContext& ctx, int part) override;

    static void DescribeFields(FieldList<SkinnedMeshRenderer>& f);

private:
    bool SkinIsCurrent() const;

    Ref<Mesh> m_mesh;
    std::vector<Ref<GameObject>> m_bones;
    Ref<GameObject> m_rootBone;
    std::unique_ptr<Mesh> m_skinned;
    ObjectId m_skinnedFrom;                     // the shared mesh the skinned copy was made from
    std::vector<std::uint64_t> m_boneVersions;  // transform versions at the last skinning, own transform last
    std::vector<Mat4> m_skinMatrices;
    std::vector<Vec3> m_posedPositions;  // kept between frames so re-skinning does not allocate
    std::vector<Vec3> m_posedNormals;
};

}  // namespace Korvane::Engine
