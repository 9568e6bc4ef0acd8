// UTF-8 checks and counts. Text is UTF-8 throughout; limits a player sees count characters, not bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace Korvane::Qev::Common {

class Utf8 {
public:
    Utf8() = delete;
    /// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValid(std::string_view text);
    /// Number of characters of well-formed text.
    static std::size_t CharCount(std::string_view text);
};

}  // namespace Korvane::Qev::Common
