/*
 * Keeps a list of the living lights in order of construction, from which MainDirectional takes the
 * first usable one, and sets the starting values of RenderSettings. Each light adds itself in its
 * constructor and removes itself in its destructor.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/render/render_settings.h"

namespace Korvane::Engine {

namespace {
// A function-local static exists before the first light registers, whichever order static objects
// are built in.
std::vector<Light*>& AllLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::Light() { AllLights().push_back(this); }
Light::~Light() { std::erase(AllLights(), this); }

Vec3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::MainDirectional() {
    for (Light* l : AllLights())
        if (l->m_type == LightType::Directional && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

void Light::DescribeFields(FieldList<Light>& f) {
    f.Add("m_color", &Light::m_color).Add("m_fIntensity", &Light::m_fIntensity);
}

QEV_REGISTER_COMPONENT(Light)

void RenderSettings::Reset() {
    s_ambient = {0.25f, 0.25f, 0.3f, 1};
    s_bFog = false;
    s_fogMode = FogMode::Linear;
    s_fogColor = {0.6f, 0.7f, 0.8f, 1};
    s_fFogStart = 20;
    s_fFogEnd = 80;
    s_fFogDensity = 0.02f;
    s_skyTop = {0.25f, 0.45f, 0.85f, 1};
    s_skyHorizon = {0.7f, 0.82f, 0.95f, 1};
    s_skyBottom = {0.35f, 0.35f, 0.4f, 1};
}

}  // namespace Korvane::Engine
