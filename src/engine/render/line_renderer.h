// Camera-facing ribbons: LineRenderer through a list of points, TrailRenderer behind a moving object. Width and
// colour run from the start (first point, or the newest trail point) to the end. Without a material they draw
// with a blended vertex-colour material.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace Korvane::Engine {

/// Shared by both ribbons: the mesh rebuilt for each camera.
class RibbonRenderer : public Renderer {
public:
    float StartWidth() const { return m_fStartWidth; }
    void SetStartWidth(float w) { m_fStartWidth = w; }
    float EndWidth() const { return m_fEndWidth; }
    void SetEndWidth(float w) { m_fEndWidth = w; }
    Color StartColor() const { return m_startColor; }
    void SetStartColor(const Color& c) { m_startColor = c; }
    Color EndColor() const { return m_endColor; }
    void SetEndColor(const Color& c) { m_endColor = c; }

    Bounds WorldBounds() const override { return m_bounds; }
    void PrepareDraw(const DrawContext& ctx) override;
    int PartCount() const override { return 1; }
    int PartQueue(int part) const override;
    void Draw(const DrawContext& ctx, int part) override;

protected:
    RibbonRenderer();
    ~RibbonRenderer() override;
    /// The ribbon's points in world space, from start to end, with each one's place from 0 (start) to 1 (end).
    virtual void WorldPoints(std::vector<Vec3>& points, std::vector<float>& along) const = 0;

    template <class T>
    static void DescribeRibbonFields(FieldList<T>& f) {
        DescribeRendererFields(f);
        f.template Add<float>("m_fStartWidth", &T::m_fStartWidth)
            .template Add<float>("m_fEndWidth", &T::m_fEndWidth)
            .template Add<Color>("m_startColor", &T::m_startColor)
            .template Add<Color>("m_endColor", &T::m_endColor);
    }

    float m_fStartWidth = 0.1f;
    float m_fEndWidth = 0.1f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();

private:
    Material* DrawMaterial() const;

    std::unique_ptr<Mesh> m_ribbon;
    Bounds m_bounds;
    std::vector<Vec3> m_points;
    std::vector<float> m_along;
};

class LineRenderer : public RibbonRenderer {
public:
    std::size_t PositionCount() const { return m_positions.size(); }
    void SetPositionCount(std::size_t count) { m_positions.resize(count); }
    const std::vector<Vec3>& Positions() const { return m_positions; }
    void SetPositions(std::vector<Vec3> positions) { m_positions = std::move(positions); }
    void SetPosition(std::size_t index, const Vec3& p);
    /// Points are in world space, or else in this object's space.
    bool UseWorldSpace() const { return m_bUseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_bUseWorldSpace = world; }

    static void DescribeFields(FieldList<LineRenderer>& f);

protected:
    void WorldPoints(std::vector<Vec3>& points, std::vector<float>& along) const override;

private:
    std::vector<Vec3> m_positions;
    bool m_bUseWorldSpace = true;
};

class TrailRenderer : public RibbonRenderer {
public:
    /// Seconds a point stays.
    float GetTime() const { return m_fTime; }
    void SetTime(float seconds) { m_fTime = seconds; }
    /// A new point is left once the object has moved this far from the last.
    float MinVertexDistance() const { return m_fMinVertexDistance; }
    void SetMinVertexDistance(float d) { m_fMinVertexDistance = d; }
    bool Emitting() const { return m_bEmitting; }
    void SetEmitting(bool on) { m_bEmitting = on; }
    /// Drops every point.
    void Clear() { m_trail.clear(); }
    std::size_t PointCount() const { return m_trail.size(); }

    static void DescribeFields(FieldList<TrailRenderer>& f);

protected:
    void LateUpdate() override;
    void WorldPoints(std::vector<Vec3>& points, std::vector<float>& along) const override;

private:
    struct Point {
        Vec3 m_v3Position;
        double m_dTime;
    };
    std::vector<Point> m_trail;  // oldest first
    float m_fTime = 5;
    float m_fMinVertexDistance = 0.1f;
    bool m_bEmitting = true;
};

}  // namespace Korvane::Engine
