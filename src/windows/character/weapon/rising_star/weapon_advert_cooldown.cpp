/*
 * Holds the wait in two forms: the server second of the last use, which is stored, and a float of
 * seconds left derived from it. Load and MarkUsed both end in Recompute, which measures against
 * the server clock; between such calls Tick only counts the float down. Apply draws that float
 * without changing it, so the text moves only when Apply is called again.
 */
#include "windows/character/weapon/rising_star/weapon_advert_cooldown.h"

#include <fmt/format.h>

#include <charconv>

#include "core/logic/time_logic.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "player/logic/player_logic.h"

namespace Korvane::Qev::View::Weapon {

namespace {

/// A stored time: 0 when missing or not a whole number.
std::int64_t StoredSeconds(const std::string& key) {
    const std::string text = Engine::Preferences::Main().GetString(key, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text such as "12x", which from_chars alone would accept as 12.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

std::int64_t ServerSeconds() { return Logic::Timer::TimeLogic::ServerTimeSecond(); }

}  // namespace

std::string WeaponAdvertCooldown::Key() const {
    return m_strKeyPrefix + std::to_string(Logic::Player::PlayerLogic::GetMainPlayerID());
}

void WeaponAdvertCooldown::Load() {
    m_AdCdTime = StoredSeconds(Key());
    Recompute();
}

void WeaponAdvertCooldown::Recompute() {
    // Used at 10000 and read at 10600, this leaves 3000 seconds. A last use of 0 falls far below
    // zero and counts as ready.
    const std::int64_t left = m_AdCdTime - ServerSeconds() + CD_TIME;
    m_AdCdTick = left < 0 ? 0.0f : static_cast<float>(left);
}

void WeaponAdvertCooldown::MarkUsed() {
    // Read once, so the stored time and m_AdCdTime agree.
    const std::int64_t now = ServerSeconds();
    Engine::Preferences& prefs = Engine::Preferences::Main();
    prefs.SetString(Key(), std::to_string(now));
    prefs.Save();
    m_AdCdTime = now;
    Recompute();
}

void WeaponAdvertCooldown::Tick(float deltaSeconds) {
    m_AdCdTick -= deltaSeconds;
    if (m_AdCdTick < 0) m_AdCdTick = 0;
}

std::string WeaponAdvertCooldown::CountdownText(float secondsLeft) {
    // 3000 seconds give 50 and 0; 0.4 gives 0 and 0 although Ready() is still false.
    const auto whole = static_cast<std::int64_t>(secondsLeft);
    return fmt::format(fmt::runtime(COUNTDOWN_FORMAT), whole / 60, whole % 60);
}

std::string WeaponAdvertCooldown::CountdownText() const { return CountdownText(m_AdCdTick); }

void WeaponAdvertCooldown::Apply(Engine::Button* button, bool readyEnabled, Engine::Text* countdown,
                                 Engine::GameObject* readyTip) const {
    const bool ready = Ready();
    if (button) button->SetInteractable(ready && readyEnabled);
    if (countdown) {
        countdown->GetGameObject().SetActive(!ready);
        if (!ready) countdown->SetText(CountdownText());
    }
    if (readyTip) readyTip->SetActive(ready);
}

}  // namespace Korvane::Qev::View::Weapon
