#include "core/common/file_stream_ex.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/common/utf8.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::int32_t CODE_OPEN_FAILED = 3001401;

}  // namespace

std::size_t MemoryStream::Read(std::span<std::uint8_t> out) {
    const auto bytes = Bytes();
    if (m_nPosition >= bytes.size()) return 0;
    const std::size_t count = std::min(out.size(), bytes.size() - m_nPosition);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(m_nPosition), count, out.begin());
    m_nPosition += count;
    return count;
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
    if (!m_bWritable) return;
    if (m_owned.size() < m_nPosition + bytes.size()) m_owned.resize(m_nPosition + bytes.size());
    std::copy(bytes.begin(), bytes.end(), m_owned.begin() + static_cast<std::ptrdiff_t>(m_nPosition));
    m_nPosition += bytes.size();
}

void FileStreamEx::Open() { m_Stream = std::make_unique<MemoryStream>(); }

bool FileStreamEx::Open(std::span<const std::uint8_t> bytes) {
    try {
        if (!bytes.empty()) m_Stream = std::make_unique<MemoryStream>(bytes);
    } catch (const std::exception& e) {
        DebugEx::LogError(std::string("Open file failed.") + e.what(), CODE_OPEN_FAILED);
    }
    return m_Stream != nullptr;
}

std::optional<std::vector<std::uint8_t>> FileStreamEx::ReadBytes(std::size_t length) {
    if (!m_Stream) return std::nullopt;
    std::vector<std::uint8_t> bytes(length);
    if (m_Stream->Read(bytes) < length) return std::nullopt;
    return bytes;
}

std::optional<std::string> FileStreamEx::ReadString() {
    const std::int16_t count = ReadShort();
    if (!m_Stream) return std::nullopt;
    if (count < 0) {
        DebugEx::LogError(fmt::format("FileStreamEx ReadString error, byte count can not be negative: {}", count));
        return std::nullopt;
    }
    auto bytes = ReadBytes(static_cast<std::size_t>(count));
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!Utf8::IsValid(text)) {
        DebugEx::LogError("FileStreamEx ReadString error, the bytes are not UTF-8 text.");
        return std::nullopt;
    }
    return text;
}

void FileStreamEx::WriteString(std::string_view text) {
    if (!m_Stream) return;
    if (text.size() > MAX_STRING_BYTES) {
        DebugEx::LogError(fmt::format("FileStreamEx WriteString error, text of {} bytes is longer than {}.",
                                      text.size(), MAX_STRING_BYTES));
        return;
    }
    WriteUShort(static_cast<std::uint16_t>(text.size()));
    m_Stream->Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Korvane::Qev::Common
