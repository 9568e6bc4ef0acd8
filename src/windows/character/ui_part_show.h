// Shows or hides a part of a window's layout that the layout may leave out: a null reference is skipped. Item
// cells and the HUD switch their optional parts through these.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Korvane::Qev::UIStructure {

inline void SetPartShown(const Engine::Ref<Engine::GameObject>& part, bool on) {
    if (part) part->SetActive(on);
}

/// The object that carries the component.
template <class C>
void SetPartShown(const Engine::Ref<C>& part, bool on) {
    if (part) part->GetGameObject().SetActive(on);
}

}  // namespace Korvane::Qev::UIStructure
