/*
 * Checks what four kinds of inventory cell show and report: shortcut, bag, equipment and HUD slot.
 * The fixture loads the item and equipment tables and builds one small scene, then a test picks a
 * cell by object name, hands it a stack and reads back which child objects are switched on. Rising
 * stars take a second path: they sit in a process-wide dictionary keyed by the stack's uid, and
 * must be there before the cell is refreshed. That dictionary and the static tables outlive a
 * test, so teardown empties both.
 */
#include "windows/character/ui_itembag_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app_fixture.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "windows/hud/ui_world_shortcut_role.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Logic::WeaponCultivate::WeaponCultivateLogic;
using Network::Item::ItemMsgInfo;

// These ids are rows of the packed tables, so the expected texts depend on that content: "12/30"
// is the stack's 12 rounds over the magazine of 30 in the rifle's row.
constexpr std::int32_t kRifle = 521;  // a magazine of 30
constexpr std::int32_t kCoat = 701;   // equipment without a magazine
constexpr std::int32_t kDirt = 101;   // no equipment row at all

/// One cell of each kind, laid out as the windows lay theirs out, with every optional part present.
constexpr const char* kCells = R"(<scene>
  <object name="Canvas"><RectTransform/><Canvas/>
    <object name="Shortcut">
      <RectTransform m_SizeDelta="64 64"/><Image/>
      <UI_Itembag_ShortcutItem m_SpecifyItem="Canvas/Shortcut/Item" m_AmmoText="Canvas/Shortcut/Ammo"
          m_NewTipImg="Canvas/Shortcut/New" m_WeaponStar="Canvas/Shortcut/Stars" m_BgImg="Canvas/Shortcut"
          m_CanDrag="true" m_CanDrop="true" m_SelectColor="#FFD000"/>
      <object name="Item"><RectTransform/><UI_Specify_Item m_Icon="Canvas/Shortcut/Item/Icon" m_NumTxt="Canvas/Shortcut/Item/Count"/>
        <object name="Icon"><RectTransform/><Image/></object>
        <object name="Count"><RectTransform/><Text/></object>
      </object>
      <object name="Ammo"><RectTransform/><Text/></object>
      <object name="New"><RectTransform/><Image/></object>
      <object name="Stars"><RectTransform/>
        <UI_WeaponClutivate_Star m_StarList="Canvas/Shortcut/Stars/S1;Canvas/Shortcut/Stars/S2;Canvas/Shortcut/Stars/S3;Canvas/Shortcut/Stars/S4"/>
        <object name="S1"><RectTransform/><Image/></object><object name="S2"><RectTransform/><Image/></object>
        <object name="S3"><RectTransform/><Image/></object><object name="S4"><RectTransform/><Image/></object>
      </object>
    </object>
    <object name="Bag">
      <RectTransform m_SizeDelta="64 64"/><Image/>
      <UI_Itembag_BagItem m_SpecifyItem="Canvas/Bag/Item" m_LockObj="Canvas/Bag/Lock" m_HasObj="Canvas/Bag/Has"
          m_OriginalObj="Canvas/Bag/Open" m_SelectedImag="Canvas/Bag/Worn" m_objVirtualLock="Canvas/Bag/Cover"/>
      <object name="Item"><RectTransform/><UI_Specify_Item m_Icon="Canvas/Bag/Item/Icon"/>
        <object name="Icon"><RectTransform/><Image/></object>
      </object>
      <object name="Lock"><RectTransform/><Image/></object>
      <object name="Has"><RectTransform/><Image/></object>
      <object name="Open"><RectTransform/><Image/></object>
      <object name="Worn"><RectTransform/><Image/></object>
      <object name="Cover"><RectTransform/><Image/></object>
    </object>
    <object name="Worn">
      <RectTransform m_SizeDelta="64 64"/><Image/>
      <UI_Itembag_EquipmentItem m_SpecifyItem="Canvas/Worn/Item" m_OriImage="Canvas/Worn/Empty"/>
      <object name="Item"><RectTransform/><UI_Specify_Item m_Icon="Canvas/Worn/Item/Icon"/>
        <object name="Icon"><RectTransform/><Image/></object>
      </object>
      <object name="Empty"><RectTransform/><Image/></object>
    </object>
    <object name="Hud">
      <RectTransform m_SizeDelta="64 64"/><Image/>
      <UI_World_Shortcut_Item m_SpecifyItem="Canvas/Hud/Item" m_EmptyBackground="Canvas/Hud/Empty"
          m_DefaultBackground="Canvas/Hud/Full" m_SelectedBackground="Canvas/Hud/Held"/>
      <object name="Item"><RectTransform/><UI_Specify_Item m_Icon="Canvas/Hud/Item/Icon"/>
        <object name="Icon"><RectTransform/><Image/></object>
      </object>
      <object name="Held"><RectTransform/><Image/></object>
      <object name="Empty"><RectTransform/><Image/></object>
      <object name="Full"><RectTransform/><Image/></object>
    </object>
  </object>
</scene>)";

class ItembagItemTest : public Testing::AppFixture {
protected:
    // The order matters: old rows are dropped before the two tables load, and the scene is built
    // last so its components start with the tables in place.
    void SetUp() override {
        AppFixture::SetUp();
        Data::StaticData::ResetForTests();
        Tests::LoadTable("item", Tests::ContentTable("item.json"), Data::StaticData::ItemMgr());
        Tests::LoadTable("equipment", Tests::ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
        Build(kCells);
    }
    // Cultivation entries are built from equipment rows, so they are cleared before the tables are
    // reset. SetUp does not clear them, so an entry left here would reach the next test that uses
    // the same uid.
    void TearDown() override {
        WeaponCultivateLogic::AllCulDict().clear();
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }
    template <class C>
    C& Cell(std::string_view name) {
        // Both the object and the component are dereferenced unchecked, so the name must match an
        // object in kCells that carries this component.
        return *Find(name).GetComponent<C>();
    }
    // Paths are relative to Canvas, unlike the references inside the scene text, which start with
    // it: "Hud/Held" here is "Canvas/Hud/Held" there.
    Engine::GameObject& Find(std::string_view path) {
        return m_runtime->Scenes().Active().FindRoot("Canvas")->GetTransform().Find(path)->Owner();
    }
    // Reads the flag of the named object alone; the state of its parents is not looked up.
    bool Shown(std::string_view path) { return Find(path).ActiveSelf(); }

    // Every stack gets uid 77 unless told otherwise, so two stacks made in one test share the same
    // cultivation entry.
    static ItemMsgPtr Stack(std::int32_t itemId, std::uint16_t arms = 0, bool isNew = false, std::int64_t uid = 77) {
        auto stack = std::make_shared<ItemMsgInfo>();
        stack->m_ItemUId = uid;
        stack->m_ItemId = itemId;
        stack->m_nCount = 1;
        stack->m_ArmsNum = arms;
        stack->SetIsNew(isNew);
        return stack;
    }
    // Needs the equipment table loaded, because the entry is built from the row for the stack's
    // item.
    static void Cultivate(const ItemMsgPtr& stack, std::int32_t risingStar) {
        Network::WeaponCultivate::WeaponCultivateMsgInfo info;
        info.m_nItemUID = stack->m_ItemUId;
        info.m_nRisingStarLv = risingStar;
        // An entry already held under this uid is kept, not replaced, and the iterator then points
        // at it. The star level below is updated either way, but the stack and row it was built
        // from stay the first ones.
        auto [it, added] = WeaponCultivateLogic::AllCulDict().emplace(
            stack->m_ItemUId, Logic::WeaponCultivate::WeaponCultivate(
                                  *stack, Data::StaticData::EquipmentMgr().GetEquipmentByItemId(stack->m_ItemId)));
        it->second.SetMsgInfo(info);
    }
};

TEST_F(ItembagItemTest, BindingKeepsEightBitsOfTheGridAndTheTemplatesDragFlags) {
    auto& cell = Cell<UI_Itembag_ShortcutItem>("Shortcut");
    cell.InitItem(300, false, false, {}, nullptr, {}, {});
    // The grid index is cut to eight bits: 300 - 256 = 44.
    EXPECT_EQ(cell.GridIndex(), 44);
    // False was passed for both flags, while the scene text sets m_CanDrag and m_CanDrop to true,
    // so a true result can only come from the template.
    EXPECT_TRUE(cell.CanDrag()) << "the flags passed are not applied";
    EXPECT_TRUE(cell.CanDrop());
    EXPECT_EQ(cell.BagTypeId(), Common::ItemBagType::ShortCut);
    // The bag type and IsShortcut answer different questions: this cell has type ShortCut and
    // still returns false here, so one cannot stand in for the other.
    EXPECT_FALSE(cell.IsShortcut());
    EXPECT_FALSE(Shown("Shortcut/Ammo")) << "hidden from creation";
    EXPECT_FALSE(Shown("Shortcut/Stars"));
}

TEST_F(ItembagItemTest, AStackShowsItsAmmunitionNewMarkAndRisingStars) {
    const struct {
        std::int32_t itemId;
        std::uint16_t arms;
        bool isNew;
        int risingStar;    // -1: no cultivation state
        const char* ammo;  // null: hidden
        int stars;         // -1: no star row
    } cases[] = {
        {kRifle, 12, true, 3, "12/30", 3},
        {kRifle, 0, false, -1, "0/30", -1},
        {kCoat, 5, false, 2, nullptr, -1},  // no magazine, and not a weapon
        {kDirt, 0, true, -1, nullptr, -1},
    };
    auto& cell = Cell<UI_Itembag_ShortcutItem>("Shortcut");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemId);
        const ItemMsgPtr stack = Stack(c.itemId, c.arms, c.isNew);
        // The entry has to exist before RefreshItem, since the star row is checked straight after
        // it. The coat gets one too, with level 2, to show that cultivation state alone brings up
        // no stars.
        if (c.risingStar >= 0) Cultivate(stack, c.risingStar);
        // The same cell serves all four rows, so it is emptied first and nothing shown for one row
        // can pass for the result of the next.
        cell.DestroyItem();
        cell.RefreshItem(stack);
        EXPECT_EQ(cell.CurItemMsgInfo(), stack);
        EXPECT_EQ(Shown("Shortcut/Ammo"), c.ammo != nullptr);
        if (c.ammo) {
            EXPECT_EQ(cell.AmmoText()->GetText(), c.ammo);
        }
        EXPECT_EQ(Shown("Shortcut/New"), c.isNew);
        EXPECT_EQ(Shown("Shortcut/Stars"), c.stars >= 0);
        if (c.stars >= 0) {
            EXPECT_EQ(cell.WeaponStar()->StarNum(), c.stars);
            // S3 on and S4 off is written for exactly three stars, the one count in the table that
            // shows a row. A case with another count needs these two checks changed.
            EXPECT_TRUE(Shown("Shortcut/Stars/S3"));
            EXPECT_FALSE(Shown("Shortcut/Stars/S4"));
        }
        // All the stacks here have uid 77. Without this, the second rifle would find the first
        // one's three-star entry, though its row expects no stars.
        WeaponCultivateLogic::AllCulDict().clear();
    }
}

TEST_F(ItembagItemTest, ANullRefreshHidesOnlyTheNewMarkAndDestroyEmptiesTheCell) {
    auto& cell = Cell<UI_Itembag_ShortcutItem>("Shortcut");
    const ItemMsgPtr stack = Stack(kRifle, 12, true);
    Cultivate(stack, 1);
    cell.RefreshItem(stack);
    // A null stack does not empty the cell: the previous stack stays current, with its ammunition
    // and stars. Emptying is the job of DestroyItem.
    cell.RefreshItem(nullptr);
    EXPECT_FALSE(Shown("Shortcut/New"));
    EXPECT_TRUE(Shown("Shortcut/Ammo"));
    EXPECT_TRUE(Shown("Shortcut/Stars"));
    // Passes if either the icon object is on or the inner item still holds a stack.
    EXPECT_TRUE(Shown("Shortcut/Item/Icon") || cell.SpecifyItem()->CurItemMsgInfo()) << "the icon stays";
    EXPECT_EQ(cell.CurItemMsgInfo(), stack);

    // The stack kept through the null refresh still has its new flag set, so reading it again
    // brings the mark back.
    cell.OnRedPointChange();
    EXPECT_TRUE(Shown("Shortcut/New")) << "the red point follows the shown stack";

    cell.DestroyItem();
    EXPECT_EQ(cell.CurItemMsgInfo(), nullptr);
    EXPECT_FALSE(Shown("Shortcut/Ammo"));
    EXPECT_FALSE(Shown("Shortcut/Stars"));
    EXPECT_EQ(cell.SpecifyItem()->CurItemMsgInfo(), nullptr);
    // An empty std::any is accepted without throwing, whereas one holding another type, such as
    // the int below, is refused with std::invalid_argument.
    cell.RefreshItemObject(std::any{});
    EXPECT_THROW(cell.RefreshItemObject(std::any{42}), std::invalid_argument);
    cell.RefreshItemObject(std::any{stack});
    EXPECT_EQ(cell.CurItemMsgInfo(), stack);
}

TEST_F(ItembagItemTest, ClicksReachTheOwnerThenTheHudAndDoubleTapsAndLongPressesTheirOwn) {
    auto& slot = Cell<UI_World_Shortcut_Item>("Hud");
    std::vector<std::string> calls;
    // Records each callback by name in one shared list, so the test can check the order as well as
    // the arrival. The callbacks are bound to this local's address, so events are raised only
    // while it is in scope.
    struct Owner {
        std::vector<std::string>* calls;
        void Click(PointerEventData&, UI_Itembag_Item& item) {
            calls->push_back("click " + std::to_string(item.GridIndex()));
        }
        void World(PointerEventData&, UI_Itembag_Item&) { calls->push_back("world"); }
        void Double(UI_Itembag_Item&) { calls->push_back("double"); }
        void Long(UI_Itembag_Item&) { calls->push_back("long"); }
    } owner;
    owner.calls = &calls;
    // The long-press callback comes before the double-tap one. Both have the same type, so
    // swapping them would still compile; the recorded names would show it.
    slot.InitItem(2, true, true, UI_Itembag_Item::ClickCallback::Bind(&owner, &Owner::Click), nullptr,
                  UI_Itembag_Item::CellCallback::Bind(&owner, &Owner::Long),
                  UI_Itembag_Item::CellCallback::Bind(&owner, &Owner::Double));
    // This adds a second click listener beside the one given to InitItem and does not replace it.
    slot.InitClickEvent(UI_Itembag_Item::ClickCallback::Bind(&owner, &Owner::World));
    EXPECT_EQ(slot.BagTypeId(), Common::ItemBagType::ShortCut);
    EXPECT_TRUE(Shown("Hud/Empty"));
    EXPECT_FALSE(Shown("Hud/Full"));

    PointerEventData data;
    slot.OnClickEvent(data);
    slot.OnDobbleClick(data);
    // The event comes in with the inner item, yet the owner's callback receives the cell.
    slot.OnLongPressEvent(*slot.SpecifyItem());
    // Three events give four entries, because the single click calls the owner first and the HUD
    // listener second.
    EXPECT_EQ(calls, (std::vector<std::string>{"click 2", "world", "double", "long"}));

    // Filled, then held, then let go; a null stack leaves the backgrounds as they are.
    slot.RefreshItem(Stack(kRifle));
    EXPECT_FALSE(Shown("Hud/Empty"));
    EXPECT_TRUE(Shown("Hud/Full"));
    // Being held swaps the filled background for the held one, so the two are not on together.
    slot.SetSelectedStatus(true, nullptr);
    EXPECT_TRUE(Shown("Hud/Held"));
    EXPECT_FALSE(Shown("Hud/Full"));
    slot.SetSelectedStatus(false, nullptr);
    EXPECT_FALSE(Shown("Hud/Held"));
    EXPECT_TRUE(Shown("Hud/Full"));
    slot.RefreshItem(nullptr);
    EXPECT_TRUE(Shown("Hud/Full"));
    slot.DestroyItem();
    EXPECT_TRUE(Shown("Hud/Empty"));
    EXPECT_FALSE(Shown("Hud/Full"));
    // Letting go restores the filled background only if the slot has a stack; here it was emptied
    // just before.
    slot.SetSelectedStatus(false, nullptr);
    EXPECT_FALSE(Shown("Hud/Full")) << "an empty slot keeps its empty look";
}

TEST_F(ItembagItemTest, TheBagAndEquipmentCellsShowTheirLocksAndLooks) {
    auto& bag = Cell<UI_Itembag_BagItem>("Bag");
    EXPECT_TRUE(Shown("Bag/Lock"));
    EXPECT_FALSE(Shown("Bag/Has"));
    EXPECT_FALSE(Shown("Bag/Cover"));
    auto worn = Stack(kCoat);
    // Stack does not set the equipped flag, so it is set here before the refresh that turns on the
    // worn mark.
    worn->m_IsEquip = true;
    bag.RefreshItem(worn);
    EXPECT_TRUE(Shown("Bag/Has"));
    EXPECT_TRUE(Shown("Bag/Worn"));
    // Until this call the lock picture is on, even though the cell already shows a stack.
    bag.RefershUnlockState(true);
    EXPECT_FALSE(Shown("Bag/Lock"));
    EXPECT_TRUE(bag.CanDrop());
    // The virtual lock has two separate effects, a cover picture and a refusal of drops. A worn
    // stack suppresses only the first.
    bag.RefreshVirtualLock(true, true);
    EXPECT_FALSE(Shown("Bag/Cover")) << "a worn stack hides the cover";
    EXPECT_FALSE(bag.CanDrop()) << "but the cell still refuses drops";
    bag.DestroyItem();
    // Emptying the cell brings the lock picture back, so the earlier unlock does not outlast
    // DestroyItem.
    EXPECT_TRUE(Shown("Bag/Lock"));
    EXPECT_FALSE(Shown("Bag/Has"));
    EXPECT_FALSE(Shown("Bag/Worn"));

    auto& equipment = Cell<UI_Itembag_EquipmentItem>("Worn");
    // Unlike the shortcut cell, this one treats a null refresh as empty and shows its empty
    // picture.
    equipment.RefreshItem(nullptr);
    EXPECT_TRUE(Shown("Worn/Empty"));
    equipment.RefreshItem(Stack(kCoat));
    EXPECT_FALSE(Shown("Worn/Empty"));
    equipment.SetSelected(true);
    EXPECT_FLOAT_EQ(equipment.GetTransform().LocalScale().x, 1.5f);
    equipment.SetSelected(false);
    EXPECT_FLOAT_EQ(equipment.GetTransform().LocalScale().x, 1.0f);
    // Dragging is switched on first, so the false below must come from the virtual lock and not
    // from a default.
    equipment.SetCanDrag(true);
    equipment.RefreshVirtualLock(true);
    EXPECT_FALSE(equipment.CanDrag());
    EXPECT_FALSE(equipment.CanDrop());

    auto& shortcut = Cell<UI_Itembag_ShortcutItem>("Shortcut");
    shortcut.SetSelected(true);
    // The tint is the template's m_SelectColor, #FFD000, with full alpha added as the last byte.
    // It lands on the cell's own image because m_BgImg points at the cell itself.
    EXPECT_EQ(Find("Shortcut").GetComponent<Engine::Image>()->GetColor(), Engine::Color::FromRgba(0xFFD000FF));
    shortcut.SetSelected(false);
    EXPECT_EQ(Find("Shortcut").GetComponent<Engine::Image>()->GetColor(), Engine::Color::White());
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
