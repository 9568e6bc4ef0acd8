// The main player's body against an air wall, through the physics: the touch shows the wall's effect beyond the
// contact, and stepping away ends the spring back.
#include <gtest/gtest.h>

#include "core/effects/particle_manager.h"
#include "engine/particles/particle_system.h"
#include "fight_fixture.h"
#include "player/movement/person_controller.h"
#include "world/air_walls/air_wall_logic.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Chunk::AirWallLogic;
using View::Map::AirWailDir;

class AirWallContact : public FightWorld {};

TEST_F(AirWallContact, TheMainPlayersBodyShowsTheWallAndLeavingItEndsTheSpringBack) {
    constexpr float kWallZ = 20;
    AirWallLogic::RefreshAirWail({0, kWallZ}, {32, kWallZ}, AirWailDir::ZForward);
    ASSERT_EQ(AirWallLogic::UsedWalls().size(), 1u);
    auto& particles = Logic::ParticleManager::Instance();
    const std::size_t before = particles.UsedCount("ef_airwall");

    // The capsule (radius 0.4) pressed into the wall's face.
    PlaceMainPlayer({8.5f, kFloorTop + 0.9f, kWallZ - 0.3f});
    ASSERT_TRUE(Until([&] { return particles.UsedCount("ef_airwall") > before; }, 120))
        << "the wall never showed its effect";
    // A wall closing the +z side shows its effect two blocks beyond the contact.
    const Engine::ParticleSystem* shown = nullptr;
    for (const auto* effect : particles.Parent()->GetComponentsInChildren<Engine::ParticleSystem>())
        if (effect->GetGameObject().Name().find("ef_airwall") != std::string::npos) shown = effect;
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->GetTransform().Position().z, kWallZ + 2, 0.5f);

    Logic::Player::PersonController* move = m_player->MoveCtrl().Get();
    ASSERT_NE(move, nullptr);
    move->AddSpringBackForce(true);
    PlaceMainPlayer({8.5f, kFloorTop + 0.9f, kWallZ - 4});
    EXPECT_TRUE(Until([&] { return !move->IsAddSpringForce(); }, 120)) << "leaving the wall kept the spring back";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
