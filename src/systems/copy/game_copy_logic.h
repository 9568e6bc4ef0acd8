// The dungeon ("copy") logic: which dungeon is being played, the entry task that builds its scene, terrain,
// monsters and windows, and the pass reports to the game server. Dungeons are rows of the adventure table, named
// by their field id; within a copy type the stages count from 1. The state is class-wide; the logic manager owns
// the instance. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/logic/base_logic.h"
#include "engine/tasks/task.h"
#include "net/game_msg_base.h"

namespace Korvane::Qev::Data::Adventure {
struct CopyRelationInfo;
}

namespace Korvane::Qev::Logic::GameCopy {

/// The progress animation the dungeon entrance plays after a pass that raised the copy schedule. Positions are
/// 0-based within their copy type's list of entries.
struct CopyFinishEffectData {
    std::uint8_t OldTypeID = 0;
    std::uint8_t OldIdx = 0;  // the stage just passed
    std::uint8_t CurTypeID = 0;
    std::uint8_t CurIdx = 0;  // the stage that becomes the next target
    bool operator==(const CopyFinishEffectData&) const = default;
};

/// What a pass report says of the visit.
enum class CopyStatus : std::uint8_t { Entered = 0, Passed = 1, Failed = 2 };

class GameCopyLogic : public BaseLogic {
public:
    /// The training dungeon, whose entry also begins its guide.
    static constexpr std::int32_t kTrainingFieldId = 10801034;
    /// The training dungeon is played as the first stage of the first copy type.
    static constexpr std::uint8_t kTrainingCopyType = 1;
    static constexpr std::uint8_t kTrainingStage = 1;
    /// Dungeon terrain: sub-chunks of 4 blocks, nine chunks of view.
    static constexpr std::uint16_t kCopySubChunkHeight = 4;
    static constexpr int kCopyViewDistance = 9;

    using BaseLogic::BaseLogic;
    static std::unique_ptr<GameCopyLogic> CreatLogic(Network::NetMsgObserver& netObserver);

    /// A stage picked in the entrance: the scene-bound state goes first, then type and stage are kept and the
    /// dungeon entered. Null does nothing.
    static void EnterGameCopyMsg(const Data::Adventure::CopyRelationInfo* info);
    /// Enters the dungeon of `fieldId`; drops no state itself.
    static void EnterGameCopyMsg(std::int32_t fieldId);
    /// The training dungeon, played as type 1, stage 1.
    static void EnterTraningCopyMsg(std::int32_t fieldId);
    /// The entry task: switching screen, stage scene, terrain, air walls, monsters, the player, minimap, HUD; then
    /// the first mission and the status-0 report.
    static Engine::Task<> EnterGameCopySync();
    /// Back to "outside a dungeon"; the progress animation stays for the entrance window.
    static void DestroyAllData();

    /// Marks a stage passed (the chat's test command): status 1, elapsed 0.
    static void SendMsgChangeCopy(std::uint8_t nCopyTypeId, std::uint8_t nParam);
    /// Reports the current dungeon with the current status and the seconds since it was ready.
    static void SendMsgChangeCopy();
    /// The current field has an adventure row with awards.
    static bool CheckHasAward();

    static std::int32_t FieldId() { return s_FieldId; }
    /// The dungeon being played, without entering it (tests of the windows that read it).
    static void SetFieldId(std::int32_t value) { s_FieldId = value; }
    static std::uint8_t CopyTypeId() { return s_nCopyTypeId; }
    static void SetCopyTypeId(std::uint8_t value) { s_nCopyTypeId = value; }
    static std::uint8_t Param() { return s_nParam; }
    static void SetParam(std::uint8_t value) { s_nParam = value; }
    /// Server time in seconds at which the dungeon was ready.
    static std::int64_t StartTime() { return s_nStartTime; }
    static void SetStartTime(std::int64_t value) { s_nStartTime = value; }
    static std::uint8_t Status() { return s_nStatus; }
    static void SetStatus(std::uint8_t value) { s_nStatus = value; }
    static const std::optional<CopyFinishEffectData>& EffectData() { return s_EffectData; }
    static void SetEffectData(std::optional<CopyFinishEffectData> value) { s_EffectData = value; }

    /// Where pass reports go: the network by default (tests listen here).
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }

private:
    static void Send(Network::MessagePtr msg);

    inline static Sender s_Sender;
    inline static std::int32_t s_FieldId = 0;
    inline static std::uint8_t s_nCopyTypeId = 0;
    inline static std::uint8_t s_nParam = 0;
    inline static std::int64_t s_nStartTime = 0;
    inline static std::uint8_t s_nStatus = 0;
    inline static std::optional<CopyFinishEffectData> s_EffectData;
};

}  // namespace Korvane::Qev::Logic::GameCopy
