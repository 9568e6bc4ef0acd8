/*
 * Turns column lists written as short strings into trees of Column values, and holds the layouts
 * of the packer's tables in that form. A recursive-descent parser walks a string once, its methods
 * sharing one position, and throws at the first thing it cannot read. Two helpers wrap the parsed
 * sections as tables whose row counts are 4 or 2 bytes wide. The full list is built on the first
 * request and the same list is handed out from then on, so a misspelt layout shows up as an
 * exception at run time, not as a compile error.
 */
#include "table_schema.h"

#include <cctype>
#include <stdexcept>

namespace Korvane::Qev::Pack::Tables {
namespace {

// Columns reads pairs of name and type, Type reads one type, and the two call each other for
// whatever stands inside braces or parentheses. The position only moves forward and is never
// reset, so an instance serves for a single pass over its text.
class NotationParser {
public:
    explicit NotationParser(const std::string& text) : m_text(text) {}

    // Reads columns until it meets end or the text runs out, and leaves end itself unread for the
    // caller to check. A missing brace is therefore not noticed here: for "A:list{X:i32" the inner
    // call returns X at the end of the text, and the Expect('}') after it throws.
    std::vector<Column> Columns(char end) {
        std::vector<Column> columns;
        // Blanks are skipped before the first test and again after each column. A trailing blank
        // would otherwise pass for the start of another column and fail at the missing ':'.
        for (SkipBlanks(); m_nPos < m_text.size() && m_text[m_nPos] != end; SkipBlanks()) {
            Column column;
            column.m_name = Word();
            Expect(':');
            Type(column);
            columns.push_back(std::move(column));
        }
        return columns;
    }

    // Fills in the kind and details of a column and leaves its name alone, so it serves both a
    // named column and the unnamed element of a list. After a scalar the position stands right
    // behind the word; after the other forms it stands behind their closing bracket.
    void Type(Column& column) {
        const std::string word = Word();
        // Built once, on the first call, and shared by all parsers. Words are compared whole, so
        // the order of the entries does not matter.
        static const std::vector<std::pair<std::string, ColumnKind>> kScalars{
            {"i8", ColumnKind::I8},     {"u8", ColumnKind::U8},      {"bool", ColumnKind::Bool},
            {"i16", ColumnKind::I16},   {"u16", ColumnKind::U16},    {"i32", ColumnKind::I32},
            {"f32", ColumnKind::F32},   {"str", ColumnKind::Str},    {"vec2", ColumnKind::Vec2},
            {"vec3", ColumnKind::Vec3}, {"ivec3", ColumnKind::IVec3}};
        for (const auto& [name, kind] : kScalars)
            if (word == name) {
                column.m_kind = kind;
                return;
            }
        if (word == "list" || word == "list16" || word == "list8" || word == "raw") {
            column.m_kind = word == "raw" ? ColumnKind::Raw : ColumnKind::List;
            // "list16" gives 2, "list8" gives 1 and plain "list" gives 4. "raw" ends up with 4 as
            // well, but the number has no meaning there because a raw list is written without a
            // count.
            column.m_nCountBytes = word == "list16" ? 2 : word == "list8" ? 1 : 4;
            Column element;
            // "list{X:i32 Z:i32}" is the short form of "list({X:i32 Z:i32})". Both give the same
            // tree: a List with one unnamed Record child, which in turn holds X and Z.
            if (Peek() == '{') {
                element.m_kind = ColumnKind::Record;
                Expect('{');
                element.m_children = Columns('}');
                Expect('}');
            } else {
                Expect('(');
                Type(element);
                Expect(')');
            }
            // A list has exactly one child, the element type, even when its elements are records.
            // Code that walks the tree finds the columns of such a record one level further down.
            column.m_children.push_back(std::move(element));
            return;
        }
        // Scalars and lists have returned by now. An empty word means that no letter, digit or
        // underscore follows the colon, as in "Side:{Name:str Width:f32}". If what follows is not
        // a brace either, Expect('{') throws.
        if (word.starts_with("fixed") || word == "opt" || word.empty()) {
            column.m_kind = word.empty()    ? ColumnKind::Record
                            : word == "opt" ? ColumnKind::Optional
                                            : ColumnKind::Fixed;
            // Skips the five letters of "fixed", so "fixed4" leaves "4" and gives 4. A bare
            // "fixed" leaves an empty string, for which std::stoi throws std::invalid_argument as
            // well.
            if (column.m_kind == ColumnKind::Fixed) column.m_nFixed = std::stoi(word.substr(5));
            Expect('{');
            // Unlike a list, these kinds hold their columns directly: "Materials:fixed4{ItemId:i32
            // ItemNum:u8}" becomes a Fixed column with m_nFixed 4 and the two children ItemId and
            // ItemNum, with no Record in between.
            column.m_children = Columns('}');
            Expect('}');
            return;
        }
        // The message quotes the whole notation, since the parser does not know which table or
        // section the text belongs to.
        throw std::invalid_argument("unknown column type '" + word + "' in: " + m_text);
    }

private:
    void SkipBlanks() {
        while (m_nPos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_nPos]))) ++m_nPos;
    }
    // Returns '\0' at the end of the text, which no Expect call asks for, so a text that breaks
    // off early fails there. Skipping blanks first makes "Name : str" read the same as "Name:str".
    char Peek() {
        SkipBlanks();
        return m_nPos < m_text.size() ? m_text[m_nPos] : '\0';
    }
    // An empty result is not an error here: Type takes it as the sign of an inline record. The
    // casts to unsigned char are needed because the character tests are undefined for negative
    // values, which a plain char can hold for bytes above 127.
    std::string Word() {
        SkipBlanks();
        const std::size_t start = m_nPos;
        while (m_nPos < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_nPos])) || m_text[m_nPos] == '_'))
            ++m_nPos;
        return m_text.substr(start, m_nPos - start);
    }
    void Expect(char c) {
        if (Peek() != c) throw std::invalid_argument(std::string("expected '") + c + "' in: " + m_text);
        // Peek has already moved past the blanks, so the position is on c itself and one step
        // consumes it.
        ++m_nPos;
    }

    // A reference, not a copy, so the string must outlive the parser. ParseColumns keeps to this
    // by using its parser only as a local.
    const std::string& m_text;
    std::size_t m_nPos = 0;
};

// Sections keep the order in which they are given. Their initializer leaves out the width of the
// row count, which therefore stays at its default of 4 bytes.
TableSchema Table(std::string name, std::vector<std::pair<std::string, std::string>> sections) {
    TableSchema table{std::move(name), {}};
    for (auto& [section, notation] : sections) table.m_sections.push_back({section, ParseColumns(notation)});
    return table;
}

/// A table of one section whose row count is 16 bits wide.
TableSchema Table16(std::string name, std::string section, const std::string& notation) {
    TableSchema table{std::move(name), {}};
    // The trailing 2 sets m_nCountBytes, which would otherwise be 4.
    table.m_sections.push_back({std::move(section), ParseColumns(notation), 2});
    return table;
}

// Used by the compound, awaken and config sections of the weapon table, so a change here alters
// all three. The literal in front of it is wrapped in std::string there because + cannot join two
// character pointers.
const char* const kMaterials = "list{ItemId:i32 ItemNum:i32}";

}  // namespace

// With '\0' as the end mark the top level runs to the end of the text. A stray '}' is not skipped:
// it reads as a column with an empty name, and Expect(':') throws. An empty notation gives an
// empty vector.
std::vector<Column> ParseColumns(const std::string& notation) {
    NotationParser parser(notation);
    auto columns = parser.Columns('\0');
    return columns;
}

// The list is a local static, so the first call parses all layouts and concurrent first calls wait
// for it. If a layout is malformed, the exception leaves that call and the next call starts the
// parsing again.
const std::vector<TableSchema>& AllTables() {
    // Neighbouring string literals are joined with nothing between them, so a literal that ends in
    // a type word needs a trailing blank. Without it "Hp:i32" followed by "Armor:i32" would give
    // the unknown type "i32Armor".
    static const std::vector<TableSchema> kTables{
        Table16("block", "blocks",
                "BlockId:u16 MeshMode:u8 BlockType:u8 ModelName:str BlockName:str RenderType:u8 IsBlockingLight:bool "
                "IsFullBlock:bool IsIgnoreAmmo:bool HasCollider:bool HasTrigger:bool CanBeBuild:bool CanClimb:bool "
                "BuildType:u8 Top:{Name:str Width:f32 CellX:f32 CellY:f32} Bottom:{Name:str Width:f32 CellX:f32 "
                "CellY:f32} Side:{Name:str Width:f32 CellX:f32 CellY:f32} Variants:list{SubId:u8 Face:u8 Rotation:u8}"),
        Table16("blockdropout", "rows",
                "BlockId:u16 MaterialType:u8 MaxHp:i32 Describe:str BlockDropId:i32 BlockDropNum:i32"),
        Table("item", {{"rows",
                        "ItemId:i32 ItemName:str TypeId:u8 SubTypeID:u16 Param1:i32 Param2:i32 Option:u8 "
                        "Description:str IconName:str UseLevel:u16 Quality:u8 CanAppend:bool AppendCount:u8 "
                        "CanDel:bool AtlasName:str Durable:i16 BindType:u8 OnlyType:u8 SubTypeName:str"}}),
        Table("compound", {{"rows",
                            "CompoundId:i32 ItemId:i32 ItemName:str ItemNum:u8 Categories:list(u8) "
                            "CompoundTypeId:i32 UnLockRoleLevel:i32 Materials:fixed4{ItemId:i32 ItemNum:u8}"}}),
        Table("map", {{"rows",
                       "MapId:i32 MapTypeId:u8 DefaultPos:ivec3 DefaultRotationY:i32 TMDFileName:str "
                       "StageFileName:str UpPointList:list{X:i32 Z:i32} RightPointList:list{X:i32 Z:i32} "
                       "DownPointList:list{X:i32 Z:i32} LeftPointList:list{X:i32 Z:i32} IsDynamicCreate:bool "
                       "SurfaceBGM:list(str) UndergroundBGM:list(str)"}}),
        Table("rolelv", {{"rows", "Level:i32 Experience:i32 RoleHp:i32"}}),
        Table("itembag", {{"rows", "ItemId:i32 Cap:u8"}}),
        Table(
            "equipment",
            {{"equipment",
              "ItemId:i32 ItemName:str Sex:u8 IsDesertWeapon:u8 EquipLevel:u8 ModelName:str DamageTypeId:u8 RangeId:u8 "
              "AmmoType:u8 HitPower:i32 TakeOutTime:u16 AttackInterval:u16 PrepareTime:u16 PrepareSpeed:i32 "
              "ReloadTime:f32 ReloadStart:f32 ReloadMiddle:f32 ReloadStop:f32 ReloadFinishTime:f32 Magazine:u8 "
              "ShootTriggers:list16(f32) ShootEffect:str RisingStarShootEffect:str LockTargetLength:u16 "
              "StableTargetLength:i32 OutLengthDRP:i32 RecoilForceXMax:i32 RecoilForceXMin:i32 RecoilForceYRange:i32 "
              "RecoilForceSmoothSpeed:i32 SelectChangeSpeed:i32 SelectRegainSpeed:i32 SelectDefaultRange:i32 "
              "SelectMinRange:i32 SelectMaxRange:i32 SelectBackSpeed:i32 SelectUpLimit:i32 TelescopicViewTimes:u8 "
              "IsSniperRifle:bool HasRightTarget:bool ShotNum:u8 GravitySpeedY:f32 PowerSpeed:f32 AttackPhy:i32 "
              "AttackMgc:i32 PuncturePhy:i32 PunctureMgc:i32 Crit:i32 CritAdd:i32 CritMgc:i32 CritMgcAdd:i32 "
              "Power:i32 Endurance:i32 Agility:i32 Brains:i32 Spirit:i32 MaxHp:i32 MaxVit:i32 Defense:i32 "
              "MagicDefense:i32 CritProtection:i32 CritDamageProtection:i32 CritMgcProtection:i32 "
              "CritMgcDamageProtection:i32 AttackPrama:i32 FightPowerPrama:i32 WeaponUnlockItem:i32 "
              "WeaponRisingStarId:i32 WeaponCultivateType:u8 RisingSkillId:i32 InistailBullet:i32 RisingBullet:i32 "
              "ModelRot:vec3"},
             {"attributeConversion",
              "AttrType:u8 AttckPhyPrama:f32 AttckMgcPrama:f32 HpPrama:f32 DefensePrama:f32 "
              "MgcDefensePrama:f32 CritPrama:f32"}}),
        Table("ammunition", {{"rows",
                              "AmmunitionID:i32 Model:str FlightEffect:str AmmoTrajectoryID:u8 BoomRange:u8 "
                              "HitEffect:str AmmunitionType:u8 StorageEffect:str ShotMaskType:u8"}}),
        Table("guide", {{"rows",
                         "ID:i32 BeginEvent:u16 BeginParam:i32 BeginConditions:list{Condition:u16 Param:str} "
                         "IsDepend:bool DependId:i32 EndEvent:u16 EndParam:i32 "
                         "EndConditions:list{Condition:u16 Param:str} Effect:{LogicType:u8 ViewName:str "
                         "LockMove:bool LockShortCut:bool LockMouseLook:bool MapId:i32 NavKey:str "
                         "NavTargetType:u8}"}}),
        Table("clouddata", {{"rows", "X:i32 Y:i32 Cells:raw(bool)"}}),
        Table("gmcmd", {{"rows", "Command:str"}}),
        Table("roleanimation", {{"rows", "Key:str HasAniReload:bool HasAniReady:bool HasAniStandBy:bool"}}),
        Table("monster_info",
              {{"rows",
                "ID:i32 Name:str MonsterTypeId:u8 MonsterAniId:i32 ModelName:str Lv:i32 Hp:i32 Armor:i32 "
                "MagicDef:i32 Des:str Gravity:f32 JumpSpeed:f32 ColliderType:u8 CanCrossWall:bool MoveType:u8 "
                "NormalAttackId:i32 SkillList:list(i32) AniStates:list(i32) StatueMusics:list(u8) "
                "AnimationNums:list(u8) MonsterSize:f32 IsBoss:bool BaseMoveSpeed:i32 FightMoveSpeed:i32 "
                "PerceptionRange:i32 AssistRange:i32 PatrolRange:i32 PursuitDistance:i32 IsPursuitToEnd:bool "
                "IdleTimes:list(f32) PatrolTimes:list(f32) IdlePatrolScale:list(i32) BoomDelyTime:i32 "
                "HasGoHome:bool HasPullRope:bool"}}),
        Table("buff", {{"rows",
                        "BuffID:i32 Level:u8 Name:str Des:str IsBuff:bool BuffType:u8 IsNeedShow:bool "
                        "IsLethal:bool CanBeBreakOff:bool Icon:str Atlas:str Duration:i32 ProduceTimeSpan:i32 "
                        "TransHPValue:i32 TransHPPercent:f32 TransADValue:i32 TransADPercent:f32 "
                        "TransAPValue:i32 TransAPPercent:f32 TransHitValue:i32 TransHitPercent:f32 "
                        "TransMoveSpeedValue:i32 TransMoveSpeedPercent:f32 NeutralizeBuffs:list(i32) "
                        "ProduceTemperature:i32 HighNeutralizeTemperature:i32 LowNeutralizeTemperature:i32 "
                        "Sound:str Effect:str Benefits:list{Type:u8 Value:f32}"}}),
        Table("food", {{"rows", "ItemID:i32 EatTime:i32"}}),
        Table("rolecreate", {{"rows", "SuitId:u8 ItemId:i32 EquipType:u8"}}),
        Table("randomname", {{"parts", "Fragments:list(str)"}}),
        Table("monsterskill", {{"rows",
                                "SkillID:i32 Name:str AttackDelay:i32 AttackSpace:i32 AttackEffect:str "
                                "AmmoID:i32 AttackDistance:i32 SkillType:u8 PhyAttackPower:i32 "
                                "MgcAttackPower:i32 PuncturePhy:i32 PunctureMgc:i32 Crit:i32 CritAdd:i32 "
                                "BoomEffect:str BoomRange:i32"}}),
        Table("storagebox", {{"rows", "ItemId:i32 ItemName:str BoxCap:u8 ModelName:str BoxIcon:str"}}),
        Table("adventure",
              {{"adventures",
                "AdventureId:i32 Name:str Tips:str CopyType:u8 MapId:i32 "
                "Awards:list8{ItemId:i32 Num:str} EnterLeastLevel:i32 CanDouble:bool EffectAwardItemId:i32"},
               {"entrances",
                "CopyTypeId:u8 CopyTypeName:str Param1:u8 CopyId:i32 Attack:i32 Pos:vec2 Icon:str "
                "Name:str BgIcon:str Atlas:str"}}),
        Table("ammospeed", {{"rows", "AmmoId:i32 Speed:f32"}}),
        Table("mission",
              {{"missions",
                "MissionId:i32 MapId:i32 FinishType:u8 MonsterType:u8 Desc:str FinishNum:i32 Time:f32 "
                "FinishNpcId:i32 MonsterFile:str TideId:i32"},
               {"tides", "TideId:i32 RefreshCount:u8 RefreshOffset:f32 WorldPos:vec3 MonsterCount:i32 LibraryId:i32"},
               {"libraries", "LibraryId:i32 MonsterIds:list(i32)"}}),
        Table("weapon", {{"compound", std::string("ItemId:i32 UnlockNum:i32 Materials:") + kMaterials},
                         {"mastery", "MasteryLv:i32 Proficiency:i32 Power:i32 Endurance:i32"},
                         {"awaken", std::string("CurWeaponId:i32 TgtWeaponId:i32 Materials:") + kMaterials +
                                        " AwakenMatName:str FinalSkillId:i32"},
                         {"risingStar",
                          "RisingStarId:i32 Levels:list{Lv:i32 Power:i32 Agility:i32 Endurance:i32 Brains:i32 "
                          "Spirit:i32 UpPowerNum:i32 UpMatailNum:i32 Successful:i32}"},
                         {"manual", "WeaponCulType:u8 Skills:list{UnlockNum:i32 SkillId:i32}"},
                         {"reform", "AttrId:i32 AttrLv:u8 AttrType:u8 AttrVal:i32 AttrQuality:u8"},
                         {"fetter",
                          "FetterId:i32 WeaponId:i32 FetterName:str SkillId:i32 Desc:str "
                          "Conditions:list{IsCommon:bool Boy:{ItemId:i32 MasteryLv:i32 RisingStarLv:i32} "
                          "Girl:opt{ItemId:i32 MasteryLv:i32 RisingStarLv:i32}}"},
                         {"config", std::string("ConfigType:u8 Materials:") + kMaterials + " Param2:i32"}}),
        Table("skill", {{"rows",
                         "SkillId:i32 ActiveIconName:str UnactiveIconName:str AtlasName:str SkillName:str "
                         "SkillDesc:str"}}),
        Table("roleattributes",
              {{"rows",
                "BaseMoveSpeed:i32 WalkForward:f32 WalkBack:f32 WalkCross:f32 CrouchForward:f32 CrouchBack:f32 "
                "CrouchCross:f32 RunForward:f32 RunBack:f32 RunCross:f32 FlyForward:f32 FlyBack:f32 "
                "FlyCross:f32 FlyRunForward:f32 FlyRunBack:f32 FlyUp:f32 FlyDown:f32 FlyRunCross:f32 "
                "Defense:f32 MagicDefense:f32 Power:f32 Brains:f32 DestroyPromote:f32"}}),
    };
    return kTables;
}

}  // namespace Korvane::Qev::Pack::Tables
