/*
 * Registers the label component and switches its object off in Awake, leaving the text field
 * described but undrawn.
 */
#include "windows/hud/selection/ui_fps_ctrl.h"

namespace Korvane::Qev::UIStructure {

void UI_Fps_Ctrl::DescribeFields(Engine::FieldList<UI_Fps_Ctrl>& f) { f.Add("m_textFps", &UI_Fps_Ctrl::m_textFps); }

void UI_Fps_Ctrl::Awake() { GetGameObject().SetActive(false); }

QEV_REGISTER_COMPONENT(UI_Fps_Ctrl)

}  // namespace Korvane::Qev::UIStructure
