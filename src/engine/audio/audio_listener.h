// Where the game is heard from: sounds are attenuated, panned and shifted relative to the active listener's
// transform (usually the camera's). With several enabled, the most recently enabled one is active; with none,
// the listener sits at the world origin facing +z.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;
    /// True while this is the listener sounds are heard from.
    bool IsActive() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korvane::Engine
