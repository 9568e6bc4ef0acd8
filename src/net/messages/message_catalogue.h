// Every concrete message class, by area. The factory registers each under its own type; adding a class to its
// area's list is all the registration it needs.
#pragma once

#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "net/messages/player_messages.h"
#include "net/messages/time_messages.h"
#include "net/messages/treasure_box_messages.h"
#include "net/messages/weapon_cultivate_messages.h"

namespace Korvane::Qev::Network {

// Carries its classes purely as template arguments. It has no members, so naming a class in a list
// creates no message, and an empty value of the list is enough to hand the classes to a function.
template <class... M>
struct MessageList {};

namespace Catalogue {
namespace L = Login;
namespace I = Item;
namespace P = Player;
namespace W = WeaponCultivate;
namespace T = TreasureBox;
namespace R = RoleTreasure;
namespace A = AwardBox;

using LoginMessages =
    MessageList<L::GameMsg_C2S_Acct_Login, L::GameMsg_S2C_Acct_Login, L::GameMsg_C2S_Login, L::GameMsg_S2C_Login_Suc,
                L::GameMsg_S2C_Acct_Create_Role, L::GameMsg_C2S_Acct_Create_Role, L::GameMsg_S2C_Acct_Create_Role_Fail,
                L::GameMsg_S2C_Acct_Create_Fail, L::MsgKickOut, L::MsgConnected, L::MsgDisconnected,
                Account::GameMsg_S2C_StopServer>;
using TimeMessages = MessageList<Time::GameMsg_C2S_Time_GetServerTime, Time::GameMsg_S2C_Time_GetServerTime_Response,
                                 Time::GameMsg_C2S_Ping, Time::GameMsg_S2C_Poing>;
using ItemMessages =
    MessageList<I::GameMsg_S2C_Item_Change, I::GameMsg_C2S_Item_Move_Slot, I::GameMsg_S2C_Item_Move_Slot_Fail,
                I::GameMsg_C2S_Item_Remove, I::GameMsg_S2C_Item_Remove_Fail, I::GameMsg_C2S_Item_Selected_Slot,
                I::GameMsg_S2C_Item_Selected_Slot_Suc, I::GameMsg_C2S_BagItem_Sort, I::GameMsg_S2C_Item_Sort_Fail,
                I::GameMsg_C2S_BagItem_BagChange, I::GameMsg_S2C_Equip_Fail, I::GameMsg_C2S_BagItem_Add,
                I::GameMsg_S2C_BagItem_Add_Fail, I::GameMsg_C2S_Item_Move_Muilt, I::GameMsg_S2C_Item_Move_Muilt,
                I::GameMsg_C2S_UseItem, I::GameMsg_S2C_UseItem_Fail, I::GameMsg_S2C_UseItem_Suc,
                I::GameMsg_C2S_Item_Add, I::GameMsg_C2S_Compound_Start, I::GameMsg_S2C_Compound_Start_Fail>;
using PlayerMessages =
    MessageList<P::GameMsg_C2S_SetPlayerLevel, P::GameMsg_S2C_PlayerAdmin_Change, P::GameMsg_S2C_Player_TelePort,
                P::GameMsg_S2C_PlayerAtt_Change, P::GameMsg_S2C_PlayerStartEat, P::GameMsg_S2C_PlayerStopEat,
                P::GameMsg_S2C_Player_Potentiality_Change, P::GameMsg_C2S_Player_UsePotentiality,
                P::GameMsg_S2C_Player_UsePotentiality_Fail, P::GameMsg_C2S_Player_ResetPotentiality,
                P::GameMsg_S2C_Player_ResetPotentiality_Fail>;
using GameCopyMessages =
    MessageList<GameCopy::GameMsg_C2S_Adventure_Pass, GameCopy::GameMsg_S2C_GameCopy_RefreshRelation,
                GameCopy::GameMsg_S2C_GameCopy_ChangeKey, GameCopy::GameMsg_S2C_GameCopy_RefreshKey,
                Homeland::GameMsg_S2C_Homeland_Info_Change, Buff::GameMsg_S2C_BuffInfo,
                A::GameMsg_S2C_Player_Place_Award_Box_Msg, A::GameMsg_C2S_Player_Open_Award_Box,
                A::GameMsg_S2C_Player_Open_Award_Box_Msg, A::GameMsg_C2S_Player_Get_Award_Box_Item,
                A::GameMsg_S2C_Player_Get_Award_Box_Item_Resp>;
using TreasureMessages =
    MessageList<T::GameMsg_S2C_TreasureBox_InRange, T::GameMsg_S2C_TreasureBox_OutRange,
                T::GameMsg_C2S_TreasureBox_Open, T::GameMsg_S2C_TreasureBox_OpenResult,
                T::GameMsg_C2S_TreasureBox_Close, T::GameMsg_S2C_TreasureBox_CloseResult,
                T::GameMsg_C2S_TreasureBox_GetItem, T::GameMsg_S2C_TreasureBox_GetItemResult,
                T::GameMsg_S2C_TreasureBox_OpenResultBroadcast, T::GameMsg_S2C_TreasureBox_CloseResultBroadcast,
                R::GameMsg_S2C_RoleTreasureInRang, R::GameMsg_S2C_RoleTreasureOutRang, R::GameMsg_C2S_RoleTreasure_Open,
                R::GameMsg_S2C_RoleTreasure_Open, R::GameMsg_C2S_RoleTreasure_Close, R::GameMsg_S2C_RoleTreasure_Close,
                R::GameMsg_C2S_RoleTreasure_MoveItem, R::GameMsg_S2C_RoleTreasure_ChangeItem,
                R::GameMsg_S2C_RoleTreasure_Open_Fail, R::GameMsg_S2C_RoleTreasure_ChangeItem_Fail>;
using WeaponMessages =
    MessageList<W::GameMsg_C2S_Weapon_Unlcok, W::GameMsg_S2C_Weapon_Unlock_Res, W::GameMsg_C2S_Weapon_Compound,
                W::GameMsg_S2C_Weapon_Compound_Res, W::GameMsg_C2S_WeaponMastery, W::GameMsg_S2C_WeaponMastery_Res,
                W::GameMsg_C2S_WeaponAwaken, W::GameMsg_S2C_WeaponAwaken_Res, W::GameMsg_C2S_WeaponRisingStar,
                W::GameMsg_S2C_WeaponRisingStar_Res, W::GameMsg_C2S_WeaponDecompose, W::GameMsg_S2C_WeaponDecompose_Res,
                W::GameMsg_C2S_WeaponReform_OpenAttr, W::GameMsg_S2C_WeaponReform_OpenAttr_Res,
                W::GameMsg_C2S_WeaponReform, W::GameMsg_S2C_WeaponReform_Res, W::GameMsg_C2S_WeaponReform_ResetAttr,
                W::GameMsg_S2C_WeaponReform_ResetAttr_Res, W::GameMsg_C2S_WeaponReform_LockAttr,
                W::GameMsg_S2C_WeaponReform_LockAttr_Res, W::GameMsg_C2S_WeaponReform_UnLockAttr,
                W::GameMsg_S2C_WeaponReform_UnLockAttr_Res, W::GameMsg_S2C_WeaponFetter_Change>;
}  // namespace Catalogue

/// Calls visit.template operator()<M>() for every message class of every area.
template <class Visitor>
void ForEachMessageClass(Visitor&& visit) {
    // The unnamed parameter exists for deduction: passing an area's list recovers its classes as
    // M. The fold over the comma then calls the visitor once per class, from left to right;
    // TimeMessages gives four calls, from GameMsg_C2S_Time_GetServerTime to GameMsg_S2C_Poing. The
    // word template is needed because the visitor's type is a parameter, and without it the angle
    // bracket would be parsed as less-than. The visitor is captured by reference, so one object
    // sees all classes and can gather state across them.
    auto each = [&]<class... M>(MessageList<M...>) { (visit.template operator()<M>(), ...); };
    // A new area needs a line here besides its alias in Catalogue; without it the list compiles
    // but its classes are never visited. Account's stop notice has no list of its own and comes
    // with the login messages.
    each(Catalogue::LoginMessages{});
    each(Catalogue::TimeMessages{});
    // The failure replies built on ErrorReply are listed as concrete classes, each with its own
    // type. Records such as ItemMsgInfo and TargetItemBag are not listed, as they have no message
    // type and travel inside a message.
    each(Catalogue::ItemMessages{});
    each(Catalogue::PlayerMessages{});
    // This list spans four namespaces: GameCopy, Homeland, Buff and AwardBox. Mission adds
    // nothing, because MissionResultInfo is a record and not a message.
    each(Catalogue::GameCopyMessages{});
    // Covers both the TreasureBox and the RoleTreasure messages.
    each(Catalogue::TreasureMessages{});
    // The visitor's call operator is instantiated for each class listed, so it has to compile for
    // requests, replies and messages without a body alike. One class it cannot handle breaks the
    // build of the whole walk.
    each(Catalogue::WeaponMessages{});
}

}  // namespace Korvane::Qev::Network
