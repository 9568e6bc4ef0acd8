#include "world/terrain/collision_merge.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <vector>

namespace Korvane::Qev::Logic::Terrain {
namespace {

using Engine::Vec3;

/// One plane of quads facing one way: the axis it is normal to, the side it faces and its place on that axis
/// (in half blocks).
struct PlaneKey {
    int axis = 0;
    int sign = 0;
    int coord = 0;
    auto operator<=>(const PlaneKey&) const = default;
};

/// A rectangle on a plane, in half blocks along the plane's two axes.
struct Rect {
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    auto operator<=>(const Rect&) const = default;
};

/// Planes wider than this many half-block cells are not rasterised; their rectangles pass through.
constexpr long long kMaxGridCells = 1 << 22;

int UAxis(int axis) { return axis == 0 ? 2 : 0; }
int VAxis(int axis) { return axis == 1 ? 2 : 1; }

/// The value in half blocks, when it lies exactly on the half-block grid.
bool ToHalf(float value, int& out) {
    const float doubled = value * 2;
    if (!std::isfinite(doubled) || std::abs(doubled) > 1e6f || std::round(doubled) != doubled) return false;
    out = static_cast<int>(doubled);
    return true;
}

Vec3 PointOf(const PlaneKey& key, int u, int v) {
    Vec3 p(0);
    p[key.axis] = float(key.coord) * 0.5f;
    p[UAxis(key.axis)] = float(u) * 0.5f;
    p[VAxis(key.axis)] = float(v) * 0.5f;
    return p;
}

/// Appends the rectangle as two triangles wound to face the plane's side.
void EmitRect(const PlaneKey& key, const Rect& r, Engine::CollisionMesh& out) {
    const Vec3 p00 = PointOf(key, r.u0, r.v0), p10 = PointOf(key, r.u1, r.v0), p11 = PointOf(key, r.u1, r.v1),
               p01 = PointOf(key, r.u0, r.v1);
    const auto first = static_cast<std::uint32_t>(out.m_positions.size());
    out.m_positions.insert(out.m_positions.end(), {p00, p10, p11, p01});
    const bool forward = glm::cross(p10 - p00, p11 - p00)[key.axis] * float(key.sign) > 0;
    if (forward)
        out.m_indices.insert(out.m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    else
        out.m_indices.insert(out.m_indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

/// Covers the union of the rectangles with as few rectangles as a row-first greedy sweep finds.
void MergePlane(const PlaneKey& key, const std::vector<Rect>& rects, std::vector<std::uint8_t>& grid,
                Engine::CollisionMesh& out) {
    Rect box = rects.front();
    for (const Rect& r : rects)
        box = {std::min(box.u0, r.u0), std::min(box.v0, r.v0), std::max(box.u1, r.u1), std::max(box.v1, r.v1)};
    const int w = box.u1 - box.u0, h = box.v1 - box.v0;
    if (static_cast<long long>(w) * h > kMaxGridCells) {
        for (const Rect& r : rects) EmitRect(key, r, out);
        return;
    }
    grid.assign(std::size_t(w) * std::size_t(h), 0);  // 1 covered, 2 taken
    auto at = [&](int u, int v) -> std::uint8_t& {
        return grid[std::size_t(v - box.v0) * std::size_t(w) + (u - box.u0)];
    };
    for (const Rect& r : rects)
        for (int v = r.v0; v < r.v1; ++v)
            for (int u = r.u0; u < r.u1; ++u) at(u, v) = 1;
    for (int v = box.v0; v < box.v1; ++v)
        for (int u = box.u0; u < box.u1; ++u) {
            if (at(u, v) != 1) continue;
            int u1 = u + 1;
            while (u1 < box.u1 && at(u1, v) == 1) ++u1;
            int v1 = v + 1;
            for (bool grows = true; grows && v1 < box.v1;) {
                for (int x = u; x < u1 && grows; ++x) grows = at(x, v1) == 1;
                if (grows) ++v1;
            }
            for (int y = v; y < v1; ++y)
                for (int x = u; x < u1; ++x) at(x, y) = 2;
            EmitRect(key, {u, v, u1, v1}, out);
        }
}

/// Whether the triangle is half of a grid-aligned quad: its plane and facing, the quad, and the quad's corner
/// (0 to 3 around it) the triangle leaves out. Two halves that leave out opposite corners make the whole quad.
bool ClassifyHalf(const Vec3& a, const Vec3& b, const Vec3& c, PlaneKey& key, Rect& r, int& missing) {
    const Vec3 n = glm::cross(b - a, c - a);
    int axis = -1;
    for (int k = 0; k < 3; ++k)
        if (n[k] != 0) axis = axis == -1 ? k : 3;
    if (axis < 0 || axis > 2) return false;
    key = {axis, n[axis] > 0 ? 1 : -1, 0};
    if (!ToHalf(a[axis], key.coord)) return false;
    int uv[3][2];
    for (int k = 0; k < 3; ++k) {
        const Vec3& p = k == 0 ? a : k == 1 ? b : c;
        if (!ToHalf(p[UAxis(axis)], uv[k][0]) || !ToHalf(p[VAxis(axis)], uv[k][1])) return false;
    }
    r = {uv[0][0], uv[0][1], uv[0][0], uv[0][1]};
    for (const auto& p : uv)
        r = {std::min(r.u0, p[0]), std::min(r.v0, p[1]), std::max(r.u1, p[0]), std::max(r.v1, p[1])};
    if (r.u0 == r.u1 || r.v0 == r.v1) return false;
    int corners = 0;
    for (const auto& p : uv) {
        const bool hiU = p[0] == r.u1, hiV = p[1] == r.v1;
        if ((!hiU && p[0] != r.u0) || (!hiV && p[1] != r.v0)) return false;
        corners |= 1 << (hiV ? (hiU ? 2 : 3) : (hiU ? 1 : 0));
    }
    if (std::popcount(unsigned(corners)) != 3) return false;
    missing = std::countr_zero(unsigned(~corners & 0xF));
    return true;
}

}  // namespace

Engine::CollisionMesh MergeCoplanarQuads(const Engine::Mesh& mesh) {
    const auto& verts = mesh.Vertices();
    std::vector<std::array<std::uint32_t, 3>> triangles;
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& indices = mesh.Indices(s);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            if (indices[i] < verts.size() && indices[i + 1] < verts.size() && indices[i + 2] < verts.size())
                triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    }

    struct PlaneRect {
        PlaneKey key;
        Rect rect;
        auto operator<=>(const PlaneRect&) const = default;
    };
    std::vector<PlaneRect> quads;
    quads.reserve(triangles.size() / 2);
    std::vector<bool> merged(triangles.size(), false);
    // Chunk meshes write a quad's two halves one after the other, so most pair up at once.
    for (std::size_t t = 0; t + 1 < triangles.size(); ++t) {
        PlaneKey k1, k2;
        Rect r1, r2;
        int m1 = 0, m2 = 0;
        const auto& x = triangles[t];
        const auto& y = triangles[t + 1];
        if (!ClassifyHalf(verts[x[0]], verts[x[1]], verts[x[2]], k1, r1, m1) ||
            !ClassifyHalf(verts[y[0]], verts[y[1]], verts[y[2]], k2, r2, m2) || k1 != k2 || r1 != r2 || (m1 ^ m2) != 2)
            continue;
        merged[t] = merged[t + 1] = true;
        quads.push_back({k1, r1});
        ++t;
    }

    // The other halves, by plane and rectangle, each with the corner it leaves out.
    struct Half {
        PlaneKey key;
        Rect rect;
        int missing;
        std::size_t triangle;
        auto operator<=>(const Half&) const = default;
    };
    std::vector<Half> halves;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        Half h{{}, {}, 0, t};
        if (!merged[t] && ClassifyHalf(verts[triangles[t][0]], verts[triangles[t][1]], verts[triangles[t][2]], h.key,
                                       h.rect, h.missing))
            halves.push_back(h);
    }
    std::sort(halves.begin(), halves.end());

    // Pair, within each rectangle, the halves that leave out opposite corners: 0 with 2, 1 with 3. The sort
    // puts a rectangle's halves together, ordered by the corner they leave out.
    for (std::size_t i = 0; i < halves.size();) {
        // [from[k], from[k + 1]) are the halves that leave out corner k.
        std::array<std::size_t, 5> from{};
        std::size_t j = i;
        while (j < halves.size() && halves[j].key == halves[i].key && halves[j].rect == halves[i].rect) ++j;
        for (int k = 0, at = int(i); k < 5; ++k) {
            while (k < 4 && at < int(j) && halves[std::size_t(at)].missing < k) ++at;
            from[std::size_t(k)] = k < 4 ? std::size_t(at) : j;
        }
        bool any = false;
        for (const auto& [first, second] : {std::pair{0u, 2u}, std::pair{1u, 3u}}) {
            const std::size_t a = from[first], b = from[second];
            const std::size_t pairs = std::min(from[first + 1] - a, from[second + 1] - b);
            for (std::size_t p = 0; p < pairs; ++p)
                merged[halves[a + p].triangle] = merged[halves[b + p].triangle] = true;
            any = any || pairs > 0;
        }
        if (any) quads.push_back({halves[i].key, halves[i].rect});
        i = j;
    }

    Engine::CollisionMesh out;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        if (merged[t]) continue;
        const auto first = static_cast<std::uint32_t>(out.m_positions.size());
        for (const std::uint32_t i : triangles[t]) out.m_positions.push_back(verts[i]);
        out.m_indices.insert(out.m_indices.end(), {first, first + 1, first + 2});
    }
    std::sort(quads.begin(), quads.end());
    std::vector<Rect> rects;
    std::vector<std::uint8_t> grid;
    for (std::size_t i = 0; i < quads.size();) {
        rects.clear();
        std::size_t j = i;
        while (j < quads.size() && quads[j].key == quads[i].key) rects.push_back(quads[j++].rect);
        MergePlane(quads[i].key, rects, grid, out);
        i = j;
    }
    return out;
}

}  // namespace Korvane::Qev::Logic::Terrain
