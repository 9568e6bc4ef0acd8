/*
 * Keeps at most one active arrow per attacker id and reuses finished ones. ShowDamageFrom restarts
 * the attacker's arrow if the map has it, and otherwise takes one from the free queue or clones
 * the template. Update fades and aims the active arrows, then moves the finished ones back to the
 * queue. m_items owns the items, while the map and the queue hold plain pointers into it, so an
 * item must outlive its entry in either.
 */
#include "windows/hud/indicators/ui_damage_from_ctrl.h"

#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;
using Engine::Vec3;
using Logic::Player::MainPlayer;

namespace {

constexpr float kTiny = 1e-6f;

// Dropping the height keeps an attacker above or below from affecting the direction.
Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

// Two points closer than kTiny give a zero vector instead of a division by almost zero.
Vec3 SafeNormalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : Vec3{0, 0, 0};
}

}  // namespace

// ---- DamageFromItem

void UI_DamageFrom_Ctrl::DamageFromItem::InitDamageFromItem(Engine::GameObject& arrow, Engine::CanvasGroup& group,
                                                            float nTimeLen) {
    m_transDamageFrom = &arrow;
    m_canvasGroup = &group;
    m_nTimeLen = nTimeLen;
    // The alpha has to go up to 1 and back within the lifetime, hence the 2. With 1 second the
    // speed is 2: alpha is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s.
    m_nAlphaSpeed = nTimeLen > 0 ? 2 / nTimeLen : 0;
    if (MainPlayer* main = Logic::Player::PlayerLogic::GetMainPlayer()) {
        m_MainPlayer = main;
        m_transMainPlayer = &main->GetGameObject();
    }
}

void UI_DamageFrom_Ctrl::DamageFromItem::PlayDamageFrom(std::int64_t nTargetId, const Vec3& v3Target) {
    m_nTargetId = nTargetId;
    m_v3Target = Flat(v3Target);
    if (Engine::GameObject* arrow = m_transDamageFrom.Get()) arrow->SetActive(true);
    m_nRuntime = 0;
    if (Engine::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(0);
    // Aims at once, so the arrow doesn't start with the angle of its previous use.
    SetAngle();
    m_isPlaying = true;
}

void UI_DamageFrom_Ctrl::DamageFromItem::OnUpdate(float deltaTime) {
    if (!m_isPlaying || !m_transMainPlayer.Get()) return;
    m_nRuntime += deltaTime;
    // Up over the first half of the lifetime, down over the second.
    const float rise = m_nRuntime * m_nAlphaSpeed;
    if (Engine::CanvasGroup* group = m_canvasGroup.Get())
        group->SetAlpha(m_nRuntime <= m_nTimeLen / 2 ? rise : 2 - rise);
    if (m_nRuntime >= m_nTimeLen) {
        if (Engine::GameObject* arrow = m_transDamageFrom.Get()) arrow->SetActive(false);
        m_isPlaying = false;
    }
    // Repeated each frame because the player may turn or move while the stored target position
    // stays fixed.
    SetAngle();
}

void UI_DamageFrom_Ctrl::DamageFromItem::SetAngle() {
    Engine::GameObject* arrow = m_transDamageFrom.Get();
    Engine::GameObject* body = m_transMainPlayer.Get();
    MainPlayer* main = m_MainPlayer.Get();
    if (!arrow || !body || !main) return;
    m_v3Temp = SafeNormalized(m_v3Target - Flat(body->GetTransform().Position()));
    Logic::Player::PersonController* move = main->MoveCtrl().Get();
    // The movement controller's facing takes precedence; the body's own transform serves when
    // there is no controller.
    const Vec3 forward = move ? move->Forward() : body->GetTransform().Forward();
    arrow->GetTransform().SetLocalEulerAngles({0, 0, Angle360(forward, m_v3Temp)});
}

// ---- UI_DamageFrom_Ctrl

void UI_DamageFrom_Ctrl::DescribeFields(Engine::FieldList<UI_DamageFrom_Ctrl>& f) {
    f.Add("m_preDamageFrom", &UI_DamageFrom_Ctrl::m_preDamageFrom, Engine::Need::Required)
        .Add("m_nTimeLen", &UI_DamageFrom_Ctrl::m_nTimeLen)
        .Add("m_transParent", &UI_DamageFrom_Ctrl::m_transParent, Engine::Need::Required);
}

// Angle gives no side, so the sign of the cross product's y supplies it. Facing +z with the target
// at +x, y is positive and 90 becomes 270; at -x it is negative and 90 stays.
float UI_DamageFrom_Ctrl::Angle360(const Vec3& from, const Vec3& to) {
    const float angle = Engine::Math::Angle(from, to);
    return glm::cross(from, to).y < 0 ? angle : 360 - angle;
}

void UI_DamageFrom_Ctrl::ShowDamageFrom(std::int64_t nTargetId, const Vec3& v3WorldPos) {
    const Vec3 target = Flat(v3WorldPos);
    if (const auto it = m_DictDamageFrom.find(nTargetId); it != m_DictDamageFrom.end()) {
        it->second->PlayDamageFrom(nTargetId, target);
        return;
    }
    DamageFromItem* item = GetDamageFromNode();
    // With no arrow to be had, the hit goes unshown and the map gets no null entry.
    if (!item) return;
    m_DictDamageFrom.emplace(nTargetId, item);
    item->PlayDamageFrom(nTargetId, target);
}

UI_DamageFrom_Ctrl::DamageFromItem* UI_DamageFrom_Ctrl::GetDamageFromNode() {
    while (!m_queueDamageFrom.empty()) {
        DamageFromItem* item = m_queueDamageFrom.front();
        m_queueDamageFrom.pop_front();
        if (item->Arrow()) return item;  // an arrow destroyed with its parent is skipped
    }
    Engine::Template* prefab = m_preDamageFrom.Get();
    Engine::GameObject* parent = m_transParent.Get();
    if (!prefab || !parent) return nullptr;
    Engine::GameObject* clone = prefab->Instantiate(parent->GetTransform());
    if (!clone) return nullptr;
    clone->GetTransform().SetLocalPosition({0, 0, 0});
    clone->GetTransform().SetLocalScale({1, 1, 1});
    Engine::CanvasGroup* group = clone->GetComponent<Engine::CanvasGroup>();
    // Fading needs the group, so a clone without one is destroyed here, before any item refers to
    // it.
    if (!group) {
        DebugEx::LogError("DamageFromItem GetDamageFromNode,cGroup not be null");
        Engine::GameObject::Destroy(*clone);
        return nullptr;
    }
    // Each item is allocated on its own, so its address holds when the vector grows; the map and
    // queue depend on that.
    auto& item = *m_items.emplace_back(std::make_unique<DamageFromItem>());
    item.InitDamageFromItem(*clone, *group, m_nTimeLen);
    return &item;
}

void UI_DamageFrom_Ctrl::FreeDamageFromNode(DamageFromItem* item) {
    if (item) m_queueDamageFrom.push_back(item);
}

const UI_DamageFrom_Ctrl::DamageFromItem* UI_DamageFrom_Ctrl::ActiveArrow(std::int64_t nTargetId) const {
    const auto it = m_DictDamageFrom.find(nTargetId);
    return it == m_DictDamageFrom.end() ? nullptr : it->second;
}

void UI_DamageFrom_Ctrl::Update() {
    const float dt = Engine::Time::DeltaTime();
    // Finished ids are collected first and erased afterwards, since erasing inside the loop would
    // invalidate its iterator.
    m_listTempRemove.clear();
    for (const auto& [id, item] : m_DictDamageFrom) {
        item->OnUpdate(dt);
        if (!item->IsPlaying()) m_listTempRemove.push_back(id);
    }
    for (const std::int64_t id : m_listTempRemove) {
        const auto it = m_DictDamageFrom.find(id);
        FreeDamageFromNode(it->second);
        m_DictDamageFrom.erase(it);
    }
}

// The arrow objects are destroyed through their items first, and the plain pointers are dropped
// before m_items frees what they point to.
void UI_DamageFrom_Ctrl::ReleaseDamageFrom() {
    for (const std::unique_ptr<DamageFromItem>& item : m_items)
        if (Engine::GameObject* arrow = item->Arrow()) Engine::GameObject::Destroy(*arrow);
    m_queueDamageFrom.clear();
    m_DictDamageFrom.clear();
    m_items.clear();
}

QEV_REGISTER_COMPONENT(UI_DamageFrom_Ctrl)

}  // namespace Korvane::Qev::UIStructure
