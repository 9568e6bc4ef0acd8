/*
 * Turns the live particles of one system into a single dynamic mesh of quads that face the camera.
 * PrepareDraw does the work: it reads the owner's particles, grows the buffers when needed, writes
 * corners, UVs, colours and bounds, and uploads them. DrawBounds and Draw use what the last
 * PrepareDraw left behind, so it has to run first for each camera, because the corners depend on
 * that camera's view. Activity, layer, sorting order and material come from the owner on each
 * call.
 */
#include "engine/particles/particle_system_renderer.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"

namespace Korvane::Engine {
namespace {

constexpr int TRANSPARENT_QUEUE = 3000;

/// The material of effects that name none: additive, white.
Material& DefaultMaterial() {
    // The lambda runs once, on the first call, so the shader is looked up when a default is first
    // needed and not at program start.
    static Material* material = [] {
        auto owned = std::make_unique<Material>(Shader::Find("Particles/Additive"));
        Material* raw = owned.release();  // lives for the whole run, like the built-in shaders
        return raw;
    }();
    return *material;
}

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer(ParticleSystem& owner)
    : m_owner(owner), m_mesh(std::make_unique<Mesh>()) {
    m_mesh->MarkDynamic();
}

// Defined here because the header only forward-declares Mesh, and unique_ptr needs the full type
// to delete it.
ParticleSystemRenderer::~ParticleSystemRenderer() = default;

bool ParticleSystemRenderer::IsDrawn() const { return m_owner.IsActiveAndEnabled() && m_owner.ParticleCount() > 0; }

int ParticleSystemRenderer::DrawLayer() const { return m_owner.GetGameObject().Layer(); }

Material& ParticleSystemRenderer::DrawMaterial() const {
    Material* material = m_owner.Material();
    return material ? *material : DefaultMaterial();
}

void ParticleSystemRenderer::PrepareDraw(const DrawContext& ctx) {
    const auto particles = m_owner.Particles();
    const bool local = m_owner.Main().m_simulationSpace == ParticleSimulationSpace::Local;
    const Mat4& toWorld = m_owner.GetTransform().LocalToWorld();

    // Grow to the largest count seen; quads past the live ones collapse to a point.
    if (particles.size() > m_nCapacity) {
        // Doubling keeps regrowth rare: 10 particles on an empty renderer give a capacity of 10,
        // and an 11th raises it to 20.
        m_nCapacity = std::max<std::size_t>(particles.size(), m_nCapacity * 2);
        m_positions.assign(m_nCapacity * 4, Vec3{0, 0, 0});
        m_uvs.assign(m_nCapacity * 4, Vec2{0, 0});
        m_colors.assign(m_nCapacity * 4, Color32{});
        std::vector<std::uint32_t> indices;
        indices.reserve(m_nCapacity * 6);
        for (std::uint32_t q = 0; q < m_nCapacity; ++q) {
            const std::uint32_t b = q * 4;
            // Clockwise as seen from the camera: bottom left, top left, top right, bottom right.
            for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
        }
        m_mesh->SetVertices(m_positions);
        m_mesh->SetUVs(m_uvs);
        m_mesh->SetColors(m_colors);
        m_mesh->SetSubMeshCount(1);
        // The index pattern depends on the capacity alone, so it is uploaded only on growth; other
        // frames change vertex data only.
        m_mesh->SetIndices(std::move(indices), 0);
    }

    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space.
    const Vec3 right = glm::normalize(Vec3(glm::inverse(ctx.m_view)[0]));
    const Vec3 up = glm::normalize(Vec3(glm::inverse(ctx.m_view)[1]));
    m_nQuads = particles.size();
    bool first = true;
    // Runs to the capacity, not the live count, so quads left from a fuller frame are overwritten.
    for (std::size_t i = 0; i < m_nCapacity; ++i) {
        Vec3* quad = &m_positions[i * 4];
        if (i >= particles.size()) {
            std::fill(quad, quad + 4, m_positions[0]);
            continue;
        }
        const Particle& p = particles[i];
        const Vec3 centre = local ? Vec3(toWorld * Vec4(p.m_v3Position, 1.0f)) : p.m_v3Position;
        const float half = p.m_fSize * 0.5f;
        const float angle = p.m_fRotation * Math::DEG_TO_RAD;
        // Turns the quad in the camera plane. At 90 degrees r becomes up * half and u becomes
        // -right * half, so the corner that was bottom left lands bottom right.
        const Vec3 r = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const Vec3 u = (up * std::cos(angle) - right * std::sin(angle)) * half;
        quad[0] = centre - r - u;
        quad[1] = centre - r + u;
        quad[2] = centre + r + u;
        quad[3] = centre + r - u;
        const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const Color32 c = Color32::From(p.m_color);
        for (int k = 0; k < 4; ++k) {
            m_uvs[i * 4 + k] = uv[k];
            m_colors[i * 4 + k] = c;
        }
        const Bounds b{centre, Vec3{half, half, half}};
        // The first particle replaces the previous box; encapsulating from the start would keep
        // growing the old one.
        if (first)
            m_bounds = b;
        else
            m_bounds.Encapsulate(b);
        first = false;
    }
    m_mesh->UpdateVertices(m_positions);
    m_mesh->UpdateUVs(m_uvs);
    m_mesh->UpdateColors(m_colors);
}

std::optional<Bounds> ParticleSystemRenderer::DrawBounds() const {
    if (m_nQuads == 0) return std::nullopt;
    return m_bounds;
}

int ParticleSystemRenderer::PartQueue(int) const {
    const int queue = DrawMaterial().RenderQueue();
    // A negative queue means the material sets none.
    return queue >= 0 ? queue : TRANSPARENT_QUEUE;
}

int ParticleSystemRenderer::SortingOrder() const { return m_owner.SortingOrder(); }

void ParticleSystemRenderer::Draw(const DrawContext& ctx, int) {
    if (m_nQuads == 0) return;
    // The corners are already in world space, so any other model matrix would move them a second
    // time.
    static const Mat4 identity{1.0f};
    ctx.DrawMesh(*m_mesh, 0, DrawMaterial(), identity);
}

}  // namespace Korvane::Engine
