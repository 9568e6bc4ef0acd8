/*
 * Slots of the weapon panels: a material with its owned and needed count, a named item, a
 * selectable weapon, a skill that unlocks by number, and a tab that can start a guide. Each builds
 * on a more general widget, lets that fill its part first, and then adds its own texts and parts.
 * The selectable slot has two looks, empty and filled, and tells its owner about toggle changes
 * through one callback.
 */
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

#include <fmt/format.h>

#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/guide/guide_logic.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::View::Weapon {

namespace {
using UIStructure::SetPartShown;
}  // namespace

// ---- UI_WeaponClutivate_Item ----

void UI_WeaponClutivate_Item::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Item>& f) {
    DescribeSpecifyFields(f);
    f.Add("m_ItemNumTxt", &UI_WeaponClutivate_Item::m_ItemNumTxt);
}

std::string UI_WeaponClutivate_Item::CountText(std::int32_t owned, std::int32_t needCount) {
    // Owning exactly the needed count is enough: 3 of 3 takes ENOUGH_FORMAT, 2 of 3 LACK_FORMAT.
    // RefreshItem uses the same boundary for m_Enough, so text and flag agree.
    return fmt::format(fmt::runtime(owned < needCount ? LACK_FORMAT : ENOUGH_FORMAT), owned, needCount);
}

void UI_WeaponClutivate_Item::RefreshItem(std::int32_t itemId, std::int32_t needCount) {
    UI_Specify_Item::RefreshItem(itemId, 0);
    const std::int32_t owned = Logic::ItemBag::ItemBagLogic::GetBagItemCount(itemId);
    // A snapshot of the bag at this refresh; a later change in the bag shows only after the next
    // RefreshItem.
    m_Enough = owned >= needCount;
    if (m_ItemNumTxt) m_ItemNumTxt->SetText(CountText(owned, needCount));
}

// ---- UI_WeaponClutivate_NameItem ----

void UI_WeaponClutivate_NameItem::RefreshItem(std::int32_t itemId, std::uint16_t itemNum) {
    UI_Specify_Item::RefreshItem(itemId, itemNum);
    // Read after the base refresh, so that the name belongs to the item just set; an item without
    // a row gets an empty name.
    if (m_ItemNameTxt) m_ItemNameTxt->SetText(CurItemInfo() ? CurItemInfo()->ItemName : std::string());
}

// ---- UI_WeaponClutivate_SelectItem ----

void UI_WeaponClutivate_SelectItem::DescribeFields(Engine::FieldList<UI_WeaponClutivate_SelectItem>& f) {
    DescribeNameFields(f);
    using T = UI_WeaponClutivate_SelectItem;
    f.Add("m_selectColor", &T::m_selectColor)
        .Add("m_normalColor", &T::m_normalColor)
        .Add("m_selfToggle", &T::m_selfToggle, Engine::Need::Required)
        .Add("m_weaponStar", &T::m_weaponStar)
        .Add("m_NullObj", &T::m_NullObj)
        .Add("m_HasItemObj", &T::m_HasItemObj);
}

void UI_WeaponClutivate_SelectItem::Awake() {
    UI_WeaponClutivate_NameItem::Awake();
    if (m_selfToggle)
        m_selfToggle->m_onValueChanged.Add(
            Engine::Callback<void(bool)>::Bind(this, &UI_WeaponClutivate_SelectItem::OnValueChange));
    // The star row stays hidden until RefreshItem is given a weapon, so an unfilled slot shows no
    // stars.
    SetPartShown(m_weaponStar, false);
    SetNameColor(m_normalColor);
}

void UI_WeaponClutivate_SelectItem::SetNameColor(const Engine::Color& c) {
    if (m_ItemNameTxt) m_ItemNameTxt->SetColor(c);
}

void UI_WeaponClutivate_SelectItem::InitItem(Engine::ToggleGroup* group, SelectCallback selectCb,
                                             PointerCallback begainDrag, PointerCallback onDrag,
                                             PointerCallback onEndDrag) {
    if (m_selfToggle) m_selfToggle->SetGroup(group);
    m_OnSelectCb = std::move(selectCb);
    // Drags go straight to the given callbacks, while the long press is left empty.
    InitItemEvent(LongPressCallback{}, PointerCallback{}, std::move(begainDrag), std::move(onDrag),
                  std::move(onEndDrag), false);
}

void UI_WeaponClutivate_SelectItem::RefreshItem(WeaponCultivate* data) {
    m_WeaponData = data;
    SetPartShown(m_NullObj, !data);
    SetPartShown(m_HasItemObj, data != nullptr);
    // A null weapon only switches the slot to its empty look. The toggle, name colour and star row
    // keep their state; DestroyItem is the full reset.
    if (!data) return;
    UI_WeaponClutivate_NameItem::RefreshItem(data->ItemId(), 0);
    SetPartShown(m_weaponStar, true);
    if (m_weaponStar) m_weaponStar->SetStarNum(data->RisingStarLv());
}

// Fills the slot from a bag stack instead of a cultivated weapon. UID() then gives the stack's
// uid, provided no weapon is held, since a held weapon is asked first.
void UI_WeaponClutivate_SelectItem::RefreshByItem(const Network::Item::ItemMsgInfo& item) {
    SetPartShown(m_HasItemObj, true);
    SetPartShown(m_NullObj, false);
    UI_Specify_Item::RefreshItem(&item);
}

void UI_WeaponClutivate_SelectItem::DestroyItem() {
    UI_WeaponClutivate_NameItem::DestroyItem();
    // Forgotten before the toggle goes off: that change can call the owner's callback, which must
    // not find the old weapon here.
    m_WeaponData = nullptr;
    if (m_selfToggle) m_selfToggle->SetIsOn(false);
    // An emptied slot keeps its place in the layout and shows its empty look.
    SetPartShown(m_HasItemObj, false);
    SetPartShown(m_NullObj, true);
    // Set directly because a toggle that was already off reports no change, and OnValueChange
    // would then not restore the colour.
    SetNameColor(m_normalColor);
    SetPartShown(m_weaponStar, false);
}

void UI_WeaponClutivate_SelectItem::OnValueChange(bool isOn) {
    // The colour changes before the owner is called, so whatever the owner does to the slot in its
    // callback comes last.
    SetNameColor(isOn ? m_selectColor : m_normalColor);
    m_OnSelectCb(*this, isOn);
}

bool UI_WeaponClutivate_SelectItem::IsOn() const { return m_selfToggle && m_selfToggle->IsOn(); }

void UI_WeaponClutivate_SelectItem::SetIsOn(bool on) {
    if (m_selfToggle) m_selfToggle->SetIsOn(on);
}

std::int64_t UI_WeaponClutivate_SelectItem::UID() const {
    if (m_WeaponData) return m_WeaponData->UID();
    if (const auto* stack = CurItemMsgInfo()) return stack->m_ItemUId;
    return 0;
}

// ---- UI_WeaponClutivate_SkillIcon ----

void UI_WeaponClutivate_SkillIcon::DescribeFields(Engine::FieldList<UI_WeaponClutivate_SkillIcon>& f) {
    using T = UI_WeaponClutivate_SkillIcon;
    // A pointer to an inherited member has the base class's type; the cast makes it a member
    // pointer of T, like those of the other fields.
    f.Add("m_SkillIcon", static_cast<Engine::Ref<Engine::Image> T::*>(&T::m_SkillIcon), Engine::Need::Required)
        .Add("m_NameTxt", &T::m_NameTxt)
        .Add("m_UnlcokPreTxt", &T::m_UnlcokPreTxt)
        .Add("m_LockPart", &T::m_LockPart);
}

void UI_WeaponClutivate_SkillIcon::RefreshItem(const Data::WeaponCultivate::ManualSkillInfo& skill,
                                               std::int32_t curNum) {
    UI_Skill_Item::RefreshItem(skill.SkillId);
    // Reaching the number unlocks: with UnlockNum 3, a curNum of 3 shows the skill's name, while 2
    // shows the lock part and a text built from 2 and 3.
    const bool unlocked = curNum >= skill.UnlockNum;
    SetActive(unlocked);
    SetPartShown(m_LockPart, !unlocked);
    if (unlocked) {
        if (m_NameTxt) m_NameTxt->SetText(CurSkillInfo() ? CurSkillInfo()->SkillName : std::string());
    } else if (m_UnlcokPreTxt) {
        // Only curNum stands between the colour strings; the needed number follows them untinted.
        m_UnlcokPreTxt->SetText(std::string(LOCK_COLOR_OPEN) + std::to_string(curNum) + std::string(LOCK_COLOR_CLOSE) +
                                std::to_string(skill.UnlockNum));
    }
}

// ---- UI_WeaponClutivate_CluTap ----

void UI_WeaponClutivate_CluTap::DescribeFields(Engine::FieldList<UI_WeaponClutivate_CluTap>& f) {
    DescribeTabFields(f);
    f.Add("m_ViewType", &UI_WeaponClutivate_CluTap::m_ViewType);
}

void UI_WeaponClutivate_CluTap::OnValueChanged(bool isOn) {
    UI_Itembag_BagTab::OnValueChanged(isOn);
    // Runs when the tab is turned off as well as on, after the base has handled the change, and
    // passes the tab's view type as the number the guide check receives.
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::SelectToggle,
                                                 static_cast<std::int32_t>(m_ViewType));
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Item)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_NameItem)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_SelectItem)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_SkillIcon)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_CluTap)

}  // namespace Korvane::Qev::View::Weapon
