/*
 * Plays the part of the phone SDKs by sending, from inside Call, the event messages that
 * SDKMain::OnMessage understands. Each message goes to the receiver named in the call's JSON
 * arguments. The return value carries text only for the installed and supported questions; other
 * answers travel as messages. Methods an adapter does not know are just logged.
 */
#include "core/sdk/desktop_sdk_adapters.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "core/sdk/sdk_main.h"
#include "engine/platform/device_info.h"
#include "engine/platform/log.h"

namespace Korvane::Qev::Sdk {
using nlohmann::json;

namespace {
// Parsing runs with exceptions off, so malformed text gives a discarded value, which is not an
// object. Text such as "[1]" also ends up as an empty object, and the callers' value() lookups
// then use their defaults.
json Args(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

std::string Receiver(const json& args) { return args.value("receiver", std::string(SDKMain::SDK_AD)); }
}  // namespace

std::string DesktopAdAdapter::Call(std::string_view method, std::string_view jsonArgs) {
    const json args = Args(jsonArgs);
    if (method == "loadRewardVideo") {
        const std::string receiver = Receiver(args);
        // A failed load sends the error alone and leaves m_nLoaded as it was, so the next
        // successful load takes the next free number.
        if (m_outcome == Outcome::FailToLoad) {
            Engine::PhoneBridge::Send(receiver, "OnAdLoadError",
                                      json{{"code", LOAD_ERROR_CODE}, {"message", "no advert on this machine"}}.dump());
            return {};
        }
        // The first load answers "placeholder-1", the second "placeholder-2". The caller hands
        // this name back in showRewardVideo.
        const std::string video = "placeholder-" + std::to_string(++m_nLoaded);
        Engine::PhoneBridge::Send(receiver, "OnRewardVideoAdLoad", json{{"video", video}}.dump());
        Engine::PhoneBridge::Send(receiver, "OnRewardVideoCached", "{}");
    } else if (method == "showRewardVideo") {
        const std::string receiver = Receiver(args);
        ++m_nShown;
        Engine::Log::Infof("Advert placeholder '{}' ({})", args.value("video", std::string()),
                           m_outcome == Outcome::Skip ? "skipped" : "finished");
        Engine::PhoneBridge::Send(receiver, "OnAdShow", "{}");
        // The reward must go out before OnAdClose: on close, SDKMain treats an advert whose load
        // action is still set as unrewarded. A skipped advert sends only show and close, which
        // takes exactly that path.
        if (m_outcome != Outcome::Skip) {
            Engine::PhoneBridge::Send(receiver, "OnVideoComplete", "{}");
            Engine::PhoneBridge::Send(receiver, "OnRewardVerify",
                                      json{{"verify", true}, {"amount", 1}, {"name", ""}}.dump());
        }
        Engine::PhoneBridge::Send(receiver, "OnAdClose", "{}");
    } else {
        Engine::Log::Infof("PhoneBridge ad.{} {}", method, jsonArgs);
    }
    return {};
}

std::string DesktopSocialAdapter::Call(std::string_view method, std::string_view jsonArgs) {
    const json args = Args(jsonArgs);
    const std::string platform = args.value("platform", std::string());
    const std::string receiver = args.value("receiver", std::string());
    if (method == "authorize") {
        // The id sits under data.openid, where SDKMain looks for it, and the platform name is
        // echoed because SDKMain finds the waiting callback by it.
        const std::string id = "local-" + Engine::DeviceInfo::UniqueId();
        Engine::PhoneBridge::Send(receiver, "OnAuthorize",
                                  json{{"platform", platform}, {"code", OK_CODE}, {"data", {{"openid", id}}}}.dump());
    } else if (method == "deleteAuthorization") {
        Engine::PhoneBridge::Send(receiver, "OnDeleteAuthorization", json{{"platform", platform}}.dump());
    } else if (method == "share") {
        Engine::PhoneBridge::Send(receiver, "OnShare", json{{"platform", platform}, {"code", OK_CODE}}.dump());
    } else if (method == "isInstalled" || method == "isSupport") {
        // The bridge returns text, not a bool. SDKMain::PlatformCheck compares it with "true" and
        // so stops after its first question.
        return "false";
    } else if (method == "init") {
        // The platforms' keys are secrets: only their names and ids reach the log.
        std::string platforms;
        for (const auto& entry : args.value("platforms", json::array()))
            if (entry.is_object())
                platforms += " " + entry.value("platform", std::string()) + ":" + entry.value("appId", std::string());
        Engine::Log::Infof("PhoneBridge social.init{}", platforms);
    } else {
        Engine::Log::Infof("PhoneBridge social.{} {}", method, jsonArgs);
    }
    return {};
}

// Has to run before SDKMain makes its first calls if these adapters are to answer them. The bridge
// takes ownership of each one.
void InstallDesktopAdapters() {
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_AD), std::make_unique<DesktopAdAdapter>());
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_SOCIAL), std::make_unique<DesktopSocialAdapter>());
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_PUSH), std::make_unique<DesktopPushAdapter>());
}

}  // namespace Korvane::Qev::Sdk
