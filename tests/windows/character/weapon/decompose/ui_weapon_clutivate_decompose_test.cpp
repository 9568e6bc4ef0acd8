// The decompose tab on the packed weapon window: what a weapon gives back, the request OK sends, paging by
// swipes, and what is left to send once the page has turned or the last weapon is gone.
#include "windows/character/weapon/decompose/ui_weapon_clutivate_decompose.h"

#include <gtest/gtest.h>

#include "windows/character/weapon/decompose/swiped_grid_fixture.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"

namespace Korvane::Qev::Tests::WeaponUpgrade {
namespace {

using UIStructure::UI_WeaponClutivate_Decompose;

// Swipes start at the centre of this viewport, so the finger lands on the grid whatever cell is
// there.
constexpr const char* kGrid = "ui_weapon/Decompose/Grid/Viewport";
constexpr const char* kOk = "ui_weapon/Decompose/Returns/Ok";
// The hunting bow's recipe asks for 2 manual pages and 3 iron ingots.
constexpr std::int32_t kIronSword = 571;  // no rising-star table: never a cultivated weapon

// Joins the bag, the panel and the recorded requests by weapon uid, so a test can tell which of
// several identical bows is chosen and which one was sent.
class DecomposeTest : public SwipedGridTest {
protected:
    // Throws because a gtest ASSERT can't be used in a function that returns a value; the
    // exception fails the test instead of letting it go on with a null panel.
    UI_WeaponClutivate_Decompose& Panel(UIStructure::UI_WeaponClutivate_Wnd& wnd) {
        auto* panel = dynamic_cast<UI_WeaponClutivate_Decompose*>(wnd.PartOf(WeaponCultivateTap::Decompose));
        if (!panel) throw std::runtime_error("no decompose panel");
        return *panel;
    }
    /// n hunting bows, uid 1 to n.
    void OwnBows(int n) {
        // Uids start at 1, which leaves 0 free to mean that nothing is chosen in SelectedUid.
        std::vector<Weapon> bows;
        for (int i = 1; i <= n; ++i) bows.push_back({kHuntingBow, i});
        Own(bows, {});
    }
    // Gives 0 both when no cell is chosen and when the chosen cell has no weapon.
    std::int64_t SelectedUid(const UI_WeaponClutivate_Decompose& panel) {
        const auto* cell = panel.CurItem();
        return cell && cell->Data() ? cell->Data()->UID() : 0;
    }
    // Collects the uids of every decompose request still in the record, in sending order. Unless a
    // test clears m_sent, an unchanged list after another tap on OK proves that the tap sent
    // nothing.
    std::vector<std::int64_t> SentUids() const {
        std::vector<std::int64_t> uids;
        for (const auto* m : Sent<WeaponMsg::GameMsg_C2S_WeaponDecompose>()) uids.push_back(m->m_nUID);
        return uids;
    }
};

TEST(DecomposeReturns, SixTenthsOfEachMaterialRoundedDown) {
    // Needs of 5 and 10 give exactly 3 and 6, where a product that came out slightly low would be
    // cut to 2 or 5. A need of 1 gives 0.6 and so returns nothing.
    const struct { std::int32_t need, back; } cases[] = {{5, 3}, {1, 0}, {2, 1}, {3, 1}, {10, 6}, {0, 0}};
    for (const auto& [need, back] : cases) EXPECT_EQ(UI_WeaponClutivate_Decompose::ReturnCountOf(need), back) << need;
}

TEST_F(DecomposeTest, TheFirstWeaponIsChosenWithItsReturnsAndOkSendsItWithoutAsking) {
    Own({{kHuntingBow, 7}, {kIronSword, 8}}, {});
    auto& wnd = Open(WeaponCultivateTap::Decompose);
    auto& panel = Panel(wnd);
    ASSERT_TRUE(panel.CurDatas());
    // The bag has two stacks, but the sword must not count towards the list or its pages.
    EXPECT_EQ(panel.CurDatas()->size(), 1u) << "only cultivated weapons are listed";
    EXPECT_EQ(panel.MaxPage(), 1);
    EXPECT_EQ(SelectedUid(panel), 7);
    ASSERT_EQ(panel.ShownReturns(), 2);
    EXPECT_EQ(panel.GetList()[0]->CurItemInfo()->ItemId, 208);
    EXPECT_EQ(panel.GetList()[0]->ItemNum(), 1);  // 2 x 0.6
    EXPECT_EQ(panel.GetList()[1]->ItemNum(), 1);  // 3 x 0.6
    EXPECT_EQ(wnd.ModelCtrl()->CurModel(), nullptr) << "the tab shows no weapon model";

    Tap(kOk);
    EXPECT_EQ(SentUids(), std::vector<std::int64_t>{7});
    CleanShot("weapon_decompose_one.png");
}

// Checks both sides of the page limit. With nine cells a page, 9 weapons make one page and 10 make
// two; dividing by nine and adding one would wrongly give two for nine.
TEST_F(DecomposeTest, NineWeaponsFillOnePageAndTenTurnToASecondByASwipe) {
    OwnBows(9);
    auto& wnd = Open(WeaponCultivateTap::Decompose);
    EXPECT_EQ(Panel(wnd).MaxPage(), 1) << "a full page adds no empty one";
    Close();

    OwnBows(10);
    Open(WeaponCultivateTap::Decompose);
    // The window reference from the first opening is used again, so this relies on the window
    // object outliving Close.
    auto& panel = Panel(wnd);
    EXPECT_EQ(panel.MaxPage(), 2);
    Swipe(kGrid, -200);
    EXPECT_EQ(panel.CurPage(), 1) << "no page before the first";
    Swipe(kGrid, 200);
    EXPECT_EQ(panel.CurPage(), 2);
    EXPECT_FALSE(panel.PageChanging()) << "the turn ends when the list comes to rest";
    // Ten weapons less the nine on page 1 leave one, so cell 0 is filled and cell 1 is off.
    EXPECT_TRUE(panel.ItemList()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.ItemList()[1]->GetGameObject().ActiveSelf()) << "page 2 holds the tenth weapon only";
    Swipe(kGrid, 200);
    EXPECT_EQ(panel.CurPage(), 2) << "no page after the last";
}

TEST_F(DecomposeTest, OffItsPageTheChosenWeaponIsNotChosenAndOkSendsNothing) {
    OwnBows(10);
    auto& wnd = Open(WeaponCultivateTap::Decompose);
    auto& panel = Panel(wnd);
    Tap(*panel.ItemList()[2]);
    const std::int64_t chosen = SelectedUid(panel);
    ASSERT_NE(chosen, 0);
    // The choice is kept as an index. The steps below show that it survives a page turn, while
    // CurItem answers only on the page where the weapon was chosen.
    EXPECT_EQ(panel.CurSelectItemIdx(), 2);

    Swipe(kGrid, 200);
    ASSERT_EQ(panel.CurPage(), 2);
    EXPECT_EQ(panel.CurItem(), nullptr) << "cell 2 is empty or another weapon now";
    EXPECT_EQ(panel.ShownReturns(), 0);
    for (const auto& cell : panel.ItemList()) EXPECT_FALSE(cell->IsOn());
    Tap(kOk);
    // An empty record here also makes the final check strict: the single uid found there can only
    // come from the second tap on OK.
    EXPECT_TRUE(SentUids().empty());

    Swipe(kGrid, -200);
    EXPECT_EQ(SelectedUid(panel), chosen) << "back on its page the weapon is chosen again";
    EXPECT_EQ(panel.ShownReturns(), 2);
    EXPECT_FALSE(Shown("UICamera/TipsCanvas/ItemToolTips/Panel"))
        << "a cell hidden while pressed fires no long press when it is back";
    Tap(kOk);
    EXPECT_EQ(SentUids(), std::vector<std::int64_t>{chosen});
}

TEST_F(DecomposeTest, ADragThatTurnsNoPageKeepsTheTappedWeaponMarkedAndChosen) {
    OwnBows(10);
    auto& panel = Panel(Open(WeaponCultivateTap::Decompose));
    Tap(*panel.ItemList()[2]);
    const std::int64_t chosen = SelectedUid(panel);
    ASSERT_TRUE(panel.ItemList()[2]->IsOn());

    // The stroke covers 40 units in 40 frames, one a frame, against 50 a frame for a swipe of 200
    // in four. It moves the list without being fast enough to turn the page.
    SlowDrag(kGrid, 40);
    ASSERT_EQ(panel.CurPage(), 1);
    EXPECT_EQ(SelectedUid(panel), chosen);
    for (std::size_t k = 0; k < panel.ItemList().size(); ++k)
        EXPECT_EQ(panel.ItemList()[k]->IsOn(), k == 2) << "the weapon OK breaks down is the one marked, cell " << k;
    Tap(kOk);
    EXPECT_EQ(SentUids(), std::vector<std::int64_t>{chosen});
}

// Takes two bows through a refusal, a success and the success that empties the list. The bag is
// not changed by the test, so the replies alone have to bring the list up to date.
TEST_F(DecomposeTest, AnAcceptedDecompositionStartsAgainAndTheLastOneLeavesNothingToSend) {
    OwnBows(2);
    auto& wnd = Open(WeaponCultivateTap::Decompose);
    auto& panel = Panel(wnd);
    Tap(*panel.ItemList()[1]);
    const std::int64_t second = SelectedUid(panel);
    Tap(kOk);

    WeaponMsg::GameMsg_S2C_WeaponDecompose_Res refused;
    // With an error code set, the panel must keep both its list and its selection.
    refused.m_nErrorCode = 2003;
    Network::NetMsgMap::DispatchNetMsg(refused);
    EXPECT_EQ(SelectedUid(panel), second) << "a refusal changes nothing";

    WeaponMsg::GameMsg_S2C_WeaponDecompose_Res done;
    done.m_nUID = second;
    Network::NetMsgMap::DispatchNetMsg(done);
    ASSERT_TRUE(panel.CurDatas());
    EXPECT_EQ(panel.CurDatas()->size(), 1u);
    // The index was 1 and the list now has one entry, so keeping the old index would point past
    // its end.
    EXPECT_EQ(panel.CurSelectItemIdx(), 0);
    const std::int64_t last = SelectedUid(panel);
    EXPECT_NE(last, second);

    done.m_nUID = last;
    Network::NetMsgMap::DispatchNetMsg(done);
    // With no weapon left CurDatas itself tests false, so code that reads the list must check it
    // before asking for a size.
    EXPECT_FALSE(panel.CurDatas());
    EXPECT_EQ(panel.CurItem(), nullptr);
    EXPECT_EQ(panel.ShownReturns(), 0);
    for (const auto& cell : panel.ItemList()) EXPECT_FALSE(cell->GetGameObject().ActiveSelf());
    // The first tap on OK left a request in the record. Clearing it lets the check below cover
    // requests of every type, not just decompositions.
    m_sent.clear();
    Tap(kOk);
    EXPECT_TRUE(m_sent.empty()) << "nothing is left to break down";
}

// Covers the gap between the loss of the stack and the reply. In that gap the chosen weapon no
// longer exists, and the selection must not slide to the other bow, which a second tap on OK would
// then break down.
TEST_F(DecomposeTest, AWeaponThatLeftTheBagBeforeTheReplyIsNeitherSentAgainNorShown) {
    OwnBows(2);
    auto& wnd = Open(WeaponCultivateTap::Decompose);
    auto& panel = Panel(wnd);
    ASSERT_EQ(SelectedUid(panel), 1);
    Tap(kOk);
    ASSERT_EQ(SentUids(), std::vector<std::int64_t>{1});

    // The server takes the stack first; its reply follows in a later frame.
    Lose({kHuntingBow, 1}, 0);
    Frames(2);
    Tap(kOk);
    EXPECT_EQ(SentUids(), std::vector<std::int64_t>{1}) << "the weapon is gone: nothing to break down twice";
    // A drag that turns no page redraws the grid from what the logic still holds.
    SlowDrag(kGrid, 40);
    std::vector<std::int64_t> shown;
    // Counts only cells that are active and hold a weapon, because unused cells stay in the list
    // switched off.
    for (const auto& cell : panel.ItemList())
        if (cell->GetGameObject().ActiveSelf() && cell->Data()) shown.push_back(cell->Data()->UID());
    EXPECT_EQ(shown, std::vector<std::int64_t>{2});
    EXPECT_EQ(panel.ShownReturns(), 0) << "no returns for a weapon that is gone";

    WeaponMsg::GameMsg_S2C_WeaponDecompose_Res done;
    done.m_nUID = 1;
    Network::NetMsgMap::DispatchNetMsg(done);
    // Only the reply moves the choice on to the remaining bow and brings its two returns back.
    EXPECT_EQ(SelectedUid(panel), 2);
    EXPECT_EQ(panel.ShownReturns(), 2);
}

TEST_F(DecomposeTest, WithoutWeaponsTheGridIsEmptyAndHidingDropsEverything) {
    Own({}, {});
    auto& wnd = Open(WeaponCultivateTap::Decompose);
    auto& panel = Panel(wnd);
    EXPECT_EQ(panel.CurItem(), nullptr);
    Tap(kOk);
    EXPECT_TRUE(m_sent.empty());
    CleanShot("weapon_decompose_empty.png");

    // The bag is filled while the tab is already open, so the tab has to be left and chosen again
    // before the new bows are read.
    OwnBows(3);
    SelectTab(wnd, WeaponCultivateTap::Compound);
    SelectTab(wnd, WeaponCultivateTap::Decompose);
    EXPECT_EQ(SelectedUid(panel) != 0, true) << "each selection of the tab reads the weapons afresh";
    Close();
    EXPECT_FALSE(panel.CurDatas());
    EXPECT_EQ(panel.MaxPage(), 0);
    // Pages count from 1 while the tab is open; 0 means that no list is loaded.
    EXPECT_EQ(panel.CurPage(), 0);
    EXPECT_EQ(panel.CurItem(), nullptr);
    EXPECT_EQ(panel.ShownReturns(), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests::WeaponUpgrade
