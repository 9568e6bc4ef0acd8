// Monsters on real terrain and real physics: the world's sample block set built into chunk meshes through the
// chunk registry, monster rows of the test's own, and monsters made from the game's monster template with a box
// body standing in for the model, stepped every physics step the way the monster's behaviour steps them.
#pragma once

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "combat/monster/monster_data.h"
#include "combat/monster_body/monster_controller.h"
#include "combat/monster_body/monster_item.h"
#include "combat/monster_body/monster_usable_object.h"
#include "core/app/game_main.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "player/player_fixture.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {

using Engine::Vec3;
using Logic::Chunk::ChunkLogic;
using Logic::Monster::MonsterAttr;
using Logic::Monster::MonsterController;
using Logic::Monster::MonsterItem;
using Logic::Monster::MonsterUsableObject;
using Logic::Terrain::TerrainChunkMap;

/// Steps the controller in each physics step, as the monster does while it is active.
class MonsterStepper : public Engine::Component {
protected:
    void FixedUpdate() override {
        if (auto* ctrl = GetComponent<MonsterController>()) ctrl->OnFixedUpdate();
    }
};

/// One monster row: what the tests vary.
struct MonsterRow {
    std::int32_t id = 1;
    float gravity = 20;
    float jumpSpeed = 8;
    bool crossWall = false;
    Common::MonsterMoveType move = Common::MonsterMoveType::Walk;
    float size = 1;
    std::string model = "mo_test";
};

class MonsterWorld : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::Physics::SetGravity({0, GameMain::WORLD_GRAVITY, 0});
        ChunkLogic::DestroyAllData();
        m_logic = ChunkLogic::CreateLogic(m_observer);
    }
    void TearDown() override {
        ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }

    static void LoadRows(const std::vector<MonsterRow>& rows) {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/monster_info.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json model = doc["rows"][0];
        doc["rows"] = nlohmann::json::array();
        for (const MonsterRow& r : rows) {
            nlohmann::json row = model;
            row["ID"] = r.id, row["Gravity"] = r.gravity, row["JumpSpeed"] = r.jumpSpeed;
            row["CanCrossWall"] = r.crossWall, row["MoveType"] = static_cast<int>(r.move);
            row["MonsterSize"] = r.size, row["ModelName"] = r.model, row["NormalAttackId"] = 0;
            row["SkillList"] = nlohmann::json::array();
            doc["rows"].push_back(row);
        }
        Data::StaticData::MonsterMgr().Destroy();
        LoadTable("monster_info", doc, Data::StaticData::MonsterMgr());
    }

    /// Registers the chunks, then builds the view around them, as a dungeon does.
    void Build(const TerrainChunkMap& map) {
        auto task = ChunkLogic::InitTerrain(map, 16, 256, 16, 4, {16, 40, 16}, true, 9);
        for (int i = 0; i < 2000 && task.Step(); ++i) m_runtime.RunFrame();
        ASSERT_TRUE(ChunkLogic::IsFinishInitTerrain());
    }
    static void Set(TerrainChunkMap& map, int x, int y, int z, std::uint16_t id) {
        const auto chunk = static_cast<std::uint16_t>(x / 16 + z / 16 * 256);
        map[chunk].Blocks->Set(bVector3(std::uint8_t(x % 16), std::uint8_t(y), std::uint8_t(z % 16)),
                               BlockInfo(id, 0, 100, 100));
    }
    /// A stone floor whose top is at height `top`, over chunks [0, 2) by [0, 2).
    static TerrainChunkMap Floor(int top) {
        TerrainChunkMap map;
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z)
                for (int y = 0; y < top; ++y) Set(map, x, y, z, Ids::Stone);
        return map;
    }

    /// The monster template's object at `feet` with a 1 by 1.8 by 1 box body, built and initialised with the row.
    MonsterController& Spawn(const Vec3& feet, std::int32_t rowId = 1, std::int32_t moveSpeed = 20) {
        if (!m_template) {
            std::ifstream in(std::string(QEV_CONTENT_DIR) + "/templates/pr_monster_controller.template");
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            auto doc = Engine::SceneFile::Parse(text.str(), "pr_monster_controller.template", error,
                                                Engine::SceneFile::ReadFile{}, true);
            EXPECT_TRUE(doc) << error;
            m_template = std::make_unique<Engine::Template>(std::move(*doc));
        }
        Engine::GameObject* monster = m_template->Instantiate(nullptr, feet, {1, 0, 0, 0});
        EXPECT_NE(monster, nullptr) << m_template->Error();
        Engine::GameObject& body = Engine::GameObject::Create("Collider2", monster->GetTransform());
        body.SetLayer(static_cast<int>(Common::GameLayer::Monster));
        auto& box = body.AddComponent<Engine::BoxCollider>();
        box.SetSize({1, 1.8f, 1});
        box.SetCenter({0, 0.9f, 0});
        box.SetIsTrigger(true);

        auto attr = std::make_shared<MonsterAttr>();
        attr->InitAttrData(Logic::Monster::MonsterData(rowId, feet, Common::MonsterCreateType::None));
        attr->SetAttr({{Common::PlayerAttribute::MOVE_SPEED, moveSpeed}});
        auto* usable = monster->GetComponent<MonsterUsableObject>();
        auto* item = monster->GetComponent<MonsterItem>();
        item->InitMonsterItem(attr->MonsterInfo(), usable, Common::MonsterCreateType::None);
        Engine::Physics::SyncTransforms();
        usable->InitCollider();
        usable->SetMonsterTrigger(false);
        item->SetIsBodyCreated(true);
        auto* ctrl = monster->GetComponent<MonsterController>();
        ctrl->InitMonsterController(attr, item);
        monster->AddComponent<MonsterStepper>();
        m_attrs.push_back(attr);
        return *ctrl;
    }
    /// Sends the monster towards `target`.
    static void Send(MonsterController& ctrl, const Vec3& target) {
        ctrl.Attr()->SetMovePosTarget(target);
        ctrl.StartMove();
    }
    static Vec3 Feet(const MonsterController& ctrl) { return ctrl.GetTransform().Position(); }
    /// Physics steps in this many seconds of game time.
    void Seconds(float s) {
        const int frames = static_cast<int>(std::lround(s * static_cast<float>(Engine::Time::TargetFrameRate())));
        for (int i = 0; i < frames; ++i) m_runtime.RunFrame();
    }

    Engine::Runtime m_runtime{{.m_nSeed = 1, .m_nTargetFps = GameMain::TARGET_FRAME_RATE}};
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_logic;
    std::unique_ptr<Engine::Template> m_template;
    std::vector<std::shared_ptr<MonsterAttr>> m_attrs;
};

}  // namespace Korvane::Qev::Tests
