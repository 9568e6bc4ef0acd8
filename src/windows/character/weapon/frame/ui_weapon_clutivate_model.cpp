/*
 * Loads weapon models by name, hangs them under m_ModelParent and dresses them in gray, own or
 * awakening materials. A request records the wanted name before it asks the loader, and the
 * callbacks compare the name they receive with that record to drop what is out of date.
 * SetModelEffect turns the flags and the current weapon into visible state, so a changed flag
 * shows when it next runs. DestoryModel undoes the loads and clears what belongs to one model, and
 * runs before each new load. The spin component at the end works independently on its own object.
 */
#include "windows/character/weapon/frame/ui_weapon_clutivate_model.h"

#include <algorithm>
#include <cmath>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/platform/time.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "resources/data/static_data.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/model_loader.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DebugEx;

// A model named "gun01" gives "ef_gun01_risingstar". The name is searched for as a substring, so a
// child with extra text before or after it still matches.
std::string RisingStarEffectName(const std::string& modelName) { return "ef_" + modelName + "_risingstar"; }

}  // namespace

void UI_WeaponClutivate_ModelCtrl::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ModelCtrl>& f) {
    using T = UI_WeaponClutivate_ModelCtrl;
    f.Add("m_ModelParent", &T::m_ModelParent, Engine::Need::Required).Add("m_LightObj", &T::m_LightObj);
}

void UI_WeaponClutivate_ModelCtrl::InitCtrl() {
    if (m_GrayMat) return;
    Engine::Shader* shader = Engine::Shader::Find(GRAY_SHADER);
    // Without the shader m_GrayMat stays null. The code that applies gray tests for that, so a
    // gray weapon then keeps its own materials.
    if (!shader) {
        DebugEx::LogError(std::string(ERR_NO_SHADER));
        return;
    }
    m_GrayMat = std::make_unique<Engine::Material>(shader);
    m_GrayMat->SetColor(GRAY_COLOR);
}

void UI_WeaponClutivate_ModelCtrl::ResetModel(WeaponCultivate* item) {
    if (!item) {
        DestoryModel();
        // Cleared here and not in DestoryModel, because ResetModelByItemId calls DestoryModel too
        // and must leave the cultivated weapon as it was.
        m_CurItem = nullptr;
        return;
    }
    // Another stack of the weapon on show keeps the model; only its effects follow the new stack. The model must
    // be that weapon's: an item-id preview may have replaced it since.
    if (m_CurItem && m_CurItem->ItemId() == item->ItemId() && m_CurItemId == item->ItemId()) {
        m_CurItem = item;
        SetModelEffect();
        return;
    }
    // Set before the load, since SetModelEffect reads the weapon when the model arrives.
    m_CurItem = item;
    ResetModelByItemId(item->ItemId());
}

void UI_WeaponClutivate_ModelCtrl::ResetModelByItemId(std::int32_t itemId) {
    DestoryModel();
    // Must follow DestoryModel, which sets the id back to 0. An id without an item or equipment
    // record leaves the preview empty.
    m_CurItemId = itemId;
    if (!Data::StaticData::ItemMgr().GetItemById(itemId)) return;
    const Data::Equipment::EquipmentInfo* equip = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
    if (!equip) {
        DebugEx::LogError(std::string(ERR_NO_EQUIPMENT) + std::to_string(itemId));
        return;
    }
    // The name has to be in place before the request: OnLoadModelCb drops a model whose name
    // differs from it, and DestoryModel uses it to pair the unload with this load.
    m_CurModelName = equip->ModelName;
    m_ModelStartRot = equip->ModelRot;
    Loader::ModelLoader::Instance().LoadModelAsync(
        m_CurModelName, Common::Callback<std::string>::Bind(this, &UI_WeaponClutivate_ModelCtrl::OnLoadModelCb));
}

void UI_WeaponClutivate_ModelCtrl::OnLoadModelCb(std::string strModelName) {
    // A load for a model since dropped or replaced, or one whose instance is up already, is not shown.
    if (strModelName != m_CurModelName || m_CurModel) return;
    Engine::Template* model = Loader::ModelLoader::Instance().GetModel(strModelName);
    Engine::GameObject* parent = m_ModelParent.Get();
    if (!model || !parent) {
        DebugEx::LogError(std::string(ERR_NO_MODEL) + strModelName);
        return;
    }
    Engine::GameObject* instance = model->Instantiate(parent->GetTransform());
    if (!instance) {
        DebugEx::LogError(std::string(ERR_NO_MODEL) + strModelName);
        return;
    }
    m_CurModel = instance;
    Engine::Transform& t = instance->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles(m_ModelStartRot);

    m_CurModelMesh = instance->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    // The mesh's own materials are kept as the starting point of every later refresh, so gray and
    // the awakening material can be taken off again.
    m_TempMats = m_CurModelMesh ? m_CurModelMesh->SharedMaterials() : std::vector<Engine::Ref<Engine::Material>>{};
    m_arrRenderers.clear();
    m_arrRendererMats.clear();
    // The other renderers and the star effect are looked for under the first child alone. A model
    // without children leaves both lists empty, and its mesh is still handled through m_TempMats.
    if (t.ChildCount() > 0) {
        Engine::Transform& first = t.Child(0);
        first.SetLocalPosition({0, 0, 0});
        first.SetLocalEulerAngles({0, 0, 0});
        first.SetLocalScale({1, 1, 1});
        for (Engine::Renderer* r : first.Owner().GetComponentsInChildren<Engine::Renderer>(true)) {
            if (r == m_CurModelMesh.Get()) continue;  // the mesh keeps its own slots in m_TempMats
            // Both lists grow together: SetModelEffect pairs renderer i with material i.
            m_arrRenderers.emplace_back(r);
            m_arrRendererMats.emplace_back(r->SharedMaterial());
        }
        const std::string effectName = RisingStarEffectName(m_CurModelName);
        for (std::size_t i = 0; i < first.ChildCount(); ++i) {
            Engine::GameObject& child = first.Child(i).Owner();
            if (child.Name().find(effectName) != std::string::npos) {
                m_RisingStarEffect = &child;
                break;
            }
        }
    }
    Common::GameFunc::SetLayer(*instance, Common::GameLayer::UI, true);

    const auto& weapons = Data::StaticData::WeaponDataMgr();
    // The item id is tried as an awakening id first; the second lookup runs when that finds
    // nothing. If both fail, no awakening material is requested.
    m_AwakenInfo = weapons.GetAwakenInfoByAwakenId(m_CurItemId);
    if (!m_AwakenInfo) m_AwakenInfo = weapons.GetAwakenInfoById(m_CurItemId);
    // Gray, light and star effect at once; the awakening glow follows when its material is in.
    SetModelEffect();
    if (m_AwakenInfo && !m_AwakenInfo->AwakenMatName.empty()) {
        // Recorded before the request, because the callback accepts only this name and
        // DestoryModel unloads by it.
        m_strAwakenMatLoading = m_AwakenInfo->AwakenMatName;
        Loader::MaterialLoader::Instance().LoadMaterialaAsync(
            m_strAwakenMatLoading,
            Common::Callback<std::string>::Bind(this, &UI_WeaponClutivate_ModelCtrl::OnLoadAwakenMatCb));
    }
}

void UI_WeaponClutivate_ModelCtrl::OnLoadAwakenMatCb(std::string strMatName) {
    // A material that arrives after its weapon was replaced fails the name check, so it can't end
    // up on another model.
    if (strMatName != m_strAwakenMatLoading || !m_CurModel) return;
    if (Engine::Material* mat = Loader::MaterialLoader::Instance().GetMaterial(strMatName)) m_AwakenEffectMat = mat;
    // Without the material the weapon still takes its gray or own look.
    SetModelEffect();
}

void UI_WeaponClutivate_ModelCtrl::ApplyGray(Engine::Renderer& renderer,
                                             const std::vector<Engine::Ref<Engine::Material>>& own) const {
    Engine::Material* first = own.empty() ? nullptr : own.front().Get();
    renderer.SetSharedMaterial(0, m_IsGray && m_GrayMat ? m_GrayMat.get() : first);
}

void UI_WeaponClutivate_ModelCtrl::SetModelEffect() {
    for (std::size_t i = 0; i < m_arrRenderers.size(); ++i)
        if (Engine::Renderer* r = m_arrRenderers[i].Get()) ApplyGray(*r, {m_arrRendererMats[i]});
    if (m_LightObj) m_LightObj->SetActive(!m_IsGray);

    // The stack's effects only belong on its own weapon's model.
    const bool withItem = m_CurItem && m_ShowEffect && m_CurItem->ItemId() == m_CurItemId;
    if (m_RisingStarEffect) m_RisingStarEffect->SetActive(withItem && m_CurItem->HasRisingStarEffect());
    Engine::SkinnedMeshRenderer* mesh = m_CurModelMesh.Get();
    if (!mesh) return;
    // Works on a copy, so each refresh starts from the mesh's own materials and not from the last
    // result. With own slots A, B, C, a gray and awakened weapon gets gray, awakening material, C;
    // in colour and not awakened it gets A, empty, C.
    std::vector<Engine::Ref<Engine::Material>> slots = m_TempMats;
    // The second slot is also empty while the awakening material is still loading;
    // OnLoadAwakenMatCb refreshes again once it is in. A mesh with a single slot shows no
    // awakening material.
    if (slots.size() >= 2) slots[1] = withItem && m_CurItem->Awakened() ? m_AwakenEffectMat.Get() : nullptr;
    if (!slots.empty()) slots[0] = m_IsGray && m_GrayMat ? m_GrayMat.get() : m_TempMats.front().Get();
    mesh->SetSharedMaterials(std::move(slots));
}

// Safe to call with nothing loaded or with a load still under way. m_CurItem, the two flags and
// the gray material survive it.
void UI_WeaponClutivate_ModelCtrl::DestoryModel() {
    // A name is set as soon as a load is requested, so this also covers a model that has not
    // arrived yet. Clearing it makes a late callback fail its name check.
    if (!m_CurModelName.empty()) {
        Loader::ModelLoader::Instance().UnloadModel(
            m_CurModelName, Common::Callback<std::string>::Bind(this, &UI_WeaponClutivate_ModelCtrl::OnLoadModelCb));
        m_CurModelName.clear();
    }
    if (Engine::GameObject* model = m_CurModel.Get()) {
        // Out of sight at once; the object itself goes at the end of the frame.
        model->SetActive(false);
        Engine::GameObject::Destroy(*model);
    }
    m_CurModel.Reset();
    m_arrRenderers.clear();
    m_arrRendererMats.clear();
    if (!m_strAwakenMatLoading.empty()) {
        Loader::MaterialLoader::Instance().UnloadMaterial(
            m_strAwakenMatLoading,
            Common::Callback<std::string>::Bind(this, &UI_WeaponClutivate_ModelCtrl::OnLoadAwakenMatCb));
        m_strAwakenMatLoading.clear();
    }
    m_AwakenInfo = nullptr;
    m_AwakenEffectMat.Reset();
    m_RisingStarEffect.Reset();
    m_CurModelMesh.Reset();
    m_TempMats.clear();
    // With the id gone, the next ResetModel for the same weapon loads the model again instead of
    // refreshing effects on a model that no longer exists.
    m_CurItemId = 0;
}

void UI_WeaponClutivate_ModelCtrl::Destory() {
    m_CurItem = nullptr;
    DestoryModel();
    // The next showing therefore has to call InitCtrl again, which the window does in OnShowWnd
    // before it resets a panel.
    m_GrayMat.reset();
}

// Covers destruction without a hide before it. After a hide the recorded names are empty, so
// nothing is unloaded twice.
void UI_WeaponClutivate_ModelCtrl::OnDestroy() { Destory(); }

void UI_WeaponClutivate_ModelSpin::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ModelSpin>& f) {
    f.Add("m_Speed", &UI_WeaponClutivate_ModelSpin::m_Speed);
}

void UI_WeaponClutivate_ModelSpin::Update() {
    constexpr float FULL_TURN = 360;
    // Scaled by frame time, so the speed does not depend on the frame rate. At 30 degrees a
    // second, an angle of 359.5 and a frame of 0.05 s give 361, which wraps to 1.
    m_fAngle = std::fmod(m_fAngle + m_Speed * Engine::Time::DeltaTime(), FULL_TURN);
    // Replaces the whole local rotation, so any tilt set on this object about the other two axes
    // is lost.
    GetGameObject().GetTransform().SetLocalEulerAngles({0, m_fAngle, 0});
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ModelCtrl)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ModelSpin)

}  // namespace Korvane::Qev::UIStructure
