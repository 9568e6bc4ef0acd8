// The small enumerations that the static tables store as one byte (or two, where said), beside the shared ones of
// the core. They are game vocabulary: the tables read them, the game logic and windows act on them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/enum_names.h"
#include "core/common/shared_enums.h"

namespace Korvane::Qev::Common {

// ItemInfo::Save casts the option byte to this type without a range check, so a row can hold a
// number that has no name here. Max is one past the last option.
enum class ItemOption : std::uint8_t {
    None = 0,
    BlockBuilding = 1,
    BlockDecorate = 2,
    Tool = 3,
    Fight = 4,
    Food = 5,
    Brew = 6,
    Stuff = 7,
    Other = 8,
    Max = 9
};
/// The ammunition kind of a weapon.
enum class AmorType : std::uint8_t {
    None = 0,
    Hunt = 1,
    EnergyCrystal = 2,
    Rifle = 3,
    MachineGun = 4,
    Snipe = 5,
    Bow = 6,
    Crossbow = 7,
    MagicCrystal = 8,
    FlameCrystal = 9,
    AcidBottle = 10,
    FrozenCrystal = 11,
    // The numbering jumps here from 11 to 19, and later from 22 to 51, so a loop from None to Max
    // would pass through numbers that name no kind.
    AutoAmmo = 19,
    OpticalEnergy = 20,
    PlasmaBottle = 22,
    HandGun = 51,
    HeavyGun = 52,
    Water = 53,
    FluoreMushroom = 54,
    Max = 55
};
// AmorTypeName keeps the same names in its own table, so a new kind needs a row in both. This
// specialization must be visible before anything uses EnumNameTable<AmorType>, because a template
// may not be specialized after it has been implicitly instantiated.
template <>
struct EnumNameTable<AmorType> {
    static constexpr std::pair<AmorType, std::string_view> entries[] = {{AmorType::None, "None"},
                                                                        {AmorType::Hunt, "Hunt"},
                                                                        {AmorType::EnergyCrystal, "EnergyCrystal"},
                                                                        {AmorType::Rifle, "Rifle"},
                                                                        {AmorType::MachineGun, "MachineGun"},
                                                                        {AmorType::Snipe, "Snipe"},
                                                                        {AmorType::Bow, "Bow"},
                                                                        {AmorType::Crossbow, "Crossbow"},
                                                                        {AmorType::MagicCrystal, "MagicCrystal"},
                                                                        {AmorType::FlameCrystal, "FlameCrystal"},
                                                                        {AmorType::AcidBottle, "AcidBottle"},
                                                                        {AmorType::FrozenCrystal, "FrozenCrystal"},
                                                                        {AmorType::AutoAmmo, "AutoAmmo"},
                                                                        {AmorType::OpticalEnergy, "OpticalEnergy"},
                                                                        {AmorType::PlasmaBottle, "PlasmaBottle"},
                                                                        {AmorType::HandGun, "HandGun"},
                                                                        {AmorType::HeavyGun, "HeavyGun"},
                                                                        {AmorType::Water, "Water"},
                                                                        {AmorType::FluoreMushroom, "FluoreMushroom"},
                                                                        {AmorType::Max, "Max"}};
};

// EquipmentDataMgr keys its transform rows by this value; a second row of the same kind is
// reported at load by its number.
enum class AttrTransformType : std::uint8_t {
    None = 0,
    Power = 1,
    Endurance = 2,
    Agility = 3,
    Brains = 4,
    Spirit = 5,
    Max = 6
};
enum class WeaponCultivateType : std::uint8_t {
    None = 0,
    Bow = 1,
    Sniper = 2,
    Assault = 3,
    Shot = 4,
    Tommy = 5,
    Grenade = 6
};
// The numbers do not group by purpose: slot openings take 1 to 8 and again 14 and 15, with the
// reform materials at 9 to 13 between them. A test such as "below 9" would miss White1SlotOpen.
enum class WeaponConfigType : std::uint8_t {
    None = 0,
    Blue1SlotOpen = 1,
    Blue2SlotOpen = 2,
    Purple1SlotOpen = 3,
    Purple2SlotOpen = 4,
    Purple3SlotOpen = 5,
    Orange1SlotOpen = 6,
    Orange2SlotOpen = 7,
    Orange3SlotOpen = 8,
    BlueReformMat = 9,
    PurpleReformMat = 10,
    OrangeReformMat = 11,
    WhiteReformMat = 12,
    GreenReformMat = 13,
    White1SlotOpen = 14,
    Green1SlotOpen = 15
};

// 2 to 6 and 8 have no name, and there is no Max to bound a loop.
enum class MonsterType : std::uint8_t {
    None = 0,
    Fight = 1,
    Pasture = 7,
    Thief = 9,
    Robot = 10,
    PassiveFight = 11,
    CopperateFight = 12,
    Fiee = 13,
    PassiveFiee = 14
};
enum class MonsterMoveType : std::uint8_t { None = 0, Walk = 1, Fly = 2 };
enum class MonsterAttackType : std::uint8_t { None = 0, Close = 1, Remote = 2, Boom = 3 };
// Stored in four bytes, since values such as 301 and 401 do not fit in one.
enum class MonsterAniState : std::int32_t {
    stand_idle = 101,
    stand_walk = 102,
    stand_lookaround = 201,
    jump_begin = 202,
    jump_middle = 203,
    dead = 301,
    stuned = 302,
    attack = 401
};
// Zero is a real value, LookAround, so a zeroed field cannot stand for "no animation". The numbers
// are unrelated to MonsterAniState, where attack is 401 and not 2.
enum class MonsterAniNum : std::uint8_t { LookAround = 0, Stuned = 1, Attack = 2 };

enum class MissionFinishType : std::uint8_t { None = 0, KillMonster = 1, Max = 2 };
enum class MissionMonsterType : std::uint8_t { None = 0, FixedPoint = 1, MonsterTide = 2, Max = 3 };
enum class MissionStatu : std::uint8_t { UnStart = 0, Doing = 1, Finished = 2 };

// Read as two bytes and used as the outer key of the begin index. Begin and end events are
// numbered separately: CopyChallengeSuc is 6 here and 1 in GuideEndEvent, so a value must not be
// cast from one to the other.
enum class GuideBeginEvent : std::uint16_t {
    None = 0,
    EnterTrainingMap = 1,
    TouchScene = 2,
    SelectedMonster = 3,
    MissionChallenge = 4,
    WithinRang = 5,
    CopyChallengeSuc = 6,
    CloseUI = 7,
    ShowUI = 8,
    SelectedItem = 9,
    PutItem = 10,
    UnlockWeapon = 11,
    AcquireItem = 12,
    AddLevel = 13,
    SelectToggle = 14,
    SelectedIdx = 15,
    WeaponOpenAttr = 16,
    Max = 17
};
enum class GuideEndEvent : std::uint16_t { None = 0, CopyChallengeSuc = 1, ShowUI = 2, EnterCopy = 3, TiggerGuide = 4 };
enum class GuideEffectType : std::uint8_t { None = 0, CG = 1, UIView = 2, DialogueView = 3, ForceBlack = 4 };

// 12 is skipped. Like-named maps have other numbers in GameCopyType: SingleCopy is 7 here and 4
// there, SouthLand 3 and 98, so going between the two needs an explicit mapping.
enum class GuideNavMapType : std::uint8_t {
    None = 0,
    Public = 1,
    HomeLand = 2,
    SouthLand = 3,
    NorthLand = 4,
    ShallowMaze = 5,
    DeepMaze = 6,
    SingleCopy = 7,
    MoreCopy = 8,
    SurviveBattle = 9,
    MaxSurviveBattle = 10,
    VirtualBattle = 11,
    Training = 13,
    Max = 14
};
// The values form separate runs: 1 to 14, 30 to 31 and 50 to 53. An array with Max entries has
// room for each named slot but leaves holes, such as 15 to 29.
enum class EquipType : std::uint8_t {
    None = 0,
    Head = 1,
    Coat = 2,
    Pants = 3,
    Shoes = 4,
    Bag = 5,
    Face = 6,
    LeftHand = 7,
    RightHand = 8,
    Cap = 9,
    Facial = 10,
    Gloves = 11,
    BothHands = 12,
    Arm = 13,
    Mount = 14,
    LeftAmmo = 30,
    RightAmmo = 31,
    Necklace = 50,
    Amulet = 51,
    Ring = 52,
    Bracelet = 53,
    Max = 54
};

enum class BuffType : std::uint8_t {
    None = 0,
    Map = 10,
    Motion = 11,
    Time = 12,
    Weather = 13,
    High = 14,
    BuffType1 = 30,
    BuffType2 = 31,
    BuffType3 = 32,
    Temperature = 50,
    Max = 51
};
// Bow is 9 here, 6 in AmorType and 1 in WeaponCultivateType; a shared name does not mean a shared
// number.
enum class CompoundItemType : std::uint8_t {
    None = 0,
    Block = 1,
    Ornament = 2,
    Material = 3,
    Expend = 4,
    JewelryAndTool = 5,
    Weapon = 6,
    Equipment = 7,
    LightForge = 8,
    Bow = 9,
    AutomaticRifle = 10,
    Snipe = 11,
    Magic = 12,
    CloseWeapon = 13,
    Ammo = 14
};

enum class GameCopyType : std::uint8_t {
    None = 0,
    FieldMap = 1,
    ExploreMap = 2,
    AdventureMap = 3,
    SingleCopy = 4,
    MoreCopy = 5,
    SurviveBattle = 6,
    VirtualBattle = 7,
    TrainingMap = 8,
    SouthLand = 98,
    NorthLand = 99
};
// Consecutive numbers, not bit flags: AllMask & BlockMask is 2 & 1, which is 0, so compare for
// equality.
enum class AmmoShotMaskType : std::uint8_t { None = 0, BlockMask = 1, AllMask = 2, Max = 3 };

}  // namespace Korvane::Qev::Common
