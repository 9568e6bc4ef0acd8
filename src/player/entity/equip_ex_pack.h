// One worn or held model instantiated on a body: its renderers, the bone it hangs on, its shoot point, lamp point
// and rising-star effect, its awakened look and its own clips. The held-item set keeps one per model it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Logic::Player {

class EquipExPack {
public:
    /// Error code of a pack made without a model.
    static constexpr std::int32_t kCodeNoModel = 3028201;

    EquipExPack(Engine::Transform* model, std::string name);

    /// Shows or hides every renderer of the model.
    void EnableRenderer(bool enable);
    /// Puts the awakened material into the mesh's second slot, or empties that slot.
    void SetAwaked(bool awaked);
    void SetRisingStarEffect(bool show);
    /// Plays the model's own clip stretched to `length` seconds (its own length when 0), unless it was the last
    /// clip asked for.
    void PlayAnimation(const std::string& clip, float length);
    void StopAnimation(const std::string& clip);

    Engine::GameObject* ObjEquip() const { return m_ObjEquip.Get(); }
    Engine::GameObject* ParentBone() const { return m_transParent.Get(); }
    Engine::GameObject* ShootPoint() const { return m_TransShootPoint.Get(); }
    Engine::GameObject* LampPoint() const { return m_TranLampPoint.Get(); }
    Engine::GameObject* RisingStarEffect() const { return m_RisingStarEffect.Get(); }
    Engine::SkinnedMeshRenderer* ModelMesh() const { return m_ModelMesh.Get(); }
    Engine::Animation* AniEquip() const { return m_AniEquip.Get(); }
    const std::string& CurAni() const { return m_strCurAni; }
    const std::string& ClothName() const { return m_strClothName; }

private:
    Engine::Ref<Engine::GameObject> m_ObjEquip;
    std::vector<Engine::Ref<Engine::Renderer>> m_arrRenderers;
    Engine::Ref<Engine::GameObject> m_transParent;  // the bone the model hangs on
    Engine::Ref<Engine::Animation> m_AniEquip;
    Engine::Ref<Engine::GameObject> m_TransShootPoint;
    Engine::Ref<Engine::GameObject> m_TranLampPoint;
    Engine::Ref<Engine::GameObject> m_RisingStarEffect;
    Engine::Ref<Engine::SkinnedMeshRenderer> m_ModelMesh;
    std::string m_strCurAni;
    std::string m_strClothName;
    Engine::Ref<Engine::Material> m_AwakedMat;
    std::vector<Engine::Ref<Engine::Material>> m_AwakedTempMats;
};

}  // namespace Korvane::Qev::Logic::Player
