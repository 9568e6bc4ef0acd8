// Little-endian byte output for the packed binary formats.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvane::Qev::Pack {

class ByteWriter {
public:
    template <class T>
    void Put(T value) {
        static_assert(std::is_arithmetic_v<T>);
        static_assert(std::endian::native == std::endian::little, "the packer writes on little-endian hosts");
        const auto at = m_bytes.size();
        m_bytes.resize(at + sizeof(T));
        std::memcpy(m_bytes.data() + at, &value, sizeof(T));
    }
    void PutChars(std::string_view text) {
        for (char c : text) m_bytes.push_back(static_cast<std::uint8_t>(c));
    }
    /// A u16 length, then the characters.
    void PutShortString(std::string_view text) {
        Put(static_cast<std::uint16_t>(text.size()));
        PutChars(text);
    }
    /// Overwrites a u32 written earlier (chunk sizes).
    void PatchU32(std::size_t at, std::uint32_t value) { std::memcpy(m_bytes.data() + at, &value, sizeof(value)); }
    std::size_t Size() const { return m_bytes.size(); }
    std::vector<std::uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace Korvane::Qev::Pack
