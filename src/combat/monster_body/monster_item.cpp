/*
 * Builds the visible body of a monster and serves what hangs on it: attack points, the name node,
 * the attention tip, the health bar and the selection shader. InitMonsterItem supplies the record
 * and the usable object, and must run before CreateMonsterBodySync, which loads the model, places
 * a copy and then collects points and shaders from it over several frames. Later calls work on
 * those collected references, and ReleaseMonsterBody destroys the copy and gives the model back to
 * the loader.
 */
#include "combat/monster_body/monster_item.h"

#include <string>

#include "combat/monster_body/monster_hp_bar.h"

#include "combat/monster_body/monster_usable_object.h"
#include "core/app/global_res.h"
#include "core/common/shared_enums.h"
#include "core/log/debug_ex.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/widgets/image.h"
#include "player/entity/player_bone.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

// The line number of a close-attack point is the character right after "ClosePoint".
constexpr std::size_t kCloseLineCharIndex = 10;

}  // namespace

void MonsterItem::DescribeFields(Engine::FieldList<MonsterItem>& f) {
    // The tip, its animator and the bar are not marked Required, so the methods using them have to
    // allow for their absence.
    f.Add("m_transBoneRoot", &MonsterItem::m_transBoneRoot, Engine::Need::Required)
        .Add("m_topUiNode", &MonsterItem::m_topUiNode, Engine::Need::Required)
        .Add("m_attentionTipObj", &MonsterItem::m_attentionTipObj)
        .Add("m_tipAnimator", &MonsterItem::m_tipAnimator)
        .Add("m_HPBar", &MonsterItem::m_HPBar);
}

void MonsterItem::InitMonsterItem(const Data::Monster::MonsterInfo* info, MonsterUsableObject* usable,
                                  Common::MonsterCreateType createType) {
    // Stored before the record is checked, so even without a record CreateMonsterBodySync can
    // still set up the collider of the usable object.
    m_MonsterUsableObject = usable;
    if (!info) {
        Common::DebugEx::LogError("MonsterItem InitMonsterItem, MonsterInfo can not be null.");
        return;
    }
    m_MonsterInfo = *info;
    const Common::GlobalRes* res = Common::GlobalRes::Instance();
    // This stays null without the global resources or when the resource is not a shader; selecting
    // then leaves the materials as they are.
    m_selectShader = res ? dynamic_cast<Engine::Shader*>(res->GetSelectMonsterShader()) : nullptr;
    m_MonsterCreateType = createType;
}

Engine::Task<> MonsterItem::CreateMonsterBodySync() {
    Loader::MonsterLoader& loader = Loader::MonsterLoader::Instance();
    if (m_MonsterInfo) {
        // The name is kept because ReleaseMonsterBody needs it to unload the model, and its
        // presence is what marks a body as releasable, even if no copy could be made.
        m_strModel = m_MonsterInfo->StrModeName;
        co_await loader.LoadMonsterSync(*m_strModel);
        if (const Engine::Template* model = loader.GetMonster(*m_strModel)) {
            Engine::GameObject* copy = m_transBoneRoot ? model->Instantiate(m_transBoneRoot->GetTransform())
                                                       : model->Instantiate(GetTransform());
            if (copy) {
                m_MonsterObject = copy;
                copy->SetLayerRecursive(static_cast<int>(Common::GameLayer::Monster));
                co_await Engine::NextFrame{};
                // The body is fetched again through the reference because it may have been
                // destroyed during the wait; the raw pointer from before must not be used here.
                if (Engine::GameObject* body = m_MonsterObject.Get()) {
                    const float size = m_MonsterInfo->MonsterSize;
                    // Pose and scale have to be set before the points are read, since
                    // InitShootPoint and InitNamePos work with world positions. With a size of 2
                    // under an unscaled parent, two points 1 apart in the model measure 2.
                    body->GetTransform().SetLocalPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
                    body->GetTransform().SetLocalScale({size, size, size});
                    m_MonsterBone = body->GetComponent<Player::PlayerBone>();
                    InitShootPoint();
                    InitNamePos();
                    InitMeshShader();
                }
                co_await Engine::NextFrame{};
            }
        }
    }
    // This runs whether or not a model was loaded, and the trigger is switched off one frame
    // later.
    if (MonsterUsableObject* usable = m_MonsterUsableObject.Get()) usable->InitCollider();
    co_await Engine::NextFrame{};
    if (MonsterUsableObject* usable = m_MonsterUsableObject.Get()) usable->SetMonsterTrigger(false);
    // Applies the last wish stored by SetAttentionTip, which may have come in while the body was
    // still being built.
    if (Engine::GameObject* tip = m_attentionTipObj.Get()) tip->SetActive(m_IsTipsShow);
}

void MonsterItem::InitShootPoint() {
    Engine::GameObject* body = m_MonsterObject.Get();
    if (!body) return;
    body->VisitDepthFirst(true, [this](const Engine::GameObject& node) {
        auto* go = const_cast<Engine::GameObject*>(&node);
        const std::string& name = node.Name();
        // The walk goes on after a match, so with several nodes of this name the last one visited
        // is kept.
        if (name == kShootPointName) m_transShootPoint = go;
        if (name.find(kClosePointName) != std::string::npos) {
            if (name.size() > kCloseLineCharIndex && name[kCloseLineCharIndex] >= '0' &&
                name[kCloseLineCharIndex] <= '9') {
                const auto line = static_cast<std::uint8_t>(name[kCloseLineCharIndex] - '0');
                CloseAttackPos& pos = m_CloseAttackPos[line];
                if (name.find("Start") != std::string::npos)
                    pos.SetStartPos(go);
                else
                    pos.SetEndPos(go);
            }
        }
        return true;
    });
    for (auto& [line, pos] : m_CloseAttackPos) {
        // A line missing one of its ends cannot be measured: it keeps the length 0.
        if (pos.StartPos() && pos.EndPos())
            pos.SetAttackDistance(
                glm::distance(pos.StartPos()->GetTransform().Position(), pos.EndPos()->GetTransform().Position()));
    }
}

void MonsterItem::InitNamePos() {
    Engine::GameObject* body = m_MonsterObject.Get();
    Engine::GameObject* node = m_topUiNode.Get();
    if (!body || !node) return;
    Engine::Transform& root = body->GetTransform();
    // Only direct children are searched and the first match wins. Without a match the node stays
    // where it is.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::Transform& child = root.Child(i);
        if (child.Owner().Name() != kNamePointName) continue;
        node->GetTransform().SetPosition(child.Position() + Engine::Vec3{0, kNameNodeLift, 0});
        return;
    }
}

void MonsterItem::InitMeshShader() {
    Engine::GameObject* body = m_MonsterObject.Get();
    if (!body) return;
    const auto renderers = body->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true);
    // Returning before the lists are cleared keeps the earlier entries when the body has no
    // skinned renderers.
    if (renderers.empty()) return;
    m_ModelRenders.clear();
    m_NormalShas.clear();
    for (Engine::SkinnedMeshRenderer* renderer : renderers) {
        m_ModelRenders.emplace_back(renderer);
        Engine::Material* material = renderer->GetMaterial();
        // A null entry is added for a missing material so that both lists keep the same indices,
        // which SetSelectRimLight relies on. The shaders are taken as they are now, so this must
        // run while the body is not shown as selected.
        m_NormalShas.emplace_back(material ? material->GetShader() : nullptr);
    }
}

void MonsterItem::OnUpdate() {
    Engine::GameObject* tip = m_attentionTipObj.Get();
    if (tip && tip->ActiveInHierarchy()) {
        const Engine::Animator* animator = m_tipAnimator.Get();
        // A normalized time of 1 means the state on layer 0 has played through once. Without an
        // animator the tip stays until SetAttentionTip hides it.
        if (animator && animator->GetCurrentStateInfo(0).m_fNormalizedTime >= 1) {
            tip->SetActive(false);
            m_IsTipsShow = false;
        }
    }
    if (MonsterHPBar* bar = m_HPBar.Get()) bar->OnUpdate();
}

void MonsterItem::SetAttentionTip(bool isShow) {
    m_IsTipsShow = isShow;
    // Before the body is ready only the wish is stored.
    if (!m_isBodyCreated) return;
    if (Engine::GameObject* tip = m_attentionTipObj.Get()) tip->SetActive(isShow);
}

void MonsterItem::SetHPBarMax(float value) {
    MonsterHPBar* bar = m_HPBar.Get();
    if (!bar) return;
    // Once the bar is initialised, a new maximum is only stored; the drawn fill changes with the
    // next value. Before that, InitMaxVal may complete the pair and draw.
    if (!bar->IsInitSuc())
        bar->InitMaxVal(value);
    else
        bar->SetMax(value);
}

void MonsterItem::SetHPBarValue(float value, bool isHurtByMainPlayer) {
    MonsterHPBar* bar = m_HPBar.Get();
    if (!bar) return;
    // Damage from others takes the Init path, which sets all three layers at once and starts no
    // timers; only the main player's hits run the layered display.
    if (!bar->IsInitSuc() || !isHurtByMainPlayer)
        bar->InitCurVal(value);
    else
        bar->SetValue(value);
}

void MonsterItem::SetGoHome() {
    if (MonsterHPBar* bar = m_HPBar.Get()) bar->OnGoHoming(true);
}

void MonsterItem::HideBarOnDeath() {
    if (MonsterHPBar* bar = m_HPBar.Get()) bar->HideHp();
}

void MonsterItem::SetSelectRimLight(bool isSelected) {
    // With no renderers collected, the state is not recorded, so the same request still takes
    // effect once they exist.
    if (m_ModelRenders.empty() || m_isSelected == isSelected) return;
    for (std::size_t i = 0; i < m_ModelRenders.size(); ++i) {
        Engine::SkinnedMeshRenderer* renderer = m_ModelRenders[i].Get();
        Engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
        if (!material) continue;
        if (isSelected) {
            if (Engine::Shader* shader = m_selectShader.Get()) material->SetShader(shader);
        } else if (i < m_NormalShas.size()) {
            // Restores the shader recorded at the same index by InitMeshShader.
            material->SetShader(m_NormalShas[i].Get());
        }
    }
    m_isSelected = isSelected;
}

void MonsterItem::ReleaseMonsterBody() {
    // The bar's timers are stopped even when no model name is set, so this stands before the early
    // return.
    if (MonsterHPBar* bar = m_HPBar.Get()) bar->OnDestory();
    if (!m_strModel) return;
    if (Engine::GameObject* body = m_MonsterObject.Get()) Engine::GameObject::Destroy(*body);
    m_MonsterObject.Reset();
    // Unloading reads the name, so the name is reset last; a second call then returns early and
    // does not unload twice.
    Loader::MonsterLoader::Instance().UnloadMonster(*m_strModel);
    m_MonsterBone.Reset();
    m_transShootPoint.Reset();
    m_CloseAttackPos.clear();
    m_strModel.reset();
}

Engine::Vec3 MonsterItem::Size() const {
    const MonsterUsableObject* usable = m_MonsterUsableObject.Get();
    // Without a usable object the size is zero, which callers must be ready for.
    return usable ? usable->Size() : Engine::Vec3{0, 0, 0};
}

QEV_REGISTER_COMPONENT(MonsterItem)

}  // namespace Korvane::Qev::Logic::Monster
