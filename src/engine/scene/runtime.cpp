/*
 * Drives components, engine systems and tasks through each frame and carries them from first wake
 * to destruction. An attached component wakes at once or waits for the open batch; enabling it
 * queues its Start, and only a started component gets the update phases. Tasks live in slots tied
 * to a host component and end with it. Destruction requests collect as ids and are carried out at
 * the end of the frame. Callbacks may add or remove components, tasks and objects at nearly any
 * point, so loops walk by index or over swapped-out lists, and removal leaves a null or dead entry
 * until a later sweep.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"

namespace Korvane::Engine {

// One started task. The id 0 is what StartTask returns for no task. m_bRunning is true only while
// the task's own code is executing, m_bStopped asks it to end, and m_bDead means the task is
// released and the slot waits for RunTasks to erase it. Slots are held by pointer, so a reference
// to one survives growth of m_tasks.
struct Runtime::TaskSlot {
    TaskId m_nId = 0;
    ObjectId m_host;
    std::string m_strName;
    Task<> m_task;
    bool m_bRunning = false;
    bool m_bStopped = false;
    bool m_bDead = false;
};

namespace {
constexpr int MAX_FIXED_STEPS_PER_FRAME = 16;
}

// The check comes before any clock is reset, so a refused second Runtime leaves the first one's
// time untouched. Its destructor does not run either, so s_current stays with the first.
Runtime::Runtime(Options options) : m_options(options), m_random(options.m_nSeed) {
    if (s_current) throw std::logic_error("only one Runtime may exist at a time");
    s_current = this;
    Time::s_dNow = Time::s_dUnscaledNow = 0;
    Time::s_nFrame = 0;
    Time::s_fTimeScale = 1;
    Time::s_fDelta = Time::s_fUnscaledDelta = 0;
    Time::SetTargetFrameRate(options.m_nTargetFps);
}

Runtime::~Runtime() {
    m_bShuttingDown = true;
    for (auto& s : m_systems) Guard("OnShutdown", [&] { s.m_system->OnShutdown(); });
    // Unload refuses the persistent scene and Count leaves it out, so it is cleared by hand after
    // the others.
    Scene& persistent = m_scenes.Persistent();
    while (m_scenes.Count() > 0) m_scenes.Unload(m_scenes.At(m_scenes.Count() - 1));
    persistent.Clear();
    m_tasks.clear();
    m_pendingStart.clear();
    // Systems go last, in reverse order, after every component that might use them.
    while (!m_systems.empty()) m_systems.pop_back();
    Log::Pump();
    // Must stay until the scenes are cleared, because Scene::Clear reaches the runtime through
    // Current().
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!s_current) throw std::logic_error("no engine runtime exists");
    return *s_current;
}

// Inserts before the first system with a higher order, so equal orders keep their creation order:
// adding order 0 to systems of order 0 and 10 puts it between them. The returned reference stays
// valid when m_systems grows, since the slots hold pointers.
EngineSystem& Runtime::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    EngineSystem& ref = *system;
    const int order = ref.Order();
    auto at = std::find_if(m_systems.begin(), m_systems.end(),
                           [&](const SystemSlot& s) { return s.m_system->Order() > order; });
    m_systems.insert(at, SystemSlot{type, std::move(system)});
    return ref;
}

// Keeps one failing callback from ending the frame for the rest. Whatever fn changed before it
// threw stays changed.
void Runtime::Guard(std::string_view where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(where, e.what());
    } catch (...) {
        Log::Exception(where, "unknown exception");
    }
}

// ---- life cycle ----

void Runtime::OnComponentAttached(Component& component) {
    if (m_nBatchDepth > 0) {
        m_batch.emplace_back(&component);
        return;
    }
    // On an inactive object the component stays asleep until ActiveChanged finds the object
    // active.
    if (component.GetGameObject().ActiveInHierarchy()) Awaken(component);
}

void Runtime::EndAwakeBatch() {
    // Batches nest, and only the outermost close wakes anything. The depth is then already 0, so
    // components added by an Awake wake at once instead of joining the list being walked.
    if (--m_nBatchDepth > 0) return;
    std::vector<Ref<Component>> batch;
    batch.swap(m_batch);
    for (auto& ref : batch)
        if (Component* c = ref.Get(); c && c->GetGameObject().ActiveInHierarchy()) Awaken(*c);
}

// Wakes a component at most once: lists it for updates, calls Awake, then OnEnable if it is active
// and enabled.
void Runtime::Awaken(Component& c) {
    if (c.m_bAwake || c.m_bDestroying) return;
    c.m_bAwake = true;
    m_components.push_back(&c);
    // The slot is the index plus one, leaving 0 to mean not listed: the third component sits at
    // index 2 and gets slot 3.
    c.m_nUpdateSlot = static_cast<std::uint32_t>(m_components.size());
    ++m_nLiveComponents;
    const Ref<Component> ref(&c);
    Guard("Awake", [&] { c.Awake(); });
    // Awake may destroy its own component, so ref is tested before c is touched again.
    if (ref && c.IsActiveAndEnabled() && !c.m_bDestroying) CallEnable(c);
}

// m_bEnableCalled pairs the callbacks: OnEnable is not repeated without an OnDisable between. It
// is set before the call, so a nested enable change inside OnEnable does not enter it twice. Start
// is queued only until it has run once, so later enables do not repeat it.
void Runtime::CallEnable(Component& c) {
    if (c.m_bEnableCalled) return;
    c.m_bEnableCalled = true;
    Guard("OnEnable", [&] { c.OnEnable(); });
    if (!c.m_bStarted && !c.m_bStartQueued) {
        c.m_bStartQueued = true;
        m_pendingStart.emplace_back(&c);
    }
}

// A component whose OnEnable was not called gets no OnDisable.
void Runtime::CallDisable(Component& c) {
    if (!c.m_bEnableCalled) return;
    c.m_bEnableCalled = false;
    Guard("OnDisable", [&] { c.OnDisable(); });
}

// Disabling a component by itself leaves its tasks running; only deactivating its object stops
// them. Before Awake a change needs no callback, since Awaken reads the state itself.
void Runtime::EnableChanged(Component& c) {
    if (!c.m_bAwake) return;
    if (c.IsActiveAndEnabled())
        CallEnable(c);
    else
        CallDisable(c);
}

void Runtime::ActiveChanged(GameObject& object) {
    // Components may be added by these callbacks, so walk by index; stop if a callback flips the state back.
    const bool active = object.ActiveInHierarchy();
    for (std::size_t i = 0; i < object.m_components.size() && object.ActiveInHierarchy() == active; ++i) {
        Component& c = *object.m_components[i];
        if (object.ActiveInHierarchy()) {
            if (!c.m_bAwake) {
                if (m_nBatchDepth == 0) Awaken(c);
            } else if (c.m_bEnabled) {
                CallEnable(c);
            }
        } else {
            CallDisable(c);
            StopAllTasks(c);
        }
    }
}

void Runtime::RunStarts() {
    if (m_pendingStart.empty()) return;
    std::vector<Ref<Component>> due;
    // Swapping the list out means a component enabled during a Start gets its own Start next
    // frame, and the loop's vector cannot grow under it.
    due.swap(m_pendingStart);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared before the activity test, so a component that is disabled now is queued again by
        // its next CallEnable rather than losing its Start.
        c->m_bStartQueued = false;
        if (c->m_bStarted || c->m_bDestroying || !c->IsActiveAndEnabled()) continue;
        c->m_bStarted = true;
        Guard("Start", [c] { c->Start(); });
    }
}

// Runs one phase over the components in awake order. The count is taken up front and entries are
// read by index, because a callback may append to the vector and move its storage; destroyed
// entries read as null. Newcomers wait for a later pass, and for their Start. The try block stands
// in for Guard so that the object's path is built only when something throws.
void Runtime::RunUpdates(void (Component::*phase)()) {
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_bStarted || c->m_bDestroying || !c->IsActiveAndEnabled()) continue;
        try {
            (c->*phase)();
        } catch (const std::exception& e) {
            Log::Exception(c->GetGameObject().GetTransform().Path(), e.what());
        } catch (...) {
            Log::Exception(c->GetGameObject().GetTransform().Path(), "unknown exception");
        }
    }
}

// Turns frame time into whole fixed steps and carries the remainder over. If the step were 0.02, a
// dt of 0.05 on an empty accumulator would run two steps and leave 0.01. The dt is scaled time, so
// a time scale of 0 adds nothing.
void Runtime::RunFixedSteps(float dt) {
    m_dFixedAccumulator += dt;
    int steps = 0;
    constexpr double step = Time::FIXED_DELTA_TIME;
    // A small tolerance keeps 50 fps from drifting a step behind through rounding.
    while (m_dFixedAccumulator + 1e-6 >= step && steps < MAX_FIXED_STEPS_PER_FRAME) {
        m_dFixedAccumulator -= step;
        ++steps;
        Time::s_bInFixedStep = true;
        RunUpdates(&Component::FixedUpdate);
        for (auto& s : m_systems) Guard("OnFixedStep", [&] { s.m_system->OnFixedStep(Time::FIXED_DELTA_TIME); });
        Time::s_bInFixedStep = false;
    }
    // At the cap the backlog is dropped, so physics falls behind game time instead of making every
    // later frame run the full number of steps.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) m_dFixedAccumulator = 0;
}

void Runtime::RunFrame() {
    Time::s_nFrame++;
    // The delta comes from the target rate, not from a measured clock: at 60 it is 1/60 s however
    // long the frame took. With a time scale of 0.5, game time advances 1/120 s.
    Time::s_fUnscaledDelta = 1.0f / float(Time::TargetFrameRate());
    Time::s_fDelta = Time::s_fUnscaledDelta * Time::s_fTimeScale;
    Time::s_dNow += Time::s_fDelta;
    Time::s_dUnscaledNow += Time::s_fUnscaledDelta;

    Log::Pump();
    for (auto& s : m_systems) Guard("OnInput", [&] { s.m_system->OnInput(); });
    // Loads come before RunStarts, so objects of a scene built here get Start and their first
    // Update in this same frame.
    m_scenes.ProcessLoads();
    RunStarts();
    RunFixedSteps(Time::s_fDelta);
    RunUpdates(&Component::Update);
    RunTasks(false);
    for (auto& s : m_systems) Guard("OnAnimate", [&] { s.m_system->OnAnimate(Time::s_fDelta); });
    RunUpdates(&Component::LateUpdate);
    for (auto& s : m_systems) Guard("OnLateFrame", [&] { s.m_system->OnLateFrame(); });
    RunTasks(true);
    // Runs after the last component pass and the last task pass, because it compacts the list
    // those passes index.
    FlushDestruction();
    Log::Pump();
}

void Runtime::Draw() {
    for (auto& s : m_systems) Guard("OnDraw", [&] { s.m_system->OnDraw(); });
}

namespace {
// Same index walk as RunUpdates, but with no test for enabled or started: a disabled component
// still hears of focus, pause and quit.
template <class F>
void ForEachAwake(const std::vector<Component*>& list, F&& f) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && c->IsAwake()) f(*c);
}
}  // namespace

void Runtime::SetFocus(bool focused) {
    ForEachAwake(m_components,
                 [&](Component& c) { Guard("OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Runtime::SetPaused(bool paused) {
    ForEachAwake(m_components,
                 [&](Component& c) { Guard("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Runtime::Quit() {
    // Set first, so QuitRequested is already true inside the callbacks. RequestQuit sets the flag
    // without calling them.
    m_bQuit = true;
    ForEachAwake(m_components, [&](Component& c) { Guard("OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

// ---- destruction ----

void Runtime::QueueDestroy(Object& object) { m_destroyQueue.push_back(object.Id()); }

void Runtime::FlushDestruction() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    for (int round = 0; !m_destroyQueue.empty() && round < 64; ++round) {
        std::vector<ObjectId> due;
        due.swap(m_destroyQueue);
        for (const ObjectId id : due) {
            // Ids make duplicates harmless. If an object and its component are both queued,
            // destroying the object first makes Find return null for the component, and both casts
            // then fail.
            Object* o = Object::Find(id);
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyImmediate(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(*c);
        }
    }
    CompactComponents();
}

namespace {
// Collects parents before children. Refs are used because the callbacks that follow may destroy
// some of the collected components.
void CollectComponents(GameObject& object, std::vector<Ref<Component>>& out) {
    for (const auto& c : object.Components()) out.emplace_back(c.get());
    for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        CollectComponents(object.GetTransform().Child(i).Owner(), out);
}
}  // namespace

// Works on the whole subtree in stages: every component is marked, disabled and stripped of tasks
// before the first OnDestroy runs, and memory is released last. OnDestroy can therefore still
// reach its siblings and children. Components that never woke get no OnDestroy.
void Runtime::DestroyImmediate(GameObject& object) {
    const Ref<GameObject> ref(&object);
    object.m_bDestroying = true;
    std::vector<Ref<Component>> all;
    CollectComponents(object, all);
    for (auto& r : all)
        if (Component* c = r.Get()) {
            c->m_bDestroying = true;
            CallDisable(*c);
            StopAllTasks(*c);
        }
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->m_bAwake) Guard("OnDestroy", [c] { c->OnDestroy(); });
    // An OnDestroy may already have destroyed this object, so it is looked up again before being
    // detached.
    if (GameObject* go = ref.Get()) {
        std::unique_ptr<GameObject> owned = go->GetTransform().Detach();
        owned.reset();
    }
}

void Runtime::DestroyNow(Component& c) {
    c.m_bDestroying = true;
    CallDisable(c);
    StopAllTasks(c);
    if (c.m_bAwake) Guard("OnDestroy", [&] { c.OnDestroy(); });
    auto& list = c.GetGameObject().m_components;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Erasing the owning pointer destroys c, so nothing may use it after this.
    if (it != list.end()) list.erase(it);
}

void Runtime::ForgetComponent(Component& c) {
    if (c.m_nUpdateSlot != 0) {
        // Nulled rather than erased, so a pass in progress keeps its positions and the slots of
        // later components stay right.
        m_components[c.m_nUpdateSlot - 1] = nullptr;
        c.m_nUpdateSlot = 0;
        --m_nLiveComponents;
    }
    StopAllTasks(c);
}

// Closes the gaps and renumbers the slots, which must match the indexes or ForgetComponent would
// null the wrong entry. Equal counts mean there are no gaps. Must not run while a pass is walking
// m_components.
void Runtime::CompactComponents() {
    if (m_nLiveComponents == m_components.size()) return;
    std::erase(m_components, nullptr);
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->m_nUpdateSlot = static_cast<std::uint32_t>(i + 1);
}

// ---- tasks ----

TaskId Runtime::StartTask(Component& host, Task<> task, std::string name) {
    if (!task.Valid()) return 0;
    auto slot = std::make_unique<TaskSlot>();
    TaskSlot& s = *slot;
    s.m_nId = m_nNextTask++;
    s.m_host = host.Id();
    s.m_strName = std::move(name);
    s.m_task = std::move(task);
    m_tasks.push_back(std::move(slot));
    if (!host.GetGameObject().ActiveInHierarchy() || host.m_bDestroying) {
        // A task cannot run on an inactive host.
        Log::Warningf("Runtime StartTask error, {} is inactive; the task does not run.",
                      host.GetGameObject().GetTransform().Path());
        s.m_task = Task<>{};
        s.m_bDead = true;
        return 0;
    }
    s.m_bRunning = true;
    // The first step runs here, inside the call, not in the next RunTasks. A task that finishes in
    // it still returns its id, but IsTaskRunning is already false for it.
    const bool more = s.m_task.Step();
    s.m_bRunning = false;
    if (!more || s.m_bStopped) {
        s.m_task = Task<>{};
        s.m_bDead = true;
    }
    return s.m_nId;
}

void Runtime::RunTasks(bool endOfFrame) {
    // Tasks started during this pass have had their first step already and wait for the next pass.
    // Erasing is left to the end so the indexes hold.
    const std::size_t n = m_tasks.size();
    const double now = Time::Now();
    for (std::size_t i = 0; i < n; ++i) {
        TaskSlot& s = *m_tasks[i];
        if (s.m_bDead) continue;
        auto* host = static_cast<Component*>(Object::Find(s.m_host));
        // Asks only whether the host's object is active; a disabled component keeps its tasks.
        if (!host || host->m_bDestroying || !host->GetGameObject().ActiveInHierarchy()) {
            s.m_task = Task<>{};
            s.m_bDead = true;
            continue;
        }
        s.m_bRunning = true;
        const bool more = s.m_task.Advance(now, endOfFrame);
        s.m_bRunning = false;
        if (!more || s.m_bStopped) {
            s.m_task = Task<>{};
            s.m_bDead = true;
        }
    }
    std::erase_if(m_tasks, [](const std::unique_ptr<TaskSlot>& s) { return s->m_bDead && !s->m_bRunning; });
}

namespace {
// A template because TaskSlot is private to Runtime and cannot be named here.
template <class Slots, class Pred>
void StopWhere(Slots& slots, Pred pred) {
    for (auto& p : slots) {
        auto& s = *p;
        if (s.m_bDead || !pred(s)) continue;
        s.m_bStopped = true;
        // A task that stops itself is still executing, so it cannot be destroyed yet. It is only
        // marked, and StartTask or RunTasks releases it once control comes back.
        if (!s.m_bRunning) {
            s.m_bDead = true;
            s.m_task = Task<>{};
        }
    }
}
}  // namespace

void Runtime::StopTasks(const Component& host, std::string_view name) {
    const ObjectId id = host.Id();
    StopWhere(m_tasks, [&](const TaskSlot& s) { return s.m_host == id && s.m_strName == name; });
}

void Runtime::StopTask(TaskId task) {
    StopWhere(m_tasks, [&](const TaskSlot& s) { return s.m_nId == task; });
}

void Runtime::StopAllTasks(const Component& host) {
    const ObjectId id = host.Id();
    StopWhere(m_tasks, [&](const TaskSlot& s) { return s.m_host == id; });
}

bool Runtime::IsTaskRunning(const Component& host, std::string_view name) const {
    const ObjectId id = host.Id();
    return std::any_of(m_tasks.begin(), m_tasks.end(), [&](const auto& s) {
        // A task that has stopped itself counts as not running at once, though TaskCount still
        // includes it until its slot is dead.
        return !s->m_bDead && !s->m_bStopped && s->m_host == id && s->m_strName == name;
    });
}

bool Runtime::IsTaskRunning(TaskId task) const {
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [&](const auto& s) { return !s->m_bDead && !s->m_bStopped && s->m_nId == task; });
}

std::size_t Runtime::TaskCount() const {
    return std::size_t(std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& s) { return !s->m_bDead; }));
}

}  // namespace Korvane::Engine
