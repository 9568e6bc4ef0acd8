// The mastery tab on the packed weapon window: where fed points take a weapon, what the panel shows before and
// after a feeding, the limits of the count, a weapon at its cap, and a list whose weapon has gone.
#include "windows/character/weapon/mastery/ui_weapon_clutivate_mastery.h"

#include "core/common/game_value.h"
#include "windows/character/weapon/weapon_tab_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Network::WeaponCultivate::GameMsg_C2S_WeaponMastery;
using UIStructure::MasteryReach;
using UIStructure::UI_WeaponClutivate_Mastery;

// The sample mastery table: level n needs n x 100 points and gives n power and n endurance; a scroll is 50
// points; a point of endurance is 10 health.
constexpr std::int32_t kScroll = Common::GameValue::PAYITEM_MASTERY;
constexpr std::int32_t kHuntingBow = 501;  // quality 2: mastery up to 15
constexpr std::int32_t kLongbow = 502;     // quality 3: mastery up to 30
constexpr const char* kDetail = "ui_weapon/Mastery/Right/Detail";
constexpr const char* kNotMax = "ui_weapon/Mastery/Right/Detail/NotMax";

class MasteryTabTest : public WeaponTabTest {
protected:
    UI_WeaponClutivate_Mastery& OpenMastery() {
        Open();
        SelectTab("Mastery");
        return PanelAt<UI_WeaponClutivate_Mastery>("Mastery");
    }
    std::string Text(std::string_view part) { return TextAt(std::string(kNotMax) + "/" + std::string(part)); }
};

TEST_F(MasteryTabTest, FedPointsWalkTheTableToTheLevelTheyReach) {
    const struct {
        std::int32_t level, proficiency, added, cap;
        MasteryReach reach;
    } cases[] = {
        {0, 0, 50, 15, {0, 50, 100, false}},        // within the next level
        {0, 60, 50, 15, {1, 10, 200, false}},       // one boundary: the old points count once
        {0, 0, 350, 15, {2, 50, 300, false}},       // two boundaries
        {14, 0, 5000, 15, {15, 1500, 1500, true}},  // stops at the quality's cap, a full bar
        {30, 0, 100, 40, {30, 3000, 3000, true}},   // stops at the table's last row
    };
    for (const auto& c : cases) {
        const MasteryReach r = UI_WeaponClutivate_Mastery::Reach(c.level, c.proficiency, c.added, c.cap);
        EXPECT_EQ(std::tie(r.Level, r.Left, r.Need, r.AtCap),
                  std::tie(c.reach.Level, c.reach.Left, c.reach.Need, c.reach.AtCap))
            << "from level " << c.level << " with " << c.proficiency << " + " << c.added;
    }
}

TEST_F(MasteryTabTest, APreviewPastALevelShowsTheReachedLevelAndFeedingSendsTheCount) {
    GiveProp(0, kScroll, 10);
    GiveWeapon(0, kLongbow, 4001, 1, 150);
    Login({kLongbow});
    UI_WeaponClutivate_Mastery& panel = OpenMastery();
    ASSERT_NE(panel.Selected(), nullptr) << LogText();
    EXPECT_TRUE(Shown(kDetail));
    EXPECT_EQ(TextAt(std::string(kDetail) + "/Level/Cur"), "1");
    EXPECT_EQ(TextAt(std::string(kDetail) + "/Health/Cur"), "+10");
    EXPECT_EQ(Text("TargetLv"), "2");
    EXPECT_EQ(Text("TargetHp"), "+20");
    EXPECT_EQ(panel.Bar()->MaxValue(), 200);

    Tap(std::string(kNotMax) + "/Food/Add");  // 50 points: just fills level 2
    EXPECT_EQ(Text("TargetLv"), "2");
    EXPECT_EQ(panel.Bar()->TempValue(), 200);
    EXPECT_EQ(panel.Bar()->MaxValue(), 200);
    for (int i = 0; i < 3; ++i) Tap(std::string(kNotMax) + "/Food/Add");  // 200 points: 350 in all
    EXPECT_EQ(Text("Food/Count/Text"), "4");
    EXPECT_EQ(Text("TargetLv"), "2");
    EXPECT_EQ(panel.Bar()->TempValue(), 150) << "the level's own 150 points are not counted twice";
    EXPECT_EQ(panel.Bar()->MaxValue(), 300);
    EXPECT_TRUE(panel.Bar()->ShowTemp());

    Tap(std::string(kNotMax) + "/OK");
    const auto sent = Sent<GameMsg_C2S_WeaponMastery>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_nUID, 4001);
    EXPECT_EQ(sent[0]->m_nNum, 4);
    EXPECT_FALSE(Interactable(std::string(kNotMax) + "/OK"));

    // A refusal gives the button back and changes nothing else.
    Network::WeaponCultivate::GameMsg_S2C_WeaponMastery_Res refused;
    refused.m_nErrorCode = 1;
    Network::NetMsgMap::DispatchNetMsg(refused);
    Pump(2);
    EXPECT_TRUE(Interactable(std::string(kNotMax) + "/OK"));
    EXPECT_EQ(TextAt(std::string(kDetail) + "/Level/Cur"), "1");
    Tap(std::string(kNotMax) + "/OK");
    ASSERT_EQ(Sent<GameMsg_C2S_WeaponMastery>().size(), 2u);

    // The server's answer: the logic applies it, then the panel shows the new level with a count of 0.
    Network::WeaponCultivate::GameMsg_S2C_WeaponMastery_Res reply;
    reply.m_nItemUID = 4001;
    reply.m_nMasteryLv = 2;
    reply.m_nProficiency = 150;
    GiveProp(0, kScroll, 6);
    Network::NetMsgMap::DispatchNetMsg(reply);
    Pump(2);
    EXPECT_TRUE(Interactable(std::string(kNotMax) + "/OK"));
    EXPECT_EQ(Text("Food/Count/Text"), "0");
    EXPECT_EQ(TextAt(std::string(kDetail) + "/Level/Cur"), "2");
    EXPECT_EQ(panel.MaxNum(), 6);
}

TEST_F(MasteryTabTest, AWeaponAtItsCapShowsAFullBarAndSendsNothing) {
    GiveProp(0, kScroll, 3);
    GiveWeapon(0, kHuntingBow, 4002, 15, 40);
    Login({kHuntingBow});
    UI_WeaponClutivate_Mastery& panel = OpenMastery();
    EXPECT_EQ(panel.CanUpLv(), 0);
    EXPECT_FALSE(Shown(kNotMax));
    EXPECT_EQ(panel.Bar()->CurValue(), 40);
    EXPECT_EQ(panel.Bar()->MaxValue(), 40);
    panel.OnAddBtnClick();
    panel.OnOKBtnClick();
    EXPECT_TRUE(Sent<GameMsg_C2S_WeaponMastery>().empty());
}

TEST_F(MasteryTabTest, TheCountStaysWithinTheOwnedScrolls) {
    GiveProp(0, kScroll, 5);
    GiveWeapon(0, kLongbow, 4003);
    Login({kLongbow});
    UI_WeaponClutivate_Mastery& panel = OpenMastery();
    for (int i = 0; i < 7; ++i) panel.OnAddBtnClick();
    EXPECT_EQ(panel.CurTargetNum(), 5);
    panel.OnKeyBoardOk(6);
    EXPECT_EQ(panel.CurTargetNum(), 5) << "a typed count above the scrolls owned changes nothing";
    panel.OnKeyBoardOk(2);
    EXPECT_EQ(panel.CurTargetNum(), 2);
    for (int i = 0; i < 4; ++i) panel.OnDelBtnClick();
    EXPECT_EQ(panel.CurTargetNum(), 0);
}

TEST_F(MasteryTabTest, WhenTheChosenWeaponIsGoneNothingIsSelectedOrSent) {
    GiveProp(0, kScroll, 5);
    GiveWeapon(0, kLongbow, 4004);
    Login({kLongbow});
    UI_WeaponClutivate_Mastery& panel = OpenMastery();
    ASSERT_NE(panel.Selected(), nullptr);
    // Decomposed on another tab: the stack leaves the bag.
    SelectTab("Manual");
    Give(Common::ItemBagType::Item, Common::BagTabType::BAG_DEFAULT, 0, kLongbow, 0, 4004);
    SelectTab("Mastery");
    EXPECT_EQ(panel.Selected(), nullptr);
    EXPECT_FALSE(Shown("ui_weapon/Mastery/Left/List"));
    EXPECT_FALSE(Shown(kDetail));
    EXPECT_EQ(TextAt(std::string(kNotMax) + "/Food/Count/Text"), "0");
    panel.OnAddBtnClick();
    panel.OnOKBtnClick();
    EXPECT_TRUE(Sent<GameMsg_C2S_WeaponMastery>().empty());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
