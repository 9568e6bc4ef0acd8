/*
 * Shows a chat line in a bubble and fits the bubble to it. Awake measures the line height that all
 * sizes derive from, so it has to run before Layout. RefreshBubble restarts the object and starts
 * a task that loads the atlas if it isn't recorded yet, sets sprite and text, and then calls
 * Layout. DestroyBubble unloads the recorded atlases.
 */
#include "player/show/player_chat_bubble.h"

#include <cmath>

#include "core/common/game_func.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::Logic::Player {

namespace {
/// Padding around the text, canvas units: wrapped lines, then a single line.
constexpr float WRAPPED_WIDTH_PAD = 12, WRAPPED_LINE_PAD = 8;
constexpr float SINGLE_WIDTH_PAD = 16, SINGLE_LINE_PAD = 16;
/// A short line still gets a bubble this many line heights wide.
constexpr float MIN_WIDTH_IN_HEIGHTS = 5;
const Engine::Vec2 TEXT_OFFSET{3, 4};
const Engine::Vec2 CENTRED_TEXT_OFFSET{0, 4};

float Whole(float value) { return std::trunc(value); }
}  // namespace

void PlayerChatBubble::DescribeFields(Engine::FieldList<PlayerChatBubble>& f) {
    f.Add("m_AirBubble", &PlayerChatBubble::m_AirBubble).Add("m_ChatContent", &PlayerChatBubble::m_ChatContent);
}

void PlayerChatBubble::Awake() {
    Common::GameFunc::SetFont(GetGameObject());
    m_RectTran = GetComponent<Engine::RectTransform>();
    if (!m_ChatContent) return;
    // One line's height, whatever the template's text holds.
    const std::string kept = m_ChatContent->GetText();
    // A single letter gives the height of one line; the template's own text is put back
    // afterwards.
    m_ChatContent->SetText("A");
    m_LineHeight = m_ChatContent->PreferredHeight();
    m_ChatContent->SetText(kept);
    m_LineWidth = LINE_WIDTH_IN_HEIGHTS * m_LineHeight;
}

void PlayerChatBubble::RefreshBubble(std::string content) {
    GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    StartTask(RefreshBubbleSync(std::move(content)), std::string(REFRESH_TASK));
}

Engine::Task<> PlayerChatBubble::RefreshBubbleSync(std::string content) {
    if (!m_AtlasTask.ContainsTask(m_AtlasName)) {
        co_await Loader::AtlasLoader::Instance().LoadAtlasSync(std::string(m_AtlasName));
        // Recorded once the load has finished, so later refreshes skip it and DestroyBubble knows
        // what to unload.
        m_AtlasTask.AddTask(std::string(m_AtlasName));
    }
    UIStructure::UIEx::UIAtlas* atlas = UIStructure::UIEx::UIAtlas::Find(m_AtlasName);
    if (!atlas) co_return;
    if (m_AirBubble) {
        // The image holds a plain pointer to the sprite that m_BubbleSprite owns. It is detached
        // first because the assignment below destroys the old sprite.
        m_AirBubble->SetSprite(nullptr);
        m_BubbleSprite = atlas->GetSprite(m_SpriteName);
        m_AirBubble->SetSprite(m_BubbleSprite.get());
    }
    if (m_ChatContent) m_ChatContent->SetText(std::move(content));
    Layout();
}

// Works from the text's preferred width, so the content must be set before. With a line height of
// 20 and a line width of 300, a text 650 wide takes 3 lines and a bubble of 312 by 84. A text 60
// wide is widened to 100, in a bubble of 116 by 36.
void PlayerChatBubble::Layout() {
    if (!m_ChatContent) return;
    auto* textRect = m_ChatContent->GetComponent<Engine::RectTransform>();
    const float W = Whole(m_ChatContent->PreferredWidth());
    const float L = m_LineWidth;
    const float H = m_LineHeight;
    // The check avoids dividing by a line width of 0, its value until Awake has measured the text.
    const float lines = (L > 0 ? Whole(W / L) : 0) + 1;
    float textWidth = 0;
    Engine::Vec2 textAt = TEXT_OFFSET;
    Engine::Vec2 bubble{0, 0};
    if (W > L) {
        m_ChatContent->SetAlignment(Engine::TextAnchor::MiddleLeft);
        textWidth = Whole(L);
        bubble = {textWidth + WRAPPED_WIDTH_PAD, (H + WRAPPED_LINE_PAD) * lines};
    } else {
        m_ChatContent->SetAlignment(Engine::TextAnchor::MiddleCenter);
        if (W <= MIN_WIDTH_IN_HEIGHTS * H) {
            textWidth = MIN_WIDTH_IN_HEIGHTS * Whole(H);
            textAt = CENTRED_TEXT_OFFSET;
        } else {
            textWidth = W;
        }
        bubble = {textWidth + SINGLE_WIDTH_PAD, (H + SINGLE_LINE_PAD) * lines};
    }
    if (textRect) {
        textRect->SetAnchoredPosition(textAt);
        textRect->SetSizeWithCurrentAnchors(0, textWidth);
        textRect->SetSizeWithCurrentAnchors(1, H * lines);
        Engine::Transform& t = textRect->GetGameObject().GetTransform();
        const Engine::Vec3 local = t.LocalPosition();
        t.SetLocalPosition({local.x, local.y, 0});
    }
    if (m_RectTran) {
        m_RectTran->SetSizeWithCurrentAnchors(0, bubble.x);
        m_RectTran->SetSizeWithCurrentAnchors(1, bubble.y);
    }
}

void PlayerChatBubble::DestroyBubble() {
    // Stops a refresh that is still running before the atlas and sprite it uses are released.
    StopAllTasks();
    GetGameObject().SetActive(false);
    for (const std::string& atlas : m_AtlasTask.AllTasks()) Loader::AtlasLoader::Instance().UnloadAtlas(atlas);
    m_AtlasTask.ClearTasks();
    // Detached before the reset, so the image never points at a destroyed sprite.
    if (m_AirBubble) m_AirBubble->SetSprite(nullptr);
    m_BubbleSprite.reset();
    Engine::GameObject::Destroy(GetGameObject());
}

QEV_REGISTER_COMPONENT(PlayerChatBubble)

}  // namespace Korvane::Qev::Logic::Player
