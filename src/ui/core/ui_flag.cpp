/*
 * Converts window ids to names and back through one constant table, NAMES. ALL is derived from
 * that table at compile time, so the list of ids cannot drift from the names. Both lookups walk
 * the table from the front and stop at the first match. The field parser built on them tries a
 * member name first, then a number.
 */
#include "ui/core/ui_flag.h"

#include <array>
#include <string>
#include <utility>

namespace Korvane::Qev::UIStructure {

namespace {
// A new member needs a row here, placed by value because AllUIFlags promises that order, and the
// size 72 raised here, in MakeAll and in ALL. A row too many does not compile; too few rows do,
// and the tail then fills with ui_none, which AllUIFlags would list again.
constexpr std::array<std::pair<UIFlag, std::string_view>, 72> NAMES{{
    {UIFlag::ui_none, "ui_none"},
    {UIFlag::ui_ownlogin, "ui_ownlogin"},
    {UIFlag::ui_world, "ui_world"},
    {UIFlag::ui_itembag_ob, "ui_itembag_ob"},
    {UIFlag::ui_menu, "ui_menu"},
    {UIFlag::ui_chat, "ui_chat"},
    {UIFlag::ui_chat_lobby, "ui_chat_lobby"},
    {UIFlag::ui_homeland_list, "ui_homeland_list"},
    {UIFlag::ui_ownhomeland, "ui_ownhomeland"},
    {UIFlag::ui_building, "ui_building"},
    {UIFlag::ui_itembag, "ui_itembag"},
    {UIFlag::ui_shortcut, "ui_shortcut"},
    {UIFlag::ui_building_preview, "ui_building_preview"},
    {UIFlag::ui_dialogue, "ui_dialogue"},
    {UIFlag::ui_mailbox, "ui_mailbox"},
    {UIFlag::ui_friend, "ui_friend"},
    {UIFlag::ui_messagebox, "ui_messagebox"},
    {UIFlag::ui_gamecopy, "ui_gamecopy"},
    {UIFlag::ui_map, "ui_map"},
    {UIFlag::ui_inset, "ui_inset"},
    {UIFlag::ui_createrole, "ui_createrole"},
    {UIFlag::ui_starvault, "ui_starvault"},
    {UIFlag::ui_tesselhall, "ui_tesselhall"},
    {UIFlag::ui_mainentry, "ui_mainentry"},
    {UIFlag::ui_death, "ui_death"},
    {UIFlag::ui_tessel_recharge, "ui_tessel_recharge"},
    {UIFlag::ui_quest_auto, "ui_quest_auto"},
    {UIFlag::ui_storagebox, "ui_storagebox"},
    {UIFlag::ui_treasurebox, "ui_treasurebox"},
    {UIFlag::ui_inset_auto, "ui_inset_auto"},
    {UIFlag::ui_minimap, "ui_minimap"},
    {UIFlag::ui_activity_shop, "ui_activity_shop"},
    {UIFlag::ui_quest_manual, "ui_quest_manual"},
    {UIFlag::ui_cdcode, "ui_cdcode"},
    {UIFlag::ui_basesociality, "ui_basesociality"},
    {UIFlag::ui_mall, "ui_mall"},
    {UIFlag::ui_activity, "ui_activity"},
    {UIFlag::ui_awardbox, "ui_awardbox"},
    {UIFlag::ui_pello_recharge, "ui_pello_recharge"},
    {UIFlag::ui_tamsk_recharge, "ui_tamsk_recharge"},
    {UIFlag::ui_tamsk_tequan, "ui_tamsk_tequan"},
    {UIFlag::ui_tamsk_viptishi, "ui_tamsk_viptishi"},
    {UIFlag::ui_blueprint_preview, "ui_blueprint_preview"},
    {UIFlag::ui_summon_monster, "ui_summon_monster"},
    {UIFlag::ui_pello_addiction, "ui_pello_addiction"},
    {UIFlag::ui_annunciate, "ui_annunciate"},
    {UIFlag::ui_minigame_pvp, "ui_minigame_pvp"},
    {UIFlag::ui_minigame_gaming, "ui_minigame_gaming"},
    {UIFlag::ui_minigame_loading, "ui_minigame_loading"},
    {UIFlag::ui_minigame_result, "ui_minigame_result"},
    {UIFlag::ui_minigame_tab, "ui_minigame_tab"},
    {UIFlag::ui_transferselect, "ui_transferselect"},
    {UIFlag::ui_building_gallery, "ui_building_gallery"},
    {UIFlag::ui_bulletinboard, "ui_bulletinboard"},
    {UIFlag::ui_fittingroom, "ui_fittingroom"},
    {UIFlag::ui_monthcard, "ui_monthcard"},
    {UIFlag::ui_copyentrance, "ui_copyentrance"},
    {UIFlag::ui_copyresult, "ui_copyresult"},
    {UIFlag::ui_monopolygame, "ui_monopolygame"},
    {UIFlag::ui_monopolygamemall, "ui_monopolygamemall"},
    {UIFlag::ui_compound, "ui_compound"},
    {UIFlag::ui_roletreasure, "ui_roletreasure"},
    {UIFlag::ui_lobby, "ui_lobby"},
    {UIFlag::ui_giftbox, "ui_giftbox"},
    {UIFlag::ui_buffcard, "ui_buffcard"},
    {UIFlag::ui_chapman, "ui_chapman"},
    {UIFlag::ui_supplies, "ui_supplies"},
    {UIFlag::ui_challengeaward, "ui_challengeaward"},
    {UIFlag::ui_mission_result, "ui_mission_result"},
    {UIFlag::ui_scenes_roleinfo, "ui_scenes_roleinfo"},
    {UIFlag::ui_weapon, "ui_weapon"},
    {UIFlag::ui_adv_popupbox, "ui_adv_popupbox"},
}};

// The loop runs to the size of NAMES, so raising that size alone makes it write past the end of
// the result, which constant evaluation rejects at compile time.
constexpr std::array<UIFlag, 72> MakeAll() {
    std::array<UIFlag, 72> all{};
    for (std::size_t i = 0; i < NAMES.size(); ++i) all[i] = NAMES[i].first;
    return all;
}
constexpr std::array<UIFlag, 72> ALL = MakeAll();
}  // namespace

std::string_view UIFlagName(UIFlag id) {
    for (const auto& [flag, name] : NAMES)
        if (flag == id) return name;
    // Not a member: the number itself, kept per thread so the view outlives the call.
    thread_local std::string number;
    // The next unknown id asked for on this thread overwrites this text: a view of "7" does not
    // survive a call for 68, so copy it if it must last. Member names are literals and stay valid
    // for the whole run.
    number = std::to_string(static_cast<std::int32_t>(id));
    return number;
}

// The match is exact, case included, and numbers are not understood: the "7" that UIFlagName gives
// for a non-member yields no id here.
std::optional<UIFlag> UIFlagFromName(std::string_view name) {
    for (const auto& [flag, text] : NAMES)
        if (text == name) return flag;
    return std::nullopt;
}

// Views a static array, so the span never dangles. Its first entry is ui_none, which a caller that
// loads or shows windows has to skip.
std::span<const UIFlag> AllUIFlags() { return ALL; }

}  // namespace Korvane::Qev::UIStructure

bool Korvane::Engine::FieldParser<Korvane::Qev::UIStructure::UIFlag>::Parse(std::string_view text,
                                                                            Korvane::Qev::UIStructure::UIFlag& out,
                                                                            FieldContext& ctx, std::string& error) {
    using Korvane::Qev::UIStructure::UIFlag;
    if (auto named = Korvane::Qev::UIStructure::UIFlagFromName(text)) {
        out = *named;
        return true;
    }
    std::int32_t raw = 0;
    // The number parser's own message is replaced, since the text may have been meant as a name.
    // On failure out keeps its earlier value.
    if (!FieldParser<std::int32_t>::Parse(text, raw, ctx, error)) {
        error = "'" + std::string(text) + "' is no window id";
        return false;
    }
    // The number is not checked against the table: "17" gives ui_itembag, while "7" gives an id
    // that is no member.
    out = static_cast<UIFlag>(raw);
    return true;
}
