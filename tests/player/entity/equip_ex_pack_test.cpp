/*
 * Checks the wrapper that a worn model gets: what it finds under the model's transform, and how it
 * then drives materials, effects, renderer and clips. The fixture builds a small rifle hierarchy
 * under a hand bone, and each fixture test makes its pack from the finished model, because the
 * pack looks up its parts on construction. The tests then call the pack and read the effect from
 * the engine objects themselves. The last test covers a pack made without a model.
 */
#include "player/entity/equip_ex_pack.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "ui/ui_log_capture.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::GameObject;
using Logic::Player::EquipExPack;

/// A rifle on a hand bone: hand/w_1001_righthand/{barrel/shootpoint, shootpoint_old (hidden), fx_risingstar,
/// lightpoint}, with a skinned mesh and its own clips.
class EquipModel : public ::testing::Test {
protected:
    // Members initialise in the order of their declaration, so the runtime exists before the first
    // Create, and a parent exists before the child that takes its transform. Moving a declaration
    // below could break that.
    EquipModel()
        : m_hand(GameObject::Create("hand")),
          m_model(GameObject::Create("w_1001_righthand", m_hand.GetTransform())),
          m_barrel(GameObject::Create("barrel", m_model.GetTransform())),
          m_shoot(GameObject::Create("shootpoint", m_barrel.GetTransform())),
          m_oldShoot(GameObject::Create("shootpoint_old", m_model.GetTransform())),
          m_star(GameObject::Create("fx_risingstar", m_model.GetTransform())),
          m_lamp(GameObject::Create("lightpoint", m_model.GetTransform())),
          m_mesh(m_model.AddComponent<Engine::SkinnedMeshRenderer>()),
          m_ani(m_model.AddComponent<Engine::Animation>()) {
        // Hidden before a pack is made, since only active parts count in its search.
        m_oldShoot.SetActive(false);
        m_mesh.SetSharedMaterials({&m_body, &m_glow});
        AddClip("takeout", 0.5f);
        AddClip("attack", 1.0f);
    }

    // The unique_ptr keeps a clip at the same address when m_clips grows, which matters because
    // the animation is given a raw pointer. Clips start as Loop, so a state that reads Once later
    // was changed by the pack.
    void AddClip(std::string name, float length) {
        auto& clip = *m_clips.emplace_back(std::make_unique<Engine::AnimationClip>());
        clip.SetName(name);
        clip.SetLength(length);
        clip.SetWrapMode(Engine::WrapMode::Loop);
        m_ani.AddClip(&clip, name);
    }

    Engine::Runtime m_runtime;
    std::vector<std::unique_ptr<Engine::AnimationClip>> m_clips;
    Engine::Material m_body, m_glow;
    GameObject& m_hand;
    GameObject& m_model;
    GameObject& m_barrel;
    GameObject& m_shoot;
    GameObject& m_oldShoot;
    GameObject& m_star;
    GameObject& m_lamp;
    Engine::SkinnedMeshRenderer& m_mesh;
    Engine::Animation& m_ani;
};

TEST_F(EquipModel, APackFindsItsPointsOnActivePartsAndSetsTheActionClipsToPlayOnce) {
    const EquipExPack pack(&m_model.GetTransform(), "righthand");
    EXPECT_EQ(pack.ClothName(), "righthand");
    EXPECT_EQ(pack.ObjEquip(), &m_model);
    // The parent bone is the direct parent of the model, while the shoot point sits two levels
    // down, below the barrel.
    EXPECT_EQ(pack.ParentBone(), &m_hand);
    EXPECT_EQ(pack.ShootPoint(), &m_shoot);  // the hidden later match does not count
    EXPECT_EQ(pack.RisingStarEffect(), &m_star);
    EXPECT_EQ(pack.LampPoint(), &m_lamp);
    EXPECT_EQ(pack.ModelMesh(), &m_mesh);
    EXPECT_EQ(m_ani.State("takeout")->GetWrapMode(), Engine::WrapMode::Once);
    EXPECT_EQ(m_ani.State("attack")->GetWrapMode(), Engine::WrapMode::Once);
}

TEST_F(EquipModel, TheAwakenedLookTogglesTheSecondMaterialOnlyWhenTheMeshHasOne) {
    EquipExPack pack(&m_model.GetTransform(), "righthand");
    pack.SetAwaked(false);
    ASSERT_EQ(m_mesh.SharedMaterials().size(), 2u);
    EXPECT_EQ(m_mesh.SharedMaterials()[0].Get(), &m_body);
    // Switching the look off empties the second slot but keeps the slot count at two. The pack
    // must therefore hold the glow material itself to put it back on the next call.
    EXPECT_EQ(m_mesh.SharedMaterials()[1].Get(), nullptr);
    pack.SetAwaked(true);
    EXPECT_EQ(m_mesh.SharedMaterials()[1].Get(), &m_glow);

    m_mesh.SetSharedMaterials({&m_body});
    // A new pack is made after the mesh has lost its second material, so it starts out with a
    // single one. Neither call may then add a slot or touch the body material.
    EquipExPack plain(&m_model.GetTransform(), "righthand");
    plain.SetAwaked(true);
    plain.SetAwaked(false);
    ASSERT_EQ(m_mesh.SharedMaterials().size(), 1u);
    EXPECT_EQ(m_mesh.SharedMaterials()[0].Get(), &m_body);

    pack.SetRisingStarEffect(false);
    EXPECT_FALSE(m_star.ActiveInHierarchy());
    pack.EnableRenderer(false);
    EXPECT_FALSE(m_mesh.Enabled());
    pack.EnableRenderer(true);
    EXPECT_TRUE(m_mesh.Enabled());
}

TEST_F(EquipModel, OwnClipsStretchToTheAskedLengthAndRepeatedOrMissingClipsAreOnlyRemembered) {
    EquipExPack pack(&m_model.GetTransform(), "righthand");
    pack.PlayAnimation("takeout", 0.25f);
    EXPECT_TRUE(m_ani.IsPlaying("takeout"));
    // Speed is clip length over asked length: 0.5 s played in 0.25 s gives 2.
    EXPECT_FLOAT_EQ(m_ani.State("takeout")->Speed(), 2.0f);
    // A marker value: if the repeated call below took effect, the speed would become 0.5 / 1.0 =
    // 0.5.
    m_ani.State("takeout")->SetSpeed(5);
    pack.PlayAnimation("takeout", 1.0f);  // already asked for: untouched
    EXPECT_FLOAT_EQ(m_ani.State("takeout")->Speed(), 5.0f);

    // A length of 0 can't be divided by, so the speed stays at 1.
    pack.PlayAnimation("attack", 0);  // no length: the clip's own speed
    EXPECT_FLOAT_EQ(m_ani.State("attack")->Speed(), 1.0f);
    EXPECT_TRUE(m_ani.IsPlaying("attack"));

    pack.PlayAnimation("reload", 1.0f);  // the model lacks it: remembered, the attack plays on
    EXPECT_EQ(pack.CurAni(), "reload");
    EXPECT_TRUE(m_ani.IsPlaying("attack"));
    pack.StopAnimation("attack");  // not the last asked for
    EXPECT_TRUE(m_ani.IsPlaying("attack"));
    // The stop is matched against the remembered name, not against the clip that is running. As
    // "reload" was asked for last, this ends the attack and clears the name.
    pack.StopAnimation("reload");
    EXPECT_FALSE(m_ani.IsPlaying());
    EXPECT_TRUE(pack.CurAni().empty());
}

TEST(EquipExPackMaking, WithoutAModelItLogsAndHoldsNothing) {
    // The capture must exist before the pack, because the error is logged during construction.
    Testing::LogCapture log;
    EquipExPack pack(nullptr, "lefthand");
    EXPECT_EQ(pack.ClothName(), "lefthand");
    EXPECT_EQ(pack.ObjEquip(), nullptr);
    // These calls have no result to compare; they only have to return without reaching for a
    // model.
    pack.SetAwaked(true), pack.EnableRenderer(false), pack.PlayAnimation("attack", 1), pack.StopAnimation("attack");
    EXPECT_TRUE(log.Contains("EquipExPack EquipExPack,m_objEquip can not be null.--ErrCode:[3028201]"));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
