// Placing interface objects by local position. A rectangle's local position follows its anchors on every layout
// pass, so a widget that is moved in code moves its anchored position by the same amount.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Qev::UIStructure {

inline void SetLocalPosition(Engine::Transform& transform, const Engine::Vec3& position) {
    if (auto* rect = transform.Owner().GetComponent<Engine::RectTransform>()) {
        rect->ApplyLayout();
        const Engine::Vec3 now = transform.LocalPosition();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vec2{position.x - now.x, position.y - now.y});
    }
    transform.SetLocalPosition(position);
}

/// Parents an object with local position 0, no rotation and scale 1.
inline void ParentAtOrigin(Engine::Transform& child, Engine::Transform& parent) {
    child.SetParent(&parent, false);
    SetLocalPosition(child, {0, 0, 0});
    child.SetLocalRotation(Engine::Quat{1, 0, 0, 0});
    child.SetLocalScale({1, 1, 1});
}

}  // namespace Korvane::Qev::UIStructure
