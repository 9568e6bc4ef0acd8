// The reform tab on the packed weapon window: which slots a weapon's stars open and what opening costs, the
// materials of a weapon's quality and the advert that stands in for them, a roll shown beside its slots until it
// is kept, and a list that has lost its weapons.
#include "windows/character/weapon/reform/ui_weapon_clutivate_reform.h"

#include <gtest/gtest.h>

#include "core/common/game_value.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/weapon/rising_star/weapon_upgrade_fixture.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::Tests::WeaponUpgrade {
namespace {

using Common::PlayerAttribute;
using Sdk::DesktopAdAdapter;
using UIStructure::UI_WeaponClutivate_Reform;

// A plain C string, so it has to be wrapped in std::string before anything can be joined to it
// with +. The paths below are built from one another while the program starts, from top to bottom,
// so kTarget must stay above kReform and kAdvReform.
constexpr const char* kInfo = "ui_weapon/Reform/Info";
const std::string kTarget = std::string(kInfo) + "/Target";
const std::string kReform = kTarget + "/Reform";
const std::string kAdvReform = kTarget + "/AdvReform";
// The cost pop-up hangs under the UI camera and not under ui_weapon, which is why its path does
// not start from kInfo.
const std::string kCostOk = "UICamera/TipsCanvas/UseItemTips/Panel/Ok";

// Slot(1, "Open/Attr") gives ui_weapon/Reform/Info/Slot1/Open/Attr. Without a part it gives the
// row itself, with no trailing slash.
std::string Slot(int n, const std::string& part = {}) {
    return std::string(kInfo) + "/Slot" + std::to_string(n) + (part.empty() ? "" : "/" + part);
}
std::string Tip(const std::string& key) { return Data::Tips::SystemTips::GetTipsContent(key); }

// With the slot number alone this is a slot that is open but has no attribute yet: level 0, value
// 0 and the zero attribute type. The lock flag is left out and so stays off; a locked slot has to
// be written out by hand, as the longbows below do.
WeaponMsg::WeaponReformMsgInfo OpenSlot(std::uint8_t slot, PlayerAttribute attr = {}, std::int32_t value = 0,
                                        std::uint8_t level = 0) {
    // Designated initialisers must follow the order in which the struct declares its fields, so
    // the level comes before the value here although the parameters take them the other way round.
    return {.m_nSlotId = slot, .m_nAttrLv = level, .m_AttrVal = value, .m_AttrType = attr};
}

class ReformPanelTest : public WeaponUpgradePanelTest {
protected:
    // Throws instead of using an ASSERT, because a gtest ASSERT can only stand in a function that
    // returns void. The exception still fails the running test, and callers get a reference they
    // need not check.
    UI_WeaponClutivate_Reform& Panel(UIStructure::UI_WeaponClutivate_Wnd& wnd) {
        auto* panel = dynamic_cast<UI_WeaponClutivate_Reform*>(wnd.PartOf(WeaponCultivateTap::Reform));
        if (!panel) throw std::runtime_error("no reform panel");
        return *panel;
    }
    // Plays the server's part: the message goes straight to the registered handlers, then two
    // frames run before the caller reads the screen.
    template <class M>
    void Answer(M msg) {
        Network::NetMsgMap::DispatchNetMsg(msg);
        Frames(2);
    }
    // A pop-up that has no instance yet counts as not shown, so this can be asked before the first
    // one has come up.
    static bool CostShown() {
        auto* popup = UIStructure::UseItemTipsMgr::Instance();
        return popup && popup->GetGameObject().ActiveInHierarchy();
    }
    // Null means either that the image object is inactive or that it has no sprite. Where the
    // difference matters, check the object with Shown as well.
    const Engine::Sprite* Picture(const std::string& path) {
        return At(path).ActiveInHierarchy() ? At(path).GetComponent<Engine::Image>()->GetSprite() : nullptr;
    }
};

TEST_F(ReformPanelTest, StarsDecideWhichSlotsOpenAndAnOpeningIsPaidOnlyWhenTheCostIsOwned) {
    // Slot 1 opens above one star, slot 2 above two; a Hunting Bow (quality 2) pays one shard for slot 1.
    const struct {
        std::int32_t stars;
        bool reformable, slot1Openable, slot2Openable;
    } cases[] = {{1, false, false, false}, {2, true, true, false}, {3, true, true, true}};
    // Each star count gets a window of its own: the weapon is set before Open and the window is
    // closed at the end of the pass, so nothing drawn for one count carries into the next.
    for (const auto& c : cases) {
        Own({{.itemId = kHuntingBow, .uid = 41, .stars = c.stars}}, {});
        Open(WeaponCultivateTap::Reform);
        EXPECT_EQ(Shown(std::string(kInfo) + "/Default"), !c.reformable) << c.stars;
        EXPECT_EQ(Shown(kTarget), c.reformable) << c.stars;
        for (int n = 1; n <= 3; ++n) {
            // Slot 3 falls through both conditions and is expected shut in all three cases. At 2
            // stars, for example, n = 1 gives true, n = 2 takes slot2Openable, which is false, and
            // n = 3 gives false.
            const bool openable = n == 1 ? c.slot1Openable : n == 2 && c.slot2Openable;
            EXPECT_FALSE(Shown(Slot(n, "Open"))) << c.stars << " slot " << n;
            EXPECT_TRUE(Shown(Slot(n, "OpenBtn")));
            // The button object is there for an unopened slot either way; the NotOpen cover on top
            // of it tells whether the stars are still too few.
            EXPECT_EQ(Shown(Slot(n, "OpenBtn/NotOpen")), !openable) << c.stars << " slot " << n;
            if (!openable) {
                EXPECT_EQ(TextAt(Slot(n, "OpenBtn/NotOpen/Tip")), Tip("UI_WeaponReform_OpenTip_" + std::to_string(n)));
            }
        }
        Close();
    }

    // Quality 2 has no third slot to open, whatever the stars: its click does nothing.
    Own({{.itemId = kHuntingBow, .uid = 41, .stars = 5}}, {{kCrystalShard, 9}});
    Open(WeaponCultivateTap::Reform);
    // Five stars have lifted the cover from slot 3 and nine shards are owned, so neither stars nor
    // shards can be the reason that the click below brings up no cost.
    ASSERT_FALSE(Shown(Slot(3, "OpenBtn/NotOpen")));
    Tap(Slot(3, "OpenBtn"));
    EXPECT_FALSE(CostShown());
    Close();

    // Both passes get as far as the pop-up; they part only at its OK. With 0 shards no request
    // goes out, with 1 shard exactly one does.
    for (const std::uint16_t shards : {0, 1}) {
        // The record of sent messages runs on through the whole test, so it is emptied before
        // requests are counted for this pass.
        m_sent.clear();
        Own({{.itemId = kHuntingBow, .uid = 41, .stars = 2}}, {{kCrystalShard, shards}});
        Open(WeaponCultivateTap::Reform);
        Tap(Slot(1, "OpenBtn"));
        ASSERT_TRUE(CostShown()) << "the cost is shown first";
        EXPECT_TRUE(m_sent.empty());
        Tap(kCostOk);
        const auto opens = Sent<WeaponMsg::GameMsg_C2S_WeaponReform_OpenAttr>();
        ASSERT_EQ(opens.size(), shards >= 1 ? 1u : 0u) << shards;
        // Without a request there is no answer to play, so the pass with no shards ends here.
        if (opens.empty()) {
            Close();
            continue;
        }
        EXPECT_EQ(opens[0]->m_nUID, 41);
        EXPECT_EQ(opens[0]->m_nSlotID, 1);
        // The server opens it: the row shows an empty open slot, no attribute yet.
        WeaponMsg::GameMsg_S2C_WeaponReform_OpenAttr_Res opened;
        opened.m_nUID = 41;
        opened.m_nSlotID = 1;
        Answer(opened);
        EXPECT_TRUE(Shown(Slot(1, "Open")));
        EXPECT_FALSE(Shown(Slot(1, "OpenBtn")));
        EXPECT_FALSE(Shown(Slot(1, "Open/Attr")));
        // The level picture must be empty as well, since an opened slot has level 0 until a reform
        // gives it an attribute.
        EXPECT_EQ(Picture(Slot(1, "Open/Lv")), nullptr);
        EXPECT_FALSE(Shown(Slot(1, "Open/New")));
        Close();
    }
}

TEST_F(ReformPanelTest, TheQualitysMaterialsAndTheWeaponsFragmentsGateTheReformButNotTheAdvert) {
    // Quality 2 reforms with one crystal shard and, its second parameter, one of the weapon's own fragments.
    const Weapon bow{.itemId = kHuntingBow, .uid = 41, .stars = 2, .slots = {OpenSlot(1)}};
    Own({bow}, {{kCrystalShard, 1}});
    auto& wnd = Open(WeaponCultivateTap::Reform);
    auto& panel = Panel(wnd);
    const std::string mats = kTarget + "/Materials/M";
    EXPECT_TRUE(Shown(mats + "1"));
    EXPECT_TRUE(Shown(mats + "2"));
    EXPECT_FALSE(Shown(mats + "3"));
    // The count reads owned over needed, green once it is enough and red while it is short: 1 of 1
    // shards against 0 of 1 fragments. One short material is enough to block the reform.
    EXPECT_EQ(TextAt(mats + "1/Count"), "<color=#79FF5F>1</color>/1");
    EXPECT_EQ(TextAt(mats + "2/Count"), "<color=#DB2828>0</color>/1");
    EXPECT_FALSE(panel.CanReform());
    EXPECT_FALSE(Pressable(kReform));
    Tap(kReform);
    EXPECT_TRUE(Sent<WeaponMsg::GameMsg_C2S_WeaponReform>().empty());

    // The advert ignores the materials; it then waits an hour, kept under the role.
    EXPECT_TRUE(Pressable(kAdvReform));
    EXPECT_FALSE(Shown(kAdvReform + "/Timer"));
    // The outcome must be set before the tap, because it decides how the advert started by that
    // tap ends.
    m_ads->SetOutcome(DesktopAdAdapter::Outcome::Finish);
    Tap(kAdvReform);
    Frames(3);
    auto reforms = Sent<WeaponMsg::GameMsg_C2S_WeaponReform>();
    ASSERT_EQ(reforms.size(), 1u);
    EXPECT_TRUE(reforms[0]->m_isAdv);
    EXPECT_EQ(reforms[0]->m_nUID, 41);
    // The moment of use is stored as text under a key that ends in the role's id, and it must
    // equal the time the panel itself counts from.
    EXPECT_EQ(Engine::Preferences::Main().GetString("ad_reform" + std::to_string(kRole)),
              std::to_string(panel.AdCdTime()));
    EXPECT_FALSE(Pressable(kAdvReform));
    // The wait is kept in whole server seconds, so a second boundary of the clock may pass before it shows.
    const std::string timer = TextAt(kAdvReform + "/Timer");
    // The hour is 3600 seconds. With one second gone 3599 are left, which is 59 minutes and 59
    // seconds; with two gone it reads 59:58.
    EXPECT_TRUE(timer == "59:59后可用" || timer == "59:58后可用") << timer;
    // Calls the handler directly, past the button that is already disabled, to show that the
    // handler checks the wait itself. The count stays at the one request sent before.
    panel.OnAdvReformBtnClick();
    Frames(3);
    EXPECT_EQ(Sent<WeaponMsg::GameMsg_C2S_WeaponReform>().size(), 1u) << "not while it waits";

    // The fragment arrives: the materials are enough.
    SetProp(1, FragmentOf(kHuntingBow), 1);
    // The panel is told to count the materials again, so that CanReform and the button go by the
    // new fragment.
    panel.RefreshReformMat();
    EXPECT_TRUE(panel.CanReform());
    Tap(kReform);
    // The list fetched earlier does not grow by itself, so it is asked for again. Entry 0 is still
    // the advert's request and entry 1 the one just paid for with materials.
    reforms = Sent<WeaponMsg::GameMsg_C2S_WeaponReform>();
    ASSERT_EQ(reforms.size(), 2u);
    EXPECT_FALSE(reforms[1]->m_isAdv);
}

TEST_F(ReformPanelTest, AQualityWithoutMaterialsLogsAndASecondParameterOfZeroAddsNoFragment) {
    // The changes are made to a JSON copy of the table, which then has to be loaded in place of
    // the rows in use.
    nlohmann::json weapons = ContentTable("weapon.json");
    for (auto& row : weapons["config"])
        if (row["ConfigType"] == static_cast<int>(Common::WeaponConfigType::BlueReformMat)) row["Param2"] = 0;
    // Rows already loaded would win over the new ones.
    Data::StaticData::WeaponDataMgr().Destroy();
    LoadTable("weapon", weapons, Data::StaticData::WeaponDataMgr());
    // One shard and no fragment are owned, so the Hunting Bow can only be ready to reform if the
    // zero parameter has really removed the need for a fragment.
    Own({{.itemId = kHuntingBow, .uid = 41, .stars = 2}, {.itemId = kAwakenedBow, .uid = 46, .stars = 2}},
        {{kCrystalShard, 1}});
    auto& wnd = Open(WeaponCultivateTap::Reform);
    auto& panel = Panel(wnd);
    // The awakened bow (quality 5) comes first and has no reform row.
    ASSERT_EQ(panel.CurSelectItem()->UID(), 46);
    EXPECT_TRUE(Logged("UI_WeaponClutivate_Reform RefreshSelect ReformConfig not be null, weaponId= 561"));
    EXPECT_FALSE(panel.CanReform());
    EXPECT_FALSE(Pressable(kReform));
    EXPECT_TRUE(Pressable(kAdvReform)) << "the advert still works";

    // The second entry is the Hunting Bow. Moving to it from a weapon without a reform row also
    // shows that the blocked state does not stick.
    Tap(*panel.OpenList()->ListItems()[1]);
    ASSERT_EQ(panel.CurSelectItem()->UID(), 41);
    EXPECT_TRUE(Shown(kTarget + "/Materials/M1"));
    EXPECT_FALSE(Shown(kTarget + "/Materials/M2")) << "no fragment entry";
    EXPECT_TRUE(panel.CanReform());
}

TEST_F(ReformPanelTest, ARollShowsBesideItsSlotsUntilItIsKeptAndLockedSlotsKeepTheirs) {
    // One slot of each kind: slot 1 holds an attribute, slot 2 is open but empty, and slot 3 is
    // locked with an attribute of its own.
    const Weapon longbow{.itemId = kLongbow,
                         .uid = 42,
                         .stars = 4,
                         .slots = {OpenSlot(1, PlayerAttribute::ATTACK_PHY, 10, 1),
                                   OpenSlot(2),
                                   {.m_nSlotId = 3,
                                    .m_nIsLocked = true,
                                    .m_nAttrLv = 2,
                                    .m_AttrVal = 4,
                                    .m_AttrType = PlayerAttribute::CRIT}}};
    // No materials are owned. The roll below arrives as a server message, so no reform has to be
    // paid for first.
    Own({longbow}, {});
    Open(WeaponCultivateTap::Reform);
    EXPECT_EQ(TextAt(Slot(1, "Open/Attr")), "Attack +10");
    EXPECT_NE(Picture(Slot(1, "Open/Lv")), nullptr);
    EXPECT_EQ(Picture(Slot(1, "Open/Lv"))->SpriteName(), "ui_reform_lv1");
    EXPECT_FALSE(Shown(Slot(1, "Open/New")));
    EXPECT_FALSE(Shown(Slot(2, "Open/Attr"))) << "opened, never reformed";
    EXPECT_FALSE(Shown(Slot(3, "Open/UnlockBg"))) << "locked";
    EXPECT_FALSE(Shown(Slot(1, "Open/Lock"))) << "the lock is not offered";

    // The roll covers the unlocked slots; a level past the pictures shows none.
    WeaponMsg::GameMsg_S2C_WeaponReform_Res rolled;
    rolled.m_nUID = 42;
    rolled.m_ReformAttrList = std::vector<WeaponMsg::WeaponReformSlotInfo>{
        {.m_nSlotId = 1, .m_AttrType = PlayerAttribute::CUR_POWER, .m_AttrVal = 15, .m_AttrLv = 3},
        {.m_nSlotId = 2, .m_AttrType = PlayerAttribute::SPIRIT, .m_AttrVal = 5, .m_AttrLv = 7}};
    Answer(rolled);
    EXPECT_TRUE(Shown(Slot(1, "Open/New")));
    // The first argument is the number of the attribute type, here 18 for CUR_POWER. Below, 30
    // stands for SPIRIT and 8 for CRIT in the same way.
    EXPECT_EQ(TextAt(Slot(1, "Open/New/Attr")), UIStructure::UI_WeaponClutivate_ReformAttr::AttrText(18, 15));
    EXPECT_EQ(Picture(Slot(1, "Open/New/Lv"))->SpriteName(), "ui_reform_lv3");
    EXPECT_TRUE(Shown(Slot(2, "Open/New")));
    // Level 3 picked ui_reform_lv3 above, while level 7 has no such picture and must leave the
    // image empty.
    EXPECT_EQ(Picture(Slot(2, "Open/New/Lv")), nullptr);
    EXPECT_FALSE(Shown(Slot(3, "Open/New")));

    // The Keep button sends the ResetAttr request, despite that name: its answer is what turns the
    // roll into the slots' attributes.
    Tap(kTarget + "/Keep");
    const auto keeps = Sent<WeaponMsg::GameMsg_C2S_WeaponReform_ResetAttr>();
    ASSERT_EQ(keeps.size(), 1u);
    EXPECT_EQ(keeps[0]->m_nUID, 42);
    WeaponMsg::GameMsg_S2C_WeaponReform_ResetAttr_Res kept;
    // The answer names only the weapon and carries no attributes, so the values checked next must
    // come from the roll received earlier.
    kept.m_nUID = 42;
    Answer(kept);
    EXPECT_EQ(TextAt(Slot(1, "Open/Attr")), UIStructure::UI_WeaponClutivate_ReformAttr::AttrText(18, 15));
    EXPECT_EQ(TextAt(Slot(2, "Open/Attr")), UIStructure::UI_WeaponClutivate_ReformAttr::AttrText(30, 5));
    // Slot 3 was not in the roll, so it still shows the attribute type 8 and value 4 it was given
    // at the start.
    EXPECT_EQ(TextAt(Slot(3, "Open/Attr")), UIStructure::UI_WeaponClutivate_ReformAttr::AttrText(8, 4));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Shown(Slot(n, "Open/New"))) << n;
}

TEST_F(ReformPanelTest, AWeaponBelowTwoStarsNeverInheritsTheReformOfTheOneChosenBefore) {
    Own({{.itemId = kLongbow, .uid = 42, .stars = 2}, {.itemId = kHuntingBow, .uid = 41, .stars = 1}},
        {{kCrystalShard, 9}, {FragmentOf(kLongbow), 9}});
    auto& wnd = Open(WeaponCultivateTap::Reform);
    auto& panel = Panel(wnd);
    ASSERT_EQ(panel.CurSelectItem()->UID(), 42);
    // The first weapon must be ready to reform, or the false expected after the switch would prove
    // nothing about a state left over from it.
    ASSERT_TRUE(panel.CanReform());
    Tap(*panel.OpenList()->ListItems()[1]);
    ASSERT_EQ(panel.CurSelectItem()->UID(), 41);
    EXPECT_TRUE(Shown(std::string(kInfo) + "/Default"));
    EXPECT_FALSE(panel.CanReform());
    // The handler is called directly because the one-star weapon shows the Default part instead of
    // the reform part. It has to refuse by itself.
    panel.OnReformBtnClick();
    EXPECT_TRUE(Sent<WeaponMsg::GameMsg_C2S_WeaponReform>().empty());
}

TEST_F(ReformPanelTest, ALockedSlotUnlocksAtOnceAndALockWaitsForItsCostPopUp) {
    // The lock toggle is not offered on screen; its click still leads to the requests.
    const Weapon longbow{.itemId = kLongbow,
                         .uid = 42,
                         .stars = 4,
                         .slots = {OpenSlot(1, PlayerAttribute::ATTACK_PHY, 10, 1),
                                   {.m_nSlotId = 2,
                                    .m_nIsLocked = true,
                                    .m_nAttrLv = 2,
                                    .m_AttrVal = 4,
                                    .m_AttrType = PlayerAttribute::CRIT}}};
    Own({longbow}, {{Common::GameValue::MAGICPOINT_ID, 3000}});
    auto& wnd = Open(WeaponCultivateTap::Reform);
    // The rows are held by reference across the server's answers below. Row 0 is slot 1 and row 1
    // is slot 2.
    const auto& rows = Panel(wnd).AttrList();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->Locked());
    EXPECT_TRUE(rows[1]->Locked());

    rows[1]->OnLockToggleClick();
    Frames(2);
    EXPECT_FALSE(CostShown()) << "unlocking costs nothing";
    const auto unlocks = Sent<WeaponMsg::GameMsg_C2S_WeaponReform_UnLockAttr>();
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]->m_nUID, 42);
    EXPECT_EQ(unlocks[0]->m_nSlotId, 2);

    // The cost pop-up counts magic points as none held, so its OK reports them short and nothing is sent.
    rows[0]->OnLockToggleClick();
    Frames(2);
    ASSERT_TRUE(CostShown());
    Tap(kCostOk);
    EXPECT_TRUE(Sent<WeaponMsg::GameMsg_C2S_WeaponReform_LockAttr>().empty());
    // Stands in for a pop-up that was confirmed with the cost covered: the callback with true is
    // the step that sends the lock request.
    rows[0]->OnLockAttrOkCb(true);
    const auto locks = Sent<WeaponMsg::GameMsg_C2S_WeaponReform_LockAttr>();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0]->m_nUID, 42);
    EXPECT_EQ(locks[0]->m_nSlotId, 1);

    // The server's answers redraw the slots they name.
    WeaponMsg::GameMsg_S2C_WeaponReform_LockAttr_Res locked;
    locked.m_nUID = 42;
    locked.m_nSlotID = 1;
    Answer(locked);
    // The lock changes only with the server's answer, not with the request. UnlockBg is hidden on
    // a locked slot and comes back once the slot is unlocked.
    EXPECT_TRUE(rows[0]->Locked());
    EXPECT_FALSE(Shown(Slot(1, "Open/UnlockBg")));
    WeaponMsg::GameMsg_S2C_WeaponReform_UnLockAttr_Res unlocked;
    unlocked.m_nUID = 42;
    unlocked.m_nSlotID = 2;
    Answer(unlocked);
    EXPECT_FALSE(rows[1]->Locked());
    EXPECT_TRUE(Shown(Slot(2, "Open/UnlockBg")));
}

TEST_F(ReformPanelTest, AListThatHasLostItsWeaponsLeavesNothingChosenAndNothingIsSent) {
    const Weapon bow{.itemId = kHuntingBow, .uid = 41, .stars = 2, .slots = {OpenSlot(1)}};
    Own({bow}, {{kCrystalShard, 9}, {FragmentOf(kHuntingBow), 9}});
    auto& wnd = Open(WeaponCultivateTap::Reform);
    auto& panel = Panel(wnd);
    // Makes sure that a weapon was chosen and ready, so that the empty state further down is a
    // real change.
    ASSERT_TRUE(panel.CanReform());
    Lose(bow, 0);
    // Leaving the tab and coming back makes the panel read the weapon list again after the loss.
    SelectTab(wnd, WeaponCultivateTap::RisingStar);
    SelectTab(wnd, WeaponCultivateTap::Reform);
    EXPECT_EQ(panel.CurSelectItem(), nullptr);
    EXPECT_FALSE(Shown(kInfo));
    EXPECT_FALSE(Shown("ui_weapon/Reform/List"));
    EXPECT_TRUE(Shown("ui_weapon/Reform/Empty"));
    // The advert is set to finish, so a skipped advert cannot be the reason that nothing is sent.
    m_ads->SetOutcome(DesktopAdAdapter::Outcome::Finish);
    // These calls go past the hidden buttons, and each must cope with having no chosen weapon. The
    // slot refresh even names the uid of the weapon that was lost.
    panel.OnReformBtnClick();
    panel.OnAdvReformBtnClick();
    panel.OnOKBtnClick();
    panel.RefreshSlotById(41, 1);
    Frames(3);
    // Looks at the whole record and not at one message type, so no request of another kind may
    // slip out either.
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(ReformPanelTest, PicturesAtThreeScreenShapes) {
    // The body runs once per screen size, and the size goes into the file names so that the
    // pictures do not overwrite one another.
    AtThreeSizes([this](const std::string& size) {
        Own({{.itemId = kLongbow,
              .uid = 42,
              .stars = 3,
              .slots = {OpenSlot(1, PlayerAttribute::ATTACK_PHY, 20, 2),
                        OpenSlot(2, PlayerAttribute::CUR_POWER, 5, 1)}},
             {.itemId = kHuntingBow, .uid = 41, .stars = 1}},
            {{kCrystalShard, 3}, {FragmentOf(kLongbow), 1}});
        Open(WeaponCultivateTap::Reform);
        WeaponMsg::GameMsg_S2C_WeaponReform_Res rolled;
        rolled.m_nUID = 42;
        rolled.m_ReformAttrList = std::vector<WeaponMsg::WeaponReformSlotInfo>{
            {.m_nSlotId = 1, .m_AttrType = PlayerAttribute::CRIT, .m_AttrVal = 4, .m_AttrLv = 2},
            {.m_nSlotId = 2, .m_AttrType = PlayerAttribute::AGILITY, .m_AttrVal = 15, .m_AttrLv = 3}};
        // With the roll answered but not kept, the first picture shows old and new attributes side
        // by side.
        Answer(rolled);
        Seconds(1);
        CleanShot("weapon_reform_" + size + ".png");
        // Picks the one-star Hunting Bow, second in the list, so the next picture shows the
        // Default part that replaces the slots' materials and buttons.
        Tap(*Panel(*Wnd<UIStructure::UI_WeaponClutivate_Wnd>(UIStructure::UIFlag::ui_weapon))
                 .OpenList()
                 ->ListItems()[1]);
        Seconds(1);
        CleanShot("weapon_reform_default_" + size + ".png");
    });
}

}  // namespace
}  // namespace Korvane::Qev::Tests::WeaponUpgrade
