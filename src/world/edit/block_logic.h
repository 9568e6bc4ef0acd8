// The player's terrain edits on their way from the fire operation to the game server. Placing and digging are
// predicted: the edit is written into the local terrain at once through the chunk registry, and only the item
// side is settled with the server (a placed block costs one item of the held stack, a broken block yields its
// drop). Blocks lose hit points by the held tool's hit power and break at zero. Also plays the block effects and
// keeps a table of function-block positions. One of the logic singletons; its state is class-wide.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "net/game_msg_base.h"
#include "world/common/block_base.h"
#include "world/common/block_info.h"

namespace Korvane::Qev::Logic::Terrain {
class ChunkBase;
}

namespace Korvane::Qev::Logic::Block {

using Common::ChunkHit;
using Engine::Vec3;

/// One placed block handed to the terrain edits.
struct BlockAddInfo {
    std::uint16_t m_ChunkId = 0;
    std::uint16_t m_BlockIndex = 0;
    std::uint16_t m_BlockId = 0;
    std::uint8_t m_BlockSubIds = 0;
    bool operator==(const BlockAddInfo&) const = default;
};

/// One broken block handed to the terrain edits.
struct BlockRemoveInfo {
    std::uint16_t m_ChunkId = 0;
    std::uint16_t m_BlockIndex = 0;
    bool operator==(const BlockRemoveInfo&) const = default;
};

/// What editing asks of the chunk registry; the registry installs itself with BlockLogic::SetTerrain.
class BlockEditTerrain {
public:
    virtual ~BlockEditTerrain() = default;
    /// The loaded chunk holding the point, or null.
    virtual Terrain::ChunkBase* FindChunk(const Vec3& position) = 0;
    /// Writes the block into a loaded chunk and rebuilds its meshes (or keeps it for a chunk not loaded yet).
    virtual void BlockPlace(const BlockAddInfo& info) = 0;
    /// Removes the block at once and rebuilds its meshes.
    virtual void BlockBroken(const BlockRemoveInfo& info) = 0;
};

/// The held stack: where it lies in the bag and the item id of its static row (none without one).
struct HeldStack {
    Common::ItemBagType m_BagId = Common::ItemBagType::None;
    Common::BagTabType m_TabId = Common::BagTabType::BAG_DEFAULT;
    std::int32_t m_GridId = 0;
    std::optional<std::int32_t> m_ItemId;
};

/// The acting player as editing sees it; the main player's item and body answer these.
struct BlockEditActor {
    const Common::BlockBase* m_UsingBlock = nullptr;  // the block definition of the held stack
    std::optional<HeldStack> m_Stack;                 // none when nothing is held
    std::function<bool(const Engine::IVec3&)> m_CouldPutBlockDown;
};

class BlockLogic : public BaseLogic {
public:
    static constexpr std::string_view s_BlockDamageEffName = "ef_block_damage";
    static constexpr std::string_view s_BlockBoomEffName = "ef_block_boom";
    /// The item whose equipment row digs when nothing is held: the empty hand.
    static constexpr std::int32_t kEmptyHandItemId = 106980001;
    static constexpr std::uint8_t kFullPower = 100;
    /// How far along the face normal a hit point moves to fall inside the hit or the free cell.
    static constexpr float kFaceNudge = 0.01f;

    using BaseLogic::BaseLogic;
    static std::unique_ptr<BlockLogic> CreateLogic(Network::NetMsgObserver& observer);
    static void DestroyAllData();

    /// Loads the dig effect, then the explosion effect, each to its end.
    static Engine::Task<> LoadTerrianEffect();
    static void UnLoadEffectRes();

    /// Places the main player's held block against a face of `chunk`.
    static void PutDownBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk);
    static void PutDownBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk,
                             const BlockEditActor& actor);
    /// Checks and commits one placement.
    static void SendBlockAddMsg(const ChunkHit& hit);
    static void SendBlockAddMsg(const ChunkHit& hit, const BlockEditActor& actor);
    /// Digs the block behind a face with `pct` percent of the held tool's hit power.
    static void RemoveBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk) {
        RemoveBlock(position, normal, chunk, kFullPower);
    }
    static void RemoveBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk, std::uint8_t pct);
    static void RemoveBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk, std::uint8_t pct,
                            const BlockEditActor& actor);
    /// Applies one dig to the block of the hit.
    static void SendBlockRemoveMsg(const ChunkHit& hit, std::uint8_t pct);
    static void SendBlockRemoveMsg(const ChunkHit& hit, std::uint8_t pct, const BlockEditActor& actor);

    /// Plays the effect twice at the position (the block id is not used).
    static void ShowBlockEff(const Vec3& position, std::string_view effectName, std::uint16_t blockId);
    static void ShowBlockEff(const Vec3& position, std::string_view effectName, std::uint16_t blockId,
                             std::int32_t index);

    static void AddFunBlockPos(std::uint16_t blockId, const Vec3& position) { m_dicFunBlocks[blockId] = position; }
    static Vec3 GetFunBlockPos(std::uint16_t blockId);

    /// Shows the fading tip of a tips key.
    static void ShowFadeTip(std::string_view key);

    static std::uint8_t BlockDamagePct() { return m_BlockDamagePct; }
    static void SetBlockDamagePct(std::uint8_t pct) { m_BlockDamagePct = pct; }

    /// The chunk registry the edits go to; null while there is none.
    static void SetTerrain(BlockEditTerrain* terrain) { s_Terrain = terrain; }
    /// Where item requests go: the network by default (tests listen here).
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }

private:
    static void Send(Network::MessagePtr msg);

    inline static std::map<std::uint16_t, Vec3> m_dicFunBlocks;
    inline static std::uint8_t m_BlockDamagePct = 0;
    inline static BlockEditTerrain* s_Terrain = nullptr;
    inline static Sender s_Sender;
};

}  // namespace Korvane::Qev::Logic::Block
