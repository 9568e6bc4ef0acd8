// The crafting tab on the packed weapon window: a locked recipe with its shards, unlocking and crafting through
// requests and replies, the recipe a weapon-unlock prompt pre-selects, and a family without recipes.
#include "windows/character/weapon/compound/ui_weapon_clutivate_commpound.h"

#include "windows/character/weapon/weapon_tab_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::WeaponCultivate::WeaponCultivateTap;
using Logic::WeaponCultivate::WeaponViewData;
using Network::WeaponCultivate::GameMsg_C2S_Weapon_Compound;
using Network::WeaponCultivate::GameMsg_C2S_Weapon_Unlcok;
using UIStructure::UI_WeaponClutivate_Commpound;

// Sample recipes: the Hunting Bow (501) needs 10 of its shards to learn, then 2 manual pages (208) and 3 iron
// ingots (203) a craft; the Scout Rifle (511) is the first sniper.
constexpr std::int32_t kHuntingBow = 501;
// Each count the tests give of this shard is judged against the ten that learning the recipe
// takes.
constexpr std::int32_t kBowShard = 109091501;
constexpr std::int32_t kScoutRifle = 511;
constexpr const char* kRight = "ui_weapon/Compound/Right";

// Its tests drive the panel two ways: through taps on the scene, which need a visible and usable
// button, and through direct calls to its handlers, which reach the checks inside them even while
// the button is hidden or grey.
class CompoundTabTest : public WeaponTabTest {
protected:
    std::string Part(std::string_view path) { return std::string(kRight) + "/" + std::string(path); }
};

// Goes through one recipe's whole path: three shards of ten, then ten, then the request, then the
// reply. Each stage starts from the state the one before it left, so the order of the steps
// matters.
TEST_F(CompoundTabTest, ALockedRecipeShowsItsShardsAGrayModelAndUnlocksOnlyWithEnough) {
    GiveProp(0, kBowShard, 3);
    Login({});
    WeaponWnd& wnd = Open();
    UI_WeaponClutivate_Commpound& panel = PanelAt<UI_WeaponClutivate_Commpound>("Compound");
    ASSERT_NE(panel.CurTap(), nullptr) << LogText();
    ASSERT_NE(panel.SelectItem(), nullptr) << LogText();
    ASSERT_EQ(panel.CurTap()->ViewType(), Common::WeaponCultivateType::Bow) << LogText();
    ASSERT_EQ(panel.SelectItem()->WeaponData()->ItemId(), kHuntingBow);
    EXPECT_TRUE(Shown(Part("Locked")));
    EXPECT_FALSE(Shown(Part("Unlocked")));
    EXPECT_EQ(TextAt(Part("Locked/Bar/Text")), "3/10");
    EXPECT_FALSE(Shown(Part("Locked/UnlockBtn")));
    EXPECT_TRUE(wnd.ModelCtrl()->IsGray());
    EXPECT_FALSE(wnd.ModelCtrl()->ShowEffect());
    EXPECT_EQ(wnd.ModelCtrl()->CurItemId(), kHuntingBow);
    EXPECT_NE(TextAt("ui_weapon/Compound/Head/Name").find("Hunting Bow"), std::string::npos);
    EXPECT_FLOAT_EQ(panel.SelectItem()->ItemIcon()->GetColor().a, 0.5f) << "a locked recipe's icon is faded";
    // The button is hidden, so the handler is called directly. This proves that the handler itself
    // checks the shard count and doesn't lean on the button being out of reach.
    panel.OnUnlockBtnClick();
    EXPECT_TRUE(Sent<GameMsg_C2S_Weapon_Unlcok>().empty()) << "too few shards send nothing";

    // This sets the stack to ten and does not add to the three, as the bar's 10/10 shows.
    GiveProp(0, kBowShard, 10);
    // Choosing the same recipe again makes the panel read the bag anew, which brings out the new
    // count and the button.
    panel.OnSelectItemCb(*panel.SelectItem());
    EXPECT_EQ(TextAt(Part("Locked/Bar/Text")), "10/10");
    ASSERT_TRUE(Shown(Part("Locked/UnlockBtn")));
    Pump(2);
    Tap(Part("Locked/UnlockBtn"));
    const auto sent = Sent<GameMsg_C2S_Weapon_Unlcok>();
    // Exactly one request also confirms that the early call with three shards left nothing behind
    // in the record.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_nItemID, kHuntingBow);

    // The reply: the logic marks the recipe unlocked, then the panel shows its materials in colour.
    Network::WeaponCultivate::GameMsg_S2C_Weapon_Unlock_Res reply;
    // Only the item id is filled in. The error code keeps its default, which is taken as success.
    reply.m_nItemId = kHuntingBow;
    Network::NetMsgMap::DispatchNetMsg(reply);
    Pump(2);
    EXPECT_TRUE(Shown(Part("Unlocked")));
    EXPECT_FALSE(Shown(Part("Locked")));
    EXPECT_FALSE(wnd.ModelCtrl()->IsGray());
    EXPECT_FLOAT_EQ(panel.SelectItem()->ItemIcon()->GetColor().a, 1.0f) << "and its list entry looks learnt";
}

// Starts from a recipe already learnt, with one material sufficient and the other one short: 2 of
// 2 pages, but 2 of 3 ingots. One missing ingot must be enough to block the craft.
TEST_F(CompoundTabTest, CraftingNeedsEveryMaterialAndASuccessShowsTheCountsFall) {
    GiveItem(0, 208, 2);
    GiveItem(1, 203, 2);
    Login({kHuntingBow});
    Open();
    UI_WeaponClutivate_Commpound& panel = PanelAt<UI_WeaponClutivate_Commpound>("Compound");
    ASSERT_TRUE(Shown(Part("Unlocked"))) << LogText();
    EXPECT_TRUE(Shown(Part("Unlocked/Materials/M1")));
    // The recipe has two materials, so M0 and M1 are filled and the third slot, M2, has nothing to
    // show.
    EXPECT_FALSE(Shown(Part("Unlocked/Materials/M2"))) << "a slot without a material is hidden";
    EXPECT_TRUE(panel.MatialsList()[0]->Enough());
    EXPECT_FALSE(panel.MatialsList()[1]->Enough());
    // The owned count sits inside a colour tag. The search starts at the digit before the closing
    // tag, so the test holds whatever colour the panel picks for a shortage.
    EXPECT_NE(TextAt(Part("Unlocked/Materials/M1/Need")).find("2</color>/3"), std::string::npos);
    EXPECT_FALSE(Interactable(Part("Unlocked/CraftBtn")));
    // A grey button would swallow a tap, so the handler is called directly to test its own check
    // of the materials.
    panel.OnCompoundBtnClick();
    EXPECT_TRUE(Sent<GameMsg_C2S_Weapon_Compound>().empty());

    GiveItem(1, 203, 3);
    // The third ingot is already in the bag. The refresh recounts the materials and enables the
    // button, without which the tap below would do nothing.
    panel.RefreshSelect();
    ASSERT_TRUE(Interactable(Part("Unlocked/CraftBtn")));
    Tap(Part("Unlocked/CraftBtn"));
    // This effect answers the tap itself and is on before any reply; the success effect checked
    // further down waits for the server's answer.
    EXPECT_TRUE(Shown(Part("Unlocked/ButtonEffect")));
    const auto sent = Sent<GameMsg_C2S_Weapon_Compound>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_nItemId, kHuntingBow);

    // The server takes the materials, then answers: the counts fall short and the button goes grey.
    GiveItem(0, 208, 0);
    // Both stacks must be at zero before the reply is dispatched, because the reply makes the
    // panel count them again: 0 of 2 and 0 of 3.
    GiveItem(1, 203, 0);
    Network::WeaponCultivate::GameMsg_S2C_Weapon_Compound_Res crafted;
    Network::NetMsgMap::DispatchNetMsg(crafted);
    Pump(2);
    EXPECT_TRUE(Shown(Part("Unlocked/SucEffect")));
    EXPECT_FALSE(Interactable(Part("Unlocked/CraftBtn")));
    EXPECT_FALSE(panel.MatialsList()[0]->Enough());
    Pump(150);
    EXPECT_FALSE(Shown(Part("Unlocked/SucEffect"))) << "an effect hides once its particles end";
}

// Sends two replies that must not light the success effect: one with an error while the tab is
// open, and one without an error while another tab is open.
TEST_F(CompoundTabTest, ACraftReplyReachesThePanelOnlyWithoutAnErrorAndWhileItsTabIsOnScreen) {
    GiveItem(0, 208, 2);
    GiveItem(1, 203, 3);
    Login({kHuntingBow});
    Open();
    ASSERT_TRUE(Shown(Part("Unlocked"))) << LogText();
    // Reads the object's own active flag, so that a hidden crafting tab can't by itself make the
    // last check pass.
    const auto effectOn = [&] { return At(Part("Unlocked/SucEffect")).ActiveSelf(); };
    ASSERT_FALSE(effectOn());

    Network::WeaponCultivate::GameMsg_S2C_Weapon_Compound_Res refused;
    refused.m_nErrorCode = 1;
    Network::NetMsgMap::DispatchNetMsg(refused);
    Pump(2);
    EXPECT_FALSE(effectOn()) << "a refused craft shows no success";

    SelectTab("Mastery");
    Network::WeaponCultivate::GameMsg_S2C_Weapon_Compound_Res crafted;
    Network::NetMsgMap::DispatchNetMsg(crafted);
    Pump(2);
    EXPECT_FALSE(effectOn()) << "a craft reply while another tab is on screen leaves the crafting panel alone";
}

// The recipe passed in with the view data wins over the default choice for one opening. After a
// tab change the panel falls back to the first family and its first recipe.
TEST_F(CompoundTabTest, ARecipeFromAnUnlockPromptIsPreSelectedOnlyOnce) {
    Login({});
    WeaponViewData view;
    view.SelectType = WeaponCultivateTap::Compound;
    // The table must hold this recipe, since the result is dereferenced unchecked.
    view.SelectItem = *Logic_::GetDataById(kScoutRifle);
    Open(view);
    UI_WeaponClutivate_Commpound& panel = PanelAt<UI_WeaponClutivate_Commpound>("Compound");
    EXPECT_EQ(panel.CurTap()->ViewType(), Common::WeaponCultivateType::Sniper) << LogText();
    ASSERT_NE(panel.SelectItem(), nullptr);
    EXPECT_EQ(panel.SelectItem()->WeaponData()->ItemId(), kScoutRifle);
    EXPECT_TRUE(panel.SelectItem()->Selected());

    SelectTab("Mastery");
    SelectTab("Compound");
    EXPECT_EQ(panel.CurTap()->ViewType(), Common::WeaponCultivateType::Bow);
    EXPECT_EQ(panel.SelectItem()->WeaponData()->ItemId(), kHuntingBow);
}

TEST_F(CompoundTabTest, FamilyTabsSwapTheListAndARecipeTapSelectsIt) {
    Login({});
    Open();
    UI_WeaponClutivate_Commpound& panel = PanelAt<UI_WeaponClutivate_Commpound>("Compound");
    Tap("ui_weapon/Compound/Left/Families/F2");
    EXPECT_EQ(panel.CurTap()->ViewType(), Common::WeaponCultivateType::Sniper);
    ASSERT_EQ(panel.CurDatas().size(), 2u);
    EXPECT_EQ(panel.SelectItem()->WeaponData()->ItemId(), kScoutRifle);
    const auto& items = panel.ItemList();
    // The list may hold more cells than the family has recipes, so the recipe count is checked on
    // CurDatas and this only guards the index below.
    ASSERT_GE(items.size(), 2u);
    Tap(*items[1]);
    // Compares the cell objects themselves, so the selection must be the tapped cell and not just
    // one with the same recipe.
    EXPECT_EQ(panel.SelectItem(), items[1].Get());
    EXPECT_FALSE(items[0]->Selected());
    EXPECT_EQ(PanelAt<UI_WeaponClutivate_Commpound>("Compound").SelectItem()->WeaponData()->ItemId(), 512);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
