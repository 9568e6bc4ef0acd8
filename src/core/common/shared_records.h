// Plain records shared by table readers and game logic (guide conditions, buff benefits), the constant holders of
// the local chat commands and of the cultivated-land states, and the declared holders of features that nothing
// uses yet, kept so the vocabulary stays whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/common/vectors.h"
#include "engine/math/math.h"

namespace Korvane::Qev::Common {

class FileStreamEx;

/// One condition under which a guide step may begin, with its parameter text.
struct BeginConditionMap {
    GuideBeginCondition BeginCondition = GuideBeginCondition::None;
    std::string BeginConditionParam;

    BeginConditionMap() = default;
    BeginConditionMap(GuideBeginCondition condition, std::string param)
        : BeginCondition(condition), BeginConditionParam(std::move(param)) {}
};

/// One condition that ends a guide step; kept with the step.
class EndConditionMap {
public:
    GuideEndCondition EndCondition() const { return m_EndCondition; }
    void SetEndCondition(GuideEndCondition condition) { m_EndCondition = condition; }
    const std::string& EndConditonParam() const { return m_EndConditonParam; }
    void SetEndConditonParam(std::string param) { m_EndConditonParam = std::move(param); }

private:
    GuideEndCondition m_EndCondition = GuideEndCondition::None;
    std::string m_EndConditonParam;
};

/// One benefit of a buff; a player's buffs add their values up per benefit type.
struct BuffBenefit {
    BuffBenefitType m_eBuffType = BuffBenefitType::None;
    float m_nBuffValue = 0;
};

/// The local chat commands.
struct CmdValue {
    static constexpr std::string_view SAVE_COUNT_BLOCK = "/saveblock";
    static constexpr std::string_view SHOW_PLAYER_POSTION = "/position";
    static constexpr std::string_view NPC_ADD = "/npc add";
    static constexpr std::string_view NPC_SAVE = "/npc save";
    static constexpr std::string_view NPC_DELECT = "/npc del";
    static constexpr std::string_view SHOW_MAP_MINERAL = "/mineral show";
    static constexpr std::string_view SHOW_HIDE_AIR_WALL = "/airwall";
    static constexpr std::string_view CMD_MONSTER = "/mobs";
    static constexpr std::string_view CMD_BUILDING = "/bd ";  // the blank is part of the command
    static constexpr std::string_view CMD_BOX = "/box";
};

/// The names of the five looks a cultivated block switches between.
struct CultivatedLandStateDef {
    static constexpr std::string_view CULTIVATED_BLOCK_STATE_SUNCRACK = "CULTIVATED_BLOCK_STATE_SUNCRACK";
    static constexpr std::string_view CULTIVATED_BLOCK_STATE_DRY = "CULTIVATED_BLOCK_STATE_DRY";
    static constexpr std::string_view CULTIVATED_BLOCK_STATE_TINYWET = "CULTIVATED_BLOCK_STATE_TINYWET";
    static constexpr std::string_view CULTIVATED_BLOCK_STATE_MOIST = "CULTIVATED_BLOCK_STATE_MOIST";
    static constexpr std::string_view CULTIVATED_BLOCK_STATE_WET = "CULTIVATED_BLOCK_STATE_WET";
};

// Declared holders that no feature uses yet.

struct AwardItem {
    std::int32_t m_ItemId = 0;
    std::uint16_t m_nCount = 0;
    PlayerSex m_RoleSex = PlayerSex::All;

    /// Reads the record (despite the name): item id int, count ushort, sex byte.
    void Save(FileStreamEx& stream);
};

struct StarvaultGift {
    std::int32_t m_ItemId = 0;
    std::int32_t m_Count = 0;

    StarvaultGift() = default;
    StarvaultGift(std::int32_t itemId, std::int32_t count) : m_ItemId(itemId), m_Count(count) {}
};

/// The membership gift of a level.
struct StarvaultGiftInfo {
    std::uint16_t m_GiftId = 0;
    std::int32_t m_Lv = 0;
    std::uint16_t m_NeedPersonLv = 0;
    std::vector<StarvaultGift> m_listGifts;
    bool m_HaveGet = false;
    bool m_CanGet = false;
};

class BuildingLvScoreAndBlockNum {
public:
    std::int32_t Score() const { return m_Socre; }
    void SetScore(std::int32_t score) { m_Socre = score; }
    std::int32_t BlockNum() const { return m_BlockNum; }
    void SetBlockNum(std::int32_t count) { m_BlockNum = count; }

private:
    std::int32_t m_Socre = 0;
    std::int32_t m_BlockNum = 0;
};

struct ExpressionScaleFade {
    float m_nBeginScale = 0;
    float m_nEndScale = 0;
    float m_nTime = 0;
};

struct FriendChatInfo {
    std::int64_t ChatFromId = 0;
    std::string ConText;
    std::int64_t ChatTime = 0;
};

struct MapData {
    std::uint8_t m_LandId = 0;
    std::int8_t m_CityId = 0;
};

struct MapFunBlockParam {
    std::uint16_t BlockId = 0;
    std::uint8_t BlockSubId = 0;
    Engine::Vec3 Pos{0, 0, 0};
    float RotationY = 0;

    MapFunBlockParam(std::uint16_t blockId, std::uint8_t blockSubId, Engine::Vec3 pos, float rotationY)
        : BlockId(blockId), BlockSubId(blockSubId), Pos(pos), RotationY(rotationY) {}
};

/// A non-player character placed in a building.
class NpcData {
public:
    std::int32_t NpcId() const { return m_NpcId; }
    void SetNpcId(std::int32_t v) { m_NpcId = v; }
    std::int32_t DialogueId() const { return m_DialogueId; }
    void SetDialogueId(std::int32_t v) { m_DialogueId = v; }
    float YRotate() const { return m_YRotate; }
    void SetYRotate(float v) { m_YRotate = v; }
    const Engine::Vec3& Pos() const { return m_Pos; }
    void SetPos(const Engine::Vec3& v) { m_Pos = v; }
    const bVector3& CoordPos() const { return m_Coord; }
    void SetCoordPos(const bVector3& v) { m_Coord = v; }
    ChunkRotaion CRotate() const { return m_CRotate; }
    void SetCRotate(ChunkRotaion v) { m_CRotate = v; }
    std::uint8_t HaveTips() const { return m_HaveTips; }
    void SetHaveTips(std::uint8_t v) { m_HaveTips = v; }
    std::int32_t BuildId() const { return m_BuildId; }
    void SetBuildId(std::int32_t v) { m_BuildId = v; }
    std::uint8_t BuildLv() const { return m_BuildLv; }
    void SetBuildLv(std::uint8_t v) { m_BuildLv = v; }
    std::uint8_t CurFriendlyLv() const { return m_CurFriendlyLv; }
    void SetCurFriendlyLv(std::uint8_t v) { m_CurFriendlyLv = v; }
    std::int32_t CurFriendlyPoint() const { return m_CurFriendlyPoint; }
    void SetCurFriendlyPoint(std::int32_t v) { m_CurFriendlyPoint = v; }
    bool HasFriendlyAward() const { return m_HasFriendlyAward; }
    void SetHasFriendlyAward(bool v) { m_HasFriendlyAward = v; }

private:
    std::int32_t m_NpcId = 0;
    std::int32_t m_DialogueId = 0;
    float m_YRotate = 0;
    Engine::Vec3 m_Pos{0, 0, 0};
    bVector3 m_Coord{0, 0, 0};
    ChunkRotaion m_CRotate = ChunkRotaion::Angle_0;
    std::uint8_t m_HaveTips = 0;
    std::int32_t m_BuildId = 0;
    std::uint8_t m_BuildLv = 0;
    std::uint8_t m_CurFriendlyLv = 0;
    std::int32_t m_CurFriendlyPoint = 0;
    bool m_HasFriendlyAward = false;
};

struct QuestInfo {
    std::int32_t m_nQuestId = 0;
    bool m_IsFinish = false;
    QuestType m_QuestType = QuestType::None;
    std::int32_t m_nCurPlan = 0;
    std::int32_t m_nMaxPlan = 0;

    /// A status above 1, taken as unsigned, marks the quest finished.
    void SetQuestStatu(std::int32_t status) {
        if (static_cast<std::uint32_t>(status) > 1) m_IsFinish = true;
    }
};

struct ShortBuffAniInfo {
    std::int32_t m_nBuffID = 0;
    Engine::Vec2 m_ScreenPos{0, 0};
};

struct GuideNavArrowInfo {
    GuideNavTargetType m_GuideTargetType = GuideNavTargetType::None;
    std::string m_strKey;
    Engine::Vec3 m_v3WorldPos{0, 0, 0};

    GuideNavArrowInfo(GuideNavTargetType type, std::string key, const Engine::Vec3& worldPos)
        : m_GuideTargetType(type), m_strKey(std::move(key)), m_v3WorldPos(worldPos) {}
    bool Equals(GuideNavTargetType type, std::string_view key) const {
        return m_GuideTargetType == type && m_strKey == key;
    }
};

}  // namespace Korvane::Qev::Common
