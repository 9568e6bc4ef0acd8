#include "map_recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace Korvane::Qev::Pack::Maps {
namespace {

using nlohmann::json;

constexpr int kChunk = 16;
constexpr int kHeight = 256;
constexpr int kSectionHeight = 16;
constexpr std::uint16_t kWater = 33000;

// The sub id of a lower slab half.
constexpr std::uint8_t kSlabLower = 0;

/// A repeatable hash of a lattice point, in [0, 1).
float Hash(int x, int z, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000);
}

/// Smoothly interpolated value noise with two octaves, in [0, 1).
float Noise(float x, float z, std::uint32_t seed) {
    auto octave = [&](float fx, float fz, std::uint32_t s) {
        const int x0 = int(std::floor(fx)), z0 = int(std::floor(fz));
        const float tx = fx - float(x0), tz = fz - float(z0);
        const float sx = tx * tx * (3 - 2 * tx), sz = tz * tz * (3 - 2 * tz);
        const float a = Hash(x0, z0, s), b = Hash(x0 + 1, z0, s), c = Hash(x0, z0 + 1, s), d = Hash(x0 + 1, z0 + 1, s);
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
    };
    return (octave(x, z, seed) * 2 + octave(x * 2.5f, z * 2.5f, seed + 7)) / 3;
}

struct Box {
    int x0, y0, z0, x1, y1, z1;  // inclusive
};

std::array<int, 3> Vec(const json& step, const char* key) {
    const auto& v = step.at(key);
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(std::string("'") + key + "' needs three numbers");
    return {v[0].get<int>(), v[1].get<int>(), v[2].get<int>()};
}

Box BoxOf(const json& step) {
    const auto a = Vec(step, "from"), b = Vec(step, "to");
    return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::min(a[2], b[2]),
            std::max(a[0], b[0]), std::max(a[1], b[1]), std::max(a[2], b[2])};
}

void Fill(BlockGrid& g, const Box& b, std::uint16_t id, std::uint8_t sub = 0) {
    for (int x = b.x0; x <= b.x1; ++x)
        for (int y = b.y0; y <= b.y1; ++y)
            for (int z = b.z0; z <= b.z1; ++z) g.Set(x, y, z, id, sub);
}

std::uint16_t BlockOf(const json& step, const char* key, std::uint16_t fallback = 0) {
    return step.contains(key) ? step.at(key).get<std::uint16_t>() : fallback;
}

/// Rolling ground: grass over dirt over stone, bedrock at the bottom.
void Ground(BlockGrid& g, const json& s, std::uint32_t seed) {
    const int base = s.value("base", 20), amplitude = s.value("amplitude", 8);
    const float scale = s.value("scale", 24.0f);
    const int depth = s.value("depth", 3);
    const std::uint16_t top = BlockOf(s, "top", 2), under = BlockOf(s, "under", 1), core = BlockOf(s, "core", 3);
    for (int x = 0; x < g.SizeX(); ++x)
        for (int z = 0; z < g.SizeZ(); ++z) {
            const int h = base + int(std::round(Noise(float(x) / scale, float(z) / scale, seed) * float(amplitude)));
            g.Set(x, 0, z, 12);
            for (int y = 1; y <= h; ++y) g.Set(x, y, z, y == h ? top : y > h - depth ? under : core);
        }
}

/// Carves round caves under the ground, and sometimes lets one break the surface.
void Caves(BlockGrid& g, const json& s, std::uint32_t seed) {
    const int count = s.value("count", 6), below = s.value("below", 14);
    const int rMin = s.value("minRadius", 2), rMax = s.value("maxRadius", 4);
    for (int i = 0; i < count; ++i) {
        int cx = int(Hash(i, 1, seed) * float(g.SizeX())), cz = int(Hash(i, 2, seed) * float(g.SizeZ()));
        const int cy = 3 + int(Hash(i, 3, seed) * float(std::max(1, below - 3)));
        const int r = rMin + int(Hash(i, 4, seed) * float(rMax - rMin + 1));
        // A worm of spheres: each cave runs a few steps in a drifting direction.
        for (int step = 0; step < 8; ++step) {
            for (int x = -r; x <= r; ++x)
                for (int y = -r; y <= r; ++y)
                    for (int z = -r; z <= r; ++z)
                        if (x * x + y * y + z * z <= r * r && cy + y > 1) g.Set(cx + x, cy + y, cz + z, 0);
            cx += int(Hash(i, 10 + step, seed) * 5) - 2 + (i % 2 ? 2 : -2);
            cz += int(Hash(i, 30 + step, seed) * 5) - 2;
        }
    }
}

/// Fills the empty cells at or below the level, down to the ground, with water.
void Water(BlockGrid& g, const json& s) {
    const int level = s.at("level").get<int>();
    const Box area = s.contains("from") ? BoxOf(s) : Box{0, 0, 0, g.SizeX() - 1, level, g.SizeZ() - 1};
    for (int x = area.x0; x <= area.x1; ++x)
        for (int z = area.z0; z <= area.z1; ++z)
            for (int y = level; y > 0 && g.Id(x, y, z) == 0; --y) g.Set(x, y, z, kWater);
}

/// A house: walls with a door gap and windows, a plank floor and a slab roof.
void House(BlockGrid& g, const json& s) {
    const auto at = Vec(s, "at"), size = Vec(s, "size");
    const int x0 = at[0], y0 = at[1], z0 = at[2], x1 = x0 + size[0] - 1, y1 = y0 + size[1], z1 = z0 + size[2] - 1;
    const std::uint16_t wall = BlockOf(s, "wall", 5), floor = BlockOf(s, "floor", 4), roof = BlockOf(s, "roof", 8);
    Fill(g, {x0, y0 + 1, z0, x1, y1, z1}, 0);
    Fill(g, {x0, y0, z0, x1, y0, z1}, floor);
    for (int y = y0 + 1; y < y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                if (x != x0 && x != x1 && z != z0 && z != z1) continue;
                const bool window = y == y0 + 2 && ((x - x0) % 3 == 1 || (z - z0) % 3 == 1) && x != x0 + size[0] / 2;
                g.Set(x, y, z, window ? 6 : wall);
            }
    const int door = x0 + size[0] / 2;
    g.Set(door, y0 + 1, z0, 0);
    g.Set(door, y0 + 2, z0, 0);
    Fill(g, {x0 - 1, y1, z0 - 1, x1 + 1, y1, z1 + 1}, roof, kSlabLower);
    Fill(g, {x0 + 1, y1, z0 + 1, x1 - 1, y1, z1 - 1}, roof, 2);
}

/// A flight of stairs rising along +x (or +z), with the full block under each step.
void Stairs(BlockGrid& g, const json& s) {
    const auto at = Vec(s, "at");
    const int steps = s.value("steps", 4), width = s.value("width", 2);
    const bool alongZ = s.value("axis", std::string("x")) == "z";
    const std::uint16_t stair = BlockOf(s, "block", 9), fill = BlockOf(s, "fill", 3);
    // Sub ids 0..3 are the upright stair turned 0, 90, 180, 270: the step side faces the walker.
    const std::uint8_t sub = alongZ ? 3 : 2;
    for (int i = 0; i < steps; ++i)
        for (int w = 0; w < width; ++w) {
            const int x = at[0] + (alongZ ? w : i), z = at[2] + (alongZ ? i : w), y = at[1] + i;
            for (int below = at[1]; below < y; ++below) g.Set(x, below, z, fill);
            g.Set(x, y, z, stair, sub);
        }
}

void Ladder(BlockGrid& g, const json& s) {
    const auto at = Vec(s, "at");
    const int height = s.value("height", 4);
    for (int y = 0; y < height; ++y) g.Set(at[0], at[1] + y, at[2], 10, std::uint8_t(s.value("sub", 0)));
}

void Fence(BlockGrid& g, const json& s) {
    const Box b = BoxOf(s);
    for (int x = b.x0; x <= b.x1; ++x)
        for (int z = b.z0; z <= b.z1; ++z)
            if (x == b.x0 || x == b.x1 || z == b.z0 || z == b.z1) g.Set(x, b.y0, z, 11, x == b.x0 || x == b.x1 ? 1 : 0);
}

/// Ruins: broken walls of random height over a box outline; with "onGround" each wall column stands on the
/// ground below or above the box's floor instead, so that ruins on rolling ground are neither buried nor afloat.
void Ruins(BlockGrid& g, const json& s, std::uint32_t seed) {
    const Box b = BoxOf(s);
    const std::uint16_t wall = BlockOf(s, "block", 5);
    const bool onGround = s.value("onGround", false);
    for (int x = b.x0; x <= b.x1; ++x)
        for (int z = b.z0; z <= b.z1; ++z) {
            if (x != b.x0 && x != b.x1 && z != b.z0 && z != b.z1) continue;
            const int h = int(Hash(x, z, seed) * float(b.y1 - b.y0 + 1));
            const int base = onGround ? g.Top(x, z) + 1 : b.y0;
            for (int y = base; y < base + h; ++y) g.Set(x, y, z, wall);
        }
}

/// Trees on the ground, a trunk and a crown of leaves.
void Trees(BlockGrid& g, const json& s, std::uint32_t seed) {
    const int count = s.value("count", 10);
    for (int i = 0; i < count; ++i) {
        const int x = 2 + int(Hash(i, 50, seed) * float(g.SizeX() - 4)),
                  z = 2 + int(Hash(i, 51, seed) * float(g.SizeZ() - 4));
        const int ground = g.Top(x, z);
        if (ground < 1 || g.Id(x, ground, z) != 2) continue;
        for (int y = 1; y <= 4; ++y) g.Set(x, ground + y, z, 4);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz)
                for (int dy = 3; dy <= 5; ++dy)
                    if (std::abs(dx) + std::abs(dz) + (dy - 3) <= 3 && g.Id(x + dx, ground + dy, z + dz) == 0)
                        g.Set(x + dx, ground + dy, z + dz, 13);
    }
}

}  // namespace

BlockGrid::BlockGrid(int sizeX, int sizeZ)
    : m_sizeX(sizeX), m_sizeZ(sizeZ), m_ids(std::size_t(sizeX) * sizeZ * kHeight), m_subs(m_ids.size()) {}

void BlockGrid::Set(int x, int y, int z, std::uint16_t id, std::uint8_t sub) {
    if (!Inside(x, y, z)) return;
    m_ids[At(x, y, z)] = id;
    m_subs[At(x, y, z)] = id ? sub : 0;
}
std::uint16_t BlockGrid::Id(int x, int y, int z) const { return Inside(x, y, z) ? m_ids[At(x, y, z)] : 0; }
std::uint8_t BlockGrid::Sub(int x, int y, int z) const { return Inside(x, y, z) ? m_subs[At(x, y, z)] : 0; }
int BlockGrid::Top(int x, int z) const {
    for (int y = kHeight - 1; y >= 0; --y)
        if (Id(x, y, z)) return y;
    return -1;
}
std::size_t BlockGrid::Count() const { return m_ids.size() - std::size_t(std::ranges::count(m_ids, 0)); }

BlockGrid BuildMap(const json& recipe) {
    const auto& size = recipe.at("size");
    const int sx = size.at(0).get<int>(), sz = size.at(1).get<int>();
    if (sx <= 0 || sz <= 0 || sx > 4096 || sz > 4096) throw std::runtime_error("size must lie within 1..4096");
    BlockGrid grid(sx, sz);
    const auto seed = recipe.value("seed", 1u);
    const auto& steps = recipe.at("steps");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& s = steps[i];
        const std::string op = s.at("op").get<std::string>();
        try {
            if (op == "ground")
                Ground(grid, s, seed);
            else if (op == "fill")
                Fill(grid, BoxOf(s), BlockOf(s, "block"), std::uint8_t(s.value("sub", 0)));
            else if (op == "clear")
                Fill(grid, BoxOf(s), 0);
            else if (op == "caves")
                Caves(grid, s, seed + std::uint32_t(i));
            else if (op == "water")
                Water(grid, s);
            else if (op == "house")
                House(grid, s);
            else if (op == "stairs")
                Stairs(grid, s);
            else if (op == "ladder")
                Ladder(grid, s);
            else if (op == "fence")
                Fence(grid, s);
            else if (op == "ruins")
                Ruins(grid, s, seed + std::uint32_t(i));
            else if (op == "trees")
                Trees(grid, s, seed + std::uint32_t(i));
            else
                throw std::runtime_error("unknown step '" + op + "'");
        } catch (const std::exception& e) {
            throw std::runtime_error("step " + std::to_string(i) + " (" + op + "): " + e.what());
        }
    }
    return grid;
}

std::vector<std::uint8_t> EncodeTerrain(const BlockGrid& grid) {
    std::vector<std::uint8_t> out;
    auto u8 = [&](unsigned v) { out.push_back(std::uint8_t(v)); };
    auto u16 = [&](unsigned v) { u8(v & 0xFF), u8(v >> 8); };
    const int columns = (grid.SizeX() + kChunk - 1) / kChunk, rows = (grid.SizeZ() + kChunk - 1) / kChunk;
    for (int cz = 0; cz < rows; ++cz)
        for (int cx = 0; cx < columns; ++cx) {
            // Sections hold 16 layers of 16 x 16 cells; a cell's bit is x + 16 z + 256 (y mod 16).
            std::vector<std::uint8_t> record;
            std::uint16_t mask = 0;
            std::vector<std::uint8_t> body;
            for (int s = 0; s < kHeight / kSectionHeight; ++s) {
                std::vector<std::uint8_t> bits(512, 0), blocks;
                for (int ly = 0; ly < kSectionHeight; ++ly)
                    for (int z = 0; z < kChunk; ++z)
                        for (int x = 0; x < kChunk; ++x) {
                            const int wx = cx * kChunk + x, wz = cz * kChunk + z, y = s * kSectionHeight + ly;
                            const std::uint16_t id = grid.Id(wx, y, wz);
                            if (!id) continue;
                            const int bit = x + 16 * z + 256 * ly;
                            bits[bit / 8] = std::uint8_t(bits[bit / 8] | (1 << (bit % 8)));
                            blocks.push_back(std::uint8_t(id & 0xFF));
                            blocks.push_back(std::uint8_t(id >> 8));
                            blocks.push_back(grid.Sub(wx, y, wz));
                        }
                if (blocks.empty()) continue;
                mask = std::uint16_t(mask | (1u << s));
                body.insert(body.end(), bits.begin(), bits.end());
                body.insert(body.end(), blocks.begin(), blocks.end());
            }
            if (!mask) continue;
            const std::uint32_t length = std::uint32_t(4 + 2 + body.size());
            for (int i = 0; i < 4; ++i) u8((length >> (8 * i)) & 0xFF);
            const unsigned id = unsigned(cx + cz * 256);
            u16(id), u16(0), u16(mask);
            out.insert(out.end(), body.begin(), body.end());
        }
    return out;
}

bool PackMaps(const std::filesystem::path& contentDir, const std::filesystem::path& outDir, std::string& error) {
    const auto dir = contentDir / "maps";
    if (!std::filesystem::is_directory(dir)) return true;
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json") recipes.push_back(entry.path());
    std::ranges::sort(recipes);
    std::filesystem::create_directories(outDir / "Res/Terrain");
    for (const auto& path : recipes) {
        const std::string where = "maps/" + path.filename().string();
        try {
            std::ifstream in(path);
            const json recipe = json::parse(in);
            const auto bytes = EncodeTerrain(BuildMap(recipe));
            std::ofstream file(outDir / "Res/Terrain" / (path.stem().string() + ".tmd"), std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!file) throw std::runtime_error("cannot write the terrain file");
        } catch (const std::exception& e) {
            error = where + ": " + e.what();
            return false;
        }
    }
    return true;
}

}  // namespace Korvane::Qev::Pack::Maps
