// The message lists of the chat window: UI_Chat_List scrolls a column of messages (newest at the bottom) under a
// slider, UI_Chat_ItemGroup is one message made of display lines, and UI_Chat_Item one line, whose icons come from
// the chat logic's pool. Messages arrive laid out from their ChatPack. Groups are pooled by the list and lines by
// the group; all of them belong to the window's scene and are destroyed only when the window hides.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "systems/chat/chat_logic.h"

namespace Korvane::Engine {
class Image;
class Slider;
class RectTransform;
class Canvas;
class Transform;
class Template;
class GameObject;
struct PointerEventData;
}  // namespace Korvane::Engine

namespace Korvane::Qev::UIStructure::UIEx {
class TextEx;
}

namespace Korvane::Qev::UIStructure {

class UI_Chat_DownList;

/// One display line of a message: its icons and, for horn messages, the background behind its words.
class UI_Chat_Item : public Engine::Component {
public:
    /// Width a full line's background reaches.
    static constexpr float kFullLineWidth = Logic::Chat::ChatLogic::m_nLineWidth;
    /// The background reaches this far beyond the words on each side, and is this tall.
    static constexpr float kBackGroundPad = 6;
    static constexpr float kBackGroundHeight = 19;
    /// Vertical offsets of a name and of other text placed in a line.
    static constexpr float kUnderLineOffset = 17;
    static constexpr float kTextOffset = 4;

    using ElementList = Logic::Chat::ChatPack::Line;

    /// Builds the line from its elements; the words' background only when needBackGround.
    void RefreshChatItem(const ElementList& elements, const Engine::Color& color, bool needBackGround, bool isFirstLine,
                         bool isFullLine);
    /// Gives the line's texts and icons back to the pool and drops the click callback.
    void DestroyChatItem();
    /// Puts a pooled text in the line; a name gets a click listener. Nothing calls it: the pool hands out none.
    void MakeTextElement(const std::string& text, float x, const Engine::Color& color, bool isUnderLine, int size);

    float Height() const { return m_nHeight; }
    const std::vector<Engine::Ref<Engine::Image>>& UsingIcons() const { return m_listUsingIcon; }
    Engine::Image* BackGround() const { return m_picBackGround.Get(); }
    Engine::Image* BackGroundFlag() const { return m_picBGFlag.Get(); }

    /// Called with true for a left click on a name, false for a right click.
    Common::Callback<bool> OnClickUnderLine;

    static void DescribeFields(Engine::FieldList<UI_Chat_Item>& f);

private:
    void RefreshBackGround(bool need, bool first, float begin, float end);
    void SetElementParent(Engine::Transform* trans, float x, float yOffset);
    void OnNameClick(Engine::PointerEventData& data);

    Engine::Ref<Engine::Image> m_picBackGround;
    Engine::Ref<Engine::Image> m_picBGFlag;
    std::vector<Engine::Ref<UIEx::TextEx>> m_listUsingText;
    std::vector<Engine::Ref<Engine::Image>> m_listUsingIcon;
    float m_nHeight = 0;
};

/// One message: its lines stacked downwards from the group's origin.
class UI_Chat_ItemGroup : public Engine::Component {
public:
    void InitChatGroup(Common::Callback<UI_Chat_ItemGroup*, bool> onClickUnderLine);
    void RefreshChatGroup(std::shared_ptr<Logic::Chat::ChatPack> pack);
    void ReleaseChatGroup();

    float Height() const { return m_nHeight; }
    const std::shared_ptr<Logic::Chat::ChatPack>& ChatPack() const { return m_ChatPack; }
    const std::vector<Engine::Ref<UI_Chat_Item>>& UsingItems() const { return m_listUsingItem; }
    std::size_t FreeItemCount() const { return m_queueFreeItem.size(); }

    static void DescribeFields(Engine::FieldList<UI_Chat_ItemGroup>& f);

private:
    UI_Chat_Item* GetFreeItem();
    void OnLineClick(bool isLeft);

    Engine::Ref<Engine::Template> m_preChatItem;
    float m_nLineSpace = 0;
    float m_nHeight = 0;
    Common::Callback<UI_Chat_ItemGroup*, bool> m_OnClickUnderLine;
    std::vector<Engine::Ref<UI_Chat_Item>> m_listUsingItem;
    std::deque<Engine::Ref<UI_Chat_Item>> m_queueFreeItem;
    std::shared_ptr<Logic::Chat::ChatPack> m_ChatPack;
};

/// A scrolling list of messages: the newest sits at the bottom, a slider scrolls back.
class UI_Chat_List : public Engine::Component {
public:
    using PackList = Logic::Chat::ChatLogic::ChatList;

    /// Gap under every message.
    static constexpr float kGroupSpace = 2;

    /// Shows the messages of a channel.
    void RefershList(Common::ChatChannel channel);
    /// Shows the Town and World messages.
    void RefreshHornList();
    /// Shows the given messages, reusing the groups of those already shown. Null shows nothing.
    void RefreshList(const PackList* packs);
    /// Releases and destroys every message widget, used or free.
    void DestroyList();
    void HideEdit() {}

    float AllHeight() const { return m_AllHeight; }
    const std::vector<Engine::Ref<UI_Chat_ItemGroup>>& Items() const { return m_listItems; }
    std::size_t FreeGroupCount() const { return m_queueFreeItemGroup.size(); }
    Engine::Slider* Slider() const { return m_Slider.Get(); }
    Engine::Transform* MoveNode() const;

    static void DescribeFields(Engine::FieldList<UI_Chat_List>& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    UI_Chat_ItemGroup* GetFreeGroup();
    void OnSliderChange(float value);
    void OnScroll(Engine::PointerEventData& data);
    void OnClickUnderLine(UI_Chat_ItemGroup* group, bool isLeft);
    float ViewHeight() const;

    Engine::Ref<Engine::Template> m_preItemGroup;
    Engine::Ref<Engine::Slider> m_Slider;
    Engine::Ref<Engine::RectTransform> m_ContentArea;
    Engine::Ref<UI_Chat_DownList> m_SendChannelDownList;
    Engine::Ref<Engine::GameObject> m_transMoveNode;
    float m_nScrollSpeed = 20;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
    Engine::Ref<Engine::RectTransform> m_RectTransform;

    std::vector<Engine::Ref<UI_Chat_ItemGroup>> m_listItems;
    std::vector<std::shared_ptr<Logic::Chat::ChatPack>> m_listInfos;
    std::deque<Engine::Ref<UI_Chat_ItemGroup>> m_queueFreeItemGroup;
    Engine::Vec2 m_ContentSize{0, 0};
    float m_AllHeight = 0;
    bool m_bStarted = false;
};

}  // namespace Korvane::Qev::UIStructure
