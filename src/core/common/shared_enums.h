// The small enums that the whole client shares: item stores and kinds, player attributes, layers, views and
// block and building turns. Each has a name table, so values print as member names.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/common/enum_names.h"

namespace Korvane::Qev::Common {

/// Where an item stack sits: the bag kinds of the player and of the world.
enum class ItemBagType : std::uint8_t {
    // Zero, so a value-initialised field reads as None.
    None = 0,
    Equip = 1,
    Bag = 2,
    ShortCut = 3,
    Item = 4,
    Props = 5,
    Cloth = 6,
    // The numbers jump from 6 to 10 here and from 11 to 14 below. The values 7, 8, 9, 12 and 13
    // have no member, so a loop counting up to Max meets values that are no bag kind.
    Storagebox = 10,
    Workbench = 11,
    RoleTreasure = 14,
    // One past the highest value, not a count of kinds: an array indexed by the raw value needs 15
    // slots, though just 10 members lie below Max.
    Max = 15
};
// Specialising the template for the enum is what ties its members to their texts. It has to be
// declared before any code makes the compiler instantiate the table for this type, hence its place
// right after the enum. A member added above needs a pair here too, or it prints as its decimal
// value.
template <>
struct EnumNameTable<ItemBagType> {
    // Each pair carries its own value, because position and value can differ: Storagebox is at
    // position 7 but has the value 10. Look entries up by comparing the first half, never by using
    // the value as an index. A static constexpr member is implicitly inline, so the header may be
    // included in many source files.
    static constexpr std::pair<ItemBagType, std::string_view> entries[] = {{ItemBagType::None, "None"},
                                                                           {ItemBagType::Equip, "Equip"},
                                                                           {ItemBagType::Bag, "Bag"},
                                                                           {ItemBagType::ShortCut, "ShortCut"},
                                                                           {ItemBagType::Item, "Item"},
                                                                           {ItemBagType::Props, "Props"},
                                                                           {ItemBagType::Cloth, "Cloth"},
                                                                           {ItemBagType::Storagebox, "Storagebox"},
                                                                           {ItemBagType::Workbench, "Workbench"},
                                                                           {ItemBagType::RoleTreasure, "RoleTreasure"},
                                                                           {ItemBagType::Max, "Max"}};
};

/// The tab of a bag that a stack is listed under.
enum class BagTabType : std::uint8_t {
    // There is no None among the tabs; a zeroed field means the default tab.
    BAG_DEFAULT = 0,
    PROP_PROP = 1,
    PROP_GIFT_BOX = 2,
    // The six WARDROBE_ tabs run without a gap from 3 to 8, so a range test can pick them out;
    // keep them together when adding one.
    WARDROBE_HAIR = 3,
    WARDROBE_FACIAL = 4,
    WARDROBE_COAT = 5,
    WARDROBE_PANTS = 6,
    WARDROBE_SHOES = 7,
    WARDROBE_BAG = 8,
    // No gaps here, unlike ItemBagType, so counting from 0 up to but not including Max visits real
    // tabs and nothing else.
    Max = 9
};
template <>
struct EnumNameTable<BagTabType> {
    // Max has a text as well, so it prints as "Max" and not as 9; code that lists tabs by walking
    // this table has to skip the last pair.
    static constexpr std::pair<BagTabType, std::string_view> entries[] = {
        {BagTabType::BAG_DEFAULT, "BAG_DEFAULT"},         {BagTabType::PROP_PROP, "PROP_PROP"},
        {BagTabType::PROP_GIFT_BOX, "PROP_GIFT_BOX"},     {BagTabType::WARDROBE_HAIR, "WARDROBE_HAIR"},
        {BagTabType::WARDROBE_FACIAL, "WARDROBE_FACIAL"}, {BagTabType::WARDROBE_COAT, "WARDROBE_COAT"},
        {BagTabType::WARDROBE_PANTS, "WARDROBE_PANTS"},   {BagTabType::WARDROBE_SHOES, "WARDROBE_SHOES"},
        {BagTabType::WARDROBE_BAG, "WARDROBE_BAG"},       {BagTabType::Max, "Max"}};
};

/// The kind of store that items move in and out of.
enum class StorageType : std::uint8_t {
    None = 0,
    ItemBag = 1,
    Compound = 2,
    // Storagebox is 3 here but 10 in ItemBagType, and RoleTreasure is 7 here but 14 there. Casting
    // between the two enums therefore gives the wrong store; map them member by member.
    Storagebox = 3,
    TreasureBox = 4,
    ActivityShop = 5,
    AwardBox = 6,
    RoleTreasure = 7,
    // The last member, with no Max after it, so a loop over the stores has to end at GiftBox
    // itself.
    GiftBox = 8
};
template <>
struct EnumNameTable<StorageType> {
    // Some texts, such as "Storagebox" and "RoleTreasure", also occur in the ItemBagType table, so
    // a printed name alone does not tell which enum it came from.
    static constexpr std::pair<StorageType, std::string_view> entries[] = {{StorageType::None, "None"},
                                                                           {StorageType::ItemBag, "ItemBag"},
                                                                           {StorageType::Compound, "Compound"},
                                                                           {StorageType::Storagebox, "Storagebox"},
                                                                           {StorageType::TreasureBox, "TreasureBox"},
                                                                           {StorageType::ActivityShop, "ActivityShop"},
                                                                           {StorageType::AwardBox, "AwardBox"},
                                                                           {StorageType::RoleTreasure, "RoleTreasure"},
                                                                           {StorageType::GiftBox, "GiftBox"}};
};

/// The kind of an item, as its static row gives it.
enum class ItemType : std::uint8_t {
    None = 0,
    Block = 1,
    // Prop, 2, and Props, 9, are separate kinds one letter apart; check which one is meant before
    // comparing.
    Prop = 2,
    // Comparing with Weapon alone does not match MeleeWeapon, 11, or LongRangWeapon, 12, which are
    // values of their own.
    Weapon = 3,
    Equip = 4,
    Expend = 5,
    Tool = 6,
    Material = 7,
    Ammo = 8,
    Props = 9,
    Gift = 10,
    MeleeWeapon = 11,
    LongRangWeapon = 12,
    GiftBox = 13,
    // Set far from the other kinds: 14 to 94 have no member. An array indexed by the raw value
    // would need Max, 96, slots for 15 kinds.
    Coin = 95,
    Max = 96
};
template <>
struct EnumNameTable<ItemType> {
    // LowerName changes the case and adds no separator, so MeleeWeapon becomes "meleeweapon". The
    // texts keep the spelling of the members, "LongRangWeapon" included, and whatever compares
    // against them must use the same spelling.
    static constexpr std::pair<ItemType, std::string_view> entries[] = {{ItemType::None, "None"},
                                                                        {ItemType::Block, "Block"},
                                                                        {ItemType::Prop, "Prop"},
                                                                        {ItemType::Weapon, "Weapon"},
                                                                        {ItemType::Equip, "Equip"},
                                                                        {ItemType::Expend, "Expend"},
                                                                        {ItemType::Tool, "Tool"},
                                                                        {ItemType::Material, "Material"},
                                                                        {ItemType::Ammo, "Ammo"},
                                                                        {ItemType::Props, "Props"},
                                                                        {ItemType::Gift, "Gift"},
                                                                        {ItemType::MeleeWeapon, "MeleeWeapon"},
                                                                        {ItemType::LongRangWeapon, "LongRangWeapon"},
                                                                        {ItemType::GiftBox, "GiftBox"},
                                                                        {ItemType::Coin, "Coin"},
                                                                        {ItemType::Max, "Max"}};
};

/// The ids that key every attribute table of players, monsters, equipment and weapons; not in declaration order.
enum class PlayerAttribute : std::uint8_t {
    // Zero is a real attribute, so a zeroed id means MAX_HP and cannot stand for "no attribute".
    MAX_HP = 0,
    MAX_VIT = 1,
    DEFENSE = 2,
    MAGIC_DEFENSE = 3,
    ATTACK_PHY = 4,
    ATTACK_MGC = 5,
    // The magic and physical puncture ids, 6 and 14, lie apart, while the two attack ids are
    // neighbours at 4 and 5. No fixed step leads from a physical attribute to its magic one, so
    // name both.
    PUNCTURE_MGC = 6,
    ACCURACY = 7,
    CRIT = 8,
    CRIT_ADD = 9,
    MOVE_SPEED = 10,
    DESTROY = 11,
    // CUR_HP and CUR_VIT lie 12 above their maximum ids, but CUR_POWER lies 2 below MAX_POWER, so
    // a current value cannot be found from its maximum by one offset.
    CUR_HP = 12,
    CUR_VIT = 13,
    PUNCTURE_PHY = 14,
    // The two magic critical ids are 7 above CRIT and CRIT_ADD, whereas the magic protections
    // further down are 2 above theirs.
    MGC_CRIT = 15,
    MGC_CRIT_ADD = 16,
    CUR_BRAINS = 17,
    CUR_POWER = 18,
    MAX_INTELLIGENCE = 19,
    MAX_POWER = 20,
    EXP_ADD = 21,
    JUMP_BOOST = 22,
    DESTROY_PROMOTE = 23,
    ENDURANCE = 24,
    AGILITY = 25,
    CRIT_PROTECTION = 26,
    CRIT_DAMAGE_PROTECTION = 27,
    MGC_CRIT_PROTECTION = 28,
    MGC_CRTI_DAMAGE_PROTECTION = 29,
    SPIRIT = 30,
    // The ids fill 0 to 30 without a gap, so an array of MAX entries can be indexed directly by
    // attribute.
    MAX = 31
};
template <>
struct EnumNameTable<PlayerAttribute> {
    // The underscores survive LowerName, so MAX_HP gives "max_hp".
    static constexpr std::pair<PlayerAttribute, std::string_view> entries[] = {
        {PlayerAttribute::MAX_HP, "MAX_HP"},
        {PlayerAttribute::MAX_VIT, "MAX_VIT"},
        {PlayerAttribute::DEFENSE, "DEFENSE"},
        {PlayerAttribute::MAGIC_DEFENSE, "MAGIC_DEFENSE"},
        {PlayerAttribute::ATTACK_PHY, "ATTACK_PHY"},
        {PlayerAttribute::ATTACK_MGC, "ATTACK_MGC"},
        {PlayerAttribute::PUNCTURE_MGC, "PUNCTURE_MGC"},
        {PlayerAttribute::ACCURACY, "ACCURACY"},
        {PlayerAttribute::CRIT, "CRIT"},
        {PlayerAttribute::CRIT_ADD, "CRIT_ADD"},
        {PlayerAttribute::MOVE_SPEED, "MOVE_SPEED"},
        {PlayerAttribute::DESTROY, "DESTROY"},
        {PlayerAttribute::CUR_HP, "CUR_HP"},
        {PlayerAttribute::CUR_VIT, "CUR_VIT"},
        {PlayerAttribute::PUNCTURE_PHY, "PUNCTURE_PHY"},
        {PlayerAttribute::MGC_CRIT, "MGC_CRIT"},
        {PlayerAttribute::MGC_CRIT_ADD, "MGC_CRIT_ADD"},
        {PlayerAttribute::CUR_BRAINS, "CUR_BRAINS"},
        {PlayerAttribute::CUR_POWER, "CUR_POWER"},
        {PlayerAttribute::MAX_INTELLIGENCE, "MAX_INTELLIGENCE"},
        {PlayerAttribute::MAX_POWER, "MAX_POWER"},
        {PlayerAttribute::EXP_ADD, "EXP_ADD"},
        {PlayerAttribute::JUMP_BOOST, "JUMP_BOOST"},
        {PlayerAttribute::DESTROY_PROMOTE, "DESTROY_PROMOTE"},
        {PlayerAttribute::ENDURANCE, "ENDURANCE"},
        {PlayerAttribute::AGILITY, "AGILITY"},
        {PlayerAttribute::CRIT_PROTECTION, "CRIT_PROTECTION"},
        {PlayerAttribute::CRIT_DAMAGE_PROTECTION, "CRIT_DAMAGE_PROTECTION"},
        {PlayerAttribute::MGC_CRIT_PROTECTION, "MGC_CRIT_PROTECTION"},
        {PlayerAttribute::MGC_CRTI_DAMAGE_PROTECTION, "MGC_CRTI_DAMAGE_PROTECTION"},
        {PlayerAttribute::SPIRIT, "SPIRIT"},
        {PlayerAttribute::MAX, "MAX"}};
};

/// The physics and ray layers; each member names the engine layer of the same number.
enum class GameLayer : std::uint8_t {
    // GameFunc::SetLayer is overloaded for this enum and for a plain number. A scoped enum does
    // not convert to an integer by itself, so passing a member picks the overload that goes by
    // name, and casting it first picks the one that takes a number.
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 3,
    UI = 4,
    // These are layer numbers, not bit masks. Where a mask is needed the bit is 1 << value: Player
    // gives 32, Scene gives 64, and both together give 96.
    Player = 5,
    Scene = 6,
    PlayerFPS = 7,
    NPC = 8,
    Monster = 9,
    AirWall = 10,
    SceneIgnoreAmmo = 11,
    // The highest layer number; there is no Max, so a loop over the layers ends here, after 13 of
    // them.
    IgnoreCollisionAmmo = 12
};
template <>
struct EnumNameTable<GameLayer> {
    // These texts do more than print: the engine's layers are named after them and SetLayer finds
    // a layer by that name. Change a text and the layer is renamed with it, so any place that
    // spells the name out must follow.
    static constexpr std::pair<GameLayer, std::string_view> entries[] = {
        {GameLayer::Default, "Default"},
        {GameLayer::TransparentFX, "TransparentFX"},
        {GameLayer::IgnoreRaycast, "IgnoreRaycast"},
        {GameLayer::Water, "Water"},
        {GameLayer::UI, "UI"},
        {GameLayer::Player, "Player"},
        {GameLayer::Scene, "Scene"},
        {GameLayer::PlayerFPS, "PlayerFPS"},
        {GameLayer::NPC, "NPC"},
        {GameLayer::Monster, "Monster"},
        {GameLayer::AirWall, "AirWall"},
        {GameLayer::SceneIgnoreAmmo, "SceneIgnoreAmmo"},
        {GameLayer::IgnoreCollisionAmmo, "IgnoreCollisionAmmo"}};
};

/// Where the player is playing.
enum class PlayerLocation : std::uint8_t { None = 0, Public = 1, Homeland = 2, GameCopy = 3, SurviveBattle = 4 };
// PlayerLocation has None at zero and no Max, so a loop over the real places runs from Public, 1,
// to SurviveBattle, 4.
template <>
struct EnumNameTable<PlayerLocation> {
    static constexpr std::pair<PlayerLocation, std::string_view> entries[] = {
        {PlayerLocation::None, "None"},
        {PlayerLocation::Public, "Public"},
        {PlayerLocation::Homeland, "Homeland"},
        {PlayerLocation::GameCopy, "GameCopy"},
        {PlayerLocation::SurviveBattle, "SurviveBattle"}};
};

/// The player camera's view.
enum class PersonViewMode : std::uint8_t { None = 0, First = 1, ThirdNear = 2, ThirdFar = 3, ThirdMount = 4 };
// The three third-person views are the values from 2 up, so a test for ThirdNear or higher covers
// them all. A member added after ThirdMount would fall into that range too.
template <>
struct EnumNameTable<PersonViewMode> {
    static constexpr std::pair<PersonViewMode, std::string_view> entries[] = {
        {PersonViewMode::None, "None"},
        {PersonViewMode::First, "First"},
        {PersonViewMode::ThirdNear, "ThirdNear"},
        {PersonViewMode::ThirdFar, "ThirdFar"},
        {PersonViewMode::ThirdMount, "ThirdMount"}};
};

/// The publisher a build is made for.
enum class PID : std::uint8_t { Internal = 0, Korvane = 1, TesselGame = 2, MyPello = 3, MyTamsk = 4, Vastra = 5 };
// PID has no None: its zero value is Internal, which is also what GameFunc::GetCurrentPID returns.
template <>
struct EnumNameTable<PID> {
    static constexpr std::pair<PID, std::string_view> entries[] = {
        {PID::Internal, "Internal"}, {PID::Korvane, "Korvane"}, {PID::TesselGame, "TesselGame"},
        {PID::MyPello, "MyPello"},   {PID::MyTamsk, "MyTamsk"}, {PID::Vastra, "Vastra"}};
};

/// A role's sex; All stands for either in award rows.
enum class PlayerSex : std::uint8_t { All = 0, Boy = 1, Girl = 2 };
// Because All is a wildcard, plain equality is not enough when a row is matched to a role. A row
// with All, 0, is meant for a Boy, 1, although the numbers differ, so test for All first.
template <>
struct EnumNameTable<PlayerSex> {
    // LowerName turns Boy into "boy", the form found in clip names such as
    // "a_tps_boy_ground_stand_idle"; a changed text here would change the names built from it.
    static constexpr std::pair<PlayerSex, std::string_view> entries[] = {
        {PlayerSex::All, "All"}, {PlayerSex::Boy, "Boy"}, {PlayerSex::Girl, "Girl"}};
};

/// A building's turn about the vertical axis, in quarter turns.
enum class ChunkRotaion : std::uint8_t { Angle_0 = 0, Angle_90 = 1, Angle_180 = 2, Angle_270 = 3 };
// The value times 90 gives the degrees: Angle_270 is 3 * 90. Sums of turns must be taken modulo 4,
// so 270 plus 180 degrees is (3 + 2) % 4 = 1, or Angle_90, and the opposite turn is (4 - value) %
// 4.
template <>
struct EnumNameTable<ChunkRotaion> {
    static constexpr std::pair<ChunkRotaion, std::string_view> entries[] = {{ChunkRotaion::Angle_0, "Angle_0"},
                                                                            {ChunkRotaion::Angle_90, "Angle_90"},
                                                                            {ChunkRotaion::Angle_180, "Angle_180"},
                                                                            {ChunkRotaion::Angle_270, "Angle_270"}};
};

/// A face of a block cell.
enum class BlockFace : std::uint8_t { Left = 0, Right = 1, Up = 2, Down = 3, Forward = 4, Back = 5 };
// Opposite faces are stored in pairs, an even value and the odd one after it, so flipping the
// lowest bit gives the opposite face: Up, 2, becomes Down, 3. Inserting a face between them would
// break that. Zero is Left, so a zeroed field is already a real face.
template <>
struct EnumNameTable<BlockFace> {
    static constexpr std::pair<BlockFace, std::string_view> entries[] = {
        {BlockFace::Left, "Left"}, {BlockFace::Right, "Right"},     {BlockFace::Up, "Up"},
        {BlockFace::Down, "Down"}, {BlockFace::Forward, "Forward"}, {BlockFace::Back, "Back"}};
};

/// A block's turn about the vertical axis, in quarter turns.
enum class BlockRotation : std::uint8_t { Angle_0 = 0, Angle_90 = 1, Angle_180 = 2, Angle_270 = 3 };
// BlockRotation has the same four values as ChunkRotaion but is a type of its own, so giving a
// building's turn to GameFunc::GetBlockRotation does not compile. An explicit cast keeps the same
// angle.
template <>
struct EnumNameTable<BlockRotation> {
    static constexpr std::pair<BlockRotation, std::string_view> entries[] = {{BlockRotation::Angle_0, "Angle_0"},
                                                                             {BlockRotation::Angle_90, "Angle_90"},
                                                                             {BlockRotation::Angle_180, "Angle_180"},
                                                                             {BlockRotation::Angle_270, "Angle_270"}};
};

/// What lets a tutorial guide step begin.
enum class GuideBeginCondition : std::uint16_t {
    // The underlying type is uint16, so the enum takes two bytes where most of its neighbours take
    // one; this matters wherever it is laid out or copied as raw bytes.
    None = 0,
    // The enum gives just the kind of condition. The number to test against, such as which mission
    // or what level, has to travel beside it.
    MissionId = 1,
    PassCopy = 2,
    Level = 3,
    HasItem = 4,
    WeaponStarLv = 5
};
template <>
struct EnumNameTable<GuideBeginCondition> {
    static constexpr std::pair<GuideBeginCondition, std::string_view> entries[] = {
        {GuideBeginCondition::None, "None"},         {GuideBeginCondition::MissionId, "MissionId"},
        {GuideBeginCondition::PassCopy, "PassCopy"}, {GuideBeginCondition::Level, "Level"},
        {GuideBeginCondition::HasItem, "HasItem"},   {GuideBeginCondition::WeaponStarLv, "WeaponStarLv"}};
};

/// What ends a tutorial guide step.
enum class GuideEndCondition : std::uint16_t { None = 0 };
// With one member, anything but 0 is unnamed. The fixed underlying type still lets a variable hold
// any value up to 65535, so an unknown number is kept and not refused, and 1 would print as "1".
template <>
struct EnumNameTable<GuideEndCondition> {
    static constexpr std::pair<GuideEndCondition, std::string_view> entries[] = {{GuideEndCondition::None, "None"}};
};

/// A benefit that buffs add up per kind.
enum class BuffBenefitType : std::uint8_t { None = 0, Jump = 1 };
// BuffBenefitType has no end marker, so storage indexed by kind has to be sized from Jump, the
// last member, plus one.
template <>
struct EnumNameTable<BuffBenefitType> {
    static constexpr std::pair<BuffBenefitType, std::string_view> entries[] = {{BuffBenefitType::None, "None"},
                                                                               {BuffBenefitType::Jump, "Jump"}};
};

/// The kind of a quest.
enum class QuestType : std::uint8_t { None = 0, Main = 1, Activity = 2, Max = 3 };
// Counting from Main up to but not including Max visits the two real kinds, 1 and 2.
template <>
struct EnumNameTable<QuestType> {
    static constexpr std::pair<QuestType, std::string_view> entries[] = {{QuestType::None, "None"},
                                                                         {QuestType::Main, "Main"},
                                                                         {QuestType::Activity, "Activity"},
                                                                         {QuestType::Max, "Max"}};
};

/// What a guide's navigation arrow points at.
enum class GuideNavTargetType : std::uint8_t {
    None = 0,
    // NPC has the value that BattleTargetType gives to Player, while Monster, 2, and Block, 3,
    // agree in both enums. A cast between them would look right for most targets and be wrong for
    // this one.
    NPC = 1,
    Monster = 2,
    Block = 3,
    // Separate from Block, so a test for Block does not match it.
    FunBlock = 4,
    WorldPos = 5,
    Max = 6
};
template <>
struct EnumNameTable<GuideNavTargetType> {
    static constexpr std::pair<GuideNavTargetType, std::string_view> entries[] = {
        {GuideNavTargetType::None, "None"},
        {GuideNavTargetType::NPC, "NPC"},
        {GuideNavTargetType::Monster, "Monster"},
        {GuideNavTargetType::Block, "Block"},
        {GuideNavTargetType::FunBlock, "FunBlock"},
        {GuideNavTargetType::WorldPos, "WorldPos"},
        {GuideNavTargetType::Max, "Max"}};
};

/// A chat channel; All is the combined view of every channel.
enum class ChatChannel : std::uint8_t {
    // Zero is a real channel, so a zeroed field reads as System.
    System = 0,
    Town = 1,
    Near = 2,
    Sociaty = 3,
    Team = 4,
    World = 5,
    Private = 6,
    // The wildcard comes last here, whereas in PlayerSex it is zero. A loop over the real channels
    // runs from System to Private, 0 to 6, and must stop before All.
    All = 7
};
template <>
struct EnumNameTable<ChatChannel> {
    // The texts follow the members letter for letter, "Sociaty" included, so a search or
    // comparison needs that spelling.
    static constexpr std::pair<ChatChannel, std::string_view> entries[] = {
        {ChatChannel::System, "System"},   {ChatChannel::Town, "Town"}, {ChatChannel::Near, "Near"},
        {ChatChannel::Sociaty, "Sociaty"}, {ChatChannel::Team, "Team"}, {ChatChannel::World, "World"},
        {ChatChannel::Private, "Private"}, {ChatChannel::All, "All"}};
};

/// Where a dead player comes back to life.
enum class ResurrectionMode : std::uint8_t { BirthPoint = 0, Location = 1, CopyBirthPoint = 2 };
// The zero value of ResurrectionMode is BirthPoint, so a field that was never filled in looks like
// a choice of that mode.
template <>
struct EnumNameTable<ResurrectionMode> {
    static constexpr std::pair<ResurrectionMode, std::string_view> entries[] = {
        {ResurrectionMode::BirthPoint, "BirthPoint"},
        {ResurrectionMode::Location, "Location"},
        {ResurrectionMode::CopyBirthPoint, "CopyBirthPoint"}};
};

/// What killed a player.
enum class DeathSource : std::uint8_t { MonsterAD = 0, MonsterAP = 1, Drop = 2 };
// Two of the three sources are monsters, so asking whether a monster killed the player means
// testing both MonsterAD and MonsterAP. There is no None, and a zeroed field reads as MonsterAD.
template <>
struct EnumNameTable<DeathSource> {
    static constexpr std::pair<DeathSource, std::string_view> entries[] = {
        {DeathSource::MonsterAD, "MonsterAD"}, {DeathSource::MonsterAP, "MonsterAP"}, {DeathSource::Drop, "Drop"}};
};

/// Whether a role is playing a mini game.
enum class RoleGameStatus : std::uint8_t { Normal = 0, MiniGame = 1 };
// The two values match a bool cast to the enum: false gives Normal and true gives MiniGame.
template <>
struct EnumNameTable<RoleGameStatus> {
    static constexpr std::pair<RoleGameStatus, std::string_view> entries[] = {{RoleGameStatus::Normal, "Normal"},
                                                                              {RoleGameStatus::MiniGame, "MiniGame"}};
};

// The movement and hand states of a character, kept by the movement and fire controllers and read by
// animation, firing and the interface.
enum class PlayerPoseStatus : std::uint8_t {
    // Zero, so a value-initialised pose is a standing one.
    Stand = 0,
    Crouch = 1,
    Jump = 2,
    // FallDown has its own value beside Jump, so a test for Jump stops matching once the pose
    // changes to falling.
    FallDown = 3,
    Fly = 4,
    Climb = 5,
    Float = 6,
    Mount = 7,
    // The poses fill 0 to 7 without a gap, so an array of Max entries can be indexed by pose.
    Max = 8
};
template <>
struct EnumNameTable<PlayerPoseStatus> {
    // LowerName gives "falldown" for FallDown, with no underscore between the words.
    static constexpr std::pair<PlayerPoseStatus, std::string_view> entries[] = {
        {PlayerPoseStatus::Stand, "Stand"}, {PlayerPoseStatus::Crouch, "Crouch"},
        {PlayerPoseStatus::Jump, "Jump"},   {PlayerPoseStatus::FallDown, "FallDown"},
        {PlayerPoseStatus::Fly, "Fly"},     {PlayerPoseStatus::Climb, "Climb"},
        {PlayerPoseStatus::Float, "Float"}, {PlayerPoseStatus::Mount, "Mount"},
        {PlayerPoseStatus::Max, "Max"}};
};

// How fast the character moves, held apart from its pose so that the two can be combined: 8 poses
// and 3 moves describe 24 states without a member for each. Idle is zero, so a value-initialised
// state stands still.
enum class PlayerMoveStatus : std::uint8_t { Idle = 0, Walk = 1, Run = 2, Max = 3 };
template <>
struct EnumNameTable<PlayerMoveStatus> {
    // Lower-cased after a pose name this gives endings like "stand_idle", as in the clip name
    // quoted in lower_name.h, so the texts count as parts of names.
    static constexpr std::pair<PlayerMoveStatus, std::string_view> entries[] = {{PlayerMoveStatus::Idle, "Idle"},
                                                                                {PlayerMoveStatus::Walk, "Walk"},
                                                                                {PlayerMoveStatus::Run, "Run"},
                                                                                {PlayerMoveStatus::Max, "Max"}};
};

/// The action of the hands.
enum class PlayerOperateStatus : std::uint8_t {
    // PlayerMoveStatus has an Idle too, also zero, and both print as "Idle"; a log line has to say
    // whether it means the feet or the hands.
    Idle = 0,
    TakeOut = 1,
    // The four reload states are the values 2 to 5, with ReLoad itself first and its stages after
    // it. A test for ReLoad alone misses the stages; a range test from ReLoad to Reload_End covers
    // them.
    ReLoad = 2,
    ReLoad_Start = 3,
    ReLoad_Middle = 4,
    // Written with a small l, unlike the three members before it, and its text is too. LowerName
    // hides the difference, giving "reload_end" beside "reload_start", but a case-sensitive
    // comparison does not.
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

// The records of one attack: who fires and who is hit, what fired, how the damage shows and where it landed.

/// The kind of an attacker or of a target.
enum class BattleTargetType : std::uint8_t { None = 0, Player = 1, Monster = 2, Block = 3, Max = 4 };
// BattleTargetType serves for both sides of an attack, so two fields of this type can be swapped
// without a compile error; keep attacker and target in order when passing them.
template <>
struct EnumNameTable<BattleTargetType> {
    static constexpr std::pair<BattleTargetType, std::string_view> entries[] = {{BattleTargetType::None, "None"},
                                                                                {BattleTargetType::Player, "Player"},
                                                                                {BattleTargetType::Monster, "Monster"},
                                                                                {BattleTargetType::Block, "Block"},
                                                                                {BattleTargetType::Max, "Max"}};
};

/// What an attack came from: a player's weapon shot or a monster's skill.
enum class BattleBelongType : std::uint8_t { Weapon = 0, Skill = 1, Max = 2 };
// BattleBelongType has no None: zero is Weapon, so a record left at zero claims to come from a
// weapon.
template <>
struct EnumNameTable<BattleBelongType> {
    static constexpr std::pair<BattleBelongType, std::string_view> entries[] = {
        {BattleBelongType::Weapon, "Weapon"}, {BattleBelongType::Skill, "Skill"}, {BattleBelongType::Max, "Max"}};
};

/// The style a damage number is shown in.
enum class DamageType : std::int32_t { None = 0, Physical = 1, Magic = 2, Critical = 3, Max = 4 };
// The underlying type is int32, so this enum takes four bytes where most others here take one.
// Critical is a value beside Physical and Magic, not a flag, so one value cannot say that a hit
// was both magic and critical.
template <>
struct EnumNameTable<DamageType> {
    static constexpr std::pair<DamageType, std::string_view> entries[] = {{DamageType::None, "None"},
                                                                          {DamageType::Physical, "Physical"},
                                                                          {DamageType::Magic, "Magic"},
                                                                          {DamageType::Critical, "Critical"},
                                                                          {DamageType::Max, "Max"}};
};

/// The named points of a body; hit zones share these numbers, zone 1 being the head.
enum class BoneNode : std::uint8_t {
    None = 0,
    Head = 1,
    Body = 2,
    // Left and right limbs are neighbours, the left one first: hands are 3 and 4, legs 5 and 6.
    LeftHand = 3,
    RightHand = 4,
    LeftLeg = 5,
    RightLeg = 6,
    // Lower-cased, this name is "shootpoint", the same text as GameValue::SHOOT_POINT_NAME.
    ShootPoint = 7,
    DamageView = 8,
    Center = 9,
    // One past Center; the points fill 0 to 9 without a gap.
    Max = 10
};
template <>
struct EnumNameTable<BoneNode> {
    static constexpr std::pair<BoneNode, std::string_view> entries[] = {{BoneNode::None, "None"},
                                                                        {BoneNode::Head, "Head"},
                                                                        {BoneNode::Body, "Body"},
                                                                        {BoneNode::LeftHand, "LeftHand"},
                                                                        {BoneNode::RightHand, "RightHand"},
                                                                        {BoneNode::LeftLeg, "LeftLeg"},
                                                                        {BoneNode::RightLeg, "RightLeg"},
                                                                        {BoneNode::ShootPoint, "ShootPoint"},
                                                                        {BoneNode::DamageView, "DamageView"},
                                                                        {BoneNode::Center, "Center"},
                                                                        {BoneNode::Max, "Max"}};
};

/// A window the guides hear of; the parameter of the ShowUI and CloseUI guide events.
enum class UIEnum : std::uint8_t {
    // The values serve as event parameters, so insert nothing in the middle: it would shift the
    // numbers after it, and any parameter stored as a number would then mean another window.
    None = 0,
    WeaponUI = 1,
    ItemBagUI = 2,
    LobbyUI = 3,
    EntranceCopyUI = 4,
    WeaponStar = 5,
    WeaponRemould = 6,
    MissionResult = 7,
    TreasureUI = 8,
    TreasureAwardUI = 9,
    RoleAttrUI = 10,
    // The three FunctionGuide windows are consecutive, 11 to 13. The windows with Weapon in their
    // names are scattered over 1, 5, 6, 11 and 14, so pick those by member and not by range.
    FunctionGuideWeaponUI = 11,
    FunctionGuideAttrUI = 12,
    FunctionGuideRisingUI = 13,
    WeaponOpenAttrTip = 14,
    // Real windows are 1 to 14; a new one takes the value 15 and moves Max up by one.
    Max = 15
};

}  // namespace Korvane::Qev::Common
