// The fire controller's fixed rules: weapon handling by sub type, the ledge cell, and the kettle's water search on
// real terrain.
#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "player/fire/player_fire_controller.h"
#include "player/fire/weapon_operate_mode.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::WeaponOperateMode;
using Logic::Chunk::ChunkLogic;
using Logic::Player::PlayerFireController;
using Logic::Terrain::TerrainChunkMap;

TEST(WeaponOperateModes, SubTypeRangesChooseTheHandling) {
    const struct {
        std::uint16_t sub;
        WeaponOperateMode mode;
    } cases[] = {{999, WeaponOperateMode::Other},      {1000, WeaponOperateMode::Bow},
                 {1999, WeaponOperateMode::Bow},       {2000, WeaponOperateMode::CrossBow},
                 {3999, WeaponOperateMode::MagicWand}, {4001, WeaponOperateMode::Other},
                 {61000, WeaponOperateMode::Sword},    {61999, WeaponOperateMode::Sword},
                 {62000, WeaponOperateMode::Other},    {1, WeaponOperateMode::Other}};
    for (const auto& [sub, mode] : cases) EXPECT_EQ(Common::SwitchWeaponOperateMode(sub), mode) << sub;
    // Charged: bow and wand. Ammunition on the weapon: bow and cross-bow. Launchers: all three.
    EXPECT_TRUE(Common::IsChargedMode(WeaponOperateMode::MagicWand));
    EXPECT_FALSE(Common::IsChargedMode(WeaponOperateMode::CrossBow));
    EXPECT_TRUE(Common::IsAmmoOnWeaponMode(WeaponOperateMode::CrossBow));
    EXPECT_FALSE(Common::IsAmmoOnWeaponMode(WeaponOperateMode::MagicWand));
    EXPECT_TRUE(Common::IsLauncherMode(WeaponOperateMode::MagicWand));
    EXPECT_FALSE(Common::IsLauncherMode(WeaponOperateMode::Sword));
}

TEST(LedgePlacing, NegativeFacingsStepBackExceptOnTheAntiDiagonal) {
    const Engine::Vec3 p{5, 3, 7};
    const struct {
        Engine::Vec3 dir, cell;
    } cases[] = {
        {{1, 0, 0}, {5, 3, 7}},                            // facing +x or +z keeps the probed cell
        {{0, 0, 1}, {5, 3, 7}},  {{-1, 0, 0}, {6, 3, 7}},  // a negative facing steps back against it
        {{0, 0, -1}, {5, 3, 8}}, {{-1, 0, -0.5f}, {6, 3, 7.5f}},
        {{1, 0, -1}, {5, 3, 8}},  // on x = -z: one up in z when x > z
        {{-1, 0, 1}, {6, 3, 7}},  // and one up in x otherwise
    };
    for (const auto& [dir, cell] : cases)
        EXPECT_EQ(PlayerFireController::EdagePutPosition(dir, p), cell) << Engine::Math::ToString(dir);
}

class KettleWater : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ChunkLogic::DestroyAllData();
        m_logic = ChunkLogic::CreateLogic(m_observer);
    }
    void TearDown() override {
        ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }
    /// Two chunks side by side along x, with the given water cells (world coordinates).
    struct Cell {
        int x, y, z;
    };
    void Build(const std::vector<Cell>& water) {
        TerrainChunkMap map;
        map[0];
        map[1];
        for (const auto& [x, y, z] : water)
            map[x >= 16 ? 1 : 0].Blocks->Set(
                {static_cast<std::uint8_t>(x % 16), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(z)},
                BlockInfo(Ids::Water, 0, 0, 0));
        map[0].Blocks->Set({0, 0, 0}, BlockInfo(Ids::Stone, 0, 100, 100));
        auto task = ChunkLogic::InitTerrain(map, 16, 64, 16, 64, {8, 5, 8}, false, 21);
        while (task.Step()) m_runtime.RunFrame();
    }
    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_logic;
};

TEST_F(KettleWater, FirstWaterWithinTwoBehindAndOneAheadInXThenYThenZOrder) {
    Build({{15, 3, 6}, {16, 4, 5}, {20, 4, 5}});
    // Around (16, 5, 6): x runs 14..17 first, so the cell in the first chunk wins over the one across the border.
    EXPECT_EQ(PlayerFireController::GetWaterBlockPos({16.2f, 5.4f, 6.4f}), Engine::Vec3(15, 3, 6));
    // Around (17, 5, 6) the same cells are in reach; x = 15 is still searched first.
    EXPECT_EQ(PlayerFireController::GetWaterBlockPos({17, 5, 6}), Engine::Vec3(15, 3, 6));
    // Around (18, 6, 6): x 16..19, so the cell across the border.
    EXPECT_EQ(PlayerFireController::GetWaterBlockPos({18, 6, 6}), Engine::Vec3(16, 4, 5));
    // Too far: x 20 lies two ahead of 18 at height 3.
    EXPECT_EQ(PlayerFireController::GetWaterBlockPos({18, 2, 6}), Engine::Vec3(0, 0, 0));
    // Positions near the world's edge skip negative cells and still find nothing.
    EXPECT_EQ(PlayerFireController::GetWaterBlockPos({0, 0, 0}), Engine::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
