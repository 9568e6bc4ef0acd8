// Weapon cultivation: unlocking and crafting recipes, mastery, awakening, rising stars, reform slots and their
// rolls, decomposing, and the bonds the role's weapons make active. Every rule reads the weapon tables, charges
// its whole cost or nothing, and saves the role.
#include "rules/weapon_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/common/game_value.h"
#include "rules/bag_rules.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;
namespace W = Network::WeaponCultivate;
using Common::BagTabType;
using Common::GameValue;
using Common::ItemBagType;
using Common::PlayerAttribute;
using Common::WeaponConfigType;
using Item::ItemMsgInfo;

namespace {

// Turns each weapon cultivation request into one Job, which checks the rule, takes the cost from
// the role's stacks, changes the weapon's record and reports back. A request either ends in a
// refusal, which sends an error code, or in Finish, which sends the bag change, the reply and the
// bond changes in that order and saves. Since a refusal undoes nothing, the checks come before the
// first payment. Records are keyed by the weapon's stack uid, apart from the stacks themselves.
// The last part writes this state to JSON and reads it back, and fills the login reply from it.
constexpr std::int32_t ERROR_BAD_REQUEST = 1;
constexpr std::int32_t ERROR_ALREADY_UNLOCKED = 2311;
constexpr std::int32_t ERROR_NOT_UNLOCKED = 2312;
constexpr std::int32_t ERROR_MASTERY_MAX = 2313;
constexpr std::int32_t ERROR_ALREADY_AWAKENED = 2314;
constexpr std::int32_t ERROR_CANNOT_AWAKEN = 2315;
constexpr std::int32_t ERROR_STARS_MAX = 2316;
constexpr std::int32_t ERROR_ADVERT_NOT_READY = 2317;
constexpr std::int32_t ERROR_SLOT_CANNOT_OPEN = 2318;
constexpr std::int32_t ERROR_SLOT_NOT_OPEN = 2319;
constexpr std::int32_t ERROR_NO_REFORM = 2320;
constexpr std::int32_t ERROR_REFORM_NEEDS_STARS = 2321;
constexpr std::int32_t ERROR_NO_MATERIALS = 2322;
constexpr std::int32_t ERROR_SLOT_LOCKED = 2323;

constexpr std::int64_t ADVERT_COOLDOWN = 3600;  // seconds, per role and kind
constexpr std::int32_t LOCK_COST = 3000;        // magic points
// Two stars are also what the first reform slot needs, as OpenAttr asks for more stars than the
// slot's number.
constexpr std::int32_t REFORM_MIN_STARS = 2;
constexpr std::uint8_t REFORM_SLOTS = 3;
// The product is rounded down for each material: 4 pieces give back 2, and a single piece gives
// back none.
constexpr float DECOMPOSE_RETURN = 0.6f;
constexpr std::int32_t SUCCESS_ROLL = 100;  // percent

/// Where a cost is counted and taken from.
enum class From : std::uint8_t { PropTab, AllBags };
using Costs = std::map<std::int32_t, std::int32_t>;  // item id -> count

bool InPropTab(const ItemMsgInfo& s) { return s.m_BagId == ItemBagType::Props && s.m_TabType == BagTabType::PROP_PROP; }

// The scope must match the one later passed to Pay: an item lying outside the prop tab counts for
// AllBags but not for PropTab.
std::int32_t Owned(const Role& role, std::int32_t itemId, From from) {
    std::int32_t count = 0;
    for (const auto& s : role.m_items)
        if (s.m_ItemId == itemId && s.m_nCount > 0 && (from == From::AllBags || InPropTab(s))) count += s.m_nCount;
    return count;
}

// Lines naming the same item are added up: 3 and 2 of one item become a cost of 5. Checked one by
// one, both lines would pass with 3 owned. An unset list adds nothing.
void AddCosts(Costs& costs, const Data::WeaponCultivate::MaterialList& list) {
    if (!list) return;
    for (const auto& m : *list)
        if (m.ItemNum > 0) costs[m.ItemId] += m.ItemNum;
}

/// One request's work on a role: the stacks it changes are pushed in one 101 when it ends.
class Job {
public:
    // A Job holds references and lives for one request, so the changes it collects can't leak into
    // the next one.
    Job(ServerCore& core, Session& s, Role& role) : m_core(core), m_s(s), m_role(role), m_t(core.Tables()) {}

    const GameTables& Tables() const { return m_t; }
    Role& GetRole() { return m_role; }
    ServerCore& Core() { return m_core; }

    // An empty cost is payable, so a rule whose table row lists no materials is free.
    bool CanPay(const Costs& costs, From from) const {
        return std::ranges::all_of(costs, [&](const auto& c) { return Owned(m_role, c.first, from) >= c.second; });
    }
    /// Takes the costs, which must be owned, stack by stack in bag order.
    void Pay(const Costs& costs, From from) {
        // The pair is copied, so counting `left` down doesn't alter the caller's costs. Nothing
        // here reports a shortage: without CanPay first, Pay would take what there is and go on.
        for (auto [itemId, left] : costs) {
            for (auto it = m_role.m_items.begin(); it != m_role.m_items.end() && left > 0;) {
                if (it->m_ItemId != itemId || (from == From::PropTab && !InPropTab(*it))) {
                    ++it;
                    continue;
                }
                // A stack holds a 16-bit count, and the smaller of the two numbers fits it: with 7
                // left to pay and a stack of 5, it takes 5 and goes on to the next stack with 2.
                const auto taken = static_cast<std::uint16_t>(std::min<std::int32_t>(left, it->m_nCount));
                left -= taken;
                it->m_nCount = static_cast<std::uint16_t>(it->m_nCount - taken);
                // The stack is recorded before it may be erased, so an emptied one is reported
                // with a count of 0.
                m_changed.push_back(*it);
                it = it->m_nCount == 0 ? m_role.m_items.erase(it) : std::next(it);
            }
        }
    }
    /// Whether the gifts fit into the prop tab: onto its stacks first, then into free grids.
    bool CanGive(const Costs& gifts) const {
        // The free grids are shared by all the gifts, so two items that would each fit alone can
        // still be refused together.
        std::int32_t freeGrids = BagCapacity(m_core, m_role, ItemBagType::Props);
        for (const auto& s : m_role.m_items)
            if (InPropTab(s)) --freeGrids;
        for (const auto& [itemId, count] : gifts) {
            // With 25 to give, room for 4 on existing stacks and a limit of 10, 21 remain and need
            // three grids. Enough room makes this zero or negative, and no grid is used.
            std::int32_t left = count - Room(itemId);
            const std::int32_t limit = StackLimit(itemId);
            while (left > 0) {
                if (--freeGrids < 0) return false;
                left -= limit;
            }
        }
        return true;
    }
    // Relies on CanGive having passed for the same gifts, and fills in the same order: open stacks
    // first, then new ones.
    void Give(const Costs& gifts) {
        for (const auto& [itemId, count] : gifts) {
            std::int32_t left = count;
            const std::int32_t limit = StackLimit(itemId);
            for (auto& s : m_role.m_items) {
                if (left == 0) break;
                if (s.m_ItemId != itemId || !InPropTab(s) || s.m_nCount >= limit) continue;
                // A stack of 8 with a limit of 10 takes 2 at most, and the rest moves on to the
                // next stack.
                const std::int32_t put = std::min(left, limit - s.m_nCount);
                s.m_nCount = static_cast<std::uint16_t>(s.m_nCount + put);
                left -= put;
                m_changed.push_back(s);
            }
            while (left > 0) {
                const std::int32_t put = std::min(left, limit);
                left -= put;
                // The grid is looked up anew for each stack, because the stack added just before
                // now occupies one.
                m_changed.push_back(NewStack(ItemBagType::Props, BagTabType::PROP_PROP, FreePropGrid(), itemId, put));
            }
        }
    }
    // The caller picks the grid, which is not checked here. The returned reference points into the
    // role's stacks, so it holds until the next one is added or erased. The new stack isn't
    // recorded as changed; that is also left to the caller.
    ItemMsgInfo& NewStack(ItemBagType bag, BagTabType tab, std::int32_t grid, std::int32_t itemId, std::int32_t count) {
        ItemMsgInfo stack;
        stack.m_ItemUId = m_core.NewItemUid();
        stack.m_BagId = bag;
        stack.m_TabType = tab;
        stack.m_nGridId = grid;
        stack.m_ItemId = itemId;
        stack.m_nCount = static_cast<std::uint16_t>(count);
        // An item with a table row starts at its full durability.
        if (const auto* row = m_t.m_item.GetItemById(itemId)) stack.m_During = row->Durable;
        m_role.m_items.push_back(stack);
        return m_role.m_items.back();
    }
    // Stores a copy, so a later edit of the stack has to be recorded again to reach the client.
    void Changed(const ItemMsgInfo& stack) { m_changed.push_back(stack); }

    /// Pushes the bag change, then the reply, then any bond change; saves the role.
    template <class Reply>
    void Finish(const Reply& reply);
    template <class Reply>
    void Refuse(Reply reply, std::int32_t code) {
        // The reply is taken by value, so the code is set on a copy. Neither the bag change nor a
        // save follows, which is why a rule must refuse before it takes anything.
        reply.m_nErrorCode = code;
        m_s.Send(reply);
    }
    /// The role's cultivable weapon of the uid; null after refusing the request when there is none.
    template <class Reply>
    ItemMsgInfo* WeaponOrRefuse(const Reply& reply, std::int64_t uid);
    /// Takes the costs, or refuses the request when they are not owned.
    template <class Reply>
    bool Charge(const Reply& reply, const Costs& costs, From from) {
        // A single call suits rules with no check left after the cost; those with a further check
        // use CanPay and Pay apart.
        if (!CanPay(costs, from)) {
            Refuse(reply, ERROR_NO_MATERIALS);
            return false;
        }
        Pay(costs, from);
        return true;
    }

private:
    std::int32_t StackLimit(std::int32_t itemId) const {
        const auto* row = m_t.m_item.GetItemById(itemId);
        // The result is at least 1, even for an unknown item, and the loops in CanGive and Give
        // depend on that to come to an end.
        return row && row->CanAppend && row->AppendCount > 1 ? row->AppendCount : 1;
    }
    std::int32_t Room(std::int32_t itemId) const {
        std::int32_t room = 0;
        // A stack above the limit counts as no room rather than as negative room, which would eat
        // into the others.
        for (const auto& s : m_role.m_items)
            if (s.m_ItemId == itemId && InPropTab(s)) room += std::max(0, StackLimit(itemId) - s.m_nCount);
        return room;
    }
    std::int32_t FreePropGrid() const {
        return FreeGrid(ItemBagType::Props, BagTabType::PROP_PROP).value_or(0);  // CanGive made sure of one
    }

public:
    /// The first free grid of a bag's tab within the bag's capacity.
    std::optional<std::int32_t> FreeGrid(ItemBagType bag, BagTabType tab) const {
        // Grids are numbered from 0 and the lowest free one wins. The same grid number in another
        // bag or tab doesn't block it.
        const std::int32_t capacity = BagCapacity(m_core, m_role, bag);
        for (std::int32_t grid = 0; grid < capacity; ++grid)
            if (!std::ranges::any_of(m_role.m_items, [&](const ItemMsgInfo& s) {
                    return s.m_BagId == bag && s.m_TabType == tab && s.m_nGridId == grid;
                }))
                return grid;
        return std::nullopt;
    }

private:
    void PushFetterChanges();

    ServerCore& m_core;
    Session& m_s;
    Role& m_role;
    const GameTables& m_t;
    // Holds stacks as they were after each change; Finish sends and empties it.
    std::vector<ItemMsgInfo> m_changed;
};

// ---- weapons and records

/// The role's cultivable weapon stack of a uid: a weapon whose equipment row names a rising-star table.
ItemMsgInfo* WeaponStack(Role& role, const GameTables& t, std::int64_t uid) {
    // Uids are taken as unique: the first stack with this one decides, and if it is no cultivable
    // weapon the search ends with null. A non-null result therefore has an equipment row with a
    // rising-star id, which RisingStar relies on.
    for (auto& s : role.m_items) {
        if (s.m_ItemUId != uid || s.m_nCount == 0) continue;
        const auto* equip = t.m_equipment.GetEquipmentByItemId(s.m_ItemId);
        return equip && equip->WeaponRisingStarId != 0 ? &s : nullptr;
    }
    return nullptr;
}

// The refusal has already been sent when this returns null, so the caller must simply return and
// not answer again.
template <class Reply>
ItemMsgInfo* Job::WeaponOrRefuse(const Reply& reply, std::int64_t uid) {
    ItemMsgInfo* weapon = WeaponStack(m_role, m_t, uid);
    if (!weapon) Refuse(reply, ERROR_NO_STACK);
    return weapon;
}

// The record is created on first use, so callers need no check for a weapon that was never
// cultivated. Setting the uid each time gives a fresh record its key as well.
W::WeaponCultivateMsgInfo& RecordOf(Role& role, std::int64_t uid) {
    auto& record = role.m_weapon.m_records[uid];
    record.m_nItemUID = uid;
    return record;
}

// An item without a row counts as quality 0, which has the lowest mastery cap and a single reform
// slot.
std::uint8_t QualityOf(const GameTables& t, std::int32_t itemId) {
    const auto* row = t.m_item.GetItemById(itemId);
    return row ? row->Quality : 0;
}

// The quality is the index: 2 gives a cap of 15, and 3 and 4 both give 30. From 5 on there is no
// cap, and Mastery refuses that as if the maximum were reached.
std::optional<std::int32_t> MasteryCap(std::uint8_t quality) {
    constexpr std::int32_t CAPS[] = {2, 7, 15, 30, 30};
    if (quality >= std::size(CAPS)) return std::nullopt;
    return CAPS[quality];
}

// A slot is open when the list has an entry for it, so true also tells the caller that the list
// exists.
bool SlotOpen(const W::WeaponCultivateMsgInfo& record, std::uint8_t slot) {
    return record.m_ReformList && std::ranges::any_of(*record.m_ReformList, [&](const W::WeaponReformMsgInfo& r) {
               return r.m_nSlotId == slot;
           });
}

WeaponConfigType ReformConfigOf(std::uint8_t quality) {
    constexpr WeaponConfigType BY_QUALITY[] = {WeaponConfigType::WhiteReformMat, WeaponConfigType::GreenReformMat,
                                               WeaponConfigType::BlueReformMat, WeaponConfigType::PurpleReformMat,
                                               WeaponConfigType::OrangeReformMat};
    return quality < std::size(BY_QUALITY) ? BY_QUALITY[quality] : WeaponConfigType::None;
}

WeaponConfigType OpenSlotConfigOf(std::uint8_t quality, std::uint8_t slot) {
    using C = WeaponConfigType;
    // The pairs are quality and slot. Qualities 0 and 1 have one slot, quality 2 has two, and 3
    // and 4 have three; a pair outside the table gives None, for which OpenAttr has to find no
    // config row.
    static const std::map<std::pair<std::uint8_t, std::uint8_t>, C> table = {
        {{0, 1}, C::White1SlotOpen},  {{1, 1}, C::Green1SlotOpen},  {{2, 1}, C::Blue1SlotOpen},
        {{2, 2}, C::Blue2SlotOpen},   {{3, 1}, C::Purple1SlotOpen}, {{3, 2}, C::Purple2SlotOpen},
        {{3, 3}, C::Purple3SlotOpen}, {{4, 1}, C::Orange1SlotOpen}, {{4, 2}, C::Orange2SlotOpen},
        {{4, 3}, C::Orange3SlotOpen}};
    const auto it = table.find({quality, slot});
    return it == table.end() ? C::None : it->second;
}

/// An advert may stand in for a cost once an hour; true (and the time noted) when it may now.
bool UseAdvert(std::int64_t& lastUse) {
    // Passing spends the advert, so this must be the last check of a rule. With a last use at
    // 1000, 4599 is still refused and 4600 passes; 0 stands for no use yet.
    const std::int64_t now = ServerCore::NowSeconds();
    if (lastUse != 0 && now - lastUse < ADVERT_COOLDOWN) return false;
    lastUse = now;
    return true;
}

// ---- bonds

bool ConditionHolds(const Role& role, const GameTables& t, const Data::WeaponCultivate::FetterCondiInfo& c) {
    const auto* equip = t.m_equipment.GetEquipmentByItemId(c.ItemId);
    // An item that can't be cultivated has no levels to compare, so owning one in whichever bag is
    // enough.
    if (!equip || equip->WeaponRisingStarId == 0) return Owned(role, c.ItemId, From::AllBags) > 0;
    // One and the same weapon must reach both levels: a copy with the mastery and another with the
    // stars don't add up. A weapon without a record counts as 0 in both.
    return std::ranges::any_of(role.m_items, [&](const ItemMsgInfo& s) {
        if (s.m_ItemId != c.ItemId || s.m_nCount == 0) return false;
        const auto it = role.m_weapon.m_records.find(s.m_ItemUId);
        const std::int32_t mastery = it == role.m_weapon.m_records.end() ? 0 : it->second.m_nMasteryLv;
        const std::int32_t stars = it == role.m_weapon.m_records.end() ? 0 : it->second.m_nRisingStarLv;
        return mastery >= c.MasteryLv && stars >= c.RisingStarLv;
    });
}

std::set<std::int32_t> ActiveFetters(const Role& role, const GameTables& t) {
    std::set<std::int32_t> active;
    t.m_weapon.GetAllFetterInfo().ForEach([&](std::int32_t id, const Data::WeaponCultivate::WeaponFetterInfo& f) {
        // A bond without conditions is left out explicitly, because all_of is true for an empty
        // list and would make it active for everyone.
        if (!f.CondiList || f.CondiList->empty()) return;
        const bool holds = std::ranges::all_of(*f.CondiList, [&](const Data::WeaponCultivate::FetterSexInfo& sex) {
            // The girl's condition needs three things: the entry isn't common, the role isn't a
            // boy and the row has one. Otherwise the boy's condition stands for both.
            const bool girl = !sex.IsCommon && role.m_info.m_Sex != Common::PlayerSex::Boy && sex.GirlInfo;
            return ConditionHolds(role, t, girl ? *sex.GirlInfo : sex.BoyInfo);
        });
        if (holds) active.insert(id);
    });
    return active;
}

// Compares the bonds that hold now with the set kept on the role and reports the difference:
// stored {1, 2} against {2, 3} now sends 3 as on and 1 as off.
void Job::PushFetterChanges() {
    const auto now = ActiveFetters(m_role, m_t);
    W::GameMsg_S2C_WeaponFetter_Change push;
    std::vector<W::WeaponFetterMsgInfo> changes;
    for (const std::int32_t id : now)
        if (!m_role.m_weapon.m_fetters.contains(id)) changes.push_back({id, true});
    for (const std::int32_t id : m_role.m_weapon.m_fetters)
        if (!now.contains(id)) changes.push_back({id, false});
    // The new set is stored before the early return and before Finish saves, so the file and the
    // next comparison both start from it.
    m_role.m_weapon.m_fetters = now;
    if (changes.empty()) return;
    push.m_FetterChangeList = std::move(changes);
    m_s.Send(push);
}

template <class Reply>
void Job::Finish(const Reply& reply) {
    if (!m_changed.empty()) ServerCore::SendChange(m_s, m_role, std::move(m_changed));
    // A moved-from vector has no promised content, so it is cleared before it could be used again.
    m_changed.clear();
    m_s.Send(reply);
    // Bonds are worked out after the rule has changed stacks and records, so a weapon gained or
    // lost in this request already counts.
    PushFetterChanges();
    m_core.Save();
}

// ---- the requests

void Unlock(Job& job, W::GameMsg_C2S_Weapon_Unlcok& msg) {
    W::GameMsg_S2C_Weapon_Unlock_Res reply;
    reply.m_nItemId = msg.m_nItemID;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    const auto* recipe = t.m_weapon.GetAllCompoundInfo().Find(msg.m_nItemID);
    const auto* equip = t.m_equipment.GetEquipmentByItemId(msg.m_nItemID);
    if (!recipe || !equip) return job.Refuse(reply, ERROR_BAD_REQUEST);
    if (role.m_weapon.m_unlocked.contains(msg.m_nItemID)) return job.Refuse(reply, ERROR_ALREADY_UNLOCKED);
    // The amount comes from the recipe, but the item to pay with comes from the weapon's equipment
    // row, so both rows are needed.
    const Costs costs = {{equip->WeaponUnlockItem, recipe->UnlockNum}};
    if (!job.Charge(reply, costs, From::PropTab)) return;
    role.m_weapon.m_unlocked.insert(msg.m_nItemID);
    job.Finish(reply);
}

void Compound(Job& job, W::GameMsg_C2S_Weapon_Compound& msg) {
    W::GameMsg_S2C_Weapon_Compound_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    const auto* recipe = t.m_weapon.GetAllCompoundInfo().Find(msg.m_nItemId);
    if (!recipe) return job.Refuse(reply, ERROR_BAD_REQUEST);
    if (!role.m_weapon.m_unlocked.contains(msg.m_nItemId)) return job.Refuse(reply, ERROR_NOT_UNLOCKED);
    Costs costs;
    AddCosts(costs, recipe->MatialList);
    // Cost and grid are both checked before Pay, so a full bag costs nothing. The grid is looked
    // for while the materials still lie in the bag, so one that paying would free doesn't count.
    if (!job.CanPay(costs, From::AllBags)) return job.Refuse(reply, ERROR_NO_MATERIALS);
    // A weapon lies in the item bag.
    const auto grid = job.FreeGrid(ItemBagType::Item, BagTabType::BAG_DEFAULT);
    if (!grid) return job.Refuse(reply, ERROR_BAG_FULL);
    job.Pay(costs, From::AllBags);
    job.Changed(job.NewStack(ItemBagType::Item, BagTabType::BAG_DEFAULT, *grid, msg.m_nItemId, 1));
    job.Finish(reply);
}

// Works on a copy of the record and writes it back after paying, so a refusal leaves the stored
// levels as they were. The number of items asked for must be owned in full, even if the cap is
// reached with fewer.
void Mastery(Job& job, W::GameMsg_C2S_WeaponMastery& msg) {
    W::GameMsg_S2C_WeaponMastery_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    const ItemMsgInfo* weapon = job.WeaponOrRefuse(reply, msg.m_nUID);
    if (!weapon) return;
    if (msg.m_nNum < 1) return job.Refuse(reply, ERROR_BAD_REQUEST);
    const auto cap = MasteryCap(QualityOf(t, weapon->m_ItemId));
    W::WeaponCultivateMsgInfo record = RecordOf(role, msg.m_nUID);
    const auto* next = t.m_weapon.GetMasteryInfoByLv(record.m_nMasteryLv + 1);
    if (!cap || record.m_nMasteryLv >= *cap || !next) return job.Refuse(reply, ERROR_MASTERY_MAX);
    if (Owned(role, GameValue::PAYITEM_MASTERY, From::PropTab) < msg.m_nNum)
        return job.Refuse(reply, ERROR_NO_MATERIALS);
    const auto* scroll = t.m_item.GetItemById(GameValue::PAYITEM_MASTERY);
    // One item is worth at least 1 point, so a missing or zero table value can't make feeding
    // pointless.
    const std::int32_t perItem = scroll ? std::max(scroll->Param1, 1) : 1;
    // Feed items one by one until the cap: what would pass the cap stays in the bag.
    std::int32_t used = 0;
    while (used < msg.m_nNum && record.m_nMasteryLv < *cap && next) {
        ++used;
        record.m_nProficiency += perItem;
        // One item may lift several levels. With 50 points an item and 120 needed, the third item
        // makes 150: one level is gained and 30 carry over to the next.
        while (next && record.m_nMasteryLv < *cap && record.m_nProficiency >= next->Proficiency) {
            record.m_nProficiency -= next->Proficiency;
            ++record.m_nMasteryLv;
            next = t.m_weapon.GetMasteryInfoByLv(record.m_nMasteryLv + 1);
        }
    }
    // Charges the items really used: if 5 were offered and the cap came with the third, 2 stay in
    // the bag.
    job.Pay({{GameValue::PAYITEM_MASTERY, used}}, From::PropTab);
    RecordOf(role, msg.m_nUID) = record;
    reply.m_nItemUID = msg.m_nUID;
    reply.m_nMasteryLv = record.m_nMasteryLv;
    reply.m_nProficiency = record.m_nProficiency;
    job.Finish(reply);
}

// Awakening happens once per weapon. The missing table row is checked first, so a weapon that has
// none gets that error rather than the one for being awakened already.
void Awaken(Job& job, W::GameMsg_C2S_WeaponAwaken& msg) {
    W::GameMsg_S2C_WeaponAwaken_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    const ItemMsgInfo* weapon = job.WeaponOrRefuse(reply, msg.m_nUID);
    if (!weapon) return;
    const auto* awaken = t.m_weapon.GetAwakenInfoById(weapon->m_ItemId);
    if (!awaken) return job.Refuse(reply, ERROR_CANNOT_AWAKEN);
    if (RecordOf(role, msg.m_nUID).m_Awakened) return job.Refuse(reply, ERROR_ALREADY_AWAKENED);
    Costs costs;
    AddCosts(costs, awaken->Matails);
    if (!job.Charge(reply, costs, From::AllBags)) return;
    RecordOf(role, msg.m_nUID).m_Awakened = true;
    reply.m_nUID = msg.m_nUID;
    job.Finish(reply);
}

void RisingStar(Job& job, W::GameMsg_C2S_WeaponRisingStar& msg) {
    W::GameMsg_S2C_WeaponRisingStar_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    ItemMsgInfo* weapon = job.WeaponOrRefuse(reply, msg.m_nUID);
    if (!weapon) return;
    // No null check is needed: WeaponOrRefuse accepts a weapon only if this row exists and names a
    // rising-star table.
    const auto* equip = t.m_equipment.GetEquipmentByItemId(weapon->m_ItemId);
    const auto* rising = t.m_weapon.GetRisingStarInfoById(equip->WeaponRisingStarId);
    const std::int32_t level = RecordOf(role, msg.m_nUID).m_nRisingStarLv;
    const auto next = rising ? rising->GetRisingStarLvInfoByLv(level + 1) : std::nullopt;
    // A missing rising-star table leaves `next` empty, so the first test also guards the call on
    // `rising`.
    if (!next || level >= rising->MaxLv()) return job.Refuse(reply, ERROR_STARS_MAX);
    const Costs costs = {{GameValue::WEAPON_RISINGSTAR_POWER_ID, next->UpPowerNum},
                         {equip->WeaponUnlockItem, next->UpMatailNum}};
    // The materials must be owned even when an advert pays. This check also comes before
    // UseAdvert, so a refusal for materials doesn't start the cooldown.
    if (!job.CanPay(costs, From::PropTab)) return job.Refuse(reply, ERROR_NO_MATERIALS);
    if (msg.m_IsAdv && !UseAdvert(role.m_weapon.m_starAdvertAt)) return job.Refuse(reply, ERROR_ADVERT_NOT_READY);
    // A watched advert pays for the attempt; the odds are the same.
    if (!msg.m_IsAdv) job.Pay(costs, From::PropTab);
    // The roll runs from 1 to 100 with both ends included: a rate of 30 wins on 1 to 30, 0 can't
    // win and 100 can't lose.
    const bool success =
        std::uniform_int_distribution<std::int32_t>(1, SUCCESS_ROLL)(job.Core().Random()) <= next->Successful;
    auto& record = RecordOf(role, msg.m_nUID);
    if (success) {
        ++record.m_nRisingStarLv;
        // The client loads the rising-star ammunition itself; the stored stack says the same.
        weapon->m_ArmsItemId = equip->RisingBullet;
    }
    reply.m_nUID = msg.m_nUID;
    reply.m_nRisingStarLv = record.m_nRisingStarLv;
    // A lost roll is still a finished request: the cost is gone, the stars stay, and the client
    // learns it from this flag and not from an error code.
    reply.m_IsFail = !success;
    job.Finish(reply);
}

void OpenAttr(Job& job, W::GameMsg_C2S_WeaponReform_OpenAttr& msg) {
    W::GameMsg_S2C_WeaponReform_OpenAttr_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    const ItemMsgInfo* weapon = job.WeaponOrRefuse(reply, msg.m_nUID);
    if (!weapon) return;
    auto& record = RecordOf(role, msg.m_nUID);
    const std::uint8_t slot = msg.m_nSlotID;
    const auto* config = t.m_weapon.GetWeaponConfigByType(OpenSlotConfigOf(QualityOf(t, weapon->m_ItemId), slot));
    // The stars must exceed the slot number: slot 1 opens from 2 stars, slot 3 from 4. The quality
    // is checked through the config row instead, so a green weapon gets no slot 2 whatever its
    // stars.
    const bool starsAllow = slot >= 1 && slot <= REFORM_SLOTS && record.m_nRisingStarLv > slot;
    if (!starsAllow || !config || SlotOpen(record, slot)) return job.Refuse(reply, ERROR_SLOT_CANNOT_OPEN);
    Costs costs;
    AddCosts(costs, config->Param1);
    if (!job.Charge(reply, costs, From::AllBags)) return;
    // The list is created with the first slot, so a weapon without one keeps it unset.
    if (!record.m_ReformList) record.m_ReformList.emplace();
    record.m_ReformList->push_back(W::WeaponReformMsgInfo{.m_nSlotId = slot});
    reply.m_nUID = msg.m_nUID;
    reply.m_nSlotID = slot;
    job.Finish(reply);
}

// Rolls new values for the open slots but only keeps them as a preview; the slots change when
// ResetAttr applies it. Unlike RisingStar, an advert here replaces the materials altogether, so
// they need not be owned.
void Reform(Job& job, W::GameMsg_C2S_WeaponReform& msg) {
    W::GameMsg_S2C_WeaponReform_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    const ItemMsgInfo* weapon = job.WeaponOrRefuse(reply, msg.m_nUID);
    if (!weapon) return;
    const auto& record = RecordOf(role, msg.m_nUID);
    if (record.m_nRisingStarLv < REFORM_MIN_STARS) return job.Refuse(reply, ERROR_REFORM_NEEDS_STARS);
    const auto* config = t.m_weapon.GetWeaponConfigByType(ReformConfigOf(QualityOf(t, weapon->m_ItemId)));
    if (!config) return job.Refuse(reply, ERROR_BAD_REQUEST);
    Costs costs;
    AddCosts(costs, config->Param1);
    if (config->Param2 > 0)
        if (const auto* equip = t.m_equipment.GetEquipmentByItemId(weapon->m_ItemId))
            costs[equip->WeaponUnlockItem] += config->Param2;
    if (!msg.m_isAdv && !job.CanPay(costs, From::AllBags)) return job.Refuse(reply, ERROR_NO_MATERIALS);
    // The advert check is the last one that can refuse, so its cooldown starts only for a roll
    // that takes place.
    if (msg.m_isAdv && !UseAdvert(role.m_weapon.m_reformAdvertAt)) return job.Refuse(reply, ERROR_ADVERT_NOT_READY);
    if (!msg.m_isAdv) job.Pay(costs, From::AllBags);
    // Every open slot that is not locked rolls one reform row.
    std::vector<const Data::WeaponCultivate::WeaponReformInfo*> rows;
    // The rows of the separate attribute lists go into one flat list, so an attribute with more
    // rows comes up more often.
    for (const auto& [attr, list] : t.m_weapon.GetAllReformInfo())
        for (const auto& row : list) rows.push_back(&row);
    std::vector<W::WeaponReformSlotInfo> preview;
    // Without rows the upper bound `rows.size() - 1` would wrap around to a huge index, so the
    // roll is skipped.
    if (record.m_ReformList && !rows.empty())
        for (const auto& slot : *record.m_ReformList) {
            if (slot.m_nIsLocked) continue;
            // Slots roll independently, so two of them can get the same row.
            const auto& row =
                *rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(job.Core().Random())];
            preview.push_back({slot.m_nSlotId, row.AttrType, row.AttrVal, row.AttrLv, row.AttrQuality});
        }
    // Overwrites a preview not yet applied, so only the latest roll of a weapon can be taken.
    role.m_weapon.m_previews[msg.m_nUID] = preview;
    reply.m_nUID = msg.m_nUID;
    if (!preview.empty()) reply.m_ReformAttrList = std::move(preview);
    job.Finish(reply);
}

// Writes the last preview into the slots. It is matched by slot id and the lock is tested again,
// so a slot locked since the roll keeps its values and one opened since is left alone.
void ResetAttr(Job& job, W::GameMsg_C2S_WeaponReform_ResetAttr& msg) {
    W::GameMsg_S2C_WeaponReform_ResetAttr_Res reply;
    Role& role = job.GetRole();
    if (!job.WeaponOrRefuse(reply, msg.m_nUID)) return;
    const auto preview = role.m_weapon.m_previews.find(msg.m_nUID);
    if (preview == role.m_weapon.m_previews.end()) return job.Refuse(reply, ERROR_NO_REFORM);
    auto& record = RecordOf(role, msg.m_nUID);
    if (record.m_ReformList)
        for (const auto& rolled : preview->second)
            for (auto& slot : *record.m_ReformList)
                if (slot.m_nSlotId == rolled.m_nSlotId && !slot.m_nIsLocked) {
                    slot.m_AttrType = rolled.m_AttrType;
                    slot.m_AttrVal = rolled.m_AttrVal;
                    slot.m_nAttrLv = rolled.m_AttrLv;
                }
    // Erasing the preview makes it usable once; a second request is refused until the weapon is
    // rolled again.
    role.m_weapon.m_previews.erase(preview);
    reply.m_nUID = msg.m_nUID;
    job.Finish(reply);
}

// Serves locking and unlocking, which differ in their reply type and in the cost: locking is paid
// for, unlocking is free. Unlocking a slot that isn't locked succeeds and changes nothing.
template <class Reply, class Request>
void ChangeLock(Job& job, Request& msg, bool lock) {
    Reply reply;
    Role& role = job.GetRole();
    if (!job.WeaponOrRefuse(reply, msg.m_nUID)) return;
    auto& record = RecordOf(role, msg.m_nUID);
    if (!SlotOpen(record, msg.m_nSlotId)) return job.Refuse(reply, ERROR_SLOT_NOT_OPEN);
    const Costs costs = {{GameValue::MAGICPOINT_ID, LOCK_COST}};
    if (lock) {
        // Reading the list without a test is fine here, since SlotOpen was true.
        const bool locked = std::ranges::any_of(*record.m_ReformList, [&](const W::WeaponReformMsgInfo& r) {
            return r.m_nSlotId == msg.m_nSlotId && r.m_nIsLocked;
        });
        // Refused before the charge, so locking the same slot twice isn't paid for twice.
        if (locked) return job.Refuse(reply, ERROR_SLOT_LOCKED);
        if (!job.Charge(reply, costs, From::AllBags)) return;
    }
    for (auto& slot : *record.m_ReformList)
        if (slot.m_nSlotId == msg.m_nSlotId) slot.m_nIsLocked = lock;
    reply.m_nUID = msg.m_nUID;
    reply.m_nSlotID = msg.m_nSlotId;
    job.Finish(reply);
}

void Decompose(Job& job, W::GameMsg_C2S_WeaponDecompose& msg) {
    W::GameMsg_S2C_WeaponDecompose_Res reply;
    const auto& t = job.Tables();
    Role& role = job.GetRole();
    ItemMsgInfo* weapon = job.WeaponOrRefuse(reply, msg.m_nUID);
    if (!weapon) return;
    Costs returned;
    if (const auto* recipe = t.m_weapon.GetAllCompoundInfo().Find(weapon->m_ItemId); recipe && recipe->MatialList)
        for (const auto& m : *recipe->MatialList)
            if (const auto count =
                    static_cast<std::int32_t>(std::floor(static_cast<float>(m.ItemNum) * DECOMPOSE_RETURN));
                count > 0)
                returned[m.ItemId] += count;
    // Room is checked before the weapon goes, so a full prop tab leaves it in place.
    if (!job.CanGive(returned)) return job.Refuse(reply, ERROR_BAG_FULL);
    // Copied first, because erasing the stack makes the pointer invalid; a count of 0 tells the
    // client that the stack is gone.
    ItemMsgInfo gone = *weapon;
    gone.m_nCount = 0;
    std::erase_if(role.m_items, [&](const ItemMsgInfo& s) { return s.m_ItemUId == msg.m_nUID; });
    job.Changed(gone);
    job.Give(returned);
    // Both maps are keyed by the uid that has just disappeared, so the entries would otherwise
    // stay behind with no weapon.
    role.m_weapon.m_records.erase(msg.m_nUID);
    role.m_weapon.m_previews.erase(msg.m_nUID);
    reply.m_nUID = msg.m_nUID;
    job.Finish(reply);
}

template <class Request, void (*Rule)(Job&, Request&)>
void Bind(ServerCore& core) {
    // The rule is a template argument, so the lambda needs to capture nothing but the core, which
    // must outlive the handlers.
    core.OnRole<Request>([&core](Session& s, Role& role, Request& msg) {
        Job job(core, s, role);
        Rule(job, msg);
    });
}

template <class Request, class Reply, bool Lock>
void BindLock(ServerCore& core) {
    // Separate from Bind because ChangeLock also needs the reply type and the direction, which the
    // request alone doesn't give.
    core.OnRole<Request>([&core](Session& s, Role& role, Request& msg) {
        Job job(core, s, role);
        ChangeLock<Reply>(job, msg, Lock);
    });
}

// ---- the state file

nlohmann::json SlotToJson(const W::WeaponReformMsgInfo& r) {
    // The attribute is saved as its enum number, so renumbering PlayerAttribute would change what
    // existing files mean.
    return {{"slot", r.m_nSlotId},  {"locked", r.m_nIsLocked}, {"quality", r.m_nQuilty},
            {"level", r.m_nAttrLv}, {"value", r.m_AttrVal},    {"attr", static_cast<int>(r.m_AttrType)}};
}

W::WeaponReformMsgInfo SlotFromJson(const nlohmann::json& j) {
    W::WeaponReformMsgInfo r;
    // A missing key falls back to a default, so a file written without it still loads; the key
    // names must match those in SlotToJson.
    r.m_nSlotId = j.value("slot", std::uint8_t{0});
    r.m_nIsLocked = j.value("locked", false);
    r.m_nQuilty = j.value("quality", std::uint8_t{0});
    r.m_nAttrLv = j.value("level", std::uint8_t{0});
    r.m_AttrVal = j.value("value", 0);
    r.m_AttrType = static_cast<PlayerAttribute>(j.value("attr", 0));
    return r;
}

}  // namespace

// ---- what other parts use

void FillWeaponLogin(const Role& role, Login::GameMsg_S2C_Login_Suc& reply) {
    if (!role.m_weapon.m_unlocked.empty())
        reply.m_listWeaponUnlock.emplace(role.m_weapon.m_unlocked.begin(), role.m_weapon.m_unlocked.end());
    // Records of weapons the role no longer holds are left out, as the client would have no stack
    // to attach them to. A list that ends up empty stays unset in the reply.
    std::vector<W::WeaponCultivateMsgInfo> records;
    for (const auto& [uid, record] : role.m_weapon.m_records)
        if (std::ranges::any_of(role.m_items, [uid](const ItemMsgInfo& s) { return s.m_ItemUId == uid; }))
            records.push_back(record);
    if (!records.empty()) reply.m_listWeaponCultivate = std::move(records);
}

// Sends the stored set as it is, without working it out again, and lists active bonds only. The
// reply has to have gone out first, as SendLogin does it.
void SendWeaponFetters(Session& s, const Role& role) {
    if (role.m_weapon.m_fetters.empty()) return;
    W::GameMsg_S2C_WeaponFetter_Change push;
    push.m_FetterChangeList.emplace();
    for (const std::int32_t id : role.m_weapon.m_fetters) push.m_FetterChangeList->push_back({id, true});
    s.Send(push);
}

// Reform previews are not among the saved values, so a roll that hasn't been applied is not in the
// file.
nlohmann::json WeaponStateToJson(const WeaponState& state) {
    nlohmann::json records = nlohmann::json::object();
    for (const auto& [uid, r] : state.m_records) {
        nlohmann::json slots = nlohmann::json::array();
        if (r.m_ReformList)
            for (const auto& slot : *r.m_ReformList) slots.push_back(SlotToJson(slot));
        // JSON object keys are strings, so the uid is written as decimal text and parsed back on
        // loading.
        records[std::to_string(uid)] = {{"mastery", r.m_nMasteryLv},
                                        {"proficiency", r.m_nProficiency},
                                        {"awakened", r.m_Awakened},
                                        {"stars", r.m_nRisingStarLv},
                                        {"slots", slots}};
    }
    return {{"unlocked", state.m_unlocked},
            {"records", records},
            {"fetters", state.m_fetters},
            {"starAdvertAt", state.m_starAdvertAt},
            {"reformAdvertAt", state.m_reformAdvertAt}};
}

WeaponState WeaponStateFromJson(const nlohmann::json& j) {
    WeaponState state;
    state.m_unlocked = j.value("unlocked", std::set<std::int32_t>{});
    state.m_fetters = j.value("fetters", std::set<std::int32_t>{});
    state.m_starAdvertAt = j.value("starAdvertAt", std::int64_t{0});
    state.m_reformAdvertAt = j.value("reformAdvertAt", std::int64_t{0});
    // A file without records, or with something other than an object there, loads as a state with
    // no cultivated weapon.
    if (const auto records = j.find("records"); records != j.end() && records->is_object())
        for (const auto& [key, r] : records->items()) {
            W::WeaponCultivateMsgInfo record;
            record.m_nItemUID = std::stoll(key);
            record.m_nMasteryLv = r.value("mastery", 0);
            record.m_nProficiency = r.value("proficiency", 0);
            record.m_Awakened = r.value("awakened", false);
            record.m_nRisingStarLv = r.value("stars", 0);
            // An empty slot array leaves the list unset, which is the same state as a weapon that
            // has not opened a slot.
            if (const auto slots = r.find("slots"); slots != r.end() && slots->is_array() && !slots->empty()) {
                record.m_ReformList.emplace();
                for (const auto& slot : *slots) record.m_ReformList->push_back(SlotFromJson(slot));
            }
            state.m_records[record.m_nItemUID] = std::move(record);
        }
    return state;
}

/// Every cultivation request is decided by the weapon tables and charged from the bag.
void RegisterWeaponRules(ServerCore& core) {
    Bind<W::GameMsg_C2S_Weapon_Unlcok, Unlock>(core);
    Bind<W::GameMsg_C2S_Weapon_Compound, Compound>(core);
    Bind<W::GameMsg_C2S_WeaponMastery, Mastery>(core);
    Bind<W::GameMsg_C2S_WeaponAwaken, Awaken>(core);
    Bind<W::GameMsg_C2S_WeaponRisingStar, RisingStar>(core);
    Bind<W::GameMsg_C2S_WeaponReform_OpenAttr, OpenAttr>(core);
    Bind<W::GameMsg_C2S_WeaponReform, Reform>(core);
    Bind<W::GameMsg_C2S_WeaponReform_ResetAttr, ResetAttr>(core);
    Bind<W::GameMsg_C2S_WeaponDecompose, Decompose>(core);
    BindLock<W::GameMsg_C2S_WeaponReform_LockAttr, W::GameMsg_S2C_WeaponReform_LockAttr_Res, true>(core);
    BindLock<W::GameMsg_C2S_WeaponReform_UnLockAttr, W::GameMsg_S2C_WeaponReform_UnLockAttr_Res, false>(core);
}

}  // namespace Korvane::Qev::Server
