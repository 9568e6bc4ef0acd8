// Item and bag messages: the stack record every bag change carries, the bag requests and their failures.
// The server owns the bags and reports every change by S2C_ITEM_CHANGE; a count of 0 there empties a slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/shared_enums.h"
#include "net/game_msg_base.h"

namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}

namespace Korvane::Qev::Network::Item {

using Common::BagTabType;
using Common::ItemBagType;

/// One item stack in one slot, as the server sends it. Also kept by the bag model.
class ItemMsgInfo {
public:
    std::int64_t m_ItemUId = 0;
    ItemBagType m_BagId = ItemBagType::None;
    BagTabType m_TabType = BagTabType::BAG_DEFAULT;
    std::int32_t m_nGridId = 0;
    std::int32_t m_ItemId = 0;
    std::uint16_t m_nCount = 0;  // 0 in a change message: the slot is now empty
    std::int16_t m_During = 0;
    bool m_IsBind = false;
    bool m_IsEquip = false;
    std::int32_t m_ArmsItemId = 0;  // loaded ammunition; 0 = none stated
    std::uint16_t m_ArmsNum = 0;
    std::int64_t m_BuildingUId = 0;

    template <class IO>
    void Fields(IO& io) {
        io(m_ItemUId, m_BagId, m_TabType, m_nGridId, m_ItemId, m_nCount, m_During, m_IsBind, m_IsEquip, m_ArmsItemId,
           m_ArmsNum, m_BuildingUId);
    }

    /// The loaded ammunition's item id, falling back to the weapon's initial ammunition.
    /// The item's table row, looked up on first use; null (logged) while the table lacks it.
    const Data::Item::ItemInfo* LocalItemInfo();
    /// The loaded ammunition's item id; when none is stated, the weapon's initial ammunition, which is kept.
    std::int32_t ArmsItemId();
    void SetArmsItemId(std::int32_t id) { m_ArmsItemId = id; }
    /// Equipped and lying in the bag Bag.
    bool IsEquipBag() const { return m_IsEquip && m_BagId == ItemBagType::Bag; }
    bool IsNew() const { return m_IsNew; }
    void SetIsNew(bool isNew) { m_IsNew = isNew; }
    /// The stack's tooltip text; none without an item row.
    std::optional<std::string> GetItemDescription();

private:
    const Data::Item::ItemInfo* m_ItemInfo = nullptr;  // never sent; rows live as long as the tables
    bool m_IsNew = false;                              // the bag views' new-item mark; never sent
};

/// One target of a multi-move.
struct TargetItemBag {
    ItemBagType m_BagId = ItemBagType::None;
    std::int32_t m_GridId = 0;
    std::uint16_t m_nCount = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_BagId, m_GridId, m_nCount);
    }
};

/// Weapon and ammunition slots of a reload; no message carries them yet.
struct ReloadWeapenMsgInfo {
    std::uint8_t m_WeaponBagType = 0;
    std::uint8_t m_WeaponTabType = 0;
    std::int32_t m_nWeaponGridID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_WeaponBagType, m_WeaponTabType, m_nWeaponGridID);
    }
};
struct ReloadAmmorMsgInfo {
    std::uint8_t m_BulletBagType = 0;
    std::uint8_t m_BulletTabType = 0;
    std::int32_t m_nBulletGridID = 0;
    std::int32_t m_nBulletCount = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_BulletBagType, m_BulletTabType, m_nBulletGridID, m_nBulletCount);
    }
};

/// A failure reply whose body is its error code alone.
template <class Self, std::uint16_t Type>
struct ErrorReply : Message<Self, Type> {
    std::int32_t m_ErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_ErrorCode);
    }
};

struct GameMsg_S2C_Item_Change : Message<GameMsg_S2C_Item_Change, GameMsgType::S2C_ITEM_CHANGE> {
    std::int64_t m_RoleId = 0;
    std::optional<std::vector<ItemMsgInfo>> m_ItemList;
    template <class IO>
    void Fields(IO& io) {
        io(m_RoleId);
        io.template List<std::int32_t>(m_ItemList);
    }
};

struct GameMsg_C2S_Item_Move_Slot : Message<GameMsg_C2S_Item_Move_Slot, GameMsgType::C2S_ITEM_MOVE_SLOT> {
    ItemBagType m_FromBagId = ItemBagType::None;
    BagTabType m_FromTabId = BagTabType::BAG_DEFAULT;
    std::int32_t m_FromSlot = 0;
    ItemBagType m_ToBagId = ItemBagType::None;
    BagTabType m_ToTabId = BagTabType::BAG_DEFAULT;
    std::int32_t m_ToSlot = 0;
    std::uint16_t m_MoveCount = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_FromBagId, m_FromTabId, m_FromSlot, m_ToBagId, m_ToTabId, m_ToSlot, m_MoveCount);
    }
};

struct GameMsg_S2C_Item_Move_Slot_Fail
    : ErrorReply<GameMsg_S2C_Item_Move_Slot_Fail, GameMsgType::S2C_ITEM_MOVE_SLOT_FAIL> {};

/// Takes items out of one stack (placing a block removes one).
struct GameMsg_C2S_Item_Remove : Message<GameMsg_C2S_Item_Remove, GameMsgType::C2S_ITEM_REMOVE> {
    ItemBagType m_BagId = ItemBagType::None;
    BagTabType m_bagTabId = BagTabType::BAG_DEFAULT;
    std::int32_t m_GridId = 0;
    std::uint16_t m_Count = 0;
    std::int32_t m_Type = 0;  // always 0
    template <class IO>
    void Fields(IO& io) {
        io(m_BagId, m_bagTabId, m_GridId, m_Count, m_Type);
    }
};

struct GameMsg_S2C_Item_Remove_Fail : ErrorReply<GameMsg_S2C_Item_Remove_Fail, GameMsgType::S2C_ITEM_REMOVE_FAIL> {};

struct GameMsg_C2S_Item_Selected_Slot : Message<GameMsg_C2S_Item_Selected_Slot, GameMsgType::C2S_ITEM_SELECTED_SLOT> {
    std::int32_t m_GridId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_GridId);
    }
};

struct GameMsg_S2C_Item_Selected_Slot_Suc
    : Message<GameMsg_S2C_Item_Selected_Slot_Suc, GameMsgType::S2C_ITEM_SELECTED_SLOT_SUC> {
    std::int32_t m_ErrorCode = 0;
    std::int32_t m_GridId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_ErrorCode);
        if (m_ErrorCode != 0) return;
        io(m_GridId);
    }
};

struct GameMsg_C2S_BagItem_Sort : Message<GameMsg_C2S_BagItem_Sort, GameMsgType::C2S_ITEM_SORT> {
    ItemBagType m_BagId = ItemBagType::None;
    BagTabType m_TabId = BagTabType::BAG_DEFAULT;
    template <class IO>
    void Fields(IO& io) {
        io(m_BagId, m_TabId);
    }
};

struct GameMsg_S2C_Item_Sort_Fail : Message<GameMsg_S2C_Item_Sort_Fail, GameMsgType::S2C_ITEM_SORT_FAIL> {
    std::int32_t m_Error = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_Error);
    }
};

struct GameMsg_C2S_BagItem_BagChange : Message<GameMsg_C2S_BagItem_BagChange, GameMsgType::C2S_EQUIP_BAG> {
    ItemBagType m_BagId = ItemBagType::Equip;
    BagTabType m_TabId = BagTabType::BAG_DEFAULT;
    std::int32_t m_GridId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_BagId, m_TabId, m_GridId);
    }
};

struct GameMsg_S2C_Equip_Fail : Message<GameMsg_S2C_Equip_Fail, GameMsgType::S2C_EQUIP_EQUIPMENT_FAIL> {
    std::int32_t m_Error = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_Error);
    }
};

struct GameMsg_C2S_BagItem_Add : Message<GameMsg_C2S_BagItem_Add, GameMsgType::C2S_EQUIP_BAG_ADD> {
    ItemBagType m_FromBagId = ItemBagType::Equip;
    std::int32_t m_FromSlot = 0;
    ItemBagType m_ToBagId = ItemBagType::Equip;
    std::int32_t m_ToSlot = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_FromBagId, m_FromSlot, m_ToBagId, m_ToSlot);
    }
};

struct GameMsg_S2C_BagItem_Add_Fail : Message<GameMsg_S2C_BagItem_Add_Fail, GameMsgType::S2C_EQUIP_BAG_ADD_FAIL> {
    std::int32_t m_Error = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_Error);
    }
};

/// Splits a stack over several slots. Without a target list the body ends after the source slot.
struct GameMsg_C2S_Item_Move_Muilt : Message<GameMsg_C2S_Item_Move_Muilt, GameMsgType::C2S_ITEM_MOVE_MUILT> {
    ItemBagType m_FromBagId = ItemBagType::None;
    std::int32_t m_FromSlot = 0;
    std::optional<std::vector<TargetItemBag>> m_ItemBagList;
    template <class IO>
    void Fields(IO& io) {
        io(m_FromBagId, m_FromSlot);
        io.template TrailingList<std::uint8_t>(m_ItemBagList);
    }
};

struct GameMsg_S2C_Item_Move_Muilt : ErrorReply<GameMsg_S2C_Item_Move_Muilt, GameMsgType::S2C_ITEM_MOVE_MUILT_FAIL> {};

struct GameMsg_C2S_UseItem : Message<GameMsg_C2S_UseItem, GameMsgType::C2S_USE_ITEM> {
    ItemBagType m_nBagID = ItemBagType::None;
    BagTabType m_TabId = BagTabType::BAG_DEFAULT;
    std::int32_t m_nGridID = 0;
    std::int32_t m_nCount = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nBagID, m_TabId, m_nGridID, m_nCount);
    }
};

struct GameMsg_S2C_UseItem_Fail : Message<GameMsg_S2C_UseItem_Fail, GameMsgType::S2C_USE_ITEM_FAIL> {
    std::int32_t m_Error = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_Error);
    }
};

struct GameMsg_S2C_UseItem_Suc : Message<GameMsg_S2C_UseItem_Suc, GameMsgType::S2C_USE_ITEM_SUC> {
    std::int32_t m_nItemID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nItemID);
    }
};

/// Claims items: a dug block's drop (type 1) or the game-master command (type 0).
struct GameMsg_C2S_Item_Add : Message<GameMsg_C2S_Item_Add, GameMsgType::C2S_ITEM_ADD> {
    std::int32_t m_nItemID = 0;
    std::int32_t m_nItemCnt = 0;
    std::int32_t m_nType = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nItemID, m_nItemCnt, m_nType);
    }
};

struct GameMsg_C2S_Compound_Start : Message<GameMsg_C2S_Compound_Start, GameMsgType::C2S_COMPOUND_START> {
    std::int32_t m_CompoundId = 0;
    std::int32_t m_CompoundNum = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_CompoundId, m_CompoundNum);
    }
};

struct GameMsg_S2C_Compound_Start_Fail
    : ErrorReply<GameMsg_S2C_Compound_Start_Fail, GameMsgType::S2C_COMPOUND_START_FAIL> {};

}  // namespace Korvane::Qev::Network::Item
