// The byte buffers every wire byte passes through. A connection owns one read buffer, into which received bytes
// are appended and from which frames are decoded, and one write buffer, into which one frame at a time is encoded.
// Neither throws: a read past its bound logs and yields zero, a write that does not fit sets a sticky overflow flag.
// All multi-byte values are little-endian whatever the host's order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvane::Qev::Network {

/// A growable byte array with a position. What the position means depends on the buffer kind.
class MemoryBuffer {
public:
    explicit MemoryBuffer(std::int32_t length);
    explicit MemoryBuffer(std::vector<std::uint8_t> bytes);
    virtual ~MemoryBuffer() = default;
    MemoryBuffer(const MemoryBuffer&) = delete;
    MemoryBuffer& operator=(const MemoryBuffer&) = delete;

    /// Zeroes the whole storage and sets the position to 0.
    virtual void Clear();

    std::int32_t GetBufferPos() const { return m_nBufferPos; }
    void SetBufferPos(std::int32_t pos) { m_nBufferPos = pos; }
    /// Room left: capacity minus position.
    std::int32_t GetCapability() const { return m_nBufferMaxLen - m_nBufferPos; }
    std::int32_t GetCapacity() const { return m_nBufferMaxLen; }
    /// Grows the storage by expandSize bytes, keeping its bytes and the position.
    void ExpandCapacity(std::int32_t expandSize);

    std::uint8_t* Data() { return m_Buffer.data(); }
    const std::uint8_t* Data() const { return m_Buffer.data(); }

protected:
    std::int32_t m_nBufferPos = 0;
    std::int32_t m_nBufferMaxLen = 0;
    std::vector<std::uint8_t> m_Buffer;
};

/// Received bytes. The position is the end of the received data; reads advance a separate read position.
/// Decoding a frame sets a read limit at the frame's end: a read that would pass it fails and marks the buffer
/// overrun, so a body can never be decoded from the bytes of the next frame.
class NetReadBuffer : public MemoryBuffer {
public:
    explicit NetReadBuffer(std::int32_t length);
    explicit NetReadBuffer(std::vector<std::uint8_t> bytes);

    void Clear() override;

    bool HasRemaining() const { return m_nCurReadPos < m_nBufferPos; }
    std::int32_t GetRemaining() const { return m_nBufferPos - m_nCurReadPos; }
    std::int32_t GetReadPos() const { return m_nCurReadPos; }
    /// Clamped to [0, data end].
    void SetReadPos(std::int32_t value);

    /// Moves the unread bytes to the front and shrinks a grown storage back to its initial size once they fit.
    void Settle();
    /// Settle without the shrinking: for a frame still arriving that needs the grown storage.
    void Compact();
    /// The capacity the buffer was made with, which Settle shrinks back to.
    std::int32_t GetInitialCapacity() const { return m_OriBufferLen; }

    std::uint8_t ReadByte() { return ReadValue<std::uint8_t>("ReadByte:"); }
    std::int8_t ReadsByte() { return ReadValue<std::int8_t>("ReadsByte:"); }
    bool ReadBool() { return ReadByte() != 0; }
    std::int16_t ReadShort() { return ReadValue<std::int16_t>("ReadShort:"); }
    std::uint16_t ReadUShort() { return ReadValue<std::uint16_t>("ReadUShort:"); }
    std::int32_t ReadInt() { return ReadValue<std::int32_t>("ReadInt:"); }
    std::uint32_t ReadUInt() { return ReadValue<std::uint32_t>("ReadUInt:"); }
    std::int64_t ReadInt64() { return ReadValue<std::int64_t>("ReadInt64:"); }
    float ReadFloat() { return ReadValue<float>("ReadFloat:"); }
    /// A uint16 byte count and that many UTF-8 bytes; none when the bytes pass the bound (the count stays read).
    std::optional<std::string> ReadString();
    /// Exactly length bytes, or none (nothing read) when fewer remain before the data end.
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::int32_t length);
    /// An int32 count and that many bytes; none for a count of 0 or less, or more than remain.
    std::optional<std::vector<std::uint8_t>> ReadBytes();

    /// The bound reads respect: the storage's end, or a frame's end while one is being decoded.
    std::int32_t GetReadLimit() const { return m_nReadLimit >= 0 ? m_nReadLimit : m_nBufferMaxLen; }
    void SetReadLimit(std::int32_t end) { m_nReadLimit = end; }
    void ClearReadLimit() { m_nReadLimit = -1; }
    /// Bytes between the read position and the bound.
    std::int32_t GetLimitRemaining() const { return GetReadLimit() - m_nCurReadPos; }
    /// Set by any read that failed at the bound, or by a decoder that met an impossible count.
    bool IsOverrun() const { return m_bOverrun; }
    void SetOverrun() { m_bOverrun = true; }
    void ClearOverrun() { m_bOverrun = false; }

    /// Appends received bytes at the data end, growing the storage if needed. Tests and tools use it.
    void Append(std::span<const std::uint8_t> bytes);

private:
    template <class T>
    T ReadValue(const char* failureText) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Fits(sizeof(T), failureText)) return T{};
        T value;
        std::memcpy(&value, m_Buffer.data() + m_nCurReadPos, sizeof(T));
        m_nCurReadPos += static_cast<std::int32_t>(sizeof(T));
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) value = ByteSwap(value);
        return value;
    }
    template <class T>
    static T ByteSwap(T value) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    /// Whether width bytes can be read at the read position; logs the failure once per frame otherwise.
    bool Fits(std::size_t width, const char* failureText);

    std::int32_t m_nCurReadPos = 0;
    std::int32_t m_OriBufferLen = 0;
    std::int32_t m_nReadLimit = -1;
    bool m_bOverrun = false;
};

/// The frame being sent. The position is the number of bytes written.
class NetWriteBuffer : public MemoryBuffer {
public:
    explicit NetWriteBuffer(std::int32_t length);

    void Clear() override;
    bool IsOverFlow() const { return m_bIsOverflow; }
    /// For a value that cannot be written in its wire width.
    void MarkOverflow() { m_bIsOverflow = true; }

    void WriteByte(std::uint8_t v) { WriteValue(v); }
    void WritesByte(std::int8_t v) { WriteValue(v); }
    void WriteBool(bool v) { WriteValue(static_cast<std::uint8_t>(v ? 1 : 0)); }
    void WriteShort(std::int16_t v) { WriteValue(v); }
    void WriteUShort(std::uint16_t v) { WriteValue(v); }
    void WriteInt(std::int32_t v) { WriteValue(v); }
    void WriteUInt(std::uint32_t v) { WriteValue(v); }
    void WriteInt64(std::int64_t v) { WriteValue(v); }
    void WriteFloat(float v) { WriteValue(v); }
    /// A uint16 byte count and the UTF-8 bytes. A text longer than 65,535 bytes cannot be counted and overflows.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    /// Copies length bytes of array from start; a range outside the array logs and writes nothing.
    void WriteBytes(std::span<const std::uint8_t> array, std::int32_t start, std::int32_t length);

    std::span<const std::uint8_t> Written() const { return {m_Buffer.data(), static_cast<std::size_t>(m_nBufferPos)}; }

private:
    template <class T>
    void WriteValue(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        WriteRaw(bytes, sizeof(T));
    }
    void WriteRaw(const std::uint8_t* bytes, std::size_t n);

    bool m_bIsOverflow = false;
};

}  // namespace Korvane::Qev::Network
