// Movement on real terrain and real physics: the sample game's role attribute table, the world's sample block set
// built into chunk meshes through the chunk registry, and the main player's body made from its object template,
// with a movement controller that a test drives the way the game's input does (a check for each stick report and
// one a frame).
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/game_main.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "net/net_msg_map.h"
#include "player/movement/person_controller.h"
#include "player/player_fixture.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {

using Common::PlayerDirection;
using Common::PlayerMoveStatus;
using Common::PlayerPoseStatus;
using Engine::Vec3;
using Logic::Chunk::ChunkLogic;
using Logic::Player::Movement::PersonController;
using Logic::Terrain::TerrainChunkMap;

/// The layers the main player's probes see: Default, Scene, AirWall and SceneIgnoreAmmo.
inline constexpr std::uint32_t kBodyProbeMask = 3137;
/// The capsule centre stands this far above the feet.
inline constexpr float kCentreAboveFeet = 0.85f;

/// A movement controller with the game's order of one check and a minimal input step: the test sets the wanted
/// statuses and the stick, and a jump starts on the ground.
class DrivenController : public PersonController {
public:
    void CheckAll() override {
        GroundCheck();
        if (!CanMove() || Motion() == Common::PlayerMotion::Dead) return;
        LadderCheck();
        if (m_bJump && IsGrounded() && PoseStatus() != PlayerPoseStatus::Jump) {
            m_bJump = false;
            BeginJump();
        }
        SwitchCurDirection();
        CalculateMove();
        Move();
        StopSetVelocity();
    }
    void Update() override {
        // The stick reports every frame while held, and the frame checks once more.
        if (m_bStickHeld) CheckAll();
        CheckAll();
    }

    /// Holds the stick at (x, z) with a move status; (0, 0) lets go.
    void Stick(float x, float z, PlayerMoveStatus move = PlayerMoveStatus::Walk) {
        m_bStickHeld = x != 0 || z != 0;
        SetInputDir({x, InputDir().y, z});
        SetMoveStatus(m_bStickHeld ? move : PlayerMoveStatus::Idle);
    }
    void Jump() { m_bJump = true; }
    /// Feet in a climbable cell climb it, facing it; off it a climber stands.
    void LadderCheck() {
        const auto cell = ChunkLogic::GetBlockByWorldPos(PlayerFootPos());
        const BlockBase* def = cell ? cell->MainBlock() : nullptr;
        SetIsLadder(def && def->CanClimb());
        if (IsLadder()) {
            SetPoseStatus(PlayerPoseStatus::Climb);
            SetIsFaceBlock(true);
            SetClimbStatus(m_bStickHeld ? Common::PlayerClimbStatus::Walk : Common::PlayerClimbStatus::DropDown);
        } else if (PoseStatus() == PlayerPoseStatus::Climb) {
            SetPoseStatus(PlayerPoseStatus::Stand);
            SetClimbStatus(Common::PlayerClimbStatus::None);
        }
    }
    void Init(Engine::GameObject& rotationBody, Engine::GameObject& boneRoot) {
        m_RotationBody = &rotationBody;
        m_BoneRoot = &boneRoot;
        SetRaycastMask(kBodyProbeMask);
    }

private:
    bool m_bStickHeld = false;
    bool m_bJump = false;
};

class MovementWorld : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::Physics::SetGravity({0, GameMain::WORLD_GRAVITY, 0});
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/roleattributes.json");
        LoadTable("roleattributes", nlohmann::json::parse(in), Data::StaticData::RoleAttributeMgr());
        ChunkLogic::DestroyAllData();
        m_logic = ChunkLogic::CreateLogic(m_observer);
        Common::Messenger<std::int32_t>::AddListener(
            Common::MessengerEventDef::PLAYER_DROP_HURT,
            Common::Callback<std::int32_t>::Keyed(this, 1, [this](int hurt) { m_drops.push_back(hurt); }));
    }
    void TearDown() override {
        Common::Messenger<std::int32_t>::RemoveListener(Common::MessengerEventDef::PLAYER_DROP_HURT,
                                                        Common::Callback<std::int32_t>::Keyed(this, 1, [](int) {}));
        ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }

    /// Registers the chunks, then builds the view around them, as a dungeon does.
    void Build(const TerrainChunkMap& map) {
        auto task = ChunkLogic::InitTerrain(map, 16, 256, 16, 4, {16, 40, 16}, true, 9);
        for (int i = 0; i < 2000 && task.Step(); ++i) m_runtime.RunFrame();
        ASSERT_TRUE(ChunkLogic::IsFinishInitTerrain());
    }
    static void Set(TerrainChunkMap& map, int x, int y, int z, std::uint16_t id, std::uint8_t sub = 0) {
        const auto chunk = static_cast<std::uint16_t>(x / 16 + z / 16 * 256);
        map[chunk].Blocks->Set(bVector3(std::uint8_t(x % 16), std::uint8_t(y), std::uint8_t(z % 16)),
                               BlockInfo(id, sub, 100, 100));
    }
    /// A stone floor whose top is at height `top`, over chunks [0, cx) by [0, cz).
    static TerrainChunkMap Floor(int top, int cx = 2, int cz = 2) {
        TerrainChunkMap map;
        for (int x = 0; x < cx * 16; ++x)
            for (int z = 0; z < cz * 16; ++z)
                for (int y = 0; y < top; ++y) Set(map, x, y, z, Ids::Stone);
        return map;
    }

    /// The main player's body from its template, feet at `feet`, facing +z, with a driven controller.
    DrivenController& Spawn(const Vec3& feet) {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/templates/pr_first_person_controller.template");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto doc = Engine::SceneFile::Parse(text.str(), "pr_first_person_controller.template", error,
                                            Engine::SceneFile::ReadFile{}, true);
        EXPECT_TRUE(doc) << error;
        m_template = std::make_unique<Engine::Template>(std::move(*doc));
        Engine::GameObject* body = m_template->Instantiate(nullptr, feet + Vec3{0, kCentreAboveFeet, 0}, {1, 0, 0, 0});
        EXPECT_NE(body, nullptr) << m_template->Error();
        m_body = body;
        auto& ctrl = body->AddComponent<DrivenController>();
        Engine::Transform* yaw = body->GetTransform().Find("RootBody/RotationBodyX");
        ctrl.Init(yaw->Owner(), yaw->Find("BoneRoot")->Owner());
        const auto* row = Data::StaticData::RoleAttributeMgr().GetRoleAttributeInfo();
        ctrl.ResetSpeed(row ? row->BaseMoveSpeed : 0);
        return ctrl;
    }
    void Face(float yaw) { m_body->GetTransform().Find("RootBody/RotationBodyX")->SetLocalEulerAngles({0, yaw, 0}); }
    /// Runs frames, keeping the lowest and highest feet since the last Track.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_runtime.RunFrame();
            if (!m_body) continue;
            m_lowest = std::min(m_lowest, Feet().y);
            m_highest = std::max(m_highest, Feet().y);
        }
    }
    void Track() { m_lowest = m_highest = Feet().y; }
    /// Frames in one second of game time.
    static int Second() { return Engine::Time::TargetFrameRate(); }
    Vec3 Feet() const { return m_body->GetTransform().Position() - Vec3{0, kCentreAboveFeet, 0}; }
    Engine::Rigidbody& Body() const { return *m_body->GetComponent<Engine::Rigidbody>(); }

    Engine::Runtime m_runtime{{.m_nSeed = 1, .m_nTargetFps = GameMain::TARGET_FRAME_RATE}};
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_logic;
    std::unique_ptr<Engine::Template> m_template;
    Engine::GameObject* m_body = nullptr;
    std::vector<int> m_drops;
    float m_lowest = 0, m_highest = 0;
};

}  // namespace Korvane::Qev::Tests
