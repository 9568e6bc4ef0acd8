// A small block set written in the block definition format and installed as the game's tables, for the world
// tests: stone, glass, a slab, a stair, water, a fence model and a chest.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "world/common/block_data_mgr.h"
#include "world/world_tables.h"

namespace Korvane::Qev::Tests {

using namespace Korvane::Qev::Common;

/// Writes block definition and drop-out files byte by byte.
class BlockFileWriter {
public:
    struct Material {
        std::string name;
        float w = 0.25f, cx = 0, cy = 0;
    };
    struct Variant {
        std::uint8_t sub;
        BlockFace face;
        BlockRotation rotation;
    };
    // The designated initializers in SetUp must follow this order of fields, so moving one here
    // breaks them. A field they leave out keeps its default, which includes a single variant with
    // sub 0.
    struct Type {
        std::uint16_t id;
        BlockMeshMode mode = BlockMeshMode::Triangle;
        BlockType type = BlockType::Normal;
        std::string model;
        std::string name;
        BlockRenderType render = BlockRenderType::Opaque;
        bool fullBlock = true, ignoreAmmo = false, collider = true, trigger = false, canBuild = true, canClimb = false;
        Material top, bottom, side;
        std::vector<Variant> variants{{0, BlockFace::Down, BlockRotation::Angle_0}};
    };

    // Writes a 16-bit count, then the types one after another with no padding or offsets, so a
    // reader must take the fields in exactly this order. The first of the seven flags is fixed to
    // true, and a zero byte follows them. Stone takes 22 bytes up to that zero, 47 for its three
    // materials and 7 for its variant: 76 in all.
    static std::vector<std::uint8_t> Blocks(const std::vector<Type>& types) {
        BlockFileWriter w;
        w.U16(static_cast<std::uint16_t>(types.size()));
        for (const Type& t : types) {
            w.U16(t.id), w.U8(std::uint8_t(t.mode)), w.U8(std::uint8_t(t.type)), w.Str(t.model), w.Str(t.name);
            w.U8(std::uint8_t(t.render));
            for (bool b : {true, t.fullBlock, t.ignoreAmmo, t.collider, t.trigger, t.canBuild, t.canClimb}) w.U8(b);
            w.U8(0);
            for (const Material* m : {&t.top, &t.bottom, &t.side})
                w.Str(m->name), w.F32(m->w), w.F32(m->cx), w.F32(m->cy);
            w.I32(static_cast<std::int32_t>(t.variants.size()));
            for (const Variant& v : t.variants) w.U8(v.sub), w.U8(std::uint8_t(v.face)), w.U8(std::uint8_t(v.rotation));
        }
        return w.m_bytes;
    }
    struct Drop {
        std::uint16_t id;
        std::int32_t maxHp, dropId, dropNum;
    };
    // A row is 2 + 1 + 4 + 5 + 4 + 4 = 20 bytes, the 5 being the length and letters of "row"; the
    // two rows of SetUp make 42 bytes with the count.
    static std::vector<std::uint8_t> Drops(const std::vector<Drop>& rows) {
        BlockFileWriter w;
        w.U16(static_cast<std::uint16_t>(rows.size()));
        for (const Drop& d : rows)
            w.U16(d.id), w.U8(2), w.I32(d.maxHp), w.Str("row"), w.I32(d.dropId), w.I32(d.dropNum);
        return w.m_bytes;
    }

    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void U16(std::uint16_t v) { U8(std::uint8_t(v)), U8(std::uint8_t(v >> 8)); }
    // Low byte first, like U16: 5001 = 0x1389 becomes 89 13 00 00. The cast to unsigned keeps the
    // bit pattern of negative values.
    void I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    }
    // Stores the bits of the float and not its rounded value: 0.25 is 0x3E800000, written 00 00 80
    // 3E.
    void F32(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        I32(std::int32_t(u));
    }
    // A 16-bit byte count and no terminator, so a string must stay under 65536 bytes.
    void Str(const std::string& s) {
        U16(static_cast<std::uint16_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    }

    std::vector<std::uint8_t> m_bytes;
};

namespace Ids {
// Water lies above 32767, so an id squeezed into a signed 16-bit value would show up as negative.
// Id 5 is left undefined, and the terrain file tests use it as such.
inline constexpr std::uint16_t Stone = 1, Glass = 2, Slab = 3, Stair = 4, Water = 33000, Fence = 6, Chest = 7, Dirt = 8,
                               Leaves = 9;
}

/// The installed sample block set; each test starts from fresh tables and an empty log queue.
class WorldFixture : public ::testing::Test {
protected:
    // The tables must be installed before anything is loaded into them. The log is cleared last,
    // so messages from the loading don't count in tests that expect an exact number.
    void SetUp() override {
        Data::StaticData::ResetForTests();
        Logic::Terrain::InstallWorldTables();
        using W = BlockFileWriter;
        std::vector<W::Type> types;
        types.push_back({.id = Ids::Stone, .name = "stone", .top = {"stone"}});
        types.push_back({.id = Ids::Dirt, .name = "dirt", .top = {"grass"}, .bottom = {"dirt"}, .side = {"dirt_side"}});
        types.push_back({.id = Ids::Glass, .name = "glass", .render = BlockRenderType::Translucent, .top = {"glass"}});
        types.push_back(
            {.id = Ids::Slab,
             .type = BlockType::Slab,
             .name = "slab",
             .fullBlock = false,
             .top = {"plank"},
             .variants = {{0, BlockFace::Down, BlockRotation::Angle_0}, {1, BlockFace::Up, BlockRotation::Angle_0}}});
        W::Type stair{
            .id = Ids::Stair, .type = BlockType::Stair, .name = "stair", .fullBlock = false, .top = {"brick"}};
        // The default variant goes first, or sub 0 would be listed twice. Subs 0 to 3 then face
        // down and 4 to 7 up, each with rotation i % 4: sub 6 is Up with rotation 2.
        stair.variants.clear();
        for (std::uint8_t i = 0; i < 8; ++i)
            stair.variants.push_back({i, i < 4 ? BlockFace::Down : BlockFace::Up, BlockRotation(i % 4)});
        types.push_back(stair);
        types.push_back({.id = Ids::Water,
                         .type = BlockType::Liquid,
                         .name = "water",
                         .render = BlockRenderType::Translucent,
                         .collider = false,
                         .top = {"water"}});
        types.push_back({.id = Ids::Fence,
                         .mode = BlockMeshMode::Model,
                         .model = "fence",
                         .name = "fence",
                         .variants = {{0, BlockFace::Forward, BlockRotation::Angle_90}}});
        types.push_back({.id = Ids::Chest,
                         .mode = BlockMeshMode::Special,
                         .model = "chest",
                         .name = "chest",
                         .variants = {{0, BlockFace::Left, BlockRotation::Angle_180}}});
        types.push_back({.id = Ids::Leaves, .name = "leaves", .ignoreAmmo = true, .top = {"leaves"}});
        LoadBlocks(W::Blocks(types));
        // Only stone and slab get a row; the terrain file test reads stone's 100 back as hit
        // points.
        const auto drops = W::Drops({{Ids::Stone, 100, 5001, 1}, {Ids::Slab, 40, 5002, 2}});
        Data::TableReader dropReader(drops);
        BlockDrops()->Load(dropReader);
        DebugEx::Clear();
    }
    void TearDown() override {
        DebugEx::Clear();
        Data::StaticData::ResetForTests();
    }

    static void LoadBlocks(const std::vector<std::uint8_t>& bytes) {
        Data::TableReader reader(bytes);
        Blocks()->Load(reader);
    }
    // The result is dereferenced unchecked, so id and sub must name a loaded variant: 0 to 7 for
    // the stair, 0 or 1 for the slab, 0 for the others.
    static BlockBase& Def(std::uint16_t id, std::uint8_t sub = 0) { return *Blocks()->GetBlock(id, sub); }
};

}  // namespace Korvane::Qev::Tests
