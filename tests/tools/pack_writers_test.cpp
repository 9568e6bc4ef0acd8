/*
 * Feeds small hand-made sprites, meshes, clips, sounds and JSON sources to the builders and
 * writers and compares the results with values worked out by hand. The writer tests spell out the
 * expected file with Expect and compare whole byte vectors, so a changed width, count or order of
 * a field shows up as a failure. The builder tests parse JSON text with JsonDoc, pass its root to
 * a builder and check the geometry, curves, samples or pixels. The tests share just the PALETTE
 * text and change nothing in common, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "atlas_builder.h"
#include "clip_writer.h"
#include "image_builder.h"
#include "json_source.h"
#include "mesh_builder.h"
#include "mesh_writer.h"
#include "pack_test_util.h"
#include "sound_builder.h"

namespace Korvane::Qev::Pack {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Testing::Expect;

TEST(AtlasBuilder, PacksSpritesApartOnAPowerOfTwoPageWithRectanglesFromTheBottom) {
    // Fills all four channels of every pixel with one shade. The four sprites below have different
    // shades, so a single byte read from the page tells which sprite was drawn there.
    auto solid = [](std::string name, int w, int h, std::uint8_t shade) {
        AtlasSprite s;
        s.m_strName = std::move(name);
        s.m_image = {w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, shade)};
        return s;
    };
    // The widths add up to 630, more than the 512 of the page, so the sprites can't all stand on
    // one shelf. The heights differ as well, so the expected page height depends on which sprites
    // share a shelf.
    std::vector<AtlasSprite> sprites{solid("small", 10, 10, 50), solid("tall", 20, 40, 100),
                                     solid("wide", 400, 30, 150), solid("next", 200, 20, 200)};
    const Atlas atlas = PackAtlas(sprites, 2);
    EXPECT_EQ(atlas.m_page.m_nWidth, 512);
    EXPECT_EQ(atlas.m_page.m_nHeight, 128);  // two shelves: 2 + 40 + 2 + 20 + 2 rounded up
    for (std::size_t i = 0; i < atlas.m_sprites.size(); ++i) {
        const AtlasSprite& a = atlas.m_sprites[i];
        EXPECT_EQ(a.m_strName, sprites[i].m_strName);  // the manifest's order is kept
        // Each sprite's pixels sit at its rectangle (rows of the page image run top down).
        const int topRow = atlas.m_page.m_nHeight - (a.m_nY + a.m_image.m_nHeight);
        // Four bytes make a pixel and 512 pixels a row. The rectangle's y counts from the bottom,
        // so without the conversion above this would read a mirrored row.
        EXPECT_EQ(atlas.m_page.m_pixels[(std::size_t(topRow) * 512 + std::size_t(a.m_nX)) * 4], a.m_image.m_pixels[0]);
        for (std::size_t j = 0; j < i; ++j) {
            const AtlasSprite& b = atlas.m_sprites[j];
            // A pair is apart when a gap of at least the padding, 2 pixels, lies between them on
            // one of the four sides. Starting j below i checks each pair once.
            const bool apart = a.m_nX + a.m_image.m_nWidth + 2 <= b.m_nX || b.m_nX + b.m_image.m_nWidth + 2 <= a.m_nX ||
                               a.m_nY + a.m_image.m_nHeight + 2 <= b.m_nY || b.m_nY + b.m_image.m_nHeight + 2 <= a.m_nY;
            EXPECT_TRUE(apart) << a.m_strName << " and " << b.m_strName;
        }
    }
    EXPECT_EQ(SpriteJson("ui", atlas.m_sprites[0]).substr(0, 16), R"({"texture":"ui",)");
    // The 400 pixel sprite above fits the page, while one of 600 has to be refused with an
    // exception rather than cut or dropped.
    EXPECT_THROW(PackAtlas({solid("huge", 600, 4, 0)}, 2), std::runtime_error);
}

TEST(MeshWriter, WritesEveryAttributeSubMeshAndBoneInOrder) {
    MeshData mesh;
    mesh.m_positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh.m_normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.m_uvs = {{0, 0}, {0, 1}, {1, 0}};
    mesh.m_colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    mesh.m_boneIndices = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    mesh.m_boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.25f, 0.75f, 0, 0}};
    mesh.m_subMeshes = {{0, 1, 2}};
    mesh.m_bones = {{"a", Engine::Mat4(1.0f)}, {"bc", glm::translate(Engine::Mat4(1.0f), Vec3{0, -2, 0})}};

    Expect e;
    // After the tag and a leading 1 come the vertex count, the attribute bits and the sub mesh
    // count. All four optional attributes are present here, hence 0b1111. Expect copies numbers as
    // they lie in memory, so the expected bytes follow the byte order of the machine running the
    // test.
    e.Chars("QMSH").U32(1).U32(3).U32(0b1111).U32(1);
    e.F32({0, 0, 0, 0, 1, 0, 1, 0, 0});
    e.F32({0, 0, -1, 0, 0, -1, 0, 0, -1});
    e.F32({0, 0, 0, 1, 1, 0});
    e.U8(255).U8(0).U8(0).U8(255).U8(0).U8(255).U8(0).U8(255).U8(0).U8(0).U8(255).U8(128);
    // Skinning data is interleaved: each vertex has its four 16-bit bone indices followed by its
    // four weights. Positions, normals and texture coordinates are instead one block per
    // attribute.
    e.U16(0).U16(0).U16(0).U16(0).F32({1, 0, 0, 0});
    e.U16(1).U16(0).U16(0).U16(0).F32({1, 0, 0, 0});
    e.U16(0).U16(1).U16(0).U16(0).F32({0.25f, 0.75f, 0, 0});
    e.U32(3).U32(0).U32(1).U32(2);
    e.U32(2);
    // A bone is the length of its name in 16 bits, the name without a terminator, then the 16
    // floats of its inverse bind pose.
    e.U16(1).Chars("a").F32({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Column-major: the translation is the fourth column, the last four floats.
    e.U16(2).Chars("bc").F32({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 0, 1});
    EXPECT_EQ(WriteMesh(mesh), e.Bytes());

    mesh.m_uvs.pop_back();
    EXPECT_THROW(WriteMesh(mesh), std::invalid_argument) << "per-vertex lists must agree";
}

TEST(MeshWriter, LeavesOutAttributesTheMeshDoesNotHave) {
    MeshData mesh;
    mesh.m_positions = {{1, 2, 3}};
    // One sub mesh without indices, not an empty list of sub meshes. It still counts in the header
    // and writes its own index count of 0; the last 0 is the bone count.
    mesh.m_subMeshes = {{}};
    Expect e;
    e.Chars("QMSH").U32(1).U32(1).U32(0).U32(1).F32({1, 2, 3}).U32(0).U32(0);
    EXPECT_EQ(WriteMesh(mesh), e.Bytes());
}

/// Every triangle faces away from the shape's centre line: front faces are clockwise seen from outside.
void ExpectOutwardWinding(const MeshData& mesh, float halfCylinder, const std::string& what) {
    ASSERT_FALSE(mesh.m_subMeshes.empty());
    const auto& idx = mesh.m_subMeshes[0];
    ASSERT_EQ(idx.size() % 3, 0u);
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vec3 a = mesh.m_positions[idx[i]], b = mesh.m_positions[idx[i + 1]], c = mesh.m_positions[idx[i + 2]];
        const Vec3 centroid = (a + b + c) / 3.0f;
        // The point of the centre line nearest to the triangle. For a capsule with halfCylinder
        // 0.5, a cap triangle at y 0.9 is measured from (0, 0.5, 0), the middle of its cap, and
        // one at y 0.2 straight out from the axis. With 0 this is the origin, which suits the cube
        // and the sphere.
        const Vec3 axis{0, std::clamp(centroid.y, -halfCylinder, halfCylinder), 0};
        // Strictly greater than zero, so a triangle without area fails too. Such triangles come
        // about easily at the poles of a sphere, where a whole ring meets in one point.
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), centroid - axis), 0) << what << " triangle " << i / 3;
    }
    for (const Vec3& n : mesh.m_normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
}

TEST(Primitives, EveryShapeFacesOutwardWithUnitNormals) {
    const struct {
        const char* json;
        // Half the length of the straight part. The capsule is 2 high with radius 0.5, so it is 2
        // / 2 - 0.5 = 0.5.
        float halfCylinder;
        std::size_t triangles;
    } cases[] = {{R"({"primitive": "cube"})", 0, 12},
                 {R"({"primitive": "sphere", "segments": 8})", 0, 112},
                 {R"({"primitive": "capsule", "radius": 0.5, "height": 2, "segments": 8})", 0.5f, 128}};
    for (const auto& c : cases) {
        const JsonDoc doc("case.json", c.json);
        const MeshData mesh = BuildPrimitive(doc.Root());
        EXPECT_EQ(mesh.m_subMeshes[0].size() / 3, c.triangles) << c.json;
        ExpectOutwardWinding(mesh, c.halfCylinder, c.json);
    }
}

TEST(Primitives, APlaneGridFacesUpAndRepeatsItsTextureOncePerCell) {
    const JsonDoc doc("plane.json", R"({"primitive": "plane", "size": 4, "cells": 2})");
    const MeshData mesh = BuildPrimitive(doc.Root());
    // Two cells a side need three vertices a side, so 9 in all. A size of 4 centred on the origin
    // ends at 2, and the texture coordinate there equals the number of cells.
    ASSERT_EQ(mesh.m_positions.size(), 9u);
    EXPECT_EQ(mesh.m_positions.back(), (Vec3{2, 0, 2}));
    EXPECT_EQ(mesh.m_uvs.back(), (Vec2{2, 2}));
    const auto& idx = mesh.m_subMeshes[0];
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vec3 a = mesh.m_positions[idx[i]], b = mesh.m_positions[idx[i + 1]], c = mesh.m_positions[idx[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
}

// Six digits leave the colour opaque and eight carry the alpha last: red gets alpha 255, blue 0x80
// = 128. The pixel art test relies on both.
const char* PALETTE = R"({"colours": [
    {"key": ".", "name": "clear", "rgba": "#00000000"},
    {"key": "R", "name": "red", "rgba": "#FF0000"},
    {"key": "b", "name": "blue", "rgba": "#0000FF80"}]})";

TEST(BoxModel, OneBoxIsSkinnedToItsBoneWithAnUnwrappedFront) {
    const JsonDoc paletteDoc("palette.json", PALETTE);
    const Palette palette(paletteDoc.Root());
    const JsonDoc doc("one.model.json", R"({
        "textureSize": [32, 32],
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "pivot": [16, 32, 0]}],
        "boxes": [{"bone": "arm", "from": [0, 0, 0], "to": [16, 32, 8], "uv": [0, 0]}]})");
    const BoxModel model = BuildBoxModel(doc.Root(), palette);

    ASSERT_EQ(model.m_bones.size(), 2u);
    EXPECT_EQ(model.m_bones[1].m_strPath, "root/arm");
    // Sixteen model pixels make one unit, so the pivot (16, 32, 0) becomes (1, 2, 0).
    EXPECT_EQ(model.m_bones[1].m_v3Pivot, (Vec3{1, 2, 0}));
    const MeshData& mesh = model.m_mesh;
    // Six faces with four vertices each. Corners can't be shared between faces, because each face
    // has its own normal and its own place in the texture.
    ASSERT_EQ(mesh.m_positions.size(), 24u);
    EXPECT_TRUE(mesh.m_colors.empty()) << "a textured model has no vertex colours";
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(mesh.m_boneIndices[i][0], 1);
        EXPECT_EQ(mesh.m_boneWeights[i][0], 1.0f);
    }
    // The inverse bind pose takes the pivot back to the origin.
    const Engine::Vec4 pivot = mesh.m_bones[1].m_inverseBindPose * Engine::Vec4{1, 2, 0, 1};
    EXPECT_EQ(Vec3(pivot), (Vec3{0, 0, 0}));

    // The +z face (the front) sits at pixels (d, d) = (8, 8) and is 16 x 32 pixels; uv v counts from the bottom.
    Vec2 lo{1, 1}, hi{0, 0};
    // The comma keeps both updates under the one condition. The range comes out as (0.25, -0.25)
    // to (0.75, 0.75): the front ends at pixel row 8 + 32 = 40 of a 32 pixel texture, so its lower
    // v is negative. All these fractions are exact in binary, which allows the plain comparisons
    // below.
    for (std::size_t i = 0; i < 24; ++i)
        if (mesh.m_normals[i] == Vec3{0, 0, 1}) lo = glm::min(lo, mesh.m_uvs[i]), hi = glm::max(hi, mesh.m_uvs[i]);
    EXPECT_EQ(lo, (Vec2{8.0f / 32, 1.0f - 40.0f / 32}));
    EXPECT_EQ(hi, (Vec2{24.0f / 32, 1.0f - 8.0f / 32}));
    // The top (16 x 8 pixels at (8, 0)) meets the front along its lower edge, left edge to left edge.
    for (std::size_t i = 0; i < 24; ++i) {
        if (mesh.m_normals[i] != Vec3{0, 1, 0}) continue;
        const Vec3 p = mesh.m_positions[i];
        EXPECT_EQ(mesh.m_uvs[i].y, p.z > 0 ? 1.0f - 8.0f / 32 : 1.0f) << "top vertex at z " << p.z;
        // u falls as x grows, because seen from the front the larger x lies on the left.
        EXPECT_EQ(mesh.m_uvs[i].x, p.x > 0 ? 8.0f / 32 : 24.0f / 32) << "top vertex at x " << p.x;
    }
    const Vec3 centre{0.5f, 1, 0.25f};
    for (std::size_t i = 0; i < mesh.m_subMeshes[0].size(); i += 3) {
        const auto& idx = mesh.m_subMeshes[0];
        const Vec3 a = mesh.m_positions[idx[i]], b = mesh.m_positions[idx[i + 1]], c = mesh.m_positions[idx[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0);
    }
}

TEST(BoxModel, FaultsNameFileLineAndField) {
    const JsonDoc paletteDoc("palette.json", PALETTE);
    const Palette palette(paletteDoc.Root());
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"bones\": [{\"name\": \"root\"}],\n \"boxes\": [\n  {\"bone\": \"rot\", \"from\": [0,0,0], \"to\": "
         "[1,1,1], "
         "\"colour\": \"red\"}]}",
         "m.json:3: field 'bone': no bone named 'rot'"},
        {"{\"bones\": [{\"name\": \"root\"}],\n \"boxes\": [{\"bone\": \"root\", \"from\": [0,0,0], \"to\": [1,1,1],\n"
         " \"colour\": \"mauve\"}]}",
         "m.json:3: field 'colour': no palette colour named 'mauve'"},
        {"{\"bones\": [{\"name\": \"a\"},\n {\"name\": \"b\", \"parent\": \"c\"}], \"boxes\": []}",
         "m.json:2: field 'parent': no bone 'c' declared before this one"},
        {"{\"bones\": [{\"name\": \"a\"}], \"boxes\": [{\"bone\": \"a\",\n \"from\": [0,0], \"to\": [1,1,1], "
         "\"colour\": "
         "\"red\"}]}",
         "m.json:2: field 'from': must be a list of 3 numbers"},
        {"{\"bones\": [{\"name\": \"a\"}],\n \"boxes\": [{\"bone\": \"a\", \"from\": [0,0,0], \"to\": [1,1,1]}]}",
         "m.json:2: field 'boxes': a box needs exactly one of 'colour', 'tile' or 'uv'"},
        {"{\"bones\": [\n}", "m.json:2: not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            // Parsing belongs inside the try: the last case already fails here, before any model
            // is built.
            const JsonDoc doc("m.json", c.json);
            BuildBoxModel(doc.Root(), palette);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const PackError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ClipWriter, WritesTwoKeysOfOneCurve) {
    ClipData clip;
    clip.m_fLength = 1;
    clip.m_fFrameRate = 30;
    clip.m_wrap = WrapMode::Loop;
    // A key is time, value, in tangent, out tangent. Falling from 30 to -30 in one second is a
    // slope of -60, which leaves the first key and enters the second.
    clip.m_curves.push_back({"a/b", ClipProperty::EulerX, {{0, 30, 0, -60}, {1, -30, -60, 0}}});
    Expect e;
    e.Chars("QCLP").U32(1).F32({1, 30}).U8(2).U32(1);
    e.U16(3).Chars("a/b").U8(10).U32(2);
    e.F32({0, 30, 0, -60}).F32({1, -30, -60, 0});
    EXPECT_EQ(WriteClip(clip), e.Bytes());
}

TEST(ClipTangents, SmoothKeysTakeTheSlopeBetweenTheirNeighbours) {
    // Takes the keys by value, since ComputeTangents writes into them and the same lists are used
    // again with other modes.
    const auto values = [](std::vector<ClipKey> keys, TangentMode mode, bool loop) {
        ComputeTangents(keys, mode, loop);
        std::vector<float> out;
        for (const auto& k : keys) {
            EXPECT_EQ(k.m_fInTangent, k.m_fOutTangent);
            out.push_back(k.m_fOutTangent);
        }
        return out;
    };
    const std::vector<ClipKey> wave{{0, 0, 0, 0}, {0.5f, 10, 0, 0}, {1, 0, 0, 0}, {2, 4, 0, 0}};
    // An inner key gets the rise between its neighbours over the time between them: the third has
    // (4 - 10) / (2 - 0.5) = -4, the second (0 - 0) / 1 = 0. The end keys of a clip that doesn't
    // loop stay flat.
    EXPECT_EQ(values(wave, TangentMode::Smooth, false), (std::vector<float>{0, 0, -4, 0}));
    EXPECT_EQ(values(wave, TangentMode::Flat, false), (std::vector<float>{0, 0, 0, 0}));
    // A loop whose ends meet carries the slope across the seam, from (2, -10) one second before to (1, 10).
    const std::vector<ClipKey> loop{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, -10, 0, 0}, {3, 0, 0, 0}};
    // Across the seam the slope is (10 - -10) / 2 = 10, and both end keys get it, so the motion
    // has no kink where it repeats.
    EXPECT_EQ(values(loop, TangentMode::Smooth, true), (std::vector<float>{10, -5, -5, 10}));
    EXPECT_EQ(values(loop, TangentMode::Smooth, false), (std::vector<float>{0, -5, -5, 0}));
}

TEST(Motion, PositionKeysAreOffsetsFromTheRestPoseAndCurvesFollowBonePaths) {
    const JsonDoc paletteDoc("palette.json", PALETTE);
    const JsonDoc modelDoc("m.model.json", R"({"bones": [{"name": "root", "pivot": [0, 16, 0]},
        {"name": "arm", "parent": "root", "pivot": [8, 32, 0]}], "boxes": []})");
    const BoxModel model = BuildBoxModel(modelDoc.Root(), Palette(paletteDoc.Root()));
    const JsonDoc doc("walk.motion.json", R"({"length": 1, "wrap": "once", "bones": {
        "arm": [{"time": 0, "position": [16, 0, 0]}, {"time": 1, "euler": [0, 90, 0]}]}})");
    const ClipData clip = BuildMotion(doc.Root(), model);
    EXPECT_EQ(clip.m_wrap, WrapMode::Once);
    // Three Euler curves, then three position curves. Each of the two keys sets one of these, and
    // a key adds nothing to the curves it doesn't mention, so the first Euler key is the one at
    // time 1.
    ASSERT_EQ(clip.m_curves.size(), 6u);
    EXPECT_EQ(clip.m_curves[0].m_strPath, "root/arm");
    EXPECT_EQ(clip.m_curves[1].m_property, ClipProperty::EulerY);
    EXPECT_EQ(clip.m_curves[1].m_keys[0].m_fValue, 90);
    EXPECT_EQ(clip.m_curves[3].m_property, ClipProperty::PositionX);
    EXPECT_EQ(clip.m_curves[3].m_keys[0].m_fValue, 1.5f) << "rest 0.5 plus 16 pixels";
    // The rest position is relative to the parent's pivot: (32 - 16) / 16 = 1.
    EXPECT_EQ(clip.m_curves[4].m_keys[0].m_fValue, 1.0f);

    const JsonDoc bad("bad.motion.json", "{\"length\": 1, \"bones\": {\n \"leg\": []}}");
    try {
        BuildMotion(bad.Root(), model);
        ADD_FAILURE();
    } catch (const PackError& e) {
        EXPECT_STREQ(e.what(), "bad.motion.json:2: field 'leg': the model has no bone named 'leg'");
    }
}

TEST(WavWriter, WritesAHeaderAndFourSamples) {
    const Pcm pcm{8000, 1, {0, 32767, -32768, -1}};
    Expect e;
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header plus 4 samples of
    // 2 bytes make 44. The byte rate below is 8000 x 1 channel x 2 bytes = 16000.
    e.Chars("RIFF").U32(44).Chars("WAVE");
    e.Chars("fmt ").U32(16).U16(1).U16(1).U32(8000).U32(16000).U16(2).U16(16);
    e.Chars("data").U32(8).I16(0).I16(32767).I16(-32768).I16(-1);
    EXPECT_EQ(WriteWav(pcm), e.Bytes());
}

TEST(SoundRecipe, RendersTheDurationWithinTheVolumeAndRepeatsNoiseBySeed) {
    const JsonDoc tone("tone.json", R"({"wave": "square", "rate": 8000, "duration": 0.5, "volume": 0.5,
        "frequency": [400, 800], "envelope": {"attack": 0, "release": 0}})");
    const Pcm pcm = BuildSound(tone.Root());
    // 8000 samples a second for half a second.
    ASSERT_EQ(pcm.m_samples.size(), 4000u);
    const auto [lo, hi] = std::minmax_element(pcm.m_samples.begin(), pcm.m_samples.end());
    EXPECT_EQ(*hi, 16384) << "half of full scale, rounded";
    EXPECT_EQ(*lo, -16384);

    const JsonDoc noise("noise.json", R"({"wave": "noise", "rate": 8000, "duration": 0.1, "seed": 5})");
    EXPECT_EQ(BuildSound(noise.Root()).m_samples, BuildSound(noise.Root()).m_samples);

    const JsonDoc bad("bad.json", "{\"wave\": \"sine\",\n \"duration\": -1}");
    EXPECT_THROW(BuildSound(bad.Root()), PackError);
}

TEST(PixelArt, MapsPaletteKeysToPixelsAndRejectsUnknownKeysAndRaggedRows) {
    const JsonDoc paletteDoc("palette.json", PALETTE);
    const Palette palette(paletteDoc.Root());
    const JsonDoc art("a.px.json", R"({"rows": ["R.", "bR"]})");
    const Image image = BuildPixelArt(art.Root(), palette);
    EXPECT_EQ(image.m_nWidth, 2);
    EXPECT_EQ(image.m_pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 128, 255, 0, 0, 255}));
    const std::vector<std::uint8_t> png = EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with a byte outside ASCII, and the three letters follow it. The size check
    // above keeps this read inside the data.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

    const struct {
        const char* json;
        const char* message;
    } cases[] = {{"{\"rows\": [\"RR\",\n \"R\"]}", "a.px.json:2: field 'rows': row 2 is 1 pixels wide, the first is 2"},
                 {"{\"rows\": [\n \"RX\"]}", "a.px.json:2: field 'rows': row 1 column 2: 'X' is not a palette key"}};
    for (const auto& c : cases) {
        try {
            // The temporary document lives until the end of the whole statement, so the root stays
            // valid during the call.
            BuildPixelArt(JsonDoc("a.px.json", c.json).Root(), palette);
            ADD_FAILURE() << c.json;
        } catch (const PackError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace Korvane::Qev::Pack
