// Tables for the player tests, written from small JSON documents by the packer's table writer and loaded into the
// game's data managers: role attributes, two levels, a sword and a wand with the five conversion rows, and two
// dungeon types.
#pragma once

#include <fstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "pack_tables.h"
#include "resources/data/static_data.h"
#include "resources/data/table_reader.h"

namespace Korvane::Qev::Tests {

inline constexpr std::int32_t kSword = 2001;  // AttackPrama 1000, FightPowerPrama 7
inline constexpr std::int32_t kWand = 2002;   // AttackPrama 500
inline constexpr std::int32_t kStick = 2003;  // AttackPrama 0, FightPowerPrama 9

/// The equipment row's combat columns, the values a held weapon adds to its holder.
inline constexpr const char* kEquipmentStats[] = {"AttackPhy",
                                                  "AttackMgc",
                                                  "PuncturePhy",
                                                  "PunctureMgc",
                                                  "Crit",
                                                  "CritAdd",
                                                  "CritMgc",
                                                  "CritMgcAdd",
                                                  "Power",
                                                  "Endurance",
                                                  "Agility",
                                                  "Brains",
                                                  "Spirit",
                                                  "MaxHp",
                                                  "MaxVit",
                                                  "Defense",
                                                  "MagicDefense",
                                                  "CritProtection",
                                                  "CritDamageProtection",
                                                  "CritMgcProtection",
                                                  "CritMgcDamageProtection"};

inline void LoadTable(const std::string& name, const nlohmann::json& doc, Data::StaticDataMgrBase& mgr) {
    for (const auto& table : Pack::Tables::AllTables())
        if (table.m_name == name) {
            const auto bytes = Pack::Tables::WriteTable(table, doc);
            Data::TableReader reader(bytes);
            mgr.Load(reader);
            return;
        }
    FAIL() << "no table " << name;
}

class PlayerTables : public ::testing::Test {
protected:
    void SetUp() override {
        using Data::StaticData;
        // Another suite may have filled these managers, and rows already there win a load.
        StaticData::ResetForTests();
        LoadTable("roleattributes",
                  {{"rows", {{{"BaseMoveSpeed", 50},  {"WalkForward", 1},   {"WalkBack", 0.6},     {"WalkCross", 0.8},
                              {"CrouchForward", 0.4}, {"CrouchBack", 0.3},  {"CrouchCross", 0.35}, {"RunForward", 1.6},
                              {"RunBack", 0.8},       {"RunCross", 1.0},    {"FlyForward", 1.2},   {"FlyBack", 0.8},
                              {"FlyCross", 1.0},      {"FlyRunForward", 2}, {"FlyRunBack", 1},     {"FlyUp", 1},
                              {"FlyDown", 1.2},       {"FlyRunCross", 1.4}, {"Defense", 5.9},      {"MagicDefense", 4},
                              {"Power", 10},          {"Brains", 10},       {"DestroyPromote", 1}}}}},
                  StaticData::RoleAttributeMgr());
        LoadTable("rolelv",
                  {{"rows",
                    {{{"Level", 1}, {"Experience", 0}, {"RoleHp", 100}},
                     {{"Level", 2}, {"Experience", 120}, {"RoleHp", 120}},
                     {{"Level", 3}, {"Experience", 300}, {"RoleHp", 90}}}}},
                  StaticData::RoleLvMgr());
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/equipment.json");
        nlohmann::json equipment = nlohmann::json::parse(in);
        const nlohmann::json model = equipment["equipment"][0];
        equipment["equipment"] = nlohmann::json::array();
        for (const auto& [id, attack, fight] : {std::tuple{kSword, 1000, 7}, {kWand, 500, 0}, {kStick, 0, 9}}) {
            nlohmann::json row = model;
            row["ItemId"] = id, row["AttackPrama"] = attack, row["FightPowerPrama"] = fight;
            // The held weapon's own attributes join the role's; these weapons bring none, only their parameters.
            for (const char* stat : kEquipmentStats) row[stat] = 0;
            equipment["equipment"].push_back(row);
        }
        // Power 1.5 physical a point, Endurance 2 hit points, Agility 0.5 physical and 0.5 defence, Brains 3
        // magical, Spirit 1 magical and 0.7 magic defence.
        equipment["attributeConversion"] = {Conversion(1, 1.5f, 0, 0, 0, 0), Conversion(2, 0, 0, 2, 0, 0),
                                            Conversion(3, 0.5f, 0, 0, 0.5f, 0), Conversion(4, 0, 3, 0, 0, 0),
                                            Conversion(5, 0, 1, 0, 0, 0.7f)};
        LoadTable("equipment", equipment, StaticData::EquipmentMgr());
    }

    static nlohmann::json Conversion(int type, float phy, float mgc, float hp, float def, float mdef) {
        return {{"AttrType", type},    {"AttckPhyPrama", phy},    {"AttckMgcPrama", mgc}, {"HpPrama", hp},
                {"DefensePrama", def}, {"MgcDefensePrama", mdef}, {"CritPrama", 0}};
    }
};

}  // namespace Korvane::Qev::Tests
