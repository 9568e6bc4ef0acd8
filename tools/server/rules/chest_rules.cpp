// Role treasure chests. They open empty, since their contents are not kept yet.
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

void RegisterChestRules(ServerCore& core) {
    namespace R = RoleTreasure;
    core.OnRole<R::GameMsg_C2S_RoleTreasure_Open>([](Session& s, Role&, auto& msg) {
        R::GameMsg_S2C_RoleTreasure_Open reply;
        reply.m_TreasureId = msg.m_nTreasureId;
        reply.m_strName = "Treasure chest";
        s.Send(reply);
    });
    core.OnRole<R::GameMsg_C2S_RoleTreasure_Close>(
        [](Session& s, Role&, auto&) { s.Send(R::GameMsg_S2C_RoleTreasure_Close{}); });
    core.OnRole<R::GameMsg_C2S_RoleTreasure_MoveItem>([](Session& s, Role&, auto&) {
        R::GameMsg_S2C_RoleTreasure_ChangeItem_Fail fail;
        fail.m_nErrorCode = ERROR_NO_STACK;
        s.Send(fail);
    });
}

}  // namespace Korvane::Qev::Server
