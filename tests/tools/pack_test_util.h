// Shared by the packer tests: expected bytes spelt out value by value, and a scratch content folder.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Pack::Testing {

/// Expected file bytes, written field by field in the order of the format.
class Expect {
public:
    Expect& Chars(std::string_view s) {
        for (char c : s) m_bytes.push_back(std::uint8_t(c));
        return *this;
    }
    Expect& U8(std::uint8_t v) { return Raw(&v, 1); }
    Expect& U16(std::uint16_t v) { return Raw(&v, 2); }
    Expect& I16(std::int16_t v) { return Raw(&v, 2); }
    Expect& U32(std::uint32_t v) { return Raw(&v, 4); }
    Expect& F32(std::initializer_list<float> values) {
        for (float f : values) Raw(&f, 4);
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    Expect& Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    std::vector<std::uint8_t> m_bytes;
};

/// A content folder under the system's temporary folder, removed at the end of the test.
class ScratchDir {
public:
    explicit ScratchDir(std::string_view tag) {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("qev-") + std::string(tag) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }
    void Write(const std::string& relative, std::string_view text) const {
        const auto p = m_path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace Korvane::Qev::Pack::Testing
