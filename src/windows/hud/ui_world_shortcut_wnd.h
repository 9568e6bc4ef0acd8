// The in-world HUD: the heads-up display over a dungeon. Entering a dungeon opens it (ui_shortcut) just before
// the minimap, and it stays until every window goes at the next scene change. It is a frame that owns its parts
// (cross-hair marks, shortcut bar and HP, charge ring, mission tracker, target details, action buttons), each a
// component of its layout, and forwards its life cycle to them; beside them it shows the bag icon with the bag's
// fill, the weapon button and the telescope overlay. Players, the fire controller and the bag window reach it
// through Instance, which is null outside a dungeon and during the first frame of showing.
#pragma once

#include <cstdint>

#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_wnd.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

class UI_World_Shortcut_Selector;
class UI_World_Shortcut_Role;
class UI_World_Shortcut_OperateReadySlider;
class UI_World_Shortcut_Quest;
class UI_World_Shortcut_Details;
class UI_World_Shortcut_PlayerOperate;
class UI_Emerging_Item;

class UI_World_Shortcut_Wnd : public UIWnd {
public:
    /// The shown HUD, or null; every caller tests it.
    static UI_World_Shortcut_Wnd* Instance() { return s_Instance.Get(); }

    /// One shortcut slot and the highlight, with the stack the bag window's shortcut row shows.
    void RefreshItem(std::int32_t gridId, ItemMsgPtr itemMsgInfo);
    /// Starts the charge ring for that many seconds.
    void PlayOperateReadySlider(float nReadyTimeLen);
    void StopOperateReadySlider();
    /// The telescope overlay; the cross-hair marks show only with the telescope and aim mode both off, and the
    /// view button works only with the telescope off.
    void EnableTelescopicView(bool isEnable);
    /// The HUD shows no eating progress.
    void PlayEatProgress(float /*nTimeLen*/) {}
    void StopEatProgress() {}
    void InitShortCutItem(UI_Itembag_Item::ClickCallback itemClickEvent, Engine::Canvas* itemCanvas,
                          UI_Itembag_Item::CellCallback longPressEvent, UI_Itembag_Item::CellCallback dobbleClickEvent);
    void RecyleEmergingScoreText(UI_Emerging_Item* /*obj*/) {}

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    /// The bag icon's new-item mark and fill text.
    void RefreshBagIcon();

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Wnd>& f);

    Engine::Ref<UI_World_Shortcut_Selector> m_SelectorPart;
    Engine::Ref<UI_World_Shortcut_Role> m_RoleArea;
    Engine::Ref<UI_World_Shortcut_OperateReadySlider> m_OperateReadySlider;
    Engine::Ref<UI_World_Shortcut_Quest> m_QuestPart;
    Engine::Ref<UI_World_Shortcut_Details> m_DetailTips;
    Engine::Ref<UI_World_Shortcut_PlayerOperate> m_PlayerOperatePart;
    Engine::Ref<Engine::GameObject> m_objIconBag;
    Engine::Ref<Engine::GameObject> m_objBagNew;
    Engine::Ref<Engine::Text> m_BagItemNum;
    Engine::Ref<Engine::GameObject> m_objWeapon;
    Engine::Ref<Engine::GameObject> m_objTelescopicView;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The one-time set-up: clicks, the stack-change handler, then the parts' registrations. Runs on the first
    /// start or the first show, whichever comes first.
    void RegistOnce();
    void OnClickBag(PointerEventData& data);
    void OnClickWeapon(PointerEventData& data);
    void OnMsgItemChange(Network::GameMsgBase& msg);
    void OnChangeUsingItem();
    void OnRedPointChange();
    void OnAmmoChange(ItemMsgInfo* item);
    void OnAttributeChange();
    void AddListeners();
    void RemoveListeners();

    inline static Engine::Ref<UI_World_Shortcut_Wnd> s_Instance;
    bool m_bRegisted = false;
    bool m_bListening = false;
};

}  // namespace Korvane::Qev::UIStructure
