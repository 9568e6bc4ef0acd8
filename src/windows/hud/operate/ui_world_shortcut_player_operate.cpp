/*
 * Turns pointer events on the HUD's buttons into flags on the main player's operate control, and
 * runs the small settings menu. The first component hooks its buttons and looks up the control in
 * OnEnable; its handlers use the control found then and do nothing when there was none. The view
 * button instead changes the shared game setting and redraws its icon from it. The menu component
 * works independently: it hooks its buttons in Awake, and a delayed task under a fixed name
 * reveals its city button.
 */
#include "windows/hud/operate/ui_world_shortcut_player_operate.h"

#include <any>

#include "player/control/first_person_controller.h"
#include "player/control/person_operate_ctrl.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "systems/extra/game_settings_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/ui_flag.h"
#include "windows/input/ui_input_listener.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Logic::GameSetting::GameSettingsLogic;
using Op = UI_World_Shortcut_PlayerOperate;

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- UI_World_Shortcut_PlayerOperate

void UI_World_Shortcut_PlayerOperate::DescribeFields(Engine::FieldList<UI_World_Shortcut_PlayerOperate>& f) {
    f.Add("m_LeftFireBtn", &Op::m_LeftFireBtn, Engine::Need::Required)
        .Add("m_FireBtn", &Op::m_FireBtn, Engine::Need::Required)
        .Add("m_JumpBtn", &Op::m_JumpBtn, Engine::Need::Required)
        .Add("m_CrouchToggle", &Op::m_CrouchToggle, Engine::Need::Required)
        .Add("m_RightBtn", &Op::m_RightBtn, Engine::Need::Required)
        .Add("m_ReloadeaponBtn", &Op::m_ReloadeaponBtn, Engine::Need::Required)
        .Add("m_RefreshPersonView", &Op::m_RefreshPersonView)
        .Add("m_ViewImage", &Op::m_ViewImage)
        .Add("m_FirstViewSprite", &Op::m_FirstViewSprite)
        .Add("m_ThirdViewSprite", &Op::m_ThirdViewSprite);
}

// Adding and removing run through the same list, so the two cannot drift apart. Removal builds
// each callback anew from the same object and handler, and depends on it comparing equal to the
// one that was added.
void UI_World_Shortcut_PlayerOperate::HookButtons(bool add) {
    // The field argument picks the event slot on the control's listener and the handler argument
    // the method to bind, both as member pointers. A control that is not set is skipped.
    const auto hook = [this, add](const Engine::Ref<Engine::GameObject>& control,
                                  PointerCallback UIEventCallbacks::*field, void (Op::*handler)(PointerEventData&)) {
        if (!control) return;
        PointerCallback& callback = UIEventListener::Get(*control).*field;
        if (add)
            callback += PointerCallback::Bind(this, handler);
        else
            callback -= PointerCallback::Bind(this, handler);
    };
    // Both fire buttons share their handlers and so drive one fire flag.
    hook(m_LeftFireBtn, &UIEventCallbacks::onPointDown, &Op::OnFireDown);
    hook(m_LeftFireBtn, &UIEventCallbacks::onPointExit, &Op::OnFireExit);
    hook(m_FireBtn, &UIEventCallbacks::onPointDown, &Op::OnFireDown);
    hook(m_FireBtn, &UIEventCallbacks::onPointExit, &Op::OnFireExit);
    hook(m_JumpBtn, &UIEventCallbacks::onPointDown, &Op::OnJumpDown);
    hook(m_JumpBtn, &UIEventCallbacks::onPointExit, &Op::OnJumpExit);
    // Aim needs no exit hook, because a press flips the mode instead of holding it.
    hook(m_RightBtn, &UIEventCallbacks::onPointDown, &Op::OnRightDown);
    hook(m_ReloadeaponBtn, &UIEventCallbacks::onPointDown, &Op::OnReloadDown);
    hook(m_ReloadeaponBtn, &UIEventCallbacks::onPointExit, &Op::OnReloadExit);
    // The view button's image may be left out of a layout.
    if (m_RefreshPersonView)
        hook(Engine::Ref<Engine::GameObject>(&m_RefreshPersonView->GetGameObject()), &UIEventCallbacks::onPointDown,
             &Op::OnViewDown);
    // The toggle reports through its own value event, so it cannot go through the pointer hook
    // above. This return has to stay behind the pointer hooks, or a layout without the toggle
    // would lose them.
    if (!m_CrouchToggle) return;
    const auto crouch = Engine::Callback<void(bool)>::Bind(this, &Op::OnCrouchChanged);
    if (add)
        m_CrouchToggle->m_onValueChanged.Add(crouch);
    else
        m_CrouchToggle->m_onValueChanged.Remove(crouch);
}

void UI_World_Shortcut_PlayerOperate::OnEnable() {
    HookButtons(true);

    // Cleared first, so that a failed lookup leaves null and not the control from an earlier
    // enable.
    m_RoleOperateCtrl.reset();
    // The cast gives null for a movement controller of another type, and the buttons then have no
    // effect. The shared pointer keeps a found control alive for as long as this component holds
    // it.
    if (Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer())
        if (auto* move = dynamic_cast<Logic::Player::FirstPersonController*>(player->MoveCtrl().Get()))
            m_RoleOperateCtrl = move->OperateCtrl();
    RefreshViewImage();
}

void UI_World_Shortcut_PlayerOperate::OnDisable() { HookButtons(false); }

bool UI_World_Shortcut_PlayerOperate::IsRightTargetMode() const {
    return m_RoleOperateCtrl && m_RoleOperateCtrl->IsRightTargetMode();
}

void UI_World_Shortcut_PlayerOperate::SetIsRightTargetMode(bool on) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetIsRightTargetMode(on);
}

void UI_World_Shortcut_PlayerOperate::OnFireDown(PointerEventData& /*data*/) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetFireButton(true);
}

void UI_World_Shortcut_PlayerOperate::OnFireExit(PointerEventData& /*data*/) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetFireButton(false);
}

void UI_World_Shortcut_PlayerOperate::OnJumpDown(PointerEventData& /*data*/) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetJumpButton(true);
}

void UI_World_Shortcut_PlayerOperate::OnJumpExit(PointerEventData& /*data*/) {
    if (!m_RoleOperateCtrl) return;
    // If setting the toggle below raises its change event, OnCrouchChanged just writes back the
    // value read from the control.
    m_RoleOperateCtrl->SetJumpButton(false);
    // A jump may have stood the player up: the toggle shows the crouch the controller holds now.
    if (m_CrouchToggle) m_CrouchToggle->SetIsOn(m_RoleOperateCtrl->CrouchButton());
}

void UI_World_Shortcut_PlayerOperate::OnCrouchChanged(bool isOn) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetCrouchButton(isOn);
}

void UI_World_Shortcut_PlayerOperate::OnRightDown(PointerEventData& /*data*/) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetIsRightTargetMode(!m_RoleOperateCtrl->IsRightTargetMode());
}

void UI_World_Shortcut_PlayerOperate::OnReloadDown(PointerEventData& /*data*/) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetReloadButton(true);
}

void UI_World_Shortcut_PlayerOperate::OnReloadExit(PointerEventData& /*data*/) {
    if (m_RoleOperateCtrl) m_RoleOperateCtrl->SetReloadButton(false);
}

void UI_World_Shortcut_PlayerOperate::OnViewDown(PointerEventData& /*data*/) {
    // The flag blocks the press without unhooking the button, so it can change at any time while
    // the component is enabled.
    if (!m_RoleOperateCtrl || !m_EnableChangePersonView) return;
    GameSettingsLogic::SetIsThirdView(!GameSettingsLogic::IsThirdView());
    RefreshViewImage();
}

void UI_World_Shortcut_PlayerOperate::RefreshViewImage() {
    if (!m_ViewImage) return;
    // The icon shows the view in use, not the one a press would switch to: with third-person view
    // on, it is the third-view sprite.
    m_ViewImage->SetSprite(GameSettingsLogic::IsThirdView() ? m_ThirdViewSprite.Get() : m_FirstViewSprite.Get());
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_PlayerOperate)

// ---- UI_World_Shortcut_Setting

void UI_World_Shortcut_Setting::DescribeFields(Engine::FieldList<UI_World_Shortcut_Setting>& f) {
    f.Add("m_OpenBtn", &UI_World_Shortcut_Setting::m_OpenBtn, Engine::Need::Required)
        .Add("m_SettingView", &UI_World_Shortcut_Setting::m_SettingView, Engine::Need::Required)
        .Add("m_GoMainCityBtn", &UI_World_Shortcut_Setting::m_GoMainCityBtn, Engine::Need::Required)
        .Add("m_BackBtn", &UI_World_Shortcut_Setting::m_BackBtn, Engine::Need::Required)
        .Add("m_BlockObj", &UI_World_Shortcut_Setting::m_BlockObj, Engine::Need::Required);
}

void UI_World_Shortcut_Setting::Awake() {
    const auto open = PointerCallback::Bind(this, &UI_World_Shortcut_Setting::OnOpenClick);
    // Open, back and blocker share one handler that flips the menu, so while it is open a press on
    // any of them closes it.
    for (const auto& go : {m_OpenBtn, m_BackBtn, m_BlockObj})
        if (go) UIEventListener::Get(*go).onClick += open;
    if (m_GoMainCityBtn)
        UIEventListener::Get(*m_GoMainCityBtn).onClick +=
            PointerCallback::Bind(this, &UI_World_Shortcut_Setting::OnGoMainCityTap);
}

void UI_World_Shortcut_Setting::OnOpenBtnClick() {
    if (!m_SettingView) return;
    // The menu object's own active state is the record of open or closed, so it is read before it
    // changes. From closed it reads false: blocker and menu are shown and DoEffect runs. From open
    // it reads true: both are hidden, along with the two buttons.
    const bool wasShown = m_SettingView->ActiveSelf();
    SetShown(m_BlockObj, !wasShown);
    m_SettingView->SetActive(!wasShown);
    if (!wasShown) {
        DoEffect();
        return;
    }
    SetShown(m_GoMainCityBtn, false);
    SetShown(m_BackBtn, false);
    // Closing within the delay has to cancel the wait, or the city button would be switched on
    // after the menu has closed.
    StopTask(WAIT_TASK);
}

void UI_World_Shortcut_Setting::DoEffect() {
    SetShown(m_BackBtn, true);
    // Drops a wait left from an earlier opening, so the delay counts from this one.
    StopTask(WAIT_TASK);
    StartTask(WaitShowGoCityBtn(), std::string(WAIT_TASK));
}

Engine::Task<> UI_World_Shortcut_Setting::WaitShowGoCityBtn() {
    co_await Engine::Seconds{GO_CITY_DELAY};
    SetShown(m_GoMainCityBtn, true);
}

void UI_World_Shortcut_Setting::OnGoMainCityClick() {
    UIInputListener::HideShowWnd();
    Logic::FunctionGuide::OpenViewData data;
    data.WorldMapUI = UIFlag::ui_copyentrance;
    data.ViewPrama = std::any{true};
    // The view to open is stored before the map change is requested, so the data is in place when
    // the request is handled.
    Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(std::move(data));
    Logic::World::WorldMapLogic::EnterWorldMapMsg();
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Setting)

}  // namespace Korvane::Qev::UIStructure
