/*
 * Keeps a figure's item stacks and the models that show them. Stack lists fill the bag and
 * equipment maps and pick the held stack; GetUsingEquip and GetUsingItem turn those into a table
 * of slot to clothing description; ChangeBodyItemSync then loads one slot's model onto its bone
 * over several frames. Three maps keyed by slot work together: the wanted model name, the key of
 * the load in progress, and the pack of a model that has arrived. Removing a model clears its slot
 * in all three, which is also how a running load learns that it must stop.
 */
#include "player/item/player_item.h"

#include <array>
#include <string>
#include <utility>

#include "core/common/common_fun.h"
#include "core/common/enum_names.h"
#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::EquipType;
using Common::ItemBagType;
using Common::ItemType;
using Data::StaticData;

namespace {

// The slots emptied together when a hand slot changes, so no ammunition model is left over from
// the weapon before.
constexpr std::array kHandSlots{EquipType::LeftHand, EquipType::RightHand, EquipType::LeftAmmo, EquipType::RightAmmo,
                                EquipType::BothHands};
// The slots whose models can carry the weapon effects; ammunition is left out.
constexpr std::array kHeldSlots{EquipType::LeftHand, EquipType::RightHand, EquipType::BothHands};
constexpr const char* kCardTexture = "_MainTexCard";
constexpr const char* kCardTextureST = "_MainTexCard_ST";

std::string SlotText(EquipType slot) { return std::to_string(static_cast<int>(slot)); }

/// The shortcut bar: the bag the held stacks come from.
constexpr ItemBagType kHeldBag = ItemBagType::ShortCut;

// These three tests choose the loader in AttachBodyToBoneSync: body parts attach under the root
// bone, extras and ammunition on the bone of their slot. A slot that fits none of them is refused
// there with an error.
bool IsBodyPart(EquipType slot) {
    switch (slot) {
        case EquipType::Head:
        case EquipType::Coat:
        case EquipType::Pants:
        case EquipType::Shoes:
        case EquipType::Face:
        case EquipType::Gloves:
        case EquipType::Arm:
            return true;
        default:
            return false;
    }
}

bool IsExtra(EquipType slot) {
    switch (slot) {
        case EquipType::Bag:
        case EquipType::LeftHand:
        case EquipType::RightHand:
        case EquipType::Cap:
        case EquipType::Facial:
        case EquipType::BothHands:
        case EquipType::Mount:
            return true;
        default:
            return false;
    }
}

bool IsAmmo(EquipType slot) { return slot == EquipType::LeftAmmo || slot == EquipType::RightAmmo; }

/// The live child of parent with that name.
Engine::GameObject* ChildNamed(Engine::GameObject& parent, std::string_view name) {
    Engine::Transform& t = parent.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Engine::GameObject& child = t.Child(i).Owner();
        if (child.Name() == name && !child.IsDestroying()) return &child;
    }
    return nullptr;
}

}  // namespace

// Model names.

EquipType EquipModelName::SwitchEquipType(std::string_view modelName) {
    // Lower case on both sides makes the search ignore the case of the model name.
    const std::string name = Common::LowerText(modelName);
    const auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
    // The first word found decides, so the order of the tables is part of the rule: a name with
    // both coat and arm in it is a Coat, because arm is tried last.
    static constexpr std::pair<std::string_view, EquipType> kWords[] = {
        {"hair", EquipType::Head}, {"coat", EquipType::Coat}, {"pants", EquipType::Pants}, {"shoes", EquipType::Shoes},
        {"bag", EquipType::Bag},   {"face", EquipType::Face}, {"mount", EquipType::Mount}};
    for (const auto& [word, slot] : kWords)
        if (has(word)) return slot;
    // The hand word alone means the weapon and the extra word ammo means its ammunition: a name
    // with lefthand and ammo in it gives LeftAmmo. BothHands is never an answer here.
    if (has("righthand")) return has("ammo") ? EquipType::RightAmmo : EquipType::RightHand;
    if (has("lefthand")) return has("ammo") ? EquipType::LeftAmmo : EquipType::LeftHand;
    static constexpr std::pair<std::string_view, EquipType> kLaterWords[] = {
        {"cap", EquipType::Cap}, {"facial", EquipType::Facial}, {"gloves", EquipType::Gloves}, {"arm", EquipType::Arm}};
    for (const auto& [word, slot] : kLaterWords)
        if (has(word)) return slot;
    return EquipType::None;
}

// Reads the fourth part of the name, split at underscores, and only when a fifth part follows. So
// a_b_c_h_01 gives Half, while a_b_c_h has four parts and gives Normal. Two underscores in a row
// make an empty part, which still counts.
Common::EquipHeadAni EquipModelName::GetCapHeadAni(std::string_view capModelName) {
    const std::string name = Common::LowerText(capModelName);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('_', start);
        // The parts are views into name, so they are usable only while that local string lives.
        // The last part has no underscore after it and runs to the end.
        parts.emplace_back(std::string_view(name).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    constexpr std::size_t kHeadPart = 3;
    if (parts.size() <= kHeadPart + 1) return Common::EquipHeadAni::Normal;
    if (parts[kHeadPart] == "h") return Common::EquipHeadAni::Half;
    if (parts[kHeadPart] == "c") return Common::EquipHeadAni::Cover;
    return Common::EquipHeadAni::Normal;
}

PlayerItem::PlayerItem() {
    // Indexing creates an empty load table for each slot up front; ChangeBodyItemSync warns when
    // it has to add one itself.
    for (std::uint16_t slot = 0; slot < kSlotCount; ++slot) m_dicBreakLoading[static_cast<EquipType>(slot)];
}

// Stacks.

void PlayerItem::SerializeItem(const ItemList& itemList) {
    if (!itemList || itemList->empty()) return;
    for (const ItemMsgInfo& stack : *itemList) {
        // Only bag and equipment stacks are stored. Shortcut stacks are passed over here and
        // matter to RefreshUsingItem, which gets the whole list at the end.
        StackMap* map = stack.m_BagId == ItemBagType::Bag     ? &m_BagMap
                        : stack.m_BagId == ItemBagType::Equip ? &m_EquipBagMap
                                                              : nullptr;
        if (!map) continue;
        // A taken grid is reported and then overwritten, so the last stack wins. The maps are not
        // emptied first, so a grid filled by an earlier call counts as taken too.
        if (map->contains(stack.m_nGridId)) {
            const bool isBag = map == &m_BagMap;
            DebugEx::LogWarning(std::string(isBag ? "ItemBag serialize bag item warning, same item grid has appair,"
                                                  : "ItemBag serialize Equipment item warning, same item grid has "
                                                    "appair,") +
                                    std::to_string(static_cast<int>(stack.m_BagId)) + "," +
                                    std::to_string(stack.m_nGridId) + "," + std::to_string(stack.m_ItemId),
                                isBag ? kCodeSerializeBagSameGrid : kCodeSerializeEquipSameGrid);
        }
        (*map)[stack.m_nGridId] = stack;
    }
    RefreshUsingItem(itemList);
}

void PlayerItem::RefershItem(const ItemList& itemList) {
    if (!itemList) return;
    for (const ItemMsgInfo& stack : *itemList) {
        StackMap* map = GetItemList(stack.m_BagId);
        if (!map) continue;
        // A positive count adds or replaces the stack at its grid; zero or less removes it, with a
        // warning when the grid was already empty.
        if (stack.m_nCount > 0) {
            (*map)[stack.m_nGridId] = stack;
        } else if (map->erase(stack.m_nGridId) == 0) {
            DebugEx::LogWarning("There are not the gridId, " + std::to_string(stack.m_nGridId), kCodeNoGrid);
        }
    }
    RefreshUsingItem(itemList);
}

// Only shortcut stacks can change what is held. An equipped one takes the hand, an unequipped one
// empties it if it is the held grid, and the rest are skipped without a broadcast. The stacks are
// handled in list order, and a list with several changes broadcasts once for each.
void PlayerItem::RefreshUsingItem(const ItemList& itemList) {
    if (!itemList) return;
    for (const ItemMsgInfo& stack : *itemList) {
        if (stack.m_BagId != kHeldBag) continue;
        if (stack.m_IsEquip) {
            m_UsedItem = std::move(m_UsingItem);
            // A moved-from optional still counts as holding a value, so the reset is what really
            // empties the hand.
            m_UsingItem.reset();
            // An equipped stack with count 0 is used up: the hand stays empty, and listeners are
            // still told.
            if (stack.m_nCount != 0) m_UsingItem = stack;
        } else if (m_UsingItem && m_UsingItem->m_nGridId == stack.m_nGridId) {
            m_UsedItem = std::move(m_UsingItem);
            m_UsingItem.reset();
        } else {
            continue;
        }
        Common::Messenger<>::Broadcast(Common::MessengerEventDef::PLAYER_CHANGE_WEAPON,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
}

void PlayerItem::RefreshUsingItem(const ItemMsgInfo* stack) {
    // Null is logged and changes nothing; it does not mean an empty hand.
    if (!stack) {
        DebugEx::Log("PlayerItem RefreshUsingItem has appeared itemMsgInfo is null", kCodeNullHeldStack);
        return;
    }
    // Wrapped in a list of one, so the bag test and the broadcast apply to a single stack in the
    // same way.
    RefreshUsingItem(ItemList{std::vector<ItemMsgInfo>{*stack}});
}

PlayerItem::StackMap* PlayerItem::GetItemList(ItemBagType type) {
    if (type == ItemBagType::Bag) return &m_BagMap;
    if (type == ItemBagType::Equip) return &m_EquipBagMap;
    return nullptr;
}

// The pointer leads into the map itself, so changes through it are kept, and it must not be used
// after that grid is erased. A bag type without a map and an empty grid both give null.
Network::Item::ItemMsgInfo* PlayerItem::GetItem(ItemBagType type, std::int32_t gridId) {
    StackMap* map = GetItemList(type);
    if (!map) return nullptr;
    const auto it = map->find(gridId);
    return it == map->end() ? nullptr : &it->second;
}

// The bag being carried is itself a stack, lying at a fixed grid of the bag map.
Network::Item::ItemMsgInfo* PlayerItem::GetCurBagInfo() { return GetItem(ItemBagType::Bag, kCurBagGrid); }

std::int32_t PlayerItem::GetCurItemBagCap() {
    const ItemMsgInfo* bag = GetCurBagInfo();
    const auto* row = bag ? StaticData::BagMgr().GetBagInfo(bag->m_ItemId) : nullptr;
    // No carried bag, or a bag without a data row, means a capacity of 0.
    return row ? row->Cap : 0;
}

Network::Item::ItemMsgInfo* PlayerItem::UsingMount() {
    // In the equipment map the mount lies at the grid whose number is its slot number.
    return GetItem(ItemBagType::Equip, static_cast<std::int32_t>(EquipType::Mount));
}

bool PlayerItem::IsWeaponAttack() {
    const auto* row = m_UsingItem ? m_UsingItem->LocalItemInfo() : nullptr;
    return row && row->TypeId == ItemType::Weapon;
}

bool PlayerItem::IsUnhandAttack() {
    const auto* row = m_UsingItem ? m_UsingItem->LocalItemInfo() : nullptr;
    // Wider than IsWeaponAttack: a tool counts as well. An empty hand or an item without a data
    // row answers false in both.
    return row && (row->TypeId == ItemType::Weapon || row->TypeId == ItemType::Tool);
}

bool PlayerItem::CanBroken() {
    // An empty hand can break things, but a held item must have a subtype within the tool range,
    // both ends included. A held item without a data row cannot.
    if (!m_UsingItem) return true;
    const auto* row = m_UsingItem->LocalItemInfo();
    return row && row->SubTypeID >= kBreakToolMin && row->SubTypeID <= kBreakToolMax;
}

// Clothing descriptions.

void PlayerItem::SerializeDefaultEquip(std::uint8_t nSuitId) {
    m_DefaultSuitId = nSuitId;
    const auto* parts = StaticData::RoleDataMgr().GetCreateRoleList(nSuitId);
    if (!parts) {
        DebugEx::LogError(
            "PlayItem SerializeDefaultEquip error,clothList can not be null,nSuitId = " + std::to_string(nSuitId),
            kCodeNoSuit);
        return;
    }
    // Cleared only once the suit has been found, so an unknown suit leaves the previous default
    // clothes in place.
    m_dicDefaultEquip.clear();
    for (const Data::CreateRole::CreateRoleInfo& part : *parts) {
        const auto* row = StaticData::EquipmentMgr().GetEquipmentByItemId(part.ItemId);
        // A part without an equipment row or a model name is skipped without a log, and its slot
        // then has no default.
        if (!row || row->ModelName.empty()) continue;
        const EquipType slot = EquipModelName::SwitchEquipType(row->ModelName);
        // A suit listing two models for one slot wears the first.
        if (slot != EquipType::None) m_dicDefaultEquip.emplace(slot, ClothChangeInfo(row->ModelName));
    }
}

const ClothChangeInfo* PlayerItem::GetDefaultEquip(EquipType slot) const {
    const auto it = m_dicDefaultEquip.find(slot);
    return it == m_dicDefaultEquip.end() ? nullptr : &it->second;
}

// Builds the worn clothing by slot, taking the slot from the item's subtype and not from the grid.
// A stack without a data row, or a second stack for a taken slot, is logged and left out, so the
// first one in map order is worn.
ClothTable PlayerItem::GetUsingEquip() {
    ClothTable table;
    for (auto& [grid, stack] : m_EquipBagMap) {
        const auto* row = stack.LocalItemInfo();
        if (!row) {
            DebugEx::LogError("PlayerItem GetUsingEquip, ItemInfo can not be null. key : " + std::to_string(grid),
                              kCodeGetUsingEquipNoItem);
            continue;
        }
        const auto slot = static_cast<EquipType>(row->SubTypeID);
        if (table.contains(slot)) {
            DebugEx::LogError("PlayerItem GetUsingEquip, Same Key : " + std::to_string(grid) + "  " + SlotText(slot) +
                                  "  " + row->ItemName,
                              kCodeGetUsingEquipSameKey);
            continue;
        }
        if (auto info = ClothChangeInfo::CreateByItemMsgInfo(&stack)) table.emplace(slot, std::move(*info));
    }
    for (auto& [grid, stack] : m_BagMap) {
        // Only the low byte of the grid number is compared, so grid 0x0105 counts as 5. The search
        // ends at the first equipped stack that matches.
        if (!stack.m_IsEquip || (stack.m_nGridId & 0xFF) != kCurBagGrid) continue;
        // The carried bag in use is what the back shows, over a worn stack of the same slot.
        if (auto info = ClothChangeInfo::CreateByItemMsgInfo(&stack)) table.insert_or_assign(EquipType::Bag, *info);
        break;
    }
    return table;
}

ClothTable PlayerItem::GetUsingItem() {
    ClothTable table;
    if (!m_UsingItem) {
        // An empty hand still gives an entry, the right hand with a blank description, whereas an
        // item without a data row gives an empty table. A caller can tell the two apart.
        table.emplace(EquipType::RightHand, ClothChangeInfo{});
        return table;
    }
    const auto* row = m_UsingItem->LocalItemInfo();
    if (!row) {
        DebugEx::Log("PlayerItem GetUsingItem has appeared Unknown itemId, check ItemInfo . itemId: " +
                         std::to_string(m_UsingItem->m_ItemId),
                     kCodeUnknownHeldItem);
        return table;
    }
    const auto* equipment = StaticData::EquipmentMgr().GetEquipmentByItemId(m_UsingItem->m_ItemId);
    // A tool or weapon with an equipment row shows its own model; anything else in the hand is
    // shown as a card.
    if ((row->TypeId == ItemType::Tool || row->TypeId == ItemType::Weapon) && equipment)
        AddEquipInfoToMap(*equipment, *m_UsingItem, table);
    else
        AddCardInfoToMap(*row, *m_UsingItem, table);
    return table;
}

// Adds the weapon and, for a bow or crossbow, a second entry for the ammunition loaded in it. Each
// slot is read from the model's own name, so the data decides which hand holds what.
void PlayerItem::AddEquipInfoToMap(const Data::Equipment::EquipmentInfo& equipInfo, ItemMsgInfo& stack,
                                   ClothTable& map) {
    const EquipType slot = EquipModelName::SwitchEquipType(equipInfo.ModelName);
    if (auto info = ClothChangeInfo::CreateByItemMsgInfo(&stack)) map.insert_or_assign(slot, std::move(*info));
    const auto* ammo = StaticData::AmmunitionMgr().GetAmmunitionInfoById(stack.ArmsItemId());
    // Other kinds of ammunition have no model in the hand, so the weapon's entry stands alone.
    if (!ammo || (ammo->AmmunitionType != Common::AmorType::Bow && ammo->AmmunitionType != Common::AmorType::Crossbow))
        return;
    const EquipType ammoSlot = EquipModelName::SwitchEquipType(ammo->StrAmmunitionModel);
    if (ammoSlot == EquipType::None) return;
    map.insert_or_assign(ammoSlot, ClothChangeInfo(ItemType::Ammo, 0, equipInfo.IsDesertWeapon, kHeldBag,
                                                   ammo->StrAmmunitionModel, {}, {}, 0, 0, 0));
}

// The equipment row supplies only the card's model, with a separate one for gifts. The atlas and
// icon come from the held item and are what RefreshCard needs to put its picture on the card.
// Without the card's row nothing is added.
void PlayerItem::AddCardInfoToMap(const Data::Item::ItemInfo& item, ItemMsgInfo& stack, ClothTable& map) {
    const std::int32_t cardId = item.TypeId == ItemType::Gift ? Common::GameValue::GIFTCARD_ITEMINFO_ITEMID
                                                              : Common::GameValue::CARD_ITEMINFO_ITEMID;
    const auto* card = StaticData::EquipmentMgr().GetEquipmentByItemId(cardId);
    if (!card) return;
    map.insert_or_assign(EquipType::RightHand, ClothChangeInfo(item.TypeId, item.SubTypeID, false, stack.m_BagId,
                                                               card->ModelName, item.AtlasName, item.IconName,
                                                               stack.ArmsItemId(), stack.m_ArmsNum, stack.m_ItemUId));
}

// Models.

Engine::GameObject* PlayerItem::GetBone(const PlayerBone& roleBone, EquipType slot) {
    // The cap and facial pieces share the head bone. Body parts and BothHands fall through to the
    // root bone, which is also where step 5 of ChangeBodyItemSync looks for a body part by name.
    switch (slot) {
        case EquipType::Bag:
            return roleBone.m_BagBone.Get();
        case EquipType::LeftHand:
            return roleBone.m_LeftHandBone.Get();
        case EquipType::RightHand:
            return roleBone.m_RightHandBone.Get();
        case EquipType::Cap:
        case EquipType::Facial:
            return roleBone.m_HeadBone.Get();
        case EquipType::Mount:
            return roleBone.m_MountBone.Get();
        case EquipType::LeftAmmo:
            return roleBone.m_AmmoLeftHand.Get();
        case EquipType::RightAmmo:
            return roleBone.m_AmmoRightHand.Get();
        default:
            return roleBone.m_RootBone.Get();
    }
}

// Names the model the slot is meant to show, which may still be loading. The view points into the
// map and ends when that entry is changed or erased.
std::string_view PlayerItem::RenderEquipName(EquipType slot) const {
    const auto it = m_RenderEquipMap.find(slot);
    return it == m_RenderEquipMap.end() ? std::string_view{} : std::string_view(it->second);
}

// A load is current only while its slot's table holds this model with this very key. Clearing the
// table therefore cancels it, and asking for the same model again does not revive an older load.
bool PlayerItem::IsCurrentLoad(EquipType slot, const std::string& modelName, std::int64_t key) const {
    const auto table = m_dicBreakLoading.find(slot);
    if (table == m_dicBreakLoading.end()) return false;
    const auto entry = table->second.find(modelName);
    return entry != table->second.end() && entry->second == key;
}

// Makes a slot show modelName; an empty name only removes what is there. Suppose A loads with key
// 7 and B is then requested: the slot's table is cleared and holds B with key 8, so the load of A
// finds itself outdated at its next frame and stops. Changing back to A brings key 9, which the
// first load of A cannot match either. The arguments are taken by value because the coroutine
// outlives the call that starts it.
Engine::Task<> PlayerItem::ChangeBodyItemSync(Engine::Ref<PlayerBone> roleBone, EquipType slot, std::string modelName,
                                              Common::GameLayer layer, std::optional<WeaponModelLook> weapon) {
    // 1. Same model already there or on its way.
    Engine::Ref<Engine::GameObject> bone = roleBone ? GetBone(*roleBone, slot) : nullptr;
    const std::string_view loaded = RenderEquipName(slot);
    // Must be worked out before the removal below, because loaded is a view of a map entry that
    // the removal erases.
    const bool same = bone && !loaded.empty() && !modelName.empty() && modelName == loaded;
    // 2. Whatever else the slot shows goes.
    if (!same) DestroyCurEquip(roleBone.Get(), slot);
    if (modelName.empty() || !bone || same) co_return;

    // 3. This load becomes the slot's current one.
    const std::int64_t key = CommonFun::GetUniqueKey();
    auto table = m_dicBreakLoading.find(slot);
    if (table == m_dicBreakLoading.end()) {
        table = m_dicBreakLoading.try_emplace(slot).first;
        DebugEx::LogWarning("PlayerItem ChangeBodyItemSync, Error EquipType : " + SlotText(slot),
                            kCodeStaleTableMissing);
    }
    table->second.clear();
    table->second[modelName] = key;
    // Recorded before the load ends, so a second request for the same model meanwhile returns
    // early and does not start again.
    m_RenderEquipMap[slot] = modelName;

    // 4. Load.
    co_await AttachBodyToBoneSync(roleBone, slot, layer, modelName, bone, key);

    // 5. Record the model, unless a newer change or a removal took the slot meanwhile.
    Engine::GameObject* object = bone && IsCurrentLoad(slot, modelName, key) ? ChildNamed(*bone, modelName) : nullptr;
    // The model is found by its name under the bone, so it must carry the model name there. Null
    // means that the load failed or was overtaken, and then no pack is made.
    if (object) {
        if (m_dicEquipExCom.contains(slot)) {
            DebugEx::LogError("PlayerItem RefreshBodySync, m_dicEquipExCom same key : " + SlotText(slot),
                              kCodePackSameKey);
        } else {
            EquipExPack& pack = m_dicEquipExCom.try_emplace(slot, &object->GetTransform(), modelName).first->second;
            // A part that arrives while the body is hidden (a camera already against a wall) stays hidden.
            if (!m_isBodyEnable) pack.EnableRenderer(false);
            // The head and the cap may arrive in either order: a later head picks up the stored
            // animation, and a later cap stores its own and plays it on the head already there.
            if (slot == EquipType::Head) pack.PlayAnimation(m_strHeadAniName, 0);
            if (slot == EquipType::Cap) {
                m_strHeadAniName = Common::LowerEnumName(EquipModelName::GetCapHeadAni(modelName));
                if (EquipExPack* head = GetEquipExInfo(EquipType::Head)) head->PlayAnimation(m_strHeadAniName, 0);
            }
            // Only a caller that knows the weapon's look passes one; without it the effects are
            // left as the pack starts them.
            if (weapon) {
                pack.SetAwaked(weapon->m_Awakened);
                pack.SetRisingStarEffect(weapon->m_HasRisingStarEffect);
            }
            // ShowEquip or HideEquip may have been called before the model existed; the stored
            // wish is applied now.
            if (const auto state = m_dicEquipEnable.find(slot); state != m_dicEquipEnable.end())
                object->SetActive(state->second);
            if (IsAmmo(slot)) {
                object->GetTransform().SetLocalPosition({0, 0, 0});
                object->GetTransform().SetLocalRotation(Engine::Quat(1, 0, 0, 0));
                // Comes after the pose is cleared, since it may move the ammunition from its own
                // bone onto a weapon's shoot point.
                ChangeAmmoAttach();
            }
            // With models in both hands, the shoot point is that of the one recorded last.
            if (slot == EquipType::LeftHand || slot == EquipType::RightHand) m_tranShootPoint = pack.ShootPoint();
        }
    }

    // 6. This load is over.
    if (const auto entry = m_dicBreakLoading[slot].find(modelName);
        entry != m_dicBreakLoading[slot].end() && entry->second == key)
        m_dicBreakLoading[slot].erase(entry);
}

// Chooses the loader by the kind of slot and then drives its task one step a frame. It reports
// nothing back: on a missing bone or an unknown slot it logs and ends, and the caller notices
// because no child with the model's name is there.
Engine::Task<> PlayerItem::AttachBodyToBoneSync(Engine::Ref<PlayerBone> roleBone, EquipType slot,
                                                Common::GameLayer layer, std::string modelName,
                                                Engine::Ref<Engine::GameObject> bone, std::int64_t key) {
    constexpr bool kLightProbes = true;
    Engine::Task<> load;
    if (IsBodyPart(slot)) {
        Engine::GameObject* root = roleBone ? roleBone->m_RootBone.Get() : nullptr;
        load = Loader::ModelLoader::Instance().AttachBodyToBoneSync(modelName, kLightProbes, layer,
                                                                    root ? &root->GetTransform() : nullptr, nullptr);
    } else if (IsExtra(slot)) {
        if (!bone) {
            DebugEx::LogError("PlayerItem RefreshBodySync, m boneTran can not be null.", kCodeNoExtraBone);
            co_return;
        }
        load = Loader::ModelLoader::Instance().AttachExtraToBoneSync(modelName, kLightProbes, layer,
                                                                     &bone->GetTransform(), {}, {});
    } else if (IsAmmo(slot)) {
        if (!bone) {
            DebugEx::LogError("PlayerItem RefreshBodySync, a boneTran can not be null.", kCodeNoAmmoBone);
            co_return;
        }
        load = Loader::AmmoLoader::Instance().AttachExtraToBoneSync(modelName, kLightProbes, layer,
                                                                    &bone->GetTransform(), {}, {});
    } else {
        DebugEx::LogError(
            "PlayItem RefrshBodySync, Error EquipType: " + SlotText(slot) + " ,strClothName : " + modelName,
            kCodeBadSlot);
        co_return;
    }
    // Stepped once a frame while it is still the slot's current load and its skeleton lives; an abandoned load
    // ends here before it makes its model.
    while (load.Step()) {
        co_await Engine::NextFrame{};
        if (!IsCurrentLoad(slot, modelName, key) || !roleBone || !bone) co_return;
    }
}

Engine::Task<> PlayerItem::RefreshCard(EquipType slot, std::string atlasName, std::string iconName) {
    const EquipExPack* pack = GetEquipExInfo(slot);
    // The card must already be recorded in the slot, so this has to run after ChangeBodyItemSync
    // for that slot has finished.
    if (!pack || !pack->ObjEquip() || atlasName.empty()) co_return;
    co_await Loader::AtlasLoader::Instance().LoadAtlasSync(atlasName);
    // One card atlas is held at a time.
    if (!m_strCardAtlas.empty()) Loader::AtlasLoader::Instance().UnloadAtlas(m_strCardAtlas);
    // Stored before the checks below, so an atlas whose icon turns out to be missing is still
    // released when the next one is loaded.
    m_strCardAtlas = atlasName;
    // Looked up again because the slot may have changed during the wait, which would leave the
    // earlier pointer dangling.
    pack = GetEquipExInfo(slot);
    Engine::GameObject* object = pack ? pack->ObjEquip() : nullptr;
    if (!object) co_return;
    const UIStructure::UIEx::UIAtlas* atlas = UIStructure::UIEx::UIAtlas::Find(atlasName);
    if (!atlas || iconName.empty()) {
        DebugEx::Log("PlayerItem CardRefersh itemInfo iconName is null" + atlasName, kCodeCardNoIcon);
        co_return;
    }
    const UIStructure::UIEx::UISprite* sprite = atlas->GetUISprite(iconName);
    Engine::Texture2D* texture = atlas->texture();
    if (!sprite || !texture) {
        DebugEx::Log("PlayerItem RefreshCard UISprite is null, " + iconName, kCodeCardNoSprite);
        co_return;
    }
    const auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    if (Engine::Renderer* renderer = object->GetComponentInChildren<Engine::Renderer>()) {
        renderer->Overrides().SetTexture(kCardTexture, texture);
        // Maps the card's texture coordinates onto the sprite: scale in the first two numbers,
        // offset in the last two. A 64 x 64 sprite at (128, 256) in a 512 x 512 atlas gives 0.125,
        // 0.125, 0.25, 0.5.
        renderer->Overrides().SetVector(
            kCardTextureST, {sprite->rect.w / w, sprite->rect.h / h, sprite->rect.x / w, sprite->rect.y / h});
    }
}

// A change in one hand clears both hands and both ammunition slots. A weapon must therefore be
// changed before its ammunition: done the other way round, it would remove the ammunition or
// cancel its load. Changing an ammunition slot leaves the weapon alone.
void PlayerItem::DestroyCurEquip(const PlayerBone* roleBone, EquipType slot) {
    if (slot == EquipType::LeftHand || slot == EquipType::RightHand || slot == EquipType::BothHands) {
        for (const EquipType hand : kHandSlots) DestroyEquip(roleBone, hand);
        return;
    }
    DestroyEquip(roleBone, slot);
}

void PlayerItem::PlayHeadNormal() {
    if (EquipExPack* head = GetEquipExInfo(EquipType::Head))
        head->PlayAnimation(Common::LowerEnumName(Common::EquipHeadAni::Normal), 0);
}

void PlayerItem::DetachModel(const PlayerBone* roleBone, EquipType slot, const std::string& modelName) {
    // Without its cap the head must not keep the pose made for it. The head is still recorded at
    // this point, because both callers erase the packs after detaching.
    if (slot == EquipType::Head || slot == EquipType::Cap) PlayHeadNormal();
    Engine::GameObject* bone = roleBone ? GetBone(*roleBone, slot) : nullptr;
    Engine::Transform* parent = bone ? &bone->GetTransform() : nullptr;
    if (IsAmmo(slot)) {
        // An arrow may sit on the bow's shoot point rather than on its own bone.
        if (const EquipExPack* pack = GetEquipExInfo(slot); pack && pack->ObjEquip())
            if (Engine::Transform* at = pack->ObjEquip()->GetTransform().Parent()) parent = at;
        Loader::AmmoLoader::Instance().DettachBodyFromBone(modelName, parent);
    } else {
        Loader::ModelLoader::Instance().DettachBodyFromBone(modelName, parent);
    }
}

// The order matters: detaching needs the recorded name and, for ammunition, the pack that knows
// its present parent, so both are erased afterwards. A name is also there for a model still
// loading, so the detach can run before the model has arrived.
void PlayerItem::DestroyEquip(const PlayerBone* roleBone, EquipType slot) {
    if (const auto it = m_RenderEquipMap.find(slot); it != m_RenderEquipMap.end()) {
        DetachModel(roleBone, slot, it->second);
        m_RenderEquipMap.erase(it);
    }
    m_dicEquipExCom.erase(slot);
    // A load still on its way must not put the model back.
    if (const auto table = m_dicBreakLoading.find(slot); table != m_dicBreakLoading.end()) table->second.clear();
}

void PlayerItem::DestroyEquip(const PlayerBone* roleBone) {
    // Detaches without erasing, because erasing entries inside this loop would break the
    // iteration; the maps are emptied together afterwards.
    for (const auto& [slot, name] : m_RenderEquipMap) DetachModel(roleBone, slot, name);
    m_RenderEquipMap.clear();
    m_dicEquipExCom.clear();
    for (auto& [slot, table] : m_dicBreakLoading) table.clear();
}

// Null until the slot's model has arrived and been recorded, even if its load is running. The
// pointer ends with the slot's removal, so it should be fetched again after a wait.
EquipExPack* PlayerItem::GetEquipExInfo(EquipType slot) {
    const auto it = m_dicEquipExCom.find(slot);
    return it == m_dicEquipExCom.end() ? nullptr : &it->second;
}

// Reaches only models already recorded; one that arrives later takes its effects from the look
// given to ChangeBodyItemSync.
void PlayerItem::SetWeaponEffect(bool hasRisingStar, bool hasAwakened) {
    for (const EquipType slot : kHeldSlots) {
        if (EquipExPack* pack = GetEquipExInfo(slot)) {
            pack->SetAwaked(hasAwakened);
            pack->SetRisingStarEffect(hasRisingStar);
        }
    }
}

void PlayerItem::PlayerSingleAni(const std::string& aniName, float length) {
    for (auto& [slot, pack] : m_dicEquipExCom) pack.PlayAnimation(aniName, length);
}

void PlayerItem::SetEquipEnable(EquipType slot, bool enable) {
    // The wish is kept even when the slot has no model, and it outlasts model changes, so a hidden
    // slot stays hidden until it is shown again.
    m_dicEquipEnable[slot] = enable;
    RefreshHandEquip(slot);
}

void PlayerItem::ShowEquip(EquipType slot) { SetEquipEnable(slot, true); }

void PlayerItem::HideEquip(EquipType slot) { SetEquipEnable(slot, false); }

void PlayerItem::RefreshHandEquip(EquipType slot) {
    const auto state = m_dicEquipEnable.find(slot);
    const EquipExPack* pack = GetEquipExInfo(slot);
    // A slot that was never shown or hidden explicitly is left as its model came.
    if (state == m_dicEquipEnable.end() || !pack || !pack->ObjEquip()) return;
    pack->ObjEquip()->SetActive(state->second);
}

void PlayerItem::EnableBody(bool isEnable) {
    // A call made while the lock is on is dropped and not remembered, so the state must be set
    // again after unlocking.
    if (m_isLockEnableBody || m_isBodyEnable == isEnable) return;
    m_isBodyEnable = isEnable;
    // Switches renderers and not the objects, so slots hidden through SetEquipEnable keep their
    // own state when the body comes back.
    for (auto& [slot, pack] : m_dicEquipExCom) pack.EnableRenderer(isEnable);
}

void PlayerItem::ShowAmmo() {
    // With an empty hand the stored wishes for the ammunition slots stay as they were.
    if (!m_UsingItem) return;
    ShowEquip(EquipType::LeftAmmo);
    ShowEquip(EquipType::RightAmmo);
}

void PlayerItem::HideAmmo() {
    if (!m_UsingItem) return;
    HideEquip(EquipType::LeftAmmo);
    HideEquip(EquipType::RightAmmo);
}

// Hangs a model on a new parent with a fresh pose. The scale is set while it has no parent, and
// position and rotation once it is under the new one, so nothing of the old place carries over.
void PlayerItem::MoveUnder(Engine::GameObject& model, Engine::GameObject* parent) {
    Engine::Transform& t = model.GetTransform();
    t.SetParent(nullptr, false);
    t.SetLocalScale({1, 1, 1});
    t.SetParent(parent ? &parent->GetTransform() : nullptr, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
}

// Crosses sides on purpose: the ammunition of one hand goes to the shoot point of the weapon in
// the other. A side whose ammunition, weapon or shoot point is missing is left where it is.
void PlayerItem::ChangeAmmoAttach() {
    const auto onto = [this](EquipType ammoSlot, EquipType weaponSlot) {
        const EquipExPack* ammo = GetEquipExInfo(ammoSlot);
        const EquipExPack* weapon = GetEquipExInfo(weaponSlot);
        if (!ammo || !weapon || !ammo->ObjEquip() || !weapon->ShootPoint()) return;
        MoveUnder(*ammo->ObjEquip(), weapon->ShootPoint());
    };
    onto(EquipType::LeftAmmo, EquipType::RightHand);
    onto(EquipType::RightAmmo, EquipType::LeftHand);
}

// Undoes ChangeAmmoAttach by putting the ammunition back under the parent bone its pack remembers;
// the pose is reset as in any move.
void PlayerItem::RevertAmmoAttach() {
    for (const EquipType slot : {EquipType::LeftAmmo, EquipType::RightAmmo})
        if (const EquipExPack* ammo = GetEquipExInfo(slot); ammo && ammo->ObjEquip())
            MoveUnder(*ammo->ObjEquip(), ammo->ParentBone());
}

// Copies only the fields listed here, and the others keep their defaults; m_ItemUId, for one, is
// not carried over. A new field that a figure needs has to be added to this list.
PlayerItem::StackMap PlayerItem::CopyForFigure(const StackMap& map) {
    StackMap copy;
    for (const auto& [grid, from] : map) {
        ItemMsgInfo to;
        to.m_ItemId = from.m_ItemId;
        to.m_BagId = from.m_BagId;
        to.m_nGridId = from.m_nGridId;
        to.m_nCount = from.m_nCount;
        to.m_During = from.m_During;
        to.m_IsBind = from.m_IsBind;
        to.m_IsEquip = from.m_IsEquip;
        to.m_ArmsItemId = from.m_ArmsItemId;
        to.m_ArmsNum = from.m_ArmsNum;
        copy.emplace(grid, std::move(to));
    }
    return copy;
}

}  // namespace Korvane::Qev::Logic::Player
