// The award box in the result window's packed scene: which open buttons a box offers, the requests it sends
// (as the server reads them), its items and their experience pack across redraws, the bag-full notice, the doubled
// take, and the way out once everything is taken.
#include "windows/mission/mission_award.h"

#include <gtest/gtest.h>

#include "windows/advert/ui_adv_popup_box.h"
#include "windows/mission/result_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Network::GameMsgType;
using UIStructure::MissionAward;
using Pack = Network::AwardBox::ItemMsgPack;

constexpr const char* kBox = "Award/Panel/BoxAni/";

class AwardBox : public ResultWindows {
protected:
    /// A pass of field 1001 whose box needs keyNeed keys, on the box panel.
    void ShowBox(std::int32_t keyNeed, std::int32_t keysHeld = 0) {
        LayAwardRow(true);
        m_player->RoleAttr()->SetKeyCount(keysHeld);
        EndVisit(true);
        MissionLogic::SetNeedKeyNum(keyNeed);
        TapCloseBlock();
        Frames(1);
        ASSERT_TRUE(Active("Award"));
    }
    MissionAward& Box() { return *Part("Award")->GetComponent<MissionAward>(); }
    std::string In(const std::string& part) const { return std::string(kBox) + part; }
    void OpenReply(std::vector<Pack> items, std::int32_t error = 0) {
        Network::TreasureBox::GameMsg_S2C_TreasureBox_OpenResult msg;
        msg.m_nErrorCode = error;
        msg.m_nBoxID = kField;
        msg.m_listItemInfos = std::move(items);
        Box().OnMsgOpenBoxResult(msg);
        if (error != 0) return;
        // The opening animation's second, then the opened box.
        for (int i = 0; i < 600 && !Active(In("Box2")); ++i) Frames(1);
    }
    void TakeReply(std::vector<Pack> left) {
        Network::AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp msg;
        if (!left.empty()) msg.m_listItemInfos = std::move(left);
        Box().OnGetBoxItem(msg);
        Frames(1);
    }
    /// Shown by its own flag: the box may make way for the bag-full notice meanwhile.
    bool Marked(const std::string& path) const {
        const Engine::GameObject* go = Part(path);
        return go && go->ActiveSelf();
    }
    int ShownItems() const {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += Marked(In("Box2/Items/Item" + std::to_string(i))) ? 1 : 0;
        return n;
    }
};

TEST_F(AwardBox, TheOpenButtonsFollowTheKeysAndTheAdvertCooldown) {
    const std::string key = MissionAward::AdOpenKey();
    EXPECT_EQ(key, "free_open_ad_treasurebox_77");
    const struct {
        std::int32_t m_nNeed;
        const char* m_stored;  // the last advert open, seconds before now; null for none
        std::int64_t m_nAgo;
        bool m_bKey, m_bFree, m_bAd;
    } cases[] = {
        {0, nullptr, 0, false, true, false},  // no keys needed: the free open, never the advert
        {3, nullptr, 0, true, false, true},   // never opened by advert
        {3, "", 600, true, false, false},     // T + 600: still cooling down
        {3, "", 601, true, false, true},      // T + 601
        {3, "junk", 0, true, false, true},    // not a number reads as 0
    };
    ShowBox(0);
    for (const auto& c : cases) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::int64_t now = Logic::Timer::TimeLogic::ServerTimeSecond();
            if (!c.m_stored)
                Engine::Preferences::Main().DeleteKey(key);
            else if (std::string(c.m_stored) == "junk")
                Engine::Preferences::Main().SetString(key, "junk");
            else
                Engine::Preferences::Main().SetString(key, std::to_string(now - c.m_nAgo));
            MissionLogic::SetNeedKeyNum(c.m_nNeed);
            Box().Init({});
            if (Logic::Timer::TimeLogic::ServerTimeSecond() == now) break;  // no second ticked in between
        }
        EXPECT_EQ(Active(In("Box1/Buttons/OpenWithKey")), c.m_bKey) << c.m_nNeed << " " << c.m_nAgo;
        EXPECT_EQ(Active(In("Box1/Buttons/Open")), c.m_bFree) << c.m_nNeed << " " << c.m_nAgo;
        EXPECT_EQ(Active(In("Box1/Buttons/OpenWithAd")), c.m_bAd) << c.m_nNeed << " " << c.m_nAgo;
    }
    // Too few keys colours the number; the request goes all the same and the server refuses it.
    m_player->RoleAttr()->SetKeyCount(2);
    Box().Init({});
    EXPECT_EQ(TextOf(In("Box1/Buttons/OpenWithKey/Num")), "3");
    EXPECT_FALSE(Box().KeyEnough());
    Click(In("Box1/Buttons/OpenWithKey"));
    ASSERT_EQ(Sent(GameMsgType::C2S_TREASUREBOX_OPEN).size(), 1u);
    OpenReply({}, 1806);
    EXPECT_TRUE(Active(In("Box1"))) << "a refused open leaves the closed box";
    EXPECT_FALSE(Active(In("Box2")));
}

TEST_F(AwardBox, AnAdvertOpenStoresItsServerTimeAndAsksForTheBoxWithTheAdvertFlag) {
    ShowBox(3);
    Engine::Preferences::Main().DeleteKey(MissionAward::AdOpenKey());
    Box().Init({});
    const std::uint32_t before = Logic::Timer::TimeLogic::ServerTimeSecond();
    Click(In("Box1/Buttons/OpenWithAd"));
    Frames(3);
    const std::string stored = Engine::Preferences::Main().GetString(MissionAward::AdOpenKey());
    const std::uint32_t after = Logic::Timer::TimeLogic::ServerTimeSecond();
    EXPECT_TRUE(stored == std::to_string(before) || stored == std::to_string(after)) << stored;
    EXPECT_EQ(std::to_string(Box().AdCdTime()), stored);
    const auto opens = Sent(GameMsgType::C2S_TREASUREBOX_OPEN);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0], (Bytes{0xE9, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}));
    Box().Init({});
    EXPECT_FALSE(Active(In("Box1/Buttons/OpenWithAd"))) << "within 600 s of that open";
}

TEST_F(AwardBox, TakingExperienceSendsThePackAndARefillDoesNotCountItTwice) {
    ShowBox(0);
    OpenReply({{kExp, 50}});
    EXPECT_TRUE(Active(In("Box2")));
    EXPECT_TRUE(Active(In("Box2/Buttons/GetWithAd"))) << "the row allows doubling";
    Click(In("Box2/Buttons/Get"));
    const auto takes = Sent(GameMsgType::C2S_PLAYER_GET_REWARD_BOX_ITEM);
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0], (Bytes{0x00, 0xE9, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                               0x00, 0x00, 0x45, 0xA1, 0x9E, 0x02, 0x32, 0x00, 0x00, 0x00}));

    // Experience and coins; the coins find no room. Each redraw rebuilds the pack from what is left.
    Box().Init({});
    OpenReply({{kCoin, 50}, {kExp, 30}, {kExp, 20}});
    ASSERT_TRUE(Box().ExpItem().has_value());
    EXPECT_EQ(Box().ExpItem()->m_nNum, 50);
    Box().RefreshItems();
    EXPECT_EQ(Box().ExpItem()->m_nNum, 50) << "a redraw adds nothing";
    Click(In("Box2/Buttons/Get"));
    TakeReply({{kCoin, 50}});
    EXPECT_FALSE(Box().ExpItem().has_value()) << "the experience was given; none is left to count";
    EXPECT_EQ(ShownItems(), 1);
    EXPECT_TRUE(Active("Award/BagNotEnough"));
}

TEST_F(AwardBox, TheBagFullNoticeComesOnceATakeAndTheLastTakeLeaves) {
    ShowBox(0);
    OpenReply({{kCoin, 50}, {206, 2}});
    Click(In("Box2/Buttons/Get"));
    TakeReply({{kCoin, 50}, {206, 2}});
    EXPECT_TRUE(Active("Award/BagNotEnough"));
    EXPECT_FALSE(Active("Award/Panel/BoxAni")) << "the box makes way for the notice";
    Part("Award/BagNotEnough")->SetActive(false);
    TakeReply({{kCoin, 50}, {206, 2}});
    EXPECT_FALSE(Active("Award/BagNotEnough")) << "a second reply to the same take";
    Frames(1);
    EXPECT_TRUE(Active("Award/Panel/BoxAni"));
    Click(In("Box2/Buttons/Get"));
    TakeReply({{kCoin, 50}, {206, 2}});
    EXPECT_TRUE(Active("Award/BagNotEnough")) << "a new take, a new notice";
    Part("Award/BagNotEnough")->SetActive(false);
    Frames(1);

    // A pack relisted with another count counts as taken; the coins go last, and the window leaves.
    Click(In("Box2/Buttons/Get"));
    TakeReply({{kCoin, 20}});
    ASSERT_TRUE(Box().GetedItemList().has_value());
    EXPECT_EQ(Box().GetedItemList()->size(), 2u);
    Part("Award/BagNotEnough")->SetActive(false);
    Frames(1);
    Click(In("Box2/Buttons/Get"));
    TakeReply({});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public);
    const auto& view = Logic::FunctionGuide::FunctionGuideLogic::WorldMapViewData();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->WorldMapUI, UIFlag::ui_copyentrance);
}

TEST_F(AwardBox, ADoubledTakeMarksEveryItemAndALongListShowsWhatFits) {
    ShowBox(0);
    std::vector<Pack> many;
    for (std::int32_t i = 0; i < 7; ++i) many.push_back({kCoin, 10 + i});
    OpenReply(many);
    EXPECT_EQ(ShownItems(), 5);
    EXPECT_EQ(Box().NeedGet()->size(), 7u) << "the list stays whole";
    EXPECT_EQ(TextOf(In("Box2/Items/Item0/Name")), "Gold Coin");
    Frames(3);  // the item atlas
    EXPECT_TRUE(Marked(In("Box2/Items/Item0/Icon"))) << "a slot filled as it is first shown keeps its icon";
    EXPECT_EQ(TextOf(In("Box2/Items/Item4/Count")), "14");

    Click(In("Box2/Buttons/GetWithAd"));
    Frames(3);
    const auto takes = Sent(GameMsgType::C2S_PLAYER_GET_REWARD_BOX_ITEM);
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0][0], 1) << "the advert flag";
    EXPECT_EQ(takes[0][9], 7) << "all seven packs asked for";
    TakeReply(std::vector<Pack>(many.begin(), many.begin() + 2));
    EXPECT_FALSE(Active(In("Box2/Buttons/GetWithAd"))) << "a reply hides the double button";
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Marked(In("Box2/Items/Item" + std::to_string(i) + "/Double"))) << i;
}

}  // namespace
}  // namespace Korvane::Qev::Tests
