/*
 * Registers the skeleton's bone fields for the asset and remembers where the bones rest.
 * KeepRestPose fills m_restPose and RestorePose replays it, so a restore without an earlier keep
 * changes nothing.
 */
#include "player/entity/player_bone.h"

#include "engine/scene/transform.h"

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
        .Add("m_MountBone", &PlayerBone::m_MountBone)
        .Add("m_Skin", &PlayerBone::m_Skin);
}

// Walks the tree under m_RootBone with an explicit stack and notes local positions only, not
// rotation or scale. A second call replaces the list with the current places; without a root bone
// it ends empty.
void PlayerBone::KeepRestPose() {
    m_restPose.clear();
    std::vector<Engine::Transform*> open;
    if (Engine::GameObject* root = m_RootBone.Get()) open.push_back(&root->GetTransform());
    while (!open.empty()) {
        Engine::Transform* t = open.back();
        open.pop_back();
        m_restPose.emplace_back(&t->Owner(), t->LocalPosition());
        for (std::size_t i = 0; i < t->ChildCount(); ++i) open.push_back(&t->Child(i));
    }
}

void PlayerBone::RestorePose() {
    // A bone destroyed since is skipped. Objects hung on the skeleton after KeepRestPose are not
    // in the list and keep their local positions.
    for (const auto& [bone, position] : m_restPose)
        if (Engine::GameObject* object = bone.Get()) object->GetTransform().SetLocalPosition(position);
}

QEV_REGISTER_COMPONENT(PlayerBone)

}  // namespace Korvane::Qev::Logic::Player
