#include "ui/overlays/tool_tips_mgr.h"

#include "engine/platform/window.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::UIStructure {

namespace {
constexpr std::string_view LINE_BREAK = "{n}";
}

std::string TipLines(std::string_view description) {
    std::string text;
    for (;;) {
        const std::size_t at = description.find(LINE_BREAK);
        text += '\n';
        text += description.substr(0, at);
        if (at == std::string_view::npos) return text;
        description.remove_prefix(at + LINE_BREAK.size());
    }
}

void ToolTipsMgr::Show(float x, float y, std::optional<std::string> content) {
    if (auto* tips = Instance()) tips->ShowToolTips(x, y, content);
}

void ToolTipsMgr::Awake() {
    m_Instance = this;
    m_DesTxt->SetText({});
    const float lineHeight = m_DesTxt->PreferredHeight();
    m_LineWidth = LINE_WIDTH_IN_LINES * lineHeight;
    m_LineHeight = lineHeight;
    m_Spacing = {lineHeight, lineHeight};
    m_DesTxt->GetRect().SetSizeWithCurrentAnchors(0, m_LineWidth);
}

void ToolTipsMgr::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void ToolTipsMgr::ShowToolTips(float x, float y, const std::optional<std::string>& content) {
    Engine::GameObject& canvasObject = m_Canvas->GetGameObject();
    if (!content) {
        m_DesTxt->SetText({});
        canvasObject.SetActive(false);
        return;
    }
    if (content->empty()) return;
    canvasObject.SetActive(true);

    // Size the label and its background to the text.
    Engine::RectTransform& label = m_DesTxt->GetRect();
    label.SetSizeWithCurrentAnchors(0, m_LineWidth);  // unwrapped width first, so the height below is its own
    m_DesTxt->SetText(TipLines(*content));
    const float preferredWidth = m_DesTxt->PreferredWidth();
    float bgWidth = 0;
    if (preferredWidth > m_LineWidth) {
        label.SetSizeWithCurrentAnchors(0, m_LineWidth);
        bgWidth = m_LineWidth + 2 * m_Spacing.x;
    } else {
        label.SetSizeWithCurrentAnchors(0, preferredWidth);
        bgWidth = preferredWidth + m_Spacing.x;
    }
    const float preferredHeight = m_DesTxt->PreferredHeight();
    label.SetSizeWithCurrentAnchors(1, preferredHeight);
    const float bgHeight = preferredHeight + m_Spacing.y;
    m_Background->SetSizeWithCurrentAnchors(0, bgWidth);
    m_Background->SetSizeWithCurrentAnchors(1, bgHeight);
    label.SetAnchoredPosition({0, m_Spacing.y / 2});

    // Place it: the lower left corner on the point, or flipped away from the right and top edges.
    const auto point = Engine::RectUtility::ScreenPointToLocalPoint(*m_CanvasTran, {x, y}, m_Canvas->WorldCamera());
    if (!point) return;
    Engine::Vec2 centre = *point + Engine::Vec2{bgWidth / 2, bgHeight / 2};
    if (float(Engine::Screen::Width() / 2) - (centre.x + bgWidth / 2) < 0) centre.x -= FLIP_GAP + bgWidth;
    if (float(Engine::Screen::Height() / 2) - (centre.y + bgHeight / 2) < 0) centre.y -= FLIP_GAP + bgHeight;
    m_ParentNode->SetAnchoredPosition(centre);
}

void ToolTipsMgr::DescribeFields(Engine::FieldList<ToolTipsMgr>& f) {
    f.Add("m_Canvas", &ToolTipsMgr::m_Canvas, Engine::Need::Required);
    f.Add("m_CanvasTran", &ToolTipsMgr::m_CanvasTran, Engine::Need::Required);
    f.Add("m_ParentNode", &ToolTipsMgr::m_ParentNode, Engine::Need::Required);
    f.Add("m_Background", &ToolTipsMgr::m_Background, Engine::Need::Required);
    f.Add("m_DesTxt", &ToolTipsMgr::m_DesTxt, Engine::Need::Required);
}

QEV_REGISTER_COMPONENT(ToolTipsMgr)

}  // namespace Korvane::Qev::UIStructure
