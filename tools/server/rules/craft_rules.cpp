// Crafting at a work bench.
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

namespace {
constexpr std::int32_t ERROR_UNKNOWN_RECIPE = 6;
}

void RegisterCraftRules(ServerCore& core) {
    core.OnRole<Item::GameMsg_C2S_Compound_Start>([](Session& s, Role&, auto&) {
        // Recipes need the crafting table, which this server does not read yet.
        Item::GameMsg_S2C_Compound_Start_Fail fail;
        fail.m_ErrorCode = ERROR_UNKNOWN_RECIPE;
        s.Send(fail);
    });
}

}  // namespace Korvane::Qev::Server
