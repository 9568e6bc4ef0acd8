/*
 * Opens crafting at a chosen bench and carries the start request to the server. The selected bench
 * id is the shared state: RequestOpendWorkBench stores it, then shows a window through the UI task
 * host. Refusals come back through the processor that RegistNetMessage binds, and appear as tips.
 */
#include "systems/compound/compound_logic.h"

#include <any>
#include <string>

#include "net/messages/item_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/compound_data_mgr.h"
#include "resources/data/system_tips.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/overlays/fade_tips_mgr.h"

namespace Korvane::Qev::Logic::Compound {

namespace {
constexpr std::string_view TIP_MINI_GAME = "MiniGame_Operation_Workbench";

using UIStructure::UIFlag;
using UIStructure::UIMgr;

void ShowTip(std::string_view key) { UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent(key)); }

// Without a UI task host the task is not handed on, and nothing is logged here.
void StartUITask(Engine::Task<> task) {
    if (UIStructure::UITaskHost* host = UIStructure::UITaskHost::Instance()) host->StartTask(std::move(task));
}
}  // namespace

std::unique_ptr<CompoundLogic> CompoundLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<CompoundLogic>(netObserver);
}

void CompoundLogic::RegistNetMessage() {
    // The processor is bound to this instance; until this has run, nothing here reacts to a
    // refused start.
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_COMPOUND_START_FAIL, this,
                                     &CompoundLogic::OnMsgCompoundStartFail);
}

void CompoundLogic::RequestOpendWorkBench(std::int32_t workBenchId) {
    // The mini-game check needs a main player with attributes; when either is missing, the request
    // goes ahead. A refusal returns before the bench is stored, so the earlier selection stays.
    if (const Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer()) {
        const auto& attr = player->RoleAttr();
        if (attr && attr->CurRoleGameStatus() == Common::RoleGameStatus::MiniGame) {
            ShowTip(TIP_MINI_GAME);
            return;
        }
    }
    // Stored before any window is shown, since the bag window looks at the selection to decide
    // whether to open crafting.
    s_WorkBenchId = workBenchId;
    UIMgr& ui = UIMgr::Instance();
    if (ui.IsUIShowing(UIFlag::ui_itembag)) {
        // When both windows already show, only the stored bench id changes.
        if (!ui.IsUIShowing(UIFlag::ui_compound)) StartUITask(ui.ShowUISync(UIFlag::ui_compound, std::any{}));
        return;
    }
    // The bag window opens crafting as its child once it sees a bench selected.
    // PENDING: ItemBagExData (storage type Compound, no extra data) as the bag window's argument
    StartUITask(ui.ShowUISync(UIFlag::ui_itembag, std::any{}));
}

bool CompoundLogic::CheckCompoundLockState(const Data::Compound::CompoundInfo* info) {
    if (!info) return true;
    const Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr()) return true;
    // Reaching the level exactly is enough: level 10 opens a recipe with unlock level 10, level 9
    // does not.
    return player->RoleAttr()->Level() >= info->UnLockRoleLevel;
}

// Id and count go out exactly as given; ownership of the message passes to the network manager.
void CompoundLogic::SendStartCompoundMsg(std::int32_t compoundId, std::int32_t count) {
    auto msg = std::make_unique<Network::Item::GameMsg_C2S_Compound_Start>();
    msg->m_CompoundId = compoundId;
    msg->m_CompoundNum = count;
    Network::NetworkMgr::SendMsg(std::move(msg));
}

// Bench 12 with field 7 gives 12007. A field is at most 255, below the factor, so it can't spill
// into the bench part.
std::int64_t CompoundLogic::GetCompoundUID(std::int32_t workBenchId, std::uint8_t fieldId) {
    // The product is formed in 32 bits, as the uid's makers do, and only then widened.
    const auto uid = static_cast<std::int32_t>(static_cast<std::uint32_t>(workBenchId) * UID_BENCH_FACTOR +
                                               static_cast<std::uint32_t>(fieldId));
    return uid;
}

std::int32_t CompoundLogic::GetWorkBenchIdByUId(std::int64_t uid) {
    // Integer division drops the field: 12007 / 1000 is 12. This recovers the bench for ids from 0
    // to 2147483; above that the 32-bit product has wrapped.
    return static_cast<std::int32_t>(uid / UID_BENCH_FACTOR);
}

void CompoundLogic::OnMsgCompoundStartFail(Network::GameMsgBase& msg) {
    const auto* fail = msg.As<Network::Item::GameMsg_S2C_Compound_Start_Fail>();
    // A message of another type or an error code of 0 shows nothing; code 17 looks up the tip
    // "Error_Code_17".
    if (!fail || fail->m_ErrorCode == 0) return;
    ShowTip("Error_Code_" + std::to_string(fail->m_ErrorCode));
}

}  // namespace Korvane::Qev::Logic::Compound
