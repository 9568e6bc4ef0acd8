/*
 * Start launches a coroutine that waits frame by frame for the terrain, creates the main player
 * from a made-up login record and shortcut bar, then places it, attaches the camera and shows the
 * shortcut window. A missing loader, player or camera ends the coroutine with an error log. The
 * created player is remembered in m_Player, which OnDestroy uses to decide whether the current
 * main player is its own to destroy.
 */
#include "player/showcase/main_player_showcase.h"

#include <optional>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/log/debug_ex.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "world/terrain/terrain_map_loader.h"

namespace Korvane::Qev::Logic::Player {
namespace {

constexpr std::int64_t kShowcaseRole = 1;
constexpr std::int32_t kShowcaseLevel = 1;
// Serves both as the grid of the held stack and as the selected grid of the login record; the two
// must agree or the player would start with another slot selected.
constexpr std::int32_t kHeldGrid = 1;
constexpr std::int32_t kAmmunitionGrid = 1;
constexpr std::uint16_t kAmmunitionCount = 60;

/// The shortcut bar of the login record: the held stack in the selected slot, loaded with the weapon's first
/// ammunition, and spare ammunition in the bag.
std::vector<Network::Item::ItemMsgInfo> ShortcutBar(std::int32_t heldItemId) {
    std::vector<Network::Item::ItemMsgInfo> items;
    // An empty hand means no stacks at all, so there is no spare ammunition either.
    if (heldItemId == 0) return items;
    Network::Item::ItemMsgInfo held;
    held.m_ItemUId = heldItemId;
    held.m_BagId = Common::ItemBagType::ShortCut;
    held.m_nGridId = kHeldGrid;
    held.m_ItemId = heldItemId;
    held.m_nCount = 1;
    held.m_IsEquip = true;
    const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(heldItemId);
    if (row) held.m_ArmsItemId = row->InistailBullet, held.m_ArmsNum = row->Magazine;
    items.push_back(held);
    // An item without an equipment row, or whose row names no first ammunition, gets no spare
    // stack; the list therefore holds none, one or two stacks.
    if (row && row->InistailBullet != 0) {
        Network::Item::ItemMsgInfo ammunition;
        ammunition.m_ItemUId = row->InistailBullet;
        ammunition.m_BagId = Common::ItemBagType::Bag;
        ammunition.m_nGridId = kAmmunitionGrid;
        ammunition.m_ItemId = row->InistailBullet;
        ammunition.m_nCount = kAmmunitionCount;
        items.push_back(ammunition);
    }
    return items;
}

}  // namespace

void MainPlayerShowcase::Start() { StartTask(Enter()); }

Engine::Task<> MainPlayerShowcase::Enter() {
    // Looks the component up again on each poll, so no raw pointer to it is kept across a
    // suspension.
    const auto loaded = [this] {
        const auto* terrain = m_Terrain ? m_Terrain->GetComponent<Terrain::TerrainMapLoader>() : nullptr;
        return terrain && terrain->IsLoaded();
    };
    // Checked ahead of the loop because loaded() also answers false when there is no loader, and
    // the wait would then go on without end.
    if (!m_Terrain || !m_Terrain->GetComponent<Terrain::TerrainMapLoader>()) {
        Common::DebugEx::LogError(std::string(GetGameObject().Name()) + ": no terrain loader to wait for");
        co_return;
    }
    while (!loaded()) co_await Engine::NextFrame{};

    // Written before the player is created, so that whatever reads the setting during creation
    // already sees the chosen view.
    Data::Setting::GameConfigSetting::SetIsThirdView(m_bThirdView);
    Network::Player::PlayerMsgInfo info;
    info.m_RoleId = kShowcaseRole;
    info.m_RoleName = "Rowan";
    info.m_RoleLevel = kShowcaseLevel;
    info.m_Sex = static_cast<Common::PlayerSex>(m_nSex);
    info.m_SelectedGridId = kHeldGrid;
    info.m_nDefaultSuitId = static_cast<std::uint8_t>(m_nSuitId);
    info.m_nCurCopySchedule = 1;
    MainPlayer* player = PlayerLogic::CreateMainPlayer(&info, ShortcutBar(m_nHeldItemId));
    Engine::Camera* camera = Engine::Camera::Main();
    if (!player || !camera) {
        Common::DebugEx::LogError(std::string(GetGameObject().Name()) + ": no main player or no main camera");
        co_return;
    }
    m_Player = player;
    player->RoleAttr()->SetRoleLocation(Common::PlayerLocation::GameCopy);
    player->SetBornPos(m_v3Spawn);
    player->SetPosition(m_v3Spawn);
    player->AttachMainCamera(*camera);
    player->SetPersonView(true);
    co_await UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_shortcut, {});
}

void MainPlayerShowcase::OnDestroy() {
    // Runs even if Enter stopped early, so the window may not have been shown by then.
    UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_shortcut);
    // m_Player is empty if Enter did not get as far as creating a player, and the current main
    // player may have been replaced since; only the one made here is destroyed.
    if (m_Player && PlayerLogic::GetMainPlayer() == m_Player.Get()) PlayerLogic::DestroyMainPlayer();
}

QEV_REGISTER_COMPONENT(MainPlayerShowcase)

}  // namespace Korvane::Qev::Logic::Player
