/*
 * Turns the fire, reload and aim buttons into timed phases of the held item: take out, charge,
 * attack, reload. ChangeWeapon loads the item's timings and starts the take-out. From then on
 * OnUpdate reads the buttons, counts down the fire lock, advances the shot timeline and last steps
 * the status machine. The lock flags keep the phases apart, and m_curOperateStatus picks which
 * countdown UpdateStatus runs. Shots leave as events carrying fight data, while a finished weapon
 * reload fills the held stack directly.
 */
#include "player/fire/player_fire_controller.h"

#include <array>
#include <string>

#include "combat/battle/fight_data.h"
#include "core/common/game_value.h"
#include "core/common/narrowing.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "net/game_msg_type.h"
#include "net/messages/item_messages.h"
#include "net/network_mgr.h"
#include "player/anim/player_ani_controller.h"
#include "player/attr/player_attr.h"
#include "player/buff/player_buff.h"
#include "player/control/first_person_controller.h"
#include "player/control/person_operate_ctrl.h"
#include "player/entity/main_player.h"
#include "player/input/pvl_joystick.h"
#include "player/item/player_item.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "windows/hud/ui_world_shortcut_wnd.h"
#include "world/common/block_info.h"
#include "world/edit/block_logic.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_logic.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::ItemType;
using Common::MessengerEventDef;
using Common::PlayerOperateStatus;
using Common::WeaponOperateMode;
using Network::Item::ItemMsgInfo;

namespace {

// Sub types with a meaning of their own.
constexpr std::uint16_t kToolSubKettle = 6;
constexpr std::uint16_t kToolSubLight = 7;
constexpr std::uint16_t kExpendSubFood = 0;
constexpr std::uint16_t kExpendSubSelectable = 2;

constexpr const char* kRangeMissing = "PlayerFirController PlayerSelectorRange is null";

void ShowTip(std::string_view key) { UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent(key)); }

// The messenger is chosen by the argument types as deduced here, so a caller must pass exactly the
// type its listeners use. An event nobody listens to is not an error.
template <class... A>
void Raise(std::string_view event, A... args) {
    Common::Messenger<A...>::Broadcast(event, args..., Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

const Data::Item::ItemInfo* ItemRow(std::int32_t itemId) { return Data::StaticData::ItemMgr().GetItemById(itemId); }

// Looks the row up by item id, the same id ItemRow takes. Callers check for null, since an item
// need not have an equipment row.
const Data::Equipment::EquipmentInfo* EquipmentRow(std::int32_t itemId) {
    return Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId);
}

}  // namespace

void PlayerFireController::DescribeFields(Engine::FieldList<PlayerFireController>& f) {
    f.Add("m_MainPlayer", &PlayerFireController::m_MainPlayer);
}

// Life cycle.

void PlayerFireController::Awake() {
    // A player already set through the described field is kept; the component lookup only fills an
    // empty one.
    if (!m_MainPlayer) {
        if (auto* player = GetComponent<MainPlayer>()) m_MainPlayer = player;
    }
    m_Selector = GetComponent<PlayerSelectorController>();
    m_PersonController = GetComponent<FirstPersonController>();
}

void PlayerFireController::Start() {
    // Controllers added to the object after this one woke.
    if (!m_Selector) m_Selector = GetComponent<PlayerSelectorController>();
    if (!m_PersonController) m_PersonController = GetComponent<FirstPersonController>();
    // The movement controller makes its button state when it is set up, which is after this component woke.
    if (const FirstPersonController* pc = m_PersonController.Get()) m_OperateCtrl = pc->OperateCtrl();
}

// The range is stored here and handed to the selector, so that the effects played from this
// controller and the selection work on the same object.
void PlayerFireController::SetRoleSelectRange(Engine::Ref<PlayerSelectorRange> range) {
    m_SelectRange = range;
    if (PlayerSelectorController* selector = m_Selector.Get()) selector->SetSelectRange(range);
}

// Reads of the other controllers.

PlayerSelectorRange* PlayerFireController::RangeOrLog() const {
    // Logs when the range is missing. CancelOperations and CheckRightTargetMode read m_SelectRange
    // directly instead, so for them a missing range passes silently.
    PlayerSelectorRange* range = m_SelectRange.Get();
    if (!range) DebugEx::LogError(kRangeMissing);
    return range;
}

// Null means bare hands, or no item controller yet. The pointer is borrowed and is looked up again
// on each call, so it follows a change of the held item.
ItemMsgInfo* PlayerFireController::HeldStack() const { return m_PlayerItem ? m_PlayerItem->UsingItem() : nullptr; }

// Takes the three buttons in one go, so that UpdateInput decides a whole frame on one state.
// FinishReload reads them anew because it needs the aim button as it is at that moment.
PlayerFireController::Buttons PlayerFireController::ReadButtons() const {
    Buttons buttons;
    if (!m_OperateCtrl) return buttons;
    buttons.m_bFire = m_OperateCtrl->FireButton();
    buttons.m_bReload = m_OperateCtrl->ReloadButton();
    buttons.m_bAim = m_OperateCtrl->IsRightTargetMode();
    return buttons;
}

// A missing player counts as alive, so this check alone does not stop the frame.
bool PlayerFireController::IsMainPlayerDead() const {
    const MainPlayer* player = m_MainPlayer.Get();
    return player && player->IsDeath();
}

// Taking an item.

void PlayerFireController::ChangeWeapon() {
    // The item row and the weapon flag are refreshed before the key is compared, so they follow
    // the held item even when the rest of the change is skipped.
    ItemMsgInfo* stack = HeldStack();
    m_curUsingItem = stack ? ItemRow(stack->m_ItemId) : nullptr;
    m_isWeapon = false;
    // These defaults stand for bare hands. They remain when nothing is held, and also when the
    // held stack has no item row.
    std::int32_t equipId = Common::GameValue::HAND_ITEMINFO_ITEMID;
    std::int64_t key = Common::GameValue::HAND_ITEMINFO_ITEMID;
    if (stack && m_curUsingItem) {
        key = stack->m_ItemUId;
        switch (m_curUsingItem->TypeId) {
            case ItemType::Tool:
                equipId = m_curUsingItem->ItemId;
                break;
            case ItemType::Weapon:
                equipId = m_curUsingItem->ItemId;
                m_isWeapon = true;
                break;
            // Whatever is neither tool nor weapon shares one equipment row and one key. Going from
            // one block stack to another therefore gives the same key, and the hand does not play
            // its take-out again.
            default:
                equipId = Common::GameValue::CARD_ITEMINFO_ITEMID;
                key = Common::GameValue::CARD_ITEMINFO_ITEMID;
                break;
        }
    }
    // For tools and weapons the key is the stack's own id, so two stacks of the same weapon still
    // count as a change.
    if (key == m_nItemGUID) return;

    // Whatever the old item had begun is stopped before the new key, row and timings replace the
    // ones it ran on.
    StopReadySlider();
    CancelOperations();
    m_nItemGUID = key;
    const auto* equipItem = ItemRow(equipId);
    const ItemType selectorType = equipItem ? equipItem->TypeId : ItemType::Tool;
    if (PlayerSelectorController* selector = m_Selector.Get()) selector->SetItemType(selectorType);

    // Without a row there are no timings to work with, so the change ends below. EquipmentFire
    // checks the same pointer and refuses to fire while it is null.
    m_curEquipmentInfo = EquipmentRow(equipId);
    if (!m_curEquipmentInfo) {
        DebugEx::LogError("PlayerFireController ChangeWeapon, EquipmentInfo can not be null. ID: " +
                          std::to_string(equipId));
        return;
    }
    // The selector counts a shot number of 0 as 1.
    if (PlayerSelectorController* selector = m_Selector.Get())
        selector->SetSelectBattleCount(m_curEquipmentInfo->ShotNum);
    // The mode comes from the item in hand, not from the shared equipment row, and bare hands get
    // Other.
    m_WeaponOperateMode =
        m_curUsingItem ? Common::SwitchWeaponOperateMode(m_curUsingItem->SubTypeID) : WeaponOperateMode::Other;
    // Has to run before EquipmentTakeOut, which uses the take-out length set here.
    ChangeWeaponOperationTime();
    EquipmentTakeOut();
    if (m_OperateCtrl) m_OperateCtrl->SetIsRightTargetMode(false);
    // A scope remembered from the old weapon must not be reopened by UpdateFireLock on the new
    // one.
    m_cacheIsTelescopicViewMode = false;
    if (PlayerSelectorRange* range = RangeOrLog()) range->PlayRightTargetSelectChange(false);
}

// Ends a charge and a running shot timeline. The reload lock is left to EquipmentTakeOut.
void PlayerFireController::CancelOperations() {
    // The new item must not fire, nor be used, on what was begun with the old one.
    ClearAttack();
    m_hasFire = false;
    m_isReadyLockOperate = false;
    m_nReadyLockTimeDown = 0;
    if (PlayerSelectorRange* range = m_SelectRange.Get()) range->PlayReadySelectChange(false);
}

// Copies the row's timings, shortened or lengthened by the player's speed. With a speed scale of 2
// the factor is 0.5, so an attack interval of 0.6 becomes 0.3; with a scale of 0.5 it becomes 1.2.
// Without a buff the row's values are used as they are.
void PlayerFireController::ChangeWeaponOperationTime() {
    if (!m_curEquipmentInfo) return;
    const Data::Equipment::EquipmentInfo& row = *m_curEquipmentInfo;
    // A buff that stops the player altogether must not make the timings endless.
    const float speed = m_PlayerBuff && m_PlayerBuff->SpeedScale() > 0 ? m_PlayerBuff->SpeedScale() : 1.0f;
    const float scale = 1.0f / speed;
    m_OneFireTime = row.AttackInterval * scale;
    m_nReloadTimeLen = row.ReloadTime * scale;
    m_nReloadStartTime = row.ReloadStart * scale;
    m_nReloadMiddleTime = row.ReloadMiddle * scale;
    m_nReloadStopTime = row.ReloadStop * scale;
    m_nReadyTimeLen = row.PrepareTime * scale;
    m_nTakeOutTimeLen = row.TakeOutTime * scale;
    m_listShootTrigger = row.ListShootTrigger;
    m_nLockTargetLength = row.LockTargetLength;
    if (PlayerSelectorController* selector = m_Selector.Get()) selector->SetLockLen(m_nLockTargetLength);
    m_nTelescopicViewTimes = row.TelescopicViewTimes;
    // The recoil settings belong to the same row, so they are replaced together with the timings.
    if (FirstPersonController* pc = m_PersonController.Get()) pc->ResetRecoilForceInfos(&row);
    // Zero reads as fully charged in UpdateAttackTimeline, so a weapon that never goes through a
    // charge shoots with a ready fraction of 1.
    m_nReadyLockTimeDown = 0;
}

// Starts the take-out phase. While its lock is set OnUpdate skips input, fire lock and shot
// timeline, and only UpdateStatus can lift it again.
void PlayerFireController::EquipmentTakeOut() {
    SetOperateStatus(PlayerOperateStatus::Idle);
    SetOperateStatus(PlayerOperateStatus::TakeOut);
    SetHandClipLength(m_nTakeOutTimeLen);
    m_isTakeOutLockOperate = true;
    m_nTakeOutLockTimeDown = m_nTakeOutTimeLen;
    // A reload of the previous item ends here without filling anything: the status has left the
    // reload phases, so UpdateStatus no longer advances m_CurReloadItem, and the next StartReload
    // replaces it.
    m_isReloadLockOperate = false;
}

// Drops the borrowed data rows and the key. With the key at 0, ChangeWeapon treats a stack with a
// nonzero id as new and takes it out again, even if it is the one held before.
void PlayerFireController::ReleaseData() {
    m_curEquipmentInfo = nullptr;
    m_curUsingItem = nullptr;
    m_nItemGUID = 0;
}

// Keeps the local status and the person controller's in step. Setting m_curOperateStatus directly
// would leave the hands showing a different phase from the one being counted down.
void PlayerFireController::SetOperateStatus(PlayerOperateStatus status) {
    m_curOperateStatus = status;
    if (FirstPersonController* pc = m_PersonController.Get()) pc->SetOperateStatus(status);
}

// Timed phases pass the length of their own lock, so that clip and lock run for the same time.
// Zero is passed when the hands go back to Idle or StandBy.
void PlayerFireController::SetHandClipLength(float length) {
    if (FirstPersonController* pc = m_PersonController.Get()) pc->SetAniLength(Ani::AniBodyPart::Addtive, length);
}

// The frame.

void PlayerFireController::OnUpdate() {
    // The calls below rely on this check: SendWeaponFireMsg uses m_PlayerAttr without testing it
    // again.
    if (!Exists(m_Selector) || !m_PlayerAttr || !m_OperateCtrl) return;
    if (IsMainPlayerDead() || UIStructure::SwitchingMgr::IsShowing()) return;
    if (m_PlayerAttr->CurRoleGameStatus() == Common::RoleGameStatus::MiniGame) return;
    const float deltaTime = Engine::Time::DeltaTime();
    // Input comes first, so a shot begun in this frame is already seen by the lock and the
    // timeline. UpdateStatus stays outside the condition because it is what counts the take-out
    // down.
    if (!m_isTakeOutLockOperate) {
        UpdateInput(ReadButtons());
        UpdateFireLock(deltaTime);
        UpdateAttackTimeline(deltaTime);
    }
    UpdateStatus(deltaTime);
}

// Handles the press, the hold and the release of the fire button. Reload is looked at first, since
// a reload begun here sets the lock that stops the fire branch in the same frame.
void PlayerFireController::UpdateInput(const Buttons& buttons) {
    if (buttons.m_bReload && !m_isFireLockOperate && !m_isReadyLockOperate && !m_isReloadLockOperate)
        CheckReload(true, false);
    if (buttons.m_bFire) {
        // Remembered until the button is up, so that the release branch below runs once per press
        // and not on each idle frame.
        m_isLeftClick = true;
        if (m_isFireLockOperate || m_isReadyLockOperate || m_isReloadLockOperate) return;
        // An empty weapon spends the press on a reload. The reload lock then stops the branch
        // above this on the following frames.
        if (CheckReload(false, false)) return;
        if (HeldStack() && m_isWeapon && Common::IsChargedMode(m_WeaponOperateMode)) {
            Raise(MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDON);
            // A charged weapon only notes the shot here; it is fired on release. The ready lock
            // set by EquipmentReady keeps a held button from starting the charge over.
            m_hasFire = true;
            EquipmentReady();
        } else {
            // Other items fire at once, and again whenever the fire lock opens while the button is
            // still held.
            EquipmentFire();
        }
        return;
    }
    if (m_isLeftClick && !m_isReloadLockOperate && !m_isFireLockOperate) {
        // Only a charge leaves a shot pending, so releasing the button of an uncharged weapon
        // fires nothing more. The shot must come before the flags are cleared, and
        // m_nReadyLockTimeDown is left alone because the timeline still needs it for the ready
        // fraction.
        if (m_hasFire) EquipmentFire();
        StopReadySlider();
        Raise(MessengerEventDef::PLAYER_BUTTON_LEFT_HOLDOFF);
        m_isReadyLockOperate = false;
        m_hasFire = false;
        if (PlayerSelectorRange* range = RangeOrLog()) range->PlayReadySelectChange(false);
    }
    m_isLeftClick = false;
}

// Counts down the interval after an attack. With a fire time of 0.3 and frames of 0.1 it opens on
// about the third frame, counting the one in which the shot began.
void PlayerFireController::UpdateFireLock(float deltaTime) {
    if (!m_isFireLockOperate) return;
    m_nLeftLockTimeDown -= deltaTime;
    if (m_nLeftLockTimeDown > 0) return;
    // The hands go back to Idle and the lock opens before CheckReload runs. In the other order
    // Idle would overwrite the reload status that StartReload has just set.
    LockAttackTime(false);
    SetOperateStatus(PlayerOperateStatus::Idle);
    SetHandClipLength(0);
    m_isFireLockOperate = false;
    // Reopens the scope that the shot had closed. If a reload starts below, StartReload closes it
    // again.
    if (m_cacheIsTelescopicViewMode) SetTelescopicViewTimes(m_nTelescopicViewTimes);
    // An emptied weapon reloads by itself.
    CheckReload(false, false);
}

void PlayerFireController::UpdateAttackTimeline(float deltaTime) {
    if (!m_isAttacking || m_listShootTrigger.empty()) return;
    // Reached on the frame after the last shot, when the count equals the number of triggers.
    if (m_nAttackCount >= static_cast<std::int32_t>(m_listShootTrigger.size())) {
        ClearAttack();
        return;
    }
    if (m_hasNextAttackAni && m_nAttackTime >= m_nNextAttackAniTime) {
        PlayAttackShow();
        ++m_nAttackAniCount;
        MathNextAttackAniTime();
    }
    if (m_hasNextAttack && m_nAttackTime >= m_nNextAttackTime) {
        ++m_nAttackCount;
        MathNextAttackTime();
        if (m_isWeapon) {
            // Share of the charge completed on release: with a ready time of 2 and 0.5 left it is
            // (2 - 0.5) / 2 = 0.75. The time left no longer falls once PlayAttackShow has moved
            // the status off Ready, so a shot that leaves later still uses the value from the
            // release. A finished charge, or none, gives 1, and the second test avoids dividing by
            // a zero length.
            const float fraction = m_nReadyLockTimeDown <= 0 || m_nReadyTimeLen <= 0
                                       ? 1.0f
                                       : (m_nReadyTimeLen - m_nReadyLockTimeDown) / m_nReadyTimeLen;
            SendWeaponFireMsg(Common::TruncateWrap<std::uint8_t>(fraction * kPercent));
            const MainPlayer* player = m_MainPlayer.Get();
            // Must be read before the next line closes the scope. UpdateFireLock uses it to decide
            // whether to open the scope again. A sniper rifle keeps its scope open through the
            // shot.
            m_cacheIsTelescopicViewMode = player && player->IsTelescopicViewMode();
            if (m_curEquipmentInfo && !m_curEquipmentInfo->IsSniperRifle) SetTelescopicViewTimes(0);
        }
    }
    // Time is added after the checks, so the first pass runs at 0 and a trigger of 0 shoots in the
    // frame of the press.
    m_nAttackTime += deltaTime;
}

// Advances the countdown of the current phase only. Changing the status therefore stops the
// previous phase where it stood.
void PlayerFireController::UpdateStatus(float deltaTime) {
    switch (m_curOperateStatus) {
        case PlayerOperateStatus::TakeOut: {
            if (!m_isTakeOutLockOperate) break;
            m_nTakeOutLockTimeDown -= deltaTime;
            if (m_nTakeOutLockTimeDown > 0) break;
            m_nTakeOutLockTimeDown = 0;
            SetOperateStatus(PlayerOperateStatus::Idle);
            SetHandClipLength(0);
            m_isTakeOutLockOperate = false;
            // An item taken out empty goes straight into its reload. The auto flag keeps a kettle
            // out of this, and when a reload starts the ammo below is not shown.
            if (CheckReload(false, true)) break;
            ItemMsgInfo* stack = HeldStack();
            if (stack && stack->ArmsItemId() != 0 && stack->m_ArmsNum > 0 &&
                Common::IsAmmoOnWeaponMode(m_WeaponOperateMode)) {
                if (m_PlayerItem) {
                    m_PlayerItem->ShowAmmo();
                    m_PlayerItem->ChangeAmmoAttach();
                }
            }
            break;
        }
        case PlayerOperateStatus::ReLoad:
            if (!m_isReloadLockOperate || !m_CurReloadItem) break;
            // The reload with a single clip: one countdown, then the end. Aiming is dropped for as
            // long as it lasts, also when it is switched on halfway.
            m_CurReloadItem->m_nReloadLockTimeDown -= deltaTime;
            if (const MainPlayer* player = m_MainPlayer.Get(); player && player->IsRightTargetMode())
                CheckRightTargetMode(false);
            if (m_CurReloadItem->m_nReloadLockTimeDown <= 0) FinishReload();
            break;
        case PlayerOperateStatus::ReLoad_Start:
            if (!m_CurReloadItem) break;
            m_CurReloadItem->m_nReloadLockStartTime -= deltaTime;
            // The opening clip is over, so the loop of middle clips begins with a full middle
            // time.
            if (m_CurReloadItem->m_nReloadLockStartTime < 0) {
                m_CurReloadItem->m_nReloadLockMiddleTime = m_nReloadMiddleTime;
                SetOperateStatus(PlayerOperateStatus::ReLoad_Middle);
                SetHandClipLength(m_nReloadMiddleTime);
            }
            if (const MainPlayer* player = m_MainPlayer.Get(); player && player->IsRightTargetMode())
                CheckRightTargetMode(false);
            break;
        case PlayerOperateStatus::ReLoad_Middle:
            if (!m_CurReloadItem) break;
            // One middle clip is played per missing round. A magazine of 8 with 5 loaded gives a
            // count of 3, so the whole reload lasts the start time, three middle times and the
            // stop time. Once the count is 0, the next frame moves on to the closing clip.
            if (m_CurReloadItem->m_nReloadLockMiddleCnt > 0) {
                m_CurReloadItem->m_nReloadLockMiddleTime -= deltaTime;
                if (m_CurReloadItem->m_nReloadLockMiddleTime < 0) {
                    --m_CurReloadItem->m_nReloadLockMiddleCnt;
                    m_CurReloadItem->m_nReloadLockMiddleTime = m_nReloadMiddleTime;
                    // The same status again: the middle clip loops on.
                    SetOperateStatus(PlayerOperateStatus::ReLoad_Middle);
                    SetHandClipLength(m_nReloadMiddleTime);
                }
            } else {
                SetOperateStatus(PlayerOperateStatus::Reload_End);
                SetHandClipLength(m_nReloadStopTime);
            }
            break;
        case PlayerOperateStatus::Reload_End:
            if (!m_CurReloadItem) break;
            m_CurReloadItem->m_nReloadLockStopTime -= deltaTime;
            // FinishReload clears m_CurReloadItem, so nothing may read it after this call.
            if (m_CurReloadItem->m_nReloadLockStopTime < 0) FinishReload();
            break;
        case PlayerOperateStatus::Ready:
            if (!m_isReadyLockOperate) break;
            m_nReadyLockTimeDown -= deltaTime;
            if (m_nReadyLockTimeDown > 0) break;
            // The charge is full. m_isReadyLockOperate stays set until the button is released, so
            // that holding on does not begin a second charge.
            m_nReadyLockTimeDown = 0;
            SetOperateStatus(PlayerOperateStatus::StandBy);
            SetHandClipLength(0);
            break;
        default:
            break;
    }
}

// Reloading.

bool PlayerFireController::CheckReload(bool isRDown, bool isAuto) {
    // Starts a reload if the held item needs one or the player asked for one, and returns true
    // only when it has started. isRDown is a press of the reload button, which also reloads a
    // magazine that is only partly used; isAuto marks the check made after the take-out.
    ItemMsgInfo* stack = HeldStack();
    if (!stack) return false;
    const auto* item = ItemRow(stack->m_ItemId);
    if (!item) return false;
    const auto* equipment = EquipmentRow(stack->m_ItemId);
    if (!equipment) return false;

    bool started = false;
    // An item without an ammo type is never empty, whatever its count says.
    const bool empty = equipment->AmmoType != Common::AmorType::None && stack->m_ArmsNum == 0;
    // Computed as a signed number, so a stack holding more than its magazine gives a negative
    // value and is treated as full instead of wrapping round.
    const std::int32_t missing = static_cast<std::int32_t>(equipment->Magazine) - stack->m_ArmsNum;
    if (isRDown || empty) {
        if (item->TypeId == ItemType::Weapon) {
            if (missing <= 0) {
                ShowTip("Item_Equipment_Reload");
            } else {
                StartReload(*stack, missing, missing);
                started = true;
            }
        } else if (item->TypeId == ItemType::Tool && item->SubTypeID == kToolSubLight) {
            // A lamp starts only on the reload button, while it is off, and with a matching item
            // in the bag. Without one the player gets a tip.
            if (isRDown && !m_IsLampOn) {
                ItemMsgInfo* ammo = ItemBag::ItemBagLogic::GetBagFirstItem(equipment->AmmoType).get();
                if (ammo) {
                    StartReload(*stack, missing, LampReloadParam{missing, ammo});
                    started = true;
                } else {
                    ShowTip("Error_Code_1224");
                    if (m_PlayerItem) m_PlayerItem->HideAmmo();
                }
            }
        } else if (item->TypeId == ItemType::Tool && item->SubTypeID == kToolSubKettle) {
            // A kettle starts only from the check without either flag, which is the one made on a
            // fire press or after the fire lock. If no water is near, the parameter keeps its
            // default value.
            if (!isRDown && !isAuto) {
                ReloadParam water;
                if (const auto found = ReloadKettle()) water = *found;
                StartReload(*stack, 0, water);
                started = true;
            }
        }
    }
    // Runs whether or not a reload has started. EquipmentFire hides the round of a launcher as it
    // shoots, and the check at the end of the fire lock brings it back this way.
    if (item->TypeId == ItemType::Weapon && Common::IsLauncherMode(m_WeaponOperateMode)) {
        if (m_PlayerItem) {
            m_PlayerItem->RevertAmmoAttach();
            m_PlayerItem->ShowAmmo();
        }
    }
    return started;
}

// Sets the reload lock and picks the kind of reload: a start time above 0 gives the start, middle
// and end clips, otherwise one clip covers the whole time. The missing count is used only by the
// first kind.
void PlayerFireController::StartReload(ItemMsgInfo& stack, std::int32_t missing, ReloadParam param) {
    m_isReloadLockOperate = true;
    if (m_nReloadStartTime > 0) {
        SetOperateStatus(PlayerOperateStatus::ReLoad_Start);
        SetHandClipLength(m_nReloadStartTime);
    } else {
        SetOperateStatus(PlayerOperateStatus::ReLoad);
        SetHandClipLength(m_nReloadTimeLen);
    }
    if (FirstPersonController* pc = m_PersonController.Get()) pc->ApplyAnimation();
    SetTelescopicViewTimes(0);
    ReloadItemInfo reload;
    // The stack is borrowed, not copied, since the finished reload has to write its count into it.
    reload.m_RoloadWeapenInfo = &stack;
    reload.m_nReloadLockTimeDown = m_nReloadTimeLen;
    reload.m_nReloadLockStartTime = m_nReloadStartTime;
    reload.m_nReloadLockMiddleTime = m_nReloadMiddleTime;
    reload.m_nReloadLockStopTime = m_nReloadStopTime;
    reload.m_nReloadLockMiddleCnt = missing;
    reload.m_ReloadPrama = std::move(param);
    m_CurReloadItem = std::move(reload);
}

// Both kinds of reload end here. The lock is lifted last, after the stack has been filled, so
// input sees the new count.
void PlayerFireController::FinishReload() {
    SetOperateStatus(PlayerOperateStatus::Idle);
    SetHandClipLength(0);
    // Aiming was dropped during the reload, so it is set again from the button as it is now: still
    // held, the aim returns; released, it stays off.
    CheckRightTargetMode(ReadButtons().m_bAim);
    EquipmentReload();
    m_isReloadLockOperate = false;
}

void PlayerFireController::EquipmentReload() {
    // A reload without a parameter fills nothing. For a weapon the parameter is its missing count,
    // which is enough to pass this test.
    if (m_CurReloadItem && m_CurReloadItem->m_RoloadWeapenInfo &&
        !std::holds_alternative<std::monostate>(m_CurReloadItem->m_ReloadPrama)) {
        const auto* item = ItemRow(m_CurReloadItem->m_RoloadWeapenInfo->m_ItemId);
        if (item && item->TypeId == ItemType::Weapon) SendEquipmentReloadMsg(m_CurReloadItem->m_RoloadWeapenInfo);
    }
    m_CurReloadItem.reset();
}

// Fills the magazine and tells listeners. The count is written before the event is raised, because
// they read it through the pointer they are given.
void PlayerFireController::SendEquipmentReloadMsg(ItemMsgInfo* stack) {
    if (!stack) {
        DebugEx::LogError("PlayerFireController CheckAndSendEquipmentReloadMsg, reloadItem not be null");
        return;
    }
    const auto* equipment = EquipmentRow(stack->m_ItemId);
    if (!equipment) return;
    // The magazine is filled locally; the bag's stored stack copies the count on the event.
    stack->m_ArmsNum = equipment->Magazine;
    Raise(MessengerEventDef::PLAYER_CHANGE_AMMO, stack);
    // The ammo attached to the model belongs to the item in hand, so it is refreshed only if that
    // is the stack that was filled.
    if (stack == HeldStack() && Common::IsAmmoOnWeaponMode(m_WeaponOperateMode)) {
        if (m_PlayerItem) m_PlayerItem->ChangeAmmoAttach();
    }
}

// Walks the box of cells around the player and returns the first water block in x, then y, then z
// order, which need not be the nearest. The zero vector means that none was found, and
// ReloadKettle tests for exactly that.
Engine::Vec3 PlayerFireController::GetWaterBlockPos(const Engine::Vec3& playerPosition) {
    const int x0 = Engine::Math::RoundHalfEvenToInt(playerPosition.x);
    const int y0 = Engine::Math::RoundHalfEvenToInt(playerPosition.y);
    const int z0 = Engine::Math::RoundHalfEvenToInt(playerPosition.z);
    for (int x = x0 - kWaterSearchBack; x <= x0 + kWaterSearchAhead; ++x)
        for (int y = y0 - kWaterSearchBack; y <= y0 + kWaterSearchAhead; ++y)
            for (int z = z0 - kWaterSearchBack; z <= z0 + kWaterSearchAhead; ++z) {
                // Negative cells are skipped before any chunk is looked up. Near the world's
                // origin the box reaches below 0.
                if (x < 0 || y < 0 || z < 0) continue;
                const Engine::Vec3 cell(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const Terrain::TerrainChunk* chunk = Chunk::ChunkLogic::FindChunk(cell);
                if (!chunk) continue;
                // The chunk indexes its blocks from its own corner, so the world position is made
                // relative to it first.
                const Engine::Vec3 local = cell - chunk->StartPosition();
                const auto block =
                    chunk->GetBlockInfoByPos(Engine::Math::FloorToInt(local.x), Engine::Math::FloorToInt(local.y),
                                             Engine::Math::FloorToInt(local.z));
                if (block && block->BlockId() == Common::GameValue::FARMING_WATERBLOCKID) return cell;
            }
    return {0, 0, 0};
}

// Finds water near the player and names it by chunk and block index. No player, no water and no
// chunk each give an empty result.
std::optional<KettleReloadParam> PlayerFireController::ReloadKettle() const {
    const MainPlayer* player = m_MainPlayer.Get();
    if (!player) return std::nullopt;
    const Engine::Vec3 water = GetWaterBlockPos(player->Position());
    if (water == Engine::Vec3(0, 0, 0)) return std::nullopt;
    const Terrain::TerrainChunk* chunk = Chunk::ChunkLogic::FindChunk(water);
    if (!chunk) {
        DebugEx::LogError(
            "PlayerFireController CheckWaterBlock fail,chunk can not be null  " + Engine::Math::ToString(water),
            kCodeKettleChunkMissing);
        return std::nullopt;
    }
    const Engine::Vec3 local = water - chunk->StartPosition();
    return KettleReloadParam{chunk->ChunkId(), chunk->GetBlockIndexByCoord(local.x, local.y, local.z)};
}

// Charging and firing.

void PlayerFireController::EquipmentReady() {
    if (HeldStack() && m_isWeapon && Common::IsAmmoOnWeaponMode(m_WeaponOperateMode)) {
        if (m_PlayerItem) m_PlayerItem->RevertAmmoAttach();
    }
    SetOperateStatus(PlayerOperateStatus::Ready);
    SetHandClipLength(m_nReadyTimeLen);
    m_isReadyLockOperate = true;
    m_nReadyLockTimeDown = m_nReadyTimeLen;
    if (auto* hud = UIStructure::UI_World_Shortcut_Wnd::Instance()) hud->PlayOperateReadySlider(m_nReadyTimeLen);
    if (PlayerSelectorRange* range = RangeOrLog()) range->PlayReadySelectChange(true);
}

// Performs one attack with whatever is held. Weapons only start their timeline here and shoot from
// UpdateAttackTimeline; the other kinds act at once. Most paths then fall through to the common
// attack show at the end.
void PlayerFireController::EquipmentFire() {
    if (!m_curEquipmentInfo) {
        DebugEx::Log("PlayerFireController EquipmentFire, m_curEquipmentInfo can not be null. In Loading??",
                     kCodeFireWithoutEquipment);
        return;
    }
    // Locked before the item is looked at, so that an attempt which does nothing, such as eating
    // on a ladder, still has to wait out the interval.
    m_isFireLockOperate = true;
    m_nLeftLockTimeDown = m_OneFireTime;
    if (!m_PlayerAttr) {
        ShowTip("Error_Code_2311");
        LockAttackTime(true);
        return;
    }
    ItemMsgInfo* stack = HeldStack();
    if (!stack) {
        FireAtSelection();
    } else if (const auto* item = ItemRow(stack->m_ItemId)) {
        switch (item->TypeId) {
            case ItemType::Block:
            case ItemType::Gift: {
                // With a usable object selected, a block in hand acts on that object. Otherwise
                // the click tries to place a block at the selected edge.
                const PlayerSelectorController* selector = m_Selector.Get();
                if (selector && selector->CurUsable())
                    FireAtSelection();
                else
                    OnEdageLeftAttackClick();
                break;
            }
            case ItemType::Weapon:
                if (m_WeaponOperateMode == WeaponOperateMode::MagicWand &&
                    m_curOperateStatus == PlayerOperateStatus::Ready)
                    break;  // a wand fires only fully charged
                if (m_PlayerItem) m_PlayerItem->HideAmmo();
                // PlayAttackShow at the end of this method gives the first show, which is why the
                // timeline plans its own shows from the second trigger on.
                StartAttackTimeline();
                if (Common::IsLauncherMode(m_WeaponOperateMode)) {
                    if (m_PlayerItem) m_PlayerItem->RevertAmmoAttach();
                }
                break;
            case ItemType::Expend:
                if (item->SubTypeID == kExpendSubSelectable) {
                    FireAtSelection();
                } else if (item->SubTypeID == kExpendSubFood) {
                    const FirstPersonController* pc = m_PersonController.Get();
                    const bool onLadder = pc && pc->IsLadder();
                    // A missing controller counts as standing on the ground. The ladder is tested
                    // first, so a climbing player gets the climbing tip and not the one for being
                    // in the air.
                    const bool grounded = !pc || pc->IsGrounded();
                    const MainPlayer* player = m_MainPlayer.Get();
                    if (onLadder)
                        ShowTip("Player_PersonControl_IsClimb");
                    else if (!grounded)
                        ShowTip("Error_Code_1239");
                    else if (player && player->IsEatingFood())
                        ShowTip("Error_Code_1237");
                    else
                        SendUseFoodMsg(*stack);
                }
                break;
            case ItemType::Tool:
                // An empty kettle can still act on the selected object. It locks the attack time
                // itself, because the return skips the common end.
                if (item->SubTypeID == kToolSubKettle && (stack->ArmsItemId() == 0 || stack->m_ArmsNum == 0)) {
                    ShowTip("Error_Code_2111");
                    FireAtSelection();
                    LockAttackTime(true);
                    return;  // an empty kettle shows no attack
                }
                FireAtSelection();
                break;
            case ItemType::Props:
                FireAtSelection();
                break;
            default:
                break;
        }
    }
    PlayAttackShow();
    LockAttackTime(true);
}

// Uses the selected object at the point that was hit. With nothing selected it does nothing, and
// the caller still shows its attack.
void PlayerFireController::FireAtSelection() {
    const PlayerSelectorController* selector = m_Selector.Get();
    if (SceneUsableObject* usable = selector ? selector->CurUsable() : nullptr)
        usable->OnExcuteFire(selector->CurHit());
}

// Resets the timeline before planning the first shot and the second show. The counters must be 0
// by then, since both planning methods use them as indexes.
void PlayerFireController::StartAttackTimeline() {
    m_isAttacking = true;
    m_nAttackTime = 0;
    m_nAttackCount = 0;
    m_nAttackAniCount = 0;
    m_nNextAttackAniTime = 0;
    if (m_listShootTrigger.empty()) {
        // Without a trigger there is nothing to time: the attack shows once and shoots nothing.
        DebugEx::LogError("PlayerFireController EquipmentFire, m_listShootTrigger can not be null.",
                          kCodeFireWithoutTriggers);
        ClearAttack();
        return;
    }
    // The first trigger is the gap between a show and its shot. It is kept for the whole attack,
    // so each later show leads its shot by the same time.
    m_nAttackAniDelayTime = m_listShootTrigger.front();
    MathNextAttackTime();
    MathNextAttackAniTime();
}

// The shots already fired give the index of the next trigger: after one shot it is entry 1. Past
// the last entry no further shot is planned.
void PlayerFireController::MathNextAttackTime() {
    if (m_listShootTrigger.empty()) {
        DebugEx::LogError("PlayerFireController MathNextAttackTime, m_listShootTrigger can not be null.",
                          kCodeNextAttackWithoutTriggers);
        m_hasNextAttack = false;
        return;
    }
    const auto n = static_cast<std::size_t>(m_nAttackCount);
    m_hasNextAttack = n < m_listShootTrigger.size();
    if (m_hasNextAttack) m_nNextAttackTime = m_listShootTrigger[n];
}

void PlayerFireController::MathNextAttackAniTime() {
    if (m_listShootTrigger.empty()) {
        DebugEx::LogError("PlayerFireController MathNextAttackAniTime, m_listShootTrigger can not be null.",
                          kCodeNextShowWithoutTriggers);
        m_hasNextAttackAni = false;
        return;
    }
    // Entry 0 belongs to the show that EquipmentFire plays, so the count is moved up by one. With
    // triggers 0.1 and 0.3 the first planned show is due at 0.3 - 0.1 = 0.2.
    const auto next = static_cast<std::size_t>(m_nAttackAniCount) + 1;
    m_hasNextAttackAni = next < m_listShootTrigger.size();
    if (m_hasNextAttackAni) m_nNextAttackAniTime = m_listShootTrigger[next] - m_nAttackAniDelayTime;
}

// Clears the two planned flags along with the counters, so that no old time can set off a shot or
// a show later.
void PlayerFireController::ClearAttack() {
    m_isAttacking = false;
    m_nAttackTime = 0;
    m_nAttackCount = 0;
    m_nAttackAniCount = 0;
    m_hasNextAttack = false;
    m_hasNextAttackAni = false;
}

void PlayerFireController::PlayAttackShow() {
    // Idle is set in between so that shots in a row reach the person controller as separate
    // attacks and not as one unchanged status.
    SetOperateStatus(PlayerOperateStatus::Idle);
    SetOperateStatus(PlayerOperateStatus::Attack);
    // An attack ends fast running. The joystick may not exist, hence the test.
    if (Pivella::PVLJoystick* stick = Pivella::PVLJoystick::Instance()) stick->SetFastRunModeEnable(false);
    SetHandClipLength(m_OneFireTime);
    Raise(MessengerEventDef::PLAYER_BUTTON_LEFT_CLICK);
}

// Plays recoil and the range's fire effect, then sends the fight data of one shot. It is called
// once per trigger, so a weapon with three triggers uses three rounds in one attack.
void PlayerFireController::SendWeaponFireMsg(std::uint8_t nReadyPct) {
    if (FirstPersonController* pc = m_PersonController.Get()) pc->PlayRecoilForce();
    if (PlayerSelectorRange* range = RangeOrLog()) range->PlayFireSelectChange();
    ItemMsgInfo* stack = HeldStack();
    const auto* item = stack ? ItemRow(stack->m_ItemId) : nullptr;
    if (!item || item->TypeId != ItemType::Weapon) return;
    auto fight = std::make_shared<Battle::WeaponFightData>(m_PlayerAttr->RoleAttr());
    fight->m_BattleBelongType = Common::BattleBelongType::Weapon;
    fight->m_vecSrcPostion = GetTransform().Position();
    fight->m_nReadyPct = nReadyPct;
    fight->m_nSrcType = Common::BattleTargetType::Player;
    fight->m_nSrcID = m_PlayerAttr->RoleId();
    fight->m_nCurWeaponId = stack->m_ItemId;
    fight->m_nAmmoID = stack->ArmsItemId();
    // The hit positions are copied at the moment of the shot, so for an attack with several
    // triggers each shot takes the targets selected when it leaves.
    if (const PlayerSelectorController* selector = m_Selector.Get())
        for (const PlayerSelectInfo& target : selector->BattleTargetList())
            fight->m_vecTargetList.push_back(target.m_v3HitPos);
    // The count stops at 0. It is lowered before the event, so listeners already see the rounds
    // that are left.
    if (stack->m_ArmsNum > 0) --stack->m_ArmsNum;
    Raise(MessengerEventDef::PLAYER_CHANGE_AMMO, stack);
    // Passed as a pointer to the base type on purpose: Raise picks the messenger by argument type,
    // and a pointer to the derived type would go to a different one.
    Raise(MessengerEventDef::REMOTE_FIGHT_START, std::shared_ptr<Battle::FightData>(std::move(fight)));
}

// Asks the server to use one item from the stack's place in the bag. The local stack is not
// changed here; the wait is started for both the failure and the success reply.
void PlayerFireController::SendUseFoodMsg(const ItemMsgInfo& stack) {
    auto msg = std::make_unique<Network::Item::GameMsg_C2S_UseItem>();
    msg->m_nBagID = stack.m_BagId;
    msg->m_TabId = stack.m_TabType;
    msg->m_nGridID = stack.m_nGridId;
    msg->m_nCount = 1;
    Network::NetworkMgr::SendMsg(std::move(msg));
    static constexpr std::array<std::uint16_t, 2> kReplies{Network::GameMsgType::S2C_USE_ITEM_FAIL,
                                                           Network::GameMsgType::S2C_USE_ITEM_SUC};
    UIStructure::MsgWaitMgr::StartWaiting(kReplies);
}

// Chooses the cell for a block placed at an edge, from the direction d and the position p. With no
// negative part it is p itself. For (-1, 0, 0) it is p - d, one step up in x. The diagonals with
// opposite signs move along one axis only: (1, 0, -1) gives one step in z, and (-1, 0, 1) one step
// in x.
Engine::Vec3 PlayerFireController::EdagePutPosition(const Engine::Vec3& d, const Engine::Vec3& p) {
    if (d.x >= 0 && d.z >= 0) return p;
    if (d.x == -d.z) return d.x > d.z ? p + Engine::Vec3(0, 0, 1) : p + Engine::Vec3(1, 0, 0);
    return p - d;
}

void PlayerFireController::OnEdageLeftAttackClick() {
    const FirstPersonController* pc = m_PersonController.Get();
    Terrain::TerrainChunk* chunk = pc && pc->IsSelectedEdage() ? pc->EdageChunk() : nullptr;
    // No controller, no selected edge and no chunk all end here, and pc is known to be valid in
    // the call below.
    if (!chunk) return;
    Block::BlockLogic::PutDownBlock(EdagePutPosition(pc->PlayerForwardDir(), pc->PlayerForwardPos()),
                                    pc->PlayerForwardDir(), chunk);
}

// Passes the attack lock on to the animation controller. EquipmentFire sets it and UpdateFireLock
// lifts it when the interval is over.
void PlayerFireController::LockAttackTime(bool isLock) {
    const FirstPersonController* pc = m_PersonController.Get();
    if (Ani::PlayerAniController* ani = pc ? pc->PlayerAniCtrl().Get() : nullptr) ani->LockAttackTime(isLock);
}

void PlayerFireController::SetTelescopicViewTimes(std::int32_t times) {
    if (MainPlayer* player = m_MainPlayer.Get()) player->SetTelescopicViewTimes(times);
}

void PlayerFireController::StopReadySlider() {
    if (auto* hud = UIStructure::UI_World_Shortcut_Wnd::Instance()) hud->StopOperateReadySlider();
}

// Aim.

void PlayerFireController::CheckRightTargetMode(bool isRightTarget) {
    // Applies or drops the aim. A weapon with a scope opens the scope first and leaves the other
    // aim mode alone in that call.
    MainPlayer* player = m_MainPlayer.Get();
    if (!player) return;
    if (isRightTarget) {
        if (m_isWeapon && m_nTelescopicViewTimes > 0 && !player->IsTelescopicViewMode()) {
            player->SetTelescopicViewTimes(m_nTelescopicViewTimes);
            return;
        }
        if (!m_curEquipmentInfo) return;
        // The row decides whether the item can aim at all, so a press with an item that cannot aim
        // turns the mode off.
        player->SetIsRightTargetMode(m_curEquipmentInfo->HasRightTarget);
        if (PlayerSelectorRange* range = m_SelectRange.Get())
            range->PlayRightTargetSelectChange(m_curEquipmentInfo->HasRightTarget);
        // The button state is reset as well, otherwise it would go on reporting an aim that this
        // weapon does not have.
        if (m_isWeapon && !m_curEquipmentInfo->HasRightTarget && m_OperateCtrl)
            m_OperateCtrl->SetIsRightTargetMode(false);
        return;
    }
    // One call drops one mode: an open scope is closed and the method returns before it touches
    // the other aim mode.
    if (player->IsTelescopicViewMode()) {
        player->SetTelescopicViewTimes(0);
        return;
    }
    if (player->IsRightTargetMode()) {
        player->SetIsRightTargetMode(false);
        if (PlayerSelectorRange* range = m_SelectRange.Get()) range->PlayRightTargetSelectChange(false);
    }
}

QEV_REGISTER_COMPONENT(PlayerFireController)

}  // namespace Korvane::Qev::Logic::Player
