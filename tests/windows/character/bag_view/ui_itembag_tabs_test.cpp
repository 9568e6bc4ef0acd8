// The bag window's tab groups and role panel on a small layout: red marks that follow the bag model, selection
// reaching the owner, the bag-tab group's own select, and the worn cells filled from the main player.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/app_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/bag_view/ui_itembag_role.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Common::BagTabType;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;

// Writes one tab under Canvas as scene text. The field argument is the name of the attribute that
// receives value, so m_BagTabType with 4 becomes m_BagTabType="4". The toggle joins the group on
// Canvas, and the New mark is placed inside Off, the look of an unselected tab.
std::string Tab(const char* name, const char* component, const char* field, int value, bool on) {
    const std::string p = std::string("Canvas/") + name;
    return "<object name=\"" + std::string(name) + "\"><RectTransform/><Image/><Toggle m_IsOn=\"" +
           (on ? "true" : "false") + "\" m_Group=\"Canvas\"/>" + "<" + component + " m_ToggleSelf=\"" + p +
           "\" m_NewObj=\"" + p + "/Off/New\" m_SelectObj=\"" + p + "/On\" m_NormalObj=\"" + p + "/Off\" " + field +
           "=\"" + std::to_string(value) + "\"/>" + "<object name=\"On\"><RectTransform/></object>" +
           "<object name=\"Off\"><RectTransform/><object name=\"New\"><RectTransform/></object></object></object>";
}

// Builds three separate roots, so the bag tabs, the sub-tab and the role panel can each be reached
// by their first path part and do not share a toggle group.
std::string Layout() {
    std::string s = "<scene><object name=\"Canvas\"><RectTransform/><Canvas/><ToggleGroup/>";
    s += "<UI_ItemBag_BagTab_Ctrl m_IsBagCtrl=\"true\" m_TabList=\"Canvas/Items;Canvas/Wardrobe;Canvas/Bench\"/>";
    s += Tab("Items", "UI_Itembag_BagTab_Bag", "m_BagTabType", 4, true);
    s += Tab("Wardrobe", "UI_Itembag_BagTab_Bag", "m_BagTabType", 6, false);
    s += Tab("Bench", "UI_Itembag_BagTab_Bag", "m_BagTabType", 11, false);
    s += "</object>";
    s += "<object name=\"Sub\"><RectTransform/><Canvas/>";
    // Same component as on Canvas but without m_IsBagCtrl, which is the difference the
    // SetBagSelect test depends on.
    s += "<UI_ItemBag_BagTab_Ctrl m_TabList=\"Sub/Hats\"/>";
    // This tab names no m_NormalObj, and its New mark hangs directly under the tab instead of
    // under an off look.
    s +=
        R"(<object name="Hats"><RectTransform/><Image/><Toggle m_IsOn="true"/>)"
        R"(<UI_ItemBag_BagTab_Item m_ToggleSelf="Sub/Hats" m_NewObj="Sub/Hats/New" m_SelectObj="Sub/Hats/On" m_ItemTabType="3"/>)"
        R"(<object name="On"><RectTransform/></object><object name="New"><RectTransform/></object></object>)";
    s += "</object>";
    // Two cells claim the head slot: the second is skipped.
    s += "<object name=\"Role\"><RectTransform/><Canvas/>";
    s += "<UI_Itembag_Role m_EquipmentList=\"Role/Head;Role/Bag;Role/Mount;Role/Head2\"/>";
    // The first element spells out std::pair because the list's element type is deduced from it;
    // the other braces are then converted to that type.
    for (const auto& [name, grid] : {std::pair{"Head", 1}, {"Bag", 5}, {"Mount", 14}, {"Head2", 1}}) {
        const std::string p = std::string("Role/") + name;
        s += "<object name=\"" + std::string(name) +
             "\"><RectTransform/><Image/><UI_Itembag_EquipmentItem m_SpecifyItem=\"" + p + "/Item\" m_GridIndex=\"" +
             std::to_string(grid) + "\"/><object name=\"Item\"><RectTransform/><UI_Specify_Item m_Icon=\"" + p +
             "/Item/Icon\"/><object name=\"Icon\"><RectTransform/><Image/></object></object></object>";
    }
    s += "</object></scene>";
    return s;
}

// Puts the bag logic, a main player with an empty item store and the three roots in place for each
// test, and undoes the global parts afterwards so that no test sees another's stacks or tables.
class ItembagTabsTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The tables are global, so they are emptied before loading, and again in TearDown.
        Data::StaticData::ResetForTests();
        Tests::LoadTable("item", Tests::ContentTable("item.json"), Data::StaticData::ItemMgr());
        Tests::LoadTable("equipment", Tests::ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
        m_bag = ItemBagLogic::CreateLogic(m_observer);
        m_bag->RegistNetMessage();
        m_observer.Enable();
        // The bag model takes changes only for the main player's role.
        auto& main = Engine::GameObject::Create("MainPlayer").AddComponent<Logic::Player::MainPlayer>();
        main.SetRoleAttr(std::make_shared<Logic::Player::PlayerAttr>());
        m_items = std::make_shared<Logic::Player::PlayerItem>();
        main.SetRoleItem(m_items);
        // The id given here must equal the m_RoleId that Arrive sends, which is why both use
        // kRole.
        Logic::Player::PlayerLogic::SetMainPlayer(&main, kRole);
        Build(Layout());
        Frames(1);  // the toggles join their group on their first frame
    }
    void TearDown() override {
        // The player is registered by address and belongs to the scene, so the registration is
        // withdrawn before the base fixture tears the rest down.
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        m_observer.ClearNetMsgProcessor();
        m_bag.reset();
        ItemBagLogic::DestroyAllData();
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }
    template <class C>
    C& Get(std::string_view path) {
        // Splits the path at the first slash: Canvas/Items/On looks up the root Canvas and then
        // Items/On below it. Without a slash find returns npos, substr keeps the whole text, and
        // the root itself is used.
        const auto slash = path.find('/');
        Engine::GameObject* root = m_runtime->Scenes().Active().FindRoot(path.substr(0, slash));
        Engine::Transform* t =
            slash == std::string_view::npos ? &root->GetTransform() : root->GetTransform().Find(path.substr(slash + 1));
        return *t->Owner().GetComponent<C>();
    }
    // Goes through RectTransform because the objects in Layout all have one, including bare ones
    // such as On and Off.
    bool Shown(std::string_view path) { return Get<Engine::RectTransform>(path).GetGameObject().ActiveSelf(); }
    /// A new stack arriving as the server sends it: the bag model marks it new.
    static void Arrive(ItemBagType bag, BagTabType tab, std::int32_t grid, std::int32_t itemId) {
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        Network::Item::ItemMsgInfo info;
        // Different grids give different ids: grid 2 becomes 602 and grid 3 becomes 603, so the
        // second arrival is a separate stack and not a change to the first.
        info.m_ItemUId = 600 + grid;
        info.m_BagId = bag;
        info.m_TabType = tab;
        info.m_nGridId = grid;
        info.m_ItemId = itemId;
        info.m_nCount = 1;
        change.m_ItemList.emplace().push_back(info);
        Network::NetMsgMap::DispatchNetMsg(change);
    }

    // Stores what the group reports as selected at the moment of the callback, so a call made
    // before the selection had moved would show up as the wrong tab.
    struct Owner {
        std::vector<UI_Itembag_BagTab*> picks;
        void OnSelect(UI_ItemBag_BagTab_Ctrl& ctrl) { picks.push_back(ctrl.CurSelectItem()); }
    };

    static constexpr std::int64_t kRole = 31;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ItemBagLogic> m_bag;
    std::shared_ptr<Logic::Player::PlayerItem> m_items;
};

// The marks are never refreshed by hand here. They have to change through the groups' own
// listening, first on an arrival, then on the clearing, and no longer once the groups are stopped.
TEST_F(ItembagTabsTest, RedMarksFollowTheBagModelWhileTheGroupListens) {
    auto& bags = Get<UI_ItemBag_BagTab_Ctrl>("Canvas");
    auto& sub = Get<UI_ItemBag_BagTab_Ctrl>("Sub");
    Owner owner;
    bags.InitCtrl(UI_ItemBag_BagTab_Ctrl::SelectCallback::Bind(&owner, &Owner::OnSelect));
    sub.InitCtrl(UI_ItemBag_BagTab_Ctrl::SelectCallback::Bind(&owner, &Owner::OnSelect));
    bags.InitCtrl(UI_ItemBag_BagTab_Ctrl::SelectCallback::Bind(&owner, &Owner::OnSelect));  // a second show
    EXPECT_FALSE(Get<UI_Itembag_BagTab>("Canvas/Wardrobe").HasNew());

    // One stack has to light two tabs in different groups: Wardrobe by its bag and Hats by its tab
    // type. Items stands for another bag and must stay unlit.
    Arrive(ItemBagType::Cloth, BagTabType::WARDROBE_HAIR, 2, 721);
    EXPECT_TRUE(Get<UI_Itembag_BagTab>("Canvas/Wardrobe").HasNew());
    EXPECT_FALSE(Get<UI_Itembag_BagTab>("Canvas/Items").HasNew());
    EXPECT_TRUE(Get<UI_Itembag_BagTab>("Sub/Hats").HasNew()) << "a sub-tab lights while a new stack lies in it";
    // The mark sits on the look that shows: the wardrobe tab is off.
    EXPECT_EQ(Get<UI_Itembag_BagTab>("Canvas/Wardrobe").NewObj()->GetTransform().Parent(),
              &Get<UI_Itembag_BagTab>("Canvas/Wardrobe").NormalObj()->GetTransform());

    // Clears the new state in the model only, so both marks going out shows that the groups hear
    // removals as well as arrivals.
    ItemBagLogic::RemoveAllNewItem(ItemBagType::Cloth);
    EXPECT_FALSE(Get<UI_Itembag_BagTab>("Canvas/Wardrobe").HasNew());
    EXPECT_FALSE(Get<UI_Itembag_BagTab>("Sub/Hats").HasNew());

    // One DestotyCtrl ends the listening however often the group was started.
    bags.DestotyCtrl();
    sub.DestotyCtrl();
    // Sent after the stop, with a fresh id. The canvas group was started twice and stopped once,
    // so a leftover second listener would light Wardrobe again.
    Arrive(ItemBagType::Cloth, BagTabType::WARDROBE_HAIR, 3, 721);
    EXPECT_FALSE(Get<UI_Itembag_BagTab>("Canvas/Wardrobe").HasNew());
    // Neither starting a group nor a change of marks counts as a selection, even though Items was
    // on from the beginning.
    EXPECT_TRUE(owner.picks.empty());
}

TEST_F(ItembagTabsTest, SelectingATabReachesTheOwnerAndOnlyTheBagGroupSelectsByBag) {
    auto& bags = Get<UI_ItemBag_BagTab_Ctrl>("Canvas");
    auto& sub = Get<UI_ItemBag_BagTab_Ctrl>("Sub");
    // Asked before InitCtrl, so the answer comes from the toggle the layout switched on and not
    // from an earlier pick.
    EXPECT_EQ(bags.CurSelectItem(), &Get<UI_Itembag_BagTab>("Canvas/Items")) << "the tab that is on";
    Owner owner;
    bags.InitCtrl(UI_ItemBag_BagTab_Ctrl::SelectCallback::Bind(&owner, &Owner::OnSelect));

    bags.SetBagSelect(ItemBagType::Cloth);
    auto& wardrobe = Get<UI_Itembag_BagTab>("Canvas/Wardrobe");
    // Exactly one entry: Wardrobe going on is reported, and Items being switched off by the same
    // change adds none. The assertion stops the test here, since the later count of 1 builds on
    // it.
    ASSERT_EQ(owner.picks, std::vector<UI_Itembag_BagTab*>{&wardrobe});
    EXPECT_EQ(bags.CurSelectItem(), &wardrobe);
    EXPECT_TRUE(Shown("Canvas/Wardrobe/On"));
    EXPECT_FALSE(Shown("Canvas/Wardrobe/Off"));
    EXPECT_FALSE(Get<UI_Itembag_BagTab>("Canvas/Items").IsOn());
    EXPECT_FALSE(Shown("Canvas/Items/On"));

    sub.SetBagSelect(ItemBagType::Props);   // a sub-tab group has no bags to select
    bags.SetBagSelect(ItemBagType::Props);  // no tab stands for that bag
    // Still only the pick made for Cloth.
    EXPECT_EQ(owner.picks.size(), 1u);
    bags.DestotyCtrl();
}

TEST_F(ItembagTabsTest, TheRolePanelShowsWornStacksAndTheCarriedBagInSlotFive) {
    EXPECT_TRUE(Logged("EquipmentList equipment gridId has appeared, 1"));
    auto& role = Get<UI_Itembag_Role>("Role");
    EXPECT_EQ(role.GetEquipGridByType(Common::EquipType::Head), &Get<UI_Itembag_EquipmentItem>("Role/Head"));
    // No cell in the layout claims the coat slot, and a slot without a cell gives null, so callers
    // have to check the result.
    EXPECT_EQ(role.GetEquipGridByType(Common::EquipType::Coat), nullptr);

    const auto& items = m_items;
    Network::Item::ItemMsgInfo hat;
    hat.m_BagId = ItemBagType::Equip;
    hat.m_nGridId = 1;
    hat.m_ItemId = 721;
    hat.m_nCount = 1;
    // The key 1 is also the grid of both Head and Head2, but only the cell registered for the slot
    // receives the hat.
    items->EquipBagMap()[1] = hat;

    // Empty callbacks are accepted when the panel is only meant to show items.
    role.InitList({}, nullptr, {}, {});
    role.RefreshList();
    // An assertion, not an expectation, because the next line reads through the pointer.
    ASSERT_NE(Get<UI_Itembag_EquipmentItem>("Role/Head").CurItemMsgInfo(), nullptr);
    EXPECT_EQ(Get<UI_Itembag_EquipmentItem>("Role/Head").CurItemMsgInfo()->m_ItemId, 721);
    EXPECT_EQ(Get<UI_Itembag_EquipmentItem>("Role/Head2").CurItemMsgInfo(), nullptr) << "the skipped duplicate";
    // The test stores no carried bag itself, so it accepts either state: without one the gap must
    // be logged, with one the cell for slot 5 must be filled.
    if (items->GetCurBagInfo() == nullptr)
        EXPECT_TRUE(Logged("UI_Itembag_Role RefreshList, bagInfo not be null"));
    else
        EXPECT_NE(Get<UI_Itembag_EquipmentItem>("Role/Bag").CurItemMsgInfo(), nullptr);

    // The four cells use grids 1, 5 and 14, so 9 is unknown and is reported in the log.
    role.RefreshItem(ItemBagType::Equip, 9, nullptr);
    EXPECT_TRUE(Logged("RefreshList has appeared unknown gridId, 9"));
    // Grid 1 with a null stack would empty Head if the bag type were ignored, so Head keeping its
    // hat shows that the bag is checked.
    role.RefreshItem(ItemBagType::Item, 1, nullptr);  // another bag: not this panel's
    EXPECT_NE(Get<UI_Itembag_EquipmentItem>("Role/Head").CurItemMsgInfo(), nullptr);
    role.DestroyList();
    EXPECT_EQ(Get<UI_Itembag_EquipmentItem>("Role/Head").CurItemMsgInfo(), nullptr);
}

// Needs no fixture, since CopyItemMap is called without an object and works on plain values.
TEST(ItembagRoleCtrl, CopiesCarryTheSlotFieldsButNotTheIdentity) {
    // Each field below gets a value other than the one expected of a field left out, so a dropped
    // field and a copied one cannot be confused.
    Network::Item::ItemMsgInfo from;
    from.m_ItemUId = 77;
    from.m_TabType = BagTabType::WARDROBE_HAIR;
    from.m_BuildingUId = 5;
    from.m_ItemId = 521;
    from.m_BagId = ItemBagType::Equip;
    from.m_nGridId = 3;
    from.m_nCount = 2;
    from.m_During = 40;
    from.m_IsBind = true;
    from.m_IsEquip = true;
    from.m_ArmsItemId = 301;
    from.m_ArmsNum = 12;
    // The key 3 is kept, so the copy is looked up by the same grid as the source.
    const auto copy = UI_Itembag_RoleCtrl::CopyItemMap({{3, from}});
    ASSERT_EQ(copy.size(), 1u);
    const auto& to = copy.at(3);
    EXPECT_EQ(to.m_ItemUId, 0);
    EXPECT_EQ(to.m_TabType, BagTabType::BAG_DEFAULT);
    EXPECT_EQ(to.m_BuildingUId, 0);
    // Nine fields are compared at once. The casts give the literals the types of the narrower
    // fields, such as 2 for the count and 40 for m_During.
    EXPECT_EQ(
        std::tuple(to.m_ItemId, to.m_BagId, to.m_nGridId, to.m_nCount, to.m_During, to.m_IsBind, to.m_IsEquip,
                   to.m_ArmsItemId, to.m_ArmsNum),
        std::tuple(521, ItemBagType::Equip, 3, std::uint16_t{2}, std::int16_t{40}, true, true, 301, std::uint16_t{12}));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
