// A light on a game object. Only directional lights exist: they shine along the transform's forward with a
// colour and intensity. The lit shaders use the first active one, plus the ambient colour of RenderSettings.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

enum class LightType : std::uint8_t { Directional };

class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType Type() const { return m_type; }
    Color GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float Intensity() const { return m_fIntensity; }
    void SetIntensity(float i) { m_fIntensity = i; }
    /// The way the light travels, in world space.
    Vec3 Direction() const;

    /// The first directional light that is active and enabled, or null.
    static Light* MainDirectional();

    static void DescribeFields(FieldList<Light>& f);

private:
    LightType m_type = LightType::Directional;
    Color m_color = Color::White();
    float m_fIntensity = 1;
};

}  // namespace Korvane::Engine
