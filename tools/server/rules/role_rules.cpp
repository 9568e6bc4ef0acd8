// Potential points: spent on the five attributes, and taken back by a reset.
#include <algorithm>
#include <array>

#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

namespace {

// Moves points between the role's free pool and five attributes, and works out the vitality that
// the weapons on the shortcut bar give. Spending raises the attribute and also books the points in
// the role's spent list, which a reset walks to undo exactly those points. Both requests send the
// changed attributes first, then the points left, and then save. Vitality is not stored on the
// role but computed from its stacks, and sent when it differs from the value the session last got.
constexpr std::int32_t ERROR_NO_POTENTIALITY = 7;  // "You do not have enough potential points."
constexpr std::int32_t ERROR_NOTHING_SPENT = 8;    // "No potential points have been spent yet."

/// What an attribute change carries: the client's whole base value, which for power starts from the role
/// attribute row it also adds at login; the role keeps only the points spent.
std::int32_t BaseValue(ServerCore& core, Common::PlayerAttribute attribute, std::int32_t stored) {
    const Data::Buff::RoleAttributeInfo* row = core.Tables().m_roleAttribute.GetRoleAttributeInfo();
    if (!row || attribute != Common::PlayerAttribute::CUR_POWER) return stored;
    // With 5 points stored and a Power of 10 in the row, the client is told 15 while the role
    // keeps 5.
    return stored + static_cast<std::int32_t>(row->Power);
}

/// Spends potential points on the five attributes: the attributes change, then the points left.
void UsePotentiality(ServerCore& core, Session& s, Role& role, Player::GameMsg_C2S_Player_UsePotentiality& msg) {
    const std::array<std::pair<Common::PlayerAttribute, std::int32_t>, 5> spend{{
        {Common::PlayerAttribute::CUR_POWER, msg.m_nPower},
        {Common::PlayerAttribute::ENDURANCE, msg.m_nEndurance},
        {Common::PlayerAttribute::AGILITY, msg.m_nAgility},
        {Common::PlayerAttribute::CUR_BRAINS, msg.m_nBrains},
        {Common::PlayerAttribute::SPIRIT, msg.m_nSpirit},
    }};
    // The sum is 64 bits wide because the five requested numbers are 32-bit: two of 2,000,000,000
    // would overflow a 32-bit total and could slip under the limit.
    std::int64_t total = 0;
    // Negatives are tracked apart from the total: a request of 10 and -5 sums to 5, so the total
    // alone would let it move points between attributes.
    bool negative = false;
    for (const auto& [attribute, points] : spend) {
        total += points;
        negative = negative || points < 0;
    }
    if (negative || total <= 0 || total > role.m_info.m_nPotentialityPoint) {
        Player::GameMsg_S2C_Player_UsePotentiality_Fail fail;
        fail.m_nErrorCode = ERROR_NO_POTENTIALITY;
        s.Send(fail);
        return;
    }
    Player::GameMsg_S2C_PlayerAtt_Change change;
    change.m_nRoleID = role.m_info.m_RoleId;
    for (const auto& [attribute, points] : spend) {
        // Skipping zeros keeps untouched attributes out of the message and out of the spent list,
        // whose emptiness tells a reset that there is nothing to undo.
        if (points == 0) continue;
        const std::int32_t value = role.m_info.m_dicRoleAttr.Get(attribute).value_or(0) + points;
        role.m_info.m_dicRoleAttr.Set(attribute, value);
        change.m_dicAttChange.Set(attribute, BaseValue(core, attribute, value));
        role.m_spent.Set(attribute, role.m_spent.Get(attribute).value_or(0) + points);
    }
    // The cast can't lose anything, since the total was checked against a 32-bit number of points.
    role.m_info.m_nPotentialityPoint -= static_cast<std::int32_t>(total);
    s.Send(change);
    Player::GameMsg_S2C_Player_Potentiality_Change left;
    left.m_nPotentiality = role.m_info.m_nPotentialityPoint;
    s.Send(left);
    core.Save();
}

/// Takes back every point spent since the last reset; with none spent it fails.
void ResetPotentiality(ServerCore& core, Session& s, Role& role) {
    // The spent list decides this, not the attribute values, which may hold points from elsewhere.
    if (role.m_spent.Count() == 0) {
        Player::GameMsg_S2C_Player_ResetPotentiality_Fail fail;
        fail.m_nErrorCode = ERROR_NOTHING_SPENT;
        s.Send(fail);
        return;
    }
    Player::GameMsg_S2C_PlayerAtt_Change change;
    change.m_nRoleID = role.m_info.m_RoleId;
    for (const auto& [attribute, points] : role.m_spent) {
        // Subtracting what was spent, rather than writing 0, keeps whatever else the attribute
        // holds.
        const std::int32_t value = role.m_info.m_dicRoleAttr.Get(attribute).value_or(0) - points;
        role.m_info.m_dicRoleAttr.Set(attribute, value);
        change.m_dicAttChange.Set(attribute, BaseValue(core, attribute, value));
        role.m_info.m_nPotentialityPoint += points;
    }
    // The list is cleared after the loop that reads it, and a second reset then finds nothing and
    // is refused.
    role.m_spent.Clear();
    s.Send(change);
    Player::GameMsg_S2C_Player_Potentiality_Change left;
    left.m_nPotentiality = role.m_info.m_nPotentialityPoint;
    s.Send(left);
    core.Save();
}

}  // namespace

// Takes the best single weapon, not a sum: one with MaxVit 100 and vitality slots of 20 and 5
// counts 125, and beside another of 110 the result stays 125.
std::int32_t RoleVitality(ServerCore& core, const Role& role) {
    std::int32_t best = 0;
    for (const Item::ItemMsgInfo& stack : role.m_items) {
        if (stack.m_BagId != Common::ItemBagType::ShortCut || stack.m_TabType != Common::BagTabType::BAG_DEFAULT)
            continue;
        const auto* row = core.Tables().m_equipment.GetEquipmentByItemId(stack.m_ItemId);
        if (!row) continue;
        std::int32_t vitality = row->MaxVit;
        // A lookup with find leaves the records alone; a weapon without one counts its table
        // value.
        if (const auto record = role.m_weapon.m_records.find(stack.m_ItemUId); record != role.m_weapon.m_records.end())
            if (record->second.m_ReformList)
                for (const auto& slot : *record->second.m_ReformList)
                    if (slot.m_AttrType == Common::PlayerAttribute::MAX_VIT) vitality += slot.m_AttrVal;
        best = std::max(best, vitality);
    }
    return best;
}

void TellVitality(ServerCore& core, Session& s, const Role& role) {
    const std::int32_t vitality = RoleVitality(core, role);
    // The last value is kept on the session, not on the role, so the comparison is made per
    // connection.
    if (vitality == s.m_nToldVitality) return;
    Player::GameMsg_S2C_PlayerAtt_Change change;
    change.m_nRoleID = role.m_info.m_RoleId;
    change.m_dicAttChange.Set(Common::PlayerAttribute::CUR_VIT, vitality);
    s.Send(change);
    s.m_nToldVitality = vitality;
}

void RegisterRoleRules(ServerCore& core) {
    core.OnRole<Player::GameMsg_C2S_Player_ResetPotentiality>(
        [&core](Session& s, Role& role, auto&) { ResetPotentiality(core, s, role); });
    core.OnRole<Player::GameMsg_C2S_Player_UsePotentiality>(
        [&core](Session& s, Role& role, auto& msg) { UsePotentiality(core, s, role, msg); });
}

}  // namespace Korvane::Qev::Server
