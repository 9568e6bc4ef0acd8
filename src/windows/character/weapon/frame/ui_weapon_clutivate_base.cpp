/*
 * Passes a panel's preview and help requests on to the window in m_Wnd, and drives the camera
 * control in m_ModelTransCtrl directly. A scene reference that is empty turns the calls through it
 * into no-ops, so a panel can go without a help button or a camera control. Activating or
 * deactivating the panel's object switches its model-view objects through OnEnable and OnDisable.
 */
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"

#include "engine/scene/game_object.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"

namespace Korvane::Qev::UIStructure {

void UI_WeaponClutivate_Base::Awake() {
    if (m_TipsBtn)
        m_TipsBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Base::OnTipsShowBtn));
}

void UI_WeaponClutivate_Base::OnEnable() { ShowModelObjs(true); }
void UI_WeaponClutivate_Base::OnDisable() { ShowModelObjs(false); }

void UI_WeaponClutivate_Base::ShowModelObjs(bool show) {
    for (const auto& obj : m_OnModelObjs)
        if (obj) obj->SetActive(show);
}

void UI_WeaponClutivate_Base::ResetScrutinize() {
    if (m_ModelTransCtrl) m_ModelTransCtrl->ResetScrutinize();
}

void UI_WeaponClutivate_Base::InitView() {
    if (m_ModelTransCtrl) m_ModelTransCtrl->InitScrutinize();
}

void UI_WeaponClutivate_Base::ResetView() {
    SetGray(false);
    ShowEffect(true);
    // Null makes the preview drop its model and forget its weapon, so the two flags set above are
    // first read when the panel's rebuild shows a weapon.
    if (m_Wnd) m_Wnd->ResetModel(static_cast<WeaponCultivate*>(nullptr));
    ResetScrutinize();
}

void UI_WeaponClutivate_Base::SetGray(bool isGray) {
    if (m_Wnd) m_Wnd->SetGray(isGray);
}

void UI_WeaponClutivate_Base::ShowEffect(bool show) {
    if (m_Wnd) m_Wnd->ShowEffect(show);
}

void UI_WeaponClutivate_Base::ResetModel(WeaponCultivate* item) {
    ResetScrutinize();
    if (m_Wnd) m_Wnd->ResetModel(item);
}

void UI_WeaponClutivate_Base::ResetModel(std::int32_t itemId) {
    ResetScrutinize();
    if (m_Wnd) m_Wnd->ResetModel(itemId);
}

void UI_WeaponClutivate_Base::OnTipsShowBtn() {
    if (m_Wnd) m_Wnd->OnTipsBtnClick();
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Base)

}  // namespace Korvane::Qev::UIStructure
