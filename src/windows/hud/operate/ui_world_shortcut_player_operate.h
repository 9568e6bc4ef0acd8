// The HUD's action buttons and its small menu. UI_World_Shortcut_PlayerOperate turns the on-screen buttons into
// the main player's button state: two fire buttons, jump, crouch, aim, reload, and the button that switches first-
// and third-person view. A button is held from the finger's press until the finger leaves it. UI_World_Shortcut_
// Setting is the menu whose one action leaves the dungeon for the lobby city and opens the dungeon entrance there.
// Both are components of the HUD's layout and run on their own life cycle.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::Logic::Player {
class PersonOperateCtrl;
}

namespace Korvane::Qev::UIStructure {

class UI_World_Shortcut_PlayerOperate : public Engine::Component {
public:
    /// The view button works only while this is true; the HUD turns it off while the telescope is up.
    bool EnableChangePersonView() const { return m_EnableChangePersonView; }
    void SetEnableChangePersonView(bool enable) { m_EnableChangePersonView = enable; }
    /// Aim mode of the main player's buttons; false without them.
    bool IsRightTargetMode() const;
    void SetIsRightTargetMode(bool on);
    /// The main player's button state taken when enabled; null without a main player.
    Logic::Player::PersonOperateCtrl* RoleOperateCtrl() const { return m_RoleOperateCtrl.get(); }

    /// The view icon from the view setting.
    void RefreshViewImage();

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_PlayerOperate>& f);

    Engine::Ref<Engine::GameObject> m_LeftFireBtn;
    Engine::Ref<Engine::GameObject> m_FireBtn;
    Engine::Ref<Engine::GameObject> m_JumpBtn;
    Engine::Ref<Engine::Toggle> m_CrouchToggle;
    Engine::Ref<Engine::GameObject> m_RightBtn;
    Engine::Ref<Engine::GameObject> m_ReloadeaponBtn;
    Engine::Ref<Engine::Image> m_RefreshPersonView;
    Engine::Ref<Engine::Image> m_ViewImage;
    Engine::Ref<Engine::Sprite> m_FirstViewSprite;
    Engine::Ref<Engine::Sprite> m_ThirdViewSprite;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Adds (or removes) the pointer hooks of every button.
    void HookButtons(bool add);
    void OnFireDown(PointerEventData& data);
    void OnFireExit(PointerEventData& data);
    void OnJumpDown(PointerEventData& data);
    void OnJumpExit(PointerEventData& data);
    void OnCrouchChanged(bool isOn);
    void OnRightDown(PointerEventData& data);
    void OnReloadDown(PointerEventData& data);
    void OnReloadExit(PointerEventData& data);
    void OnViewDown(PointerEventData& data);

    std::shared_ptr<Logic::Player::PersonOperateCtrl> m_RoleOperateCtrl;
    bool m_EnableChangePersonView = true;
};

class UI_World_Shortcut_Setting : public Engine::Component {
public:
    static constexpr std::string_view WAIT_TASK = "WaitShowGoCityBtn";
    /// Seconds after each opening before the back-to-city button shows.
    static constexpr float GO_CITY_DELAY = 0.2f;

    /// Opens the menu (with its blocker) when closed, closes it when open.
    void OnOpenBtnClick();
    /// Leaves the dungeon for the lobby city, where the dungeon entrance opens.
    void OnGoMainCityClick();

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Setting>& f);

    Engine::Ref<Engine::GameObject> m_OpenBtn;
    Engine::Ref<Engine::GameObject> m_SettingView;
    Engine::Ref<Engine::GameObject> m_GoMainCityBtn;
    Engine::Ref<Engine::GameObject> m_BackBtn;
    Engine::Ref<Engine::GameObject> m_BlockObj;

protected:
    void Awake() override;

private:
    void OnOpenClick(PointerEventData& /*data*/) { OnOpenBtnClick(); }
    void OnGoMainCityTap(PointerEventData& /*data*/) { OnGoMainCityClick(); }
    void DoEffect();
    Engine::Task<> WaitShowGoCityBtn();
};

}  // namespace Korvane::Qev::UIStructure
