// Readers turn the files of a bundle into engine assets, one reader per object type named in bundle.json
// ("Mesh", "Texture", "Text", ...). A reader has up to two steps: an optional decode that runs on the bundle's
// worker thread and may only touch the entry (parse bytes, decompress), and a create that runs on the main thread
// and makes the Asset. Each engine part registers its own readers at start-up.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/platform/files.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class AssetBundle;

/// One object of a bundle on its way to becoming an asset.
struct AssetEntry {
    std::string m_strName;
    std::string m_strType;
    std::string m_strFile;
    /// The entry's other bundle.json fields ("filter", "wrap", ...), as text; JSON values other than strings
    /// are given in their JSON spelling.
    std::map<std::string, std::string, std::less<>> m_settings;
    Bytes m_data;
    /// Whatever the decode step made of the bytes, for the create step.
    std::any m_decoded;
    /// "bundle file name/entry file", for errors.
    std::string m_strWhere;

    std::string_view Setting(std::string_view key, std::string_view fallback = {}) const;
    std::string_view Text() const { return {reinterpret_cast<const char*>(m_data.data()), m_data.size()}; }
};

/// What a create step may look at besides its entry. Main thread.
struct AssetReadContext {
    /// The bundle being loaded; its objects so far are findable.
    AssetBundle* m_bundle = nullptr;
    /// An asset by type and name: this bundle's first, then every loaded bundle's.
    Object* Find(const std::type_info& type, std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(Find(typeid(T), name));
    }
};

struct AssetReader {
    /// Worker thread; false with an error to fail the bundle.
    std::function<bool(AssetEntry& entry, std::string& error)> m_decode;
    /// Main thread; null with an error to fail the bundle.
    std::function<std::unique_ptr<Asset>(AssetEntry& entry, const AssetReadContext& context, std::string& error)>
        m_create;
};

class AssetReaders {
public:
    /// Makes type readable; a later reader of the same type replaces the earlier.
    static void Register(std::string type, AssetReader reader);
    static void Register(std::string type, decltype(AssetReader::m_create) create) {
        Register(std::move(type), AssetReader{{}, std::move(create)});
    }
    /// A copy of the reader for type, so that workers never share one with a later Register.
    static std::optional<AssetReader> Find(std::string_view type);
    /// Registers the readers this folder provides (Text, Template, Scene); idempotent. Bundles call it.
    static void RegisterBuiltIn();
};

/// A file kept as it is: tables, texts, settings.
class TextAsset : public Asset {
public:
    explicit TextAsset(Bytes data) : m_data(std::move(data)) {}
    const Bytes& Data() const { return m_data; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(m_data.data()), m_data.size()}; }

private:
    Bytes m_data;
};

}  // namespace Korvane::Engine
