/*
 * Turns text from scene and template files into typed field values and keeps the table of
 * component types that can be created by name. RegisterComponent fills a ComponentType and hands
 * it to Add; a loader then looks it up with Find, picks a field with FindField and runs its
 * setter, which ends in one of the FieldParser functions here. Parsers report bad text by
 * returning false with a message in error.
 */
#include "engine/scene/component_type.h"

#include <map>

namespace Korvane::Engine {
namespace {

struct RegistryData {
    std::map<std::string, ComponentType, std::less<>> m_byName;
};

// Built on first use, because registrations run from static initialisers in other source files,
// whose order relative to this one is not fixed.
RegistryData& Data() {
    static RegistryData data;
    return data;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

namespace Detail {

// Reads exactly count numbers separated by spaces or commas. "1, 2 3" gives three, while too few
// numbers or leftover text fails. On failure, out may already hold the numbers read so far.
bool ParseFloats(std::string_view text, float* out, int count) {
    text = Trim(text);
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ',')) text.remove_prefix(1);
        if (text.empty()) return false;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out[i]);
        if (ec != std::errc{}) return false;
        // from_chars stops at the first character that is not part of the number, so the next
        // round starts at the separator.
        text.remove_prefix(std::size_t(ptr - text.data()));
    }
    return Trim(text).empty();
}

bool ParseColor(std::string_view text, Color& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return false;
        std::uint32_t v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
        // Checking the end pointer rejects text such as "12G456", where only the first two digits
        // would be read.
        if (ec != std::errc{} || ptr != text.data() + text.size()) return false;
        // Six digits carry no alpha, so they move up one byte and get full opacity: FF8000 becomes
        // FF8000FF.
        if (text.size() == 6) v = (v << 8) | 0xffu;
        out = Color::FromRgba(v);
        return true;
    }
    float f[4]{};
    if (ParseFloats(text, f, 4)) {
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    // Three numbers fail the first attempt for want of a fourth; this second one starts again from
    // the text and sets alpha to 1.
    if (ParseFloats(text, f, 3)) {
        out = {f[0], f[1], f[2], 1};
        return true;
    }
    return false;
}

// The parts are views into the caller's text and live no longer than it does. "a; b;" gives "a",
// "b" and an empty last part, but blank text gives no parts at all.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> parts;
    text = Trim(text);
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t semi = text.find(';', start);
        parts.push_back(
            Trim(text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start)));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return parts;
}

}  // namespace Detail

// Matching is case-sensitive beyond the listed spellings, so "TRUE" is an error. On failure, out
// is left untouched.
bool FieldParser<bool>::Parse(std::string_view text, bool& out, FieldContext&, std::string& error) {
    text = Trim(text);
    if (text == "true" || text == "1" || text == "True") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0" || text == "False") {
        out = false;
        return true;
    }
    error = "'" + std::string(text) + "' is not true or false";
    return false;
}

// Numbers go into a local array first, so a failed parse leaves out unchanged. #N puts the count
// into the message, as in "is not 3 numbers".
#define QEV_VECTOR_PARSER(Type, N)                                                                       \
    bool FieldParser<Type>::Parse(std::string_view text, Type& out, FieldContext&, std::string& error) { \
        float f[N]{};                                                                                    \
        if (!Detail::ParseFloats(text, f, N)) {                                                          \
            error = "'" + std::string(text) + "' is not " #N " numbers";                                 \
            return false;                                                                                \
        }                                                                                                \
        for (int i = 0; i < N; ++i) out[i] = f[i];                                                       \
        return true;                                                                                     \
    }
QEV_VECTOR_PARSER(Vec2, 2)
QEV_VECTOR_PARSER(Vec3, 3)
QEV_VECTOR_PARSER(Vec4, 4)
#undef QEV_VECTOR_PARSER

bool FieldParser<Quat>::Parse(std::string_view text, Quat& out, FieldContext& ctx, std::string& error) {
    Vec3 euler{};
    // A failure here reports the Vec3 message, since the text is three angles rather than four
    // quaternion parts.
    if (!FieldParser<Vec3>::Parse(text, euler, ctx, error)) return false;
    out = Math::Euler(euler);
    return true;
}

bool FieldParser<Color>::Parse(std::string_view text, Color& out, FieldContext&, std::string& error) {
    if (Detail::ParseColor(text, out)) return true;
    error = "'" + std::string(text) + "' is not a colour";
    return false;
}

// The pointer refers into m_fields, so adding fields afterwards can invalidate it.
const ComponentType::Field* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : m_fields)
        if (f.m_strName == name) return &f;
    return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
    std::string name = type.m_strName;
    // A name registered twice keeps the later type, assigned into the same map node, so pointers
    // from Find stay valid but see the new contents.
    Data().m_byName[std::move(name)] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& m = Data().m_byName;
    const auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Of(const std::type_info& type) {
    // Compares the exact type, so a base class does not match. If a class has two names, the
    // alphabetically first wins.
    for (const auto& [name, t] : Data().m_byName)
        if (*t.m_type == type) return &t;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, t] : Data().m_byName) names.push_back(name);
    return names;
}

}  // namespace Korvane::Engine
