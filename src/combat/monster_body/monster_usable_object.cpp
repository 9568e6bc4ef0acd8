#include "combat/monster_body/monster_usable_object.h"

#include "combat/monster/monster_data.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Logic::Monster {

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
    if (const Data::Monster::MonsterInfo* info = attr->MonsterInfo())
        m_MonsterInfo = *info;
    else
        m_MonsterInfo.reset();
}

void MonsterUsableObject::InitCollider() {
    m_ColliderArray.clear();
    const std::vector<Engine::Collider*> colliders = GetGameObject().GetComponentsInChildren<Engine::Collider>();
    if (colliders.empty()) return;
    m_MstBouns = colliders.front()->WorldBounds();
    for (Engine::Collider* collider : colliders) {
        m_MstBouns.Encapsulate(collider->WorldBounds());
        m_ColliderArray.emplace_back(collider);
    }
    // The hit zones: the trigger colliders named "Collider" and a digit.
    SceneUsableObject::InitCollider();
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
