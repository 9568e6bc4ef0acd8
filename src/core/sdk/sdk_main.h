// The one component that talks to the phone's SDK packages (push, crash reports, analytics, social login and
// share, rewarded adverts) through the engine's phone bridge. It starts them one a frame from its first frame,
// offers the guest device id and the platform login to the login window, shows rewarded adverts, and takes the
// SDKs' answers as named messages on its object. It lives on a persistent object of the first scene.
// Main thread: the bridge delivers every answer there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component_type.h"

namespace Korvane::Qev {

/// The social SDK's targets.
enum class SharePlatform : std::uint8_t { Tessel = 0, ChatApp = 1, ChatMoments = 2, TesselSpace = 3 };
std::string_view SharePlatformName(SharePlatform platform);

class SDKMain;

/// Answers of the advert loader.
class RewardVideoAdListener {
public:
    explicit RewardVideoAdListener(SDKMain& owner) : m_owner(&owner) {}
    void OnError(std::int32_t code, std::string_view message);
    void OnRewardVideoAdLoad(std::string video);
    void OnRewardVideoCached();

private:
    SDKMain* m_owner;
};

/// Answers while a loaded advert plays.
class RewardAdInteractionListener {
public:
    explicit RewardAdInteractionListener(SDKMain& owner) : m_owner(&owner) {}
    void OnAdShow();
    void OnAdVideoBarClick();
    void OnAdClose();
    void OnVideoComplete();
    void OnVideoError();
    void OnRewardVerify(bool verify, std::int32_t amount, std::string_view name);

private:
    SDKMain* m_owner;
};

/// Answers about an app download that an advert offers.
class AppDownloadListener {
public:
    explicit AppDownloadListener(SDKMain& owner) : m_owner(&owner) {}
    void OnIdle() {}
    void OnDownloadActive();
    void OnDownloadPaused();
    void OnDownloadFailed();
    void OnDownloadFinished();
    void OnInstalled();

private:
    SDKMain* m_owner;
};

class SDKMain : public Engine::Component {
public:
    using Action = std::function<void()>;
    using LoginCallback = std::function<void(std::string accountId, std::string extra)>;

    static void DescribeFields(Engine::FieldList<SDKMain>&) {}
    /// Set on the component's first frame, never cleared while it lives.
    static SDKMain* Instance() { return s_Instance.Get(); }

    static constexpr std::string_view UUID_KEY = "game_local_uuid";
    static constexpr std::string_view TESSEL_ID_KEY = "user_tessel_id";
    /// Bridge names of the SDKs.
    static constexpr std::string_view SDK_PUSH = "push";
    static constexpr std::string_view SDK_CRASH = "crash";
    static constexpr std::string_view SDK_ANALYTICS = "analytics";
    static constexpr std::string_view SDK_SOCIAL = "social";
    static constexpr std::string_view SDK_AD = "ad";

    /// The guest device id: the stored one, else the push registration id, else 32 random lower-case
    /// hexadecimal characters. Stored, so it stays the same until RemoveUUID.
    std::string GetUUID();
    void RemoveUUID();
    void TesselLogin(LoginCallback callback);
    void TesselLogout(Action callback);
    void Login(SharePlatform platform, LoginCallback callback);
    void Logout(SharePlatform platform, Action callback);
    void UpdateUserId(std::int64_t roleId);
    /// Records an analytics event by its id (an empty id is sent as it is).
    void AnalyticsEvent(std::string_view eventId);
    /// Shows a rewarded video and calls callback once when the reward is granted. A load error, a video
    /// error or a close without reward takes the waiting overlay down and calls nothing.
    void ShowAd(Action callback);
    void ShowAd(Action actLoad, Action actComplete);
    void LoadAd();
    void ShowRewardAd();
    void Share(SharePlatform platform, std::string_view text, std::string_view imagePath, std::string_view title);
    void NotifyLocal(std::string_view title, std::string_view content);
    bool PlatformCheck(SharePlatform platform);
    /// Writes "[yyyy-MM-dd HH:mm:ss] " + text to the engine's log.
    static void AddMsg(std::string_view text);

    const std::string& UserId() const { return strUserId; }
    bool HasRewardAd() const { return rewardAd.has_value(); }
    bool IsAdLoadSet() const { return static_cast<bool>(AdLoad); }
    /// The overlay's state as this component last asked for it.
    bool IsWaiting() const { return m_bWaiting; }

protected:
    void Start() override;
    void OnMessage(std::string_view name, std::string_view text) override;

private:
    friend class RewardVideoAdListener;
    friend class RewardAdInteractionListener;
    friend class AppDownloadListener;

    Engine::Task<> Init();
    void SetWaiting(bool waiting);
    /// An advert that ended without a reward: the overlay goes and the load action is dropped.
    void AdFailed();
    std::string CallSdk(std::string_view sdk, std::string_view method, const std::string& jsonArgs);

    inline static Engine::Ref<SDKMain> s_Instance;

    bool m_bLoaderCreated = false;
    std::optional<std::string> rewardAd;
    Action AdLoad;
    Action AdComplete;
    std::string strUserId;
    bool m_bWaiting = false;
    std::unique_ptr<RewardVideoAdListener> m_loadListener;
    std::unique_ptr<RewardAdInteractionListener> m_playListener;
    std::unique_ptr<AppDownloadListener> m_downloadListener;
    std::map<std::string, LoginCallback, std::less<>> m_pendingLogins;  // by platform name
    std::map<std::string, Action, std::less<>> m_pendingLogouts;
    /// The inputs of each platform's share in flight, logged with its answer.
    std::map<std::string, std::string, std::less<>> m_pendingShares;
};

}  // namespace Korvane::Qev
