/*
 * Keeps the root objects of each scene and loads, activates and unloads scenes, and holds the
 * layer name table. Queued and immediate loads both end in Build, which runs a registered builder
 * inside an awake batch and then reports the result. Scenes own their roots, while destroying them
 * goes through the current Runtime so that components get their callbacks. A Runtime must
 * therefore exist whenever a scene is built or a scene with objects is cleared.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <array>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

// Defined here because scene.h only declares GameObject, and destroying the owning pointers needs
// the full type.
Scene::~Scene() = default;

// Skips roots being destroyed, so a replacement of the same name is found instead.
GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_roots)
        if (root->Name() == name && !root->IsDestroying()) return root.get();
    return nullptr;
}

// Ends only because DestroyImmediate takes the root out of m_roots. Roots that a callback adds
// meanwhile are destroyed too.
void Scene::Clear() {
    while (!m_roots.empty()) Runtime::Current().DestroyImmediate(*m_roots.back());
}

// Hands ownership to the caller, or null when the object is not a root here. The other roots keep
// their order.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    const auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->m_transform.m_parent = nullptr;
    if (&root->GetScene() != this) root->SetSceneRecursive(*this);
    m_roots.push_back(std::move(root));
}

// The persistent scene stays out of m_scenes, so single loads, Count and At pass it by. An empty
// scene is active from the start, ready for objects made before any load.
SceneManager::SceneManager()
    : m_persistentOwner(std::make_unique<Scene>("DontDestroyOnLoad")), m_persistent(m_persistentOwner.get()) {
    m_scenes.push_back(std::make_unique<Scene>("untitled"));
    m_active = m_scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterSource(std::string name, Builder builder) {
    m_sources[std::move(name)] = std::move(builder);
}

void SceneManager::UnregisterSource(std::string_view name) {
    if (auto it = m_sources.find(name); it != m_sources.end()) m_sources.erase(it);
}

bool SceneManager::HasSource(std::string_view name) const { return m_sources.find(name) != m_sources.end(); }

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasSource(name)) {
        Log::Errorf("SceneManager LoadAsync error, no scene named '{}' can be loaded.", name);
        return nullptr;
    }
    // The load is shared between the queue and the caller, so the result can be read after the
    // queue has let go of it.
    auto load = std::make_shared<SceneLoad>();
    m_pending.push_back({std::string(name), mode, load});
    return load;
}

Scene* SceneManager::LoadNow(std::string_view name, LoadSceneMode mode) {
    if (!HasSource(name)) {
        Log::Errorf("SceneManager LoadNow error, no scene named '{}' can be loaded.", name);
        return nullptr;
    }
    return Build(std::string(name), mode, nullptr);
}

void SceneManager::ProcessLoads() {
    if (m_pending.empty()) return;
    std::vector<Pending> due;
    // Loads requested while these are being built go to the next call. Two single loads queued
    // together are both built, and the second drops the first.
    due.swap(m_pending);
    for (auto& p : due) Build(p.m_strName, p.m_mode, p.m_load.get());
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode, SceneLoad* state) {
    const auto source = m_sources.find(name);
    // Checked again because a source may have been unregistered since LoadAsync accepted its name.
    if (source == m_sources.end()) {
        if (state) {
            state->m_bDone = state->m_bFailed = true;
            state->m_strError = "unknown scene " + name;
        }
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        while (!m_scenes.empty()) Unload(*m_scenes.back());
    }
    // An additive load gives the active role back afterwards; a single load keeps the new scene
    // active.
    Scene* previousActive = mode == LoadSceneMode::Additive ? m_active : nullptr;
    m_scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *m_scenes.back();
    scene.m_bLoaded = false;
    // New objects land in the scene being built; all of them exist before the first wakes.
    m_active = &scene;
    std::string error;
    bool ok = false;
    Runtime& runtime = Runtime::Current();
    runtime.BeginAwakeBatch();
    try {
        ok = source->second(scene, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    runtime.EndAwakeBatch();
    // Restored only after the batch closes, so objects created in an Awake also land in the new
    // scene.
    if (previousActive) m_active = previousActive;
    // IsLoaded is false while the builder and the first Awakes run.
    scene.m_bLoaded = true;
    if (!ok) Log::Errorf("SceneManager load error, scene '{}': {}", name, error);
    if (state) {
        state->m_bDone = true;
        state->m_bFailed = !ok;
        state->m_strError = error;
        state->m_scene = &scene;
    }
    m_onLoaded.Invoke(scene, mode);
    return &scene;
}

// Returns false for the persistent scene and for one this manager does not hold. Listeners are
// called first, while the objects still exist.
bool SceneManager::Unload(Scene& scene) {
    if (&scene == m_persistent) return false;
    const auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == m_scenes.end()) return false;
    m_onUnloading.Invoke(scene);
    scene.Clear();
    std::unique_ptr<Scene> owned = std::move(*it);
    m_scenes.erase(std::find(m_scenes.begin(), m_scenes.end(), nullptr));
    // Falls back to the oldest loaded scene. With none left the pointer is null, and Active()
    // makes a new scene when next asked.
    if (m_active == &scene) m_active = m_scenes.empty() ? nullptr : m_scenes.front().get();
    return true;
}

Scene& SceneManager::Active() {
    if (!m_active) {
        m_scenes.push_back(std::make_unique<Scene>("untitled"));
        m_active = m_scenes.back().get();
    }
    return *m_active;
}

// Names need not be unique: the persistent scene wins, then the one loaded earliest.
Scene* SceneManager::Find(std::string_view name) const {
    if (m_persistent->Name() == name) return m_persistent;
    for (const auto& s : m_scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

namespace {
// Built on first use, so names can be set even from another file's static initialisation. Layers
// not named here start with an empty name.
std::array<std::string, Layers::COUNT>& LayerNames() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < COUNT) LayerNames()[std::size_t(layer)] = std::move(name);
}

const std::string& Layers::Name(int layer) {
    // Static, so the reference returned for an out-of-range layer stays valid.
    static const std::string none;
    return layer >= 0 && layer < COUNT ? LayerNames()[std::size_t(layer)] : none;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (LayerNames()[std::size_t(i)] == name) return i;
    return -1;
}

// Sets one bit for each layer found: "Default" and "Ignore Raycast" under their initial names are
// layers 0 and 2, giving 1 + 4 = 5. The unsigned 1 lets layer 31 use the top bit.
std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names)
        if (const int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace Korvane::Engine
