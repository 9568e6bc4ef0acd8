/*
 * Stores shader values by uniform name, sends them to the program in use, and builds materials
 * from JSON. PropertyBlock keeps one list per kind of value; Material adds a shader and a queue to
 * a block and supplies defaults for names that are not set. SetPass makes the shader current and
 * then applies the block, while Read fills a new material through the ordinary setters and gives
 * up at the first bad field.
 */
#include "engine/render/material.h"

#include <GLES3/gl3.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Korvane::Engine {

namespace {

/// Units below the one the shader keeps for its white default.
constexpr int MAX_MATERIAL_UNITS = 15;

// A linear search. The pointer goes into the list's own storage, so it holds only until an entry
// is added or the list is cleared.
template <class V>
V* FindIn(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
    for (const auto& [n, v] : list)
        if (n == name) return &v;
    return nullptr;
}
// Replacing in place keeps each name at most once in its list and leaves the order of the entries
// unchanged.
template <class V>
void SetIn(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    if (V* v = FindIn(list, name))
        *v = std::move(value);
    else
        list.emplace_back(std::string(name), std::move(value));
}

}  // namespace

void PropertyBlock::SetVector(std::string_view name, const Vec4& value) { SetIn(m_vectors, name, value); }
void PropertyBlock::SetFloat(std::string_view name, float value) { SetIn(m_floats, name, value); }
void PropertyBlock::SetTexture(std::string_view name, Texture* texture) {
    SetIn(m_textures, name, Ref<Texture>(texture));
}
const Vec4* PropertyBlock::FindVector(std::string_view name) const { return FindIn(m_vectors, name); }
const float* PropertyBlock::FindFloat(std::string_view name) const { return FindIn(m_floats, name); }
Texture* PropertyBlock::FindTexture(std::string_view name) const {
    const Ref<Texture>* t = FindIn(m_textures, name);
    return t ? t->Get() : nullptr;
}
// Asks only whether an entry exists, so it is also true for a name set to null or whose texture
// has since been destroyed; FindTexture returns null for those.
bool PropertyBlock::HasTexture(std::string_view name) const { return FindIn(m_textures, name) != nullptr; }

void PropertyBlock::Clear() {
    m_vectors.clear();
    m_floats.clear();
    m_textures.clear();
}

// The glUniform calls write to the program in use, so the shader must be made current first. Names
// that the program does not have are passed over.
void PropertyBlock::Apply(Shader& shader, int& nextUnit) const {
    for (const auto& [name, v] : m_vectors)
        if (const int loc = shader.Uniform(name); loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
    for (const auto& [name, f] : m_floats)
        if (const int loc = shader.Uniform(name); loc >= 0) glUniform1f(loc, f);
    for (const auto& [name, ref] : m_textures) {
        Texture* t = ref.Get();
        const int loc = shader.Uniform(name);
        // A skipped texture uses up no unit. Starting at 0 with three textures of which the second
        // is destroyed, the first gets unit 0, the third unit 1, and nextUnit ends at 2.
        if (!t || loc < 0 || nextUnit >= MAX_MATERIAL_UNITS) continue;
        t->Bind(nextUnit);
        glUniform1i(loc, nextUnit);
        ++nextUnit;
    }
}

Material::Material(Shader* shader) : m_shader(shader ? shader : Shader::Find("Standard")) {}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(m_shader.Get());
    copy->SetName(Name());
    copy->m_properties = m_properties;
    // The raw value is copied, not RenderQueue(), so a copy of a material without its own queue
    // goes on following its shader.
    copy->m_nRenderQueue = m_nRenderQueue;
    return copy;
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

Vec4 Material::GetVector(std::string_view name) const {
    if (const Vec4* v = m_properties.FindVector(name)) return *v;
    // For unset names: a scale of 1 with no offset, white, or zero. These are only returned, not
    // stored, so Apply does not send them.
    return name.ends_with("_ST") ? Vec4(1, 1, 0, 0) : name == "_Color" ? Vec4(1, 1, 1, 1) : Vec4(0, 0, 0, 0);
}

float Material::GetFloat(std::string_view name) const {
    const float* f = m_properties.FindFloat(name);
    return f ? *f : 0.0f;
}

Vec4 Material::MainTextureScaleOffset() const { return GetVector("_MainTex_ST"); }

int Material::RenderQueue() const {
    if (m_nRenderQueue >= 0) return m_nRenderQueue;
    const Shader* s = m_shader.Get();
    return s ? s->Queue() : RenderQueue::GEOMETRY;
}

bool Material::SetPass(int pass) {
    Shader* s = m_shader.Get();
    // Use comes before Apply, which needs the program to be current. On failure the properties are
    // not sent and the unit count keeps its old value.
    if (pass != 0 || !s || !s->Use()) return false;
    m_nNextUnit = 0;
    m_properties.Apply(*s, m_nNextUnit);
    return true;
}

std::unique_ptr<Material> Material::Read(std::span<const std::byte> bytes, const TextureResolver& resolve,
                                         std::string& error) {
    // The last argument turns exceptions off, so bad text gives a discarded value that is tested
    // below. Passing both ends means the bytes need no terminating zero.
    const auto j = nlohmann::json::parse(reinterpret_cast<const char*>(bytes.data()),
                                         reinterpret_cast<const char*>(bytes.data()) + bytes.size(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "material is not a JSON object";
        return nullptr;
    }
    // The contains test has to come first, because indexing a const object with a missing key is
    // undefined.
    if (!j.contains("shader") || !j["shader"].is_string()) {
        error = "material needs a string field 'shader'";
        return nullptr;
    }
    const std::string shaderName = j["shader"].get<std::string>();
    Shader* shader = Shader::Find(shaderName);
    // Caught here because the constructor would quietly replace a null shader with Standard.
    if (!shader) {
        error = "material names an unknown shader '" + shaderName + "'";
        return nullptr;
    }
    auto material = std::make_unique<Material>(shader);
    // Takes three or four numbers and fills a missing fourth with 1, so [0.5, 0.5, 0.5] becomes an
    // opaque grey. The same fill applies to entries in 'vectors', where the fourth number need not
    // be an alpha.
    const auto readVector = [&](const nlohmann::json& v, const std::string& field, Vec4& out) {
        if (!v.is_array() || v.size() < 3 || v.size() > 4 ||
            !std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number(); })) {
            error = "field '" + field + "' must be 3 or 4 numbers";
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        return true;
    };
    // Read before 'vectors', so a _Color entry there replaces this one.
    if (j.contains("color")) {
        Vec4 c;
        if (!readVector(j["color"], "color", c)) return nullptr;
        material->SetVector("_Color", c);
    }
    // An absent section is allowed and gives null. Its type is checked by the caller, which words
    // the error for that section.
    const auto section = [&](const char* name) -> const nlohmann::json* {
        if (!j.contains(name)) return nullptr;
        return &j[name];
    };
    if (const auto* vectors = section("vectors")) {
        if (!vectors->is_object()) {
            error = "field 'vectors' must be an object";
            return nullptr;
        }
        for (const auto& [name, v] : vectors->items()) {
            Vec4 value;
            if (!readVector(v, "vectors." + name, value)) return nullptr;
            material->SetVector(name, value);
        }
    }
    if (const auto* floats = section("floats")) {
        if (!floats->is_object()) {
            error = "field 'floats' must be an object";
            return nullptr;
        }
        for (const auto& [name, v] : floats->items()) {
            if (!v.is_number()) {
                error = "field 'floats." + name + "' must be a number";
                return nullptr;
            }
            material->SetFloat(name, v.get<float>());
        }
    }
    if (const auto* textures = section("textures")) {
        if (!textures->is_object()) {
            error = "field 'textures' must be an object";
            return nullptr;
        }
        for (const auto& [name, v] : textures->items()) {
            if (!v.is_string()) {
                error = "field 'textures." + name + "' must be a texture name";
                return nullptr;
            }
            const std::string textureName = v.get<std::string>();
            // Without a resolver, any texture name counts as unknown.
            Texture* texture = resolve ? resolve(textureName) : nullptr;
            if (!texture) {
                error = "material names an unknown texture '" + textureName + "' for " + name;
                return nullptr;
            }
            material->SetTexture(name, texture);
        }
    }
    if (j.contains("renderQueue")) {
        if (!j["renderQueue"].is_number_integer()) {
            error = "field 'renderQueue' must be an integer";
            return nullptr;
        }
        // A negative number here means the same as leaving the field out: the shader's queue
        // applies.
        material->SetRenderQueue(j["renderQueue"].get<int>());
    }
    return material;
}

}  // namespace Korvane::Engine
