/*
 * Exercises SDKMain, the scene component that drives the push, crash, analytics, social and advert
 * SDKs. Its calls go out through PhoneBridge to an adapter per SDK, and answers come back as
 * messages addressed to the scene object by name, which a later frame delivers; tests therefore
 * act, run Frames and then look at callbacks, preferences and the log. Desktop adapters are used
 * by default, and single tests swap in recording or failing ones. Preferences and the bridge are
 * shared state and are cleared around each test.
 */
#include "core/sdk/sdk_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app_fixture.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "resources/data/channel_config.h"

namespace Korvane::Qev {
namespace {

/// Every call of the SDKs, as "sdk.method"; the social SDK says its own platform app is installed.
struct SdkCalls {
    // m_calls and m_args grow together, so the same index in both describes one call.
    std::vector<std::string> m_calls;
    std::vector<nlohmann::json> m_args;
};

class RecordingAdapter : public Engine::PhoneAdapter {
public:
    RecordingAdapter(std::string sdk, SdkCalls& calls) : m_sdk(std::move(sdk)), m_calls(&calls) {}
    std::string Call(std::string_view method, std::string_view jsonArgs) override {
        m_calls->m_calls.push_back(m_sdk + "." + std::string(method));
        // Parsing throws on malformed JSON, so a recorded call also proves that its arguments were
        // well formed.
        m_calls->m_args.push_back(nlohmann::json::parse(jsonArgs));
        // The default covers calls without a platform, which then compare unequal and are answered
        // "false".
        const bool tessel = m_calls->m_args.back().value("platform", std::string()) == "Tessel";
        return method == "isInstalled" && tessel ? "true" : "false";
    }

private:
    std::string m_sdk;
    SdkCalls* m_calls;
};

class SDKMainTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Stored ids would change what the component does, so they are removed before it exists.
        Engine::Preferences::Main().DeleteAll();
        // The adapters have to be in place before the scene is built, because the component starts
        // calling its SDKs in the frames that follow.
        Sdk::InstallDesktopAdapters();
        Build(R"(<scene><object name="SDKMain"><SDKMain/></object></scene>)");
        Frames(1);
        m_sdk = SDKMain::Instance();
        ASSERT_NE(m_sdk, nullptr);
        // The bridge owns the adapter, so m_ads is a borrowed pointer. Tests that install another
        // advert adapter must not use it afterwards.
        m_ads = dynamic_cast<Sdk::DesktopAdAdapter*>(Engine::PhoneBridge::Adapter(SDKMain::SDK_AD));
        ASSERT_NE(m_ads, nullptr);
    }
    void TearDown() override {
        Engine::Preferences::Main().DeleteAll();
        // The scene is taken down before the bridge, so the adapters are still there while the
        // components are destroyed.
        m_runtime.reset();
        Engine::PhoneBridge::Reset();
        AppFixture::TearDown();
    }
    SDKMain* m_sdk = nullptr;
    Sdk::DesktopAdAdapter* m_ads = nullptr;
};

TEST_F(SDKMainTest, TheGuestIdIsRandomHexKeptUntilRemoved) {
    const std::string id = m_sdk->GetUUID();
    // 32 hex digits make 128 bits.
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
    // One component serves all three outcomes in turn, so each round also shows that the previous
    // advert left no state behind.
    for (const auto& [outcome, rewards] : cases) {
        m_ads->SetOutcome(outcome);
        int granted = 0;
        m_sdk->ShowAd([&granted] { ++granted; });
        // The overlay is up as soon as the advert is requested, before the SDK has answered at
        // all.
        EXPECT_TRUE(m_sdk->IsWaiting());
        Frames(3);
        EXPECT_EQ(granted, rewards) << int(outcome);
        EXPECT_FALSE(m_sdk->IsWaiting()) << int(outcome);
        EXPECT_FALSE(m_sdk->IsAdLoadSet()) << "the next preload must not play unasked";
        // Imitates an SDK that reports the reward again. The count must not move, whether the
        // advert was finished (1) or skipped or failed (0). The frame that delivers it runs inside
        // the round, while granted is still alive.
        Engine::PhoneBridge::Send("SDKMain", "OnRewardVerify", R"({"verify": true, "amount": 1, "name": ""})");
        Frames(1);
        EXPECT_EQ(granted, rewards) << "a second reward for the same advert";
    }
    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Finish);
    const int shown = m_ads->ShownCount();
    // A new user id makes the component load an advert in advance. 4200000001 is above the signed
    // 32-bit limit of 2147483647, so the check also shows that the id is not narrowed on its way
    // to text.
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
    // Log records wait in a queue, so they are all brought out before the log is searched for what
    // must not be there.
    DrainLog();
    EXPECT_TRUE(Logged("OnAuthorize platform:Tessel code:200"));
    EXPECT_FALSE(Logged(first)) << "the account id stays out of the log";

    std::string second;
    m_sdk->TesselLogin([&second](std::string id, std::string) { second = std::move(id); });
    // No frame runs between the call and this check: with a stored id the callback is run inside
    // TesselLogin.
    EXPECT_EQ(second, first) << "a stored id answers at once";

    bool loggedOut = false;
    m_sdk->TesselLogout([&loggedOut] { loggedOut = true; });
    Frames(2);
    EXPECT_TRUE(loggedOut);
}

TEST_F(SDKMainTest, TheRegistrationIdIsNotLogged) {
    // Send only queues the message; the component's handler sees it in the next frame.
    Engine::PhoneBridge::Send("SDKMain", "OnGetRegistrationId", "secret-registration-id");
    Frames(1);
    EXPECT_TRUE(Logged("OnGetRegistrationId"));
    EXPECT_FALSE(Logged("secret-registration-id"));
}

TEST_F(SDKMainTest, TheSdksStartOneAFrameWithTheChannelsIds) {
    // A fresh component, so that every call of its start-up is seen.
    Engine::GameObject::Destroy(m_sdk->GetGameObject());
    // Lets the old component go before the recorders are installed, so that none of its calls end
    // up in the list.
    Frames(1);
    SdkCalls calls;
    for (auto sdk :
         {SDKMain::SDK_PUSH, SDKMain::SDK_CRASH, SDKMain::SDK_ANALYTICS, SDKMain::SDK_SOCIAL, SDKMain::SDK_AD})
        Engine::PhoneBridge::SetAdapter(std::string(sdk), std::make_unique<RecordingAdapter>(std::string(sdk), calls));
    // One row per frame, in order. Spreading the start-up keeps each frame to one SDK; the last
    // row is empty to show that nothing is called once the platform check is over.
    const std::vector<std::string> perFrame[] = {
        {"push.init"},
        {"crash.init"},
        {"analytics.start"},
        {"social.init"},
        {"ad.init"},
        // Tessel is installed here, so it alone is asked whether it is supported.
        {"social.isInstalled", "social.isSupport", "social.isInstalled", "social.isInstalled", "social.isInstalled"},
        {}};
    std::vector<nlohmann::json> firstArgs;
    // The object is named differently from the usual "SDKMain", so the receiver checked below must
    // have come from the object's own name.
    Build(R"(<scene><object name="SdkHost"><SDKMain/></object></scene>)");
    for (const auto& expected : perFrame) {
        calls.m_calls.clear();
        calls.m_args.clear();
        Frames(1);
        ASSERT_EQ(calls.m_calls, expected);
        // Only the first call's arguments are kept, so the index equals the frame: 0 push, 1
        // crash, 2 analytics, 3 social, 4 ad. A frame without calls adds a null value to keep the
        // numbering.
        firstArgs.push_back(calls.m_args.empty() ? nlohmann::json() : calls.m_args[0]);
    }
    const auto& channel = Data::Setting::ChannelConfig::Info();
    EXPECT_EQ(firstArgs[0]["receiver"], "SdkHost");
    EXPECT_EQ(firstArgs[1]["appId"], channel.CrashReportId());
    EXPECT_EQ(firstArgs[1]["channel"], channel.Name());
    EXPECT_EQ(firstArgs[1]["quitOnCrash"], false);
    EXPECT_EQ(firstArgs[2]["appKey"], channel.AnalyticsId());
    EXPECT_EQ(firstArgs[3]["platforms"][0]["appId"], channel.TesselId());
    EXPECT_EQ(firstArgs[3]["platforms"][1]["appKey"], channel.ChatAppKey());
    EXPECT_EQ(firstArgs[4]["appId"], channel.AdId());
    EXPECT_TRUE(Logged("PlatformCheck IsInstall Tessel ---True"));
    EXPECT_TRUE(Logged("PlatformCheck IsSupport Tessel ---False"));
    EXPECT_TRUE(Logged("PlatformCheck IsInstall ChatMoments ---False"));
}

TEST_F(SDKMainTest, TheRewardRunsWhateverTheVerifyFlagSays) {
    int granted = 0;
    m_sdk->ShowAd([] {}, [&granted] { ++granted; });
    Frames(1);
    ASSERT_TRUE(m_sdk->HasRewardAd());
    Engine::PhoneBridge::Send("SDKMain", "OnRewardVerify", R"({"verify": false, "amount": 1, "name": "gold"})");
    Frames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(Logged("verify:False amount:1 name:gold"));
}

TEST_F(SDKMainTest, WithoutALoadedVideoShowRewardAdOnlyLogs) {
    m_sdk->ShowRewardAd();
    Frames(1);
    EXPECT_EQ(m_ads->ShownCount(), 0);
    // The message asks for an advert to be loaded first.
    EXPECT_TRUE(Logged("请先加载广告"));
}

TEST_F(SDKMainTest, TheGuestIdPrefersThePushRegistrationId) {
    // Answers only the registration id; other calls get an empty string.
    struct Push : Engine::PhoneAdapter {
        std::string Call(std::string_view method, std::string_view) override {
            return method == "getRegistrationId" ? "reg-7" : "";
        }
    };
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_PUSH), std::make_unique<Push>());
    // The order of preference is a stored id, then the push SDK's id, then a random one. Nothing
    // is stored yet, so "reg-7" wins here, and loses once a value is written below.
    EXPECT_EQ(m_sdk->GetUUID(), "reg-7");
    Engine::Preferences::Main().SetString(SDKMain::UUID_KEY, "stored");
    EXPECT_EQ(m_sdk->GetUUID(), "stored") << "a stored id stays";
}

TEST_F(SDKMainTest, AFailedAuthorisationAnswersEmptyAndIsAskedAgain) {
    SdkCalls calls;
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_SOCIAL),
                                    std::make_unique<RecordingAdapter>("social", calls));
    // A start value that is not empty tells a callback that delivered "" from one that never ran.
    std::string id = "unset";
    m_sdk->TesselLogin([&id](std::string account, std::string) { id = std::move(account); });
    Engine::PhoneBridge::Send("SDKMain", "OnAuthorize",
                              R"({"platform": "Tessel", "code": 2, "data": {"access_token": "tok-secret"}})");
    Frames(1);
    EXPECT_EQ(id, "");
    // The failure leaves the key present but with no usable id, so a key that exists is not enough
    // to skip the SDK: the next login has to ask again.
    EXPECT_TRUE(Engine::Preferences::Main().HasKey(SDKMain::TESSEL_ID_KEY));
    EXPECT_TRUE(Logged("OnAuthorize platform:Tessel code:2"));
    EXPECT_FALSE(Logged("tok-secret")) << "the answer's tokens stay out of the log";
    // Drops the first login's call so that the comparison below sees the second login alone.
    calls.m_calls.clear();
    m_sdk->TesselLogin({});
    EXPECT_EQ(calls.m_calls, std::vector<std::string>{"social.authorize"});
}

TEST_F(SDKMainTest, AShareAnswerIsLoggedWithWhatWasShared) {
    m_sdk->Share(SharePlatform::ChatApp, "look at my fort", "shots/fort.png", "My fort");
    Frames(1);
    // The SDK's answer has an empty error here, so nothing stands between "error:" and "text:".
    // The text, image and title are the ones given to Share.
    EXPECT_TRUE(
        Logged("OnShare platform:ChatApp code:200 error: text:look at my fort image:shots/fort.png title:My fort"));
}

TEST_F(SDKMainTest, AVideoErrorTakesTheOverlayDownAndALateRewardGrantsNothing) {
    // Loads, then fails while it plays.
    struct BrokenAds : Engine::PhoneAdapter {
        std::string Call(std::string_view method, std::string_view) override {
            // Both answers are sent from inside Call but only queued, so the component is not
            // re-entered while it is still making the call.
            if (method == "loadRewardVideo")
                Engine::PhoneBridge::Send("SDKMain", "OnRewardVideoAdLoad", R"({"video": "v"})");
            if (method == "showRewardVideo") Engine::PhoneBridge::Send("SDKMain", "OnVideoError", "{}");
            return {};
        }
    };
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_AD), std::make_unique<BrokenAds>());
    int granted = 0;
    m_sdk->ShowAd([&granted] { ++granted; });
    // Enough frames for the load answer to start the video and for the error to come back from it.
    Frames(2);
    EXPECT_TRUE(Logged("rewardVideoAd error"));
    EXPECT_FALSE(m_sdk->IsWaiting());
    EXPECT_FALSE(m_sdk->IsAdLoadSet());
    // The reward arrives after the error has ended the advert, so its callback must no longer be
    // held.
    Engine::PhoneBridge::Send("SDKMain", "OnRewardVerify", R"({"verify": true, "amount": 1, "name": ""})");
    Frames(1);
    EXPECT_EQ(granted, 0);
}

TEST_F(SDKMainTest, TheDesktopSocialSdkKeepsThePlatformKeysOutOfTheLog) {
    Sdk::DesktopSocialAdapter social;
    // The adapter is called directly, with no bridge or component between, so the expected line is
    // its own output: each platform's name and appId, without the appKey.
    social.Call("init", R"({"appKey": "a1", "platforms": [{"platform": "Tessel", "appId": "t1", "appKey": "key-one"},
        {"platform": "ChatApp", "appId": "c1", "appKey": "key-two"}]})");
    EXPECT_TRUE(Logged("PhoneBridge social.init Tessel:t1 ChatApp:c1"));
    EXPECT_FALSE(Logged("key-one"));
    EXPECT_FALSE(Logged("key-two"));
}

}  // namespace
}  // namespace Korvane::Qev
