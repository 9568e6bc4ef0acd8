// The engine's frame. One Runtime exists at a time; it owns the scenes, the engine systems (physics, animation,
// audio, drawing), the clock and the random source, and runs each game frame in this order:
//   input; scene loads; first-frame calls (Start); due physics steps (FixedUpdate, then the physics system);
//   Update; tasks; animation systems; LateUpdate; end-of-frame tasks; destruction.
// Drawing is separate (Draw), so a slow machine can run several game frames and draw only the newest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math/random.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {

/// A service the runtime drives. Systems are created on first use (Runtime::System<T>) and ordered by Order().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Lower runs first within each phase.
    virtual int Order() const { return 0; }
    virtual void OnInput() {}
    /// After the components' FixedUpdate, once per physics step.
    virtual void OnFixedStep(float /*dt*/) {}
    /// After Update and the tasks.
    virtual void OnAnimate(float /*dt*/) {}
    /// After LateUpdate.
    virtual void OnLateFrame() {}
    virtual void OnDraw() {}
    /// Before the runtime destroys the scenes at shutdown.
    virtual void OnShutdown() {}
};

class Runtime {
public:
    struct Options {
        std::uint64_t m_nSeed = 1;
        int m_nTargetFps = 60;
    };

    explicit Runtime(Options options);
    Runtime() : Runtime(Options{}) {}
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists() { return s_current != nullptr; }

    SceneManager& Scenes() { return m_scenes; }
    Random& Rng() { return m_random; }

    template <class T>
    T& System() {
        for (auto& s : m_systems)
            if (s.m_type == std::type_index(typeid(T))) return static_cast<T&>(*s.m_system);
        return static_cast<T&>(AddSystem(std::type_index(typeid(T)), std::make_unique<T>()));
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : m_systems)
            if (s.m_type == std::type_index(typeid(T))) return static_cast<T*>(s.m_system.get());
        return nullptr;
    }

    /// Runs one game frame of 1 / target frame rate game seconds.
    void RunFrame();
    /// Draws the current state.
    void Draw();
    /// Focus changes and quit reach every awake component.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    void Quit();
    bool QuitRequested() const { return m_bQuit; }
    void RequestQuit() { m_bQuit = true; }

    std::size_t ComponentCount() const { return m_nLiveComponents; }
    std::size_t TaskCount() const;

    /// While a batch is open, new components wait; closing the last batch awakens them in creation order.
    /// Scene loads and template instantiation use it so that all objects exist before any Awake.
    void BeginAwakeBatch() { ++m_nBatchDepth; }
    void EndAwakeBatch();

    // Used by GameObject and Component.
    void OnComponentAttached(Component& component);
    void Awaken(Component& component);
    void EnableChanged(Component& component);
    void ActiveChanged(GameObject& object);
    void QueueDestroy(Object& object);
    TaskId StartTask(Component& host, Task<> task, std::string name);
    void StopTasks(const Component& host, std::string_view name);
    void StopTask(TaskId id);
    void StopAllTasks(const Component& host);
    bool IsTaskRunning(const Component& host, std::string_view name) const;
    bool IsTaskRunning(TaskId id) const;
    void ForgetComponent(Component& component);
    /// Destroys now, calling OnDisable and OnDestroy; prefer GameObject::Destroy.
    void DestroyImmediate(GameObject& object);

    /// Calls fn, logging an exception that leaves it instead of passing it on.
    static void Guard(std::string_view where, const std::function<void()>& fn);

private:
    struct SystemSlot {
        std::type_index m_type;
        std::unique_ptr<EngineSystem> m_system;
    };
    struct TaskSlot;
    EngineSystem& AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void RunStarts();
    void RunFixedSteps(float dt);
    void RunUpdates(void (Component::*phase)());
    void RunTasks(bool endOfFrame);
    void FlushDestruction();
    void DestroyNow(Component& component);
    void CompactComponents();

    inline static Runtime* s_current = nullptr;

    Options m_options;
    SceneManager m_scenes;
    Random m_random;
    std::vector<SystemSlot> m_systems;
    std::vector<Component*> m_components;  // awake components, in awake order; null where one was removed
    std::size_t m_nLiveComponents = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Component>> m_batch;
    int m_nBatchDepth = 0;
    std::vector<ObjectId> m_destroyQueue;
    std::vector<std::unique_ptr<TaskSlot>> m_tasks;
    TaskId m_nNextTask = 1;
    double m_dFixedAccumulator = 0;
    bool m_bQuit = false;
    bool m_bShuttingDown = false;
};

}  // namespace Korvane::Engine
