// The rising-star tab on the packed weapon window: what the costs allow, the advert's hour-long wait (kept per
// role, running on while other tabs are up, surviving the window), the top star, weapons whose star table lacks
// rows, a chosen weapon that goes away, and the weapon a rise prompt asks for.
#include "windows/character/weapon/rising_star/ui_weapon_clutivate_risingstar.h"

#include <gtest/gtest.h>

#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "windows/character/weapon/rising_star/weapon_upgrade_fixture.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::Tests::WeaponUpgrade {
namespace {

using Sdk::DesktopAdAdapter;
using UIStructure::UI_WeaponClutivate_RisingStar;

constexpr const char* kInfo = "ui_weapon/RisingStar/Info";
const std::string kRise = std::string(kInfo) + "/Rise";
const std::string kAdvRise = std::string(kInfo) + "/AdvRise";
const std::string kTimer = kAdvRise + "/Timer";
const std::string kAdReady = kAdvRise + "/Ready";
const std::string kNext = std::string(kInfo) + "/Table/Next";

class RisingStarPanelTest : public WeaponUpgradePanelTest {
protected:
    UI_WeaponClutivate_RisingStar& Panel(UIStructure::UI_WeaponClutivate_Wnd& wnd) {
        auto* panel = dynamic_cast<UI_WeaponClutivate_RisingStar*>(wnd.PartOf(WeaponCultivateTap::RisingStar));
        if (!panel) throw std::runtime_error("no rising-star panel");
        return *panel;
    }
    std::vector<const WeaponMsg::GameMsg_C2S_WeaponRisingStar*> Rises() const {
        return Sent<WeaponMsg::GameMsg_C2S_WeaponRisingStar>();
    }
    /// The server's answer to a rise: the record's new level, then the window's refresh.
    void Risen(std::int64_t uid, std::int32_t level) {
        WeaponMsg::GameMsg_S2C_WeaponRisingStar_Res res;
        res.m_nUID = uid;
        res.m_nRisingStarLv = level;
        Network::NetMsgMap::DispatchNetMsg(res);
        Frames(2);
    }
    /// The list entry that is on.
    std::int64_t ChosenUid(UI_WeaponClutivate_RisingStar& panel) {
        return panel.CurSelectItem() && panel.CurSelectItem()->IsOn() ? panel.CurSelectItem()->UID() : 0;
    }
};

TEST_F(RisingStarPanelTest, OwnedPowerAgainstTheNeedColoursTheCountAndGatesTheRise) {
    // A new Hunting Bow needs 5 power and 1 fragment for its first star.
    const struct {
        std::uint16_t power;
        const char* count;
        bool canRise;
    } cases[] = {{3, "<color=#ba61ff>3</color>/5", false},
                 {5, "<color=#1da737>5</color>/5", true},
                 {9, "<color=#1da737>9</color>/5", true}};
    for (const auto& c : cases) {
        Own({{.itemId = kHuntingBow, .uid = 41}}, {{kStarPower, c.power}, {FragmentOf(kHuntingBow), 1}});
        auto& wnd = Open(WeaponCultivateTap::RisingStar);
        EXPECT_EQ(TextAt(std::string(kInfo) + "/PowerCost/Count"), c.count) << c.power;
        EXPECT_EQ(TextAt(std::string(kInfo) + "/MatCost/Count"), "<color=#1da737>1</color>/1");
        EXPECT_EQ(TextAt(std::string(kInfo) + "/Chance"), "本次成功率:   85%");
        EXPECT_EQ(Panel(wnd).CanRisingStar(), c.canRise);
        EXPECT_EQ(Pressable(kRise), c.canRise) << c.power;
        EXPECT_EQ(Pressable(kAdvRise), c.canRise) << "no advert was used, so it follows the costs";
        m_sent.clear();
        Tap(kRise);
        ASSERT_EQ(Rises().size(), c.canRise ? 1u : 0u) << c.power;
        if (c.canRise) {
            EXPECT_EQ(Rises()[0]->m_nUID, 41);
            EXPECT_FALSE(Rises()[0]->m_IsAdv);
        }
        Close();
    }
}

TEST_F(RisingStarPanelTest, AnAdvertRiseStartsAnHourWaitThatRunsOnBehindOtherTabsAndOutlivesTheWindow) {
    Own({{.itemId = kHuntingBow, .uid = 41}}, {{kStarPower, 5}, {FragmentOf(kHuntingBow), 1}});
    auto& wnd = Open(WeaponCultivateTap::RisingStar);
    // No advert has been used on this device: it is ready at once.
    EXPECT_TRUE(Shown(kAdReady));
    EXPECT_FALSE(Shown(kTimer));

    m_ads->SetOutcome(DesktopAdAdapter::Outcome::Skip);
    Tap(kAdvRise);
    Frames(3);
    EXPECT_TRUE(Rises().empty()) << "a skipped advert grants nothing";

    m_ads->SetOutcome(DesktopAdAdapter::Outcome::Finish);
    Tap(kAdvRise);
    Frames(3);
    ASSERT_EQ(Rises().size(), 1u);
    EXPECT_TRUE(Rises()[0]->m_IsAdv);
    const std::string key = "ad_risingstar" + std::to_string(kRole);
    const std::string used = Engine::Preferences::Main().GetString(key);
    EXPECT_EQ(used, std::to_string(Panel(wnd).AdCdTime()));
    EXPECT_NEAR(static_cast<double>(std::stoll(used)), Logic::Timer::TimeLogic::ServerTimeSecond(), 2.0);

    // 125.7 s later: 3474 whole seconds are left.
    for (int i = 0; i < 10000 && 3600 - Panel(wnd).AdCdTick() < 125.7f - 0.01f; ++i) Frames();
    EXPECT_EQ(TextAt(kTimer), "57:54后可用");
    EXPECT_FALSE(Pressable(kAdvRise));
    EXPECT_FALSE(Shown(kAdReady));
    EXPECT_TRUE(Pressable(kRise)) << "the plain rise does not wait";

    // Ten minutes on another tab count too.
    SelectTab(wnd, WeaponCultivateTap::Reform);
    ServerClockAhead(600);
    SelectTab(wnd, WeaponCultivateTap::RisingStar);
    // The device's own clock has moved on a little meanwhile.
    EXPECT_LE(Panel(wnd).AdCdTick(), 3000);
    EXPECT_GT(Panel(wnd).AdCdTick(), 2950);
    EXPECT_EQ(TextAt(kTimer).substr(0, 3), "49:");

    // The wait is the role's: a new showing, as after a restart, reads it back.
    Close();
    Engine::Preferences::Main().Reload();
    Open(WeaponCultivateTap::RisingStar);
    EXPECT_TRUE(Shown(kTimer));
    EXPECT_FALSE(Pressable(kAdvRise));

    // An hour after the advert it is ready again.
    ServerClockAhead(3000);
    Frames(2);
    SelectTab(wnd, WeaponCultivateTap::Reform);
    SelectTab(wnd, WeaponCultivateTap::RisingStar);
    EXPECT_TRUE(Pressable(kAdvRise));
    EXPECT_TRUE(Shown(kAdReady));
}

TEST_F(RisingStarPanelTest, EachStarLevelShowsItsBonusesWhatTheNextBringsAndTheTopHidesTheNextPart) {
    const auto tip = [](const char* key) { return Data::Tips::SystemTips::GetTipsContent(key); };
    const struct {
        std::int32_t stars;
        bool hasNext;
        std::string extra;
        const char* curPower;
        const char* nextPower;
    } cases[] = {{0, true, tip("UI_WeaponRisingStar_Extra1"), "+0", "+2"},
                 {1, true, "", "+2", "+4"},
                 {3, true, tip("UI_WeaponRisingStar_Extra4"), "+6", "+8"},
                 {5, false, "", "+10", nullptr}};
    for (const auto& c : cases) {
        Own({{.itemId = kHuntingBow, .uid = 41, .stars = c.stars}}, {{kStarPower, 99}, {FragmentOf(kHuntingBow), 9}});
        auto& wnd = Open(WeaponCultivateTap::RisingStar);
        auto& panel = Panel(wnd);
        EXPECT_EQ(TextAt(std::string(kInfo) + "/Table/Power/Cur"), c.curPower) << c.stars;
        EXPECT_EQ(At(std::string(kInfo) + "/Table/CurStars")
                      .GetComponent<UIStructure::UI_WeaponClutivate_Star>()
                      ->ShownStars(),
                  std::max(c.stars, 1))
            << "an empty first star stands for none";
        EXPECT_EQ(Shown(kNext), c.hasNext) << c.stars;
        EXPECT_EQ(Shown(std::string(kInfo) + "/Chance"), c.hasNext);
        EXPECT_EQ(Shown(std::string(kInfo) + "/PowerCost"), c.hasNext);
        EXPECT_EQ(Shown(std::string(kInfo) + "/MatCost"), c.hasNext);
        EXPECT_EQ(panel.CanRisingStar(), c.hasNext);
        EXPECT_EQ(Pressable(kRise), c.hasNext);
        EXPECT_EQ(Pressable(kAdvRise), c.hasNext);
        if (c.hasNext) {
            EXPECT_EQ(TextAt(kNext + "/Power"), c.nextPower) << c.stars;
            EXPECT_EQ(TextAt(kNext + "/Extra"), c.extra) << c.stars;
        }
        Close();
    }
}

TEST_F(RisingStarPanelTest, AWeaponWhoseStarTableLacksTheRowsCannotRiseEvenAfterOneThatCould) {
    // The Longbow's table loses its third level: at two stars the next level has no costs to check. The Scout
    // Rifle's table is gone altogether.
    nlohmann::json weapons = ContentTable("weapon.json");
    auto& rows = weapons["risingStar"];
    for (auto it = rows.begin(); it != rows.end();) {
        if ((*it)["RisingStarId"] == kScoutRifle) {
            it = rows.erase(it);
            continue;
        }
        if ((*it)["RisingStarId"] == kLongbow) {
            auto& levels = (*it)["Levels"];
            levels.erase(levels.begin() + 2);
        }
        ++it;
    }
    // Rows already loaded would win over the new ones.
    Data::StaticData::WeaponDataMgr().Destroy();
    LoadTable("weapon", weapons, Data::StaticData::WeaponDataMgr());
    Own({{.itemId = kLongbow, .uid = 42, .stars = 2},
         {.itemId = kScoutRifle, .uid = 43},
         {.itemId = kHuntingBow, .uid = 41}},
        {{kStarPower, 99}, {FragmentOf(kLongbow), 9}, {FragmentOf(kScoutRifle), 9}, {FragmentOf(kHuntingBow), 9}});
    auto& wnd = Open(WeaponCultivateTap::RisingStar, std::int64_t{41});
    auto& panel = Panel(wnd);
    ASSERT_EQ(ChosenUid(panel), 41);
    ASSERT_TRUE(panel.CanRisingStar());
    for (const std::int64_t uid : {42, 43}) {
        panel.SetSelect(uid);
        SelectTab(wnd, WeaponCultivateTap::Reform);
        SelectTab(wnd, WeaponCultivateTap::RisingStar);
        ASSERT_EQ(ChosenUid(panel), uid);
        EXPECT_FALSE(panel.CanRisingStar()) << uid;
        EXPECT_FALSE(Pressable(kRise)) << uid;
        EXPECT_FALSE(Pressable(kAdvRise)) << uid;
        m_sent.clear();
        panel.OnOkBtnClick();
        EXPECT_TRUE(Rises().empty()) << uid;
    }
}

TEST_F(RisingStarPanelTest, AChosenWeaponThatIsGoneLeavesNothingChosenAndNothingIsSent) {
    const Weapon bow{.itemId = kHuntingBow, .uid = 41}, longbow{.itemId = kLongbow, .uid = 42};
    Own({bow, longbow}, {{kStarPower, 99}, {FragmentOf(kHuntingBow), 9}, {FragmentOf(kLongbow), 9}});
    auto& wnd = Open(WeaponCultivateTap::RisingStar, std::int64_t{41});
    auto& panel = Panel(wnd);
    ASSERT_EQ(ChosenUid(panel), 41);

    // Decomposed on its own tab; the list is now the Longbow alone, in the entry the bow had.
    Lose(bow, 0);
    SelectTab(wnd, WeaponCultivateTap::Reform);
    SelectTab(wnd, WeaponCultivateTap::RisingStar);
    EXPECT_EQ(panel.CurSelectItem(), nullptr);
    EXPECT_EQ(panel.SelectItemId(), 0);
    EXPECT_FALSE(Shown(kInfo));
    EXPECT_FALSE(panel.CanRisingStar());
    m_ads->SetOutcome(DesktopAdAdapter::Outcome::Finish);
    panel.OnOkBtnClick();
    panel.OnAdvOkBtnClick();
    Frames(3);
    EXPECT_TRUE(Rises().empty());

    // Choosing again works as ever.
    Tap(*panel.OpenList()->ListItems().front());
    EXPECT_EQ(ChosenUid(panel), 42);
    EXPECT_TRUE(Shown(kInfo));
}

TEST_F(RisingStarPanelTest, ARisePromptsWeaponIsChosenAndStaysChosenWhenTheRiseReordersTheList) {
    // Best first: the Longbow leads, the Hunting Bow comes second until its stars pass the Scout Rifle's.
    Own({{.itemId = kLongbow, .uid = 42},
         {.itemId = kScoutRifle, .uid = 43, .stars = 1},
         {.itemId = kHuntingBow, .uid = 41}},
        {{kStarPower, 99}, {FragmentOf(kHuntingBow), 9}});
    auto& wnd = Open(WeaponCultivateTap::RisingStar, std::int64_t{41});
    auto& panel = Panel(wnd);
    ASSERT_EQ(ChosenUid(panel), 41);
    EXPECT_EQ(panel.OpenList()->ListItems().front()->UID(), 42) << "not the first entry";
    Tap(kRise);
    ASSERT_EQ(Rises().size(), 1u);
    EXPECT_EQ(Rises()[0]->m_nUID, 41);

    Risen(41, 2);
    EXPECT_EQ(ChosenUid(panel), 41);
    EXPECT_EQ(panel.CurSelectItem()->Star()->StarNum(), 2);
    EXPECT_EQ(TextAt(std::string(kInfo) + "/Table/Power/Cur"), "+4");
}

TEST_F(RisingStarPanelTest, PicturesAtThreeScreenShapes) {
    AtThreeSizes([this](const std::string& size) {
        Own({{.itemId = kLongbow, .uid = 42, .stars = 2},
             {.itemId = kHuntingBow, .uid = 41, .stars = 1},
             {.itemId = kScoutRifle, .uid = 43}},
            {{kStarPower, 12}, {FragmentOf(kLongbow), 4}});
        Open(WeaponCultivateTap::RisingStar);
        Seconds(1);
        CleanShot("weapon_risingstar_" + size + ".png");
        // Enough power for the next star: the advert rise is offered, then waits its hour.
        SetProp(0, kStarPower, 20);
        Panel(*Wnd<UIStructure::UI_WeaponClutivate_Wnd>(UIStructure::UIFlag::ui_weapon)).RefreshSelect();
        m_ads->SetOutcome(DesktopAdAdapter::Outcome::Finish);
        Tap(kAdvRise);
        Seconds(1);
        CleanShot("weapon_risingstar_advert_" + size + ".png");
        Close();
        Own({}, {});
        Open(WeaponCultivateTap::RisingStar);
        CleanShot("weapon_risingstar_empty_" + size + ".png");
    });
}

}  // namespace
}  // namespace Korvane::Qev::Tests::WeaponUpgrade
