// The awaken tab on the packed weapon window: which weapons it lists, the two forms, materials and skill of the
// one chosen, when OK asks the server, and what an accepted awakening leaves chosen.
#include "windows/character/weapon/awaken/ui_weapon_clutivate_awaken.h"

#include <gtest/gtest.h>

#include "windows/character/weapon/rising_star/weapon_panel_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::UI_WeaponClutivate_Awaken;

constexpr const char* kOk = "ui_weapon/Awaken/Right/Ok";
// The longbow awakens into 561 for five crystal shards, granting skill 1103; an awakened form awakens no
// further.

class AwakenTest : public WeaponPanelTest {
protected:
    // Throws if the tab has no part or one of another type. The function returns a reference, so a
    // fatal gtest assertion, which needs a void function, cannot be used here.
    UI_WeaponClutivate_Awaken& Panel(UIStructure::UI_WeaponClutivate_Wnd& wnd) {
        auto* panel = dynamic_cast<UI_WeaponClutivate_Awaken*>(wnd.PartOf(WeaponCultivateTap::Awaken));
        if (!panel) throw std::runtime_error("no awaken panel");
        return *panel;
    }
    // Returns 0 when nothing is chosen or the entry has no data, so the weapons in these tests use
    // uids from 1 up.
    std::int64_t SelectedUid(const UI_WeaponClutivate_Awaken& panel) {
        const auto* entry = panel.CurSelectItem();
        return entry && entry->Data() ? entry->Data()->UID() : 0;
    }
    // Collects the uids of the awaken requests recorded so far and does not clear them. A later
    // check that the count is still 1 therefore means nothing new was sent.
    std::vector<std::int64_t> SentUids() const {
        std::vector<std::int64_t> uids;
        for (const auto* m : Sent<WeaponMsg::GameMsg_C2S_WeaponAwaken>()) uids.push_back(m->m_nUID);
        return uids;
    }
    // Counts only entries whose object is on, so entries the list keeps but has switched off are
    // left out.
    std::size_t ListedEntries(const UI_WeaponClutivate_Awaken& panel) {
        std::size_t n = 0;
        for (const auto& item : panel.OpenList()->ListItems())
            if (item->GetGameObject().ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(AwakenTest, ListsTheWeaponsThatCanStillAwakenAndShowsBothFormsMaterialsAndSkillOfTheFirst) {
    // Of the three weapons owned, uid 2 has already awakened and uid 3 is the awakened form, which
    // leaves uid 1 to be chosen without a tap.
    Own({{kLongbow, 1, 2}, {kLongbow, 2, 1, {}, true}, {kAwakenedBow, 3}}, {{kCrystalShard, 3}});
    auto& wnd = Open(WeaponCultivateTap::Awaken);
    auto& panel = Panel(wnd);
    EXPECT_EQ(ListedEntries(panel), 1u) << "the awakened longbow and the awakened form stay out";
    EXPECT_TRUE(Shown("ui_weapon/Awaken/List"));
    EXPECT_TRUE(Shown("ui_weapon/Awaken/Right"));
    EXPECT_EQ(SelectedUid(panel), 1);
    EXPECT_EQ(panel.FightPowerTxt()->GetText(), std::to_string(WeaponCultivateLogic::GetWeaponFightPower(1)));
    EXPECT_EQ(panel.CurWeaponIcon()->CurItemInfo()->ItemId, kLongbow);
    EXPECT_EQ(panel.TgtWeaponIcon()->CurItemInfo()->ItemId, kAwakenedBow);
    EXPECT_EQ(panel.CurWeaponIcon()->ItemNum(), 0) << "the forms show no count";
    // The awakening takes one kind of material, so the first slot is on and the next is off.
    EXPECT_TRUE(panel.MatalList()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.MatalList()[1]->GetGameObject().ActiveSelf());
    // Only the owned count is coloured: red for 3 of the 5 needed, and green in the next test,
    // where 5 of 5 is enough.
    EXPECT_EQ(panel.MatalList()[0]->ItemNumTxt()->GetText(), "<color=#DB2828>3</color>/5");
    ASSERT_NE(panel.SkillIcon()->CurSkillInfo(), nullptr);
    EXPECT_EQ(panel.SkillIcon()->CurSkillInfo()->SkillId, 1103);
    EXPECT_FALSE(panel.SkillIcon()->Active()) << "the skill is not the weapon's before it awakens";
    EXPECT_EQ(wnd.ModelCtrl()->CurItem(), WeaponCultivateLogic::GetWeaponDataById(1));

    // Short of shards the button still takes the tap, and nothing is sent.
    EXPECT_FALSE(panel.CanAwaken());
    // The button stays enabled when materials are short, so what stops the request is the check
    // made on the tap.
    EXPECT_TRUE(panel.OkBtn()->IsInteractable());
    Tap(kOk);
    EXPECT_TRUE(SentUids().empty());
    CleanShot("weapon_awaken_short.png");
}

TEST_F(AwakenTest, AnAcceptedAwakeningDropsTheChoiceAndTheNextResetListsNothingToSend) {
    // Exactly the five shards needed, which checks that an equal count is enough.
    Own({{kLongbow, 1, 2}}, {{kCrystalShard, 5}});
    auto& wnd = Open(WeaponCultivateTap::Awaken);
    auto& panel = Panel(wnd);
    EXPECT_TRUE(panel.CanAwaken());
    EXPECT_EQ(panel.MatalList()[0]->ItemNumTxt()->GetText(), "<color=#79FF5F>5</color>/5");
    CleanShot("weapon_awaken.png");
    Tap(kOk);
    EXPECT_EQ(SentUids(), std::vector<std::int64_t>{1});

    // This reply carries an error code and no uid, and the choice must survive it so the player
    // can try again.
    WeaponMsg::GameMsg_S2C_WeaponAwaken_Res refused;
    refused.m_nErrorCode = 2003;
    Network::NetMsgMap::DispatchNetMsg(refused);
    EXPECT_EQ(SelectedUid(panel), 1) << "a refusal changes nothing";

    // The error code is left at its default, which counts as acceptance.
    WeaponMsg::GameMsg_S2C_WeaponAwaken_Res done;
    done.m_nUID = 1;
    Network::NetMsgMap::DispatchNetMsg(done);
    EXPECT_EQ(panel.CurSelectItem(), nullptr);
    EXPECT_TRUE(Shown("ui_weapon/Awaken/Right")) << "what was shown stays until the next choice";
    // The choice is gone, but the preview model stays like the right side; both are cleared only
    // when the tab is opened again.
    EXPECT_EQ(wnd.ModelCtrl()->CurItem(), WeaponCultivateLogic::GetWeaponDataById(1));
    Tap(kOk);
    EXPECT_EQ(SentUids().size(), 1u) << "a second tap sends nothing";

    // The awakened weapon was the last: the tab comes back empty, with nothing chosen to send.
    SelectTab(wnd, WeaponCultivateTap::Compound);
    // The list is empty now because the accepted reply also marked the owned weapon as awakened,
    // so it no longer qualifies.
    SelectTab(wnd, WeaponCultivateTap::Awaken);
    EXPECT_FALSE(Shown("ui_weapon/Awaken/List"));
    EXPECT_FALSE(Shown("ui_weapon/Awaken/Right"));
    EXPECT_EQ(ListedEntries(panel), 0u);
    EXPECT_EQ(panel.CurSelectItem(), nullptr);
    EXPECT_EQ(wnd.ModelCtrl()->CurItem(), nullptr) << "the preview is empty";
    // The right side holding the button is hidden, so the handler is called directly to show that
    // it copes with no choice.
    panel.OnOkBtnClick();
    EXPECT_EQ(SentUids().size(), 1u);
    CleanShot("weapon_awaken_none.png");
}

TEST_F(AwakenTest, AReplyForAnotherTabOrAHideLeavesNothingChosen) {
    Own({{kLongbow, 1}}, {{kCrystalShard, 5}});
    auto& wnd = Open(WeaponCultivateTap::Awaken);
    auto& panel = Panel(wnd);
    // The window stays open on another tab, so the awaken panel keeps its choice but is no longer
    // the one shown when the reply comes.
    SelectTab(wnd, WeaponCultivateTap::Decompose);
    WeaponMsg::GameMsg_S2C_WeaponAwaken_Res done;
    done.m_nUID = 1;
    Network::NetMsgMap::DispatchNetMsg(done);
    EXPECT_EQ(SelectedUid(panel), 1) << "the awaken tab is not on screen";

    // Closing hides the window without destroying the panel, so the reference is still good for
    // the checks below. The hide must clear the choice, list, materials and skill icon, and
    // CanAwaken has to answer false with nothing chosen.
    Close();
    EXPECT_EQ(panel.CurSelectItem(), nullptr);
    EXPECT_FALSE(panel.CanAwaken());
    EXPECT_EQ(ListedEntries(panel), 0u);
    EXPECT_FALSE(panel.MatalList()[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.SkillIcon()->IconSprite(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
