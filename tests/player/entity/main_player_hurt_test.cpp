#include <gtest/gtest.h>

#include "combat/battle/hit_data.h"
#include "core/app/task_host.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::DeathSource;
using Common::PlayerAttribute;
using Logic::Battle::HitDamageData;
using Logic::Player::MainPlayer;
using Logic::Player::PlayerAttr;
using Logic::Player::PlayerDeathHistory;
using UIStructure::UIFlag;
using UIStructure::UIMgr;
using History = std::vector<PlayerDeathHistory>;

// A block costs 5 percent of the maximum: 3 blocks of 150 give 22.5, rounded up to 23. At 20
// blocks the whole maximum is gone, and a maximum of 0 costs nothing.
TEST(MainPlayerHurt, FallsCostAShareOfMaxHpPerBlockRoundedUp) {
    const struct {
        std::int32_t blocks, maxHp, damage;
    } cases[] = {{1, 100, 5}, {3, 150, 23}, {4, 150, 30}, {1, 0, 0}, {20, 100, 100}};
    for (const auto& c : cases) EXPECT_EQ(MainPlayer::DropDamage(c.blocks, c.maxHp), c.damage) << c.blocks;
}

// Shares are whole percents. 1 of 8 is 12.5 and goes to 12, 3 of 8 is 37.5 and goes to 38, as a
// half moves to the even neighbour. A maximum of 0 gives 0 instead of a division by zero.
TEST(MainPlayerHurt, DamageSharesRoundHalvesToEvenAndSurviveAZeroMaxHp) {
    const struct {
        std::int32_t damage, maxHp, pct;
    } cases[] = {{23, 150, 15}, {1, 8, 12}, {3, 8, 38}, {40, 40, 100}, {30, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MainPlayer::DamagePct(c.damage, c.maxHp), c.pct) << c.damage << "/" << c.maxHp;
}

TEST(MainPlayerHurt, AMonsterHitRecordsPhysicalThenMagicWhenAboveZero) {
    HitDamageData hit;
    hit.m_nPhysicalDamageValue = 30;
    hit.m_nMagicDamageValue = 20;
    // Shares are taken from the maximum of 40, so 30 gives 75 and 20 gives 50. Name and time are
    // passed through into the entries.
    const History events = MainPlayer::MonsterHitHistory(hit, "Slime", 40, 77);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].m_eSrcType, DeathSource::MonsterAD);
    EXPECT_EQ(events[0].m_nDamageValue, 30);
    EXPECT_EQ(events[0].m_nDamagePct, 75);
    EXPECT_EQ(events[1].m_eSrcType, DeathSource::MonsterAP);
    EXPECT_EQ(events[1].m_nDamagePct, 50);
    EXPECT_EQ(events[1].m_strName, "Slime");
    EXPECT_EQ(events[1].m_nTime, 77);

    hit.m_nPhysicalDamageValue = 0;
    // kNotComputed marks a part that was never worked out, and it must leave no entry, just like
    // 0.
    hit.m_nMagicDamageValue = HitDamageData::kNotComputed;
    EXPECT_TRUE(MainPlayer::MonsterHitHistory(hit, "Slime", 40, 77).empty());
}

/// The death window: it records what it was opened with.
class DeathWnd : public UIStructure::UIWnd {
public:
    // Copies the history, so the tests can read it whatever later happens to the caller's data.
    // The separate flag tells "opened without a history" from "opened with an empty one".
    Engine::Task<> OnShowWnd(UIStructure::UIWndInfo info) override {
        ++m_nShows;
        const History* history = info.ExDataAs<History>();
        m_bHadHistory = history != nullptr;
        m_history = history ? *history : History{};
        co_return;
    }
    void Setup() { m_UIID = UIFlag::ui_death; }
    // Counts the openings, so that a second one for the same death is noticed.
    int m_nShows = 0;
    bool m_bHadHistory = false;
    History m_history;
};

class MainPlayerDeath : public UIStructure::Testing::UICoreTest {
protected:
    void SetUp() override {
        UICoreTest::SetUp();
        // The window is built when its scene is asked for. The awake batch encloses AddComponent
        // and Setup, so the window's id is set before the batch ends.
        m_runtime->Scenes().RegisterSource("ui_death", [this](Engine::Scene& scene, std::string&) {
            auto& go = Engine::GameObject::Create("ui_death", &scene);
            m_runtime->BeginAwakeBatch();
            go.AddComponent<DeathWnd>().Setup();
            m_runtime->EndAwakeBatch();
            return true;
        });
        m_player = &Engine::GameObject::Create("MainPlayer_8").AddComponent<MainPlayer>();
        auto attr = std::make_shared<PlayerAttr>();
        // Only the maximum is given, and the tests find the body at a full 150 hit points from the
        // start.
        attr->ChangeBaseAttr({{PlayerAttribute::MAX_HP, 150}});
        m_player->SetRoleAttr(attr);
    }
    // Tests that adopt the body as the main player leave none behind, even when they stop early.
    void TearDown() override {
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        // A view change asked the shared loaders for the skeleton; the body gives it back.
        m_player->DestroyPlayer();
        UICoreTest::TearDown();
    }
    std::int32_t Hp() const { return m_player->RoleAttr()->GetAttr(PlayerAttribute::CUR_HP); }
    // The cast gives null when no window is open, so callers assert on it before reading fields.
    DeathWnd* Window() { return dynamic_cast<DeathWnd*>(UIMgr::Instance().GetUIWnd(UIFlag::ui_death)); }
    // Opening a window takes some frames. The limit of ten rounds lets a window that never arrives
    // fail in the caller's assert instead of hanging the test.
    void Settle() {
        for (int i = 0; i < 10 && !UIMgr::Instance().PendingList().empty(); ++i) Frames();
    }
    // No frame runs between the two changes, so the height check sees the new place and the new
    // height together.
    void PlaceAt(Common::PlayerLocation location, float height) {
        m_player->RoleAttr()->SetRoleLocation(location);
        m_player->GetTransform().SetPosition({3, height, 3});
    }

    MainPlayer* m_player = nullptr;
};

TEST_F(MainPlayerDeath, FallsAreRecordedAndALethalOneOpensTheWindowWithThem) {
    m_player->OnDropHurt(3);
    // Three blocks cost 23 of 150, which leaves 127; as a share that is 15.3, recorded as 15.
    EXPECT_EQ(Hp(), 127);
    ASSERT_TRUE(m_player->HitHistory());
    ASSERT_EQ(m_player->HitHistory()->size(), 1u);
    // Read this reference before the broadcast below, which adds a second entry and may move the
    // stored ones.
    const PlayerDeathHistory& fall = m_player->HitHistory()->front();
    EXPECT_EQ(fall.m_eSrcType, DeathSource::Drop);
    EXPECT_EQ(fall.m_nDamageValue, 23);
    EXPECT_EQ(fall.m_nDamagePct, 15);
    EXPECT_TRUE(fall.m_strName.empty());
    EXPECT_FALSE(m_player->IsDeath());

    // Through the bus, as the movement controller reports it.
    Common::Messenger<std::int32_t>::Broadcast(Common::MessengerEventDef::PLAYER_DROP_HURT, 20);
    EXPECT_EQ(Hp(), 0);
    EXPECT_TRUE(m_player->IsDeath());
    Settle();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->m_bHadHistory);
    ASSERT_EQ(Window()->m_history.size(), 2u);
    // The entry holds the full cost of 20 blocks, 150, although only 127 hit points were left.
    EXPECT_EQ(Window()->m_history[1].m_nDamageValue, 150);
}

TEST_F(MainPlayerDeath, BelowTheWorldOnlyADungeonKills) {
    // Far below the limit that counts in a dungeon, yet harmless at home: no loss and no history.
    PlaceAt(Common::PlayerLocation::Homeland, -50);
    Frames(2);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(Hp(), 150);
    EXPECT_FALSE(m_player->HitHistory());

    // With the -10.5 further down this brackets the limit: at -9.5 the body still lives.
    PlaceAt(Common::PlayerLocation::GameCopy, -9.5f);
    Frames(2);
    EXPECT_FALSE(m_player->IsDeath());

    m_player->OnDropHurt(2);  // 15 lost first: the fall out records what is left
    PlaceAt(Common::PlayerLocation::GameCopy, -10.5f);
    Frames();
    EXPECT_TRUE(m_player->IsDeath());
    EXPECT_EQ(Hp(), 0);
    Settle();
    ASSERT_NE(Window(), nullptr);
    ASSERT_EQ(Window()->m_history.size(), 2u);
    EXPECT_EQ(Window()->m_history[1].m_eSrcType, DeathSource::Drop);
    // Unlike a fall by blocks, which records its computed cost, dropping out of the world records
    // the remaining 150 - 15 = 135, a share of 90 percent.
    EXPECT_EQ(Window()->m_history[1].m_nDamageValue, 135);
    EXPECT_EQ(Window()->m_history[1].m_nDamagePct, 90);
    // Dead, the check does not run again.
    Frames(3);
    EXPECT_EQ(m_player->HitHistory()->size(), 2u);
    EXPECT_EQ(Window()->m_nShows, 1);
}

TEST_F(MainPlayerDeath, ALethalHitWithoutAHistoryStillOpensTheWindow) {
    // The monster is gone: the hit costs hit points and records nothing.
    HitDamageData hit;
    hit.m_nSrcType = Common::BattleTargetType::Monster;
    // No monster with this id is created here, so there is no source to name in a history entry.
    hit.m_nSrcID = 4242;
    hit.m_nPhysicalDamageValue = 100;
    // The uncomputed magic part must not change the sum: 150 - 100 leaves exactly 50.
    hit.m_nMagicDamageValue = HitDamageData::kNotComputed;
    m_player->BeHurt(hit);
    EXPECT_EQ(Hp(), 50);
    EXPECT_FALSE(m_player->HitHistory());
    m_player->BeHurt(hit);
    // The second hit costs 100 with 50 left, and the value stops at 0.
    EXPECT_EQ(Hp(), 0);
    EXPECT_TRUE(m_player->IsDeath());
    Settle();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->m_nShows, 1);
    // The window must therefore cope with being opened without data.
    EXPECT_FALSE(Window()->m_bHadHistory);
}

TEST_F(MainPlayerDeath, RevivalInPlaceHealsClosesTheWindowAndForgetsTheHistory) {
    // 25 blocks cost 187.5, rounded up to 188, which is more than the 150 available.
    m_player->OnDropHurt(25);
    Settle();
    ASSERT_TRUE(UIMgr::Instance().IsUIShowing(UIFlag::ui_death));
    Common::Messenger<Common::ResurrectionMode>::Broadcast(Common::MessengerEventDef::PLAYER_RESURRECTIONDATA,
                                                           Common::ResurrectionMode::Location);
    // No frames are run after the broadcast, so revival, healing and closing the window have to
    // happen within it.
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(Hp(), 150);
    EXPECT_FALSE(m_player->HitHistory());
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(UIFlag::ui_death));

    // The next loss starts a new history.
    m_player->OnDropHurt(1);
    ASSERT_TRUE(m_player->HitHistory());
    EXPECT_EQ(m_player->HitHistory()->size(), 1u);
    m_player->ClearHitHistory();
    // The history is gone altogether and not merely emptied, which is why callers test it before
    // using it.
    EXPECT_FALSE(m_player->HitHistory());
}

TEST_F(MainPlayerDeath, RevivalAtTheBirthPointLeavesTheDungeonForTheLobbyCity) {
    PlaceAt(Common::PlayerLocation::GameCopy, -20);
    Frames();
    ASSERT_TRUE(m_player->IsDeath());
    Logic::Player::PlayerLogic::SetMainPlayer(m_player, 8);
    Common::Messenger<Common::ResurrectionMode>::Broadcast(Common::MessengerEventDef::PLAYER_RESURRECTIONDATA,
                                                           Common::ResurrectionMode::BirthPoint);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(Hp(), 150);
    // This mode changes the location, from GameCopy to Public; compare the dungeon entry mode in
    // the last test.
    EXPECT_EQ(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public);
}

TEST_F(MainPlayerDeath, DeathStopsTheBodyAndRevivalInPlaceLeavesItBlocked) {
    // The fixture's body has no movement controller, so the tests that look at motion add one and
    // hand it over.
    auto& move = m_player->GetGameObject().AddComponent<Logic::Player::Movement::PersonController>();
    m_player->SetMoveCtrl(&move);
    Logic::Player::PlayerLogic::SetMainPlayer(m_player, 8);
    m_player->OnDropHurt(30);
    EXPECT_EQ(move.Motion(), Common::PlayerMotion::Dead);
    EXPECT_FALSE(move.CanMove());

    // The request blocks movement before the bus carries it; revival in place does not unblock it.
    move.SetCanMove(true);
    // Movement was allowed again just above, so the block found after this call comes from the
    // revival request and is not left over from death.
    Logic::Player::PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode::Location);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(move.Motion(), Common::PlayerMotion::Normal);
    EXPECT_FALSE(move.CanMove());
}

TEST_F(MainPlayerDeath, RevivalAtTheDungeonEntryMovesTheBodyBehindTheSwitchingScreen) {
    Engine::GameObject::Create("MainTaskHost").AddComponent<Common::MainTaskHost>();
    auto& move = m_player->GetGameObject().AddComponent<Logic::Player::Movement::PersonController>();
    m_player->SetMoveCtrl(&move);
    Logic::Player::PlayerLogic::SetMainPlayer(m_player, 8);
    // High above the limit, so the revived body isn't killed again by the height check.
    const Engine::Vec3 entry{6.5f, 30, 6.5f};
    m_player->SetBornPos(entry);
    PlaceAt(Common::PlayerLocation::GameCopy, -12);
    Frames();
    ASSERT_TRUE(m_player->IsDeath());

    Logic::Player::PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode::CopyBirthPoint);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(Hp(), 150);
    // The body stands at the entry at once, while the permission to move comes only later.
    EXPECT_EQ(m_player->GetTransform().Position(), entry);
    EXPECT_TRUE(move.IsArriving()) << "the way down from the entry is no fall, as at the dungeon's entry";
    EXPECT_FALSE(move.CanMove());
    // About two seconds and the chunk rebuild later the body may move again.
    Frames(Engine::Time::TargetFrameRate());
    // After one second's worth of frames the body must still be held.
    EXPECT_FALSE(move.CanMove());
    // Waits for the release at most three more seconds' worth of rounds, so a body that stays
    // blocked fails below instead of looping forever.
    for (int i = 0; i < 3 * Engine::Time::TargetFrameRate() && !move.CanMove(); ++i) Frames();
    EXPECT_TRUE(move.CanMove());
    // Unlike revival at the birth point, the body stays in the dungeon.
    EXPECT_EQ(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::GameCopy);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
