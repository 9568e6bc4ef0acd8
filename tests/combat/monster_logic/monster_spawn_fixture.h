// Monsters spawned through the monster registry onto real terrain: the movement tests' stone floor, the game's
// monster template, a one-unit box model with a shoot point and head and body zones, the registry's frame and
// physics steps driven as the logic manager drives them, and a main player (role 8) for the hits and the events.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/monster_body/monster_body_fixture.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/assets/asset_bundle.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "resources/loaders/typed_loaders.h"
#include "world/log_capture.h"
#include "world/test_bundles.h"

namespace Korvane::Qev::Tests {

using Logic::Monster::Monster;
using Logic::Monster::MonsterData;
using Logic::Monster::MonsterLogic;

/// One unit wide and 1.8 high: the head zone on top of the body zone, the shoot point in front of the chest.
inline constexpr const char* kSpawnModel = R"(<object name="mo_test">
  <PlayerBone/>
  <object name="namepoint" position="0 1.9 0"/>
  <object name="shootpoint" position="0 1.2 0.4"/>
  <object name="Collider1" position="0 1.6 0"><BoxCollider m_bIsTrigger="true" m_v3Size="0.6 0.4 0.6"/></object>
  <object name="Collider2" position="0 0.7 0"><BoxCollider m_bIsTrigger="true" m_v3Size="1 1.4 1"/></object>
</object>)";

/// Runs the registry's steps in the frame and in each physics step, as the logic manager does.
class MonsterLogicDriver : public Engine::Component {
protected:
    void Update() override { MonsterLogic::OnUpdate(); }
    void FixedUpdate() override { MonsterLogic::OnFixedUpdate(); }
};

class SpawnWorld : public MonsterWorld {
protected:
    static constexpr int kFloorTop = 3;
    static constexpr std::int64_t kRole = 8;

    void SetUp() override {
        MonsterWorld::SetUp();
        MonsterLogic::DestroyAllData();
        m_dir = ScratchFolder("qev_monster_spawn");
        std::filesystem::remove_all(m_dir);
        WriteTemplateBundle(m_dir / "mo_test.template", "mo_test", kSpawnModel);
        Loader::MonsterLoader::Instance().InitMonsterLoader(m_dir.string() + "/");
        LoadTable("monsterskill", ContentTable("monsterskill.json"), Data::StaticData::MonsterSkillDataMgr());
        Build(Floor(kFloorTop));
        MonsterLogic::SetMonsterTemplate(&MonsterTemplate());
        Engine::GameObject::Create("MonsterLogicDriver").AddComponent<MonsterLogicDriver>();
    }
    void TearDown() override {
        MonsterLogic::DestroyAllData();
        MonsterLogic::SetMonsterTemplate(nullptr);
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        m_runtime.RunFrame();
        Engine::AssetBundle::UnloadAll(true);
        std::filesystem::remove_all(m_dir);
        MonsterWorld::TearDown();
    }

    /// The sample slime row on the test model, of this kind, without attack or defence unless changed.
    static nlohmann::json Row(std::int32_t id, Common::MonsterType type, const nlohmann::json& change = {}) {
        nlohmann::json row = ContentTable("monster_info.json")["rows"][0];
        row["ID"] = id, row["MonsterTypeId"] = static_cast<int>(type), row["ModelName"] = "mo_test";
        row["NormalAttackId"] = 0, row["SkillList"] = nlohmann::json::array(), row["Armor"] = 0, row["MagicDef"] = 0;
        for (const auto& [key, value] : change.items()) row[key] = value;
        return row;
    }
    static void Rows(const std::vector<nlohmann::json>& rows) {
        Data::StaticData::MonsterMgr().Destroy();
        LoadTable("monster_info", {{"rows", rows}}, Data::StaticData::MonsterMgr());
    }

    /// Spawns through the registry; null when refused.
    static Monster* Add(std::int32_t id, const Vec3& at,
                        Common::MonsterCreateType type = Common::MonsterCreateType::None) {
        const MonsterData data(id, at, type);
        return MonsterLogic::AddMonster(&data);
    }
    /// Frames until the monster's body is built (the model is read on a worker thread).
    bool WaitBuilt(Monster& monster) {
        const Engine::Ref<Monster> ref(&monster);
        for (int i = 0; i < 3000; ++i) {
            if (ref && ref->IsBodyBuilt()) return true;
            m_runtime.RunFrame();
            usleep(1000);
        }
        return false;
    }

    Logic::Player::MainPlayer& AddMainPlayer(const Vec3& at = {8.5f, kFloorTop, 2.5f}) {
        auto& player = Engine::GameObject::Create("MainPlayer_8").AddComponent<Logic::Player::MainPlayer>();
        player.GetTransform().SetPosition(at);
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        attr->ChangeBaseAttr({{Common::PlayerAttribute::MAX_HP, 150}});
        player.SetRoleAttr(attr);
        Logic::Player::PlayerLogic::SetMainPlayer(&player, kRole);
        return player;
    }

    static std::int32_t Hp(const Monster& monster) {
        return monster.GetMonsterAttr()->GetAttr(Common::PlayerAttribute::CUR_HP);
    }

    std::filesystem::path m_dir;
};

/// Counts the registry's create and delete announcements while it lives.
class MonsterEvents {
public:
    MonsterEvents() {
        using Id = Common::Callback<std::int64_t>;
        Common::Messenger<std::int64_t>::AddListener(
            Common::MessengerEventDef::MONSTER_CREATE,
            Id::Keyed(this, 1, [this](std::int64_t uid) { m_created.push_back(uid); }));
        Common::Messenger<std::int64_t>::AddListener(
            Common::MessengerEventDef::MONSTER_DELETE,
            Id::Keyed(this, 2, [this](std::int64_t uid) { m_deleted.push_back(uid); }));
    }
    ~MonsterEvents() {
        using Id = Common::Callback<std::int64_t>;
        Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::MONSTER_CREATE,
                                                        Id::Keyed(this, 1, [](std::int64_t) {}));
        Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::MONSTER_DELETE,
                                                        Id::Keyed(this, 2, [](std::int64_t) {}));
    }
    MonsterEvents(const MonsterEvents&) = delete;
    MonsterEvents& operator=(const MonsterEvents&) = delete;

    std::vector<std::int64_t> m_created;
    std::vector<std::int64_t> m_deleted;
};

}  // namespace Korvane::Qev::Tests
