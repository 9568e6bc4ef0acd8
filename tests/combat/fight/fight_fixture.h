// The fight stage as a test fixture: the sample content is packed once per suite.
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "fight_stage.h"

namespace Korvane::Qev::Tests {

// Packs the sample content once per suite and builds a fresh stage on it for each test, so tests
// share files but no world. The helpers forward to that stage, and the raw pointers are borrowed
// from it.
class FightWorld : public ::testing::Test {
protected:
    static constexpr std::int64_t kRole = FightStage::kRole;
    static constexpr float kFloorTop = FightStage::kFloorTop;
    static constexpr int kRidgeZ = FightStage::kRidgeZ;
    static constexpr std::int32_t kPistol = FightStage::kPistol, kBow = FightStage::kBow, kWand = FightStage::kWand,
                                  kSword = FightStage::kSword;

    static void SetUpTestSuite() { s_package = PackSampleContent("fight"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_package); }

    void SetUp() override {
        // The stage's constructor throws when the player, its controllers or its body are missing;
        // the assertion then leaves SetUp before the null stage is read.
        ASSERT_NO_THROW(m_stage = std::make_unique<FightStage>(s_package, Engine::Vec3{8.5f, kFloorTop + 0.9f, 18.5f}));
        m_player = m_stage->m_player;
        m_pc = m_stage->m_pc;
        m_fire = m_stage->m_fire;
        m_camera = m_stage->m_camera;
    }
    // The stage's destructor clears the logic singletons, so the next test's stage starts without
    // this one's monsters and player.
    void TearDown() override { m_stage.reset(); }

    void PlaceMainPlayer(const Engine::Vec3& at) { m_stage->PlaceMainPlayer(at); }
    void Take(std::int32_t itemId) { m_stage->Take(itemId); }
    // Zero seconds still holds the button for one frame.
    void Fire(float holdSeconds = 0) { m_stage->Fire(holdSeconds); }
    void AimAt(const Engine::Vec3& point) { m_stage->AimAt(point); }
    Logic::Monster::FightMonster* Spawn(std::int32_t monsterId, const Engine::Vec3& feet) {
        return m_stage->Spawn(monsterId, feet);
    }
    // Tests the condition before each frame and once after the last.
    bool Until(const std::function<bool()>& done, int frames) { return m_stage->Until(done, frames); }
    void Frames(int n) { m_stage->Frames(n); }
    static int FramesIn(float seconds) { return FightStage::FramesIn(seconds); }

    static std::filesystem::path s_package;
    std::unique_ptr<FightStage> m_stage;
    Logic::Player::MainPlayer* m_player = nullptr;
    Logic::Player::FirstPersonController* m_pc = nullptr;
    Logic::Player::PlayerFireController* m_fire = nullptr;
    Engine::Camera* m_camera = nullptr;
};
// Inline, so several test sources can include this header.
inline std::filesystem::path FightWorld::s_package;

}  // namespace Korvane::Qev::Tests
