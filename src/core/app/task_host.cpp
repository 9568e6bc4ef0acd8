/*
 * Keeps the persistent main host reachable and recycles pooled hosts between two static lists, one
 * for hosts in use and one for free hosts. Loading takes a host from the pool and starts
 * LoadingSync on it, which steps the routine to its end and returns the host through Respwan. A
 * host's active flag shows which side of the pool it is on. TaskRecord stands apart and just keeps
 * names.
 */
#include "core/app/task_host.h"

#include <algorithm>

#include "core/log/debug_ex.h"
#include "engine/scene/component_type.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Common {

namespace {
constexpr std::int32_t ERR_TASK_RECORD_DUPLICATE = 3000701;
}  // namespace

void MainTaskHost::Awake() {
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    s_Instance = this;
}

void MainTaskHost::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

QEV_REGISTER_COMPONENT(MainTaskHost)

void SingleTaskHost::Start() {
    // Hosts are added to loader objects anywhere in a hierarchy; the whole hierarchy must outlive scene loads.
    Engine::GameObject::DontDestroyOnLoad(GetTransform().Root().Owner());
}

void SingleTaskHost::DropDead(std::vector<Engine::Ref<SingleTaskHost>>& list) {
    // A host can only vanish with its runtime (tests run several); the pool forgets such hosts.
    std::erase_if(list, [](const Engine::Ref<SingleTaskHost>& host) { return !host; });
}

SingleTaskHost& SingleTaskHost::Spwan() {
    // Vanished hosts are dropped before the lists are used: the front of the free list is
    // dereferenced below without a null check.
    DropDead(s_UsingList);
    DropDead(s_UnUsingList);
    SingleTaskHost* host = nullptr;
    if (s_UnUsingList.empty()) {
        // The parent is made on first need, and again if the earlier one has vanished with its
        // runtime.
        if (!s_Parent) {
            auto& parent = Engine::GameObject::Create(std::string(POOL_PARENT_NAME));
            Engine::GameObject::DontDestroyOnLoad(parent);
            s_Parent = &parent;
        }
        auto& object = Engine::GameObject::Create(std::string(POOLED_HOST_NAME), s_Parent->GetTransform());
        host = &object.AddComponent<SingleTaskHost>();
        object.SetActive(true);
    } else {
        host = s_UnUsingList.front().Get();
        host->GetGameObject().SetActive(true);
        s_UnUsingList.erase(s_UnUsingList.begin());
    }
    s_UsingList.emplace_back(host);
    return *host;
}

// A routine that finishes in its first step has already sent its host back to the pool when this
// returns, so the reference may name a free host. Check IsLoading before relying on it.
SingleTaskHost& SingleTaskHost::Loading(Engine::Task<> routine) {
    SingleTaskHost& host = Spwan();
    host.StartTask(host.LoadingSync(std::move(routine)));
    return host;
}

Engine::Task<> SingleTaskHost::LoadingSync(Engine::Task<> routine) {
    m_IsLoading = true;
    // One step a frame whatever the routine waits for: a timed wait or a nested task is not honoured.
    while (routine.Step()) co_await Engine::NextFrame{};
    Respwan();
}

void SingleTaskHost::Respwan() {
    // An inactive host is already free, so returning it twice changes nothing.
    if (!GetGameObject().ActiveSelf()) return;
    StopAllTasks();
    GetGameObject().SetActive(false);
    m_IsLoading = false;
    const Engine::Ref<SingleTaskHost> self(this);
    // The lookup keeps a host from entering the free list twice; a second entry would let Spwan
    // hand the same host to two routines.
    if (std::find(s_UnUsingList.begin(), s_UnUsingList.end(), self) == s_UnUsingList.end())
        s_UnUsingList.push_back(self);
    if (auto it = std::find(s_UsingList.begin(), s_UsingList.end(), self); it != s_UsingList.end())
        s_UsingList.erase(it);
}

std::size_t SingleTaskHost::UsingCount() {
    // Purging first makes the count cover living hosts alone.
    DropDead(s_UsingList);
    return s_UsingList.size();
}

std::size_t SingleTaskHost::FreeCount() {
    DropDead(s_UnUsingList);
    return s_UnUsingList.size();
}

void TaskRecord::AddTask(std::string name) {
    if (ContainsTask(name)) {
        DebugEx::LogError("TaskRecord AddTask failed, the task is already recorded: " + name,
                          ERR_TASK_RECORD_DUPLICATE);
        return;
    }
    m_Tasks.push_back(std::move(name));
}

void TaskRecord::RemoveTask(std::string_view name) {
    // An unknown name is ignored. Removing one match is enough because AddTask refuses duplicates,
    // and erasing in place keeps the order of the rest.
    if (auto it = std::find(m_Tasks.begin(), m_Tasks.end(), name); it != m_Tasks.end()) m_Tasks.erase(it);
}

bool TaskRecord::ContainsTask(std::string_view name) const {
    return std::find(m_Tasks.begin(), m_Tasks.end(), name) != m_Tasks.end();
}

}  // namespace Korvane::Qev::Common
