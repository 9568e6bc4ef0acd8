// Ammunition and straight-flight speed rows for the projectile tests, written in the packed table layout and
// loaded into the game's tables; and small object templates the projectiles need.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "resources/data/static_data.h"
#include "resources/data/table_reader.h"
#include "resources/data/table_writer.h"

namespace Korvane::Qev::Tests {

/// One ammunition row: what the tests vary.
struct AmmoRow {
    std::int32_t id;
    const char* model;
    std::uint8_t trajectory;  // key of the speed table
    Common::AmorType type;
};

/// Replaces the ammunition table with these rows and the speed table with (trajectory, units a second) pairs.
inline void LoadAmmoRows(std::initializer_list<AmmoRow> rows,
                         std::initializer_list<std::pair<std::int32_t, float>> speeds) {
    Data::TableWriter ammo;
    ammo.I32(static_cast<std::int32_t>(rows.size()));
    for (const AmmoRow& row : rows)
        ammo.I32(row.id)
            .Str(row.model)
            .Str("")
            .U8(row.trajectory)
            .U8(0)
            .Str("")
            .U8(static_cast<std::uint8_t>(row.type))
            .Str("")
            .U8(0);
    Data::TableReader ammoReader(ammo.Bytes());
    Data::StaticData::AmmunitionMgr().Load(ammoReader);
    Data::TableWriter speed;
    speed.I32(static_cast<std::int32_t>(speeds.size()));
    for (const auto& [id, unitsPerSecond] : speeds) speed.I32(id).F32(unitsPerSecond);
    Data::TableReader speedReader(speed.Bytes());
    Data::StaticData::AmmoSpeedMgr().Load(speedReader);
}

/// A template parsed from its text; null (and a test failure) when it does not parse.
inline std::unique_ptr<Engine::Template> ParseTemplate(const std::string& xml, const std::string& file) {
    std::string error;
    auto parsed = Engine::SceneFile::Parse(xml, file, error, {}, true);
    EXPECT_TRUE(parsed) << error;
    return parsed ? std::make_unique<Engine::Template>(std::move(*parsed)) : nullptr;
}

/// The arc projectile's template, its rays on the Scene and Monster layers.
inline std::unique_ptr<Engine::Template> BowTemplate() {
    return ParseTemplate(
        R"(<object name="pr_bow_trajector"><BowTrajectorNode m_UsableObject="pr_bow_trajector" m_LayerMask="576"/>)"
        R"(<AmmoUsableObject/></object>)",
        "pr_bow_trajector.template");
}

}  // namespace Korvane::Qev::Tests
