// The chunk's stand-alone objects: its model blocks and the usable objects that let the cross-hair act on its
// meshes and blocks.
#include <set>

#include "core/common/game_func.h"
#include "engine/scene/game_object.h"
#include "world/blocks/terrain_block.h"
#include "world/scene_objects/terrain_usable_object.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Logic::Terrain {

// Adds a component without looking for an existing one, so it should run once per object; a second
// call would add a second usable object.
void TerrainChunk::AddFunUsableObject(Engine::GameObject* object, std::uint8_t functionType) {
    if (!object) return;
    const auto type = static_cast<BlockFunType>(functionType);
    // These kinds carry usable objects of their own.
    switch (type) {
        case BlockFunType::Talker:
        case BlockFunType::Workbench:
        case BlockFunType::AwardBox:
        case BlockFunType::BulletinBoard:
        case BlockFunType::CultivatedLand:
            return;
        default:
            break;
    }
    auto& usable = object->AddComponent<TerrainUsableObject>();
    usable.SetChunk(this);
    usable.SetFunctionType(type);
}

TerrainBlock* TerrainChunk::FindModelBlock(std::uint8_t subChunkId, const bVector3& cell) const {
    // Uses find rather than operator[], so a query never creates empty entries. A missing
    // sub-chunk, an empty cell and an object that has gone all give null.
    const auto s = m_IndividualBlocks.find(subChunkId);
    if (s == m_IndividualBlocks.end()) return nullptr;
    const auto it = s->second.find(ChunkBlocks::IndexOf(cell.x, cell.y, cell.z));
    return it == s->second.end() ? nullptr : it->second.Get();
}

// Builds or keeps an object for each listed cell, then sweeps the rest, so an empty list clears
// the sub-chunk. The list is taken by value because the coroutine still reads it after waiting.
Engine::Task<> TerrainChunk::CreateModelBlocks(std::uint8_t subChunkId, std::vector<ModelCell> models) {
    std::set<std::uint16_t> inUse;
    for (const ModelCell& model : models) {
        Common::BlockBase& d = *model.Block;
        const std::uint16_t index = ChunkBlocks::IndexOf(model.Cell.x, model.Cell.y, model.Cell.z);
        auto& table = m_IndividualBlocks[subChunkId];
        // The same block already in the cell is kept without a rebuild; count comes first so that
        // the lookup inserts nothing.
        if (TerrainBlock* existing = table.count(index) ? table[index].Get() : nullptr;
            existing && existing->IsSameBlock(d.BlockId(), d.BlockSubId())) {
            inUse.insert(index);
            continue;
        }
        const Engine::Ref<TerrainBlock> made = co_await TerrainBlock::CreateBlockSync(
            d.BlockId(), d.BlockSubId(), IsTransparent(), BlockRenderPivot::CenterDown, d.HasColider(), d.HasTrigger());
        TerrainBlock* block = made.Get();
        // A failed cell stays out of inUse, so a different block still standing there is removed
        // by the sweep below.
        if (!block) continue;
        // A build that ran while this one waited may have left an object in the cell.
        if (TerrainBlock* old = m_IndividualBlocks[subChunkId][index].Get(); old && old != block) old->DestroyBlock();
        inUse.insert(index);
        // The map is indexed afresh after the wait, since another build may have changed it
        // meanwhile.
        m_IndividualBlocks[subChunkId][index] = made;
        Engine::GameObject& object = block->GetGameObject();
        Common::GameFunc::SetLayer(
            object, d.IsIgnoreAmmo() ? Common::GameLayer::SceneIgnoreAmmo : Common::GameLayer::Scene, true);
        auto& transform = object.GetTransform();
        transform.SetParent(&GetTransform(), false);
        // The half steps match the CenterDown pivot: cell (3, 4, 5) puts the origin at (3.5, 4,
        // 5.5), and built faces fill 3 to 4 on x.
        transform.SetLocalPosition(Engine::Vec3(model.Cell.x + 0.5f, model.Cell.y, model.Cell.z + 0.5f));
        transform.SetLocalScale({1, 1, 1});
        if (ChunkMesh* mesh = block->BlockMesh()) {
            if (d.HasColider() || d.HasTrigger()) AddFunUsableObject(&mesh->GetGameObject());
            // The chunk's state is read now because it may have changed during the build.
            mesh->SetChunkMeshActive(IsChunkActive());
        }
    }
    // Objects of cells that no longer hold their block go.
    auto& table = m_IndividualBlocks[subChunkId];
    for (auto it = table.begin(); it != table.end();) {
        if (inUse.contains(it->first)) {
            ++it;
            continue;
        }
        if (TerrainBlock* stale = it->second.Get()) stale->DestroyBlock();
        // erase returns the next iterator; advancing the erased one would be invalid.
        it = table.erase(it);
    }
}

}  // namespace Korvane::Qev::Logic::Terrain
