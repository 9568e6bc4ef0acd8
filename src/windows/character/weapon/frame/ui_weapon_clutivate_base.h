// The base of the weapon window's panels. A panel is a child object of the window that the window turns on
// while its tab is selected; it is set up at every showing (InitView), rebuilt at every selection of its tab
// (ResetView) and emptied when the window hides (Destory). The base lends every panel the window's 3D weapon
// preview and help overlay, and shows the panel's model-view objects that lie outside it while it is on.
// A panel's .cpp includes ui_weapon_clutivate_wnd.h too: describing m_Wnd needs the window's full type.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "systems/weapon/weapon_cultivate.h"
#include "ui/widgets/ui_model_camera.h"

namespace Korvane::Qev::UIStructure {

class UI_WeaponClutivate_Wnd;
using Logic::WeaponCultivate::WeaponCultivate;

class UI_WeaponClutivate_Base : public Engine::Component {
public:
    /// At every showing of the window, before any tab is selected. Overrides call the base first.
    virtual void InitView();
    /// At every selection of the panel's tab: the preview is cleared, coloured and with effects, and the camera
    /// control reset. Overrides call the base first, then rebuild.
    virtual void ResetView();
    /// When the window hides: release widgets and selections. The base holds nothing.
    virtual void Destory() {}

    /// The preview's flags, read on its next refresh.
    void SetGray(bool isGray);
    void ShowEffect(bool show);
    /// Shows a cultivated weapon (null: none) in the preview, the camera control reset first.
    void ResetModel(WeaponCultivate* item);
    /// Shows the weapon of an item id; the preview's cultivated weapon stays as it was.
    void ResetModel(std::int32_t itemId);
    /// Opens or closes the window's help overlay.
    void OnTipsShowBtn();

    UI_WeaponClutivate_Wnd* Wnd() const { return m_Wnd.Get(); }
    Engine::Button* TipsBtn() const { return m_TipsBtn.Get(); }
    UIModelScuntraizeCtrl* ModelTransCtrl() const { return m_ModelTransCtrl.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& OnModelObjs() const { return m_OnModelObjs; }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Base>& f) { DescribeBaseFields(f); }

protected:
    /// Every panel's scene fields; each panel's DescribeFields calls this first.
    template <class T>
    static void DescribeBaseFields(Engine::FieldList<T>& f) {
        f.Add("m_Wnd", static_cast<Engine::Ref<UI_WeaponClutivate_Wnd> T::*>(&T::m_Wnd), Engine::Need::Required)
            .Add("m_TipsBtn", static_cast<Engine::Ref<Engine::Button> T::*>(&T::m_TipsBtn))
            .Add("m_ModelTransCtrl", static_cast<Engine::Ref<UIModelScuntraizeCtrl> T::*>(&T::m_ModelTransCtrl))
            .Add("m_OnModelObjs", static_cast<std::vector<Engine::Ref<Engine::GameObject>> T::*>(&T::m_OnModelObjs));
    }
    /// The fields of a panel that lists the cultivated weapons on its left and details the chosen one on its right:
    /// both sides, the panel's canvas, the chosen weapon's fight power and the list, each required.
    template <class T>
    static void DescribeWeaponListFields(Engine::FieldList<T>& f) {
        constexpr auto R = Engine::Need::Required;
        f.Add("m_LeftHasItem", &T::m_LeftHasItem, R)
            .Add("m_RightHasItme", &T::m_RightHasItme, R)
            .Add("m_Canvas", &T::m_Canvas, R)
            .Add("m_FightPowerTxt", &T::m_FightPowerTxt, R)
            .Add("m_OpenList", &T::m_OpenList, R);
    }

    /// Hooks the help button. Overrides call the base first.
    void Awake() override;
    /// Show and hide the model-view objects with the panel. Overrides call the base.
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<UI_WeaponClutivate_Wnd> m_Wnd;
    Engine::Ref<Engine::Button> m_TipsBtn;
    Engine::Ref<UIModelScuntraizeCtrl> m_ModelTransCtrl;
    std::vector<Engine::Ref<Engine::GameObject>> m_OnModelObjs;

private:
    void ShowModelObjs(bool show);
    void ResetScrutinize();
};

}  // namespace Korvane::Qev::UIStructure
