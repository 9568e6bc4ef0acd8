#include "world/edit/block_logic.h"

#include <cmath>

#include "core/effects/particle_manager.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "net/messages/item_messages.h"
#include "net/network_mgr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_base.h"

namespace Korvane::Qev::Logic::Block {
namespace {

using Common::DebugEx;

constexpr std::int32_t kCodeNoRoleItem = 3023498;
constexpr std::int32_t kCodeNoRoleAttr = 3023499;
constexpr std::int32_t kCodeNoEffect = 3021002;
constexpr std::int32_t kPlaceType = 0;  // C2S_ITEM_REMOVE of a placement
constexpr std::int32_t kDropType = 1;   // C2S_ITEM_ADD of a broken block's drop
constexpr std::string_view kTipCannotBuild = "Block_Cannot_BeBuild";

Engine::IVec3 FloorCell(const Vec3& v) {
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)), static_cast<int>(std::floor(v.z))};
}

/// The main player as editing sees it: its held block and stack, and its placing rule.
BlockEditActor MainPlayerActor(const Logic::Player::MainPlayer& player) {
    BlockEditActor actor;
    const Logic::Player::PlayerItem* item = player.RoleItem().get();
    if (!item) return actor;
    actor.m_UsingBlock = item->UsingBlock();
    if (const Network::Item::ItemMsgInfo* held = item->UsingItem()) {
        actor.m_Stack = HeldStack{held->m_BagId, held->m_TabType, held->m_nGridId,
                                  held->m_ItemId != 0 ? std::optional(held->m_ItemId) : std::nullopt};
    }
    // Asked at once, while the player is known to exist.
    actor.m_CouldPutBlockDown = [&player](const Engine::IVec3& cell) {
        return player.CouldPutBlockDown(static_cast<float>(cell.x), static_cast<float>(cell.y),
                                        static_cast<float>(cell.z));
    };
    return actor;
}

}  // namespace

void BlockLogic::ShowFadeTip(std::string_view key) {
    UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent(key));
}

std::unique_ptr<BlockLogic> BlockLogic::CreateLogic(Network::NetMsgObserver& observer) {
    return std::make_unique<BlockLogic>(observer);
}

void BlockLogic::DestroyAllData() { m_dicFunBlocks.clear(); }

Engine::Task<> BlockLogic::LoadTerrianEffect() {
    co_await ParticleManager::Instance().LoadEffectSync(std::string(s_BlockDamageEffName));
    co_await ParticleManager::Instance().LoadEffectSync(std::string(s_BlockBoomEffName));
}

void BlockLogic::UnLoadEffectRes() {
    ParticleManager::Instance().UnloadEffect(std::string(s_BlockDamageEffName));
    ParticleManager::Instance().UnloadEffect(std::string(s_BlockBoomEffName));
}

void BlockLogic::Send(Network::MessagePtr msg) {
    if (s_Sender)
        s_Sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

void BlockLogic::PutDownBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk) {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player) {
        DebugEx::LogError("BlockLogic PutDownBlock error, player can not be null.");
        return;
    }
    if (!player->RoleItem()) {
        DebugEx::LogError("BlockLogic PutDownBlock error, player.RoleItem can not be null.", kCodeNoRoleItem);
        return;
    }
    if (!player->RoleAttr()) {
        DebugEx::LogError("BlockLogic PutDownBlock error, player.RoleAttr can not be null.", kCodeNoRoleAttr);
        return;
    }
    PutDownBlock(position, normal, chunk, MainPlayerActor(*player));
}

void BlockLogic::PutDownBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk,
                              const BlockEditActor& actor) {
    if (!actor.m_UsingBlock || !chunk) return;
    // The hit block is looked for in the given chunk only; a cell outside it counts as empty.
    const Engine::IVec3 cell = FloorCell(position - normal * kFaceNudge - chunk->StartPosition());
    if (const std::uint16_t hitId = chunk->GetBlockIDByLocalPosition(cell.x, cell.y, cell.z); hitId != 0) {
        const Common::BlockBase* hitBlock = Common::Blocks() ? Common::Blocks()->GetBlock(hitId) : nullptr;
        if (hitBlock && !hitBlock->CanBeBuild()) {
            ShowFadeTip(kTipCannotBuild);
            return;
        }
    }
    ChunkHit hit;
    if (!chunk->AddBlock(actor.m_UsingBlock->BlockId(), actor.m_UsingBlock->BlockSubId(),
                         position + normal * kFaceNudge, normal, hit))
        return;
    SendBlockAddMsg(hit, actor);
}

void BlockLogic::SendBlockAddMsg(const ChunkHit& hit) {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player) {
        DebugEx::LogError("BlockLogic SendBlockAddMsg error, player can not be null.");
        return;
    }
    SendBlockAddMsg(hit, MainPlayerActor(*player));
}

void BlockLogic::SendBlockAddMsg(const ChunkHit& hit, const BlockEditActor& actor) {
    if (!actor.m_Stack) return;
    if (actor.m_CouldPutBlockDown && !actor.m_CouldPutBlockDown(FloorCell(hit.BlockPosition))) return;
    if (s_Terrain) s_Terrain->BlockPlace({hit.ChunkId, hit.BlockIndex, hit.BlockId, hit.BlockSubId});
    auto msg = std::make_unique<Network::Item::GameMsg_C2S_Item_Remove>();
    msg->m_BagId = actor.m_Stack->m_BagId;
    msg->m_bagTabId = actor.m_Stack->m_TabId;
    msg->m_GridId = actor.m_Stack->m_GridId;
    msg->m_Count = 1;
    msg->m_Type = kPlaceType;
    Send(std::move(msg));
}

void BlockLogic::RemoveBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk, std::uint8_t pct) {
    if (const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer())
        RemoveBlock(position, normal, chunk, pct, MainPlayerActor(*player));
}

void BlockLogic::RemoveBlock(const Vec3& position, const Vec3& normal, Terrain::ChunkBase* chunk, std::uint8_t pct,
                             const BlockEditActor& actor) {
    if (!chunk) return;
    ChunkHit hit;
    if (!chunk->RemoveBlock(position - normal * kFaceNudge, hit)) return;
    SendBlockRemoveMsg(hit, pct, actor);
}

void BlockLogic::SendBlockRemoveMsg(const ChunkHit& hit, std::uint8_t pct) {
    if (const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer())
        SendBlockRemoveMsg(hit, pct, MainPlayerActor(*player));
}

void BlockLogic::SendBlockRemoveMsg(const ChunkHit& hit, std::uint8_t pct, const BlockEditActor& actor) {
    Terrain::ChunkBase* chunk = s_Terrain ? s_Terrain->FindChunk(hit.BlockPosition) : nullptr;
    if (!chunk) return;
    const Engine::IVec3 cell = FloorCell(hit.BlockPosition - chunk->StartPosition());
    const auto record = chunk->GetBlockInfoByPos(cell.x, cell.y, cell.z);
    if (!record) return;
    const std::int32_t toolId = actor.m_Stack && actor.m_Stack->m_ItemId ? *actor.m_Stack->m_ItemId : kEmptyHandItemId;
    const Common::BlockDropOutInfo* drop =
        Common::BlockDrops() ? Common::BlockDrops()->GetBlockDropOutInfo(hit.BlockId) : nullptr;
    // A block without a drop row cannot be dug.
    if (!drop) return;
    std::int32_t hp = record->BlockHp();
    if (const auto* equipment = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(toolId)) {
        // The product is a 32-bit integer; the share of it is truncated toward zero.
        const std::int32_t power = equipment->HitPower * static_cast<std::int32_t>(pct);
        hp -= static_cast<std::int32_t>(static_cast<float>(power) * 0.01f);
        if (hp < 0) hp = 0;
        chunk->Blocks().SetHp(
            {static_cast<std::uint8_t>(cell.x), static_cast<std::uint8_t>(cell.y), static_cast<std::uint8_t>(cell.z)},
            hp);
    }
    std::string_view event = Common::MessengerEventDef::BLOCK_CHANGE_HP;
    if (hp == 0) {
        if (s_Terrain) s_Terrain->BlockBroken({hit.ChunkId, hit.BlockIndex});
        if (drop->BlockDropId != 0) {
            auto msg = std::make_unique<Network::Item::GameMsg_C2S_Item_Add>();
            msg->m_nItemID = drop->BlockDropId;
            msg->m_nItemCnt = drop->BlockDropNum;
            msg->m_nType = kDropType;
            Send(std::move(msg));
        }
        event = Common::MessengerEventDef::BLOCK_BROKE_SUC;
    }
    Common::Messenger<ChunkHit>::Broadcast(event, hit, Common::MessengerMode::DONT_REQUIRE_LISTENER);
    ShowBlockEff(hit.BlockPosition, s_BlockDamageEffName, hit.BlockId);
}

void BlockLogic::ShowBlockEff(const Vec3& position, std::string_view effectName, std::uint16_t blockId) {
    ShowBlockEff(position, effectName, blockId, 0);
    ShowBlockEff(position, effectName, blockId, 1);
}

void BlockLogic::ShowBlockEff(const Vec3& position, std::string_view effectName, std::uint16_t, std::int32_t) {
    Engine::ParticleSystem* effect = ParticleManager::Instance().GetEffect(std::string(effectName), true, true);
    if (!effect) {
        DebugEx::LogError("StartShowBlockEff can't find ParticleSystem component " + std::string(effectName),
                          kCodeNoEffect);
        return;
    }
    effect->GetTransform().SetPosition(position);
    effect->Stop();
    effect->Play();
}

Vec3 BlockLogic::GetFunBlockPos(std::uint16_t blockId) {
    const auto it = m_dicFunBlocks.find(blockId);
    return it == m_dicFunBlocks.end() ? Vec3(0) : it->second;
}

}  // namespace Korvane::Qev::Logic::Block
