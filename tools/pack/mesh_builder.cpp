/*
 * Turns JSON descriptions into vertex and index lists, either one generated shape or a set of
 * boxes tied to bones. BuildBoxModel reads the bones first, because a box is then given the index
 * of the bone it names, and sends its boxes through AddBox, which lays out six faces with AddQuad.
 * BuildPrimitive uses the same two helpers for the cube and the quad, lays the plane's grid
 * itself, and makes spheres and capsules by turning a profile of rings around the y axis.
 * Triangles go in through MeshData::AddTriangle, which settles the winding from an outward
 * direction, so the order of corners here does not decide which side is the front.
 */
#include "mesh_builder.h"

#include <fmt/format.h>

#include <cmath>

#include "image_builder.h"

namespace Korvane::Qev::Pack {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// The two vectors must be perpendicular unit axes, because AddBox takes their cross product as the
// face's third axis. UnwrapRect switches on a face's index in FACES, so a change of order there
// has to be made in both places.
struct Face {
    Vec3 m_v3Normal;
    Vec3 m_v3Up;
};
// +x, -x, +y, -y, +z, -z. Sides have +y up. The top has -z up, so that in the unwrap its lower edge meets the
// front's upper edge; the bottom has +z up.
constexpr std::array<Face, 6> FACES{{{{1, 0, 0}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 1, 0}},
                                     {{0, 1, 0}, {0, 0, -1}},
                                     {{0, -1, 0}, {0, 0, 1}},
                                     {{0, 0, 1}, {0, 1, 0}},
                                     {{0, 0, -1}, {0, 1, 0}}}};

// With a unit axis this picks one component of the size, and the absolute value lets negative axes
// work too: size (2, 3, 4) along (0, 0, -1) gives 4.
float Along(const Vec3& size, const Vec3& axis) { return std::fabs(glm::dot(size, axis)); }

/// The unwrap's rectangle for a face, in pixels of the box's own size.
PixelRect UnwrapRect(std::size_t face, const Vec3& px, const Vec2& corner) {
    // A box of 8 x 12 x 4 pixels at corner (0, 0) puts +x at (0, 4), the front at (4, 4), -x at
    // (12, 4) and -z at (16, 4), with the top at (4, 0) and the bottom at (12, 0). The whole
    // unwrap takes 2 * (w + d) by d + h pixels, here 24 by 16.
    const float w = px.x, h = px.y, d = px.z;
    const float u = corner.x, v = corner.y;
    switch (face) {
        case 0:
            return {u, v + d, d, h};  // +x
        case 4:
            return {u + d, v + d, w, h};  // +z, the front
        case 1:
            return {u + d + w, v + d, d, h};  // -x
        case 5:
            return {u + 2 * d + w, v + d, w, h};  // -z
        case 2:
            return {u + d, v, w, d};  // top
        default:
            return {u + d + w, v, w, d};  // bottom
    }
}

// The corners run around the outline, starting at the one both triangles share. A quad gets four
// vertices of its own, so faces that meet at an edge keep separate normals and uvs. A null colour
// or an absent bone leaves that list untouched; WriteMesh rejects a list that covers just part of
// the vertices, so a caller that mixes both has to even the lists out.
void AddQuad(MeshData& mesh, const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, const Vec3& normal,
             const std::array<std::uint8_t, 4>* color, std::optional<std::uint16_t> bone) {
    const auto base = static_cast<std::uint32_t>(mesh.m_positions.size());
    for (std::size_t i = 0; i < 4; ++i) {
        mesh.m_positions.push_back(corners[i]);
        mesh.m_normals.push_back(normal);
        mesh.m_uvs.push_back(uvs[i]);
        if (color) mesh.m_colors.push_back(*color);
        if (bone) {
            // The vertex follows a single bone with full weight; the other three slots carry
            // weight 0, so their index 0 has no effect.
            mesh.m_boneIndices.push_back({*bone, 0, 0, 0});
            mesh.m_boneWeights.push_back({1, 0, 0, 0});
        }
    }
    mesh.AddTriangle(0, base, base + 1, base + 2, normal);
    mesh.AddTriangle(0, base, base + 2, base + 3, normal);
}

}  // namespace

void AddBox(MeshData& mesh, const Vec3& from, const Vec3& to, const BoxLook& look, const Vec3& pixelSize,
            std::optional<std::uint16_t> bone) {
    // Sorting the two corners lets a source give them in either order, and keeps the size from
    // going negative.
    const Vec3 lo = glm::min(from, to), hi = glm::max(from, to);
    const Vec3 mid = (lo + hi) * 0.5f, size = hi - lo;
    for (std::size_t f = 0; f < FACES.size(); ++f) {
        const Vec3 n = FACES[f].m_v3Normal, up = FACES[f].m_v3Up;
        // Seen from outside with `up` up, this is the face's rightward axis.
        const Vec3 right = glm::cross(n, up);
        const Vec3 centre = mid + n * (Along(size, n) * 0.5f);
        const Vec3 r = right * (Along(size, right) * 0.5f), u = up * (Along(size, up) * 0.5f);
        // Bottom left, bottom right, top right, top left as seen from outside; the uvs below
        // follow the same order.
        const std::array<Vec3, 4> corners{centre - r - u, centre + r - u, centre + r + u, centre - r + u};

        // A coloured box keeps this 1 x 1 rectangle over a 1 x 1 texture, so its uvs run from 0 to
        // 1 on each face.
        PixelRect rect{0, 0, 1, 1};
        Vec2 texture{1, 1};
        if (look.m_kind == BoxLook::Kind::Tile) {
            rect = {look.m_v2Corner.x, look.m_v2Corner.y, look.m_fTileSize, look.m_fTileSize};
            texture = look.m_v2TextureSize;
        } else if (look.m_kind == BoxLook::Kind::Unwrap) {
            rect = UnwrapRect(f, pixelSize, look.m_v2Corner);
            texture = look.m_v2TextureSize;
        }
        // Texture rows count from the top of the image; uv v counts from the bottom.
        const auto uv = [&](float x, float y) { return Vec2{x / texture.x, 1.0f - y / texture.y}; };
        const float x0 = rect.m_fX, x1 = rect.m_fX + rect.m_fWidth, y0 = rect.m_fY, y1 = rect.m_fY + rect.m_fHeight;
        // The bottom corners take y1, the lower edge in the image. For a rectangle at (4, 4) of 8
        // x 12 pixels in a 64 x 64 texture, u runs from 0.0625 to 0.1875 and v from 0.75 at the
        // bottom to 0.9375 at the top.
        const std::array<Vec2, 4> uvs{uv(x0, y1), uv(x1, y1), uv(x1, y0), uv(x0, y0)};
        // Once the mesh holds colours, a textured box must add its own as well, or the colour list
        // would fall behind the positions. Textured boxes that come before the first coloured one
        // get none here; BuildBoxModel fills those in.
        const bool colored = look.m_kind == BoxLook::Kind::Color || !mesh.m_colors.empty();
        AddQuad(mesh, corners, uvs, n, colored ? &look.m_color : nullptr, bone);
    }
}

namespace {

constexpr float TWO_PI = 2.0f * Engine::Math::PI;

/// Rings of a surface of revolution around +y: each ring a radius and height, joined into bands.
void AddLathe(MeshData& mesh, const std::vector<std::pair<float, float>>& rings, int segments, float totalHeight,
              float halfCylinder) {
    // Indices count from here, so the surface can be appended to a mesh that already has vertices.
    const auto ringStart = static_cast<std::uint32_t>(mesh.m_positions.size());
    const float bottom = rings.front().second;
    for (const auto& [radius, y] : rings) {
        // One vertex more than there are segments: the first and last lie at the same place, but
        // with u = 0 and u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = TWO_PI * float(s) / float(segments);
            const Vec3 p{radius * std::sin(a), y, radius * std::cos(a)};
            mesh.m_positions.push_back(p);
            // The first ring must be the lowest and totalHeight the full height of the profile, so
            // that v goes from 0 at the bottom to 1 at the top.
            mesh.m_uvs.push_back({float(s) / float(segments), (y - bottom) / totalHeight});
            mesh.m_normals.push_back({0, 0, 0});  // filled below
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < stride - 1; ++s) {
            // a and b lie on the lower ring, c and d right above them on the next one.
            const std::uint32_t a = ringStart + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            const Vec3 centre = (mesh.m_positions[a] + mesh.m_positions[d]) * 0.5f;
            // Measured from the nearest point of the central segment, like the final normals, so
            // it points outward on the caps as well as on the cylinder. The stored normals are
            // still zero at this stage and could not settle the winding.
            const Vec3 outward = centre - Vec3{0, std::clamp(centre.y, -halfCylinder, halfCylinder), 0};
            if (mesh.m_positions[a] != mesh.m_positions[b]) mesh.AddTriangle(0, a, b, d, outward);
            if (mesh.m_positions[c] != mesh.m_positions[d]) mesh.AddTriangle(0, a, d, c, outward);
        }
    }
}

/// A ring profile of a sphere of radius r centred at height y, from its bottom pole (or equator) to its top.
void HemisphereRings(std::vector<std::pair<float, float>>& rings, float r, float centreY, int steps, bool upper) {
    // Needs at least one step, or t would be 0 / 0. The lower half sweeps from -90 degrees to 0
    // and the upper from 0 to 90, so both include the equator; with 8 steps each yields 9 rings.
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float angle = upper ? t * Engine::Math::PI * 0.5f : -Engine::Math::PI * 0.5f * (1.0f - t);
        // The poles get a radius of exactly zero so that their degenerate triangles are skipped.
        const bool pole = (upper && i == steps) || (!upper && i == 0);
        rings.emplace_back(pole ? 0.0f : r * std::cos(angle), centreY + r * std::sin(angle));
    }
}

// Walks the whole mesh, not just the last surface added, so it suits a mesh that holds nothing but
// the one sphere or capsule. AddLathe has already put in a placeholder normal for each position,
// which is overwritten here.
void NormalsFromCentres(MeshData& mesh, float halfCylinder) {
    // Sphere and capsule normals point from the nearest point of the central segment.
    for (std::size_t i = 0; i < mesh.m_positions.size(); ++i) {
        const Vec3 p = mesh.m_positions[i];
        const Vec3 axis{0, std::clamp(p.y, -halfCylinder, halfCylinder), 0};
        const Vec3 d = p - axis;
        // A point on the segment itself, as with a radius of 0, has no direction to normalize and
        // gets plain up or down instead.
        mesh.m_normals[i] = glm::length(d) > 0 ? glm::normalize(d) : Vec3{0, p.y > 0 ? 1.0f : -1.0f, 0};
    }
}

}  // namespace

MeshData BuildPrimitive(const JsonNode& node) {
    const std::string kind = node["primitive"].Str();
    MeshData mesh;
    mesh.m_subMeshes.resize(1);
    if (kind == "cube") {
        const float s = node.NumOr("size", 1) * 0.5f;
        AddBox(mesh, {-s, -s, -s}, {s, s, s}, BoxLook{}, {1, 1, 1}, std::nullopt);
        // The default look is a white vertex colour, which AddBox has written for all 24 vertices.
        // Emptying the list makes WriteMesh leave the colour attribute out.
        mesh.m_colors.clear();
    } else if (kind == "quad") {
        const float s = node.NumOr("size", 1) * 0.5f;
        // The quad faces -z. Its corners as listed wind towards +z, so AddTriangle swaps two
        // indices of each triangle.
        AddQuad(mesh, {Vec3{-s, -s, 0}, Vec3{s, -s, 0}, Vec3{s, s, 0}, Vec3{-s, s, 0}},
                {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, {0, 0, -1}, nullptr, std::nullopt);
    } else if (kind == "plane") {
        const int cells = node.IntOr("cells", 10);
        const float size = node.NumOr("size", 10);
        // By default the texture repeats once per cell; a tiling of 1 stretches it once over the
        // whole plane.
        const float tiling = node.NumOr("tiling", float(cells));
        // Checked before the division below. The upper limit of 256 cells gives 257 * 257 = 66049
        // vertices, more than 16-bit indices could address, so the indices have to stay 32 bits
        // wide.
        if (cells < 1 || cells > 256) node["cells"].Fail("must be 1 to 256");
        const float step = size / float(cells), half = size * 0.5f;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x) {
                mesh.m_positions.push_back({-half + step * float(x), 0, -half + step * float(z)});
                mesh.m_normals.push_back({0, 1, 0});
                mesh.m_uvs.push_back({tiling * float(x) / float(cells), tiling * float(z) / float(cells)});
            }
        const auto stride = static_cast<std::uint32_t>(cells + 1);
        for (std::uint32_t z = 0; z < std::uint32_t(cells); ++z)
            for (std::uint32_t x = 0; x < std::uint32_t(cells); ++x) {
                const std::uint32_t a = z * stride + x;
                mesh.AddTriangle(0, a, a + stride, a + stride + 1, {0, 1, 0});
                mesh.AddTriangle(0, a, a + stride + 1, a + 1, {0, 1, 0});
            }
    } else if (kind == "sphere" || kind == "capsule") {
        const float radius = node.NumOr("radius", 0.5f);
        const float height = kind == "capsule" ? node.NumOr("height", 2) : radius * 2;
        const int segments = node.IntOr("segments", 16);
        // Three segments still leave segments / 2 = 1 step per half, the fewest HemisphereRings
        // can work with.
        if (segments < 3 || segments > 128) node["segments"].Fail("must be 3 to 128");
        if (height < radius * 2) node["height"].Fail("must be at least twice the radius");
        // Half the length of the straight part, 0 for a sphere. The height check keeps it from
        // going negative, which std::clamp needs for its bounds of -halfCylinder and halfCylinder.
        // A radius of 0.5 with height 2 gives 0.5.
        const float halfCylinder = height * 0.5f - radius;
        std::vector<std::pair<float, float>> rings;
        HemisphereRings(rings, radius, -halfCylinder, segments / 2, false);
        std::vector<std::pair<float, float>> top;
        HemisphereRings(top, radius, halfCylinder, segments / 2, true);
        // In a capsule the two equators lie at different heights, and the band between them is the
        // cylinder. In a sphere they coincide, so the second is dropped to avoid a band of no
        // height: 16 segments give 18 rings for a capsule and 17 for a sphere.
        rings.insert(rings.end(), top.begin() + (halfCylinder > 0 ? 0 : 1), top.end());
        AddLathe(mesh, rings, segments, height, halfCylinder);
        NormalsFromCentres(mesh, halfCylinder);
    } else {
        node["primitive"].Fail(fmt::format("unknown primitive '{}' (cube, quad, plane, sphere, capsule)", kind));
    }
    return mesh;
}

BoxModel BuildBoxModel(const JsonNode& root, const Palette& palette, std::optional<JsonNode> bones) {
    BoxModel model;
    const float pixelsPerUnit = root.NumOr("pixelsPerUnit", 16);
    if (pixelsPerUnit <= 0) root["pixelsPerUnit"].Fail("must be above zero");
    Vec2 textureSize{64, 64};
    if (root.Has("textureSize")) {
        const auto f = root["textureSize"].Floats(2);
        textureSize = {f[0], f[1]};
    }

    for (const JsonNode& b : (bones ? *bones : root["bones"]).Items()) {
        ModelBone bone;
        bone.m_strName = b["name"].Str();
        // Boxes and parents refer to bones by name, so a repeated name would be ambiguous.
        for (const auto& other : model.m_bones)
            if (other.m_strName == bone.m_strName)
                b["name"].Fail(fmt::format("bone '{}' is declared twice", bone.m_strName));
        // Sources measure in pixels: with 16 pixels per unit, a pivot at y = 24 lies at 1.5 units.
        bone.m_v3Pivot = b.Has("pivot") ? b["pivot"].Vec3() / pixelsPerUnit : Vec3{0, 0, 0};
        bone.m_strPath = bone.m_strName;
        if (b.Has("parent")) {
            const std::string parent = b["parent"].Str();
            // The search covers just the bones read so far. That puts parents before their
            // children and rules out cycles, including a bone that names itself.
            const auto it = std::find_if(model.m_bones.begin(), model.m_bones.end(),
                                         [&](const ModelBone& m) { return m.m_strName == parent; });
            if (it == model.m_bones.end())
                b["parent"].Fail(fmt::format("no bone '{}' declared before this one", parent));
            bone.m_nParent = int(it - model.m_bones.begin());
            bone.m_strPath = it->m_strPath + "/" + bone.m_strName;
        }
        // Pivots are given in model space, not relative to the parent, and bones have no rotation
        // at rest, so undoing the bind pose is a plain shift by the negated pivot. This list and
        // model.m_bones grow together, and a bone has the same index in both.
        MeshBone meshBone{bone.m_strName, glm::translate(Engine::Mat4(1.0f), -bone.m_v3Pivot)};
        model.m_mesh.m_bones.push_back(meshBone);
        model.m_bones.push_back(std::move(bone));
    }
    if (model.m_bones.empty()) root["bones"].Fail("needs at least one bone");

    // Sub-mesh 0 exists even when there are no boxes, and the overlay step below copies it.
    model.m_mesh.m_subMeshes.resize(1);
    const auto boxes = root["boxes"].Items();
    // Vertex colours are written for every box or none, so a mixed model keeps white on textured boxes.
    const bool anyColor = std::any_of(boxes.begin(), boxes.end(), [](const JsonNode& b) { return b.Has("colour"); });
    for (const JsonNode& box : boxes) {
        const std::string boneName = box["bone"].Str();
        const auto it = std::find_if(model.m_bones.begin(), model.m_bones.end(),
                                     [&](const ModelBone& m) { return m.m_strName == boneName; });
        if (it == model.m_bones.end()) box["bone"].Fail(fmt::format("no bone named '{}'", boneName));
        const Vec3 from = box["from"].Vec3(), to = box["to"].Vec3();
        BoxLook look;
        look.m_v2TextureSize = textureSize;
        const int kinds = int(box.Has("colour")) + int(box.Has("tile")) + int(box.Has("uv"));
        if (kinds != 1) box.Fail("a box needs exactly one of 'colour', 'tile' or 'uv'");
        if (box.Has("colour")) {
            look.m_kind = BoxLook::Kind::Color;
            look.m_color = palette.Rgba(box["colour"]);
        } else if (box.Has("tile")) {
            look.m_kind = BoxLook::Kind::Tile;
            const auto f = box["tile"].Floats(2);
            // The source counts in tiles, not pixels: with the default tile size of 16, tile [2,
            // 1] starts at pixel (32, 16).
            look.m_v2Corner = {f[0] * look.m_fTileSize, f[1] * look.m_fTileSize};
        } else {
            look.m_kind = BoxLook::Kind::Unwrap;
            const auto f = box["uv"].Floats(2);
            look.m_v2Corner = {f[0], f[1]};
        }
        if (anyColor && look.m_kind != BoxLook::Kind::Color) look.m_color = {255, 255, 255, 255};
        auto& mesh = model.m_mesh;
        const std::size_t before = mesh.m_colors.size();
        // The position goes in as model units, but the unwrap needs the size in pixels, whatever
        // pixelsPerUnit is; abs covers corners given in reverse.
        AddBox(mesh, from / pixelsPerUnit, to / pixelsPerUnit, look, glm::abs(to - from),
               static_cast<std::uint16_t>(it - model.m_bones.begin()));
        // AddBox wrote no colours, so this is a textured box ahead of the first coloured one.
        // Filling up to the vertex count keeps the two lists level for the boxes that follow.
        if (anyColor && mesh.m_colors.size() == before) mesh.m_colors.resize(mesh.m_positions.size(), look.m_color);
    }
    if (!anyColor) model.m_mesh.m_colors.clear();
    // An overlay repeats every triangle in a second sub-mesh, so a second material slot can draw over the whole
    // model (a glow, say) while the first keeps its own look.
    if (root.BoolOr("overlay", false)) model.m_mesh.m_subMeshes.push_back(model.m_mesh.m_subMeshes.front());
    return model;
}

}  // namespace Korvane::Qev::Pack
