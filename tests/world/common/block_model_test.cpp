/*
 * Follows block models from file bytes to the faces of a block. A small writer builds the files;
 * some tests hand the bytes straight to the parser with a cache of their own, while others write
 * them to a scratch folder and let a block table load pull them in. In both routes a model's
 * entries are found by a key made of name, face and angle, and an entry's parts are dealt out to
 * the block's faces in order. Damaged files, missing files and blocks without geometry are covered
 * as well.
 */
#include <filesystem>
#include <fstream>

#include "core/common/game_func.h"
#include "resources/loaders/text_loader.h"
#include "world/log_capture.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

/// Writes block model files: keyed entries of parts.
struct ModelFileWriter : BlockFileWriter {
    struct Part {
        Engine::Vec3 offset{0};
        std::vector<Engine::Vec3> verts;
        std::vector<Engine::Vec2> uvs;
        std::vector<std::int32_t> tris;
        std::vector<std::string> mats;
    };
    // Returns the writer so that calls can be chained. Keys are not checked for repeats, since a
    // test needs a file that lists one twice.
    ModelFileWriter& Entry(const std::string& key, const std::vector<Part>& parts) {
        m_entries.emplace_back(key, parts);
        return *this;
    }
    // Starts from an empty buffer, so calling it again gives the same file rather than a second
    // copy appended. The caller gets its own bytes and may cut them. Entry and part counts are
    // single bytes, so neither may exceed 255.
    std::vector<std::uint8_t> Bytes() {
        m_bytes.clear();
        U8(static_cast<std::uint8_t>(m_entries.size()));
        for (const auto& [key, parts] : m_entries) {
            Str(key);
            U8(static_cast<std::uint8_t>(parts.size()));
            for (const Part& p : parts) {
                // The comma operator evaluates left to right, which fixes the order of x, y and z
                // in the file; as arguments of one call their order would be open.
                F32(p.offset.x), F32(p.offset.y), F32(p.offset.z);
                U16(static_cast<std::uint16_t>(p.verts.size()));
                for (const auto& v : p.verts) F32(v.x), F32(v.y), F32(v.z);
                U16(static_cast<std::uint16_t>(p.uvs.size()));
                for (const auto& uv : p.uvs) F32(uv.x), F32(uv.y);
                U16(static_cast<std::uint16_t>(p.tris.size()));
                for (const auto i : p.tris) I32(i);
                U16(static_cast<std::uint16_t>(p.mats.size()));
                for (const auto& m : p.mats) Str(m);
            }
        }
        return m_bytes;
    }
    // A list of pairs rather than a map, because both the order of entries and repeated keys must
    // reach the file.
    std::vector<std::pair<std::string, std::vector<Part>>> m_entries;
};

// The part has three vertices and one triangle, so 2 is its highest valid index. The first vertex
// sits at height 1, which makes a shift easy to read off in the checks.
ModelFileWriter::Part Quad(const std::string& material, Engine::Vec3 offset = Engine::Vec3(0)) {
    return {offset, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0.25f, 0.5f}, {1, 1}, {0, 0}}, {0, 1, 2}, {material}};
}

class BlockModels : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        m_dir = ScratchFolder("qev_block_models");
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "Res_Android/Blocks");
        // The old folder must be saved before it is replaced, because TearDown puts it back.
        m_oldApp = Common::GameFunc::GetAppDir();
        Common::GameFunc::SetAppFolder(m_dir.string());
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader(Common::GameFunc::GetAppDir());
    }
    void TearDown() override {
        // Restores the folder and resets the loader before the directory is deleted, so neither is
        // left pointing at it, and ends with the base class, the reverse of SetUp.
        Common::GameFunc::SetAppFolder(m_oldApp);
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader("");
        std::filesystem::remove_all(m_dir);
        WorldFixture::TearDown();
    }
    void WriteModel(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(m_dir / "Res_Android/Blocks" / (name + ".bytes"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The single variant has sub id 0, so Def(id) finds it. Face and rotation decide which key of
    // the model file it asks for.
    static BlockFileWriter::Type Model(std::uint16_t id, const std::string& model, BlockFace face, BlockRotation r) {
        return {.id = id, .mode = BlockMeshMode::Model, .model = model, .name = model, .variants = {{0, face, r}}};
    }

    std::filesystem::path m_dir;
    std::string m_oldApp;
};

TEST_F(BlockModels, PartsGoToFacesInOrderAndMoveToTheCellFrame) {
    ModelFileWriter w;
    w.Entry("post_forward90", {Quad("wood"), Quad("", {0, 0.5f, 0}), Quad("iron")});
    w.Entry("post_forward90", {Quad("second")});
    BlockModelCache cache;
    // Indexing creates an empty entry for the model. The parser fills models that are already in
    // the cache and drops the entries of others.
    cache["post"];
    LogCapture log;
    BlockDataMgr::ParseBlockModelFile(w.Bytes(), "post", cache);
    EXPECT_EQ(log.Count("ContainsKey :  post, post_forward90"), 1) << "the first listing of a key wins";

    BlockModel block(90, BlockFace::Forward, BlockRotation::Angle_90);
    block.SetBlockMeshes(cache["post"]["post_forward90"]);
    // Vertex (0, 1, 0) of an unshifted part is stored at the cell's bottom centre plus (0, 1, 0).
    EXPECT_EQ(block.CalculateFaceVerts(BlockFace::Left, {10, 0, 0})[0], Engine::Vec3(10.5f, 1, 0.5f));
    // The second part carries an offset of 0.5 in y, so its first vertex lands at 0 + 1 + 0.5 =
    // 1.5, still over the middle of the cell.
    EXPECT_EQ(block.CalculateFaceVerts(BlockFace::Right, {})[0], Engine::Vec3(0.5f, 1.5f, 0.5f));
    // Stored indices count from the part's own first vertex, so the base of 7 turns 0, 1, 2 into
    // 7, 8, 9.
    EXPECT_EQ(block.CalculateFaceTris(BlockFace::Up, 7), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(block.CalculateFaceUVs(BlockFace::Left)[0], Engine::Vec2(0.25f, 0.5f));
    const BlockMaterial wood = block.GetBlockMaterial(BlockFace::Left);
    EXPECT_EQ(wood, (BlockMaterial{"wood"})) << "model materials keep width and corner 0";
    EXPECT_EQ(block.GetBlockMaterial(BlockFace::Up).MatName, "iron");
    // A face without a part: no vertices, no indices, the default material.
    EXPECT_TRUE(block.CalculateFaceVerts(BlockFace::Down, {}).empty());
    EXPECT_TRUE(block.CalculateFaceTris(BlockFace::Down, 0).empty());
    EXPECT_TRUE(block.CalculateFaceUVs(BlockFace::Back).empty());
    EXPECT_TRUE(block.GetBlockMaterial(BlockFace::Down).IsDefault());
    // The same stone neighbour would hide a full block's bottom face, but a model's face is
    // reported as drawn even when it has no part.
    EXPECT_TRUE(block.IsRenderFace(BlockFace::Down, &Def(Ids::Stone)));
}

TEST_F(BlockModels, BrokenFilesKeepTheWholeEntriesBeforeTheBreak) {
    ModelFileWriter w;
    w.Entry("a_down0", {Quad("x")}).Entry("b_down0", {Quad("y")});
    auto bytes = w.Bytes();
    BlockModelCache cache;
    // An entry for a model the cache does not know is read past and dropped.
    LogCapture log;
    BlockDataMgr::ParseBlockModelFile(bytes, "nobody", cache);
    EXPECT_EQ(log.Count("not ContainsKey :  nobody"), 2);
    cache["m"];
    // Material names are written last, so the cut damages the end of b_down0 and leaves a_down0
    // complete.
    bytes.resize(bytes.size() - 3);
    BlockDataMgr::ParseBlockModelFile(bytes, "m", cache);
    EXPECT_EQ(cache["m"].size(), 1u);
    EXPECT_TRUE(cache["m"].contains("a_down0"));
    // A vertex count far beyond the file fails before any allocation.
    std::vector<std::uint8_t> huge{1, 1, 0, 'k', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    BlockDataMgr::ParseBlockModelFile(huge, "m", cache);
    EXPECT_FALSE(cache["m"].contains("k"));
}

TEST_F(BlockModels, AnIndexPastItsPartsVerticesDropsOnlyItsEntry) {
    ModelFileWriter::Part past = Quad("x"), negative = Quad("x");
    // With three vertices, 3 is the first index out of range. This part shares its entry with a
    // good one, and the good part is lost too, because an entry is kept or dropped as a whole.
    past.tris = {0, 1, 3};
    negative.tris = {0, -1, 2};
    ModelFileWriter w;
    w.Entry("a_down0", {Quad("x"), past}).Entry("b_down0", {negative}).Entry("c_down0", {Quad("x")});
    BlockModelCache cache;
    cache["m"];
    LogCapture log;
    BlockDataMgr::ParseBlockModelFile(w.Bytes(), "m", cache);
    EXPECT_EQ(log.CountCode(3009302), 2);
    EXPECT_FALSE(cache["m"].contains("a_down0"));
    EXPECT_FALSE(cache["m"].contains("b_down0"));
    EXPECT_TRUE(cache["m"].contains("c_down0")) << "the entries after a bad one still load";
}

TEST_F(BlockModels, EachLoadReadsAModelFileOnce) {
    ModelFileWriter w;
    w.Entry("rail_forward0", {Quad("rail_wood"), Quad("rail_iron")});
    WriteModel("rail", w.Bytes());
    LogCapture log;
    // Four types name just two models. Both users of "gone" need the same missing file, yet the
    // failure is logged once.
    LoadBlocks(BlockFileWriter::Blocks({Model(80, "rail", BlockFace::Forward, BlockRotation::Angle_0),
                                        Model(81, "rail", BlockFace::Back, BlockRotation::Angle_0),
                                        Model(82, "gone", BlockFace::Up, BlockRotation::Angle_0),
                                        Model(83, "gone", BlockFace::Up, BlockRotation::Angle_0)}));
    EXPECT_EQ(log.CountCode(3009301), 1) << "a missing file is tried once per load";
    BlockBase& rail = Def(80);
    EXPECT_EQ(rail.CalculateFaceVerts(BlockFace::Right, {}).size(), 3u);
    EXPECT_EQ(Blocks()->MaterialNames()[static_cast<std::size_t>(rail.FaceMaterialIndex(BlockFace::Right))],
              "rail_iron");
    // The file has two parts, which go to Left and Right, so Up has no material. The constant is a
    // marker, not a position in MaterialNames.
    EXPECT_EQ(rail.FaceMaterialIndex(BlockFace::Up), kNoMaterial);
    // A variant whose key the file lacks has no faces.
    EXPECT_TRUE(Def(81).CalculateFaceVerts(BlockFace::Left, {}).empty());
    // The next load reads the files again.
    LoadBlocks(BlockFileWriter::Blocks({Model(82, "gone", BlockFace::Up, BlockRotation::Angle_0)}));
    // The capture has been counting since before the first load, so 2 means one new failure: what
    // was missing earlier is not remembered between loads.
    EXPECT_EQ(log.CountCode(3009301), 2);
}

TEST_F(BlockModels, SpecialBlocksHaveNoGeometry) {
    BlockBase& chest = Def(Ids::Chest);
    EXPECT_EQ(chest.MeshMode(), BlockMeshMode::Special);
    for (int f = 0; f < kBlockFaceCount; ++f) {
        const auto face = static_cast<BlockFace>(f);
        EXPECT_TRUE(chest.CalculateFaceVerts(face, {}).empty());
        EXPECT_TRUE(chest.CalculateFaceUVs(face).empty());
        EXPECT_TRUE(chest.GetBlockMaterial(face).IsDefault());
    }
    // Neither a special block nor a model covers its neighbour, so the full block next to it keeps
    // its face.
    EXPECT_TRUE(Def(Ids::Stone).IsRenderFace(BlockFace::Left, &chest));
    EXPECT_TRUE(Def(Ids::Stone).IsRenderFace(BlockFace::Left, &Def(Ids::Fence)));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
