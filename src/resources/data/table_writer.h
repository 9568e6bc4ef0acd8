// Writes the little-endian layout that TableReader reads: the channel record's Save, and test data.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Data {

class TableWriter {
public:
    TableWriter& U8(std::uint8_t v) {
        m_bytes.push_back(v);
        return *this;
    }
    TableWriter& Bool(bool v) { return U8(v ? 1 : 0); }
    TableWriter& U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8)); }
    TableWriter& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
    TableWriter& I32(std::int32_t v);
    TableWriter& F32(float v);
    /// An int16 byte count and the UTF-8 bytes.
    TableWriter& Str(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace Korvane::Qev::Data
