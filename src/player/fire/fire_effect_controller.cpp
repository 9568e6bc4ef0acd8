/*
 * Picks, loads and plays the effects of the held item at its shoot point. A preload asks whether
 * the held stack differs from the one last used, lets the subclass choose names, then swaps them
 * in through the particle manager. Two sets of names are kept: the chosen ones in the subclass and
 * the loaded ones in the base, and playing uses the loaded set. InitPlayerFireEffectController has
 * to run before a preload can choose anything, since it supplies the item model, the view and the
 * role id.
 */
#include "player/fire/fire_effect_controller.h"

#include <string>

#include "core/effects/particle_manager.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "net/messages/item_messages.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::MessengerEventDef;
using Network::Item::ItemMsgInfo;

namespace {

constexpr std::uint16_t kToolSubKettle = 6;

/// The held stack of an item model.
ItemMsgInfo* HeldStackOf(const std::shared_ptr<PlayerItem>& item) { return item ? item->UsingItem() : nullptr; }

/// The rising-star level of a weapon stack's cultivation record; none without one.
std::optional<std::int32_t> RisingStarLevelOf(const ItemMsgInfo& stack) {
    // The record is found by m_ItemUId, while the effect rows are found by m_ItemId. No record
    // gives nullopt rather than level 0, so callers leave the level they have alone.
    const auto* record = Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(stack.m_ItemUId);
    if (!record) return std::nullopt;
    return record->RisingStarLv();
}

}  // namespace

// The generic part.

Engine::ParticleSystem* FireEffectController::StorageEffect() const { return m_psStorageEffect.Get(); }

Engine::Task<> FireEffectController::PreLoadEffectSync() {
    // Cleared first, so that the play methods refuse while the loads below are spread over frames.
    // When nothing needs loading it is set again at once and the names already loaded stay in use.
    m_isPreLoadFinish = false;
    if (!CheckIsNeedPreLoad()) {
        m_isPreLoadFinish = true;
        co_return;
    }
    FilterFireEffect();
    // Read after FilterFireEffect, which is what sets the subclass's shoot point and the names
    // passed on below.
    m_TransShootPointBase = TransShootPoint();
    co_await SwapEffect(m_strMuzzleEffectBase, StrMuzzleEffect());
    co_await SwapEffect(m_strAmmunitionModelBase, StrAmmunitionModel());
    co_await SwapEffect(m_strStorageEffectBase, StrStorageEffect());
    m_isPreLoadFinish = true;
}

// An unchanged name costs nothing. The old name is given back before the new one loads, and an
// empty choice only unloads. The new name is stored before the wait, so a ReleaseEffect during the
// load finds it and gives it back too.
Engine::Task<> FireEffectController::SwapEffect(std::string& loaded, std::string chosen) {
    if (chosen == loaded) co_return;
    ParticleManager& particles = ParticleManager::Instance();
    if (!loaded.empty()) particles.UnloadEffect(loaded);
    loaded = chosen;
    if (!chosen.empty()) co_await particles.LoadEffectSync(chosen);
}

void FireEffectController::PlaceAtShootPoint(Engine::GameObject& effect, Engine::GameObject& shootPoint,
                                             bool atWorldPlacement) const {
    effect.SetLayerRecursive(static_cast<int>(Layer()));
    Engine::Transform& transform = effect.GetTransform();
    Engine::Transform& point = shootPoint.GetTransform();
    // The parent is set before the placement, because the local values in the second branch are
    // relative to it.
    transform.SetParent(&point);
    if (atWorldPlacement) {
        transform.SetRotation(point.Rotation());
        transform.SetPosition(point.Position());
    } else {
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
    }
}

// Muzzle and ammunition effects are independent: an empty name or a missing instance skips that
// one alone. Stop before Play makes an instance that is still running start over on a quick second
// shot.
void FireEffectController::PlayFireEffect() {
    Engine::GameObject* point = m_TransShootPointBase.Get();
    if (!m_isPreLoadFinish || !point) return;
    ParticleManager& particles = ParticleManager::Instance();
    if (!m_strMuzzleEffectBase.empty()) {
        if (Engine::ParticleSystem* muzzle = particles.GetEffect(m_strMuzzleEffectBase)) {
            PlaceAtShootPoint(muzzle->GetGameObject(), *point, true);
            muzzle->Stop();
            muzzle->Play();
        }
    }
    if (!m_strAmmunitionModelBase.empty()) {
        if (Engine::ParticleSystem* ammo = particles.GetEffect(m_strAmmunitionModelBase)) {
            PlaceAtShootPoint(ammo->GetGameObject(), *point, false);
            ammo->Stop();
            ammo->Play();
        }
    }
}

void FireEffectController::PlayStorageEffect() {
    Engine::GameObject* point = m_TransShootPointBase.Get();
    if (!m_isPreLoadFinish || !point || m_strStorageEffectBase.empty()) return;
    Engine::ParticleSystem* storage = ParticleManager::Instance().GetEffect(m_strStorageEffectBase);
    // Stored even when null, so that StopStorageEffect then finds no instance and does nothing.
    m_psStorageEffect = storage;
    if (!storage) return;
    PlaceAtShootPoint(storage->GetGameObject(), *point, true);
    storage->Stop();
    storage->Play();
}

void FireEffectController::StopStorageEffect() {
    Engine::ParticleSystem* storage = m_psStorageEffect.Get();
    if (!storage || m_strStorageEffectBase.empty()) return;
    ParticleManager::Instance().RemoveEffectObject(m_strStorageEffectBase, storage);
    // Returned to the pool the instance is someone else's next: a second release must not hand it back again.
    m_psStorageEffect = nullptr;
}

void FireEffectController::ReleaseEffect() {
    ParticleManager& particles = ParticleManager::Instance();
    // The loop goes through pointers to the members so that each loaded name is cleared as it is
    // given back. A second call therefore finds three empty names and unloads nothing twice.
    for (std::string* loaded : {&m_strMuzzleEffectBase, &m_strAmmunitionModelBase, &m_strStorageEffectBase}) {
        if (!loaded->empty()) particles.UnloadEffect(*loaded);
        loaded->clear();
    }
    m_isPreLoadFinish = false;
}

// The player's part.

void PlayerFireEffectController::InitPlayerFireEffectController(std::shared_ptr<PlayerItem> playerItem,
                                                                bool isThirdView, std::int64_t nRoleId) {
    // Releasing also zeroes the noted item id. CheckIsNeedPreLoad does not compare the view, so
    // without this a switch between first and third person with the same weapon would keep the old
    // view's effect names.
    ReleaseEffect();
    m_nRoleId = nRoleId;
    m_RoleItem = std::move(playerItem);
    m_isThirdView = isThirdView;
    m_GameLayer = isThirdView ? Common::GameLayer::Player : Common::GameLayer::PlayerFPS;
}

void PlayerFireEffectController::OnEnable() {
    // The flag pairs OnEnable with OnDisable, so a repeated call neither adds the three listeners
    // twice nor removes them twice. An event added here needs its counterpart in OnDisable.
    if (m_bListening) return;
    m_bListening = true;
    Common::Messenger<>::AddListener(
        MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK,
        Common::Callback<>::Bind(this, &PlayerFireEffectController::OnLeftAttackClickEvent));
    Common::Messenger<>::AddListener(
        MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDON,
        Common::Callback<>::Bind(this, &PlayerFireEffectController::OnLeftAttackHoldOnEvent));
    Common::Messenger<>::AddListener(
        MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDOFF,
        Common::Callback<>::Bind(this, &PlayerFireEffectController::OnLeftAttackHoldOffEvent));
}

void PlayerFireEffectController::OnDisable() {
    if (!m_bListening) return;
    m_bListening = false;
    Common::Messenger<>::RemoveListener(
        MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK,
        Common::Callback<>::Bind(this, &PlayerFireEffectController::OnLeftAttackClickEvent));
    Common::Messenger<>::RemoveListener(
        MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDON,
        Common::Callback<>::Bind(this, &PlayerFireEffectController::OnLeftAttackHoldOnEvent));
    Common::Messenger<>::RemoveListener(
        MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDOFF,
        Common::Callback<>::Bind(this, &PlayerFireEffectController::OnLeftAttackHoldOffEvent));
}

// Compares role ids, not objects, and answers false while there is no main player or it has no
// attributes.
bool PlayerFireEffectController::IsOwnersEvent() const {
    const MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player && player->RoleAttr() && player->RoleAttr()->RoleId() == m_nRoleId;
}

void PlayerFireEffectController::OnLeftAttackClickEvent() {
    if (IsOwnersEvent()) PlayFireEffect();
}

void PlayerFireEffectController::OnLeftAttackHoldOnEvent() {
    // The chosen name decides whether the weapon has a charge effect; PlayStorageEffect then
    // checks the loaded name and the preload state itself.
    if (IsOwnersEvent() && !m_strStorageEffect.empty()) PlayStorageEffect();
}

void PlayerFireEffectController::OnLeftAttackHoldOffEvent() {
    if (IsOwnersEvent() && !m_strStorageEffect.empty()) StopStorageEffect();
}

std::string PlayerFireEffectController::FirstPersonEffectName(const std::string& name) {
    // Inserting past the end of a string throws, so a name shorter than three characters, such as
    // "ef", is returned as it is. A name that already has the infix would get it twice, so pass
    // only the plain name from the table.
    if (name.size() < kFirstPersonInfixAt) return name;
    std::string out = name;
    out.insert(kFirstPersonInfixAt, kFirstPersonInfix);
    return out;
}

// Compares the held stack with the item id, ammunition id and star level noted by the last
// FilterFireEffect. Without an item model it logs an error and answers false.
bool PlayerFireEffectController::CheckIsNeedPreLoad() {
    if (!m_RoleItem) {
        DebugEx::LogError("PlayerFireEffectController CheckIsNeedPreLoad, m_RoleItem == null",
                          kCodeEffectPreLoadWithoutItem);
        return false;
    }
    ItemMsgInfo* stack = HeldStackOf(m_RoleItem);
    // With empty hands one more pass is needed only if names were chosen for an item. That pass
    // sets m_nItemID to 0, so the next check answers false.
    if (!stack) return m_nItemID != 0;
    if (stack->m_ItemId != m_nItemID || stack->ArmsItemId() != m_ArmsItemId) return true;
    const auto* item = Data::StaticData::ItemMgr().GetItemById(stack->m_ItemId);
    if (item && item->TypeId == Common::ItemType::Weapon) {
        // The same weapon can gain levels while held: going from 2 to 3 changes the muzzle effect
        // although both ids stay equal.
        if (const auto level = RisingStarLevelOf(*stack); level && *level != m_RisingStarLv) return true;
    }
    if (!item) {
        DebugEx::LogError("PlayerFireEffectController CheckIsNeedPreLoad, gtItemInfo can not be null.m_nItemID : " +
                              std::to_string(stack->m_ItemId),
                          kCodeEffectPreLoadWithoutRow);
        return false;
    }
    // A held kettle is filtered again on every preload, even with unchanged ids; SwapEffect still
    // skips the names that stay equal.
    return item->TypeId == Common::ItemType::Tool && item->SubTypeID == kToolSubKettle;
}

void PlayerFireEffectController::FilterFireEffect() {
    // Reset ahead of the early returns, so that with nothing held the id is 0 and the muzzle name
    // is empty, which makes the following swap unload the old muzzle effect.
    m_TransShootPoint = nullptr;
    m_nItemID = 0;
    m_ArmsItemId = 0;
    m_RisingStarLv = 0;
    m_strAmmunitionModel.clear();
    m_strMuzzleEffect.clear();
    if (!m_RoleItem) {
        DebugEx::LogError("PlayerFireEffectController FilterFireEffect, m_RoleItem == null",
                          kCodeEffectFilterWithoutItem);
        return;
    }
    ItemMsgInfo* stack = HeldStackOf(m_RoleItem);
    if (!stack) return;
    m_TransShootPoint = m_RoleItem->TranShootPoint();
    m_nItemID = stack->m_ItemId;
    m_ArmsItemId = stack->ArmsItemId();
    if (const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(m_nItemID)) {
        m_strMuzzleEffect = row->StrShootEffect;
        if (const auto level = RisingStarLevelOf(*stack)) {
            m_RisingStarLv = *level;
            // Level 3 and above takes RisingStarShootEffect; level 2, or a stack without a record,
            // keeps StrShootEffect. The first-person infix is added afterwards so that it applies
            // to whichever name was taken.
            if (m_RisingStarLv >= kRisingStarEffectLevel) m_strMuzzleEffect = row->RisingStarShootEffect;
        }
        if (!m_isThirdView && !m_strMuzzleEffect.empty()) m_strMuzzleEffect = FirstPersonEffectName(m_strMuzzleEffect);
    }
    // A stack whose ArmsItemId is 0 takes its storage effect from the row of ammunition 100001.
    const std::int32_t ammoId = m_ArmsItemId == 0 ? kDefaultAmmunitionId : m_ArmsItemId;
    if (const auto* ammo = Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(ammoId))
        m_strStorageEffect = ammo->StrStorageEffect;
}

void PlayerFireEffectController::ReleaseEffect() {
    m_TransShootPoint = nullptr;
    m_nItemID = 0;
    m_ArmsItemId = 0;
    m_strAmmunitionModel.clear();
    m_strMuzzleEffect.clear();
    m_strStorageEffect.clear();
    // The base call unloads by its own loaded names, so clearing the chosen ones above does not
    // lose track of what must be given back.
    FireEffectController::ReleaseEffect();
}

QEV_REGISTER_COMPONENT(FireEffectController)
QEV_REGISTER_COMPONENT(PlayerFireEffectController)

}  // namespace Korvane::Qev::Logic::Player
