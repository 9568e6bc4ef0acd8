/*
 * Keeps a key counter's text in step with two server messages and runs the tip that a tap opens.
 * Awake hooks up the tap and the messages, and InitKey fills the count and stores the role's
 * attributes. The tip's state is the pair m_IsHasTips and m_nCurTime: a tap sets both, OnUpdate
 * counts the time down and rewrites the text, and HideTips clears them. The tap and the frame step
 * share KeyTipsText, so both word the tip alike.
 */
#include "windows/copy_entrance/ui_copy_entrance_key_ctrl.h"

#include <chrono>

#include <fmt/format.h>

#include "core/common/game_value.h"
#include "core/logic/time_logic.h"
#include "engine/platform/time.h"
#include "net/game_msg_type.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Data::Tips::SystemTips;
using Logic::Player::PlayerLogic;
using Seconds = std::chrono::seconds;

/// A span as a clock time: hours wrap at 24.
std::string ClockText(Seconds span) {
    const auto total = span.count();
    // For example, 90061 seconds is 25 h 1 min 1 s and reads 01:01:01.
    return fmt::format("{:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60);
}

// Hands out a borrowed pointer that does not keep the attributes alive, so callers use it within
// one call and do not store it. Null when there is no main player.
Logic::Player::PlayerAttr* MainAttr() {
    Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player ? player->RoleAttr().get() : nullptr;
}

}  // namespace

void UI_CopyEntrance_KeyCtrl::DescribeFields(Engine::FieldList<UI_CopyEntrance_KeyCtrl>& f) {
    f.Add("m_KeyArea", &UI_CopyEntrance_KeyCtrl::m_KeyArea, Engine::Need::Required)
        .Add("m_KeyCountText", &UI_CopyEntrance_KeyCtrl::m_KeyCountText, Engine::Need::Required)
        .Add("m_objKeyTips", &UI_CopyEntrance_KeyCtrl::m_objKeyTips, Engine::Need::Required)
        .Add("m_textKeyTips", &UI_CopyEntrance_KeyCtrl::m_textKeyTips, Engine::Need::Required);
}

void UI_CopyEntrance_KeyCtrl::Awake() {
    if (m_KeyArea)
        UIEventListener::Get(*m_KeyArea).onClick +=
            PointerCallback::Bind(this, &UI_CopyEntrance_KeyCtrl::OnKeyAreaClick);
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_GAMECOPY_CHANGEKEY, this,
                                     &UI_CopyEntrance_KeyCtrl::OnMsgChangeKey);
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_GAMECOPY_REFRESHKEY, this,
                                     &UI_CopyEntrance_KeyCtrl::OnMsgRefreshKey);
    // The tip starts closed, whatever state its object was saved in.
    HideTips();
}

void UI_CopyEntrance_KeyCtrl::InitKey() {
    RefreshKeyNum();
    Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    // Holding the shared pointer keeps the attributes alive between frames. If it stays null, the
    // tip code asks MainAttr again each time.
    m_RoleAttr = player ? player->RoleAttr() : nullptr;
}

void UI_CopyEntrance_KeyCtrl::RefreshKeyNum() {
    const Logic::Player::PlayerAttr* attr = MainAttr();
    if (!attr || !m_KeyCountText) return;
    // The number is read from the attributes, not from a message, so they must be up to date
    // before this runs.
    m_KeyCountText->SetText(SystemTips::GetTipsContent(KEY_NUM_TIP, {std::to_string(attr->KeyCount())}));
}

void UI_CopyEntrance_KeyCtrl::OnKeyAreaClick(PointerEventData& /*data*/) {
    m_IsHasTips = true;
    // Another tap on an open tip starts its time afresh.
    m_nCurTime = Common::GameValue::KEY_TIPS_TIME;
    if (m_objKeyTips) m_objKeyTips->SetActive(true);
    const Logic::Player::PlayerAttr* attr = m_RoleAttr ? m_RoleAttr.get() : MainAttr();
    if (!m_textKeyTips) return;
    // A stamp of 0 means no key is on its way, so both times read a plain 0 and OnUpdate leaves
    // that text alone.
    if (!attr || attr->NextTimeSpan() == 0) {
        m_textKeyTips->SetText(SystemTips::GetTipsContent(KEY_TIPS_TIP, {"0", "0"}));
        return;
    }
    // The times are filled at once, so the tip never shows a frame of stale text.
    m_textKeyTips->SetText(KeyTipsText(attr->KeyCount(), attr->NextTimeSpan(), Logic::Timer::TimeLogic::ServerTime()));
}

void UI_CopyEntrance_KeyCtrl::OnUpdate() {
    if (!m_IsHasTips) return;
    // Tested before the frame's time is taken off, so the tip closes on the frame after its time
    // has dropped below zero.
    if (m_nCurTime < 0) {
        HideTips();
        return;
    }
    m_nCurTime -= Engine::Time::DeltaTime();
    const Logic::Player::PlayerAttr* attr = m_RoleAttr ? m_RoleAttr.get() : MainAttr();
    if (!attr || attr->NextTimeSpan() == 0 || !m_textKeyTips) return;
    m_textKeyTips->SetText(KeyTipsText(attr->KeyCount(), attr->NextTimeSpan(), Logic::Timer::TimeLogic::ServerTime()));
}

std::string UI_CopyEntrance_KeyCtrl::KeyTipsText(std::int32_t keyCount, std::int64_t nextTimeSpan,
                                                 Common::DateTime now) {
    // A default DateTime stands for the start of 1970, which turns the stamp into a moment
    // comparable with now.
    const Common::DateTime next = Common::DateTime{} + Seconds(nextTimeSpan);
    // A countdown shows a whole second until the moment has come, so it never reads zero early.
    const Seconds toNext = now < next ? std::chrono::ceil<Seconds>(next - now) : Seconds(0);
    Seconds toFull = toNext;
    const std::int32_t missing = Common::GameValue::KEY_MAX_LIMIT - keyCount;
    // The next key is already covered by toNext, so only the keys after it add a full interval.
    // Three keys short gives toNext plus two intervals; one short, or a full count, leaves both
    // times equal.
    if (missing >= 2) {
        // KEY_RELAX_TIME is in minutes; the float duration keeps a fractional value until the cast
        // cuts it to whole seconds.
        const auto relax = std::chrono::duration<float, std::ratio<60>>(Common::GameValue::KEY_RELAX_TIME);
        toFull += std::chrono::duration_cast<Seconds>(relax * static_cast<float>(missing - 1));
    }
    return SystemTips::GetTipsContent(KEY_TIPS_TIP, {ClockText(toNext), ClockText(toFull)});
}

void UI_CopyEntrance_KeyCtrl::HideTips() {
    m_IsHasTips = false;
    m_nCurTime = 0;
    if (m_objKeyTips) m_objKeyTips->SetActive(false);
}

void UI_CopyEntrance_KeyCtrl::OnMsgChangeKey(Network::GameCopy::GameMsg_S2C_GameCopy_ChangeKey& msg) {
    // A failed change leaves the shown count as it was.
    if (msg.m_nErrorCode == 0) RefreshKeyNum();
}

void UI_CopyEntrance_KeyCtrl::OnMsgRefreshKey(Network::GameCopy::GameMsg_S2C_GameCopy_RefreshKey& /*msg*/) {
    RefreshKeyNum();
}

QEV_REGISTER_COMPONENT(UI_CopyEntrance_KeyCtrl)

}  // namespace Korvane::Qev::UIStructure
