#include "player/fire/player_fire_controller.h"

#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "combat/battle/fight_data.h"
#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "player/attr/player_attr.h"
#include "player/control/person_operate_ctrl.h"
#include "player/item/player_item.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MessengerEventDef;
using Common::PlayerOperateStatus;
using Logic::Player::PersonOperateCtrl;
using Logic::Player::PlayerFireController;
using Network::Item::ItemMsgInfo;

// Sample weapons: a pistol with triggers 0.1 s and 0.3 s and a two-round magazine reloaded in phases, a bow and a
// wand that charge for 1 s, and a pickaxe.
constexpr std::int32_t kPistol = 584, kPistolRound = 641, kBow = 581, kArrow = 601, kWand = 583, kPickaxe = 401;
constexpr std::int32_t kTriggerless = 9584, kKettle = 9406, kBlock = 101, kBread = 301;
constexpr float kFrame = 1.0f / 64;  // exact in binary, so half a charge is exactly half

/// A body with a selector, a cross-hair and the fire controller, stepped as the main player steps it, that
/// records every attack show and shot with its time.
class FireControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::ResetForTests();
        const auto doc = [](const char* table) { return ContentTable((std::string(table) + ".json").c_str()); };
        // A copy of the pistol whose row names no trigger.
        nlohmann::json items = doc("item"), equipment = doc("equipment");
        for (nlohmann::json* rows : {&items["rows"], &equipment["equipment"]})
            for (const auto& row : nlohmann::json(*rows))
                if (row["ItemId"] == kPistol) {
                    nlohmann::json copy = row;
                    copy["ItemId"] = kTriggerless;
                    if (copy.contains("ShootTriggers")) copy["ShootTriggers"] = nlohmann::json::array();
                    rows->push_back(copy);
                }
        // A kettle made from the pickaxe: a tool of sub type 6 holding up to 4 measures of water, filled in 0.5 s.
        const auto kettle = [](nlohmann::json& rows, const nlohmann::json& changes) {
            for (const auto& row : nlohmann::json(rows))
                if (row["ItemId"] == kPickaxe) {
                    nlohmann::json copy = row;
                    copy.update(changes);
                    rows.push_back(copy);
                }
        };
        kettle(items["rows"], {{"ItemId", kKettle}, {"SubTypeID", 6}});
        kettle(equipment["equipment"], {{"ItemId", kKettle}, {"AmmoType", 1}, {"Magazine", 4}, {"ReloadTime", 500}});
        LoadTable("item", items, Data::StaticData::ItemMgr());
        LoadTable("equipment", equipment, Data::StaticData::EquipmentMgr());
        LoadTable("ammunition", doc("ammunition"), Data::StaticData::AmmunitionMgr());
        auto& body = Engine::GameObject::Create("Body");
        body.AddComponent<Logic::Player::PlayerSelectorController>();
        auto& range = body.AddComponent<Logic::Player::PlayerSelectorRange>();
        m_fire = &body.AddComponent<PlayerFireController>();
        m_runtime.RunFrame();
        m_item = std::make_shared<Logic::Player::PlayerItem>();
        m_buttons = std::make_shared<PersonOperateCtrl>(nullptr, m_fire);
        m_fire->SetRoleItem(m_item);
        m_fire->SetRoleAttr(std::make_shared<Logic::Player::PlayerAttr>());
        m_fire->SetRoleSelectRange(&range);
        m_fire->SetOperateCtrl(m_buttons);
        Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK,
                                         Common::Callback<>::Keyed(this, 1, [this] { m_shows.push_back(m_time); }));
        using Shot = std::shared_ptr<Logic::Battle::FightData>;
        Common::Messenger<Shot>::AddListener(MessengerEventDef::REMOTE_FIGHT_START,
                                             Common::Callback<Shot>::Keyed(this, 2, [this](Shot shot) {
                                                 m_shots.push_back(m_time);
                                                 m_pcts.push_back(shot->m_nReadyPct);
                                             }));
    }
    void TearDown() override {
        Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK,
                                            Common::Callback<>::Keyed(this, 1, [] {}));
        using Shot = std::shared_ptr<Logic::Battle::FightData>;
        Common::Messenger<Shot>::RemoveListener(MessengerEventDef::REMOTE_FIGHT_START,
                                                Common::Callback<Shot>::Keyed(this, 2, [](Shot) {}));
        Data::StaticData::ResetForTests();
    }

    /// Holds a stack and draws it to the end of its take-out.
    void Take(std::int32_t itemId, std::int32_t ammoId = 0, std::uint16_t rounds = 0) {
        ItemMsgInfo stack;
        stack.m_ItemUId = 900 + itemId, stack.m_ItemId = itemId, stack.m_nCount = 1;
        stack.m_ArmsItemId = ammoId, stack.m_ArmsNum = rounds;
        m_item->SetUsingItem(stack);
        m_fire->ChangeWeapon();
        ASSERT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::TakeOut);
        for (int i = 0; i < 100 && m_fire->IsTakeOutLocked(); ++i) Frames(1);
        ASSERT_FALSE(m_fire->IsTakeOutLocked());
        m_time = 0;
    }
    /// Frames of the main player's step; the clock reads the time at the start of each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_runtime.RunFrame();
            m_fire->OnUpdate();
            m_time += Engine::Time::DeltaTime();
        }
    }
    ItemMsgInfo& Held() { return *m_item->UsingItem(); }

    Engine::Runtime m_runtime{{.m_nSeed = 1, .m_nTargetFps = 64}};
    PlayerFireController* m_fire = nullptr;
    std::shared_ptr<Logic::Player::PlayerItem> m_item;
    std::shared_ptr<PersonOperateCtrl> m_buttons;
    float m_time = 0;
    std::vector<float> m_shows, m_shots;
    std::vector<int> m_pcts;
};

TEST_F(FireControllerTest, TwoTriggersShowAtZeroAndTwoTenthsAndShootAtTheTriggersOneRoundEach) {
    Take(kPistol, kPistolRound, 2);
    m_buttons->SetFireButton(true);
    Frames(1);
    m_buttons->SetFireButton(false);
    Frames(30);
    ASSERT_EQ(m_shows.size(), 2u);
    EXPECT_NEAR(m_shows[0], 0, 1e-4f);
    EXPECT_NEAR(m_shows[1], 0.2f, kFrame + 1e-4f);
    ASSERT_EQ(m_shots.size(), 2u);
    EXPECT_NEAR(m_shots[0], 0.1f, kFrame + 1e-4f);
    EXPECT_NEAR(m_shots[1], 0.3f, kFrame + 1e-4f);
    EXPECT_EQ(m_pcts, (std::vector<int>{100, 100})) << "an uncharged weapon shoots at full charge";
    EXPECT_EQ(Held().m_ArmsNum, 0);
    EXPECT_FALSE(m_fire->IsAttacking());
}

TEST_F(FireControllerTest, AnEmptiedGunReloadsItselfThroughStartRoundsAndEnd) {
    Take(kPistol, kPistolRound, 2);
    m_buttons->SetFireButton(true);
    Frames(1);
    m_buttons->SetFireButton(false);
    // The fire lock (0.5 s) ends, and the empty magazine starts its reload at once.
    std::vector<PlayerOperateStatus> seen;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != m_fire->CurOperateStatus()) seen.push_back(m_fire->CurOperateStatus());
    }
    EXPECT_EQ(seen, (std::vector<PlayerOperateStatus>{PlayerOperateStatus::Attack, PlayerOperateStatus::ReLoad_Start,
                                                      PlayerOperateStatus::ReLoad_Middle,
                                                      PlayerOperateStatus::Reload_End, PlayerOperateStatus::Idle}));
    EXPECT_EQ(Held().m_ArmsNum, 2);
    EXPECT_FALSE(m_fire->IsReloadLocked());
    EXPECT_FALSE(m_fire->CurReloadItem().has_value());

    // Pressing fire with an empty gun reloads instead of shooting.
    Held().m_ArmsNum = 0;
    m_shots.clear();
    m_buttons->SetFireButton(true);
    Frames(1);
    m_buttons->SetFireButton(false);
    EXPECT_TRUE(m_fire->IsReloadLocked());
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::ReLoad_Start);
    Frames(10);
    EXPECT_TRUE(m_shots.empty());
}

TEST_F(FireControllerTest, AHalfChargedBowShootsAtFiftyAndAHalfChargedWandDoesNot) {
    Take(kBow, kArrow, 1);
    m_buttons->SetFireButton(true);
    Frames(1);
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::Ready);
    EXPECT_TRUE(m_fire->HasPendingCharge());
    Frames(31);  // with the press, half of the bow's second
    m_buttons->SetFireButton(false);
    Frames(10);
    ASSERT_EQ(m_shots.size(), 1u);
    EXPECT_EQ(m_pcts[0], 50);
    EXPECT_FALSE(m_fire->HasPendingCharge());
    Frames(64);  // the bow's fire lock outlasts a switch

    Take(kWand);
    m_shows.clear();
    m_shots.clear();
    m_buttons->SetFireButton(true);
    Frames(32);
    m_buttons->SetFireButton(false);
    Frames(10);
    EXPECT_TRUE(m_shots.empty()) << "a wand fires only fully charged";
    EXPECT_EQ(m_shows.size(), 1u) << "the release still shows an attack";

    // Charged to the end the wand stands by, and its release shoots at full charge.
    Frames(64);  // the wand's fire lock
    m_buttons->SetFireButton(true);
    Frames(80);
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::StandBy);
    m_buttons->SetFireButton(false);
    Frames(12);
    ASSERT_EQ(m_shots.size(), 1u);
    EXPECT_EQ(m_pcts.back(), 100);
}

TEST_F(FireControllerTest, TakingAnotherItemCancelsTheAttackTheChargeAndItsLock) {
    // Mid-attack: the second shot of the pistol must not leave from the next item.
    Take(kPistol, kPistolRound, 2);
    m_buttons->SetFireButton(true);
    Frames(1);
    m_buttons->SetFireButton(false);
    Frames(7);
    ASSERT_EQ(m_shots.size(), 1u);
    Take(kPickaxe);
    EXPECT_FALSE(m_fire->IsAttacking());
    Frames(30);
    EXPECT_EQ(m_shots.size(), 1u);
    EXPECT_EQ(Held().m_ItemId, kPickaxe);

    // Mid-charge: the bow's pending shot must not fire on the release after the switch.
    Take(kBow, kArrow, 1);
    m_shots.clear();
    m_buttons->SetFireButton(true);
    Frames(10);
    ASSERT_TRUE(m_fire->IsReadyLocked());
    ItemMsgInfo pistol;
    pistol.m_ItemUId = 77, pistol.m_ItemId = kPistol, pistol.m_ArmsItemId = kPistolRound, pistol.m_ArmsNum = 2;
    m_item->SetUsingItem(pistol);
    m_fire->ChangeWeapon();
    EXPECT_FALSE(m_fire->HasPendingCharge());
    EXPECT_FALSE(m_fire->IsReadyLocked());
    m_buttons->SetFireButton(false);
    Frames(40);
    EXPECT_TRUE(m_shots.empty());
    EXPECT_EQ(Held().m_ArmsNum, 2);
}

TEST_F(FireControllerTest, SameKeyTakesNothingAndAFullMagazineRefusesTheReload) {
    Take(kPistol, kPistolRound, 2);
    m_fire->ChangeWeapon();
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::Idle) << "the same stack is not drawn again";
    m_buttons->SetReloadButton(true);
    Frames(1);
    m_buttons->SetReloadButton(false);
    EXPECT_FALSE(m_fire->IsReloadLocked());
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::Idle);
    // A reload of one missing round plays one middle phase.
    Held().m_ArmsNum = 1;
    m_buttons->SetReloadButton(true);
    Frames(1);
    m_buttons->SetReloadButton(false);
    ASSERT_TRUE(m_fire->CurReloadItem().has_value());
    EXPECT_EQ(m_fire->CurReloadItem()->m_nReloadLockMiddleCnt, 1);
    Frames(100);
    EXPECT_EQ(Held().m_ArmsNum, 2);

    // The empty hand's times come from the hand's own row.
    m_item->SetUsingItem(std::nullopt);
    m_fire->ChangeWeapon();
    EXPECT_EQ(m_fire->ItemGUID(), Common::GameValue::HAND_ITEMINFO_ITEMID);
    EXPECT_FLOAT_EQ(m_fire->OneFireTime(), 0.4f);

    // Every held item that is neither tool nor weapon is the card: a block after a loaf is not drawn again.
    Take(kBlock);
    EXPECT_EQ(m_fire->ItemGUID(), Common::GameValue::CARD_ITEMINFO_ITEMID);
    ItemMsgInfo loaf;
    loaf.m_ItemUId = 78, loaf.m_ItemId = kBread, loaf.m_nCount = 1;
    m_item->SetUsingItem(loaf);
    m_fire->ChangeWeapon();
    EXPECT_EQ(m_fire->CurOperateStatus(), PlayerOperateStatus::Idle);
    EXPECT_FALSE(m_fire->IsTakeOutLocked());
}

TEST_F(FireControllerTest, AnEmptyKettleFarFromWaterStartsAReloadThatEndsWithoutEffect) {
    Take(kKettle, 0, 0);
    m_buttons->SetReloadButton(true);
    Frames(1);
    m_buttons->SetReloadButton(false);
    EXPECT_FALSE(m_fire->IsReloadLocked()) << "the reload button never fills a kettle";
    m_buttons->SetFireButton(true);
    Frames(1);
    m_buttons->SetFireButton(false);
    ASSERT_TRUE(m_fire->CurReloadItem().has_value());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m_fire->CurReloadItem()->m_ReloadPrama)) << "no water found";
    EXPECT_TRUE(m_shows.empty()) << "the fire button filled instead of using";
    Frames(40);
    EXPECT_FALSE(m_fire->IsReloadLocked());
    EXPECT_EQ(Held().m_ArmsNum, 0);
}

TEST_F(FireControllerTest, AWeaponWithoutTriggersShowsItsAttackAndShootsNothing) {
    Take(kTriggerless, kPistolRound, 2);
    m_buttons->SetFireButton(true);
    Frames(1);
    m_buttons->SetFireButton(false);
    EXPECT_FALSE(m_fire->IsAttacking());
    Frames(30);
    EXPECT_EQ(m_shows.size(), 1u);
    EXPECT_TRUE(m_shots.empty());
    EXPECT_EQ(Held().m_ArmsNum, 2);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
