/*
 * Connects the game to the phone SDKs: requests leave through CallSdk as an SDK name, a method and
 * JSON text, and events come back through OnMessage as a name and JSON text. Login, logout and
 * share answers find their request in maps keyed by platform name. Advert answers go to listener
 * objects that change rewardAd, AdLoad and AdComplete on their owner. A rewarded advert runs from
 * ShowAd through LoadAd, the loaded answer and ShowRewardAd to the reward answer and the close.
 * AdFailed is the shared exit when no reward comes.
 */
#include "core/sdk/sdk_main.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>

#include "core/common/date_convert.h"
#include "core/common/overlay_bridge.h"
#include "engine/platform/log.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "resources/data/channel_config.h"

namespace Korvane::Qev {
using nlohmann::json;

namespace {
constexpr std::string_view TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
constexpr std::string_view APP_DISPLAY_NAME = "Qev";
constexpr int AD_IMAGE_WIDTH = 1920;
constexpr int AD_IMAGE_HEIGHT = 1080;
constexpr int AD_REWARD_AMOUNT = 1;
constexpr std::size_t GUEST_ID_BYTES = 16;

const Data::Setting::ChannelInfo& Channel() { return Data::Setting::ChannelConfig::Info(); }

/// The parsed answer, or an empty object when the text is not a JSON object.
json ParseAnswer(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

// Builds 32 hex digits from 16 draws, keeping the low 8 bits of each and writing the high half
// first: a byte of 0x3F adds "3f".
std::string RandomGuestId() {
    std::random_device source;
    std::string id;
    constexpr char DIGITS[] = "0123456789abcdef";
    for (std::size_t i = 0; i < GUEST_ID_BYTES; ++i) {
        const auto byte = static_cast<unsigned>(source()) & 0xFFu;
        id += DIGITS[byte >> 4];
        id += DIGITS[byte & 0xFu];
    }
    return id;
}
}  // namespace

// These names are keys as well as labels: they go out in requests, come back in answers and index
// the pending maps. An adapter must echo them unchanged or the answer finds no waiting entry.
// "Unknown" is reached only by a value outside the enum.
std::string_view SharePlatformName(SharePlatform platform) {
    switch (platform) {
        case SharePlatform::Tessel:
            return "Tessel";
        case SharePlatform::ChatApp:
            return "ChatApp";
        case SharePlatform::ChatMoments:
            return "ChatMoments";
        case SharePlatform::TesselSpace:
            return "TesselSpace";
    }
    return "Unknown";
}

void SDKMain::Start() {
    s_Instance = Engine::Ref<SDKMain>(this);
    // The SDKs answer for the whole run: adverts are asked for in every dungeon, long after the first scene.
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    StartTask(Init(), "SDKMain.Init");
}

// Spreads the SDK start-ups over frames, one SDK in each: push, crash report, analytics, social,
// then adverts. The platform checks come last because they question the social SDK, which must
// have had its init by then.
Engine::Task<> SDKMain::Init() {
    co_await Engine::NextFrame{};
    CallSdk(SDK_PUSH, "init", json{{"receiver", GetGameObject().Name()}}.dump());
    co_await Engine::NextFrame{};
    CallSdk(SDK_CRASH, "init",
            json{{"debug", false},
                 {"channel", Channel().Name()},
                 {"version", nullptr},
                 {"user", nullptr},
                 {"delay", 0},
                 {"reportFrom", "Error"},
                 {"quitOnCrash", false},
                 {"logHook", false},
                 {"appId", Channel().CrashReportId()},
                 {"uncaughtExceptions", true}}
                .dump());
    co_await Engine::NextFrame{};
    CallSdk(SDK_ANALYTICS, "start",
            json{{"appKey", Channel().AnalyticsId()}, {"channel", Channel().Name()}, {"logEnabled", true}}.dump());
    co_await Engine::NextFrame{};
    // The brace depth matters. A list made up only of string-and-value pairs becomes a JSON
    // object, while "platforms" holds two such objects and so becomes an array, the shape
    // DesktopSocialAdapter loops over.
    CallSdk(SDK_SOCIAL, "init",
            json{{"appKey", Channel().AnalyticsId()},
                 {"platforms",
                  {{{"platform", SharePlatformName(SharePlatform::Tessel)},
                    {"appId", Channel().TesselId()},
                    {"appKey", Channel().TesselKey()}},
                   {{"platform", SharePlatformName(SharePlatform::ChatApp)},
                    {"appId", Channel().ChatAppId()},
                    {"appKey", Channel().ChatAppKey()}}}}}
                .dump());
    co_await Engine::NextFrame{};
    CallSdk(SDK_AD, "init", json{{"appId", Channel().AdId()}, {"appName", APP_DISPLAY_NAME}}.dump());
    co_await Engine::NextFrame{};
    // The results are dropped here; the calls are made for the log lines PlatformCheck writes.
    for (auto platform :
         {SharePlatform::Tessel, SharePlatform::TesselSpace, SharePlatform::ChatApp, SharePlatform::ChatMoments})
        PlatformCheck(platform);
}

// Returns only what the SDK answers on the spot, such as a registration id or "true". Results that
// take time arrive later through OnMessage.
std::string SDKMain::CallSdk(std::string_view sdk, std::string_view method, const std::string& jsonArgs) {
    return Engine::PhoneBridge::Call(sdk, method, jsonArgs);
}

void SDKMain::AddMsg(std::string_view text) {
    Engine::Log::Infof("[{}] {}", Common::DateConvert::DatePattern(Common::DateConvert::Now(), TIME_FORMAT), text);
}

// Takes the stored id first, then the push registration id, then a random one, and stores
// whichever it used. Later calls therefore return the same id until RemoveUUID deletes it, after
// which the choice starts over.
std::string SDKMain::GetUUID() {
    auto& prefs = Engine::Preferences::Main();
    std::string uuid = prefs.GetString(UUID_KEY);
    if (uuid.empty()) uuid = CallSdk(SDK_PUSH, "getRegistrationId", "{}");
    // A guessable id would let one device log in as another, so the fallback comes from the system's source.
    if (uuid.empty()) uuid = RandomGuestId();
    prefs.SetString(UUID_KEY, uuid);
    return uuid;
}

void SDKMain::RemoveUUID() { Engine::Preferences::Main().DeleteKey(UUID_KEY); }

// With a stored id the callback runs before this returns, and the SDK is not asked. Otherwise it
// runs when the OnAuthorize answer arrives.
void SDKMain::TesselLogin(LoginCallback callback) {
    const std::string stored = Engine::Preferences::Main().GetString(TESSEL_ID_KEY);
    if (!stored.empty()) {
        if (callback) callback(stored, "");
        return;
    }
    Login(SharePlatform::Tessel, [callback = std::move(callback)](std::string id, std::string extra) {
        // Stored before id is moved into the callback. An empty id from an unsuccessful login is
        // stored too, but it reads as no id, so the next TesselLogin asks the SDK again.
        Engine::Preferences::Main().SetString(TESSEL_ID_KEY, id);
        if (callback) callback(std::move(id), std::move(extra));
    });
}

void SDKMain::TesselLogout(Action callback) { Logout(SharePlatform::Tessel, std::move(callback)); }

void SDKMain::Login(SharePlatform platform, LoginCallback callback) {
    const std::string name(SharePlatformName(platform));
    // Recorded before the call goes out, because an adapter may answer from inside it. A second
    // login for the same platform replaces the first, whose callback is then never run.
    m_pendingLogins.insert_or_assign(name, std::move(callback));
    CallSdk(SDK_SOCIAL, "authorize", json{{"platform", name}, {"receiver", GetGameObject().Name()}}.dump());
}

void SDKMain::Logout(SharePlatform platform, Action callback) {
    const std::string name(SharePlatformName(platform));
    m_pendingLogouts.insert_or_assign(name, std::move(callback));
    CallSdk(SDK_SOCIAL, "deleteAuthorization", json{{"platform", name}, {"receiver", GetGameObject().Name()}}.dump());
}

// The load request carries strUserId, so a new role needs a new load. If no ShowAd is waiting,
// AdLoad is unset and the loaded video is simply kept in rewardAd.
void SDKMain::UpdateUserId(std::int64_t roleId) {
    strUserId = std::to_string(roleId);
    LoadAd();
}

// m_bWaiting remembers that the panel was raised here, so AdFailed lowers it only in that case.
void SDKMain::SetWaiting(bool waiting) {
    m_bWaiting = waiting;
    Common::OverlayBridge::SetWaitPanelActive(waiting);
}

void SDKMain::AnalyticsEvent(std::string_view eventId) {
    CallSdk(SDK_ANALYTICS, "event", json{{"id", eventId}}.dump());
}

// Keeps the wait panel up until the advert ends. The callback runs only by way of AdComplete; a
// failed or skipped advert lowers the panel through AdFailed and leaves the callback unrun.
void SDKMain::ShowAd(Action callback) {
    AddMsg("播放广告");
    SetWaiting(true);
    ShowAd([this] { ShowRewardAd(); },
           [this, callback = std::move(callback)] {
               SetWaiting(false);
               if (callback) callback();
           });
}

// Starts a fresh advert. The old video is forgotten first, so ShowRewardAd cannot replay it, and
// both actions are in place before LoadAd because the loaded answer may come from inside that
// call.
void SDKMain::ShowAd(Action actLoad, Action actComplete) {
    rewardAd.reset();
    CallSdk(SDK_ANALYTICS, "event", json{{"id", "ad_show"}}.dump());
    AdLoad = std::move(actLoad);
    // OnRewardVerify runs a copy of AdComplete, and copying the lambda copies its captures.
    // Sharing the action through a pointer lets the copies agree on whether it has run, so it runs
    // at most once for this advert.
    auto pending = std::make_shared<Action>(std::move(actComplete));
    AdComplete = [this, pending] {
        if (*pending) {
            // Moved out and emptied before it runs: a second reward answer, even one arriving
            // during run(), finds nothing left to call.
            const Action run = std::move(*pending);
            *pending = nullptr;
            run();
        }
        AdLoad = nullptr;
    };
    LoadAd();
}

// Reached on a load error, a playback error and a close without reward. Calling it again does no
// harm, as both actions are already empty and the panel is already down.
void SDKMain::AdFailed() {
    // The advert is over: a late reward answer for it must not reach the caller either.
    AdLoad = nullptr;
    AdComplete = nullptr;
    if (m_bWaiting) SetWaiting(false);
}

// The loader is created once, on the first load, while every load gets its own listener. The
// listener is in place before the request, since OnMessage drops load events when there is none.
void SDKMain::LoadAd() {
    if (!m_bLoaderCreated) {
        CallSdk(SDK_AD, "createLoader", "{}");
        m_bLoaderCreated = true;
    }
    m_loadListener = std::make_unique<RewardVideoAdListener>(*this);
    CallSdk(SDK_AD, "loadRewardVideo",
            json{{"codeId", Channel().AdAreaId()},
                 {"supportDeepLink", true},
                 {"imageWidth", AD_IMAGE_WIDTH},
                 {"imageHeight", AD_IMAGE_HEIGHT},
                 {"rewardName", ""},
                 {"rewardAmount", AD_REWARD_AMOUNT},
                 {"userId", strUserId},
                 {"mediaExtra", "media_extra"},
                 {"orientation", "horizontal"},
                 {"receiver", GetGameObject().Name()}}
                .dump());
}

// Needs the video name that the load answer put in rewardAd. On the ShowAd path it is called from
// that very answer, so the name has just been set.
void SDKMain::ShowRewardAd() {
    if (!rewardAd) {
        AddMsg("请先加载广告");
        return;
    }
    CallSdk(SDK_AD, "showRewardVideo", json{{"video", *rewardAd}, {"receiver", GetGameObject().Name()}}.dump());
}

void SDKMain::Share(SharePlatform platform, std::string_view text, std::string_view imagePath, std::string_view title) {
    const std::string name(SharePlatformName(platform));
    // Keeps the inputs as text so that the OnShare log line can show them beside the outcome. They
    // are used for nothing else, and a second share to the same platform overwrites them.
    m_pendingShares.insert_or_assign(name, fmt::format("text:{} image:{} title:{} url:", text, imagePath, title));
    CallSdk(SDK_SOCIAL, "share",
            json{{"platform", name},
                 {"text", text},
                 {"image", imagePath},
                 {"title", title},
                 {"url", ""},
                 {"receiver", GetGameObject().Name()}}
                .dump());
}

void SDKMain::NotifyLocal(std::string_view title, std::string_view content) {
    CallSdk(SDK_PUSH, "addLocalNotification",
            json{{"builderId", 0},
                 {"content", content},
                 {"title", title},
                 {"notificationId", 0},
                 {"time", 0},
                 {"extras", json::object()}}
                .dump());
}

// Only the exact text "true" counts as yes; an empty answer means no. Support is asked about only
// for an installed platform.
bool SDKMain::PlatformCheck(SharePlatform platform) {
    const std::string name(SharePlatformName(platform));
    const bool installed = CallSdk(SDK_SOCIAL, "isInstalled", json{{"platform", name}}.dump()) == "true";
    AddMsg(fmt::format("PlatformCheck IsInstall {} ---{}", name, installed ? "True" : "False"));
    if (!installed) return false;
    const bool supported = CallSdk(SDK_SOCIAL, "isSupport", json{{"platform", name}}.dump()) == "true";
    AddMsg(fmt::format("PlatformCheck IsSupport {} ---{}", name, supported ? "True" : "False"));
    return supported;
}

// Entry point for the SDK events. Text that is not a JSON object is read as an empty one, and the
// two helpers give "" or 0 for a key that is absent or of another type, so each branch can read
// its fields without checking. Advert and download events need their listener to exist; without
// it, or with an unknown name, the event is dropped.
void SDKMain::OnMessage(std::string_view name, std::string_view text) {
    const json answer = ParseAnswer(text);
    const auto text_of = [&answer](const char* key) {
        const auto it = answer.find(key);
        return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto int_of = [&answer](const char* key) {
        const auto it = answer.find(key);
        return it != answer.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
    };
    // Push callbacks: the event's name and its text, except the registration id, a guest's only credential.
    if (name == "OnReceiveMessage" || name == "OnReceiveNotification" || name == "OnOpenNotification") {
        AddMsg(fmt::format("{} {}", name, text));
    } else if (name == "OnGetRegistrationId") {
        AddMsg(name);
    } else if (name == "OnAuthorize") {
        const std::string platform = text_of("platform");
        // The answer carries the account's tokens: only the event, platform and code go to the log.
        AddMsg(fmt::format("OnAuthorize platform:{} code:{}", platform, int_of("code")));
        // Stays empty when the answer has no data.openid text. The callback still runs, and an
        // empty id is its only sign that login failed, because the code goes no further than the
        // log.
        std::string openId;
        if (const auto data = answer.find("data"); data != answer.end() && data->is_object())
            if (const auto id = data->find("openid"); id != data->end() && id->is_string()) openId = *id;
        const auto it = m_pendingLogins.find(platform);
        if (it == m_pendingLogins.end()) return;
        // Taken out and erased before it is called, so a callback that starts another login for
        // this platform adds a fresh entry that is not erased afterwards. The logout branch
        // follows the same order.
        const LoginCallback callback = std::move(it->second);
        m_pendingLogins.erase(it);
        if (callback) callback(openId, "");
    } else if (name == "OnDeleteAuthorization") {
        const auto it = m_pendingLogouts.find(text_of("platform"));
        if (it == m_pendingLogouts.end()) return;
        const Action callback = std::move(it->second);
        m_pendingLogouts.erase(it);
        if (callback) callback();
    } else if (name == "OnShare") {
        const std::string platform = text_of("platform");
        std::string inputs;
        // An answer with no recorded share is still logged, with its inputs left blank.
        if (const auto it = m_pendingShares.find(platform); it != m_pendingShares.end()) {
            inputs = std::move(it->second);
            m_pendingShares.erase(it);
        }
        AddMsg(
            fmt::format("OnShare platform:{} code:{} error:{} {}", platform, int_of("code"), text_of("error"), inputs));
    } else if (m_loadListener && name == "OnAdLoadError") {
        m_loadListener->OnError(int_of("code"), text_of("message"));
    } else if (m_loadListener && name == "OnRewardVideoAdLoad") {
        m_loadListener->OnRewardVideoAdLoad(text_of("video"));
    } else if (m_loadListener && name == "OnRewardVideoCached") {
        m_loadListener->OnRewardVideoCached();
    } else if (m_playListener && name == "OnAdShow") {
        m_playListener->OnAdShow();
    } else if (m_playListener && name == "OnAdVideoBarClick") {
        m_playListener->OnAdVideoBarClick();
    } else if (m_playListener && name == "OnAdClose") {
        m_playListener->OnAdClose();
    } else if (m_playListener && name == "OnVideoComplete") {
        m_playListener->OnVideoComplete();
    } else if (m_playListener && name == "OnVideoError") {
        m_playListener->OnVideoError();
    } else if (m_playListener && name == "OnRewardVerify") {
        const auto verify = answer.find("verify");
        m_playListener->OnRewardVerify(verify != answer.end() && verify->is_boolean() && verify->get<bool>(),
                                       int_of("amount"), text_of("name"));
    } else if (m_downloadListener && name == "OnIdle") {
        m_downloadListener->OnIdle();
    } else if (m_downloadListener && name == "OnDownloadActive") {
        m_downloadListener->OnDownloadActive();
    } else if (m_downloadListener && name == "OnDownloadPaused") {
        m_downloadListener->OnDownloadPaused();
    } else if (m_downloadListener && name == "OnDownloadFailed") {
        m_downloadListener->OnDownloadFailed();
    } else if (m_downloadListener && name == "OnDownloadFinished") {
        m_downloadListener->OnDownloadFinished();
    } else if (m_downloadListener && name == "OnInstalled") {
        m_downloadListener->OnInstalled();
    }
}

// Forgets the video as well as the waiting actions, so a later ShowRewardAd logs that nothing is
// loaded instead of showing an old advert.
void RewardVideoAdListener::OnError(std::int32_t code, std::string_view message) {
    SDKMain::AddMsg(fmt::format("rewardVideoAd load error {} {}", code, message));
    m_owner->rewardAd.reset();
    m_owner->AdFailed();
}

// The playback and download listeners are made here, before the load action, because that action
// may show the advert at once and OnMessage drops playback events that have no listener. When
// AdLoad is unset, the video just waits in rewardAd.
void RewardVideoAdListener::OnRewardVideoAdLoad(std::string video) {
    SDKMain::AddMsg("rewardVideoAd loaded");
    m_owner->rewardAd = std::move(video);
    m_owner->m_playListener = std::make_unique<RewardAdInteractionListener>(*m_owner);
    m_owner->m_downloadListener = std::make_unique<AppDownloadListener>(*m_owner);
    if (m_owner->AdLoad) {
        // Runs a copy, because the reward or a failure may clear AdLoad while the action is still
        // running, which would destroy the function being executed.
        const SDKMain::Action load = m_owner->AdLoad;
        load();
    }
}

void RewardVideoAdListener::OnRewardVideoCached() { SDKMain::AddMsg("rewardVideoAd video cached"); }

void RewardAdInteractionListener::OnAdShow() { SDKMain::AddMsg("rewardVideoAd show"); }
void RewardAdInteractionListener::OnAdVideoBarClick() { SDKMain::AddMsg("rewardVideoAd bar click"); }

// Depends on the reward answer coming before the close. Rewarded: AdComplete has cleared AdLoad,
// so there is nothing to do. Skipped: AdLoad is still set, so AdFailed drops the callback and
// lowers the panel.
void RewardAdInteractionListener::OnAdClose() {
    SDKMain::AddMsg("rewardVideoAd close");
    // A reward clears the load action; one still set means the advert closed without one.
    if (m_owner->AdLoad) m_owner->AdFailed();
}

void RewardAdInteractionListener::OnVideoComplete() { SDKMain::AddMsg("rewardVideoAd complete"); }

// Ends the advert at once. A close that follows finds AdLoad empty and only logs.
void RewardAdInteractionListener::OnVideoError() {
    SDKMain::AddMsg("rewardVideoAd error");
    m_owner->AdFailed();
}

// The amount and name are only logged; what the player gains is up to the action given to ShowAd.
void RewardAdInteractionListener::OnRewardVerify(bool verify, std::int32_t amount, std::string_view name) {
    SDKMain::AddMsg(fmt::format("verify:{} amount:{} name:{}", verify ? "True" : "False", amount, name));
    if (m_owner->AdComplete) {
        // Copied for the same reason as the load action: AdComplete may be replaced while it runs.
        const SDKMain::Action complete = m_owner->AdComplete;
        complete();
    }
    m_owner->CallSdk(SDKMain::SDK_ANALYTICS, "event", json{{"id", "ad_complete"}}.dump());
}

// The download handlers from here on only write a log line; they leave the owner's advert state
// alone.
void AppDownloadListener::OnDownloadActive() { SDKMain::AddMsg("下载中，点击下载区域暂停"); }
void AppDownloadListener::OnDownloadPaused() { SDKMain::AddMsg("下载暂停，点击下载区域继续"); }
void AppDownloadListener::OnDownloadFailed() { SDKMain::AddMsg("下载失败，点击下载区域重新下载"); }
void AppDownloadListener::OnDownloadFinished() { SDKMain::AddMsg("下载完成，点击下载区域重新下载"); }
void AppDownloadListener::OnInstalled() { SDKMain::AddMsg("安装完成，点击下载区域打开"); }

QEV_REGISTER_COMPONENT(SDKMain)

}  // namespace Korvane::Qev
