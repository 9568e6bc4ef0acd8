// Weapon cultivation.
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

namespace {

template <class Request, class Reply>
void UidReply(ServerCore& core) {
    core.OnRole<Request>([](Session& s, Role&, Request& msg) {
        Reply reply;
        reply.m_nUID = msg.m_nUID;
        s.Send(reply);
    });
}

template <class Request, class Reply>
void SlotReply(ServerCore& core) {
    core.OnRole<Request>([](Session& s, Role&, Request& msg) {
        Reply reply;
        reply.m_nUID = msg.m_nUID;
        reply.m_nSlotID = msg.m_nSlotId;
        s.Send(reply);
    });
}

}  // namespace

/// Weapon requests are granted as asked; weapon state is not kept yet.
void RegisterWeaponRules(ServerCore& core) {
    namespace W = WeaponCultivate;
    core.OnRole<W::GameMsg_C2S_Weapon_Unlcok>([](Session& s, Role&, auto& msg) {
        W::GameMsg_S2C_Weapon_Unlock_Res reply;
        reply.m_nItemId = msg.m_nItemID;
        s.Send(reply);
    });
    core.OnRole<W::GameMsg_C2S_Weapon_Compound>(
        [](Session& s, Role&, auto&) { s.Send(W::GameMsg_S2C_Weapon_Compound_Res{}); });
    core.OnRole<W::GameMsg_C2S_WeaponMastery>([](Session& s, Role&, auto& msg) {
        W::GameMsg_S2C_WeaponMastery_Res reply;
        reply.m_nItemUID = msg.m_nUID;
        reply.m_nMasteryLv = 1;
        reply.m_nProficiency = msg.m_nNum;
        s.Send(reply);
    });
    core.OnRole<W::GameMsg_C2S_WeaponRisingStar>([](Session& s, Role&, auto& msg) {
        W::GameMsg_S2C_WeaponRisingStar_Res reply;
        reply.m_nUID = msg.m_nUID;
        reply.m_nRisingStarLv = 1;
        s.Send(reply);
    });
    core.OnRole<W::GameMsg_C2S_WeaponReform>([](Session& s, Role&, auto& msg) {
        W::GameMsg_S2C_WeaponReform_Res reply;
        reply.m_nUID = msg.m_nUID;
        s.Send(reply);
    });
    core.OnRole<W::GameMsg_C2S_WeaponReform_OpenAttr>([](Session& s, Role&, auto& msg) {
        W::GameMsg_S2C_WeaponReform_OpenAttr_Res reply;
        reply.m_nUID = msg.m_nUID;
        reply.m_nSlotID = msg.m_nSlotID;
        s.Send(reply);
    });
    UidReply<W::GameMsg_C2S_WeaponAwaken, W::GameMsg_S2C_WeaponAwaken_Res>(core);
    UidReply<W::GameMsg_C2S_WeaponDecompose, W::GameMsg_S2C_WeaponDecompose_Res>(core);
    UidReply<W::GameMsg_C2S_WeaponReform_ResetAttr, W::GameMsg_S2C_WeaponReform_ResetAttr_Res>(core);
    SlotReply<W::GameMsg_C2S_WeaponReform_LockAttr, W::GameMsg_S2C_WeaponReform_LockAttr_Res>(core);
    SlotReply<W::GameMsg_C2S_WeaponReform_UnLockAttr, W::GameMsg_S2C_WeaponReform_UnLockAttr_Res>(core);
}

}  // namespace Korvane::Qev::Server
