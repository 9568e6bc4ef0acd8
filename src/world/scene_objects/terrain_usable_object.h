// The terrain's usable object: the chunk adds one to each of its collider mesh objects and model-block objects.
// Firing at it is where placing and digging start; its position and scale place the selection outline on the
// block under the cross-hair. It goes with the object that carries it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/common/shared_enums.h"
#include "engine/render/mesh.h"
#include "world/common/block_enums.h"
#include "world/edit/block_logic.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_data_mgr.h"

namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}

namespace Korvane::Qev::Logic::Terrain {

class ChunkBase;

/// What a fire at the terrain needs to know of the main player: where it is, its rights, and what it holds.
struct TerrainFireContext {
    Common::PlayerLocation m_Location = Common::PlayerLocation::None;
    bool m_IsAdmin = false;
    bool m_InOwnHomeland = false;
    /// The static row of the held stack; null when nothing is held or the row is missing.
    const Data::Item::ItemInfo* m_HeldRow = nullptr;
    Block::BlockEditActor m_Actor;
};

class TerrainUsableObject : public SceneUsableObject {
public:
    /// Answers for the main player, or none without one (or without its item model). The player side installs it,
    /// as it lives above the world.
    using PlayerContextSource = std::function<std::optional<TerrainFireContext>()>;

    static constexpr std::string_view kTipInvalid = "All_Operation_Invalid";
    static constexpr std::string_view kTipGiftRefused = "Error_Code_2502";
    /// The tool sub-types that dig (hand, scoop, axe, pickaxe, scissors); higher ones do nothing here.
    static constexpr std::uint16_t kLastDiggingTool = 4;

    UsableType CurUsableType() const override { return UsableType::Block; }
    void OnExcuteFire(const Engine::RaycastHit& hit) override;
    /// The fire with the main player's answers; returns the key of the tip it showed, or empty.
    std::string_view OnExcuteFire(const Engine::RaycastHit& hit, const TerrainFireContext& player);
    void OnExcuteImmediatelyTalk(const Engine::RaycastHit& hit, Engine::Transform* actor, bool advert) override;
    Engine::Vec3 GetPositon(const Engine::RaycastHit& hit) override;
    /// The outline's position while the player holds `heldRow` (null: nothing) and `usingBlock`.
    Engine::Vec3 GetPositon(const Engine::RaycastHit& hit, const Data::Item::ItemInfo* heldRow,
                            const Common::BlockBase* usingBlock);
    Engine::Vec3 GetLocalScale(const Engine::RaycastHit& hit) override;

    static void SetPlayerContextSource(PlayerContextSource source) { s_PlayerContext = std::move(source); }
    /// The main player's answers, or none.
    static std::optional<TerrainFireContext> PlayerContext() {
        return s_PlayerContext ? s_PlayerContext() : std::nullopt;
    }

    virtual void SetFunctionParam1(std::string_view) {}
    virtual void SetFunctionParam2(std::string_view) {}

    ChunkBase* Chunk() const { return m_Chunk; }
    void SetChunk(ChunkBase* chunk) { m_Chunk = chunk; }
    BlockFunType FunctionType() const { return m_FunctionType; }
    void SetFunctionType(BlockFunType type) { m_FunctionType = type; }
    Common::BlockMeshMode MeshMode() const { return m_MeshMode; }
    /// Stores the mode; a Special one measures the object's mesh into a cube around its bottom centre.
    void SetMeshMode(Common::BlockMeshMode mode);
    bool HasSpecialMesh() const { return m_MeshSpecialBlock != nullptr; }
    const Engine::Vec3& SpecialBlockSize() const { return m_v3SpecialBlockSize; }
    const Engine::Vec3& SpecialBlockPos() const { return m_v3SpecialBlockPos; }

private:
    void Dig(const Engine::RaycastHit& hit, std::uint8_t pct, const TerrainFireContext& player);
    Engine::Vec3 BlockBehindFace(const Engine::RaycastHit& hit) const;

    inline static PlayerContextSource s_PlayerContext;

    ChunkBase* m_Chunk = nullptr;  // the chunk that added this object; it outlives it
    BlockFunType m_FunctionType = BlockFunType::None;
    Common::BlockMeshMode m_MeshMode = Common::BlockMeshMode::Model;
    const Engine::Mesh* m_MeshSpecialBlock = nullptr;
    Engine::Vec3 m_v3SpecialBlockSize{0};
    Engine::Vec3 m_v3SpecialBlockPos{0};
};

}  // namespace Korvane::Qev::Logic::Terrain
