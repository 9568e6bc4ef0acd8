#include "net/messages/item_messages.h"

namespace Korvane::Qev::Network::Item {

std::int32_t ItemMsgInfo::ArmsItemId() {
    if (m_ArmsItemId != 0) return m_ArmsItemId;
    // PENDING: EquipmentDataMgr::GetEquipmentByItemId
    return 0;
}

std::optional<std::string> ItemMsgInfo::GetItemDescription() {
    // PENDING: ItemDataMgr::GetItemById
    return std::nullopt;
}

}  // namespace Korvane::Qev::Network::Item
