/*
 * Static calls reach the live overlay through its instance pointer. A reply wait registers a
 * handler for each expected type, and whichever of reply, stop call or answered time-out box comes
 * first takes the panel down through NoWait. Requests from other threads only set two atomics,
 * which Update turns into panel changes on the next frame. The disconnection box holds one text,
 * one callback and a flag that pairs its cursor show with one hide.
 */
#include "ui/overlays/msg_wait_mgr.h"

#include <array>

#include "core/common/overlay_bridge.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "resources/data/system_tips.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::UIStructure {

namespace {
// The connection layer and the phone SDK glue reach the panel through the bridge.
[[maybe_unused]] const bool s_bridged = (Common::OverlayBridge::SetWaitPanel = &MsgWaitMgr::SetActive, true);
}  // namespace

// ---- reply wait ----

void MsgWaitMgr::StartWaiting(std::uint16_t msgType) {
    // The array lives only until this call returns, which is enough because ToWait reads the span
    // before it returns.
    const std::array<std::uint16_t, 1> one{msgType};
    StartWaiting(one);
}

void MsgWaitMgr::StartWaiting(std::span<const std::uint16_t> msgTypes) {
    if (auto* overlay = Instance()) overlay->ToWait(msgTypes);
}

void MsgWaitMgr::StopWaiting() {
    if (auto* overlay = Instance()) overlay->NoWait();
}

void MsgWaitMgr::SetActive(bool bShow) {
    if (!Instance()) return;
    // The value goes in before the flag: Update reads the value only after seeing the flag, so it
    // cannot act on a request with the value of an older one.
    ImmediatelyShow.store(bShow);
    Immediately.store(true);
}

void MsgWaitMgr::Awake() {
    m_Instance.store(this);
    ShowPanel(false);
}

void MsgWaitMgr::OnDestroy() {
    NetBehaviour::OnDestroy();
    if (m_Instance.load() == this) m_Instance.store(nullptr);
}

void MsgWaitMgr::ShowPanel(bool on) {
    if (MainPanel) MainPanel->SetActive(on);
}

void MsgWaitMgr::ToWait(std::span<const std::uint16_t> msgTypes) {
    // Drops the handlers of an earlier wait first, or a late reply to that one would end this one.
    NetObserver().ClearNetMsgProcessor();
    for (const std::uint16_t type : msgTypes) NetObserver().AddNetMsgProcessor(type, this, &MsgWaitMgr::OnMsgResponse);
    m_bAreaShow = true;
    m_fCountdown = 0;
    ShowPanel(true);
    UIMgr::Instance().SetIgnoreShortcutKey(true);
}

void MsgWaitMgr::OnMsgResponse(Network::GameMsgBase&) { NoWait(); }

void MsgWaitMgr::NoWait() {
    NetObserver().ClearNetMsgProcessor();
    m_bAreaShow = false;
    m_fCountdown = 0;
    ShowPanel(false);
    UIMgr::Instance().SetIgnoreShortcutKey(false);
}

void MsgWaitMgr::Update() {
    // The exchange clears the flag before the value is read, so a request landing in between sets
    // it again and is handled next frame.
    if (Immediately.exchange(false)) {
        // Ends the wait before the panel is set. With m_bAreaShow false the countdown below is
        // skipped, so a panel shown this way never times out.
        NoWait();
        ShowPanel(ImmediatelyShow.load());
    }
    if (!m_bAreaShow) return;
    m_fCountdown += Engine::Time::DeltaTime();
    // Strictly greater: with frames of 0.5 s, frame 60 reaches 30.0 and passes, and frame 61 fires
    // at 30.5.
    if (m_fCountdown > WAIT_TIMEOUT) {
        // The panel and the handlers stay: the reply may still come, or the player answers the box.
        m_bAreaShow = false;
        // While TipsBoxMgr is blocked, this call runs the callback at once, so the wait ends
        // without a box.
        TipsBoxMgr::ShowOKTipsBox(Data::Tips::SystemTips::GetTipsContent(TIMEOUT_TIP),
                                  Common::Callback<>::Bind(this, &MsgWaitMgr::OnOKClickEvent));
    }
}

void MsgWaitMgr::OnOKClickEvent() {
    m_bAreaShow = false;
    m_fCountdown = 0;
    ShowPanel(false);
    NoWait();
}

void MsgWaitMgr::DescribeFields(Engine::FieldList<MsgWaitMgr>& f) {
    f.Add("MainPanel", &MsgWaitMgr::MainPanel, Engine::Need::Required);
}

QEV_REGISTER_COMPONENT(MsgWaitMgr)

// ---- disconnection box ----

void ServerDisconnectTipsBoxMgr::ShowOverTipsBoxMgr(std::string strContent, Common::Callback<> callback) {
    if (auto* box = Instance()) box->ShowTips(std::move(strContent), std::move(callback));
}

void ServerDisconnectTipsBoxMgr::HideOverTipsBoxMgr() {
    if (auto* box = Instance()) box->HideTips();
}

void ServerDisconnectTipsBoxMgr::Awake() {
    s_Instance = this;
    if (m_btnOk)
        UIEventListener::Get(m_btnOk->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &ServerDisconnectTipsBoxMgr::OnOkClickEvent);
    GetGameObject().SetActive(false);
}

void ServerDisconnectTipsBoxMgr::OnDestroy() {
    // Clears the pointer only if it still names this box, so a newer instance stays registered.
    if (s_Instance.Get() == this) s_Instance.Reset();
    HideTips();
}

void ServerDisconnectTipsBoxMgr::ShowTips(std::string strContent, Common::Callback<> callback) {
    if (m_TipsLabel) m_TipsLabel->SetText(std::move(strContent));
    GetGameObject().SetActive(true);
    m_OkCallback = std::move(callback);
    // A second show while the box is up leaves the cursor alone, so one HideTips undoes any number
    // of shows.
    if (!m_IsCursorShow) {
        CursorMgr::ShowCursor();
        m_IsCursorShow = true;
    }
}

void ServerDisconnectTipsBoxMgr::HideTips() {
    GetGameObject().SetActive(false);
    m_OkCallback = {};
    if (m_IsCursorShow) {
        CursorMgr::HideCursor();
        m_IsCursorShow = false;
    }
}

void ServerDisconnectTipsBoxMgr::OnOkClickEvent(PointerEventData&) { m_OkCallback(); }

void ServerDisconnectTipsBoxMgr::DescribeFields(Engine::FieldList<ServerDisconnectTipsBoxMgr>& f) {
    f.Add("m_TipsLabel", &ServerDisconnectTipsBoxMgr::m_TipsLabel, Engine::Need::Required);
    f.Add("m_btnOk", &ServerDisconnectTipsBoxMgr::m_btnOk, Engine::Need::Required);
}

QEV_REGISTER_COMPONENT(ServerDisconnectTipsBoxMgr)

}  // namespace Korvane::Qev::UIStructure
