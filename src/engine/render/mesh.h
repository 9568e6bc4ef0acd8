// Vertex and index data for drawing: positions with optional normals, uvs, colours and bone weights, one index
// list of triangles per sub-mesh (one sub-mesh per material), and for skinned meshes the bind poses and bone
// names. The CPU copy is the truth; it goes to the GPU lazily, on the first draw after a change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/bounds.h"
#include "engine/render/gpu.h"
#include "engine/render/texture.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

struct BoneWeight {
    std::array<std::uint16_t, 4> m_index{};
    std::array<float, 4> m_weight{};
};

class Mesh : public Asset {
public:
    Mesh();
    ~Mesh() override;

    /// Reads the packed mesh format; null with an error saying what is wrong or cut off.
    static std::unique_ptr<Mesh> Read(std::span<const std::byte> bytes, std::string& error);

    std::size_t VertexCount() const { return m_positions.size(); }
    const std::vector<Vec3>& Vertices() const { return m_positions; }
    void SetVertices(std::vector<Vec3> positions);
    /// Replaces the positions in place, keeping the storage; for meshes rewritten every frame.
    void UpdateVertices(std::span<const Vec3> positions);
    void UpdateNormals(std::span<const Vec3> normals);
    void UpdateUVs(std::span<const Vec2> uvs);
    void UpdateColors(std::span<const Color32> colors);
    const std::vector<Vec3>& Normals() const { return m_normals; }
    void SetNormals(std::vector<Vec3> normals);
    const std::vector<Vec2>& UVs() const { return m_uvs; }
    void SetUVs(std::vector<Vec2> uvs);
    const std::vector<Color32>& Colors() const { return m_colors; }
    void SetColors(std::vector<Color32> colors);
    const std::vector<BoneWeight>& BoneWeights() const { return m_boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> weights);

    std::size_t SubMeshCount() const { return m_subMeshes.size(); }
    void SetSubMeshCount(std::size_t count);
    const std::vector<std::uint32_t>& Indices(std::size_t subMesh) const;
    /// Triangles of one sub-mesh, clockwise front faces. Throws std::out_of_range for an index past the vertices.
    void SetIndices(std::vector<std::uint32_t> indices, std::size_t subMesh);
    /// Every sub-mesh's indices, in order.
    std::size_t IndexCount() const;

    /// Inverse bind matrices, one per bone, mesh space to bone space.
    const std::vector<Mat4>& BindPoses() const { return m_bindPoses; }
    void SetBindPoses(std::vector<Mat4> poses) { m_bindPoses = std::move(poses); }
    const std::vector<std::string>& BoneNames() const { return m_boneNames; }
    void SetBoneNames(std::vector<std::string> names) { m_boneNames = std::move(names); }

    /// Area-weighted vertex normals from the triangles of every sub-mesh.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_bounds; }
    void SetBounds(const Bounds& b) { m_bounds = b; }

    void Clear();
    /// Hints that the vertices change often (skinning, trails).
    void MarkDynamic() { m_bDynamic = true; }

    /// Draws one sub-mesh with the program that is current; uploads first when the data changed.
    void DrawSubMesh(std::size_t subMesh);

private:
    bool Upload();
    void ReleaseGpu();

    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<Vec2> m_uvs;
    std::vector<Color32> m_colors;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<std::vector<std::uint32_t>> m_subMeshes;
    std::vector<Mat4> m_bindPoses;
    std::vector<std::string> m_boneNames;
    Bounds m_bounds;

    GpuName m_vao;
    GpuName m_vertexBuffer;
    GpuName m_indexBuffer;
    std::vector<std::size_t> m_subMeshOffsets;  // first index of each sub-mesh in the index buffer
    bool m_bVerticesDirty = true;
    bool m_bIndicesDirty = true;
    bool m_bDynamic = false;
    bool m_bInvalid = false;  // data that cannot be drawn; logged once
};

}  // namespace Korvane::Engine
