// The speech bubble a character body carries above its head: it shows one chat line and sizes itself to it, one
// line up to fifteen line heights wide, wrapping beyond. The bubble's sprite comes from its atlas, loaded on first
// use and released when the bubble is destroyed. The body's template holds it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/app/task_host.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::Logic::Player {

class PlayerChatBubble : public Engine::Component {
public:
    static constexpr std::string_view m_AtlasName = "pr_ui_liaotianqipao";
    static constexpr std::string_view m_SpriteName = "t_ui_liaotianqipao1";
    static constexpr std::string_view REFRESH_TASK = "RefreshBubbleSync";
    /// A line is this many line heights wide.
    static constexpr float LINE_WIDTH_IN_HEIGHTS = 15;

    /// Shows content: the object restarts, the atlas loads when needed, then sprite and layout follow.
    void RefreshBubble(std::string content);
    Engine::Task<> RefreshBubbleSync(std::string content);
    /// Stops loading, releases the atlas and destroys the bubble's object.
    void DestroyBubble();
    /// Sizes text and bubble to the content's preferred width.
    void Layout();

    float LineWidth() const { return m_LineWidth; }
    float LineHeight() const { return m_LineHeight; }
    const Common::TaskRecord& AtlasRecord() const { return m_AtlasTask; }

    static void DescribeFields(Engine::FieldList<PlayerChatBubble>& f);

    Engine::Ref<Engine::Image> m_AirBubble;
    Engine::Ref<Engine::Text> m_ChatContent;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::RectTransform> m_RectTran;
    float m_LineWidth = 0;
    float m_LineHeight = 0;
    Common::TaskRecord m_AtlasTask;
    std::unique_ptr<Engine::Sprite> m_BubbleSprite;
};

}  // namespace Korvane::Qev::Logic::Player
