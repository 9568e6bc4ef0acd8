// Asset bundles: zip files whose bundle.json lists named, typed objects in order (the first is the main object).
// A bundle is read and decoded on a worker thread and its assets are created on the main thread when the game
// polls the request. Loaded bundles own their assets and are owned by the bundle list until unloaded; everyone
// else holds Ref<T>, which reads as null once a bundle's objects are destroyed.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset_readers.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class AssetBundleRequest;

class AssetBundle : public Object {
public:
    static constexpr std::string_view MANIFEST = "bundle.json";

    ~AssetBundle() override;

    /// Starts loading the bundle file at path (a path or "file://" URL; relative paths are in the package).
    static std::shared_ptr<AssetBundleRequest> LoadAsync(std::string_view path);
    /// Loads at once, blocking; null with an error on failure.
    static AssetBundle* Load(std::string_view path, std::string* error = nullptr);
    /// Loaded bundles, oldest first.
    static std::vector<AssetBundle*> Loaded();
    /// Unloads every loaded bundle.
    static void UnloadAll(bool unloadAllObjects);
    /// With this set, every read under way finishes at the start of the next frame, however long it takes, so a
    /// scripted run that goes faster than the disk sees the same frames every time.
    static void SetReadsFinishByNextFrame(bool on);

    const std::string& Path() const { return m_strPath; }
    /// The first object of type T named name (names are case-sensitive); null when there is none.
    template <class T = Asset>
    T* Load(std::string_view name) const {
        for (const auto& o : m_objects)
            if (o->Name() == name)
                if (T* t = dynamic_cast<T*>(o.get())) return t;
        return nullptr;
    }
    template <class T = Asset>
    std::vector<T*> LoadAll() const {
        std::vector<T*> out;
        for (const auto& o : m_objects)
            if (T* t = dynamic_cast<T*>(o.get())) out.push_back(t);
        return out;
    }
    /// Every object in bundle.json order.
    std::vector<Asset*> AllObjects() const { return LoadAll<Asset>(); }
    Asset* MainObject() const { return m_objects.empty() ? nullptr : m_objects.front().get(); }
    /// The first object with this exact type and name (any type for Asset).
    Asset* Find(const std::type_info& type, std::string_view name) const;
    bool Contains(std::string_view name) const;

    /// Ends the bundle. With unloadAllObjects its objects are destroyed now (Refs to them read null); without,
    /// they live on, owned by Resources until UnloadUnusedAssetsAsync finds them unused. The bundle object itself
    /// is gone after this call, so hold it as Ref<AssetBundle>.
    void Unload(bool unloadAllObjects);

private:
    friend class AssetBundleRequest;
    explicit AssetBundle(std::string path) : m_strPath(std::move(path)) {}
    std::string m_strPath;
    std::vector<std::unique_ptr<Asset>> m_objects;
};

/// A bundle load in progress. Poll it on the main thread once a frame: polling creates the assets once the
/// worker has read them. The runtime also advances it each frame.
class AssetBundleRequest {
public:
    ~AssetBundleRequest();
    AssetBundleRequest(const AssetBundleRequest&) = delete;
    AssetBundleRequest& operator=(const AssetBundleRequest&) = delete;

    bool IsDone();
    /// 0 to 1: reading and decoding fill most of it, creating the rest.
    float Progress();
    /// Empty unless the load failed; names the bundle file.
    const std::string& Error();
    /// The loaded bundle; null until done, on failure, and after it is unloaded.
    AssetBundle* Bundle();
    const std::string& Path() const { return m_strPath; }
    /// Blocks until the worker is through, then finishes on this (the main) thread.
    void Wait();

private:
    friend class AssetBundle;
    friend class AssetSystem;
    explicit AssetBundleRequest(std::string path) : m_strPath(std::move(path)) {}
    void Read();
    void Advance();
    void Finish();

    std::string m_strPath;
    // Written by the worker until m_bRead is set, then only by the main thread.
    std::vector<AssetEntry> m_entries;
    std::string m_strError;
    std::atomic<float> m_fReadProgress{0};
    std::atomic<bool> m_bRead{false};
    bool m_bDone = false;
    Ref<AssetBundle> m_bundle;
    std::jthread m_worker;
};

/// The state of an asynchronous asset operation.
class AssetOperation {
public:
    bool IsDone() const { return m_bDone; }
    /// How many assets it destroyed.
    std::size_t Released() const { return m_nReleased; }

private:
    friend class AssetSystem;
    bool m_bDone = false;
    std::size_t m_nReleased = 0;
};

/// Assets that belong to no bundle (kept by Unload(false), or handed over by their maker), and asset lookup.
class Resources {
public:
    /// Adds the ids of assets something still uses (a renderer its meshes and materials).
    using UsageProbe = std::function<void(std::vector<ObjectId>& inUse)>;

    static void Adopt(std::unique_ptr<Asset> asset);
    static std::size_t AdoptedCount();
    /// Registers a probe under owner; RemoveUsageProbe(owner) withdraws it.
    static void AddUsageProbe(const void* owner, UsageProbe probe);
    static void RemoveUsageProbe(const void* owner);
    /// Destroys, at the end of this frame, every adopted asset that no probe reports in use.
    static std::shared_ptr<AssetOperation> UnloadUnusedAssetsAsync();

    /// An asset among loaded bundles by exact type (any for Asset) and name, first's objects first.
    static Object* Find(const std::type_info& type, std::string_view name, const AssetBundle* first = nullptr);
    template <class T>
    static T* Find(std::string_view name, const AssetBundle* first = nullptr) {
        return dynamic_cast<T*>(Find(typeid(T), name, first));
    }
};

}  // namespace Korvane::Engine
