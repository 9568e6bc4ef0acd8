// The bag window. It shows the role's bags page by page, the worn equipment around a turning preview of the
// role, the five-cell shortcut bar and the role's maximum vitality, and turns taps into bag requests: pick a
// stack with one tap and place it with another, equip and take off clothes, swap the carried container bag,
// split, delete and sort. Nothing moves on screen until the server's item change arrives; a refusal redraws the
// picked cell from the model. Opened for another storage kind, the window is the frame of a child window (the
// crafting window, the containers) shown on top of it.
#pragma once

#include <cstdint>

#include "core/common/shared_enums.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "net/messages/item_messages.h"
#include "net/messages/player_messages.h"
#include "resources/data/item_data_mgr.h"
#include "ui/core/ui_wnd.h"
#include "windows/character/bag/ui_itembag_split.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/bag_view/ui_itembag_role.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

/// Which operation area sits beside the bag view.
enum class ItembagTab : std::uint8_t { None = 0, RoleUI = 1, CompoundUI = 2, Max = 3 };

class UI_Itembag_Wnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    // ---- called by the parts
    /// The bag view switched bag or tab.
    void OnBagTabChange();
    void ShowSplit(UI_Itembag_Item* cell);
    /// Moves nTargetNum items of the cell's stack to the first free grid of the same bag tab; nothing when the
    /// tab has no free grid.
    void SplitItem(UI_Itembag_Item* cell, std::int32_t nTargetNum);

    // ---- cell callbacks
    void OnItemClickEvent(PointerEventData& data, UI_Itembag_Item& cell);
    void OnLongPressEvent(UI_Itembag_Item& cell);
    void OnDobbleClickEvent(UI_Itembag_Item& cell);
    void DoItemMianFunc(UI_Itembag_Item* cell);
    void EquipCloth(UI_Itembag_Item& cell);
    void UnloadEquip(UI_Itembag_Item& cell);
    void OnDeleteClickEvent(Network::Item::ItemMsgInfo stack);
    void OnDeleteOKEvent(const Network::Item::ItemMsgInfo& stack);
    void OnSortBagClickEvent();
    void OnCloseClickEvent();

    /// Drops the pick: the picked cell is redrawn from the model, unselected and forgotten.
    void MoveItembagItemFail();
    void DestroyDragItem();
    /// Redraws the cell that shows that place of a bag, wherever it is on screen.
    void RefreshItemBagItem(Common::ItemBagType bag, Common::BagTabType tab, std::int32_t grid);
    void ControlRoleArea(bool enable);
    void InitRole();
    void DestroyRoleUI();
    void EnableRoleUI(bool enable);

    /// The tab of an item row: wardrobe tabs by equipment slot, props and gift boxes by type.
    static Common::BagTabType GetTabType(const Data::Item::ItemInfo& info);

    UI_Itembag_Item* FromItem() const { return m_FromItem.Get(); }
    Common::ItemBagType CurBagId() const { return m_CurBagId; }
    Common::BagTabType CurTabId() const { return m_CurTabId; }
    ItembagTab UIType() const { return m_UIType; }
    float CurRateItem() const { return m_CurRateItem; }
    UI_ItemBag_Split* ItemSplit() const { return m_ItemSplit.Get(); }
    UI_Itembag_Bag* ItemList() const { return m_ItemList.Get(); }
    UI_Itembag_Role* RoleItemList() const { return m_RoleItemList.Get(); }
    UI_Itembag_RoleCtrl* RoleCtrl() const { return m_RoleCtrl.Get(); }
    UI_Itembag_ShortcutList* ShortcutList() const { return m_ShortcutList.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Itembag_Wnd>& f);

protected:
    void Awake() override;
    /// Hands the equipment and shortcut cells the window's callbacks and hides the role area.
    void Start() override;
    void Update() override;

private:
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);
    void OnMsgItemMoveSlotFail(Network::Item::GameMsg_S2C_Item_Move_Slot_Fail& msg);
    void OnMsgItemRemoveFail(Network::Item::GameMsg_S2C_Item_Remove_Fail& msg);
    void OnSortItemBagFail(Network::Item::GameMsg_S2C_Item_Sort_Fail& msg);
    void OnMsgEquipFail(Network::Item::GameMsg_S2C_Equip_Fail& msg);
    void OnMsgAddBagFail(Network::Item::GameMsg_S2C_BagItem_Add_Fail& msg);
    void OnItemMuiltMoveFail(Network::Item::GameMsg_S2C_Item_Move_Muilt& msg);
    void OnMsgRoleAttrChange(Network::Player::GameMsg_S2C_PlayerAtt_Change& msg);
    void InputItemBag(UI_Itembag_Item& target);
    void InputItemToItemBag(UI_Itembag_Item& target);
    void SwitchOperationUI();
    void ForgetPick();
    void OnSortBtnClick(PointerEventData& data);
    void OnCloseBtnClick(PointerEventData& data);
    void RefreshVitality();
    void WireParts();

    /// The grid is about to re-bind its cells (page turn, bag or tab switch): a pick on one of them is dropped,
    /// since the cell will show another stack.
    void OnGridCellsRebound();

    // Set in the scene.
    Engine::Ref<UI_Itembag_Bag> m_ItemList;
    Engine::Ref<Engine::Canvas> m_MainCanvas;
    Engine::Ref<Engine::GameObject> m_CloseBtn;
    Engine::Ref<Engine::GameObject> m_SortBagBtn;
    std::vector<Engine::Ref<Engine::GameObject>> m_RoleArea;
    Engine::Ref<UI_Itembag_Role> m_RoleItemList;
    Engine::Ref<UI_Itembag_RoleCtrl> m_RoleCtrl;
    Engine::Ref<UI_ItemBag_RoleAttr> m_RoleAttr;
    Engine::Ref<UI_Itembag_ShortcutList> m_ShortcutList;
    Engine::Ref<UI_ItemBag_Split> m_ItemSplit;

    Engine::Ref<UI_Itembag_Item> m_FromItem;
    Common::ItemBagType m_CurBagId = Common::ItemBagType::Equip;
    Common::BagTabType m_CurTabId = Common::BagTabType::BAG_DEFAULT;
    ItembagTab m_UIType = ItembagTab::None;
    float m_CurRateItem = 0;
    bool m_bWired = false;
};

}  // namespace Korvane::Qev::UIStructure
