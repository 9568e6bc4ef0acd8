// Printable enums. An enum that has a name table prints its member names, and the decimal value for a value
// outside the table, in logs (fmt), in test output (streams) and through ToString.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

namespace Korvane::Qev::Common {

/// Specialise with `static constexpr std::pair<E, std::string_view> entries[] = {...};`.
template <class E>
struct EnumNameTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNameTable<E>::entries;
};

/// The member's name, or empty for a value outside the table.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumNameTable<E>::entries)
        if (member == value) return name;
    return {};
}

template <NamedEnum E>
std::string ToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <NamedEnum E>
std::ostream& operator<<(std::ostream& out, E value) {
    return out << ToString(value);
}

}  // namespace Korvane::Qev::Common

template <Korvane::Qev::Common::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(E value, Context& ctx) const {
        const std::string text = Korvane::Qev::Common::ToString(value);
        return fmt::formatter<std::string_view>::format(text, ctx);
    }
};
