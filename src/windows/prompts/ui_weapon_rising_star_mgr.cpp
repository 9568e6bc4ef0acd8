/*
 * Shows a weapon with its present stars and lights the next one after the model's intro. ShowTip
 * sets the stars and asks the loader for the model; OnLoadModelCb places it, starts the intro and
 * sets m_IsPlayingEffect, on which Update waits before lighting the star. m_CurModelName ties a
 * load to its callback and its unload, so it is set before loading and cleared after unloading.
 */
#include "windows/prompts/ui_weapon_rising_star_mgr.h"

#include "core/common/game_func.h"
#include "core/common/shared_enums.h"
#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/loaders/model_loader.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_cultivate.h"
#include "windows/prompts/ui_tween_clip.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;

namespace {

// Load and unload both build their callback here, so the two always name the same object and
// method.
Common::Callback<std::string> LoadCallback(UIWeaponRisingStarMgr* self,
                                           void (UIWeaponRisingStarMgr::*op)(std::string)) {
    return Common::Callback<std::string>::Bind(self, op);
}

}  // namespace

void UIWeaponRisingStarMgr::DescribeFields(Engine::FieldList<UIWeaponRisingStarMgr>& f) {
    using M = UIWeaponRisingStarMgr;
    using Engine::Need;
    DescribePopupFields(f);
    f.Add("m_ModelParentTrans", &M::m_ModelParentTrans, Need::Required)
        .Add("m_NodeEffect", &M::m_NodeEffect, Need::Required)
        .Add("m_ModelAni", &M::m_ModelAni)
        .Add("m_StarList", &M::m_StarList, Need::Required);
}

void UIWeaponRisingStarMgr::ShowTip(std::shared_ptr<const WeaponRisingStarGuideData> data) {
    if (!data) return;
    m_CurRisingData = std::move(data);
    // Cleared before the model is asked for: the load may call back at once and set the flag, and
    // a later reset would lose the intro.
    m_IsPlayingEffect = false;
    if (m_NodeEffect) m_NodeEffect->SetActive(false);
    const auto* weapon = m_CurRisingData->WeaponCulData();
    // Without weapon data the pop-up opens with no stars and asks for item id 0.
    m_nStarLv = weapon ? weapon->RisingStarLv() : 0;
    SetCurStar(m_nStarLv);
    ResetModelByItemId(weapon ? weapon->ItemId() : 0);
    SetShown(true);
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                                 static_cast<std::int32_t>(Common::UIEnum::FunctionGuideRisingUI));
}

void UIWeaponRisingStarMgr::HideTip() {
    // The model's reference and name stay, as DestroyModel needs both when the next weapon comes
    // or the component is destroyed.
    m_CurRisingData.reset();
    m_IsPlayingEffect = false;
    if (m_NodeEffect) m_NodeEffect->SetActive(false);
    SetShown(false);
}

// ---- Stars

void UIWeaponRisingStarMgr::SetStarLit(Engine::GameObject& star, bool lit) {
    if (auto* animator = star.GetComponent<Engine::Animator>()) animator->SetEnabled(lit);
    // A particle system on the star's own object is passed over, because switching that object
    // would show or hide the whole star, which is left to the callers.
    for (Engine::ParticleSystem* sparks : star.GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (&sparks->GetGameObject() != &star) sparks->GetGameObject().SetActive(lit);
}

void UIWeaponRisingStarMgr::SetCurStar(std::int32_t starLv) {
    for (std::size_t i = 0; i < m_StarList.size(); ++i) {
        Engine::GameObject* star = m_StarList[i].Get();
        if (!star) continue;
        // Unlit first, so a star lit for an earlier weapon does not keep pulsing here.
        SetStarLit(*star, false);
        // The index counts from 0 and the level from 1: level 3 shows entries 0, 1 and 2, and
        // level 0 hides them all.
        star->SetActive(static_cast<std::int32_t>(i) <= starLv - 1);
    }
}

void UIWeaponRisingStarMgr::SetTgtStar(std::int32_t starLv) {
    // A weapon that already has every star asks for one past the list, for example 6 of 5, and
    // nothing lights.
    if (starLv < 1 || starLv > static_cast<std::int32_t>(m_StarList.size())) return;
    Engine::GameObject* star = m_StarList[static_cast<std::size_t>(starLv - 1)].Get();
    if (!star) return;
    SetStarLit(*star, true);
    star->SetActive(true);
}

void UIWeaponRisingStarMgr::Update() {
    if (!m_IsPlayingEffect || IntroProgress(m_ModelAni.Get()) < 1) return;
    // Cleared so that the star is lit once per intro and not on every later frame.
    m_IsPlayingEffect = false;
    SetTgtStar(m_nStarLv + 1);
}

// ---- The model

void UIWeaponRisingStarMgr::ResetModelByItemId(std::int32_t itemId) {
    // Done before the checks, so an unknown id leaves the stage empty, and a late callback no
    // longer matches the cleared name.
    DestroyModel();
    if (!Data::StaticData::ItemMgr().GetItemById(itemId)) return;
    const auto* equip = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
    if (!equip) {
        DebugEx::LogError("UIWeaponRisingStarMgr ResetModel error,EquipmentInfo can not be null,ID = " +
                          std::to_string(itemId));
        return;
    }
    m_CurModelName = equip->ModelName;
    m_ModelStartRot = equip->ModelRot;
    // Set before the load: an asset already loaded calls back at once.
    Loader::ModelLoader::Instance().LoadModelAsync(m_CurModelName,
                                                   LoadCallback(this, &UIWeaponRisingStarMgr::OnLoadModelCb));
}

void UIWeaponRisingStarMgr::OnLoadModelCb(std::string name) {
    // A load of a model dropped meanwhile is withdrawn; this guards the rest, so an earlier weapon never shows
    // over a later one.
    if (name != m_CurModelName || m_CurModel) return;
    Engine::Template* model = Loader::ModelLoader::Instance().GetModel(name);
    Engine::GameObject* parent = m_ModelParentTrans.Get();
    Engine::GameObject* instance = model && parent ? model->Instantiate(parent->GetTransform()) : nullptr;
    // The name is kept on failure, so the next DestroyModel still unloads what was asked for.
    if (!instance) {
        DebugEx::LogError("UIWeaponRisingStarMgr OnLoadModelCb error,m_CurModel can not be null,Name = " + name);
        return;
    }
    m_CurModel = instance;
    Engine::Transform& t = instance->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale(Engine::Vec3{1, 1, 1} * kModelScale);
    t.SetLocalEulerAngles(m_ModelStartRot);
    // The first child is centred too, as an offset or turn of its own would add to the one set on
    // the root.
    if (t.ChildCount() > 0) {
        Engine::Transform& first = t.Child(0);
        first.SetLocalPosition({0, 0, 0});
        first.SetLocalEulerAngles({0, 0, 0});
        first.SetLocalScale({1, 1, 1});
    }
    Common::GameFunc::SetLayer(*instance, Common::GameLayer::UI, true);
    if (m_NodeEffect) m_NodeEffect->SetActive(true);
    // The intro turns the weapon in from the moment it is there.
    if (m_ModelAni) m_ModelAni->Play(UITweenClip::STATE, 0, 0);
    // Set once a model is in place, so Update lights no star during a load or after a failed one.
    m_IsPlayingEffect = true;
}

void UIWeaponRisingStarMgr::DestroyModel() {
    // An empty name means nothing was asked for. The unload comes before the name is cleared
    // because it needs it; a second call finds nothing to do.
    if (!m_CurModelName.empty())
        Loader::ModelLoader::Instance().UnloadModel(m_CurModelName,
                                                    LoadCallback(this, &UIWeaponRisingStarMgr::OnLoadModelCb));
    m_CurModelName.clear();
    if (m_CurModel) Engine::GameObject::Destroy(*m_CurModel);
    m_CurModel = nullptr;
}

void UIWeaponRisingStarMgr::OnDestroy() { DestroyModel(); }

QEV_REGISTER_COMPONENT(UIWeaponRisingStarMgr)

}  // namespace Korvane::Qev::UIStructure
