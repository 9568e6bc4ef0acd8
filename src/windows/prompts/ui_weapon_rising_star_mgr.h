// The rising-star pop-up of the award prompts: the weapon's model with its current stars; once the model's intro
// has played, the next star lights with its animation and sparks. Its enter button opens the weapon window on
// the rising-star tab with the weapon, through the host. The last model stays loaded until the next weapon
// replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "windows/prompts/ui_function_guide_popup.h"

namespace Korvane::Qev::UIStructure {

using Logic::FunctionGuide::WeaponRisingStarGuideData;

class UIWeaponRisingStarMgr : public UIFunctionGuidePopup {
public:
    /// The model under its parent, in the stage's layout units.
    static constexpr float kModelScale = 300;

    void ShowTip(std::shared_ptr<const WeaponRisingStarGuideData> data);
    void HideTip() override;
    std::shared_ptr<const GuideData> CurPrompt() const override { return m_CurRisingData; }
    /// Stars 1 to starLv shown, still and without sparks; the rest hidden.
    void SetCurStar(std::int32_t starLv);
    /// Lights star starLv: shown, animated, sparkling.
    void SetTgtStar(std::int32_t starLv);
    /// Drops the model shown and loads the weapon of this item id in its place.
    void ResetModelByItemId(std::int32_t itemId);

    bool IsPlayingEffect() const { return m_IsPlayingEffect; }
    Engine::GameObject* CurModel() const { return m_CurModel.Get(); }
    const std::string& CurModelName() const { return m_CurModelName; }
    const std::vector<Engine::Ref<Engine::GameObject>>& StarList() const { return m_StarList; }

    static void DescribeFields(Engine::FieldList<UIWeaponRisingStarMgr>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class UIFunctionGuidePopup;

    void OnLoadModelCb(std::string name);
    void DestroyModel();
    static void SetStarLit(Engine::GameObject& star, bool lit);

    Engine::Ref<Engine::GameObject> m_ModelParentTrans;
    Engine::Ref<Engine::GameObject> m_NodeEffect;
    Engine::Ref<Engine::Animator> m_ModelAni;
    std::vector<Engine::Ref<Engine::GameObject>> m_StarList;

    std::shared_ptr<const WeaponRisingStarGuideData> m_CurRisingData;
    Engine::Ref<Engine::GameObject> m_CurModel;
    std::string m_CurModelName;
    Engine::Vec3 m_ModelStartRot{0, 0, 0};
    bool m_IsPlayingEffect = false;
    std::int32_t m_nStarLv = 0;  // the shown weapon's stars when its pop-up opened
};

}  // namespace Korvane::Qev::UIStructure
