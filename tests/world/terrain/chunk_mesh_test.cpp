#include "world/terrain/chunk_mesh.h"
#include <gtest/gtest.h>

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::ChunkMesh;
using Logic::Terrain::MeshInfo;

/// One quad per material index, each on its own plane.
MeshInfo Quads(std::initializer_list<Common::MaterialIndex> materials) {
    MeshInfo info;
    for (const auto m : materials) {
        auto& tris = info.TrisOf(m);
        const auto first = static_cast<std::int32_t>(info.Verts.size());
        for (const std::int32_t i : {1, 0, 2, 3, 2, 0}) tris.push_back(first + i);
        const float y = float(info.Verts.size() / 4);
        info.Verts.insert(info.Verts.end(), {{0, y, 0}, {0, y, 1}, {1, y, 1}, {1, y, 0}});
        info.Uvs.insert(info.Uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    }
    return info;
}

TEST(ChunkMeshBuild, BuildsOneSubMeshPerMaterialAndSharesMissingOnes) {
    Engine::Runtime runtime;
    auto& object = Engine::GameObject::Create("mesh_0_c-True_t-False_i-False");
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto& collider = object.AddComponent<Engine::MeshCollider>();
    auto& mesh = object.AddComponent<ChunkMesh>();
    mesh.SetParts(&renderer, &filter, &collider);
    const std::vector<std::string> names{"blk_missing_a", "blk_missing_b"};

    // Neither material can be loaded here, so both resolve to none: one sub-mesh holds both faces.
    auto build = mesh.CreateChunkMesh(Quads({0, 1}), &names);
    while (build.Step()) runtime.RunFrame();
    ASSERT_NE(mesh.VisualMesh(), nullptr);
    EXPECT_EQ(filter.GetMesh(), mesh.VisualMesh());
    EXPECT_EQ(mesh.VisualMesh()->VertexCount(), 8u);
    ASSERT_EQ(mesh.VisualMesh()->SubMeshCount(), 1u);
    EXPECT_EQ(mesh.VisualMesh()->Indices(0).size(), 12u);
    EXPECT_EQ(renderer.SharedMaterials().size(), 1u);
    // Every build tints the renderer with the same colour.
    const Engine::Vec4* tint = renderer.Overrides().FindVector("_Color");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(*tint, Engine::Vec4(1, 1, 1, 0.7f));
    // The second name was never applied: its load is given back and it leaves the table.
    ASSERT_EQ(mesh.MeshMaterials().size(), 1u);
    EXPECT_EQ(mesh.MeshMaterials()[0].first, "blk_missing_a");

    // A rebuild with the same triangles leaves the collision shape alone; other triangles replace it.
    const auto revision = collider.ShapeRevision();
    auto same = mesh.CreateChunkMesh(Quads({0, 1}), &names);
    while (same.Step()) runtime.RunFrame();
    EXPECT_EQ(collider.ShapeRevision(), revision);
    auto other = mesh.CreateChunkMesh(Quads({0}), &names);
    while (other.Step()) runtime.RunFrame();
    EXPECT_NE(collider.ShapeRevision(), revision);
    EXPECT_EQ(collider.Mesh()->m_indices.size(), 6u);

    // Hiding keeps the collider; tearing down drops the mesh and the materials.
    mesh.SetChunkMeshActive(false);
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_TRUE(collider.Enabled());
    mesh.DestroyChunkMesh();
    EXPECT_EQ(mesh.VisualMesh(), nullptr);
    EXPECT_TRUE(mesh.MeshMaterials().empty());
    Common::DebugEx::Clear();
}

TEST(ChunkMeshBuild, SeeThroughCopiesPickTheirShaderByName) {
    EXPECT_EQ(ChunkMesh::PreviewShaderName("Korvane/Block/Diffuse"), "Korvane/Transparent/Diffuse_100");
    EXPECT_EQ(ChunkMesh::PreviewShaderName("Korvane/Block/Cutout"), "Korvane/Block/Cutout_100");
}

TEST(ChunkMeshBuild, AnEmptyBuildHasNoSubMeshes) {
    Engine::Runtime runtime;
    auto& object = Engine::GameObject::Create("mesh");
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto& mesh = object.AddComponent<ChunkMesh>();
    mesh.SetParts(&renderer, &filter, nullptr);
    const std::vector<std::string> names;
    auto build = mesh.CreateChunkMesh(MeshInfo{}, &names);
    while (build.Step()) runtime.RunFrame();
    EXPECT_EQ(mesh.VisualMesh()->SubMeshCount(), 0u);
    EXPECT_TRUE(renderer.SharedMaterials().empty());
    Common::DebugEx::Clear();
}

}  // namespace
}  // namespace Korvane::Qev::Tests
