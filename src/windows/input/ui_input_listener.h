// Where window shortcuts meet: the window that held the cursor at the last frame, closed before another opens,
// the bag toggle and the openers of a few windows. No keyboard key opens a window; the HUD's bag icon, its menu
// and talking to another player call these operations directly. All state is class-wide; main thread only.
#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "ui/core/ui_flag.h"

namespace Korvane::Qev::Logic::Player {
class Player;
class MainPlayer;
class PlayerAttr;
}  // namespace Korvane::Qev::Logic::Player

namespace Korvane::Qev::UIStructure {

class UIInputListener {
public:
    /// Every frame, after the logics: copies the window manager's cursor window and shortcut-key flag.
    static void OnUpdate();

    /// Closes the cursor window (once: a second call in the same frame hides nothing more) and cancels every
    /// stacked message box.
    static void HideShowWnd();
    /// The bag toggle: closes a bag that holds the cursor, leaves only the bag when crafting is open beside it,
    /// and otherwise opens it.
    static void OpenItemBag();
    /// Opens the social window for another player, unless it already holds the cursor.
    static void OpenSociality(const Logic::Player::Player& player);
    static void OpenCopyEntrance();
    /// Closes the transfer window when it holds the cursor, else opens it.
    static void OpenTransferselect();
    static void OpenMainEntry();
    /// On regaining focus with no window, message or cursor up, forces the cursor count back to zero.
    static void OnFocus(bool focus);
    static bool HasNoWndShowing();
    static void SetMainPlayer(Logic::Player::MainPlayer* mainPlayer);
    static Logic::Player::MainPlayer* MainPlayer();

    static UIFlag CurShowingWnd() { return m_CurShowingWnd; }
    static bool IgnoreShortcutKey() { return m_IgnoreShortcutKey; }
    /// Forgets everything; each test starts clean.
    static void Clear();

private:
    inline static UIFlag m_CurShowingWnd = UIFlag::ui_none;
    inline static bool m_IgnoreShortcutKey = false;
    inline static Engine::Ref<Logic::Player::MainPlayer> m_MainPlayer;
    inline static std::shared_ptr<Logic::Player::PlayerAttr> m_RoleAttr;
};

}  // namespace Korvane::Qev::UIStructure
