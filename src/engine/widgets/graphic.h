// The base of everything a canvas draws: a colour, a material, a texture and the vertices it fills in its
// rectangle. Graphics are batched by their canvas; a graphic only says when its vertices changed. It is also what
// pointer events hit: a graphic with raycast target on takes hits inside its rectangle, narrowed by an optional
// filter (a rectangle with a hole lets taps through the hole).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Engine {

struct UIVertex {
    Vec3 m_v3Position{0, 0, 0};
    Vec2 m_v2Uv{0, 0};
    Color32 m_color{255, 255, 255, 255};
};

/// The vertices a graphic fills, in its own local space; triangles index into them.
class UIMesh {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    /// A quad from bottom left, counter-clockwise as seen on screen.
    void AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, Color32 color);
    void AddVertex(const UIVertex& v) { m_vertices.push_back(v); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    std::vector<UIVertex>& Vertices() { return m_vertices; }
    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

class Graphic;

/// A component beside a graphic that reworks the vertices the graphic built (an underline under marked words, a
/// wave over a title). It runs each time the graphic's vertices are rebuilt, so whatever changes its result must
/// mark the graphic's vertices dirty.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(const Graphic& graphic, UIMesh& mesh) = 0;
};

class Graphic : public Component {
public:
    ~Graphic() override;

    Color GetColor() const { return m_color; }
    void SetColor(const Color& c);
    /// The material drawn with; the canvas's default UI material when none is set.
    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    /// The texture drawn with; white for untextured graphics.
    virtual Texture* MainTexture() const;

    bool RaycastTarget() const { return m_bRaycastTarget; }
    void SetRaycastTarget(bool on) { m_bRaycastTarget = on; }
    /// Narrows hits inside the rectangle; the point is in the graphic's local space.
    using HitFilter = std::function<bool(Vec2 local)>;
    void SetHitFilter(HitFilter filter) { m_hitFilter = std::move(filter); }
    /// Whether a local point inside the rectangle counts as a hit.
    virtual bool IsHit(Vec2 local) const { return !m_hitFilter || m_hitFilter(local); }

    RectTransform& GetRect() const;
    /// Marks the vertices for rebuilding before the next draw.
    void SetVerticesDirty() { ++m_nVersion; }
    std::uint64_t Version() const { return m_nVersion; }

    /// Fills mesh with this graphic's vertices in local space; a custom graphic overrides it, or sets a builder.
    virtual void PopulateMesh(UIMesh& mesh) const;
    /// PopulateMesh (or the builder, when one is set), then every enabled mesh modifier on the object, in component
    /// order: what the canvas draws.
    void BuildMesh(UIMesh& mesh) const;
    using MeshBuilder = std::function<void(const Graphic& self, UIMesh& mesh)>;
    void SetMeshBuilder(MeshBuilder builder) {
        m_meshBuilder = std::move(builder);
        SetVerticesDirty();
    }

    /// A 1x1 white texture and the shared UI material, made on first use.
    static Texture2D& WhiteTexture();
    static Material& DefaultMaterial();

    static void DescribeFields(FieldList<Graphic>& f);

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    template <class T>
    static void DescribeGraphicFields(FieldList<T>& f) {
        f.Add("m_Color", static_cast<Color T::*>(&T::m_color))
            .Add("m_RaycastTarget", static_cast<bool T::*>(&T::m_bRaycastTarget))
            .Add("m_Material", static_cast<Ref<Material> T::*>(&T::m_material));
    }

    Color m_color = Color::White();
    bool m_bRaycastTarget = true;
    Ref<Material> m_material;
    HitFilter m_hitFilter;
    MeshBuilder m_meshBuilder;
    std::uint64_t m_nVersion = 1;
};

/// A plain coloured (or textured) rectangle, and the base for graphics that build their own mesh in code.
class RawImage : public Graphic {
public:
    Texture* MainTexture() const override;
    void SetTexture(Texture* texture) {
        m_texture = texture;
        SetVerticesDirty();
    }
    /// The part of the texture shown, in 0..1 uv units.
    void SetUvRect(const Rect& r) {
        m_v4UvRect = {r.x, r.y, r.w, r.h};
        SetVerticesDirty();
    }
    void PopulateMesh(UIMesh& mesh) const override;

    static void DescribeFields(FieldList<RawImage>& f);

private:
    Ref<Texture> m_texture;
    Vec4 m_v4UvRect{0, 0, 1, 1};
};

}  // namespace Korvane::Engine
