/*
 * Opens and closes windows around one remembered cursor window. OnUpdate copies it from the window
 * manager, the openers compare against that copy, close through HideShowWnd and start the new
 * window as a task. The copy can lag behind the manager within a frame, so OpenItemBag also asks
 * the manager, and HasNoWndShowing does not use the copy.
 */
#include "windows/input/ui_input_listener.h"

#include <any>
#include <array>
#include <vector>

#include "player/entity/main_player.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::UIStructure {

namespace {

void Open(UIFlag id, std::any exData = {}) {
    // Without a task host the request is dropped, and ShowUISync is not even called.
    if (UITaskHost* host = UITaskHost::Instance()) host->StartTask(UIMgr::Instance().ShowUISync(id, std::move(exData)));
}

}  // namespace

void UIInputListener::OnUpdate() {
    m_IgnoreShortcutKey = UIMgr::Instance().IgnoreShortcutKey();
    m_CurShowingWnd = UIMgr::Instance().ShowingWnd();
}

void UIInputListener::HideShowWnd() {
    if (m_CurShowingWnd != UIFlag::ui_none) {
        UIMgr::Instance().HideUI(m_CurShowingWnd);
        // The copy is otherwise refreshed only in OnUpdate. Left standing, it would make a later
        // OpenCopyEntrance in the same frame take the closed window for an open one and return.
        m_CurShowingWnd = UIFlag::ui_none;
    }
    TipsBoxMgr::HideAllTipsBox();
}

void UIInputListener::OpenItemBag() {
    UIMgr& mgr = UIMgr::Instance();
    const bool bagShown = mgr.IsUIShowing(UIFlag::ui_itembag);
    const bool compoundShown = mgr.IsUIShowing(UIFlag::ui_compound);
    // A bag without crafting beside it is never reopened here: it closes if it holds the cursor
    // and otherwise stays as it is.
    if (bagShown && !compoundShown) {
        if (m_CurShowingWnd == UIFlag::ui_itembag) HideShowWnd();
        return;
    }
    if (bagShown) {
        // Both windows are hidden together, and the bag alone is then opened again below.
        constexpr std::array both{UIFlag::ui_compound, UIFlag::ui_itembag};
        mgr.HideUI(both);
    } else {
        HideShowWnd();
    }
    Open(UIFlag::ui_itembag);
}

void UIInputListener::OpenSociality(const Logic::Player::Player& player) {
    if (m_CurShowingWnd == UIFlag::ui_basesociality) return;
    HideShowWnd();
    Open(UIFlag::ui_basesociality, Engine::Ref<const Logic::Player::Player>(&player));
}

void UIInputListener::OpenCopyEntrance() {
    if (m_CurShowingWnd == UIFlag::ui_copyentrance) return;
    HideShowWnd();
    Open(UIFlag::ui_copyentrance, false);
}

void UIInputListener::OpenTransferselect() {
    // Read before HideShowWnd, which resets the copy; tested afterwards it would always be false,
    // and the window would reopen instead of closing.
    const bool wasShowing = m_CurShowingWnd == UIFlag::ui_transferselect;
    HideShowWnd();
    if (!wasShowing) Open(UIFlag::ui_transferselect);
}

void UIInputListener::OpenMainEntry() { HideShowWnd(); }

void UIInputListener::OnFocus(bool focus) {
    if (focus && HasNoWndShowing()) CursorMgr::HideVolient();
}

bool UIInputListener::HasNoWndShowing() {
    const UIMgr& mgr = UIMgr::Instance();
    return mgr.ShowingWnd() == UIFlag::ui_none && !mgr.IsOpenThirdUI() && !CursorMgr::IsCursorShowing();
}

void UIInputListener::SetMainPlayer(Logic::Player::MainPlayer* mainPlayer) {
    m_MainPlayer = mainPlayer;
    // A null player also drops the attributes, so none are kept from the previous player.
    m_RoleAttr = mainPlayer ? mainPlayer->RoleAttr() : nullptr;
}

Logic::Player::MainPlayer* UIInputListener::MainPlayer() { return m_MainPlayer.Get(); }

void UIInputListener::Clear() {
    m_CurShowingWnd = UIFlag::ui_none;
    m_IgnoreShortcutKey = false;
    m_MainPlayer = nullptr;
    m_RoleAttr.reset();
}

}  // namespace Korvane::Qev::UIStructure
