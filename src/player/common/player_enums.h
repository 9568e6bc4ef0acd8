// The status enums of a character body: kept by the movement controller and the fire controller, read by
// animation, firing and the HUD. Clip names are built from the members' names in lower case.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/common/enum_names.h"

namespace Korvane::Qev::Common {

/// What the whole body is doing; movement runs only in Normal.
enum class PlayerMotion : std::uint8_t { Normal = 0, Eat = 1, Dead = 2, FallDown = 3, Mount = 4, Max = 5 };
template <>
struct EnumNameTable<PlayerMotion> {
    static constexpr std::pair<PlayerMotion, std::string_view> entries[] = {
        {PlayerMotion::Normal, "Normal"},     {PlayerMotion::Eat, "Eat"},     {PlayerMotion::Dead, "Dead"},
        {PlayerMotion::FallDown, "FallDown"}, {PlayerMotion::Mount, "Mount"}, {PlayerMotion::Max, "Max"}};
};

enum class PlayerPoseStatus : std::uint8_t {
    Stand = 0,
    Crouch = 1,
    Jump = 2,
    FallDown = 3,
    Fly = 4,
    Climb = 5,
    Float = 6,
    Mount = 7,
    Max = 8
};
template <>
struct EnumNameTable<PlayerPoseStatus> {
    static constexpr std::pair<PlayerPoseStatus, std::string_view> entries[] = {
        {PlayerPoseStatus::Stand, "Stand"}, {PlayerPoseStatus::Crouch, "Crouch"},
        {PlayerPoseStatus::Jump, "Jump"},   {PlayerPoseStatus::FallDown, "FallDown"},
        {PlayerPoseStatus::Fly, "Fly"},     {PlayerPoseStatus::Climb, "Climb"},
        {PlayerPoseStatus::Float, "Float"}, {PlayerPoseStatus::Mount, "Mount"},
        {PlayerPoseStatus::Max, "Max"}};
};

enum class PlayerMoveStatus : std::uint8_t { Idle = 0, Walk = 1, Run = 2, Max = 3 };
template <>
struct EnumNameTable<PlayerMoveStatus> {
    static constexpr std::pair<PlayerMoveStatus, std::string_view> entries[] = {{PlayerMoveStatus::Idle, "Idle"},
                                                                                {PlayerMoveStatus::Walk, "Walk"},
                                                                                {PlayerMoveStatus::Run, "Run"},
                                                                                {PlayerMoveStatus::Max, "Max"}};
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

/// The action of the hands.
enum class PlayerOperateStatus : std::uint8_t {
    Idle = 0,
    TakeOut = 1,
    ReLoad = 2,
    ReLoad_Start = 3,
    ReLoad_Middle = 4,
    Reload_End = 5,
    Ready = 6,
    StandBy = 7,
    Attack = 8,
    Max = 9
};
template <>
struct EnumNameTable<PlayerOperateStatus> {
    static constexpr std::pair<PlayerOperateStatus, std::string_view> entries[] = {
        {PlayerOperateStatus::Idle, "Idle"},
        {PlayerOperateStatus::TakeOut, "TakeOut"},
        {PlayerOperateStatus::ReLoad, "ReLoad"},
        {PlayerOperateStatus::ReLoad_Start, "ReLoad_Start"},
        {PlayerOperateStatus::ReLoad_Middle, "ReLoad_Middle"},
        {PlayerOperateStatus::Reload_End, "Reload_End"},
        {PlayerOperateStatus::Ready, "Ready"},
        {PlayerOperateStatus::StandBy, "StandBy"},
        {PlayerOperateStatus::Attack, "Attack"},
        {PlayerOperateStatus::Max, "Max"}};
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

}  // namespace Korvane::Qev::Common
