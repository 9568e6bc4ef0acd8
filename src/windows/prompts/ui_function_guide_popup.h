// What the three award pop-ups share: a cancel button that moves on to the next prompt and an enter button that
// goes where the player can act on the prompt, each calling the callback the pop-up host gave it, and the prompt
// on screen. A pop-up is one object under the host's; its ShowTip fills and shows it, HideTip empties and hides it.
// UIPromptStage keeps a pop-up's 3D stage (a preview camera and what it looks at, far from every other camera)
// shown exactly while the picture of that camera is.
#pragma once

#include <memory>

#include "core/events/callback.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/selectable.h"
#include "systems/prompts/function_guide_logic.h"

namespace Korvane::Qev::UIStructure {

using Logic::FunctionGuide::GuideData;

class UIFunctionGuidePopup : public Engine::Component {
public:
    using CancelCallback = Common::Callback<>;
    using EnterViewCallback = Common::Callback<const GuideData&>;

    /// The two callbacks of the host: the next prompt, and acting on this one.
    void Serialize(CancelCallback cancelCb, EnterViewCallback enterViewCb);
    virtual void HideTip() = 0;
    /// HideTip, then the cancel callback.
    void OnCancelBtnClick();
    /// The enter callback with the prompt on screen; nothing without one.
    void OnEnterViewBtnClick();

    /// The prompt on screen, or null.
    virtual std::shared_ptr<const GuideData> CurPrompt() const = 0;

protected:
    template <class T>
    static void DescribePopupFields(Engine::FieldList<T>& f) {
        f.Add("m_CancelBtn", static_cast<Engine::Ref<Engine::Button> T::*>(&T::m_CancelBtn), Engine::Need::Required)
            .Add("m_EnterViewBtn", static_cast<Engine::Ref<Engine::Button> T::*>(&T::m_EnterViewBtn),
                 Engine::Need::Required);
    }
    void Start() override;
    void SetShown(bool shown) { GetGameObject().SetActive(shown); }
    /// The normalized time of what the animator plays on its first layer; an intro without an animator counts as
    /// played, so a pop-up laid out without one still moves on.
    static float IntroProgress(const Engine::Animator* animator);

    Engine::Ref<Engine::Button> m_CancelBtn;
    Engine::Ref<Engine::Button> m_EnterViewBtn;
    CancelCallback m_CancelCb;
    EnterViewCallback m_EnterViewCb;
};

class UIPromptStage : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UIPromptStage>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> m_Stage;
};

}  // namespace Korvane::Qev::UIStructure
