// Writes the block model files from their sources in content/blocks/: one file per model name, each a list of
// keyed entries (the model name, a face name and an angle) with up to six parts. Parts are made of boxes and
// quads in model pixels (16 a block) around the cell's bottom centre. The byte layout is the packer's own
// encoder of docs/FORMATS.md, never the client's reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Korvane::Qev::Pack::Blocks {

/// The file bytes of one model source; throws std::runtime_error naming entry and part on a fault.
std::vector<std::uint8_t> WriteBlockModel(const nlohmann::json& source);
/// Writes Res_Android/Blocks/<name>.bytes for every content/blocks/<name>.json. False with one line in `error`.
bool PackBlockModels(const std::filesystem::path& contentDir, const std::filesystem::path& outDir, std::string& error);

}  // namespace Korvane::Qev::Pack::Blocks
