/*
 * Checks how a player's item state is built from item stacks and turned into models on the
 * skeleton. Stacks fill the bag and equipment grids or the hand; from these and the static tables
 * the item code derives a table of slots and model names, and a body change loads such a model and
 * hangs it on the slot's bone. The first group of tests needs only the tables, while the later
 * group writes small model bundles and runs frames until the loading tasks end. Both watch
 * counters, of change messages, error codes or loader references, to show that a step happened
 * exactly as often as it should.
 */
#include "player/item/player_item.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/task_host.h"
#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/item/lobby_player_item.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/loaders/loader_fixture.h"
#include "resources/loaders/model_loader.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::EquipType;
using Common::ItemBagType;
using Engine::GameObject;
using Logic::Player::ClothTable;
using Logic::Player::EquipModelName;
using Logic::Player::PlayerBone;
using Logic::Player::PlayerItem;
using Network::Item::ItemMsgInfo;

constexpr std::int32_t kBow = 501, kArrow = 601, kRifle = 521, kRifleRound = 621, kShotgun = 531, kPickaxe = 401,
                       kCoat = 701, kPants = 702, kCap = 721, kPack = 722, kGift = 902, kDirt = 101;

nlohmann::json Json(const std::string& table) { return ContentTable((table + ".json").c_str()); }

/// The sample game's item, equipment, ammunition, suit and bag tables, with the two card models added.
void LoadItemTables() {
    using Data::StaticData;
    // The tables are static and shared between tests, so they are emptied before they are filled
    // again.
    StaticData::ResetForTests();
    LoadTable("item", Json("item"), StaticData::ItemMgr());
    nlohmann::json equipment = Json("equipment");
    // A copy of the first equipment row serves as a pattern: only its id and model name are
    // replaced, and the remaining fields keep that row's values. push_back copies the card, so the
    // loop can reuse it.
    nlohmann::json card = equipment["equipment"][0];
    for (const auto& [id, model] : {std::pair{Common::GameValue::CARD_ITEMINFO_ITEMID, "t_card_righthand"},
                                    {Common::GameValue::GIFTCARD_ITEMINFO_ITEMID, "t_giftcard_righthand"}}) {
        card["ItemId"] = id, card["ModelName"] = model;
        equipment["equipment"].push_back(card);
    }
    // Loaded only now, because the two card rows have to be in the JSON first.
    LoadTable("equipment", equipment, StaticData::EquipmentMgr());
    LoadTable("ammunition", Json("ammunition"), StaticData::AmmunitionMgr());
    LoadTable("rolecreate", Json("rolecreate"), StaticData::RoleDataMgr());
    LoadTable("itembag", Json("itembag"), StaticData::BagMgr());
}

// The unique id comes from the item id alone, so the bow gets 1501 and two stacks of one item
// share an id. Tests that need to tell such stacks apart must go by grid.
ItemMsgInfo Stack(ItemBagType bag, std::int32_t grid, std::int32_t item, std::uint16_t count = 1, bool equip = false) {
    ItemMsgInfo s;
    s.m_BagId = bag, s.m_nGridId = grid, s.m_ItemId = item, s.m_nCount = count, s.m_IsEquip = equip;
    s.m_ItemUId = 1000 + item;
    return s;
}

// A stack counts as held when it lies in the shortcut bag and is marked equipped; a count of 0
// stands for one that has run out.
ItemMsgInfo Held(std::int32_t item, std::int32_t grid = 0, std::uint16_t count = 1) {
    return Stack(ItemBagType::ShortCut, grid, item, count, true);
}

class ItemSet : public Loader::Testing::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        LoadItemTables();
        // The callback is keyed by this fixture and the number 1. Removal matches on that key,
        // which is why TearDown can pass a different, empty lambda.
        Common::Messenger<>::AddListener(Common::MessengerEventDef::PLAYER_CHANGE_WEAPON,
                                         Common::Callback<>::Keyed(this, 1, [this] { ++m_changes; }));
    }
    void TearDown() override {
        // The listener holds this fixture's address, so it has to go before the fixture does.
        Common::Messenger<>::RemoveListener(Common::MessengerEventDef::PLAYER_CHANGE_WEAPON,
                                            Common::Callback<>::Keyed(this, 1, [] {}));
        LoaderFixture::TearDown();
    }
    PlayerItem m_item;
    int m_changes = 0;
};

TEST(EquipModelNames, NamesCarryTheirSlotAndCapsTheirHeadLook) {
    const struct {
        const char* name;
        EquipType slot;
    } slots[] = {{"c_701_Coat", EquipType::Coat},
                 {"w_501_lefthand", EquipType::LeftHand},
                 {"w_521_righthand", EquipType::RightHand},
                 {"a_601_righthand_ammo", EquipType::RightAmmo},
                 {"a_6_lefthand_ammo", EquipType::LeftAmmo},
                 {"c_722_bag", EquipType::Bag},
                 {"c_721_cap", EquipType::Cap},
                 {"equip_boy_arm", EquipType::Arm},
                 {"equip_boy_gloves", EquipType::Gloves},
                 {"c_9_hair", EquipType::Head},
                 {"mount_bear", EquipType::Mount},
                 {"t_card", EquipType::None}};
    // The table holds the awkward names: a capital in Coat must not matter, and
    // a_601_righthand_ammo contains a hand word as well as ammo, where ammo has to win. A name
    // with no known word, such as t_card, gives None.
    for (const auto& c : slots) EXPECT_EQ(EquipModelName::SwitchEquipType(c.name), c.slot) << c.name;
    // The look is the fourth of five parts split at the underscores: c, 721, cap, h, x gives h, so
    // Half. With only four parts, or an unknown letter such as q, the look stays Normal.
    EXPECT_EQ(EquipModelName::GetCapHeadAni("c_721_cap_h_x"), Common::EquipHeadAni::Half);
    EXPECT_EQ(EquipModelName::GetCapHeadAni("C_721_CAP_C_X"), Common::EquipHeadAni::Cover);
    EXPECT_EQ(EquipModelName::GetCapHeadAni("c_721_cap_h"), Common::EquipHeadAni::Normal) << "four parts only";
    EXPECT_EQ(EquipModelName::GetCapHeadAni("c_721_cap_q_x"), Common::EquipHeadAni::Normal);
}

TEST_F(ItemSet, LoginListFillsBagsAndEquipmentAndChangeListsSetAndEmptyGrids) {
    // Two stacks claim equipment grid 2, which is reported once but not refused.
    m_item.SerializeItem(std::vector{Stack(ItemBagType::Equip, 2, kCoat), Stack(ItemBagType::Bag, 4, kPack),
                                     Stack(ItemBagType::Equip, 2, kPants), Stack(ItemBagType::ShortCut, 1, kDirt)});
    EXPECT_EQ(CountCode(PlayerItem::kCodeSerializeEquipSameGrid), 1);
    EXPECT_EQ(m_item.GetItem(ItemBagType::Equip, 2)->m_ItemId, kPants) << "the later stack replaces the earlier";
    EXPECT_EQ(m_item.GetCurBagInfo()->m_ItemId, kPack);
    // The capacity follows the bag in grid 4 and falls back to 0 when that grid is emptied below.
    EXPECT_EQ(m_item.GetCurItemBagCap(), 6);
    // Shortcut stacks are not kept in a list here; the only one that matters to this class is the
    // stack in the hand.
    EXPECT_EQ(m_item.GetItemList(ItemBagType::ShortCut), nullptr);
    EXPECT_EQ(m_item.UsingItem(), nullptr) << "an unselected shortcut stack is not held";

    // In a change list a count of 0 empties the grid. Bag grid 4 holds something and is cleared,
    // while equipment grid 9 never did and only raises the error code.
    m_item.RefershItem(std::vector{Stack(ItemBagType::Equip, 3, kPants), Stack(ItemBagType::Bag, 4, kPack, 0),
                                   Stack(ItemBagType::Equip, 9, kCap, 0)});
    EXPECT_EQ(m_item.GetItem(ItemBagType::Equip, 3)->m_ItemId, kPants);
    EXPECT_EQ(m_item.GetCurBagInfo(), nullptr);
    EXPECT_EQ(m_item.GetCurItemBagCap(), 0);
    EXPECT_EQ(CountCode(PlayerItem::kCodeNoGrid), 1) << "emptying a grid that holds nothing";
    // Grids 2 and 3 remain, both with pants: the change list adds to the login list and does not
    // replace it.
    EXPECT_EQ(m_item.EquipBagMap().size(), 2u);
}

TEST_F(ItemSet, TheSelectedShortcutGridIsHeldAndLeavingItEmptiesTheHand) {
    // m_changes counts the change messages through this test: shotgun 1, pickaxe 2, hand emptied
    // 3, rifle 4, rifle run out 5.
    m_item.RefreshUsingItem(std::vector{Held(kShotgun, 2)});
    ASSERT_NE(m_item.UsingItem(), nullptr);
    EXPECT_TRUE(m_item.IsWeaponAttack());
    EXPECT_FALSE(m_item.CanBroken()) << "sub-type 4";
    EXPECT_EQ(m_changes, 1);

    m_item.RefreshUsingItem(std::vector{Held(kPickaxe, 3)});
    // UsedItem is the stack held before the current one, and it survives when the hand becomes
    // empty.
    EXPECT_EQ(m_item.UsedItem()->m_ItemId, kShotgun);
    EXPECT_TRUE(m_item.IsUnhandAttack());
    EXPECT_FALSE(m_item.IsWeaponAttack());
    EXPECT_TRUE(m_item.CanBroken());

    // The held grid, no longer selected: an empty hand.
    m_item.RefreshUsingItem(std::vector{Stack(ItemBagType::ShortCut, 3, kPickaxe)});
    EXPECT_EQ(m_item.UsingItem(), nullptr);
    EXPECT_EQ(m_item.UsedItem()->m_ItemId, kPickaxe);
    EXPECT_TRUE(m_item.CanBroken()) << "an empty hand breaks blocks";
    // Another unselected grid changes nothing.
    m_item.RefreshUsingItem(std::vector{Stack(ItemBagType::ShortCut, 4, kRifle)});
    // Still 3: an unselected stack matters only if its grid is the one in the hand. Here the hand
    // is already empty and grid 4 was never held.
    EXPECT_EQ(m_changes, 3);

    // A selected grid whose stack ran out empties the hand and still tells.
    m_item.RefreshUsingItem(std::vector{Held(kRifle, 2)});
    m_item.RefreshUsingItem(std::vector{Held(kRifle, 2, 0)});
    EXPECT_EQ(m_item.UsingItem(), nullptr);
    EXPECT_EQ(m_changes, 5);

    // The cast picks the overload that takes a single stack by pointer. A null stack is reported
    // and otherwise ignored, so no message goes out.
    m_item.RefreshUsingItem(static_cast<const ItemMsgInfo*>(nullptr));
    EXPECT_EQ(CountCode(PlayerItem::kCodeNullHeldStack), 1);
    EXPECT_EQ(m_changes, 5);
}

TEST_F(ItemSet, TheHandShowsItsModelABowItsArrowAndOtherItemsACard) {
    // Puts a stack in the hand and returns the slots and models it leads to, so a case needs one
    // call.
    const auto held = [this](std::optional<ItemMsgInfo> stack) {
        m_item.SetUsingItem(std::move(stack));
        return m_item.GetUsingItem();
    };
    ClothTable empty = held(std::nullopt);
    // An empty hand still yields a right-hand entry, with an empty model name. Passed on to a body
    // change, an empty name takes the old model off.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty.at(EquipType::RightHand).m_strModelName.empty());

    ClothTable bow = held(Held(kBow));
    // The bow goes to the left hand and its arrow to the right, so one stack fills two slots. The
    // test names no ammunition on the stack, yet arrow 601 appears.
    ASSERT_EQ(bow.size(), 2u);
    EXPECT_EQ(bow.at(EquipType::LeftHand).m_strModelName, "w_501_lefthand");
    const auto& arrow = bow.at(EquipType::RightAmmo);
    EXPECT_EQ(arrow.m_strModelName, "a_601_righthand_ammo");
    EXPECT_EQ(arrow.m_ItemType, Common::ItemType::Ammo);
    EXPECT_EQ(arrow.m_ItemBagType, ItemBagType::ShortCut);
    EXPECT_EQ(arrow.m_nArmsItemId, 0);

    ItemMsgInfo rifle = Held(kRifle);
    // Even with its ammunition named on the stack, a rifle gives only its own model.
    rifle.m_ArmsItemId = kRifleRound;
    EXPECT_EQ(held(rifle).size(), 1u) << "rounds of a rifle are not shown";

    const struct {
        std::int32_t item;
        const char* model;
    } cards[] = {{kGift, "t_giftcard_righthand"}, {kDirt, "t_card_righthand"}};
    for (const auto& c : cards) {
        ClothTable table = held(Held(c.item));
        // An item without a hand model of its own is shown as a card carrying its icon: gift 902
        // gets the gift card and icon_902, dirt 101 the plain card and icon_101.
        ASSERT_EQ(table.size(), 1u) << c.item;
        const auto& card = table.at(EquipType::RightHand);
        EXPECT_EQ(card.m_strModelName, c.model);
        EXPECT_EQ(card.m_strAtlasName, "atlas_items");
        EXPECT_EQ(card.m_strIconName, "icon_" + std::to_string(c.item));
    }

    // An id found in no table gives no entry at all, unlike the empty hand above, which keeps one
    // for the right hand.
    EXPECT_TRUE(held(Held(4242)).empty());
    EXPECT_EQ(CountCode(PlayerItem::kCodeUnknownHeldItem), 1);
}

TEST_F(ItemSet, WornClothesComeFromTheSuitTheEquipmentAndTheBagInUse) {
    m_item.SerializeDefaultEquip(2);
    EXPECT_EQ(m_item.DefaultSuitID(), 2);
    ASSERT_NE(m_item.GetDefaultEquip(EquipType::Pants), nullptr);
    EXPECT_EQ(m_item.GetDefaultEquip(EquipType::Pants)->m_strModelName, "c_712_pants");
    // This suit has no cap, so the lookup answers null and not an empty entry.
    EXPECT_EQ(m_item.GetDefaultEquip(EquipType::Cap), nullptr);
    m_item.SerializeDefaultEquip(77);
    EXPECT_EQ(CountCode(PlayerItem::kCodeNoSuit), 1);

    // Grid 2 and grid 5 both hold a coat: the first wins.
    m_item.SetEquipBagMap({{2, Stack(ItemBagType::Equip, 2, kCoat)},
                           {5, Stack(ItemBagType::Equip, 5, 731)},
                           {9, Stack(ItemBagType::Equip, 9, kCap)},
                           {11, Stack(ItemBagType::Equip, 11, 4242)}});
    m_item.SetBagMap({{1, Stack(ItemBagType::Bag, 1, 723, 1, true)}, {4, Stack(ItemBagType::Bag, 4, kPack, 1, true)}});
    // Four equipment grids go in and two come out. The coat in grid 5 finds its slot taken by grid
    // 2, and item 4242 is in no table; both raise an error code and are left out.
    const ClothTable worn = m_item.GetUsingEquip();
    EXPECT_EQ(worn.at(EquipType::Coat).m_strModelName, "c_701_coat");
    EXPECT_EQ(worn.at(EquipType::Cap).m_strModelName, "c_721_cap");
    EXPECT_EQ(worn.at(EquipType::Bag).m_strModelName, "c_722_bag") << "only the bag in grid 4 is worn";
    EXPECT_EQ(worn.size(), 3u);
    EXPECT_EQ(CountCode(PlayerItem::kCodeGetUsingEquipSameKey), 1);
    EXPECT_EQ(CountCode(PlayerItem::kCodeGetUsingEquipNoItem), 1);
}

TEST_F(ItemSet, ALobbyFigureHoldsTheFoundStackMarkedEquipped) {
    Logic::Player::LobbyPlayerItem lobby;
    ItemMsgInfo found = Stack(ItemBagType::ShortCut, 3, kRifle);
    // The found stack is not marked equipped, as a stored one need not be, but a held stack has to
    // be. Null empties the hand and leaves the rifle as the item used before.
    lobby.HoldFoundStack(&found);
    ASSERT_NE(lobby.UsingItem(), nullptr);
    EXPECT_TRUE(lobby.UsingItem()->m_IsEquip);
    lobby.HoldFoundStack(nullptr);
    EXPECT_EQ(lobby.UsingItem(), nullptr);
    EXPECT_EQ(lobby.UsedItem()->m_ItemId, kRifle);
}

/// A skeleton with the bones equipment hangs on, and model bundles written for the loaders.
class ItemModels : public ItemSet {
protected:
    void SetUp() override {
        ItemSet::SetUp();
        Common::GameFunc::SetEngineLayerNames();
        // The loaders are shared by every test; this one counts their references from nothing.
        Loader::ModelLoader::Instance().ModelInner().ReleaseAllAsset();
        // Leftover references here would spoil the PackCount checks in the same way.
        Loader::AmmoLoader::Instance().Inner().ReleaseAllAsset();
        Loader::ModelLoader::Instance().InitModelLoader(Dir() + "Models/");
        Loader::AmmoLoader::Instance().InitBoxLoader(Dir() + "Ammo/");
        GameObject& skeleton = GameObject::Create("role_bone");
        m_bone = &skeleton.AddComponent<PlayerBone>();
        // The ammunition bones hang under the hand bones, so ammunition attached there moves with
        // the hand.
        GameObject& root = GameObject::Create("root", skeleton.GetTransform());
        GameObject& head = GameObject::Create("head", root.GetTransform());
        GameObject& handL = GameObject::Create("hand_l", root.GetTransform());
        GameObject& handR = GameObject::Create("hand_r", root.GetTransform());
        GameObject& ammoR = GameObject::Create("ammo_r", handR.GetTransform());
        GameObject& ammoL = GameObject::Create("ammo_l", handL.GetTransform());
        m_bone->m_RootBone = &root, m_bone->m_HeadBone = &head, m_bone->m_LeftHandBone = &handL;
        m_bone->m_RightHandBone = &handR, m_bone->m_AmmoRightHand = &ammoR, m_bone->m_AmmoLeftHand = &ammoL;
        for (const char* name : {"w_521_righthand", "w_522_righthand", "w_501_lefthand", "c_721_cap"})
            WriteBundle(std::string("Models/") + name + ".fbx", Extra(name));
        // The object inside is called arrow, unlike its file, so it cannot be found among a bone's
        // children by the model name.
        WriteBundle("Ammo/a_601_righthand_ammo.fbx", Extra("arrow"));
    }
    void TearDown() override {
        // Bundles are unloaded together with their objects, so that the next test reads its own
        // files afresh.
        Engine::AssetBundle::UnloadAll(true);
        ItemSet::TearDown();
    }
    static Loader::Testing::Entries Extra(const std::string& name) {
        // A bundle is a manifest naming one template plus the template itself. The root sits at x
        // = 0.5, so a test can tell whether attaching resets its position, and it has a shootpoint
        // child.
        return {{"bundle.json", R"({"objects": [{"name": "m", "type": "Template", "file": "m.template"}]})"},
                {"m.template", "<object name=\"" + name +
                                   "\" position=\"0.5 0 0\"><MeshRenderer/><object name=\"shootpoint\" "
                                   "position=\"0 0 1\"/></object>"}};
    }
    // Only starts the change and returns its task, so a test can act while the model is still
    // loading. Finish then runs the frames it needs.
    Engine::TaskId Start(EquipType slot, std::string model) {
        return m_host->StartTask(
            m_item.ChangeBodyItemSync(m_bone, slot, std::move(model), Common::GameLayer::Player, std::nullopt));
    }
    bool Finish(Engine::TaskId id) {
        return RunUntil([&] { return !m_host->IsTaskRunning(id); });
    }
    // Counts direct children by name. Objects already marked for destruction are skipped, since
    // they can stay attached until the frame ends.
    std::size_t Children(GameObject* bone, std::string_view name) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < bone->GetTransform().ChildCount(); ++i) {
            const GameObject& child = bone->GetTransform().Child(i).Owner();
            n += child.Name() == name && !child.IsDestroying() ? 1 : 0;
        }
        return n;
    }
    GameObject* Hand() const { return m_bone->m_RightHandBone.Get(); }

    PlayerBone* m_bone = nullptr;
    // Created while the fixture is constructed, before SetUp runs.
    Common::SingleTaskHost* m_host = &GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
};

TEST_F(ItemModels, AModelHangsOnItsBoneOnceAndASecondQuickChangeWins) {
    ASSERT_TRUE(Finish(Start(EquipType::RightHand, "w_521_righthand")));
    ASSERT_NE(m_item.GetEquipExInfo(EquipType::RightHand), nullptr);
    EXPECT_EQ(Children(Hand(), "w_521_righthand"), 1u);
    ASSERT_NE(m_item.TranShootPoint(), nullptr);
    // The shoot point belongs to the model just loaded, not to the skeleton, so it changes with
    // the weapon.
    EXPECT_EQ(m_item.TranShootPoint()->GetTransform().Parent()->Owner().Name(), "w_521_righthand");

    // The same model again: nothing goes, nothing loads.
    const Engine::Ref<GameObject> before = m_item.GetEquipExInfo(EquipType::RightHand)->ObjEquip();
    // An equal object afterwards proves that the model was kept, not destroyed and loaded again
    // under the same name.
    ASSERT_TRUE(Finish(Start(EquipType::RightHand, "w_521_righthand")));
    EXPECT_EQ(m_item.GetEquipExInfo(EquipType::RightHand)->ObjEquip(), before.Get());

    // Two changes in one frame: the first is abandoned and never recorded.
    const Engine::TaskId first = Start(EquipType::RightHand, "w_522_righthand");
    // No frame runs between the two starts, so the first load is overtaken before it can attach
    // anything. The hand goes from 521 to 522 and back to 521, and no trace of 522 may remain.
    const Engine::TaskId second = Start(EquipType::RightHand, "w_521_righthand");
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    m_runtime.RunFrame();
    EXPECT_EQ(Children(Hand(), "w_522_righthand"), 0u);
    EXPECT_EQ(Children(Hand(), "w_521_righthand"), 1u);
    EXPECT_EQ(m_item.GetEquipExInfo(EquipType::RightHand)->ClothName(), "w_521_righthand");
    // A late result from the first change would have found the slot already filled and raised this
    // code.
    EXPECT_EQ(CountCode(PlayerItem::kCodePackSameKey), 0);

    m_item.DestroyEquip(m_bone);
    m_runtime.RunFrame();
    EXPECT_EQ(Children(Hand(), "w_521_righthand"), 0u);
    // An abandoned load has to give back its reference too, or the count would stay above 0.
    EXPECT_EQ(Loader::ModelLoader::Instance().ModelInner().PackCount(), 0u) << "every load paired with a detach";
}

TEST_F(ItemModels, AModelTakenOffWhileLoadingNeverAppears) {
    // Another figure holds the same model, so its bundle stays while this load is given up.
    Loader::ModelLoader& models = Loader::ModelLoader::Instance();
    const Engine::TaskId other = m_host->StartTask(models.LoadModelSync("w_521_righthand"));
    const Engine::TaskId id = Start(EquipType::RightHand, "w_521_righthand");
    // The wanted name is recorded as soon as the change starts, while the slot's record appears
    // only after the load. The gap between the two is what this test works in.
    EXPECT_EQ(m_item.RenderEquipName(EquipType::RightHand), "w_521_righthand");
    ASSERT_TRUE(m_host->IsTaskRunning(id)) << "still loading";
    ASSERT_EQ(m_item.GetEquipExInfo(EquipType::RightHand), nullptr);
    // There is no model to destroy yet, so this has to cancel the pending change by clearing the
    // wanted name.
    m_item.DestroyCurEquip(m_bone, EquipType::RightHand);
    ASSERT_TRUE(Finish(id));
    ASSERT_TRUE(Finish(other));
    // The extra frames give a late result the chance to show up before the checks.
    for (int i = 0; i < 5; ++i) m_runtime.RunFrame();
    EXPECT_EQ(Children(Hand(), "w_521_righthand"), 0u);
    EXPECT_EQ(m_item.GetEquipExInfo(EquipType::RightHand), nullptr);
    EXPECT_TRUE(m_item.RenderEquipName(EquipType::RightHand).empty());
    // This returns the other figure's reference. Reaching 0 afterwards shows that the abandoned
    // load had returned its own, no more and no less.
    models.UnloadModel("w_521_righthand");
    EXPECT_EQ(models.ModelInner().PackCount(), 0u);
}

TEST_F(ItemModels, ABowCarriesItsArrowOnTheShootPointAndHandSlotsGoTogether) {
    ASSERT_TRUE(Finish(Start(EquipType::LeftHand, "w_501_lefthand")));
    // The bow has to be on the body first, because the arrow hangs on the bow's shoot point and
    // not on the ammunition bone.
    ASSERT_TRUE(Finish(Start(EquipType::RightAmmo, "a_601_righthand_ammo")));
    const auto* arrow = m_item.GetEquipExInfo(EquipType::RightAmmo);
    ASSERT_NE(arrow, nullptr);
    const GameObject* shoot = m_item.GetEquipExInfo(EquipType::LeftHand)->ShootPoint();
    EXPECT_EQ(arrow->ObjEquip()->GetTransform().Parent(), &shoot->GetTransform());
    // The template places the arrow at x = 0.5, so zero shows that attaching resets the local
    // position.
    EXPECT_EQ(arrow->ObjEquip()->GetTransform().LocalPosition(), Engine::Vec3(0, 0, 0));
    // Moves the arrow from the bow to the right hand's ammunition bone without loading it again.
    m_item.RevertAmmoAttach();
    EXPECT_EQ(arrow->ObjEquip()->GetTransform().Parent(), &m_bone->m_AmmoRightHand->GetTransform());

    // Hiding keeps the state for a model loaded later; the held-stack guard of the ammunition calls.
    m_item.HideEquip(EquipType::LeftHand);
    EXPECT_FALSE(m_item.GetEquipExInfo(EquipType::LeftHand)->ObjEquip()->ActiveSelf());
    // The arrow is on the body, but HideAmmo goes by the stack in the hand, and there is none yet.
    m_item.HideAmmo();
    EXPECT_TRUE(arrow->ObjEquip()->ActiveSelf()) << "nothing held";
    m_item.SetUsingItem(Held(kBow));
    m_item.HideAmmo();
    EXPECT_FALSE(arrow->ObjEquip()->ActiveSelf());

    // Any hand slot takes all hand slots with it.
    m_item.DestroyCurEquip(m_bone, EquipType::BothHands);
    m_runtime.RunFrame();
    EXPECT_EQ(m_item.GetEquipExInfo(EquipType::LeftHand), nullptr);
    EXPECT_EQ(m_item.GetEquipExInfo(EquipType::RightAmmo), nullptr);
    // Ammunition and models come from separate loaders, so both counts are checked.
    EXPECT_EQ(Loader::AmmoLoader::Instance().Inner().PackCount(), 0u);
    EXPECT_EQ(Loader::ModelLoader::Instance().ModelInner().PackCount(), 0u);
}

TEST_F(ItemModels, TheBodyHidesUnlessLockedAndCapsChooseTheHeadLook) {
    ASSERT_TRUE(Finish(Start(EquipType::RightHand, "w_521_righthand")));
    const auto* renderer =
        m_item.GetEquipExInfo(EquipType::RightHand)->ObjEquip()->GetComponent<Engine::MeshRenderer>();
    m_item.SetIsLockEnableBody(true);
    m_item.EnableBody(false);
    EXPECT_TRUE(renderer->Enabled()) << "locked";
    m_item.SetIsLockEnableBody(false);
    // The request is made again after unlocking, so the test does not rely on the earlier one
    // being remembered.
    m_item.EnableBody(false);
    EXPECT_FALSE(renderer->Enabled());
    m_item.EnableBody(true);
    EXPECT_TRUE(renderer->Enabled());

    // A model that finishes loading while the body is hidden arrives hidden, and shows with the body.
    m_item.EnableBody(false);
    ASSERT_TRUE(Finish(Start(EquipType::Cap, "c_721_cap")));
    const auto* late = m_item.GetEquipExInfo(EquipType::Cap)->ObjEquip()->GetComponentInChildren<Engine::Renderer>();
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->Enabled()) << "hidden with the body";
    m_item.EnableBody(true);
    EXPECT_TRUE(late->Enabled());

    // Written only now, before the change that needs it. Its fourth name part is h, which sets the
    // head look to half, and it replaces the plain cap on the head bone.
    WriteBundle("Models/c_721_cap_h_x.fbx", Extra("c_721_cap_h_x"));
    ASSERT_TRUE(Finish(Start(EquipType::Cap, "c_721_cap_h_x")));
    EXPECT_EQ(m_item.HeadAniName(), "half");
    EXPECT_EQ(Children(m_bone->m_HeadBone.Get(), "c_721_cap_h_x"), 1u);
    // An empty name only takes the cap off; a slot without a bone loads nothing.
    ASSERT_TRUE(Finish(Start(EquipType::Cap, "")));
    m_runtime.RunFrame();
    EXPECT_EQ(Children(m_bone->m_HeadBone.Get(), "c_721_cap_h_x"), 0u);
    // The skeleton sets no mount bone. The change still ends normally, and the wanted name is left
    // empty, so the slot does not look as if a model were on its way.
    ASSERT_TRUE(Finish(Start(EquipType::Mount, "c_721_cap")));
    EXPECT_EQ(m_item.GetEquipExInfo(EquipType::Mount), nullptr);
    EXPECT_TRUE(m_item.RenderEquipName(EquipType::Mount).empty());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
