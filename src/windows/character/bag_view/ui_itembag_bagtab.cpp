/*
 * Drives the tabs and their groups: a toggle change swaps the tab's look, and a tab turned on
 * reports to its group, which records it and calls the owner. Red marks take a separate path, from
 * the bag model through OnRedPointChange to the tabs, at InitCtrl and on each red-point message
 * until DestotyCtrl. A group's Awake must run before InitCtrl, because it finds the initial
 * selection and registering a tab clears its mark.
 */
#include "windows/character/bag_view/ui_itembag_bag.h"

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/game_object.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::BagTabType;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;

// Adding and removing both build the callback here, so they name the same object and method.
Common::Callback<> RedPointListener(UI_ItemBag_BagTab_Ctrl* ctrl) {
    return Common::Callback<>::Bind(ctrl, &UI_ItemBag_BagTab_Ctrl::OnRedPointChange);
}

}  // namespace

// ---- one tab

void UI_Itembag_BagTab::Awake() {
    if (!m_ToggleSelf) return;
    m_ToggleSelf->m_onValueChanged.Add(Engine::Callback<void(bool)>::Bind(this, &UI_Itembag_BagTab::OnValueChanged));
    // The starting look is set directly rather than through OnValueChanged, so a tab that starts
    // on reports no selection.
    const bool on = m_ToggleSelf->IsOn();
    SetPartShown(m_SelectObj, on);
    SetPartShown(m_NormalObj, !on);
}

bool UI_Itembag_BagTab::IsOn() const { return m_ToggleSelf && m_ToggleSelf->IsOn(); }

void UI_Itembag_BagTab::SetIsOn(bool on) {
    if (m_ToggleSelf) m_ToggleSelf->SetIsOn(on);
}

// The mark object's active flag is the only record of the state; a tab without a mark object never
// has news.
bool UI_Itembag_BagTab::HasNew() const { return m_NewObj && m_NewObj->ActiveSelf(); }

void UI_Itembag_BagTab::SetHasNew(bool has) {
    if (!m_NewObj) return;
    m_NewObj->SetActive(has);
    if (has) SetNewPointPos();
}

void UI_Itembag_BagTab::RegisterTab(SelectCallback cb) {
    m_selectCb = std::move(cb);
    SetHasNew(false);
}

void UI_Itembag_BagTab::OnValueChanged(bool isOn) {
    SetPartShown(m_SelectObj, isOn);
    SetPartShown(m_NormalObj, !isOn);
    // Only the tab turned on reports. One turned off just changes its look, and the group keeps
    // its selection until another tab reports.
    if (isOn) m_selectCb(*this);
    // Moved even while unlit. The place follows IsOn() and not the argument, so the toggle must
    // already hold its new state when it calls this.
    SetNewPointPos();
}

void UI_Itembag_BagTab::SetNewPointPos() {
    if (!m_NewObj) return;
    const Engine::Ref<Engine::GameObject>& look = IsOn() ? m_SelectObj : m_NormalObj;
    if (!look) return;
    Engine::Transform& t = m_NewObj->GetTransform();
    t.SetParent(&look->GetTransform(), false);
    t.SetLocalScale({1, 1, 1});
    // The transform field is optional; without it the component is looked up on the mark object.
    if (auto* rect = m_NewObjTrans ? m_NewObjTrans.Get() : m_NewObj->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
}

void UI_Itembag_BagTab_Bag::DescribeFields(Engine::FieldList<UI_Itembag_BagTab_Bag>& f) {
    // The shared fields are bound through the derived type, so this list holds them as well as the
    // tab's own.
    DescribeTabFields(f);
    f.Add("m_BagTabType", &UI_Itembag_BagTab_Bag::m_BagTabType, Engine::Need::Required);
}

void UI_ItemBag_BagTab_Item::DescribeFields(Engine::FieldList<UI_ItemBag_BagTab_Item>& f) {
    DescribeTabFields(f);
    f.Add("m_ItemTabType", &UI_ItemBag_BagTab_Item::m_ItemTabType, Engine::Need::Required);
}

// ---- a group of tabs

void UI_ItemBag_BagTab_Ctrl::DescribeFields(Engine::FieldList<UI_ItemBag_BagTab_Ctrl>& f) {
    f.Add("m_TabList", &UI_ItemBag_BagTab_Ctrl::m_TabList, Engine::Need::Required)
        .Add("m_IsBagCtrl", &UI_ItemBag_BagTab_Ctrl::m_IsBagCtrl);
}

void UI_ItemBag_BagTab_Ctrl::Awake() {
    for (const auto& tab : m_TabList) {
        if (!tab) continue;
        // If several tabs are on, the last in the list wins. If none is, the selection stays null
        // and the bag view's handlers return early.
        if (tab->IsOn()) m_CurSelectItem = tab;
        tab->RegisterTab(UI_Itembag_BagTab::SelectCallback::Bind(this, &UI_ItemBag_BagTab_Ctrl::OnItemSelect));
    }
}

void UI_ItemBag_BagTab_Ctrl::InitCtrl(SelectCallback cb) {
    m_SelectCb = std::move(cb);
    // Runs on every call, even when already listening, so a window shown again starts with current
    // marks.
    OnRedPointChange();
    // One listener however often the window shows, so DestotyCtrl leaves none behind.
    if (m_bListening) return;
    Common::Messenger<>::AddListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE, RedPointListener(this));
    m_bListening = true;
}

void UI_ItemBag_BagTab_Ctrl::OnRedPointChange() {
    for (const auto& tab : m_TabList) {
        // A bag tab asks about its whole bag, a sub-tab about its tab type alone. Tabs of other
        // types are left untouched.
        if (auto* bag = dynamic_cast<UI_Itembag_BagTab_Bag*>(tab.Get()))
            bag->SetHasNew(ItemBagLogic::CheckHasNewInBag(bag->BagTabType()));
        else if (auto* item = dynamic_cast<UI_ItemBag_BagTab_Item*>(tab.Get()))
            item->SetHasNew(ItemBagLogic::CheckHasNewInBagTab(item->ItemTabType()));
    }
}

void UI_ItemBag_BagTab_Ctrl::OnItemSelect(UI_Itembag_BagTab& tab) {
    // Stored before the callback, because the owner reads the new tab through CurSelectItem.
    m_CurSelectItem = &tab;
    m_SelectCb(*this);
}

void UI_ItemBag_BagTab_Ctrl::SetBagSelect(ItemBagType type) {
    if (!m_IsBagCtrl) return;
    for (const auto& tab : m_TabList)
        if (auto* bag = dynamic_cast<UI_Itembag_BagTab_Bag*>(tab.Get()); bag && bag->BagTabType() == type)
            bag->SetIsOn(true);
}

void UI_ItemBag_BagTab_Ctrl::DestotyCtrl() {
    // Makes a repeated call, or one without InitCtrl, harmless. Clearing the flag lets the next
    // InitCtrl listen again.
    if (!m_bListening) return;
    m_bListening = false;
    Common::Messenger<>::RemoveListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE, RedPointListener(this));
}

QEV_REGISTER_COMPONENT(UI_Itembag_BagTab)
QEV_REGISTER_COMPONENT(UI_Itembag_BagTab_Bag)
QEV_REGISTER_COMPONENT(UI_ItemBag_BagTab_Item)
QEV_REGISTER_COMPONENT(UI_ItemBag_BagTab_Ctrl)

}  // namespace Korvane::Qev::UIStructure
