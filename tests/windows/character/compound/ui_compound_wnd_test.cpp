// The crafting window on its packed scene with the sample recipes of work bench 1: which sections and entries
// show for the role, what locking does, the counts and their limits, a refused start, and the effects that
// follow an item change.
#include "windows/character/compound/ui_compound_wnd.h"

#include <cstdio>
#include <cstdlib>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/assets/scene_file.h"
#include "net/messages/item_messages.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/compound/compound_logic.h"
#include "ui/core/ui_key_board.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::CompoundItemType;
using Logic::Compound::CompoundLogic;
using UIStructure::UI_Compound_Item;
using UIStructure::UI_Compound_NeedList;
using UIStructure::UI_Compound_TypeGrid;
using UIStructure::UI_Compound_Wnd;
using UIStructure::UIFlag;

// Sample recipes of bench 1.
constexpr std::int32_t kWorkbench = 101;     // 4 oak planks, level 1
constexpr std::int32_t kGlass = 103;         // 2 sand, blocks and materials
constexpr std::int32_t kForge = 106;         // level 5
constexpr std::int32_t kIronSword = 108;     // four materials, slots 0-3
constexpr std::int32_t kSailorShirt = 109;   // for boys
constexpr std::int32_t kSummerBlouse = 110;  // for girls
constexpr std::int32_t kMushroomStew = 111;  // slots 0 and 2
constexpr std::int32_t kOakPlanks = 104;
constexpr std::int32_t kSand = 107;
constexpr const char* kNeed = "ui_compound/Panel/Need";

class CompoundWndTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped()) return;
        m_bag = Logic::ItemBag::ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_logic = CompoundLogic::CreateLogic(m_observer);
        m_logic->RegistNetMessage();
        m_observer.Enable();
        Common::Messenger<bool>::AddListener(Common::MessengerEventDef::UI_ITEMBAG_ENABLEROLE,
                                             Common::Callback<bool>::Bind(this, &CompoundWndTest::OnEnableRole));
    }
    void TearDown() override {
        if (!IsSkipped()) {
            Common::Messenger<bool>::RemoveListener(Common::MessengerEventDef::UI_ITEMBAG_ENABLEROLE,
                                                    Common::Callback<bool>::Bind(this, &CompoundWndTest::OnEnableRole));
            m_observer.ClearNetMsgProcessor();
        }
        m_bag.reset();
        m_logic.reset();
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        CompoundLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }
    void OnEnableRole(bool on) { m_roleShown.push_back(on); }

    UI_Compound_Wnd& Open(std::int32_t bench = 1) {
        CompoundLogic::SetWorkBenchId(bench);
        Show(UIFlag::ui_compound);
        auto* wnd = Wnd<UI_Compound_Wnd>(UIFlag::ui_compound);
        if (!wnd) throw std::runtime_error("crafting did not open:\n" + LogText());
        Frames(30);  // the sections open
        return *wnd;
    }
    /// A stack of the item in the item bag as the server would send it: the bag model applies it, then the
    /// windows see the change.
    void Give(std::int32_t grid, std::int32_t itemId, std::uint16_t count) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        Network::Item::ItemMsgInfo info;
        info.m_ItemUId = 7000 + grid;
        info.m_BagId = Common::ItemBagType::Item;
        info.m_nGridId = grid;
        info.m_ItemId = itemId;
        info.m_nCount = count;
        change.m_ItemList.emplace().push_back(info);
        Network::NetMsgMap::DispatchNetMsg(change);
    }
    static std::vector<std::int32_t> RecipesOf(const UI_Compound_TypeGrid& grid) {
        std::vector<std::int32_t> ids;
        for (const auto* info : grid.InfoList()) ids.push_back(info->CompoundId);
        return ids;
    }
    UI_Compound_TypeGrid& Section(UI_Compound_Wnd& wnd, CompoundItemType type) {
        for (const auto& grid : wnd.CurCompound()->TypeList()->GridList())
            if (grid->Type() == type) return *grid;
        throw std::runtime_error("no section");
    }
    UI_Compound_Item& Entry(UI_Compound_Wnd& wnd, std::int32_t recipe) {
        for (const auto& grid : wnd.CurCompound()->TypeList()->GridList())
            if (grid->GetGameObject().ActiveSelf())
                for (UI_Compound_Item* item : grid->ItemList())
                    if (item->CurCompoundInfo() && item->CurCompoundInfo()->CompoundId == recipe) return *item;
        throw std::runtime_error("no entry for recipe " + std::to_string(recipe));
    }
    UI_Compound_NeedList& Need(UI_Compound_Wnd& wnd) { return *wnd.CurCompound()->NeedList(); }
    bool Interactable(std::string_view path) { return At(path).GetComponent<Engine::Button>()->IsInteractable(); }
    std::string Count() { return TextAt(std::string(kNeed) + "/Count/Number/Text"); }
    float Y(UI_Compound_TypeGrid& grid) { return grid.GetComponent<Engine::RectTransform>()->AnchoredPosition().y; }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<Logic::ItemBag::ItemBagLogic> m_bag;
    std::unique_ptr<CompoundLogic> m_logic;
    std::vector<bool> m_roleShown;
};

TEST_F(CompoundWndTest, SectionsListTheBenchsRecipesForTheRolesSexAndStackWithoutEmptyOnes) {
    MakeMainPlayer(3, 101).SetRoleSex(Common::PlayerSex::Boy);
    UI_Compound_Wnd& wnd = Open();
    EXPECT_EQ(m_roleShown, std::vector<bool>{false}) << "the bag hides its role area";
    // A recipe in two categories is listed in both.
    EXPECT_EQ(RecipesOf(Section(wnd, CompoundItemType::Block)), (std::vector<std::int32_t>{102, kGlass}));
    EXPECT_EQ(RecipesOf(Section(wnd, CompoundItemType::Material)), (std::vector<std::int32_t>{kGlass}));
    EXPECT_EQ(RecipesOf(Section(wnd, CompoundItemType::Equipment)), (std::vector<std::int32_t>{kSailorShirt}))
        << "the girls' blouse is not shown to a boy";

    // Selecting the glass in the materials section marks that entry only.
    UI_Compound_Item& inMaterials = *Section(wnd, CompoundItemType::Material).ItemList()[0];
    UI_Compound_Item& inBlocks = *Section(wnd, CompoundItemType::Block).ItemList()[1];
    Tap(inMaterials);
    EXPECT_TRUE(inMaterials.IsSelected());
    EXPECT_FALSE(inBlocks.IsSelected());
    EXPECT_EQ(Need(wnd).CurItem(), &inMaterials);

    // Stacked from the top; closing a section moves the ones below up by its body.
    UI_Compound_TypeGrid& blocks = Section(wnd, CompoundItemType::Block);
    UI_Compound_TypeGrid& furniture = Section(wnd, CompoundItemType::Ornament);
    EXPECT_FLOAT_EQ(Y(blocks), 0);
    EXPECT_NEAR(Y(furniture), -blocks.Height(), 0.01f);
    const float open = furniture.GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    blocks.OpenToggle()->SetIsOn(false);
    Seconds(1.5f);
    EXPECT_FALSE(blocks.IsShowingEffect());
    EXPECT_NEAR(Y(furniture), -38, 0.01f) << "header and line only";
    EXPECT_GT(Y(furniture), open);
    Shot("compound_sections.png");

    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_compound);
    Frames(2);
    EXPECT_EQ(m_roleShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(CompoundLogic::WorkBenchId(), 0) << "closing forgets the bench";

    // Bench 20 makes no weapons, blades or clothing: those sections go and the ammunition moves up to follow
    // the tools.
    Open(20);
    UI_Compound_TypeGrid& tools = Section(wnd, CompoundItemType::JewelryAndTool);
    UI_Compound_TypeGrid& ammo = Section(wnd, CompoundItemType::Ammo);
    for (auto type : {CompoundItemType::Weapon, CompoundItemType::CloseWeapon, CompoundItemType::Equipment})
        EXPECT_FALSE(Section(wnd, type).GetGameObject().ActiveSelf()) << int(type);
    EXPECT_NEAR(Y(ammo), Y(tools) - tools.Height(), 0.01f);
}

TEST_F(CompoundWndTest, ALockedRecipeExplainsItsLevelAndOffersNoMaterialsOrStart) {
    MakeMainPlayer(3, 101);
    UI_Compound_Wnd& wnd = Open();
    UI_Compound_Item& forge = Entry(wnd, kForge);
    EXPECT_FALSE(forge.Unlocked());
    EXPECT_EQ(forge.Desc(), "Locked recipe\nReach level 5 to unlock this recipe.");
    EXPECT_FLOAT_EQ(forge.Icon()->GetColor().a, 0.5f);
    Tap(forge);
    EXPECT_FALSE(Shown(std::string(kNeed) + "/Materials"));
    EXPECT_FALSE(Shown(std::string(kNeed) + "/Count"));
    EXPECT_FALSE(Shown(std::string(kNeed) + "/Craft"));
    EXPECT_EQ(TextAt(std::string(kNeed) + "/Result/Title"), "Locked");
    EXPECT_EQ(TextAt(std::string(kNeed) + "/Result/Desc"), "\nLocked recipe\nReach level 5 to unlock this recipe.");

    UI_Compound_Item& bench = Entry(wnd, kWorkbench);
    EXPECT_TRUE(bench.Unlocked());
    EXPECT_FLOAT_EQ(bench.Icon()->GetColor().a, 1);
    Tap(bench);
    EXPECT_TRUE(Shown(std::string(kNeed) + "/Craft"));
    EXPECT_EQ(TextAt(std::string(kNeed) + "/Result/Title"), "Ready to craft");

    // The choice outlives the window: the next showing marks the same entry and shows its recipe again.
    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_compound);
    Frames(2);
    UI_Compound_Wnd& again = Open();
    EXPECT_TRUE(bench.IsSelected());
    EXPECT_FALSE(forge.IsSelected());
    EXPECT_EQ(Need(again).CurItem(), &bench);
    EXPECT_EQ(bench.CurCompoundInfo()->CompoundId, kWorkbench);
    EXPECT_TRUE(Shown(std::string(kNeed) + "/Craft"));
}

TEST_F(CompoundWndTest, MaterialsGiveTheMostThatCanBeMadeAndTheCountStaysWithinIt) {
    MakeMainPlayer(3, 101);
    Give(0, kOakPlanks, 11);
    UI_Compound_Wnd& wnd = Open();
    UI_Compound_NeedList& need = Need(wnd);
    const std::string craft = std::string(kNeed) + "/Craft";

    // Owning exactly the need gives 1; one less gives 0, a dead button and a count of 0.
    Tap(Entry(wnd, kGlass));
    EXPECT_EQ(need.MaxNum(), 0);
    EXPECT_EQ(Count(), "0");
    EXPECT_FALSE(Interactable(craft));
    EXPECT_EQ(TextAt(std::string(kNeed) + "/Materials/M0/Have"), "0");
    Give(1, kSand, 2);
    Tap(Entry(wnd, kGlass));
    EXPECT_EQ(need.MaxNum(), 1);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(Interactable(craft));
    Give(1, kSand, 1);
    Tap(Entry(wnd, kGlass));
    EXPECT_EQ(need.MaxNum(), 0);
    EXPECT_EQ(TextAt(std::string(kNeed) + "/Materials/M0/Name"), "Sand");

    // 11 planks at 4 each make 2; plus stops there, minus at 0.
    Tap(Entry(wnd, kWorkbench));
    EXPECT_EQ(need.MaxNum(), 2);
    for (int i = 0; i < 3; ++i) Tap(std::string(kNeed) + "/Count/Plus");
    EXPECT_EQ(Count(), "2");
    for (int i = 0; i < 3; ++i) Tap(std::string(kNeed) + "/Count/Minus");
    EXPECT_EQ(Count(), "0");
    need.OnOKBtnClick();
    EXPECT_TRUE(Interactable(craft)) << "a count of 0 starts nothing";

    // The keypad takes the maximum itself and nothing above it.
    Tap(std::string(kNeed) + "/Count/Number");
    ASSERT_TRUE(UIStructure::UIKeyBoard::IsShowing());
    need.OnKeyBoardOk(3);
    EXPECT_EQ(Count(), "0");
    need.OnKeyBoardOk(2);
    EXPECT_EQ(Count(), "2");
    Tap(std::string(kNeed) + "/Count/Number");
    EXPECT_FALSE(UIStructure::UIKeyBoard::IsShowing()) << "a second tap closes it";

    // Every material slot of the recipe shows, in its own slot; a gap in the slots stays hidden.
    wnd.CurCompound()->OnSelectCallBack(Entry(wnd, kIronSword));  // below the fold of the column
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Shown(std::string(kNeed) + "/Materials/M" + std::to_string(slot)));
    EXPECT_EQ(need.MaxNum(), 0);
    Tap(Entry(wnd, kMushroomStew));
    EXPECT_TRUE(Shown(std::string(kNeed) + "/Materials/M0"));
    EXPECT_FALSE(Shown(std::string(kNeed) + "/Materials/M1"));
    EXPECT_TRUE(Shown(std::string(kNeed) + "/Materials/M2"));
    Shot("compound_materials.png");
}

TEST_F(CompoundWndTest, StartingDisablesTheButtonUntilARefusalOrTheEffectsOfAnItemChange) {
    MakeMainPlayer(3, 101);
    Give(0, kOakPlanks, 40);
    UI_Compound_Wnd& wnd = Open();
    UI_Compound_NeedList& need = Need(wnd);
    const std::string craft = std::string(kNeed) + "/Craft";
    Tap(Entry(wnd, kWorkbench));
    need.OnKeyBoardOk(7);
    Tap(craft);
    EXPECT_FALSE(Interactable(craft)) << "waiting for the server";

    // A refusal brings no item change: the button takes taps again.
    Network::Item::GameMsg_S2C_Compound_Start_Fail fail;
    fail.m_ErrorCode = 1202;
    Network::NetMsgMap::DispatchNetMsg(fail);
    EXPECT_TRUE(Interactable(craft));

    // Any item change plays the fill and then flies at most five icons; the count stays as chosen.
    // With no server the first request brought up the network wait, which takes the touches.
    need.OnOKBtnClick();
    Give(0, kOakPlanks, 12);
    EXPECT_EQ(need.MaxNum(), 3);
    EXPECT_EQ(Count(), "7");
    EXPECT_TRUE(need.ResultItem()->IsPlayingEffect());
    EXPECT_FALSE(Interactable(craft));
    for (int i = 0; i < 600 && !need.FlyEffect()->IsPlayingEffect(); ++i) Frames();
    ASSERT_TRUE(need.FlyEffect()->IsPlayingEffect());
    EXPECT_EQ(need.FlyEffect()->IconCount(), 5);
    Seconds(0.6f);
    EXPECT_GE(need.FlyEffect()->ShownIcons(), 1);
    Shot("compound_fly.png");
    for (int i = 0; i < 600 && need.FlyEffect()->IsPlayingEffect(); ++i) Frames();
    EXPECT_FALSE(need.FlyEffect()->IsPlayingEffect());
    EXPECT_EQ(need.FlyEffect()->ShownIcons(), 0);
    EXPECT_TRUE(Interactable(craft)) << "the flight's end re-enables the button";
}

TEST_F(CompoundWndTest, ProductsFlyToTheBagOfTheirKind) {
    MakeMainPlayer(3, 101);
    UI_Compound_Wnd& wnd = Open();
    UIStructure::UI_Compound_FlyEffect& fly = *Need(wnd).FlyEffect();
    const struct {
        std::int32_t itemId;
        const char* kind;
        float x;  // the scene's target for that bag
    } cases[] = {{701, "clothing", -420}, {43950405, "props", -520}, {101, "anything else", -620}};
    for (const auto& c : cases) {
        fly.ShowFlyEffect(c.itemId, 2);
        EXPECT_FLOAT_EQ(fly.TargetPos().x, c.x) << c.kind;
        EXPECT_EQ(fly.IconCount(), 2) << c.kind;
        fly.StopFlyEffect();
    }
}

TEST_F(CompoundWndTest, ACategoryTabNamesItsCategoryAndLooksSelectedOnceItsOwnerHasHeard) {
    std::string error;
    const auto document = Engine::SceneFile::Parse(
        R"(<scene><object name="Tabs"><RectTransform/><Canvas/><object name="Tab"><RectTransform/><Image/>)"
        R"(<UI_Compound_TabItem m_BgImage="Tabs/Tab" m_Label="Tabs/Tab/Label" m_DefaultColor="#808080" m_SelectedColor="#FFD040"/>)"
        R"(<object name="Label"><RectTransform/><Text/></object></object></object></scene>)",
        "Scenes/tabs.scene", error);
    ASSERT_TRUE(document) << error;
    ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error, {})) << error;
    auto& tab = *At("Tabs/Tab").GetComponent<UIStructure::UI_Compound_TabItem>();
    const Engine::Text& label = *At("Tabs/Tab/Label").GetComponent<Engine::Text>();
    std::vector<Engine::Color> heard;  // the label's colour when the owner hears the tap
    struct Owner {
        std::vector<Engine::Color>* heard;
        const Engine::Text* label;
        void OnTab(UIStructure::UI_Compound_TabItem&) { heard->push_back(label->GetColor()); }
    } owner{&heard, &label};
    tab.InitItem(CompoundItemType::Material,
                 UIStructure::UI_Compound_TabItem::ClickCallback::Bind(&owner, &Owner::OnTab));
    EXPECT_EQ(label.GetText(), "Materials");
    const Engine::Color grey = label.GetColor();
    Engine::PointerEventData data;
    tab.OnClick(data);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], grey) << "the owner hears first";
    EXPECT_NE(label.GetColor(), grey);
    tab.ShowDefault();
    EXPECT_EQ(label.GetColor(), grey);
}

TEST(CompoundResultDesc, LineBreaksStandForTheMarksAndLeadANonEmptyText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {"Hard wood.", "\nHard wood."}, {"Sharp.{n}Heavy.{n}", "\nSharp.\nHeavy.\n"}, {"{n", "\n{n"}};
    for (const auto& c : cases) EXPECT_EQ(UIStructure::UI_Compound_ResultItem::FormatDesc(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Korvane::Qev::Tests

namespace Korvane::Qev::Tests {
namespace {

// Pictures of the crafting window at a 16:9, a 20:9 and a 4:3 screen, for looking at; only when QEV_SHOT_DIR
// names the folder to save them in.
class CompoundWindowShots : public CompoundWndTest {
protected:
    static void SetUpTestSuite() {}
    void SetUp() override {
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "QEV_SHOT_DIR is not set";
    }
    void TearDown() override {}

    void TakeAll(int width, int height) {
        OpenScreen(width, height);
        CompoundWndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeMainPlayer(3, 101);
        Give(0, kOakPlanks, 11);
        Give(1, 204, 2);
        UI_Compound_Wnd& wnd = Open();
        Tap(Entry(wnd, kWorkbench));
        Seconds(0.5f);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Shot("ui_compound_" + size + ".png");
        Tap(Entry(wnd, kForge));
        Seconds(0.5f);
        Shot("ui_compound_locked_" + size + ".png");
        Tap(Entry(wnd, kWorkbench));
        Wnd<UI_Compound_Wnd>(UIFlag::ui_compound)->CurCompound()->NeedList()->OnKeyBoardOk(2);
        Give(0, kOakPlanks, 3);
        for (int i = 0; i < 600 && !wnd.CurCompound()->NeedList()->FlyEffect()->IsPlayingEffect(); ++i) Frames();
        Seconds(0.5f);
        Shot("ui_compound_fly_" + size + ".png");
        CompoundWndTest::TearDown();
    }
};

TEST_F(CompoundWindowShots, AtThreeScreenShapes) {
    // QEV_SHOT_SIZE (such as 2400x1080) takes one size alone.
    if (const char* one = std::getenv("QEV_SHOT_SIZE"); one && *one) {
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(one, "%dx%d", &w, &h), 2) << one;
        TakeAll(w, h);
    } else {
        for (const auto& [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) TakeAll(w, h);
    }
    OpenScreen(1280, 720);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
