/*
 * Fills a panel that pages through the weapons of one family and shows details of the selected one
 * in its base or awakened form. Picking a family tab reloads m_CurDatas and rebuilds the grid;
 * rebuilding selects a cell, which loads the two form toggles, and the toggle that is on drives
 * the model, texts, skills and layout. The steps share m_CurSelectItemIdx and m_CurAwakenInfo, so
 * both are set before a toggle reports. InitView has to bind the callbacks before ResetView makes
 * the first selection, and Destory drops the data pointers held between showings.
 */
#include "windows/character/weapon/manual/ui_weapon_clutivate_manual.h"

#include <algorithm>
#include <array>
#include <string>

#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "windows/character/compound/ui_compound_need_list.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/compound/scroll_drags.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::WeaponCultivate::WeaponCultivateLogic;
using View::Weapon::UI_WeaponClutivate_CluTap;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Turns 0-255 channels into the engine's 0-1 range with full alpha: 51 becomes 0.2. The division
// is by a float, since an integer one would turn every value below 255 into 0.
Engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

float HeightOf(const Engine::RectTransform* rect) { return rect ? rect->SizeDelta().y : 0; }

// Takes a distance downwards from the top, while anchored y grows upwards, hence the minus: a top
// of 280 is stored as y = -280. The x position is kept.
void SetTop(Engine::RectTransform* rect, float top) {
    if (!rect) return;
    Engine::Vec2 at = rect->AnchoredPosition();
    at.y = -top;
    rect->SetAnchoredPosition(at);
}

void SetHeight(Engine::RectTransform* rect, float height) {
    if (!rect) return;
    Engine::Vec2 size = rect->SizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
}

// Hides the icon's object as well as emptying it, so whoever fills the icon again must first set
// the object active, as OnSelectTipsWeaponCb and RefreshSkillPre do.
void EmptySkill(Grid::UI_Skill_Item* skill) {
    if (!skill) return;
    skill->DestroyItem();
    skill->GetGameObject().SetActive(false);
}

}  // namespace

// ---- UI_WeaponClutivate_ManualItem ----

const UI_WeaponClutivate_ManualItem::QualityLabel* UI_WeaponClutivate_ManualItem::QualityLabelOf(std::uint8_t quality) {
    // The position in the table is the quality value, so the order matters: 0 gives the first
    // label and 4 the last. The table is static, which keeps the returned pointers valid after the
    // call.
    static const std::array<QualityLabel, 5> LABELS = {{{"普通", Rgb(0, 0, 0)},
                                                        {"良品", Rgb(148, 201, 79)},
                                                        {"上等", Rgb(91, 141, 224)},
                                                        {"特等", Rgb(158, 137, 236)},
                                                        {"传说", Rgb(203, 138, 100)}}};
    // A quality of 5 or more has no label and gives null; RefreshItem then leaves the quality text
    // as it is.
    return quality < LABELS.size() ? &LABELS[quality] : nullptr;
}

void UI_WeaponClutivate_ManualItem::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ManualItem>& f) {
    DescribeSpecifyFields(f);
    using T = UI_WeaponClutivate_ManualItem;
    f.Add("m_LockPart", &T::m_LockPart)
        .Add("m_UnlockPart", &T::m_UnlockPart)
        .Add("m_QualityTxt", &T::m_QualityTxt)
        .Add("m_NameTxt", &T::m_NameTxt)
        .Add("m_SelectObj", &T::m_SelectObj);
}

void UI_WeaponClutivate_ManualItem::InitItem(SelectCallback selectCb, PointerCallback begainDrag,
                                             PointerCallback onDrag, PointerCallback onEndDrag) {
    // Runs at every InitView. The callback has to be set before the first click, because
    // OnClickItemEvent calls it without a check.
    m_SelectCb = std::move(selectCb);
    InitItemEvent(LongPressCallback{}, PointerCallback::Bind(this, &UI_WeaponClutivate_ManualItem::OnClickItemEvent),
                  std::move(begainDrag), std::move(onDrag), std::move(onEndDrag), false);
}

// A cell without data ignores clicks, so a click cannot select an index past the end of the list
// on a short last page.
void UI_WeaponClutivate_ManualItem::OnClickItemEvent(PointerEventData& /*data*/) {
    if (m_CurData) m_SelectCb(*this);
}

// idx is the position in the whole family list, not in the page. Null data returns before any look
// changes, so the cell should have been emptied first, as RefreshGrid does.
void UI_WeaponClutivate_ManualItem::RefreshItem(WeaponCompoundData* data, std::int32_t idx) {
    m_Index = idx;
    m_CurData = data;
    if (!data) return;
    UI_Specify_Item::RefreshItem(data->ItemId(), 0);
    SetPartShown(m_LockPart, !data->Unlocked);
    SetPartShown(m_UnlockPart, data->Unlocked);
    const Data::Item::ItemInfo* row = data->ItemInfo();
    // Without an item row the name and quality keep their former text, which is empty after
    // DestroyItem.
    if (!row) return;
    SetText(m_NameTxt, row->ItemName);
    if (const QualityLabel* label = QualityLabelOf(row->Quality); label && m_QualityTxt) {
        m_QualityTxt->SetText(std::string(label->Text));
        m_QualityTxt->SetColor(label->Colour);
    }
}

bool UI_WeaponClutivate_ManualItem::Selected() const { return m_SelectObj && m_SelectObj->ActiveSelf(); }
void UI_WeaponClutivate_ManualItem::SetSelected(bool on) { SetPartShown(m_SelectObj, on); }

void UI_WeaponClutivate_ManualItem::DestroyItem() {
    UI_Specify_Item::DestroyItem();
    // Clearing the data is what makes the emptied cell deaf to clicks; the old index stays in
    // m_Index but is no longer reported.
    m_CurData = nullptr;
    // An emptied cell shows neither look, so a short last page reads as empty cells.
    SetPartShown(m_LockPart, false);
    SetPartShown(m_UnlockPart, false);
    SetPartShown(m_SelectObj, false);
    SetText(m_NameTxt, {});
    SetText(m_QualityTxt, {});
}

// ---- UI_WeaponClutivate_ManualToggle ----

void UI_WeaponClutivate_ManualToggle::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ManualToggle>& f) {
    DescribeSpecifyFields(f);
    using T = UI_WeaponClutivate_ManualToggle;
    // The toggle is marked required because Awake uses it without a null check; the arrow is
    // optional.
    f.Add("m_SelfToggle", &T::m_SelfToggle, Engine::Need::Required).Add("m_SelectArrowObj", &T::m_SelectArrowObj);
}

void UI_WeaponClutivate_ManualToggle::Awake() {
    UI_Specify_Item::Awake();
    // Bound in Awake rather than in InitSelectCb, which the panel calls at every showing and which
    // would add the listener again each time.
    m_SelfToggle->m_onValueChanged.Add(
        Engine::Callback<void(bool)>::Bind(this, &UI_WeaponClutivate_ManualToggle::OnToggleValChang));
}

bool UI_WeaponClutivate_ManualToggle::IsOn() const { return m_SelfToggle && m_SelfToggle->IsOn(); }
void UI_WeaponClutivate_ManualToggle::SetIsOn(bool on) {
    if (m_SelfToggle) m_SelfToggle->SetIsOn(on);
}

// Runs for both directions, but only turning on is reported. When one form replaces the other, the
// panel therefore hears once, from the form now shown.
void UI_WeaponClutivate_ManualToggle::OnToggleValChang(bool isOn) {
    SetPartShown(m_SelectArrowObj, isOn);
    if (isOn) m_SelectCb(CurItemInfo());
}

// ---- UI_WeaponClutivate_Manual ----

void UI_WeaponClutivate_Manual::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Manual>& f) {
    DescribeBaseFields(f);
    using T = UI_WeaponClutivate_Manual;
    // The parts marked required are used below without a null check. Making one of them optional
    // means adding checks wherever it is used.
    f.Add("m_TapList", &T::m_TapList, Engine::Need::Required)
        .Add("m_PagePoint", &T::m_PagePoint)
        .Add("m_ItemRect", &T::m_ItemRect, Engine::Need::Required)
        .Add("m_RectMoveTrans", &T::m_RectMoveTrans)
        .Add("m_PageThreshold", &T::m_PageThreshold)
        .Add("m_ItemList", &T::m_ItemList, Engine::Need::Required)
        .Add("m_FightPowerTxt", &T::m_FightPowerTxt)
        .Add("m_CurBaseWeaponToggle", &T::m_CurBaseWeaponToggle, Engine::Need::Required)
        .Add("m_CurAwakenWeaponToggle", &T::m_CurAwakenWeaponToggle, Engine::Need::Required)
        .Add("m_WeaponNameTxt", &T::m_WeaponNameTxt)
        .Add("m_WeaponTypeTxt", &T::m_WeaponTypeTxt)
        .Add("m_WeaponDescTxt", &T::m_WeaponDescTxt)
        .Add("m_WeaponAppendText", &T::m_WeaponAppendText)
        .Add("m_RisgingSkillIcon", &T::m_RisgingSkillIcon)
        .Add("m_FinalSkillIcon", &T::m_FinalSkillIcon)
        .Add("m_ScrollRectTrans", &T::m_ScrollRectTrans)
        .Add("m_NodeSkill", &T::m_NodeSkill)
        .Add("m_AppendTxtTrans", &T::m_AppendTxtTrans)
        .Add("m_ScrollRect", &T::m_ScrollRect)
        .Add("m_DescCanvas", &T::m_DescCanvas)
        .Add("m_ManualBar", &T::m_ManualBar)
        .Add("m_SkillList", &T::m_SkillList);
}

// The scroll listener is added here and not in InitView, which runs at every showing: repeated
// adding would handle one scroll movement several times.
void UI_WeaponClutivate_Manual::Start() {
    m_ItemRect->m_onValueChanged.Add(
        Engine::Callback<void(Engine::Vec2)>::Bind(this, &UI_WeaponClutivate_Manual::OnRectValChange));
}

void UI_WeaponClutivate_Manual::InitView() {
    UI_WeaponClutivate_Base::InitView();
    for (std::size_t i = 0; i < m_TapList.size(); ++i) {
        if (!m_TapList[i]) continue;
        m_TapList[i]->RegisterTab(
            UI_Itembag_BagTab::SelectCallback::Bind(this, &UI_WeaponClutivate_Manual::SelectTapCb));
        m_TapList[i]->SetIsOn(i == 0);
    }
    // Only a starting value, which may be null when the list is empty or its first entry is unset.
    // ResetView then picks the family that is really shown.
    m_CurTap = m_TapList.empty() ? nullptr : m_TapList.front().Get();
    const ScrollDrags grid = ScrollDrags::Of(m_ItemRect.Get());
    for (const auto& slot : m_ItemList)
        if (slot)
            slot->InitItem(
                UI_WeaponClutivate_ManualItem::SelectCallback::Bind(this, &UI_WeaponClutivate_Manual::OnSelectItemCb),
                grid.m_Begin, grid.m_Drag, grid.m_End);
    // Both toggles report to the same method, which tells the forms apart by item id. The callback
    // must be in place before a selection turns a toggle on, since the toggle calls it unchecked.
    const auto shown =
        UI_WeaponClutivate_ManualToggle::SelectCallback::Bind(this, &UI_WeaponClutivate_Manual::OnSelectTipsWeaponCb);
    m_CurBaseWeaponToggle->InitSelectCb(shown);
    m_CurAwakenWeaponToggle->InitSelectCb(shown);
    const ScrollDrags info = ScrollDrags::Of(m_ScrollRect.Get());
    for (Grid::UI_Skill_Item* skill : {m_RisgingSkillIcon.Get(), m_FinalSkillIcon.Get()})
        if (skill) skill->InitItem(m_DescCanvas.Get(), {}, info.m_Begin, info.m_Drag, info.m_End);
}

void UI_WeaponClutivate_Manual::ResetView() {
    UI_WeaponClutivate_Base::ResetView();
    SetSelect(Common::WeaponCultivateType::Bow);
}

// Picks the first tab of that family; if there is none, the current view stays.
void UI_WeaponClutivate_Manual::SetSelect(Common::WeaponCultivateType type) {
    for (const auto& tab : m_TapList) {
        if (!tab || tab->ViewType() != type) continue;
        tab->SetIsOn(true);
        // Called directly so that the refresh does not depend on the tab reporting a change, which
        // it may not do when it was on already.
        SelectTapCb(*tab);
        return;
    }
}

void UI_WeaponClutivate_Manual::Destory() {
    m_CurSelectItemIdx = 0;
    m_Pager.Clear();
    m_CurTap = {};
    m_CurItem = {};
    m_CurDatas.clear();
    // The next showing's first weapon may have no awakened form: the toggles must not read this one's.
    m_CurAwakenInfo = nullptr;
    for (const auto& slot : m_ItemList)
        if (slot) slot->DestroyItem();
    for (const auto& skill : m_SkillList) EmptySkill(skill.Get());
    EmptySkill(m_RisgingSkillIcon.Get());
    EmptySkill(m_FinalSkillIcon.Get());
}

// The row hands over the base tab type, but a family can only be read from the derived one, so a
// tab of another kind is ignored.
void UI_WeaponClutivate_Manual::SelectTapCb(UI_Itembag_BagTab& tab) {
    auto* family = dynamic_cast<UI_WeaponClutivate_CluTap*>(&tab);
    if (!family) return;
    m_CurTap = family;
    RefreshView();
}

void UI_WeaponClutivate_Manual::RefreshView() {
    auto datas = m_CurTap ? WeaponCultivateLogic::GetDataByViewType(m_CurTap->ViewType()) : std::nullopt;
    if (!datas || datas->empty()) return;
    m_CurDatas = std::move(*datas);
    // The pager must know the new count before its page count and current page are read for the
    // page points.
    m_Pager.Reset(static_cast<std::int32_t>(m_CurDatas.size()));
    if (m_PagePoint) {
        m_PagePoint->ResetPagePoints(m_Pager.MaxPage());
        m_PagePoint->SetCurPage(m_Pager.CurPage());
    }
    // Reset before the grid is built, because RefreshGrid looks for this index and selects its
    // cell, which in turn fills the information side.
    m_CurSelectItemIdx = 0;
    RefreshGrid();
    RefreshSkillPre();
}

void UI_WeaponClutivate_Manual::RefreshGrid() {
    // A selection on another page stays the information side's weapon, but no cell of this page is marked.
    m_CurItem = {};
    for (const auto& slot : m_ItemList)
        if (slot) slot->DestroyItem();
    UI_WeaponClutivate_ManualItem* select = nullptr;
    for (std::int32_t k = 0; k < PAGE_SIZE && k < static_cast<std::int32_t>(m_ItemList.size()); ++k) {
        // Cell number plus page start gives the list index: with a page starting at 8, the third
        // cell (k = 2) shows entry 10. Past the end the loop stops and the remaining cells stay
        // emptied.
        const std::int32_t index = m_Pager.PageStart() + k;
        if (index >= static_cast<std::int32_t>(m_CurDatas.size())) break;
        UI_WeaponClutivate_ManualItem* slot = m_ItemList[static_cast<std::size_t>(k)].Get();
        if (!slot) continue;
        slot->RefreshItem(m_CurDatas[static_cast<std::size_t>(index)], index);
        if (index == m_CurSelectItemIdx) select = slot;
    }
    // Selecting waits until all cells are filled, as it sets off the whole update of the
    // information side.
    if (select) OnSelectItemCb(*select);
}

// Null when the index lies outside the current list, for instance after Destory has cleared it;
// callers check for that.
WeaponCompoundData* UI_WeaponClutivate_Manual::SelectedData() const {
    if (m_CurSelectItemIdx < 0 || m_CurSelectItemIdx >= static_cast<std::int32_t>(m_CurDatas.size())) return nullptr;
    return m_CurDatas[static_cast<std::size_t>(m_CurSelectItemIdx)];
}

void UI_WeaponClutivate_Manual::OnSelectItemCb(UI_WeaponClutivate_ManualItem& item) {
    // The old mark is removed before the new one is set, so selecting the same cell again leaves
    // it marked.
    if (m_CurItem) m_CurItem->SetSelected(false);
    item.SetSelected(true);
    m_CurItem = &item;
    // Must be stored before the toggles change, since their report reads the weapon back through
    // SelectedData.
    m_CurSelectItemIdx = item.Index();

    const WeaponCompoundData* recipe = SelectedData();
    const auto* awaken = recipe ? Data::StaticData::WeaponDataMgr().GetAwakenInfoById(recipe->ItemId()) : nullptr;
    if (!awaken) return;
    // Also needed before the toggles report: OnSelectTipsWeaponCb compares the reported item id
    // with this row to know which form it has.
    m_CurAwakenInfo = awaken;
    m_CurBaseWeaponToggle->DestroyItem();
    m_CurBaseWeaponToggle->RefreshItem(awaken->CurWeaponId);
    m_CurAwakenWeaponToggle->DestroyItem();
    m_CurAwakenWeaponToggle->RefreshItem(awaken->TgtWeaponId);
    // Turning the toggle on reports the awakened form itself; one that was on already is reported here.
    if (m_CurAwakenWeaponToggle->IsOn())
        OnSelectTipsWeaponCb(m_CurAwakenWeaponToggle->CurItemInfo());
    else
        m_CurAwakenWeaponToggle->SetIsOn(true);
}

void UI_WeaponClutivate_Manual::OnSelectTipsWeaponCb(const Data::Item::ItemInfo* itemInfo) {
    if (!itemInfo) return;
    ResetModel(itemInfo->ItemId);
    const WeaponCompoundData* recipe = SelectedData();
    // Name, type and description come from the selected recipe, so they are the same for both
    // forms. The model, fight power and added attributes follow the form.
    if (recipe && recipe->ItemInfo()) {
        const Data::Item::ItemInfo& row = *recipe->ItemInfo();
        SetText(m_WeaponNameTxt, row.ItemName);
        SetText(m_WeaponTypeTxt, row.SubTypeName);
        SetText(m_WeaponDescTxt, UI_Compound_ResultItem::FormatDesc(row.GetDefaultItemDescription()));
    }
    if (m_CurAwakenInfo) {
        if (itemInfo->ItemId == m_CurAwakenInfo->TgtWeaponId) {
            SetText(m_FightPowerTxt, std::to_string(WeaponCultivateLogic::GetWeaponMaxFightPower(itemInfo->ItemId)));
            EmptySkill(m_RisgingSkillIcon.Get());
            EmptySkill(m_FinalSkillIcon.Get());
            const auto* equip = recipe ? recipe->EquipInfo() : nullptr;
            if (m_RisgingSkillIcon) {
                m_RisgingSkillIcon->GetGameObject().SetActive(true);
                // A recipe without equipment data passes skill id 0.
                m_RisgingSkillIcon->RefreshItem(equip ? equip->RisingSkillId : 0);
            }
            if (m_FinalSkillIcon) {
                m_FinalSkillIcon->GetGameObject().SetActive(true);
                m_FinalSkillIcon->RefreshItem(m_CurAwakenInfo->FinalSkillId);
            }
            auto attrs = WeaponCultivateLogic::GetWeaponMaxAttrs(itemInfo->ItemId);
            SetText(m_WeaponAppendText,
                    attrs.empty() ? std::string() : WeaponCultivateLogic::GetAppendDesc(itemInfo->ItemId, attrs));
        } else {
            SetText(m_FightPowerTxt, std::to_string(WeaponCultivateLogic::GetBaseWeaponFightPower(itemInfo->ItemId)));
            SetText(m_WeaponAppendText, {});
        }
    }
    // Has to come last: the layout measures the texts set above.
    LayoutInfo();
}

// Stacks description, skill node and added text, then sizes the scroll content to hold them. With
// the description at y = -200 and heights of 80, 120 and 60, the node goes to 280, the added text
// to 400, and the content becomes 460 high.
void UI_WeaponClutivate_Manual::LayoutInfo() {
    if (!m_WeaponDescTxt) return;
    auto* desc = m_WeaponDescTxt->GetComponent<Engine::RectTransform>();
    if (!desc) return;
    // The description starts where the scene puts it, below the top part; the rest stacks under it.
    const float top = -desc->AnchoredPosition().y;
    const float descHeight = m_WeaponDescTxt->PreferredHeight();
    SetHeight(desc, descHeight);
    const float nodeHeight = HeightOf(m_NodeSkill.Get());
    SetTop(m_NodeSkill.Get(), top + descHeight);
    const float appendHeight = m_WeaponAppendText ? m_WeaponAppendText->PreferredHeight() : 0;
    SetTop(m_AppendTxtTrans.Get(), top + descHeight + nodeHeight);
    SetHeight(m_AppendTxtTrans.Get(), appendHeight);
    SetHeight(m_ScrollRectTrans.Get(), top + descHeight + nodeHeight + appendHeight);
}

void UI_WeaponClutivate_Manual::RefreshSkillPre() {
    for (const auto& skill : m_SkillList) EmptySkill(skill.Get());
    // Past this check the list is not empty, so the division by total below cannot be by zero.
    if (!m_CurTap || m_CurDatas.empty()) return;
    const Common::WeaponCultivateType family = m_CurTap->ViewType();
    const std::int32_t unlocked = WeaponCultivateLogic::GetCompoundUnlcokNum(family);
    const auto total = static_cast<std::int32_t>(m_CurDatas.size());
    if (m_ManualBar) {
        m_ManualBar->SetCurValue(unlocked);
        m_ManualBar->SetMaxValue(total);
    }
    const auto* manual = Data::StaticData::WeaponDataMgr().GetWeaponManualSkillListByType(family);
    if (!manual || !manual->SkillList) return;
    const float width = m_ManualBar ? m_ManualBar->MaxWidth() : 0;
    const auto& skills = *manual->SkillList;
    // Stops at the shorter of the two lists. Icons left over stay hidden, as all were emptied
    // above.
    for (std::size_t k = 0; k < skills.size() && k < m_SkillList.size(); ++k) {
        View::Weapon::UI_WeaponClutivate_SkillIcon* icon = m_SkillList[k].Get();
        if (!icon) continue;
        icon->GetGameObject().SetActive(true);
        icon->RefreshItem(skills[k], unlocked);
        // Each skill sits where its own unlock count falls along the bar.
        const float at = std::min(static_cast<float>(skills[k].UnlockNum) / static_cast<float>(total), 1.0f);
        // With 20 weapons and a bar 400 wide, a skill unlocked at 5 sits at x = 100. A count above
        // the total is held at the bar's end. Without a bar the width is 0 and all icons get x =
        // 0.
        if (auto* rect = icon->GetComponent<Engine::RectTransform>()) {
            Engine::Vec2 pos = rect->AnchoredPosition();
            pos.x = at * width;
            rect->SetAnchoredPosition(pos);
        }
    }
}

void UI_WeaponClutivate_Manual::OnRectValChange(Engine::Vec2 /*position*/) {
    if (m_CurDatas.empty()) return;
    const std::int32_t before = m_Pager.CurPage();
    // The pager decides from the vertical speed and the threshold. When it declines, the content
    // is put back at its origin and the page stays.
    if (!m_Pager.OnVelocity(m_ItemRect->Velocity().y, m_PageThreshold)) {
        if (m_RectMoveTrans) m_RectMoveTrans->SetAnchoredPosition({0, 0});
        return;
    }
    // The grid is rebuilt only when the page moves: a swipe below the threshold shows the same cells.
    if (m_Pager.CurPage() == before) return;
    if (m_PagePoint) m_PagePoint->SetCurPage(m_Pager.CurPage());
    RefreshGrid();
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ManualItem)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ManualToggle)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Manual)

}  // namespace Korvane::Qev::UIStructure
