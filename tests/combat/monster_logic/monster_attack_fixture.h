// Fighting monsters of the sample game on real terrain: the sample content packed into a scratch package (body
// models, clips, effects, projectile models), the sample tables, a stone floor through the chunk registry, and a
// main player made from its object template standing on it. Monsters are spawned through the monster registry
// and stepped, with the projectiles, the way the game's logic steps them every frame and physics step.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/battle_logic.h"
#include "combat/monster_body/monster_body_fixture.h"
#include "combat/monster_effect/monster_effect.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/effects/particle_manager.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/assets/asset_bundle.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/select/player_usable_object.h"
#include "resources/loaders/ani_loader.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Tests {

/// Steps the projectiles and the monster registry as the game's logic does.
class CombatStepper : public Engine::Component {
protected:
    void Update() override {
        Logic::Ammo::AmmoTrajectorLogic::OnUpdate();
        Logic::Monster::MonsterLogic::OnUpdate();
    }
    void FixedUpdate() override {
        Logic::Ammo::AmmoTrajectorLogic::OnFixedUpdate();
        Logic::Monster::MonsterLogic::OnFixedUpdate();
    }
};

class MonsterAttackWorld : public MonsterWorld {
protected:
    static constexpr std::int64_t kRole = 8;
    static constexpr std::int32_t kPlayerHp = 100000;
    static constexpr int kFloorTop = 4;

    static void SetUpTestSuite() { s_package = PackSampleContent("matk"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_package); }

    void SetUp() override {
        MonsterWorld::SetUp();
        Logic::Monster::MonsterLogic::DestroyAllData();
        Logic::Ammo::AmmoTrajectorLogic::ReleaseAll();
        LoadTable("monster_info", ContentTable("monster_info.json"), Data::StaticData::MonsterMgr());
        LoadTable("monsterskill", ContentTable("monsterskill.json"), Data::StaticData::MonsterSkillDataMgr());
        LoadTable("ammunition", ContentTable("ammunition.json"), Data::StaticData::AmmunitionMgr());
        LoadTable("ammospeed", ContentTable("ammospeed.json"), Data::StaticData::AmmoSpeedMgr());
        // Every bundle read lands by the next frame, so the monsters are built in the same frames on any machine.
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        const std::string res = (s_package / "Res_Android").string() + "/";
        Loader::MonsterLoader::Instance().InitMonsterLoader(res + "Monsters/");
        Loader::AniLoader::Instance().InitAniLoader(res + "Animations/");
        Loader::EffectLoader::Instance().InitEffectLoader(res + "Effects/");
        Loader::AmmoLoader::Instance().InitBoxLoader(res + "Ammo/");
        Loader::MaterialLoader::Instance().InitMaterialLoader(res + "Materials/");
        Loader::TextureLoader::Instance().InitTextureLoader(res + "Textures/");
        Build(Floor(kFloorTop));
        NewMonster({0, -100, 0})->SetActive(false);  // parses the game's monster template once
        Logic::Monster::MonsterLogic::SetMonsterTemplate(m_monsterTemplate.get());
        m_battle = Logic::Battle::BattleLogic::CreateLogic(m_observer);
        Engine::GameObject::Create("CombatStepper").AddComponent<CombatStepper>();
    }
    void TearDown() override {
        Logic::Monster::MonsterLogic::DestroyAllData();
        Logic::Monster::MonsterLogic::SetMonsterTemplate(nullptr);
        Logic::Ammo::AmmoTrajectorLogic::ReleaseAll();
        Logic::Battle::BattleLogic::ReleaseLogic();
        m_battle.reset();
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        m_runtime.RunFrame();
        Logic::ParticleManager::Instance().Reset();
        ReleaseLoaders();
        Engine::AssetBundle::UnloadAll(true);
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        MonsterWorld::TearDown();
    }

    /// The shared loaders forget what an earlier test loaded.
    static void ReleaseLoaders() {
        Loader::AmmoLoader::Instance().Inner().ReleaseAllAsset();
        Loader::EffectLoader::Instance().Inner().ReleaseAllAsset();
        Loader::AniLoader::Instance().Inner().ReleaseAllAsset();
        Loader::MaterialLoader::Instance().Inner().ReleaseAllAsset();
    }

    /// The main player, feet at `feet`, with a record of kPlayerHp hit points and its hit proxy.
    Logic::Player::MainPlayer& AddMainPlayer(const Vec3& feet) {
        DrivenController& ctrl = MovementWorld::Spawn(feet);
        auto* main = m_body->GetComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        attr->ChangeBaseAttr({{Common::PlayerAttribute::MAX_HP, kPlayerHp}});
        attr->ResetCurHp();
        main->SetRoleAttr(attr);
        main->SetMoveCtrl(&ctrl);
        auto* usable = m_body->GetComponent<Logic::Player::PlayerUsableObject>();
        if (!usable) usable = &m_body->AddComponent<Logic::Player::PlayerUsableObject>();
        usable->SetPlayerObj(main);
        main->SetRoleUsableObject(usable);
        Logic::Player::PlayerLogic::SetMainPlayer(main, kRole);
        m_main = main;
        return *main;
    }
    std::int32_t PlayerHp() const { return m_main->RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_HP); }

    /// A monster of the sample row `id` at `feet`, spawned through the registry and run until its body is built.
    Logic::Monster::FightMonster& AddMonster(std::int32_t id, const Vec3& feet) {
        const Logic::Monster::MonsterData data(id, feet, Common::MonsterCreateType::None);
        auto* monster = dynamic_cast<Logic::Monster::FightMonster*>(Logic::Monster::MonsterLogic::AddMonster(&data));
        EXPECT_NE(monster, nullptr) << id;
        Logic::Monster::MonsterLogic::ResetMonsterArray();
        for (int i = 0; i < 600 && !(monster->IsBodyBuilt() && monster->IsMonsterActive()); ++i) m_runtime.RunFrame();
        EXPECT_TRUE(monster->IsBodyBuilt()) << id;
        return *monster;
    }
    static Logic::Monster::MonsterEffectController& Effects(const Logic::Monster::Monster& monster) {
        return *monster.GetMonsterController()->EffectCtrl();
    }

    /// Runs frames until the condition holds or the seconds are used up; whether it held.
    template <class F>
    bool RunFor(float seconds, F&& done) {
        const int frames = static_cast<int>(seconds * static_cast<float>(Engine::Time::TargetFrameRate()));
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            m_runtime.RunFrame();
        }
        return done();
    }

    inline static std::filesystem::path s_package;
    std::unique_ptr<Logic::Battle::BattleLogic> m_battle;
    Logic::Player::MainPlayer* m_main = nullptr;
};

/// Records the uids of "MONSTER_START_ATTACK" and "MONSTER_END_ATTACK" with the game time of each.
class AttackEvents {
public:
    struct Event {
        bool m_isStart;
        std::int64_t m_uid;
        float m_time;
    };
    AttackEvents() {
        Common::Messenger<std::int64_t>::AddListener(Common::MessengerEventDef::MONSTER_START_ATTACK, Start());
        Common::Messenger<std::int64_t>::AddListener(Common::MessengerEventDef::MONSTER_END_ATTACK, End());
    }
    ~AttackEvents() {
        Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::MONSTER_START_ATTACK, Start());
        Common::Messenger<std::int64_t>::RemoveListener(Common::MessengerEventDef::MONSTER_END_ATTACK, End());
    }
    std::vector<Event> m_events;

private:
    Common::Callback<std::int64_t> Start() {
        return Common::Callback<std::int64_t>::Keyed(this, 1, [this](std::int64_t uid) {
            m_events.push_back({true, uid, static_cast<float>(Engine::Time::Now())});
        });
    }
    Common::Callback<std::int64_t> End() {
        return Common::Callback<std::int64_t>::Keyed(this, 2, [this](std::int64_t uid) {
            m_events.push_back({false, uid, static_cast<float>(Engine::Time::Now())});
        });
    }
};

}  // namespace Korvane::Qev::Tests
