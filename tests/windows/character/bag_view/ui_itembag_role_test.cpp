// The bag window's role half on a small layout inside the running UI: worn cells and the carried bag from the
// main player, a mount slot that refuses explaining itself after the window's own tap handling, the shortcut
// cells following the shortcut bag, and the look of a labelled option.
#include "windows/character/bag_view/ui_itembag_role.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/scene_file.h"
#include "net/messages/item_messages.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Common::BagTabType;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;

// Writes one cell as scene text: the named object with the given component, an Item child and the
// Icon inside that. References are full paths from the scene root, so parent must be the path the
// cell really ends up under: RolePanel/Equip and Head give m_SpecifyItem the value
// RolePanel/Equip/Head/Item. The extra text is pasted in as further attributes of the component.
std::string Cell(const std::string& parent, const char* name, const char* component, int grid, const char* extra = "") {
    const std::string p = parent + "/" + name;
    return "<object name=\"" + std::string(name) + "\"><RectTransform m_SizeDelta=\"64 64\"/><Image/><" + component +
           " m_SpecifyItem=\"" + p + "/Item\" m_GridIndex=\"" + std::to_string(grid) + "\" " + extra +
           "/><object name=\"Item\"><RectTransform/><UI_Specify_Item m_Icon=\"" + p +
           "/Item/Icon\"/><object name=\"Icon\"><RectTransform/><Image/></object></object></object>";
}

// List order matters here: Mount stands before Saddle and both use grid 14, so Mount is the one
// that takes the slot.
std::string Layout() {
    std::string s = "<scene><object name=\"RolePanel\"><RectTransform/><Canvas/>";
    s += "<object name=\"Equip\"><RectTransform/>";
    s += "<UI_Itembag_Role m_EquipmentList=\"RolePanel/Equip/Head;RolePanel/Equip/Bag;RolePanel/Equip/Mount;"
         "RolePanel/Equip/Saddle\"/>";
    s += Cell("RolePanel/Equip", "Head", "UI_Itembag_EquipmentItem", 1,
              "m_BagId=\"1\" m_CanDrag=\"true\" m_CanDrop=\"true\"");
    s += Cell("RolePanel/Equip", "Bag", "UI_Itembag_EquipmentItem", 5,
              "m_BagId=\"1\" m_CanDrag=\"true\" m_CanDrop=\"true\"");
    // The mount slot takes no drops.
    s += Cell("RolePanel/Equip", "Mount", "UI_Itembag_EquipmentItem", 14, "m_BagId=\"1\" m_CanDrag=\"true\"");
    s += Cell("RolePanel/Equip", "Saddle", "UI_Itembag_EquipmentItem", 14, "m_BagId=\"1\"");
    s += "</object><object name=\"Shortcut\"><RectTransform/>";
    std::string list;
    // Puts a semicolon before each path except the first, giving
    // RolePanel/Shortcut/Slot0;RolePanel/Shortcut/Slot1 and so on up to Slot4.
    for (int k = 0; k < 5; ++k) list += (k ? ";" : "") + std::string("RolePanel/Shortcut/Slot") + std::to_string(k);
    s += "<UI_Itembag_ShortcutList m_ShortcutList=\"" + list + "\"/>";
    // All five cells carry grid 0 in the scene, so a cell that later reports 3 can only have got
    // that number from its place in the list.
    for (int k = 0; k < 5; ++k)
        s += Cell("RolePanel/Shortcut", ("Slot" + std::to_string(k)).c_str(), "UI_Itembag_ShortcutItem", 0);
    s += "</object>";
    s +=
        R"(<object name="Option"><RectTransform/><Toggle m_IsOn="true"/>)"
        R"(<UI_Itembag_RoleOption_Item m_Lable="RolePanel/Option/Label" m_Toggle="RolePanel/Option" m_UnCheckedImage="RolePanel/Option/Off"/>)"
        R"(<object name="Label"><RectTransform/><Text m_Text="Auto pick up"/></object>)"
        R"(<object name="Off"><RectTransform/></object></object>)";
    s += "</object></scene>";
    return s;
}

class ItembagRolePanelTest : public Tests::WindowSceneTest {
protected:
    // The bag logic is listening and the main player exists before the scene is built, so a
    // component that looks for either while starting up finds it. One frame then runs before the
    // test body.
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's own SetUp, so it has to
        // be asked about here before m_runtime is used.
        if (IsSkipped() || HasFatalFailure()) return;
        m_bag = ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_observer.Enable();
        MakeMainPlayer(3, 101);
        std::string error;
        const auto document = Engine::SceneFile::Parse(Layout(), "Scenes/role_panel.scene", error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error, {})) << error;
        Frames(1);
    }
    // Runs after a skipped SetUp too, when m_bag is still null, which reset accepts. The
    // observer's handlers are cleared before the logic that registered them goes away, and the
    // base, set up first, is torn down last.
    void TearDown() override {
        m_observer.ClearNetMsgProcessor();
        m_bag.reset();
        ItemBagLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }
    // Returns a reference, so the path must exist in the layout and its object must carry a C.
    template <class C>
    C& Get(std::string_view path) {
        return *At(path).GetComponent<C>();
    }
    /// Stacks arriving from the server in one change.
    static void Arrive(ItemBagType bag, std::vector<std::pair<std::int32_t, std::int32_t>> gridAndItem) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        auto& list = change.m_ItemList.emplace();
        for (const auto& [grid, itemId] : gridAndItem) {
            Network::Item::ItemMsgInfo info;
            // Ids are made from the grid, so stacks in one call differ as long as their grids do:
            // grids 0, 3 and 7 give 800, 803 and 807.
            info.m_ItemUId = 800 + grid;
            info.m_BagId = bag;
            info.m_TabType = BagTabType::BAG_DEFAULT;
            info.m_nGridId = grid;
            info.m_ItemId = itemId;
            info.m_nCount = 1;
            list.push_back(info);
        }
        Network::NetMsgMap::DispatchNetMsg(change);
    }
    // Zero stands for an empty cell, which lets one comparison cover both an item and its absence.
    static std::int32_t ShownItem(const UI_Itembag_Item& cell) {
        return cell.CurItemMsgInfo() ? cell.CurItemMsgInfo()->m_ItemId : 0;
    }

    // Declared before m_bag so that it is destroyed after it, since the logic was created on this
    // observer.
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ItemBagLogic> m_bag;
};

// The stages build on each other: the refusal left on screen by one tap is read by the next, and
// the bag shown by the first refresh is what the second must keep.
TEST_F(ItembagRolePanelTest, WornCellsAndTheCarriedBagFollowTheRoleAndARefusingMountSlotExplainsAfterTheWindow) {
    auto& role = Get<UI_Itembag_Role>("RolePanel/Equip");
    // Nothing has been called on the role yet, so the duplicate was reported while the scene came
    // up.
    EXPECT_TRUE(Logged("EquipmentList equipment gridId has appeared, 14"));
    EXPECT_EQ(role.GetEquipGridByType(Common::EquipType::Mount),
              &Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Mount"));

    Logic::Player::PlayerItem& items = *Logic::Player::PlayerLogic::GetMainPlayer()->RoleItem();
    Network::Item::ItemMsgInfo hat;
    hat.m_BagId = ItemBagType::Equip;
    hat.m_nGridId = 1;
    hat.m_ItemId = 721;
    hat.m_nCount = 1;
    items.EquipBagMap()[1] = hat;
    Network::Item::ItemMsgInfo carried;
    carried.m_BagId = ItemBagType::Bag;
    // The carried bag is stored in the bag map under a grid of its own, not among the worn items,
    // yet the refresh has to show it in the cell with grid 5.
    carried.m_nGridId = Logic::Player::PlayerItem::kCurBagGrid;
    carried.m_ItemId = 722;  // a travel pack
    carried.m_nCount = 1;
    carried.m_IsEquip = true;
    items.BagMap()[carried.m_nGridId] = carried;

    // Every cell answers taps, the skipped duplicate too; the window hears each tap first.
    std::vector<std::pair<int, bool>> taps;  // grid, whether the refusal was already on screen
    const std::string refusal = Data::Tips::SystemTips::GetTipsContent("Error_Code_3001");
    // Calls refused() at the moment of the tap, which makes the order of callback and message
    // visible afterwards.
    struct Window {
        std::vector<std::pair<int, bool>>* taps;
        std::function<bool()> refused;
        void OnTap(PointerEventData&, UI_Itembag_Item& cell) { taps->emplace_back(cell.GridIndex(), refused()); }
    } window{&taps, [&] { return ShowsText(refusal); }};
    // The callback is bound to the address of a local, so window and taps must live for as long as
    // cells are tapped.
    role.InitList(UI_Itembag_Item::ClickCallback::Bind(&window, &Window::OnTap), nullptr, {}, {});
    role.RefreshList();
    EXPECT_EQ(ShownItem(Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Head")), 721);
    EXPECT_EQ(ShownItem(Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Bag")), 722) << "the carried bag in slot 5";
    EXPECT_EQ(ShownItem(Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Mount")), 0);

    PointerEventData data;
    Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Head").OnClickEvent(data);
    // Two frames give a message time to appear, so that its absence means something.
    Frames(2);
    EXPECT_FALSE(ShowsText(refusal)) << "a slot that takes drags and drops explains nothing";
    Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Mount").OnClickEvent(data);
    Frames(2);
    EXPECT_TRUE(ShowsText(refusal));
    Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Saddle").OnClickEvent(data);
    // Head's tap finds no refusal. Mount's finds none either, although one follows, so the window
    // heard it first. Saddle's true comes from the text Mount left on screen.
    EXPECT_EQ(taps, (std::vector<std::pair<int, bool>>{{1, false}, {14, false}, {14, true}}));

    // Without a carried bag slot 5 keeps what it shows and the gap is logged.
    items.BagMap().clear();
    role.RefreshList();
    EXPECT_TRUE(Logged("UI_Itembag_Role RefreshList, bagInfo not be null"));
    EXPECT_EQ(ShownItem(Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Bag")), 722);
    role.DestroyList();
    EXPECT_EQ(ShownItem(Get<UI_Itembag_EquipmentItem>("RolePanel/Equip/Head")), 0);
}

TEST_F(ItembagRolePanelTest, ShortcutCellsFollowTheShortcutBagByPosition) {
    auto& list = Get<UI_Itembag_ShortcutList>("RolePanel/Shortcut");
    list.InitList({}, nullptr, {}, {});
    for (int k = 0; k < 5; ++k) {
        const auto& cell = *list.CellAt(k);
        EXPECT_EQ(cell.GridIndex(), k) << "the place in the list, not the scene's number";
        EXPECT_EQ(cell.BagTypeId(), ItemBagType::ShortCut);
    }
    // Keyed by the scene's zeros the second cell would already clash, while positions 0 to 4 never
    // repeat.
    EXPECT_FALSE(Logged("InitList shortcut has the same gridId"));

    // Grids 0 and 3 match cells, and 7 lies past the last cell, so item 102 must be passed over
    // without disturbing the others.
    Arrive(ItemBagType::ShortCut, {{0, 521}, {3, 101}, {7, 102}});
    list.RefreshList();
    const std::vector<std::int32_t> shown = {ShownItem(*list.CellAt(0)), ShownItem(*list.CellAt(1)),
                                             ShownItem(*list.CellAt(2)), ShownItem(*list.CellAt(3)),
                                             ShownItem(*list.CellAt(4))};
    EXPECT_EQ(shown, (std::vector<std::int32_t>{521, 0, 0, 101, 0})) << "grid 7 has no cell";

    // Binding again replaces each entry and says so.
    list.InitList({}, nullptr, {}, {});
    EXPECT_TRUE(Logged("UI_Itembag_ShortcutList InitList shortcut has the same gridId, gridId: 4"));
    list.DestroyList();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ShownItem(*list.CellAt(k)), 0) << k;
}

TEST_F(ItembagRolePanelTest, AnOptionLooksBrightWhileOnAndDimWithItsUncheckedPictureWhileOff) {
    auto& toggle = Get<Engine::Toggle>("RolePanel/Option");
    const auto& label = Get<Engine::Text>("RolePanel/Option/Label");
    // The layout starts the toggle on, so the off look comes first and both rows are real changes.
    // Channels are written as 0 to 255 and divided by 255.0f, which makes the outline's opacity
    // about 0.27 when off and 0.5 when on.
    const struct {
        bool on;
        Engine::Color text, outline;
    } looks[] = {{false, {157 / 255.0f, 157 / 255.0f, 157 / 255.0f, 1}, {0, 0, 0, 70 / 255.0f}},
                 {true, {254 / 255.0f, 242 / 255.0f, 230 / 255.0f, 1}, {0, 0, 0, 128 / 255.0f}}};
    for (const auto& look : looks) {
        toggle.SetIsOn(look.on);
        EXPECT_EQ(label.GetColor(), look.text) << look.on;
        EXPECT_EQ(label.OutlineColor(), look.outline) << look.on;
        EXPECT_EQ(Shown("RolePanel/Option/Off"), !look.on);
    }
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
