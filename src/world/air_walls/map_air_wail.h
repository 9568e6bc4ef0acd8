// One invisible wall at a dungeon's edge: a box collider on the AirWall layer, and the side of the map it
// closes. When the main player runs into it, a particle effect plays near the contact point, placed and turned
// by the side. The wall template carries this component; the air wall logic pools and places the walls.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/enum_names.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {
class ParticleSystem;
}

namespace Korvane::Qev::View::Map {

/// The side of the map a wall closes.
enum class AirWailDir : std::uint8_t { None = 0, ZForward = 1, ZNegative = 2, XForward = 3, XNegative = 4 };

class Map_AirWail : public Engine::Component {
public:
    static constexpr std::string_view s_EffectName = "ef_airwall";
    /// How far beyond the contact point, out of the map, the effect stands.
    static constexpr float kEffectDistance = 2.0f;

    static void DescribeFields(Engine::FieldList<Map_AirWail>& f) { f.Add("m_Collider", &Map_AirWail::m_Collider); }

    AirWailDir AirDir() const { return m_AirDir; }
    void SetAirDir(AirWailDir dir) { m_AirDir = dir; }
    Engine::BoxCollider* AirCollider() const { return m_Collider.Get(); }

    /// A contact with the main player at `point`: remembers it and asks for the effect.
    void OnPlayerContact(const Engine::Vec3& point);
    /// Places and turns a ready effect instance by the side, then plays it from the start.
    void PlayEffect(Engine::ParticleSystem& effect) const;
    const Engine::Vec3& CollisionPos() const { return m_CollisionPos; }

    /// The prompts of an adventure map edge (nothing calls them yet).
    void OnRequestEnter(std::int32_t errorCode);
    bool ParseCanEnterCopy() const { return true; }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    void OnDestroy() override;

private:
    void OnEffectLoaded(std::string name);
    void OnEnterHomelandOk() {}

    AirWailDir m_AirDir = AirWailDir::None;
    Engine::Ref<Engine::BoxCollider> m_Collider;
    Engine::Vec3 m_CollisionPos{0};
    bool m_bEffectHeld = false;  // this wall's one load of its effect is taken
};

}  // namespace Korvane::Qev::View::Map

namespace Korvane::Qev::Common {
template <>
struct EnumNameTable<View::Map::AirWailDir> {
    using D = View::Map::AirWailDir;
    static constexpr std::pair<D, std::string_view> entries[] = {{D::None, "None"},
                                                                 {D::ZForward, "ZForward"},
                                                                 {D::ZNegative, "ZNegative"},
                                                                 {D::XForward, "XForward"},
                                                                 {D::XNegative, "XNegative"}};
};
}  // namespace Korvane::Qev::Common
