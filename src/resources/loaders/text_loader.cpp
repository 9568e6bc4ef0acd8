/*
 * Keeps one counted pack per bare name and reads its file from disk only when the count is zero. A
 * load registers the pack and adds a holder, the getter lends out its bytes, and the unload that
 * drops the last holder removes the pack, so loads and unloads must pair up.
 */
#include "resources/loaders/text_loader.h"

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

namespace {
constexpr std::string_view FILE_SCHEME = "file://";
}  // namespace

void TxtAssetPack::LoadAssetPack() {
    if (m_nRefCount == 0) {
        // The scheme is added once; a path that already has it is left alone.
        if (m_strFilePath.find(FILE_SCHEME) == std::string::npos)
            m_strFilePath = std::string(FILE_SCHEME) + m_strFilePath;
        std::string error;
        if (auto data = Engine::Files::ReadAll(m_strFilePath, &error)) {
            m_dataBytes = std::move(*data);
            ++m_nRefCount;
            return;
        }
        DebugEx::LogError("TxtAssetPack LoadAssetPack, File not exists : " + m_strFilePath);
    }
    // Reached by later holders and by a failed read. After a failure the count is 1, so another
    // load does not retry until the holders are gone.
    ++m_nRefCount;
}

void TxtAssetPack::UnLoadAssetPack() {
    if (--m_nRefCount <= 0) m_dataBytes.reset();
}

TextLoader& TextLoader::Instance() {
    static TextLoader s_Instance;
    return s_Instance;
}

void TextLoader::LoadText(const std::string& txtName, std::string_view strAssetExtension, std::string_view childDir) {
    auto it = m_dicTxtAssetPack.find(txtName);
    if (it == m_dicTxtAssetPack.end()) {
        it = m_dicTxtAssetPack.emplace(txtName, TxtAssetPack{}).first;
        // No separators are added: "data/", "cfg/", "a" and "txt" give "data/cfg/a.txt".
        it->second.InitAssetPack(m_strBundlePath + std::string(childDir) + txtName + "." +
                                 std::string(strAssetExtension));
    }
    it->second.LoadAssetPack();
}

const Engine::Bytes* TextLoader::GetBuffer(std::string_view txtName) const {
    const auto it = m_dicTxtAssetPack.find(txtName);
    if (it == m_dicTxtAssetPack.end() || !it->second.DataBytes()) return nullptr;
    return &*it->second.DataBytes();
}

void TextLoader::UnloadText(std::string_view txtName) {
    const auto it = m_dicTxtAssetPack.find(txtName);
    if (it == m_dicTxtAssetPack.end()) {
        DebugEx::LogError("TextLoader UnloadText, m_dicTxtAssetPack not ContainsKey ： " + std::string(txtName));
        return;
    }
    it->second.UnLoadAssetPack();
    if (it->second.RefCount() == 0) m_dicTxtAssetPack.erase(it);
}

}  // namespace Korvane::Qev::Loader
