/*
 * Keeps the table that maps a bundle object's type name to the reader that builds it, and fills it
 * with the built-in types. A reader works in up to two steps: decoding on the bundle's worker
 * thread, then creation on the main thread, with the entry carrying the result between them. Both
 * threads look readers up, so registering and finding go through one mutex. RegisterBuiltIn has to
 * run before the first lookup of a built-in type, which AssetBundle::LoadAsync sees to.
 */
#include "engine/assets/asset_readers.h"

#include <mutex>

#include "engine/animation/animation_clip.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Korvane::Engine {
namespace {

// std::less<> lets find take a string_view without building a string for each lookup.
struct ReaderTable {
    std::mutex m_mutex;
    std::map<std::string, AssetReader, std::less<>> m_readers;
};

// Made on first use, so a reader can be registered even while other statics are still being set
// up.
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
        // m_decoded is how the parsed document gets from the worker to m_create.
        entry.m_decoded = std::move(*document);
        return true;
    };
    reader.m_create = [isTemplate](AssetEntry& entry, const AssetReadContext& context,
                                   std::string& error) -> std::unique_ptr<Asset> {
        // The pointer form of any_cast gives null when m_decoded is empty or holds another type,
        // where the reference form would throw.
        auto* document = std::any_cast<SceneDocument>(&entry.m_decoded);
        if (!document) {
            error = "was not parsed";
            return nullptr;
        }
        // The document is moved out, so an entry can be created from once. A template gets no name
        // here; Finish sets it afterwards.
        if (isTemplate) return std::make_unique<Template>(std::move(*document), context.m_bundle);
        return std::make_unique<SceneAsset>(entry.m_strName, std::move(*document), context.m_bundle);
    };
    return reader;
}

}  // namespace

// A later registration replaces an earlier one of the same type. To override a built-in reader,
// register after RegisterBuiltIn has run, since its first call would replace yours.
void AssetReaders::Register(std::string type, AssetReader reader) {
    auto& table = Table();
    std::lock_guard lock(table.m_mutex);
    table.m_readers.insert_or_assign(std::move(type), std::move(reader));
}

// Returns a copy made under the lock, so the caller can run the reader without holding the mutex,
// even if the table entry is replaced meanwhile.
std::optional<AssetReader> AssetReaders::Find(std::string_view type) {
    auto& table = Table();
    std::lock_guard lock(table.m_mutex);
    const auto it = table.m_readers.find(type);
    if (it == table.m_readers.end()) return std::nullopt;
    return it->second;
}

namespace {
// A view, not a copy: it goes stale once m_data is moved or changed.
std::span<const std::byte> AsBytes(const AssetEntry& entry) { return std::as_bytes(std::span(entry.m_data)); }
}  // namespace

void AssetReaders::RegisterBuiltIn() {
    // The initialiser of a local static runs once, and other threads arriving meanwhile wait for
    // it. Repeated calls therefore cost little and do not undo later registrations.
    static const bool registered = [] {
        Register("Text", [](AssetEntry& entry, const AssetReadContext&, std::string&) -> std::unique_ptr<Asset> {
            // Moves the bytes into the asset, leaving the entry without them.
            return std::make_unique<TextAsset>(std::move(entry.m_data));
        });
        Register("Template", SceneFileReader(true));
        Register("Scene", SceneFileReader(false));
        Register("Mesh", [](AssetEntry& entry, const AssetReadContext&, std::string& error) -> std::unique_ptr<Asset> {
            return Mesh::Read(AsBytes(entry), error);
        });
        Register("Texture",
                 [](AssetEntry& entry, const AssetReadContext&, std::string& error) -> std::unique_ptr<Asset> {
                     auto texture = Texture2D::FromPng(AsBytes(entry), error);
                     if (!texture) return nullptr;
                     const std::string_view filter = entry.Setting("filter", "bilinear");
                     const std::string_view wrap = entry.Setting("wrap", "repeat");
                     // Values are matched exactly, so "Point" is refused. An unknown value is an
                     // error and does not fall back to the default, and as creation then fails, so
                     // does the whole bundle.
                     if (filter != "point" && filter != "bilinear") {
                         error = "filter must be point or bilinear, not '" + std::string(filter) + "'";
                         return nullptr;
                     }
                     if (wrap != "repeat" && wrap != "clamp") {
                         error = "wrap must be repeat or clamp, not '" + std::string(wrap) + "'";
                         return nullptr;
                     }
                     // Only two values of each setting get past the checks, so the other branch
                     // stands for exactly "bilinear" or "repeat".
                     texture->SetFilter(filter == "point" ? FilterMode::Point : FilterMode::Bilinear);
                     texture->SetWrap(wrap == "clamp" ? TextureWrapMode::Clamp : TextureWrapMode::Repeat);
                     return texture;
                 });
        Register("Material",
                 [](AssetEntry& entry, const AssetReadContext& context, std::string& error) -> std::unique_ptr<Asset> {
                     // Looks in the material's own bundle first, then in the other loaded ones.
                     // Textures are created before materials, so those of the same bundle already
                     // exist. The lambda refers to context and is valid only during this call.
                     const auto resolve = [&context](std::string_view name) { return context.Find<Texture2D>(name); };
                     return Material::Read(AsBytes(entry), resolve, error);
                 });
        Register("Shader",
                 [](AssetEntry& entry, const AssetReadContext&, std::string& error) -> std::unique_ptr<Asset> {
                     return Shader::Read(AsBytes(entry), error);
                 });
        Register("Clip", [](AssetEntry& entry, const AssetReadContext&, std::string& error) -> std::unique_ptr<Asset> {
            return AnimationClip::Read(AsBytes(entry), error);
        });
        Register("Sound", [](AssetEntry& entry, const AssetReadContext&, std::string& error) -> std::unique_ptr<Asset> {
            return AudioClip::Read(AsBytes(entry), error);
        });
        // Fonts stay bytes until the text renderer reads them.
        Register("Font", [](AssetEntry& entry, const AssetReadContext&, std::string&) -> std::unique_ptr<Asset> {
            // This is the same class that "Text" makes, so a lookup by type does not tell a font
            // from a text.
            return std::make_unique<TextAsset>(std::move(entry.m_data));
        });
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane::Engine
