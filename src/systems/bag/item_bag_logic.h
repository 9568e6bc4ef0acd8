// The client's copy of the stacks the game server has announced: filled from the login reply, kept current by
// item changes, and read by the bag windows, the shortcut bar, crafting, weapon cultivation, guides, missions and
// the fire controller. It keeps the new-item marks behind the bag's red points and the held shortcut grid, sends
// the bag requests, and plans where an amount of an item can go. It never changes a bag on its own: the server
// decides and reports. Stacks are shared objects, replaced (never updated) by each change. State is class-wide;
// the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "net/game_msg_base.h"
#include "net/messages/item_messages.h"
#include "player/common/player_enums.h"
#include "player/fire/weapon_operate_mode.h"
#include "resources/data/data_enums.h"
#include "systems/bag/insertion_map.h"

namespace Korvane::Qev::Logic::ItemBag {

using Common::BagTabType;
using Common::ItemBagType;
using Network::Item::ItemMsgInfo;
using Network::Item::TargetItemBag;
using ItemPtr = std::shared_ptr<ItemMsgInfo>;
using GridMap = InsertionMap<std::int32_t, ItemPtr>;
using TabMap = InsertionMap<BagTabType, GridMap>;
using BagMap = InsertionMap<ItemBagType, TabMap>;
/// Where an amount goes: grid -> count, in planning order.
using PlacementPlan = InsertionMap<std::int32_t, std::uint16_t>;
/// Stacks grouped by item id, in the order the ids were met.
using ItemGroups = InsertionMap<std::int32_t, std::vector<ItemPtr>>;

/// The argument of the bag window: what it is opened for, and an object handed on to its child view.
struct ItemBagExData {
    ItemBagExData(Common::StorageType storageType, std::shared_ptr<void> exData)
        : m_StorageType(storageType), m_exData(std::move(exData)) {}
    Common::StorageType m_StorageType = Common::StorageType::None;
    std::shared_ptr<void> m_exData;
};

/// A crafted stack's way into the bag; nothing builds one yet.
struct CompoundToItemBagInfoPack {
    CompoundToItemBagInfoPack(std::uint8_t fieldId, std::int32_t fromGridId, std::int32_t itemId,
                              std::vector<TargetItemBag> listTarget)
        : m_nFieldId(fieldId), m_nFromGridId(fromGridId), m_nItemID(itemId), m_listTarget(std::move(listTarget)) {}
    std::uint8_t m_nFieldId = 0;
    std::int32_t m_nFromGridId = 0;
    std::int32_t m_nItemID = 0;
    std::vector<TargetItemBag> m_listTarget;
};

class ItemBagLogic : public BaseLogic {
public:
    /// Grids of the shortcut bar.
    static constexpr std::int32_t SHORTCUT_GRID_COUNT = 5;
    static constexpr std::int32_t kCodeSameGrid = 2025002;
    static constexpr std::int32_t kCodeNoItemRow = 1025003;
    static constexpr std::int32_t ERROR_BAG_FULL = 1202;
    static constexpr std::int32_t ERROR_BAG_TOO_SMALL = 1218;

    static std::unique_ptr<ItemBagLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit ItemBagLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}
    ~ItemBagLogic() override;
    void RegistNetMessage() override;

    // ---- the model
    /// The login fill: bags 3 to 6 by grid, a container of bag 2 opens its bag's (empty) entry.
    static void Serialize(const std::optional<std::vector<ItemMsgInfo>>& itemList, std::int32_t nSelectGridId);
    /// Forgets every stack, the administrator cache and the new-item marks; no grid held.
    static void DestroyAllData();

    static ItemPtr GetBagItem(ItemBagType bagId, BagTabType tabType, std::int32_t gridId);
    static ItemPtr GetItemByUId(std::int64_t nUId);
    static const TabMap* GetItemsByBagId(ItemBagType bagId);
    static const GridMap* GetItemsByBagIdAndTabId(ItemBagType bagId, BagTabType tabType);
    static std::int32_t GetBagItemCount(std::int32_t itemId);
    static std::int32_t GetBagItemCount(ItemBagType bagId, BagTabType tab, std::int32_t itemId);
    static std::int32_t GetShortcutItemCount(std::int32_t itemId);
    static ItemPtr GetBagFirstItem(std::int32_t itemId);
    /// The first ammunition of that kind: the shortcut bar, the equipped container's bag, then bags 4, 5 and 6.
    static ItemPtr GetBagFirstItem(Common::AmorType ammoType);
    static ItemPtr GetFirstItemInBag(std::uint8_t bagCap, ItemBagType bagId, Common::AmorType ammoType);
    static ItemGroups GetBagAmorItemByID(std::int32_t nAmorItemId);
    static ItemGroups GetBagAmorItemByType(Common::AmorType nAmorType);
    static std::vector<ItemPtr> GetAllWeapenInBag();
    /// The bag opened by the first equipped container of bag 2; Bag when none (or no main player).
    static ItemBagType GetEquipBagId();
    /// Bag N's grids: the capacity row of the container at grid N of bag 2; 0 without one.
    static std::uint8_t GetCurBagCap(ItemBagType curBagId);
    static std::int32_t GetItemBagCurGridCount();
    static ItemBagType GetCurShortCut() { return ItemBagType::ShortCut; }
    static std::int32_t SelectedGridId() { return s_SelectedGridId; }
    static void SetSelectedGridId(std::int32_t gridId) { s_SelectedGridId = gridId; }

    // ---- new-item marks
    static bool IsHasNewItem() { return !s_NewItemMap.Empty(); }
    static bool CheckHasNewInBag(ItemBagType bagId) { return s_NewItemMap.Contains(bagId); }
    static bool CheckHasNewInBagTab(BagTabType tabId);
    static void RemoveNewItem(const ItemMsgInfo& info);
    static void RemoveAllNewItem(ItemBagType curBagId);

    static void SetShortcutEquipItem();
    static const std::vector<ItemPtr>& GetAdminItems(Common::ItemOption filter);
    static ItemPtr GetAdminItem(std::int32_t itemId);

    // ---- name mappings of the equipment code
    static Common::EquipType SwitchEquipType(std::string_view strEquip);
    static Common::EquipHeadAni GetCapHeadAni(std::string_view strEquip);
    static Common::WeaponOperateMode SwitchWeaponOperateMode(std::uint16_t nWeaponType) {
        return Common::SwitchWeaponOperateMode(nWeaponType);
    }

    // ---- requests (the server answers with an item change or a failure reply)
    static void SendItemMoveMsg(ItemBagType frombBagId, BagTabType fromTabId, std::int32_t fromSlot,
                                ItemBagType toBagId, BagTabType toTabId, std::int32_t toSlot, std::uint16_t count);
    static void SendItemSelectedMsg(std::int32_t gridId);
    static void SendItemRemoveMsg(ItemBagType bagId, BagTabType tabId, std::int32_t gridId, std::uint16_t count);
    static void SendBagSwitchMsg(ItemBagType bagId, BagTabType tabId, std::int32_t gridId);
    static void SendBagAddMsg(ItemBagType frombBagId, std::int32_t fromSlot, ItemBagType toBagId, std::int32_t toSlot);
    static void SendBagSortMsg(ItemBagType bagId, BagTabType tabId);
    static void SendItemMoveMuiltMsg(ItemBagType fromBagId, std::int32_t fromGridId,
                                     std::optional<std::vector<TargetItemBag>> targetList);

    // ---- placement planning
    static bool IsFullBag(ItemBagType bagId);
    static bool IsItembagFull(std::int32_t curItemId, ItemBagType curBagId);
    static std::int32_t GetFreeGridIdInBag(ItemBagType targetBagId, BagTabType tabType);
    static bool CanReplace(ItemBagType bagId, std::int32_t bagItemId);
    static bool CanInputItemBag(std::int32_t itemId, std::uint16_t itemCount);
    static PlacementPlan GetTargetBagGridId(ItemBagType targetBagId, std::int32_t itemId, std::uint16_t itemNum,
                                            bool isBind, std::uint8_t nSwitchEmptyGrid, bool& isUsingEmptyGrid);
    static PlacementPlan GetTargetBagGridId(ItemBagType targetBagId, std::int32_t itemId, std::uint16_t itemNum,
                                            bool isBind);
    static std::int32_t GetBagItembagGridId(std::uint8_t bagCap, ItemBagType targetBagId, std::uint8_t nCount);
    static std::vector<TargetItemBag> GetTargetItemBagList(std::int32_t itemId, std::uint16_t itemNum, bool isBind,
                                                           ItemBagType targetBagId);
    static std::vector<TargetItemBag> GetTargetItemBagShortCutList(std::int32_t itemId, std::uint16_t itemNum,
                                                                   bool isBind, ItemBagType targetBagId);
    static void MoveToItemBag(const ItemMsgInfo* info, ItemBagType targetBagId);

    // ---- handlers
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);
    void OnMsgItemFiled(Network::Item::GameMsg_S2C_Item_Move_Slot_Fail& msg);
    void OnMsgItemSelected(Network::Item::GameMsg_S2C_Item_Selected_Slot_Suc& msg);
    /// The fire controller loaded a weapon: the stored stack takes the loaded count.
    static void OnMsgItemChange(ItemMsgInfo* info);

    /// The gain the last item change showed in the pop-up, as (item id, amount); none when it showed none.
    static std::optional<std::pair<std::int32_t, std::int32_t>> LastGainShown() { return s_LastGain; }

    /// Where requests go; the network by default, a recorder in tests.
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }

private:
    static void AddNewItem(const ItemPtr& info);

    bool m_bListening = false;  // this instance added the ammunition listener
    static void Send(Network::MessagePtr msg);

    inline static std::int32_t s_SelectedGridId = -1;
    /// Stacks by uid that arrived in item changes since the last login; the login list does not enter it.
    inline static std::unordered_map<std::int64_t, ItemPtr> s_AllItemMap;
    inline static BagMap s_ItemBagMap;
    inline static InsertionMap<Common::ItemOption, std::vector<ItemPtr>> s_AdminItemMap;
    /// New-marked stacks per bag; a bag's entry exists only while its list is not empty.
    inline static InsertionMap<ItemBagType, std::vector<ItemPtr>> s_NewItemMap;
    inline static Sender s_Sender;
    inline static std::optional<std::pair<std::int32_t, std::int32_t>> s_LastGain;
};

}  // namespace Korvane::Qev::Logic::ItemBag
