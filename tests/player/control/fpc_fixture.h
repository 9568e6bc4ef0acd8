// The main player on real terrain: the object template of the game, its first-person controller set up as the
// player logic does, the world camera attached, and a few chunks of stone built through the chunk registry with
// real colliders. The floor's top lies at y = 4; a wall stands at z = 20 with a ladder in front of it; the floor
// ends at x = 24 (a cliff into a pit); the sample tables of the game give the speeds.
#pragma once

#include <cmath>
#include <fstream>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "core/app/game_main.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "net/messages/login_messages.h"
#include "net/net_msg_map.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/fire/player_fire_controller.h"
#include "player/input/input_mgr.h"
#include "player/input/test_keys.h"
#include "player/item/player_item.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "player/select/player_selector_controller.h"
#include "resources/data/static_data.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {

class FirstPersonWorld : public WorldFixture {
protected:
    static constexpr std::uint16_t kLadder = 10;
    static constexpr float kFloorTop = 4;
    static constexpr float kWallZ = 20;
    static constexpr float kCliffX = 24;
    static constexpr float kHalfHeight = 0.85f;  // capsule centre over the feet

    void SetUp() override {
        WorldFixture::SetUp();
        Engine::Physics::SetGravity({0, GameMain::WORLD_GRAVITY, 0});
        using W = BlockFileWriter;
        LoadBlocks(W::Blocks({{.id = Ids::Stone, .name = "stone", .top = {"stone"}},
                              {.id = kLadder,
                               .name = "ladder",
                               .render = BlockRenderType::Transparent,
                               .fullBlock = false,
                               .collider = false,
                               .trigger = true,
                               .canClimb = true,
                               .top = {"ladder"}},
                              {.id = Ids::Water,
                               .type = BlockType::Liquid,
                               .name = "water",
                               .render = BlockRenderType::Translucent,
                               .collider = false,
                               .top = {"water"}}}));
        LoadTable("roleattributes", ContentTable("roleattributes.json"), Data::StaticData::RoleAttributeMgr());
        LoadTable("equipment", ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
        LoadTable("item", ContentTable("item.json"), Data::StaticData::ItemMgr());
        Logic::CrossInput::InputMgr::SetActiveInputMethod(std::make_unique<TestKeys>());
        m_keys = static_cast<TestKeys*>(Logic::CrossInput::InputMgr::activeInput());
        BuildTerrain();
        MakePlayer({8.5f, kFloorTop + kHalfHeight + 0.05f, 8.5f});
        DebugEx::Clear();
    }
    void TearDown() override {
        Logic::CrossInput::InputMgr::SetActiveInputMethod(nullptr);
        Logic::Chunk::ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }

    void BuildTerrain() {
        using Logic::Terrain::TerrainChunkMap;
        Logic::Chunk::ChunkLogic::DestroyAllData();
        m_chunkLogic = Logic::Chunk::ChunkLogic::CreateLogic(m_observer);
        TerrainChunkMap map;
        const auto set = [&map](int x, int y, int z, std::uint16_t id) {
            const auto chunk = static_cast<std::uint16_t>(x / 16 + (z / 16) * 256);
            map[chunk].Blocks->Set({std::uint8_t(x % 16), std::uint8_t(y), std::uint8_t(z % 16)},
                                   BlockInfo(id, 0, 100, 100));
        };
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z) {
                map[static_cast<std::uint16_t>(x / 16 + (z / 16) * 256)];
                if (x >= kCliffX) continue;  // the pit
                for (int y = 0; y < kFloorTop; ++y) set(x, y, z, Ids::Stone);
                if (z >= kWallZ)
                    for (int y = int(kFloorTop); y < int(kFloorTop) + 8; ++y) set(x, y, z, Ids::Stone);
            }
        // A ladder against the wall at x = 4, three blocks high.
        for (int y = int(kFloorTop); y < int(kFloorTop) + 3; ++y) set(4, y, int(kWallZ) - 1, kLadder);
        auto init = Logic::Chunk::ChunkLogic::InitTerrain(map, 16, 256, 16, 4, {16, 10, 16}, false, 9);
        while (init.Step()) m_runtime.RunFrame();
        Engine::Physics::SyncTransforms();
    }

    void MakePlayer(const Engine::Vec3& at) {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/templates/pr_first_person_controller.template");
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto parsed = Engine::SceneFile::Parse(xml, "pr_first_person_controller.template", error, {}, true);
        ASSERT_TRUE(parsed) << error;
        m_template = std::make_unique<Engine::Template>(std::move(*parsed));
        // The selection controller wakes with the body, so the movement controller finds it.
        m_runtime.BeginAwakeBatch();
        Engine::GameObject* object = m_template->Instantiate(nullptr, at, Engine::Quat{1, 0, 0, 0});
        if (object && !object->GetComponent<Logic::Player::PlayerSelectorController>())
            object->AddComponent<Logic::Player::PlayerSelectorController>();
        m_runtime.EndAwakeBatch();
        ASSERT_NE(object, nullptr) << m_template->Error();
        m_player = object->GetComponent<Logic::Player::MainPlayer>();
        m_pc = object->GetComponent<Logic::Player::FirstPersonController>();
        ASSERT_NE(m_player, nullptr);
        ASSERT_NE(m_pc, nullptr);
        Network::Player::PlayerMsgInfo info;
        info.m_RoleId = 7;
        info.m_RoleLevel = 1;
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SerializeAttr(info);
        m_player->SetRoleAttr(attr);
        m_player->SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
        // As the player logic makes the main player.
        m_pc->SwitchInputVector();
        m_pc->SetRoleItem(m_player->RoleItem());
        m_pc->InitPersonController();
        m_pc->SetPlayer(m_player);
        m_pc->ResetSpeed(attr->GetAttr(Common::PlayerAttribute::MOVE_SPEED));
        m_pc->SetOperateCtrl(std::make_shared<Logic::Player::PersonOperateCtrl>(m_pc, m_player->FireCtrl().Get()));
        m_player->SetMoveCtrl(m_pc);
        m_camera = &Engine::GameObject::Create("MainCamera").AddComponent<Engine::Camera>();
        m_pc->Attach(m_camera);
        object->GetComponent<Logic::Player::PlayerSelectorController>()->SetMainCamera(m_camera);
        m_pc->SetViewMode(Common::PersonViewMode::First);
        Engine::Physics::SyncTransforms();
    }

    /// Frames of the game with the stick (x right, y forward) held where it is.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_runtime.RunFrame();
            m_keys->m_down.clear();
            CheckFinite();
        }
    }
    void Seconds(float s) { Frames(FramesIn(s)); }
    /// The stick held at (x, y) for a while, reported every frame as the touch glue does.
    void Hold(float x, float y, float seconds) {
        for (int i = 0; i < FramesIn(seconds); ++i) m_pc->Joystick(x, y), Frames(1);
    }
    static int FramesIn(float seconds) {
        return static_cast<int>(std::lround(seconds * float(GameMain::TARGET_FRAME_RATE)));
    }
    /// A key pressed in the next frame and held until released.
    void Press(TestKeys::KeyCode key) { m_keys->m_down.insert(key), m_keys->m_held.insert(key); }
    void Release(TestKeys::KeyCode key) { m_keys->m_held.erase(key); }

    Engine::Vec3 Pos() const { return m_pc->Position(); }
    float FeetY() const { return Pos().y - kHalfHeight; }
    Logic::Player::PersonOperateCtrl& Buttons() const { return *m_pc->OperateCtrl(); }
    void CheckFinite() const {
        const Engine::Vec3 p = Pos();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << Engine::Math::ToString(p);
        ASSERT_TRUE(std::isfinite(m_pc->CameraRotation()) && std::isfinite(m_pc->CharacterRotation()));
        const Engine::Vec3 c = m_camera->GetTransform().Position();
        ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) << Engine::Math::ToString(c);
    }
    /// Turns the view to a yaw (degrees, 0 is +z) at once.
    void Face(float yaw) { m_pc->SetCharacterRotation(yaw); }

    Engine::Runtime m_runtime{{.m_nSeed = 1, .m_nTargetFps = GameMain::TARGET_FRAME_RATE}};
    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::Chunk::ChunkLogic> m_chunkLogic;
    std::unique_ptr<Engine::Template> m_template;
    TestKeys* m_keys = nullptr;
    Logic::Player::MainPlayer* m_player = nullptr;
    Logic::Player::FirstPersonController* m_pc = nullptr;
    Engine::Camera* m_camera = nullptr;
};

}  // namespace Korvane::Qev::Tests
