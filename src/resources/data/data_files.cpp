#include "resources/data/data_files.h"

#include <fstream>
#include <iterator>

namespace Korvane::Qev::Data {
namespace {

std::string& AppDirField() {
    static std::string s_dir = "./";
    return s_dir;
}

std::string& WritableDirField() {
    static std::string s_dir = "./";
    return s_dir;
}

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

}  // namespace

void DataFiles::SetAppDir(std::string dir) { AppDirField() = WithSlash(std::move(dir)); }
void DataFiles::SetWritableDir(std::string dir) { WritableDirField() = WithSlash(std::move(dir)); }
const std::string& DataFiles::AppDir() { return AppDirField(); }
const std::string& DataFiles::WritableDir() { return WritableDirField(); }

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
    return ReadAll(AppDir() + std::string(relativePath));
}

}  // namespace Korvane::Qev::Data
