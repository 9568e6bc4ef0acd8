// Keeps the nearest usable function block around the main player: the target that the interaction key acts on.
// It searches a cube of cells centred on the player, and only on frames where the player has moved. It sits on
// the main player's object template; the main player's frame step calls OnUpdate.
#pragma once

#include <cstdint>

#include "engine/math/math.h"
#include "engine/render/bounds.h"
#include "engine/scene/component_type.h"
#include "net/net_msg_map.h"

namespace Korvane::Engine {
class Transform;
}

namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::Logic::Player {

class NFCController : public Network::NetBehaviour {
public:
    /// Two positions closer than this count as the same search centre.
    static constexpr float SAME_POSITION = 0.00001f;

    void OnUpdate();
    /// The nearest usable object, or null.
    SceneUsableObject* NFCTarget() const;
    /// Takes candidate as the target when its centre (object position + offset) lies in the search box and is
    /// nearer to the player than the target so far; ties keep the earlier one.
    void FilterSceneUsableObject(SceneUsableObject* candidate, const Engine::Vec3& offset);

    static void DescribeFields(Engine::FieldList<NFCController>& f);

    std::int32_t m_nSize = 6;                        // edge of the search cube, cells
    Engine::Vec3 m_v3BlockOffset{0.5f, 0.5f, 0.5f};  // from a block's object position to its centre
    Engine::Vec3 m_v3NPCOffset{0, 0.5f, 0};

protected:
    void Start() override;

private:
    Engine::Ref<SceneUsableObject> m_NFCTarget;
    std::int32_t m_nHalfSize = 3;
    Engine::Ref<Engine::GameObject> m_thisTrans;
    Engine::Bounds m_Bounds{{0, 0, 0}, {3, 3, 3}};
    float m_nMinLen = 0;  // distance of the current target; 0 = none yet
    float m_nTempLen = 0;
    Engine::Vec3 m_v3Temp{0, 0, 0};
    Engine::Vec3 m_v3Pos{0, 0, 0};
    std::int32_t m_nTempX = 0, m_nTempY = 0, m_nTempZ = 0;  // lowest cell of the cube
    std::int32_t x = 0, y = 0, z = 0;
};

}  // namespace Korvane::Qev::Logic::Player
