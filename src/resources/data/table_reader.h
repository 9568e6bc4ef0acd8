// Reads the little-endian record tables and channel record that ship with the game. A read past the end, a
// negative or impossible count, or a string cut short puts the reader into its failed state: from then on every
// read gives zero values, so a table loader keeps the rows it completed and stops at the first broken one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Qev::Data {

class TableReader {
public:
    explicit TableReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    /// False once any read ran past the data or met a corrupt count.
    bool Ok() const { return m_bOk; }
    std::size_t Position() const { return m_nPos; }
    std::size_t Remaining() const { return m_bOk ? m_bytes.size() - m_nPos : 0; }

    std::uint8_t ReadU8();
    std::int8_t ReadI8() { return static_cast<std::int8_t>(ReadU8()); }
    bool ReadBool() { return ReadU8() != 0; }
    std::uint16_t ReadU16();
    std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }
    std::int32_t ReadI32();
    std::uint32_t ReadU32() { return static_cast<std::uint32_t>(ReadI32()); }
    float ReadF32();
    /// An int16 byte count and that many UTF-8 bytes; a negative count or missing bytes fail.
    std::string ReadString();
    /// Three int32 stored as a vector of floats.
    Engine::Vec3 ReadIntVec3();
    Engine::Vec3 ReadVec3();

    /// A row or element count of the given width. A negative count reads as 0; a count that cannot fit in the
    /// bytes left (each element taking at least `minElementBytes`) fails, so no loop or allocation follows it.
    std::int32_t ReadCount(int widthBytes = 4, std::size_t minElementBytes = 1);

    /// Reads a counted list of elements with `read` until the count or the data runs out.
    template <class T, class F>
    std::vector<T> ReadList(F read, int widthBytes = 4, std::size_t minElementBytes = 1) {
        std::vector<T> list;
        const std::int32_t count = ReadCount(widthBytes, minElementBytes);
        for (std::int32_t i = 0; i < count && m_bOk; ++i) {
            T value = read(*this);
            if (m_bOk) list.push_back(std::move(value));
        }
        return list;
    }

    /// Marks the data as broken (a value out of its allowed range).
    void Fail() { m_bOk = false; }

private:
    bool Take(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_nPos = 0;
    bool m_bOk = true;
};

}  // namespace Korvane::Qev::Data
