// The weapon window's 3D preview: one weapon model under the preview's parent, turning with the camera control
// of the panel on screen. It shows a weapon gray (not yet owned) or in colour with its light, and for a
// cultivated weapon its rising-star effect object and, once awakened, the awakening material in the mesh's
// second slot. Models and materials come through the reference-counted loaders, one unload for each load; a load
// that completes after its weapon was replaced or the window hid is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_type.h"
#include "engine/scene/transform.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/weapon/weapon_cultivate.h"

namespace Korvane::Qev::UIStructure {

using Logic::WeaponCultivate::WeaponCultivate;

class UI_WeaponClutivate_ModelCtrl : public Engine::Component {
public:
    static constexpr std::string_view GRAY_SHADER = "UI/Default";
    /// The gray material's colour, RGBA.
    static constexpr Engine::Color GRAY_COLOR{67 / 255.0f, 67 / 255.0f, 67 / 255.0f, 137 / 255.0f};
    static constexpr std::string_view ERR_NO_SHADER = "UI_WeaponClutivate_ModelCtrl InitCtrl, shader not be null";
    static constexpr std::string_view ERR_NO_EQUIPMENT =
        "UI_WeaponClutivate_ModelCtrl ResetModel error,EquipmentInfo can not be null,ID = ";
    static constexpr std::string_view ERR_NO_MODEL =
        "UI_WeaponClutivate_ModelCtrl OnLoadModelCb error,m_CurModel can not be null,Name = ";

    /// Makes the gray material once (kept until Destory).
    void InitCtrl();
    /// Shows a cultivated weapon: none empties the preview; another stack of the weapon shown keeps the model
    /// and refreshes only its effects for the new stack.
    void ResetModel(WeaponCultivate* item);
    /// Loads and shows the model of an item id; the cultivated weapon shown stays as it was.
    void ResetModelByItemId(std::int32_t itemId);
    /// Gray or own materials, the light, the star effect and the awakening material, from the flags and the
    /// weapon shown.
    void SetModelEffect();
    /// Drops the model and the awakening material, unloading both.
    void DestoryModel();
    /// At window hide: the weapon, the model and the gray material go.
    void Destory();

    bool IsGray() const { return m_IsGray; }
    void SetIsGray(bool on) { m_IsGray = on; }
    bool ShowEffect() const { return m_ShowEffect; }
    void SetShowEffect(bool on) { m_ShowEffect = on; }

    WeaponCultivate* CurItem() const { return m_CurItem; }
    std::int32_t CurItemId() const { return m_CurItemId; }
    const std::string& CurModelName() const { return m_CurModelName; }
    Engine::GameObject* CurModel() const { return m_CurModel.Get(); }
    Engine::SkinnedMeshRenderer* CurModelMesh() const { return m_CurModelMesh.Get(); }
    Engine::GameObject* RisingStarEffect() const { return m_RisingStarEffect.Get(); }
    Engine::Material* AwakenEffectMat() const { return m_AwakenEffectMat.Get(); }
    const Data::WeaponCultivate::WeaponAwakenInfo* AwakenInfo() const { return m_AwakenInfo; }
    Engine::Material* GrayMat() const { return m_GrayMat.get(); }
    Engine::GameObject* LightObj() const { return m_LightObj.Get(); }
    Engine::GameObject* ModelParent() const { return m_ModelParent.Get(); }
    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return m_arrRenderers; }
    Engine::Vec3 ModelStartRot() const { return m_ModelStartRot; }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ModelCtrl>& f);

protected:
    void OnDestroy() override;

private:
    void OnLoadModelCb(std::string strModelName);
    void OnLoadAwakenMatCb(std::string strMatName);
    /// The first slot of a renderer: the gray material while gray, else its own.
    void ApplyGray(Engine::Renderer& renderer, const std::vector<Engine::Ref<Engine::Material>>& own) const;

    Engine::Ref<Engine::GameObject> m_ModelParent;  // the model hangs under its transform
    Engine::Ref<Engine::GameObject> m_LightObj;

    std::string m_CurModelName;
    Engine::Ref<Engine::GameObject> m_CurModel;
    WeaponCultivate* m_CurItem = nullptr;  // a record of WeaponCultivateLogic
    std::unique_ptr<Engine::Material> m_GrayMat;
    Engine::Ref<Engine::SkinnedMeshRenderer> m_CurModelMesh;
    std::vector<Engine::Ref<Engine::Renderer>> m_arrRenderers;
    // Each renderer's own first-slot material, kept so gray can be taken off again.
    std::vector<Engine::Ref<Engine::Material>> m_arrRendererMats;
    Engine::Ref<Engine::GameObject> m_RisingStarEffect;
    Engine::Ref<Engine::Material> m_AwakenEffectMat;
    const Data::WeaponCultivate::WeaponAwakenInfo* m_AwakenInfo = nullptr;
    std::string m_strAwakenMatLoading;  // the awakening material asked of the loader, until it is unloaded
    std::vector<Engine::Ref<Engine::Material>> m_TempMats;
    std::int32_t m_CurItemId = 0;
    Engine::Vec3 m_ModelStartRot{0, 0, 0};
    bool m_IsGray = false;
    bool m_ShowEffect = false;
};

/// Turns the preview's model slowly about its upright axis, so a weapon on show is seen from every side while the
/// player's drag turns the node above it.
class UI_WeaponClutivate_ModelSpin : public Engine::Component {
public:
    float Speed() const { return m_Speed; }
    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ModelSpin>& f);

protected:
    void Update() override;

private:
    float m_Speed = 30;  // degrees a second
    float m_fAngle = 0;  // degrees, kept within one turn
};

}  // namespace Korvane::Qev::UIStructure
