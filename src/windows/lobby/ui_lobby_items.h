// The pieces of the lobby hub: a hub button that pulses when tapped, the role's 3D preview, the role's weapon list
// and one entry of it. Each is a component of the lobby's scene (or of a template the list instantiates) and is
// owned by the lobby window, which drives them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "player/preview/ui_player.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_model_camera.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/copy_entrance/ui_copy_entrance_items.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::UIStructure {

enum class LobbyBtnType : std::uint8_t { None = 0, RoleInfo = 1, ItemBag = 2, CopyEntrance = 3, WeaponUI = 4, MAX = 5 };

/// One hub button. A tap calls its callback and starts the pulse: up to the first percentage, down to the second,
/// back to 1.
class UI_Lobby_BtnItem : public Engine::Component {
public:
    using ClickCallback = Common::Callback<UI_Lobby_BtnItem&>;

    void SetClickEvent(ClickCallback cb) { m_onClickEvent = std::move(cb); }
    void OnClick(PointerEventData& data);
    /// One frame of the pulse, dt seconds long.
    void OnUpdate(float dt);
    /// The pulse's scale t seconds after the tap.
    float ScaleAt(float t) const;

    LobbyBtnType BtnType() const { return m_nBtnType; }
    bool IsClick() const { return m_IsClick; }
    float TempScale() const { return m_nTempScale; }

    static void DescribeFields(Engine::FieldList<UI_Lobby_BtnItem>& f);

protected:
    void Awake() override;

private:
    LobbyBtnType m_nBtnType = LobbyBtnType::None;
    Engine::Ref<Engine::GameObject> m_transformItem;
    float m_nFirstTime = 0.5f;
    float m_nSecondTime = 0.5f;
    float m_nThirdTime = 0.2f;
    float m_nFirstPercent = 1.6f;
    float m_nSecondPercent = 0.7f;

    ClickCallback m_onClickEvent;
    bool m_IsClick = false;
    float m_nCurTime = 0;
    float m_nTempScale = 1;
};

/// The role preview: a copy of the main player's look, built from copies of its bags so that picking a weapon
/// here never touches the real ones.
class UI_Lobby_RoleCtrl : public Engine::Component {
public:
    Engine::Task<> CreateRoleSync();
    void RefreshUsingItem(std::int32_t itemId);
    void DestroyRole();
    Logic::Player::UILobbyPlayer* Role() const { return m_Role.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Lobby_RoleCtrl>& f);

private:
    Engine::Ref<Engine::Template> m_RoleTemplate;
    Engine::Ref<Engine::GameObject> m_RoleTran;
    Engine::Ref<UIModelScuntraizeCtrl> m_ScuntraizeCtrl;
    Common::GameLayer m_RoleLayer = Common::GameLayer::UI;
    Engine::Ref<Logic::Player::UILobbyPlayer> m_Role;
};

/// One weapon of the list: its slot, its name, its stars and the selection mark.
class UI_Lobby_WeaponItem : public Engine::Component {
public:
    using ClickCallback = Common::Callback<UI_Lobby_WeaponItem&>;

    void InitItem(ClickCallback clickEvent, PointerCallback beginDrag, PointerCallback drag, PointerCallback endDrag);
    void RefreshItem(const Network::Item::ItemMsgInfo& info);
    /// Re-reads the stars of the stack shown.
    void RefreshStar();
    void DestroyItem();
    void SetSelected(bool selected);
    void OnClickEvent(PointerEventData& data);

    const Network::Item::ItemMsgInfo* ItemInfo() const { return m_ItemInfo ? &*m_ItemInfo : nullptr; }
    bool IsSelected() const;
    UI_WeaponClutivate_Star* WeaponStar() const { return m_WeaponStar.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Lobby_WeaponItem>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Grid::UI_Specify_Item> m_specifyItem;
    Engine::Ref<Engine::Text> m_textName;
    Engine::Ref<Engine::GameObject> m_objSelected;
    Engine::Ref<UI_WeaponClutivate_Star> m_WeaponStar;

    std::optional<Network::Item::ItemMsgInfo> m_ItemInfo;
    ClickCallback m_OnClickEvent;
    ForwardedDrags m_Drags;
};

/// The weapon list: entries reused in order, a toggle that widens it to four columns.
class UI_Lobby_WeaponCtrl : public Engine::Component {
public:
    using SelectCallback = Common::Callback<UI_Lobby_WeaponItem&>;
    static constexpr float OPEN_WIDTH = 406;
    static constexpr int OPEN_COLUMNS = 4;
    static constexpr std::string_view OPEN_TEXT = "展开全部";
    static constexpr std::string_view CLOSE_TEXT = "收起全部";

    void SetSelectCb(SelectCallback cb) { m_SelectCb = std::move(cb); }
    /// Shows the stacks; the first entry, or null for none.
    UI_Lobby_WeaponItem* RefreshList(const std::vector<std::shared_ptr<Network::Item::ItemMsgInfo>>* list);
    /// Re-reads the stars of the first entry showing that stack.
    void RefreshItem(std::int64_t uid);
    void OnOpenListBtnClick();
    void OnSelectItem(UI_Lobby_WeaponItem& item);

    /// The entries in use, in list order.
    std::vector<UI_Lobby_WeaponItem*> ShownItems() const;

    static void DescribeFields(Engine::FieldList<UI_Lobby_WeaponCtrl>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> m_OpenListBtn;
    Engine::Ref<Engine::Text> m_OpenBtnTxt;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::RectTransform> m_ListBgRect;
    Engine::Ref<Engine::GridLayoutGroup> m_ItemGrid;
    Engine::Ref<Engine::RectTransform> m_ItemParent;
    Engine::Ref<Engine::Template> m_ItemTemplate;

    Engine::Vec2 m_ListCloseSize{0, 0};
    std::vector<UI_Lobby_WeaponItem*> m_ListItem;
    SelectCallback m_SelectCb;
};

}  // namespace Korvane::Qev::UIStructure
