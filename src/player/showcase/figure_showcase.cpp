/*
 * Start launches one coroutine that tries four kinds of figure component in a fixed order and
 * dresses the first it finds. Each branch makes a fresh item object, fills in the suit, hands it
 * over together with the shared attributes and then starts the body build. Where a branch supports
 * a held item, the stack is made from the equipment table. An object without such a component only
 * gets an error log.
 */
#include "player/showcase/figure_showcase.h"

#include <memory>

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/item/lobby_player_item.h"
#include "player/preview/create_role_player.h"
#include "player/preview/ui_player.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Player {
namespace {

/// The stack a window hands its figure: one of the item, selected, loaded with the weapon's first ammunition.
Network::Item::ItemMsgInfo HeldStack(std::int32_t itemId) {
    Network::Item::ItemMsgInfo stack;
    stack.m_BagId = Common::ItemBagType::ShortCut;
    stack.m_ItemId = itemId;
    stack.m_nCount = 1;
    stack.m_IsEquip = true;
    // The item id doubles as the unique id, which is enough because a figure is handed one stack.
    stack.m_ItemUId = itemId;
    // An item without an equipment row keeps the default ammunition fields and is still held.
    if (const auto* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId)) {
        stack.m_ArmsItemId = row->InistailBullet;
        stack.m_ArmsNum = row->Magazine;
    }
    return stack;
}

}  // namespace

void FigureShowcase::Start() { StartTask(Dress()); }

Engine::Task<> FigureShowcase::Dress() {
    co_await Engine::NextFrame{};
    auto attr = std::make_shared<PlayerAttr>();
    attr->SetRoleSex(static_cast<Common::PlayerSex>(m_nSex));
    // The cast keeps the low eight bits, so suit ids must lie within 0 to 255; 256 would become
    // suit 0.
    const auto suit = static_cast<std::uint8_t>(m_nSuitId);
    Engine::GameObject& object = GetGameObject();

    if (auto* lobby = object.GetComponent<UILobbyPlayer>()) {
        auto item = std::make_shared<LobbyPlayerItem>();
        item->SerializeDefaultEquip(suit);
        lobby->SetRoleAttr(attr);
        lobby->SetRoleItem(item);
        lobby->SetUIPlayerLayer(Common::GameLayer::Player);
        lobby->StartTask(lobby->CreateUIBodySync());
        // Here the stack goes in after the body task has been started, so the figure is told to
        // change its weapon; the next two branches set the stack before they build.
        if (m_nHeldItemId != 0) {
            const Network::Item::ItemMsgInfo found = HeldStack(m_nHeldItemId);
            item->HoldFoundStack(&found);
            lobby->ChangeWeapon(true);
        }
    } else if (auto* bag = object.GetComponent<UIPlayer>()) {
        auto item = std::make_shared<PlayerItem>();
        item->SerializeDefaultEquip(suit);
        if (m_nHeldItemId != 0) item->SetUsingItem(HeldStack(m_nHeldItemId));
        bag->SetRoleAttr(attr);
        bag->SetRoleItem(item);
        bag->SetUIPlayerLayer(Common::GameLayer::Player);
        bag->CreateUIBody();
    } else if (auto* common = object.GetComponent<UICommonPlayer>()) {
        auto item = std::make_shared<PlayerItem>();
        item->SerializeDefaultEquip(suit);
        if (m_nHeldItemId != 0) item->SetUsingItem(HeldStack(m_nHeldItemId));
        common->SetRoleAttr(attr);
        common->SetRoleItem(item);
        common->StartTask(common->CreateBody(m_nHeldItemId != 0));
    } else if (auto* role = object.GetComponent<CreateRolePlayer>()) {
        // Candidates hold nothing: m_nHeldItemId is not read in this branch.
        auto item = std::make_shared<PlayerItem>();
        item->SerializeDefaultEquip(suit);
        role->SetRoleAttr(attr);
        role->SetRoleItem(item);
        role->StartTask(role->CreateBody());
        if (m_nPose == 0) co_return;
        // The wait counts from the start of the build task, which is not awaited, rather than from
        // its end.
        co_await Engine::Seconds{m_fPoseDelay};
        role->ChangePlayerPoseAndSex(m_nPose, static_cast<Common::PlayerSex>(m_nSex));
    } else {
        Common::DebugEx::LogError(std::string(GetGameObject().Name()) + " has no figure to dress");
    }
}

QEV_REGISTER_COMPONENT(FigureShowcase)

}  // namespace Korvane::Qev::Logic::Player
