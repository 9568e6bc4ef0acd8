// Mesh data as the packer builds it (box models, primitives) and its writer for the packed .mesh format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Qev::Pack {

struct MeshBone {
    std::string m_strName;
    Engine::Mat4 m_inverseBindPose{1.0f};
};

struct MeshData {
    std::vector<Engine::Vec3> m_positions;
    std::vector<Engine::Vec3> m_normals;  // empty, or one per vertex
    std::vector<Engine::Vec2> m_uvs;      // empty, or one per vertex; origin bottom left
    std::vector<std::array<std::uint8_t, 4>> m_colors;
    std::vector<std::array<std::uint16_t, 4>> m_boneIndices;  // empty, or one per vertex with m_boneWeights
    std::vector<std::array<float, 4>> m_boneWeights;
    std::vector<std::vector<std::uint32_t>> m_subMeshes;  // triangle indices, clockwise front faces
    std::vector<MeshBone> m_bones;

    /// Adds a triangle to a sub-mesh, ordered so that its front faces outward along normal.
    void AddTriangle(std::size_t subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                     const Engine::Vec3& outward);
};

/// The .mesh bytes; throws std::invalid_argument when the per-vertex lists disagree in length.
std::vector<std::uint8_t> WriteMesh(const MeshData& mesh);

}  // namespace Korvane::Qev::Pack
