// The shared widgets' fixture page: fills a rich text from its markup (with emoji), lays a chat line out of its
// measured pieces as the chat window does, and shows items in slots; every link, name and slot it shows reports
// its taps on one status label. Scenes put it on a page of the theme; the game's windows never use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::UIStructure {

class LRichText;
namespace Grid {
class UI_Specify_Item;
class UI_Skill_Item;
}  // namespace Grid

class WidgetShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<WidgetShowcase>& f);

    void OnLinkClick(std::string data);
    void OnChatClick(Engine::PointerEventData& data);
    void OnSlotClick(Engine::PointerEventData& data);
    void OnSlotLongPress(Grid::UI_Specify_Item& slot);
    void OnSkillClick(Engine::PointerEventData& data);

protected:
    void Start() override;
    /// Fits the page's content to screens narrower than its design.
    void LateUpdate() override;

private:
    /// One line of chat pieces under the chat box, its top at y.
    float BuildChatLine(std::size_t index, float y);
    void Report(const std::string& text);

    Engine::Ref<Engine::Canvas> m_Canvas;
    /// The page's content, designed at m_DesignSize and scaled down to fit the canvas.
    Engine::Ref<Engine::RectTransform> m_Content;
    Engine::Vec2 m_DesignSize{1280, 720};
    Engine::Ref<Engine::Text> m_Status;
    Engine::Ref<LRichText> m_RichText;
    std::string m_RichMarkup;
    std::vector<Engine::Ref<Engine::Sprite>> m_Emoji;
    /// Chat lines: the box they are laid in, an icon for every line, and each line's title, name and words.
    Engine::Ref<Engine::RectTransform> m_ChatBox;
    Engine::Ref<Engine::Sprite> m_ChatIcon;
    std::vector<std::string> m_ChatTitles, m_ChatNames, m_ChatWords;
    float m_ChatLineGap = 8;
    Engine::Color m_ChatColor = Engine::Color::White();
    std::vector<Engine::Ref<Grid::UI_Specify_Item>> m_Slots;
    std::vector<std::int32_t> m_SlotItems;
    std::vector<std::int32_t> m_SlotCounts;
    std::vector<Engine::Ref<Grid::UI_Skill_Item>> m_Skills;
    std::vector<std::int32_t> m_SkillIds;
    std::vector<std::int32_t> m_ActiveSkills;  // skill ids shown active
};

}  // namespace Korvane::Qev::UIStructure
