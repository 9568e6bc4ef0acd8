// The weapon cultivation window (ui_weapon): a frame of eight panels, one per tab, a row of tab buttons, a
// shared 3D weapon preview, a help overlay and a close button. Only the panel of the selected tab is on. The
// frame sets the panels up at every showing, rebuilds the panel of each selected tab, empties them all when it
// hides, and hands the cultivation replies to the panel on screen once WeaponCultivateLogic has applied them.
// It opens on the tab of its last showing, or on the tab and selection of a WeaponViewData argument.
//
// What the frame calls on each panel besides the panel base's InitView, ResetView and Destory:
//   UI_WeaponClutivate_Commpound: SetOpenSelectItem(WeaponCompoundData*) before its reset; RefreshSelect() on an
//     unlock, OnCompoundSuc() on a craft.
//   UI_WeaponClutivate_Mastery: RefreshSelect() on a mastery reply.
//   UI_WeaponClutivate_Awaken: OnAwakenRes() on an awakening.
//   UI_WeaponClutivate_RisingStar: SetSelectItemId(std::int64_t uid) before its reset; ResetView() on a rise.
//   UI_WeaponClutivate_Reform: RefreshSlotById(std::int64_t uid, std::uint8_t slot) and RefreshReformMat() on an
//     opened slot, RefreshSelect() on a reform or an accepted one, RefreshSlotById on a lock or unlock.
//   UI_WeaponClutivate_Fetters and UI_WeaponClutivate_Decompose (plain components): InitView(), ResetView() and
//     Destory(); the decompose panel's ResetView() also on a decomposition.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "systems/weapon/weapon_view_data.h"
#include "ui/core/ui_wnd.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_model.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_tips.h"

namespace Korvane::Qev::UIStructure {

using Logic::WeaponCultivate::WeaponViewData;

class UI_WeaponClutivate_Wnd;
class UI_WeaponClutivate_Fetters;
class UI_WeaponClutivate_Decompose;

/// A tab button of the window, standing for one panel.
class UI_WeaponCultivate_Tap : public UI_Itembag_BagTab {
public:
    WeaponCultivateTap TapType() const { return m_TapType; }
    static void DescribeFields(Engine::FieldList<UI_WeaponCultivate_Tap>& f);

private:
    WeaponCultivateTap m_TapType = WeaponCultivateTap::Compound;
};

/// The row of tab buttons. It remembers the selected tab across showings; tabs turned on from code before the
/// window has finished its first selection (Inited false) do not select again.
class UI_WeaponClutivate_TapCtr : public Engine::Component {
public:
    /// Turns on the first tab of that type, which becomes the current one; no such tab changes nothing.
    void InitSelect(WeaponCultivateTap type);
    void SelectCb(UI_Itembag_BagTab& tap);
    /// The current tab's type; Compound while there is none.
    WeaponCultivateTap CurTapType() const;
    bool Inited() const { return m_Inited; }
    void SetInited(bool on) { m_Inited = on; }

    UI_WeaponCultivate_Tap* CurTap() const { return m_CurTap.Get(); }
    const std::vector<Engine::Ref<UI_WeaponCultivate_Tap>>& Taps() const { return m_taps; }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_TapCtr>& f);

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<UI_WeaponCultivate_Tap>> m_taps;
    Engine::Ref<UI_WeaponClutivate_Wnd> m_Wnd;
    Engine::Ref<UI_WeaponCultivate_Tap> m_CurTap;
    bool m_Inited = false;
};

class UI_WeaponClutivate_Wnd : public UIWnd {
public:
    static constexpr std::string_view SHOW_EVENT = "UI_UIWND_SHOWWND";

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    // ---- what the panels use
    /// Shows a cultivated weapon (null: none) in the preview.
    void ResetModel(WeaponCultivate* item);
    /// Shows the weapon of an item id; the preview's cultivated weapon stays as it was.
    void ResetModel(std::int32_t itemId);
    void SetGray(bool isGray);
    void ShowEffect(bool show);
    void OnTipsBtnClick();
    /// The tab row's selection: the tab's panel alone is on and rebuilt, the help follows it.
    void OnSelectTap();
    void OnCloseBtnClick();

    WeaponCultivateTap CurTap() const { return m_CurTap; }
    const std::optional<WeaponViewData>& ViewData() const { return m_ViewData; }
    UI_WeaponClutivate_TapCtr* TapCtrl() const { return m_TapCtrl.Get(); }
    UI_WeaponClutivate_ModelCtrl* ModelCtrl() const { return m_ModelCtrl.Get(); }
    UI_WeaponClutivate_TipCtrl* TipsCtrl() const { return m_TipsCtrl.Get(); }
    Engine::Button* CloseBtn() const { return m_CloseBtn.Get(); }
    /// The panel component of a tab: one of the six derived from the panel base, or the fetters or decompose
    /// panel; null when the scene has none.
    Engine::Component* PartOf(WeaponCultivateTap tap) const;
    /// The panel-base part of a tab; null for fetters and decompose.
    UI_WeaponClutivate_Base* BasePartOf(WeaponCultivateTap tap) const;

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Wnd>& f);

protected:
    void Awake() override;

private:
    using Tap = WeaponCultivateTap;

    /// Whether a reply with this code concerns the panel of that tab now.
    bool ReplyFor(std::int32_t errorCode, Tap tap) const;
    void OnMsgUnlock(Network::WeaponCultivate::GameMsg_S2C_Weapon_Unlock_Res& msg);
    void OnMsgCompound(Network::WeaponCultivate::GameMsg_S2C_Weapon_Compound_Res& msg);
    void OnMsgMastery(Network::WeaponCultivate::GameMsg_S2C_WeaponMastery_Res& msg);
    void OnMsgAwaken(Network::WeaponCultivate::GameMsg_S2C_WeaponAwaken_Res& msg);
    void OnMsgRisingStar(Network::WeaponCultivate::GameMsg_S2C_WeaponRisingStar_Res& msg);
    void OnMsgOpenAttr(Network::WeaponCultivate::GameMsg_S2C_WeaponReform_OpenAttr_Res& msg);
    void OnMsgReform(Network::WeaponCultivate::GameMsg_S2C_WeaponReform_Res& msg);
    void OnMsgResetAttr(Network::WeaponCultivate::GameMsg_S2C_WeaponReform_ResetAttr_Res& msg);
    void OnMsgLockAttr(Network::WeaponCultivate::GameMsg_S2C_WeaponReform_LockAttr_Res& msg);
    void OnMsgUnLockAttr(Network::WeaponCultivate::GameMsg_S2C_WeaponReform_UnLockAttr_Res& msg);
    void OnMsgDecompose(Network::WeaponCultivate::GameMsg_S2C_WeaponDecompose_Res& msg);

    Engine::Ref<UI_WeaponClutivate_TapCtr> m_TapCtrl;
    Engine::Ref<UI_WeaponClutivate_Base> m_CompoundPart;
    Engine::Ref<UI_WeaponClutivate_Base> m_MasteryPart;
    Engine::Ref<UI_WeaponClutivate_Base> m_AwakenPart;
    Engine::Ref<UI_WeaponClutivate_Base> m_RisingStarPart;
    Engine::Ref<UI_WeaponClutivate_Base> m_ReformPart;
    Engine::Ref<UI_WeaponClutivate_Base> m_ManualPart;
    Engine::Ref<UI_WeaponClutivate_Fetters> m_FettersPart;
    Engine::Ref<UI_WeaponClutivate_Decompose> m_DecomposePart;
    Engine::Ref<UI_WeaponClutivate_ModelCtrl> m_ModelCtrl;
    Engine::Ref<UI_WeaponClutivate_TipCtrl> m_TipsCtrl;
    Engine::Ref<Engine::Button> m_CloseBtn;

    Tap m_CurTap = Tap::Compound;
    std::optional<WeaponViewData> m_ViewData;
};

}  // namespace Korvane::Qev::UIStructure
