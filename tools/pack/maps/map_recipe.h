// Builds the sample maps' terrain from recipes: a JSON list of steps (rolling ground, boxes, houses, stairs,
// ladders, fences, caves, water) applied in order to a block grid, then written in the terrain file layout
// from the packer's own encoder, never through the client's reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Korvane::Qev::Pack::Maps {

/// A map's blocks: x and z from 0 to the recipe's size, y from 0 to 255. A cell holds block id and sub id.
class BlockGrid {
public:
    BlockGrid(int sizeX, int sizeZ);
    int SizeX() const { return m_sizeX; }
    int SizeZ() const { return m_sizeZ; }
    void Set(int x, int y, int z, std::uint16_t id, std::uint8_t sub = 0);
    std::uint16_t Id(int x, int y, int z) const;
    std::uint8_t Sub(int x, int y, int z) const;
    /// The y of the highest block of the column, or -1.
    int Top(int x, int z) const;
    std::size_t Count() const;

private:
    bool Inside(int x, int y, int z) const {
        return x >= 0 && x < m_sizeX && z >= 0 && z < m_sizeZ && y >= 0 && y < 256;
    }
    std::size_t At(int x, int y, int z) const { return (std::size_t(x) * m_sizeZ + z) * 256 + y; }
    int m_sizeX, m_sizeZ;
    std::vector<std::uint16_t> m_ids;
    std::vector<std::uint8_t> m_subs;
};

/// Applies the recipe's steps; throws std::runtime_error naming the step on a fault.
BlockGrid BuildMap(const nlohmann::json& recipe);
/// The terrain file bytes of a grid: one record per chunk that holds blocks, in chunk id order.
std::vector<std::uint8_t> EncodeTerrain(const BlockGrid& grid);

/// Builds every content/maps/*.json into outDir/Res/Terrain/<name>.tmd. False with one line in `error`.
bool PackMaps(const std::filesystem::path& contentDir, const std::filesystem::path& outDir, std::string& error);

}  // namespace Korvane::Qev::Pack::Maps
