
/*
 * Creates the logics against one message observer, holds them in file-local storage, and passes
 * frame ticks, fixed ticks and wipes on to them. Ownership and driving are separate: RegisterLogic
 * and ReleaseLogic work on the held instances, while the update and destroy functions call static
 * functions of the logic types and never walk the list. So a logic added to RegisterLogic gets no
 * tick and no wipe until it is also named in those functions. The two wipes cover different sets
 * that partly overlap.
 */
#include "core/logic/logic_mgr.h"
#include <memory>
#include <vector>
#include "combat/ammo/ammo_trajector_logic.h"
#include "combat/battle/battle_logic.h"
#include "combat/battle/shoot_mask_logic.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/log/fade_tips_logic.h"
#include "core/logic/time_logic.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "systems/acct/acct_logic.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/chat/chat_logic.h"
#include "systems/compass/compass_logic.h"
#include "systems/compound/compound_logic.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/extra/extra_logic.h"
#include "systems/extra/homeland_logic.h"
#include "systems/guide/guide_logic.h"
#include "systems/login/login_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_scene_mgrs.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "world/air_walls/air_wall_logic.h"
#include "world/edit/block_logic.h"
#include "world/map/ui_map_logic.h"
#include "world/map/ui_map_texture_maker.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::Logic {

namespace {
// The handlers each logic bound name it as their target, so the instances live as long as the observer.
std::unique_ptr<FadeTips::FadeTipsLogic> s_FadeTips;
// Its emptiness doubles as the registered flag. std::vector promises no destruction order in
// clear(), so a logic's destructor must not count on another entry still being there.
std::vector<std::unique_ptr<BaseLogic>> s_Logics;

template <class L>
void Create(std::unique_ptr<L> logic) {
    // Handlers are bound before the pointer is stored. Moving the unique_ptr leaves the object at
    // its address, so a target bound here stays valid. The pointer must not be null, as it is used
    // before it is stored.
    logic->RegistNetMessage();
    s_Logics.push_back(std::move(logic));
}
}  // namespace

void LogicMgr::RegisterLogic(Network::NetMsgObserver& netObserver) {
    // Made before the others and released after them, so the tips logic is there for as long as
    // any of them is.
    s_FadeTips = FadeTips::FadeTipsLogic::CreateLogic(netObserver);
    s_FadeTips->RegistNetMessage();
    Create(Timer::TimeLogic::CreatLogic(netObserver));
    Create(Login::LoginLogic::CreateLogic(netObserver));
    Create(Block::BlockLogic::CreateLogic(netObserver));
    Create(Chunk::ChunkLogic::CreateLogic(netObserver));
    Create(Homeland::HomelandLogic::CreateLogic(netObserver));
    Create(Battle::BattleLogic::CreateLogic(netObserver));
    Create(Ammo::AmmoTrajectorLogic::CreateLogic(netObserver));
    Create(ItemBag::ItemBagLogic::CreateLogic(netObserver));
    Create(Player::PlayerLogic::CreateLogic(netObserver));
    Create(World::WorldMapLogic::CreateLogic(netObserver));
    Create(Chat::ChatLogic::CreateLogic(netObserver));
    Create(GameCopy::GameCopyLogic::CreatLogic(netObserver));
    Create(Chunk::AirWallLogic::CreateLogic(netObserver));
    Create(Monster::MonsterLogic::CreateLogic(netObserver));
    Create(Extra::ExtraLogic::CreateLogic(netObserver));
    Create(Guide::GuideLogic::CreateLogic(netObserver));
    Create(Compound::CompoundLogic::CreateLogic(netObserver));
    Create(Compass::CompassLogic::CreateLogic(netObserver));
    Create(Account::AcctLogic::CreateLogic(netObserver));
    Create(Mission::MissionLogic::CreateLogic(netObserver));
    Create(Map::UIMapLogic::CreateLogic(netObserver));
    Create(WeaponCultivate::WeaponCultivateLogic::CreateLogic(netObserver));
    Create(FunctionGuide::FunctionGuideLogic::CreateLogic(netObserver));
}

// The battle logic's static release runs while the instances still exist. The list goes next and
// the tips logic last. Afterwards IsRegistered answers false.
void LogicMgr::ReleaseLogic() {
    Battle::BattleLogic::ReleaseLogic();
    s_Logics.clear();
    s_FadeTips.reset();
}

// Looks only at the list, so it turns true after the first Create, while RegisterLogic is still
// adding the rest.
bool LogicMgr::IsRegistered() { return !s_Logics.empty(); }

void LogicMgr::OnUpdate() {
    Timer::TimeLogic::OnUpdate();
    Account::AcctLogic::OnUpdate();
    Chunk::ChunkLogic::OnUpdate();
    Battle::ShootMaskLogic::OnUpdate();
    Ammo::AmmoTrajectorLogic::OnUpdate();
    Monster::MonsterLogic::OnUpdate();
    Chat::ChatLogic::OnUpdate();
    Mission::MissionLogic::OnUpdate();
}

// The ammo and monster logics have both a frame tick and a fixed tick, with ammo ahead of monsters
// in both.
void LogicMgr::OnFixedUpdate() {
    Ammo::AmmoTrajectorLogic::OnFixedUpdate();
    Monster::MonsterLogic::OnFixedUpdate();
}

void LogicMgr::DestroyAllData() {
    Battle::BattleLogic::DestroyAllData();
    Chunk::ChunkLogic::DestroyAllData();
    Monster::MonsterLogic::DestroyAllData();
    Homeland::HomelandLogic::DestroyAllData();
    Player::PlayerLogic::ClearMainPlayer();
    World::WorldMapLogic::DestroyAllData();
    Data::StaticData::MainTerrainMgr().Destroy();
    GameCopy::GameCopyLogic::DestroyAllData();
    Map::UIMapLogic::DestroyAllData();
    Map::UIMapTextureMaker::ReleaseMapTexture();
    Chunk::AirWallLogic::DestroyAllData();
    Ammo::AmmoTrajectorLogic::DestroyAllData();
    // DestroyExtraData releases this too, so either wipe on its own covers it.
    UIStructure::EmergingMgr::ReleaseAll();
    Block::BlockLogic::DestroyAllData();
    Guide::GuideLogic::DestroyAllData();
    // The compound logic has two wipes: DestroyData here and DestroyAllData in DestroyExtraData.
    // Keep them apart when editing either list.
    Compound::CompoundLogic::DestroyData();
    Mission::MissionLogic::DestroyAllData();
    FunctionGuide::FunctionGuideLogic::DestoryAllData();
}

void LogicMgr::DestroyExtraData() {
    ItemBag::ItemBagLogic::DestroyAllData();
    Homeland::HomelandLogic::DestroyHomelandList();
    Guide::GuideLogic::StopGuide();
    Extra::ExtraLogic::DestroyAllData();
    Chat::ChatLogic::DestroyAllData();
    UIStructure::EmergingMgr::ReleaseAll();
    Account::AcctLogic::DestroyAllData();
    Compound::CompoundLogic::DestroyAllData();
    UIStructure::ServerDisconnectTipsBoxMgr::HideOverTipsBoxMgr();
}

}  // namespace Korvane::Qev::Logic
