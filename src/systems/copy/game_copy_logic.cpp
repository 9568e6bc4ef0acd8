/*
 * Takes the player into a dungeon map and reports entry and passing to the server. The entry calls
 * record field, type, stage and status in class-wide fields, then start EnterGameCopySync on the
 * main task host. That coroutine covers the screen, removes the old UI, builds the map, places the
 * player, opens the new UI and lifts the cover. Because it runs over many frames, the fields must
 * be set before it starts, and pointers to live objects must be fetched again after a wait. Every
 * message leaves through Send.
 */
#include "systems/copy/game_copy_logic.h"

#include <any>
#include <string>
#include <vector>

#include "combat/monster_logic/monster_logic.h"
#include "core/app/task_host.h"
#include "core/log/debug_ex.h"
#include "core/logic/logic_mgr.h"
#include "core/logic/time_logic.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/task.h"
#include "net/messages/gamecopy_messages.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/loaders/stage_loaders.h"
#include "systems/guide/guide_logic.h"
#include "systems/login/login_logic.h"
#include "systems/mission/mission_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "world/air_walls/air_wall_logic.h"
#include "world/map/ui_map_logic.h"
#include "world/map/ui_map_texture_maker.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::GameCopy {
namespace {

using Common::DebugEx;
using UIStructure::SwitchingMgr;
using UIStructure::UIFlag;
using UIStructure::UIMgr;

constexpr std::int32_t kSwitchingStart = 5;
constexpr std::int32_t kSwitchingFrameRate = 22;
// Progress only rises: 10 with the old UI gone, 35 scene, 60 monsters, 85 player, 100 done. When
// the field or its map is unknown, it goes from 10 straight to 100.
constexpr std::int32_t kUiGoneProgress = 10;
constexpr std::int32_t kSceneProgress = 35;
constexpr std::int32_t kMonsterProgress = 60;
constexpr std::int32_t kPlayerProgress = 85;
constexpr std::int32_t kFullProgress = 100;
constexpr std::int32_t kCodeEnterCopy = 1024601;
/// The death window's advert revive is offered again on every entry.
constexpr std::string_view kReviveAdKey = "enter_gamecopy_map_ad_";

std::string PositionText(const Engine::Vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

/// The player steps of a ready dungeon: alive at the birth point, facing the map's heading, at full health.
Engine::Task<> PlacePlayer(Engine::Vec3 position, float heading) {
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player) co_return;
    player->GetGameObject().SetActive(true);
    // A living player loses the hit history; a dead one gets the death window, unless it already
    // shows. Both cases then go on to the placement below.
    if (!player->IsDeath()) {
        player->ClearHitHistory();
    } else if (!UIMgr::Instance().IsUIShowing(UIFlag::ui_death)) {
        co_await UIMgr::Instance().ShowUISync(UIFlag::ui_death, std::any{}, {});
        // Showing the window may take several frames, in which the player object can be replaced
        // or removed, so the old pointer must not be used after the wait.
        player = Player::PlayerLogic::GetMainPlayer();
        if (!player) co_return;
    }
    if (Engine::Camera* camera = Engine::Camera::Main()) player->AttachMainCamera(*camera);
    // The movement controller does the placing when there is one, and the position is set directly
    // only without it.
    if (Player::Exists(player->MoveCtrl()))
        player->MoveCtrl()->PlaceAt(position);
    else
        player->SetPosition(position);
    player->SetBornPos(position);
    if (const auto body = player->RotationBody()) {
        Engine::Transform& t = body->GetTransform();
        const Engine::Vec3 euler = t.EulerAngles();
        // Only the pitch is levelled: angles (20, 90, 0) become (0, 90, 0). The heading is set
        // separately through the movement controller.
        t.SetEulerAngles({0, euler.y, euler.z});
    }
    player->RefreshPersonView();
    if (Player::Exists(player->MoveCtrl())) {
        player->MoveCtrl()->SetCharacterRotation(heading);
        // Ends the movement block that EnterGameCopyMsg set before the load.
        player->MoveCtrl()->SetCanMove(true);
    }
    if (player->RoleAttr()) player->RoleAttr()->ResetCurHp();
    player->RefreshUsingItemOnShow();
}

/// Scene, terrain, minimap columns, air walls and monsters of a known map.
Engine::Task<> BuildMap(const Data::Map::MapInfo& map, std::int32_t mapId, std::int32_t fieldId) {
    // Copied: the row lives in the table, but the trip outlasts several frames.
    const Engine::Vec3 position = map.DefaultPos;
    const auto heading = static_cast<float>(map.DefaultRotationY);
    const std::string stage = map.StageFileName;
    const std::string terrainFile = map.TMDFileName;

    // The scene must be complete before terrain, walls and monsters are put into it.
    co_await Loader::SceneLoader::Instance().LoadSceneSync(stage, false);
    DebugEx::Log("GameCopyLogic EnterGameCopySync, " + PositionText(position), kCodeEnterCopy);
    Data::StaticDataMgrBase& terrainMgr = Data::StaticData::MainTerrainMgr();
    terrainMgr.Load(terrainFile);
    SwitchingMgr::SetSwitchProgress(kSceneProgress);

    // If the terrain manager is not a ChunkDataMgr, the map stays empty and InitTerrain is started
    // with no chunks.
    Terrain::TerrainChunkMap chunks;
    if (auto* terrain = dynamic_cast<Terrain::ChunkDataMgr*>(&terrainMgr)) chunks = terrain->TerrainChunks();
    // InitTerrain runs on a loading host of its own, so the minimap columns and air walls are made
    // while chunks are still being built. The host is kept by reference so that its end can be
    // awaited further down.
    std::vector<Engine::Ref<Common::SingleTaskHost>> hosts;
    hosts.emplace_back(&Common::SingleTaskHost::Loading(Chunk::ChunkLogic::InitTerrain(
        std::move(chunks), Chunk::ChunkLogic::kChunkXLength, Chunk::ChunkLogic::kChunkYLength,
        Chunk::ChunkLogic::kChunkZLength, GameCopyLogic::kCopySubChunkHeight, position, true,
        GameCopyLogic::kCopyViewDistance)));
    co_await Engine::NextFrame{};

    // The minimap columns are read before the file goes; the built chunks keep their blocks.
    Map::UIMapLogic::MakeUIMapTerraionData();
    terrainMgr.Destroy();
    Chunk::AirWallLogic::CreateAirWall(mapId);
    co_await Engine::NextFrame{};
    // Monsters and player come only after the terrain has finished, so that the ground is there
    // when they are placed. The host is tested again each frame because the reference turns null
    // if the host is destroyed, which also ends the wait.
    for (const auto& host : hosts)
        while (host && host->IsLoading()) co_await Engine::NextFrame{};

    co_await Monster::MonsterLogic::LoadAllMonsterFile(fieldId);
    SwitchingMgr::SetSwitchProgress(kMonsterProgress);
    co_await PlacePlayer(position, heading);
    // A disconnection notice raised while the scene was loading is shown again over it.
    if (Login::LoginLogic::IsShowDisconnectUI()) Login::LoginLogic::ShowDisconnectUI();
    SwitchingMgr::SetSwitchProgress(kPlayerProgress);
}

}  // namespace

std::unique_ptr<GameCopyLogic> GameCopyLogic::CreatLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<GameCopyLogic>(netObserver);
}

// A null row changes nothing, not even the teardown. The row is copied first, so its ids stay
// readable whatever the teardown does to the data behind the pointer.
void GameCopyLogic::EnterGameCopyMsg(const Data::Adventure::CopyRelationInfo* info) {
    if (!info) return;
    // The teardown clears this logic's own fields, so type and stage are stored after it.
    const Data::Adventure::CopyRelationInfo entry = *info;
    LogicMgr::DestroyAllData();
    s_nCopyTypeId = entry.CopyTypeId;
    s_nParam = entry.Param1;
    EnterGameCopyMsg(entry.CopyId);
}

// Uses the fixed training type and stage, and unlike the entry by row it runs no teardown of the
// other logics.
void GameCopyLogic::EnterTraningCopyMsg(std::int32_t fieldId) {
    s_nCopyTypeId = kTrainingCopyType;
    s_nParam = kTrainingStage;
    EnterGameCopyMsg(fieldId);
}

// The common end of both entry ways; type and stage must already be stored. It returns at once,
// while the load goes on over the following frames.
void GameCopyLogic::EnterGameCopyMsg(std::int32_t fieldId) {
    s_nStatus = static_cast<std::uint8_t>(CopyStatus::Entered);
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    // Keeps the player from moving while the old ground is taken away; PlacePlayer allows movement
    // again.
    if (player && Player::Exists(player->MoveCtrl())) player->MoveCtrl()->SetCanMove(false);
    // Must precede StartTask, because the coroutine reads the field id from here.
    s_FieldId = fieldId;
    // Mission data is prepared only for a field the adventure table knows; StartMission follows
    // once the map is up.
    if (Data::StaticData::AdventureMgr().GetAdventureInfo(fieldId)) Mission::MissionLogic::TryInitData(fieldId);
    if (player) {
        if (player->RoleAttr())
            player->RoleAttr()->SetRoleLocation(Common::PlayerLocation::GameCopy);
        else
            DebugEx::LogError("GameCopyLogic EnterGameCopySync, mainPlayer.RoleAttr can not be null.");
    }
    if (Common::MainTaskHost* host = Common::MainTaskHost::Instance()) host->StartTask(EnterGameCopySync());
    // The key ends in the player id, so each role has its own flag: id 42 writes
    // "enter_gamecopy_map_ad_42".
    Engine::Preferences::Main().SetInt(
        std::string(kReviveAdKey) + std::to_string(Player::PlayerLogic::GetMainPlayerID()), 0);
}

Engine::Task<> GameCopyLogic::EnterGameCopySync() {
    // The cover is awaited before the UI is destroyed, so the teardown happens behind it.
    co_await SwitchingMgr::ShowSwitching(kSwitchingStart, kSwitchingFrameRate);
    UIMgr::Instance().DestroyAllUI();
    SwitchingMgr::SetSwitchProgress(kUiGoneProgress);

    // A local copy keeps map, monsters and log on one field, even if the shared id changes during
    // the waits below.
    const std::int32_t fieldId = s_FieldId;
    const Data::Adventure::AdventureInfo* adventure = Data::StaticData::AdventureMgr().GetAdventureInfo(fieldId);
    if (!adventure) {
        DebugEx::LogError("GameCopyLogic EnterGameCopySync has appeared unkown fieldId = " + std::to_string(fieldId));
    } else {
        const std::int32_t mapId = adventure->MapId;
        const std::string adventureName = adventure->AdventureName;
        // Without a map row the build is skipped, but the windows still open and the mission still
        // starts.
        if (const Data::Map::MapInfo* map = Data::StaticData::MapMgr().GetMapById(mapId))
            co_await BuildMap(*map, mapId, fieldId);
        // The texture is finished before the minimap window that follows is opened.
        co_await Map::UIMapTextureMaker::CreateMapTexture(Map::UIMapLogic::ListMapData());
        co_await UIMgr::Instance().ShowUISync(UIFlag::ui_shortcut, std::any{}, {});
        co_await UIMgr::Instance().ShowUISync(UIFlag::ui_minimap, std::any{mapId}, {});
        SwitchingMgr::SetSwitchProgress(kFullProgress);
        SwitchingMgr::HideSwitching();
        UIStructure::FadeTipsSummonMgr::Show(adventureName);
        Mission::MissionLogic::StartMission();
    }
    // An unknown field must lift the cover too, or the loading screen would stay up.
    if (!adventure) {
        SwitchingMgr::SetSwitchProgress(kFullProgress);
        SwitchingMgr::HideSwitching();
    }
    Guide::GuideLogic::CheckAndEndGuide(Common::GuideEndEvent::EnterCopy, s_FieldId);
    if (s_FieldId == kTrainingFieldId)
        Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::EnterTrainingMap, 0);
    // Set right before the entry message, so its elapsed time is about 0. Sending first would
    // measure from the previous start time, or from 0 after a reset.
    s_nStartTime = Timer::TimeLogic::ServerTimeSecond();
    SendMsgChangeCopy();
}

// Also reached through the LogicMgr teardown, which is why entry by row stores its values
// afterwards. The sender is left in place.
void GameCopyLogic::DestroyAllData() {
    s_FieldId = 0;
    s_nCopyTypeId = 0;
    s_nParam = 0;
    s_nStartTime = 0;
    s_nStatus = 0;
}

// Reports the given type and stage as passed, with an elapsed time of 0, and neither reads nor
// changes the stored run.
void GameCopyLogic::SendMsgChangeCopy(std::uint8_t nCopyTypeId, std::uint8_t nParam) {
    auto msg = std::make_unique<Network::GameCopy::GameMsg_C2S_Adventure_Pass>();
    msg->m_nCopyTypeId = nCopyTypeId;
    msg->m_nParam = nParam;
    msg->m_nStatus = static_cast<std::uint8_t>(CopyStatus::Passed);
    msg->m_nElapsed = 0;
    Send(std::move(msg));
}

// Reports the stored run; at the end of the entry its status is Entered.
void GameCopyLogic::SendMsgChangeCopy() {
    auto msg = std::make_unique<Network::GameCopy::GameMsg_C2S_Adventure_Pass>();
    msg->m_nCopyTypeId = s_nCopyTypeId;
    msg->m_nParam = s_nParam;
    msg->m_nStatus = s_nStatus;
    // The server time is widened to 64 bits before subtracting, and the difference is narrowed for
    // the message: start 1000 and now 1090 send 90.
    msg->m_nElapsed =
        static_cast<std::int32_t>(static_cast<std::int64_t>(Timer::TimeLogic::ServerTimeSecond()) - s_nStartTime);
    Send(std::move(msg));
}

void GameCopyLogic::Send(Network::MessagePtr msg) {
    // A sender that has been set takes the message instead of the network; either way ownership
    // moves on.
    if (s_Sender)
        s_Sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

bool GameCopyLogic::CheckHasAward() {
    const Data::Adventure::AdventureInfo* info = Data::StaticData::AdventureMgr().GetAdventureInfo(s_FieldId);
    // An unknown field counts as having no award, and the null test must come before the list is
    // read.
    return info && !info->ListAward.empty();
}

}  // namespace Korvane::Qev::Logic::GameCopy
