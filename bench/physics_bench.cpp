// Ray casts over a field of terrain chunks: 9 x 9 mesh colliders, each a 16 x 16 quad top surface with a few
// block walls standing on it, as the world builds them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

constexpr int CHUNK_CELLS = 16;
constexpr int CHUNKS_PER_SIDE = 9;

void AddQuad(CollisionMesh& mesh, const Vec3& corner, const Vec3& u, const Vec3& v) {
    const auto base = std::uint32_t(mesh.m_positions.size());
    mesh.m_positions.insert(mesh.m_positions.end(), {corner, corner + v, corner + u + v, corner + u});
    mesh.m_indices.insert(mesh.m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

CollisionMesh ChunkMesh() {
    CollisionMesh mesh;
    for (int z = 0; z < CHUNK_CELLS; ++z)
        for (int x = 0; x < CHUNK_CELLS; ++x) AddQuad(mesh, {float(x), 0, float(z)}, {1, 0, 0}, {0, 0, 1});
    // A wall of unit blocks two high along one row, with their sides and tops.
    for (int x = 2; x < CHUNK_CELLS - 2; ++x)
        for (int y = 0; y < 2; ++y) {
            const Vec3 p{float(x), float(y), 8};
            AddQuad(mesh, p, {0, 1, 0}, {1, 0, 0});
            AddQuad(mesh, p + Vec3(0, 0, 1), {1, 0, 0}, {0, 1, 0});
            if (y == 1) AddQuad(mesh, p + Vec3(0, 1, 0), {1, 0, 0}, {0, 0, 1});
        }
    return mesh;
}

class ChunkField {
public:
    ChunkField() {
        const auto mesh = std::make_shared<const CollisionMesh>(ChunkMesh());
        for (int cz = 0; cz < CHUNKS_PER_SIDE; ++cz)
            for (int cx = 0; cx < CHUNKS_PER_SIDE; ++cx) {
                GameObject& chunk = GameObject::Create("chunk");
                chunk.GetTransform().SetPosition({float(cx * CHUNK_CELLS), 0, float(cz * CHUNK_CELLS)});
                chunk.AddComponent<MeshCollider>().SetMesh(mesh);
            }
        m_runtime.RunFrame();
    }

private:
    Runtime m_runtime;
};

void BM_RaycastDownOntoChunks(benchmark::State& state) {
    ChunkField field;
    const float span = float(CHUNK_CELLS * CHUNKS_PER_SIDE);
    int i = 0;
    for (auto _ : state) {
        const float t = float(i++ % 997) / 997.0f;
        auto hit = Physics::Raycast({t * span, 20, (1 - t) * span}, {0, -1, 0}, 40);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastDownOntoChunks);

void BM_RaycastAcrossChunks(benchmark::State& state) {
    ChunkField field;
    const float span = float(CHUNK_CELLS * CHUNKS_PER_SIDE);
    int i = 0;
    for (auto _ : state) {
        const float t = float(i++ % 997) / 997.0f;
        // A shot skimming the ground through many chunks and walls, unbounded.
        auto hit = Physics::Raycast({0.5f, 1.5f, t * span}, {1, -0.01f, 0.1f});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastAcrossChunks);

}  // namespace
}  // namespace Korvane::Engine
