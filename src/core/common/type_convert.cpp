/*
 * Converts between numbers, bits, text and byte arrays without keeping any state. Multi-byte
 * numbers are written high byte first by shifting, so the result does not depend on the host's
 * byte order. Splitting text into characters goes by lead bytes alone and does not check that the
 * bytes are well formed.
 */
#include "core/common/type_convert.h"

#include <algorithm>
#include <stdexcept>

namespace Korvane::Qev::Common {
namespace {

/// The byte length of a UTF-8 character from its lead byte; a stray continuation byte stands alone.
std::size_t SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    if ((lead & 0xFC) == 0xF8) return 5;
    if (lead >= 0xFC) return 6;
    // Only 0x80 to 0xBF reach this point; a length of 1 keeps the caller's loop moving forward.
    return 1;
}

}  // namespace

std::span<std::uint8_t> TypeConvert::ReverseBytes(std::span<std::uint8_t> bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

std::array<std::uint8_t, 8> TypeConvert::Byte2Binary(std::uint8_t value) {
    std::array<std::uint8_t, 8> bits{};
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<std::uint8_t>((value >> (7 - i)) & 1u);
    return bits;
}

std::uint8_t TypeConvert::Binary2Byte(const std::array<std::uint8_t, 8>& bits) {
    unsigned value = 0;
    // Elements must be 0 or 1, since a larger value would also set bits that belong to its
    // neighbours.
    for (int i = 0; i < 8; ++i) value |= static_cast<unsigned>(bits[i]) << (7 - i);
    return static_cast<std::uint8_t>(value);
}

std::array<std::uint8_t, 2> TypeConvert::ShortToBytes(std::int16_t value) {
    // Unsigned, so the shift brings in zeros: -2 is 0xFFFE and gives 0xFF, 0xFE.
    const auto u = static_cast<std::uint16_t>(value);
    return {static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u & 0xff)};
}

std::int16_t TypeConvert::BytesToShort(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) throw std::out_of_range("TypeConvert BytesToShort needs two bytes");
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] * 256u | bytes[1]));
}

std::array<std::uint8_t, 4> TypeConvert::IntToBytes(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u)};
}

std::int32_t TypeConvert::BytesToInt(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    const std::size_t n = bytes.size();
    // Four bytes shift by 24, 16, 8 and 0; the two bytes 1, 2 give 258. With five bytes the first
    // shifts by 0 as well and adds to the last. Empty input gives 0. The unsigned sum wraps on
    // overflow.
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<std::uint32_t>(bytes[i]) << (8 * ((n - 1 - i) % 4));
    return static_cast<std::int32_t>(sum);
}

std::vector<std::uint8_t> TypeConvert::StringToBytes(std::string_view text) {
    const auto count = static_cast<std::uint16_t>(text.size());
    std::vector<std::uint8_t> bytes(2 + text.size());
    bytes[0] = static_cast<std::uint8_t>(count >> 8);
    bytes[1] = static_cast<std::uint8_t>(count & 0xff);
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    return bytes;
}

std::optional<std::vector<std::vector<std::uint8_t>>> TypeConvert::String2Bytes(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::vector<std::uint8_t>> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        // A character cut off at the end of the text yields just its remaining bytes, so the range
        // never passes the end.
        const std::size_t length = std::min(SequenceLength(static_cast<std::uint8_t>(text[i])), text.size() - i);
        characters.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(i),
                                text.begin() + static_cast<std::ptrdiff_t>(i + length));
        i += length;
    }
    return characters;
}

}  // namespace Korvane::Qev::Common
