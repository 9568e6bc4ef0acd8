// The window manager: the registry of loaded windows, show requests by id (loading the window's scene the first
// time), hiding (children with their parent), the cursor window, and the teardown before a scene change.
// Created on first use and kept for the whole run. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <set>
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
    /// One id per running show request, in the order the requests began.
    std::vector<UIFlag> PendingList() const;
    const std::vector<UIFlag>& PreparingList() const { return m_lstCacheUIID; }

    /// Forgets every window and request without touching their objects; each test starts clean.
    void Clear();

private:
    /// A running show request. Each request holds its own ticket, so withdrawing one request never ends another
    /// request of the same window.
    struct OpenRequest {
        UIFlag m_id;
        std::uint64_t m_nTicket;
    };
    class RequestGuard;

    UIMgr() = default;
    std::uint64_t AddRequest(UIFlag id);
    bool IsRequestLive(std::uint64_t ticket) const;
    /// Drops the request's entry; false when HideUI had withdrawn it already.
    bool DropRequest(std::uint64_t ticket);
    /// Withdraws the oldest running request of id, if any.
    void WithdrawRequest(UIFlag id);
    std::size_t LiveRequestCount(UIFlag id) const;

    std::map<UIFlag, Engine::Ref<UIWnd>> m_mapAllUIWnd;
    std::vector<UIFlag> m_lstCacheUIID;
    std::vector<UIFlag> m_lstShowUIID;
    UIFlag m_ShowingWnd = UIFlag::ui_none;
    bool m_IgnoreShortcutKey = false;
    std::vector<OpenRequest> m_listOpenUI;
    std::uint64_t m_nNextTicket = 1;
    /// Ids whose PrepareUISync is running right now (a failed load leaves its id in the preparing list for good,
    /// but not here).
    std::set<UIFlag> m_setLoading;
    bool m_IsOpenThirdUI = false;
};

}  // namespace Korvane::Qev::UIStructure
