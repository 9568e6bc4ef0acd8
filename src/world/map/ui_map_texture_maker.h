// Paints the picture of the current map that the minimap and the map window show: one cell of ElementWidth by
// ElementHeight pixels per block column, in the colours of the topmost block's sprite in the minimap atlas, and
// transparent where a column has no block or its block no sprite. The colours are cut from the atlas once at
// start-up; each dungeon's picture is painted from the minimap model's column table one column a frame and
// uploaded once at the end. Class-wide state only; the picture belongs to this class. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/tasks/task.h"
#include "world/map/ui_map_logic.h"

namespace Korvane::Qev::Logic::Map {

class UIMapTextureMaker {
public:
    /// The atlas holding one sprite per block type, named by the block id in decimal.
    static constexpr std::string_view m_AtlasName = "pr_ui_xmapelement";
    static constexpr Engine::Color32 m_colorBroken{183, 15, 23, 255};
    static constexpr Engine::Color32 m_colorNextBroken{255, 0, 0, 255};
    /// Colours of an empty or unknown cell; enough for any cell size up to 4 by 4.
    static constexpr std::size_t kAlphaCount = 16;

    /// Start-up: loads the atlas, copies the pixels of each block's sprite into the colour table, unloads it.
    static Engine::Task<> LoadMapElement();
    /// Paints a new picture of MapSize cells from the column table, one column a frame; uploads it at the end.
    static Engine::Task<> CreateMapTexture(UIMapData mapData);
    /// Destroys the picture at once and drops the two marking arrays.
    static void ReleaseMapTexture();
    /// Marks a width by height area at (x, z) in the broken colour and one at (nextX, nextZ) in the next colour,
    /// in cells; uploads a frame later.
    static Engine::Task<> ChangeMapTextureColor(std::int32_t x, std::int32_t z, std::int32_t width, std::int32_t height,
                                                std::int32_t nextX, std::int32_t nextZ);

    static Engine::Texture2D* MapTexture() { return m_picMap.get(); }
    /// The colours of a block's sprite, row by row from its bottom left; null when the atlas had none.
    static const std::vector<Engine::Color32>* MapElement(std::int32_t blockId);

private:
    static void FillArray(std::vector<Engine::Color32>& array, std::size_t count, Engine::Color32 colour);
    /// Writes an area of pixels; the part outside the picture is dropped.
    static void WriteArea(Engine::Texture2D& picture, const Engine::RectInt& area,
                          const std::vector<Engine::Color32>& colours);

    inline static std::unordered_map<std::int32_t, std::vector<Engine::Color32>> m_dicMapElement;
    inline static const std::array<Engine::Color32, kAlphaCount> m_colorAlpha{};
    inline static std::unique_ptr<Engine::Texture2D> m_picMap;
    inline static std::vector<Engine::Color32> m_HasBrokeColor;
    inline static std::vector<Engine::Color32> m_NextColorArray;
};

inline constexpr std::int32_t kCodeBlockIdsNull = 3025401;
inline constexpr std::int32_t kCodeAtlasTextureNull = 3025402;
inline constexpr std::int32_t kCodeAtlasNull = 3025403;

}  // namespace Korvane::Qev::Logic::Map
