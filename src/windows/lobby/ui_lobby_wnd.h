// The hub window of the lobby city: the role's head, name, level and fight power, its preview holding the picked
// weapon, its weapon list, the bag fill count, the dungeon keys and the four hub buttons that open the role
// attribute window, the bag, the dungeon entrance and the weapon window. Shown with no argument by the lobby-city
// entry; a component of its own scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "ui/core/ui_wnd.h"
#include "windows/copy_entrance/ui_copy_entrance_key_ctrl.h"
#include "windows/lobby/ui_lobby_items.h"

namespace Korvane::Qev::UIStructure {

class UI_Lobby_Wnd : public UIWnd {
public:
    static constexpr std::string_view BAG_NUM_FORMAT = "({0}/{1})";

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    void OnBtnItemClickEvent(UI_Lobby_BtnItem& item);
    void OnWeaponItemClickEvent(UI_Lobby_WeaponItem& item);
    void OnAttackClickEvent(PointerEventData& data);
    void OnRoleAttrClickEvent(PointerEventData& data);
    void OnRefreshRoleUI(bool shown);
    void RefereshBagIcon();
    void CheckLevelGuide();

    UI_Lobby_WeaponItem* SelectedWeapon() const { return m_weaponItem; }
    UI_Lobby_WeaponCtrl* WeaponCtrl() const { return m_WeaponCtrl.Get(); }
    UI_Lobby_RoleCtrl* RoleCtrl() const { return m_RoleCtrl.Get(); }
    UI_CopyEntrance_KeyCtrl* KeyCtrl() const { return m_KeyCtrl.Get(); }
    float TipTimeLeft() const { return m_tempTime; }

    static void DescribeFields(Engine::FieldList<UI_Lobby_Wnd>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMsgHomelandInfoChange(Network::Homeland::GameMsg_S2C_Homeland_Info_Change& msg);
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);
    void OnWeaponRisingStarRes(Network::WeaponCultivate::GameMsg_S2C_WeaponRisingStar_Res& msg);
    void RefreshWeaponList();

    // Set in the scene.
    Engine::Ref<Engine::Image> m_RoleIcon;
    Engine::Ref<Engine::Text> m_textRoleName;
    Engine::Ref<Engine::Text> m_textRoleLevel;
    Engine::Ref<Engine::Text> m_textAttackNum;
    Engine::Ref<Engine::Text> m_BagItemNum;
    Engine::Ref<Engine::GameObject> m_objRoleAttr;
    std::vector<Engine::Ref<UI_Lobby_BtnItem>> m_ArrayBtnItem;
    Engine::Ref<UI_Lobby_RoleCtrl> m_RoleCtrl;
    Engine::Ref<Engine::GameObject> m_objRoleNode;
    Engine::Ref<UI_Lobby_WeaponCtrl> m_WeaponCtrl;
    Engine::Ref<Engine::GameObject> m_objBagNew;
    Engine::Ref<UI_CopyEntrance_KeyCtrl> m_KeyCtrl;
    Engine::Ref<Engine::GameObject> m_objAttackArea;
    Engine::Ref<Engine::GameObject> m_objAttackTips;
    float m_nFadeTipsTime = 2;  // seconds

    UI_Lobby_WeaponItem* m_weaponItem = nullptr;
    float m_tempTime = 0;
    std::unique_ptr<Engine::Sprite> m_RoleIconSprite;
};

}  // namespace Korvane::Qev::UIStructure
