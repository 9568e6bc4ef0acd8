/*
 * Reads whole files through the engine's file layer; a packaged path is first appended to the
 * application folder as it stands, with no separator added.
 */
#include "resources/data/data_files.h"

#include "core/common/game_func.h"
#include "engine/platform/files.h"

namespace Korvane::Qev::Data {
std::optional<std::vector<std::uint8_t>> DataFiles::ReadAll(const std::string& path) {
    return Engine::Files::ReadAll(path);
}

std::optional<std::vector<std::uint8_t>> DataFiles::ReadPackaged(std::string_view relativePath) {
    // PENDING: TextLoader::LoadTextSync
    return ReadAll(Common::GameFunc::GetAppDir() + std::string(relativePath));
}

}  // namespace Korvane::Qev::Data
