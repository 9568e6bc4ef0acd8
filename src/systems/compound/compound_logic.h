// Crafting at a work bench: which bench the crafting window lists, whether the role may use a recipe, opening
// crafting, the start request and its refusal. The server does the crafting; a success comes back only as item
// changes, applied by the bag model. State is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/logic/base_logic.h"

namespace Korvane::Qev::Data::Compound {
struct CompoundInfo;
}

namespace Korvane::Qev::Network {
class GameMsgBase;
}

namespace Korvane::Qev::Logic::Compound {

class CompoundLogic : public BaseLogic {
public:
    /// Multiplier of the bench id in a crafting-field uid.
    static constexpr std::int32_t UID_BENCH_FACTOR = 1000;

    static std::unique_ptr<CompoundLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit CompoundLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Binds the start refusal (852).
    void RegistNetMessage() override;

    /// The bench whose recipes the crafting window lists; 0 = none.
    static std::int32_t WorkBenchId() { return s_WorkBenchId; }
    static void SetWorkBenchId(std::int32_t id) { s_WorkBenchId = id; }
    /// Opens crafting at a bench: through the bag window, or straight when the bag window already shows. Refused
    /// with a tip during a mini game.
    static void RequestOpendWorkBench(std::int32_t workBenchId);
    /// True when the role may craft the recipe (its level reaches the unlock level); no recipe or no main player
    /// counts as unlocked.
    static bool CheckCompoundLockState(const Data::Compound::CompoundInfo* info);
    /// Asks the server to craft `count` times; no reply is awaited.
    static void SendStartCompoundMsg(std::int32_t compoundId, std::int32_t count);
    static void ClearCurSelectWorkBench() { s_WorkBenchId = 0; }
    /// At a new login.
    static void DestroyAllData() { ClearCurSelectWorkBench(); }
    /// At every scene change.
    static void DestroyData() { s_listHasUnlockItem.clear(); }

    /// bench x 1000 + field, in 32-bit arithmetic, widened.
    static std::int64_t GetCompoundUID(std::int32_t workBenchId, std::uint8_t fieldId);
    static std::int32_t GetWorkBenchIdByUId(std::int64_t uid);

    /// Item ids of unlocked virtual items; nothing in the game fills it.
    static const std::vector<std::int32_t>& HasUnlockVirturalItemList() { return s_listHasUnlockItem; }
    static void SetHasUnlockVirturalItemList(std::vector<std::int32_t> list) { s_listHasUnlockItem = std::move(list); }

private:
    void OnMsgCompoundStartFail(Network::GameMsgBase& msg);

    inline static std::int32_t s_WorkBenchId = 0;
    inline static std::vector<std::int32_t> s_listHasUnlockItem;
};

}  // namespace Korvane::Qev::Logic::Compound
