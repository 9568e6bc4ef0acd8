// The two overlays that tell the player the game waits on the network. MsgWaitMgr is the reply-wait panel: a
// caller names the reply types it waits for, the first of them removes the panel, and after 30 seconds without
// one the player gets a message box; keyboard shortcuts are ignored meanwhile. The connection layer and the
// phone SDK glue also show and hide the panel directly, with no time-out, from any thread. The disconnection box
// is one text and OK, raised when the connection is lost for good. Both live in the persistent UI scene and keep
// themselves class-wide; their entry points do nothing while they are absent.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

class MsgWaitMgr : public Network::NetBehaviour {
public:
    /// Seconds without a reply before the player is told.
    static constexpr float WAIT_TIMEOUT = 30;
    static constexpr std::string_view TIMEOUT_TIP = "All_Disconnect";

    static void StartWaiting(std::uint16_t msgType);
    /// A new wait replaces the one running and restarts the countdown.
    static void StartWaiting(std::span<const std::uint16_t> msgTypes);
    static void StopWaiting();
    /// Any thread: the next frame ends any wait and shows (true) or hides the panel, with no time-out. Several
    /// requests between two frames collapse into the last.
    static void SetActive(bool bShow);

    static MsgWaitMgr* Instance() { return m_Instance.load(); }

    bool IsWaiting() const { return m_bAreaShow; }
    float Countdown() const { return m_fCountdown; }
    bool IsPanelShown() const { return MainPanel && MainPanel->ActiveSelf(); }

    static void DescribeFields(Engine::FieldList<MsgWaitMgr>& f);

    Engine::Ref<Engine::GameObject> MainPanel;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ToWait(std::span<const std::uint16_t> msgTypes);
    void OnMsgResponse(Network::GameMsgBase& msg);
    void NoWait();
    void OnOKClickEvent();
    void ShowPanel(bool on);

    bool m_bAreaShow = false;
    float m_fCountdown = 0;

    // Read by worker threads to see whether the overlay exists, so held as a plain atomic pointer; it is set
    // and cleared on the main thread only.
    inline static std::atomic<MsgWaitMgr*> m_Instance{nullptr};
    inline static std::atomic<bool> Immediately{false};
    inline static std::atomic<bool> ImmediatelyShow{false};
};

class ServerDisconnectTipsBoxMgr : public Engine::Component {
public:
    /// Shows the box with the text; OK calls callback. A second show replaces both.
    static void ShowOverTipsBoxMgr(std::string strContent, Common::Callback<> callback);
    /// Hides the box and drops its callback.
    static void HideOverTipsBoxMgr();
    static ServerDisconnectTipsBoxMgr* Instance() { return s_Instance.Get(); }

    void ShowTips(std::string strContent, Common::Callback<> callback);
    void HideTips();
    bool IsCursorShow() const { return m_IsCursorShow; }

    static void DescribeFields(Engine::FieldList<ServerDisconnectTipsBoxMgr>& f);

    Engine::Ref<Engine::Text> m_TipsLabel;
    Engine::Ref<Engine::Button> m_btnOk;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Runs the callback; the box stays until the callback's flow hides it.
    void OnOkClickEvent(PointerEventData& data);

    Common::Callback<> m_OkCallback;
    bool m_IsCursorShow = false;
    inline static Engine::Ref<ServerDisconnectTipsBoxMgr> s_Instance;
};

}  // namespace Korvane::Qev::UIStructure
