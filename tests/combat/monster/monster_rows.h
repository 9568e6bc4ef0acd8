// Monster rows for the monster tests, written by the packer's table writer and loaded into the game's monster
// table: a row is the sample row of the slime with the given changes.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Tests {

/// The sample slime row with the fields of change replaced (and ID set to id).
inline nlohmann::json MonsterRow(std::int32_t id, const nlohmann::json& change) {
    nlohmann::json row = ContentTable("monster_info.json")["rows"][0];
    row["ID"] = id;
    for (const auto& [key, value] : change.items()) row[key] = value;
    return row;
}

/// Replaces the monster table with these rows.
inline void LoadMonsterRows(const std::vector<nlohmann::json>& rows) {
    Data::StaticData::ResetForTests();
    LoadTable("monster_info", {{"rows", rows}}, Data::StaticData::MonsterMgr());
}

}  // namespace Korvane::Qev::Tests
