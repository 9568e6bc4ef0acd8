// One renderable piece of a sub-chunk (or of a stand-alone block): turns the mesher's vertices, texture
// coordinates and per-material triangle lists into an engine mesh with one sub-mesh per material, hands it to
// the object's filter, renderer and collider, and loads and releases the block materials it uses. A component
// on the mesh's own object; the chunk that made the object owns it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "world/terrain/chunk_mesher.h"

namespace Korvane::Qev::Logic::Terrain {

class ChunkMesh : public Engine::Component {
public:
    ~ChunkMesh() override;

    /// The object's parts, set by whoever makes the object; the filter and collider may be null (a skinned
    /// renderer brings its own mesh).
    void SetParts(Engine::Renderer* renderer, Engine::MeshFilter* filter, Engine::MeshCollider* collider);
    /// Enters a material for the next build (or marks an entered one unused until the build applies it).
    void AddMaterialData(const std::string& name);
    /// Loads the missing materials, then builds the mesh. `materialNames` names each material index of the
    /// scratch (BlockDataMgr::MaterialNames). A transparent build draws this component's see-through copies of
    /// the materials.
    Engine::Task<> CreateChunkMesh(MeshInfo info, const std::vector<std::string>* materialNames,
                                   bool transparent = false);
    /// Shows or hides the renderer only; the collider keeps working.
    void SetChunkMeshActive(bool active);
    /// Stops the builds and drops the mesh and the materials; the component and its object stay.
    void DestroyChunkMesh();

    Engine::Mesh* VisualMesh() const { return m_VisualMesh.get(); }
    Engine::MeshCollider* Collider() const { return m_MeshCollider.Get(); }
    Engine::Renderer* Renderer() const { return m_MeshRenderer.Get(); }
    /// The names entered and whether the last build applied them, in the order entered.
    const std::vector<std::pair<std::string, bool>>& MeshMaterials() const { return m_MeshMaterials; }
    /// The see-through copy made for a material name, or null.
    Engine::Material* PreviewMaterial(const std::string& name) const;

    /// Loads every entered material whose load this component has not started yet.
    Engine::Task<> CreateAllMaterial();
    /// Empties the renderer's material list.
    void DestroyRenderMaterials();
    /// Releases every loaded material and empties the table.
    void DestroyAllMaterial();
    /// Releases the loaded materials the last build did not apply.
    void DestroyUnUsedMaterial();
    /// Detaches the mesh from the filter and the collider and drops it.
    void DestroyVisualMesh();

    /// The shader a see-through copy uses in place of `current`: the translucent diffuse one for diffuse
    /// shaders, else the one named after `current` with "_100" appended.
    static std::string PreviewShaderName(std::string_view current);
    static constexpr std::string_view kTransparentDiffuse = "Korvane/Transparent/Diffuse_100";

private:
    Engine::Material* PreviewCopy(const std::string& name);
    bool Loaded(const std::string& name) const;
    void Release(const std::string& name);

    Engine::Ref<Engine::Renderer> m_MeshRenderer;
    Engine::Ref<Engine::MeshFilter> m_MeshFilter;
    Engine::Ref<Engine::MeshCollider> m_MeshCollider;
    std::vector<std::pair<std::string, bool>> m_MeshMaterials;
    std::unique_ptr<Engine::Mesh> m_VisualMesh;
    std::vector<std::string> m_loadedMaterials;  // names whose load this component started and holds
    std::map<std::string, std::unique_ptr<Engine::Material>, std::less<>> m_PreviewMaterialMap;
};

inline constexpr std::int32_t kCodeNoSubMeshIndex = 3022501;

}  // namespace Korvane::Qev::Logic::Terrain
