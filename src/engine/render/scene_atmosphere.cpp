/*
 * Lists the atmosphere's values as component fields and copies them into the global
 * RenderSettings.
 */
#include "engine/render/scene_atmosphere.h"

#include "engine/render/render_settings.h"

namespace Korvane::Engine {

void SceneAtmosphere::DescribeFields(FieldList<SceneAtmosphere>& f) {
    f.Add("m_ambientColor", &SceneAtmosphere::m_ambientColor)
        .Add("m_bFog", &SceneAtmosphere::m_bFog)
        .Add("m_fogColor", &SceneAtmosphere::m_fogColor)
        .Add("m_fFogStart", &SceneAtmosphere::m_fFogStart)
        .Add("m_fFogEnd", &SceneAtmosphere::m_fFogEnd);
}

void SceneAtmosphere::Apply() const {
    RenderSettings::SetAmbientColor(m_ambientColor);
    RenderSettings::SetFog(m_bFog);
    // The component holds a start and an end but no density, so the mode must be linear; the
    // shaders' exponential fog would ignore both distances.
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(m_fogColor);
    RenderSettings::SetFogStartDistance(m_fFogStart);
    RenderSettings::SetFogEndDistance(m_fFogEnd);
}

QEV_REGISTER_COMPONENT(SceneAtmosphere)

}  // namespace Korvane::Engine
