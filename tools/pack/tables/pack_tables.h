// Writes the sample game's record tables, text tables, settings files, channel record and monster position files
// into a package, from the JSON and text sources under content/. The byte layouts come from the packer's own
// column lists (table_schema.h), never from the client's readers, so each checks the other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "table_schema.h"

namespace Korvane::Qev::Pack::Tables {

/// Packs content/tables (with its monstercreate/ position files), content/texts and content/config into outDir. False,
/// with one line naming file, row and field in `error`, on the first fault (a malformed row, a value out of its
/// column's range, or an id that names no row of the table it points into).
bool PackTables(const std::filesystem::path& contentDir, const std::filesystem::path& outDir, std::string& error);

/// The bytes of one table from its JSON source; throws std::runtime_error naming row and field.
std::vector<std::uint8_t> WriteTable(const TableSchema& schema, const nlohmann::json& source);

}  // namespace Korvane::Qev::Pack::Tables
