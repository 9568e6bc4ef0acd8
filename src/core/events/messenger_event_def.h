// The names of the game's local events. Each value is the event's own name, except PLAYER_LOCK_KEYBOARD, whose
// value keeps the spelling that its broadcaster and listener have always agreed on.
#pragma once

#include <string_view>

namespace Korvane::Qev::Common {

// Messenger looks events up by text, so these values are keys of its table and the constants only
// spare callers from typing them. The argument types of an event are not recorded here: the
// listeners present under a name fix them, and a broadcast with other types throws. In the default
// mode a broadcast also throws when the name has no entry.
struct MessengerEventDef {
    static constexpr std::string_view MISSION_CHANGE = "MISSION_CHANGE";
    static constexpr std::string_view MISSION_PROCESS_CHANGE = "MISSION_PROCESS_CHANGE";
    // Lookup compares the whole text, so this name does not match MISSION_RESULT_VIEWCHANGE
    // although it is a prefix of it.
    static constexpr std::string_view MISSION_RESULT = "MISSION_RESULT";
    static constexpr std::string_view PLAYER_ATTRIBUTE_CHANGE = "PLAYER_ATTRIBUTE_CHANGE";
    static constexpr std::string_view BLOCK_CHANGE_HP = "BLOCK_CHANGE_HP";
    static constexpr std::string_view MONSTER_CHANGE_HP = "MONSTER_CHANGE_HP";
    static constexpr std::string_view BLOCK_BROKE_SUC = "BLOCK_BROKE_SUC";
    static constexpr std::string_view MONSTER_DEATH_REMOVE = "MONSTER_DEATH_REMOVE";
    static constexpr std::string_view PLAYER_SELECTED_OBJECT = "PLAYER_SELECTED_OBJECT";
    static constexpr std::string_view PLAYER_SELECTED_SHOW = "PLAYER_SELECTED_SHOW";
    static constexpr std::string_view PLAYER_BUTTON_LEFT_CLICK = "PLAYER_BUTTON_LEFT_CLICK";
    static constexpr std::string_view PLAYER_BUTTON_LEFT_HOLDON = "PLAYER_BUTTON_LEFT_HOLDON";
    static constexpr std::string_view PLAYER_BUTTON_LEFT_HOLDOFF = "PLAYER_BUTTON_LEFT_HOLDOFF";
    static constexpr std::string_view PLAYER_EDAGE_SELECTED_OBJECT = "PLAYER_EDAGE_SELECTED_OBJECT";
    // Identifier and text share this spelling. The compiler catches a mismatch in the identifier,
    // but a caller that writes the text by hand is matched only at run time.
    static constexpr std::string_view PLAYER_DESTORY_ALL_OTHER_PLAYER = "PLAYER_DESTORY_ALL_OTHER_PLAYER";
    // Code that passes the literal text must use "PLYAER", not the identifier's spelling. If
    // listener and broadcaster differed, the lookup would miss and a default broadcast would
    // throw.
    static constexpr std::string_view PLAYER_LOCK_KEYBOARD = "PLYAER_LOCK_KEYBOARD";
    static constexpr std::string_view PLAYER_REINPUT_SOMETHING = "PLAYER_REINPUT_SOMETHING";
    static constexpr std::string_view PLAYER_CHANGE_USINGITEM = "PLAYER_CHANGE_USINGITEM";
    static constexpr std::string_view GM_ADD_NPC = "GM_ADD_NPC";
    static constexpr std::string_view UI_CHAT_REFRESH = "UI_CHAT_REFRESH";
    static constexpr std::string_view UI_CHAT_PRIVATE = "UI_CHAT_PRIVATE";
    static constexpr std::string_view GM_FIELD_LOOKER = "GM_FIELD_LOOKER";
    static constexpr std::string_view UI_FIGHT_SELECTOR_CHANGE = "UI_FIGHT_SELECTOR_CHANGE";
    static constexpr std::string_view TELESCOPIC_VIEW_CTRL = "TELESCOPIC_VIEW_CTRL";
    static constexpr std::string_view PLAYER_CHANGE_WEAPON = "PLAYER_CHANGE_WEAPON";
    static constexpr std::string_view PLAYER_CHANGE_AMMO = "PLAYER_CHANGE_AMMO";
    static constexpr std::string_view UI_ITEMBAG_CLICK = "UI_ITEMBAG_CLICK";
    static constexpr std::string_view UI_ITEMBAG_CANCELDRAG = "UI_ITEMBAG_CANCELDRAG";
    static constexpr std::string_view UI_ITEMBAG_REDPOINT_CHANGE = "UI_ITEMBAG_REDPOINT_CHANGE";
    // Carries two std::int32_t values, the level and then the code, as FadeTipsLogic::CreateLogic
    // registers its listener. A broadcaster must use Messenger<std::int32_t, std::int32_t>;
    // another integer type such as std::int64_t is a different signature and throws.
    static constexpr std::string_view DEBUG_LOG_FADETIPS = "DEBUG_LOG_FADETIPS";
    // Show and hide are separate table entries, so a listener that wants both has to be added and
    // removed under each name.
    static constexpr std::string_view QUEST_NAVIGATE_ARROW_SHOW = "QUEST_NAVIGATE_ARROW_SHOW";
    static constexpr std::string_view QUEST_NAVIGATE_ARROW_HIDE = "QUEST_NAVIGATE_ARROW_HIDE";
    static constexpr std::string_view GUIDE_NOTIFY_UIEND = "GUIDE_NOTIFY_UIEND";
    static constexpr std::string_view CHUNK_ACTIVE_CHANGE = "CHUNK_ACTIVE_CHANGE";
    static constexpr std::string_view UI_UIWND_SHOWWND = "UI_UIWND_SHOWWND";
    static constexpr std::string_view INPUT_KEY_DOWN = "INPUT_KEY_DOWN";
    static constexpr std::string_view UI_MONOPOLYGAME_CALL_RESETROLLCOUNT = "UI_MONOPOLYGAME_CALL_RESETROLLCOUNT";
    static constexpr std::string_view UI_ITEMBAG_ENABLEROLE = "UI_ITEMBAG_ENABLEROLE";
    static constexpr std::string_view UI_GIFTBOX_OPNEREFRESH = "UI_GIFTBOX_OPNEREFRESH";
    static constexpr std::string_view MISSION_RESULT_VIEWCHANGE = "MISSION_RESULT_VIEWCHANGE";
    static constexpr std::string_view MISSION_CORE_CHANGE = "MISSION_CORE_CHANGE";
    static constexpr std::string_view WEAPON_EFFECT_CHANGE = "WEAPON_EFFECT_CHANGE";
    static constexpr std::string_view MONSTER_BE_HURT = "MONSTER_BE_HURT";
    static constexpr std::string_view MONSTER_CREATE = "MONSTER_CREATE";
    static constexpr std::string_view MONSTER_DELETE = "MONSTER_DELETE";
    static constexpr std::string_view MONSTER_POS = "MONSTER_POS";
    static constexpr std::string_view MONSTER_START_ATTACK = "MONSTER_START_ATTACK";
    static constexpr std::string_view MONSTER_END_ATTACK = "MONSTER_END_ATTACK";
    static constexpr std::string_view REMOTE_FIGHT_START = "REMOTE_FIGHT_START";
    static constexpr std::string_view PLAYER_DROP_HURT = "PLAYER_DROP_HURT";
    // A further name needs a text that no constant above uses: the compiler accepts duplicates,
    // and two events with equal text would share one listener set.
    static constexpr std::string_view PLAYER_RESURRECTIONDATA = "PLAYER_RESURRECTIONDATA";
};

}  // namespace Korvane::Qev::Common
