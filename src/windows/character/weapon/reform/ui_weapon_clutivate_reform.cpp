/*
 * Runs weapon reform: each attribute row draws one slot and asks to open or lock it, while the
 * panel holds the chosen weapon, judges the materials and sends the reform. A choice goes from the
 * list into m_Choice and on to RefreshSelect, which gives the record to the rows and lets
 * RefreshReformMat decide m_CanReform. Rows keep just the uid and slot number and look the record
 * up again for each action. The paid reform needs m_CanReform; the advert one needs a chosen
 * weapon and a finished cooldown. An opened slot is redrawn alone through RefreshSlotById.
 */
#include "windows/character/weapon/reform/ui_weapon_clutivate_reform.h"

#include <algorithm>
#include <string>

#include "core/common/game_value.h"
#include "core/common/shared_enums.h"
#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_event_listener.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::GameValue;
using Common::WeaponConfigType;
using Logic::WeaponCultivate::WeaponCultivateLogic;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

/// The cost pop-ups' get-more button leads nowhere from this panel.
void NoMoreItems(std::int32_t /*itemId*/) {}

// The key is the prefix with the number appended, so slot 2 reads the entry whose key ends in 2.
std::string Tip(std::string_view prefix, std::int32_t number) {
    return Data::Tips::SystemTips::GetTipsContent(std::string(prefix) + std::to_string(number));
}

}  // namespace

// ---- one slot row

void UI_WeaponClutivate_ReformAttr::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ReformAttr>& f) {
    using A = UI_WeaponClutivate_ReformAttr;
    constexpr auto R = Engine::Need::Required;
    // The level images are the one field not marked Required: with an empty list LvSprite returns
    // null and ShowAttr hides the image.
    f.Add("m_LvImgs", &A::m_LvImgs)
        .Add("m_OpenAttrObj", &A::m_OpenAttrObj, R)
        .Add("m_OpenAttrBtn", &A::m_OpenAttrBtn, R)
        .Add("m_NotOpenAttr", &A::m_NotOpenAttr, R)
        .Add("m_UnlcokBgObj", &A::m_UnlcokBgObj, R)
        .Add("m_CurAttrTxt", &A::m_CurAttrTxt, R)
        .Add("m_CurAttrLvImg", &A::m_CurAttrLvImg, R)
        .Add("m_LockToggle", &A::m_LockToggle, R)
        .Add("m_NewAttrObj", &A::m_NewAttrObj, R)
        .Add("m_NewAttrTxt", &A::m_NewAttrTxt, R)
        .Add("m_NewAttrLvImg", &A::m_NewAttrLvImg, R)
        .Add("m_OpenAttrTip", &A::m_OpenAttrTip, R);
}

void UI_WeaponClutivate_ReformAttr::Awake() {
    // Locking is wired but not offered: the toggle stays hidden and cannot be pressed.
    if (m_LockToggle) {
        m_LockToggle->GetGameObject().SetActive(false);
        m_LockToggle->SetInteractable(false);
        UIEventListener::Get(m_LockToggle->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &UI_WeaponClutivate_ReformAttr::OnLockToggleClickEvent);
    }
    if (m_OpenAttrBtn)
        UIEventListener::Get(*m_OpenAttrBtn).onClick +=
            PointerCallback::Bind(this, &UI_WeaponClutivate_ReformAttr::OnOpenAttrClickEvent);
}

// Looked up on each call, because the record may have gone since the row was drawn. A uid of 0
// stands for a row without a weapon.
const Logic::WeaponCultivate::WeaponCultivate* UI_WeaponClutivate_ReformAttr::CurInfo() const {
    return m_nCurUid != 0 ? WeaponCultivateLogic::GetWeaponDataById(m_nCurUid) : nullptr;
}

bool UI_WeaponClutivate_ReformAttr::Locked() const { return m_LockToggle && m_LockToggle->IsOn(); }

// Set without notifying, so that drawing a record's state does not count as a change made by the
// player.
void UI_WeaponClutivate_ReformAttr::SetLocked(bool on) {
    if (m_LockToggle) m_LockToggle->SetIsOnWithoutNotify(on);
}

// Levels start at 1 and the list at 0: with five images, level 5 takes index 4, while levels 0 and
// 6 give null.
Engine::Sprite* UI_WeaponClutivate_ReformAttr::LvSprite(std::int32_t level) const {
    if (level <= 0 || level > static_cast<std::int32_t>(m_LvImgs.size())) return nullptr;
    return m_LvImgs[static_cast<std::size_t>(level - 1)].Get();
}

// The attribute type picks the tip and the value fills its placeholder: type 3 with value 120
// reads the prefix followed by 3 and passes "120".
std::string UI_WeaponClutivate_ReformAttr::AttrText(std::uint8_t attrType, std::int32_t value) {
    return Data::Tips::SystemTips::GetTipsContent(std::string(ATTR_TIP_PREFIX) + std::to_string(attrType),
                                                  {std::to_string(value)});
}

// Serves both the current and the rolled attribute. A value of 0 means nothing to show and hides
// text and image; a level without an image hides the image alone, so no sprite of an earlier
// attribute stays behind.
void UI_WeaponClutivate_ReformAttr::ShowAttr(Engine::Text* text, Engine::Image* lvImg, std::uint8_t attrType,
                                             std::int32_t value, std::int32_t level) {
    const bool shown = value != 0;
    if (text) {
        text->GetGameObject().SetActive(shown);
        if (shown) text->SetText(AttrText(attrType, value));
    }
    if (lvImg) {
        Engine::Sprite* sprite = shown ? LvSprite(level) : nullptr;
        lvImg->SetSprite(sprite);
        lvImg->GetGameObject().SetActive(sprite != nullptr);
    }
}

void UI_WeaponClutivate_ReformAttr::RefereshAttr(std::uint8_t slot,
                                                 const Logic::WeaponCultivate::WeaponCultivate* record) {
    // The uid and slot are stored before anything is drawn, since ShowPreview finds its roll by
    // m_CurSlotId. The row then takes one of three forms: opened with its attribute, closed but
    // ready to open, or closed with a tip. A null record ends in the last.
    m_nCurUid = record ? record->UID() : 0;
    m_CurSlotId = slot;
    const Network::WeaponCultivate::WeaponReformMsgInfo* entry = record ? record->GetCurAttrBySlotId(slot) : nullptr;
    m_IsOpened = entry != nullptr;
    SetPartShown(m_OpenAttrObj, m_IsOpened);
    SetPartShown(m_OpenAttrBtn, !m_IsOpened);
    if (entry) {
        // An opened slot cannot be opened again, so the flag that OnOpenAttrClick tests is
        // cleared.
        m_CanOpenAttr = false;
        SetPartShown(m_NotOpenAttr, false);
        SetLocked(entry->m_nIsLocked);
        SetPartShown(m_UnlcokBgObj, !entry->m_nIsLocked);
        ShowAttr(m_CurAttrTxt.Get(), m_CurAttrLvImg.Get(), static_cast<std::uint8_t>(entry->m_AttrType),
                 entry->m_AttrVal, entry->m_nAttrLv);
        ShowPreview(m_nCurUid);
        return;
    }
    m_CanOpenAttr = record && record->CheckCanOpenAttr(slot);
    SetPartShown(m_NotOpenAttr, !m_CanOpenAttr);
    // The tip is written only for a slot that cannot be opened yet; it is chosen by slot number.
    if (!m_CanOpenAttr && m_OpenAttrTip) m_OpenAttrTip->SetText(Tip(OPEN_TIP_PREFIX, slot));
}

// Shows the result of a reform that is still held in the cache, beside the current attribute. No
// cache, an empty one, or one without this slot hides the new part.
void UI_WeaponClutivate_ReformAttr::ShowPreview(std::int64_t uid) {
    const auto* cached = WeaponCultivateLogic::GetChchaReformData(uid);
    const Network::WeaponCultivate::WeaponReformSlotInfo* rolled = nullptr;
    if (cached && *cached)
        for (const auto& r : **cached)
            if (r.m_nSlotId == m_CurSlotId) {
                // The first roll for the slot is taken. The pointer leads into the cached list, so
                // it is used only within this call.
                rolled = &r;
                break;
            }
    SetPartShown(m_NewAttrObj, rolled != nullptr);
    if (rolled)
        ShowAttr(m_NewAttrTxt.Get(), m_NewAttrLvImg.Get(), static_cast<std::uint8_t>(rolled->m_AttrType),
                 rolled->m_AttrVal, rolled->m_AttrLv);
}

// Clearing the uid makes CurInfo() return null, so a click or a pop-up answer that comes later
// sends nothing.
void UI_WeaponClutivate_ReformAttr::DestoryAttr() {
    m_nCurUid = 0;
    m_CurSlotId = 0;
    m_IsOpened = false;
    m_CanOpenAttr = false;
}

// Only asks for the cost; the request itself is sent from OnOpenAttrOkCb once the player agrees.
void UI_WeaponClutivate_ReformAttr::OnOpenAttrClick() {
    const auto* record = CurInfo();
    if (!record || !m_CanOpenAttr) return;
    const auto* config = Data::StaticData::WeaponDataMgr().GetWeaponConfigByType(
        UI_WeaponClutivate_Reform::GetWeaponOpenAttrConfig(record->Quality(), m_CurSlotId));
    // Slots that a quality does not have map to None, so a missing row or an empty cost list
    // simply ends the click.
    if (!config || !config->Param1) return;
    UseItemTipsMgr::ShowTips(UseItemType::WeaponOpenAttr, MergedCosts(*config->Param1),
                             Common::Callback<bool>::Bind(this, &UI_WeaponClutivate_ReformAttr::OnOpenAttrOkCb),
                             Common::Callback<std::int32_t>::Of(&NoMoreItems));
    // Reported after the pop-up has been requested, so that a guide tied to this window can begin
    // on it.
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                                 static_cast<std::int32_t>(Common::UIEnum::WeaponOpenAttrTip));
}

void UI_WeaponClutivate_ReformAttr::OnOpenAttrOkCb(bool isCan) {
    // The record is tested again, as it may have gone while the pop-up was open.
    if (!CurInfo() || !isCan) return;
    WeaponCultivateLogic::SendOpenAttrMsg(m_nCurUid, m_CurSlotId);
}

void UI_WeaponClutivate_ReformAttr::OnLockToggleClick() {
    if (!CurInfo()) return;
    // A toggle that reads on sends the unlock request at once and free of a cost prompt; one that
    // reads off first asks for LOCK_COST of the magic point item.
    if (Locked()) {
        WeaponCultivateLogic::SendUnLockAttrMsg(m_nCurUid, m_CurSlotId);
        return;
    }
    UseItemTipsMgr::ShowTips(UseItemType::WeaponLockAttr,
                             UseItemTipsMgr::ItemCounts{{GameValue::MAGICPOINT_ID, LOCK_COST}},
                             Common::Callback<bool>::Bind(this, &UI_WeaponClutivate_ReformAttr::OnLockAttrOkCb),
                             Common::Callback<std::int32_t>::Of(&NoMoreItems));
}

void UI_WeaponClutivate_ReformAttr::OnLockAttrOkCb(bool isCan) {
    // As with opening, a refusal or a weapon that has gone in the meantime sends nothing.
    if (!isCan || !CurInfo()) return;
    WeaponCultivateLogic::SendLockAttrMsg(m_nCurUid, m_CurSlotId);
}

// Keeps the order of first appearance: 2 of item 101, 1 of item 102 and 3 more of item 101 become
// 5 of item 101 and 1 of item 102.
UseItemTipsMgr::ItemCounts UI_WeaponClutivate_ReformAttr::MergedCosts(
    const std::vector<Data::WeaponCultivate::WeaponMatialInfo>& list) {
    // An item named twice is asked for once, with both counts together, as the server charges it.
    UseItemTipsMgr::ItemCounts costs;
    for (const auto& m : list) {
        auto it = std::ranges::find_if(costs, [&](const auto& c) { return c.first == m.ItemId; });
        if (it == costs.end())
            costs.emplace_back(m.ItemId, m.ItemNum);
        else
            it->second += m.ItemNum;
    }
    return costs;
}

// ---- the panel

WeaponConfigType UI_WeaponClutivate_Reform::GetWeaponReformConfig(std::uint8_t quality) {
    // Indexed by quality, so the order of the entries matters: quality 2 gives BlueReformMat, and
    // 5 or more gives None.
    constexpr WeaponConfigType BY_QUALITY[] = {WeaponConfigType::WhiteReformMat, WeaponConfigType::GreenReformMat,
                                               WeaponConfigType::BlueReformMat, WeaponConfigType::PurpleReformMat,
                                               WeaponConfigType::OrangeReformMat};
    return quality < std::size(BY_QUALITY) ? BY_QUALITY[quality] : WeaponConfigType::None;
}

WeaponConfigType UI_WeaponClutivate_Reform::GetWeaponOpenAttrConfig(std::uint8_t quality, std::uint8_t slot) {
    using C = WeaponConfigType;
    // Rows by quality, columns by slot 1 to 3.
    constexpr C BY_QUALITY[][3] = {{C::White1SlotOpen, C::None, C::None},
                                   {C::Green1SlotOpen, C::None, C::None},
                                   {C::Blue1SlotOpen, C::Blue2SlotOpen, C::None},
                                   {C::Purple1SlotOpen, C::Purple2SlotOpen, C::Purple3SlotOpen},
                                   {C::Orange1SlotOpen, C::Orange2SlotOpen, C::Orange3SlotOpen}};
    // The slot is tested before 1 is taken from it, since slot 0 would index outside the row.
    // Quality 2 with slot 2 gives Blue2SlotOpen; slot 3 of that quality gives None.
    if (quality >= std::size(BY_QUALITY) || slot < 1 || slot > std::size(BY_QUALITY[0])) return C::None;
    return BY_QUALITY[quality][slot - 1];
}

void UI_WeaponClutivate_Reform::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Reform>& f) {
    using P = UI_WeaponClutivate_Reform;
    constexpr auto R = Engine::Need::Required;
    DescribeBaseFields(f);
    DescribeWeaponListFields(f);
    f.Add("m_AttrList", &P::m_AttrList, R)
        .Add("m_ReformMatials", &P::m_ReformMatials, R)
        .Add("m_ReformBtn", &P::m_ReformBtn, R)
        .Add("m_AdvReforemBtn", &P::m_AdvReforemBtn, R)
        .Add("m_OkBtn", &P::m_OkBtn, R)
        .Add("m_AdvTimerTxt", &P::m_AdvTimerTxt, R)
        .Add("m_objDefault", &P::m_objDefault, R)
        .Add("m_objTarget", &P::m_objTarget, R);
}

void UI_WeaponClutivate_Reform::Awake() {
    UI_WeaponClutivate_Base::Awake();
    if (m_ReformBtn)
        m_ReformBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Reform::OnReformBtnClick));
    if (m_AdvReforemBtn)
        m_AdvReforemBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Reform::OnAdvReformBtnClick));
    if (m_OkBtn) m_OkBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Reform::OnOKBtnClick));
    const auto longPress =
        Grid::UI_Specify_Item::LongPressCallback::Bind(this, &UI_WeaponClutivate_Reform::OnLongPressEvent);
    // The material slots get their canvas and long-press handler once here; RefreshReformMat later
    // changes only their contents and visibility.
    for (const auto& slot : m_ReformMatials) {
        if (!slot) continue;
        slot->InitItem(m_Canvas.Get());
        slot->InitItemEvent(longPress, {}, {}, {}, {}, false);
    }
    // Until a weapon with enough stars is chosen, the default part stands in place of the
    // materials.
    SetPartShown(m_objDefault, true);
    SetPartShown(m_objTarget, false);
}

void UI_WeaponClutivate_Reform::OnLongPressEvent(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

void UI_WeaponClutivate_Reform::InitView() {
    UI_WeaponClutivate_Base::InitView();
    if (m_OpenList)
        m_OpenList->InitList(
            UI_WeaponClutivate_OpenList::SelectCallback::Bind(this, &UI_WeaponClutivate_Reform::OnSelectItem));
    m_Cooldown.Load();
}

// Runs the advert cooldown and redraws its button and timer text on each update, whichever weapon
// is chosen.
void UI_WeaponClutivate_Reform::Update() {
    m_Cooldown.Tick(Engine::Time::DeltaTime());
    // The advert reform does not look at the materials.
    m_Cooldown.Apply(m_AdvReforemBtn.Get(), true, m_AdvTimerTxt.Get(), nullptr);
}

void UI_WeaponClutivate_Reform::ResetView() {
    UI_WeaponClutivate_Base::ResetView();
    m_Cooldown.Recompute();
    // Always the best weapon first; with none left nothing is chosen.
    SetPartShown(m_LeftHasItem, m_Choice.Refill(m_OpenList.Get(), 0));
    // Needed even when the list is empty, because this is what hides the right side then.
    RefreshSelect();
}

void UI_WeaponClutivate_Reform::OnSelectItem(UI_WeaponClutivate_ListItem& entry, bool isOn) {
    // Only the entry being switched on changes the choice.
    if (!isOn) return;
    m_Choice.Choose(entry);
    RefreshSelect();
}

void UI_WeaponClutivate_Reform::RefreshSelect() {
    Logic::WeaponCultivate::WeaponCultivate* record = m_Choice.Record();
    SetPartShown(m_RightHasItme, record != nullptr);
    if (!record) return;
    SetText(m_FightPowerTxt, std::to_string(WeaponCultivateLogic::GetWeaponFightPower(record->UID())));
    ResetModel(record);
    // Slot numbers start at 1, so row 0 of the list shows slot 1. The number is the one the open
    // and lock requests carry.
    for (std::size_t i = 0; i < m_AttrList.size(); ++i)
        if (m_AttrList[i]) m_AttrList[i]->RefereshAttr(static_cast<std::uint8_t>(i + 1), record);
    // Comes last and judges the materials for the record the rows have just been given.
    RefreshReformMat();
}

// Hides every slot, so that a weapon with fewer materials does not show leftovers of the one
// before.
void UI_WeaponClutivate_Reform::ClearMaterials() {
    for (const auto& slot : m_ReformMatials) {
        if (!slot) continue;
        slot->DestroyItem();
        slot->GetGameObject().SetActive(false);
    }
}

void UI_WeaponClutivate_Reform::RefreshReformMat() {
    // Nothing reforms until the chosen weapon's materials say so: a weapon below the stars, or none, never
    // inherits the previous one's verdict.
    m_CanReform = false;
    const Logic::WeaponCultivate::WeaponCultivate* record = m_Choice.Record();
    if (!record) return;
    // The early return does not touch the reform button; m_CanReform, already false, is what stops
    // a press in OnReformBtnClick.
    if (record->RisingStarLv() < REFORM_MIN_STARS) {
        SetPartShown(m_objDefault, true);
        SetPartShown(m_objTarget, false);
        return;
    }
    SetPartShown(m_objDefault, false);
    SetPartShown(m_objTarget, true);
    // Starts as true and is only ever cleared below, so a single lacking material is enough to
    // forbid the reform.
    m_CanReform = true;
    ClearMaterials();
    const auto* config =
        Data::StaticData::WeaponDataMgr().GetWeaponConfigByType(GetWeaponReformConfig(record->Quality()));
    if (config && config->Param1) {
        // A copy, because the weapon's own material is appended and the table row must stay
        // unchanged.
        std::vector<Data::WeaponCultivate::WeaponMatialInfo> materials = *config->Param1;
        // Param2 is the count of the weapon's own material, which differs from weapon to weapon
        // and so comes from the record. Two listed materials and a Param2 of 5 make three slots to
        // fill, the last asking for 5.
        if (config->Param2 > 0) materials.push_back({record->WeaponMatailId(), config->Param2});
        for (std::size_t i = 0; i < materials.size() && i < m_ReformMatials.size(); ++i) {
            UI_WeaponClutivate_Item* slot = m_ReformMatials[i].Get();
            if (!slot) continue;
            slot->GetGameObject().SetActive(true);
            slot->RefreshItem(materials[i].ItemId, materials[i].ItemNum);
            if (!slot->Enough()) m_CanReform = false;
        }
        // A cost the slots cannot show cannot be judged either.
        if (materials.size() > m_ReformMatials.size()) m_CanReform = false;
    } else {
        // A quality without a cost row is logged and refused, so that missing data never counts as
        // a reform without cost.
        Common::DebugEx::LogError("UI_WeaponClutivate_Reform RefreshSelect ReformConfig not be null, weaponId= " +
                                  std::to_string(record->ItemId()));
        m_CanReform = false;
    }
    // The button is set once, after all materials have been judged.
    if (m_ReformBtn) m_ReformBtn->SetInteractable(m_CanReform);
}

// A reply may arrive after another weapon was chosen; it is then ignored, and the row is drawn
// from the right record at the next selection. The range test comes before the slot number is
// turned into an index.
void UI_WeaponClutivate_Reform::RefreshSlotById(std::int64_t uid, std::uint8_t slot) {
    const Logic::WeaponCultivate::WeaponCultivate* record = m_Choice.Record();
    if (!record || record->UID() != uid || slot < 1 || slot > m_AttrList.size()) return;
    if (m_AttrList[slot - 1]) m_AttrList[slot - 1]->RefereshAttr(slot, record);
}

// Opening a slot has an item cost of its own, so the reform materials are counted again along with
// the redrawn row.
void UI_WeaponClutivate_Reform::OnOpenAttrResMsg(std::int64_t uid, std::uint8_t slot) {
    RefreshSlotById(uid, slot);
    RefreshReformMat();
}

void UI_WeaponClutivate_Reform::OnReformBtnClick() {
    const auto* record = m_Choice.Record();
    // Tested here too, since the button's look is not updated on every path through
    // RefreshReformMat.
    if (!record || !m_CanReform) return;
    WeaponCultivateLogic::SendReformMsg(record->UID(), false);
}

void UI_WeaponClutivate_Reform::OnAdvReformBtnClick() {
    // Tested before the advert starts, so that none is shown while the cooldown runs or without a
    // weapon to reform.
    if (!m_Choice.Record() || !m_Cooldown.Ready()) return;
    SDKMain* sdk = SDKMain::Instance();
    if (!sdk) return;
    // The advert ends at some later time, when the panel may be gone; the callback therefore holds
    // a Ref and tests it before calling back.
    sdk->ShowAd([self = Engine::Ref<UI_WeaponClutivate_Reform>(this)] {
        if (UI_WeaponClutivate_Reform* panel = self.Get()) panel->OnAdvertWatched();
    });
}

void UI_WeaponClutivate_Reform::OnAdvertWatched() {
    // Recorded before the weapon is looked up, so the cooldown starts for each watched advert,
    // even if no weapon is chosen by then.
    m_Cooldown.MarkUsed();
    // Shows the new cooldown at once, without waiting for the next Update.
    m_Cooldown.Apply(m_AdvReforemBtn.Get(), true, m_AdvTimerTxt.Get(), nullptr);
    // For the weapon chosen now, which may differ from the one chosen when the advert began.
    if (const auto* record = m_Choice.Record()) WeaponCultivateLogic::SendReformMsg(record->UID(), true);
}

// Depends on the chosen weapon alone; neither the materials nor the cooldown play a part.
void UI_WeaponClutivate_Reform::OnOKBtnClick() {
    if (const auto* record = m_Choice.Record()) WeaponCultivateLogic::SendResetAttrMsg(record->UID());
}

// Empties the rows, the list and the material slots before the choice itself is dropped. The
// cooldown is left as it is, and ResetView recomputes it when the panel is shown again.
void UI_WeaponClutivate_Reform::Destory() {
    for (const auto& row : m_AttrList)
        if (row) row->DestoryAttr();
    if (m_OpenList) m_OpenList->ClearList();
    ClearMaterials();
    m_Choice.Clear();
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ReformAttr)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Reform)

}  // namespace Korvane::Qev::UIStructure
