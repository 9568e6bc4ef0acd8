/*
 * Runs two small panels of the bag. For a split, ShowSplit stores the cell, copies its count and
 * starts loading the icon's atlas; the buttons and the keypad change the target through
 * SetTargetNumTxt, and OK passes cell and target to the bag window before HideSplit clears both.
 * The icon arrives later through OnCallBackLoad, and the atlas reference noted in m_strHeldAtlas
 * is kept until ReleaseIcon gives it back. The name entry panel switches its OK button with the
 * text and shows one error tip for a refused name.
 */
#include "windows/character/bag/ui_itembag_split.h"

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/core/ui_key_board.h"
#include "ui/widgets/ui_atlas.h"
#include "windows/character/bag/ui_itembag_wnd.h"
#include "windows/character/bag_view/ui_itembag_role.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DebugEx;

// Gives the data row of the cell's stack, or null when there is no cell or no stack. A closed
// panel has no cell, so callers only need to test this one result.
const Data::Item::ItemInfo* RowOf(UI_Itembag_Item* cell) {
    if (!cell || !cell->CurItemMsgInfo()) return nullptr;
    return cell->CurItemMsgInfo()->LocalItemInfo();
}

}  // namespace

// ---- split panel

void UI_ItemBag_Split::DescribeFields(Engine::FieldList<UI_ItemBag_Split>& f) {
    using S = UI_ItemBag_Split;
    f.Add("m_HideBlock", &S::m_HideBlock, Engine::Need::Required)
        .Add("m_ItemIcon", &S::m_ItemIcon, Engine::Need::Required)
        .Add("m_ItemName", &S::m_ItemName, Engine::Need::Required)
        .Add("m_ItemNum", &S::m_ItemNum, Engine::Need::Required)
        .Add("m_TargetNum", &S::m_TargetNum, Engine::Need::Required)
        .Add("m_KeyBoardOpenBtn", &S::m_KeyBoardOpenBtn, Engine::Need::Required)
        .Add("m_AddBtn", &S::m_AddBtn, Engine::Need::Required)
        .Add("m_DelBtn", &S::m_DelBtn, Engine::Need::Required)
        .Add("m_OKBtn", &S::m_OKBtn, Engine::Need::Required)
        .Add("m_Wnd", &S::m_Wnd, Engine::Need::Required);
}

// The three buttons report through their own m_onClick; the two plain game objects need a
// UIEventListener, whose handlers take pointer data.
void UI_ItemBag_Split::Awake() {
    if (m_AddBtn) m_AddBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_ItemBag_Split::OnAddBtnClick));
    if (m_DelBtn) m_DelBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_ItemBag_Split::OnDelBtnClick));
    if (m_OKBtn) m_OKBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_ItemBag_Split::OnOKBtnClick));
    if (m_HideBlock)
        UIEventListener::Get(*m_HideBlock).onClick += PointerCallback::Bind(this, &UI_ItemBag_Split::OnHideBlockClick);
    if (m_KeyBoardOpenBtn)
        UIEventListener::Get(*m_KeyBoardOpenBtn).onClick +=
            PointerCallback::Bind(this, &UI_ItemBag_Split::OnKeyBoardOpenBtnClick);
}

// Covers a panel destroyed while open. After HideSplit the held atlas name is empty, so nothing is
// unloaded a second time.
void UI_ItemBag_Split::OnDestroy() { ReleaseIcon(); }

bool UI_ItemBag_Split::IsShowing() const { return GetGameObject().ActiveSelf(); }

void UI_ItemBag_Split::ShowSplit(UI_Itembag_Item* item) {
    if (!item || !item->CurItemMsgInfo()) return;
    m_CurItem = item;
    m_nItemCount = item->CurItemMsgInfo()->m_nCount;
    // Needs m_nItemCount set first, because the number is checked against it. With a count of 5
    // the target becomes 1; with a count of 1 the call is refused, and the 0 left by HideSplit
    // stays, which OnOKBtnClick turns away.
    SetTargetNumTxt(1);
    RefreshItemNameArea();
    UIKeyBoard::HideKeyBoard();
    ShowWindowFigure(false);
    GetGameObject().SetActive(true);
}

void UI_ItemBag_Split::ShowWindowFigure(bool shown) {
    if (UI_Itembag_RoleCtrl* figure = m_Wnd ? m_Wnd->RoleCtrl() : nullptr) figure->ShowFigure(shown);
}

void UI_ItemBag_Split::RefreshItemNameArea() {
    // The icon stays hidden until OnCallBackLoad has its sprite, so the last stack's picture does
    // not show beside the new name.
    SetPartShown(m_ItemIcon, false);
    const Data::Item::ItemInfo* row = RowOf(m_CurItem.Get());
    if (!row) {
        DebugEx::LogWarning("UI_ItemBag_Split RefreshItemNameArea, ItemInfo can not be null.");
        return;
    }
    // One reference a showing: the one taken for an earlier stack goes back first.
    ReleaseIcon();
    if (!row->AtlasName.empty()) {
        // Noted before the load starts, so ReleaseIcon can give the reference back even if the
        // panel closes before the atlas arrives.
        m_strHeldAtlas = row->AtlasName;
        Loader::AtlasLoader::Instance().LoadAtlasAsync(
            row->AtlasName, Common::Callback<std::string>::Bind(this, &UI_ItemBag_Split::OnCallBackLoad));
    }
    if (m_ItemName) m_ItemName->SetText(row->ItemName);
    if (m_ItemNum) m_ItemNum->SetText(std::to_string(m_nItemCount));
}

void UI_ItemBag_Split::OnCallBackLoad(std::string atlasName) {
    if (atlasName.empty()) return;
    // The load may end after the panel has closed; then there is no cell, the row is null and
    // nothing is drawn.
    const Data::Item::ItemInfo* row = RowOf(m_CurItem.Get());
    if (!row) return;
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(atlasName);
    if (!atlas) {
        DebugEx::Log("UI_ItemBag_Split has appeared unknown UIAtlas, " + atlasName);
        return;
    }
    // The image holds a bare pointer to the sprite that m_IconSprite owns. The assignment below
    // destroys the old sprite, so the image has to let go of it first.
    if (m_ItemIcon) m_ItemIcon->SetSprite(nullptr);
    m_IconSprite = atlas->GetSprite(row->IconName);
    if (m_ItemIcon) m_ItemIcon->SetSprite(m_IconSprite.get());
    SetPartShown(m_ItemIcon, true);
}

// Lets go in order of use: image, sprite, atlas. Clearing the held name at the end makes a
// repeated call stop before the unload, so each reference goes back once.
void UI_ItemBag_Split::ReleaseIcon() {
    if (m_ItemIcon) m_ItemIcon->SetSprite(nullptr);
    m_IconSprite.reset();
    if (m_strHeldAtlas.empty()) return;
    Loader::AtlasLoader::Instance().UnloadAtlas(
        m_strHeldAtlas, Common::Callback<std::string>::Bind(this, &UI_ItemBag_Split::OnCallBackLoad));
    m_strHeldAtlas.clear();
}

// Opening, plus, minus and the keypad all come through here, so both buttons are set again with
// each number taken. With a count of 5, a target of 4 turns plus off, a target of 1 turns minus
// off, and 5 is refused because it would leave nothing in the old stack.
void UI_ItemBag_Split::SetTargetNumTxt(std::int32_t num) {
    if (num >= m_nItemCount) return;
    m_nCurTargetNum = num;
    if (m_TargetNum) m_TargetNum->SetText(std::to_string(num));
    if (m_AddBtn) m_AddBtn->SetInteractable(m_nCurTargetNum < m_nItemCount - 1);
    if (m_DelBtn) m_DelBtn->SetInteractable(m_nCurTargetNum > 1);
}

void UI_ItemBag_Split::OnAddBtnClick() {
    if (m_nCurTargetNum < m_nItemCount) SetTargetNumTxt(m_nCurTargetNum + 1);
}

void UI_ItemBag_Split::OnDelBtnClick() {
    if (m_nCurTargetNum > 1) SetTargetNumTxt(m_nCurTargetNum - 1);
}

void UI_ItemBag_Split::OnKeyBoardOpenBtnClick(PointerEventData& /*data*/) {
    if (UIKeyBoard::IsShowing()) {
        UIKeyBoard::HideKeyBoard();
        return;
    }
    const Data::Item::ItemInfo* row = RowOf(m_CurItem.Get());
    if (!row) return;
    UIKeyBoard::ShowKeyBoard(Common::Callback<std::int32_t>::Bind(this, &UI_ItemBag_Split::OnKeyBoardOkCallBack),
                             row->AppendCount);
}

void UI_ItemBag_Split::OnKeyBoardOkCallBack(std::int32_t num) { SetTargetNumTxt(num); }

void UI_ItemBag_Split::OnOKBtnClick() {
    UI_Itembag_Item* cell = m_CurItem.Get();
    const Data::Item::ItemInfo* row = RowOf(cell);
    if (!row) return;
    if (m_nCurTargetNum <= 0 || m_nCurTargetNum >= row->AppendCount) return;
    // Has to come before HideSplit, which resets the target to 0.
    if (m_Wnd) m_Wnd->SplitItem(cell, m_nCurTargetNum);
    HideSplit();
}

void UI_ItemBag_Split::OnHideBlockClick(PointerEventData& /*data*/) { HideSplit(); }

void UI_ItemBag_Split::HideSplit() {
    m_CurItem = nullptr;
    m_nCurTargetNum = 0;
    ReleaseIcon();
    UIKeyBoard::HideKeyBoard();
    ShowWindowFigure(true);
    GetGameObject().SetActive(false);
}

// ---- rename panel

void UI_ItemBag_ChangeNameCtrl::DescribeFields(Engine::FieldList<UI_ItemBag_ChangeNameCtrl>& f) {
    using C = UI_ItemBag_ChangeNameCtrl;
    f.Add("m_btnOK", &C::m_btnOK, Engine::Need::Required)
        .Add("m_btnNO", &C::m_btnNO, Engine::Need::Required)
        .Add("m_btnClose", &C::m_btnClose, Engine::Need::Required)
        .Add("m_InputField", &C::m_InputField, Engine::Need::Required)
        .Add("m_txtErrorTips", &C::m_txtErrorTips, Engine::Need::Required);
}

void UI_ItemBag_ChangeNameCtrl::Awake() {
    if (m_InputField)
        m_InputField->m_onValueChanged.Add(
            Engine::Callback<void(const std::string&)>::Bind(this, &UI_ItemBag_ChangeNameCtrl::OnInputValueChange));
    if (m_btnOK) m_btnOK->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_ItemBag_ChangeNameCtrl::OnClickBtnOK));
    const auto close = Engine::Callback<void()>::Bind(this, &UI_ItemBag_ChangeNameCtrl::OnClickBtnClose);
    if (m_btnNO) m_btnNO->m_onClick.Add(close);
    if (m_btnClose) m_btnClose->m_onClick.Add(close);
}

void UI_ItemBag_ChangeNameCtrl::ShowChangeName() {
    GetGameObject().SetActive(true);
    // Nothing has been typed yet; OnInputValueChange turns OK on once the text is not empty.
    EnableOKBtn(false);
}

void UI_ItemBag_ChangeNameCtrl::HideChangeName() {
    GetGameObject().SetActive(false);
    if (m_InputField) m_InputField->SetText("");
    SetPartShown(m_txtErrorTips, false);
    // Comes last so that the button ends up on even if clearing the text above has led to
    // OnInputValueChange, which turns it off for an empty text.
    EnableOKBtn(true);
}

void UI_ItemBag_ChangeNameCtrl::EnableOKBtn(bool enable) {
    if (m_btnOK) m_btnOK->SetInteractable(enable);
}

void UI_ItemBag_ChangeNameCtrl::OnInputValueChange(const std::string& text) {
    m_strTempWord = text;
    EnableOKBtn(!m_strTempWord.empty());
}

void UI_ItemBag_ChangeNameCtrl::OnClickBtnOK() {
    if (!m_btnOK || !m_btnOK->Interactable() || !m_InputField) return;
    // Read again from the field, so the checks run on its current text and not on the one kept
    // from the last change.
    m_strTempWord = m_InputField->GetText();
    std::string_view error;
    // Spaces are tested first, so a text with both a space and a filtered word shows only the tip
    // for the space.
    if (m_strTempWord.find(' ') != std::string::npos)
        error = SPACE_TIP;
    else if (Data::Chat::ChatDenyMgr::CheckChatDeny(m_strTempWord))
        error = DENY_TIP;
    if (error.empty()) return;
    if (m_txtErrorTips) m_txtErrorTips->SetText(Data::Tips::SystemTips::GetTipsContent(error));
    SetPartShown(m_txtErrorTips, true);
}

void UI_ItemBag_ChangeNameCtrl::OnClickBtnClose() { HideChangeName(); }

QEV_REGISTER_COMPONENT(UI_ItemBag_Split)
QEV_REGISTER_COMPONENT(UI_ItemBag_ChangeNameCtrl)

}  // namespace Korvane::Qev::UIStructure
