// The played game measured as a player meets it. The real client (qev-drive, beside this program) plays
// road/played_road.play against a private stand-in server, starting from a returning role, and the lines its
// clock, timing and memory commands print become this measurement's counters: seconds from the program's start to
// the login window and from the tap on a stage to its HUD, a fight frame's median, 99th percentile and longest
// while the terrain streams (drawing aside) with the number over 8.3 ms, the drawn frame rate at 1280 x 720 on the
// renderer the machine has, and the resident memory.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "player/packed_content.h"

namespace {
namespace fs = std::filesystem;

fs::path Beside(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

void Publish(benchmark::State& state, const nlohmann::json& line) {
    if (line.contains("clock")) {
        const std::string name = line["clock"].get<std::string>() + "_s";
        state.counters[name] =
            line.contains("since_last_s") ? line["since_last_s"].get<double>() : line["since_start_s"].get<double>();
    } else if (line.contains("timing")) {
        const std::string name = line["timing"].get<std::string>();
        for (const char* key : {"p50_ms", "p99_ms", "max_ms", "over_8_3_ms", "drawn_fps"})
            if (line.contains(key)) state.counters[name + "_" + key] = line[key].get<double>();
    } else if (line.contains("memory")) {
        state.counters[line["memory"].get<std::string>() + "_mb"] = line["resident_mb"].get<double>();
    }
}

void BM_PlayedRoad(benchmark::State& state) {
    const fs::path package = Korvane::Qev::Tests::PackSampleContent("bench_road");
    const fs::path data = fs::temp_directory_path() / "qev-bench-road";
    for (auto _ : state) {
        fs::remove_all(data);
        fs::create_directories(data);
        fs::copy(fs::path(QEV_SOURCE_DIR) / "tests/scenarios/online/lobby_entrance.seed", data,
                 fs::copy_options::recursive);
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null '" +
                                    Beside("qev-drive").string() + "' --app-dir '" + package.string() +
                                    "' --data-dir '" + data.string() + "' '" + QEV_SOURCE_DIR +
                                    "/bench/road/played_road.play' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
        if (!out) {
            state.SkipWithError("qev-drive cannot be started");
            break;
        }
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, out.get()))
            if (buffer[0] == '{') Publish(state, nlohmann::json::parse(buffer, nullptr, false));
        if (pclose(out.release()) != 0)
            state.SkipWithError("the road's script failed; run it with qev-drive to see why");
    }
    fs::remove_all(data);
    fs::remove_all(package);
}

}  // namespace

BENCHMARK(BM_PlayedRoad)->Iterations(1)->Unit(benchmark::kSecond);
