/*
 * Assembles a main player by hand in Start, registers it as the game's main player and then lets
 * the selection box follow its selector in LateUpdate. The parts are filled in before the
 * registration, so code that fetches the main player finds attributes, buffs, item and selector in
 * place. OnDestroy takes the registration back.
 */
#include "player/select/player_select_showcase.h"

#include <memory>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "player/buff/player_buff.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/select/player_selector_controller.h"
#include "resources/loaders/stage_loaders.h"
#include "world/blocks/terrain_block.h"
#include "world/boxes/box_base.h"
#include "world/boxes/box_chunk_rect.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Logic::Player {
namespace {

// Goes into both the attributes and the registration, which have to name the same role.
constexpr std::int64_t kShowcaseRole = 1;

}  // namespace

void PlayerSelectShowcase::Start() {
    Engine::Camera* camera = Engine::Camera::Main();
    // Without a main camera no player is made; m_Player stays empty and LateUpdate returns early.
    if (!camera) return;
    auto& body = Engine::GameObject::Create("MainPlayer_showcase");
    auto& selector = body.AddComponent<PlayerSelectorController>();
    selector.SetLayerMask(Engine::Layers::ALL);
    selector.SetMainCamera(camera);
    // The selector does nothing without a head bone, and this body is given none, so the camera's
    // transform serves as the head.
    selector.SetHeadBoneTrans(&camera->GetTransform());
    // As a tool the item reaches SceneUsableObject::MaxUseDistance; a weapon would use the lock
    // length, which starts at 0 and is not set here. Tools also skip the battle rays.
    selector.SetItemType(Common::ItemType::Tool);
    auto& player = body.AddComponent<MainPlayer>();
    auto attr = std::make_shared<PlayerAttr>();
    attr->SetRoleId(kShowcaseRole);
    attr->SetRoleLocation(Common::PlayerLocation::GameCopy);
    player.SetRoleAttr(std::move(attr));
    player.SetRoleBuff(std::make_shared<PlayerBuff>());
    auto item = std::make_shared<PlayerItem>();
    Network::Item::ItemMsgInfo stack;
    stack.m_BagId = Common::ItemBagType::ShortCut, stack.m_nGridId = 1, stack.m_ItemId = m_nHeldItemId;
    stack.m_nCount = 1, stack.m_IsEquip = true;
    item->RefreshUsingItem(&stack);
    player.SetRoleItem(std::move(item));
    player.SetSelectorCtrl(&selector);
    PlayerLogic::SetMainPlayer(&player, kShowcaseRole);
    player.RefreshExtraUsing();
    m_Player = &player;
    if (auto* box = m_Box ? m_Box->GetComponent<Box::BoxBase>() : nullptr)
        box->SetBoxShader(Loader::ShaderLoader::Instance().GetShader(Box::BoxChunkRect::kShaderName));
}

void PlayerSelectShowcase::LateUpdate() {
    MainPlayer* player = m_Player.Get();
    Engine::GameObject* box = m_Box.Get();
    if (!player || !box) return;
    const PlayerSelectorController* selector = player->SelectorCtrl().Get();
    SceneUsableObject* usable = selector ? selector->CurUsable() : nullptr;
    // Hidden while nothing is selected, so the box does not linger on the last object.
    box->SetActive(usable != nullptr);
    if (!usable) return;
    // Position and scale are taken from the same hit, so that they describe the same part of the
    // object.
    box->GetTransform().SetPosition(usable->GetPositon(selector->CurHit()));
    box->GetTransform().SetLocalScale(usable->GetLocalScale(selector->CurHit()));
    // A new size is taken in here rather than in the next drawn frame, which a scripted run may never make.
    if (auto* outline = box->GetComponent<Box::BoxBase>()) outline->UpdateCorners();
}

void PlayerSelectShowcase::OnDestroy() {
    // Cleared only while the registered player is still this one, so a main player registered
    // since then stays.
    if (PlayerLogic::GetMainPlayer() == m_Player.Get()) PlayerLogic::SetMainPlayer(nullptr, 0);
}

QEV_REGISTER_COMPONENT(PlayerSelectShowcase)

}  // namespace Korvane::Qev::Logic::Player
