/*
 * Runs the awaken tab from a single stored choice. ResetView drops the old choice and refills the
 * list, OnSelectItem records the entry picked, and RefreshSelect redraws the right half and works
 * out m_CanAwaken, which OnOkBtnClick then reads. Each step fetches the weapon record again
 * through SelectedWeapon instead of keeping a pointer, so a weapon gone from the bag comes back as
 * null. Awake and InitView must have run before the first ResetView.
 */
#include "windows/character/weapon/awaken/ui_weapon_clutivate_awaken.h"

#include <string>

#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::WeaponCultivate::WeaponCultivateLogic;
using LongPress = Grid::UI_Specify_Item::LongPressCallback;

}  // namespace

void UI_WeaponClutivate_Awaken::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Awaken>& f) {
    DescribeBaseFields(f);
    using T = UI_WeaponClutivate_Awaken;
    // The entries marked Required are dereferenced below without a test. The text and the material
    // slots may be absent and are tested where they are used.
    f.Add("m_LeftHasItem", &T::m_LeftHasItem)
        .Add("m_RightHasItme", &T::m_RightHasItme)
        .Add("m_Canvas", &T::m_Canvas)
        .Add("m_FightPowerTxt", &T::m_FightPowerTxt)
        .Add("m_OpenList", &T::m_OpenList, Engine::Need::Required)
        .Add("m_CurWeaponIcon", &T::m_CurWeaponIcon, Engine::Need::Required)
        .Add("m_TgtWeaponIcon", &T::m_TgtWeaponIcon, Engine::Need::Required)
        .Add("m_SkillIcon", &T::m_SkillIcon, Engine::Need::Required)
        .Add("m_MatalList", &T::m_MatalList)
        .Add("m_OkBtn", &T::m_OkBtn, Engine::Need::Required);
}

void UI_WeaponClutivate_Awaken::Awake() {
    UI_WeaponClutivate_Base::Awake();
    m_OkBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Awaken::OnOkBtnClick));
}

void UI_WeaponClutivate_Awaken::InitView() {
    UI_WeaponClutivate_Base::InitView();
    m_OpenList->InitList(
        UI_WeaponClutivate_OpenList::SelectCallback::Bind(this, &UI_WeaponClutivate_Awaken::OnSelectItem));
    const LongPress tips = LongPress::Bind(this, &UI_WeaponClutivate_Awaken::OnLongPressEvent);
    auto bind = [&](Grid::UI_Specify_Item& slot) {
        slot.InitItem(m_Canvas.Get());
        // Long press is the one event these slots answer, so the other callbacks are passed empty.
        slot.InitItemEvent(tips, {}, {}, {}, {}, false);
    };
    bind(*m_CurWeaponIcon);
    bind(*m_TgtWeaponIcon);
    for (const auto& slot : m_MatalList)
        if (slot) bind(*slot);
    m_SkillIcon->InitItem(
        m_Canvas.Get(),
        Grid::UI_Skill_Item::LongPressCallback::Bind(this, &UI_WeaponClutivate_Awaken::OnSkillLongPressEvent), {}, {},
        {});
}

void UI_WeaponClutivate_Awaken::ResetView() {
    UI_WeaponClutivate_Base::ResetView();
    // The entry selected before may now hold another weapon or none (the last one awakened): it is never kept.
    m_Choice.Clear();
    const auto list = WeaponCultivateLogic::GetAllUnAwakenWeapon();
    SetPartShown(m_LeftHasItem, list.has_value());
    m_OpenList->RefreshList(list ? &*list : nullptr, 0);
    // Called here as well as from OnSelectItem, so that a list without weapons still hides the
    // right half and clears the preview.
    RefreshSelect();
}

void UI_WeaponClutivate_Awaken::Destory() {
    m_CurWeaponIcon->DestroyItem();
    m_TgtWeaponIcon->DestroyItem();
    m_OpenList->ClearList();
    ClearMaterials();
    m_Choice.Clear();
    m_CanAwaken = false;
    m_SkillIcon->DestroyItem();
}

void UI_WeaponClutivate_Awaken::OnSelectItem(UI_WeaponClutivate_ListItem& entry, bool isOn) {
    // Entries report being switched off too. Acting on that would choose the entry the player has
    // just left.
    if (!isOn) return;
    m_Choice.Choose(entry);
    RefreshSelect();
}

// Hides the slots as well as emptying them, because RefreshSelect turns on just those it fills.
// After a weapon with three materials, one with a single material leaves slots two and three
// hidden.
void UI_WeaponClutivate_Awaken::ClearMaterials() {
    for (const auto& slot : m_MatalList) {
        if (!slot) continue;
        slot->DestroyItem();
        slot->GetGameObject().SetActive(false);
    }
}

void UI_WeaponClutivate_Awaken::RefreshSelect() {
    WeaponCultivate* weapon = SelectedWeapon();
    SetPartShown(m_RightHasItme, weapon != nullptr);
    if (!weapon) {
        m_Choice.Clear();
        // The cast selects the ResetModel overload that takes a weapon record. m_CanAwaken keeps
        // its value on this path, which is why OnOkBtnClick tests the weapon too.
        ResetModel(static_cast<WeaponCultivate*>(nullptr));
        return;
    }
    if (m_FightPowerTxt)
        m_FightPowerTxt->SetText(std::to_string(WeaponCultivateLogic::GetWeaponFightPower(weapon->UID())));
    ResetModel(weapon);

    // Both icons are emptied before the table lookup, so a weapon without an awaken row does not
    // show the items of the one before.
    m_CurWeaponIcon->DestroyItem();
    m_TgtWeaponIcon->DestroyItem();
    const auto* awaken = Data::StaticData::WeaponDataMgr().GetAwakenInfoById(weapon->ItemId());
    if (awaken) {
        m_CurWeaponIcon->RefreshItem(awaken->CurWeaponId, 0);
        m_TgtWeaponIcon->RefreshItem(awaken->TgtWeaponId, 0);
    }

    ClearMaterials();
    // Starts true, and a single short slot clears it. With needs of 2 and 5 against 4 and 3 owned,
    // the first slot passes and the second turns the flag off.
    m_CanAwaken = true;
    if (awaken && awaken->Matails) {
        const auto& materials = *awaken->Matails;
        for (std::size_t i = 0; i < materials.size() && i < m_MatalList.size(); ++i) {
            UI_WeaponClutivate_Item* slot = m_MatalList[i].Get();
            if (!slot) continue;
            slot->GetGameObject().SetActive(true);
            slot->RefreshItem(materials[i].ItemId, materials[i].ItemNum);
            if (!slot->Enough()) m_CanAwaken = false;
        }
        // A cost the slots cannot show cannot be judged either.
        if (materials.size() > m_MatalList.size()) m_CanAwaken = false;
    }

    m_SkillIcon->RefreshItem(weapon->FinalSkillId());
    m_SkillIcon->SetActive(weapon->Awakened());
}

void UI_WeaponClutivate_Awaken::OnOkBtnClick() {
    // The button stays pressable while materials are short; only a complete set sends.
    WeaponCultivate* weapon = SelectedWeapon();
    if (!weapon || !m_CanAwaken) return;
    WeaponCultivateLogic::SendAwakenMsg(weapon->UID());
}

// The preview is redrawn before the choice is cleared, since the record is found through that
// choice. Afterwards SelectedWeapon gives null, so another press on OK sends nothing until an
// entry is chosen again.
void UI_WeaponClutivate_Awaken::OnAwakenRes() {
    WeaponCultivate* weapon = SelectedWeapon();
    if (!weapon) return;
    ResetModel(weapon);
    m_Choice.Clear();
}

void UI_WeaponClutivate_Awaken::OnLongPressEvent(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

void UI_WeaponClutivate_Awaken::OnSkillLongPressEvent(Grid::UI_Skill_Item& /*slot*/) {}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Awaken)

}  // namespace Korvane::Qev::UIStructure
