/*
 * Checks UTF-8 by decoding each character, and counts characters by skipping continuation bytes.
 * The count does no checking of its own, so it is meaningful only for text the check accepts.
 */
#include "core/common/utf8.h"

#include <cstdint>

namespace Korvane::Qev::Common {

bool Utf8::IsValid(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<std::uint8_t>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t cp;
        std::uint32_t min;
        if ((b0 & 0xE0) == 0xC0) {
            length = 2, cp = b0 & 0x1Fu, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3, cp = b0 & 0x0Fu, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4, cp = b0 & 0x07u, min = 0x10000;
        } else {
            return false;
        }
        // Here i < n, so the subtraction cannot wrap; the loop below then stays inside the text.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<std::uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // The bytes 0xC0 0x80 decode to 0, below the two-byte minimum 0x80, and are rejected as
        // overlong.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t Utf8::CharCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace Korvane::Qev::Common
