/*
 * Looks up a stack's table data on demand and renders its tooltip. LocalItemInfo finds and keeps
 * the item row, ArmsItemId fills in default ammunition, and GetItemDescription replaces bracketed
 * tokens in the row's text with stack and table values. The first two store what they find in the
 * stack itself, so a call can change what later calls return.
 */
#include "net/messages/item_messages.h"

#include "core/common/enum_names.h"
#include "core/log/debug_ex.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Network::Item {

using Common::DebugEx;
using Data::ReplaceAll;
using Data::StaticData;
using Data::Tips::SystemTips;

namespace {
constexpr std::int16_t DURABLE_UNLIMITED = -1;
constexpr int BOUND_KIND = 4;  // the bind tip of a stack that is already bound
}  // namespace

const Data::Item::ItemInfo* ItemMsgInfo::LocalItemInfo() {
    if (m_ItemInfo) return m_ItemInfo;
    // Only a found row is kept: after a miss the next call searches and logs again, so a row that
    // is loaded later is still picked up.
    m_ItemInfo = StaticData::ItemMgr().GetItemById(m_ItemId);
    if (!m_ItemInfo)
        DebugEx::LogError("ItemMsgInfo LocalItemInfo, ItemInfo can not be null. ID : " + std::to_string(m_ItemId));
    return m_ItemInfo;
}

std::int32_t ItemMsgInfo::ArmsItemId() {
    // 0 means none stated. The fallback below is stored in the same member, so a later
    // GetItemDescription names that ammunition instead of showing the Item_Ammo_None text.
    if (m_ArmsItemId != 0) return m_ArmsItemId;
    if (const auto* equipment = StaticData::EquipmentMgr().GetEquipmentByItemId(m_ItemId))
        m_ArmsItemId = equipment->InistailBullet;
    return m_ArmsItemId;
}

std::optional<std::string> ItemMsgInfo::GetItemDescription() {
    const auto* row = LocalItemInfo();
    if (!row || row->Description.empty()) return std::nullopt;
    // Works on a copy, since the row is shared by all stacks of this item.
    std::string text = row->Description;
    ReplaceAll(text, "[name]", row->ItemName);
    if (text.find("[only]") != std::string::npos)
        ReplaceAll(text, "[only]", SystemTips::GetTipsContent("Item_Only_" + std::to_string(row->OnlyType)));
    if (text.find("[bind]") != std::string::npos) {
        // A bound stack uses Item_Bind_4 whatever its row's BindType says.
        const int kind = m_IsBind ? BOUND_KIND : row->BindType;
        ReplaceAll(text, "[bind]", SystemTips::GetTipsContent("Item_Bind_" + std::to_string(kind)));
    }
    if (text.find("[durable]") != std::string::npos) {
        // With m_During 30 and a row limit of 100 this gives [30/100]; a limit of -1 gives the
        // Item_Durable_More tip.
        ReplaceAll(text, "[durable]",
                   row->Durable == DURABLE_UNLIMITED
                       ? SystemTips::GetTipsContent("Item_Durable_More")
                       : "[" + std::to_string(m_During) + "/" + std::to_string(row->Durable) + "]");
    }
    // Tested first so that texts without either token skip the equipment lookup. Without an
    // equipment row both tokens stay in the text.
    const bool hasMagazine = text.find("[magazine]") != std::string::npos;
    const bool hasAmmo = text.find("[ammo]") != std::string::npos;
    const auto* equipment =
        hasMagazine || hasAmmo ? StaticData::EquipmentMgr().GetEquipmentByItemId(m_ItemId) : nullptr;
    if (equipment) {
        ReplaceAll(text, "[magazine]",
                   "[" + std::to_string(m_ArmsNum) + "/" + std::to_string(equipment->Magazine) + "]");
        if (hasAmmo) {
            std::string ammo;
            if (m_ArmsItemId != 0) {
                // Ammunition without an equipment row of its own is named by its item row, if any.
                if (const auto* loaded = StaticData::EquipmentMgr().GetEquipmentByItemId(m_ArmsItemId))
                    ammo = loaded->ItemName;
                else if (const auto* item = StaticData::ItemMgr().GetItemById(m_ArmsItemId))
                    ammo = item->ItemName;
            } else {
                const std::string kind =
                    SystemTips::GetTipsContent("Item_AmmoType_" + Common::ToString(equipment->AmmoType));
                ammo = SystemTips::GetTipsContent("Item_Ammo_None", {kind});
            }
            ReplaceAll(text, "[ammo]", ammo);
        }
    }
    ReplaceAll(text, "[drawingblock]", "");
    return text;
}

}  // namespace Korvane::Qev::Network::Item
