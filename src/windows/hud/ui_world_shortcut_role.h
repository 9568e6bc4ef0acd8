// The role area of the in-world HUD: the shortcut bar of five slots, from which the player picks the stack held
// in hand, and the HP bar with the button that opens the role attribute window. The held grid lives in the bag
// model; the bar asks the server to change it and moves its highlight only when the server's answer arrives.
// The slots show the shortcut bag's stacks and follow every change of them. The HUD window owns the area and
// drives its life cycle: RegistMsg once, InitRoleArea at each show, OnUpdate every frame, ReleaseRoleArea at hide.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "net/game_msg_base.h"
#include "net/net_msg_map.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::Logic::Player {
class PlayerAttr;
}

namespace Korvane::Qev::UIStructure {

/// A slot of the HUD's shortcut bar: the bag cell with backgrounds for an empty, a filled and the selected slot,
/// and the highlight animation.
class UI_World_Shortcut_Item : public UI_Itembag_Item {
public:
    /// The state name the highlight clip plays under.
    static constexpr std::string_view SELECT_CLIP_NAME = "xuanzhong";

    void InitItem(std::int32_t gridId, bool canDrag, bool canDrop, ClickCallback itemClickEvent,
                  Engine::Canvas* itemCanvas, CellCallback longPressEvent, CellCallback dobbleClickEvent) override;
    void DestroyItem() override;
    void RefreshItem(ItemMsgPtr item) override;
    void OnClickEvent(PointerEventData& data) override;

    /// Keeps the HUD's click callback and shows the empty look.
    void InitClickEvent(ClickCallback itemClickEvent);
    /// The selected background and the highlight clip when selected; the filled background otherwise, when the
    /// slot shows a stack.
    void SetSelectedStatus(bool isSelected, Engine::AnimationClip* selectAni);

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Item>& f);

    Engine::Ref<Engine::GameObject> m_EmptyBackground;
    Engine::Ref<Engine::GameObject> m_DefaultBackground;
    Engine::Ref<Engine::GameObject> m_SelectedBackground;
    Engine::Ref<Engine::Animation> m_SelectAni;

private:
    ClickCallback m_OnWorldClickEvent;
};

/// The HP bar and the button that opens the role attribute window.
class UI_World_Shortcut_RoleAttr : public Engine::Component {
public:
    void InitShortcutRoleAtt();
    /// Fill = current over maximum HP, text = current HP; nothing without the player's attributes.
    void RefreshHp();

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_RoleAttr>& f);

    Engine::Ref<Engine::Image> m_HpImage;
    Engine::Ref<Engine::Text> m_HpText;
    Engine::Ref<Engine::GameObject> m_OpenAttrViewObj;

protected:
    void Awake() override;

private:
    void OnOpenAttrView(PointerEventData& data);

    std::shared_ptr<Logic::Player::PlayerAttr> m_RoleAttr;
};

class UI_World_Shortcut_Role : public Network::NetBehaviour {
public:
    /// Seconds after a selection request during which the next one is ignored.
    static constexpr float SWITCH_GAP = 0.03f;

    void RegistMsg();
    void InitRoleArea();
    /// Slot keys 1 to 5 and the switch gap.
    void OnUpdate();
    void OnClickGridItem(PointerEventData& data, UI_Itembag_Item& item);
    /// Asks the server to hold gridId (wrapped into the bar) unless the gap is running or it is held already.
    void OnScrollEvent(std::int32_t gridId);
    void OnRefreshShortcut(ItemMsgPtr itemInfo, std::int32_t gridId);
    /// The highlight on the held grid.
    void RefreshScroll();
    void ReleaseRoleArea();
    void InitItemList(UI_Itembag_Item::ClickCallback itemClickEvent, Engine::Canvas* itemCanvas,
                      UI_Itembag_Item::CellCallback longPressEvent, UI_Itembag_Item::CellCallback dobbleClickEvent);
    void OnMsgItemSelected(Network::GameMsgBase& msg);
    /// The window's handler of stack changes, after the bag model has applied them.
    void OnMsgItemChange(Network::GameMsgBase& msg);
    void OnMsgItemAmmoChange(ItemMsgInfo* item);
    void ChangeRoleAttr();

    float SwitchTimer() const { return m_SwitchTimer; }
    const std::vector<Engine::Ref<UI_World_Shortcut_Item>>& GridItems() const { return m_GridItems; }
    UI_World_Shortcut_RoleAttr* RoleAttrPart() const { return m_RoleAttrPart.Get(); }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Role>& f);

    Engine::Ref<UI_World_Shortcut_RoleAttr> m_RoleAttrPart;
    std::vector<Engine::Ref<UI_World_Shortcut_Item>> m_GridItems;
    Engine::Ref<Engine::AnimationClip> m_SelectAni;

private:
    std::shared_ptr<Logic::Player::PlayerAttr> m_RoleAttr;
    float m_SwitchTimer = 0;
};

}  // namespace Korvane::Qev::UIStructure
