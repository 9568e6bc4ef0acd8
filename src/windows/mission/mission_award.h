// The award box of a passed dungeon, the second panel of the mission result window. The box opens with keys,
// for free when the pass needs none, or after a rewarded advert at most once per 600 s per role; the server
// answers with its items, which the player takes, normally or doubled after an advert when the dungeon allows
// it. Items that find no room stay listed, with an offer to open the bag. Once everything is taken the post-award
// prompts are queued and the result window's leave action runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/animation/animator.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/treasure_box_messages.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::UIStructure {

class UI_AdvPopupBox_Item;

class MissionAward : public Network::NetBehaviour {
public:
    using ItemMsgPack = Network::AwardBox::ItemMsgPack;
    using PackList = std::vector<ItemMsgPack>;

    /// Seconds between two advert opens of one role.
    static constexpr std::int64_t m_nCDTime = 600;
    /// Preference key of the last advert open, followed by the role id: server time in seconds, as text.
    static constexpr std::string_view kAdOpenKey = "free_open_ad_treasurebox_";
    static constexpr std::string_view kTriggerStart = "start";
    static constexpr std::string_view kTriggerOpen = "open";
    /// The child of an item widget that marks a doubled take.
    static constexpr std::string_view kDoubleChild = "Double";
    /// Seconds a box animation is given before its callback.
    static constexpr float kAniSeconds = 1;

    /// Shows the closed box and the open buttons that fit the keys needed; leave runs once all is taken.
    void Init(Engine::Callback<void()> leave);
    void ClickOpenWithKey();
    void ClickOpen() { ClickOpenWithKey(); }
    void ClickOpenWithAd();
    void ClickGet();
    void ClickGetWithAd();
    void OpenBox(bool bAd);
    void SendGetItem(bool bFromAd);
    void OpenBag();
    /// Redraws the item widgets from NeedGet and rebuilds the experience pack from it.
    void RefreshItems();
    /// Adds what the take reply shows to have been given to the taken list.
    void AddGetedList(const std::optional<PackList>& list);
    Engine::Task<> PlayAni(std::string name, Engine::Callback<void()> callback);
    Engine::Task<> CheckItemBag();
    Engine::Task<> _openbag();

    void OnMsgOpenBoxResult(Network::TreasureBox::GameMsg_S2C_TreasureBox_OpenResult& msg);
    void OnGetBoxItem(Network::AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp& msg);

    /// The box sent: the field of the current mission, 0 without one.
    static std::int64_t BoxId();
    /// The role's preference key of the last advert open.
    static std::string AdOpenKey();

    const std::optional<PackList>& NeedGet() const { return m_NeedGet; }
    const std::optional<ItemMsgPack>& ExpItem() const { return m_ExpItem; }
    const std::optional<PackList>& GetedItemList() const { return m_GetedItemList; }
    bool GetFromAD() const { return m_bGetFromAD; }
    bool KeyEnough() const { return m_KeyEnough; }
    std::int64_t AdCdTime() const { return m_AdCdTime; }
    const std::vector<Engine::Ref<UI_AdvPopupBox_Item>>& Items() const { return m_Items; }

    /// Where the box requests go: the network by default (tests listen here).
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }

    static void DescribeFields(Engine::FieldList<MissionAward>& f);

protected:
    void Awake() override;

private:
    static void Send(Network::MessagePtr msg);
    /// Plays a rewarded advert; granted runs when it grants its reward and the panel still exists.
    void AfterAdvert(void (MissionAward::*granted)());
    void OnOpenAdvertGranted();
    void OnGetAdvertGranted();
    void OnOpenBoxAniEnd();
    void SetShown(const Engine::Ref<Engine::Button>& button, bool shown);
    void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);

    // Set in the scene.
    Engine::Ref<Engine::Button> m_Leave;
    Engine::Ref<Engine::Animator> m_BoxAni;
    Engine::Ref<Engine::GameObject> m_Box1;
    Engine::Ref<Engine::Button> m_OpenWithKey;
    Engine::Ref<Engine::Button> m_Open;
    Engine::Ref<Engine::Button> m_OpenWithAD;
    Engine::Ref<Engine::Text> m_KeyNum;
    Engine::Ref<Engine::GameObject> m_Box2;
    Engine::Ref<Engine::Button> m_Get;
    Engine::Ref<Engine::Button> m_GetWithAD;
    std::vector<Engine::Ref<UI_AdvPopupBox_Item>> m_Items;
    Engine::Ref<Engine::GameObject> m_BagNotEnough;
    Engine::Ref<Engine::Button> m_OpenBag;
    Engine::Ref<Engine::Canvas> m_Canvas;

    // Run time.
    bool m_bGetFromAD = false;
    bool m_bBoxItemFirst = true;
    std::int64_t m_AdCdTime = 0;
    bool m_KeyEnough = true;
    bool m_IsShowGuide = false;
    bool m_IsShowAwardGuide = false;
    std::optional<PackList> m_GetedItemList;
    std::optional<ItemMsgPack> m_ExpItem;
    std::optional<PackList> m_NeedGet;

    inline static Sender s_Sender;
};

/// The box's two animations, made from its scene fields: "start" drops the closed box in, "open" shakes it and
/// pops it. Both are triggers of the animator on the same object.
class UI_Mission_BoxAni : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UI_Mission_BoxAni>& f);

protected:
    void Awake() override;

private:
    float m_StartLength = 0.5f;  // seconds
    float m_OpenLength = 0.6f;   // seconds
};

}  // namespace Korvane::Qev::UIStructure
