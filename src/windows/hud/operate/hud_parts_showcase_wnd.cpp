/*
 * Forwards the window's callbacks to the two parts it references, the target details and the
 * mission tracker, skipping a part that is not set. Both register in Start; the tracker then works
 * from OnShowWnd to OnHideWnd, the details from OnEnable to OnDisable.
 */
#include "windows/hud/operate/hud_parts_showcase_wnd.h"

#include "systems/mission/mission_logic.h"
#include "windows/hud/details/ui_world_shortcut_details.h"
#include "windows/hud/quest/ui_world_shortcut_quest.h"

namespace Korvane::Qev::UIStructure {

void HudPartsShowcaseWnd::DescribeFields(Engine::FieldList<HudPartsShowcaseWnd>& f) {
    DescribeWndFields(f);
    f.Add("m_DetailTips", &HudPartsShowcaseWnd::m_DetailTips, Engine::Need::Required)
        .Add("m_QuestPart", &HudPartsShowcaseWnd::m_QuestPart, Engine::Need::Required)
        .Add("m_nFieldId", &HudPartsShowcaseWnd::m_nFieldId);
}

void HudPartsShowcaseWnd::Start() {
    if (m_QuestPart) m_QuestPart->RegistMsg();
    if (m_DetailTips) m_DetailTips->RegistMsg();
}

void HudPartsShowcaseWnd::OnEnable() {
    UIWnd::OnEnable();
    if (m_DetailTips) m_DetailTips->OnEnableMsg();
}

void HudPartsShowcaseWnd::OnDisable() {
    // Reverse order of OnEnable: the part goes first, then the base window.
    if (m_DetailTips) m_DetailTips->OnDisableMsg();
    UIWnd::OnDisable();
}

Engine::Task<> HudPartsShowcaseWnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    if (m_QuestPart) m_QuestPart->Init();
    // Init has already run, so the tracker is listening when the mission starts. If a mission is
    // already current, showing the window leaves it alone.
    if (m_nFieldId != 0 && !Logic::Mission::MissionLogic::CurMission()) {
        Logic::Mission::MissionLogic::TryInitData(m_nFieldId);
        Logic::Mission::MissionLogic::StartMission();
    }
    co_await Engine::NextFrame{};
}

void HudPartsShowcaseWnd::OnHideWnd() {
    if (m_QuestPart) m_QuestPart->Destory();
}

void HudPartsShowcaseWnd::Update() {
    if (m_DetailTips) m_DetailTips->OnUpdate();
}

QEV_REGISTER_COMPONENT(HudPartsShowcaseWnd)

}  // namespace Korvane::Qev::UIStructure
