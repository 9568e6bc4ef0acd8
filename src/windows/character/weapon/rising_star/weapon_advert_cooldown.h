// The hour-long wait between two advert-paid upgrades of one kind (a rising star, a reform), shared by the panels
// that offer one. The last use is kept per role in the preference store as server seconds in decimal, so the wait
// survives closing the window and restarting the game. A panel owns one cooldown, loads it at every showing and
// again whenever its tab comes back (the wait goes on while other tabs are up), and ticks it each frame it is
// active.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvane::Engine

namespace Korvane::Qev::View::Weapon {

class WeaponAdvertCooldown {
public:
    /// Seconds between two advert uses.
    static constexpr std::int64_t CD_TIME = 3600;
    /// Minutes and seconds left, no leading zeros.
    static constexpr std::string_view COUNTDOWN_FORMAT = "{0}:{1}后可用";

    /// keyPrefix is followed by the role id to make the preference key ("ad_risingstar", "ad_reform").
    explicit WeaponAdvertCooldown(std::string_view keyPrefix) : m_strKeyPrefix(keyPrefix) {}

    /// The key of the main player's role.
    std::string Key() const;
    /// Reads the last use of the main player's role (0 when missing or not a number) and works out the wait.
    void Load();
    /// The wait from the last use and the server clock now; never negative.
    void Recompute();
    /// Notes an advert watched now: stored (and saved) under the key, the wait starts again.
    void MarkUsed();
    /// One frame: the wait shrinks by the frame's seconds and stops at 0.
    void Tick(float deltaSeconds);

    bool Ready() const { return m_AdCdTick <= 0; }
    /// Server seconds of the last use; 0 for never.
    std::int64_t AdCdTime() const { return m_AdCdTime; }
    /// Seconds left.
    float AdCdTick() const { return m_AdCdTick; }
    /// The countdown text for the seconds left (the fraction cut).
    std::string CountdownText() const;
    static std::string CountdownText(float secondsLeft);

    /// Shows the state on a panel: while waiting the button is off, the countdown shown and the tip hidden; once
    /// ready the button is on exactly when readyEnabled, the countdown hidden and the tip shown. Any may be null.
    void Apply(Engine::Button* button, bool readyEnabled, Engine::Text* countdown, Engine::GameObject* readyTip) const;

private:
    std::string m_strKeyPrefix;
    std::int64_t m_AdCdTime = 0;
    float m_AdCdTick = 0;
};

}  // namespace Korvane::Qev::View::Weapon
