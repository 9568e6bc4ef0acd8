#include "player/select/player_selector_range.h"

#include <gtest/gtest.h>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/select/select_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerSelectorState;
using Range = Logic::Player::PlayerSelectorRange;

/// The gun spreads 10 by default within 5 and 20, changes at 40 a second and regains at 20.
class SpreadTest : public SelectFixture {
protected:
    void SetUp() override {
        SelectFixture::SetUp();
        m_range->ChangeWeapon(SelectIds::kGun);
    }
    /// Runs frames of 0.05 s until the spread rests or the limit is reached; answers the spread.
    float Settle(int frames = 400) {
        for (int i = 0; i < frames && m_range->CurChangeStage() != Range::ChangeStage::None; ++i)
            m_range->OnUpdate(0.05f);
        return m_range->RealRangePosY();
    }
    void State(PlayerSelectorState state) {
        Common::Messenger<PlayerSelectorState>::Broadcast(Common::MessengerEventDef::UI_FIGHT_SELECTOR_CHANGE, state,
                                                          Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
};

TEST_F(SpreadTest, MovementStatesMoveTheGoalWithinTheLimits) {
    EXPECT_EQ(m_range->RealRangePosY(), 10);
    EXPECT_FALSE(m_range->IsLockHitRateChange());
    m_range->InitSelector();  // listens; the gun is already in use
    // Running: 1.5 x 10 + 10 = 25, clamped to 20; the rest value after reaching it is clamped the same way.
    State(PlayerSelectorState::Run);
    EXPECT_EQ(m_range->TargetYPos(), 20);
    EXPECT_EQ(m_range->CurEffectStage(), Range::EffectStage::Enlargement);
    m_range->OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(m_range->RealRangePosY(), 14);  // 40 a second
    m_range->OnUpdate(0.2f);
    EXPECT_EQ(m_range->RealRangePosY(), 20);
    EXPECT_EQ(m_range->CurChangeStage(), Range::ChangeStage::Regain);
    EXPECT_EQ(m_range->TargetYPos(), 20);
    EXPECT_EQ(Settle(), 20);

    // Crouching: -0.2 x 10 + 10 = 8, reached at the change speed and kept.
    State(PlayerSelectorState::Crouch);
    EXPECT_EQ(m_range->CurEffectStage(), Range::EffectStage::Reduction);
    EXPECT_FLOAT_EQ(Settle(), 8);
    // The same state again changes nothing.
    State(PlayerSelectorState::Crouch);
    EXPECT_EQ(m_range->CurChangeStage(), Range::ChangeStage::None);

    // A change under way keeps what it added beyond the old share: crouching mid-jump.
    State(PlayerSelectorState::Jump);  // 20 + 10 = 30, clamped to 20
    m_range->OnUpdate(0.05f);
    State(PlayerSelectorState::Crouch);  // -2 + (30 - 20) = 8
    EXPECT_EQ(m_range->TargetYPos(), 8);
    EXPECT_FLOAT_EQ(Settle(), 8);
    m_range->ReleaseSelector();
    State(PlayerSelectorState::Run);
    EXPECT_EQ(m_range->RealRangePosY(), 0) << "released: cleared and deaf";
    EXPECT_EQ(m_range->UsingItemID(), 0);
}

TEST_F(SpreadTest, ShotsAimAndScope) {
    // A shot: share 0 + 10 + 0.7 x 10 = 17, then back to the rest value 10.
    m_range->PlayFireSelectChange();
    EXPECT_FLOAT_EQ(m_range->TargetYPos(), 17);
    m_range->OnUpdate(1);
    EXPECT_FLOAT_EQ(m_range->RealRangePosY(), 17);
    EXPECT_EQ(m_range->CurChangeStage(), Range::ChangeStage::Regain);
    EXPECT_FLOAT_EQ(Settle(), 10);
    // Aiming subtracts the default range (to the minimum 5) and keeps it while aiming.
    m_range->PlayRightTargetSelectChange(true);
    EXPECT_EQ(m_range->TargetYPos(), 5);
    m_range->PlayRightTargetSelectChange(true);
    EXPECT_EQ(m_range->TargetYPos(), 5) << "only a change of mode counts";
    EXPECT_FLOAT_EQ(Settle(), 5);
    // Leaving aim overshoots by the aim range (5 + 10), then regains the rest value.
    m_range->PlayRightTargetSelectChange(false);
    EXPECT_EQ(m_range->TargetYPos(), 15);
    EXPECT_FLOAT_EQ(Settle(), 10);
    // The scope closes the spread at once and opens it to the rest value.
    m_range->PlayTelescopicView(true);
    EXPECT_EQ(m_range->RealRangePosY(), 0);
    EXPECT_EQ(m_range->CurChangeStage(), Range::ChangeStage::None);
    m_range->PlayTelescopicView(false);
    EXPECT_EQ(m_range->RealRangePosY(), 10);
}

TEST_F(SpreadTest, ChargingNarrowsOverThePrepareTime) {
    // Ready range -0.8 x 10 = -8 over the 2 s prepare time; the clamp stops the goal at 5.
    m_range->PlayReadySelectChange(true);
    m_range->OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(m_range->TargetYPos(), 8);  // 10 - 2
    for (int i = 0; i < 40; ++i) m_range->OnUpdate(0.1f);
    EXPECT_FLOAT_EQ(m_range->RealRangePosY(), 5);
    m_range->PlayReadySelectChange(false);
    m_range->PlayFireSelectChange();
    EXPECT_FLOAT_EQ(Settle(), 10);
}

TEST_F(SpreadTest, AWeaponWithoutSpreadStaysLockedAtZero) {
    for (const std::int32_t id : {SelectIds::kRifle, 999999}) {
        m_range->ChangeWeapon(id);
        EXPECT_EQ(m_range->RealRangePosY(), 0) << id;
        EXPECT_TRUE(m_range->IsLockHitRateChange());
        m_range->OnPlaySelectorChange(PlayerSelectorState::Run);
        m_range->PlayFireSelectChange();
        EXPECT_EQ(Settle(), 0);
    }
    // Taking the gun again restores its spread; the same id twice changes nothing.
    m_range->ChangeWeapon(SelectIds::kGun);
    m_range->PlayFireSelectChange();
    m_range->ChangeWeapon(SelectIds::kGun);
    EXPECT_EQ(m_range->CurChangeStage(), Range::ChangeStage::Change);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
