// The bag window on its packed scene: pick and place against the bag requests and the tap cooldown, the
// placement rules by bag, picks that outlive a page turn, failure replies, sorting, deleting, equipping and
// taking off, the split and rename panels, and the paged grid with its dots, bar and drag page turns.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/messages/item_messages.h"
#include "net/messages/player_messages.h"
#include "net/net_msg_map.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/compound/compound_logic.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_key_board.h"
#include "ui/overlays/tips_box_mgr.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/bag/ui_itembag_split.h"
#include "windows/character/bag/ui_itembag_wnd.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/bag_view/ui_itembag_role.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::BagTabType;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;
using Network::Item::ItemMsgInfo;
using UIStructure::UI_ItemBag_ChangeNameCtrl;
using UIStructure::UI_Itembag_Grid;
using UIStructure::UI_Itembag_Item;
using UIStructure::UI_ItemBag_Split;
using UIStructure::UI_Itembag_Wnd;
using UIStructure::UIFlag;
using Move = Network::Item::GameMsg_C2S_Item_Move_Slot;

constexpr std::int32_t kPack = 723;     // a container of 12 grids
constexpr std::int32_t kPlanks = 104;   // stacks of 64, deletable
constexpr std::int32_t kCloth = 204;    // a material of the props bag
constexpr std::int32_t kCoin = 901;     // may not be deleted
constexpr std::int32_t kShirt = 701;    // a coat
constexpr std::int32_t kBigPack = 722;  // a container of 6 grids
constexpr std::int32_t kBow = 501;      // a weapon: one to a stack

ItemMsgInfo Stack(ItemBagType bag, std::int32_t grid, std::int32_t item, std::uint16_t count, std::int64_t uid,
                  BagTabType tab = BagTabType::BAG_DEFAULT) {
    ItemMsgInfo s;
    s.m_ItemUId = uid;
    s.m_BagId = bag;
    s.m_TabType = tab;
    s.m_nGridId = grid;
    s.m_ItemId = item;
    s.m_nCount = count;
    return s;
}

std::vector<ItemMsgInfo> Many(ItemBagType bag, BagTabType tab, std::int32_t item, std::vector<std::int32_t> grids) {
    std::vector<ItemMsgInfo> out;
    for (std::int32_t g : grids) out.push_back(Stack(bag, g, item, 3, 1000 + g, tab));
    return out;
}

std::vector<std::int32_t> Range(std::int32_t n) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < n; ++i) out.push_back(i);
    return out;
}

class BagWindowTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        if (IsSkipped()) return;
        // The real bag scene in place of the base fixture's stand-in.
        Engine::SceneFile::RegisterPackageScene("ui_itembag", "Scenes/ui_itembag.scene");
        m_bag = ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_observer.Enable();
        ItemBagLogic::SetSender([this](Network::MessagePtr m) { m_sent.push_back(std::move(m)); });
    }
    void TearDown() override {
        if (m_runtime) UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_itembag);
        ItemBagLogic::SetSender({});
        m_observer.ClearNetMsgProcessor();
        m_bag.reset();
        ItemBagLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }

    /// A main player carrying the pack, with these stacks, as the login fills the bags.
    Logic::Player::PlayerAttr& LogIn(std::vector<ItemMsgInfo> stacks, std::int32_t pack = kPack) {
        Logic::Player::PlayerAttr& attr = MakeMainPlayer(5, 101);
        ItemMsgInfo carried = Stack(ItemBagType::Bag, 4, pack, 1, 1);
        carried.m_IsEquip = true;
        stacks.push_back(carried);
        Logic::Player::PlayerItem& items = *Logic::Player::PlayerLogic::GetMainPlayer()->RoleItem();
        std::vector<ItemMsgInfo> own;
        for (const ItemMsgInfo& s : stacks)
            if (s.m_BagId == ItemBagType::Bag || s.m_BagId == ItemBagType::Equip) own.push_back(s);
        items.SerializeItem(own);
        ItemBagLogic::Serialize(stacks, 0);
        return attr;
    }
    UI_Itembag_Wnd& Open() {
        Show(UIFlag::ui_itembag);
        auto* wnd = Wnd<UI_Itembag_Wnd>(UIFlag::ui_itembag);
        if (!wnd || !UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag))
            throw std::runtime_error("the bag did not open:\n" + LogText());
        Seconds(1);  // the lines have slid in
        return *wnd;
    }
    UI_Itembag_Grid& Grid(UI_Itembag_Wnd& wnd) { return *wnd.ItemList()->ItemGrid(); }
    UI_Itembag_Item& Cell(UI_Itembag_Wnd& wnd, std::int32_t index) {
        UI_Itembag_Item* cell = Grid(wnd).CellAt(index);
        if (!cell) throw std::runtime_error("no cell " + std::to_string(index));
        return *cell;
    }
    UI_Itembag_Item& Shortcut(std::int32_t i) {
        return *At("ui_itembag/Frame/Role/Shortcut/Slot" + std::to_string(i)).GetComponent<UI_Itembag_Item>();
    }
    UI_Itembag_Item& Worn(std::string_view slot) {
        return *At("ui_itembag/Frame/Role/Equip/" + std::string(slot)).GetComponent<UI_Itembag_Item>();
    }
    /// A tap once the cooldown of the last one has run out.
    void TapLater(Engine::Component& c) {
        Seconds(0.15f);
        Tap(c);
    }
    void SwitchTo(std::string_view tab) {
        TapLater(*At("ui_itembag/Frame/Bag/" + std::string(tab)).GetComponent<Engine::RectTransform>());
    }
    /// The first cell of a bag's tab, once the view shows it.
    UI_Itembag_Item& FirstOf(UI_Itembag_Wnd& wnd, ItemBagType bag, std::string_view tab) {
        wnd.ItemList()->SetBagSelect(bag);
        SwitchTo(tab);
        return Cell(wnd, 0);
    }
    /// The server's item change, as the bag model and then the window see it.
    void Change(std::vector<ItemMsgInfo> stacks, std::int64_t role = kRole) {
        Network::Item::GameMsg_S2C_Item_Change msg;
        msg.m_RoleId = role;
        msg.m_ItemList = std::move(stacks);
        Network::NetMsgMap::DispatchNetMsg(msg);
        Frames();
    }
    template <class M>
    std::vector<const M*> Sent() const {
        std::vector<const M*> out;
        for (const auto& m : m_sent)
            if (const auto* typed = dynamic_cast<const M*>(m.get())) out.push_back(typed);
        return out;
    }
    static std::vector<int> Fields(const Move& m) {
        return {int(m.m_FromBagId), int(m.m_FromTabId), m.m_FromSlot, int(m.m_ToBagId),
                int(m.m_ToTabId),   m.m_ToSlot,         m.m_MoveCount};
    }
    std::string Tip(std::string_view key) { return Data::Tips::SystemTips::GetTipsContent(key); }
    static bool Selected(const UI_Itembag_Item& cell, const UI_Itembag_Wnd& wnd) { return wnd.FromItem() == &cell; }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<ItemBagLogic> m_bag;
    std::vector<Network::MessagePtr> m_sent;
};

TEST_F(BagWindowTest, APickedStackGoesToTheShortcutBarOnlyWhenTheServerSaysSo) {
    LogIn({Stack(ItemBagType::Item, 9, kPlanks, 7, 11)});
    UI_Itembag_Wnd& wnd = Open();
    EXPECT_EQ(wnd.CurBagId(), ItemBagType::Item);
    EXPECT_EQ(Grid(wnd).CurPageGridCount(), 12) << "the pack's twelve grids";

    UI_Itembag_Item& from = Cell(wnd, 9);
    TapLater(from);
    ASSERT_TRUE(Selected(from, wnd));
    // A second tap right after the first is dropped whole: no place, no pick of the shortcut cell.
    Tap(Shortcut(2));
    EXPECT_TRUE(m_sent.empty());
    EXPECT_TRUE(Selected(from, wnd));

    TapLater(Shortcut(2));
    const auto moves = Sent<Move>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(Fields(*moves[0]), (std::vector<int>{4, 0, 9, 3, 0, 2, 7}));
    EXPECT_EQ(wnd.FromItem(), nullptr);
    // Nothing moved yet: the cells show what they showed until the change arrives.
    ASSERT_TRUE(from.CurItemMsgInfo());
    EXPECT_FALSE(Shortcut(2).CurItemMsgInfo());

    Change({Stack(ItemBagType::Item, 9, kPlanks, 0, 11), Stack(ItemBagType::ShortCut, 2, kPlanks, 7, 11)});
    EXPECT_FALSE(from.CurItemMsgInfo());
    ASSERT_TRUE(Shortcut(2).CurItemMsgInfo());
    EXPECT_EQ(Shortcut(2).CurItemMsgInfo()->m_nCount, 7);
    // A change for another role redraws nothing.
    Change({Stack(ItemBagType::ShortCut, 2, kPlanks, 0, 11)}, kRole + 1);
    EXPECT_TRUE(Shortcut(2).CurItemMsgInfo());
}

TEST_F(BagWindowTest, PlacesThatTakeNoStackSendNothing) {
    LogIn({Stack(ItemBagType::Item, 0, kPlanks, 5, 11), Stack(ItemBagType::ShortCut, 1, kPlanks, 2, 12),
           Stack(ItemBagType::Cloth, 0, kShirt, 1, 13, BagTabType::WARDROBE_COAT),
           Stack(ItemBagType::Cloth, 1, kShirt, 1, 14, BagTabType::WARDROBE_COAT)});
    UI_Itembag_Wnd& wnd = Open();
    UI_Itembag_Item& planks = Cell(wnd, 0);

    // An item-bag stack on a worn-equipment cell: nothing sent, the pick is gone.
    TapLater(planks);
    TapLater(Worn("Coat"));
    EXPECT_EQ(wnd.FromItem(), nullptr);
    // Tapped again, an item-bag pick is dropped and its cell redrawn from the bag model.
    TapLater(planks);
    TapLater(planks);
    EXPECT_EQ(wnd.FromItem(), nullptr);
    ASSERT_TRUE(planks.CurItemMsgInfo());
    EXPECT_EQ(planks.CurItemMsgInfo()->m_nCount, 5);
    // A shortcut stack back into an empty item-bag grid does move.
    TapLater(Shortcut(1));
    TapLater(Cell(wnd, 3));
    ASSERT_EQ(Sent<Move>().size(), 1u);
    EXPECT_EQ(Fields(*Sent<Move>()[0]), (std::vector<int>{3, 0, 1, 4, 0, 3, 2}));

    // In the wardrobe a picked cell tapped again stays picked; another wardrobe cell takes nothing.
    wnd.ItemList()->SetBagSelect(ItemBagType::Cloth);
    SwitchTo("ClothNode/Coat");
    ASSERT_EQ(wnd.CurBagId(), ItemBagType::Cloth);
    ASSERT_EQ(wnd.CurTabId(), BagTabType::WARDROBE_COAT);
    UI_Itembag_Item& shirt = Cell(wnd, 0);
    TapLater(shirt);
    Seconds(0.5f);  // long enough not to be a double tap, which would put the shirt on
    Tap(shirt);
    EXPECT_TRUE(Selected(shirt, wnd));
    TapLater(Cell(wnd, 1));
    EXPECT_EQ(wnd.FromItem(), nullptr);
    ASSERT_EQ(Sent<Move>().size(), 1u) << ::testing::PrintToString(Fields(*Sent<Move>().back()));
}

TEST_F(BagWindowTest, APickIsDroppedWhenItsGridCellTurnsToAnotherStackButAShortcutPickStays) {
    auto stacks = Many(ItemBagType::Props, BagTabType::PROP_PROP, kCloth, Range(30));
    stacks.push_back(Stack(ItemBagType::ShortCut, 0, kPlanks, 4, 77));
    LogIn(stacks);
    UI_Itembag_Wnd& wnd = Open();
    wnd.ItemList()->SetBagSelect(ItemBagType::Props);
    Frames(2);
    ASSERT_EQ(wnd.CurBagId(), ItemBagType::Props);
    UI_Itembag_Grid& grid = Grid(wnd);
    ASSERT_EQ(grid.MaxPage(), 2);

    UI_Itembag_Item& first = Cell(wnd, 0);
    TapLater(first);
    ASSERT_TRUE(Selected(first, wnd));
    grid.PageBar()->SetValue(1);  // page 2: cell 0 now shows grid 25
    ASSERT_EQ(grid.CurPage(), 2);
    EXPECT_EQ(wnd.FromItem(), nullptr);
    // Placing now would have moved grid 25's stack, which the player never picked.
    TapLater(Shortcut(3));
    EXPECT_TRUE(m_sent.empty());

    // The item bag is shown again (where the shortcut bar is); its pick survives a page turn of the grid.
    wnd.ItemList()->SetBagSelect(ItemBagType::Item);
    Frames(2);
    TapLater(Shortcut(0));
    ASSERT_TRUE(Selected(Shortcut(0), wnd));
    grid.PageBar()->SetValue(0);
    EXPECT_TRUE(Selected(Shortcut(0), wnd));
}

TEST_F(BagWindowTest, RefusalsDropThePickAndSortingNeedsStacks) {
    LogIn({Stack(ItemBagType::Item, 2, kPlanks, 5, 11)});
    UI_Itembag_Wnd& wnd = Open();
    TapLater(Cell(wnd, 2));
    ASSERT_NE(wnd.FromItem(), nullptr);
    Network::Item::GameMsg_S2C_Item_Move_Slot_Fail fail;
    fail.m_ErrorCode = 1237;
    Network::NetMsgMap::DispatchNetMsg(fail);
    Frames(2);
    EXPECT_EQ(wnd.FromItem(), nullptr);
    EXPECT_TRUE(ShowsText(Tip("Error_Code_1237"))) << "the OK box";
    UIStructure::TipsBoxMgr::HideAllTipsBox();

    // Sorting the item bag sends its bag and tab; an empty wardrobe only says so.
    TapLater(Cell(wnd, 2));
    ASSERT_NE(wnd.FromItem(), nullptr);
    Tap("ui_itembag/Frame/Bag/Sort");
    EXPECT_EQ(wnd.FromItem(), nullptr) << "sorting drops the pick";
    const auto sorts = Sent<Network::Item::GameMsg_C2S_BagItem_Sort>();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts[0]->m_BagId, ItemBagType::Item);
    wnd.ItemList()->SetBagSelect(ItemBagType::Cloth);
    Frames(2);
    TapLater(*At("ui_itembag/Frame/Bag/Sort").GetComponent<Engine::RectTransform>());
    EXPECT_EQ(Sent<Network::Item::GameMsg_C2S_BagItem_Sort>().size(), 1u);
    Seconds(2);  // fading tips start one after another
    EXPECT_TRUE(ShowsText(Tip("Itembag_Bag_null")));
}

// Every refusal names its code, as a box for a move or a delete and as a fading tip otherwise; all but the
// sort's also drop the pick.
TEST_F(BagWindowTest, RefusalsNameTheirCodeAndAllButTheSortsDropThePick) {
    LogIn({Stack(ItemBagType::Item, 2, kPlanks, 5, 11)});
    UI_Itembag_Wnd& wnd = Open();
    const auto reply = [](auto msg, std::int32_t code) {
        if constexpr (requires { msg.m_ErrorCode; })
            msg.m_ErrorCode = code;
        else
            msg.m_Error = code;
        return std::function<void()>([msg]() mutable { Network::NetMsgMap::DispatchNetMsg(msg); });
    };
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* tip;
        bool box, dropsPick;
    };
    namespace I = Network::Item;
    const Case cases[] = {
        {"move", reply(I::GameMsg_S2C_Item_Move_Slot_Fail{}, 1237), "Error_Code_1237", true, true},
        {"delete", reply(I::GameMsg_S2C_Item_Remove_Fail{}, 1222), "Error_Code_1222", true, true},
        {"sort", reply(I::GameMsg_S2C_Item_Sort_Fail{}, 1224), "Error_Code_1224", false, false},
        {"equip", reply(I::GameMsg_S2C_Equip_Fail{}, 1215), "Error_Code_1215", false, true},
        {"container", reply(I::GameMsg_S2C_BagItem_Add_Fail{}, 1218), "Error_Code_1218", false, true},
        {"multi-move", reply(I::GameMsg_S2C_Item_Move_Muilt{}, 1202), "Error_Code_1202", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!wnd.FromItem()) TapLater(Cell(wnd, 2));
        ASSERT_NE(wnd.FromItem(), nullptr);
        c.send();
        Frames(2);
        EXPECT_EQ(wnd.FromItem() == nullptr, c.dropsPick);
        EXPECT_EQ(UIStructure::TipsBoxMgr::IsTipsBoxShow(), c.box);
        Seconds(2);  // fading tips start one after another
        EXPECT_TRUE(ShowsText(Tip(c.tip)));
        UIStructure::TipsBoxMgr::HideAllTipsBox();
        Seconds(3);  // the tip has faded
    }
}

// The carried container lives in bag 2 whatever its grid: its change redraws the equipment panel's bag slot. A
// change of the role's attributes redraws the vitality.
TEST_F(BagWindowTest, AChangedContainerRedrawsTheBagSlotAndAttributesTheVitality) {
    Logic::Player::PlayerAttr& attr = LogIn({});
    Open();
    ASSERT_TRUE(Worn("Bag").CurItemMsgInfo());
    ASSERT_EQ(Worn("Bag").CurItemMsgInfo()->m_ItemId, kPack);
    ItemMsgInfo bigger = Stack(ItemBagType::Bag, 4, kBigPack, 1, 2);
    bigger.m_IsEquip = true;
    Change({bigger});
    ASSERT_TRUE(Worn("Bag").CurItemMsgInfo());
    EXPECT_EQ(Worn("Bag").CurItemMsgInfo()->m_ItemId, kBigPack);

    attr.ChangeBaseAttr({{Common::PlayerAttribute::MAX_VIT, 321}});
    ASSERT_NE(TextAt("ui_itembag/Frame/Role/Vitality/Value"), "321");
    Network::Player::GameMsg_S2C_PlayerAtt_Change change;
    change.m_nRoleID = kRole;
    Network::NetMsgMap::DispatchNetMsg(change);
    Frames();
    EXPECT_EQ(TextAt("ui_itembag/Frame/Role/Vitality/Value"), "321");
}

// The lobby hides its figure while the bag shows; hiding forgets the bag shown and the area beside it. Opened
// for crafting while no bench is chosen, the bag shows neither crafting nor the role.
TEST_F(BagWindowTest, TheWindowAnnouncesItselfForgetsItsBagWhenHiddenAndCraftsOnlyAtABench) {
    LogIn({Stack(ItemBagType::Equip, 3, 702, 1, 23)});
    std::vector<bool> shown;
    const auto onShown = [&shown](bool on) { shown.push_back(on); };
    struct Listener {
        std::function<void(bool)> f;
        void On(bool on) { f(on); }
    } listener{onShown};
    const auto cb = Common::Callback<bool>::Bind(&listener, &Listener::On);
    Common::Messenger<bool>::AddListener(Common::MessengerEventDef::UI_UIWND_SHOWWND, cb);

    UI_Itembag_Wnd& wnd = Open();
    EXPECT_EQ(wnd.UIType(), UIStructure::ItembagTab::RoleUI);
    EXPECT_NE(wnd.RoleCtrl()->Role(), nullptr);
    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_itembag);
    Frames(2);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(wnd.CurBagId(), ItemBagType::Equip);
    EXPECT_EQ(wnd.UIType(), UIStructure::ItembagTab::None);
    EXPECT_EQ(wnd.RoleCtrl()->Role(), nullptr);
    Common::Messenger<bool>::RemoveListener(Common::MessengerEventDef::UI_UIWND_SHOWWND, cb);

    ASSERT_EQ(Logic::Compound::CompoundLogic::WorkBenchId(), 0);
    Show(UIFlag::ui_itembag, Logic::ItemBag::ItemBagExData(Common::StorageType::Compound, nullptr));
    Seconds(1);
    ASSERT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag));
    EXPECT_FALSE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_compound));
    EXPECT_EQ(wnd.RoleCtrl()->Role(), nullptr) << "no figure";
    EXPECT_FALSE(Worn("Pants").CurItemMsgInfo()) << "the worn cells stay empty";
}

// Leaving a bag clears its new marks; the work bench's tab puts crafting in the grid's place, and the item bag's
// tab brings the role back.
TEST_F(BagWindowTest, LeavingABagClearsItsNewMarksAndTheBenchTabOpensCrafting) {
    LogIn({});
    UI_Itembag_Wnd& wnd = Open();
    Change({Stack(ItemBagType::Item, 3, kBow, 1, 61)});  // of the item bag, only weapons are marked new
    const auto tab = [this](std::string_view name) -> UIStructure::UI_Itembag_BagTab& {
        return *At("ui_itembag/Frame/Bag/Tabs/" + std::string(name)).GetComponent<UIStructure::UI_Itembag_BagTab>();
    };
    ASSERT_TRUE(Cell(wnd, 3).CurItemMsgInfo());
    ASSERT_TRUE(Cell(wnd, 3).CurItemMsgInfo()->IsNew());
    EXPECT_TRUE(Cell(wnd, 3).NewTipImg()->ActiveInHierarchy()) << "the cell's mark";
    EXPECT_TRUE(tab("Items").HasNew());

    SwitchTo("Tabs/Wardrobe");
    ASSERT_EQ(wnd.CurBagId(), ItemBagType::Cloth);
    EXPECT_FALSE(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 3)->IsNew());
    EXPECT_FALSE(tab("Items").HasNew());

    SwitchTo("Tabs/Workbench");
    Frames(30);
    EXPECT_EQ(wnd.CurBagId(), ItemBagType::Workbench);
    EXPECT_EQ(wnd.UIType(), UIStructure::ItembagTab::CompoundUI);
    EXPECT_FALSE(Shown("ui_itembag/Frame/Bag/Grid"));
    EXPECT_FALSE(Shown("ui_itembag/Frame/Bag/PageBar"));
    EXPECT_TRUE(Shown("ui_itembag/Frame/Bag/WorkbenchNode"));
    EXPECT_EQ(Logic::Compound::CompoundLogic::WorkBenchId(), 1);
    EXPECT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_compound));
    // The tabs keep their state: hidden and shown again, the bag reopens on the bench, with crafting beside it.
    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_itembag);
    Frames(2);
    EXPECT_FALSE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_compound));
    Open();
    Frames(30);
    EXPECT_EQ(wnd.CurBagId(), ItemBagType::Workbench);
    EXPECT_EQ(wnd.UIType(), UIStructure::ItembagTab::CompoundUI);
    EXPECT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_compound));

    SwitchTo("Tabs/Items");
    Frames(2);
    EXPECT_EQ(wnd.UIType(), UIStructure::ItembagTab::RoleUI);
    EXPECT_FALSE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_compound));
    EXPECT_TRUE(Shown("ui_itembag/Frame/Bag/Grid"));
    EXPECT_TRUE(Shown("ui_itembag/Frame/Role/Equip"));
    Logic::Compound::CompoundLogic::DestroyAllData();
}

// A shown tab's lines slide in from below one after another; a page turn shows its lines at once.
TEST_F(BagWindowTest, ANewTabSlidesItsLinesInOneAfterAnotherAndAPageTurnShowsThemAtOnce) {
    auto stacks = Many(ItemBagType::Props, BagTabType::PROP_PROP, kCloth, Range(30));
    LogIn(stacks);  // the item bag: the pack's twelve grids on three lines
    UI_Itembag_Wnd& wnd = Open();
    UI_Itembag_Grid& grid = Grid(wnd);
    const auto line = [this](int i) -> Engine::RectTransform& {
        return *At("ui_itembag/Frame/Bag/Grid/Line" + std::to_string(i)).GetComponent<Engine::RectTransform>();
    };
    const float rest[] = {line(0).AnchoredPosition().y, line(1).AnchoredPosition().y, line(2).AnchoredPosition().y};

    grid.RefreshGrid(ItemBagType::Item, BagTabType::BAG_DEFAULT);
    EXPECT_TRUE(grid.IsDoEffect());
    EXPECT_TRUE(line(0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(line(1).GetGameObject().ActiveSelf()) << "the next line waits for the one before";
    EXPECT_FLOAT_EQ(line(0).AnchoredPosition().y, rest[0] - 40);
    EXPECT_FLOAT_EQ(line(1).AnchoredPosition().y, rest[1] - 40);
    Seconds(1);
    EXPECT_FALSE(grid.IsDoEffect());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(line(i).GetGameObject().ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(line(i).AnchoredPosition().y, rest[i]) << i;
    }
    EXPECT_FALSE(line(3).GetGameObject().ActiveSelf()) << "twelve cells use three lines";

    wnd.ItemList()->SetBagSelect(ItemBagType::Props);
    Seconds(1);
    grid.PageBar()->SetValue(1);
    ASSERT_EQ(grid.CurPage(), 2);
    EXPECT_FALSE(grid.IsDoEffect());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(line(i).GetGameObject().ActiveSelf()) << i << ": a page has 25 cells";
    EXPECT_FLOAT_EQ(line(1).AnchoredPosition().y, rest[1]);
}
// The shortcut bar has five cells and no grid past them: a split there with every cell taken sends nothing.
TEST_F(BagWindowTest, ASplitOnAFullShortcutBarSendsNothing) {
    std::vector<ItemMsgInfo> bar;
    for (std::int32_t g = 0; g < 5; ++g) bar.push_back(Stack(ItemBagType::ShortCut, g, kPlanks, 6, 300 + g));
    LogIn(bar);
    UI_Itembag_Wnd& wnd = Open();
    wnd.SplitItem(&Shortcut(0), 2);
    EXPECT_TRUE(Sent<Move>().empty());
    Change({Stack(ItemBagType::ShortCut, 4, kPlanks, 0, 304)});
    wnd.SplitItem(&Shortcut(0), 2);
    ASSERT_EQ(Sent<Move>().size(), 1u);
    EXPECT_EQ(Fields(*Sent<Move>()[0]), (std::vector<int>{3, 0, 0, 3, 0, 4, 2}));
}

// A worn item can be picked, and grows while it is; the item bag takes nothing from the equipment, so the pick is
// dropped there and nothing is sent.
TEST_F(BagWindowTest, AWornItemIsPickedButTheItemBagTakesNothingFromIt) {
    LogIn({Stack(ItemBagType::Equip, 3, 702, 1, 23)});
    UI_Itembag_Wnd& wnd = Open();
    UI_Itembag_Item& pants = Worn("Pants");
    TapLater(pants);
    ASSERT_TRUE(Selected(pants, wnd));
    EXPECT_FLOAT_EQ(pants.GetTransform().LocalScale().x, 1.5f);
    TapLater(Cell(wnd, 0));
    EXPECT_EQ(wnd.FromItem(), nullptr);
    EXPECT_FLOAT_EQ(pants.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(m_sent.empty());
}

// The guides hear the bag: its showing as the plain bag, then the stack picked. The training's log guide starts
// on the first and moves on with the second.
TEST_F(BagWindowTest, TheGuidesHearTheBagShowAndAStackPicked) {
    using Logic::Guide::GuideLogic;
    const auto guides = GuideLogic::CreateLogic(m_observer);
    ASSERT_LE(GuideLogic::FinishMaxGuideId(), 110010) << "the log guide is still to come";
    GuideLogic::StopGuide();
    LogIn({Stack(ItemBagType::Item, 0, 201, 4, 11)});  // oak logs
    UI_Itembag_Wnd& wnd = Open();
    EXPECT_EQ(GuideLogic::LastGuideID(), 110010);
    TapLater(Cell(wnd, 0));
    ASSERT_TRUE(Selected(Cell(wnd, 0), wnd));
    EXPECT_EQ(GuideLogic::LastGuideID(), 110080);
    GuideLogic::StopGuide();
}

TEST_F(BagWindowTest, DeletesAskNothingButFollowTheItemRowAndTheBag) {
    Logic::Player::PlayerAttr& attr = LogIn({});
    UI_Itembag_Wnd& wnd = Open();
    using Remove = Network::Item::GameMsg_C2S_Item_Remove;

    wnd.OnDeleteClickEvent(Stack(ItemBagType::Item, 3, kPlanks, 9, 11));
    ASSERT_EQ(Sent<Remove>().size(), 1u);
    EXPECT_EQ(Sent<Remove>()[0]->m_GridId, 3);
    EXPECT_EQ(Sent<Remove>()[0]->m_Count, 9) << "the whole stack";

    wnd.OnDeleteClickEvent(Stack(ItemBagType::Item, 4, kCoin, 9, 12));
    EXPECT_EQ(Sent<Remove>().size(), 1u);
    Frames(2);
    EXPECT_TRUE(ShowsText(Tip("Error_Code_1242")));
    attr.SetIsAdmin(true);
    wnd.OnDeleteClickEvent(Stack(ItemBagType::Item, 4, kCoin, 9, 12));
    EXPECT_EQ(Sent<Remove>().size(), 2u) << "an administrator deletes anything";

    wnd.OnDeleteClickEvent(Stack(ItemBagType::Workbench, 0, kPlanks, 1, 13));
    wnd.OnDeleteClickEvent(Stack(ItemBagType::Storagebox, 0, kPlanks, 1, 14));
    EXPECT_EQ(Sent<Remove>().size(), 2u);
    Seconds(2);  // fading tips start one after another
    EXPECT_TRUE(ShowsText(Tip("Compound_DelectItem_Fail")));
}

TEST_F(BagWindowTest, ClothesGoOnAndComeOffByDoubleTap) {
    LogIn({Stack(ItemBagType::Cloth, 0, kShirt, 1, 21, BagTabType::WARDROBE_COAT),
           Stack(ItemBagType::Cloth, 0, kBigPack, 1, 22, BagTabType::WARDROBE_BAG),
           Stack(ItemBagType::Equip, 3, 702, 1, 23)});
    UI_Itembag_Wnd& wnd = Open();
    wnd.ItemList()->SetBagSelect(ItemBagType::Cloth);
    SwitchTo("ClothNode/Coat");

    wnd.OnDobbleClickEvent(Cell(wnd, 0));
    ASSERT_EQ(Sent<Move>().size(), 1u);
    EXPECT_EQ(Fields(*Sent<Move>()[0]), (std::vector<int>{6, 5, 0, 1, 0, 2, 1})) << "onto the coat slot";

    // The worn trousers come off into the first free grid of their wardrobe tab, which is then shown.
    ASSERT_TRUE(Worn("Pants").CurItemMsgInfo());
    wnd.DoItemMianFunc(&Worn("Pants"));
    ASSERT_EQ(Sent<Move>().size(), 2u);
    EXPECT_EQ(Fields(*Sent<Move>()[1]), (std::vector<int>{1, 0, 3, 6, 6, 0, 1}));
    Frames(2);
    EXPECT_EQ(wnd.CurBagId(), ItemBagType::Cloth);

    // A container is swapped whole: the pack of 6 still holds the empty item bag.
    SwitchTo("ClothNode/Bags");
    wnd.OnDobbleClickEvent(Cell(wnd, 0));
    const auto swaps = Sent<Network::Item::GameMsg_C2S_BagItem_BagChange>();
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0]->m_BagId, ItemBagType::Cloth);
    EXPECT_EQ(swaps[0]->m_TabId, BagTabType::WARDROBE_BAG);
}

// Holding a cell, through hit testing, opens the item panel with what the window offers for that stack; its
// buttons run the window's actions.
TEST_F(BagWindowTest, HoldingACellOpensTheItemPanelWithTheActionsOfItsBag) {
    LogIn({Stack(ItemBagType::Item, 0, kPlanks, 10, 11), Stack(ItemBagType::ShortCut, 0, kBow, 1, 31),
           Stack(ItemBagType::Cloth, 0, kShirt, 1, 21, BagTabType::WARDROBE_COAT),
           Stack(ItemBagType::Props, 0, kCloth, 4, 41, BagTabType::PROP_PROP),
           Stack(ItemBagType::Equip, 3, 702, 1, 23)});
    UI_Itembag_Wnd& wnd = Open();
    UIStructure::ItemToolTipsMgr& panel = *UIStructure::ItemToolTipsMgr::Instance();
    const auto shown = [this](const char* part) {
        return Shown("UICamera/TipsCanvas/ItemToolTips/Panel/" + std::string(part));
    };
    const auto hold = [this](Engine::Component& cell) {
        const auto& rect = *cell.GetComponent<Engine::RectTransform>();
        const Engine::Vec2 at =
            Engine::RectUtility::WorldToScreenPoint(rect.FindCanvas()->EventCamera(), rect.WorldCenter());
        Seconds(0.15f);
        Engine::TouchInput::Press(0, at);
        Seconds(0.3f);
        Engine::TouchInput::Release(0, at);
        Frames(2);
    };

    // A tap is no hold; tapping the picked cell again drops the pick.
    TapLater(Cell(wnd, 0));
    EXPECT_EQ(panel.CurTipData(), nullptr);
    TapLater(Cell(wnd, 0));
    ASSERT_EQ(wnd.FromItem(), nullptr);

    struct Case {
        const char* what;
        std::function<UI_Itembag_Item&()> cell;
        bool split, destroy;
        const char* main;  // the main button's caption; empty when it is hidden
    };
    const Case cases[] = {
        {"planks in the item bag", [&] { return std::ref(Cell(wnd, 0)); }, true, true, ""},
        {"the bow on the shortcut bar", [&] { return std::ref(Shortcut(0)); }, false, true, ""},
        {"the worn trousers", [&] { return std::ref(Worn("Pants")); }, false, true, "卸下"},
        {"the carried pack", [&] { return std::ref(Worn("Bag")); }, false, false, ""},
        {"a shirt in the wardrobe", [&] { return std::ref(FirstOf(wnd, ItemBagType::Cloth, "ClothNode/Coat")); }, false,
         true, "装备"},
        {"cloth in the props bag", [&] { return std::ref(FirstOf(wnd, ItemBagType::Props, "PropNode/Props")); }, true,
         true, "使用"},
    };
    for (const Case& c : cases) {
        UI_Itembag_Item& cell = c.cell();
        hold(cell);
        ASSERT_NE(panel.CurTipData(), nullptr) << c.what;
        EXPECT_EQ(panel.CurTipData()->CurItem(), &cell) << c.what;
        EXPECT_EQ(shown("Split"), c.split) << c.what;
        EXPECT_EQ(shown("Destroy"), c.destroy) << c.what;
        EXPECT_EQ(shown("Main"), *c.main != 0) << c.what;
        if (*c.main) {
            EXPECT_EQ(TextAt("UICamera/TipsCanvas/ItemToolTips/Panel/Main/Label"), c.main) << c.what;
        }
        EXPECT_EQ(wnd.FromItem(), nullptr) << c.what << ": the release over the panel picks nothing";
        UIStructure::ItemToolTipsMgr::HideTips();
    }

    // The buttons: the wardrobe's shirt goes on, split opens the split panel, the planks are destroyed whole.
    hold(FirstOf(wnd, ItemBagType::Cloth, "ClothNode/Coat"));
    Tap("UICamera/TipsCanvas/ItemToolTips/Panel/Main");
    ASSERT_EQ(Sent<Move>().size(), 1u);
    EXPECT_EQ(Fields(*Sent<Move>()[0]), (std::vector<int>{6, 5, 0, 1, 0, 2, 1}));
    EXPECT_EQ(panel.CurTipData(), nullptr) << "an action hides the panel";
    wnd.ItemList()->SetBagSelect(ItemBagType::Item);
    Frames(2);
    hold(Cell(wnd, 0));
    Tap("UICamera/TipsCanvas/ItemToolTips/Panel/Split");
    EXPECT_TRUE(wnd.ItemSplit()->IsShowing());
    wnd.ItemSplit()->HideSplit();
    hold(Cell(wnd, 0));
    Tap("UICamera/TipsCanvas/ItemToolTips/Panel/Destroy");
    const auto removes = Sent<Network::Item::GameMsg_C2S_Item_Remove>();
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0]->m_Count, 10);
}

// The figure's camera draws over the window; message boxes, tips, the item panel and the keypad are drawn after it.
TEST_F(BagWindowTest, BoxesTipsAndTheKeypadAreDrawnOverTheFigure) {
    LogIn({});
    UI_Itembag_Wnd& wnd = Open();
    ASSERT_TRUE(wnd.RoleCtrl()->FigureShown());
    const Engine::Camera* figure = At("BagRoleNode/Camera").GetComponent<Engine::Camera>();
    ASSERT_NE(figure, nullptr);
    for (const char* overlay : {"UICamera/TipsCanvas", "UICamera/KeypadCanvas"}) {
        const Engine::Camera* camera = At(overlay).GetComponent<Engine::Canvas>()->WorldCamera();
        ASSERT_NE(camera, nullptr) << overlay;
        EXPECT_GT(camera->Depth(), figure->Depth()) << overlay;
    }
}

TEST_F(BagWindowTest, TheSplitPanelTakesOneToAllButOneAndNeedsAFreeGrid) {
    LogIn({Stack(ItemBagType::Item, 0, kPlanks, 10, 11), Stack(ItemBagType::Item, 1, kPlanks, 2, 12),
           Stack(ItemBagType::Item, 2, kPlanks, 1, 13)});
    UI_Itembag_Wnd& wnd = Open();
    UI_ItemBag_Split& split = *wnd.ItemSplit();
    auto button = [this](std::string_view name) {
        return At("ui_itembag/Split/Panel/" + std::string(name)).GetComponent<Engine::Button>();
    };

    ASSERT_TRUE(wnd.RoleCtrl()->FigureShown());
    wnd.ShowSplit(&Cell(wnd, 0));
    Frames();
    ASSERT_TRUE(split.IsShowing());
    EXPECT_FALSE(wnd.RoleCtrl()->FigureShown()) << "the figure would be drawn over the panel";
    EXPECT_EQ(TextAt("ui_itembag/Split/Panel/Name"), "Oak Planks");
    EXPECT_EQ(TextAt("ui_itembag/Split/Panel/Count/Value"), "10");
    EXPECT_EQ(split.CurTargetNum(), 1);
    EXPECT_FALSE(button("Minus")->Interactable());
    EXPECT_TRUE(button("Plus")->Interactable());
    for (int i = 0; i < 8; ++i) TapLater(*button("Plus"));
    EXPECT_EQ(TextAt("ui_itembag/Split/Panel/Target/Value"), "9");
    EXPECT_FALSE(button("Plus")->Interactable());
    split.OnKeyBoardOkCallBack(10);
    EXPECT_EQ(split.CurTargetNum(), 9) << "the whole stack is never split off";
    split.OnKeyBoardOkCallBack(4);
    TapLater(*button("OK"));
    ASSERT_EQ(Sent<Move>().size(), 1u);
    EXPECT_EQ(Fields(*Sent<Move>()[0]), (std::vector<int>{4, 0, 0, 4, 0, 3, 4})) << "to the first free grid";
    EXPECT_FALSE(split.IsShowing());
    EXPECT_TRUE(wnd.RoleCtrl()->FigureShown());

    // A stack of 2 opens with both buttons off; a stack of 1 keeps the target at 0 and OK does nothing.
    wnd.ShowSplit(&Cell(wnd, 1));
    EXPECT_FALSE(button("Minus")->Interactable());
    EXPECT_FALSE(button("Plus")->Interactable());
    split.HideSplit();
    wnd.ShowSplit(&Cell(wnd, 2));
    EXPECT_EQ(split.CurTargetNum(), 0);
    split.OnOKBtnClick();
    EXPECT_EQ(Sent<Move>().size(), 1u);
    split.HideSplit();

    // With every grid of the item bag taken there is nowhere to split to: nothing is sent.
    std::vector<ItemMsgInfo> full;
    for (std::int32_t g = 3; g < 12; ++g) full.push_back(Stack(ItemBagType::Item, g, kPlanks, 5, 100 + g));
    Change(full);
    wnd.SplitItem(&Cell(wnd, 0), 3);
    EXPECT_EQ(Sent<Move>().size(), 1u);
}

TEST_F(BagWindowTest, TheRenamePanelRefusesSpacesAndFilteredWords) {
    LogIn({});
    Open();
    auto& rename = *At("ui_itembag/Rename").GetComponent<UI_ItemBag_ChangeNameCtrl>();
    auto& ok = *At("ui_itembag/Rename/OK").GetComponent<Engine::Button>();
    auto& input = *At("ui_itembag/Rename/Input").GetComponent<UIStructure::UIEx::InputFieldEx>();
    rename.ShowChangeName();
    Frames();
    EXPECT_FALSE(ok.Interactable());
    input.SetText("");
    EXPECT_FALSE(ok.Interactable()) << "an empty name";
    input.SetText("Two words");
    EXPECT_TRUE(ok.Interactable());
    rename.OnClickBtnOK();
    EXPECT_TRUE(Shown("ui_itembag/Rename/Error"));
    EXPECT_EQ(TextAt("ui_itembag/Rename/Error"), Tip(UI_ItemBag_ChangeNameCtrl::SPACE_TIP));
    rename.OnClickBtnClose();
    EXPECT_FALSE(Shown("ui_itembag/Rename"));
    EXPECT_TRUE(input.GetText().empty());

    // A filtered word has its own error; a name that passes both checks shows none.
    rename.ShowChangeName();
    input.SetText("gamemaster");
    rename.OnClickBtnOK();
    EXPECT_TRUE(Shown("ui_itembag/Rename/Error"));
    EXPECT_EQ(TextAt("ui_itembag/Rename/Error"), Tip(UI_ItemBag_ChangeNameCtrl::DENY_TIP));
    rename.OnClickBtnClose();
    rename.ShowChangeName();
    input.SetText("Robin");
    rename.OnClickBtnOK();
    EXPECT_FALSE(Shown("ui_itembag/Rename/Error"));
}

// ---- the grid

struct PageCase {
    const char* what;
    ItemBagType bag;
    BagTabType tab;
    std::vector<std::int32_t> grids;  // stacks of the tab
    bool emptied;                     // every stack taken out again before the bag opens: an empty map
    std::int32_t pages, dots, page1Cells, page2Cells;
};

TEST_F(BagWindowTest, PagesFollowTheCapacityOrTheHighestGrid) {
    const PageCase cases[] = {
        {"item bag of 12", ItemBagType::Item, BagTabType::BAG_DEFAULT, {0, 5}, false, 1, 1, 12, -1},
        {"30 props", ItemBagType::Props, BagTabType::PROP_PROP, Range(30), false, 2, 2, 25, 5},
        {"props at 0, 1 and 40", ItemBagType::Props, BagTabType::PROP_PROP, {0, 1, 40}, false, 2, 2, 25, 16},
        {"an emptied wardrobe tab", ItemBagType::Cloth, BagTabType::WARDROBE_SHOES, {0, 1}, true, 0, 0, 25, -1},
        {"a tab never filled", ItemBagType::Cloth, BagTabType::WARDROBE_HAIR, {}, false, 1, 1, 25, -1},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ItemMsgInfo> stacks = Many(c.bag, c.tab, c.bag == ItemBagType::Item ? kPlanks : kCloth, c.grids);
        LogIn(stacks);
        if (c.emptied) {
            for (ItemMsgInfo& s : stacks) s.m_nCount = 0;
            Change(stacks);
            ASSERT_NE(ItemBagLogic::GetItemsByBagIdAndTabId(c.bag, c.tab), nullptr);
        }
        UI_Itembag_Wnd& wnd = Open();
        UI_Itembag_Grid& grid = Grid(wnd);
        grid.RefreshGrid(c.bag, c.tab);
        Seconds(1);
        const auto shownCells = [&grid] {
            int n = 0;
            for (const auto& [idx, cell] : grid.Cells()) n += cell && cell->GetGameObject().ActiveInHierarchy();
            return n;
        };
        EXPECT_EQ(grid.MaxPage(), c.pages);
        EXPECT_EQ(grid.PagePoint()->ShownDots(), c.dots);
        EXPECT_EQ(shownCells(), c.page1Cells);
        EXPECT_NEAR(grid.HandleSize(), 1.0f / std::max(1, c.pages), 1e-5f) << "at least one page";
        if (c.page2Cells >= 0) {
            grid.PageBar()->SetValue(1);
            EXPECT_EQ(grid.CurPage(), 2);
            EXPECT_EQ(shownCells(), c.page2Cells);
            if (!c.grids.empty() && c.grids.back() == 40) {
                ASSERT_TRUE(grid.CellAt(15)->CurItemMsgInfo()) << "grid 40 can be reached";
                EXPECT_EQ(grid.CellAt(15)->CurItemMsgInfo()->m_nGridId, 40);
            }
        }
        UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_itembag);
        Frames(2);
        ItemBagLogic::DestroyAllData();
    }
}

TEST_F(BagWindowTest, ADragTurnsOnePageAGestureAndChangesOffThePageDrawNothing) {
    auto stacks = Many(ItemBagType::Props, BagTabType::PROP_PROP, kCloth, Range(30));
    stacks.push_back(Stack(ItemBagType::Item, 5, kPlanks, 3, 55));
    LogIn(stacks);
    UI_Itembag_Wnd& wnd = Open();
    UI_Itembag_Grid& grid = Grid(wnd);
    wnd.ItemList()->SetBagSelect(ItemBagType::Props);
    Frames(2);
    ASSERT_EQ(grid.MaxPage(), 2);

    const float scale = At("ui_itembag").GetComponent<Engine::Canvas>()->ScaleFactor();
    Engine::PointerEventData drag;
    drag.m_v2PressPosition = {400, 200};
    drag.m_v2Position = {400, 200 + 200 * scale};  // less than half the 498-high area
    grid.OnPageDrag(drag);
    EXPECT_EQ(grid.CurPage(), 1);
    drag.m_v2Position = {400, 200 + 260 * scale};
    grid.OnPageDrag(drag);
    EXPECT_EQ(grid.CurPage(), 2);
    drag.m_v2Position = {400, 200 - 400 * scale};
    grid.OnPageDrag(drag);
    EXPECT_EQ(grid.CurPage(), 2) << "one turn a gesture";
    grid.OnEndDrag(drag);
    grid.OnPageDrag(drag);
    EXPECT_EQ(grid.CurPage(), 1);

    // Back to the twelve-grid item bag after a 25-cell page: a change at grid 23 shows no stray cell.
    wnd.ItemList()->SetBagSelect(ItemBagType::Item);
    Seconds(0.5f);
    ASSERT_EQ(grid.CurPageGridCount(), 12);
    Change({Stack(ItemBagType::Item, 23, kPlanks, 2, 56)});
    for (std::int32_t k = 12; k < 25; ++k) {
        if (UI_Itembag_Item* cell = grid.CellAt(k)) {
            EXPECT_FALSE(cell->GetGameObject().ActiveSelf()) << k;
        }
    }
    Change({Stack(ItemBagType::Item, 5, kPlanks, 9, 55)});
    ASSERT_TRUE(grid.CellAt(5)->CurItemMsgInfo());
    EXPECT_EQ(grid.CellAt(5)->CurItemMsgInfo()->m_nCount, 9);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
