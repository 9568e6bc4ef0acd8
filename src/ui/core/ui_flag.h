// Window ids. Each names the scene that holds its window; a window scene is loaded the first time its window is
// asked for. The values read as decimal numbers when written in hexadecimal, which is why they jump (25 to 32).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component_type.h"

namespace Korvane::Qev::UIStructure {

enum class UIFlag : std::int32_t {
    ui_none = 0,
    ui_ownlogin = 1,
    ui_world = 2,
    ui_itembag_ob = 3,
    ui_menu = 4,
    ui_chat = 5,
    ui_chat_lobby = 6,
    ui_homeland_list = 8,
    ui_ownhomeland = 9,
    ui_building = 16,
    ui_itembag = 17,
    ui_shortcut = 18,
    ui_building_preview = 19,
    ui_dialogue = 20,
    ui_mailbox = 21,
    ui_friend = 22,
    ui_messagebox = 23,
    ui_gamecopy = 24,
    ui_map = 25,
    ui_inset = 32,
    ui_createrole = 33,
    ui_starvault = 34,
    ui_tesselhall = 35,
    ui_mainentry = 36,
    ui_death = 37,
    ui_tessel_recharge = 38,
    ui_quest_auto = 39,
    ui_storagebox = 40,
    ui_treasurebox = 41,
    ui_inset_auto = 48,
    ui_minimap = 49,
    ui_activity_shop = 50,
    ui_quest_manual = 51,
    ui_cdcode = 52,
    ui_basesociality = 53,
    ui_mall = 54,
    ui_activity = 55,
    ui_awardbox = 56,
    ui_pello_recharge = 57,
    ui_tamsk_recharge = 64,
    ui_tamsk_tequan = 65,
    ui_tamsk_viptishi = 66,
    ui_blueprint_preview = 67,
    ui_summon_monster = 69,
    ui_pello_addiction = 70,
    ui_annunciate = 71,
    ui_minigame_pvp = 72,
    ui_minigame_gaming = 73,
    ui_minigame_loading = 80,
    ui_minigame_result = 81,
    ui_minigame_tab = 82,
    ui_transferselect = 84,
    ui_building_gallery = 85,
    ui_bulletinboard = 86,
    ui_fittingroom = 87,
    ui_monthcard = 88,
    ui_copyentrance = 89,
    ui_copyresult = 96,
    ui_monopolygame = 97,
    ui_monopolygamemall = 98,
    ui_compound = 99,
    ui_roletreasure = 100,
    ui_lobby = 101,
    ui_giftbox = 102,
    ui_buffcard = 103,
    ui_chapman = 104,
    ui_supplies = 105,
    ui_challengeaward = 112,
    ui_mission_result = 113,
    ui_scenes_roleinfo = 114,
    ui_weapon = 115,
    ui_adv_popupbox = 116,
};

/// The member's name as written above: the window's scene name and its name in log texts. An id that is no
/// member gives its number in decimal.
std::string_view UIFlagName(UIFlag id);
/// The member of that name, if any.
std::optional<UIFlag> UIFlagFromName(std::string_view name);
/// Every member, in value order.
std::span<const UIFlag> AllUIFlags();

}  // namespace Korvane::Qev::UIStructure

/// Scene files name window ids by member ("ui_itembag") or by number.
template <>
struct Korvane::Engine::FieldParser<Korvane::Qev::UIStructure::UIFlag> {
    static bool Parse(std::string_view text, Korvane::Qev::UIStructure::UIFlag& out, FieldContext& ctx,
                      std::string& error);
};
