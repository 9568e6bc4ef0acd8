// The account-level holders: award texts, feature switches, the homeland state and the stored view choice.
#include "systems/extra/extra_logic.h"

#include <gtest/gtest.h>

#include "core/app_fixture.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/settings.h"
#include "systems/extra/game_settings_logic.h"
#include "systems/extra/homeland_logic.h"

namespace Korvane::Qev::Logic {
namespace {

using Extra::AwardInfo;
using Extra::ExtraLogic;
using Homeland::HomelandLogic;
using Player::MainPlayer;
using Player::PlayerLogic;

// Also serves as the homeland id of the role's own homeland, so kRole + 1 stands for someone
// else's.
constexpr std::int64_t kRole = 41;

class AccountHolders : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_player = &Engine::GameObject::Create("MainPlayer_41").AddComponent<MainPlayer>();
        auto attr = std::make_shared<Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        m_player->SetRoleAttr(attr);
        // The logics under test find the role through PlayerLogic, so nothing role-dependent works
        // before this call.
        PlayerLogic::SetMainPlayer(m_player, kRole);
    }
    void TearDown() override {
        PlayerLogic::SetMainPlayer(nullptr, 0);
        HomelandLogic::DestroyAllData();
        ExtraLogic::DestroyAllData();
        AppFixture::TearDown();
    }
    // Stays usable after a test has unset the main player, since it goes through the fixture's own
    // pointer.
    Player::PlayerAttr& Attr() { return *m_player->RoleAttr(); }

    Network::NetMsgObserver m_observer;
    MainPlayer* m_player = nullptr;
};

TEST_F(AccountHolders, AwardTextsFollowTheRolesSex) {
    // The text holds two awards split by "#": a boy gets the first, any other sex the second. So
    // "1001:5#1002:3" gives a boy 5 of 1001 and the rest 3 of 1002. A part without a colon gives
    // no award, but one whose numbers cannot be read gives zeros. Fields after the second are
    // ignored, as in "7:2:9".
    const struct {
        const char* text;
        Common::PlayerSex sex;
        std::optional<AwardInfo> award;
    } cases[] = {
        {"1001:5#1002:3", Common::PlayerSex::Boy, AwardInfo{1001, 5}},
        {"1001:5#1002:3", Common::PlayerSex::Girl, AwardInfo{1002, 3}},
        {"1001:5#1002:3", Common::PlayerSex::All, AwardInfo{1002, 3}},
        {"1001", Common::PlayerSex::Boy, std::nullopt},
        {"abc:x", Common::PlayerSex::Boy, AwardInfo{0, 0}},
        {"7:2:9", Common::PlayerSex::Boy, AwardInfo{7, 2}},
        {"1001#", Common::PlayerSex::Boy, std::nullopt},
        {"#4:1", Common::PlayerSex::Girl, AwardInfo{4, 1}},
        {"", Common::PlayerSex::Boy, std::nullopt},
    };
    for (const auto& [text, sex, award] : cases) {
        Attr().SetRoleSex(sex);
        EXPECT_EQ(ExtraLogic::GetAwardInfo(text), award) << text << " " << static_cast<int>(sex);
    }
    PlayerLogic::SetMainPlayer(nullptr, 0);
    EXPECT_FALSE(ExtraLogic::GetAwardInfo("1001:5")) << "no role, no award";
}

// Only a switch that was set to false closes a feature; one never set, None included, counts as
// open. The reset therefore forgets the switches instead of closing them.
TEST_F(AccountHolders, FeatureSwitchesAreOpenUnlessTurnedOffAndAResetOpensThemAgain) {
    EXPECT_TRUE(ExtraLogic::IsFunctionOpen(Common::FunctionType::Charge));
    ExtraLogic::SetFunctionSwitch(Common::FunctionType::Charge, false);
    EXPECT_FALSE(ExtraLogic::IsFunctionOpen(Common::FunctionType::Charge));
    EXPECT_TRUE(ExtraLogic::IsFunctionOpen(Common::FunctionType::None));
    ExtraLogic::DestroyAllData();
    EXPECT_TRUE(ExtraLogic::IsFunctionOpen(Common::FunctionType::Charge));
}

TEST_F(AccountHolders, OnlyTheRolesOwnHomelandCounts) {
    // Two things must agree: the role's location is Homeland and the current homeland id equals
    // the role id. The last case has the right id but a public location and fails.
    const struct {
        Common::PlayerLocation location;
        std::int64_t homeland;
        bool own;
    } cases[] = {{Common::PlayerLocation::Homeland, kRole, true},
                 {Common::PlayerLocation::Homeland, 0, false},
                 {Common::PlayerLocation::Homeland, kRole + 1, false},
                 {Common::PlayerLocation::Public, kRole, false}};
    for (const auto& [location, homeland, own] : cases) {
        Attr().SetRoleLocation(location);
        HomelandLogic::m_CurHomelandId = homeland;
        EXPECT_EQ(HomelandLogic::IsInOwnHomeland(), own) << static_cast<int>(location) << " " << homeland;
        EXPECT_EQ(Attr().CanUseBuildingBlue(), own) << "the building plans follow the homeland";
    }
    PlayerLogic::SetMainPlayer(nullptr, 0);
    EXPECT_FALSE(HomelandLogic::IsInOwnHomeland());
}

// Two resets with different reach: DestroyAllData runs for a scene and clears the current
// homeland, while DestroyHomelandList also clears the city and name that outlast a scene.
TEST_F(AccountHolders, TheSceneResetReturnsPooledHostsAndTheAccountResetForgetsTheCity) {
    const auto logic = HomelandLogic::CreateLogic(m_observer);
    Common::SingleTaskHost* host = HomelandLogic::TaskHost();
    ASSERT_NE(host, nullptr);
    // The returned logic is dropped at once. The host belongs to the static side, so it neither
    // dies with that object nor is replaced by the second call.
    HomelandLogic::CreateLogic(m_observer);
    EXPECT_EQ(HomelandLogic::TaskHost(), host) << "one host for the run";
    Common::SingleTaskHost& pooled = HomelandLogic::UseTaskHost();
    // Counted after a host was taken from the pool, so the one extra free host after the reset is
    // the one given back.
    const auto freeBefore = Common::SingleTaskHost::FreeCount();
    HomelandLogic::m_CurHomelandId = kRole;
    HomelandLogic::m_CurGiftLevel = 3;
    HomelandLogic::m_IsMainHomeland = true;
    HomelandLogic::m_nHomelandCityId = 4;
    HomelandLogic::m_strHomelandName = "Green Hill";

    HomelandLogic::DestroyAllData();
    EXPECT_EQ(HomelandLogic::UsingTaskHostCount(), 0u);
    EXPECT_EQ(Common::SingleTaskHost::FreeCount(), freeBefore + 1);
    // The reference is still good here because the host is switched off and kept for reuse, not
    // destroyed. The shared host is switched off as well.
    EXPECT_FALSE(pooled.GetGameObject().ActiveSelf());
    EXPECT_FALSE(host->GetGameObject().ActiveSelf());
    EXPECT_EQ(HomelandLogic::m_CurHomelandId, 0);
    EXPECT_EQ(HomelandLogic::m_CurGiftLevel, 0);
    EXPECT_FALSE(HomelandLogic::m_IsMainHomeland);
    EXPECT_EQ(HomelandLogic::m_nHomelandCityId, 4) << "the city is account-level";

    HomelandLogic::DestroyHomelandList();
    EXPECT_EQ(HomelandLogic::m_nHomelandCityId, 0);
    EXPECT_FALSE(HomelandLogic::m_strHomelandName);
}

// The setter checks the current view mode before it stores anything: mounted and far views leave
// the setting alone, first person lets it through and applies it at once.
TEST_F(AccountHolders, TheViewChoiceIsStoredOnlyOnFootAndNeedsAMainPlayer) {
    using GameSetting::GameSettingsLogic;
    // The setting is stored outside the fixture, so the test begins from a known value and puts it
    // back at the end.
    Data::Setting::GameConfigSetting::SetIsThirdView(false);
    for (const auto mode : {Common::PersonViewMode::ThirdMount, Common::PersonViewMode::ThirdFar}) {
        m_player->SetViewMode(mode);
        GameSettingsLogic::SetIsThirdView(true);
        EXPECT_FALSE(GameSettingsLogic::IsThirdView()) << static_cast<int>(mode);
    }
    m_player->SetViewMode(Common::PersonViewMode::First);
    GameSettingsLogic::SetIsThirdView(true);
    EXPECT_TRUE(GameSettingsLogic::IsThirdView());
    // The bare player has no body to re-view, so applying the choice says so.
    EXPECT_TRUE(Logged("MainPlayer SetPersonView PersonController is null"));

    // The stored value is true by now, so asking for false shows that the call changed nothing:
    // without a main player it logs and returns.
    PlayerLogic::SetMainPlayer(nullptr, 0);
    GameSettingsLogic::SetIsThirdView(false);
    EXPECT_TRUE(GameSettingsLogic::IsThirdView());
    EXPECT_TRUE(Logged("GameSettingLogic IsThirdView, MainPlayer can not be null."));
    Data::Setting::GameConfigSetting::SetIsThirdView(false);
}

}  // namespace
}  // namespace Korvane::Qev::Logic
