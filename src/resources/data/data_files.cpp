#include "resources/data/data_files.h"

#include "core/common/game_func.h"
#include "engine/platform/files.h"
#include "resources/loaders/text_loader.h"

namespace Korvane::Qev::Data {
std::optional<std::vector<std::uint8_t>> DataFiles::ReadAll(const std::string& path) {
    return Engine::Files::ReadAll(path);
}

bool DataFiles::ReadPackaged(std::string_view childDir, const std::string& name, std::string_view extension,
                             const std::function<void(std::span<const std::uint8_t>)>& parse) {
    Loader::TextLoader& texts = Loader::TextLoader::Instance();
    if (texts.BundlePath().empty()) texts.InitTextLoader(Common::GameFunc::GetAppDir());
    texts.LoadText(name, extension, childDir);
    const Engine::Bytes* buffer = texts.GetBuffer(name);
    // The file is given back even when parsing throws, so the next load reads it afresh.
    struct GiveBack {
        Loader::TextLoader& m_texts;
        const std::string& m_name;
        ~GiveBack() { m_texts.UnloadText(m_name); }
    } giveBack{texts, name};
    if (buffer) parse(*buffer);
    return buffer != nullptr;
}

}  // namespace Korvane::Qev::Data
