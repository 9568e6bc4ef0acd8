// Whole files of the application data held in memory with a count of holders: record tables, text tables,
// the channel record, block files and the dependency configuration. Callers load a file by bare name, parse its
// bytes and unload it within one call. The loader is a class-wide singleton that owns its packs. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/files.h"

namespace Korvane::Qev::Loader {

/// One file in memory.
class TxtAssetPack {
public:
    void InitAssetPack(std::string strFilePath) { m_strFilePath = std::move(strFilePath); }
    /// Reads the file when nobody holds it; adds one holder whether the read succeeds or not.
    void LoadAssetPack();
    /// Drops one holder; the bytes go with the last.
    void UnLoadAssetPack();
    const std::optional<Engine::Bytes>& DataBytes() const { return m_dataBytes; }
    std::int32_t RefCount() const { return m_nRefCount; }
    const std::string& FilePath() const { return m_strFilePath; }

private:
    std::optional<Engine::Bytes> m_dataBytes;
    std::int32_t m_nRefCount = 0;
    std::string m_strFilePath;
};

class TextLoader {
public:
    static TextLoader& Instance();

    void InitTextLoader(std::string strBundlePath) { m_strBundlePath = std::move(strBundlePath); }
    const std::string& BundlePath() const { return m_strBundlePath; }
    /// Registers txtName on first use (path: folder + childDir + name + "." + extension) and adds a holder.
    void LoadText(const std::string& txtName, std::string_view strAssetExtension, std::string_view childDir);
    /// The file's bytes; null when the name is not registered or its read failed. Valid until UnloadText.
    const Engine::Bytes* GetBuffer(std::string_view txtName) const;
    void UnloadText(std::string_view txtName);
    /// Drops every file; tests start clean.
    void Clear() { m_dicTxtAssetPack.clear(); }

private:
    std::string m_strBundlePath;
    // Keyed by the bare name: a second folder or extension under the same name gets the first file.
    std::map<std::string, TxtAssetPack, std::less<>> m_dicTxtAssetPack;
};

}  // namespace Korvane::Qev::Loader
