#include "resources/data/data_files.h"

#include <fstream>
#include <iterator>

#include "core/common/game_func.h"

namespace Korvane::Qev::Data {
std::optional<std::vector<std::uint8_t>> DataFiles::ReadAll(const std::string& path) {
    // PENDING: Files::ReadAll
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> DataFiles::ReadPackaged(std::string_view relativePath) {
    // PENDING: TextLoader::LoadTextSync
    return ReadAll(Common::GameFunc::GetAppDir() + std::string(relativePath));
}

}  // namespace Korvane::Qev::Data
