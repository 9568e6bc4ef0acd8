#include "world/map/ui_map_texture_maker.h"

#include <algorithm>
#include <string>

#include "core/common/narrowing.h"
#include "core/log/debug_ex.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/widgets/ui_atlas.h"
#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::Logic::Map {

using Common::DebugEx;

namespace {

/// Runs a nested task one step a frame to its end.
Engine::Task<> StepThrough(Engine::Task<> task) {
    while (task.Step()) co_await Engine::NextFrame{};
}

}  // namespace

Engine::Task<> UIMapTextureMaker::LoadMapElement() {
    const std::string atlasName(m_AtlasName);
    auto& atlases = Loader::AtlasLoader::Instance();
    co_await StepThrough(atlases.LoadAtlasSync(atlasName));
    const UIStructure::UIEx::UIAtlas* atlas = UIStructure::UIEx::UIAtlas::Find(atlasName);
    const Engine::Texture2D* page = atlas ? atlas->texture() : nullptr;
    const Common::BlockDataMgr* blocks = Common::Blocks();
    if (!atlas) {
        DebugEx::LogError("UIMapTextureMaker LoadMapElement, atlasMap can not be null.", kCodeAtlasNull);
    } else if (!page) {
        DebugEx::LogError("UIMapTextureMaker LoadMapElement, gtTexture2D can not be null.", kCodeAtlasTextureNull);
    } else if (!blocks) {
        DebugEx::LogError("UIMapTextureMaker LoadMapElement, listBlockIDs can not be null.", kCodeBlockIdsNull);
    } else if (!blocks->GetAllBlock().empty()) {
        for (const std::uint16_t id : blocks->GetAllBlock()) {
            if (const auto* sprite = atlas->GetUISprite(std::to_string(id))) {
                const Engine::RectInt rect{
                    Common::TruncateWrap<int>(sprite->rect.x), Common::TruncateWrap<int>(sprite->rect.y),
                    Common::TruncateWrap<int>(sprite->rect.w), Common::TruncateWrap<int>(sprite->rect.h)};
                m_dicMapElement[id] = page->GetPixels32(rect);
            }
        }
        co_await Engine::NextFrame{};
    }
    atlases.UnloadAtlas(atlasName);
}

Engine::Task<> UIMapTextureMaker::CreateMapTexture(UIMapData mapData) {
    ReleaseMapTexture();
    const Engine::Vec2 cells = UIMapLogic::MapSize();
    const Engine::Vec2 pixels = UIMapLogic::PixelMapSize();
    m_picMap = std::make_unique<Engine::Texture2D>(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    m_picMap->SetName("MapTexture");
    m_picMap->SetFilter(Engine::FilterMode::Point);
    m_picMap->SetWrap(Engine::TextureWrapMode::Clamp);
    // Read through a checked handle: a reset or a newer painting destroys this picture under the running task.
    const Engine::Ref<Engine::Texture2D> picture(m_picMap.get());
    const int w = UIMapLogic::ElementWidth();
    const int h = UIMapLogic::ElementHeight();
    const auto cellPixels = static_cast<std::size_t>(w * h);
    const std::span<const Engine::Color32> transparent(m_colorAlpha.data(), std::min(cellPixels, kAlphaCount));

    for (int i = 0; static_cast<float>(i) < cells.x; ++i) {
        const auto* column = static_cast<std::size_t>(i) < mapData.size() ? &mapData[i] : nullptr;
        for (int j = 0; static_cast<float>(j) < cells.y; ++j) {
            std::span<const Engine::Color32> colours = transparent;
            if (column && static_cast<std::size_t>(j) < column->size()) {
                const std::uint16_t id = (*column)[j].m_nBlockID;
                const auto* entry = id != 0 ? MapElement(id) : nullptr;
                if (entry && entry->size() >= cellPixels) colours = std::span(entry->data(), cellPixels);
            }
            if (colours.size() == cellPixels) picture->SetPixels32({i * w, j * h, w, h}, colours);
        }
        co_await Engine::NextFrame{};
        if (!picture) co_return;
    }
    picture->Apply();
}

void UIMapTextureMaker::ReleaseMapTexture() {
    m_picMap.reset();
    m_HasBrokeColor.clear();
    m_NextColorArray.clear();
}

Engine::Task<> UIMapTextureMaker::ChangeMapTextureColor(std::int32_t x, std::int32_t z, std::int32_t width,
                                                        std::int32_t height, std::int32_t nextX, std::int32_t nextZ) {
    if (!m_picMap) co_return;
    const Engine::Ref<Engine::Texture2D> picture(m_picMap.get());
    const int w = UIMapLogic::ElementWidth();
    const int h = UIMapLogic::ElementHeight();
    // The arrays are remade whenever the area's size changes, so a larger area never reads past them.
    const auto count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    FillArray(m_HasBrokeColor, count, m_colorBroken);
    FillArray(m_NextColorArray, count, m_colorNextBroken);
    WriteArea(*picture, {x * w, z * h, width, height}, m_HasBrokeColor);
    WriteArea(*picture, {nextX * w, nextZ * h, width, height}, m_NextColorArray);
    co_await Engine::NextFrame{};
    if (picture) picture->Apply();
}

const std::vector<Engine::Color32>* UIMapTextureMaker::MapElement(std::int32_t blockId) {
    const auto it = m_dicMapElement.find(blockId);
    return it == m_dicMapElement.end() ? nullptr : &it->second;
}

void UIMapTextureMaker::FillArray(std::vector<Engine::Color32>& array, std::size_t count, Engine::Color32 colour) {
    if (array.size() != count) array.assign(count, colour);
}

void UIMapTextureMaker::WriteArea(Engine::Texture2D& picture, const Engine::RectInt& area,
                                  const std::vector<Engine::Color32>& colours) {
    std::size_t k = 0;
    for (int row = 0; row < area.h; ++row)
        for (int col = 0; col < area.w && k < colours.size(); ++col)
            picture.SetPixel(area.x + col, area.y + row, colours[k++]);
}

}  // namespace Korvane::Qev::Logic::Map
