/*
 * Looks up the outline's shader by name on each enable while none is held, then builds the draw
 * material from it.
 */
#include "windows/hud/selection/ui_selection_frame_box.h"

#include <memory>

#include "engine/assets/scene_file.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace Korvane::Qev::UIStructure {

void UISelectionFrameBox::DescribeFields(Engine::FieldList<UISelectionFrameBox>& f) {
    DescribeBoxFields(f);
    f.Add("m_ShaderName", &UISelectionFrameBox::m_ShaderName);
}

void UISelectionFrameBox::OnEnable() {
    if (!m_Shader && !m_ShaderName.empty()) {
        Engine::Object* found = Engine::SceneFile::LoadedAssets()(typeid(Engine::Shader), m_ShaderName);
        SetBoxShader(dynamic_cast<Engine::Shader*>(found));
    }
    // Separate from the lookup, so a shader that was already set also gets its material; an
    // existing material is kept.
    if (!m_DrawMat && m_Shader) m_DrawMat = std::make_unique<Engine::Material>(m_Shader.Get());
}

QEV_REGISTER_COMPONENT(UISelectionFrameBox)

}  // namespace Korvane::Qev::UIStructure
