// Small text helpers shared by the text tables and settings files: trimming, line splitting, replacing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Data {

/// Every occurrence of `from` (not empty) replaced by `to`, scanning left to right past each replacement.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
/// Drops trailing blanks, tabs, CR and LF, then leading blanks and tabs.
std::string_view TrimLine(std::string_view text);
/// The text of a UTF-8 file without a leading byte-order mark.
std::string_view WithoutBom(std::string_view text);
std::string_view AsText(std::span<const std::uint8_t> bytes);
/// Lines ended by LF, CR LF or CR; a last line without an end counts, an empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text);
/// ASCII upper-casing; other bytes (the rest of UTF-8) stay.
std::string ToUpper(std::string_view text);

}  // namespace Korvane::Qev::Data
