/*
 * Turns a hit on terrain into a block edit or into the place of the selection outline, depending
 * on what the main player holds. The engine-facing overloads fetch the player's state from the
 * installed source and do nothing, or answer the origin, without it; the overloads that take the
 * state as arguments hold the rules. Edits go to BlockLogic, while outline queries ask the chunk
 * and change no blocks. Once SetMeshMode has found a special mesh, tool digging and the outline
 * work from the object instead of the hit point.
 */
#include "world/scene_objects/terrain_usable_object.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "resources/data/item_data_mgr.h"
#include "world/terrain/chunk_base.h"

namespace Korvane::Qev::Logic::Terrain {
namespace {

using Common::ItemType;
using Common::PlayerLocation;

}  // namespace

void TerrainUsableObject::OnExcuteFire(const Engine::RaycastHit& hit) {
    if (const auto player = PlayerContext()) OnExcuteFire(hit, *player);
}

std::string_view TerrainUsableObject::OnExcuteFire(const Engine::RaycastHit& hit, const TerrainFireContext& player) {
    if (!m_Chunk) return {};
    // The homeland right does not hold while the location is Public: an owner who is no admin is
    // refused there.
    const bool allowed = player.m_Location == PlayerLocation::GameCopy ||
                         player.m_Location == PlayerLocation::SurviveBattle || player.m_IsAdmin ||
                         (player.m_InOwnHomeland && player.m_Location != PlayerLocation::Public);
    const Data::Item::ItemInfo* row = player.m_HeldRow;
    if (!allowed) {
        // An empty hand or a gift is refused without a tip, so an empty result does not prove that
        // an edit took place.
        if (!row || row->TypeId == ItemType::Gift) return {};
        Block::BlockLogic::ShowFadeTip(kTipInvalid);
        return kTipInvalid;
    }
    if (!row) {
        Block::BlockLogic::RemoveBlock(hit.m_v3Point, hit.m_v3Normal, m_Chunk, Block::BlockLogic::kFullPower,
                                       player.m_Actor);
        return {};
    }
    switch (row->TypeId) {
        case ItemType::Gift:
            if (!player.m_IsAdmin) {
                Block::BlockLogic::ShowFadeTip(kTipGiftRefused);
                return kTipGiftRefused;
            }
            // An admin's gift is placed only outside the admin's own homeland; inside it the fire
            // ends without a tip.
            if (!player.m_InOwnHomeland)
                Block::BlockLogic::PutDownBlock(hit.m_v3Point, hit.m_v3Normal, m_Chunk, player.m_Actor);
            break;
        case ItemType::Block:
            Block::BlockLogic::PutDownBlock(hit.m_v3Point, hit.m_v3Normal, m_Chunk, player.m_Actor);
            break;
        case ItemType::Tool:
            // Sub-types 0 to 4 dig at full power; from 5 on nothing happens and the result is
            // empty.
            if (row->SubTypeID <= kLastDiggingTool) Dig(hit, Block::BlockLogic::kFullPower, player);
            break;
        case ItemType::Weapon:
            Dig(hit, Block::BlockLogic::BlockDamagePct(), player);
            break;
        default:
            break;
    }
    return {};
}

// Needs a chunk, which OnExcuteFire has checked. A special mesh is dug at its object's position
// with no face normal, because a point on its surface need not lie in the block's own cell.
void TerrainUsableObject::Dig(const Engine::RaycastHit& hit, std::uint8_t pct, const TerrainFireContext& player) {
    if (HasSpecialMesh())
        Block::BlockLogic::RemoveBlock(GetTransform().Position(), {0, 0, 0}, m_Chunk, pct, player.m_Actor);
    else
        Block::BlockLogic::RemoveBlock(hit.m_v3Point, hit.m_v3Normal, m_Chunk, pct, player.m_Actor);
}

void TerrainUsableObject::OnExcuteImmediatelyTalk(const Engine::RaycastHit&, Engine::Transform*, bool) {
    // Talking to terrain only looks the main player's held item up; nothing follows from it.
    (void)PlayerContext();
}

Engine::Vec3 TerrainUsableObject::GetPositon(const Engine::RaycastHit& hit) {
    const auto player = PlayerContext();
    if (!player) return {0, 0, 0};
    return GetPositon(hit, player->m_HeldRow, player->m_Actor.m_UsingBlock);
}

// The hit point lies on the border between two cells, so it is moved against the normal into the
// block that was hit. On a top face at y = 5 this lands just below 5, in cell 4; moving along the
// normal would land in cell 5. Callers must have checked the chunk.
Engine::Vec3 TerrainUsableObject::BlockBehindFace(const Engine::RaycastHit& hit) const {
    ChunkHit found;
    if (!m_Chunk->RemoveBlock(hit.m_v3Point - hit.m_v3Normal * Block::BlockLogic::kFaceNudge, found)) return {0, 0, 0};
    return found.BlockPosition;
}

// The origin stands for "no position" in each failing case. Blocks and gifts outline the cell they
// would fill, which needs the block's id and sub-id because a slab may join one already there.
// Tools outline the block that would be dug, and the remaining item kinds have no outline
// position.
Engine::Vec3 TerrainUsableObject::GetPositon(const Engine::RaycastHit& hit, const Data::Item::ItemInfo* heldRow,
                                             const Common::BlockBase* usingBlock) {
    if (!m_Chunk) return {0, 0, 0};
    if (!heldRow) return BlockBehindFace(hit);
    switch (heldRow->TypeId) {
        case ItemType::Block:
        case ItemType::Gift: {
            if (!usingBlock) return {0, 0, 0};
            ChunkHit free;
            if (!m_Chunk->AddBlock(usingBlock->BlockId(), usingBlock->BlockSubId(),
                                   hit.m_v3Point + hit.m_v3Normal * Block::BlockLogic::kFaceNudge, hit.m_v3Normal,
                                   free))
                return {0, 0, 0};
            return free.BlockPosition;
        }
        case ItemType::Tool:
            return HasSpecialMesh() ? m_v3SpecialBlockPos : BlockBehindFace(hit);
        default:
            return {0, 0, 0};
    }
}

Engine::Vec3 TerrainUsableObject::GetLocalScale(const Engine::RaycastHit&) {
    return HasSpecialMesh() ? m_v3SpecialBlockSize : Engine::Vec3(1, 1, 1);
}

// The object must already stand in its final place, since the position is taken from the transform
// once, here. A skinned renderer is preferred to a mesh filter. With no mesh found, HasSpecialMesh
// stays false and callers fall back to the hit point and unit scale.
void TerrainUsableObject::SetMeshMode(Common::BlockMeshMode mode) {
    m_MeshMode = mode;
    if (mode != Common::BlockMeshMode::Special) return;
    if (const auto* skinned = GetComponent<Engine::SkinnedMeshRenderer>())
        m_MeshSpecialBlock = skinned->SharedMesh();
    else if (const auto* filter = GetComponent<Engine::MeshFilter>())
        m_MeshSpecialBlock = filter->GetMesh();
    if (!m_MeshSpecialBlock) return;
    // The extents are the bounds' half sizes; the cube's edge is the largest of them.
    const Engine::Vec3 extents = m_MeshSpecialBlock->GetBounds().m_v3Extents;
    // Extents of (0.5, 1, 0.5) give an edge of 1; an object at (10, 4, 10) then gets the position
    // (9.5, 4, 9.5), the cube's low corner.
    const float m = std::max({extents.x, extents.y, extents.z});
    m_v3SpecialBlockSize = {m, m, m};
    m_v3SpecialBlockPos = GetTransform().Position() - Engine::Vec3(m / 2, 0, m / 2);
}

QEV_REGISTER_COMPONENT(TerrainUsableObject)

}  // namespace Korvane::Qev::Logic::Terrain
