// Sprites and the image that draws them. A sprite is a rectangle of a texture (usually an atlas page) with
// nine-slice borders in pixels; the atlas that holds it owns it. An image draws a sprite whole, sliced (corners
// kept, edges and centre stretched), or filled: a linear or radial share of it, for bars and cool-downs.
#pragma once

#include <memory>
#include <string>

#include "engine/widgets/graphic.h"

namespace Korvane::Engine {

class Sprite : public Asset {
public:
    Sprite(std::string name, Texture2D* texture, RectInt pixels, Vec4 border = {0, 0, 0, 0});

    const std::string& SpriteName() const { return m_strName; }
    Texture2D* GetTexture() const { return m_texture.Get(); }
    RectInt PixelRect() const { return m_pixels; }
    /// Left, bottom, right, top, in pixels.
    Vec4 Border() const { return m_v4Border; }
    /// The sprite's uv rectangle in its texture.
    Vec2 UvMin() const;
    Vec2 UvMax() const;

private:
    std::string m_strName;
    Ref<Texture2D> m_texture;
    RectInt m_pixels;
    Vec4 m_v4Border;
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite* GetSprite() const { return m_sprite.Get(); }
    void SetSprite(Sprite* sprite);
    ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    /// The share drawn, 0..1.
    float FillAmount() const { return m_fFillAmount; }
    void SetFillAmount(float amount);
    /// Horizontal fills from the left (or bottom) unless origin is 1; radial fills start at the top, clockwise.
    void SetFillOrigin(int origin);
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    Texture* MainTexture() const override;
    void PopulateMesh(UIMesh& mesh) const override;

    static void DescribeFields(FieldList<Image>& f) { DescribeImageFields(f); }

protected:
    /// The image's scene fields, for widgets built on it.
    template <class T>
    static void DescribeImageFields(FieldList<T>& f) {
        DescribeGraphicFields(f);
        f.Add("m_Sprite", static_cast<Ref<Sprite> T::*>(&Image::m_sprite))
            .Add("m_Type", static_cast<ImageType T::*>(&Image::m_type))
            .Add("m_FillMethod", static_cast<FillMethod T::*>(&Image::m_fillMethod))
            .Add("m_FillAmount", static_cast<float T::*>(&Image::m_fFillAmount))
            .Add("m_FillOrigin", static_cast<int T::*>(&Image::m_nFillOrigin))
            .Add("m_Texture", static_cast<Ref<Texture2D> T::*>(&Image::m_texture))
            .Add("m_Border", static_cast<Vec4 T::*>(&Image::m_v4Border));
    }

private:
    /// The sprite drawn: the one set, or the whole texture set in a layout with its border.
    const Sprite* Shown() const;
    void AddSliced(UIMesh& mesh, const Rect& r, Color32 color) const;
    void AddFilled(UIMesh& mesh, const Rect& r, Color32 color) const;

    Ref<Sprite> m_sprite;
    Ref<Texture2D> m_texture;  // a whole texture as the sprite, for art packed as its own texture
    Vec4 m_v4Border{0, 0, 0, 0};
    mutable std::unique_ptr<Sprite> m_textureSprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fFillAmount = 1;
    int m_nFillOrigin = 0;
};

}  // namespace Korvane::Engine
