/*
 * Shows a player's attributes as text and lets unspent potential points be tried out on five rows
 * before anything is sent. RefreshAttr on the panel copies the numbers out of a PlayerAttr, resets
 * the rows and sets the buttons; SetAttrActive then shows or hides the weapon block and schedules
 * the stacking of the blocks. A click on a row goes through the callback given in InitAttr to the
 * panel, which moves one point between its own count and that row's pending change. OK sends the
 * pending changes, while a reset is sent only after an advert completes. InitAttr has to run
 * before rows are clicked, and RefreshAttr before SetAttrActive, which appends to texts that
 * RefreshAttr wrote.
 */
#include "windows/character/role/ui_role_attribute_attr.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/scene/game_object.h"
#include "net/game_msg_type.h"
#include "player/attr/player_attr.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Attr = Common::PlayerAttribute;
using Logic::Player::PlayerLogic;

/// A reset ends with the new point count, or with the refusal.
constexpr std::uint16_t RESET_REPLIES[] = {Network::GameMsgType::S2C_PLAYER_POTENTIALITY_CHANGE,
                                           Network::GameMsgType::S2C_PLAYER_RESET_POTENTIALITY_FILE};

// A reference that is not set is skipped, so one absent text does not stop the rest of a refresh.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetButtonEnabled(const Engine::Ref<Engine::Button>& btn, bool on) {
    if (btn) btn->SetInteractable(on);
}

}  // namespace

// ---- one potential row

void UI_RoleAttrbiute_PotentialityAttr::DescribeFields(Engine::FieldList<UI_RoleAttrbiute_PotentialityAttr>& f) {
    using R = UI_RoleAttrbiute_PotentialityAttr;
    // The two colours are added without Required. Both start as white in the class, so if neither
    // is set a pending change looks the same as a settled value.
    f.Add("m_PointNum", &R::m_PointNum, Engine::Need::Required)
        .Add("m_AddBtn", &R::m_AddBtn, Engine::Need::Required)
        .Add("m_DelBtn", &R::m_DelBtn, Engine::Need::Required)
        .Add("m_ChangeColor", &R::m_ChangeColor)
        .Add("m_NorColor", &R::m_NorColor);
}

// The button handlers are added here and not in InitAttr, because InitAttr runs on each show of
// the window and would add them again. What a click finally calls is held in the two row
// callbacks, which InitAttr can replace.
void UI_RoleAttrbiute_PotentialityAttr::Awake() {
    if (m_AddBtn)
        m_AddBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_RoleAttrbiute_PotentialityAttr::OnAddClick));
    if (m_DelBtn)
        m_DelBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_RoleAttrbiute_PotentialityAttr::OnDelClick));
}

// The row passes itself along, so a single panel handler can serve the five rows and still know
// which one was clicked.
void UI_RoleAttrbiute_PotentialityAttr::OnAddClick() { m_OnAddCb(*this); }
void UI_RoleAttrbiute_PotentialityAttr::OnDelClick() { m_OnDelCb(*this); }

// Assignment replaces earlier callbacks, so calling this again does not make one click count
// twice.
void UI_RoleAttrbiute_PotentialityAttr::InitAttr(RowCallback addCb, RowCallback delCb) {
    m_OnAddCb = std::move(addCb);
    m_OnDelCb = std::move(delCb);
}

// The pending change is cleared before the text is drawn, because RefreshCurVal picks its colour
// from m_nChangePoint. In the other order a refreshed row would keep the changed colour.
void UI_RoleAttrbiute_PotentialityAttr::RefreshAttr(std::int32_t curVal) {
    m_nOldVal = curVal;
    m_nChangePoint = 0;
    RefreshCurVal(curVal);
}

// Draws curVal as given and stores nothing: ChangeCurCal passes base plus pending, RefreshAttr the
// bare base. The colour depends on m_nChangePoint, so that field must be up to date before the
// call.
void UI_RoleAttrbiute_PotentialityAttr::RefreshCurVal(std::int32_t curVal) {
    if (!m_PointNum) return;
    m_PointNum->SetText(std::to_string(curVal));
    m_PointNum->SetColor(m_nChangePoint > 0 ? m_ChangeColor : m_NorColor);
}

// With base 12 and pending 2, a change of 1 gives pending 3 and shows 15. With pending 0, a change
// of -1 is clamped to 0 and still shows 12. There is no upper limit here; OnAttrItemAdd keeps to
// the unspent count before it calls.
void UI_RoleAttrbiute_PotentialityAttr::ChangeCurCal(std::int32_t changeNum) {
    m_nChangePoint = std::max(0, m_nChangePoint + changeNum);
    RefreshCurVal(m_nOldVal + m_nChangePoint);
}

// The shown text is left as it was; the next RefreshAttr writes it anew.
void UI_RoleAttrbiute_PotentialityAttr::Destory() {
    m_OnAddCb = {};
    m_OnDelCb = {};
    m_nOldVal = 0;
    m_nChangePoint = 0;
}

void UI_RoleAttrbiute_PotentialityAttr::SetAddBtnEnable(bool on) { SetButtonEnabled(m_AddBtn, on); }
void UI_RoleAttrbiute_PotentialityAttr::SetDelBtnEnable(bool on) { SetButtonEnabled(m_DelBtn, on); }

// ---- the panel

void UI_RoleAttribute_Attr::DescribeFields(Engine::FieldList<UI_RoleAttribute_Attr>& f) {
    using P = UI_RoleAttribute_Attr;
    constexpr auto R = Engine::Need::Required;
    f.Add("m_FightPowerTxt", &P::m_FightPowerTxt, R)
        .Add("m_MaxHpTxt", &P::m_MaxHpTxt, R)
        .Add("m_MaxVitTxt", &P::m_MaxVitTxt, R)
        .Add("m_DefenceTxt", &P::m_DefenceTxt, R)
        .Add("m_MagicEfenceTxt", &P::m_MagicEfenceTxt, R)
        .Add("m_CritProtectionTxt", &P::m_CritProtectionTxt, R)
        .Add("m_CritDamageProtectionTxt", &P::m_CritDamageProtectionTxt, R)
        .Add("m_MgcCritProtectionTxt", &P::m_MgcCritProtectionTxt, R)
        .Add("m_MgcCritDamageProtectionTxt", &P::m_MgcCritDamageProtectionTxt, R)
        .Add("m_AttackPhyTxt", &P::m_AttackPhyTxt, R)
        .Add("m_AttackMgcTxt", &P::m_AttackMgcTxt, R)
        .Add("m_Crit", &P::m_Crit, R)
        .Add("m_CritAdd", &P::m_CritAdd, R)
        .Add("m_MgcCrit", &P::m_MgcCrit, R)
        .Add("m_MgcCritAdd", &P::m_MgcCritAdd, R)
        .Add("m_PuncturePhyTxt", &P::m_PuncturePhyTxt, R)
        .Add("m_PunctureMgcTxt", &P::m_PunctureMgcTxt, R)
        .Add("m_PotentialityPointTxt", &P::m_PotentialityPointTxt, R)
        .Add("m_WeaponPowerAttr", &P::m_WeaponPowerAttr, R)
        .Add("m_WeaponEnduranceAttr", &P::m_WeaponEnduranceAttr, R)
        .Add("m_WeaponAgilityAttr", &P::m_WeaponAgilityAttr, R)
        .Add("m_WeaponBrainsAttr", &P::m_WeaponBrainsAttr, R)
        .Add("m_WeaponSpiritAttr", &P::m_WeaponSpiritAttr, R)
        .Add("m_PowerAttr", &P::m_PowerAttr, R)
        .Add("m_EnduranceAttr", &P::m_EnduranceAttr, R)
        .Add("m_AgilityAttr", &P::m_AgilityAttr, R)
        .Add("m_BrainsAttr", &P::m_BrainsAttr, R)
        .Add("m_SpiritAttr", &P::m_SpiritAttr, R)
        .Add("m_ResetPotentialityBtn", &P::m_ResetPotentialityBtn, R)
        .Add("m_OkPotentialityBtn", &P::m_OkPotentialityBtn, R)
        .Add("m_AttrRect", &P::m_AttrRect, R)
        .Add("m_Attr1", &P::m_Attr1, R)
        .Add("m_AttrOffset", &P::m_AttrOffset, R)
        .Add("m_Attr2", &P::m_Attr2, R)
        .Add("m_AttrRectSize", &P::m_AttrRectSize, R)
        .Add("m_AttackPhyObj", &P::m_AttackPhyObj, R)
        .Add("m_CritPhyObj", &P::m_CritPhyObj, R)
        .Add("m_CritAddPhyObj", &P::m_CritAddPhyObj, R)
        .Add("m_PuncturePhyObj", &P::m_PuncturePhyObj, R)
        .Add("m_AttackMgcObj", &P::m_AttackMgcObj, R)
        .Add("m_CritMgcObj", &P::m_CritMgcObj, R)
        .Add("m_CritAddMgcObj", &P::m_CritAddMgcObj, R)
        .Add("m_PunctureMgcObj", &P::m_PunctureMgcObj, R);
}

// Handlers that last across shows of the window are added here, while the row callbacks are set by
// InitAttr and dropped by DestoryAttr.
void UI_RoleAttribute_Attr::Awake() {
    if (m_ResetPotentialityBtn)
        m_ResetPotentialityBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_RoleAttribute_Attr::OnRestBtnClick));
    if (m_OkPotentialityBtn)
        m_OkPotentialityBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_RoleAttribute_Attr::OnOkBtnClick));
    // Dragging anywhere on the blocks scrolls the list.
    for (const auto& block : {m_Attr1, m_AttrOffset, m_Attr2}) {
        // An unset block is passed over, and the other blocks still get their drag handlers.
        if (!block) continue;
        UIEventListener& listener = UIEventListener::Get(block->GetGameObject());
        listener.onBeginDrag += PointerCallback::Bind(this, &UI_RoleAttribute_Attr::OnBegainDragEvent);
        listener.onDrag += PointerCallback::Bind(this, &UI_RoleAttribute_Attr::OnDragEvent);
        listener.onEndDrag += PointerCallback::Bind(this, &UI_RoleAttribute_Attr::OnEndDragEvent);
    }
}

// The order is relied on: OnOkBtnClick turns it into the argument order of the message, so moving
// an entry would spend points on the wrong attribute. An entry is null when its reference is not
// set, so callers test each one.
std::array<UI_RoleAttrbiute_PotentialityAttr*, 5> UI_RoleAttribute_Attr::Rows() const {
    return {m_PowerAttr.Get(), m_EnduranceAttr.Get(), m_AgilityAttr.Get(), m_BrainsAttr.Get(), m_SpiritAttr.Get()};
}

// The same two callbacks are copied into each row; the row argument tells the handlers which one
// was clicked.
void UI_RoleAttribute_Attr::InitAttr() {
    const auto add = UI_RoleAttrbiute_PotentialityAttr::RowCallback::Bind(this, &UI_RoleAttribute_Attr::OnAttrItemAdd);
    const auto del = UI_RoleAttrbiute_PotentialityAttr::RowCallback::Bind(this, &UI_RoleAttribute_Attr::OnAttrItemDel);
    for (auto* row : Rows())
        if (row) row->InitAttr(add, del);
}

// With a null attr the panel keeps what it shows. Otherwise the point count and the rows are set
// first and the buttons last, because the button states are worked out from both.
void UI_RoleAttribute_Attr::RefreshAttr(const Logic::Player::PlayerAttr* attr) {
    if (!attr) return;
    SetText(m_FightPowerTxt, std::to_string(attr->GetCurFightPower()));
    const auto value = [attr](Attr key) { return std::to_string(attr->GetAttr(key)); };
    // Only the sign is appended and the number is not scaled: a stored 15 is shown as "15%".
    const auto percent = [attr](Attr key) { return std::to_string(attr->GetAttr(key)) + std::string(PERCENT_SUFFIX); };
    SetText(m_MaxHpTxt, value(Attr::MAX_HP));
    SetText(m_MaxVitTxt, value(Attr::MAX_VIT));
    SetText(m_DefenceTxt, value(Attr::DEFENSE));
    SetText(m_MagicEfenceTxt, value(Attr::MAGIC_DEFENSE));
    SetText(m_CritProtectionTxt, value(Attr::CRIT_PROTECTION));
    SetText(m_CritDamageProtectionTxt, value(Attr::CRIT_DAMAGE_PROTECTION));
    SetText(m_MgcCritProtectionTxt, value(Attr::MGC_CRIT_PROTECTION));
    SetText(m_MgcCritDamageProtectionTxt, value(Attr::MGC_CRTI_DAMAGE_PROTECTION));
    SetText(m_AttackPhyTxt, value(Attr::ATTACK_PHY));
    SetText(m_AttackMgcTxt, value(Attr::ATTACK_MGC));
    SetText(m_Crit, value(Attr::CRIT));
    SetText(m_CritAdd, percent(Attr::CRIT_ADD));
    SetText(m_MgcCrit, value(Attr::MGC_CRIT));
    SetText(m_MgcCritAdd, percent(Attr::MGC_CRIT_ADD));
    SetText(m_PuncturePhyTxt, value(Attr::PUNCTURE_PHY));
    SetText(m_PunctureMgcTxt, value(Attr::PUNCTURE_MGC));
    RefreshPotentialityPoint(attr->PotentialityPoint());

    // Ties each row to its weapon bonus text and to the key used for both lookups. The bonus
    // member is a reference to the panel's own field, so the table is meant to live only within
    // this call.
    const struct {
        UI_RoleAttrbiute_PotentialityAttr* row;
        const Engine::Ref<Engine::Text>& bonus;
        Attr key;
    } potentials[] = {{m_PowerAttr.Get(), m_WeaponPowerAttr, Attr::CUR_POWER},
                      {m_EnduranceAttr.Get(), m_WeaponEnduranceAttr, Attr::ENDURANCE},
                      {m_AgilityAttr.Get(), m_WeaponAgilityAttr, Attr::AGILITY},
                      {m_BrainsAttr.Get(), m_WeaponBrainsAttr, Attr::CUR_BRAINS},
                      {m_SpiritAttr.Get(), m_WeaponSpiritAttr, Attr::SPIRIT}};
    for (const auto& p : potentials) {
        // The row gets the base value without the weapon's share, which has its own text. Pending
        // points are therefore added to the base alone.
        if (p.row) p.row->RefreshAttr(attr->GetBaseAttr(p.key));
        const std::int32_t bonus = attr->GetWeaponAttr(p.key);
        // A bonus of 8 gives "+(8)". Zero or less clears the text, so the bonus of a previously
        // shown weapon does not stay behind. fmt::runtime puts off the format check until this
        // line runs, so a wrong edit of the format constant is not caught at compile time.
        SetText(p.bonus, bonus > 0 ? fmt::format(fmt::runtime(WEAPON_BONUS_FORMAT), bonus) : std::string());
    }
    RefrehAttrItemBtn();
}

// Keeps the stored count and its text in step. The buttons are not touched, so callers follow up
// with RefrehAttrItemBtn.
void UI_RoleAttribute_Attr::RefreshPotentialityPoint(std::int32_t nPoint) {
    m_nCurPotenPoint = nPoint;
    SetText(m_PotentialityPointTxt, std::to_string(nPoint));
}

// Plus depends on the count shared by the rows, minus on the row's own pending change. That is why
// one click refreshes every row: spending the last point, from 1 to 0, must disable plus on the
// other four as well.
void UI_RoleAttribute_Attr::RefrehAttrItemBtn() {
    for (auto* row : Rows()) {
        if (!row) continue;
        row->SetAddBtnEnable(m_nCurPotenPoint > 0);
        row->SetDelBtnEnable(row->ChangePoint() > 0);
    }
}

// Moves a point locally and sends nothing. Unspent count plus the rows' pending changes stays
// constant between refreshes: with 3 unspent, one click leaves 2 and a pending 1.
void UI_RoleAttribute_Attr::OnAttrItemAdd(UI_RoleAttrbiute_PotentialityAttr& row) {
    if (m_nCurPotenPoint <= 0) return;
    row.ChangeCurCal(1);
    RefreshPotentialityPoint(m_nCurPotenPoint - 1);
    RefrehAttrItemBtn();
}

void UI_RoleAttribute_Attr::OnAttrItemDel(UI_RoleAttrbiute_PotentialityAttr& row) {
    // ChangeCurCal would stop at 0 by itself, but the unspent count below would still go up by
    // one. This test keeps a point from being created out of nothing.
    if (row.ChangePoint() <= 0) return;
    row.ChangeCurCal(-1);
    RefreshPotentialityPoint(m_nCurPotenPoint + 1);
    RefrehAttrItemBtn();
}

// Sends the increases and not the new totals, in the order of Rows: two points on the first row
// and one on the last go out as 2, 0, 0, 0, 1. An unset row counts as 0, and when nothing is
// pending no message is sent.
void UI_RoleAttribute_Attr::OnOkBtnClick() {
    std::array<std::int32_t, 5> points{};
    const auto rows = Rows();
    bool any = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        points[i] = rows[i] ? rows[i]->ChangePoint() : 0;
        any = any || points[i] != 0;
    }
    // The pending values stay shown until the server's changes refresh the panel.
    if (any) PlayerLogic::SendUsePotentialityMsg(points[0], points[1], points[2], points[3], points[4]);
}

// The advert finishes later, when the panel may no longer exist. The callback therefore holds a
// Ref and tests it before use instead of capturing a bare this. Without an SDK instance the click
// does nothing.
void UI_RoleAttribute_Attr::OnRestBtnClick() {
    SDKMain* sdk = SDKMain::Instance();
    if (!sdk) return;
    sdk->ShowAd([self = Engine::Ref<UI_RoleAttribute_Attr>(this)] {
        if (UI_RoleAttribute_Attr* panel = self.Get()) panel->OnResetAdComplete();
    });
}

void UI_RoleAttribute_Attr::OnResetAdComplete() {
    // The death window's advert revive is its own: a reset leaves it for the run.
    StartTask(SendResetSync(), std::string(RESET_TASK));
}

Engine::Task<> UI_RoleAttribute_Attr::SendResetSync() {
    // The advert takes its own wait panel down on the next frame, which would end a wait started now.
    co_await Engine::NextFrame{};
    // Sending changes nothing on the panel. The point change reply, one of the two that end the
    // wait, is also handled by the window, which then refreshes the list; a refusal leaves the
    // shown values alone.
    PlayerLogic::SendResetPotentialityMsg();
    MsgWaitMgr::StartWaiting(RESET_REPLIES);
}

bool UI_RoleAttribute_Attr::WeaponBlockShown() const { return m_Attr2 && m_Attr2->GetGameObject().ActiveSelf(); }

// Must follow a RefreshAttr each time, because the shot count is appended to the attack text
// already shown. A second call without a refresh between would turn "120x5" into "120x5x5".
void UI_RoleAttribute_Attr::SetAttrActive(const Data::Item::ItemInfo* curItem) {
    // Hiding comes first, so both early returns below, for no item and for an item without an
    // equipment row, leave the block hidden.
    SetPartShown(m_Attr2, false);
    if (!curItem) return;
    const Data::Equipment::EquipmentInfo* row = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(curItem->ItemId);
    if (!row) {
        Common::DebugEx::LogError("UI_RoleAttribute_Attr SetAttrActive,item not Equip,id = " +
                                  std::to_string(curItem->ItemId));
        return;
    }
    SetPartShown(m_Attr2, true);
    // The two kinds are tested separately: a weapon with both attacks shows both groups, one with
    // neither shows none of these lines.
    const bool phy = row->AttackPhy > 0;
    const bool mgc = row->AttackMgc > 0;
    for (const auto& obj : {m_AttackPhyObj, m_CritPhyObj, m_CritAddPhyObj, m_PuncturePhyObj}) SetPartShown(obj, phy);
    for (const auto& obj : {m_AttackMgcObj, m_CritMgcObj, m_CritAddMgcObj, m_PunctureMgcObj}) SetPartShown(obj, mgc);
    // A row with ShotNum 5 and a shown attack of 120 gives "120x5". A ShotNum of 0 adds nothing,
    // and the suffix goes only to the attack kinds the weapon has.
    if (row->ShotNum != 0) {
        const std::string shots = fmt::format(fmt::runtime(SHOT_NUM_FORMAT), row->ShotNum);
        if (phy && m_AttackPhyTxt) m_AttackPhyTxt->SetText(m_AttackPhyTxt->GetText() + shots);
        if (mgc && m_AttackMgcTxt) m_AttackMgcTxt->SetText(m_AttackMgcTxt->GetText() + shots);
    }
    // The earlier layout run is stopped first, so several refreshes within one frame end in a
    // single pass over the final texts.
    StopTask(LAYOUT_TASK);
    StartTask(WaitSetAttrSizeSync(), std::string(LAYOUT_TASK));
}

Engine::Task<> UI_RoleAttribute_Attr::WaitSetAttrSizeSync() {
    // The texts have their sizes once this frame has laid them out.
    co_await Engine::EndOfFrame{};
    // Tested after the wait and not before it, since the blocks may have gone while the frame was
    // finishing.
    if (!m_Attr1 || !m_AttrOffset || !m_Attr2) co_return;
    const float h1 = m_Attr1->Size().y;
    const float hOffset = m_AttrOffset->Size().y;
    // A hidden block counts as height 0, so no empty space is kept for it at the end of the list.
    const float h2 = m_Attr2->GetGameObject().ActiveSelf() ? m_Attr2->Size().y : 0;
    // Each block starts where the one above ends, with y growing more negative downwards. Heights
    // of 300, 20 and 180 give positions 0, -300 and -320 and a total of 500, or 320 with the last
    // block hidden.
    m_Attr1->SetAnchoredPosition({0, 0});
    m_AttrOffset->SetAnchoredPosition({0, -h1});
    m_Attr2->SetAnchoredPosition({0, -(h1 + hOffset)});
    if (m_AttrRectSize) {
        // The size is read first so that only the height changes and the width stays as laid out.
        Engine::Vec2 size = m_AttrRectSize->SizeDelta();
        size.y = h1 + hOffset + h2;
        m_AttrRectSize->SetSizeDelta(size);
    }
}

// Called when the window hides. The rows lose their callbacks and values, so InitAttr and
// RefreshAttr are both needed before the panel is used again. A layout run still waiting for the
// end of the frame is stopped too.
void UI_RoleAttribute_Attr::DestoryAttr() {
    for (auto* row : Rows())
        if (row) row->Destory();
    UseItemTipsMgr::HideTips();
    StopTask(LAYOUT_TASK);
}

// The begin, move and end of a drag are passed to the scroll rect unchanged. It needs the three
// together to follow one drag, so a change to one handler usually concerns the others.
void UI_RoleAttribute_Attr::OnBegainDragEvent(PointerEventData& data) {
    if (m_AttrRect) m_AttrRect->OnBeginDrag(data);
}
void UI_RoleAttribute_Attr::OnDragEvent(PointerEventData& data) {
    if (m_AttrRect) m_AttrRect->OnDrag(data);
}
void UI_RoleAttribute_Attr::OnEndDragEvent(PointerEventData& data) {
    if (m_AttrRect) m_AttrRect->OnEndDrag(data);
}

QEV_REGISTER_COMPONENT(UI_RoleAttrbiute_PotentialityAttr)
QEV_REGISTER_COMPONENT(UI_RoleAttribute_Attr)

}  // namespace Korvane::Qev::UIStructure
