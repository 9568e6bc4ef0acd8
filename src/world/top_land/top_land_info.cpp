/*
 * Scans a rectangle of columns for their highest non-zero block and stands effects on the results.
 * The scan feeds SetMapArray, which creates a column's item on its first block and lets Offer
 * raise it afterwards. An item's effect is loaded by a task on a borrowed host, and the host goes
 * back when the load ends or the item is released. Release must precede a new load, since it
 * undoes the load recorded under the previous effect name.
 */
#include "world/top_land/top_land_info.h"

#include <cmath>

#include <fmt/format.h>

#include "core/common/game_func.h"
#include "core/effects/particle_manager.h"
#include "core/log/debug_ex.h"
#include "world/terrain/chunk_base.h"

namespace Korvane::Qev::Data::TopLand {

using Common::DebugEx;

void TopLandItem::Offer(std::uint16_t blockId, float height, const Engine::Vec3& position) {
    // An equal height passes, so offering the same cell again replaces its block id.
    if (height < m_nTempY) return;
    m_nTempY = height;
    m_nBlockID = blockId;
    m_v3WorldPos = position;
}

void TopLandItem::CreateTopLandEffect(const std::string& effectName, Engine::GameObject* parent) {
    // With a live effect only the position changes; the name and parent passed in are not looked
    // at.
    if (Engine::ParticleSystem* effect = m_LandEffect.Get()) {
        effect->GetTransform().SetPosition(m_v3WorldPos + kEffectOffset);
        m_hasCreate = true;
        return;
    }
    ReleaseTopLandEffect();
    Common::SingleTaskHost& host = Common::SingleTaskHost::Spwan();
    m_TaskHost = &host;
    host.StartTask(LoadTopLandEffect(effectName, parent));
}

void TopLandItem::ReturnHost() {
    if (Common::SingleTaskHost* host = m_TaskHost.Get()) {
        // Cleared before the hand-back, so a second call finds no host and does nothing.
        m_TaskHost = nullptr;
        host->Respwan();
    }
}

// Name and parent are held by the task itself, as it outlives the call that started it; the parent
// is checked again after the wait.
Engine::Task<> TopLandItem::LoadTopLandEffect(std::string effectName, Engine::Ref<Engine::GameObject> parent) {
    if (effectName.empty()) {
        DebugEx::LogError("TopLandLogic CreateTopLandEffect, m_EffectName can not be null.");
        ReturnHost();
        co_return;
    }
    // Recorded before the wait, so a release can unload the effect even if no instance was ever
    // placed.
    m_EffectName = effectName;
    auto& effects = Logic::ParticleManager::Instance();
    co_await effects.LoadEffectSync(effectName);
    if (!parent) {
        DebugEx::LogError("TopLandInfo CreateFarmlandEffect fail,m_EffectParent can not be null");
    } else if (Engine::ParticleSystem* effect = effects.GetEffect(effectName)) {
        m_LandEffect = effect;
        Engine::GameObject& object = effect->GetGameObject();
        Common::GameFunc::SetLayer(object, Common::GameLayer::Default, true);
        auto& transform = object.GetTransform();
        transform.SetParent(&parent->GetTransform());
        transform.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
        // Set after the parent: a block at (12, 30, 7) puts the effect at (12.5, 31, 7.5).
        transform.SetPosition(m_v3WorldPos + kEffectOffset);
        effect->Stop();
        effect->Play();
        m_hasCreate = true;
    }
    ReturnHost();
}

void TopLandItem::ReleaseTopLandEffect() {
    ReturnHost();
    if (m_EffectName) {
        auto& effects = Logic::ParticleManager::Instance();
        // The instance is handed back while its effect is still loaded; the unload comes after.
        if (Engine::ParticleSystem* effect = m_LandEffect.Get()) effects.RemoveEffectObject(*m_EffectName, effect);
        effects.UnloadEffect(*m_EffectName);
    }
    // The instance went back to the pool: a later create must load a fresh one, not move this one.
    m_LandEffect = nullptr;
    m_hasCreate = false;
    m_EffectName.reset();
}

TopLandItem* TopLandInfo::Find(float x, float z) {
    const auto it = m_dicTopLand.find({x, 0.0f, z});
    return it == m_dicTopLand.end() ? nullptr : &it->second;
}

void TopLandInfo::MakeTopListData(std::int32_t beginX, std::int32_t endX, std::int32_t beginZ, std::int32_t endZ,
                                  std::int32_t centreY) {
    if (beginX >= endX || !m_finder) return;
    for (std::int32_t x = beginX; x < endX; ++x)
        for (std::int32_t z = beginZ; z < endZ; ++z) {
            Logic::Terrain::ChunkBase* chunk = m_finder({static_cast<float>(x), 0.0f, static_cast<float>(z)});
            if (!chunk) continue;
            const Engine::Vec3 start = chunk->StartPosition();
            const int lx = x - static_cast<int>(start.x), lz = z - static_cast<int>(start.z);
            // Upward, so the highest block of the band wins.
            for (int i = -kBandBelow; i <= kBandAbove; ++i) {
                // With centreY 20 this reads heights 15 to 24; blocks at 16 and 22 leave 22 kept.
                // Id 0 counts as empty.
                const std::uint16_t id = chunk->GetBlockIDByLocalPosition(lx, centreY + i, lz);
                if (id != 0)
                    SetMapArray(static_cast<float>(x), static_cast<float>(z), static_cast<float>(centreY + i), id);
            }
        }
}

void TopLandInfo::SetMapArray(float x, float z, float height, std::uint16_t blockId) {
    // Columns with a negative x or z are never stored.
    if (x < 0 || z < 0) return;
    if (TopLandItem* item = Find(x, z)) {
        item->Offer(blockId, height, {x, height, z});
        return;
    }
    m_dicTopLand.try_emplace(Key{x, 0.0f, z}, blockId, height, Engine::Vec3(x, height, z));
}

void TopLandInfo::DestroyTopLand() {
    // Effects leave before their parent object is destroyed; the item destructors then find
    // nothing left to release.
    for (auto& [key, item] : m_dicTopLand) item.ReleaseTopLandEffect();
    m_dicTopLand.clear();
    m_listTopLandRange.clear();
    if (Engine::GameObject* parent = m_EffectParent.Get()) Engine::GameObject::Destroy(*parent);
}

void TopLandInfo::HideAllTopLandEffect() {
    if (Engine::GameObject* parent = m_EffectParent.Get()) parent->SetActive(false);
}

void TopLandInfo::ShowAllTopLandEffect() {
    if (Engine::GameObject* parent = m_EffectParent.Get()) parent->SetActive(true);
}

}  // namespace Korvane::Qev::Data::TopLand
