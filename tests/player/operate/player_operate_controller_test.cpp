/*
 * Checks the timer that keeps a player's hand action playing for part of its clip and then lets
 * the hand rest. The first test drives bare timers through Advance; the second puts one on an
 * object with nothing to animate and expects that no action starts.
 */
#include "player/operate/player_operate_controller.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerOperateStatus;
using Logic::Player::PlayerOperateController;

TEST(OperateTimer, TheHandRestsThreeTenthsBeforeTheClipEndsAndAReadiedWeaponStandsBy) {
    const struct {
        PlayerOperateStatus status;
        std::optional<float> clip;
        int framesPlaying;  // 0.1-second frames still playing after the start
    } cases[] = {
        {PlayerOperateStatus::Ready, 1.0f, 6},  // ends on the seventh frame, at 0.7 s
        {PlayerOperateStatus::Attack, 1.0f, 6},
        {PlayerOperateStatus::Attack, 0.2f, 0},  // starts at -0.1: the first frame ends it
        {PlayerOperateStatus::TakeOut, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        PlayerOperateController timer;
        timer.StartTimer(c.status, c.clip);
        // A started timer counts as playing even with no time left: the 0.2 s clip starts at 0.2 -
        // 0.3 = -0.1, and still only the next Advance ends it.
        EXPECT_TRUE(timer.IsPlaying());
        EXPECT_EQ(timer.OperateStatus(), c.status);
        for (int i = 0; i < c.framesPlaying; ++i) {
            timer.Advance(0.1f);
            ASSERT_TRUE(timer.IsPlaying()) << i;
        }
        timer.Advance(0.1f);
        EXPECT_FALSE(timer.IsPlaying()) << static_cast<int>(c.status);
        // The end sets the time to exactly zero instead of keeping the overshoot, which for the
        // 0.2 s clip would be -0.2.
        EXPECT_EQ(timer.TimeLeft(), 0.0f);
        timer.Advance(0.1f);  // idle frames change nothing
        EXPECT_EQ(timer.TimeLeft(), 0.0f);
    }
    EXPECT_EQ(PlayerOperateController::RestStatus(PlayerOperateStatus::Ready), PlayerOperateStatus::StandBy);
    for (auto s : {PlayerOperateStatus::Attack, PlayerOperateStatus::ReLoad, PlayerOperateStatus::StandBy})
        EXPECT_EQ(PlayerOperateController::RestStatus(s), PlayerOperateStatus::Idle);
}

TEST(OperateTimer, NothingPlaysWithoutAnAnimationController) {
    Engine::Runtime runtime;
    auto& body = Engine::GameObject::Create("body");
    auto& timer = body.AddComponent<PlayerOperateController>();
    timer.PlayOperateAni(PlayerOperateStatus::Attack);
    EXPECT_FALSE(timer.IsPlaying());
    EXPECT_EQ(timer.OperateStatus(), PlayerOperateStatus::Idle);
    Engine::GameObject::Destroy(body);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
