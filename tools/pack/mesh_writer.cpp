/*
 * Checks a finished mesh and writes it as a binary record: a header with counts and an attribute
 * mask, then the vertex lists one after another, the sub-meshes' indices and the bones.
 * AddTriangle is used earlier, while a mesh is being built, and needs the triangle's positions to
 * be in place already.
 */
#include "mesh_writer.h"

#include <stdexcept>

#include "byte_writer.h"

namespace Korvane::Qev::Pack {
namespace {

enum MeshAttribute : std::uint32_t { NORMALS = 1u << 0, UVS = 1u << 1, COLORS = 1u << 2, SKIN = 1u << 3 };
constexpr std::uint32_t MESH_VERSION = 1;

// An empty list passes, because it means the mesh does not have that attribute.
void CheckCount(std::size_t count, std::size_t vertices, const char* what) {
    if (count != 0 && count != vertices) throw std::invalid_argument(std::string("mesh has a wrong number of ") + what);
}

}  // namespace

void MeshData::AddTriangle(std::size_t subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           const Engine::Vec3& outward) {
    if (m_subMeshes.size() <= subMesh) m_subMeshes.resize(subMesh + 1);
    // In this left-handed space a clockwise front face has cross(b - a, c - a) along its outward normal.
    const Engine::Vec3 n = glm::cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
    auto& indices = m_subMeshes[subMesh];
    // For (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with an outward of (0,0,-1) the
    // dot product is -1, so the triangle is stored as a, c, b. A triangle without area gives 0 and
    // keeps its order.
    if (glm::dot(n, outward) >= 0)
        indices.insert(indices.end(), {a, b, c});
    else
        indices.insert(indices.end(), {a, c, b});
}

std::vector<std::uint8_t> WriteMesh(const MeshData& mesh) {
    const std::size_t n = mesh.m_positions.size();
    CheckCount(mesh.m_normals.size(), n, "normals");
    CheckCount(mesh.m_uvs.size(), n, "uvs");
    CheckCount(mesh.m_colors.size(), n, "colours");
    CheckCount(mesh.m_boneIndices.size(), n, "bone indices");
    if (mesh.m_boneIndices.size() != mesh.m_boneWeights.size())
        throw std::invalid_argument("mesh bone indices and weights differ in number");

    // The mask tells a reader which lists follow: normals, uvs and skin without colours make 1 + 2
    // + 8 = 11.
    std::uint32_t attributes = 0;
    if (!mesh.m_normals.empty()) attributes |= NORMALS;
    if (!mesh.m_uvs.empty()) attributes |= UVS;
    if (!mesh.m_colors.empty()) attributes |= COLORS;
    if (!mesh.m_boneIndices.empty()) attributes |= SKIN;

    ByteWriter w;
    w.PutChars("QMSH");
    w.Put(MESH_VERSION);
    w.Put(static_cast<std::uint32_t>(n));
    w.Put(attributes);
    w.Put(static_cast<std::uint32_t>(mesh.m_subMeshes.size()));
    for (const auto& p : mesh.m_positions) w.Put(p.x), w.Put(p.y), w.Put(p.z);
    for (const auto& v : mesh.m_normals) w.Put(v.x), w.Put(v.y), w.Put(v.z);
    for (const auto& uv : mesh.m_uvs) w.Put(uv.x), w.Put(uv.y);
    for (const auto& c : mesh.m_colors)
        for (auto b : c) w.Put(b);
    // Unlike the other lists, skin data alternates: a vertex's four indices, then its four
    // weights.
    for (std::size_t i = 0; i < mesh.m_boneIndices.size(); ++i) {
        for (auto b : mesh.m_boneIndices[i]) w.Put(b);
        for (auto f : mesh.m_boneWeights[i]) w.Put(f);
    }
    for (const auto& sub : mesh.m_subMeshes) {
        w.Put(static_cast<std::uint32_t>(sub.size()));
        for (auto index : sub) {
            // Checked during writing; the throw discards the bytes collected so far.
            if (index >= n) throw std::invalid_argument("mesh index out of range");
            w.Put(index);
        }
    }
    w.Put(static_cast<std::uint32_t>(mesh.m_bones.size()));
    for (const auto& bone : mesh.m_bones) {
        w.PutShortString(bone.m_strName);
        const float* m = &bone.m_inverseBindPose[0][0];  // GLM stores columns contiguously
        for (int i = 0; i < 16; ++i) w.Put(m[i]);
    }
    return std::move(w.Bytes());
}

}  // namespace Korvane::Qev::Pack
