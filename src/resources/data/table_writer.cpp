/*
 * Splits multi-byte values into U8 calls, low byte first, whatever the host's byte order:
 * I32(0x01020304) appends 04 03 02 01.
 */
#include "resources/data/table_writer.h"

#include <bit>

namespace Korvane::Qev::Data {

TableWriter& TableWriter::I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(u >> shift));
    return *this;
}

TableWriter& TableWriter::F32(float v) { return I32(std::bit_cast<std::int32_t>(v)); }

TableWriter& TableWriter::Str(std::string_view text) {
    // The text may hold at most 32767 bytes, the int16 maximum.
    I16(static_cast<std::int16_t>(text.size()));
    for (const char c : text) U8(static_cast<std::uint8_t>(c));
    return *this;
}

}  // namespace Korvane::Qev::Data
