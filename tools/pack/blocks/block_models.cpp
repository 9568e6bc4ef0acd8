/*
 * Turns JSON block models into bytes: ReadPart gathers a part's boxes and quads into common
 * vertex, uv and index lists, and WriteBlockModel puts each part out as counted lists. Points are
 * scaled as they are read, so everything after Pixels works in block units. Faults are thrown as
 * plain texts deep down and gain the part, the entry and the file name on the way up, until
 * PackBlockModels turns them into one error line. The order of the Writer calls is the file
 * format, so moving one changes it.
 */
#include "block_models.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Korvane::Qev::Pack::Blocks {
namespace {

using nlohmann::json;

constexpr float kPixelsPerBlock = 16;
constexpr std::size_t kMaxParts = 6;
constexpr std::size_t kMaxEntries = 255;

struct V3 {
    float x, y, z;
};
struct V2 {
    float u, v;
};

/// One part as it goes into the file, in block units around the bottom centre.
struct Part {
    std::array<float, 3> offset{};
    std::vector<V3> verts;
    std::vector<V2> uvs;
    // Indices count from this part's first vertex, not from the file's, so parts stay independent.
    std::vector<std::int32_t> tris;
    std::vector<std::string> mats;
};

class Writer {
public:
    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void U16(std::uint16_t v) { U8(std::uint8_t(v)), U8(std::uint8_t(v >> 8)); }
    void I32(std::int32_t v) {
        // Shifts an unsigned copy, lowest byte first, so the result doesn't depend on the host's
        // byte order: 300 gives 2C 01 00 00.
        for (int i = 0; i < 4; ++i) U8(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    }
    void F32(float f) {
        std::int32_t i;
        std::memcpy(&i, &f, 4);
        I32(i);
    }
    void Str(const std::string& s) {
        if (s.size() > 0x7FFF) throw std::runtime_error("a text longer than 32767 bytes");
        U16(static_cast<std::uint16_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    }
    // Guards the cast to 16 bits, which would otherwise wrap silently. A box adds 36 indices, so
    // for boxes the index list is the first to pass the limit, at 1821 of them.
    void Count(std::size_t n, const char* what) {
        if (n > 0xFFFF) throw std::runtime_error(std::string("more than 65535 ") + what);
        U16(static_cast<std::uint16_t>(n));
    }
    std::vector<std::uint8_t> m_bytes;
};

V3 Pixels(const json& p) {
    if (!p.is_array() || p.size() != 3) throw std::runtime_error("a point needs three numbers");
    return {p[0].get<float>() / kPixelsPerBlock, p[1].get<float>() / kPixelsPerBlock,
            p[2].get<float>() / kPixelsPerBlock};
}

/// The six faces of a box, each wound as the cube-family faces are: clockwise seen from outside.
void AddBox(Part& part, const V3& a, const V3& b) {
    // Strict on each axis, so a box without thickness is refused too; a flat sheet has to be a
    // quad. Corners swapped on one axis would turn the faces inside out.
    if (!(a.x < b.x && a.y < b.y && a.z < b.z)) throw std::runtime_error("a box needs from below to in x, y and z");
    const V3 s{b.x - a.x, b.y - a.y, b.z - a.z};
    struct Face {
        V3 origin, up, right;
        bool reversed;
        int uAxis, vAxis;  // which coordinates map to u and v
    };
    const Face faces[6] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, false, 2, 1},  // -x
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true, 2, 1},   // +x
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, true, 0, 2},   // +y
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, false, 0, 2},  // -y
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, false, 0, 1},  // +z
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, true, 0, 1},   // -z
    };
    for (const Face& f : faces) {
        // Each face gets four vertices of its own, since a corner shared by three faces can need
        // different uvs on each: 24 vertices a box.
        const auto first = static_cast<std::int32_t>(part.verts.size());
        const V3 corners[4] = {
            f.origin,
            {f.origin.x + f.up.x, f.origin.y + f.up.y, f.origin.z + f.up.z},
            {f.origin.x + f.up.x + f.right.x, f.origin.y + f.up.y + f.right.y, f.origin.z + f.up.z + f.right.z},
            {f.origin.x + f.right.x, f.origin.y + f.right.y, f.origin.z + f.right.z}};
        for (const V3& c : corners) {
            const V3 v{a.x + c.x * s.x, a.y + c.y * s.y, a.z + c.z * s.z};
            part.verts.push_back(v);
            // Texture coordinates follow the cell: a box shows the part of the texture its faces cover.
            const float cell[3] = {v.x + 0.5f, v.y, v.z + 0.5f};
            // A box from -4 to 4 pixels in x spans -0.25 to 0.25 blocks, so u runs from 0.25 to
            // 0.75. A box reaching past the cell gets coordinates outside 0 to 1.
            part.uvs.push_back({cell[f.uAxis], cell[f.vAxis]});
        }
        const std::int32_t i = first;
        // The flag is set on the faces where the cross product of up and right points out of the
        // box. Those keep the corner order and the others swap it, so all six wind alike.
        if (f.reversed)
            part.tris.insert(part.tris.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
        else
            part.tris.insert(part.tris.end(), {i + 1, i, i + 2, i + 3, i + 2, i});
    }
}

/// A flat quad seen from both sides, its texture stretched over it.
void AddQuad(Part& part, const json& points) {
    if (!points.is_array() || points.size() != 4) throw std::runtime_error("a quad needs four points");
    const auto first = static_cast<std::int32_t>(part.verts.size());
    const V2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
        part.verts.push_back(Pixels(points[k]));
        part.uvs.push_back(uvs[k]);
    }
    const std::int32_t i = first;
    // The first two triangles show one side; the next two run through the same corners in the
    // opposite order for the back. Both sides share the four vertices.
    part.tris.insert(part.tris.end(), {i, i + 1, i + 2, i + 2, i + 3, i, i + 2, i + 1, i, i, i + 3, i + 2});
}

Part ReadPart(const json& source) {
    Part part;
    if (source.contains("offset")) {
        const V3 o = Pixels(source["offset"]);
        // The offset is stored beside the vertices and not added to them; without one in the
        // source it stays zero.
        part.offset = {o.x, o.y, o.z};
    }
    for (const json& box : source.value("boxes", json::array()))
        AddBox(part, Pixels(box.at("from")), Pixels(box.at("to")));
    for (const json& quad : source.value("quads", json::array())) AddQuad(part, quad);
    if (source.contains("material")) part.mats.push_back(source["material"].get<std::string>());
    if (part.verts.empty()) throw std::runtime_error("a part needs at least one box or quad");
    return part;
}

}  // namespace

std::vector<std::uint8_t> WriteBlockModel(const json& source) {
    const json& entries = source.at("entries");
    if (entries.empty() || entries.size() > kMaxEntries) throw std::runtime_error("a model needs 1 to 255 entries");
    Writer w;
    w.U8(static_cast<std::uint8_t>(entries.size()));
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // Read outside the try because the catch needs the key for its message.
        const std::string key = entries[e].at("key").get<std::string>();
        try {
            const json& parts = entries[e].at("parts");
            if (parts.empty() || parts.size() > kMaxParts) throw std::runtime_error("an entry needs 1 to 6 parts");
            w.Str(key);
            w.U8(static_cast<std::uint8_t>(parts.size()));
            for (std::size_t p = 0; p < parts.size(); ++p) {
                try {
                    const Part part = ReadPart(parts[p]);
                    for (const float o : part.offset) w.F32(o);
                    w.Count(part.verts.size(), "vertices");
                    for (const V3& v : part.verts) w.F32(v.x), w.F32(v.y), w.F32(v.z);
                    w.Count(part.uvs.size(), "texture coordinates");
                    for (const V2& uv : part.uvs) w.F32(uv.u), w.F32(uv.v);
                    w.Count(part.tris.size(), "indices");
                    for (const auto i : part.tris) w.I32(i);
                    w.Count(part.mats.size(), "materials");
                    for (const auto& m : part.mats) w.Str(m);
                } catch (const std::exception& ex) {
                    throw std::runtime_error("part " + std::to_string(p) + ": " + ex.what());
                }
            }
        } catch (const std::exception& ex) {
            throw std::runtime_error("entry '" + key + "': " + ex.what());
        }
    }
    return w.m_bytes;
}

bool PackBlockModels(const std::filesystem::path& contentDir, const std::filesystem::path& outDir, std::string& error) {
    const auto dir = contentDir / "blocks";
    // No blocks folder means nothing to pack, which counts as success.
    if (!std::filesystem::is_directory(dir)) return true;
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json") sources.push_back(entry.path());
    // Directory order is unspecified; sorting makes the first fault reported the same on each run.
    std::ranges::sort(sources);
    const auto target = outDir / "Res_Android/Blocks";
    std::filesystem::create_directories(target);
    for (const auto& path : sources) {
        const std::string where = "blocks/" + path.filename().string();
        try {
            std::ifstream in(path);
            const auto bytes = WriteBlockModel(json::parse(in));
            std::ofstream file(target / (path.stem().string() + ".bytes"), std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!file) throw std::runtime_error("cannot write the block model file");
        } catch (const std::exception& e) {
            // Stops at the first bad source; files written before it stay in place.
            error = where + ": " + e.what();
            return false;
        }
    }
    return true;
}

}  // namespace Korvane::Qev::Pack::Blocks
