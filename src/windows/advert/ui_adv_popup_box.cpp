/*
 * Shows a pop-up with one item or several, whose buttons can play an ad, cancel or close.
 * ShowAdvPopup packs the record into the window's extra data, OnShowWnd unpacks it, and
 * RefreshView picks the layout by the record's Type; the layout then fills its item slots. Window,
 * layout and slot each keep their own copy of what they show, so their click handlers can reach
 * the callbacks later. The button and close handlers end in HideAdvPopup, and OnHideWnd empties
 * the layout and drops the record.
 */
#include "windows/advert/ui_adv_popup_box.h"

#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/math/math.h"
#include "resources/data/static_data.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;

namespace {

// Accepts null, so callers can pass an unbound widget straight from Get(). It switches the whole
// object, not just the component.
void SetShown(Engine::Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// ---- Records ----

AdvPopupData::AdvPopupData(std::string tittle, std::string playBtnTxt, AdvPopupItemData oneItem,
                           Common::Callback<bool> playCb, Common::Callback<> closeCb)
    : Tittle(std::move(tittle)),
      PlayBtnTxt(std::move(playBtnTxt)),
      Type(AdvPopupType::OneItemOneBtn),
      OneItemData(std::move(oneItem)),
      PlayCb(std::move(playCb)),
      CloseCb(std::move(closeCb)) {}

// The argument list decides Type, and Type later decides the layout and its buttons. The second
// string is the play text here but the cancel text in the shorter constructor below.
AdvPopupData::AdvPopupData(std::string tittle, std::string playBtnTxt, std::string cancelBtnTxt,
                           std::vector<AdvPopupItemData> items, Common::Callback<bool> playCb,
                           Common::Callback<> cancelCb, Common::Callback<> closeCb)
    : Tittle(std::move(tittle)),
      PlayBtnTxt(std::move(playBtnTxt)),
      CancelBtnTxt(std::move(cancelBtnTxt)),
      Type(AdvPopupType::ManyItemTwoBtn),
      ManyItemData(std::move(items)),
      PlayCb(std::move(playCb)),
      CancelCb(std::move(cancelCb)),
      CloseCb(std::move(closeCb)) {}

// There is no play text or play callback to give, so both stay empty; the layout hides its play
// button for this type.
AdvPopupData::AdvPopupData(std::string tittle, std::string cancelBtnTxt, std::vector<AdvPopupItemData> items,
                           Common::Callback<> cancelCb, Common::Callback<> closeCb)
    : Tittle(std::move(tittle)),
      CancelBtnTxt(std::move(cancelBtnTxt)),
      Type(AdvPopupType::ManyItemOneBtn),
      ManyItemData(std::move(items)),
      CancelCb(std::move(cancelCb)),
      CloseCb(std::move(closeCb)) {}

// ---- Item slot ----

void UI_AdvPopupBox_Item::DescribeFields(Engine::FieldList<UI_AdvPopupBox_Item>& f) {
    DescribeSpecifyFields(f);
    f.Add("m_ItemName", &UI_AdvPopupBox_Item::m_ItemName);
}

void UI_AdvPopupBox_Item::Awake() {
    UI_Specify_Item::Awake();
    InitItemEvent(PointerCallback::Bind(this, &UI_AdvPopupBox_Item::OnSlotClick), {}, {}, true);
    // A slot filled while its panel was still hidden wakes up with an empty icon: it shows its record again.
    if (m_CurData) RefreshItem(AdvPopupItemData(*m_CurData));
}

void UI_AdvPopupBox_Item::RefreshItem(const AdvPopupItemData& data) {
    // Kept even if the slot is not awake yet, because Awake fills the slot again from this copy.
    // Awake passes a temporary, so data is never m_CurData itself.
    m_CurData = data;
    // Saturates rather than wraps: an ItemNum of 70000 is passed on as 65535, not 4464.
    UI_Specify_Item::RefreshItem(data.ItemId, Engine::Math::SaturateCast<std::uint16_t>(data.ItemNum));
    const Data::Item::ItemInfo* row = Data::StaticData::ItemMgr().GetItemById(data.ItemId);
    // An id with no row in the item table blanks the name, so the previous item's name does not
    // linger on a reused slot.
    SetText(m_ItemName, row ? row->ItemName : std::string());
}

void UI_AdvPopupBox_Item::DestroyItem() {
    UI_Specify_Item::DestroyItem();
    // With the record gone a click does nothing, and a later Awake has nothing to show again.
    m_CurData.reset();
    SetText(m_ItemName, {});
}

void UI_AdvPopupBox_Item::OnSlotClick(PointerEventData& /*data*/) {
    if (m_CurData && m_CurData->ClickCb) m_CurData->ClickCb(m_CurData->ItemId);
}

// ---- One-item layout ----

void UI_AdvPopupBox_OneItem::DescribeFields(Engine::FieldList<UI_AdvPopupBox_OneItem>& f) {
    using T = UI_AdvPopupBox_OneItem;
    f.Add("m_OneItemIcon", &T::m_OneItemIcon, Engine::Need::Required)
        .Add("m_OneItemPlayBtn", &T::m_OneItemPlayBtn, Engine::Need::Required)
        .Add("m_OneItemBtnTxt", &T::m_OneItemBtnTxt);
}

void UI_AdvPopupBox_OneItem::Awake() {
    if (m_OneItemPlayBtn)
        m_OneItemPlayBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_AdvPopupBox_OneItem::OnPlayBtnClick));
}

void UI_AdvPopupBox_OneItem::Refresh(const AdvPopupData& data) {
    // The layout holds its own copy of the record, apart from the window's, until Clear drops it.
    m_CurData = data;
    // Shown first: slots that wake up hide their icons, so they are awake before they are filled.
    GetGameObject().SetActive(true);
    if (m_OneItemIcon) {
        if (data.OneItemData)
            m_OneItemIcon->RefreshItem(*data.OneItemData);
        else
            m_OneItemIcon->DestroyItem();
    }
    SetText(m_OneItemBtnTxt, data.PlayBtnTxt);
}

void UI_AdvPopupBox_OneItem::Clear() {
    if (m_OneItemIcon) m_OneItemIcon->DestroyItem();
    m_CurData.reset();
    GetGameObject().SetActive(false);
}

// The record carries a played callback, but this button only closes the pop-up.
void UI_AdvPopupBox_OneItem::OnPlayBtnClick() { UIAdvPopupBoxMgr::HideAdvPopup(); }

// ---- Many-item layout ----

void UI_AdvPopupBox_ManyItem::DescribeFields(Engine::FieldList<UI_AdvPopupBox_ManyItem>& f) {
    using T = UI_AdvPopupBox_ManyItem;
    f.Add("m_ItemList", &T::m_ItemList, Engine::Need::Required)
        .Add("m_CancelBtn", &T::m_CancelBtn, Engine::Need::Required)
        .Add("m_CancelBtnTxt", &T::m_CancelBtnTxt)
        .Add("m_PlayBtn", &T::m_PlayBtn, Engine::Need::Required)
        .Add("m_PlayBtnTxt", &T::m_PlayBtnTxt);
}

void UI_AdvPopupBox_ManyItem::Awake() {
    if (m_PlayBtn)
        m_PlayBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_AdvPopupBox_ManyItem::OnPlayBtnClick));
    if (m_CancelBtn)
        m_CancelBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_AdvPopupBox_ManyItem::OnCancelBtnClick));
}

void UI_AdvPopupBox_ManyItem::Refresh(const AdvPopupData& data) {
    m_CurData = data;
    GetGameObject().SetActive(true);
    // Every slot is emptied and hidden first, since the new record may have fewer items than the
    // last. With 5 slots and 2 items, slots 0 and 1 come back and 2 to 4 stay hidden.
    for (const auto& slot : m_ItemList) {
        if (!slot) continue;
        slot->DestroyItem();
        SetShown(slot.Get(), false);
    }
    for (std::size_t i = 0; i < data.ManyItemData.size(); ++i) {
        // The limit is the number of slots in m_ItemList. With 5 slots and 7 items, index 5 is
        // logged once and the last two items are left out.
        if (i >= m_ItemList.size()) {
            DebugEx::LogError("UI_AdcPopupBox_ManyItem Refresh, Item Can Not > 5, idx = ",
                              static_cast<std::int32_t>(i));
            break;
        }
        if (UI_AdvPopupBox_Item* slot = m_ItemList[i].Get()) {
            // Activated before it is filled, in the same order as the one-item layout, so that
            // waking up does not hide the new icon.
            SetShown(slot, true);
            slot->RefreshItem(data.ManyItemData[i]);
        }
    }
    SetText(m_CancelBtnTxt, data.CancelBtnTxt);
    // One layout serves both many-item types; they differ only in whether the play button is
    // shown. Setting it both ways matters, because an earlier record may have hidden it.
    const bool hasPlay = data.Type == AdvPopupType::ManyItemTwoBtn;
    SetShown(m_PlayBtn.Get(), hasPlay);
    if (hasPlay) SetText(m_PlayBtnTxt, data.PlayBtnTxt);
}

void UI_AdvPopupBox_ManyItem::Clear() {
    for (const auto& slot : m_ItemList) {
        if (!slot) continue;
        slot->DestroyItem();
        SetShown(slot.Get(), false);
    }
    m_CurData.reset();
    GetGameObject().SetActive(false);
}

void UI_AdvPopupBox_ManyItem::OnPlayBtnClick() {
    SDKMain* sdk = SDKMain::Instance();
    // Without an SDK or a record the click is ignored and the pop-up stays open.
    if (!sdk || !m_CurData) return;
    // The lambda owns this copy and does not capture this, so it can still run after the layout
    // has been cleared or destroyed while the ad was on. The callback runs before the pop-up is
    // hidden.
    const Common::Callback<bool> played = m_CurData->PlayCb;
    sdk->ShowAd([played] {
        if (played) played(true);
        UIAdvPopupBoxMgr::HideAdvPopup();
    });
}

void UI_AdvPopupBox_ManyItem::OnCancelBtnClick() {
    if (m_CurData && m_CurData->CancelCb) {
        // Called through a local copy, because the callback may itself hide or refresh the pop-up,
        // which would replace or reset m_CurData while it runs. The pop-up is hidden afterwards in
        // either case.
        const Common::Callback<> cancel = m_CurData->CancelCb;
        cancel();
    }
    UIAdvPopupBoxMgr::HideAdvPopup();
}

// ---- Window ----

void UI_AdvPopupBox_Wnd::DescribeFields(Engine::FieldList<UI_AdvPopupBox_Wnd>& f) {
    using W = UI_AdvPopupBox_Wnd;
    DescribeWndFields(f);
    f.Add("m_TittleTxt", &W::m_TittleTxt, Engine::Need::Required)
        .Add("m_OneItem", &W::m_OneItem, Engine::Need::Required)
        .Add("m_ManyItem", &W::m_ManyItem, Engine::Need::Required)
        .Add("m_CloseBlock", &W::m_CloseBlock, Engine::Need::Required);
}

void UI_AdvPopupBox_Wnd::Awake() {
    UIWnd::Awake();
    if (m_CloseBlock)
        UIEventListener::Get(*m_CloseBlock).onClick =
            PointerCallback::Bind(this, &UI_AdvPopupBox_Wnd::OnCloseBlockClick);
}

Engine::Task<> UI_AdvPopupBox_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    // The extra data has to hold exactly an AdvPopupData; otherwise the view is left as it was.
    // The pointer is used only before the wait, and wndInfo is taken by value, so it lives in the
    // coroutine's own frame.
    if (const auto* data = wndInfo.ExDataAs<AdvPopupData>()) RefreshView(*data);
    co_await Engine::NextFrame{};
}

// Serves both the first showing and a refresh while the window is open, so there may or may not be
// an old record.
void UI_AdvPopupBox_Wnd::RefreshView(const AdvPopupData& data) {
    // The old record's view goes first, without its callbacks.
    if (m_CurData && m_CurData->Type != data.Type) {
        if (m_CurData->Type == AdvPopupType::OneItemOneBtn && m_OneItem) m_OneItem->Clear();
        // Also runs when switching between the two many-item types: the layout is cleared and
        // hidden here, then shown and filled again by its Refresh below.
        if (m_CurData->Type != AdvPopupType::OneItemOneBtn && m_ManyItem) m_ManyItem->Clear();
    }
    m_CurData = data;
    SetText(m_TittleTxt, data.Tittle);
    switch (data.Type) {
        case AdvPopupType::OneItemOneBtn:
            if (m_OneItem) m_OneItem->Refresh(data);
            break;
        case AdvPopupType::ManyItemTwoBtn:
        case AdvPopupType::ManyItemOneBtn:
            if (m_ManyItem) m_ManyItem->Refresh(data);
            break;
        default:
            break;
    }
}

void UI_AdvPopupBox_Wnd::OnCloseBlockClick(PointerEventData& /*data*/) {
    if (m_CurData && m_CurData->CloseCb) {
        // Tapping the block runs CloseCb, not CancelCb. The copy keeps the callback alive if it
        // resets m_CurData, as in the cancel handler.
        const Common::Callback<> close = m_CurData->CloseCb;
        close();
    }
    UIAdvPopupBoxMgr::HideAdvPopup();
}

// Clears only the layout that the current Type uses and runs no callbacks. Once the record is
// reset, the next RefreshView starts without an old view to remove.
void UI_AdvPopupBox_Wnd::OnHideWnd() {
    if (m_CurData) {
        if (m_CurData->Type == AdvPopupType::OneItemOneBtn) {
            if (m_OneItem) m_OneItem->Clear();
        } else if (m_CurData->Type == AdvPopupType::ManyItemTwoBtn || m_CurData->Type == AdvPopupType::ManyItemOneBtn) {
            if (m_ManyItem) m_ManyItem->Clear();
        }
    }
    m_CurData.reset();
}

// ---- Entry points ----

void UIAdvPopupBoxMgr::ShowAdvPopup(AdvPopupData data) {
    // The task needs a running host; without one the request is dropped and nothing opens. The
    // record is moved into the std::any, so the caller's original can go away at once.
    if (UITaskHost* host = UITaskHost::Instance())
        host->StartTask(UIMgr::Instance().ShowUISync(UIFlag::ui_adv_popupbox, std::any(std::move(data))));
}

void UIAdvPopupBoxMgr::RefreshAdvPopup(const AdvPopupData& data) {
    // Updates an open pop-up only and never opens one. If the window lookup gives null or another
    // type, the cast yields null and the call does nothing.
    if (!UIMgr::Instance().IsUIShowing(UIFlag::ui_adv_popupbox)) return;
    if (auto* wnd = dynamic_cast<UI_AdvPopupBox_Wnd*>(UIMgr::Instance().GetUIWnd(UIFlag::ui_adv_popupbox)))
        wnd->RefreshView(data);
}

void UIAdvPopupBoxMgr::HideAdvPopup() { UIMgr::Instance().HideUI(UIFlag::ui_adv_popupbox); }

QEV_REGISTER_COMPONENT(UI_AdvPopupBox_Item)
QEV_REGISTER_COMPONENT(UI_AdvPopupBox_OneItem)
QEV_REGISTER_COMPONENT(UI_AdvPopupBox_ManyItem)
QEV_REGISTER_COMPONENT(UI_AdvPopupBox_Wnd)

}  // namespace Korvane::Qev::UIStructure
