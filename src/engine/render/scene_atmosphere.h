// A scene's ambient light and fog. A scene that wants its own look carries one of these; when it starts it
// writes its values into RenderSettings, which keep them until another scene's atmosphere or a reset.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class SceneAtmosphere : public Component {
public:
    static void DescribeFields(FieldList<SceneAtmosphere>& f);

    /// Writes the values into RenderSettings.
    void Apply() const;

protected:
    void Start() override { Apply(); }

private:
    Color m_ambientColor{0.25f, 0.25f, 0.3f, 1};
    bool m_bFog = false;
    Color m_fogColor{0.6f, 0.7f, 0.8f, 1};
    // Linear fog, in world units from the camera.
    float m_fFogStart = 20;
    float m_fFogEnd = 80;
};

}  // namespace Korvane::Engine
