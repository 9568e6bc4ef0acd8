// A headless window shared by the drawing tests, a fresh runtime per test, and small mesh builders.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine::Testing {

// Side of the square window in pixels. Tests derive their probe positions from it, so a new value
// moves those along, but fixed offsets such as CENTRE + 12 stay as they are.
inline constexpr int SIZE = 64;
// The byte form of the default background of MakeCamera; the two have to change together.
inline constexpr Color32 BLUE_BACKGROUND{0, 0, 255, 255};

/// A cube of side 1 around the origin, outward normals, clockwise front faces.
inline std::unique_ptr<Mesh> MakeCube() {
    auto mesh = std::make_unique<Mesh>();
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Picks an axis that is not parallel to the normal, since the cross product below would
        // otherwise be zero.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        Vec3 corners[4] = {n - u - v, n - u + v, n + u + v, n + u - v};
        // Orders the corners so that the cross product of the first two edges points along the
        // normal. For n = (0, 0, -1), u is (0, 1, 0) and v is (1, 0, 0); the edges (2, 0, 0) and
        // (2, 2, 0) give (0, 0, 4), whose dot product with n is -4, so corners 1 and 3 swap.
        if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0)
            std::swap(corners[1], corners[3]);
        // Faces share no vertices, 24 in all, so the recalculated normals stay flat instead of
        // being averaged across the edges.
        const auto base = std::uint32_t(vertices.size());
        // The corners were built at distance 1 from the centre planes; halving them gives side 1.
        for (const Vec3& c : corners) vertices.push_back(c * 0.5f);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetIndices(std::move(indices), 0);
    mesh->RecalculateNormals();
    return mesh;
}

/// A square of side 2 in the xy plane facing -z (towards a camera looking along +z), uvs over 0..1.
inline std::unique_ptr<Mesh> MakeQuad() {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetIndices({0, 1, 2, 0, 2, 3}, 0);
    mesh->RecalculateNormals();
    return mesh;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        s_window = Window::Create({.m_nWidth = SIZE, .m_nHeight = SIZE, .m_bHeadless = true}, error);
        // A failure is only remembered here. SetUp then skips the tests with this message, so a
        // machine without a GL context reports skips and not failures.
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        // The settings are global, so fog or ambient light from an earlier test would otherwise
        // carry over.
        RenderSettings::Reset();
        m_runtime = std::make_unique<Runtime>();
    }
    void TearDown() override {
        // The runtime goes first, so that GL errors raised while it releases its objects are
        // caught by the check below. TearDown also runs after a skip, when there is no window to
        // ask.
        m_runtime.reset();
        if (s_window) {
            EXPECT_EQ(Window::TakeGlError(), 0u) << "a GL call failed during the test";
        }
    }

    /// A camera at z = -5 looking along +z, clearing to background.
    Camera& MakeCamera(const Color& background = {0, 0, 1, 1}, const std::string& name = "camera") {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition({0, 0, -5});
        auto& camera = go.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(background);
        return camera;
    }
    /// An object drawing mesh with material at position.
    MeshRenderer& MakeObject(Mesh& mesh, Material* material, const Vec3& position = {0, 0, 0},
                             const std::string& name = "object") {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        // The object is given addresses; the caller keeps ownership of mesh and material.
        go.AddComponent<MeshFilter>().SetMesh(&mesh);
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    PixelImage Draw() {
        // The result is unused: the call reaches for the render system before the frame runs.
        Renderers();
        // The frame is run before drawing, so component updates are in effect when the pixels are
        // read.
        m_runtime->RunFrame();
        m_runtime->Draw();
        return s_window->ReadPixels();
    }
    RenderSystem& Renderers() { return m_runtime->System<RenderSystem>(); }

    static Color32 At(const PixelImage& image, int x, int y) {
        // Reads four bytes in the order red, green, blue, alpha, with no range check of its own on
        // x and y.
        const std::uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    inline static std::unique_ptr<Window> s_window;
    inline static std::string s_strError;
    std::unique_ptr<Runtime> m_runtime;
};

/// Each channel within tolerance of the expected byte.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    // Alpha takes no part in the comparison. The differences are signed, so 0 against 255 gives
    // -255 and fails as it should.
    const int d[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
                   << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace Korvane::Engine::Testing
