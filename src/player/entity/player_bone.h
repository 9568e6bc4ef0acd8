// The bone map of the skeleton asset: the transforms equipment hangs on, the head the selection looks from, and
// the points hits and name plates use. A component of the skeleton instance; every field is set in the asset.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Logic::Player {

class PlayerBone : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<PlayerBone>& f);

    /// Notes where the asset places each bone; called on a fresh skeleton, before any clip has moved it.
    void KeepRestPose();
    /// Puts every noted bone back there. The first-person clips move the shoulders, which the third-person clips
    /// leave where they find them, so a view change starts from the rest pose.
    void RestorePose();

    Engine::Ref<Engine::GameObject> m_MixBone;
    Engine::Ref<Engine::GameObject> m_TweenRotHead;
    Engine::Ref<Engine::GameObject> m_RootBone;
    Engine::Ref<Engine::GameObject> m_HeadBone;
    Engine::Ref<Engine::GameObject> m_BodyBone;
    Engine::Ref<Engine::GameObject> m_WaistBone;
    Engine::Ref<Engine::GameObject> m_BagBone;
    Engine::Ref<Engine::GameObject> m_LeftHandBone;
    Engine::Ref<Engine::GameObject> m_RightHandBone;
    Engine::Ref<Engine::GameObject> m_LeftLegBone;
    Engine::Ref<Engine::GameObject> m_RightLegBone;
    Engine::Ref<Engine::GameObject> m_DamagePoint;
    Engine::Ref<Engine::GameObject> m_NamePoint;
    Engine::Ref<Engine::GameObject> m_AmmoLeftHand;
    Engine::Ref<Engine::GameObject> m_AmmoRightHand;
    Engine::Ref<Engine::GameObject> m_MountBone;
    /// The skeleton's own bare body; the first-person view hides it and shows only the arm parts.
    Engine::Ref<Engine::GameObject> m_Skin;

private:
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Vec3>> m_restPose;
};

}  // namespace Korvane::Qev::Logic::Player
