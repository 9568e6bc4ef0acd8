// Real terrain to aim at: one built chunk with a stone floor at height 3 and a stone wall whose near face lies at
// z = 10, a camera that looks along +z at eye height, the head bone at the camera, and the tables the held items
// need: block items, a pickaxe, and guns with and without a spread.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "player/player_fixture.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"
#include "world/terrain/chunk_geometry.h"
#include "world/terrain/terrain_chunk.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {

namespace SelectIds {
// The two block items and the gift carry a block id in Param1, while the food, the guns and the
// pickaxe carry 0.
inline constexpr std::int32_t kStoneItem = 101, kStairItem = 102, kGiftItem = 103, kFood = 104;
inline constexpr std::int32_t kGun = 3001;    // spread 10 (min 5, max 20), 5 shots, lock-on 20
inline constexpr std::int32_t kRifle = 3002;  // RangeId 1: no spread
inline constexpr std::int32_t kPickaxe = 3003;
}  // namespace SelectIds

class SelectFixture : public WorldFixture {
protected:
    static constexpr float kWallZ = 10;
    // Height 5.5 falls in the wall's row y = 5. The wall fills y = 4 to 8, so a level ray meets it
    // well away from its top and from the floor.
    static constexpr float kEyeY = 5.5f;
    /// Rays start on the near plane, so distances along them are this much short.
    static constexpr float kNear = 0.001f;

    // The terrain is built before the selector exists, so the frames that run during the build
    // never reach it. The selector gets its camera, head, masks and range before the closing
    // RunFrame, its first frame.
    void SetUp() override {
        WorldFixture::SetUp();
        LoadItemTables();
        Engine::Screen::SetSize(kScreenW, kScreenH);
        BuildTerrain();
        auto& cameraObject = Engine::GameObject::Create("camera");
        m_camera = &cameraObject.AddComponent<Engine::Camera>();
        m_camera->SetFieldOfView(60);
        m_camera->SetNearClipPlane(kNear);
        m_head = &Engine::GameObject::Create("head");
        // Stand dereferences both m_camera and m_head, so it can only come after the two are
        // created. It puts the eye at z = 4, 6 away from the wall, which a ray from the near plane
        // measures as 5.999.
        Stand(kWallZ - 6);
        auto& body = Engine::GameObject::Create("selector");
        m_selector = &body.AddComponent<Logic::Player::PlayerSelectorController>();
        m_selector->SetMainCamera(m_camera);
        m_selector->SetHeadBoneTrans(&m_head->GetTransform());
        m_selector->SetLayerMask(Engine::Layers::ALL);
        m_selector->SetWeaponColliderMask(Engine::Layers::ALL);
        m_range = &body.AddComponent<Logic::Player::PlayerSelectorRange>();
        m_selector->SetSelectRange(m_range);
        m_runtime.RunFrame();
    }

    /// Puts camera and head at eye height, facing +z, at that z (the centre ray meets the wall kWallZ - z away).
    void Stand(float z, float x = 8.5f) {
        // The rotation is reset along with the position, so a test that turned the camera looks
        // along +z again. The default x = 8.5 is the middle of column 8, away from any block edge.
        m_camera->GetTransform().SetPositionAndRotation({x, kEyeY, z}, Engine::Quat(1, 0, 0, 0));
        m_head->GetTransform().SetPosition({x, kEyeY, z});
        // The moved transforms are handed to physics at once, so a test can aim straight after
        // Stand without running a frame.
        Engine::Physics::SyncTransforms();
    }

    static void LoadItemTables() {
        using namespace SelectIds;
        // Builds one item row. Only id, type, Param1 and subtype vary; the other columns are the
        // same for every item, so a test that depends on one of them affects all seven items.
        auto item = [](std::int32_t id, Common::ItemType type, std::int32_t param1, std::uint16_t sub = 0) {
            return nlohmann::json{{"ItemId", id},         {"ItemName", "item"}, {"TypeId", int(type)},
                                  {"SubTypeID", sub},     {"Param1", param1},   {"Param2", 0},
                                  {"Option", 1},          {"Description", ""},  {"IconName", "icon"},
                                  {"UseLevel", 1},        {"Quality", 1},       {"CanAppend", true},
                                  {"AppendCount", 64},    {"CanDel", true},     {"AtlasName", "atlas_items"},
                                  {"Durable", -1},        {"BindType", 0},      {"OnlyType", 0},
                                  {"SubTypeName", "Kind"}};
        };
        // The gift points at a block id as the block items do but has another type, so code that
        // looks only at Param1 would take it for a block. The pickaxe is the one row with a
        // subtype other than 0.
        LoadTable("item",
                  {{"rows",
                    {item(kStoneItem, Common::ItemType::Block, Ids::Stone),
                     item(kStairItem, Common::ItemType::Block, Ids::Stair),
                     item(kGiftItem, Common::ItemType::Gift, Ids::Slab), item(kFood, Common::ItemType::Expend, 0),
                     item(kGun, Common::ItemType::Weapon, 0), item(kRifle, Common::ItemType::Weapon, 0),
                     item(kPickaxe, Common::ItemType::Tool, 0, 3)}}},
                  Data::StaticData::ItemMgr());
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/equipment.json");
        // If the file cannot be opened, parse throws on the empty stream, so set-up fails here and
        // not later with an empty table.
        nlohmann::json equipment = nlohmann::json::parse(in);
        // The first shipped row is copied before the next line empties the array. It serves as the
        // pattern that fills every column the rows below do not set.
        const nlohmann::json model = equipment["equipment"][0];
        equipment["equipment"] = nlohmann::json::array();
        // Each call starts from a fresh copy of the pattern. All three rows get the same spread
        // numbers (10, 5, 20) and shot count, and only ItemId and RangeId differ. The rifle
        // therefore has no spread because of RangeId 1, not because its range columns are empty.
        auto row = [&](std::int32_t id, int rangeId) {
            nlohmann::json r = model;
            r["ItemId"] = id, r["RangeId"] = rangeId, r["SelectChangeSpeed"] = 40, r["SelectRegainSpeed"] = 20;
            r["SelectDefaultRange"] = 10, r["SelectMinRange"] = 5, r["SelectMaxRange"] = 20, r["PrepareTime"] = 2000;
            r["ShotNum"] = 5, r["LockTargetLength"] = 20;
            equipment["equipment"].push_back(r);
        };
        row(kGun, 2), row(kRifle, 1), row(kPickaxe, 1);
        LoadTable("equipment", equipment, Data::StaticData::EquipmentMgr());
    }

    void BuildTerrain() {
        m_chunk = &Engine::GameObject::Create("chunk_0").AddComponent<Logic::Terrain::TerrainChunk>();
        m_chunk->InitChunk(0, nullptr, 16, 256, 16, 4);
        // Points outside chunk 0 find no chunk, so the terrain has no neighbours. The sign checks
        // also turn away points with negative x or z, whatever id the coordinate gives.
        m_chunk->SetChunkFinder([this](const Engine::Vec3& p) -> Logic::Terrain::ChunkBase* {
            return Logic::Terrain::ChunkLogic::GetChunkIdByCoord(p) == 0 && p.x >= 0 && p.z >= 0 ? m_chunk : nullptr;
        });
        // The floor covers all 16 x 16 columns. The wall takes z = 10 to 15 and y = 4 to 8 across
        // the full width, which is 16 * 6 * 5 = 480 blocks.
        for (std::uint8_t x = 0; x < 16; ++x)
            for (std::uint8_t z = 0; z < 16; ++z) {
                m_chunk->AddBlockData({x, 3, z}, Ids::Stone, 0);
                if (z >= kWallZ)
                    for (std::uint8_t y = 4; y < 9; ++y) m_chunk->AddBlockData({x, y, z}, Ids::Stone, 0);
            }
        // All blocks must be in place before this, since the build works from the chunk's data.
        // The task is stepped to its end with one frame between steps, and physics is synced only
        // after the last step.
        Engine::Task<> build = m_chunk->CreateChunkSync();
        while (build.Step()) m_runtime.RunFrame();
        Engine::Physics::SyncTransforms();
    }

    static constexpr int kScreenW = 800, kScreenH = 600;

    // Each test gets a new fixture object and so its own runtime. The pointers below are plain
    // observers: the fixture sets them in SetUp and never deletes through them.
    Engine::Runtime m_runtime;
    Logic::Terrain::TerrainChunk* m_chunk = nullptr;
    Engine::Camera* m_camera = nullptr;
    Engine::GameObject* m_head = nullptr;
    Logic::Player::PlayerSelectorController* m_selector = nullptr;
    Logic::Player::PlayerSelectorRange* m_range = nullptr;
};

}  // namespace Korvane::Qev::Tests
