/*
 * Checks how meshes, textures, shaders and materials are read, edited and refused. The readers
 * work on bytes in memory and answer bad input with an empty result and an error text, in which
 * the tests look for a telling word. Edits at run time behave differently: indices and pixel
 * rectangles out of range throw std::out_of_range. Shaders are also kept in a registry by name,
 * which materials use to find theirs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/log.h"
#include "render_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

/// Writes a mesh file field by field, as the packer lays it out.
class MeshWriter {
public:
    // Appends the value's raw bytes as they lie in memory. Writing field by field keeps struct
    // padding out of the file, and returning the writer lets calls be chained.
    template <class T>
    MeshWriter& Put(const T& value) {
        const auto* p = reinterpret_cast<const std::byte*>(&value);
        m_bytes.insert(m_bytes.end(), p, p + sizeof(T));
        return *this;
    }
    // Text is a 16-bit length followed by the characters, with no terminating zero.
    MeshWriter& Text(std::string_view s) {
        Put(std::uint16_t(s.size()));
        for (char c : s) Put(c);
        return *this;
    }
    std::vector<std::byte> m_bytes;
};

/// A skinned triangle with normals and uvs, two sub-meshes (the second empty) and one bone.
std::vector<std::byte> SkinnedTriangle(std::uint32_t lastIndex = 2) {
    MeshWriter w;
    for (char c : std::string_view("QMSH")) w.Put(c);
    // The blocks that follow must agree with this head: three entries per vertex block and two
    // index lists. No colour block is written, which is why Colors() reads back empty.
    w.Put(std::uint32_t(1)).Put(std::uint32_t(3)).Put(std::uint32_t(1 | 2 | 8)).Put(std::uint32_t(2));
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}}) w.Put(p);
    for (int i = 0; i < 3; ++i) w.Put(Vec3{0, 0, -1});
    for (const Vec2& uv : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 0}}) w.Put(uv);
    for (int i = 0; i < 3; ++i) w.Put(std::array<std::uint16_t, 4>{0, 0, 0, 0}).Put(std::array<float, 4>{1, 0, 0, 0});
    // A count of 3, then the indices. The last one comes from the caller, so that a test can point
    // it past the three vertices.
    w.Put(std::uint32_t(3)).Put(std::uint32_t(0)).Put(std::uint32_t(1)).Put(lastIndex);
    // A count of 0 with nothing after it: the empty second sub-mesh.
    w.Put(std::uint32_t(0));
    w.Put(std::uint32_t(1)).Text("hips").Put(Mat4(1.0f));
    // The move is needed because a member of a local object is not moved from by itself on return.
    return std::move(w.m_bytes);
}

TEST(MeshReader, ReadsEveryPartOfAFile) {
    const auto bytes = SkinnedTriangle();
    std::string error;
    const auto mesh = Mesh::Read(bytes, error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->VertexCount(), 3u);
    EXPECT_EQ(mesh->Normals().size(), 3u);
    EXPECT_EQ(mesh->UVs()[1], Vec2(0, 1));
    EXPECT_TRUE(mesh->Colors().empty());
    EXPECT_EQ(mesh->BoneWeights()[2].m_weight[0], 1.0f);
    ASSERT_EQ(mesh->SubMeshCount(), 2u);
    EXPECT_EQ(mesh->Indices(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh->Indices(1).empty());
    EXPECT_EQ(mesh->BoneNames(), std::vector<std::string>{"hips"});
    EXPECT_EQ(mesh->GetBounds().Max(), Vec3(1, 1, 0));
}

TEST(MeshReader, RejectsEveryCutOffFileAndBadContentWithAnError) {
    const auto bytes = SkinnedTriangle();
    // Tries each length from 0 to one byte short of the whole, so the file is cut inside and
    // between its fields alike.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(Mesh::Read(std::span(bytes).first(n), error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    auto padded = bytes;
    // One byte beyond a complete file must be refused too, not skipped.
    padded.push_back(std::byte{0});
    const struct {
        std::vector<std::byte> bytes;
        const char* says;
    } cases[] = {{SkinnedTriangle(3), "index 3"}, {padded, "stray"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Mesh::Read(c.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(MeshData, RecalculatedNormalsFaceTheClockwiseSide) {
    auto quad = MakeQuad();
    for (const Vec3& n : quad->Normals()) EXPECT_EQ(n, Vec3(0, 0, -1));
    // The quad's vertices are numbered 0 to 3, so 4 is the first index out of range.
    EXPECT_THROW(quad->SetIndices({0, 1, 4}, 0), std::out_of_range);
    // A run-time mesh with a sub-mesh per material and indices past 16 bits.
    Mesh big;
    std::vector<Vec3> vertices(70000, Vec3(0));
    // Only the last vertex lies away from the origin, so the bounds below are right only if it was
    // counted.
    vertices[69999] = {2, 3, 4};
    big.SetVertices(std::move(vertices));
    big.SetSubMeshCount(2);
    // Vertices and the sub-mesh count are set first, since indices are checked against the
    // vertices present. Cut down to 16 bits, 69999 would become 4463.
    big.SetIndices({0, 1, 69999}, 1);
    EXPECT_EQ(big.IndexCount(), 3u);
    EXPECT_EQ(big.GetBounds().Max(), Vec3(2, 3, 4));
}

TEST(TextureData, PixelRectanglesReadAndWriteRowsFromTheBottom) {
    Texture2D atlas(4, 4);
    // Each pixel holds its own x and y as red and green, so a copied pixel tells where it came
    // from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas.SetPixel(x, y, Color32{std::uint8_t(x), std::uint8_t(y), 0, 255});
    // The rectangle is x, y, width, height: columns 1 and 2 of rows 2 and 3, lower row first.
    const auto sprite = atlas.GetPixels32({1, 2, 2, 2});
    const std::vector<Color32> expected{{1, 2, 0, 255}, {2, 2, 0, 255}, {1, 3, 0, 255}, {2, 3, 0, 255}};
    EXPECT_EQ(sprite, expected);
    EXPECT_THROW(atlas.GetPixels32({3, 3, 2, 1}), std::out_of_range);
    // Four pixels suit a 2 by 2 rectangle, so only its place is wrong: 3 + 2 passes the width of
    // 4. The next check has a valid place but needs 1 * 2 = 2 pixels, not 4.
    EXPECT_THROW(atlas.SetPixels32({3, 0, 2, 2}, expected), std::out_of_range) << "the rectangle sits outside";
    EXPECT_THROW(atlas.SetPixels32({0, 0, 1, 2}, expected), std::out_of_range) << "count does not match";
    // -5 is clamped to column 0 and 99 to row 3.
    EXPECT_EQ(atlas.GetPixel32(-5, 99), (Color32{0, 3, 0, 255})) << "reads clamp to the edge";
}

TEST(TextureData, PngRowsArriveBottomUp) {
    // Encode a 1x2 image whose top row is red through the same path that screenshots take.
    PixelImage image{1, 2, {0, 0, 255, 255, 255, 0, 0, 255}};  // bottom blue, top red
    const std::string path = ::testing::TempDir() + "qev_texture_rows.png";
    std::string error;
    ASSERT_TRUE(Window::SavePng(image, path, error)) << error;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<std::byte> bytes(4096);
    // Trims the buffer to what was read, so the decoder sees no trailing zeros.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    const auto texture = Texture2D::FromPng(bytes, error);
    ASSERT_TRUE(texture) << error;
    // Row 0 is the bottom one, so blue comes first although PNG stores the red top row first.
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(texture->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    const std::vector<std::byte> junk(10, std::byte{7});
    EXPECT_FALSE(Texture2D::FromPng(junk, error));
}

// A view, not a copy: the text must outlive it, as the string literals passed here do.
std::span<const std::byte> Bytes(std::string_view text) { return std::as_bytes(std::span(text)); }

TEST(ShaderFiles, ReadStateAndRejectBadFields) {
    std::string error;
    const auto shader = Shader::Read(Bytes(R"({"name": "Test/Glow", "vertex": "v", "fragment": "f",
        "blend": "additive", "zwrite": false, "ztest": "always", "cull": "off"})"),
                                     error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->State().m_blend, BlendMode::Additive);
    EXPECT_FALSE(shader->State().m_bZWrite);
    EXPECT_EQ(shader->State().m_zTest, DepthTest::Always);
    EXPECT_EQ(shader->State().m_cull, CullMode::Off);
    // The JSON gives no queue, so this one follows from the blend mode.
    EXPECT_EQ(shader->Queue(), RenderQueue::TRANSPARENT) << "blended shaders default to the transparent queue";
    // Reading a shader also registers it under its name.
    EXPECT_EQ(Shader::Find("Test/Glow"), shader.get());

    const struct {
        const char* json;
        const char* says;
    } bad[] = {{R"({"vertex": "v", "fragment": "f"})", "name"},
               {R"({"name": "x", "vertex": "v", "fragment": "f", "blend": "multiply"})", "blend"},
               {R"({"name": "x", "vertex": "v", "fragment": "f", "queue": "late"})", "queue"},
               {"not json", "JSON"}};
    for (const auto& b : bad) {
        EXPECT_FALSE(Shader::Read(Bytes(b.json), error)) << b.json;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

TEST(ShaderFiles, LoadedShadersHideBuiltinsOfTheSameNameUntilDropped) {
    Shader* builtin = Shader::Find("UI/Default");
    ASSERT_TRUE(builtin);
    EXPECT_TRUE(builtin->IsBuiltin());
    {
        // Construction puts the shader in the registry and destruction takes it out, so the end of
        // this block uncovers the built-in again.
        Shader replacement("UI/Default", "v", "f", {});
        EXPECT_EQ(Shader::Find("UI/Default"), &replacement);
    }
    EXPECT_EQ(Shader::Find("UI/Default"), builtin);
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
}

class Shaders : public RenderTest {};

TEST_F(Shaders, EveryBuiltinCompilesInWarmup) {
    // The error count runs on across tests, so it is compared with its value before the warmup and
    // not with zero.
    const auto errors = Log::Count(LogType::Error);
    Shader::WarmupAll();
    // Asking each shader again makes a failure name the shader concerned, which the count alone
    // cannot do.
    for (const std::string& name : Shader::BuiltinNames()) EXPECT_TRUE(Shader::Find(name)->Compile()) << name;
    EXPECT_EQ(Log::Count(LogType::Error), errors);
    // A fixed list, because the loop above would not notice a shader dropped from BuiltinNames.
    for (const char* name :
         {"Standard", "Unlit/Texture", "Unlit/Color", "Unlit/Transparent", "Particles/Additive", "Particles/Alpha",
          "Sky", "UI/Default", "Lines/Colored", "Korvane/Outline/Colored_Blended"})
        EXPECT_TRUE(Shader::Find(name)) << name;
    EXPECT_TRUE(Shader::Find("Korvane/Outline/Colored_Blended")->IsTransparent());
}

TEST(MaterialFiles, ReadValuesAndResolveTexturesByName) {
    Texture2D floor(1, 1);
    // The caller turns texture names into textures; null for an unknown name makes Read fail with
    // that name in the error, as "wall" shows below.
    const auto resolve = [&](std::string_view name) -> Texture* { return name == "floor" ? &floor : nullptr; };
    std::string error;
    const auto material = Material::Read(Bytes(R"({"shader": "Unlit/Transparent", "color": [1, 0.5, 0, 0.7],
        "textures": {"_MainTex": "floor"}, "vectors": {"_MainTex_ST": [2, 2, 0.5, 0]}, "floats": {"_Glossiness": 0.2},
        "renderQueue": 3100})"),
                                         resolve, error);
    ASSERT_TRUE(material) << error;
    EXPECT_EQ(material->GetShader(), Shader::Find("Unlit/Transparent"));
    EXPECT_EQ(material->GetColor(), (Color{1, 0.5f, 0, 0.7f}));
    // The material points at the very texture the resolver returned and does not copy it.
    EXPECT_EQ(material->MainTexture(), &floor);
    // The first two numbers are the scale and the last two the offset.
    EXPECT_EQ(material->MainTextureScaleOffset(), Vec4(2, 2, 0.5f, 0));
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(material->RenderQueue(), 3100);

    const struct {
        const char* json;
        const char* says;
    } bad[] = {{R"({"shader": "Nope"})", "Nope"},
               {R"({"shader": "Standard", "textures": {"_MainTex": "wall"}})", "wall"},
               {R"({"shader": "Standard", "color": [1, 2]})", "color"}};
    for (const auto& b : bad) {
        // The cases are an unknown shader, a texture the resolver does not know and a colour with
        // two numbers where four were given above.
        EXPECT_FALSE(Material::Read(Bytes(b.json), resolve, error)) << b.json;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Korvane::Engine::Testing
