// The game server's answers to the cultivation requests, and the bond push.
#include <algorithm>
#include <string>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "resources/data/system_tips.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_bag.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/fade_tips_mgr.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

using Common::DebugEx;
using Common::MessengerEventDef;

namespace {

// Goes through the same tip lookup as a server error code, so a failed rise shows the text under
// "Error_Code_3350".
constexpr std::int32_t ERROR_RISING_STAR_FAILED = 3350;

void ShowErrorCode(std::int32_t code) {
    UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent("Error_Code_" + std::to_string(code)));
}

/// The record a reply names, or null after logging `missing` with the uid.
WeaponCultivate* RecordOrLog(std::int64_t uid, const char* missing) {
    // The pointer belongs to WeaponCultivateLogic's records. Callers must test it for null,
    // because a missing record is logged here but does not stop them.
    WeaponCultivate* record = WeaponCultivateLogic::GetWeaponDataById(uid);
    if (!record) DebugEx::LogError(missing + std::to_string(uid));
    return record;
}

// Callers write the new state into the record first and raise this last, so a listener that reads
// the record on the event finds the values of the reply.
void RaiseWeaponEffectChange(std::int64_t uid) {
    // The main player listens from its creation on; the bus's default mode insists on a listener.
    Common::Messenger<std::int64_t>::Broadcast(MessengerEventDef::WEAPON_EFFECT_CHANGE, uid);
}

}  // namespace

// The gate the reply handlers pass through first. Code 0 lets the handler go on; any other code is
// shown to the player as a tip and returns false, so the handler leaves the local state as it was.
bool WeaponCultivateLogic::Accepted(std::int32_t errorCode) {
    if (errorCode == 0) return true;
    ShowErrorCode(errorCode);
    return false;
}

void WeaponCultivateLogic::OnMsgUnlcok(Msg::GameMsg_S2C_Weapon_Unlock_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    // Recipes are looked up by item id here, unlike the weapon replies below, which name one
    // weapon by its uid.
    if (WeaponCompoundData* recipe = GetDataById(msg.m_nItemId))
        UnlockRecipe(*recipe);
    else
        DebugEx::LogError("WeaponCultivateLogic OnMsgUnlcok, key not in Map,key = " + std::to_string(msg.m_nItemId));
}

void WeaponCultivateLogic::OnMsgCompoundRes(Msg::GameMsg_S2C_Weapon_Compound_Res& msg) {
    // The new weapon arrives with the bag change, which makes its record.
    Accepted(msg.m_nErrorCode);
}

void WeaponCultivateLogic::OnMsgMasteryRes(Msg::GameMsg_S2C_WeaponMastery_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    WeaponCultivate* record =
        RecordOrLog(msg.m_nItemUID, "WeaponCultivateLogic OnMsgMasteryRes,item not in bag,key = ");
    // Two different cases end here: a missing record, which RecordOrLog has already logged, and a
    // record without message info, which is passed over silently because there is nothing to write
    // the values into.
    if (!record || !record->MsgInfo()) return;
    record->MsgInfo()->m_nMasteryLv = msg.m_nMasteryLv;
    record->MsgInfo()->m_nProficiency = msg.m_nProficiency;
}

void WeaponCultivateLogic::OnMsgAwakenRes(Msg::GameMsg_S2C_WeaponAwaken_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    WeaponCultivate* record = RecordOrLog(msg.m_nUID, "WeaponCultivateLogic OnMsgAwakenRes,key not in map,key = ");
    if (!record || !record->MsgInfo()) return;
    record->MsgInfo()->m_Awakened = true;
    RaiseWeaponEffectChange(msg.m_nUID);
}

void WeaponCultivateLogic::OnWeaponRisingStarRes(Msg::GameMsg_S2C_WeaponRisingStar_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    // A failed rise is still an accepted request with error code 0, so there is no return after
    // the tip. The level in the reply is stored either way, which keeps the record equal to what
    // the server reports.
    if (msg.m_IsFail) ShowErrorCode(ERROR_RISING_STAR_FAILED);
    WeaponCultivate* record =
        RecordOrLog(msg.m_nUID, "WeaponCultivateLogic OnWeaponRisingStarRes,key not in map,key = ");
    if (!record || !record->MsgInfo()) return;
    record->MsgInfo()->m_nRisingStarLv = msg.m_nRisingStarLv;
    // Runs after the new level is stored and before the event goes out, so listeners meet the
    // record with both steps done.
    record->ResetItemArm();
    RaiseWeaponEffectChange(msg.m_nUID);
}

void WeaponCultivateLogic::OnWeaponOpenAttrRes(Msg::GameMsg_S2C_WeaponReform_OpenAttr_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    WeaponCultivate* record = RecordOrLog(msg.m_nUID, "WeaponCultivateLogic OnWeaponOpenAttrRes,key not in map,key = ");
    if (!record) return;
    record->OpenAttr(msg.m_nSlotID);
    // The guide check comes after the slot is opened in the record, and is skipped when there is
    // no record. The slot id goes along as the guide's parameter.
    Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::WeaponOpenAttr, msg.m_nSlotID);
}

void WeaponCultivateLogic::OnWeaponReformRes(Msg::GameMsg_S2C_WeaponReform_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    // Rolled attributes are just held as a preview under the weapon's uid; the record changes when
    // OnWeaponResetAttrRes applies them. A second reform before that replaces the first preview,
    // so there is at most one per weapon.
    s_CachaWeaponReform.insert_or_assign(msg.m_nUID, msg.m_ReformAttrList);
}

void WeaponCultivateLogic::OnWeaponResetAttrRes(Msg::GameMsg_S2C_WeaponReform_ResetAttr_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    // Looked up directly rather than through RecordOrLog, so that a missing record and a missing
    // preview share the single log below.
    WeaponCultivate* record = GetWeaponDataById(msg.m_nUID);
    const auto preview = s_CachaWeaponReform.find(msg.m_nUID);
    if (!record || preview == s_CachaWeaponReform.end()) {
        DebugEx::LogError("WeaponCultivateLogic OnWeaponResetAttrRes,key not in map,key = " +
                          std::to_string(msg.m_nUID));
        return;
    }
    record->ResetAllAttr(preview->second);
    // Must follow ResetAllAttr, which reads the list through this iterator. Once erased, a
    // repeated reply for the same weapon finds no preview and takes the log branch instead of
    // applying the list twice.
    s_CachaWeaponReform.erase(preview);
}

void WeaponCultivateLogic::OnWeaponLockRes(Msg::GameMsg_S2C_WeaponReform_LockAttr_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    // Locking and unlocking are separate messages that meet in ChangeAttrLock; the flag alone
    // tells them apart, true here and false in OnWeaponUnLockRes.
    if (WeaponCultivate* record = RecordOrLog(msg.m_nUID, "WeaponCultivateLogic OnWeaponLockRes,key not in map,key = "))
        record->ChangeAttrLock(msg.m_nSlotID, true);
}

void WeaponCultivateLogic::OnWeaponUnLockRes(Msg::GameMsg_S2C_WeaponReform_UnLockAttr_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    if (WeaponCultivate* record =
            RecordOrLog(msg.m_nUID, "WeaponCultivateLogic OnWeaponUnLockRes,key not in map,key = "))
        record->ChangeAttrLock(msg.m_nSlotID, false);
}

void WeaponCultivateLogic::OnWeaponDecomposeRes(Msg::GameMsg_S2C_WeaponDecompose_Res& msg) {
    if (!Accepted(msg.m_nErrorCode)) return;
    // The stack itself leaves the bag by the bag change, which may come first and take the record with it: only
    // a stack still held without a record is amiss.
    if (s_WeaponCulticateDict.erase(msg.m_nUID) == 0 && Bag::StackByUid(msg.m_nUID))
        DebugEx::LogError("WeaponCultivateLogic OnWeaponDecomposeRes,key not in map,key = " +
                          std::to_string(msg.m_nUID));
}

void WeaponCultivateLogic::OnWeaponFetterChange(Msg::GameMsg_S2C_WeaponFetter_Change& msg) {
    // This is a push and not an answer, so it carries no error code to test; a message without a
    // list changes nothing.
    if (!msg.m_FetterChangeList) return;
    for (const auto& change : *msg.m_FetterChangeList) {
        if (change.m_isActive) {
            // The list of active ids stays unset until the first activation arrives, so an unset
            // list and an empty one are different states.
            if (!s_ActiveFettersId) s_ActiveFettersId.emplace();
            // Keeps ids unique when the server repeats an activation. With 7 active, 7 active, 9
            // active the list becomes 7, 9, and one later deactivation of 7 leaves 9.
            if (std::ranges::find(*s_ActiveFettersId, change.m_nFetterId) == s_ActiveFettersId->end())
                s_ActiveFettersId->push_back(change.m_nFetterId);
        } else if (s_ActiveFettersId) {
            // Removing an id that is not held does nothing. Removing the last one leaves an empty
            // list behind and does not unset it.
            std::erase(*s_ActiveFettersId, change.m_nFetterId);
        }
    }
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate
