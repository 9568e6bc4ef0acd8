// Dungeon progress, dungeon keys, mission award boxes, experience and levels, and treasure boxes.
#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/game_value.h"
#include "rules/bag_rules.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;
using AwardBox::ItemMsgPack;

namespace {

enum class PassStatus : std::uint8_t { Entered = 0, Passed = 1, Failed = 2 };

constexpr std::int32_t SCHEDULE_BASE = 100;  // schedule = copy type x 100 + stage
/// Keys a box of a regular dungeon costs; the training box is free.
constexpr std::int32_t AWARD_BOX_KEYS = 1;
/// One key comes back every twelve minutes, up to DUNGEON_KEY_LIMIT.
constexpr std::int64_t KEY_SECONDS = 12 * 60;
/// Seconds between two boxes opened through an advert.
constexpr std::int64_t AD_OPEN_COOLDOWN = 600;
constexpr std::int32_t ERROR_NOT_ENOUGH_KEYS = 2112;  // "You do not have enough keys."
constexpr std::int32_t ERROR_NO_BOX = 2113;           // "There is no reward box to open."
constexpr std::int32_t ERROR_AD_COOLDOWN = 2114;      // "Wait a while before the next free box."
/// What every treasure box holds: two loaves of bread.
constexpr std::int32_t TREASURE_BOX_ITEM = 301;
constexpr std::int32_t TREASURE_BOX_COUNT = 2;

std::int32_t StageCount(const Data::Adventure::AdventureDataMgr& adventures, std::uint8_t type) {
    return static_cast<std::int32_t>(adventures.GetCopyRelationInfoList(type).size());
}

/// The schedule a pass of (type, stage) may reach: the stage after the highest passed, or any already passed.
bool IsReachable(const Data::Adventure::AdventureDataMgr& adventures, std::int32_t schedule, std::uint8_t type,
                 std::uint8_t stage) {
    const std::int32_t candidate = type * SCHEDULE_BASE + stage;
    if (stage == 0) return false;
    if (schedule == 0) return type == 1 && stage == 1;  // the training dungeon counts as the first stage
    if (candidate <= schedule) return stage <= StageCount(adventures, type);
    const std::int32_t passedType = schedule / SCHEDULE_BASE;
    const std::int32_t passedStage = schedule % SCHEDULE_BASE;
    if (type == passedType) return stage == passedStage + 1 && stage <= StageCount(adventures, type);
    return type == passedType + 1 && stage == 1 && passedStage >= StageCount(adventures, passedType) &&
           StageCount(adventures, type) > 0;
}

/// Brings the keys up to date; returns whether they changed. A clock starts when keys are below the limit.
bool RegenerateKeys(Player::PlayerMsgInfo& info, std::int64_t now) {
    const auto before = std::pair(info.m_nKeyCount, info.m_nNextTimeSpan);
    if (info.m_nKeyCount >= DUNGEON_KEY_LIMIT) {
        info.m_nNextTimeSpan = 0;
    } else if (info.m_nNextTimeSpan == 0) {
        info.m_nNextTimeSpan = now + KEY_SECONDS;
    } else {
        while (info.m_nKeyCount < DUNGEON_KEY_LIMIT && now >= info.m_nNextTimeSpan) {
            ++info.m_nKeyCount;
            info.m_nNextTimeSpan += KEY_SECONDS;
        }
        if (info.m_nKeyCount >= DUNGEON_KEY_LIMIT) info.m_nNextTimeSpan = 0;
    }
    return before != std::pair(info.m_nKeyCount, info.m_nNextTimeSpan);
}

void SendKeys(Session& s, const Player::PlayerMsgInfo& info) {
    GameCopy::GameMsg_S2C_GameCopy_RefreshKey keys;
    keys.m_nKeyCount = info.m_nKeyCount;
    keys.m_nNextTimeStamp = info.m_nNextTimeSpan;
    s.Send(keys);
}

/// An award count as written in the table: "n", or "a~b" rolled evenly; anything else is 0.
std::int32_t RollCount(std::string_view text, std::mt19937_64& random) {
    auto parse = [](std::string_view part) {
        std::int32_t value = 0;
        const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc{} && at == part.data() + part.size() ? value : 0;
    };
    const auto tilde = text.find('~');
    if (tilde == std::string_view::npos) return std::max(parse(text), 0);
    const std::int32_t low = parse(text.substr(0, tilde));
    const std::int32_t high = parse(text.substr(tilde + 1));
    if (low < 0 || high < low) return 0;
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
}

/// Experience onto the role, walking the level table; the top level keeps what is left over.
void AddExperience(const Data::RoleLv::RoleLvDataMgr& levels, Player::PlayerMsgInfo& info, std::int32_t amount) {
    std::int32_t exp = info.m_RoleScore + amount;
    while (const Data::RoleLv::RoleLevelInfo* next = levels.GetRoleLevelInfo(info.m_RoleLevel + 1)) {
        if (exp < next->Experience) break;
        exp -= next->Experience;
        ++info.m_RoleLevel;
    }
    info.m_RoleScore = exp;
}

void SendLevel(Session& s, const Player::PlayerMsgInfo& info) {
    Homeland::GameMsg_S2C_Homeland_Info_Change level;
    level.m_RoleId = info.m_RoleId;
    level.m_HomelandLevel = static_cast<std::uint8_t>(std::clamp(info.m_RoleLevel, 0, 255));
    level.m_HomelandScore = info.m_RoleScore;
    s.Send(level);
}

/// Puts one award pack into the role's bags whole, or not at all: on success what changed is appended to `changed`.
bool PlaceWhole(ServerCore& core, Role& role, std::int32_t itemId, std::int32_t count,
                std::vector<Item::ItemMsgInfo>& changed) {
    const std::vector<Item::ItemMsgInfo> before = role.m_items;
    const std::size_t mark = changed.size();
    if (PlaceIntoBags(core, role, itemId, count, changed) == 0) return true;
    role.m_items = before;
    changed.resize(mark);
    return false;
}

/// One record per stack, in the state it ends in: a stack topped up by two packs is listed once.
std::vector<Item::ItemMsgInfo> LastOfEachStack(const std::vector<Item::ItemMsgInfo>& changed) {
    std::vector<Item::ItemMsgInfo> out;
    for (const Item::ItemMsgInfo& stack : changed) {
        const auto same = [&](const Item::ItemMsgInfo& o) { return o.m_ItemUId == stack.m_ItemUId; };
        if (auto it = std::find_if(out.begin(), out.end(), same); it != out.end())
            *it = stack;
        else
            out.push_back(stack);
    }
    return out;
}

void OnPass(ServerCore& core, Session& s, Role& role, const GameCopy::GameMsg_C2S_Adventure_Pass& msg) {
    Player::PlayerMsgInfo& info = role.m_info;
    const auto& adventures = core.Tables().m_adventure;
    switch (static_cast<PassStatus>(msg.m_nStatus)) {
        case PassStatus::Entered:
            role.m_entered = std::pair(msg.m_nCopyTypeId, msg.m_nParam);
            if (RegenerateKeys(info, ServerCore::NowSeconds())) {
                SendKeys(s, info);
                core.Save();
            }
            return;
        case PassStatus::Failed:
            role.m_entered.reset();
            return;
        case PassStatus::Passed:
            break;
        default:
            return;
    }
    // Only the stage entered last, and one the progress allows, can be passed; an administrator's test command
    // marks any stage of the table passed.
    const bool entered = role.m_entered == std::pair(msg.m_nCopyTypeId, msg.m_nParam);
    role.m_entered.reset();
    if (info.m_IsAdmin != 0) {
        if (msg.m_nParam == 0 || msg.m_nParam > StageCount(adventures, msg.m_nCopyTypeId)) return;
    } else if (!entered || !IsReachable(adventures, info.m_nCurCopySchedule, msg.m_nCopyTypeId, msg.m_nParam)) {
        return;
    }

    std::int32_t fieldId = 0;
    if (info.m_nCurCopySchedule == 0) {
        fieldId = adventures.GetTraningAdventureId();
    } else {
        for (const auto& entry : adventures.GetCopyRelationInfoList(msg.m_nCopyTypeId))
            if (entry.Param1 == msg.m_nParam) fieldId = entry.CopyId;
    }
    info.m_nCurCopySchedule = std::max(info.m_nCurCopySchedule, msg.m_nCopyTypeId * SCHEDULE_BASE + msg.m_nParam);

    role.m_award.reset();
    std::int32_t needKeys = 0;
    if (const Data::Adventure::AdventureInfo* row = adventures.GetAdventureInfo(fieldId);
        row && !row->ListAward.empty()) {
        needKeys = row->CopyType == Common::GameCopyType::TrainingMap ? 0 : AWARD_BOX_KEYS;
        role.m_award = AwardBoxState{fieldId, needKeys, row->CanDouble, false, {}};
    }
    core.Save();
    GameCopy::GameMsg_S2C_GameCopy_RefreshRelation reply;
    reply.m_nCopyTypeId = msg.m_nCopyTypeId;
    reply.m_nParam = msg.m_nParam;
    reply.m_nNeedKey = static_cast<std::uint8_t>(needKeys);
    s.Send(reply);
}

void OnOpenBox(ServerCore& core, Session& s, Role& role, const TreasureBox::GameMsg_C2S_TreasureBox_Open& msg) {
    TreasureBox::GameMsg_S2C_TreasureBox_OpenResult reply;
    reply.m_nBoxID = msg.m_nBoxID;
    AwardBoxState* box = role.m_award && role.m_award->m_nFieldId == msg.m_nBoxID ? &*role.m_award : nullptr;
    if (!box) {
        reply.m_nErrorCode = ERROR_NO_BOX;
        s.Send(reply);
        return;
    }
    if (!box->m_bOpened) {
        Player::PlayerMsgInfo& info = role.m_info;
        const std::int64_t now = ServerCore::NowSeconds();
        RegenerateKeys(info, now);
        if (msg.m_bAd) {
            if (role.m_nLastAdOpen != 0 && now - role.m_nLastAdOpen <= AD_OPEN_COOLDOWN) {
                reply.m_nErrorCode = ERROR_AD_COOLDOWN;
                s.Send(reply);
                return;
            }
            role.m_nLastAdOpen = now;
        } else if (box->m_nNeedKeys > 0) {
            if (info.m_nKeyCount < box->m_nNeedKeys) {
                reply.m_nErrorCode = ERROR_NOT_ENOUGH_KEYS;
                s.Send(reply);
                return;
            }
            info.m_nKeyCount -= box->m_nNeedKeys;
            RegenerateKeys(info, now);
            GameCopy::GameMsg_S2C_GameCopy_ChangeKey keys;
            keys.m_nKeyCount = info.m_nKeyCount;
            keys.m_nNextTimeStamp = info.m_nNextTimeSpan;
            s.Send(keys);
        }
        if (const auto* row = core.Tables().m_adventure.GetAdventureInfo(box->m_nFieldId))
            for (const auto& award : row->ListAward)
                if (const std::int32_t count = RollCount(award.StrNum, core.Random()); count > 0)
                    box->m_items.push_back({award.ItemId, count});
        box->m_bOpened = true;
        core.Save();
    }
    reply.m_listItemInfos = box->m_items;
    s.Send(reply);
}

void OnTakeBox(ServerCore& core, Session& s, Role& role, const AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item& msg) {
    AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp reply;
    AwardBoxState* box = role.m_award && role.m_award->m_nFieldId == msg.m_nBoxID ? &*role.m_award : nullptr;
    if (!box || !box->m_bOpened) {
        reply.m_ErrorCode = ERROR_NO_BOX;
        s.Send(reply);
        return;
    }
    // The box's own items are given, never what the request lists; a double take needs a row that allows it.
    const std::int32_t multiple = msg.m_Ad && box->m_bCanDouble ? 2 : 1;
    std::vector<ItemMsgPack> left;
    std::vector<Item::ItemMsgInfo> changed;
    std::int32_t experience = 0;
    for (const ItemMsgPack& pack : box->m_items) {
        if (pack.m_nItemID == Common::GameValue::ITEM_EXP_ID) {
            experience += pack.m_nNum * multiple;
            continue;
        }
        // Placed as the bag really takes it (the item's own bag, stack limit and carried capacity); a pack that
        // does not fit whole stays in the box for the next take.
        if (!PlaceWhole(core, role, pack.m_nItemID, pack.m_nNum * multiple, changed)) left.push_back(pack);
    }
    // The reply goes first: the client counts the prompts of what it got before the bag and the level change.
    if (!left.empty()) reply.m_listItemInfos = left;
    s.Send(reply);
    if (left.empty())
        role.m_award.reset();
    else
        box->m_items = left;
    if (experience > 0) {
        AddExperience(core.Tables().m_roleLv, role.m_info, experience);
        SendLevel(s, role.m_info);
    }
    if (!changed.empty()) ServerCore::SendChange(s, role, LastOfEachStack(changed));
    core.Save();
}

}  // namespace

void RegisterDungeonRules(ServerCore& core) {
    core.OnRole<GameCopy::GameMsg_C2S_Adventure_Pass>(
        [&core](Session& s, Role& role, auto& msg) { OnPass(core, s, role, msg); });
    core.OnRole<TreasureBox::GameMsg_C2S_TreasureBox_Open>(
        [&core](Session& s, Role& role, auto& msg) { OnOpenBox(core, s, role, msg); });
    core.OnRole<AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>(
        [&core](Session& s, Role& role, auto& msg) { OnTakeBox(core, s, role, msg); });
    core.OnRole<AwardBox::GameMsg_C2S_Player_Open_Award_Box>([](Session& s, Role&, auto& msg) {
        AwardBox::GameMsg_S2C_Player_Open_Award_Box_Msg reply;
        reply.m_uId = msg.m_uId;
        reply.m_ItemList = {{TREASURE_BOX_ITEM, TREASURE_BOX_COUNT}};
        s.Send(reply);
    });
}

}  // namespace Korvane::Qev::Server
