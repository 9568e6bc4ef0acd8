// Game-master commands that the chat sends for an administrator: "/item add" (127 of kind 0), "/set level" (128)
// and "/copy reset" (750 as a pass of no time). They are carried out only for a role whose attributes mark it as
// an administrator; from anyone else they are dropped. Block drops (127 of kind 1) and real dungeon passes go on
// to their own rules.
#include "rules/bag_rules.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

namespace {

/// Kind of a 127 typed as "/item add"; block drops have kind 1.
constexpr std::int32_t ITEM_ADD_BY_COMMAND = 0;
/// The status and elapsed time "/copy reset" sends; a real pass always takes some seconds.
constexpr std::uint8_t COPY_RESET_STATUS = 1;
constexpr std::int32_t COPY_RESET_ELAPSED = 0;
constexpr std::int32_t SCHEDULE_TYPE_FACTOR = 100;

bool IsAdministrator(const Role& role) { return role.m_info.m_IsAdmin != 0; }

}  // namespace

void RegisterAdminRules(ServerCore& core) {
    core.GuardRole<Item::GameMsg_C2S_Item_Add>([&core](Session& s, Role& role, auto& msg) {
        if (msg.m_nType != ITEM_ADD_BY_COMMAND) return false;
        if (!IsAdministrator(role) || msg.m_nItemCnt <= 0) return true;
        if (!core.Tables().m_item.GetItemById(msg.m_nItemID)) return true;
        AddBagItems(core, s, role, msg.m_nItemID, msg.m_nItemCnt);
        return true;
    });
    core.OnRole<Player::GameMsg_C2S_SetPlayerLevel>([&core](Session& s, Role& role, auto& msg) {
        if (!IsAdministrator(role) || msg.m_level == 0) return;
        role.m_info.m_RoleLevel = msg.m_level;
        core.Save();
        // The same push as a level gained in play, so the client's level (and what it unlocks) follows at once.
        Homeland::GameMsg_S2C_Homeland_Info_Change level;
        level.m_RoleId = role.m_info.m_RoleId;
        level.m_HomelandLevel = msg.m_level;
        level.m_HomelandScore = role.m_info.m_RoleScore;
        s.Send(level);
    });
    core.GuardRole<GameCopy::GameMsg_C2S_Adventure_Pass>([&core](Session&, Role& role, auto& msg) {
        if (!IsAdministrator(role) || msg.m_nStatus != COPY_RESET_STATUS || msg.m_nElapsed != COPY_RESET_ELAPSED)
            return false;
        // Sets the progress outright, lower or higher, and answers nothing: a 751 would open the result window.
        role.m_info.m_nCurCopySchedule = msg.m_nCopyTypeId * SCHEDULE_TYPE_FACTOR + msg.m_nParam;
        core.Save();
        return true;
    });
}

}  // namespace Korvane::Qev::Server
