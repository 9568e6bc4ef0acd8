/*
 * Builds the vertices of UI graphics and lets animation clips drive their colour and visibility.
 * The setters here raise the graphic's version through SetVerticesDirty; BuildMesh fills a mesh
 * from the custom builder or the virtual PopulateMesh, then hands it to the enabled modifiers.
 * Material and texture getters fall back to shared defaults, so a graphic with neither set draws
 * as a plain rectangle in its colour. A static initialiser registers the animated properties by
 * name.
 */
#include "engine/widgets/graphic.h"

#include "engine/animation/animated_property.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/canvas.h"

namespace Korvane::Engine {

void UIMesh::AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, Color32 color) {
    // Indices are relative to what the mesh already holds, so quads can be appended: a second quad
    // has base 4 and triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.push_back({{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color});
    m_vertices.push_back({{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color});
    m_vertices.push_back({{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color});
    m_vertices.push_back({{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

Graphic::~Graphic() = default;

void Graphic::DescribeFields(FieldList<Graphic>& f) { DescribeGraphicFields(f); }

void Graphic::SetColor(const Color& c) {
    // Writing the same colour again, as a clip holding a value may do, causes no rebuild.
    if (c == m_color) return;
    m_color = c;
    SetVerticesDirty();
}

Material* Graphic::GetMaterial() const { return m_material ? m_material.Get() : &DefaultMaterial(); }

void Graphic::SetMaterial(Material* material) {
    m_material = material;
    SetVerticesDirty();
}

Texture* Graphic::MainTexture() const {
    if (m_material && m_material->MainTexture()) return m_material->MainTexture();
    return &WhiteTexture();
}

RectTransform& Graphic::GetRect() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("graphic '" + GetGameObject().Name() + "' has no RectTransform");
    return *rect;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    const Rect r = GetRect().LocalRect();
    mesh.AddQuad({r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {1, 1}, Color32::From(m_color));
}

void Graphic::BuildMesh(UIMesh& mesh) const {
    if (m_meshBuilder)
        m_meshBuilder(*this, mesh);
    else
        PopulateMesh(mesh);
    // MeshModifier is not a Component, hence the dynamic_cast. Each modifier sees the vertices
    // left by the ones before it, so component order affects the result.
    for (const auto& c : GetGameObject().Components())
        if (auto* modifier = dynamic_cast<MeshModifier*>(c.get()); modifier && c->IsActiveAndEnabled())
            modifier->ModifyMesh(*this, mesh);
}

Texture2D& Graphic::WhiteTexture() {
    static Texture2D white(1, 1, {255, 255, 255, 255});
    return white;
}

Material& Graphic::DefaultMaterial() {
    static Material material(Shader::Find("UI/Default"));
    return material;
}

// The image's own texture wins, then the material's, then white.
Texture* RawImage::MainTexture() const { return m_texture ? m_texture.Get() : Graphic::MainTexture(); }

void RawImage::PopulateMesh(UIMesh& mesh) const {
    const Rect r = GetRect().LocalRect();
    // z and w hold the width and height, not the far corner: {0.5, 0, 0.5, 1} spans u from 0.5 to
    // 1, the right half.
    mesh.AddQuad({r.x, r.y}, {r.x + r.w, r.y + r.h}, {m_v4UvRect.x, m_v4UvRect.y},
                 {m_v4UvRect.x + m_v4UvRect.z, m_v4UvRect.y + m_v4UvRect.w}, Color32::From(m_color));
}

void RawImage::DescribeFields(FieldList<RawImage>& f) {
    DescribeGraphicFields(f);
    f.Add("m_Texture", &RawImage::m_texture).Add("m_UVRect", &RawImage::m_v4UvRect);
}

namespace {

float& Channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

/// Clips drive a graphic's colour channel by channel, a group's alpha, and whether an object shows.
[[maybe_unused]] const bool s_animatedProperties = [] {
    const char* channels[] = {"Graphic.color.r", "Graphic.color.g", "Graphic.color.b", "Graphic.color.a"};
    for (int i = 0; i < 4; ++i)
        AnimatedProperty::Register(
            channels[i],
            [i](GameObject& target, float value) {
                if (auto* g = target.GetComponent<Graphic>()) {
                    // Changes one channel of a copy, so curves on the other channels keep their
                    // values, and goes through SetColor so the vertices are rebuilt.
                    Color c = g->GetColor();
                    Channel(c, i) = value;
                    g->SetColor(c);
                }
            },
            [i](const GameObject& target) {
                const auto* g = target.GetComponent<Graphic>();
                if (!g) return 0.0f;
                Color c = g->GetColor();
                return Channel(c, i);
            });
    AnimatedProperty::Register(
        "CanvasGroup.alpha",
        [](GameObject& target, float value) {
            if (auto* group = target.GetComponent<CanvasGroup>()) group->SetAlpha(value);
        },
        [](const GameObject& target) {
            const auto* group = target.GetComponent<CanvasGroup>();
            // Without a group the value reads as 1, fully opaque.
            return group ? group->Alpha() : 1.0f;
        });
    // Shown above one half; not blended, so a key of 0 hides at once.
    AnimatedProperty::Register("GameObject.active", [](GameObject& target, float value) {
        // SetActive is called only when the state differs, so a clip can write every frame;
        // exactly 0.5 counts as hidden.
        if (target.ActiveSelf() != (value > 0.5f)) target.SetActive(value > 0.5f);
    });
    return true;
}();

}  // namespace

QEV_REGISTER_COMPONENT(RawImage)

}  // namespace Korvane::Engine
