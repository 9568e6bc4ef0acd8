// Where the chat and map widgets put their pieces: a point of the parent's local space, whether or not the piece
// is laid out by a rectangle. The piece keeps its depth.
#pragma once

#include "engine/scene/game_object.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure {

inline void PlaceAt(Engine::GameObject& go, Engine::Vec2 point) {
    SetLocalPosition(go.GetTransform(), {point.x, point.y, go.GetTransform().LocalPosition().z});
}

}  // namespace Korvane::Qev::UIStructure
