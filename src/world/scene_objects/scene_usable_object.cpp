/*
 * Builds a body's table of hit zones from its child colliders and answers lookups by zone number.
 * InitCollider has to run before GetBattleCollider can find anything. It attaches a BattleCollider
 * to each trigger whose name qualifies, then files it under the digit that ZoneOfName reads.
 */
#include "world/scene_objects/scene_usable_object.h"

#include <string>

#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Logic {
namespace {

constexpr std::string_view kZoneName = "Collider";
// The zone digit is the ninth character of the name: the one after "Collider" when the name starts with it.
constexpr std::size_t kZoneCharIndex = 8;

}  // namespace

void SceneUsableObject::InitCollider() {
    for (Engine::Collider* collider : GetGameObject().GetComponentsInChildren<Engine::Collider>()) {
        Engine::GameObject& owner = collider->GetGameObject();
        const std::string& name = owner.Name();
        if (!collider->IsTrigger() || name.find(kZoneName) == std::string::npos) continue;
        // Attached and linked before the name is parsed, so a trigger with an unreadable or
        // repeated digit still leads back to this body; it just cannot be found by number.
        auto& battle = owner.AddComponent<Battle::BattleCollider>();
        battle.m_UsableObject = this;
        const std::optional<std::uint8_t> parsed = Battle::BattleCollider::ZoneOfName(name);
        if (!parsed) {
            Common::DebugEx::LogWarning("SceneUsableObject InitCollider, BattleCollider Parse Error : " + name);
            continue;
        }
        const std::uint8_t zone = *parsed;
        // The first collider of a zone keeps it; a later one is logged and left unfiled.
        if (m_dicBattleColliders.contains(zone)) {
            Common::DebugEx::LogWarning("SceneUsableObject InitCollider, m_dicBattleColliders ContainsKey : " +
                                        std::to_string(zone));
            continue;
        }
        m_dicBattleColliders.emplace(zone, &battle);
    }
}

Battle::BattleCollider* SceneUsableObject::GetBattleCollider(std::uint8_t zone) const {
    const auto it = m_dicBattleColliders.find(zone == 0 ? kDefaultZone : zone);
    return it == m_dicBattleColliders.end() ? nullptr : it->second.Get();
}

QEV_REGISTER_COMPONENT(SceneUsableObject)

}  // namespace Korvane::Qev::Logic

namespace Korvane::Qev::Logic::Battle {

// Reads one character at a fixed place: "Collider2" gives 2, "Collider12" gives 1, and "Collider"
// with its eight characters gives none. The size test must come first to keep the index inside the
// name.
std::optional<std::uint8_t> BattleCollider::ZoneOfName(std::string_view name) {
    if (name.size() <= kZoneCharIndex || name[kZoneCharIndex] < '0' || name[kZoneCharIndex] > '9') return std::nullopt;
    return static_cast<std::uint8_t>(name[kZoneCharIndex] - '0');
}

QEV_REGISTER_COMPONENT(BattleCollider)

}  // namespace Korvane::Qev::Logic::Battle
