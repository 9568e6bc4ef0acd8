/*
 * Keeps one list of a monster's colliders and answers size, position and switching requests from
 * it. InitCollider fills the list and measures the body, so until it has run CurrentBounds gives
 * none and the two switching methods change nothing. The measured bounds are a snapshot, while
 * CurrentBounds reads the colliders again at each call. InitMonsterUsableObject is independent of
 * this and only records the monster and a copy of its row.
 */
#include "combat/monster_body/monster_usable_object.h"

#include "combat/monster/monster_data.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

const Engine::Collider* ColliderOf(const Engine::Collider* collider) { return collider; }
const Engine::Collider* ColliderOf(const Engine::Ref<Engine::Collider>& collider) { return collider.Get(); }

/// The union of the world bounds of the colliders that pass the filter; none when none does.
template <class Range, class Filter>
std::optional<Engine::Bounds> UnionOfBounds(const Range& colliders, Filter pass) {
    std::optional<Engine::Bounds> all;
    for (const auto& entry : colliders) {
        const Engine::Collider* collider = ColliderOf(entry);
        if (!collider || !pass(*collider)) continue;
        // The first accepted collider seeds the union, so the origin is never drawn in: spans 4 to
        // 6 and 5 to 9 give 4 to 9, not 0 to 9.
        if (all)
            all->Encapsulate(collider->WorldBounds());
        else
            all = collider->WorldBounds();
    }
    return all;
}

}  // namespace

void MonsterUsableObject::InitMonsterUsableObject(Monster* monster, const MonsterAttr* attr) {
    m_Monster = monster;
    if (!m_Monster) {
        Common::DebugEx::LogError("MonsterUsableObject InitMonsterUsableObject, m_Monster can not be null.");
        return;
    }
    if (!attr) {
        Common::DebugEx::LogError(
            "MonsterUsableObject InitMonsterUsableObject, m_Monster.MonsterAttr can not be null.");
        return;
    }
    // The row is copied, so it does not depend on how long the attribute record lives.
    if (const Data::Monster::MonsterInfo* info = attr->MonsterInfo())
        m_MonsterInfo = *info;
    else
        m_MonsterInfo.reset();
}

void MonsterUsableObject::InitCollider() {
    m_ColliderArray.clear();
    const std::vector<Engine::Collider*> colliders = GetGameObject().GetComponentsInChildren<Engine::Collider>();
    // A body without colliders keeps its earlier measured bounds and files no hit zones, because
    // the base call below is skipped as well.
    if (colliders.empty()) return;
    m_MstBouns = *UnionOfBounds(colliders, [](const Engine::Collider&) { return true; });
    for (Engine::Collider* collider : colliders) m_ColliderArray.emplace_back(collider);
    // The hit zones: the trigger colliders named "Collider" and a digit.
    SceneUsableObject::InitCollider();
}

std::optional<Engine::Bounds> MonsterUsableObject::CurrentBounds() const {
    // Once SetColliderEnableInDeathing has switched the colliders off, none passes this filter and
    // the result is empty.
    return UnionOfBounds(m_ColliderArray,
                         [](const Engine::Collider& collider) { return collider.IsActiveAndEnabled(); });
}

void MonsterUsableObject::SetMonsterTrigger(bool isTrigger) {
    for (const Engine::Ref<Engine::Collider>& collider : m_ColliderArray)
        if (collider) collider->SetIsTrigger(isTrigger);
}

void MonsterUsableObject::SetColliderEnableInDeathing(bool isDeathCountdownRunning) {
    if (!isDeathCountdownRunning) return;
    for (const Engine::Ref<Engine::Collider>& collider : m_ColliderArray)
        if (collider) collider->SetEnabled(false);
}

QEV_REGISTER_COMPONENT(MonsterUsableObject)

}  // namespace Korvane::Qev::Logic::Monster
