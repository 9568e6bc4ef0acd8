/*
 * Turns a chosen weapon and a count of mastery items into a preview and then a feeding request.
 * Picking a list entry stores its uid, and RefreshSelect counts the bag, shows the weapon and puts
 * the count back to 0. Later changes of the count go through SetTargetNumTxt, which draws the
 * present state for 0 and the previewed one otherwise. RefreshAttrAndLv must run for a weapon
 * before SetTempAttr or OnOKBtnClick, because it sets the m_nCanUpLv that both test. A sent
 * request leaves the OK button disabled until RefreshSelect or OnMasteryRefused enables it.
 */
#include "windows/character/weapon/mastery/ui_weapon_clutivate_mastery.h"

#include <cmath>
#include <string>

#include "core/common/game_value.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_key_board.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::WeaponCultivate::WeaponCultivateLogic;
using View::Weapon::UI_WeaponClutivate_ListItem;

// Texts registered without Required may be unset; a missing one is skipped.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Callers take a null row as the end of the table or as a bonus of 0.
const Data::WeaponCultivate::WeaponMasteryInfo* MasteryRow(std::int32_t level) {
    return Data::StaticData::WeaponDataMgr().GetMasteryInfoByLv(level);
}

std::string Plus(std::int32_t value) { return "+" + std::to_string(value); }

}  // namespace

void UI_WeaponClutivate_Mastery::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Mastery>& f) {
    DescribeBaseFields(f);
    using T = UI_WeaponClutivate_Mastery;
    // The list, the bar, the three buttons and the item slot are used below without a null test,
    // so they have to stay Required unless such tests are added.
    f.Add("m_LeftHasItem", &T::m_LeftHasItem, Engine::Need::Required)
        .Add("m_RightHasItme", &T::m_RightHasItme, Engine::Need::Required)
        .Add("m_NotMaxLv", &T::m_NotMaxLv)
        .Add("m_FightPowerTxt", &T::m_FightPowerTxt)
        .Add("m_OpenList", &T::m_OpenList, Engine::Need::Required)
        .Add("m_CurPowerTxt", &T::m_CurPowerTxt)
        .Add("m_TargetPowerTxt", &T::m_TargetPowerTxt)
        .Add("m_CurHpTxt", &T::m_CurHpTxt)
        .Add("m_TargetHpTxt", &T::m_TargetHpTxt)
        .Add("m_CurLvTxt", &T::m_CurLvTxt)
        .Add("m_TargetLvTxt", &T::m_TargetLvTxt)
        .Add("m_Bar", &T::m_Bar, Engine::Need::Required)
        .Add("m_TargetNum", &T::m_TargetNum)
        .Add("m_AddBtn", &T::m_AddBtn, Engine::Need::Required)
        .Add("m_DelBtn", &T::m_DelBtn, Engine::Need::Required)
        .Add("m_OKBtn", &T::m_OKBtn, Engine::Need::Required)
        .Add("m_KeyBoardOpenBtn", &T::m_KeyBoardOpenBtn)
        .Add("m_NeedItem", &T::m_NeedItem, Engine::Need::Required)
        .Add("m_ItemNameTxt", &T::m_ItemNameTxt)
        .Add("m_NormalTxtColor", &T::m_NormalTxtColor)
        .Add("m_TempTxtColor", &T::m_TempTxtColor);
}

void UI_WeaponClutivate_Mastery::Start() {
    using Click = Engine::Callback<void()>;
    m_AddBtn->m_onClick.Add(Click::Bind(this, &UI_WeaponClutivate_Mastery::OnAddBtnClick));
    m_DelBtn->m_onClick.Add(Click::Bind(this, &UI_WeaponClutivate_Mastery::OnDelBtnClick));
    m_OKBtn->m_onClick.Add(Click::Bind(this, &UI_WeaponClutivate_Mastery::OnOKBtnClick));
    // An optional plain object, not a button, so its click comes through the event listener; the
    // assignment replaces a handler set earlier.
    if (m_KeyBoardOpenBtn)
        UIEventListener::Get(*m_KeyBoardOpenBtn).onClick =
            PointerCallback::Bind(this, &UI_WeaponClutivate_Mastery::OnKeyBoardOpenTap);
}

void UI_WeaponClutivate_Mastery::InitView() {
    UI_WeaponClutivate_Base::InitView();
    m_PropItemInfo = Data::StaticData::ItemMgr().GetItemById(Common::GameValue::PAYITEM_MASTERY);
    m_nMaxNum = OwnedItems();
    m_OpenList->InitList(
        UI_WeaponClutivate_ListItem::SelectCallback::Bind(this, &UI_WeaponClutivate_Mastery::OnSelectItem));
}

void UI_WeaponClutivate_Mastery::ResetView() {
    UI_WeaponClutivate_Base::ResetView();
    // The entry chosen last may hold another weapon now, or none: the list picks its first weapon afresh.
    m_CurSelectItem = {};
    m_nCurUid = 0;
    const auto list = WeaponCultivateLogic::GetAllWeaponCulitivate();
    SetPartShown(m_LeftHasItem, list.has_value());
    m_OpenList->RefreshList(list ? &*list : nullptr, 0);
    // If the list chose nothing, OnSelectItem did not run, so the right side and the model are
    // cleared from here.
    if (!m_CurSelectItem) RefreshSelect();
    m_NeedItem->RefreshItem(Common::GameValue::PAYITEM_MASTERY);
    SetText(m_ItemNameTxt, m_PropItemInfo ? m_PropItemInfo->ItemName : std::string());
    // RefreshSelect returns before resetting the count when no weapon is chosen, so the count is
    // reset here as well.
    SetTargetNumTxt(0);
}

// With the entry and the uid dropped, Selected() returns null and OnOKBtnClick sends nothing until
// a new selection.
void UI_WeaponClutivate_Mastery::Destory() {
    m_CurSelectItem = {};
    m_nCurUid = 0;
    m_nCurTargetNum = 0;
    m_OpenList->ClearList();
    m_NeedItem->DestroyItem();
}

void UI_WeaponClutivate_Mastery::OnSelectItem(UI_WeaponClutivate_ListItem& item, bool isOn) {
    // Switching an entry off leaves the stored choice alone; only switching one on replaces it.
    if (!isOn) return;
    m_CurSelectItem = &item;
    m_nCurUid = item.UID();
    RefreshSelect();
}

const WeaponCultivate* UI_WeaponClutivate_Mastery::Selected() const {
    // Looked up by uid each time: a bag change may have dropped the record the entry was filled from.
    return m_CurSelectItem && m_nCurUid != 0 ? WeaponCultivateLogic::GetWeaponDataById(m_nCurUid) : nullptr;
}

std::int32_t UI_WeaponClutivate_Mastery::OwnedItems() const {
    return Logic::ItemBag::ItemBagLogic::GetBagItemCount(Common::ItemBagType::Props, Common::BagTabType::PROP_PROP,
                                                         Common::GameValue::PAYITEM_MASTERY);
}

// Param1 of the item row is the proficiency one item gives. Without the row it is 0, and a preview
// adds no points.
std::int32_t UI_WeaponClutivate_Mastery::PointsPerItem() const { return m_PropItemInfo ? m_PropItemInfo->Param1 : 0; }

std::int32_t UI_WeaponClutivate_Mastery::HpOf(std::int32_t endurance) const {
    const auto* conversion =
        Data::StaticData::EquipmentMgr().GetEquipAttrTransInfo(Common::AttrTransformType::Endurance);
    const float factor = conversion ? conversion->HpPrama : 0;
    // Rounds down: a factor of 2.5 with 3 endurance gives 7.5, shown as 7. Without a conversion
    // row the result is 0.
    return static_cast<std::int32_t>(std::floor(factor * static_cast<float>(endurance)));
}

void UI_WeaponClutivate_Mastery::RefreshSelect() {
    // Counted afresh because feeding uses items up; the add button, the keypad and the OK check
    // all compare against this number.
    m_nMaxNum = OwnedItems();
    const WeaponCultivate* weapon = Selected();
    SetPartShown(m_RightHasItme, weapon != nullptr);
    m_Bar->GetGameObject().SetActive(weapon != nullptr);
    // Ends the wait begun in OnOKBtnClick. It stands before the early return so that the button is
    // enabled again even when no weapon is left.
    m_OKBtn->SetInteractable(true);
    if (!weapon) {
        ResetModel(static_cast<WeaponCultivate*>(nullptr));
        return;
    }
    SetText(m_FightPowerTxt, std::to_string(WeaponCultivateLogic::GetWeaponFightPower(weapon->UID())));
    ResetModel(WeaponCultivateLogic::GetWeaponDataById(weapon->UID()));
    SetTargetNumTxt(0);
}

void UI_WeaponClutivate_Mastery::SetTargetNumTxt(std::int32_t num) {
    // Stored before the branch below, because SetTempAttr reads the count from the member. Without
    // a weapon only the number and its text change.
    m_nCurTargetNum = num;
    SetText(m_TargetNum, std::to_string(num));
    if (!Selected()) return;
    if (num <= 0)
        RefreshAttrAndLv();
    else
        SetTempAttr();
}

void UI_WeaponClutivate_Mastery::OnAddBtnClick() {
    if (m_nCurTargetNum < m_nMaxNum) SetTargetNumTxt(m_nCurTargetNum + 1);
}

void UI_WeaponClutivate_Mastery::OnDelBtnClick() {
    if (m_nCurTargetNum > 0) SetTargetNumTxt(m_nCurTargetNum - 1);
}

void UI_WeaponClutivate_Mastery::OnKeyBoardOpenTap(PointerEventData& /*data*/) { OnKeyBoardOpenBtnClick(); }

void UI_WeaponClutivate_Mastery::OnKeyBoardOpenBtnClick() {
    if (UIKeyBoard::IsShowing()) {
        UIKeyBoard::HideKeyBoard();
        return;
    }
    // The keypad refuses its maximum itself; one above the owned count lets every owned count be typed.
    UIKeyBoard::ShowKeyBoard(Common::Callback<std::int32_t>::Bind(this, &UI_WeaponClutivate_Mastery::OnKeyBoardOk),
                             m_nMaxNum + 1);
}

void UI_WeaponClutivate_Mastery::OnKeyBoardOk(std::int32_t num) {
    // A larger number is dropped and the earlier count stays. With 12 items owned the keypad is
    // given 13, and a typed 12 is accepted here.
    if (num <= m_nMaxNum) SetTargetNumTxt(num);
}

void UI_WeaponClutivate_Mastery::RefreshAttrAndLv() {
    const WeaponCultivate* weapon = Selected();
    if (!weapon) return;
    const std::int32_t level = weapon->MasteryLv();
    const std::int32_t proficiency = weapon->Proficiency();
    const auto cap = WeaponCultivateLogic::MasteryCapOfQuality(weapon->Quality());
    // Levels still open below the quality's cap: level 7 under a cap of 10 gives 3. At the cap, or
    // for a quality without one, it is 0, which blocks both the preview and the feeding.
    m_nCanUpLv = cap && level < *cap ? *cap - level : 0;

    const auto* row = MasteryRow(level);
    SetText(m_CurPowerTxt, Plus(row ? row->Power : 0));
    SetText(m_CurHpTxt, Plus(HpOf(row ? row->Endurance : 0)));
    SetText(m_CurLvTxt, std::to_string(level));

    SetPartShown(m_NotMaxLv, m_nCanUpLv != 0);
    m_Bar->SetShowTemp(false);
    m_Bar->SetCurValue(proficiency);
    // The table may end below the cap; then there is no next row either and the bar is drawn as it
    // is at the cap.
    const auto* next = m_nCanUpLv > 0 ? MasteryRow(level + 1) : nullptr;
    if (next) {
        // Takes back the preview colour that SetTempAttr may have left on these texts.
        for (const auto* text : {&m_TargetPowerTxt, &m_TargetHpTxt})
            if (*text) (*text)->SetColor(m_NormalTxtColor);
        SetText(m_TargetPowerTxt, Plus(next->Power));
        SetText(m_TargetHpTxt, Plus(HpOf(next->Endurance)));
        SetText(m_TargetLvTxt, std::to_string(next->MasteryLv));
        m_Bar->SetMaxValue(next->Proficiency);
    } else {
        // With no level to work toward, the maximum equals the current value, so the bar is full.
        m_Bar->SetMaxValue(proficiency);
    }
}

// Each step pays the next level's need out of the points held. From level 3 with 50 held and 300
// added, where level 4 needs 100 and level 5 needs 200, the 350 points become 250 at level 4 and
// 50 at level 5. If level 6 needs 400, the result is level 5 with 50 of 400; if the cap is 5, it
// is level 5 with 200 of 200 and AtCap set.
MasteryReach UI_WeaponClutivate_Mastery::Reach(std::int32_t level, std::int32_t proficiency, std::int32_t added,
                                               std::int32_t cap) {
    MasteryReach reach{level, proficiency + added, 0, false};
    // Each pass returns or raises the level by one, so the loop ends at the cap at the latest,
    // even over rows that need 0 points.
    for (;;) {
        const auto* next = reach.Level < cap ? MasteryRow(reach.Level + 1) : nullptr;
        if (!next) {
            // The cap or the table's end: what this level took fills it.
            const auto* own = MasteryRow(reach.Level);
            // Points beyond the cap are not reported: Left becomes the full need, whatever
            // remained.
            reach.AtCap = true;
            reach.Need = own ? own->Proficiency : 0;
            reach.Left = reach.Need;
            return reach;
        }
        reach.Need = next->Proficiency;
        if (reach.Left < reach.Need) return reach;
        reach.Left -= reach.Need;
        ++reach.Level;
    }
}

void UI_WeaponClutivate_Mastery::SetTempAttr() {
    const WeaponCultivate* weapon = Selected();
    if (!weapon || m_nCanUpLv <= 0) return;
    const std::int32_t level = weapon->MasteryLv();
    const std::int32_t proficiency = weapon->Proficiency();
    const std::int32_t added = m_nCurTargetNum * PointsPerItem();
    const auto* next = MasteryRow(level + 1);
    if (!next) return;
    const std::int32_t need = next->Proficiency;

    // An exact fill still counts as within the level. With 40 of 100 held, 60 more points show 100
    // of 100, whereas Reach would step up and leave 0.
    if (added <= need - proficiency) {
        // Still within the next level: the bar previews its fill.
        RefreshAttrAndLv();
        // RefreshAttrAndLv has to come before these calls: it restores the next level's bonus and
        // colours after a longer preview, but it also switches the preview part of the bar off.
        m_Bar->SetMaxValue(need);
        m_Bar->SetShowTemp(true);
        m_Bar->SetTempValue(proficiency + added);
        SetText(m_TargetLvTxt, std::to_string(level + 1));
        return;
    }

    // Past a level boundary: the level the points reach, its bonus, and the points left toward the one after.
    const MasteryReach reach = Reach(level, proficiency, added, level + m_nCanUpLv);
    const auto* reached = MasteryRow(reach.Level);
    for (const auto* text : {&m_TargetPowerTxt, &m_TargetHpTxt})
        if (*text) (*text)->SetColor(m_TempTxtColor);
    SetText(m_TargetPowerTxt, Plus(reached ? reached->Power : 0));
    SetText(m_TargetHpTxt, Plus(HpOf(reached ? reached->Endurance : 0)));
    SetText(m_TargetLvTxt, std::to_string(reach.Level));
    // The held points are already part of reach.Left, so the current part of the bar is emptied
    // and only the preview part is filled.
    m_Bar->SetCurValue(0);
    m_Bar->SetMaxValue(reach.Need);
    m_Bar->SetShowTemp(true);
    m_Bar->SetTempValue(reach.Left);
}

void UI_WeaponClutivate_Mastery::OnOKBtnClick() {
    const WeaponCultivate* weapon = Selected();
    // Tests each limit again, since the button can be pressed with a count of 0 or with a weapon
    // at its cap.
    if (!weapon || m_nCurTargetNum < 1 || m_nCurTargetNum > m_nMaxNum || m_nCanUpLv < 1) return;
    WeaponCultivateLogic::SendMasteryMsg(weapon->UID(), m_nCurTargetNum);
    // Keeps a second press from sending the same feed again before the reply.
    m_OKBtn->SetInteractable(false);
}

void UI_WeaponClutivate_Mastery::OnMasteryRefused() {
    if (m_OKBtn) m_OKBtn->SetInteractable(true);
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Mastery)

}  // namespace Korvane::Qev::UIStructure
