// Tooltips of the persistent UI scene. ToolTipsMgr is a text bubble at a screen point, sized to its text and
// kept on screen by opening to the left of or below the point near the right and top edges. Main thread only;
// the class-wide entry points do nothing while the component is absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::UIStructure {

/// Builds a label text from a description whose lines are parted by "{n}": each part on a line of its own,
/// after a line feed, so the text opens with an empty line.
std::string TipLines(std::string_view description);

class ToolTipsMgr : public Engine::Component {
public:
    /// The widest label, in line heights.
    static constexpr float LINE_WIDTH_IN_LINES = 18;
    /// Gap between the point and a bubble that opens to its left or below it, in canvas units.
    static constexpr float FLIP_GAP = 20;

    /// Shows the bubble for content at the screen point; null content hides it, empty content changes nothing.
    static void Show(float x, float y, std::optional<std::string> content);
    static void Hide() { Show(0, 0, std::nullopt); }
    static ToolTipsMgr* Instance() { return m_Instance.Get(); }

    void ShowToolTips(float x, float y, const std::optional<std::string>& content);

    float LineWidth() const { return m_LineWidth; }
    float LineHeight() const { return m_LineHeight; }
    Engine::Vec2 Spacing() const { return m_Spacing; }

    static void DescribeFields(Engine::FieldList<ToolTipsMgr>& f);

    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::RectTransform> m_CanvasTran;
    Engine::Ref<Engine::RectTransform> m_ParentNode;
    Engine::Ref<Engine::RectTransform> m_Background;
    Engine::Ref<Engine::Text> m_DesTxt;

protected:
    void Awake() override;
    void Start() override { ShowToolTips(0, 0, std::nullopt); }
    void OnDestroy() override;

private:
    Engine::Vec2 m_Spacing{0, 0};
    float m_LineWidth = 0;
    float m_LineHeight = 0;
    inline static Engine::Ref<ToolTipsMgr> m_Instance;
};

}  // namespace Korvane::Qev::UIStructure
