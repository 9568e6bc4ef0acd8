// Weapon cultivation messages: one request per action (unlock, craft, mastery, awaken, rising star, decompose,
// reform and its slots) and its reply, the fetter push, and the cultivation record the login reply carries.
// A reply's fields after its error code travel only when the code is 0, unless a class says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/common/shared_enums.h"
#include "net/game_msg_base.h"

namespace Korvane::Qev::Network::WeaponCultivate {

using Common::PlayerAttribute;

/// One reform slot of a cultivation record. The attribute kind travels only with a non-zero value.
struct WeaponReformMsgInfo {
    std::uint8_t m_nSlotId = 0;
    bool m_nIsLocked = false;
    std::uint8_t m_nQuilty = 0;
    std::uint8_t m_nAttrLv = 0;
    std::int32_t m_AttrVal = 0;
    // Value-initialised to 0, which is what a freshly read slot keeps when the kind does not
    // travel.
    PlayerAttribute m_AttrType{};
    template <class IO>
    void Fields(IO& io) {
        // The value has to come before the kind, because the next line decides from it. A slot
        // with value 0 ends after these five fields; one with value 15 is followed by its kind.
        io(m_nSlotId, m_nIsLocked, m_nQuilty, m_nAttrLv, m_AttrVal);
        if (m_AttrVal != 0) io(m_AttrType);
    }
};

/// The cultivation state of one weapon stack.
struct WeaponCultivateMsgInfo {
    std::int64_t m_nItemUID = 0;
    std::int32_t m_nMasteryLv = 0;
    std::int32_t m_nProficiency = 0;
    bool m_Awakened = false;
    std::int32_t m_nRisingStarLv = 0;
    // Optional, so a record without a reform list can be told apart from one whose list is empty.
    std::optional<std::vector<WeaponReformMsgInfo>> m_ReformList;
    template <class IO>
    void Fields(IO& io) {
        io(m_nItemUID, m_nMasteryLv, m_nProficiency, m_Awakened, m_nRisingStarLv);
        // Slots differ in length, since the kind may be left out, so the list cannot be skipped by
        // multiplying the count by a fixed size.
        io.template List<std::int32_t>(m_ReformList);
    }
};

/// One slot of a reform reply: kind before value, and always present.
struct WeaponReformSlotInfo {
    // Not interchangeable with WeaponReformMsgInfo: there is no lock flag, and level comes before
    // quality here but after it there. Copy between the two by field name, not by position.
    std::uint8_t m_nSlotId = 0;
    PlayerAttribute m_AttrType{};
    std::int32_t m_AttrVal = 0;
    std::uint8_t m_AttrLv = 0;
    std::uint8_t m_AttrQuality = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nSlotId, m_AttrType, m_AttrVal, m_AttrLv, m_AttrQuality);
    }
};

// Element of the list in the fetter push: an id and whether that fetter is now active.
struct WeaponFetterMsgInfo {
    std::int32_t m_nFetterId = 0;
    bool m_isActive = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_nFetterId, m_isActive);
    }
};

/// A request naming a weapon stack by its unique id.
template <class Self, std::uint16_t Type>
struct WeaponRequest : Message<Self, Type> {
    // A 64-bit id of one stack, not the 32-bit item id that the unlock and craft requests use.
    // Awaken, decompose and attribute reset are built on this template.
    std::int64_t m_nUID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nUID);
    }
};
/// A request naming a weapon stack and one of its reform slots.
template <class Self, std::uint16_t Type>
struct WeaponSlotRequest : Message<Self, Type> {
    // The lock and unlock requests differ only in their type number; the wanted state is not in
    // the body.
    std::int64_t m_nUID = 0;
    std::uint8_t m_nSlotId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nUID, m_nSlotId);
    }
};
/// A reply whose body after a zero error code is the weapon stack's id.
template <class Self, std::uint16_t Type>
struct WeaponReply : Message<Self, Type> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nUID = 0;
    template <class IO>
    void Fields(IO& io) {
        // The code needs a call of its own: when reading, the test below works on the value this
        // call has just filled in.
        io(m_nErrorCode);
        // With code 5, for example, nothing more is read or written and a fresh message keeps an
        // id of 0. The sender has to stop at the same point, or the two sides disagree on the
        // length.
        if (m_nErrorCode != 0) return;
        io(m_nUID);
    }
};
/// A reply whose body after a zero error code is the weapon stack's id and a reform slot.
template <class Self, std::uint16_t Type>
struct WeaponSlotReply : Message<Self, Type> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nUID = 0;
    // Stays 0 on failure, which looks the same as a real slot 0, so check the code before using
    // it.
    std::uint8_t m_nSlotID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
        if (m_nErrorCode != 0) return;
        io(m_nUID, m_nSlotID);
    }
};

struct GameMsg_C2S_Weapon_Unlcok : Message<GameMsg_C2S_Weapon_Unlcok, GameMsgType::C2S_WEAPON_UNLOCK> {
    // An item id, not a stack's unique id.
    std::int32_t m_nItemID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nItemID);
    }
};

/// The item id travels whatever the error code.
struct GameMsg_S2C_Weapon_Unlock_Res : Message<GameMsg_S2C_Weapon_Unlock_Res, GameMsgType::S2C_WEAPON_UNLOCK_RES> {
    std::int32_t m_nErrorCode = 0;
    std::int32_t m_nItemId = 0;
    template <class IO>
    void Fields(IO& io) {
        // Both go in one call without a test, so a handler can name the item even when the unlock
        // failed.
        io(m_nErrorCode, m_nItemId);
    }
};

struct GameMsg_C2S_Weapon_Compound : Message<GameMsg_C2S_Weapon_Compound, GameMsgType::C2S_WEAPON_COMPOUND> {
    std::int32_t m_nItemId = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nItemId);
    }
};

// The body ends after the code even on success, so the crafted item is not named here; a caller
// has to remember what it asked for.
struct GameMsg_S2C_Weapon_Compound_Res
    : Message<GameMsg_S2C_Weapon_Compound_Res, GameMsgType::S2C_WEAPON_COMPOUND_RES> {
    std::int32_t m_nErrorCode = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
    }
};

struct GameMsg_C2S_WeaponMastery : Message<GameMsg_C2S_WeaponMastery, GameMsgType::C2S_WEAPON_MASTERY> {
    std::int64_t m_nUID = 0;
    // Sent as a signed 32-bit number together with the stack's id; nothing here limits its range.
    std::int32_t m_nNum = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nUID, m_nNum);
    }
};

struct GameMsg_S2C_WeaponMastery_Res : Message<GameMsg_S2C_WeaponMastery_Res, GameMsgType::S2C_WEAPON_MASTERY_RES> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nItemUID = 0;
    std::int32_t m_nMasteryLv = 0;
    std::int32_t m_nProficiency = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
        // On failure the level and proficiency keep their default 0, so copying them into a record
        // without checking the code would wipe its progress.
        if (m_nErrorCode != 0) return;
        io(m_nItemUID, m_nMasteryLv, m_nProficiency);
    }
};

struct GameMsg_C2S_WeaponAwaken : WeaponRequest<GameMsg_C2S_WeaponAwaken, GameMsgType::C2S_WEAPON_AWAKEN> {};
// Brings back the id but no new state, so a zero code is itself the news that the stack is
// awakened.
struct GameMsg_S2C_WeaponAwaken_Res : WeaponReply<GameMsg_S2C_WeaponAwaken_Res, GameMsgType::S2C_WEAPON_AWAKEN_RES> {};

struct GameMsg_C2S_WeaponRisingStar : Message<GameMsg_C2S_WeaponRisingStar, GameMsgType::C2S_WEAPON_RISINGSTAR> {
    std::int64_t m_nUID = 0;
    bool m_IsAdv = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_nUID, m_IsAdv);
    }
};

struct GameMsg_S2C_WeaponRisingStar_Res
    : Message<GameMsg_S2C_WeaponRisingStar_Res, GameMsgType::S2C_WEAPON_RISINGSTAR_RES> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nUID = 0;
    std::int32_t m_nRisingStarLv = 0;
    // Separate from the error code and sent only when that is 0: a request can be accepted and the
    // attempt still fail. A handler has to check both before it announces a new star.
    bool m_IsFail = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
        if (m_nErrorCode != 0) return;
        io(m_nUID, m_nRisingStarLv, m_IsFail);
    }
};

struct GameMsg_C2S_WeaponDecompose : WeaponRequest<GameMsg_C2S_WeaponDecompose, GameMsgType::C2S_WEAPON_DECOMPOSE> {};
// On success the id says which stack was decomposed; on failure it stays 0 and names none.
struct GameMsg_S2C_WeaponDecompose_Res
    : WeaponReply<GameMsg_S2C_WeaponDecompose_Res, GameMsgType::S2C_WEAPON_DECOMPOSE_RES> {};

// Same layout as WeaponSlotRequest, written out by hand, with the slot field spelled m_nSlotID
// instead of m_nSlotId.
struct GameMsg_C2S_WeaponReform_OpenAttr
    : Message<GameMsg_C2S_WeaponReform_OpenAttr, GameMsgType::C2S_WEAPON_REFORM_OPENATTR> {
    std::int64_t m_nUID = 0;
    std::uint8_t m_nSlotID = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_nUID, m_nSlotID);
    }
};
struct GameMsg_S2C_WeaponReform_OpenAttr_Res
    : WeaponSlotReply<GameMsg_S2C_WeaponReform_OpenAttr_Res, GameMsgType::S2C_WEAPON_REFORM_OPENATTR_RES> {};

struct GameMsg_C2S_WeaponReform : Message<GameMsg_C2S_WeaponReform, GameMsgType::C2S_WEAPON_REFORM> {
    std::int64_t m_nUID = 0;
    bool m_isAdv = false;
    template <class IO>
    void Fields(IO& io) {
        io(m_nUID, m_isAdv);
    }
};

struct GameMsg_S2C_WeaponReform_Res : Message<GameMsg_S2C_WeaponReform_Res, GameMsgType::S2C_WEAPON_REFORM_RES> {
    std::int32_t m_nErrorCode = 0;
    std::int64_t m_nUID = 0;
    // Empty after a failed reform because the early return comes before it, so test it before
    // iterating.
    std::optional<std::vector<WeaponReformSlotInfo>> m_ReformAttrList;
    template <class IO>
    void Fields(IO& io) {
        io(m_nErrorCode);
        if (m_nErrorCode != 0) return;
        io(m_nUID);
        io.template List<std::int32_t>(m_ReformAttrList);
    }
};

struct GameMsg_C2S_WeaponReform_ResetAttr
    : WeaponRequest<GameMsg_C2S_WeaponReform_ResetAttr, GameMsgType::C2S_WEAPON_REFORM_RESET_ATTR> {};
// Carries no slots, so a handler has to update the stack's reform attributes itself once the code
// is 0.
struct GameMsg_S2C_WeaponReform_ResetAttr_Res
    : WeaponReply<GameMsg_S2C_WeaponReform_ResetAttr_Res, GameMsgType::S2C_WEAPON_REFORM_RESET_ATTR_RES> {};
struct GameMsg_C2S_WeaponReform_LockAttr
    : WeaponSlotRequest<GameMsg_C2S_WeaponReform_LockAttr, GameMsgType::C2S_WEAPON_REFORM_LOCKATTR> {};
// Does not say which state the slot is in now; that follows from the message type, as the unlock
// reply has the same body.
struct GameMsg_S2C_WeaponReform_LockAttr_Res
    : WeaponSlotReply<GameMsg_S2C_WeaponReform_LockAttr_Res, GameMsgType::S2C_WEAPON_REFORM_LOCKATTR_RES> {};
struct GameMsg_C2S_WeaponReform_UnLockAttr
    : WeaponSlotRequest<GameMsg_C2S_WeaponReform_UnLockAttr, GameMsgType::C2S_WEAPON_REFORM_UNLOCKATTR> {};
struct GameMsg_S2C_WeaponReform_UnLockAttr_Res
    : WeaponSlotReply<GameMsg_S2C_WeaponReform_UnLockAttr_Res, GameMsgType::S2C_WEAPON_REFORM_UNLOCKATTR_RES> {};

/// Pushed without a request.
struct GameMsg_S2C_WeaponFetter_Change
    : Message<GameMsg_S2C_WeaponFetter_Change, GameMsgType::S2C_WEAPON_FETTER_CHANGE> {
    std::optional<std::vector<WeaponFetterMsgInfo>> m_FetterChangeList;
    template <class IO>
    void Fields(IO& io) {
        // There is no error code in front, so the list starts the body and no condition guards it.
        io.template List<std::int32_t>(m_FetterChangeList);
    }
};

}  // namespace Korvane::Qev::Network::WeaponCultivate
