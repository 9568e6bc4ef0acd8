// The fixture page's stand-in for the HUD window: it drives the target details and the mission tracker the way
// the HUD frame does (registration when created, the details' listeners while enabled, the tracker from show to
// hide, the slide-in every frame), and can start a field's missions so the tracker has one to show. Only the
// fixture scene uses it.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::UIStructure {

class UI_World_Shortcut_Details;
class UI_World_Shortcut_Quest;

class HudPartsShowcaseWnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    static void DescribeFields(Engine::FieldList<HudPartsShowcaseWnd>& f);

    Engine::Ref<UI_World_Shortcut_Details> m_DetailTips;
    Engine::Ref<UI_World_Shortcut_Quest> m_QuestPart;
    /// The field whose missions start at show; 0 starts none.
    std::int32_t m_nFieldId = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Korvane::Qev::UIStructure
