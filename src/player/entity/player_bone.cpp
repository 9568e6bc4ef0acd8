#include "player/entity/player_bone.h"

namespace Korvane::Qev::Logic::Player {

void PlayerBone::DescribeFields(Engine::FieldList<PlayerBone>& f) {
    f.Add("m_MixBone", &PlayerBone::m_MixBone)
        .Add("m_TweenRotHead", &PlayerBone::m_TweenRotHead)
        .Add("m_RootBone", &PlayerBone::m_RootBone)
        .Add("m_HeadBone", &PlayerBone::m_HeadBone)
        .Add("m_BodyBone", &PlayerBone::m_BodyBone)
        .Add("m_WaistBone", &PlayerBone::m_WaistBone)
        .Add("m_BagBone", &PlayerBone::m_BagBone)
        .Add("m_LeftHandBone", &PlayerBone::m_LeftHandBone)
        .Add("m_RightHandBone", &PlayerBone::m_RightHandBone)
        .Add("m_LeftLegBone", &PlayerBone::m_LeftLegBone)
        .Add("m_RightLegBone", &PlayerBone::m_RightLegBone)
        .Add("m_DamagePoint", &PlayerBone::m_DamagePoint)
        .Add("m_NamePoint", &PlayerBone::m_NamePoint)
        .Add("m_AmmoLeftHand", &PlayerBone::m_AmmoLeftHand)
        .Add("m_AmmoRightHand", &PlayerBone::m_AmmoRightHand)
        .Add("m_MountBone", &PlayerBone::m_MountBone);
}

QEV_REGISTER_COMPONENT(PlayerBone)

}  // namespace Korvane::Qev::Logic::Player
