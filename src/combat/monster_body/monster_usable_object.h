// A monster's presence for shots and the cross-hair: the usable object of kind Monster. It gathers the colliders
// of the monster's object, files the numbered hit zones that shots report, measures the body (the union of the
// collider bounds: the monster's size for patrols, probes and path searches), tells where those colliders stand
// now, and switches them between solid, trigger and off. Firing at a monster acts through projectiles, so its fire
// and talk operations do nothing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/scene/component_type.h"
#include "resources/data/monster_data_mgr.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Engine {
class Collider;
}

namespace Korvane::Qev::Logic::Monster {

class Monster;
class MonsterAttr;

class MonsterUsableObject : public SceneUsableObject {
public:
    static void DescribeFields(Engine::FieldList<MonsterUsableObject>&) {}

    /// Keeps the monster and, from its record, its row; a missing monster or record is logged and ends the call.
    void InitMonsterUsableObject(Monster* monster, const MonsterAttr* attr);

    UsableType CurUsableType() const override { return UsableType::Monster; }
    /// Measures the body and files its hit zones.
    void InitCollider() override;
    void OnExcuteFire(const Engine::RaycastHit&) override {}
    void OnExcuteImmediatelyTalk(const Engine::RaycastHit&, Engine::Transform*, bool) override {}
    void OnExcuteDelayTalk(const Engine::RaycastHit&, Engine::Transform*) override {}
    /// Zero in every case.
    Engine::Vec3 GetPositon(const Engine::RaycastHit&) override { return {0, 0, 0}; }
    /// The size of the body's bounds.
    Engine::Vec3 GetLocalScale(const Engine::RaycastHit&) override { return Size(); }
    void DestroyUsableObject() override {}

    /// Every gathered collider becomes a trigger (true) or solid (false).
    void SetMonsterTrigger(bool isTrigger);
    /// While the monster's death countdown runs (the monster tells), every gathered collider is switched off.
    void SetColliderEnableInDeathing(bool isDeathCountdownRunning);

    /// World units: the size of the union of the collider bounds.
    Engine::Vec3 Size() const { return m_MstBouns.Size(); }
    /// The union of the collider bounds where the body was measured: out of sight, before the monster was placed,
    /// so only the size carries over. CurrentBounds tells where the colliders are.
    const Engine::Bounds& Bounds() const { return m_MstBouns; }
    /// Where what a shot can strike stands now: the union of the enabled colliders' world bounds; none without
    /// one. A flier's colliders hover with its body above its feet, and a body may have none round its legs.
    std::optional<Engine::Bounds> CurrentBounds() const;
    Monster* MonsterObj() const { return m_Monster; }
    const Data::Monster::MonsterInfo* MonsterInfo() const { return m_MonsterInfo ? &*m_MonsterInfo : nullptr; }
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return m_ColliderArray; }

private:
    Monster* m_Monster = nullptr;
    std::optional<Data::Monster::MonsterInfo> m_MonsterInfo;
    Engine::Bounds m_MstBouns;
    std::vector<Engine::Ref<Engine::Collider>> m_ColliderArray;
};

}  // namespace Korvane::Qev::Logic::Monster
