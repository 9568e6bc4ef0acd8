/*
 * Draws a chosen weapon's current and next star level with the odds and costs of rising, and sends
 * the rise request to the server. List clicks, ResetView and the choice held in m_Choice lead to
 * RefreshSelect, which redraws the right side and works out m_CanRisingStar. Both rise buttons and
 * both click handlers read that flag, so it is only as fresh as the last RefreshSelect. The advert
 * path adds a detour: ShowAd calls back into OnAdvertWatched, which starts the wait and then
 * sends. Update runs the wait down and redraws the advert button between refreshes.
 */
#include "windows/character/weapon/rising_star/ui_weapon_clutivate_risingstar.h"

#include <fmt/format.h>

#include <string>

#include "core/common/game_value.h"
#include "core/sdk/sdk_main.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::BagTabType;
using Common::GameValue;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;
using Logic::WeaponCultivate::WeaponCultivateLogic;

// Lets RefreshSelect write its texts without testing each reference; an unset one is skipped.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The plus sign is fixed text, so a level that gives nothing to an attribute reads +0.
std::string Bonus(std::int32_t value) { return "+" + std::to_string(value); }

/// Rising-star costs are counted in the props bag's prop tab only.
std::int32_t OwnedForRise(std::int32_t itemId) {
    return ItemBagLogic::GetBagItemCount(ItemBagType::Props, BagTabType::PROP_PROP, itemId);
}

}  // namespace

void UI_WeaponClutivate_RisingStar::DescribeFields(Engine::FieldList<UI_WeaponClutivate_RisingStar>& f) {
    using P = UI_WeaponClutivate_RisingStar;
    constexpr auto R = Engine::Need::Required;
    // The base adds its own fields and the weapon list fields, which it reaches as a friend of
    // this class; only the fields special to this tab follow. The get-more button is the one entry
    // below not marked Required.
    DescribeBaseFields(f);
    DescribeWeaponListFields(f);
    f.Add("m_CurStar", &P::m_CurStar, R)
        .Add("m_NextStar", &P::m_NextStar, R)
        .Add("m_CurPowerTxt", &P::m_CurPowerTxt, R)
        .Add("m_CurEnduranceTxt", &P::m_CurEnduranceTxt, R)
        .Add("m_CurAgilityTxt", &P::m_CurAgilityTxt, R)
        .Add("m_CurBrainsTxt", &P::m_CurBrainsTxt, R)
        .Add("m_CurSpiritTxt", &P::m_CurSpiritTxt, R)
        .Add("m_NextPowerTxt", &P::m_NextPowerTxt, R)
        .Add("m_NextEnduranceTxt", &P::m_NextEnduranceTxt, R)
        .Add("m_NextAgilityTxt", &P::m_NextAgilityTxt, R)
        .Add("m_NextBrainsTxt", &P::m_NextBrainsTxt, R)
        .Add("m_NextSpiritTxt", &P::m_NextSpiritTxt, R)
        .Add("m_ExtraTxt", &P::m_ExtraTxt, R)
        .Add("m_HasNextLvObj", &P::m_HasNextLvObj, R)
        .Add("m_PowerObj", &P::m_PowerObj, R)
        .Add("m_MatObj", &P::m_MatObj, R)
        .Add("m_PowerItem", &P::m_PowerItem, R)
        .Add("m_MatailItem", &P::m_MatailItem, R)
        .Add("m_PowerNumTxt", &P::m_PowerNumTxt, R)
        .Add("m_MatNumTxt", &P::m_MatNumTxt, R)
        .Add("m_SuccessfulTxt", &P::m_SuccessfulTxt, R)
        .Add("m_GetMoreBtn", &P::m_GetMoreBtn)
        .Add("m_OkBtn", &P::m_OkBtn, R)
        .Add("m_AdvOkBtn", &P::m_AdvOkBtn, R)
        .Add("m_AdvTimerTxt", &P::m_AdvTimerTxt, R)
        .Add("m_AdvTipTxt", &P::m_AdvTipTxt, R);
}

void UI_WeaponClutivate_RisingStar::Awake() {
    UI_WeaponClutivate_Base::Awake();
    // The get-more button is there to look at: nothing sells power or fragments.
    if (m_OkBtn)
        m_OkBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_RisingStar::OnOkBtnClick));
    if (m_AdvOkBtn)
        m_AdvOkBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_RisingStar::OnAdvOkBtnClick));
}

void UI_WeaponClutivate_RisingStar::InitView() {
    UI_WeaponClutivate_Base::InitView();
    // Rows report their clicks to OnSelectItem. Destory clears the list again, so this has to run
    // at each showing.
    if (m_OpenList)
        m_OpenList->InitList(
            UI_WeaponClutivate_OpenList::SelectCallback::Bind(this, &UI_WeaponClutivate_RisingStar::OnSelectItem));
    const auto longPress =
        Grid::UI_Specify_Item::LongPressCallback::Bind(this, &UI_WeaponClutivate_RisingStar::OnLongPressEvent);
    for (const auto& slot : {m_PowerItem, m_MatailItem}) {
        if (!slot) continue;
        slot->InitItem(m_Canvas.Get());
        // Only the long press is handled, to show the item's tips; the other callbacks are passed
        // empty.
        slot->InitItemEvent(longPress, {}, {}, {}, {}, false);
    }
    m_Cooldown.Load();
    for (const auto& star : {m_CurStar, m_NextStar})
        if (star) star->SetNeedNullStar(true);
}

void UI_WeaponClutivate_RisingStar::ResetView() {
    UI_WeaponClutivate_Base::ResetView();
    // The wait went on while other tabs were up.
    m_Cooldown.Recompute();
    // A chosen weapon that is gone (decomposed, awakened into another) leaves nothing chosen.
    SetPartShown(m_LeftHasItem, m_Choice.Refill(m_OpenList.Get(), m_Choice.Uid()));
    // Needed even when the list came out empty: with no record, RefreshSelect hides the right side
    // and turns the buttons off.
    RefreshSelect();
}

void UI_WeaponClutivate_RisingStar::OnSelectItem(UI_WeaponClutivate_ListItem& entry, bool isOn) {
    // A row being switched off must not become the chosen one.
    if (!isOn) return;
    // Remembered by uid: a later refresh re-sorts the list and the same weapon stays chosen.
    m_Choice.Choose(entry);
    RefreshSelect();
}

void UI_WeaponClutivate_RisingStar::RefreshSelect() {
    Logic::WeaponCultivate::WeaponCultivate* record = m_Choice.Record();
    SetPartShown(m_RightHasItme, record != nullptr);
    // Nothing can rise until a weapon with a next level and its costs says so.
    m_CanRisingStar = false;
    // The model and the buttons still have to be reset before leaving, or they would go on showing
    // the weapon drawn before.
    if (!record) {
        ResetModel(nullptr);
        RefreshButtons();
        return;
    }
    // Keeps the stars on the weapon's list row in step with the record drawn on the right.
    if (auto* entry = m_Choice.Entry(); entry && entry->Star()) entry->Star()->SetStarNum(record->RisingStarLv());
    SetText(m_FightPowerTxt, std::to_string(WeaponCultivateLogic::GetWeaponFightPower(record->UID())));
    ResetModel(record);
    // Both cost slots are emptied first and filled again only when a next level is found, so a
    // weapon at its top level does not keep the items of the one before.
    for (const auto& slot : {m_PowerItem, m_MatailItem})
        if (slot) slot->DestroyItem();

    const auto& weapons = Data::StaticData::WeaponDataMgr();
    // A weapon without equip info is treated like one without a rising-star row: both give null
    // here.
    const auto* rising =
        record->EquipInfo() ? weapons.GetRisingStarInfoById(record->EquipInfo()->WeaponRisingStarId) : nullptr;
    if (!rising) {
        // No rising-star row: the weapon has no stars to gain.
        for (const auto& part : {m_HasNextLvObj, m_PowerObj, m_MatObj}) SetPartShown(part, false);
        SetPartShown(m_SuccessfulTxt, false);
        RefreshButtons();
        return;
    }
    const std::int32_t lv = record->RisingStarLv();
    if (const auto cur = rising->GetRisingStarLvInfoByLv(lv)) {
        if (m_CurStar) m_CurStar->SetStarNum(lv);
        SetText(m_CurPowerTxt, Bonus(cur->Power));
        SetText(m_CurEnduranceTxt, Bonus(cur->Endurance));
        SetText(m_CurAgilityTxt, Bonus(cur->Agility));
        SetText(m_CurBrainsTxt, Bonus(cur->Brains));
        SetText(m_CurSpiritTxt, Bonus(cur->Spirit));
    }
    // With a MaxLv of 5, level 4 shows level 5 as its next step; at level 5 the next-level parts
    // are hidden and m_CanRisingStar stays false.
    const bool hasNext = lv < rising->MaxLv();
    for (const auto& part : {m_HasNextLvObj, m_PowerObj, m_MatObj}) SetPartShown(part, hasNext);
    SetPartShown(m_SuccessfulTxt, hasNext);
    if (hasNext) {
        if (m_NextStar) m_NextStar->SetStarNum(lv + 1);
        if (const auto next = rising->GetRisingStarLvInfoByLv(lv + 1)) {
            SetText(m_NextPowerTxt, Bonus(next->Power));
            SetText(m_NextEnduranceTxt, Bonus(next->Endurance));
            SetText(m_NextAgilityTxt, Bonus(next->Agility));
            SetText(m_NextBrainsTxt, Bonus(next->Brains));
            SetText(m_NextSpiritTxt, Bonus(next->Spirit));
            // The odds come from the next level's entry, since they belong to the attempt to reach
            // it, and are printed as stored, without scaling.
            SetText(m_SuccessfulTxt, fmt::format(fmt::runtime(SUCCESSFUL_FORMAT), next->Successful));
            const std::int32_t power = OwnedForRise(GameValue::WEAPON_RISINGSTAR_POWER_ID);
            const std::int32_t fragments = OwnedForRise(record->WeaponMatailId());
            if (m_MatailItem) m_MatailItem->RefreshItem(record->WeaponMatailId());
            if (m_PowerItem) m_PowerItem->RefreshItem(GameValue::WEAPON_RISINGSTAR_POWER_ID);
            // Both costs must be covered, and an exact match is enough: needing 10 power and 5
            // fragments, 10 and 5 pass while 10 and 4 do not. The flag gates the advert rise too.
            m_CanRisingStar = power >= next->UpPowerNum && fragments >= next->UpMatailNum;
            SetText(m_PowerNumTxt, CountText(power, next->UpPowerNum));
            SetText(m_MatNumTxt, CountText(fragments, next->UpMatailNum));
        }
        // A level the table lists as reachable but without its entry has no costs to check: it cannot rise.
        SetText(m_ExtraTxt, lv == NO_EXTRA_LV ? std::string()
                                              : Data::Tips::SystemTips::GetTipsContent(std::string(EXTRA_TIP_PREFIX) +
                                                                                       std::to_string(lv + 1)));
    }
    RefreshButtons();
}

// The owned count is coloured first and then set into the plain owned/need pattern. Owning 3 of 5
// takes the short colour; 5 of 5 takes the enough colour, because the comparison is strict.
// fmt::runtime is needed as the colour pattern is picked at run time, so a bad placeholder shows
// up only when formatting.
std::string UI_WeaponClutivate_RisingStar::CountText(std::int32_t owned, std::int32_t need) {
    const std::string ownedText =
        fmt::format(fmt::runtime(owned < need ? SHORT_COLOR_FORMAT : ENOUGH_COLOR_FORMAT), owned);
    return fmt::format(fmt::runtime(NUM_FORMAT), ownedText, need);
}

void UI_WeaponClutivate_RisingStar::RefreshButtons() {
    if (m_OkBtn) m_OkBtn->SetInteractable(m_CanRisingStar);
    m_Cooldown.Apply(m_AdvOkBtn.Get(), m_CanRisingStar, m_AdvTimerTxt.Get(), m_AdvTipTxt.Get());
}

void UI_WeaponClutivate_RisingStar::OnOkBtnClick() {
    // The flag is tested again beside the button's state, so a call from elsewhere sends nothing
    // while the costs are short.
    if (const auto* record = m_Choice.Record(); record && m_CanRisingStar)
        WeaponCultivateLogic::SendWeaponRisingStarMsg(record->UID(), false);
}

void UI_WeaponClutivate_RisingStar::OnAdvOkBtnClick() {
    if (!m_Choice.Record() || !m_CanRisingStar) return;
    SDKMain* sdk = SDKMain::Instance();
    if (!sdk) return;
    // The panel may be gone by the time the advert grants its reward.
    sdk->ShowAd([self = Engine::Ref<UI_WeaponClutivate_RisingStar>(this)] {
        if (UI_WeaponClutivate_RisingStar* panel = self.Get()) panel->OnAdvertWatched();
    });
}

void UI_WeaponClutivate_RisingStar::OnAdvertWatched() {
    // Marked before the buttons are refreshed, so that the advert button shows the new wait at
    // once.
    m_Cooldown.MarkUsed();
    RefreshButtons();
    // For the weapon chosen now, which may differ from the one chosen when the advert began.
    if (const auto* record = m_Choice.Record()) WeaponCultivateLogic::SendWeaponRisingStarMsg(record->UID(), true);
}

void UI_WeaponClutivate_RisingStar::Update() {
    m_Cooldown.Tick(Engine::Time::DeltaTime());
    // Repeated each frame so the advert button and its timer follow the wait without a full
    // RefreshSelect. The ordinary rise button does not depend on time and is left alone.
    m_Cooldown.Apply(m_AdvOkBtn.Get(), m_CanRisingStar, m_AdvTimerTxt.Get(), m_AdvTipTxt.Get());
}

void UI_WeaponClutivate_RisingStar::OnLongPressEvent(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

void UI_WeaponClutivate_RisingStar::Destory() {
    if (m_OpenList) m_OpenList->ClearList();
    m_Choice.Clear();
    if (m_MatailItem) m_MatailItem->DestroyItem();
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_RisingStar)

}  // namespace Korvane::Qev::UIStructure
