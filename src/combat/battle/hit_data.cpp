/*
 * Takes over the caller's shared table pointer without copying any attributes, and answers lookups
 * from it.
 */
#include "combat/battle/hit_data.h"

#include <utility>

namespace Korvane::Qev::Logic::Battle {

HitData::HitData(std::shared_ptr<const AttrTable> attrs) : m_AttrDict(std::move(attrs)) {}

std::int32_t HitData::GetAttr(Common::PlayerAttribute key) const {
    if (!m_AttrDict) return 0;
    const auto it = m_AttrDict->find(key);
    return it == m_AttrDict->end() ? 0 : it->second;
}

}  // namespace Korvane::Qev::Logic::Battle
