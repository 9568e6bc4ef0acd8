// Role treasure chests: every role has the sample's chests, filled with their loot the first time any of them is
// asked for, and emptied as the player takes from them. One chest is open at a time; taking from a slot moves its
// whole stack into the bags, or what fits, leaving the rest in the chest.
#include <algorithm>
#include <array>

#include "rules/bag_rules.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;
using Common::ItemBagType;
using Item::ItemMsgInfo;

namespace {

namespace R = RoleTreasure;

constexpr std::int32_t ERROR_NO_CHEST = 1215;      // "That item cannot be used here."
constexpr std::int32_t ERROR_CHEST_CLOSED = 1215;  // a request for a chest that is not the open one
constexpr std::string_view CHEST_NAME = "Treasure chest";

struct Loot {
    std::int64_t m_chest;
    std::uint8_t m_slot;
    std::int32_t m_item;
    std::uint16_t m_count;
};
constexpr std::array kLoot{Loot{1, 0, 301, 3}, Loot{1, 1, 601, 20}, Loot{2, 0, 202, 5}, Loot{2, 1, 204, 4},
                           Loot{3, 0, 302, 4}, Loot{3, 2, 621, 30}, Loot{4, 0, 206, 2}, Loot{4, 1, 901, 50},
                           Loot{5, 0, 502, 1}, Loot{5, 1, 602, 40}, Loot{5, 3, 208, 3}};

void MakeChests(ServerCore& core, Role& role) {
    if (role.m_bChestsMade) return;
    role.m_bChestsMade = true;
    for (const Loot& loot : kLoot) {
        ItemMsgInfo stack;
        stack.m_ItemUId = core.NewItemUid();
        stack.m_BagId = ItemBagType::RoleTreasure;
        stack.m_nGridId = loot.m_slot;
        stack.m_ItemId = loot.m_item;
        stack.m_nCount = loot.m_count;
        role.m_chests[loot.m_chest].push_back(stack);
    }
}

void Open(ServerCore& core, Session& s, Role& role, R::GameMsg_C2S_RoleTreasure_Open& msg) {
    MakeChests(core, role);
    const auto chest = role.m_chests.find(msg.m_nTreasureId);
    if (chest == role.m_chests.end()) {
        R::GameMsg_S2C_RoleTreasure_Open_Fail fail;
        fail.m_nErrorCode = ERROR_NO_CHEST;
        s.Send(fail);
        return;
    }
    role.m_nOpenChest = msg.m_nTreasureId;
    R::GameMsg_S2C_RoleTreasure_Open reply;
    reply.m_TreasureId = msg.m_nTreasureId;
    reply.m_strName = std::string(CHEST_NAME);
    reply.m_ItemList = chest->second;
    s.Send(reply);
    core.Save();
}

void Close(Session& s, Role& role, R::GameMsg_C2S_RoleTreasure_Close& msg) {
    R::GameMsg_S2C_RoleTreasure_Close reply;
    if (role.m_nOpenChest == 0 || role.m_nOpenChest != msg.m_nTreasureId)
        reply.m_nErrorCode = ERROR_CHEST_CLOSED;
    else
        role.m_nOpenChest = 0;
    s.Send(reply);
}

/// The slot's stack goes into the bags; the chest keeps what does not fit.
void Take(ServerCore& core, Session& s, Role& role, R::GameMsg_C2S_RoleTreasure_MoveItem& msg) {
    R::GameMsg_S2C_RoleTreasure_ChangeItem_Fail fail;
    const auto chest = role.m_chests.find(msg.m_nTreasureId);
    if (role.m_nOpenChest == 0 || role.m_nOpenChest != msg.m_nTreasureId || chest == role.m_chests.end()) {
        fail.m_nErrorCode = ERROR_CHEST_CLOSED;
        s.Send(fail);
        return;
    }
    auto& content = chest->second;
    const auto stack = std::find_if(content.begin(), content.end(),
                                    [&](const ItemMsgInfo& i) { return i.m_nGridId == msg.m_nGridId; });
    if (stack == content.end()) {
        fail.m_nErrorCode = ERROR_NO_STACK;
        s.Send(fail);
        return;
    }
    const std::int32_t left = PutIntoBags(core, s, role, stack->m_ItemId, stack->m_nCount);
    if (left == stack->m_nCount) {
        fail.m_nErrorCode = ERROR_BAG_FULL;
        s.Send(fail);
        return;
    }
    R::GameMsg_S2C_RoleTreasure_ChangeItem change;
    change.m_nTreasureId = msg.m_nTreasureId;
    change.m_nGridId = msg.m_nGridId;
    change.m_nItemCount = static_cast<std::uint16_t>(left);
    if (left == 0)
        content.erase(stack);
    else
        stack->m_nCount = static_cast<std::uint16_t>(left);
    s.Send(change);
    core.Save();
}

}  // namespace

void RegisterChestRules(ServerCore& core) {
    core.OnRole<R::GameMsg_C2S_RoleTreasure_Open>(
        [&core](Session& s, Role& role, auto& msg) { Open(core, s, role, msg); });
    core.OnRole<R::GameMsg_C2S_RoleTreasure_Close>([](Session& s, Role& role, auto& msg) { Close(s, role, msg); });
    core.OnRole<R::GameMsg_C2S_RoleTreasure_MoveItem>(
        [&core](Session& s, Role& role, auto& msg) { Take(core, s, role, msg); });
}

}  // namespace Korvane::Qev::Server
