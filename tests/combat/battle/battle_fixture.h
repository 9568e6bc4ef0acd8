// A runtime with a main player (role 8) whose body has the bones the battle lookups read, the game's log
// captured, and the battle logic's class-wide state cleared before and after.
#pragma once

#include <memory>

#include "combat/battle/battle_logic.h"
#include "engine/scene/game_object.h"
#include "player/entity/main_player.h"
#include "player/entity/player_bone.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::Tests {

class BattleTest : public UIStructure::Testing::UICoreTest {
protected:
    static constexpr std::int64_t kRole = 8;

    void SetUp() override {
        UICoreTest::SetUp();
        Data::StaticData::ResetForTests();
        m_player = &Engine::GameObject::Create("MainPlayer_8").AddComponent<Logic::Player::MainPlayer>();
        m_player->GetTransform().SetPosition({4, 1, 4});
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->ChangeBaseAttr({{Common::PlayerAttribute::MAX_HP, 150}});
        m_player->SetRoleAttr(attr);
    }
    void TearDown() override {
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        Data::StaticData::ResetForTests();
        UICoreTest::TearDown();
    }
    void Adopt() { Logic::Player::PlayerLogic::SetMainPlayer(m_player, kRole); }

    /// A bone set under the player with a head, a body and a right hand at known points.
    Logic::Player::PlayerBone& AddBones() {
        auto& root = Engine::GameObject::Create("Bip", m_player->GetTransform());
        root.GetTransform().SetPosition({4, 2, 4});
        auto& bones = root.AddComponent<Logic::Player::PlayerBone>();
        const auto bone = [&](const char* name, Engine::Vec3 at) {
            auto& object = Engine::GameObject::Create(name, root.GetTransform());
            object.GetTransform().SetPosition(at);
            return Engine::Ref<Engine::GameObject>(&object);
        };
        bones.m_HeadBone = bone("Head", {4, 3, 4});
        bones.m_BodyBone = bone("Body", {4, 2.5f, 4});
        bones.m_RightHandBone = bone("RightHand", {4.5f, 2, 4});
        m_player->SetRoleBone(&bones);
        return bones;
    }

    Logic::Player::MainPlayer* m_player = nullptr;
};

}  // namespace Korvane::Qev::Tests
