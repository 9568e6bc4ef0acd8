/*
 * Turns bytes into values through one gate: every number read ends in Take, which checks the
 * remaining length and moves the position before the bytes behind it are picked up. Failure
 * latches in m_bOk, so a caller can read a whole row and test Ok() once after it.
 */
#include "resources/data/table_reader.h"

#include <bit>
#include <cstring>

namespace Korvane::Qev::Data {

bool TableReader::Take(std::size_t count) {
    // The subtraction cannot wrap, since m_nPos never passes the size; comparing m_nPos + count
    // instead could overflow for a huge count.
    if (!m_bOk || m_bytes.size() - m_nPos < count) {
        m_bOk = false;
        return false;
    }
    m_nPos += count;
    return true;
}

std::uint8_t TableReader::ReadU8() { return Take(1) ? m_bytes[m_nPos - 1] : 0; }

std::uint16_t TableReader::ReadU16() {
    if (!Take(2)) return 0;
    const auto* p = &m_bytes[m_nPos - 2];
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t TableReader::ReadI32() {
    if (!Take(4)) return 0;
    const auto* p = &m_bytes[m_nPos - 4];
    // Bytes are widened to unsigned first: 0x80 or more shifted left by 24 does not fit a signed
    // int.
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

float TableReader::ReadF32() { return std::bit_cast<float>(ReadU32()); }

std::string TableReader::ReadString() {
    const std::int16_t count = ReadI16();
    if (count < 0) m_bOk = false;
    if (!m_bOk || !Take(static_cast<std::size_t>(count))) return {};
    return std::string(reinterpret_cast<const char*>(&m_bytes[m_nPos - count]), static_cast<std::size_t>(count));
}

Engine::Vec3 TableReader::ReadIntVec3() {
    const auto x = static_cast<float>(ReadI32());
    const auto y = static_cast<float>(ReadI32());
    const auto z = static_cast<float>(ReadI32());
    return {x, y, z};
}

Engine::Vec3 TableReader::ReadVec3() {
    const float x = ReadF32();
    const float y = ReadF32();
    const float z = ReadF32();
    return {x, y, z};
}

std::int32_t TableReader::ReadCount(int widthBytes, std::size_t minElementBytes) {
    std::int64_t count = 0;
    switch (widthBytes) {
        case 1:
            count = ReadU8();
            break;
        case 2:
            count = ReadU16();
            break;
        default:
            count = ReadI32();
            break;
    }
    if (!m_bOk || count <= 0) return 0;
    // With minElementBytes 8 and 20 bytes left, a count of 2 needs 16 and passes, while 3 needs 24
    // and fails.
    if (static_cast<std::uint64_t>(count) * minElementBytes > Remaining()) {
        m_bOk = false;
        return 0;
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace Korvane::Qev::Data
