// A character's view of what it wears and holds, and the keeper of the equipment models on its body: the worn and
// carried stacks by grid, the stack in the hand and the one held before, the clothing each slot should show, and
// the models themselves, each loaded onto its bone by a task that a newer change of the same slot abandons. A plain
// object owned by a body (Player::RoleItem); the main player's is made with it, the window previews make their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "net/messages/item_messages.h"
#include "player/common/player_enums.h"
#include "player/entity/cloth_change_info.h"
#include "player/entity/equip_ex_pack.h"
#include "player/entity/player_bone.h"
#include "resources/data/data_enums.h"

namespace Korvane::Qev::Common {
class BlockBase;
}

namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}
namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}

namespace Korvane::Qev::Logic::Player {

/// The look a cultivated weapon gives its model.
struct WeaponModelLook {
    bool m_Awakened = false;
    bool m_HasRisingStarEffect = false;
};

/// Model names carry their slot: "c_701_coat", "w_1001_righthand", "a_6_righthand_ammo". The bag logic answers
/// the same questions through these.
class EquipModelName {
public:
    EquipModelName() = delete;
    /// The slot named by the first keyword found in the lower-cased name; None without one.
    static Common::EquipType SwitchEquipType(std::string_view modelName);
    /// The head look a cap asks for: the fourth "_"-separated part of a name of more than four parts, "n" Normal,
    /// "h" Half, "c" Cover; Normal otherwise.
    static Common::EquipHeadAni GetCapHeadAni(std::string_view capModelName);
};

class PlayerItem {
public:
    using ItemMsgInfo = Network::Item::ItemMsgInfo;
    using StackMap = std::map<std::int32_t, ItemMsgInfo>;
    using ItemList = std::optional<std::vector<ItemMsgInfo>>;

    /// Grid of the carried bag in use, in the bag of bags.
    static constexpr std::int32_t kCurBagGrid = 4;
    /// Slot numbers below this get a stale-load table at creation.
    static constexpr std::uint16_t kSlotCount = 54;
    /// Tool sub-types that break blocks: scoop, axe, pickax.
    static constexpr std::uint16_t kBreakToolMin = 1, kBreakToolMax = 3;

    // Log codes.
    static constexpr std::int32_t kCodeGetUsingEquipSameKey = 3028203;
    static constexpr std::int32_t kCodeGetUsingEquipNoItem = 3028204;
    static constexpr std::int32_t kCodeUnknownHeldItem = 1028205;
    static constexpr std::int32_t kCodeSerializeEquipSameGrid = 2028206;
    static constexpr std::int32_t kCodeSerializeBagSameGrid = 2028209;
    static constexpr std::int32_t kCodeNoGrid = 2028210;
    static constexpr std::int32_t kCodeNullHeldStack = 1028211;
    static constexpr std::int32_t kCodeStaleTableMissing = 2028212;
    static constexpr std::int32_t kCodePackSameKey = 3028213;
    static constexpr std::int32_t kCodeNoSuit = 3028214;
    static constexpr std::int32_t kCodeNoExtraBone = 3028215;
    static constexpr std::int32_t kCodeBadSlot = 3028216;
    static constexpr std::int32_t kCodeCardNoSprite = 1028217;
    static constexpr std::int32_t kCodeCardNoIcon = 1028218;
    static constexpr std::int32_t kCodeNoAmmoBone = 3028299;

    PlayerItem();
    virtual ~PlayerItem() = default;
    PlayerItem(const PlayerItem&) = delete;
    PlayerItem& operator=(const PlayerItem&) = delete;

    // Stacks.
    /// The login's full item list: carried bags and worn equipment by grid, then the held stack.
    void SerializeItem(const ItemList& itemList);
    /// A change list from the server: counts above 0 set a grid, 0 empties it; then the held stack.
    void RefershItem(const ItemList& itemList);
    /// Follows the selected shortcut grid; raises "PLAYER_CHANGE_WEAPON" when the hand changes.
    void RefreshUsingItem(const ItemList& itemList);
    void RefreshUsingItem(const ItemMsgInfo* stack);
    ItemMsgInfo* GetItem(Common::ItemBagType type, std::int32_t gridId);
    StackMap* GetItemList(Common::ItemBagType type);
    ItemMsgInfo* GetCurBagInfo();
    std::int32_t GetCurItemBagCap();
    ItemMsgInfo* UsingMount();
    bool IsWeaponAttack();
    bool IsUnhandAttack();
    bool CanBroken();

    /// The stack in the hand; null for an empty hand.
    ItemMsgInfo* UsingItem() { return m_UsingItem ? &*m_UsingItem : nullptr; }
    const ItemMsgInfo* UsingItem() const { return m_UsingItem ? &*m_UsingItem : nullptr; }
    void SetUsingItem(std::optional<ItemMsgInfo> stack) { m_UsingItem = std::move(stack); }
    ItemMsgInfo* UsedItem() { return m_UsedItem ? &*m_UsedItem : nullptr; }
    const ItemMsgInfo* UsedItem() const { return m_UsedItem ? &*m_UsedItem : nullptr; }
    const Common::BlockBase* UsingBlock() const { return m_UsingBlock; }
    void SetUsingBlock(const Common::BlockBase* block) { m_UsingBlock = block; }
    StackMap& EquipBagMap() { return m_EquipBagMap; }
    const StackMap& EquipBagMap() const { return m_EquipBagMap; }
    void SetEquipBagMap(StackMap map) { m_EquipBagMap = std::move(map); }
    /// Copies of the stacks for a window's figure: what they show (item, place, count, wear, binding, loaded
    /// ammunition) without their unique ids, tabs or building ids, so nothing the figure does reaches the real bags.
    static StackMap CopyForFigure(const StackMap& map);
    StackMap& BagMap() { return m_BagMap; }
    const StackMap& BagMap() const { return m_BagMap; }
    void SetBagMap(StackMap map) { m_BagMap = std::move(map); }
    std::uint8_t DefaultSuitID() const { return m_DefaultSuitId; }
    /// The hand weapon model's shoot point: the shots' origin.
    Engine::GameObject* TranShootPoint() const { return m_tranShootPoint.Get(); }
    ItemMsgInfo* EquipBagItemMsgInfo() { return m_CurEquipItemMsgInfo ? &*m_CurEquipItemMsgInfo : nullptr; }
    void SetEquipBagItemMsgInfo(std::optional<ItemMsgInfo> stack) { m_CurEquipItemMsgInfo = std::move(stack); }
    bool IsLockEnableBody() const { return m_isLockEnableBody; }
    void SetIsLockEnableBody(bool lock) { m_isLockEnableBody = lock; }
    bool IsBodyEnable() const { return m_isBodyEnable; }

    // Clothing descriptions.
    void SerializeDefaultEquip(std::uint8_t nSuitId);
    const ClothChangeInfo* GetDefaultEquip(Common::EquipType slot) const;
    /// What is worn, one record per slot, with the carried bag in use as slot Bag.
    ClothTable GetUsingEquip();
    /// What the hand shows: the held model (and a bow's arrow), a card for other items, an empty right hand.
    ClothTable GetUsingItem();
    void AddEquipInfoToMap(const Data::Equipment::EquipmentInfo& equipInfo, ItemMsgInfo& stack, ClothTable& map);
    void AddCardInfoToMap(const Data::Item::ItemInfo& item, ItemMsgInfo& stack, ClothTable& map);

    // Models.
    static Engine::GameObject* GetBone(const PlayerBone& roleBone, Common::EquipType slot);
    /// Puts the named model on the slot (an empty name only takes the old one off); stepped by the body's task.
    Engine::Task<> ChangeBodyItemSync(Engine::Ref<PlayerBone> roleBone, Common::EquipType slot, std::string modelName,
                                      Common::GameLayer layer, std::optional<WeaponModelLook> weapon);
    /// The loading step of the former; ends early once a newer change of the slot took its key.
    Engine::Task<> AttachBodyToBoneSync(Engine::Ref<PlayerBone> roleBone, Common::EquipType slot,
                                        Common::GameLayer layer, std::string modelName,
                                        Engine::Ref<Engine::GameObject> bone, std::int64_t key);
    /// Paints the slot's card model with an item icon.
    Engine::Task<> RefreshCard(Common::EquipType slot, std::string atlasName, std::string iconName);
    /// Takes the slot's model off; a hand slot takes all five hand slots with it.
    void DestroyCurEquip(const PlayerBone* roleBone, Common::EquipType slot);
    void DestroyEquip(const PlayerBone* roleBone, Common::EquipType slot);
    void DestroyEquip(const PlayerBone* roleBone);
    EquipExPack* GetEquipExInfo(Common::EquipType slot);
    void SetWeaponEffect(bool hasRisingStar, bool hasAwakened);
    /// Every model plays its own clip of that name, over `length` seconds.
    void PlayerSingleAni(const std::string& aniName, float length);
    void ShowEquip(Common::EquipType slot);
    void HideEquip(Common::EquipType slot);
    void RefreshHandEquip(Common::EquipType slot);
    void EnableBody(bool isEnable);
    void ShowAmmo();
    void HideAmmo();
    void ChangeAmmoAttach();
    void RevertAmmoAttach();

    /// The model name loaded or loading on a slot; empty when none.
    std::string_view RenderEquipName(Common::EquipType slot) const;
    /// Whether a load of that name on the slot is still the current one.
    bool IsCurrentLoad(Common::EquipType slot, const std::string& modelName, std::int64_t key) const;
    const std::string& HeadAniName() const { return m_strHeadAniName; }

protected:
    void SetEquipEnable(Common::EquipType slot, bool enable);
    /// Detaches the slot's model from its bone and drops its bundle reference.
    void DetachModel(const PlayerBone* roleBone, Common::EquipType slot, const std::string& modelName);
    void PlayHeadNormal();
    static void MoveUnder(Engine::GameObject& model, Engine::GameObject* parent);

    std::optional<ItemMsgInfo> m_UsingItem;
    std::optional<ItemMsgInfo> m_UsedItem;
    const Common::BlockBase* m_UsingBlock = nullptr;
    StackMap m_EquipBagMap;
    StackMap m_BagMap;
    std::optional<ItemMsgInfo> m_CurEquipItemMsgInfo;
    ClothTable m_dicDefaultEquip;
    std::uint8_t m_DefaultSuitId = 0;
    std::map<Common::EquipType, EquipExPack> m_dicEquipExCom;
    std::map<Common::EquipType, bool> m_dicEquipEnable;
    std::map<Common::EquipType, std::string> m_RenderEquipMap;
    std::map<Common::EquipType, std::map<std::string, std::int64_t, std::less<>>> m_dicBreakLoading;
    Engine::Ref<Engine::GameObject> m_tranShootPoint;
    std::string m_strHeadAniName;
    bool m_isBodyEnable = true;
    bool m_isLockEnableBody = false;
    std::string m_strCardAtlas;  // the atlas the card picture holds a reference to
};

}  // namespace Korvane::Qev::Logic::Player
