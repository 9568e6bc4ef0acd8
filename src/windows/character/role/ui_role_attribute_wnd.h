// The role attribute window: the role's head, name, level, id and its health, vitality and experience bars, a
// turning 3D figure, the attribute list with the potential-point editor and a weapon picker. The list is worked
// out on a private copy of the main player's attributes (the clone), so the player can see the values as they
// would be with another weapon in hand; nothing chosen here reaches the server or the main player. A component of
// its own scene, shown with no argument by the lobby, the HUD and the post-award prompts.
#pragma once

#include <memory>

#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/player_messages.h"
#include "player/attr/player_attr.h"
#include "ui/core/ui_event_listener.h"
#include "ui/core/ui_wnd.h"
#include "windows/character/bag_view/ui_itembag_role.h"
#include "windows/character/role/ui_role_attribute_attr.h"
#include "windows/character/role/ui_role_weapen.h"

namespace Korvane::Qev::UIStructure {

/// The head, name, level, id and the three bars; reads the main player's live attributes, not the clone.
class UI_RoleAttribute_RoleInfo : public Engine::Component {
public:
    static constexpr std::string_view LEVEL_PREFIX = "Lv.";
    static constexpr std::string_view ID_PREFIX = "ID:";

    void InitRoleInfo();
    void RefreshRoleInfo();
    void RefreshHp();
    void RefreshVit();
    void RefreshExp();
    /// Forgets the attributes.
    void DestoryRoleInfo();
    /// The head-change button has no action.
    void OnAvtarChangeClick() {}

    Engine::Image* ExpImage() const { return m_ExpImage.Get(); }
    Engine::Text* ExpText() const { return m_ExpText.Get(); }

    static void DescribeFields(Engine::FieldList<UI_RoleAttribute_RoleInfo>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> m_LvTxt;
    Engine::Ref<Engine::Text> m_NameTxt;
    Engine::Ref<Engine::Text> m_HpText;
    Engine::Ref<Engine::Text> m_VitText;
    Engine::Ref<Engine::Text> m_ExpText;
    Engine::Ref<Engine::Text> m_IdTxt;
    Engine::Ref<Engine::Image> m_RoleAvtar;
    Engine::Ref<Engine::Image> m_HpImage;
    Engine::Ref<Engine::Image> m_VitImage;
    Engine::Ref<Engine::Image> m_ExpImage;
    Engine::Ref<Engine::Button> m_AvtarChangeBtn;
    /// Held so that a player rebuilt while the window shows cannot leave the card reading freed attributes.
    std::shared_ptr<const Logic::Player::PlayerAttr> m_RoleAttr;
};

class UI_RoleAttribute_Wnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    /// The picker's choice goes onto the clone; the list follows.
    void OnSelectWeapon();
    void RefreshAttr();
    /// A fresh clone with the picker's weapon, or with none when the picker shows none.
    void ResetCloneAttr();
    void OnRoleAttChange();
    void CloseView();
    void TipsShowBtnClick();
    void OnCloseBlockClick(PointerEventData& data);
    void OnHideBlockClick(PointerEventData& data);

    const Logic::Player::PlayerAttr* CloneAttr() const { return m_CloneAttr.get(); }
    UI_RoleAttribute_Attr* RoleAttr() const { return m_RoleAttr.Get(); }
    UI_RoleAttrbiute_RoleWeapen* RoleWeapen() const { return m_RoleWeapen.Get(); }
    UI_RoleAttribute_RoleInfo* RoleInfo() const { return m_RoleInfo.Get(); }
    UI_Itembag_RoleCtrl* RoleCtrl() const { return m_RoleCtrl.Get(); }

    static void DescribeFields(Engine::FieldList<UI_RoleAttribute_Wnd>& f);

protected:
    void Awake() override;

private:
    void OnMsgHomelandInfoChange(Network::Homeland::GameMsg_S2C_Homeland_Info_Change& msg);
    void OnMsgPotentialityChange(Network::Player::GameMsg_S2C_Player_Potentiality_Change& msg);
    /// The clone takes the picker's weapon, or none, and the list follows.
    void PreviewPickedWeapon();

    Engine::Ref<UI_RoleAttribute_RoleInfo> m_RoleInfo;
    Engine::Ref<UI_RoleAttribute_Attr> m_RoleAttr;
    Engine::Ref<UI_RoleAttrbiute_RoleWeapen> m_RoleWeapen;
    Engine::Ref<UI_Itembag_RoleCtrl> m_RoleCtrl;
    Engine::Ref<Engine::GameObject> m_HideBlock;
    Engine::Ref<Engine::Button> m_CloseBtn;
    Engine::Ref<Engine::Button> m_TipsShowBtn;
    Engine::Ref<Engine::GameObject> m_TipsObj;
    Engine::Ref<Engine::GameObject> m_CloseBlock;

    std::unique_ptr<Logic::Player::PlayerAttr> m_CloneAttr;
};

}  // namespace Korvane::Qev::UIStructure
