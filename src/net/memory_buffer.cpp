#include "net/memory_buffer.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Network {

using Common::DebugEx;

MemoryBuffer::MemoryBuffer(std::int32_t length)
    : m_nBufferMaxLen(std::max(length, 0)), m_Buffer(static_cast<std::size_t>(std::max(length, 0))) {}

MemoryBuffer::MemoryBuffer(std::vector<std::uint8_t> bytes)
    : m_nBufferMaxLen(static_cast<std::int32_t>(bytes.size())), m_Buffer(std::move(bytes)) {}

void MemoryBuffer::Clear() {
    std::fill(m_Buffer.begin(), m_Buffer.end(), std::uint8_t{0});
    m_nBufferPos = 0;
}

void MemoryBuffer::ExpandCapacity(std::int32_t expandSize) {
    const std::int32_t capacity = static_cast<std::int32_t>(m_Buffer.size()) + expandSize;
    DebugEx::Log(fmt::format("ExpandCapacity:{0}", capacity));
    m_Buffer.resize(static_cast<std::size_t>(capacity), 0);
    m_nBufferMaxLen = capacity;
}

NetReadBuffer::NetReadBuffer(std::int32_t length) : MemoryBuffer(length), m_OriBufferLen(m_nBufferMaxLen) {}

NetReadBuffer::NetReadBuffer(std::vector<std::uint8_t> bytes)
    : MemoryBuffer(std::move(bytes)), m_OriBufferLen(m_nBufferMaxLen) {}

void NetReadBuffer::Clear() {
    MemoryBuffer::Clear();
    m_nCurReadPos = 0;
}

void NetReadBuffer::SetReadPos(std::int32_t value) { m_nCurReadPos = std::clamp(value, 0, m_nBufferPos); }

bool NetReadBuffer::Fits(std::size_t width, const char* failureText) {
    const std::int64_t end = static_cast<std::int64_t>(m_nCurReadPos) + static_cast<std::int64_t>(width);
    if (m_nCurReadPos >= 0 && end <= GetReadLimit() && end <= m_nBufferMaxLen) return true;
    // Within a frame the first failure is enough: the frame is dropped as a whole. Outside one, each is logged.
    if (!m_bOverrun || m_nReadLimit < 0)
        DebugEx::LogError(fmt::format("{}the read of {} bytes at {} passes the end at {}", failureText, width,
                                      m_nCurReadPos, GetReadLimit()));
    m_bOverrun = true;
    return false;
}

std::optional<std::string> NetReadBuffer::ReadString() {
    const std::uint16_t count = ReadUShort();
    if (count == 0) return std::string{};
    if (!Fits(count, "ReadString:")) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(m_Buffer.data() + m_nCurReadPos), count);
    m_nCurReadPos += count;
    return text;
}

std::optional<std::vector<std::uint8_t>> NetReadBuffer::ReadBytes(std::int32_t length) {
    if (length < 0 || GetRemaining() < length) return std::nullopt;
    std::vector<std::uint8_t> bytes(m_Buffer.begin() + m_nCurReadPos, m_Buffer.begin() + m_nCurReadPos + length);
    m_nCurReadPos += length;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> NetReadBuffer::ReadBytes() {
    if (GetRemaining() <= 3) return std::nullopt;
    const std::int32_t count = ReadInt();
    if (count <= 0 || count > GetRemaining()) return std::nullopt;
    return ReadBytes(count);
}

void NetReadBuffer::Settle() {
    if (m_nBufferPos <= 0) return;
    Compact();
    if (m_nBufferPos < m_OriBufferLen && m_OriBufferLen < m_nBufferMaxLen) {
        m_Buffer.resize(static_cast<std::size_t>(m_OriBufferLen));
        m_Buffer.shrink_to_fit();
        m_nBufferMaxLen = m_OriBufferLen;
    }
}

void NetReadBuffer::Compact() {
    if (m_nBufferPos <= 0) return;
    if (m_nCurReadPos < m_nBufferPos) {
        const std::int32_t unread = m_nBufferPos - m_nCurReadPos;
        // Unread bytes already at the front (a frame still arriving) are not moved onto themselves.
        if (m_nCurReadPos > 0)
            std::memmove(m_Buffer.data(), m_Buffer.data() + m_nCurReadPos, static_cast<std::size_t>(unread));
        m_nBufferPos = unread;
        m_nCurReadPos = 0;
    } else {
        Clear();
    }
}

void NetReadBuffer::Append(std::span<const std::uint8_t> bytes) {
    const auto needed = static_cast<std::size_t>(m_nBufferPos) + bytes.size();
    if (needed > m_Buffer.size()) {
        m_Buffer.resize(needed, 0);
        m_nBufferMaxLen = static_cast<std::int32_t>(needed);
    }
    std::copy(bytes.begin(), bytes.end(), m_Buffer.begin() + m_nBufferPos);
    m_nBufferPos += static_cast<std::int32_t>(bytes.size());
}

NetWriteBuffer::NetWriteBuffer(std::int32_t length) : MemoryBuffer(length) {}

void NetWriteBuffer::Clear() {
    m_bIsOverflow = false;
    MemoryBuffer::Clear();
}

void NetWriteBuffer::WriteRaw(const std::uint8_t* bytes, std::size_t n) {
    if (m_bIsOverflow || static_cast<std::size_t>(GetCapability()) < n) {
        m_bIsOverflow = true;
        return;
    }
    std::memcpy(m_Buffer.data() + m_nBufferPos, bytes, n);
    m_nBufferPos += static_cast<std::int32_t>(n);
}

void NetWriteBuffer::WriteString(std::string_view text) {
    if (text.size() > 0xFFFF) {
        m_bIsOverflow = true;
        return;
    }
    WriteUShort(static_cast<std::uint16_t>(text.size()));
    if (!text.empty()) WriteRaw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void NetWriteBuffer::WriteBytes(std::span<const std::uint8_t> bytes) {
    WriteBytes(bytes, 0, static_cast<std::int32_t>(bytes.size()));
}

void NetWriteBuffer::WriteBytes(std::span<const std::uint8_t> array, std::int32_t start, std::int32_t length) {
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > array.size()) {
        DebugEx::LogError(
            fmt::format("WriteBytes:the range {}+{} lies outside the {} bytes given", start, length, array.size()));
        return;
    }
    if (length == 0) return;
    WriteRaw(array.data() + start, static_cast<std::size_t>(length));
}

}  // namespace Korvane::Qev::Network
