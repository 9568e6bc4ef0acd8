// How the chat and map widgets place their markers, lines and messages: at a point of the parent's local space,
// whether or not the object is laid out by a rectangle. The object keeps its depth.
#pragma once

#include "engine/scene/game_object.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure {

inline void PlaceAt(Engine::GameObject& go, Engine::Vec2 point) {
    SetLocalPosition(go.GetTransform(), {point.x, point.y, go.GetTransform().LocalPosition().z});
}

}  // namespace Korvane::Qev::UIStructure
