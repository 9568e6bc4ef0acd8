// Turns the fire and reload buttons into actions with the held item: drawing it, attacking along a timeline of
// shot triggers, charging bows and wands, reloading in one piece or phase by phase, filling a kettle, placing
// blocks at a ledge and eating food. It keeps the hand's status, writes every change of it to the movement
// controller together with the length the hand clip must last, and raises each weapon shot as fight data on the
// event bus. A component of the main player's object; the main player steps it once a frame after its movement,
// animation and selection, and tells it when the held item or the view may have changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "player/fire/weapon_operate_mode.h"

namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}
namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}
namespace Korvane::Qev::Network::Item {
class ItemMsgInfo;
}

namespace Korvane::Qev::Logic::Player {

class MainPlayer;
class PlayerSelectorController;
class PlayerSelectorRange;
class FirstPersonController;
class PersonOperateCtrl;
class PlayerItem;
class PlayerAttr;
class PlayerBuff;

/// A lamp reload: the rounds missing and the first ammunition stack found in the bags.
struct LampReloadParam {
    std::int32_t m_nMissing = 0;
    Network::Item::ItemMsgInfo* m_AmmoStack = nullptr;  // a stack of the bag model
};
/// A kettle reload: where the water block lies.
struct KettleReloadParam {
    std::uint16_t m_nChunkId = 0;
    std::uint16_t m_nBlockIndex = 0;
};
/// None (a kettle without water), a weapon's missing round count, a lamp's or a kettle's parameter.
using ReloadParam = std::variant<std::monostate, std::int32_t, LampReloadParam, KettleReloadParam>;

/// One reload under way: the stack, the time left of each phase and the rounds still to load.
struct ReloadItemInfo {
    Network::Item::ItemMsgInfo* m_RoloadWeapenInfo = nullptr;  // the held stack, kept by the item model
    float m_nReloadLockTimeDown = 0;                           // seconds, one-piece reload left
    float m_nReloadLockStartTime = 0;                          // seconds, start phase left
    float m_nReloadLockMiddleTime = 0;                         // seconds, current middle phase left
    float m_nReloadLockStopTime = 0;                           // seconds, end phase left
    std::int32_t m_nReloadLockMiddleCnt = 0;                   // middle phases still to play
    ReloadParam m_ReloadPrama;
};

class PlayerFireController : public Engine::Component {
public:
    /// Attack interval until a weapon is taken, seconds.
    static constexpr float kDefaultFireTime = 0.3f;
    static constexpr float kPercent = 100;
    /// The kettle looks for water this many blocks below and behind the player's cell, and one ahead.
    static constexpr int kWaterSearchBack = 2;
    static constexpr int kWaterSearchAhead = 1;

    static void DescribeFields(Engine::FieldList<PlayerFireController>& f);

    // Set by the main player's creation.
    void SetRoleItem(std::shared_ptr<PlayerItem> item) { m_PlayerItem = std::move(item); }
    void SetRoleAttr(std::shared_ptr<PlayerAttr> attr) { m_PlayerAttr = std::move(attr); }
    void SetRoleBuff(std::shared_ptr<PlayerBuff> buff) { m_PlayerBuff = std::move(buff); }
    void SetIsLampOn(bool on) { m_IsLampOn = on; }
    /// Also hands the range to the selector.
    void SetRoleSelectRange(Engine::Ref<PlayerSelectorRange> range);
    void SetMainPlayer(Engine::Ref<MainPlayer> player) { m_MainPlayer = player; }
    void SetOperateCtrl(std::shared_ptr<PersonOperateCtrl> ctrl) { m_OperateCtrl = std::move(ctrl); }

    /// Takes the held item: its timings, the selector's item kind and shot count, then draws it.
    void ChangeWeapon();
    /// Timings of the held item's equipment row, scaled by the buff speed.
    void ChangeWeaponOperationTime();
    void OnUpdate();
    /// Forgets the held item, so that the next ChangeWeapon applies fully.
    void ReleaseData();
    /// The aim button changed.
    void CheckRightTargetMode(bool isRightTarget);

    // Read by the movement controller, the HUD and tests.
    Common::PlayerOperateStatus CurOperateStatus() const { return m_curOperateStatus; }
    Common::WeaponOperateMode CurWeaponOperateMode() const { return m_WeaponOperateMode; }
    std::int64_t ItemGUID() const { return m_nItemGUID; }
    const Data::Equipment::EquipmentInfo* CurEquipmentInfo() const { return m_curEquipmentInfo; }
    const Data::Item::ItemInfo* CurUsingItem() const { return m_curUsingItem; }
    bool IsWeapon() const { return m_isWeapon; }
    bool IsAttacking() const { return m_isAttacking; }
    bool IsFireLocked() const { return m_isFireLockOperate; }
    bool IsTakeOutLocked() const { return m_isTakeOutLockOperate; }
    bool IsReloadLocked() const { return m_isReloadLockOperate; }
    bool IsReadyLocked() const { return m_isReadyLockOperate; }
    bool HasPendingCharge() const { return m_hasFire; }
    float ReadyTimeLeft() const { return m_nReadyLockTimeDown; }
    float OneFireTime() const { return m_OneFireTime; }
    float ReadyTimeLen() const { return m_nReadyTimeLen; }
    float TakeOutTimeLen() const { return m_nTakeOutTimeLen; }
    float LockTargetLength() const { return m_nLockTargetLength; }
    std::uint8_t TelescopicViewTimes() const { return m_nTelescopicViewTimes; }
    const std::vector<float>& ShootTriggers() const { return m_listShootTrigger; }
    const std::optional<ReloadItemInfo>& CurReloadItem() const { return m_CurReloadItem; }

    /// The first water cell around a position, searched as the kettle does; zero for none.
    static Engine::Vec3 GetWaterBlockPos(const Engine::Vec3& playerPosition);
    /// The ledge cell in front of the player for a forward direction and the probed position.
    static Engine::Vec3 EdagePutPosition(const Engine::Vec3& forwardDir, const Engine::Vec3& forwardPos);

protected:
    void Awake() override;
    void Start() override;

private:
    struct Buttons {
        bool m_bFire = false;
        bool m_bReload = false;
        bool m_bAim = false;
    };

    // Steps of a frame.
    void UpdateInput(const Buttons& buttons);
    void UpdateFireLock(float deltaTime);
    void UpdateAttackTimeline(float deltaTime);
    void UpdateStatus(float deltaTime);

    void SetOperateStatus(Common::PlayerOperateStatus status);
    void SetHandClipLength(float length);
    void EquipmentTakeOut();
    bool CheckReload(bool isRDown, bool isAuto);
    void StartReload(Network::Item::ItemMsgInfo& stack, std::int32_t missing, ReloadParam param);
    void FinishReload();
    void EquipmentReload();
    void SendEquipmentReloadMsg(Network::Item::ItemMsgInfo* stack);
    std::optional<KettleReloadParam> ReloadKettle() const;
    void EquipmentReady();
    void EquipmentFire();
    void FireAtSelection();
    void StartAttackTimeline();
    void PlayAttackShow();
    void MathNextAttackTime();
    void MathNextAttackAniTime();
    void SendWeaponFireMsg(std::uint8_t nReadyPct);
    void SendUseFoodMsg(const Network::Item::ItemMsgInfo& stack);
    void OnEdageLeftAttackClick();
    void LockAttackTime(bool isLock);
    void SetTelescopicViewTimes(std::int32_t times);
    void StopReadySlider();
    void ClearAttack();
    /// Stops whatever the previous item was doing: its attack, its charge and its reload.
    void CancelOperations();

    Network::Item::ItemMsgInfo* HeldStack() const;
    /// The cross-hair; its absence is logged.
    PlayerSelectorRange* RangeOrLog() const;
    Buttons ReadButtons() const;
    bool IsMainPlayerDead() const;

    Engine::Ref<MainPlayer> m_MainPlayer;
    float m_OneFireTime = kDefaultFireTime;  // seconds, like every time below
    float m_nReloadTimeLen = 0;
    float m_nReloadStartTime = 0;
    float m_nReloadMiddleTime = 0;
    float m_nReloadStopTime = 0;
    float m_nReadyTimeLen = 0;
    float m_nTakeOutTimeLen = 0;
    std::vector<float> m_listShootTrigger;
    float m_nLockTargetLength = 0;
    std::uint8_t m_nTelescopicViewTimes = 0;
    Engine::Ref<PlayerSelectorController> m_Selector;
    Engine::Ref<FirstPersonController> m_PersonController;
    std::shared_ptr<PlayerItem> m_PlayerItem;
    std::shared_ptr<PlayerAttr> m_PlayerAttr;
    std::shared_ptr<PlayerBuff> m_PlayerBuff;
    Engine::Ref<PlayerSelectorRange> m_SelectRange;
    std::shared_ptr<PersonOperateCtrl> m_OperateCtrl;
    bool m_isLeftClick = false;
    bool m_isFireLockOperate = false;
    float m_nLeftLockTimeDown = 0;
    bool m_hasFire = false;
    bool m_isTakeOutLockOperate = false;
    float m_nTakeOutLockTimeDown = 0;
    bool m_isReloadLockOperate = false;
    bool m_isReadyLockOperate = false;
    float m_nReadyLockTimeDown = 0;
    Common::PlayerOperateStatus m_curOperateStatus = Common::PlayerOperateStatus::Idle;
    std::int64_t m_nItemGUID = 0;
    const Data::Equipment::EquipmentInfo* m_curEquipmentInfo = nullptr;  // rows live as long as the tables
    const Data::Item::ItemInfo* m_curUsingItem = nullptr;
    Common::WeaponOperateMode m_WeaponOperateMode = Common::WeaponOperateMode::Other;
    bool m_isAttacking = false;
    float m_nAttackTime = 0;
    std::int32_t m_nAttackCount = 0;
    std::int32_t m_nAttackAniCount = 0;
    bool m_hasNextAttack = false;
    float m_nNextAttackTime = 0;
    bool m_hasNextAttackAni = false;
    float m_nNextAttackAniTime = 0;
    float m_nAttackAniDelayTime = 0;
    bool m_IsLampOn = false;
    bool m_isWeapon = false;
    bool m_cacheIsTelescopicViewMode = false;
    std::optional<ReloadItemInfo> m_CurReloadItem;
};

/// Log codes of the fire controller.
inline constexpr std::int32_t kCodeFireWithoutEquipment = 1028101;
inline constexpr std::int32_t kCodeKettleChunkMissing = 3028102;
inline constexpr std::int32_t kCodeFireWithoutTriggers = 304172036;
inline constexpr std::int32_t kCodeNextAttackWithoutTriggers = 304172037;
inline constexpr std::int32_t kCodeNextShowWithoutTriggers = 304172038;

}  // namespace Korvane::Qev::Logic::Player
