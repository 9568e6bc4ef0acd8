// Scenes: named sets of root objects. The scene manager loads scenes by name, singly (dropping every loaded
// scene but the persistent one) or added to the loaded ones; a load completes at the start of a later frame.
// Scene sources (the package, loaded bundles) register builders by name; an unknown name is refused at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/callback.h"

namespace Korvane::Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : m_strName(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return m_strName; }
    std::size_t RootCount() const { return m_roots.size(); }
    GameObject& Root(std::size_t index) const { return *m_roots[index]; }
    GameObject* FindRoot(std::string_view name) const;
    bool IsLoaded() const { return m_bLoaded; }
    /// Destroys every object of the scene at once.
    void Clear();

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AddRoot(std::unique_ptr<GameObject> root);

    std::string m_strName;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_bLoaded = true;
};

enum class LoadSceneMode : std::uint8_t { Single, Additive };

/// The state of one asynchronous scene load.
class SceneLoad {
public:
    bool IsDone() const { return m_bDone; }
    bool Failed() const { return m_bFailed; }
    const std::string& Error() const { return m_strError; }
    Scene* LoadedScene() const { return m_scene; }

private:
    friend class SceneManager;
    bool m_bDone = false;
    bool m_bFailed = false;
    std::string m_strError;
    Scene* m_scene = nullptr;
};

class SceneManager {
public:
    /// Fills a new scene with objects; returns false with an error that names the file.
    using Builder = std::function<bool(Scene& scene, std::string& error)>;

    SceneManager();
    ~SceneManager();

    /// Makes name loadable. A later source of the same name replaces the earlier one.
    void RegisterSource(std::string name, Builder builder);
    void UnregisterSource(std::string_view name);
    bool HasSource(std::string_view name) const;

    /// Queues a load; null (and an error in the log) when no source has this name.
    std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadSceneMode mode);
    /// Loads at once; null when unknown or the builder fails.
    Scene* LoadNow(std::string_view name, LoadSceneMode mode);
    /// Destroys the scene's objects and forgets it. The persistent scene cannot be unloaded.
    bool Unload(Scene& scene);

    /// The scene new objects go to; an empty one is made when none is loaded.
    Scene& Active();
    void SetActive(Scene& scene) { m_active = &scene; }
    /// Holds the objects that survive single loads.
    Scene& Persistent() const { return *m_persistent; }
    Scene* Find(std::string_view name) const;
    std::size_t Count() const { return m_scenes.size(); }
    Scene& At(std::size_t index) const { return *m_scenes[index]; }

    /// Called after a scene finished loading, with it and the mode.
    CallbackList<Scene&, LoadSceneMode> m_onLoaded;
    /// Called before a scene's objects are destroyed by an unload.
    CallbackList<Scene&> m_onUnloading;

    /// Runs queued loads; the runtime calls it once a frame.
    void ProcessLoads();

private:
    struct Pending {
        std::string m_strName;
        LoadSceneMode m_mode;
        std::shared_ptr<SceneLoad> m_load;
    };
    Scene* Build(const std::string& name, LoadSceneMode mode, SceneLoad* state);

    std::map<std::string, Builder, std::less<>> m_sources;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistentOwner;
    Scene* m_persistent = nullptr;
    Scene* m_active = nullptr;
    std::vector<Pending> m_pending;
};

/// Names of the 32 physics and ray layers, set by the game at start-up.
class Layers {
public:
    static void SetName(int layer, std::string name);
    static const std::string& Name(int layer);
    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// A mask of the named layers; unknown names add nothing.
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t ALL = 0xffffffffu;
    static constexpr int COUNT = 32;
};

}  // namespace Korvane::Engine
