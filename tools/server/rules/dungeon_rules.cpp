// Dungeon progress, mission award boxes and treasure boxes.
#include <algorithm>

#include "rules/bag_rules.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

namespace {

constexpr std::uint8_t DUNGEON_ENTERING = 1;
/// What every mission award box holds: two loaves of bread.
constexpr std::int32_t AWARD_BOX_ITEM = 301;
constexpr std::int32_t AWARD_BOX_COUNT = 2;

}  // namespace

void RegisterDungeonRules(ServerCore& core) {
    core.OnRole<GameCopy::GameMsg_C2S_Adventure_Pass>([&core](Session&, Role& role, auto& msg) {
        // Leaving a dungeon counts as progress, so a new role leaves the training dungeon behind.
        if (msg.m_nStatus == DUNGEON_ENTERING) return;
        role.m_info.m_nCurCopySchedule =
            std::max({role.m_info.m_nCurCopySchedule, static_cast<std::int32_t>(msg.m_nCopyTypeId), 1});
        core.Save();
    });
    core.OnRole<TreasureBox::GameMsg_C2S_TreasureBox_Open>([](Session& s, Role&, auto& msg) {
        TreasureBox::GameMsg_S2C_TreasureBox_OpenResult reply;
        reply.m_nBoxID = msg.m_nBoxID;
        s.Send(reply);
    });
    core.OnRole<AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>([&core](Session& s, Role& role, auto& msg) {
        AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp reply;
        reply.m_listItemInfos = msg.m_listItemInfos;
        s.Send(reply);
        if (!msg.m_listItemInfos) return;
        for (const auto& pack : *msg.m_listItemInfos) AddBagItems(core, s, role, pack.m_nItemID, pack.m_nNum);
    });
    core.OnRole<AwardBox::GameMsg_C2S_Player_Open_Award_Box>([](Session& s, Role&, auto& msg) {
        AwardBox::GameMsg_S2C_Player_Open_Award_Box_Msg reply;
        reply.m_uId = msg.m_uId;
        reply.m_ItemList = {{AWARD_BOX_ITEM, AWARD_BOX_COUNT}};
        s.Send(reply);
    });
}

}  // namespace Korvane::Qev::Server
