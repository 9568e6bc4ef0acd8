/*
 * Builds and updates the player figures shown in the interface. Each class creates its own kind of
 * animation controller on its object and stores it in m_AniCtrl for the shared Player code.
 * UIPlayer can be built in one call or as a coroutine, follows equipment messages for its role,
 * and turns its head. UILobbyPlayer adds a take-out action on weapon change, and UICommonPlayer
 * plays clips by name and can take its look from another player. The builds share one order: bone,
 * layer, clothes, held item, animations.
 */
#include "player/preview/ui_player.h"

#include <algorithm>

#include "core/common/game_func.h"
#include "core/effects/camera_effects.h"
#include "core/log/debug_ex.h"
#include "engine/scene/transform.h"
#include "net/game_msg_type.h"
#include "player/attr/player_attr.h"
#include "player/item/player_item.h"
#include "player/preview/ui_player_ani_ctrl.h"

namespace Korvane::Qev::Logic::Player {

using Ani::AniBodyPart;
using Common::DebugEx;

namespace {

// A figure without role attributes is animated as a boy.
Common::PlayerSex SexOf(const std::shared_ptr<PlayerAttr>& attr) {
    return attr ? attr->RoleSex() : Common::PlayerSex::Boy;
}

}  // namespace

// UIPlayer.

void UIPlayer::DescribeFields(Engine::FieldList<UIPlayer>& f) { DescribeBodyFields(f); }

void UIPlayer::Awake() {
    // Only this handler: the figure follows what its role wears, not what it holds.
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_CHANGE, this, &UIPlayer::OnMsgItemChange);
}

// Runs through in a single call; CreateUIBodySync is the variant that can be spread over frames.
void UIPlayer::CreateUIBody() {
    CreateBone(true);
    SetGameLayer(m_UIPlayerLayer);
    ChangeCloths(true);
    RefreshUsingItem(true);
    PreLoadAni(true);
}

Engine::Task<> UIPlayer::CreateUIBodySync() {
    // Both flags drop before the first co_await, so that code running between the steps does not
    // take the earlier body's state for the new one.
    m_IsBoneCreated = false;
    m_IsPreloadAniFinish = false;
    co_await CreateBoneSync(true);
    SetGameLayer(m_UIPlayerLayer);
    // Old equipment, weapon and preloaded animations each go just before their replacement is
    // made, not all at the start, so the earlier parts stay while the bone is created.
    DestroyEquip();
    co_await ChangeClothsSync(true);
    DestroyWeapon();
    co_await CreateUsingItemSync(true);
    DestroyPreloadAni();
    co_await PreLoadAniSync(true);
}

void UIPlayer::CreateAniController() {
    auto& ctrl = GetGameObject().AddComponent<UIPlayerAniCtrl>();
    ctrl.InitPlayerAniController(m_RoleBone.Get(), SexOf(m_RoleAttr));
    m_AniCtrl = &ctrl;
    if (PlayerBone* bone = m_RoleBone.Get()) {
        // The head tween and head bone are taken from the bone here, and RotateHeadCurve depends
        // on them; until then it does nothing.
        m_TweenRotHead = bone->m_TweenRotHead;
        m_HeadBone = bone->m_HeadBone;
    } else {
        DebugEx::LogError("ItemBagPersonController RoleBone, Set m_RoleBone can not be null.", kCodeNoBone);
    }
    Player::CreateAniController();
    ctrl.ApplyAnimation(AniBodyPart::Base);
    ctrl.ApplyAnimation(AniBodyPart::Addtive);
}

void UIPlayer::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
    // Changes of other roles are ignored, as is every message while the figure has no role
    // attributes.
    if (!m_RoleAttr || msg.m_RoleId != m_RoleAttr->RoleId()) return;
    if (!msg.m_ItemList) {
        DebugEx::LogError("UIPlayer OnMsgItemChange, msg.m_ItemList can not be null. msg.m_RoleId : " +
                          std::to_string(msg.m_RoleId));
        return;
    }
    std::vector<Network::Item::ItemMsgInfo> worn;
    // Either test is enough for a stack to count as worn. If none passes, RefreshEquip still runs,
    // with an empty list.
    for (const Network::Item::ItemMsgInfo& stack : *msg.m_ItemList)
        if (stack.m_BagId == Common::ItemBagType::Equip || stack.IsEquipBag()) worn.push_back(stack);
    RefreshEquip(worn, true, m_UIPlayerLayer);
}

void UIPlayer::RotateHeadCurve(const Engine::Vec3& euler, bool smooth) {
    if (smooth) {
        Engine::GameObject* head = m_TweenRotHead.Get();
        if (auto* tween = head ? head->GetComponent<Common::TweenRotateTo>() : nullptr)
            tween->Play(euler, kHeadTurnSeconds);
        // A smooth turn ends here even if the tween is missing; it does not fall back to setting
        // the angles directly.
        return;
    }
    if (Engine::GameObject* head = m_HeadBone.Get()) head->GetTransform().SetLocalEulerAngles(euler);
}

void UIPlayer::RotateBody() {
    // The stored angles themselves are clamped, so input beyond the limit does not pile up and
    // turning back takes effect at once.
    m_xTempRot = std::clamp(m_xTempRot, -kBodyTurnLimit, kBodyTurnLimit);
    m_yTempRot = std::clamp(m_yTempRot, -kBodyTurnLimit, kBodyTurnLimit);
    // The two inputs cross over: the y value tilts about the x axis with its sign reversed, and
    // the x value goes to the z axis. Values of 5 and 3, if within the limit, give {-3, 0, 5}.
    m_tempEuler = {-m_yTempRot, 0, m_xTempRot};
}

// UILobbyPlayer.

void UILobbyPlayer::DescribeFields(Engine::FieldList<UILobbyPlayer>& f) { DescribeBodyFields(f); }

void UILobbyPlayer::CreateAniController() {
    auto& ctrl = GetGameObject().AddComponent<UILobbyPlayerAniCtrl>();
    // This controller also takes the role's items, so SetRoleItem has to come before this call for
    // them to reach it.
    ctrl.InitPlayerAniController(m_RoleBone.Get(), SexOf(m_RoleAttr), m_RoleItem.get());
    m_AniCtrl = &ctrl;
    ctrl.ApplyAnimation(AniBodyPart::Base);
    ctrl.ApplyAnimation(AniBodyPart::Addtive);
}

void UILobbyPlayer::ChangeWeapon(bool isThirdView) {
    Player::ChangeWeapon(isThirdView);
    // Set after the base class has changed the weapon. Before CreateAniController has run there is
    // no such component and the status is skipped.
    if (auto* ctrl = GetGameObject().GetComponent<UILobbyPlayerAniCtrl>())
        ctrl->SetOperateStatus(Common::PlayerOperateStatus::TakeOut);
}

// UICommonPlayer.

void UICommonPlayer::DescribeFields(Engine::FieldList<UICommonPlayer>& f) { DescribeBodyFields(f); }

void UICommonPlayer::CreateAniController() {
    auto& ctrl = GetGameObject().AddComponent<UICommonPlayerAniCtrl>();
    ctrl.InitPlayerAniController(m_RoleBone.Get());
    m_AniCtrl = &ctrl;
}

void UICommonPlayer::PlayAni(const std::string& aniName, Engine::WrapMode wrapMode) {
    // Does nothing until CreateAniController has added the component; the request is not kept for
    // later.
    if (auto* ctrl = GetGameObject().GetComponent<UICommonPlayerAniCtrl>()) ctrl->PlayAnimation(aniName, wrapMode);
}

Engine::Task<> UICommonPlayer::CreateBody(bool withUsingItem) {
    m_BoneRoot = &GetGameObject();
    co_await CreateBoneSync(true);
    SetGameLayer(Common::GameLayer::UI);
    co_await ChangeClothsSync(true);
    if (withUsingItem) co_await CreateUsingItemSync(true);
    co_await PreLoadAniSync(true);
    // Applied to the whole object at the end, when the clothes and any held item are already
    // attached.
    Common::GameFunc::SetLayer(GetGameObject(), m_GameLayer, true);
}

// Gives the figure attribute and item objects of its own instead of sharing the source's pointers.
// Only sex and role id are carried over from the attributes. A source without attributes leaves
// the figure's present ones in place, while the items are replaced in either case.
void UICommonPlayer::CopyLookOf(const Player& source) {
    if (const auto& attr = source.RoleAttr()) {
        auto roleAttr = std::make_shared<PlayerAttr>();
        roleAttr->SetRoleSex(attr->RoleSex());
        roleAttr->SetRoleId(attr->RoleId());
        SetRoleAttr(std::move(roleAttr));
    }
    auto item = std::make_shared<PlayerItem>();
    if (const auto& worn = source.RoleItem()) {
        item->SerializeDefaultEquip(worn->DefaultSuitID());
        item->SetEquipBagMap(PlayerItem::CopyForFigure(worn->EquipBagMap()));
    }
    SetRoleItem(std::move(item));
}

QEV_REGISTER_COMPONENT(UIPlayer)
QEV_REGISTER_COMPONENT(UILobbyPlayer)
QEV_REGISTER_COMPONENT(UICommonPlayer)

}  // namespace Korvane::Qev::Logic::Player
