/*
 * Carries the player from any scene to the lobby city behind a switching screen. EnterWorldMapMsg
 * does the immediate part, clearing logic data and freezing the player, and hands the rest to a
 * task on the main host. That task works strictly in sequence: old UI down, map row read, scene
 * loaded, terrain built, camera and player set, lobby UI shown. The progress bar is moved by hand
 * between those steps, and the screen is hidden last.
 */
#include "world/world_map/world_map_logic.h"

#include <any>
#include <string>

#include "core/app/task_host.h"
#include "core/log/debug_ex.h"
#include "core/logic/logic_mgr.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/loaders/stage_loaders.h"
#include "systems/login/login_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "world/map/ui_map_logic.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::World {
namespace {

using Common::DebugEx;
using UIStructure::SwitchingMgr;
using UIStructure::UIMgr;

constexpr int kFirstProgress = 5;
constexpr int kSwitchingFrameRate = 10;
constexpr int kSceneProgress = 10;
constexpr int kTerrainProgress = 55;
constexpr int kProgressStep = 2;
constexpr int kFullProgress = 100;

// Six decimals each, as std::to_string gives: (1.5, 2, 3) reads "(1.500000, 2.000000, 3.000000)".
std::string PositionText(const Engine::Vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

std::unique_ptr<WorldMapLogic> WorldMapLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<WorldMapLogic>(netObserver);
}

void WorldMapLogic::EnterWorldMapMsg() {
    // Runs before the trip task starts, so the clearing cannot touch anything the trip sets up.
    LogicMgr::DestroyAllData();
    if (Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer()) {
        if (Player::Exists(player->MoveCtrl())) player->MoveCtrl()->SetCanMove(false);
        if (player->RoleAttr())
            player->RoleAttr()->SetRoleLocation(Common::PlayerLocation::Public);
        else
            DebugEx::LogError("WorldMapLogic EnterWorldMapMsg, RoleAttr can not be null.");
    }
    // The task goes to the main host, not to a scene object, because the trip replaces the scene
    // it was started from.
    if (Common::MainTaskHost* host = Common::MainTaskHost::Instance()) host->StartTask(EnterWorldCitySync());
}

Engine::Task<> WorldMapLogic::EnterWorldCitySync() {
    UIMgr::Instance().DestroyAllUI();
    int progress = kFirstProgress;
    // The switching screen is awaited first, so the loading below begins only after this call has
    // finished.
    co_await SwitchingMgr::ShowSwitching(progress, kSwitchingFrameRate);
    const Data::Map::MapInfo* map = Data::StaticData::MapMgr().GetMapById(kWorldCityMapId);
    if (!map) {
        DebugEx::LogError("WorldMapLogic EnterWorldCitySync has appeared unknown mapId = 1.");
        co_return;
    }
    // The row lives in the map table for the run; copy what the trip needs all the same.
    const Engine::Vec3 spawn = map->DefaultPos;
    const float yaw = static_cast<float>(map->DefaultRotationY);
    const std::string stage = map->StageFileName;
    const std::string terrainFile = map->TMDFileName;
    const bool dynamic = map->IsDynamicCreate;
    DebugEx::Log("WorldMapLogic EnterWorldCitySync, " + PositionText(spawn), kCodeEnterWorldCity);
    SwitchingMgr::SetSwitchProgress(kSceneProgress);

    // The scene must be in place before the terrain is built, since the chunks are objects of the
    // loaded scene.
    co_await Loader::SceneLoader::Instance().LoadSceneSync(stage, false);

    Data::StaticDataMgrBase& terrainMgr = Data::StaticData::MainTerrainMgr();
    terrainMgr.Load(terrainFile);
    SwitchingMgr::SetSwitchProgress(kTerrainProgress);
    Terrain::TerrainChunkMap chunks;
    // If the manager is not a ChunkDataMgr the map stays empty and the build gets no chunks.
    if (auto* terrain = dynamic_cast<Terrain::ChunkDataMgr*>(&terrainMgr)) chunks = terrain->TerrainChunks();
    co_await Chunk::ChunkLogic::InitTerrain(std::move(chunks), Chunk::ChunkLogic::kChunkXLength,
                                            Chunk::ChunkLogic::kChunkYLength, Chunk::ChunkLogic::kChunkZLength,
                                            kCitySubChunkHeight, spawn, dynamic, kCityViewDistance);

    // The minimap's column table is read from the file before it goes; the city paints no picture.
    Map::UIMapLogic::MakeUIMapTerraionData();
    terrainMgr.Destroy();

    if (Engine::Camera* camera = Engine::Camera::Main()) {
        // The camera takes the spawn point itself, with the yaw from the map row and a fixed
        // pitch.
        camera->GetTransform().SetPosition(spawn);
        camera->GetTransform().SetEulerAngles({kCameraPitch, yaw, 0});
    }
    if (Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer()) {
        // The player's object is switched off for the lobby, and its current health is reset while
        // it is hidden.
        player->GetGameObject().SetActive(false);
        if (player->RoleAttr()) player->RoleAttr()->ResetCurHp();
    }
    if (Login::LoginLogic::IsShowDisconnectUI()) Login::LoginLogic::ShowDisconnectUI();
    // The lobby is awaited before the guide check, so the check runs with that UI call already
    // finished.
    co_await UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_lobby, std::any{}, {});
    co_await FunctionGuide::FunctionGuideLogic::CheckOpenUISync();

    // The bar restarts from the first progress here and climbs two a frame before the screen goes.
    while (progress < kFullProgress) {
        co_await Engine::NextFrame{};
        // Progress still holds 5 here, as the fixed values above never changed it; 48 steps of 2
        // take it to 101, one frame each.
        progress += kProgressStep;
        SwitchingMgr::SetSwitchProgress(progress);
    }
    // Sets exactly 100, because the odd start makes the loop step from 99 to 101.
    SwitchingMgr::SetSwitchProgress(kFullProgress);
    SwitchingMgr::HideSwitching();
}

}  // namespace Korvane::Qev::Logic::World
