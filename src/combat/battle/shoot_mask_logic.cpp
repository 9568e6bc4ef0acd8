/*
 * Puts a mark where a shot struck and recycles it when its time is up. GetMaskNode puts a node in
 * use, and RefreshAmmo decides from the ammunition row whether it gets a lifetime and an object.
 * The frame update ticks the nodes in use; a lifetime of 0 after the tick is the signal that moves
 * a node to the free queue. Both lists and the template override are class-wide state.
 */
#include "combat/battle/shoot_mask_logic.h"

#include <utility>

#include "core/common/game_value.h"
#include "engine/assets/template.h"
#include "engine/platform/time.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Logic::Battle {

namespace {
const Data::Ammunition::AmmunitionInfo* AmmoRow(std::int32_t ammoId) {
    return Data::StaticData::AmmunitionMgr().GetAmmunitionInfoById(ammoId);
}
constexpr Engine::Vec3 kModelMarkOffset{1, 1, 1};
}  // namespace

ShootMaskNode::ShootMaskNode(std::int32_t ammoId, const Engine::Vec3& pos) { RefreshAmmo(ammoId, pos); }

// The lifetime doubles as the shown flag. An unknown ammunition id leaves it untouched, which
// means 0 on a new or recycled node, so the next tick frees that node.
void ShootMaskNode::RefreshAmmo(std::int32_t ammoId, const Engine::Vec3& pos) {
    m_nAmmoId = ammoId;
    m_vectorPos = pos;
    const auto* row = AmmoRow(ammoId);
    if (!row) return;
    using Common::AmorType;
    switch (row->AmmunitionType) {
        case AmorType::None:
        case AmorType::Water:
        case AmorType::FluoreMushroom:
            m_nTotalTime = 0;
            break;
        case AmorType::Bow:
        case AmorType::Crossbow:
            break;  // an arrow leaves no mark: the lifetime stays 0
        default:
            m_nTotalTime = Common::GameValue::SHOTMASK_GUN_TIME;
            LoadMask();
            break;
    }
}

// An object is reused on its name prefix alone: one made for ammunition 5 and reused for 7 is
// still named ShotMask_5. Without a template nothing is made, yet the lifetime set by RefreshAmmo
// still runs.
void ShootMaskNode::LoadMask() {
    Engine::GameObject* object = m_objMask.Get();
    if (object && object->Name().find(kMaskPrefix) != std::string::npos) {
        object->SetActive(true);
    } else {
        const Engine::Template* mask = ShootMaskLogic::MaskTemplate();
        if (!mask) return;
        object = mask->Instantiate();
        if (!object) return;
        object->SetName(std::string(kMaskPrefix) + std::to_string(m_nAmmoId));
        m_objMask = object;
    }
    Engine::Transform& transform = object->GetTransform();
    transform.SetPositionAndRotation(m_vectorPos, Engine::Quat{1, 0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    // Must follow the positioning, because the facing is worked out from where the object stands.
    if (const Player::MainPlayer* main = Player::PlayerLogic::GetMainPlayer())
        transform.LookAt(main->GetTransform().Position());
}

void ShootMaskNode::OnUpdate(float deltaTime) {
    if (m_nTotalTime <= 0) return;
    m_nTime += deltaTime;
    if (m_nTime >= m_nTotalTime) DeatroyMask();
}

// Clearing the elapsed time gives the node's next shot a full countdown. The object is only
// hidden, so LoadMask can show it again.
void ShootMaskNode::DeatroyMask() {
    m_nTotalTime = 0;
    m_nTime = 0;
    if (!m_strModel.empty()) Loader::ModelLoader::Instance().UnloadModel(m_strModel);
    if (Engine::GameObject* object = m_objMask.Get()) object->SetActive(false);
}

// Members are used again after the wait, so the node must outlive the load. Moving it between the
// two lists is harmless, as only its owning pointer moves.
Engine::Task<> ShootMaskNode::LoadAmmoSync() {
    const auto* row = AmmoRow(m_nAmmoId);
    if (!row) co_return;
    m_strModel = row->StrAmmunitionModel;
    if (m_strModel.empty()) co_return;
    co_await Loader::AmmoLoader::Instance().LoadAmmoSync(m_strModel);
    const Engine::Template* model = Loader::AmmoLoader::Instance().GetAmmo(m_strModel);
    if (!model) co_return;
    Engine::GameObject* object = model->Instantiate(nullptr, m_vectorPos + kModelMarkOffset, Engine::Quat{1, 0, 0, 0});
    if (!object) co_return;
    object->GetTransform().SetLocalScale({1, 1, 1});
    m_objMask = object;
}

const Engine::Template* ShootMaskLogic::MaskTemplate() {
    return s_MaskTemplate ? s_MaskTemplate
                          : Loader::TemplateLoader::Instance().GetTemplate(Common::GameValue::TEMPLATE_BLOCK_MASK);
}

ShootMaskNode& ShootMaskLogic::GetMaskNode(std::int32_t ammoId, const Engine::Vec3& pos) {
    if (m_FreeMaskList.empty()) {
        m_UsingMaskList.push_back(std::make_unique<ShootMaskNode>(ammoId, pos));
        return *m_UsingMaskList.back();
    }
    // The node freed longest ago is taken first. It must be in the in-use list before it is
    // refreshed, or no tick would count its time.
    m_UsingMaskList.push_back(std::move(m_FreeMaskList.front()));
    m_FreeMaskList.pop_front();
    ShootMaskNode& node = *m_UsingMaskList.back();
    node.RefreshAmmo(ammoId, pos);
    return node;
}

void ShootMaskLogic::OnUpdate() { OnUpdate(Engine::Time::DeltaTime()); }

void ShootMaskLogic::OnUpdate(float deltaTime) {
    // Each mark in use at the start is ticked exactly once; those no longer shown leave for the free queue in
    // order, and the rest close up behind them, so removal never skips or repeats a mark.
    const std::size_t count = m_UsingMaskList.size();
    // Next slot to fill. With marks A, B, C and B expiring, A stays in slot 0, B goes to the free
    // queue, C moves from slot 2 to slot 1, and keep ends at 2.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<ShootMaskNode>& slot = m_UsingMaskList[i];
        m_CurNode = slot.get();
        m_CurNode->OnUpdate(deltaTime);
        if (m_CurNode->m_nTotalTime <= 0)
            m_FreeMaskList.push_back(std::move(slot));
        else if (keep++ != i)
            m_UsingMaskList[keep - 1] = std::move(slot);
    }
    m_CurNode = nullptr;
    // Marks asked for during the walk wait for the next frame.
    for (std::size_t i = count; i < m_UsingMaskList.size(); ++i)
        m_UsingMaskList[keep++] = std::move(m_UsingMaskList[i]);
    // The slots cut off here were already moved from, so no mark is lost.
    m_UsingMaskList.resize(keep);
}

void ShootMaskLogic::ResetForTests() {
    // Nodes do not destroy their scene objects, so this must happen before the lists are cleared.
    const auto drop = [](std::unique_ptr<ShootMaskNode>& node) {
        if (Engine::GameObject* object = node->m_objMask.Get()) Engine::GameObject::Destroy(*object);
    };
    for (auto& node : m_UsingMaskList) drop(node);
    for (auto& node : m_FreeMaskList) drop(node);
    m_UsingMaskList.clear();
    m_FreeMaskList.clear();
    s_MaskTemplate = nullptr;
}

}  // namespace Korvane::Qev::Logic::Battle
