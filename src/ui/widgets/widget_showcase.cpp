/*
 * Fills the page's widgets once in Start, then keeps the content scaled to the page in LateUpdate.
 * Start goes through the rich text, chat lines, skills and slots in turn and binds their handlers
 * on the way. Widgets and their data sit in parallel lists matched by index, so the order of
 * entries matters. The click handlers for names, slots and skills get back to their widget through
 * the pressed object in the event, and what they find goes out through Report.
 */
#include "ui/widgets/widget_showcase.h"

#include <algorithm>
#include <memory>

#include "core/common/game_func.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/font.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/chat_element.h"
#include "ui/widgets/l_rich_text.h"
#include "ui/widgets/text_ex.h"
#include "ui/widgets/ui_specify_item.h"

namespace Korvane::Qev::UIStructure {

void WidgetShowcase::DescribeFields(Engine::FieldList<WidgetShowcase>& f) {
    f.Add("m_Canvas", &WidgetShowcase::m_Canvas)
        .Add("m_Content", &WidgetShowcase::m_Content)
        .Add("m_DesignSize", &WidgetShowcase::m_DesignSize)
        .Add("m_Status", &WidgetShowcase::m_Status, Engine::Need::Required)
        .Add("m_RichText", &WidgetShowcase::m_RichText)
        .Add("m_RichMarkup", &WidgetShowcase::m_RichMarkup)
        .Add("m_Emoji", &WidgetShowcase::m_Emoji)
        .Add("m_ChatBox", &WidgetShowcase::m_ChatBox)
        .Add("m_ChatIcon", &WidgetShowcase::m_ChatIcon)
        .Add("m_ChatTitles", &WidgetShowcase::m_ChatTitles)
        .Add("m_ChatNames", &WidgetShowcase::m_ChatNames)
        .Add("m_ChatWords", &WidgetShowcase::m_ChatWords)
        .Add("m_ChatLineGap", &WidgetShowcase::m_ChatLineGap)
        .Add("m_ChatColor", &WidgetShowcase::m_ChatColor)
        .Add("m_Slots", &WidgetShowcase::m_Slots)
        .Add("m_SlotItems", &WidgetShowcase::m_SlotItems)
        .Add("m_SlotCounts", &WidgetShowcase::m_SlotCounts)
        .Add("m_Skills", &WidgetShowcase::m_Skills)
        .Add("m_SkillIds", &WidgetShowcase::m_SkillIds)
        .Add("m_ActiveSkills", &WidgetShowcase::m_ActiveSkills);
}

void WidgetShowcase::Start() {
    // The emoji manager fills the shared table in the game; the page brings its own pictures.
    for (const auto& sprite : m_Emoji)
        if (sprite) LRichText::_emoji[sprite->SpriteName()] = sprite;
    if (LRichText* rich = m_RichText.Get())
        rich->parseRichDefaultString(m_RichMarkup,
                                     Common::Callback<std::string>::Bind(this, &WidgetShowcase::OnLinkClick));
    float y = 0;
    for (std::size_t i = 0; m_ChatBox && i < m_ChatTitles.size(); ++i) y = BuildChatLine(i, y) + m_ChatLineGap;
    // Stops at the shorter list, so a skill widget without an id is neither initialised nor
    // clickable.
    for (std::size_t i = 0; i < m_Skills.size() && i < m_SkillIds.size(); ++i) {
        Grid::UI_Skill_Item* skill = m_Skills[i].Get();
        if (!skill) continue;
        skill->InitItem(m_Canvas.Get(), {}, {}, {}, {});
        skill->SetActive(std::find(m_ActiveSkills.begin(), m_ActiveSkills.end(), m_SkillIds[i]) !=
                         m_ActiveSkills.end());
        skill->RefreshItem(m_SkillIds[i]);
        UIEventListener::Get(skill->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &WidgetShowcase::OnSkillClick);
    }
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        Grid::UI_Specify_Item* slot = m_Slots[i].Get();
        if (!slot) continue;
        slot->InitItem(m_Canvas.Get());
        slot->InitItemEvent(Grid::UI_Specify_Item::LongPressCallback::Bind(this, &WidgetShowcase::OnSlotLongPress),
                            PointerCallback::Bind(this, &WidgetShowcase::OnSlotClick), {}, {}, {}, PointerCallback{});
        // A slot without a count gets 0, and one without an item id is still initialised but not
        // filled. Counts have to lie within 0 to 65535, because the cast keeps only the low 16
        // bits.
        const std::int32_t count = i < m_SlotCounts.size() ? m_SlotCounts[i] : 0;
        if (i < m_SlotItems.size()) slot->RefreshItem(m_SlotItems[i], static_cast<std::uint16_t>(count));
    }
}

// Collects the pieces, measures them all, then creates one object per piece from left to right. It
// returns the bottom of the line without the gap, which the caller adds.
float WidgetShowcase::BuildChatLine(std::size_t index, float y) {
    Engine::GameObject& row = Engine::GameObject::Create("Line" + std::to_string(index), m_ChatBox->GetTransform());
    row.SetLayer(m_ChatBox->GetGameObject().Layer());
    auto* line = &row.AddComponent<Engine::RectTransform>();
    // Anchor and pivot are both the top left corner, so the downward y is negated: a line at y =
    // 48 is placed at -48.
    line->SetAnchors({0, 1}, {0, 1});
    line->SetPivot({0, 1});
    line->SetAnchoredPosition({0, -y});
    // Names and words may be shorter lists than the titles; a missing entry becomes an empty text,
    // so the line still gets all its text pieces.
    const auto at = [](const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : ""; };
    std::vector<std::unique_ptr<Common::ChatElement>> pieces;
    if (m_ChatIcon) pieces.push_back(std::make_unique<Common::ChatIconElement>(m_ChatIcon.Get()));
    pieces.push_back(std::make_unique<Common::ChatTitleElement>(at(m_ChatTitles, index)));
    pieces.push_back(std::make_unique<Common::ChatUnderLineElement>(at(m_ChatNames, index)));
    pieces.push_back(std::make_unique<Common::ChatWordDataElement>(at(m_ChatWords, index)));
    // The pen advances by each piece's width; the line is as high as its tallest piece.
    float pen = 0, height = 0;
    // The height needs a pass of its own, because the second loop already uses the final value for
    // every text piece.
    for (const auto& piece : pieces) height = std::max(height, piece->Size().y);
    for (const auto& piece : pieces) {
        // Named by kind, so that scripts find each piece of a line.
        static constexpr const char* NAMES[] = {"Piece", "Icon", "Title", "Name", "Words"};
        // The kind's numeric value is the index into NAMES, so the order of the names has to
        // follow EType, and a new kind needs its own entry here.
        Engine::GameObject& go =
            Engine::GameObject::Create(NAMES[static_cast<int>(piece->Type())], line->GetTransform());
        go.SetLayer(line->GetGameObject().Layer());
        auto& rect = go.AddComponent<Engine::RectTransform>();
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetPivot({0, 0.5f});
        // pen is the left edge of the piece, as its pivot is on the left. Pieces 30, 50 and 40
        // wide start at 0, 30 and 80, and the line ends up 120 wide.
        rect.SetAnchoredPosition({pen, 0});
        if (piece->Type() == Common::ChatElement::EType::Icon) {
            auto& image = go.AddComponent<Engine::Image>();
            image.SetSprite(static_cast<const Common::ChatIconElement&>(*piece).Icon());
            image.SetRaycastTarget(false);
            rect.SetSizeDelta(piece->Size());
        } else {
            // The cast relies on every piece other than an icon being a ChatTextElement, which
            // holds for the title, name and words pushed above.
            const auto& textPiece = static_cast<const Common::ChatTextElement&>(*piece);
            auto& text = go.AddComponent<UIEx::TextEx>();
            text.SetFontSize(Common::ChatElement::TEXT_FONT_SIZE);
            text.SetWrap(false);
            text.SetColor(piece->Type() == Common::ChatElement::EType::Title ? Engine::Color{0.96f, 0.79f, 0.27f, 1}
                                                                             : m_ChatColor);
            text.SetText(textPiece.StrData());
            // Text boxes take the full line height rather than their own, so the middle alignment
            // puts short and tall texts on the same centre line.
            rect.SetSizeDelta({piece->Size().x, height});
            text.SetAlignment(Engine::TextAnchor::MiddleLeft);
            // Only the underlined name takes pointer hits; the title and words have no handler.
            text.SetRaycastTarget(piece->Type() == Common::ChatElement::EType::UnderLine);
            if (piece->Type() == Common::ChatElement::EType::UnderLine)
                UIEventListener::Get(go).onClick += PointerCallback::Bind(this, &WidgetShowcase::OnChatClick);
        }
        pen += piece->Size().x;
    }
    line->SetSizeDelta({pen, height});
    return y + height;
}

// Uses the tighter of the two ratios and never enlarges. For a 1280x720 design, a 960x720 page
// gives 0.75, while a 1920x1080 page would give 1.5 and stays at 1. The check for a positive
// design size guards the divisions.
void WidgetShowcase::LateUpdate() {
    Engine::RectTransform* content = m_Content.Get();
    const auto* page = GetComponent<Engine::RectTransform>();
    if (!content || !page || m_DesignSize.x <= 0 || m_DesignSize.y <= 0) return;
    const Engine::Vec2 room = page->Size();
    const float scale = std::min({1.0f, room.x / m_DesignSize.x, room.y / m_DesignSize.y});
    // Writes only on a change, so the transform is left alone on frames where the page keeps its
    // size. The exact comparison works because the same sizes give the same float.
    if (content->GetTransform().LocalScale().x != scale) content->GetTransform().SetLocalScale({scale, scale, 1});
}

void WidgetShowcase::Report(const std::string& text) {
    if (Engine::Text* status = m_Status.Get()) status->SetText(text);
}

void WidgetShowcase::OnLinkClick(std::string data) { Report("Link: " + data); }

void WidgetShowcase::OnChatClick(Engine::PointerEventData& data) {
    Engine::GameObject* go = data.m_pointerPress.Get();
    auto* text = go ? go->GetComponent<UIEx::TextEx>() : nullptr;
    Engine::Vec2 local;
    // The handler covers the whole text object, so a tap that meets no underlined span yields null
    // and reports nothing.
    if (const auto* span = text ? text->GetUnderline(data, local) : nullptr) Report("Name: " + span->m_Text);
}

void WidgetShowcase::OnSlotClick(Engine::PointerEventData& data) {
    Engine::GameObject* go = data.m_pointerPress.Get();
    auto* slot = go ? go->GetComponent<Grid::UI_Specify_Item>() : nullptr;
    if (slot && slot->CurItemInfo()) Report("Slot: " + slot->CurItemInfo()->ItemName);
}

void WidgetShowcase::OnSkillClick(Engine::PointerEventData& data) {
    Engine::GameObject* go = data.m_pointerPress.Get();
    auto* skill = go ? go->GetComponent<Grid::UI_Skill_Item>() : nullptr;
    if (!skill || !skill->CurSkillInfo()) return;
    // Flips the state first and reports the new one, so tapping an active skill reports " off". A
    // skill without info returns earlier and keeps its state.
    skill->SetActive(!skill->Active());
    Report("Skill: " + skill->CurSkillInfo()->SkillName + (skill->Active() ? " on" : " off"));
}

void WidgetShowcase::OnSlotLongPress(Grid::UI_Specify_Item& slot) {
    if (slot.CurItemInfo()) Report("Held: " + slot.CurItemInfo()->ItemName);
}

QEV_REGISTER_COMPONENT(WidgetShowcase)

}  // namespace Korvane::Qev::UIStructure
