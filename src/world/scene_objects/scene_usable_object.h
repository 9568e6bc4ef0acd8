// What the cross-hair can select and act on: players, monsters, projectiles, treasure chests and the terrain
// each carry one component derived from SceneUsableObject, whose virtual operations the selection, the fire
// controller and the battle logic call without knowing the kind. A body's hit zones are its trigger colliders
// named "Collider" plus a digit, each carrying a BattleCollider that points back here. The usable object lives
// as long as the scene object that carries it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::Logic::Battle {

/// Ties one hit-zone collider to the usable object of the body it belongs to.
class BattleCollider : public Engine::Component {
public:
    /// The zone a collider's name gives: the digit right after "Collider"; none when that is not a digit.
    static std::optional<std::uint8_t> ZoneOfName(std::string_view name);

    Engine::Ref<SceneUsableObject> m_UsableObject;
};

}  // namespace Korvane::Qev::Logic::Battle

namespace Korvane::Qev::Logic {

enum class UsableType : std::uint8_t {
    None = 0,
    Player = 1,
    Npc = 2,
    FunBlock = 3,
    Block = 4,
    Monster = 5,
    PastureAnimal = 6,
    Robot = 7,
    Treasure = 8,
    Ammo = 9,
    Max = 10
};

class SceneUsableObject : public Network::NetBehaviour {
public:
    /// The farthest a usable object stays under the cross-hair while a tool is held, in metres.
    static constexpr float MaxUseDistance = 5.8f;
    /// The zone a hit names when it names none.
    static constexpr std::uint8_t kDefaultZone = 2;

    virtual UsableType CurUsableType() const { return UsableType::None; }
    /// Files every trigger collider below whose name holds "Collider" under the digit after those eight letters.
    virtual void InitCollider();
    virtual void OnExcuteFire(const Engine::RaycastHit&) {}
    virtual void OnExcuteImmediatelyTalk(const Engine::RaycastHit&, Engine::Transform*, bool /*advert*/) {}
    virtual void OnExcuteDelayTalk(const Engine::RaycastHit&, Engine::Transform*) {}
    virtual Engine::Vec3 GetPositon(const Engine::RaycastHit&) { return {0, 0, 0}; }
    virtual Engine::Vec3 GetLocalScale(const Engine::RaycastHit&) { return {1, 1, 1}; }
    virtual void DestroyUsableObject() {}

    /// The hit zone of that number (0 stands for zone 2), or null.
    Battle::BattleCollider* GetBattleCollider(std::uint8_t zone) const;
    const std::map<std::uint8_t, Engine::Ref<Battle::BattleCollider>>& BattleColliders() const {
        return m_dicBattleColliders;
    }
    std::int32_t ObjectId() const { return m_ObjectId; }
    void SetObjectId(std::int32_t id) { m_ObjectId = id; }

private:
    std::int32_t m_ObjectId = 0;
    std::map<std::uint8_t, Engine::Ref<Battle::BattleCollider>> m_dicBattleColliders;
};

}  // namespace Korvane::Qev::Logic
