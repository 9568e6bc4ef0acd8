// The forced-guide overlay: for a tutorial step that must be done before anything else, a screen-wide dark mask
// with a hole over the control to use, a picture of instructions and a skip button. The scene author places the
// manager, one GuideStepItem a forced step and the touch targets; the guide logic plays and stops items by the
// forced-guide id, and the chat asks whether a forced step runs. The registry and the instance are class-wide.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"

namespace Korvane::Qev::UIStructure {

class GuideStepItem;

class GuideForceMgr : public Engine::Component {
public:
    static constexpr const char* DUPLICATE_WARNING = "GuideMgr m_dicForceGuide has appeared the same guideid, ";

    /// Shows the item of the id; nothing without a manager or for an unregistered id.
    static void PlayForceBlack(std::int32_t nGuideId);
    /// Hides the item of the id; nothing without a manager.
    static void StopForceBlack(std::int32_t nGuideId);
    /// Whether the running guide step has a row whose effect is a forced guide; false without a manager.
    static bool CheckIsGuideFoceing();
    /// Shows or hides the overlay's root.
    static void OpenGuideEffect(bool isOpen);

    static GuideForceMgr* Instance() { return s_Instance.Get(); }
    /// The registered item of the id, or null.
    static GuideStepItem* FindItem(std::int32_t nGuideId);

    static void DescribeFields(Engine::FieldList<GuideForceMgr>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> m_objCanvas;
    std::vector<Engine::Ref<GuideStepItem>> m_GuideTipsList;

    inline static Engine::Ref<GuideForceMgr> s_Instance;
    inline static std::map<std::int32_t, Engine::Ref<GuideStepItem>> m_dicForceGuide;
};

/// One forced step: its mask, its instruction picture (a texture loaded while shown) and its skip button.
class GuideStepItem : public Engine::Component {
public:
    std::int32_t GuideId() const { return m_GuideId; }
    /// Shows the item, once its picture has loaded when it has one.
    void InitItem();
    /// Hides the item and gives its picture back.
    void DestroyItem();

    Engine::RawImage* TipsContentImage() const { return m_TipsContentImage.Get(); }
    const std::string& ContentName() const { return m_strContentName; }

    static void DescribeFields(Engine::FieldList<GuideStepItem>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoadTextureFinish(std::string name);
    void OnSkipClick();

    std::int32_t m_GuideId = 0;
    std::string m_strContentName;
    Engine::Ref<Engine::RawImage> m_TipsContentImage;
    Engine::Ref<Engine::Button> m_SkipBtn;
    bool m_bLoading = false;      // a picture load is out; cleared when it ends or the item is hidden
    bool m_bTextureHeld = false;  // the picture's reference is ours to give back
};

/// A tap on the target counts as touching the scene for the tutorial guides.
class UI_GuideForce_Ctrl : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UI_GuideForce_Ctrl>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> m_TargetBtn;
};

}  // namespace Korvane::Qev::UIStructure
