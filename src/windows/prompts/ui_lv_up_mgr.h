// The level-up pop-up of the award prompts. An intro plays; once it is far enough on, the level part shows, its
// experience bar fills the old level to full and then the new level from empty, and the level number grows into
// the new level's colour. Then the character stage shows the player's own figure playing the level-up clip, with
// the buttons to move on or to look at the role's attributes. A tap on the background jumps to that stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/scene/transform.h"
#include "engine/tasks/task.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_event_listener.h"
#include "windows/prompts/ui_function_guide_popup.h"

namespace Korvane::Qev::Logic::Player {
class UICommonPlayer;
}

namespace Korvane::Qev::UIStructure {

using Logic::FunctionGuide::LvUpGuideData;

class UILVUpMgr : public UIFunctionGuidePopup {
public:
    static constexpr std::string_view kLevelUpClip = "a_tps_boy_level01";
    static constexpr std::string_view kRoleObjectName = "Player_Role";
    static constexpr std::string_view kGuideLvFormat = "等级: {0}";
    /// The figure under its parent, in the stage's layout units.
    static constexpr float kRoleScale = 170;
    static inline const Engine::Vec3 kRolePosition{0, 16, 0};
    static inline const Engine::Vec3 kRoleEuler{0, 180, 0};
    /// How close a fill, a scale or an alpha must come to its target before it takes it.
    static constexpr float kSnap = 0.01f;
    static constexpr std::string_view kGuideTask = "WaitShowGuideSync";

    void ShowTip(std::shared_ptr<const LvUpGuideData> data);
    void HideTip() override;
    std::shared_ptr<const GuideData> CurPrompt() const override { return m_CurLvData; }
    /// Skips to the end of the effects while they run.
    void OnBlockClick(PointerEventData& data);

    bool AllEffectEnd() const { return m_AllEffectEnd; }
    bool IsRuningOldExp() const { return m_IsRuningOldExp; }
    bool IsRuningLVTxtEffect() const { return m_IsRuningLVTxtEffect; }
    float TgtExpPre() const { return m_TgtExpPre; }
    float TempSize() const { return m_TempSize; }
    Logic::Player::UICommonPlayer* Role() const;

    static void DescribeFields(Engine::FieldList<UILVUpMgr>& f);

protected:
    void Start() override;
    void Update() override;

private:
    friend class UIFunctionGuidePopup;

    /// The bar at the old level's share, running to full when the old level has a next one.
    void InitStartExpBar();
    /// The bar from empty to the new level's share; at the top level it stays and runs to full.
    void RestartBarAtNewLevel();
    void BarStep(float dt);
    void NumberStep(float dt);
    void StartNumberEffect();
    void EndEffect();
    Engine::Task<> WaitShowGuideSync();
    Engine::Task<> CreateRoleSync();
    void ShowLevel(std::int32_t level, const Engine::Color& color);
    void SetNumberScale(float scale);
    void DestroyRole();

    // Scene parts.
    Engine::Ref<Engine::GameObject> m_BlockObj;
    Engine::Ref<Engine::GameObject> m_LvUpObj;
    Engine::Ref<Engine::Image> m_ExpBar;
    Engine::Ref<Engine::Text> m_LvTxt;
    Engine::Ref<Engine::GameObject> m_LvTxtTrfans;  // the number's object, whose scale grows
    float m_LvTgtSize = 1.5f;
    Engine::Color m_LvTgtColor{1, 1, 1, 1};
    Engine::Color m_LvOldColor{1, 1, 1, 1};
    Engine::Ref<Engine::Animator> m_LvUpAni;
    Engine::Ref<Engine::GameObject> m_EffectObj;
    float m_EffectSpeed = 4;
    float m_StartPreOfLvEffect = 0.5f;
    Engine::Ref<Engine::GameObject> m_NodeEffect;
    Engine::Ref<Engine::GameObject> m_NodeGuide;
    Engine::Ref<Engine::Text> m_GuideLvTxt;
    Engine::Ref<Engine::CanvasGroup> m_GuideLvCanvasGroup;
    Engine::Ref<Engine::GameObject> m_Effectfoot;
    Engine::Ref<Engine::GameObject> m_ModleParenTrans;

    // State.
    bool m_IsRuningOldExp = false;
    bool m_IsRuningLVTxtEffect = false;
    bool m_AllEffectEnd = false;
    float m_TempSize = 1;
    Engine::AnimatorStateInfo m_StateInfo;
    std::int32_t m_OldLv = 0;
    std::int32_t m_OldExp = 0;
    std::int32_t m_NewLv = 0;
    std::int32_t m_NewExp = 0;
    float m_TgtExpPre = 0;
    std::shared_ptr<const LvUpGuideData> m_CurLvData;
    Engine::Ref<Logic::Player::UICommonPlayer> m_Role;
};

}  // namespace Korvane::Qev::UIStructure
