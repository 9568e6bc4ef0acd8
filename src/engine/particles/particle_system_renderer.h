// Draws one particle system's live particles as camera-facing quads. Each ParticleSystem owns one; it rebuilds
// its quads for every camera that sees the effect's layer, in the effect's material (an additive default when
// the effect names none).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace Korvane::Engine {

class ParticleSystem;
class Mesh;

class ParticleSystemRenderer final : public Drawable {
public:
    explicit ParticleSystemRenderer(ParticleSystem& owner);
    ~ParticleSystemRenderer() override;

    bool IsDrawn() const override;
    int DrawLayer() const override;
    void PrepareDraw(const DrawContext& ctx) override;
    std::optional<Bounds> DrawBounds() const override;
    int PartQueue(int part) const override;
    int SortingOrder() const override;
    void Draw(const DrawContext& ctx, int part) override;

    /// Quads written by the last PrepareDraw.
    std::size_t QuadCount() const { return m_nQuads; }

private:
    Material& DrawMaterial() const;

    ParticleSystem& m_owner;
    std::unique_ptr<Mesh> m_mesh;
    // Kept between frames so that steady drawing does not allocate.
    std::vector<Vec3> m_positions;
    std::vector<Vec2> m_uvs;
    std::vector<Color32> m_colors;
    std::size_t m_nCapacity = 0;
    std::size_t m_nQuads = 0;
    Bounds m_bounds;
};

}  // namespace Korvane::Engine
