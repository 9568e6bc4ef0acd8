// Immediate-mode drawing for outlines and debug shapes, mostly inside post-render hooks. Vertices between Begin
// and End are batched and drawn at End with the program of the last Material::SetPass, through the current
// projection and model-view matrices. In a post-render hook these start as the camera's projection and view,
// so vertices are in world space.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace Korvane::Engine {

enum class GLMode : std::uint8_t { Lines, Triangles, Quads };

class GL {
public:
    static void PushMatrix();
    static void PopMatrix();
    static void LoadProjectionMatrix(const Mat4& projection);
    static void LoadIdentity();
    /// Projection from 0..1 on both axes, for screen-space overlays.
    static void LoadOrtho();
    static void MultMatrix(const Mat4& m);
    static const Mat4& ProjectionMatrix();
    static const Mat4& ModelViewMatrix();

    static void Begin(GLMode mode);
    static void Color(const Korvane::Engine::Color& c);
    static void TexCoord(const Vec2& uv);
    static void Vertex(const Vec3& v);
    static void Vertex3(float x, float y, float z) { Vertex({x, y, z}); }
    /// Draws what was given since Begin.
    static void End();

    /// Sets the matrices for a camera's hook; the render system calls it.
    static void SetCameraMatrices(const Mat4& projection, const Mat4& view);
};

}  // namespace Korvane::Engine
