// The window manager: the registry of loaded windows, show requests by id (loading the window's scene the first
// time), hiding (children with their parent), the cursor window, and the teardown before a scene change.
// Created on first use and kept for the whole run. Main thread only.
#pragma once

#include <any>
#include <map>
#include <span>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "ui/core/ui_flag.h"

namespace Korvane::Qev::UIStructure {

class UIWnd;

class UIMgr {
public:
    static UIMgr& Instance();

    /// Called by the window base when a window's component is created.
    void RegisterUI(UIWnd* uiWnd);

    /// Opens showID, loading its scene when needed, after hiding arHideID (may be empty); with a parent the
    /// window is recorded as the parent's child. Start it on UITaskHost or step it inside a task of your own.
    Engine::Task<> ShowUISync(UIFlag showID, std::any exData, std::vector<UIFlag> arHideID = {},
                              UIFlag parentUIFlag = UIFlag::ui_none);
    /// The two halves of ShowUISync.
    Engine::Task<> PrepareUISync(UIFlag uiID);
    Engine::Task<> SwitchUISync(UIFlag targetID, std::any exData, std::vector<UIFlag> arOriginID, UIFlag parentUIFlag);

    void HideUI(UIFlag uiFlag);
    /// Hides each listed window and withdraws pending show requests of it.
    void HideUI(std::span<const UIFlag> arHideID);
    void HideCurrentShowUI() { HideUI(m_ShowingWnd); }
    /// Stops every UI task and destroys every loaded window.
    void DestroyAllUI();
    /// DestroyAllUI in steps, one window a frame.
    Engine::Task<> DestoryAllUISync();

    UIWnd* GetUIWnd(UIFlag uiID) const;
    bool IsUIShowing(UIFlag uiID) const;
    bool IsUICaching(UIFlag uiID) const;

    UIFlag ShowingWnd() const { return m_ShowingWnd; }
    bool IgnoreShortcutKey() const { return m_IgnoreShortcutKey; }
    void SetIgnoreShortcutKey(bool on) { m_IgnoreShortcutKey = on; }
    bool IsOpenThirdUI() const { return m_IsOpenThirdUI; }
    void SetIsOpenThirdUI(bool on) { m_IsOpenThirdUI = on; }

    /// The lists, for tests and the window-shortcut router.
    const std::vector<UIFlag>& ShownList() const { return m_lstShowUIID; }
    const std::vector<UIFlag>& PendingList() const { return m_listOpenUI; }
    const std::vector<UIFlag>& PreparingList() const { return m_lstCacheUIID; }

private:
    UIMgr() = default;

    std::map<UIFlag, Engine::Ref<UIWnd>> m_mapAllUIWnd;
    std::vector<UIFlag> m_lstCacheUIID;
    std::vector<UIFlag> m_lstShowUIID;
    UIFlag m_ShowingWnd = UIFlag::ui_none;
    bool m_IgnoreShortcutKey = false;
    std::vector<UIFlag> m_listOpenUI;
    bool m_IsOpenThirdUI = false;
};

}  // namespace Korvane::Qev::UIStructure
