#include "resources/data/data_files.h"

#include "core/common/game_func.h"
#include "engine/platform/files.h"
#include "resources/loaders/text_loader.h"

namespace Korvane::Qev::Data {
std::optional<std::vector<std::uint8_t>> DataFiles::ReadAll(const std::string& path) {
    return Engine::Files::ReadAll(path);
}

std::optional<std::vector<std::uint8_t>> DataFiles::ReadPackaged(std::string_view childDir, const std::string& name,
                                                                 std::string_view extension) {
    Loader::TextLoader& texts = Loader::TextLoader::Instance();
    if (texts.BundlePath().empty()) texts.InitTextLoader(Common::GameFunc::GetAppDir());
    texts.LoadText(name, extension, childDir);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (const Engine::Bytes* buffer = texts.GetBuffer(name)) bytes.emplace(buffer->begin(), buffer->end());
    texts.UnloadText(name);
    return bytes;
}

}  // namespace Korvane::Qev::Data
