// The cost of one game frame with a busy scene: components that update every frame and tasks that sleep.
#include <benchmark/benchmark.h>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

constexpr int UPDATING_COMPONENTS = 2000;
constexpr int WAITING_TASKS = 500;
constexpr int COMPONENTS_PER_OBJECT = 4;

class Ticker : public Component {
public:
    std::uint64_t m_nTicks = 0;

protected:
    void Update() override { benchmark::DoNotOptimize(++m_nTicks); }
};

/// Sleeps in short waits forever, so the scheduler checks it every frame and resumes it now and then.
Task<> Sleeper(float seconds) {
    for (;;) co_await Seconds{seconds};
}

void BM_GameFrame(benchmark::State& state) {
    Runtime runtime;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < UPDATING_COMPONENTS / COMPONENTS_PER_OBJECT; ++i) {
        GameObject& go = GameObject::Create("ticker");
        for (int c = 0; c < COMPONENTS_PER_OBJECT; ++c) tickers.push_back(&go.AddComponent<Ticker>());
    }
    for (int i = 0; i < WAITING_TASKS; ++i) tickers[std::size_t(i)]->StartTask(Sleeper(0.25f + 0.01f * float(i % 50)));
    runtime.RunFrame();  // Start runs once, outside the measurement
    for (auto _ : state) runtime.RunFrame();
    state.counters["components"] = double(runtime.ComponentCount());
    state.counters["tasks"] = double(runtime.TaskCount());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("per frame");
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Korvane::Engine
