/*
 * Snapshots the shooter's attributes into one immutable, shared table.
 */
#include "combat/battle/fight_data.h"

namespace Korvane::Qev::Logic::Battle {

FightData::FightData(const AttrTable& attrs) : m_AttrDict(std::make_shared<const AttrTable>(attrs)) {}

}  // namespace Korvane::Qev::Logic::Battle
