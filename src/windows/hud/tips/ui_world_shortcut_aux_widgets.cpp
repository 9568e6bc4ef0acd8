/*
 * Runs five independent HUD widgets that share no state with each other. The eating bar, the tip
 * holder and the alert frame keep their own clocks and advance them by the frame's delta time in
 * Update, drawing or testing first and adding time afterwards. The entry list only pairs up two
 * layout lists when it wakes. The ammunition panel is driven from outside: RefershItem redraws it
 * and may start a pulse, and OnUpdate must then be called with the elapsed time for that pulse to
 * end.
 */
#include "windows/hud/tips/ui_world_shortcut_aux_widgets.h"

#include <algorithm>
#include <string>

#include "core/common/game_value.h"
#include "engine/math/math.h"
#include "engine/platform/time.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::UIStructure {

// ---- UI_World_Shortcut_EatProgress

void UI_World_Shortcut_EatProgress::DescribeFields(Engine::FieldList<UI_World_Shortcut_EatProgress>& f) {
    f.Add("m_pbEat", &UI_World_Shortcut_EatProgress::m_pbEat);
}

// The remaining time starts equal to the full time, so the bar begins at 1 and drains. Calling it
// again while playing restarts the bar with the new length.
void UI_World_Shortcut_EatProgress::PlayEatProgress(float nTimeLen) {
    m_nCurTime = nTimeLen;
    m_nMaxTime = nTimeLen;
    m_isPlaying = true;
    GetGameObject().SetActive(true);
}

void UI_World_Shortcut_EatProgress::StopEatProgress() {
    m_isPlaying = false;
    GetGameObject().SetActive(false);
}

// Draws the remaining share, then subtracts the frame's time: with a length of 2 seconds, the bar
// stands at 0.75 once 0.5 seconds have gone.
void UI_World_Shortcut_EatProgress::Update() {
    if (!m_isPlaying) return;
    // Clamping before the draw lets the last frame show exactly 0 rather than a negative share.
    // Playing ends here, but the object stays visible until StopEatProgress.
    if (m_nCurTime <= 0) {
        m_nCurTime = 0;
        m_isPlaying = false;
    }
    // A length of zero or less would make the division meaningless, so the bar is simply drawn
    // empty.
    if (Grid::UI_ProgressBar* bar = m_pbEat.Get()) bar->SetValue(m_nMaxTime > 0 ? m_nCurTime / m_nMaxTime : 0);
    m_nCurTime -= Engine::Time::DeltaTime();
}

// ---- UI_World_Shortcut_ExtraTipsAutoHide

void UI_World_Shortcut_ExtraTipsAutoHide::OnEnable() {
    // Rearming on every enable gives each showing the full time, even when the previous one was
    // cut short.
    m_isCountDown = true;
    m_nTimeCount = 0;
}

void UI_World_Shortcut_ExtraTipsAutoHide::Update() {
    if (!m_isCountDown) return;
    // The flag is cleared before the object is switched off, so the countdown stays idle until the
    // next OnEnable.
    if (m_nTimeCount >= SHOW_SECONDS) {
        m_isCountDown = false;
        GetGameObject().SetActive(false);
        return;
    }
    m_nTimeCount += Engine::Time::DeltaTime();
}

// ---- UI_World_Shortcut_BrakkaErrorTips

void UI_World_Shortcut_BrakkaErrorTips::DescribeFields(Engine::FieldList<UI_World_Shortcut_BrakkaErrorTips>& f) {
    // Only the canvas group is marked as required; the fade time and both alphas have defaults in
    // the class.
    f.Add("m_cgRedRect", &UI_World_Shortcut_BrakkaErrorTips::m_cgRedRect, Engine::Need::Required)
        .Add("m_nTimeLen", &UI_World_Shortcut_BrakkaErrorTips::m_nTimeLen)
        .Add("m_nAlphaFrom", &UI_World_Shortcut_BrakkaErrorTips::m_nAlphaFrom)
        .Add("m_nAlphaTo", &UI_World_Shortcut_BrakkaErrorTips::m_nAlphaTo);
}

void UI_World_Shortcut_BrakkaErrorTips::Update() {
    // With a fade time of zero or less the share is 1 at once, so the alpha jumps to its target
    // and the direction flips on every update.
    m_nLerpPct = m_nTimeLen > 0 ? m_nTimeCount / m_nTimeLen : 1;
    if (Engine::CanvasGroup* group = m_cgRedRect.Get())
        group->SetAlpha(Engine::Math::Lerp(m_nAlphaFrom, m_nAlphaTo, m_nLerpPct));
    if (m_nLerpPct >= 1) {
        // Turn round: the next fade runs back to where this one started.
        m_nTempAlpha = m_nAlphaFrom;
        // The swap overwrites the configured alphas themselves, so AlphaFrom and AlphaTo report
        // the current direction: 0 to 1 becomes 1 to 0 after one fade, and 0 to 1 again after two.
        m_nAlphaFrom = m_nAlphaTo;
        m_nAlphaTo = m_nTempAlpha;
        m_nTimeCount = 0;
    }
    m_nTimeCount += Engine::Time::DeltaTime();
}

// ---- UI_World_Shortcut_MainEntra

void UI_World_Shortcut_MainEntra::ShowButtonPanel::SetActiveOpen(bool isActive) const {
    if (Engine::GameObject* object = m_Obj.Get()) object->SetActive(isActive);
}

void UI_World_Shortcut_MainEntra::DescribeFields(Engine::FieldList<UI_World_Shortcut_MainEntra>& f) {
    f.Add("m_ShowBtnObjs", &UI_World_Shortcut_MainEntra::m_ShowBtnObjs)
        .Add("m_ShowBtnEnums", &UI_World_Shortcut_MainEntra::m_ShowBtnEnums);
}

void UI_World_Shortcut_MainEntra::Awake() {
    // Starting from an empty list keeps a repeated call from doubling the entries.
    m_ShowBtnPanelList.clear();
    for (std::size_t i = 0; i < m_ShowBtnObjs.size(); ++i) {
        ShowButtonPanel& panel = m_ShowBtnPanelList.emplace_back();
        panel.m_Obj = m_ShowBtnObjs[i];
        // The two lists are matched by index. If the enum list is shorter, the remaining panels
        // keep their default function, ActivityTask.
        if (i < m_ShowBtnEnums.size()) panel.m_enum = m_ShowBtnEnums[i];
    }
}

// ---- UI_World_Shortcut_Weapon

void UI_World_Shortcut_Weapon::DescribeFields(Engine::FieldList<UI_World_Shortcut_Weapon>& f) {
    f.Add("m_CurAmmoCount", &UI_World_Shortcut_Weapon::m_CurAmmoCount)
        .Add("m_MaxAmmoCount", &UI_World_Shortcut_Weapon::m_MaxAmmoCount)
        .Add("m_AmmoName", &UI_World_Shortcut_Weapon::m_AmmoName)
        .Add("m_WeaponArea", &UI_World_Shortcut_Weapon::m_WeaponArea)
        .Add("m_tweenColorCurAmmo", &UI_World_Shortcut_Weapon::m_tweenColorCurAmmo);
}

// Redraws the panel from the held stack. The kind and count of the last call are kept to tell a
// new kind of ammunition from a shot fired: 30 to 29 of the same kind pulses, while 29 to 30 only
// changes the number.
void UI_World_Shortcut_Weapon::RefershItem(const Grid::ItemMsgInfo* item, std::int32_t nMaxAmmoCount,
                                           bool isInfiniteAmmoCount) {
    Engine::GameObject* area = m_WeaponArea.Get();
    if (!item) {
        if (area) area->SetActive(false);
        return;
    }
    // A new kind only changes the name, without a pulse, because its count cannot be compared with
    // that of the old kind.
    if (item->m_ArmsItemId != m_nAmmoID) {
        const Data::Item::ItemInfo* ammo = Data::StaticData::ItemMgr().GetItemById(item->m_ArmsItemId);
        if (Engine::Text* name = m_AmmoName.Get())
            name->SetText(ammo ? ammo->ItemName : Data::Tips::SystemTips::GetTipsContent("Shortcut_Weapon"));
        m_nAmmoID = item->m_ArmsItemId;
    } else if (item->m_ArmsNum < m_nAmmoCount) {
        if (auto* tween = m_tweenColorCurAmmo.Get()) tween->Play();
        m_isTween = true;
        // A further drop during a pulse restarts its time, so steady firing keeps the pulse going.
        m_nTweenTime = 0;
    }
    // Stored only after the comparison above, which needs the previous count.
    m_nAmmoCount = item->m_ArmsNum;
    if (Engine::Text* cur = m_CurAmmoCount.Get()) cur->SetText(std::to_string(m_nAmmoCount));
    if (Engine::Text* max = m_MaxAmmoCount.Get())
        max->SetText(isInfiniteAmmoCount ? std::string(Common::GameValue::INFINITE_COUNT)
                                         : std::to_string(nMaxAmmoCount));
    if (area) area->SetActive(true);
}

void UI_World_Shortcut_Weapon::OnUpdate(float deltaTime) {
    if (!m_isTween) return;
    m_nTweenTime += deltaTime;
    if (m_nTweenTime >= TWEEN_SECONDS) {
        if (auto* tween = m_tweenColorCurAmmo.Get()) tween->Stop();
        m_isTween = false;
    }
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_EatProgress)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_ExtraTipsAutoHide)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_BrakkaErrorTips)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_MainEntra)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_Weapon)

}  // namespace Korvane::Qev::UIStructure
