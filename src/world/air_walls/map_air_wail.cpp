/*
 * Answers the main player's touch on a wall with a particle effect at the contact point.
 * OnCollisionEnter filters the contact, OnPlayerContact stores its point and takes the effect load
 * once, and OnEffectLoaded looks the effect up by name and passes it to PlayEffect. That last step
 * serves both as the load callback and as the direct path for later contacts. OnDestroy gives the
 * load back, and OnRequestEnter stands apart from this flow and only picks a message box.
 */
#include "world/air_walls/map_air_wail.h"

#include "core/effects/particle_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "resources/data/system_tips.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::View::Map {
namespace {

constexpr std::int32_t kCodeAdventureEnd = 1121;
constexpr std::int32_t kCodeAdventureEnter = 0;

struct EffectPlacement {
    Engine::Vec3 offset;
    Engine::Vec3 euler;
};

/// Where the effect stands beyond the contact point and how it turns, by side; None leaves it as it is.
std::optional<EffectPlacement> PlacementOf(AirWailDir dir) {
    switch (dir) {
        case AirWailDir::ZForward:
            return EffectPlacement{{0, 0, Map_AirWail::kEffectDistance}, {90, 0, 0}};
        case AirWailDir::ZNegative:
            return EffectPlacement{{0, 0, -Map_AirWail::kEffectDistance}, {90, 0, 180}};
        case AirWailDir::XForward:
            return EffectPlacement{{Map_AirWail::kEffectDistance, 0, 0}, {90, 0, 90}};
        case AirWailDir::XNegative:
            return EffectPlacement{{-Map_AirWail::kEffectDistance, 0, 0}, {90, 0, 270}};
        case AirWailDir::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

void Map_AirWail::OnCollisionEnter(const Engine::Collision& collision) {
    // Only the main player's body shows the wall.
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    const Engine::Collider* other = collision.m_collider.Get();
    // Objects are compared by address, so a collider on a child object of the player does not
    // count. The empty test guards the front() call below.
    if (!player || !other || &other->GetGameObject() != &player->GetGameObject() || collision.m_contacts.empty())
        return;
    OnPlayerContact(collision.m_contacts.front().m_v3Point);
}

void Map_AirWail::OnCollisionExit(const Engine::Collision& collision) {
    Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    const Engine::Collider* other = collision.m_collider.Get();
    // Contact points play no part here, so an exit with an empty contact list still reaches
    // AddSpringBackForce(false).
    if (!player || !other || &other->GetGameObject() != &player->GetGameObject()) return;
    if (Logic::Player::PersonController* ctrl = player->MoveCtrl().Get()) ctrl->AddSpringBackForce(false);
}

void Map_AirWail::OnPlayerContact(const Engine::Vec3& point) {
    // Stored before the load is requested: if the player touches again while it is pending, the
    // effect appears at the newer point.
    m_CollisionPos = point;
    // The wall holds one load of its effect for as long as it lives; later contacts play the loaded one (or
    // nothing while the first load is still on its way).
    if (m_bEffectHeld) {
        OnEffectLoaded(std::string(s_EffectName));
        return;
    }
    // Set before the request, so neither an immediate callback nor another contact can take a
    // second load.
    m_bEffectHeld = true;
    Logic::ParticleManager::Instance().LoadEffectAsync(
        std::string(s_EffectName), Common::Callback<std::string>::Bind(this, &Map_AirWail::OnEffectLoaded));
}

void Map_AirWail::OnDestroy() {
    // A wall that was never touched took no load and must not give one back.
    if (!m_bEffectHeld) return;
    m_bEffectHeld = false;
    Logic::ParticleManager::Instance().UnloadEffect(
        std::string(s_EffectName), Common::Callback<std::string>::Bind(this, &Map_AirWail::OnEffectLoaded));
}

void Map_AirWail::OnEffectLoaded(std::string name) {
    if (Engine::ParticleSystem* effect = Logic::ParticleManager::Instance().GetEffect(name)) PlayEffect(*effect);
}

void Map_AirWail::PlayEffect(Engine::ParticleSystem& effect) const {
    if (const auto placement = PlacementOf(m_AirDir)) {
        auto& transform = effect.GetTransform();
        // With ZForward, a contact at (10, 1, 50) puts the effect at (10, 1, 52).
        transform.SetPosition(m_CollisionPos + placement->offset);
        transform.SetEulerAngles(placement->euler);
    }
    // Stopping first lets a new contact restart an effect that is still running.
    effect.Stop();
    effect.Play();
}

void Map_AirWail::OnRequestEnter(std::int32_t errorCode) {
    using Data::Tips::SystemTips;
    using UIStructure::TipsBoxMgr;
    // The enum's number ends the text key, so ZNegative gives "Map_Adventure_End_2"; renumbering
    // the sides would change which texts are found. Other codes use the code itself as the ending.
    const std::string side = std::to_string(static_cast<int>(m_AirDir));
    if (errorCode == kCodeAdventureEnd)
        TipsBoxMgr::ShowOKTipsBox(SystemTips::GetTipsContent("Map_Adventure_End_" + side), {});
    else if (errorCode == kCodeAdventureEnter)
        TipsBoxMgr::ShowYesNoTipsBox(SystemTips::GetTipsContent("Map_Adventure_Enter_" + side),
                                     TipsBoxMgr::PlainCallback::Bind(this, &Map_AirWail::OnEnterHomelandOk), {});
    else
        TipsBoxMgr::ShowOKTipsBox(SystemTips::GetTipsContent("Error_Code_" + std::to_string(errorCode)), {});
}

QEV_REGISTER_COMPONENT(Map_AirWail)

}  // namespace Korvane::Qev::View::Map
