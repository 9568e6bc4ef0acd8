// A shader with the values it draws with: colours, vectors, floats and textures by uniform name, and a render
// queue. Materials loaded from bundles are shared; a renderer that changes its look works on its own copy
// (Renderer::Materials, Clone). PropertyBlock holds the same kind of values for per-renderer overrides.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

/// Named shader values. Few per material, so they live in small ordered lists.
class PropertyBlock {
public:
    void SetVector(std::string_view name, const Vec4& value);
    void SetColor(std::string_view name, const Color& c) { SetVector(name, c.ToVec4()); }
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, Texture* texture);
    const Vec4* FindVector(std::string_view name) const;
    const float* FindFloat(std::string_view name) const;
    /// The texture set under name; null when unset or destroyed.
    Texture* FindTexture(std::string_view name) const;
    bool HasTexture(std::string_view name) const;
    bool Empty() const { return m_vectors.empty() && m_floats.empty() && m_textures.empty(); }
    void Clear();

    /// Sends every value the shader's current program declares; textures take units from nextUnit on.
    void Apply(Shader& shader, int& nextUnit) const;

private:
    std::vector<std::pair<std::string, Vec4>> m_vectors;
    std::vector<std::pair<std::string, float>> m_floats;
    std::vector<std::pair<std::string, Ref<Texture>>> m_textures;
};

class Material : public Asset {
public:
    explicit Material(Shader* shader = nullptr);

    /// An independent copy: same shader, values and queue.
    std::unique_ptr<Material> Clone() const;

    Shader* GetShader() const { return m_shader.Get(); }
    void SetShader(Shader* shader) { m_shader = shader; }

    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c) { m_properties.SetColor(name, c); }
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vec4& v) { m_properties.SetVector(name, v); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { m_properties.SetFloat(name, v); }
    Texture* GetTexture(std::string_view name) const { return m_properties.FindTexture(name); }
    void SetTexture(std::string_view name, Texture* texture) { m_properties.SetTexture(name, texture); }
    bool HasTexture(std::string_view name) const { return m_properties.HasTexture(name); }
    Texture* MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    /// Scale in xy and offset in zw of _MainTex's uvs.
    Vec4 MainTextureScaleOffset() const;
    void SetMainTextureScaleOffset(const Vec4& st) { SetVector("_MainTex_ST", st); }

    /// The material's own queue, or its shader's when it has none (-1).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { m_nRenderQueue = queue; }

    const PropertyBlock& Properties() const { return m_properties; }

    /// Makes this material's shader and values current, for immediate-mode drawing. Only pass 0 exists.
    bool SetPass(int pass);
    /// The texture unit after those this material's last SetPass used.
    int NextTextureUnit() const { return m_nNextUnit; }

    /// Finds a texture by name for the reader: the bundle's own first, then loaded assets.
    using TextureResolver = std::function<Texture*(std::string_view name)>;
    /// Reads the JSON material format; null with an error naming the bad field or name.
    static std::unique_ptr<Material> Read(std::span<const std::byte> bytes, const TextureResolver& resolve,
                                          std::string& error);

private:
    Ref<Shader> m_shader;
    PropertyBlock m_properties;
    int m_nRenderQueue = -1;
    int m_nNextUnit = 0;
};

}  // namespace Korvane::Engine
