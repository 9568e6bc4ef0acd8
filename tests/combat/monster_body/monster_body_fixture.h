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
#include "core/common/game_func.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "player/movement/movement_fixture.h"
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

/// The movement tests' terrain (a stone floor, chunk registry, real physics) with monsters on it.
class MonsterWorld : public MovementWorld {
protected:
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

    /// The game's monster template, read once from the content.
    const Engine::Template& MonsterTemplate() {
        if (!m_monsterTemplate) {
            Common::GameFunc::SetEngineLayerNames();  // the template names its layer
            std::ifstream in(std::string(QEV_CONTENT_DIR) + "/templates/pr_monster_controller.template");
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            auto doc = Engine::SceneFile::Parse(text.str(), "pr_monster_controller.template", error,
                                                Engine::SceneFile::ReadFile{}, true);
            EXPECT_TRUE(doc) << error;
            m_monsterTemplate = std::make_unique<Engine::Template>(std::move(*doc));
        }
        return *m_monsterTemplate;
    }

    /// A fresh object of the game's monster template, standing at `feet`.
    Engine::GameObject* NewMonster(const Vec3& feet) {
        Engine::GameObject* monster = MonsterTemplate().Instantiate(nullptr, feet, {1, 0, 0, 0});
        EXPECT_NE(monster, nullptr) << m_monsterTemplate->Error();
        return monster;
    }

    /// The monster template's object at `feet` with a 1 by 1.8 by 1 box body, built and initialised with the row.
    MonsterController& Spawn(const Vec3& feet, std::int32_t rowId = 1, std::int32_t moveSpeed = 20) {
        Engine::GameObject* monster = NewMonster(feet);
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
    void RunSeconds(float s) {
        const int frames = static_cast<int>(std::lround(s * static_cast<float>(Engine::Time::TargetFrameRate())));
        for (int i = 0; i < frames; ++i) m_runtime.RunFrame();
    }

    std::unique_ptr<Engine::Template> m_monsterTemplate;
    std::vector<std::shared_ptr<MonsterAttr>> m_attrs;
};

}  // namespace Korvane::Qev::Tests
