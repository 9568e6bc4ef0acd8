// A fight as the game plays it, without a test framework (the fight tests and the measurements share it): the
// sample content packed and read through the game's loaders and tables, the logic singletons created and stepped
// by the logic manager, a block arena built through the chunk registry, the real main player made from a login
// record with its body, and monsters spawned through the monster registry.
//
// The arena (floor top at y = 4, over x and z from 0 to 32): a ridge one block high across the whole width at
// z = 12, and a wall four blocks high at z = 24 from x = 0 to 16.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/shoot_mask_logic.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/app/game_main.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "core/logic/logic_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/physics/physics.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/fire/player_fire_controller.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/package_loaders.h"
#include "player/packed_content.h"
#include "player/select/player_selector_controller.h"
#include "resources/data/static_data.h"
#include "resources/loaders/ani_loader.h"
#include "resources/loaders/asset_loader.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/stage_loaders.h"
#include "resources/loaders/typed_loaders.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_tables.h"

namespace Korvane::Qev::Tests {

/// Steps the logic singletons as the game's start-up component does, every frame and every physics step.
class LogicStepper : public Engine::Component {
protected:
    void Update() override {
        Logic::LogicMgr::OnUpdate();
        Common::DebugEx::Process();
    }
    void FixedUpdate() override { Logic::LogicMgr::OnFixedUpdate(); }
};

class FightStage {
public:
    static constexpr std::int64_t kRole = 3;
    static constexpr float kFloorTop = 4;
    static constexpr int kRidgeZ = 12;
    static constexpr int kWallZ = 24;
    static constexpr std::uint16_t kStone = 3;
    static constexpr std::int32_t kPistol = 584, kBow = 581, kWand = 583, kSword = 571;
    static constexpr int kFrameRate = GameMain::TARGET_FRAME_RATE;
    static constexpr std::int32_t kAttackPhy = 20;

    /// Everything up to a main player standing with its capsule centre at `playerAt`; throws when it fails.
    FightStage(const std::filesystem::path& package, const Engine::Vec3& playerAt) {
        using namespace Loader;
        Common::GameFunc::SetAppFolder(package.string());
        m_data = std::filesystem::temp_directory_path() / ("qev_fight_data_" + std::to_string(::getpid()));
        Common::GameFunc::SetDataFolder(m_data.string());
        Common::GameFunc::SetEngineLayerNames();
        // Every bundle read lands by the next frame, so a run sees the same frames on any machine.
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        Engine::Physics::SetGravity({0, GameMain::WORLD_GRAVITY, 0});
        // The cross-hair is the middle of the screen, as a window of the game's usual size sets it.
        Engine::Screen::SetSize(1280, 720);
        Common::DebugEx::Clear();

        // The loaders the fight reads from, on the package's folders, as the start-up component sets them.
        const std::string& app = Common::GameFunc::GetAppDir();
        Tests::InitPackageLoaders(app);

        Data::StaticData::ResetForTests();
        Logic::Terrain::InstallWorldTables();
        RunToEnd(Data::StaticData::LoadStaticData());
        RunToEnd(TemplateLoader::Instance().PrepareTemplateSync());

        Logic::LogicMgr::RegisterLogic(m_observer);
        Engine::GameObject::Create("Logics").AddComponent<LogicStepper>();
        BuildArena();
        MakePlayer(playerAt);
        Common::DebugEx::Clear();
    }
    ~FightStage() {
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        Logic::LogicMgr::DestroyAllData();
        Logic::Player::PlayerLogic::DestroyMainPlayer();
        Logic::LogicMgr::ReleaseLogic();
        // Pools, loaders and marks outlive a scene in the game, but not this stage's runtime.
        Logic::Ammo::AmmoTrajectorLogic::ReleaseAll();
        Logic::Battle::ShootMaskLogic::ResetForTests();
        Logic::Monster::MonsterLogic::DestroyAllData();
        Data::StaticData::ResetForTests();
        Common::DebugEx::Clear();
        std::filesystem::remove_all(m_data);
    }

    void RunToEnd(Engine::Task<> task) {
        for (int i = 0; i < 5000 && task.Step(); ++i) m_runtime.RunFrame();
    }

    static void Set(Logic::Terrain::TerrainChunkMap& map, int x, int y, int z) {
        const auto chunk = static_cast<std::uint16_t>(x / 16 + (z / 16) * 256);
        map[chunk].Blocks->Set({std::uint8_t(x % 16), std::uint8_t(y), std::uint8_t(z % 16)},
                               Common::BlockInfo(kStone, 0, 100, 100));
    }
    void BuildArena() {
        Logic::Terrain::TerrainChunkMap map;
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z)
                for (int y = 0; y < int(kFloorTop); ++y) Set(map, x, y, z);
        for (int x = 0; x < 32; ++x) Set(map, x, int(kFloorTop), kRidgeZ);
        for (int x = 0; x < 16; ++x)
            for (int y = int(kFloorTop); y < int(kFloorTop) + 4; ++y) Set(map, x, y, kWallZ);
        auto init = Logic::Chunk::ChunkLogic::InitTerrain(map, 16, 256, 16, 4, {16, 10, 16}, false, 9);
        while (init.Step()) m_runtime.RunFrame();
        Engine::Physics::SyncTransforms();
    }

    /// The main player from a login record, as the login flow makes it, standing with its capsule centre at `at`.
    void MakePlayer(const Engine::Vec3& at) {
        Network::Player::PlayerMsgInfo info;
        info.m_RoleId = kRole;
        info.m_RoleName = "Rowan";
        info.m_RoleLevel = 1;
        info.m_Sex = Common::PlayerSex::Boy;
        info.m_nDefaultSuitId = 1;
        info.m_nCurCopySchedule = 1;
        m_player = Logic::Player::PlayerLogic::CreateMainPlayer(&info, std::vector<Network::Item::ItemMsgInfo>{});
        if (!m_player) throw std::runtime_error("no main player");
        m_camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        m_player->RoleAttr()->SetRoleLocation(Common::PlayerLocation::GameCopy);
        m_player->SetBornPos(at);
        m_player->SetPosition(at);
        m_player->AttachMainCamera(*m_camera);
        m_player->SetPersonView(true);
        // A fighter's physical attack: the held weapon's own attack values do not reach the role's table yet.
        m_player->RoleAttr()->ChangeBaseAttr({{Common::PlayerAttribute::ATTACK_PHY, kAttackPhy}});
        m_pc = m_player->GetGameObject().GetComponent<Logic::Player::FirstPersonController>();
        m_fire = m_player->FireCtrl().Get();
        if (!m_pc || !m_fire) throw std::runtime_error("the main player has no controllers");
        if (!Until([&] { return m_player->RoleBone().Get() != nullptr; }, 600))
            throw std::runtime_error("the main player's body did not load");
        Frames(30);  // settle on the floor
    }

    /// Puts the main player's capsule centre at a point.
    void PlaceMainPlayer(const Engine::Vec3& at) {
        m_player->SetPosition(at);
        Engine::Physics::SyncTransforms();
    }

    /// Holds a weapon (with its first ammunition) and lets its take-out end.
    void Take(std::int32_t itemId) {
        Network::Item::ItemMsgInfo stack;
        stack.m_ItemUId = itemId, stack.m_ItemId = itemId, stack.m_nCount = 1, stack.m_IsEquip = true;
        stack.m_BagId = Common::ItemBagType::ShortCut, stack.m_nGridId = 1;
        if (const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId))
            stack.m_ArmsItemId = row->InistailBullet, stack.m_ArmsNum = static_cast<std::uint16_t>(row->Magazine);
        m_player->RoleItem()->SetUsingItem(stack);
        // As the selected slot's change does: the weapon model, its fire effects and its ammunition's assets.
        m_player->RefreshItem(std::nullopt, true);
        const std::int32_t ammo = stack.m_ArmsItemId;
        Until(
            [&] {
                const auto* loader = ammo > 0 ? Logic::Ammo::AmmoTrajectorLogic::GetTrajectorLoader(ammo) : nullptr;
                return !m_fire->IsTakeOutLocked() && (ammo <= 0 || (loader && loader->IsPreLoaded()));
            },
            600);
    }
    /// Presses the fire button for a while (a charge for bows and wands), then lets go.
    void Fire(float holdSeconds = 0) {
        m_pc->OperateCtrl()->SetFireButton(true);
        Frames(std::max(1, FramesIn(holdSeconds)));
        m_pc->OperateCtrl()->SetFireButton(false);
        Frames(1);
    }
    /// Turns the view so that the cross-hair rests on a world point.
    void AimAt(const Engine::Vec3& point) {
        const Engine::Vec3 eye = m_camera->GetTransform().Position();
        const Engine::Vec3 d = point - eye;
        m_pc->SetCharacterRotation(glm::degrees(std::atan2(d.x, d.z)));
        Frames(1);
        const Engine::Vec3 eyeNow = m_camera->GetTransform().Position();
        const Engine::Vec3 e = point - eyeNow;
        const float pitch = -glm::degrees(std::atan2(e.y, std::hypot(e.x, e.z)));
        if (Engine::GameObject* dock = m_pc->CameraDock()) dock->GetTransform().SetLocalEulerAngles({pitch, 0, 0});
        Frames(1);
    }

    /// Spawns a monster released into the world at once; null when refused.
    Logic::Monster::FightMonster* Spawn(std::int32_t monsterId, const Engine::Vec3& feet) {
        using Logic::Monster::MonsterLogic;
        if (MonsterLogic::IsNeedCache()) MonsterLogic::ResetMonsterArray();
        const Logic::Monster::MonsterData data(monsterId, feet, Common::MonsterCreateType::None);
        auto* monster = dynamic_cast<Logic::Monster::FightMonster*>(MonsterLogic::AddMonster(&data));
        if (!monster) return nullptr;
        Until([&] { return monster->IsBodyBuilt() && monster->IsMonsterActive(); }, 600);
        return monster;
    }

    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            m_runtime.RunFrame();
        }
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime.RunFrame();
    }
    static int FramesIn(float seconds) {
        return static_cast<int>(std::lround(seconds * float(GameMain::TARGET_FRAME_RATE)));
    }

    std::filesystem::path m_data;
    Engine::Runtime m_runtime{{.m_nSeed = 1, .m_nTargetFps = GameMain::TARGET_FRAME_RATE}};
    Network::NetMsgObserver m_observer;
    Logic::Player::MainPlayer* m_player = nullptr;
    Logic::Player::FirstPersonController* m_pc = nullptr;
    Logic::Player::PlayerFireController* m_fire = nullptr;
    Engine::Camera* m_camera = nullptr;
};

}  // namespace Korvane::Qev::Tests
