// The base of every window. A window is a component in a scene of its own, named after its id; it registers
// itself with the window manager when its scene loads, and the manager shows and hides it. Being a
// NetBehaviour, each window owns a message observer whose handlers run only while the window is enabled.
#pragma once

#include <any>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "net/net_msg_map.h"
#include "ui/core/ui_flag.h"

namespace Korvane::Qev::UIStructure {

/// What a show request hands the window: its id and the request's extra data (may be empty), which each
/// window reads as what it expects (an integer, a flag, a list, a record of its own area).
class UIWndInfo {
public:
    UIWndInfo(UIFlag uiID, std::any exData) : m_UIID(uiID), m_ExData(std::move(exData)) {}
    UIFlag UIID() const { return m_UIID; }
    const std::any& ExData() const { return m_ExData; }
    /// The extra data as T, or null when it is empty or of another type.
    template <class T>
    const T* ExDataAs() const {
        return std::any_cast<T>(&m_ExData);
    }

private:
    UIFlag m_UIID;
    std::any m_ExData;
};

class UIWnd : public Network::NetBehaviour {
public:
    UIFlag UIID() const { return m_UIID; }
    bool NeedCursor() const { return m_NeedCursor; }
    bool ReadyShow() const { return m_bReadyShow; }
    const std::vector<UIFlag>& ListChildWnd() const { return m_listChildWnd; }
    std::vector<UIFlag>& ListChildWnd() { return m_listChildWnd; }
    void SetListChildWnd(std::vector<UIFlag> list) { m_listChildWnd = std::move(list); }

    /// Gives every canvas on the window and below it, inactive ones included, the UI camera, pixel-perfect,
    /// at plane distance 1.
    void SetCamera();
    /// Runs OnShowWnd to its end, one of its steps a frame; ReadyShow is false meanwhile.
    Engine::Task<> ShowWnd(UIWndInfo wndInfo);

    /// The window's own preparation each time it is shown.
    virtual Engine::Task<> OnShowWnd(UIWndInfo wndInfo) = 0;
    /// Releases what the window showed; called after it leaves the shown list, before it is deactivated.
    virtual void OnHideWnd() {}

    /// The scene fields every window has; each window's DescribeFields calls this first.
    template <class W>
    static void DescribeWndFields(Engine::FieldList<W>& f) {
        f.Add("m_UIID", static_cast<UIFlag W::*>(&UIWnd::m_UIID), Engine::Need::Required);
        f.Add("m_NeedCursor", static_cast<bool W::*>(&UIWnd::m_NeedCursor));
    }

protected:
    /// Assigns the cameras and registers the window. Windows that extend it call the base.
    void Awake() override;

    // Set on the window object in its scene, never by code.
    UIFlag m_UIID = UIFlag::ui_none;
    bool m_NeedCursor = true;

private:
    std::vector<UIFlag> m_listChildWnd;
    bool m_bReadyShow = false;
};

/// A window with no behaviour of its own: its scene's layout is all it shows.
class UIPlainWnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo /*wndInfo*/) override { co_return; }
    static void DescribeFields(Engine::FieldList<UIPlainWnd>& f) { DescribeWndFields(f); }
};

}  // namespace Korvane::Qev::UIStructure
