/*
 * Names the bundle and the clip for two layers of a figure, a base body and an additive hand
 * layer, on top of the shared animation controller. Initialisation comes first: it hands over the
 * bones and registers a bundle filter for both parts. The bag and lobby controllers also register
 * apply callbacks that play the clip, while the pop-up one stores a clip name and polls for it in
 * Update. In the lobby controller the filter also caches the held item's type and subtype, from
 * which the clip name is built, so a new item's clip name is right only after the filter has run
 * again.
 */
#include "player/preview/ui_player_ani_ctrl.h"

#include <string>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "player/item/player_item.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Player {

using Ani::AniBodyPart;
using Common::PlayerOperateStatus;
using Engine::WrapMode;

namespace {

/// The bundle of the window figures' bodies: every sex stands with the same clips.
constexpr const char* kFigureBundle = "a_boy";

}  // namespace

// UIPlayerAniCtrl.

void UIPlayerAniCtrl::InitPlayerAniController(PlayerBone* playerBone, Common::PlayerSex sex) {
    // The counts match the status indices written by the Change methods below: 0 to 3 on the base
    // part, 0 alone on the additive part. A further status needs its count raised here too.
    InitAniController(playerBone, true, {{AniBodyPart::Base, 4}, {AniBodyPart::Addtive, 1}});
    m_roleSex = sex;
    SetFliterAni(AniBodyPart::Base, FunFilterAnimation::Keyed(this, 1, [] { return std::string(kBaseBundle); }));
    // Gives "a_tps_tool_hand", which is also the front of the clip name in
    // m_strUIPlayerAniAddtiive, so bundle and clip have to change together.
    SetFliterAni(AniBodyPart::Addtive, FunFilterAnimation::Keyed(this, 2, [] {
                     return "a_tps_" + Common::LowerEnumName(Common::ItemType::Tool) + "_" +
                            Common::LowerEnumName(Common::ItemToolType::Hand);
                 }));
    SetApplyAni(AniBodyPart::Base, FunApplyAnimation::Keyed(this, 3, [this] {
                    // The two halves join to "a_tps_boy_ground_stand_idle".
                    const std::string clip = m_strTitle + m_strPlayerAniBase;
                    if (!clip.empty()) PlayBlendAni(AniBodyPart::Base, clip, WrapMode::Loop);
                }));
    SetApplyAni(AniBodyPart::Addtive, FunApplyAnimation::Keyed(this, 4, [this] {
                    PlayBlendAni(AniBodyPart::Addtive, m_strUIPlayerAniAddtiive, WrapMode::Loop);
                }));
}

// The middle argument is the status index within the part. The operate status can use 0 again
// because it belongs to the additive part and so does not overwrite the motion.
void UIPlayerAniCtrl::ChangeMotion(std::uint8_t value) { ChangeAniStatus(AniBodyPart::Base, 0, value); }
void UIPlayerAniCtrl::ChangeEnvironment(std::uint8_t value) { ChangeAniStatus(AniBodyPart::Base, 1, value); }
void UIPlayerAniCtrl::ChangePoseStatus(std::uint8_t value) { ChangeAniStatus(AniBodyPart::Base, 2, value); }
void UIPlayerAniCtrl::ChangeMoveStatus(std::uint8_t value) { ChangeAniStatus(AniBodyPart::Base, 3, value); }
void UIPlayerAniCtrl::ChangeOperateStatus(std::uint8_t value) { ChangeAniStatus(AniBodyPart::Addtive, 0, value); }

// UILobbyPlayerAniCtrl.

void UILobbyPlayerAniCtrl::InitPlayerAniController(PlayerBone* playerBone, Common::PlayerSex sex,
                                                   PlayerItem* roleItem) {
    InitAniController(playerBone, true, {{AniBodyPart::Base, 1}, {AniBodyPart::Addtive, 2}});
    m_roleSex = sex;
    // A plain pointer that is not owned, so the item set has to outlive its use here. It is stored
    // before the callbacks are registered and the clips applied, since the bundle filter and the
    // hand clip both read it.
    m_RoleItem = roleItem;
    SetFliterAni(AniBodyPart::Base, FunFilterAnimation::Keyed(this, 1, [] { return std::string(kFigureBundle); }));
    SetFliterAni(AniBodyPart::Addtive, FunFilterAnimation::Keyed(this, 2, [this] { return FilterAddtiveBundle(); }));
    SetApplyAni(AniBodyPart::Base, FunApplyAnimation::Keyed(this, 3, [this] { ApplyAnimationBase(); }));
    SetApplyAni(AniBodyPart::Addtive, FunApplyAnimation::Keyed(this, 4, [this] { ApplyAnimationAddtive(); }));
    ApplyAnimationBase();
    ApplyAnimationAddtive();
}

std::string UILobbyPlayerAniCtrl::FilterAddtiveBundle() {
    // Cleared first, so that an empty hand or an item without a local row leaves None and 0
    // instead of the previous item's values. SwitchAddtiveAniName reads both fields later.
    m_ItemType = Common::ItemType::None;
    m_nDetailType = 0;
    if (Network::Item::ItemMsgInfo* held = m_RoleItem ? m_RoleItem->UsingItem() : nullptr)
        if (const auto* row = held->LocalItemInfo()) {
            m_ItemType = row->TypeId;
            m_nDetailType = row->SubTypeID;
        }
    std::string bundle = m_strTitle + Common::LowerEnumName(m_ItemType) + "_";
    // Only weapons put their subtype into the bundle name: subtype 3 gives "a_tps_weapon_3".
    if (m_ItemType == Common::ItemType::Weapon) bundle += std::to_string(m_nDetailType);
    return bundle;
}

std::string UILobbyPlayerAniCtrl::SwitchAddtiveAniName() {
    if (!m_RoleItem) {
        Common::DebugEx::LogError("PlayerAniController SwitchAddtiveAniName, m_RoleItem can not be null.",
                                  kCodeNoRoleItem);
        return {};
    }
    // Idle alone carries the pose in its name and becomes "stand_idle"; other states use just
    // their own name.
    const std::string status =
        m_operateStatus == PlayerOperateStatus::Idle
            ? Common::LowerEnumName(Common::PlayerPoseStatus::Stand) + "_" + Common::LowerEnumName(m_operateStatus)
            : Common::LowerEnumName(m_operateStatus);
    // Tools are named by their enum name, other types by number: the idle hand gives
    // "a_tps_tool_hand_stand_idle", an idle weapon of subtype 3 "a_tps_weapon_3_stand_idle".
    const std::string detail = m_ItemType == Common::ItemType::Tool
                                   ? Common::LowerEnumName(static_cast<Common::ItemToolType>(m_nDetailType))
                                   : std::to_string(m_nDetailType);
    return m_strTitle + Common::LowerEnumName(m_ItemType) + "_" + detail + "_" + status;
}

void UILobbyPlayerAniCtrl::ApplyAnimationBase() {
    PlayBlendAni(AniBodyPart::Base, m_strTitle + "boy_ground_stand_idle", WrapMode::Loop);
}

void UILobbyPlayerAniCtrl::ApplyAnimationAddtive() {
    if (m_RoleItem) {
        const AniInfoNode* node = InfoNode(AniBodyPart::Addtive);
        m_RoleItem->PlayerSingleAni(Common::LowerEnumName(m_operateStatus), node ? node->m_nAniLength : 0);
    }
    // Tested here because SwitchAddtiveAniName logs an error without an item set, while this
    // method accepts that case and applies an empty clip name.
    const std::string clip = m_RoleItem ? SwitchAddtiveAniName() : std::string{};
    if (clip.empty()) {
        PlayBlendAni(AniBodyPart::Addtive, {}, WrapMode::Loop);
        return;
    }
    switch (m_operateStatus) {
        case PlayerOperateStatus::Idle: {
            // From the body clip's own time, so that hands and body stay in step.
            const Engine::AnimationState* body = GetCurAniState(AniBodyPart::Base);
            PlayBlendAni(AniBodyPart::Addtive, clip, WrapMode::Loop, body ? body->Time() : 0.0f);
            break;
        }
        case PlayerOperateStatus::TakeOut:
            PlayBlendAni(AniBodyPart::Addtive, clip, WrapMode::Once);
            break;
        default:
            PlayBlendAni(AniBodyPart::Addtive, clip, WrapMode::Loop);
            break;
    }
}

void UILobbyPlayerAniCtrl::SetOperateStatus(PlayerOperateStatus status) {
    // Stored before the clip is applied, because ApplyAnimationAddtive takes the clip name, the
    // wrap mode and the start time from it.
    m_operateStatus = status;
    const auto* row = [this]() -> const Data::Equipment::EquipmentInfo* {
        const Network::Item::ItemMsgInfo* held = m_RoleItem ? m_RoleItem->UsingItem() : nullptr;
        return held ? Data::StaticData::EquipmentMgr().GetEquipmentByItemId(held->m_ItemId) : nullptr;
    }();
    // Only a take-out whose item has an equipment row starts the countdown and fixes the clip
    // length; otherwise the length goes back to 0.
    if (status == PlayerOperateStatus::TakeOut && row) {
        m_nTimeCount = row->TakeOutTime;
        SetAniLength(AniBodyPart::Addtive, row->TakeOutTime);
    } else {
        SetAniLength(AniBodyPart::Addtive, 0);
    }
    ApplyAnimationAddtive();
}

Engine::WrapMode UILobbyPlayerAniCtrl::SwitchAniWrapMode() const {
    return m_operateStatus == PlayerOperateStatus::TakeOut ? WrapMode::Once : WrapMode::Loop;
}

void UILobbyPlayerAniCtrl::Update() {
    // The base step is not run: this figure keeps the clips it was given.
    if (m_operateStatus != PlayerOperateStatus::TakeOut) return;
    // Tested before the subtraction, so idle begins one frame after the count has passed zero.
    // With a take-out of 0.5 s and frames of 0.2 s the count goes 0.3, 0.1, -0.1, and the fourth
    // update switches.
    if (m_nTimeCount < 0) {
        SetOperateStatus(PlayerOperateStatus::Idle);
        ApplyAnimationAddtive();
    }
    m_nTimeCount -= Engine::Time::DeltaTime();
}

// UICommonPlayerAniCtrl.

void UICommonPlayerAniCtrl::InitPlayerAniController(PlayerBone* playerBone) {
    InitAniController(playerBone, true, {{AniBodyPart::Base, 1}, {AniBodyPart::Addtive, 2}});
    for (const AniBodyPart part : {AniBodyPart::Base, AniBodyPart::Addtive})
        SetFliterAni(part, FunFilterAnimation::Keyed(this, static_cast<std::uintptr_t>(part) + 1,
                                                     [] { return std::string(kFigureBundle); }));
}

// Storing a name does not interrupt a base clip that is still playing, since Update starts one
// only when none plays. ApplyAni is the way to switch at once.
void UICommonPlayerAniCtrl::PlayAnimation(const std::string& aniName, Engine::WrapMode wrapMode) {
    m_CurAniName = aniName;
    m_CurWarpMode = wrapMode;
}

void UICommonPlayerAniCtrl::ApplyAni() {
    if (!m_CurAniName.empty()) PlayBlendAni(AniBodyPart::Base, m_CurAniName, m_CurWarpMode);
}

// The name is not stored, so unlike the base clip this one is not tried again by Update.
void UICommonPlayerAniCtrl::ApplyAnimationAddtive(const std::string& aniName, Engine::WrapMode wrapMode) {
    PlayBlendAni(AniBodyPart::Addtive, aniName, wrapMode);
}

void UICommonPlayerAniCtrl::Update() {
    AniController::Update();
    // Tried every frame until it has started, for instance while the bundle still loads; never restarted.
    if (!m_CurAniName.empty() && !HasAniPlaying(AniBodyPart::Base)) ApplyAni();
}

QEV_REGISTER_COMPONENT(UIPlayerAniCtrl)
QEV_REGISTER_COMPONENT(UILobbyPlayerAniCtrl)
QEV_REGISTER_COMPONENT(UICommonPlayerAniCtrl)

}  // namespace Korvane::Qev::Logic::Player
