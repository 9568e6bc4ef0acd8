/*
 * Turns chat packs into a scrolling column of widgets and carries clicks on names to the
 * send-channel list. RefreshList matches the packs it is given to the groups on screen, fills a
 * group for a new pack and stacks them from the bottom; a group fills its line widgets, and a line
 * places its icons and background from the element widths. Heights travel the other way, from line
 * to group to list, where they set how far the slider moves the column. Groups, lines and icons
 * are reused, so release must come before reuse or destruction.
 */
#include "windows/world/chat/ui_chat_list.h"

#include <algorithm>
#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/input_field_ex.h"
#include "ui/widgets/text_ex.h"
#include "windows/world/chat/ui_chat_wnd.h"
#include "windows/world/world_place.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::ChatChannel;
using Common::ChatElement;
using Common::DebugEx;
using Logic::Chat::ChatLogic;
using Logic::Chat::ChatPack;

constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

/// Puts a made copy at the origin of its parent, unrotated and unscaled.
void ResetPlacement(Engine::GameObject& go) {
    if (auto* rect = go.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    go.GetTransform().SetLocalPosition({0, 0, 0});
    go.GetTransform().SetLocalRotation(Engine::Quat{1, 0, 0, 0});
    go.GetTransform().SetLocalScale({1, 1, 1});
}

void Show(Engine::Component* c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}

}  // namespace

// ---- UI_Chat_Item ----

void UI_Chat_Item::DescribeFields(Engine::FieldList<UI_Chat_Item>& f) {
    f.Add("m_picBackGround", &UI_Chat_Item::m_picBackGround).Add("m_picBGFlag", &UI_Chat_Item::m_picBGFlag);
}

// Walks the elements from left to right with x as the pen. Neighbours of one type form a run, and
// a run of words gets the background from its start to its end: after a title 30 wide, words 50
// wide run from 30 to 80, or to kFullLineWidth on a full line. The line takes the height of its
// tallest element.
void UI_Chat_Item::RefreshChatItem(const ElementList& elements, const Engine::Color& /*color*/, bool needBackGround,
                                   bool isFirstLine, bool isFullLine) {
    float x = 0;
    std::optional<ChatElement::EType> lastType;
    float runStart = 0;
    std::string runText;
    m_nHeight = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ChatElement* element = elements[i].get();
        // A null element is logged and skipped without a width, so the ones after it close up.
        if (!element) {
            DebugEx::LogError("UI_Chat_Item RefreshChatItem, ChatElement can not be null , Index : " +
                              std::to_string(i));
            continue;
        }
        m_nHeight = std::max(m_nHeight, element->Size().y);
        const ChatElement::EType type = element->Type();
        if (lastType != type) {
            if (lastType == ChatElement::EType::WordData)
                RefreshBackGround(needBackGround, isFirstLine, runStart, isFullLine ? kFullLineWidth : x);
            runStart = x;
            runText.clear();
            lastType = type;
        }
        switch (type) {
            case ChatElement::EType::Title:
            case ChatElement::EType::UnderLine:
            case ChatElement::EType::WordData:
                runText += static_cast<const Common::ChatTextElement*>(element)->StrData();
                break;
            case ChatElement::EType::Icon: {
                Engine::Image* icon = ChatLogic::GetFreeIcon();
                // Without a free icon the switch ends but x still advances below, so a gap stays
                // and later elements keep their places.
                if (!icon) break;
                icon->SetSprite(static_cast<const Common::ChatIconElement*>(element)->Icon());
                icon->SetNativeSize();
                m_listUsingIcon.emplace_back(icon);
                SetElementParent(&icon->GetTransform(), x, 0);
                break;
            }
            case ChatElement::EType::None:
                break;
        }
        x += element->Size().x;
    }
    // Runs of words are drawn by nothing yet; their horn background shows where they stand.
    if (!runText.empty())
        RefreshBackGround(needBackGround, isFirstLine, runStart, isFullLine ? kFullLineWidth : x);
    else if (!needBackGround)
        RefreshBackGround(false, isFirstLine, 0, 0);
}

// Begin and end are measured from the line's left edge, and the padding is added on both sides: a
// run from 30 to 80 gives a background at 24 that is 62 wide. Without need, both images are
// hidden, whatever an earlier use left showing.
void UI_Chat_Item::RefreshBackGround(bool need, bool first, float begin, float end) {
    Engine::Image* back = m_picBackGround.Get();
    Engine::Image* flag = m_picBGFlag.Get();
    if (!need) {
        Show(back, false);
        Show(flag, false);
        return;
    }
    if (first && flag) {
        if (flag->GetSprite()) flag->SetNativeSize();
        PlaceAt(flag->GetGameObject(), {begin - kBackGroundPad, kBackGroundHeight});
        Show(flag, flag->GetSprite() != nullptr);
    }
    if (back) {
        PlaceAt(back->GetGameObject(), {begin - kBackGroundPad, 0});
        back->GetRect().SetSizeDelta({end - begin + 2 * kBackGroundPad, kBackGroundHeight});
        Show(back, back->GetSprite() != nullptr);
    }
}

// Moves a pooled widget under this line. Scale and rotation are set again because the widget may
// still carry those of its former use.
void UI_Chat_Item::SetElementParent(Engine::Transform* trans, float x, float yOffset) {
    if (!trans) {
        DebugEx::LogError("UI_Chat_Item SetElementParent, the element's transform is missing.");
        return;
    }
    trans->SetParent(&GetTransform(), false);
    trans->SetLocalScale({1, 1, 1});
    trans->SetLocalRotation(Engine::Quat{1, 0, 0, 0});
    PlaceAt(trans->Owner(), {x, yOffset});
}

void UI_Chat_Item::MakeTextElement(const std::string& text, float x, const Engine::Color& color, bool isUnderLine,
                                   int size) {
    UIEx::TextEx* widget = ChatLogic::GetFreeText();
    if (!widget) return;
    widget->SetText(text);
    widget->SetColor(color);
    float offset = kTextOffset;
    if (isUnderLine) {
        widget->SetFontSize(size);
        UIEventListener::Get(widget->GetGameObject()).onClick = PointerCallback::Bind(this, &UI_Chat_Item::OnNameClick);
        offset = kUnderLineOffset;
    } else {
        widget->SetFontSize(0);
        // A pooled text may still hold the click handler of a name it showed before, so other text
        // must clear it.
        UIEventListener::Get(widget->GetGameObject()).onClick = {};
    }
    m_listUsingText.emplace_back(widget);
    SetElementParent(&widget->GetTransform(), x, offset);
}

void UI_Chat_Item::OnNameClick(Engine::PointerEventData& data) {
    if (data.m_nButton == kLeftButton)
        OnClickUnderLine(true);
    else if (data.m_nButton == kRightButton)
        OnClickUnderLine(false);
}

// Empties the line but leaves its widget alive, for ReleaseChatGroup to queue. The checks pass
// over references whose widget is gone, and clearing the lists keeps a second call from giving
// anything back twice.
void UI_Chat_Item::DestroyChatItem() {
    for (const auto& text : m_listUsingText)
        if (text) ChatLogic::FreeUsingText(text.Get());
    m_listUsingText.clear();
    for (const auto& icon : m_listUsingIcon)
        if (icon) ChatLogic::FreeUsingIcon(icon.Get());
    m_listUsingIcon.clear();
    OnClickUnderLine = {};
}

// ---- UI_Chat_ItemGroup ----

void UI_Chat_ItemGroup::DescribeFields(Engine::FieldList<UI_Chat_ItemGroup>& f) {
    f.Add("m_preChatItem", &UI_Chat_ItemGroup::m_preChatItem, Engine::Need::Required)
        .Add("m_nLineSpace", &UI_Chat_ItemGroup::m_nLineSpace);
}

// Must run again before a released group is refilled, since ReleaseChatGroup drops the callback.
void UI_Chat_ItemGroup::InitChatGroup(Common::Callback<UI_Chat_ItemGroup*, bool> onClickUnderLine) {
    m_OnClickUnderLine = std::move(onClickUnderLine);
}

// Passes over queued lines whose widget has been destroyed. The result is null when the template
// cannot be made or has no UI_Chat_Item.
UI_Chat_Item* UI_Chat_ItemGroup::GetFreeItem() {
    while (!m_queueFreeItem.empty()) {
        Engine::Ref<UI_Chat_Item> free = m_queueFreeItem.front();
        m_queueFreeItem.pop_front();
        if (free) return free.Get();
    }
    Engine::GameObject* made = m_preChatItem ? m_preChatItem->Instantiate(GetTransform()) : nullptr;
    if (!made) return nullptr;
    ResetPlacement(*made);
    return made->GetComponent<UI_Chat_Item>();
}

// Expects a group without lines, fresh or released: new lines are appended to m_listUsingItem, and
// ones already there would stay. A null pack gives a height of 0.
void UI_Chat_ItemGroup::RefreshChatGroup(std::shared_ptr<Logic::Chat::ChatPack> pack) {
    m_ChatPack = std::move(pack);
    m_nHeight = 0;
    if (!m_ChatPack) return;
    const ChatChannel channel = m_ChatPack->ChannelID();
    const Engine::Color color = ChatLogic::GetChatTextColor(channel);
    const bool horn = channel == ChatChannel::Town || channel == ChatChannel::World;
    const auto& lines = m_ChatPack->ListElements();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        UI_Chat_Item* item = GetFreeItem();
        if (!item) break;
        item->OnClickUnderLine = Common::Callback<bool>::Bind(this, &UI_Chat_ItemGroup::OnLineClick);
        // The lines before the last count as full, so their background runs to kFullLineWidth,
        // while the last one ends at its words.
        item->RefreshChatItem(lines[i], color, horn, i == 0, i + 1 != lines.size());
        // The height runs negative while the lines stack downwards. Two lines of 20 with a spacing
        // of 4 land at -24 and -48; taking back the last spacing gives -44, and the stored height
        // is 44.
        m_nHeight -= item->Height() + m_nLineSpace;
        PlaceAt(item->GetGameObject(), {0, m_nHeight});
        item->GetGameObject().SetActive(true);
        m_listUsingItem.emplace_back(item);
    }
    m_nHeight = std::fabs(m_nHeight + m_nLineSpace);
}

// Lines are emptied before they are queued, so their icons and texts are back in the chat logic's
// pool before the group is reused or destroyed.
void UI_Chat_ItemGroup::ReleaseChatGroup() {
    m_OnClickUnderLine = {};
    for (const auto& item : m_listUsingItem) {
        if (!item) continue;
        item->GetGameObject().SetActive(false);
        item->DestroyChatItem();
        m_queueFreeItem.push_back(item);
    }
    m_listUsingItem.clear();
}

void UI_Chat_ItemGroup::OnLineClick(bool isLeft) { m_OnClickUnderLine(this, isLeft); }

// ---- UI_Chat_List ----

void UI_Chat_List::DescribeFields(Engine::FieldList<UI_Chat_List>& f) {
    f.Add("m_preItemGroup", &UI_Chat_List::m_preItemGroup, Engine::Need::Required)
        .Add("m_Slider", &UI_Chat_List::m_Slider)
        .Add("m_ContentArea", &UI_Chat_List::m_ContentArea, Engine::Need::Required)
        .Add("m_SendChannelDownList", &UI_Chat_List::m_SendChannelDownList)
        .Add("m_transMoveNode", &UI_Chat_List::m_transMoveNode, Engine::Need::Required)
        .Add("m_nScrollSpeed", &UI_Chat_List::m_nScrollSpeed)
        .Add("m_ItemCanvas", &UI_Chat_List::m_ItemCanvas)
        .Add("m_RectTransform", &UI_Chat_List::m_RectTransform);
}

Engine::Transform* UI_Chat_List::MoveNode() const {
    return m_transMoveNode ? &m_transMoveNode->GetTransform() : nullptr;
}

// Runs its body once, since a second subscription would deliver slider changes twice. The wheel is
// hooked up only when there is a slider to move.
void UI_Chat_List::Start() {
    if (m_bStarted) return;
    m_bStarted = true;
    if (m_ContentArea) m_ContentSize = m_ContentArea->Size();
    if (m_Slider) {
        m_Slider->m_onValueChanged.Add(Engine::Callback<void(float)>::Bind(this, &UI_Chat_List::OnSliderChange));
        if (m_ContentArea)
            UIEventSignleListener::Get(m_ContentArea->GetGameObject()).onScroll =
                PointerCallback::Bind(this, &UI_Chat_List::OnScroll);
    }
}

void UI_Chat_List::OnDestroy() {
    if (m_Slider)
        m_Slider->m_onValueChanged.Remove(Engine::Callback<void(float)>::Bind(this, &UI_Chat_List::OnSliderChange));
}

// Uses the size measured in Start; before that, or when it was 0, the area is measured afresh.
float UI_Chat_List::ViewHeight() const {
    if (m_ContentSize.y > 0) return m_ContentSize.y;
    return m_ContentArea ? m_ContentArea->Size().y : 0.0f;
}

void UI_Chat_List::RefershList(Common::ChatChannel channel) { RefreshList(ChatLogic::GetChatsByChannelID(channel)); }

void UI_Chat_List::RefreshHornList() { RefreshList(&ChatLogic::GetChatHornList()); }

UI_Chat_ItemGroup* UI_Chat_List::GetFreeGroup() {
    while (!m_queueFreeItemGroup.empty()) {
        Engine::Ref<UI_Chat_ItemGroup> free = m_queueFreeItemGroup.front();
        m_queueFreeItemGroup.pop_front();
        if (free) return free.Get();
    }
    Engine::Transform* node = MoveNode();
    Engine::GameObject* made = m_preItemGroup && node ? m_preItemGroup->Instantiate(*node) : nullptr;
    if (!made) return nullptr;
    ResetPlacement(*made);
    return made->GetComponent<UI_Chat_ItemGroup>();
}

// Compares packs by identity, and a pack already shown keeps its group without a new layout. With
// A and B shown and B and C given, B's group stays, C gets a group and A's is released. A null
// list leaves the present messages in place.
void UI_Chat_List::RefreshList(const PackList* packs) {
    if (!packs) return;
    std::vector<Engine::Ref<UI_Chat_ItemGroup>> items;
    std::vector<std::shared_ptr<ChatPack>> infos;
    // Marks groups taken over by the new list, so a pack listed twice gets two groups rather than
    // sharing one.
    std::vector<bool> kept(m_listItems.size(), false);
    for (const std::shared_ptr<ChatPack>& pack : *packs) {
        UI_Chat_ItemGroup* group = nullptr;
        for (std::size_t i = 0; i < m_listInfos.size(); ++i)
            if (!kept[i] && m_listInfos[i] == pack && m_listItems[i]) {
                kept[i] = true;
                group = m_listItems[i].Get();
                break;
            }
        if (!group) {
            group = GetFreeGroup();
            // A pack without a widget is left out of both lists, which keeps m_listItems and
            // m_listInfos matched index by index.
            if (!group) continue;
            group->InitChatGroup(
                Common::Callback<UI_Chat_ItemGroup*, bool>::Bind(this, &UI_Chat_List::OnClickUnderLine));
            group->RefreshChatGroup(pack);
            group->GetGameObject().SetActive(true);
        }
        items.emplace_back(group);
        infos.push_back(pack);
    }
    // These groups are freed after the new ones were taken, so they serve from the next refresh
    // on.
    for (std::size_t i = 0; i < m_listItems.size(); ++i) {
        if (kept[i] || !m_listItems[i]) continue;
        m_listItems[i]->GetGameObject().SetActive(false);
        m_listItems[i]->ReleaseChatGroup();
        m_queueFreeItemGroup.push_back(m_listItems[i]);
    }
    m_listItems = std::move(items);
    m_listInfos = std::move(infos);

    // Builds upwards from the end of the list. A group's lines hang down from its origin, so its
    // height is added before placing: with the last group 20 high and the one above it 40, they
    // sit at 20 and 62, and the total is 64.
    float height = 0;
    for (auto it = m_listItems.rbegin(); it != m_listItems.rend(); ++it) {
        height += (*it)->Height();
        PlaceAt((*it)->GetGameObject(), {0, height});
        height += kGroupSpace;
    }
    m_AllHeight = height;
    if (m_Slider) {
        // A refresh goes back to the newest message. The direct call places the column by the new
        // height even if SetValue, at 0 already, reports no change.
        m_Slider->SetValue(0);
        OnSliderChange(0);
        m_Slider->GetGameObject().SetActive(m_AllHeight > ViewHeight());
    }
}

void UI_Chat_List::DestroyList() {
    for (const auto& group : m_listItems)
        if (group) {
            // Released first, because icons in use sit under the lines and would be destroyed with
            // them instead of going back to the pool.
            group->ReleaseChatGroup();
            Engine::GameObject::Destroy(group->GetGameObject());
        }
    for (const auto& group : m_queueFreeItemGroup)
        if (group) Engine::GameObject::Destroy(group->GetGameObject());
    m_listItems.clear();
    m_listInfos.clear();
    m_queueFreeItemGroup.clear();
    m_AllHeight = 0;
}

// A value of 0 shows the newest messages and 1 the oldest. With 300 of content in a view of 100, a
// value of 0.5 moves the node to -100; when the content fits, the minimum holds it at 0.
void UI_Chat_List::OnSliderChange(float value) {
    Engine::Transform* node = MoveNode();
    if (!node) return;
    const float y = std::min(0.0f, -(m_AllHeight - ViewHeight()) * value);
    if (auto* rect = node->Owner().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    } else {
        const Engine::Vec3 at = node->LocalPosition();
        node->SetLocalPosition({at.x, y, at.z});
    }
}

// Dividing by the overflow makes a wheel step cover the same distance in long and short lists: at
// a speed of 20 and an overflow of 200, a delta of 1 moves the slider by 0.1, which is 20 units.
// The return above it also avoids dividing by 0.
void UI_Chat_List::OnScroll(Engine::PointerEventData& data) {
    const float overflow = m_AllHeight - ViewHeight();
    if (!m_Slider || overflow <= 0) return;
    m_Slider->SetValue(m_Slider->Value() + m_nScrollSpeed / overflow * data.m_v2ScrollDelta.y);
}

// Picks the other party of the message as the private target: the receiver of a private message
// the player sent, otherwise the sender.
void UI_Chat_List::OnClickUnderLine(UI_Chat_ItemGroup* group, bool isLeft) {
    if (!group || !group->ChatPack()) return;
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player) return;
    const ChatPack& pack = *group->ChatPack();
    const bool sentByMe = pack.RoleIDFrom() == Logic::Player::PlayerLogic::GetMainPlayerID();
    std::int64_t roleId = 0;
    std::string roleName;
    if (pack.ChannelID() == ChatChannel::Private || !sentByMe) {
        roleId = sentByMe ? pack.RoleIDTo() : pack.RoleIDFrom();
        roleName = sentByMe ? pack.StrNameTo() : pack.StrNameFrom();
    }
    // The name stays empty for the player's own message in a public channel, so a click there has
    // no effect.
    if (roleName.empty()) return;
    if (isLeft && m_SendChannelDownList) m_SendChannelDownList->SetSendChannel(ChatChannel::Private, roleId, roleName);
}

QEV_REGISTER_COMPONENT(UI_Chat_Item)
QEV_REGISTER_COMPONENT(UI_Chat_ItemGroup)
QEV_REGISTER_COMPONENT(UI_Chat_List)

}  // namespace Korvane::Qev::UIStructure
