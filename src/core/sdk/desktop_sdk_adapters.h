// What answers for the phone's SDKs on the desktop, behind the engine's phone bridge. Nothing leaves the
// machine: the advert is a short labelled placeholder that is finished (granting its reward) or skipped,
// platform login gives a local identity, and the push, crash-report and analytics SDKs only write to the log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/phone_bridge.h"

namespace Korvane::Qev::Sdk {

/// Rewarded adverts. A loaded advert is a placeholder with a label; showing it logs the label and, by
/// default, plays it to the end: shown, complete, reward verified, closed. Skipping closes it unrewarded.
class DesktopAdAdapter : public Engine::PhoneAdapter {
public:
    enum class Outcome : std::uint8_t { Finish, Skip, FailToLoad };

    std::string Call(std::string_view method, std::string_view jsonArgs) override;
    void SetOutcome(Outcome outcome) { m_outcome = outcome; }
    std::int32_t ShownCount() const { return m_nShown; }

    static constexpr std::int32_t LOAD_ERROR_CODE = 20001;

private:
    Outcome m_outcome = Outcome::Finish;
    std::int32_t m_nLoaded = 0;
    std::int32_t m_nShown = 0;
};

/// Social login and share. Login answers with an id of this machine's own; no platform app is installed.
class DesktopSocialAdapter : public Engine::PhoneAdapter {
public:
    std::string Call(std::string_view method, std::string_view jsonArgs) override;
    static constexpr std::int32_t OK_CODE = 200;
};

/// Push: no registration id on the desktop; every call is logged.
class DesktopPushAdapter : public Engine::LogPhoneAdapter {
public:
    DesktopPushAdapter() : LogPhoneAdapter("push") {}
};

/// Installs the desktop adapters for every SDK the game calls.
void InstallDesktopAdapters();

}  // namespace Korvane::Qev::Sdk
