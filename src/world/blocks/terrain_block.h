// A block shown as a scene object of its own rather than as part of a chunk mesh: the model blocks inside
// chunks, the main player's preview of the block in hand and role treasure chests. A build task makes the object:
// the Triangle and Model kinds from the definition's six faces into one chunk mesh, the Special kind by wrapping
// the definition's engine model. Whoever builds a block owns it and ends it with DestroyBlock. Also the two small
// effect components for blocks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "world/common/block_base.h"
#include "world/terrain/chunk_mesh.h"

namespace Korvane::Qev::Logic::Terrain {

using Common::BlockRenderPivot;

class TerrainBlock : public Engine::Component {
public:
    using Result = Engine::Task<Engine::Ref<TerrainBlock>>;

    static constexpr float kTransparentAlpha = 0.3f;

    /// The held-block preview: pivot RightUp.
    static Result CreateBlockSync(std::uint16_t blockId, std::uint8_t subId, bool transparent, bool hasCollider,
                                  bool hasTrigger);
    /// Collider and trigger as the definition says.
    static Result CreateBlockSync(std::uint16_t blockId, std::uint8_t subId, bool transparent, BlockRenderPivot pivot);
    static Result CreateBlockSync(std::uint16_t blockId, std::uint8_t subId, bool transparent, BlockRenderPivot pivot,
                                  bool hasCollider, bool hasTrigger);
    /// The working form; ends with a null result on failure (logged).
    static Result CreateBlockSync(Common::BlockBase* block, bool transparent, BlockRenderPivot pivot, bool hasCollider,
                                  bool hasTrigger);

    /// Places the object so that the block fills the cell whose minimum corner is `position`.
    void SetWorldPosition(const Engine::Vec3& position);
    void SetChunkMeshActive(bool active);
    bool IsSameBlock(std::uint16_t blockId, std::uint8_t subId) const;
    /// Stops the tasks, drops the mesh and the object, and gives back a Special block's model.
    void DestroyBlock();

    ChunkMesh* BlockMesh() const { return m_BlockMesh.Get(); }
    void SetBlockMesh(ChunkMesh* mesh);
    Common::BlockBase* MainBlock() const { return m_Block; }
    BlockRenderPivot Pivot() const { return m_Pivot; }
    Engine::GameObject* Light();
    Engine::GameObject* EnergyEffect();
    bool IsActive() const { return m_isActive; }

    /// The offset of the block's minimum corner from its object's origin for a pivot.
    static Engine::Vec3 BaseOffset(BlockRenderPivot pivot);

protected:
    void Awake() override;

private:
    static Result BuildMesh(Common::BlockBase& block, BlockRenderPivot pivot, bool hasCollider, bool hasTrigger);
    static Result WrapModel(Common::BlockBase& block, bool hasCollider, bool hasTrigger);
    void MakeTransparent();

    Engine::Ref<ChunkMesh> m_BlockMesh;
    Common::BlockBase* m_Block = nullptr;  // BlockDataMgr's; lives as long as the tables
    BlockRenderPivot m_Pivot = BlockRenderPivot::RightUp;
    Engine::Ref<Engine::GameObject> m_Light;
    Engine::Ref<Engine::GameObject> m_Effect;
    std::vector<Engine::Ref<Engine::Renderer>> m_arrRenderer;
    bool m_isActive = true;
};

/// An effect component for a block; the base does nothing.
class BlockEffect : public Engine::Component {
public:
    virtual Engine::Task<> InitEffect();
    virtual void DoEffect(std::string_view /*state*/) {}
    virtual void ReleaseEffect() {}
};

/// Farmland wetness: picks one cell of a 4 x 2 texture sheet by state.
class CultivatedBlockEffect : public BlockEffect {
public:
    void DoEffect(std::string_view state) override;
    /// The "_MainTex_ST" a state selects.
    static Engine::Vec4 SheetCell(std::string_view state);
};

}  // namespace Korvane::Qev::Logic::Terrain
