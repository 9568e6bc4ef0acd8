// The role half of the bag window: the worn-equipment cells around the figure (UI_Itembag_Role), the turning 3D
// figure wearing copies of the role's equipment (UI_Itembag_RoleCtrl, also the role attribute window's figure),
// the maximum-vitality text (UI_ItemBag_RoleAttr), the bag window's five shortcut cells, which keep the HUD's bar
// in step (UI_Itembag_ShortcutList), and the look of a labelled toggle option (UI_Itembag_RoleOption_Item). All
// are components of the window's scene; cells exist with the scene and are only emptied and refilled.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "player/item/player_item.h"
#include "player/preview/ui_player.h"
#include "ui/widgets/ui_model_camera.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

/// The worn-equipment cells; each cell's grid index is its slot's EquipType value, its bag Equip.
class UI_Itembag_Role : public Engine::Component {
public:
    static constexpr std::int32_t CODE_DUPLICATE_GRID = 2048001;
    static constexpr std::int32_t CODE_UNKNOWN_GRID = 1048004;

    void InitList(UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas, UI_Itembag_Item::CellCallback longPress,
                  UI_Itembag_Item::CellCallback dobbleClick);
    /// Fills the cells from the main player's worn equipment and carried container bag.
    void RefreshList();
    void RefreshItem(Common::ItemBagType bagId, std::int32_t gridId, ItemMsgPtr itemInfo);
    /// The cell of a slot, or null.
    UI_Itembag_EquipmentItem* GetEquipGridByType(Common::EquipType type) const;
    void DestroyList();
    /// Hands the tap to the window; a mount slot that refuses drags or drops then explains why.
    void OnItemClickEvent(PointerEventData& data, UI_Itembag_Item& cell);

    static void DescribeFields(Engine::FieldList<UI_Itembag_Role>& f);

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<UI_Itembag_EquipmentItem>> m_EquipmentList;
    std::map<std::int32_t, Engine::Ref<UI_Itembag_EquipmentItem>> m_EquipMap;
    UI_Itembag_Item::ClickCallback m_ItemClickEvent;
};

/// The 3D figure of the role: built from copies of the main player's bags, so nothing done to it touches them.
class UI_Itembag_RoleCtrl : public Engine::Component {
public:
    /// Builds the figure at once; nothing when one exists.
    void CreateRoleSync();
    void DestroyRole();
    /// A new map of new stacks carrying each source stack's item, bag, grid, count, wear, bound and worn flags
    /// and loaded ammunition; unique id, tab and building are left out, so the figure's stacks are no one's.
    static Logic::Player::PlayerItem::StackMap CopyItemMap(const Logic::Player::PlayerItem::StackMap& map);
    Logic::Player::UIPlayer* Role() const { return m_Role.Get(); }
    /// Draws the figure or leaves it out; its camera draws over the window, so a panel that covers the window
    /// leaves it out while it is open. The figure itself stays.
    void ShowFigure(bool shown);
    bool FigureShown() const;

    static void DescribeFields(Engine::FieldList<UI_Itembag_RoleCtrl>& f);

private:
    Engine::Ref<Engine::Template> m_RoleTemplate;
    Engine::Ref<UIModelScuntraizeCtrl> m_ScuntraizeCtrl;
    Engine::Ref<Engine::GameObject> m_RoleTran;
    Common::GameLayer m_RoleLayer = Common::GameLayer::UI;
    Engine::Ref<Logic::Player::UIPlayer> m_Role;
};

/// The maximum-vitality text.
class UI_ItemBag_RoleAttr : public Engine::Component {
public:
    static constexpr std::int32_t CODE_NO_PLAYER = 3047801;

    /// The id is not used: the text always follows the main player.
    void RefreshRoleAttr(std::int64_t nRoleID);
    static void DescribeFields(Engine::FieldList<UI_ItemBag_RoleAttr>& f);

private:
    Engine::Ref<Engine::Text> m_txtVit;
};

/// The bag window's shortcut cells, one per shortcut grid, in scene order.
class UI_Itembag_ShortcutList : public Engine::Component {
public:
    static constexpr std::int32_t CODE_DUPLICATE_GRID = 1048301;

    void InitList(UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas, UI_Itembag_Item::CellCallback longPress,
                  UI_Itembag_Item::CellCallback dobbleClick);
    void RefreshList();
    void RefreshItem(Common::ItemBagType bagId, std::int32_t gridId, ItemMsgPtr info);
    void DestroyList();
    UI_Itembag_ShortcutItem* CellAt(std::int32_t grid) const;

    static void DescribeFields(Engine::FieldList<UI_Itembag_ShortcutList>& f);

private:
    std::vector<Engine::Ref<UI_Itembag_ShortcutItem>> m_ShortcutList;
    std::map<std::int32_t, Engine::Ref<UI_Itembag_ShortcutItem>> m_ShortcutMap;
};

/// A labelled toggle option: bright label and strong outline while selected, the unchecked picture otherwise.
class UI_Itembag_RoleOption_Item : public Engine::Component {
public:
    static constexpr Engine::Color SELECTED_LABEL{254 / 255.0f, 242 / 255.0f, 230 / 255.0f, 1};
    static constexpr Engine::Color NORMAL_LABEL{157 / 255.0f, 157 / 255.0f, 157 / 255.0f, 1};
    static constexpr Engine::Color SELECTED_OUTLINE{0, 0, 0, 128 / 255.0f};
    static constexpr Engine::Color NORMAL_OUTLINE{0, 0, 0, 70 / 255.0f};

    void OnValueChanged(bool isSelected);
    static void DescribeFields(Engine::FieldList<UI_Itembag_RoleOption_Item>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> m_UnCheckedImage;
    Engine::Ref<Engine::Text> m_Lable;
    /// The text whose outline follows the state; the label when unset.
    Engine::Ref<Engine::Text> m_OutLine;
    Engine::Ref<Engine::Toggle> m_Toggle;
};

}  // namespace Korvane::Qev::UIStructure
