// The monsters' and projectiles' share of a frame, drawing aside: the real main player on a block arena with
// monsters chasing it and straight projectiles in flight, each frame the game's own (input, physics steps, logic
// manager, animation). "MonsterFight" is 50 chasing monsters with 200 projectiles; "MonsterGrowth" the same
// without projectiles at 10 to 200 monsters, whose cost per monster should stay flat. Each reports the median
// and the 99th percentile of the frame cost.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/fight_data.h"
#include "combat/fight/fight_stage.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/attr/player_attr.h"

using namespace Korvane::Qev;
namespace Engine = Korvane::Engine;
using Logic::Ammo::AmmoTrajectorLogic;
using Logic::Monster::MonsterLogic;
using Tests::FightStage;

namespace {

constexpr std::int32_t kChaser = 5;  // the beetle: fights on sight and closes in to 3 blocks
const Engine::Vec3 kCentre{22.5f, FightStage::kFloorTop + 0.9f, 17.5f};
constexpr int kWarmUpFrames = 240;  // two seconds: every monster has noticed the player and set off
constexpr float kGoldenAngle = 2.39996f;
constexpr float kShotReach = 60;
constexpr std::int32_t kEndlessHp = 1'000'000'000;

/// The sample content packed once for the run, removed at its end.
const std::filesystem::path& Package() {
    struct Packed {
        std::filesystem::path m_path = Tests::PackSampleContent("bench_monsters");
        ~Packed() { std::filesystem::remove_all(m_path); }
    };
    static const Packed packed;
    return packed.m_path;
}

/// Spawns monsters on a spiral around the player, 4 to 10 blocks away, inside the arena.
void SpawnAround(int count) {
    for (int i = 0; i < count; ++i) {
        const float r = 4.0f + static_cast<float>(i % 7);
        const float a = static_cast<float>(i) * kGoldenAngle;
        const float x = std::clamp(kCentre.x + r * std::cos(a), 1.5f, 30.5f);
        const float z = std::clamp(kCentre.z + r * std::sin(a), 1.5f, 30.5f);
        const Logic::Monster::MonsterData data(kChaser, {x, FightStage::kFloorTop, z}, Common::MonsterCreateType::None);
        MonsterLogic::AddMonster(&data);
    }
}

/// Shots from the main player's muzzle into the sky until `count` straight projectiles fly.
void TopUpProjectiles(FightStage& stage, std::size_t count, std::uint32_t& seed) {
    const std::size_t live = AmmoTrajectorLogic::ListAmmoNode().size();
    if (live >= count) return;
    auto shot = std::make_shared<Logic::Battle::WeaponFightData>(stage.m_player->RoleAttr()->RoleAttr());
    shot->m_BattleBelongType = Common::BattleBelongType::Weapon;
    shot->m_nSrcType = Common::BattleTargetType::Player;
    shot->m_nSrcID = FightStage::kRole;
    shot->m_vecSrcPostion = stage.m_player->GetTransform().Position();
    shot->m_nReadyPct = 100;
    shot->m_nCurWeaponId = FightStage::kPistol;
    shot->m_nAmmoID = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(FightStage::kPistol)->InistailBullet;
    for (std::size_t i = live; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float a = static_cast<float>(seed % 6283u) / 1000.0f;
        shot->m_vecTargetList.push_back(kCentre + Engine::Vec3{std::cos(a), 0.8f, std::sin(a)} * kShotReach);
    }
    Common::Messenger<std::shared_ptr<Logic::Battle::FightData>>::Broadcast(
        Common::MessengerEventDef::REMOTE_FIGHT_START, std::shared_ptr<Logic::Battle::FightData>(shot),
        Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

int Chasing() {
    int n = 0;
    for (const std::int64_t uid : MonsterLogic::ActiveList())
        if (const auto* monster = MonsterLogic::GetMonster(uid)) {
            const Common::MonsterState state = monster->GetMonsterAttr()->CurStatus();
            n += state == Common::MonsterState::CLOSETOTARGET || state == Common::MonsterState::ATTACK;
        }
    return n;
}

void RunFight(benchmark::State& state, int monsters, std::size_t projectiles) {
    FightStage stage(Package(), kCentre);
    stage.Take(FightStage::kPistol);  // its rounds' assets
    // The rounds leave the muzzle through the crowd: they hit, but harmlessly, so the crowd stays whole.
    // And the player outlasts the crowd's attacks, so that it stays their target.
    stage.m_player->RoleAttr()->ChangeBaseAttr(
        {{Common::PlayerAttribute::ATTACK_PHY, 0}, {Common::PlayerAttribute::MAX_HP, kEndlessHp}});
    stage.m_player->RoleAttr()->ResetCurHp();
    SpawnAround(monsters);
    // As the first mission's start does: the held-back monsters enter the world.
    MonsterLogic::ResetMonsterArray();
    std::uint32_t seed = 1;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        TopUpProjectiles(stage, projectiles, seed);
        stage.Frames(1);
    }
    std::vector<double> costs;
    std::size_t flying = 0;
    int chasing = 0;
    for (auto _ : state) {
        TopUpProjectiles(stage, projectiles, seed);
        flying += AmmoTrajectorLogic::ListAmmoNode().size();
        const auto start = std::chrono::steady_clock::now();
        stage.Frames(1);
        const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(cost.count());
        costs.push_back(cost.count() * 1e6);
        chasing = Chasing();
        // A monster that reached the player stands and attacks; send the player round the arena's middle so
        // that the monsters keep running after it.
        const float t = static_cast<float>(costs.size()) / FightStage::kFrameRate;
        stage.PlaceMainPlayer(kCentre + Engine::Vec3{std::cos(t) * 3, 0, std::sin(t) * 3});
    }
    std::sort(costs.begin(), costs.end());
    const auto at = [&](double q) { return costs.empty() ? 0.0 : costs[std::size_t(q * double(costs.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["monsters"] = double(MonsterLogic::ActiveList().size());
    state.counters["chasing"] = double(chasing);
    state.counters["projectiles"] = costs.empty() ? 0.0 : double(flying) / double(costs.size());
    state.counters["us_per_monster"] = monsters > 0 ? at(0.5) / monsters : 0.0;
    state.SetLabel("per frame");
}

void BM_MonsterFight(benchmark::State& state) { RunFight(state, 50, 200); }
BENCHMARK(BM_MonsterFight)->UseManualTime()->Iterations(2400)->Unit(benchmark::kMicrosecond);

void BM_MonsterGrowth(benchmark::State& state) { RunFight(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_MonsterGrowth)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
