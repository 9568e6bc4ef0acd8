// Class-wide byte conversions: the byte reversal that keeps the program's binary formats little-endian on any
// host, the bit splitting of the terrain file's flag bytes, and a few big-endian helpers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Common {

class TypeConvert {
public:
    TypeConvert() = delete;

    /// Reverses the bytes in place and returns the same bytes.
    static std::span<std::uint8_t> ReverseBytes(std::span<std::uint8_t> bytes);
    /// The eight bits of a byte as 0 or 1, most significant first (element 0 is bit 7).
    static std::array<std::uint8_t, 8> Byte2Binary(std::uint8_t value);
    /// The inverse of Byte2Binary: element i becomes bit 7 - i.
    static std::uint8_t Binary2Byte(const std::array<std::uint8_t, 8>& bits);

    /// Big-endian helpers.
    static std::array<std::uint8_t, 2> ShortToBytes(std::int16_t value);
    /// Element 0 * 256 OR element 1; throws std::out_of_range for fewer than two bytes.
    static std::int16_t BytesToShort(std::span<const std::uint8_t> bytes);
    static std::array<std::uint8_t, 4> IntToBytes(std::int32_t value);
    /// Byte i shifted left by 8 * ((length - 1 - i) mod 4), summed over the whole array.
    static std::int32_t BytesToInt(std::span<const std::uint8_t> bytes);
    /// A big-endian 16-bit byte count, then the UTF-8 bytes; the empty text gives the two zero bytes.
    static std::vector<std::uint8_t> StringToBytes(std::string_view text);
    /// The UTF-8 bytes of the text split by lead byte into one array per character; none for the empty text.
    static std::optional<std::vector<std::vector<std::uint8_t>>> String2Bytes(std::string_view text);
};

}  // namespace Korvane::Qev::Common
