#include "engine/assets/asset_readers.h"

#include <mutex>

#include "engine/assets/template.h"

namespace Korvane::Engine {
namespace {

struct ReaderTable {
    std::mutex m_mutex;
    std::map<std::string, AssetReader, std::less<>> m_readers;
};

ReaderTable& Table() {
    static ReaderTable table;
    return table;
}

/// Scene files are parsed on the worker (includes come from the package); the objects are made when used.
AssetReader SceneFileReader(bool isTemplate) {
    AssetReader reader;
    reader.m_decode = [isTemplate](AssetEntry& entry, std::string& error) {
        auto document = SceneFile::Parse(entry.Text(), entry.m_strWhere, error, SceneFile::PackageReader(), isTemplate);
        if (!document) return false;
        entry.m_decoded = std::move(*document);
        return true;
    };
    reader.m_create = [isTemplate](AssetEntry& entry, const AssetReadContext& context,
                                   std::string& error) -> std::unique_ptr<Asset> {
        auto* document = std::any_cast<SceneDocument>(&entry.m_decoded);
        if (!document) {
            error = "was not parsed";
            return nullptr;
        }
        if (isTemplate) return std::make_unique<Template>(std::move(*document), context.m_bundle);
        return std::make_unique<SceneAsset>(entry.m_strName, std::move(*document), context.m_bundle);
    };
    return reader;
}

}  // namespace

void AssetReaders::Register(std::string type, AssetReader reader) {
    auto& table = Table();
    std::lock_guard lock(table.m_mutex);
    table.m_readers.insert_or_assign(std::move(type), std::move(reader));
}

std::optional<AssetReader> AssetReaders::Find(std::string_view type) {
    auto& table = Table();
    std::lock_guard lock(table.m_mutex);
    const auto it = table.m_readers.find(type);
    if (it == table.m_readers.end()) return std::nullopt;
    return it->second;
}

void AssetReaders::RegisterBuiltIn() {
    static const bool registered = [] {
        Register("Text", [](AssetEntry& entry, const AssetReadContext&, std::string&) -> std::unique_ptr<Asset> {
            return std::make_unique<TextAsset>(std::move(entry.m_data));
        });
        Register("Template", SceneFileReader(true));
        Register("Scene", SceneFileReader(false));
        // PENDING: Mesh::Read
        // PENDING: Texture::Read
        // PENDING: Material::Read
        // PENDING: Shader::Read
        // PENDING: AnimationClip::Read
        // PENDING: AudioClip::Read
        // PENDING: Font::Read
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane::Engine
