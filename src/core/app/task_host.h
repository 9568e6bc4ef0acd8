// The game's task hosts. Work that spans frames runs as tasks on a host component: the one persistent
// MainTaskHost placed in the first scene, or a SingleTaskHost taken from a pool that only grows. Pooled hosts
// and their parent object live, inactive when free, until the process ends. TaskRecord is a small list of task
// names that keeps a named task from being started twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Common {

/// The persistent host of long game flows (start-up chain, scene switches, revival). Main thread only.
class MainTaskHost : public Engine::Component {
public:
    /// The host, or null before it is created and after it is destroyed.
    static MainTaskHost* Instance() { return s_Instance.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<MainTaskHost> s_Instance;
};

/// A host that runs tasks of its own owner, or one routine at a time when handed out by the pool.
class SingleTaskHost : public Engine::Component {
public:
    /// Name of the persistent parent object of the pooled hosts.
    static constexpr std::string_view POOL_PARENT_NAME = "SingleTaskHostPool";
    static constexpr std::string_view POOLED_HOST_NAME = "SingleTaskHost";

    /// Hands out a pooled host: the free host returned longest ago, or a new one.
    static SingleTaskHost& Spwan();
    /// Runs routine one step per frame on a pooled host and returns that host; the first step runs now.
    static SingleTaskHost& Loading(Engine::Task<> routine);
    /// The task that Loading starts: steps routine once a frame, ignoring its waits, then returns the host.
    Engine::Task<> LoadingSync(Engine::Task<> routine);
    /// Returns this host to the pool, abandoning whatever runs on it. Nothing happens on an inactive host.
    void Respwan();
    bool IsLoading() const { return m_IsLoading; }

    /// The pool's lists; tests look at them.
    static std::size_t UsingCount();
    static std::size_t FreeCount();
    static Engine::GameObject* PoolParent() { return s_Parent.Get(); }

protected:
    void Start() override;

private:
    static void DropDead(std::vector<Engine::Ref<SingleTaskHost>>& list);

    inline static Engine::Ref<Engine::GameObject> s_Parent;
    inline static std::vector<Engine::Ref<SingleTaskHost>> s_UsingList;
    inline static std::vector<Engine::Ref<SingleTaskHost>> s_UnUsingList;
    bool m_IsLoading = false;
};

/// Names of running tasks, without duplicates, in the order added.
class TaskRecord {
public:
    /// Appends name; a name already recorded is logged and changes nothing.
    void AddTask(std::string name);
    void RemoveTask(std::string_view name);
    bool ContainsTask(std::string_view name) const;
    void ClearTasks() { m_Tasks.clear(); }
    const std::vector<std::string>& AllTasks() const { return m_Tasks; }

private:
    std::vector<std::string> m_Tasks;
};

}  // namespace Korvane::Qev::Common
