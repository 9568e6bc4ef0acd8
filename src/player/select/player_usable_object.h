// The usable-object face of a character body, so that the cross-hair, shots and monster strikes find players.
// A component of the body's object; the player logic adds one to the main player when its template has none.
#pragma once

#include "engine/scene/object.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Logic::Player {

class Player;

class PlayerUsableObject : public SceneUsableObject {
public:
    UsableType CurUsableType() const override { return UsableType::Player; }
    /// Opens the social window for another role, outside survival battles.
    void OnExcuteDelayTalk(const Engine::RaycastHit& hit, Engine::Transform* actor) override;

    Player* PlayerObj() const;
    void SetPlayerObj(Player* player);

private:
    Engine::Ref<Player> m_Player;
};

}  // namespace Korvane::Qev::Logic::Player
