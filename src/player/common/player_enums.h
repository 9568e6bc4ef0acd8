// The status enums of a character body: kept by the movement controller and the fire controller, read by
// animation, firing and the HUD. Clip names are built from the members' names in lower case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/enum_names.h"
#include "core/common/shared_enums.h"

namespace Korvane::Qev::Common {

/// Text in lower case (ASCII): clip, bundle and look names are built from lower-cased names.
inline std::string LowerText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
/// An enumeration member's name in lower case: TakeOut gives takeout.
template <class E>
std::string LowerEnumName(E value) {
    return LowerText(EnumName(value));
}

/// What the whole body is doing; movement runs only in Normal.
enum class PlayerMotion : std::uint8_t { Normal = 0, Eat = 1, Dead = 2, FallDown = 3, Mount = 4, Max = 5 };
template <>
struct EnumNameTable<PlayerMotion> {
    static constexpr std::pair<PlayerMotion, std::string_view> entries[] = {
        {PlayerMotion::Normal, "Normal"},     {PlayerMotion::Eat, "Eat"},     {PlayerMotion::Dead, "Dead"},
        {PlayerMotion::FallDown, "FallDown"}, {PlayerMotion::Mount, "Mount"}, {PlayerMotion::Max, "Max"}};
};

/// What the player stands in; the body clips draw every environment as ground.
enum class PlayerEnvironment : std::uint8_t { Ground = 0, Air = 1, Water = 2, Max = 3 };
template <>
struct EnumNameTable<PlayerEnvironment> {
    static constexpr std::pair<PlayerEnvironment, std::string_view> entries[] = {{PlayerEnvironment::Ground, "Ground"},
                                                                                 {PlayerEnvironment::Air, "Air"},
                                                                                 {PlayerEnvironment::Water, "Water"},
                                                                                 {PlayerEnvironment::Max, "Max"}};
};

/// The direction of the move relative to the facing.
enum class PlayerDirection : std::uint8_t {
    Forward = 0,
    Back = 1,
    Left = 2,
    Right = 3,
    LeftForward = 4,
    RightForward = 5,
    LeftBack = 6,
    RightBack = 7,
    Up = 8,
    Down = 9,
    Max = 10
};
template <>
struct EnumNameTable<PlayerDirection> {
    static constexpr std::pair<PlayerDirection, std::string_view> entries[] = {
        {PlayerDirection::Forward, "Forward"},
        {PlayerDirection::Back, "Back"},
        {PlayerDirection::Left, "Left"},
        {PlayerDirection::Right, "Right"},
        {PlayerDirection::LeftForward, "LeftForward"},
        {PlayerDirection::RightForward, "RightForward"},
        {PlayerDirection::LeftBack, "LeftBack"},
        {PlayerDirection::RightBack, "RightBack"},
        {PlayerDirection::Up, "Up"},
        {PlayerDirection::Down, "Down"},
        {PlayerDirection::Max, "Max"}};
};

enum class PlayerJumpStatus : std::uint8_t { None = 0, Begin = 1, Middle = 2, End = 3, Max = 4 };
template <>
struct EnumNameTable<PlayerJumpStatus> {
    static constexpr std::pair<PlayerJumpStatus, std::string_view> entries[] = {{PlayerJumpStatus::None, "None"},
                                                                                {PlayerJumpStatus::Begin, "Begin"},
                                                                                {PlayerJumpStatus::Middle, "Middle"},
                                                                                {PlayerJumpStatus::End, "End"},
                                                                                {PlayerJumpStatus::Max, "Max"}};
};

enum class PlayerClimbStatus : std::uint8_t { None = 0, Idle = 1, Walk = 2, DropDown = 3 };
template <>
struct EnumNameTable<PlayerClimbStatus> {
    static constexpr std::pair<PlayerClimbStatus, std::string_view> entries[] = {
        {PlayerClimbStatus::None, "None"},
        {PlayerClimbStatus::Idle, "Idle"},
        {PlayerClimbStatus::Walk, "Walk"},
        {PlayerClimbStatus::DropDown, "DropDown"}};
};

/// The movement state that sets the cross-hair's spread.
enum class PlayerSelectorState : std::uint8_t {
    None = 0,
    Normal = 1,
    Walk = 2,
    Run = 3,
    Crouch = 4,
    CrouchWalk = 5,
    Jump = 6
};
template <>
struct EnumNameTable<PlayerSelectorState> {
    static constexpr std::pair<PlayerSelectorState, std::string_view> entries[] = {
        {PlayerSelectorState::None, "None"},     {PlayerSelectorState::Normal, "Normal"},
        {PlayerSelectorState::Walk, "Walk"},     {PlayerSelectorState::Run, "Run"},
        {PlayerSelectorState::Crouch, "Crouch"}, {PlayerSelectorState::CrouchWalk, "CrouchWalk"},
        {PlayerSelectorState::Jump, "Jump"}};
};

/// The kind of a tool item: its item row's sub-type. Clip and bundle names use the members' names in lower case.
enum class ItemToolType : std::uint16_t {
    Hand = 0,
    Scoop = 1,
    Axe = 2,
    Pickax = 3,
    Scissors = 4,
    Hoe = 5,
    Kettle = 6,
    Light = 7,
    Salver = 97,
    Card = 99
};
template <>
struct EnumNameTable<ItemToolType> {
    static constexpr std::pair<ItemToolType, std::string_view> entries[] = {
        {ItemToolType::Hand, "Hand"},     {ItemToolType::Scoop, "Scoop"},       {ItemToolType::Axe, "Axe"},
        {ItemToolType::Pickax, "Pickax"}, {ItemToolType::Scissors, "Scissors"}, {ItemToolType::Hoe, "Hoe"},
        {ItemToolType::Kettle, "Kettle"}, {ItemToolType::Light, "Light"},       {ItemToolType::Salver, "Salver"},
        {ItemToolType::Card, "Card"}};
};

/// How a cap lets the head model show: the head plays the clip named after the member in lower case.
enum class EquipHeadAni : std::uint8_t { Normal = 0, Half = 1, Cover = 2 };
template <>
struct EnumNameTable<EquipHeadAni> {
    static constexpr std::pair<EquipHeadAni, std::string_view> entries[] = {
        {EquipHeadAni::Normal, "Normal"}, {EquipHeadAni::Half, "Half"}, {EquipHeadAni::Cover, "Cover"}};
};

}  // namespace Korvane::Qev::Common
