// The local player: the one body in the world that the user controls, made once per login by the player logic
// from the object template "pr_first_person_controller" and kept across scene loads. On top of the body it drives
// its controllers every frame (cross-hair spread, selection, firing, nearby objects), chooses between the
// first-person and the near third-person view and rebuilds the body for a view or held-item change, takes the main
// camera at scene entry, zooms, eats, and reacts to item, buff and use-item messages. Hurt, death and revival and
// the held block model are its operations too. A component of the template's root object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/effects/scope_effects.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "player/entity/player.h"

namespace Korvane::Qev::Common {
class BlockBase;
}
namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}
namespace Korvane::Qev::Logic {
class SceneUsableObject;
}
namespace Korvane::Qev::Logic::Terrain {
class TerrainBlock;
}

namespace Korvane::Qev::Logic::Player {

struct WeaponModelLook;
class PlayerSelectorController;
class PlayerFireController;
using Common::TelescopicViewCtrl;
class NFCController;
class PlayerSelectorRange;
class FirstPersonController;

/// One loss of hit points since the last revival, as the death window lists it.
struct PlayerDeathHistory {
    std::int64_t m_nTime = 0;  // local clock, ticks of 100 ns
    Common::DeathSource m_eSrcType = Common::DeathSource::MonsterAD;
    std::string m_strName;  // the monster's; empty for a fall
    std::int32_t m_nDamageValue = 0;
    std::int32_t m_nDamagePct = 0;  // of MAX_HP
};

class MainPlayer : public Player {
public:
    /// One block model request in flight; requests are told apart by identity.
    struct TerrainBlockInfo {
        std::uint16_t m_BlockId = 0;
        std::uint8_t m_SubBlockId = 0;
    };

    /// Keys that never end the zoom: Return, A, D, S, W, and shift, control and alt.
    static constexpr std::int32_t kKeyReturn = 13;
    static constexpr std::int32_t kKeyA = 97;
    static constexpr std::int32_t kKeyD = 100;
    static constexpr std::int32_t kKeyS = 115;
    static constexpr std::int32_t kKeyW = 119;
    static constexpr std::int32_t kKeyModifierFirst = 303;
    static constexpr std::int32_t kKeyModifierLast = 308;
    static constexpr float kMillisecondsPerSecond = 1000;
    /// A fall costs this share of MAX_HP per whole block beyond the safe height.
    static constexpr float kDropHurtPerBlock = 0.05f;
    /// Below this height a dungeon's world has ended: the player dies.
    static constexpr float kUnderGroundHeight = -10;
    static constexpr float kPercent = 100;

    static void DescribeFields(Engine::FieldList<MainPlayer>& f);

    Engine::Ref<NFCController> NFCCtrl() const { return m_NFCCtrl; }
    Engine::Ref<PlayerSelectorController> SelectorCtrl() const { return m_SelectorCtrl; }
    void SetSelectorCtrl(Engine::Ref<PlayerSelectorController> selector) { m_SelectorCtrl = selector; }
    Engine::Ref<PlayerFireController> FireCtrl() const { return m_FireCtrl; }
    Engine::Ref<TelescopicViewCtrl> TelescopicCtrl() const { return m_TelescopicViewCtrl; }
    Engine::Vec3 BornPos() const { return m_BornPos; }
    void SetBornPos(const Engine::Vec3& position) { m_BornPos = position; }
    bool IsAttachCamera() const { return m_isAttachCamera; }
    Engine::Ref<PlayerSelectorRange> SelectRange() const { return m_SelectorRange; }
    void SetSelectRange(Engine::Ref<PlayerSelectorRange> range) { m_SelectorRange = range; }
    Common::PersonViewMode ViewMode() const { return m_ViewMode; }
    /// Also gives the movement controller the view.
    void SetViewMode(Common::PersonViewMode mode);
    Common::PersonViewMode CurViewMode() const { return m_ViewMode; }
    bool IsEatingFood() const { return m_IsEatingFood; }
    void SetIsEatingFood(bool eating);
    float EatTimeCountDown() const { return m_nEatTimeCountDown; }
    Common::PersonViewMode CacheViewModeEat() const { return m_CacheViewModeEat; }
    bool IsTelescopicViewMode() const { return m_nTelescopicViewTimes != 0; }
    int TelescopicViewTimes() const { return m_nTelescopicViewTimes; }
    bool IsRightTargetMode() const;
    void SetIsRightTargetMode(bool on);
    const std::optional<std::vector<PlayerDeathHistory>>& HitHistory() const { return m_listHistory; }

    // Camera.
    void AttachMainCamera(Engine::Camera& camera);
    void DettachMainCamera();
    void SetCameraRotWork(bool workFlag);
    Engine::Vec3 TransformPositionFromFirstCameraToWorldCamera(const Engine::Vec3& pos) const;

    // View and body.
    Common::PersonViewMode SwitchPersonView() const;
    void RefreshPersonView();
    void SetPersonView();
    void SetPersonView(Common::PersonViewMode viewMode);
    void SetPersonView(bool isNeedRefresh);
    void SetPersonView(Common::PersonViewMode viewMode, bool isNeedRefresh);
    void EnableHandEquip(bool isEnable);
    void RefreshUsingItemOnShow();
    void RefreshSelectedGridInfo();
    void ResetMoveBase();
    bool CheckIsNeedChangeUsingItem() const;
    /// The rule of CheckIsNeedChangeUsingItem for a previous and a current held stack.
    static bool NeedChangeUsingItem(const Network::Item::ItemMsgInfo* used, const Network::Item::ItemMsgInfo* current);
    void RefreshItem(const std::optional<std::vector<Network::Item::ItemMsgInfo>>& itemList, bool isNeedChange);
    void InitSelectCtrl();
    Engine::Task<> InitSelectCtrlSync();

    // Zoom.
    void SetTelescopicViewTimes(std::int32_t nTimes);
    void OnMessengerCheckAndRevertTelescopicView(std::int32_t keyCode);

    // Eating.
    void BeginEatFoodByBuff(std::int32_t itemId);
    void OnReInputSomething();
    void StopEatFoodByBuff(std::int32_t itemId);

    // Hurt, death and revival.
    void RoleDeath() override;
    void OnMsgRoleResurrection(Common::ResurrectionMode mode) override;
    void BeHurt(const Battle::HitDamageData& data) override;
    void OnDropHurt(std::int32_t blocks);
    void CheckDropUnderGround();
    void AddHitHistory(PlayerDeathHistory event);
    void ClearHitHistory();
    /// A loss as a percentage of MAX_HP, to the nearest integer (halves to even); 0 when MAX_HP is 0.
    static std::int32_t DamagePct(std::int32_t damage, std::int32_t maxHp);
    /// The cost of a fall of blocks whole blocks beyond the safe height.
    static std::int32_t DropDamage(std::int32_t blocks, std::int32_t maxHp);
    /// The events of one monster hit: physical, then magic, each only when above 0.
    static std::vector<PlayerDeathHistory> MonsterHitHistory(const Battle::HitDamageData& data,
                                                             const std::string& monsterName, std::int32_t maxHp,
                                                             std::int64_t time);
    void ResetPlayerPos();
    Engine::Task<> ResetPlayerPosSync();
    void StopFloatStatus();

    // Held blocks.
    void RefreshExtraUsing();
    void DestroyExtraUsing();
    void OnMessengerPlayerSelect(bool isSelected, Engine::Ref<SceneUsableObject> usable, Engine::RaycastHit hit);
    /// The same placement as OnMessengerPlayerSelect.
    void RefreshUsingBlockView();
    void ReleaseUsingBlock();
    void UseBlock();
    void UnUseBlock();
    void RefreshBlock();
    void ReleaseBlock();
    bool CanUseBlock() const;
    /// A block item is in hand where blocks may be used, but none of its blocks is chosen: the hand's block state
    /// lags behind the held stack.
    bool IsHeldBlockUnchosen() const;
    /// The rule of CanUseBlock for a held row (null: none) in a location.
    static bool CanUseBlockAt(bool isAdmin, const Data::Item::ItemInfo* heldRow, Common::PlayerLocation location,
                              bool inOwnHomeland);
    /// Requests a transparent model of the block; only the newest request's model is ever shown.
    void CreateTerrianBlock(std::uint16_t blockId, std::uint8_t subBlockId);
    /// Chooses the previous (E) or next (Q) sub-block of the held block item, wrapping around.
    void ChoosePreviousBlock();
    void ChooseNextBlock();
    const std::vector<Common::BlockBase*>& UsingBlocks() const { return m_UsingBlocks; }
    int UsingIndex() const { return m_UsingIndex; }
    Engine::Ref<Terrain::TerrainBlock> UsingBlockModel() const { return m_UsingBlock; }
    std::size_t UseBlockRequests() const { return m_listUseBlockCreating.size(); }

    // Messages and events.
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);
    void OnMsgItemSelected(Network::Item::GameMsg_S2C_Item_Selected_Slot_Suc& msg);
    void OnBuffInfoChange(Network::Buff::GameMsg_S2C_BuffInfo& msg);
    void OnUseItemFail(Network::Item::GameMsg_S2C_UseItem_Fail& msg);
    void OnMsgWeaponEffectChange(std::int64_t weaponUid);
    void OnMessengerChangeWeapon();

    void DestroyPlayer() override;
    void CreateFirstViewCamera(Engine::GameObject& parent) override;
    void CreateAniController() override;
    void CreateFireEffectController() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    /// The fire effects again, and the held model's awakened look and rising-star effect.
    void ApplyWeaponEffect(const WeaponModelLook& look);
    void UpdateKeys();
    /// The view the movement controller shows: First while zoomed, else the chosen one.
    Common::PersonViewMode ControllerView() const;
    bool IsMainRole(std::int64_t roleId) const;
    Engine::Task<> CreateTerrianBlockSync(std::shared_ptr<TerrainBlockInfo> info);
    /// Shows the model for this sub-block: the old one released, a new one requested.
    void RequestBlockModel(const Common::BlockBase& block);
    std::int32_t Attr(Common::PlayerAttribute key) const;
    void AddDropHistory(std::int32_t damage);
    /// The name of a monster that still exists.
    std::optional<std::string> FindMonsterName(std::int64_t guid) const;
    /// The death window, with the history when there is one.
    void OpenDeathWindow();

    Engine::Ref<PlayerSelectorController> m_SelectorCtrl;
    Engine::Ref<PlayerFireController> m_FireCtrl;
    Engine::Ref<TelescopicViewCtrl> m_TelescopicViewCtrl;
    Engine::Ref<NFCController> m_NFCCtrl;
    Engine::Vec3 m_BornPos{0, 0, 0};
    float m_nEatTimeCountDown = 0;  // seconds
    bool m_isAttachCamera = false;
    Common::PersonViewMode m_ViewMode = Common::PersonViewMode::None;
    bool m_IsEatingFood = false;
    /// The view to return to after a meal; None when none is remembered.
    Common::PersonViewMode m_CacheViewModeEat = Common::PersonViewMode::None;
    int m_nTelescopicViewTimes = 0;
    Engine::Ref<PlayerSelectorRange> m_SelectorRange;
    std::optional<std::vector<PlayerDeathHistory>> m_listHistory;
    std::vector<Common::BlockBase*> m_UsingBlocks;  // rows of the block table
    int m_UsingIndex = 0;
    Engine::Ref<Terrain::TerrainBlock> m_UsingBlock;
    std::vector<std::shared_ptr<TerrainBlockInfo>> m_listUseBlockCreating;
    bool m_bListening = false;
};

/// Log codes of the main player.
inline constexpr std::int32_t kCodeBuffInfoMissing = 3027401;
inline constexpr std::int32_t kCodeFirstCameraMain = 3027402;
inline constexpr std::int32_t kCodeFirstCameraView = 3027403;
inline constexpr std::int32_t kCodeViewWithoutController = 3027404;

}  // namespace Korvane::Qev::Logic::Player
