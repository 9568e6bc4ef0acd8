// The monster vocabulary that the monster's data, behaviour, movement, animation and the battle logic share: where
// a spawn comes from, the states of the behaviour, the statuses that name the animation clips, and the sounds a
// state plays. The kinds, move kinds, attack kinds, animation states and variant slots that the static tables
// store live with the tables (resources/data/data_enums.h). Members print by name; the clip names use them in
// lower case.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/common/enum_names.h"
#include "resources/data/data_enums.h"

namespace Korvane::Qev::Common {

/// Who asked for a monster.
enum class MonsterCreateType : std::uint8_t {
    // Zero is also the starting value of MonsterData's m_MstCreateType, so a source that was never
    // set reads the same as this one.
    None = 0,  // a game-master command
    File = 1,  // a mission's position file
    Tide = 2,  // a monster tide
};

/// The behaviour's states. Only NONE, PATROL, CLOSETOTARGET, ATTACK, DEAD, IDLE and GOHOME are ever entered.
enum class MonsterState : std::uint8_t {
    // A default MonsterAttr starts in this state. It is not one of the states that hold back the
    // controller's look-around, so an idle monster may look around in it.
    NONE = 0,
    PATROL = 1,
    // Together with ATTACK and GOHOME this is a state in which MonsterController::RunLookAround
    // does nothing, so a chase is not broken by the idle look-around.
    CLOSETOTARGET = 2,
    ATTACK = 3,
    GROW = 4,
    // The state alone does not change the animation: MonsterController::RefreshAniStatus reads it
    // and then sets the motion to Dead and the operation to Idle.
    DEAD = 5,
    HUNGRY = 6,
    HATCH = 7,
    LIFT = 8,
    WILD = 9,
    // The values do not follow the order of the lines: TIRED is 11, while RAIN on the next line is
    // 10. Keep the numbers explicit, because numbering by position would swap the two.
    TIRED = 11,
    RAIN = 10,
    RUN = 12,
    WALK = 13,
    XIALUO = 14,
    BEAR = 15,
    SQUAT = 16,
    HURT = 17,
    OFFWAR = 18,
    PIBEI = 19,
    IDLE = 20,
    PAUSE = 21,
    HOUZUO = 22,
    CLIMB = 23,
    GOHOME = 24,
};

// The animation statuses, one byte each; Max counts the members.
enum class MonsterMotion : std::uint8_t { None = 0, Normal = 1, Dead = 2, Max = 3 };
// The controller passes Ground as a constant when it sets up the animation; it does not work the
// environment out from the terrain.
enum class MonsterEnvironment : std::uint8_t { None = 0, Ground = 1, Max = 2 };
// Leaving Jump through MonsterController::SetPoseStatus also puts the jump status back to Begin,
// so the next jump starts from its first phase.
enum class MonsterPoseStatus : std::uint8_t { None = 0, Stand = 1, Jump = 2, Max = 3 };
enum class MonsterMoveStatus : std::uint8_t { None = 0, Idle = 1, Walk = 2, LookAround = 3, Max = 4 };
// StartJump sets Begin, and a timed task moves on to Middle after the length of a base clip,
// unless the monster lands first and the task is stopped.
enum class MonsterJumpStatus : std::uint8_t { None = 0, Begin = 1, Middle = 2, End = 3, Max = 4 };
enum class MonsterDirection : std::uint8_t { None = 0, Forward = 1, Max = 2 };
// This status also steers the fixed step: Idle lets the monster move, while Attack and Skill run
// the attack countdown instead of the movement.
enum class MonsterOperateStatus : std::uint8_t { None = 0, Idle = 1, Attack = 2, Skill = 3, Max = 4 };
// The spelling Stuned is repeated as text in the name table below, and the clip names are formed
// from that text, so a change of spelling has to reach the clips as well.
enum class MonsterAdditive : std::uint8_t { None = 0, Normal = 1, Stuned = 2, Max = 3 };

/// The sound a monster's state plays (the row's StatueMusics are indexed by it).
enum class MonsterStatusMusic : std::uint8_t { None = 0, Walk = 1, Fly = 2, Skill = 3, Death = 4, Hit = 5 };

// Each specialization below pairs the members of one enum with their printed text. It must be
// visible before the first use of EnumNameTable for that enum, which is why it stands in the same
// header as the enum.
template <>
struct EnumNameTable<MonsterCreateType> {
    // A static constexpr member is implicitly inline, so including this header in many source
    // files still gives one table. The views point at string literals and therefore stay valid for
    // the whole run.
    static constexpr std::pair<MonsterCreateType, std::string_view> entries[] = {
        {MonsterCreateType::None, "None"}, {MonsterCreateType::File, "File"}, {MonsterCreateType::Tide, "Tide"}};
};

template <>
struct EnumNameTable<MonsterState> {
    using S = MonsterState;
    // The entries follow the order of the enum's lines, not its values: index 10 holds TIRED (11)
    // and index 11 holds RAIN (10). A lookup has to compare the first of the pair; using the value
    // as an index would swap these two names.
    static constexpr std::pair<S, std::string_view> entries[] = {
        {S::NONE, "NONE"},     {S::PATROL, "PATROL"}, {S::CLOSETOTARGET, "CLOSETOTARGET"},
        {S::ATTACK, "ATTACK"}, {S::GROW, "GROW"},     {S::DEAD, "DEAD"},
        {S::HUNGRY, "HUNGRY"}, {S::HATCH, "HATCH"},   {S::LIFT, "LIFT"},
        {S::WILD, "WILD"},     {S::TIRED, "TIRED"},   {S::RAIN, "RAIN"},
        {S::RUN, "RUN"},       {S::WALK, "WALK"},     {S::XIALUO, "XIALUO"},
        {S::BEAR, "BEAR"},     {S::SQUAT, "SQUAT"},   {S::HURT, "HURT"},
        {S::OFFWAR, "OFFWAR"}, {S::PIBEI, "PIBEI"},   {S::IDLE, "IDLE"},
        {S::PAUSE, "PAUSE"},   {S::HOUZUO, "HOUZUO"}, {S::CLIMB, "CLIMB"},
        {S::GOHOME, "GOHOME"}};
};

template <>
struct EnumNameTable<MonsterMotion> {
    // Max is listed too, so the counting member prints as "Max" like a real status. A new member
    // needs a line here as well as in the enum, and must be placed before Max there to keep the
    // count right.
    static constexpr std::pair<MonsterMotion, std::string_view> entries[] = {{MonsterMotion::None, "None"},
                                                                             {MonsterMotion::Normal, "Normal"},
                                                                             {MonsterMotion::Dead, "Dead"},
                                                                             {MonsterMotion::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterEnvironment> {
    static constexpr std::pair<MonsterEnvironment, std::string_view> entries[] = {
        {MonsterEnvironment::None, "None"}, {MonsterEnvironment::Ground, "Ground"}, {MonsterEnvironment::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterPoseStatus> {
    static constexpr std::pair<MonsterPoseStatus, std::string_view> entries[] = {{MonsterPoseStatus::None, "None"},
                                                                                 {MonsterPoseStatus::Stand, "Stand"},
                                                                                 {MonsterPoseStatus::Jump, "Jump"},
                                                                                 {MonsterPoseStatus::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterMoveStatus> {
    static constexpr std::pair<MonsterMoveStatus, std::string_view> entries[] = {
        {MonsterMoveStatus::None, "None"},
        {MonsterMoveStatus::Idle, "Idle"},
        {MonsterMoveStatus::Walk, "Walk"},
        {MonsterMoveStatus::LookAround, "LookAround"},
        {MonsterMoveStatus::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterJumpStatus> {
    static constexpr std::pair<MonsterJumpStatus, std::string_view> entries[] = {{MonsterJumpStatus::None, "None"},
                                                                                 {MonsterJumpStatus::Begin, "Begin"},
                                                                                 {MonsterJumpStatus::Middle, "Middle"},
                                                                                 {MonsterJumpStatus::End, "End"},
                                                                                 {MonsterJumpStatus::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterDirection> {
    static constexpr std::pair<MonsterDirection, std::string_view> entries[] = {
        {MonsterDirection::None, "None"}, {MonsterDirection::Forward, "Forward"}, {MonsterDirection::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterOperateStatus> {
    static constexpr std::pair<MonsterOperateStatus, std::string_view> entries[] = {
        {MonsterOperateStatus::None, "None"},
        {MonsterOperateStatus::Idle, "Idle"},
        {MonsterOperateStatus::Attack, "Attack"},
        {MonsterOperateStatus::Skill, "Skill"},
        {MonsterOperateStatus::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterAdditive> {
    static constexpr std::pair<MonsterAdditive, std::string_view> entries[] = {{MonsterAdditive::None, "None"},
                                                                               {MonsterAdditive::Normal, "Normal"},
                                                                               {MonsterAdditive::Stuned, "Stuned"},
                                                                               {MonsterAdditive::Max, "Max"}};
};

template <>
struct EnumNameTable<MonsterStatusMusic> {
    // This enum has no Max. Because None takes 0 and Hit is 5, a list indexed by it needs six
    // entries to cover every member.
    static constexpr std::pair<MonsterStatusMusic, std::string_view> entries[] = {
        {MonsterStatusMusic::None, "None"},   {MonsterStatusMusic::Walk, "Walk"},   {MonsterStatusMusic::Fly, "Fly"},
        {MonsterStatusMusic::Skill, "Skill"}, {MonsterStatusMusic::Death, "Death"}, {MonsterStatusMusic::Hit, "Hit"}};
};

}  // namespace Korvane::Qev::Common
