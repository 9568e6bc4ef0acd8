// The one reader and writer of the program's own binary files: little-endian numbers and UTF-8 strings with a
// 16-bit byte count, over an in-memory stream. A stream opened over bytes reads them in place (the caller keeps
// them alive while reading); a stream opened empty grows as it is written. Short reads are not errors: numbers
// read 0, bools false, byte arrays and strings none.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/type_convert.h"

namespace Korvane::Qev::Common {

/// A byte stream with a read and write position. Either a read-only view of bytes owned elsewhere, or a growable
/// buffer of its own; every read and write advances the position.
class MemoryStream {
public:
    /// A growable stream for writing, empty at position 0.
    MemoryStream() = default;
    /// A fixed, read-only stream over bytes that outlive it.
    explicit MemoryStream(std::span<const std::uint8_t> bytes) : m_view(bytes), m_bWritable(false) {}

    std::size_t Length() const { return Bytes().size(); }
    std::size_t Position() const { return m_nPosition; }
    /// Moves the position; a position past the end is allowed (reads there find nothing, writes fill with 0).
    void SetPosition(std::size_t position) { m_nPosition = position; }
    bool CanWrite() const { return m_bWritable; }
    /// The stream's bytes, its whole length.
    std::span<const std::uint8_t> Bytes() const {
        return m_bWritable ? std::span<const std::uint8_t>(m_owned) : m_view;
    }
    /// A copy of the stream's bytes.
    std::vector<std::uint8_t> ToArray() const { return {Bytes().begin(), Bytes().end()}; }

    /// Reads up to out.size() bytes; returns how many were read.
    std::size_t Read(std::span<std::uint8_t> out);
    /// Writes at the position, growing the stream; does nothing on a read-only stream.
    void Write(std::span<const std::uint8_t> bytes);

private:
    std::vector<std::uint8_t> m_owned;
    std::span<const std::uint8_t> m_view;
    std::size_t m_nPosition = 0;
    bool m_bWritable = true;
};

class FileStreamEx {
public:
    /// Longest string in bytes: the count is written unsigned and read signed.
    static constexpr std::size_t MAX_STRING_BYTES = 32767;

    /// Starts a new empty growable stream for writing; a previous stream is dropped.
    void Open();
    /// Starts a read stream over the bytes when there are any; returns whether a stream is now present.
    bool Open(std::span<const std::uint8_t> bytes);
    void Close() { m_Stream.reset(); }
    /// Flushes the stream: nothing to do in memory.
    void Save() {}
    std::int64_t GetLength() const { return m_Stream ? static_cast<std::int64_t>(m_Stream->Length()) : 0; }
    /// The underlying stream, or null without one.
    MemoryStream* GetStream() { return m_Stream.get(); }

    std::uint8_t ReadByte() { return ReadNumber<std::uint8_t>(); }
    bool ReadBool() { return ReadByte() != 0; }
    std::int16_t ReadShort() { return ReadNumber<std::int16_t>(); }
    std::uint16_t ReadUShort() { return ReadNumber<std::uint16_t>(); }
    std::int32_t ReadInt() { return ReadNumber<std::int32_t>(); }
    std::uint32_t ReadUInt() { return ReadNumber<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadNumber<std::int64_t>(); }
    float ReadFloat() { return ReadNumber<float>(); }
    /// Exactly length bytes, or none when no stream or fewer bytes are left (those left are still consumed).
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::size_t length);
    /// A signed 16-bit byte count and that many UTF-8 bytes. A count that cannot be read gives the empty text;
    /// no stream, bytes that run short, a negative count or bytes that are not UTF-8 give none.
    std::optional<std::string> ReadString();

    void WriteByte(std::uint8_t value) { WriteNumber(value); }
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteShort(std::int16_t value) { WriteNumber(value); }
    void WriteUShort(std::uint16_t value) { WriteNumber(value); }
    void WriteInt(std::int32_t value) { WriteNumber(value); }
    void WriteUInt(std::uint32_t value) { WriteNumber(value); }
    void WriteInt64(std::int64_t value) { WriteNumber(value); }
    void WriteFloat(float value) { WriteNumber(value); }
    /// The count as uint16, then the UTF-8 bytes; a text longer than MAX_STRING_BYTES is refused with a logged
    /// error and writes nothing.
    void WriteString(std::string_view text);

private:
    template <class T>
    T ReadNumber() {
        std::uint8_t bytes[sizeof(T)];
        if (!m_Stream || m_Stream->Read(bytes) < sizeof(T)) return T{};
        if constexpr (std::endian::native == std::endian::big) TypeConvert::ReverseBytes(bytes);
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    template <class T>
    void WriteNumber(T value) {
        if (!m_Stream) return;
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) TypeConvert::ReverseBytes(bytes);
        m_Stream->Write(bytes);
    }

    std::unique_ptr<MemoryStream> m_Stream;
};

}  // namespace Korvane::Qev::Common
