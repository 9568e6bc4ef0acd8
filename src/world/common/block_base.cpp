/*
 * Turns a block's bit set of half-size sub-cubes into face geometry, decides which faces are drawn
 * beside a neighbour, and spreads six materials over the world faces. SetBlockBounds fills the bit
 * set from face and rotation, and vertices, triangle indices and texture coordinates are derived
 * from it through constant tables. Each face's results are cached in the definition on first use
 * and not rebuilt, so shape, face, rotation and materials must be final before then. Vertices come
 * first: indices and texture coordinates are built from the cached vertices and come out empty,
 * for good, if asked for earlier.
 */
#include "world/common/block_base.h"

#include <fmt/format.h>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

using Engine::Vec2;
using Engine::Vec3;

constexpr std::int32_t kCodeUnknownFaceVerts = 3009606;
constexpr std::int32_t kCodeUnknownFaceVerts1 = 3009605;
constexpr std::int32_t kCodeUnknownFace3Verts1 = 3009604;
constexpr std::int32_t kCodeNoUvMaterial = 3009601;
constexpr std::int32_t kCodeUvBeforeVerts = 3009602;
constexpr std::int32_t kCodeUnknownNeighbour = 2009603;

// The cast turns a negative value into a huge one, so a single comparison rejects both ends of the
// range before the face is used as a table index.
bool ValidFace(BlockFace face) { return static_cast<unsigned>(face) < kBlockFaceCount; }

/// A face's four quarters: own outer sub-cube, own inner sub-cube behind it, the neighbour's touching one.
struct Quarter {
    // Bit numbers into a SubBlockSet. The touching number equals the inner one in every row,
    // because stepping over the face or stepping inward both flip the same half of the cell: for
    // Left, sub-cube 0 has 1 behind it, and sub-cube 1 of the left neighbour touches it.
    std::uint8_t outer, inner, touching;
};
constexpr Quarter kQuarters[kBlockFaceCount][4] = {
    {{0, 1, 1}, {3, 2, 2}, {7, 6, 6}, {4, 5, 5}},  // Left
    {{1, 0, 0}, {2, 3, 3}, {6, 7, 7}, {5, 4, 4}},  // Right
    {{4, 0, 0}, {5, 1, 1}, {6, 2, 2}, {7, 3, 3}},  // Up
    {{0, 4, 4}, {1, 5, 5}, {2, 6, 6}, {3, 7, 7}},  // Down
    {{3, 0, 0}, {2, 1, 1}, {6, 5, 5}, {7, 4, 4}},  // Forward
    {{0, 3, 3}, {1, 2, 2}, {5, 6, 6}, {4, 7, 7}},  // Back
};

/// A face's frame: origin, up, right and into-the-block vectors (half a block each), and the sub-cubes in the
/// roles LL, LR, UL, UR (outer) and iLL, iLR, iUL, iUR (inner).
struct FaceFrame {
    // The origin is the LL corner as seen in the directions up and right, and depth points away
    // from the face's surface into the cell. The role arrays must agree with these vectors: for
    // Right, LL is sub-cube 1 at (0.5, 0, 0), and one step along right (+z) gives LR, sub-cube 2.
    Vec3 origin, up, right, depth;
    std::uint8_t outer[4];
    std::uint8_t inner[4];
};
const FaceFrame kFrames[kBlockFaceCount] = {
    {{0, 0, 0}, SubBlock::Up, SubBlock::Forward, SubBlock::Right, {0, 3, 4, 7}, {1, 2, 5, 6}},
    {{1, 0, 0}, SubBlock::Up, SubBlock::Forward, -SubBlock::Right, {1, 2, 5, 6}, {0, 3, 4, 7}},
    {{0, 1, 0}, SubBlock::Forward, SubBlock::Right, -SubBlock::Up, {4, 5, 7, 6}, {0, 1, 3, 2}},
    {{0, 0, 0}, SubBlock::Forward, SubBlock::Right, SubBlock::Up, {0, 1, 3, 2}, {4, 5, 7, 6}},
    {{0, 0, 1}, SubBlock::Up, SubBlock::Right, -SubBlock::Forward, {3, 2, 7, 6}, {0, 1, 4, 5}},
    {{0, 0, 0}, SubBlock::Up, SubBlock::Right, SubBlock::Forward, {0, 1, 4, 5}, {3, 2, 7, 6}},
};

// Sources of the face materials: the six arguments of SetBlockMaterials in their order.
enum Src : std::uint8_t { U, D, L, R, F, B };
// One cell of the table below: which argument a world face takes and the texture turn it gets. The
// turn is cast straight to BlockRotation, so the 0 to 3 here depend on that enum's values. Every
// row uses each of the six sources exactly once. The row for Down with rotation 0 puts each
// material on the face of its own name, with turn 2 on the down face and 0 elsewhere.
struct MatPick {
    Src source;
    std::uint8_t rotation;
};
// [variant face][rotation][world face in BlockFace order].
constexpr MatPick kMatTable[kBlockFaceCount][4][kBlockFaceCount] = {
    {{{D, 3}, {U, 1}, {R, 1}, {L, 1}, {F, 1}, {B, 1}},
     {{D, 0}, {U, 2}, {F, 1}, {B, 1}, {L, 1}, {R, 1}},
     {{D, 1}, {U, 3}, {L, 1}, {R, 1}, {F, 1}, {B, 1}},
     {{D, 2}, {U, 0}, {B, 1}, {F, 1}, {R, 1}, {L, 1}}},
    {{{U, 1}, {D, 3}, {L, 3}, {R, 3}, {F, 3}, {B, 3}},
     {{U, 0}, {D, 2}, {B, 3}, {F, 3}, {L, 3}, {R, 3}},
     {{U, 3}, {D, 1}, {R, 3}, {L, 3}, {B, 3}, {F, 3}},
     {{U, 2}, {D, 0}, {F, 3}, {B, 3}, {R, 3}, {L, 3}}},
    {{{L, 2}, {R, 2}, {D, 0}, {U, 2}, {F, 2}, {B, 2}},
     {{B, 2}, {F, 2}, {D, 1}, {U, 3}, {L, 2}, {R, 2}},
     {{R, 2}, {L, 2}, {D, 2}, {U, 0}, {B, 2}, {F, 2}},
     {{F, 2}, {B, 2}, {D, 3}, {U, 1}, {R, 2}, {L, 2}}},
    {{{L, 0}, {R, 0}, {U, 0}, {D, 2}, {F, 0}, {B, 0}},
     {{B, 0}, {F, 0}, {U, 1}, {D, 3}, {L, 0}, {R, 0}},
     {{R, 0}, {L, 0}, {U, 2}, {D, 0}, {B, 0}, {F, 0}},
     {{F, 0}, {B, 0}, {U, 3}, {D, 1}, {R, 0}, {L, 0}}},
    {{{L, 3}, {R, 3}, {B, 0}, {F, 0}, {D, 2}, {U, 0}},
     {{B, 3}, {F, 3}, {R, 0}, {L, 0}, {D, 3}, {U, 1}},
     {{R, 3}, {L, 3}, {F, 0}, {B, 0}, {D, 0}, {U, 2}},
     {{F, 3}, {B, 3}, {L, 0}, {R, 0}, {D, 1}, {U, 3}}},
    {{{L, 1}, {R, 1}, {F, 2}, {B, 2}, {U, 2}, {D, 0}},
     {{B, 1}, {F, 1}, {L, 2}, {R, 2}, {U, 1}, {D, 3}},
     {{R, 1}, {L, 1}, {B, 2}, {F, 2}, {U, 0}, {D, 2}},
     {{F, 1}, {B, 1}, {R, 2}, {L, 2}, {U, 3}, {D, 1}}},
};
// The world faces on a variant face's axis: the two that keep their own texture turn for an odd rotation.
constexpr BlockFace kOpposite[kBlockFaceCount] = {BlockFace::Right, BlockFace::Left, BlockFace::Down,
                                                  BlockFace::Up,    BlockFace::Back, BlockFace::Forward};

}  // namespace

// LocalFaceVerts hands out a view of the definition's own data, so the offset is added to a copy;
// adding it in place would shift the face for every later user. For the cube family this call also
// fills the vertex cache that the indices and texture coordinates need.
std::vector<Vec3> BlockBase::CalculateFaceVerts(BlockFace face, const Vec3& basePosition) {
    const auto local = LocalFaceVerts(face);
    std::vector<Vec3> out(local.begin(), local.end());
    for (auto& v : out) v += basePosition;
    return out;
}

// `firstIndex` is the position this face's first vertex has in the target mesh. With 8, the
// pattern 1, 0, 2, 3, 2, 0 becomes 9, 8, 10, 11, 10, 8.
std::vector<std::int32_t> BlockBase::CalculateFaceTris(BlockFace face, std::int32_t firstIndex) {
    const auto pattern = FaceTrisPattern(face);
    std::vector<std::int32_t> out(pattern.begin(), pattern.end());
    for (auto& i : out) i += firstIndex;
    return out;
}

// Reads the mesh mode, render type and sub-cubes as they are now; a later change to any of them
// leaves the shortcuts stale until this runs again.
void BlockBase::PrepareCulling() {
    const auto subs = CubeSubBlocks();
    m_IsCubeFamily = subs.has_value();
    m_IsSolidCube = MeshMode() == BlockMeshMode::Triangle && RenderType() == BlockRenderType::Opaque && subs &&
                    *subs == kAllSubBlocks;
    for (int f = 0; f < kBlockFaceCount; ++f) {
        m_ShowsAgainstSolid[f] = false;
        if (!subs) continue;
        // With the neighbour's quarter taken as present, only a missing outer sub-cube with an
        // inner one behind it can show. An upper slab (0xF0) therefore shows its Down face, where
        // 0 is missing and 4 present, but not its Up or side faces.
        for (const Quarter& q : kQuarters[f])
            m_ShowsAgainstSolid[f] =
                m_ShowsAgainstSolid[f] ||
                BlockNormal::IsSubBlockRender((*subs >> q.outer) & 1, (*subs >> q.inner) & 1, true);
    }
}

// Looks at the neighbour only: block id 0 counts as an empty cell, and a translucent or
// transparent neighbour lets the face be seen through it.
bool BlockBase::IsRenderFace(BlockFace, const BlockBase* neighbour) const {
    if (!neighbour || neighbour->BlockId() == 0) return true;
    return neighbour->RenderType() == BlockRenderType::Translucent ||
           neighbour->RenderType() == BlockRenderType::Transparent;
}

// One visible quarter is enough to draw the whole face. A lower slab (0x0F) beside a full cube
// hides its Left face, since its two lower quarters are covered and its upper ones have no
// sub-cube at all; beside an upper slab the lower quarters are uncovered and the face is drawn.
bool BlockNormal::IsRenderFace(BlockFace face, const BlockBase* neighbour) const {
    if (!ValidFace(face)) return false;
    // This also answers for a null neighbour, so it has to stay ahead of the dereferences below.
    if (BlockBase::IsRenderFace(face, neighbour)) return true;
    const BlockMeshMode mode = neighbour->MeshMode();
    if (mode == BlockMeshMode::Model || mode == BlockMeshMode::Special) return true;
    const auto other = neighbour->CubeSubBlocks();
    // A neighbour whose shape can't be read as sub-cubes is treated as covering nothing: the face
    // is drawn, which costs some triangles but leaves no hole.
    if (mode != BlockMeshMode::Triangle || !other) {
        DebugEx::LogWarning("Block IsRenderFace function warning, Unknwon block type," + neighbour->BlockName(),
                            kCodeUnknownNeighbour);
        return true;
    }
    for (const Quarter& q : kQuarters[static_cast<int>(face)])
        if (IsSubBlockRender(HasSubBlock(q.outer), HasSubBlock(q.inner), (*other >> q.touching) & 1)) return true;
    return false;
}

// Two touching liquids drop the face between them, whatever their ids or shapes. The test comes
// before the general rule, which would draw that face whenever the neighbouring liquid is
// translucent or transparent.
bool BlockLiquid::IsRenderFace(BlockFace face, const BlockBase* neighbour) const {
    if (!neighbour) return true;
    if (neighbour->TypeId() == BlockType::Liquid) return false;
    return BlockNormal::IsRenderFace(face, neighbour);
}

std::array<Vec3, 4> BlockNormal::CalculateFaceVerts(const Vec3& corner, const Vec3& up, const Vec3& right) {
    return {corner, corner + up, corner + up + right, corner + right};
}

// Works in two layers: quads at depth 0 cover the outer sub-cubes that are present, and quads at
// depth 1 cover inner ones exposed by a missing outer one. A quarter with neither gets no quad.
// Each quad adds exactly four vertices, a grouping that the index and texture code relies on.
std::vector<Vec3> BlockNormal::CalculateFaceVerts(const Vec3& origin, const std::array<bool, 8>& roles, const Vec3& up,
                                                  const Vec3& right, const Vec3& depth) {
    const bool LL = roles[0], LR = roles[1], UL = roles[2], UR = roles[3];
    const bool iLL = roles[4], iLR = roles[5], iUL = roles[6], iUR = roles[7];
    std::vector<Vec3> out;
    // A quad (i, j, k; w x h) in half-block steps along right, up and depth.
    auto quad = [&](float i, float j, float k, float w, float h) {
        const auto verts = CalculateFaceVerts(origin + i * right + j * up + k * depth, h * up, w * right);
        out.insert(out.end(), verts.begin(), verts.end());
    };
    auto fail = [&](std::string_view text, std::int32_t code) {
        auto has = [](bool b) { return b ? "True" : "False"; };
        // Role order LL, iLL, iLR, LR, UL, iUL, iUR, UR.
        DebugEx::LogError(fmt::format("{}{},{},{},{},{},{},{},{}", text, has(LL), has(iLL), has(iLR), has(LR), has(UL),
                                      has(iUL), has(iUR), has(UR)),
                          code);
    };
    // Only the outer sub-cubes pick the case: LL and LR give 1 + 2 = 3. The inner ones then decide
    // the recessed quads inside it.
    const int layout = (LL ? 1 : 0) | (LR ? 2 : 0) | (UL ? 4 : 0) | (UR ? 8 : 0);
    switch (layout) {
        case 15:
            quad(0, 0, 0, 2, 2);
            break;
        case 7:  // LL, LR, UL
            quad(0, 0, 0, 2, 1), quad(0, 1, 0, 1, 1);
            if (iUR) quad(1, 1, 1, 1, 1);
            break;
        case 11:  // LL, LR, UR
            quad(0, 0, 0, 2, 1), quad(1, 1, 0, 1, 1);
            if (iUL) quad(0, 1, 1, 1, 1);
            break;
        case 13:  // LL, UL, UR
            quad(0, 0, 0, 1, 1);
            if (iLR) quad(1, 0, 1, 1, 1);
            quad(0, 1, 0, 2, 1);
            break;
        case 14:  // LR, UL, UR
            quad(1, 0, 0, 1, 1);
            if (iLL) quad(0, 0, 1, 1, 1);
            quad(0, 1, 0, 2, 1);
            break;
        // The lower row is one wide quad. Above it, two inner sub-cubes merge into one recessed
        // quad and a single one gets its own; the three other half-row and half-column cases
        // follow the same scheme.
        case 3:  // LL, LR
            quad(0, 0, 0, 2, 1);
            if (iUL && iUR)
                quad(0, 1, 1, 2, 1);
            else if (iUL)
                quad(0, 1, 1, 1, 1);
            else if (iUR)
                quad(1, 1, 1, 1, 1);
            break;
        case 5:  // LL, UL
            quad(0, 0, 0, 1, 2);
            if (iLR && iUR)
                quad(1, 0, 1, 1, 2);
            else if (iLR)
                quad(1, 0, 1, 1, 1);
            else if (iUR)
                quad(1, 1, 1, 1, 1);
            break;
        case 12:  // UL, UR
            if (iLL && iLR)
                quad(0, 0, 1, 2, 1);
            else if (iLL)
                quad(0, 0, 1, 1, 1);
            else if (iLR)
                quad(1, 0, 1, 1, 1);
            quad(0, 1, 0, 2, 1);
            break;
        case 10:  // LR, UR
            if (iLL && iUL)
                quad(0, 0, 1, 1, 2);
            else if (iLL)
                quad(0, 0, 1, 1, 1);
            else if (iUL)
                quad(0, 1, 1, 1, 1);
            quad(1, 0, 0, 1, 2);
            break;
        // The three recessed quarters form an L, which takes two quads: the lower right one and
        // the full upper row. With an inner sub-cube missing, the error is logged and only the LL
        // quad remains.
        case 1:  // LL only
            quad(0, 0, 0, 1, 1);
            if (iLL && iLR && iUL && iUR)
                quad(1, 0, 1, 1, 1), quad(0, 1, 1, 2, 1);
            else
                fail("Unknown face 3 verts1.", kCodeUnknownFace3Verts1);
            break;
        case 0:
            if (iLL && iLR && iUL && iUR)
                quad(0, 0, 1, 2, 2);
            else
                fail("Unknown face verts1.", kCodeUnknownFaceVerts1);
            break;
        // The remaining layouts, 2, 4, 6, 8 and 9, are a lone quarter other than LL or two
        // diagonal ones. They yield no vertices.
        default:
            fail("Unknown face verts.", kCodeUnknownFaceVerts);
            break;
    }
    return out;
}

// The returned span points into the cache and stays valid while the definition lives, as the
// vector is filled once. An empty result is cached too, so an unsupported layout logs its error on
// the first request only.
std::span<const Vec3> BlockNormal::LocalFaceVerts(BlockFace face) {
    if (!ValidFace(face)) return {};
    auto& cache = m_Cache[static_cast<int>(face)];
    if (!cache.m_Verts) {
        const FaceFrame& fr = kFrames[static_cast<int>(face)];
        std::array<bool, 8> roles{};
        // Slots 0 to 3 take the outer roles and 4 to 7 the inner ones, the order in which
        // CalculateFaceVerts unpacks them.
        for (int r = 0; r < 4; ++r) roles[r] = HasSubBlock(fr.outer[r]), roles[4 + r] = HasSubBlock(fr.inner[r]);
        cache.m_Verts = CalculateFaceVerts(fr.origin, roles, fr.up, fr.right, fr.depth);
    }
    return *cache.m_Verts;
}

std::span<const std::int32_t> BlockNormal::FaceTrisPattern(BlockFace face) {
    if (!ValidFace(face)) return {};
    auto& cache = m_Cache[static_cast<int>(face)];
    if (!cache.m_Triangles) {
        // The pattern follows the vertices cached so far; once made it stays, even when empty.
        cache.m_Triangles.emplace();
        // Two quads, for example, are eight vertices and give twelve indices, the second six
        // counting from 4.
        const std::size_t quads = cache.m_Verts ? cache.m_Verts->size() / 4 : 0;
        const bool reversed = IsReversed(face);
        for (std::size_t k = 0; k < quads; ++k) {
            const auto six = CalculateFaceTris(static_cast<std::int32_t>(4 * k), reversed);
            cache.m_Triangles->insert(cache.m_Triangles->end(), six.begin(), six.end());
        }
    }
    return *cache.m_Triangles;
}

// Gives each quad the part of the material's tile that matches its place in the cell, so a face
// split into several quads still shows one continuous picture. The result is stored before any
// check, so each message below appears at most once per face.
std::span<const Vec2> BlockNormal::CalculateFaceUVs(BlockFace face) {
    if (!ValidFace(face)) return {};
    auto& cache = m_Cache[static_cast<int>(face)];
    if (cache.m_UVs) return *cache.m_UVs;
    cache.m_UVs.emplace();
    float w = 1, cx = 0, cy = 0;
    BlockRotation rotation = BlockRotation::Angle_0;
    // Without a material the defaults stay in force: a tile of width 1 at corner (0, 0),
    // unrotated.
    if (const auto& mat = m_FaceMats[static_cast<int>(face)]) {
        w = mat->UVWidth, cx = mat->UVCornerX, cy = mat->UVCornerY, rotation = mat->UVRotation;
    } else {
        DebugEx::LogError(fmt::format("Blokc CalculateFaceUVs warning, can not get uv information,{}", face),
                          kCodeNoUvMaterial);
    }
    if (!cache.m_Verts) {
        DebugEx::LogError(fmt::format("Block Calculate uv failed, can not find vert.{}", face), kCodeUvBeforeVerts);
        return *cache.m_UVs;
    }
    const auto& verts = *cache.m_Verts;
    const bool reversed = IsReversed(face);
    for (std::size_t q = 0; q + 3 < verts.size(); q += 4) {
        // Vertices 1 and 3 of a quad are its up and right neighbours, so these differences are the
        // quad's height and width as vectors.
        const Vec3 first = verts[q];
        const Vec3 upExt = verts[q + 1] - first;
        const Vec3 rightExt = verts[q + 3] - first;
        float s = 0, t = 0, eu = 0, ev = 0;
        // Picks the two cell axes lying in the face, as its frame does. The third axis is ignored,
        // so a recessed quad gets the same texture area as one on the surface.
        switch (face) {
            case BlockFace::Left:
            case BlockFace::Right:
                s = first.z, t = first.y, eu = rightExt.z, ev = upExt.y;
                break;
            case BlockFace::Up:
            case BlockFace::Down:
                s = first.x, t = first.z, eu = rightExt.x, ev = upExt.z;
                break;
            default:
                s = first.x, t = first.y, eu = rightExt.x, ev = upExt.y;
                break;
        }
        const Vec2 corner{s * w + cx, t * w + cy};
        // A quad spans either one or two sub-cubes. Its coordinates are multiples of 0.5, which
        // floats hold exactly, so the equality test is reliable. With w = 0.25, a half-width quad
        // at s = 0.5 starts at 0.125 + cx and is 0.125 wide.
        const float su = eu == 2 * SubBlock::Length ? w : w / 2;
        const float sv = ev == 2 * SubBlock::Length ? w : w / 2;
        const auto uv = CalculateFaceUVs(corner, {su, sv}, rotation, reversed);
        cache.m_UVs->insert(cache.m_UVs->end(), uv.begin(), uv.end());
    }
    return *cache.m_UVs;
}

// Quads run corner, up, up + right, right. On the faces IsReversed names, up × right points out of
// the block and that order is kept; on the others it points inward, so both triangles are wound
// the other way. Every face thus winds the same way seen from outside.
std::array<std::int32_t, 6> BlockNormal::CalculateFaceTris(std::int32_t i, bool reversed) {
    if (reversed) return {i, i + 1, i + 2, i + 2, i + 3, i};
    return {i + 1, i, i + 2, i + 3, i + 2, i};
}

// Each quarter turn walks the same cycle of corners but starts one step later: reversed, Angle_0
// begins at p00 and Angle_90 at p01. Without `reversed` the cycle is mirrored in u, matching the
// opposite winding.
std::array<Vec2, 4> BlockNormal::CalculateFaceUVs(const Vec2& corner, const Vec2& size, BlockRotation rotation,
                                                  bool reversed) {
    const Vec2 p00 = corner, p10 = corner + Vec2{size.x, 0}, p01 = corner + Vec2{0, size.y}, p11 = corner + size;
    switch (rotation) {
        case BlockRotation::Angle_90:
            return reversed ? std::array{p01, p11, p10, p00} : std::array{p11, p01, p00, p10};
        case BlockRotation::Angle_180:
            return reversed ? std::array{p11, p10, p00, p01} : std::array{p01, p00, p10, p11};
        case BlockRotation::Angle_270:
            return reversed ? std::array{p10, p00, p01, p11} : std::array{p00, p10, p11, p01};
        default:
            return reversed ? std::array{p00, p01, p11, p10} : std::array{p10, p11, p01, p00};
    }
}

// An invalid face and one whose material was never set give the same default, so a caller can't
// tell them apart.
BlockMaterial BlockNormal::GetBlockMaterial(BlockFace face) const {
    if (!ValidFace(face)) return BlockMaterial::Default;
    return m_FaceMats[static_cast<int>(face)].value_or(BlockMaterial::Default);
}

// Reads Face() and Rotation() as they are now, so both must be set first. It must also run before
// the first CalculateFaceUVs, whose cached coordinates are not reset here.
void BlockNormal::SetBlockMaterials(const BlockMaterial& up, const BlockMaterial& down, const BlockMaterial& left,
                                    const BlockMaterial& right, const BlockMaterial& forward,
                                    const BlockMaterial& back) {
    const BlockMaterial* sources[kBlockFaceCount] = {&up, &down, &left, &right, &forward, &back};
    // The material named like each world face: Left gets left, and so on.
    const BlockMaterial* own[kBlockFaceCount] = {&left, &right, &up, &down, &forward, &back};
    const auto variant = static_cast<unsigned>(Face());
    // With a face outside the six there is no table row, so each world face takes the material of
    // its own name, texture turn included.
    if (variant >= kBlockFaceCount) {
        for (int f = 0; f < kBlockFaceCount; ++f) m_FaceMats[f] = *own[f];
        return;
    }
    const auto rotation = static_cast<unsigned>(Rotation());
    for (int f = 0; f < kBlockFaceCount; ++f) {
        if (rotation < 4) {
            const MatPick pick = kMatTable[variant][rotation][f];
            // The turn is written to a copy, which leaves the caller's material unchanged when the
            // same object is passed for several faces.
            BlockMaterial m = *sources[pick.source];
            m.UVRotation = static_cast<BlockRotation>(pick.rotation);
            m_FaceMats[f] = m;
            continue;
        }
        // A rotation outside 0 to 3 borrows the row for rotation 0. Faces on the variant's axis
        // take its source but keep that material's own turn; the other four take the material of
        // their own name with the row's turn. For variant Left, the Left face gets `down` and the
        // Right face gets `up`.
        const MatPick pick0 = kMatTable[variant][0][f];
        const bool onAxis = f == static_cast<int>(variant) || static_cast<BlockFace>(f) == kOpposite[variant];
        if (onAxis) {
            m_FaceMats[f] = *sources[pick0.source];
        } else {
            BlockMaterial m = *own[f];
            m.UVRotation = static_cast<BlockRotation>(pick0.rotation);
            m_FaceMats[f] = m;
        }
    }
}

// Any face but Up or Down leaves no sub-cubes, yet the block still counts as cube family: it
// covers no neighbour's quarter, and asking for its vertices logs an error.
void BlockSlab::SetBlockBounds() {
    // Bits 4..7 are the upper layer, 0..3 the lower.
    if (Face() == BlockFace::Up)
        m_SubBlocks = 0xF0;
    else if (Face() == BlockFace::Down)
        m_SubBlocks = 0x0F;
    else
        m_SubBlocks = 0;
}

// A stair is one full layer plus half of the other, six sub-cubes in all. Rotations 0 to 3 put
// that half on the left, forward, right and back side, alike for both faces. Up with rotation 1
// adds sub-cubes 2 and 3, bits 0x0C, to 0xF0 and gives 0xFC.
void BlockStair::SetBlockBounds() {
    auto bits = [](std::initializer_list<int> list) {
        SubBlockSet s = 0;
        for (int i : list) s = static_cast<SubBlockSet>(s | (1 << i));
        return s;
    };
    const auto r = static_cast<unsigned>(Rotation());
    // Checked before the step tables are indexed, since they have four entries; an out-of-range
    // rotation leaves the block without sub-cubes.
    if (r >= 4) {
        m_SubBlocks = 0;
        return;
    }
    if (Face() == BlockFace::Up) {
        const SubBlockSet steps[4] = {bits({0, 3}), bits({2, 3}), bits({1, 2}), bits({0, 1})};
        m_SubBlocks = static_cast<SubBlockSet>(0xF0 | steps[r]);
    } else if (Face() == BlockFace::Down) {
        const SubBlockSet steps[4] = {bits({4, 7}), bits({6, 7}), bits({5, 6}), bits({4, 5})};
        m_SubBlocks = static_cast<SubBlockSet>(0x0F | steps[r]);
    } else {
        m_SubBlocks = 0;
    }
}

}  // namespace Korvane::Qev::Common
