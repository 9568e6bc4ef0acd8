// Reflection for components that scenes and templates create by name. A component lists its scene-set fields
// once, in a class-wide DescribeFields, and registers itself in its .cpp:
//
//     class Spinner : public Component {
//     public:
//         static void DescribeFields(FieldList<Spinner>& f) { f.Add("m_fSpeed", &Spinner::m_fSpeed, Need::Required); }
//     private:
//         float m_fSpeed = 0;
//     };
//     QEV_REGISTER_COMPONENT(Spinner)
//
// Loading binds attribute values to fields by name. Values are text: numbers, true/false, "x y z" vectors,
// Euler angles for rotations, "#RRGGBB[AA]" or "r g b a" colours, object paths for Ref<GameObject> and
// Ref<SomeComponent> (resolved once every object of the file exists), asset names for Ref<SomeAsset>, and
// ';'-separated lists for std::vector. An unknown or missing required field is an error naming file and object.
#pragma once

#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Korvane::Engine {

/// Base of loadable assets (meshes, materials, textures, clips, sounds, templates). Owned by their bundle.
class Asset : public Object {};

/// What parsing a file needs from its loader: finding objects and assets, and work to do once all objects exist.
struct FieldContext {
    std::function<GameObject*(std::string_view path)> m_findObject;
    std::function<Object*(const std::type_info& type, std::string_view name)> m_findAsset;
    std::vector<std::function<bool(std::string& error)>> m_fixups;
};

template <class V, class = void>
struct FieldParser;

namespace Detail {
bool ParseFloats(std::string_view text, float* out, int count);
bool ParseColor(std::string_view text, Color& out);
std::vector<std::string_view> SplitList(std::string_view text);
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace Detail

template <class V>
struct FieldParser<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static bool Parse(std::string_view text, V& out, FieldContext&, std::string& error) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (ec != std::errc{} || ptr != end) {
            error = "'" + std::string(text) + "' is not a number of this field's type";
            return false;
        }
        return true;
    }
};

template <class E>
struct FieldParser<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Parse(std::string_view text, E& out, FieldContext& ctx, std::string& error) {
        std::underlying_type_t<E> raw{};
        if (!FieldParser<std::underlying_type_t<E>>::Parse(text, raw, ctx, error)) return false;
        out = static_cast<E>(raw);
        return true;
    }
};

template <>
struct FieldParser<bool> {
    static bool Parse(std::string_view text, bool& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<std::string> {
    static bool Parse(std::string_view text, std::string& out, FieldContext&, std::string&) {
        out = std::string(text);
        return true;
    }
};
template <>
struct FieldParser<Vec2> {
    static bool Parse(std::string_view text, Vec2& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<Vec3> {
    static bool Parse(std::string_view text, Vec3& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<Vec4> {
    static bool Parse(std::string_view text, Vec4& out, FieldContext&, std::string& error);
};
/// Rotations are written as Euler degrees.
template <>
struct FieldParser<Quat> {
    static bool Parse(std::string_view text, Quat& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<Color> {
    static bool Parse(std::string_view text, Color& out, FieldContext&, std::string& error);
};

template <class T>
struct FieldParser<Ref<T>> {
    static bool Parse(std::string_view text, Ref<T>& out, FieldContext& ctx, std::string& error) {
        if (text.empty()) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            Object* found = ctx.m_findAsset ? ctx.m_findAsset(typeid(T), text) : nullptr;
            T* asset = dynamic_cast<T*>(found);
            if (!asset) {
                error = "no " + std::string(typeid(T).name()) + " asset named '" + std::string(text) + "'";
                return false;
            }
            out = asset;
            return true;
        } else {
            // Objects are found once the whole file exists.
            ctx.m_fixups.push_back([&out, path = std::string(text), &ctx](std::string& err) {
                GameObject* go = ctx.m_findObject ? ctx.m_findObject(path) : nullptr;
                if (!go) {
                    err = "no object at path '" + path + "'";
                    return false;
                }
                if constexpr (std::is_same_v<T, GameObject>) {
                    out = go;
                } else {
                    T* c = go->GetComponent<T>();
                    if (!c) {
                        err = "object '" + path + "' has no component of the field's type";
                        return false;
                    }
                    out = c;
                }
                return true;
            });
            return true;
        }
    }
};

template <class V>
struct FieldParser<std::vector<V>> {
    static bool Parse(std::string_view text, std::vector<V>& out, FieldContext& ctx, std::string& error) {
        out.clear();
        const auto parts = Detail::SplitList(text);
        out.resize(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (!FieldParser<V>::Parse(parts[i], out[i], ctx, error)) return false;
        return true;
    }
};

enum class Need : std::uint8_t { Optional, Required };

class ComponentType {
public:
    struct Field {
        std::string m_strName;
        Need m_need = Need::Optional;
        std::function<bool(Component&, std::string_view, FieldContext&, std::string&)> m_set;
    };
    std::string m_strName;
    std::function<std::unique_ptr<Component>()> m_create;
    std::vector<Field> m_fields;
    const std::type_info* m_type = nullptr;

    const Field* FindField(std::string_view name) const;
};

template <class T>
class FieldList {
public:
    explicit FieldList(ComponentType& type) : m_type(type) {}
    template <class V>
    FieldList& Add(std::string_view name, V T::*member, Need need = Need::Optional) {
        m_type.m_fields.push_back(
            {std::string(name), need,
             [member](Component& c, std::string_view text, FieldContext& ctx, std::string& error) {
                 return FieldParser<V>::Parse(text, static_cast<T&>(c).*member, ctx, error);
             }});
        return *this;
    }
    /// A field whose value goes through a setter rather than straight into a member.
    template <class V>
    FieldList& AddSetter(std::string_view name, void (T::*setter)(V), Need need = Need::Optional) {
        using Value = std::remove_cvref_t<V>;
        m_type.m_fields.push_back(
            {std::string(name), need,
             [setter](Component& c, std::string_view text, FieldContext& ctx, std::string& error) {
                 Value v{};
                 if (!FieldParser<Value>::Parse(text, v, ctx, error)) return false;
                 (static_cast<T&>(c).*setter)(v);
                 return true;
             }});
        return *this;
    }

private:
    ComponentType& m_type;
};

class ComponentRegistry {
public:
    static void Add(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Of(const std::type_info& type);
    static std::vector<std::string> Names();
};

template <class T>
bool RegisterComponent(std::string_view name) {
    ComponentType type;
    type.m_strName = std::string(name);
    type.m_type = &typeid(T);
    type.m_create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(FieldList<T> & f) { T::DescribeFields(f); }) {
        FieldList<T> fields(type);
        T::DescribeFields(fields);
    }
    ComponentRegistry::Add(std::move(type));
    return true;
}

#define QEV_CONCAT_INNER(a, b) a##b
#define QEV_CONCAT(a, b) QEV_CONCAT_INNER(a, b)
/// Makes a component creatable by its class name from scene and template files.
#define QEV_REGISTER_COMPONENT(Type)                                                                      \
    namespace {                                                                                           \
    [[maybe_unused]] const bool QEV_CONCAT(s_registered_,                                                 \
                                           __LINE__) = ::Korvane::Engine::RegisterComponent<Type>(#Type); \
    }

}  // namespace Korvane::Engine
