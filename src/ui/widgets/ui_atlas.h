// Sprite atlases of the interface. Every atlas bundle's main object is a template whose root carries a UIAtlas:
// the page texture and a table of named rectangles, from which a fresh sprite is cut whenever a widget asks.
// Item, skill and digit icons all come from here. The atlas loader owns the template; UIAtlas::Find makes one
// live copy of it per loaded atlas, kept until the bundle goes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::UIStructure::UIEx {

/// One named rectangle of an atlas page, in page pixels (y from the page's bottom).
struct UISprite {
    std::int32_t alignment = 0;
    /// Nine-slice border in pixels: left, bottom, right, top.
    Engine::Vec4 border{0, 0, 0, 0};
    std::string name;
    /// Normalized within the rectangle.
    Engine::Vec2 pivot{0.5f, 0.5f};
    Engine::Rect rect{};
};

class UIAtlas : public Engine::Component {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    /// The atlas of a loaded atlas bundle, through the atlas loader; null while it is not loaded.
    static UIAtlas* Find(std::string_view atlasName);

    /// A new sprite cut from the page, owned by the caller; null for an empty or unlisted name.
    std::unique_ptr<Engine::Sprite> GetSprite(std::string_view spriteName) const;
    const UISprite* GetUISprite(std::string_view spriteName) const;
    /// Adds a record, or updates a listed one's rectangle, alignment and pivot (its border stays).
    void SetUISprite(const UISprite* sprite);
    bool ContainsUISprite(std::string_view spriteName) const { return IndexOf(spriteName).has_value(); }
    void RemoveUISprite(std::string_view spriteName);
    void ClearUISprite();

    Engine::Texture2D* texture() const { return m_Texture.Get(); }
    void SetTexture(Engine::Texture2D* page) { m_Texture = page; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_PixelsPerUnit = ppu; }
    const std::vector<UISprite>& SpriteList() const { return m_UISprites; }

    static void DescribeFields(Engine::FieldList<UIAtlas>& f);

protected:
    void Awake() override;

private:
    std::optional<std::size_t> IndexOf(std::string_view spriteName) const;

    std::vector<UISprite> m_UISprites;
    std::vector<std::string> m_SpriteNames;  // entry i names record i
    Engine::Ref<Engine::Texture2D> m_Texture;
    float m_PixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    // The bundle's packed sprites, read into the table when the atlas wakes.
    std::vector<Engine::Ref<Engine::Sprite>> m_Sprites;
};

}  // namespace Korvane::Qev::UIStructure::UIEx
