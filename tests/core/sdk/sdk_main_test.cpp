#include "core/sdk/sdk_main.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app_fixture.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev {
namespace {

class SDKMainTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Engine::Preferences::Main().DeleteAll();
        Sdk::InstallDesktopAdapters();
        Build(R"(<scene><object name="SDKMain"><SDKMain/></object></scene>)");
        Frames(1);
        m_sdk = SDKMain::Instance();
        ASSERT_NE(m_sdk, nullptr);
        m_ads = dynamic_cast<Sdk::DesktopAdAdapter*>(Engine::PhoneBridge::Adapter(SDKMain::SDK_AD));
        ASSERT_NE(m_ads, nullptr);
    }
    void TearDown() override {
        Engine::Preferences::Main().DeleteAll();
        m_runtime.reset();
        Engine::PhoneBridge::Reset();
        AppFixture::TearDown();
    }
    SDKMain* m_sdk = nullptr;
    Sdk::DesktopAdAdapter* m_ads = nullptr;
};

TEST_F(SDKMainTest, TheGuestIdIsRandomHexKeptUntilRemoved) {
    const std::string id = m_sdk->GetUUID();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_TRUE(std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); })) << id;
    EXPECT_EQ(m_sdk->GetUUID(), id);
    EXPECT_EQ(Engine::Preferences::Main().GetString(SDKMain::UUID_KEY), id);
    m_sdk->RemoveUUID();
    EXPECT_NE(m_sdk->GetUUID(), id) << "a new guest after logging out";
}

TEST_F(SDKMainTest, AnAdvertRewardsOnceAndEveryOtherEndTakesTheOverlayDown) {
    const struct {
        Sdk::DesktopAdAdapter::Outcome m_outcome;
        int m_nRewards;
    } cases[] = {{Sdk::DesktopAdAdapter::Outcome::Finish, 1},
                 {Sdk::DesktopAdAdapter::Outcome::Skip, 0},
                 {Sdk::DesktopAdAdapter::Outcome::FailToLoad, 0}};
    for (const auto& [outcome, rewards] : cases) {
        m_ads->SetOutcome(outcome);
        int granted = 0;
        m_sdk->ShowAd([&granted] { ++granted; });
        EXPECT_TRUE(m_sdk->IsWaiting());
        Frames(3);
        EXPECT_EQ(granted, rewards) << int(outcome);
        EXPECT_FALSE(m_sdk->IsWaiting()) << int(outcome);
        EXPECT_FALSE(m_sdk->IsAdLoadSet()) << "the next preload must not play unasked";
        Engine::PhoneBridge::Send("SDKMain", "OnRewardVerify", R"({"verify": true, "amount": 1, "name": ""})");
        Frames(1);
        EXPECT_EQ(granted, rewards) << "a second reward for the same advert";
    }
    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Finish);
    const int shown = m_ads->ShownCount();
    m_sdk->UpdateUserId(4200000001);
    Frames(2);
    EXPECT_EQ(m_sdk->UserId(), "4200000001");
    EXPECT_TRUE(m_sdk->HasRewardAd());
    EXPECT_EQ(m_ads->ShownCount(), shown) << "a preload is not shown";
}

TEST_F(SDKMainTest, PlatformLoginStoresALocalIdAndLogsNoCredentials) {
    std::string first;
    m_sdk->TesselLogin([&first](std::string id, std::string) { first = std::move(id); });
    EXPECT_TRUE(first.empty()) << "the SDK answers on a later frame";
    Frames(2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Engine::Preferences::Main().GetString(SDKMain::TESSEL_ID_KEY), first);
    DrainLog();
    EXPECT_TRUE(Logged("OnAuthorize platform:Tessel code:200"));
    EXPECT_FALSE(Logged(first)) << "the account id stays out of the log";

    std::string second;
    m_sdk->TesselLogin([&second](std::string id, std::string) { second = std::move(id); });
    EXPECT_EQ(second, first) << "a stored id answers at once";

    bool loggedOut = false;
    m_sdk->TesselLogout([&loggedOut] { loggedOut = true; });
    Frames(2);
    EXPECT_TRUE(loggedOut);
}

TEST_F(SDKMainTest, TheRegistrationIdIsNotLogged) {
    Engine::PhoneBridge::Send("SDKMain", "OnGetRegistrationId", "secret-registration-id");
    Frames(1);
    EXPECT_TRUE(Logged("OnGetRegistrationId"));
    EXPECT_FALSE(Logged("secret-registration-id"));
}

}  // namespace
}  // namespace Korvane::Qev
