// The outline of the selection frame. The frame belongs to the persistent UI, which exists before the world's
// shaders are loaded, so the outline names its shader and picks it up the first time it is shown once that shader
// is loaded; until then it draws nothing.
#pragma once

#include <string>

#include "engine/scene/component_type.h"
#include "world/boxes/box_base.h"

namespace Korvane::Qev::UIStructure {

class UISelectionFrameBox : public Logic::Box::BoxLineRect {
public:
    /// Whether the outline has its shader (and so draws).
    bool HasShader() const { return BoxShader() != nullptr && m_DrawMat != nullptr; }

    static void DescribeFields(Engine::FieldList<UISelectionFrameBox>& f);

    std::string m_ShaderName;

protected:
    void OnEnable() override;
};

}  // namespace Korvane::Qev::UIStructure
