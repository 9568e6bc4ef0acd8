/*
 * Keeps the role's recipes and cultivation records in static maps and connects them to the server.
 * SerilizeData rebuilds the maps at login, and OnMsgItemChange then keeps the records in step with
 * the bag by stack uid. The lookups hand out pointers into these maps, sorted where the caller
 * needs a ranking. The Send methods only build and pass on a request; they change none of this
 * state themselves.
 */
#include "systems/weapon/weapon_cultivate_logic.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/log/debug_ex.h"
#include "net/messages/item_messages.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "systems/weapon/weapon_bag.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

using Common::DebugEx;
using Data::StaticData;

namespace {

/// Sorts records best first; records that compare equal keep no fixed order.
std::vector<WeaponCultivate*> BestFirst(std::vector<WeaponCultivate*> records) {
    std::ranges::stable_sort(records, [](const WeaponCultivate* a, const WeaponCultivate* b) {
        // The comparison must be strict: with >= two equal records would each come before the
        // other, which breaks the ordering the sort requires.
        return WeaponCultivate::Compare(*a, *b) > 0;
    });
    return records;
}

// Creates the message, runs the fillers on it in order, then hands over ownership. An empty sender
// function tests false and selects the network.
template <class M, class... Fill>
void Send(Fill&&... fill) {
    auto msg = std::make_unique<M>();
    (fill(*msg), ...);
    if (const auto& sender = WeaponCultivateLogic::GetSender())
        sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

}  // namespace

std::unique_ptr<WeaponCultivateLogic> WeaponCultivateLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<WeaponCultivateLogic>(netObserver);
}

void WeaponCultivateLogic::RegistNetMessage() {
    using T = Network::GameMsgType;
    // The handlers are bound to this instance, although the maps they work on are static and
    // shared by the class.
    auto& o = NetObserver();
    o.AddNetMsgProcessor(T::S2C_ITEM_CHANGE, this, &WeaponCultivateLogic::OnMsgItemChange);
    o.AddNetMsgProcessor(T::S2C_WEAPON_UNLOCK_RES, this, &WeaponCultivateLogic::OnMsgUnlcok);
    o.AddNetMsgProcessor(T::S2C_WEAPON_COMPOUND_RES, this, &WeaponCultivateLogic::OnMsgCompoundRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_MASTERY_RES, this, &WeaponCultivateLogic::OnMsgMasteryRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_AWAKEN_RES, this, &WeaponCultivateLogic::OnMsgAwakenRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_RISINGSTAR_RES, this, &WeaponCultivateLogic::OnWeaponRisingStarRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_REFORM_OPENATTR_RES, this, &WeaponCultivateLogic::OnWeaponOpenAttrRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_REFORM_RES, this, &WeaponCultivateLogic::OnWeaponReformRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_REFORM_RESET_ATTR_RES, this, &WeaponCultivateLogic::OnWeaponResetAttrRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_REFORM_LOCKATTR_RES, this, &WeaponCultivateLogic::OnWeaponLockRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_REFORM_UNLOCKATTR_RES, this, &WeaponCultivateLogic::OnWeaponUnLockRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_DECOMPOSE_RES, this, &WeaponCultivateLogic::OnWeaponDecomposeRes);
    o.AddNetMsgProcessor(T::S2C_WEAPON_FETTER_CHANGE, this, &WeaponCultivateLogic::OnWeaponFetterChange);
}

// ---- filling at login

void WeaponCultivateLogic::SerilizeData(const std::optional<std::vector<std::int32_t>>& unlockedList,
                                        const std::optional<std::vector<WeaponCultivateMsgInfo>>& culList) {
    SerilizeData(unlockedList, culList, Bag::WeaponStacks());
}

void WeaponCultivateLogic::SerilizeData(const std::optional<std::vector<std::int32_t>>& unlockedList,
                                        const std::optional<std::vector<WeaponCultivateMsgInfo>>& culList,
                                        const std::vector<ItemMsgInfo>& weaponStacks) {
    // Everything is cleared first because the steps below build on each other: recipes must exist
    // before they can be unlocked, and records before the server's data can be attached to them.
    s_WeaponCompoundDict.clear();
    s_WeaponCompoundUnlcokNumDict.clear();
    s_WeaponCulticateDict.clear();
    s_CachaWeaponReform.clear();
    // Bonds belong to the role that earned them; the server pushes the new role's after its login reply.
    s_ActiveFettersId.reset();

    StaticData::WeaponDataMgr().GetAllCompoundInfo().ForEach([](std::int32_t itemId, const auto& info) {
        // Builds the recipe in place, still locked. On a duplicate key the first recipe stays and
        // the later row is only logged.
        if (!s_WeaponCompoundDict.try_emplace(itemId, info).second)
            DebugEx::LogError("WeaponCultivateLogic InitWeapenData, same key in map,key = " + std::to_string(itemId));
    });
    if (unlockedList)
        for (const std::int32_t itemId : *unlockedList) {
            // An id without a recipe is logged and skipped, so one unknown entry does not stop the
            // rest of the login data.
            if (WeaponCompoundData* recipe = GetDataById(itemId))
                UnlockRecipe(*recipe);
            else
                DebugEx::LogError("WeaponCultivateLogic SerilizeData, key not in Map,key = " + std::to_string(itemId));
        }
    for (const ItemMsgInfo& stack : weaponStacks) {
        // Checked here because AddRecordOf overwrites an existing record; skipping the repeat
        // keeps the first stack seen.
        if (s_WeaponCulticateDict.contains(stack.m_ItemUId)) {
            DebugEx::LogError("WeaponCultivateLogic SerilizeData,same key in Map,key = " +
                              std::to_string(stack.m_ItemUId));
            continue;
        }
        AddRecordOf(stack);
    }
    if (culList)
        for (const WeaponCultivateMsgInfo& info : *culList) {
            // Replaces the placeholder data that AddRecordOf stored. An entry whose stack got no
            // record, for example because its equipment row names no rising-star table, ends in
            // the log instead.
            if (WeaponCultivate* record = GetWeaponDataById(info.m_nItemUID))
                record->SetMsgInfo(info);
            else
                DebugEx::LogError("WeaponCultivateLogic SerilizeData key not in Map,key = " +
                                  std::to_string(info.m_nItemUID));
        }
}

void WeaponCultivateLogic::AddRecordOf(const ItemMsgInfo& stack) {
    const auto* equip = StaticData::EquipmentMgr().GetEquipmentByItemId(stack.m_ItemId);
    // Such weapons get no record at all, so GetWeaponDataById returns null for them and callers
    // have to allow for that.
    if (!equip || equip->WeaponRisingStarId == 0) return;
    WeaponCultivate record(stack, equip);
    // Gives the record server data holding just the uid, so that OpenAttr and the other methods
    // that need m_MsgInfo already work for a weapon the server has sent no entry for.
    record.SetMsgInfo(WeaponCultivateMsgInfo{.m_nItemUID = stack.m_ItemUId});
    s_WeaponCulticateDict.insert_or_assign(stack.m_ItemUId, std::move(record));
}

void WeaponCultivateLogic::UnlockRecipe(WeaponCompoundData& recipe) {
    // Keeps the family count equal to the number of unlocked recipes: an id listed twice at login
    // raises it once, not twice.
    if (recipe.Unlocked) return;
    recipe.Unlocked = true;
    // A family's first unlock creates its counter at 0 before the increment.
    ++s_WeaponCompoundUnlcokNumDict[recipe.WeaponCultivateType()];
}

// ---- bag changes

void WeaponCultivateLogic::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
    // Changes to another role's bag, or any that arrive before the main player exists, must not
    // touch these records.
    if (!Player::PlayerLogic::GetMainPlayer() || msg.m_RoleId != Player::PlayerLogic::GetMainPlayerID()) return;
    if (!msg.m_ItemList) return;
    // A stack that moves is reported as emptied at its old grid and filled at its new one, in either order; its
    // record must survive that.
    std::unordered_set<std::int64_t> stillHeld;
    // A full pass is needed before anything is erased. If uid 7 comes first with count 0 and later
    // with count 1, it is already in this set, so the first entry leaves the record and its
    // cultivation data in place.
    for (const ItemMsgInfo& stack : *msg.m_ItemList)
        if (stack.m_nCount > 0) stillHeld.insert(stack.m_ItemUId);
    for (const ItemMsgInfo& stack : *msg.m_ItemList) {
        if (const auto it = s_WeaponCulticateDict.find(stack.m_ItemUId); it != s_WeaponCulticateDict.end()) {
            if (stack.m_nCount == 0) {
                if (!stillHeld.contains(stack.m_ItemUId)) s_WeaponCulticateDict.erase(it);
            } else {
                // Only the stack copy is replaced; the mastery, star and reform data stay with the
                // record.
                it->second.SetItemInfo(stack);
                // The new copy brings its own ammunition value, so the rising-star ammunition has
                // to be set again after it is taken over.
                it->second.ResetItemArm();
            }
            continue;
        }
        if (stack.m_nCount == 0) continue;
        const auto* row = StaticData::ItemMgr().GetItemById(stack.m_ItemId);
        // A stack not seen before starts with placeholder data. Weapons without a rising-star
        // table are turned away inside AddRecordOf.
        if (row && row->TypeId == Common::ItemType::Weapon) AddRecordOf(stack);
    }
}

// ---- lookups

WeaponCultivate* WeaponCultivateLogic::GetWeaponDataById(std::int64_t uid) {
    // The pointer stays valid while other records come and go, as map nodes do not move. It ends
    // when this record is erased or SerilizeData rebuilds the map.
    const auto it = s_WeaponCulticateDict.find(uid);
    return it == s_WeaponCulticateDict.end() ? nullptr : &it->second;
}

WeaponCompoundData* WeaponCultivateLogic::GetDataById(std::int32_t itemId) {
    const auto it = s_WeaponCompoundDict.find(itemId);
    return it == s_WeaponCompoundDict.end() ? nullptr : &it->second;
}

std::optional<std::vector<WeaponCompoundData*>> WeaponCultivateLogic::GetDataByViewType(WeaponCultivateType type) {
    std::vector<WeaponCompoundData*> family;
    for (auto& [itemId, recipe] : s_WeaponCompoundDict)
        if (recipe.WeaponCultivateType() == type) family.push_back(&recipe);
    if (family.empty()) return std::nullopt;
    // The map runs in item id order, so the family has to be sorted again to follow the table's
    // row position.
    std::ranges::sort(family, [](const WeaponCompoundData* a, const WeaponCompoundData* b) { return *a < *b; });
    return family;
}

std::int32_t WeaponCultivateLogic::GetCompoundUnlcokNum(WeaponCultivateType type) {
    // Uses find rather than the index operator so that asking about a family does not add an empty
    // counter for it.
    const auto it = s_WeaponCompoundUnlcokNumDict.find(type);
    return it == s_WeaponCompoundUnlcokNumDict.end() ? 0 : it->second;
}

std::optional<std::vector<WeaponCultivate*>> WeaponCultivateLogic::GetAllWeaponCulitivate() {
    if (s_WeaponCulticateDict.empty()) return std::nullopt;
    std::vector<WeaponCultivate*> all;
    for (auto& [uid, record] : s_WeaponCulticateDict) all.push_back(&record);
    return BestFirst(std::move(all));
}

std::optional<std::vector<WeaponCultivate*>> WeaponCultivateLogic::GetAllUnAwakenWeapon() {
    std::vector<WeaponCultivate*> open;
    const auto& weapons = StaticData::WeaponDataMgr();
    // Both conditions are needed: a weapon that is not awakened may also be one the tables offer
    // no awakening for.
    for (auto& [uid, record] : s_WeaponCulticateDict)
        if (!record.Awakened() && weapons.CheckCanAwaken(record.ItemId())) open.push_back(&record);
    if (open.empty()) return std::nullopt;
    return BestFirst(std::move(open));
}

std::optional<std::vector<const ItemMsgInfo*>> WeaponCultivateLogic::GetRisingStarFoodList(
    const WeaponCultivate& eater) {
    constexpr std::uint8_t RISING_STAR_FOOD_SUB_TYPE = 9;
    // Stays absent only when there is neither a food item nor any record. If records exist but
    // none fits, the caller gets an empty list, so both cases must be handled.
    std::optional<std::vector<const ItemMsgInfo*>> food;
    for (const ItemMsgInfo* stack : Bag::StacksOf(Common::ItemBagType::Props, Common::BagTabType::PROP_PROP)) {
        const auto* row = StaticData::ItemMgr().GetItemById(stack->m_ItemId);
        if (!row || row->TypeId != Common::ItemType::Props ||
            static_cast<std::uint8_t>(row->SubTypeID) != RISING_STAR_FOOD_SUB_TYPE)
            continue;
        if (!food) food.emplace();
        food->push_back(stack);
    }
    const auto all = GetAllWeaponCulitivate();
    if (!all) return food;
    if (!food) food.emplace();
    // An eater without an equipment row counts as family None and matches only weapons that also
    // resolve to None.
    const auto family = eater.EquipInfo() ? eater.EquipInfo()->WeaponCultivateType : WeaponCultivateType::None;
    // Worst first: the best-first list read backwards.
    for (auto it = all->rbegin(); it != all->rend(); ++it) {
        const WeaponCultivate& other = **it;
        // The eater is excluded by uid, not item id, so a second stack of the same weapon can
        // still be offered.
        if (other.UID() == eater.UID() || other.Quality() != eater.Quality()) continue;
        const auto otherFamily = other.EquipInfo() ? other.EquipInfo()->WeaponCultivateType : WeaponCultivateType::None;
        // Points at the record's own copy of the stack, while the props above point at what the
        // bag returned. Neither should be held across a bag change.
        if (otherFamily == family) food->push_back(&other.ItemInfo());
    }
    return food;
}

bool WeaponCultivateLogic::CheckFetterAcived(std::int32_t fetterId) {
    // With no bond list received since login, every bond counts as inactive.
    return s_ActiveFettersId && std::ranges::find(*s_ActiveFettersId, fetterId) != s_ActiveFettersId->end();
}

void WeaponCultivateLogic::OpenWeaponView() {
    UIStructure::UITaskHost* host = UIStructure::UITaskHost::Instance();
    // Without a task host there is nothing to run the window's opening on, so the call does
    // nothing.
    if (!host) return;
    host->StartTask(UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_weapon, std::any{}));
}

const std::optional<std::vector<WeaponReformSlotInfo>>* WeaponCultivateLogic::GetChchaReformData(std::int64_t uid) {
    // Null means no preview is cached for this weapon; a non-null result can still point to an
    // empty optional, so callers test both levels.
    const auto it = s_CachaWeaponReform.find(uid);
    return it == s_CachaWeaponReform.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> WeaponCultivateLogic::MasteryCapOfQuality(std::uint8_t quality) {
    constexpr std::int32_t CAPS[] = {2, 7, 15, 30, 30};
    // Guards the array index: quality 2 gives 15, qualities 3 and 4 both give 30, and 5 gives no
    // value.
    if (quality >= std::size(CAPS)) return std::nullopt;
    return CAPS[quality];
}

// ---- requests

void WeaponCultivateLogic::SendUnlockMsg(std::int32_t itemId) {
    // Capturing by reference is fine in these requests, because Send runs the filler before it
    // returns.
    Send<Msg::GameMsg_C2S_Weapon_Unlcok>([&](auto& m) { m.m_nItemID = itemId; });
}
void WeaponCultivateLogic::SendCompoundMsg(std::int32_t itemId) {
    Send<Msg::GameMsg_C2S_Weapon_Compound>([&](auto& m) { m.m_nItemId = itemId; });
}
void WeaponCultivateLogic::SendMasteryMsg(std::int64_t uid, std::int32_t num) {
    Send<Msg::GameMsg_C2S_WeaponMastery>([&](auto& m) {
        m.m_nUID = uid;
        m.m_nNum = num;
    });
}
void WeaponCultivateLogic::SendAwakenMsg(std::int64_t uid) {
    Send<Msg::GameMsg_C2S_WeaponAwaken>([&](auto& m) { m.m_nUID = uid; });
}
void WeaponCultivateLogic::SendWeaponRisingStarMsg(std::int64_t uid, bool isAdv) {
    Send<Msg::GameMsg_C2S_WeaponRisingStar>([&](auto& m) {
        m.m_nUID = uid;
        m.m_IsAdv = isAdv;
    });
}
void WeaponCultivateLogic::SendOpenAttrMsg(std::int64_t uid, std::uint8_t slot) {
    Send<Msg::GameMsg_C2S_WeaponReform_OpenAttr>([&](auto& m) {
        m.m_nUID = uid;
        m.m_nSlotID = slot;
    });
}
void WeaponCultivateLogic::SendReformMsg(std::int64_t uid, bool isAdv) {
    Send<Msg::GameMsg_C2S_WeaponReform>([&](auto& m) {
        m.m_nUID = uid;
        m.m_isAdv = isAdv;
    });
}
void WeaponCultivateLogic::SendResetAttrMsg(std::int64_t uid) {
    // Only the uid is sent. The cached preview is neither read nor cleared here, so it is still
    // available after the call.
    Send<Msg::GameMsg_C2S_WeaponReform_ResetAttr>([&](auto& m) { m.m_nUID = uid; });
}
void WeaponCultivateLogic::SendLockAttrMsg(std::int64_t uid, std::uint8_t slot) {
    // The slot's lock flag in the record does not change here; ChangeAttrLock is what sets it.
    Send<Msg::GameMsg_C2S_WeaponReform_LockAttr>([&](auto& m) {
        m.m_nUID = uid;
        m.m_nSlotId = slot;
    });
}
void WeaponCultivateLogic::SendUnLockAttrMsg(std::int64_t uid, std::uint8_t slot) {
    Send<Msg::GameMsg_C2S_WeaponReform_UnLockAttr>([&](auto& m) {
        m.m_nUID = uid;
        m.m_nSlotId = slot;
    });
}
void WeaponCultivateLogic::SendDecomposeMsg(std::int64_t uid) {
    // The record stays in the map after this call. OnMsgItemChange removes it once the bag reports
    // the stack as emptied and not held elsewhere.
    Send<Msg::GameMsg_C2S_WeaponDecompose>([&](auto& m) { m.m_nUID = uid; });
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate
