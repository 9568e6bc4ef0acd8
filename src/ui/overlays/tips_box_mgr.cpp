/*
 * Keeps message and question boxes on a stack and shows the newest. Every class-wide call ends in
 * a request object that owns its texts, callbacks and data; Push puts it on top and HandleTips
 * draws it. A click takes the top request off, runs the callback for that button and calls
 * HandleTips again, which uncovers the box below or, with none left, hides the object and gives
 * the cursor back. All boxes share one set of labels and buttons, so SetTipsBox sets up the whole
 * layout for each one.
 */
#include "ui/overlays/tips_box_mgr.h"

#include "engine/scene/game_object.h"
#include "resources/data/system_tips.h"
#include "ui/core/cursor_mgr.h"

namespace Korvane::Qev::UIStructure {

using Data::Tips::SystemTips;

namespace {

// Default caption for the overloads that take none; the same text serves an OK button and a Yes
// button.
std::string OkYesCaption() { return SystemTips::GetTipsContent(TipsBoxMgr::OK_YES_TIP); }

// For a plain object reference this overload wins over the template below, which goes through a
// component to its object. Both skip an unset reference.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
void SetActive(const Engine::Ref<C>& c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// ---- the requests ----

TipsBoxMgr::TipsBoxNoData::TipsBoxNoData(std::string strTips, std::string strOK, PlainCallback okCallback)
    : m_OkCallback(std::move(okCallback)) {
    // Set in the body because these members belong to the base class, which an initializer list
    // cannot reach. The mode later decides which buttons show and which callbacks may run.
    m_IsOkMode = true;
    m_strTips = std::move(strTips);
    m_strOK = std::move(strOK);
}

TipsBoxMgr::TipsBoxNoData::TipsBoxNoData(std::string strTips, std::string strYes, PlainCallback yesCallback,
                                         PlainCallback noCallback)
    : m_YesCallback(std::move(yesCallback)), m_NoCallback(std::move(noCallback)) {
    m_strTips = std::move(strTips);
    m_strYes = std::move(strYes);
}

TipsBoxMgr::TipsBoxNoData::TipsBoxNoData(std::string strTips, std::int32_t itemId, std::string strYes,
                                         PlainCallback yesCallback, PlainCallback noCallback)
    : TipsBoxNoData(std::move(strTips), std::move(strYes), std::move(yesCallback), std::move(noCallback)) {
    // A delegating constructor cannot initialise other members in its list, so the icon part is
    // added once the plain question is built.
    m_IsIconMode = true;
    m_nItemId = itemId;
}

// The mode check makes an answer of the wrong kind do nothing: Yes or No on an OK box runs no
// callback, nor does OK on a question.
void TipsBoxMgr::TipsBoxNoData::TipsBoxOnOK() {
    if (m_IsOkMode) m_OkCallback();
}
void TipsBoxMgr::TipsBoxNoData::TipsBoxOnYes() {
    if (!m_IsOkMode) m_YesCallback();
}
void TipsBoxMgr::TipsBoxNoData::TipsBoxOnNO() {
    if (!m_IsOkMode) m_NoCallback();
}
// Closing without a choice still answers: an OK box runs its OK callback and a question its No
// callback, so the caller's flow goes on either way.
void TipsBoxMgr::TipsBoxNoData::TipsBoxOnCancel() {
    if (m_IsOkMode)
        m_OkCallback();
    else
        m_NoCallback();
}

// The data is kept in the request and handed to the callback when the box is answered, perhaps
// long after the call that raised it. The callback has to know the type stored in the std::any.
TipsBoxMgr::TipsBoxWithData::TipsBoxWithData(std::string strTips, std::string strOK, DataCallback okCallback,
                                             std::any okData)
    : m_OkCallback(std::move(okCallback)), m_OkData(std::move(okData)) {
    m_IsOkMode = true;
    m_strTips = std::move(strTips);
    m_strOK = std::move(strOK);
}

// Yes and No each carry their own data, and only the data of the chosen side is passed on.
TipsBoxMgr::TipsBoxWithData::TipsBoxWithData(std::string strTips, std::string strYes, DataCallback yesCallback,
                                             std::any yesData, DataCallback noCallback, std::any noData)
    : m_YesCallback(std::move(yesCallback)),
      m_NoCallback(std::move(noCallback)),
      m_YesData(std::move(yesData)),
      m_NoData(std::move(noData)) {
    m_strTips = std::move(strTips);
    m_strYes = std::move(strYes);
}

TipsBoxMgr::TipsBoxWithData::TipsBoxWithData(std::string strTips, std::int32_t itemId, std::string strYes,
                                             DataCallback yesCallback, std::any yesData, DataCallback noCallback,
                                             std::any noData)
    : TipsBoxWithData(std::move(strTips), std::move(strYes), std::move(yesCallback), std::move(yesData),
                      std::move(noCallback), std::move(noData)) {
    m_IsIconMode = true;
    m_nItemId = itemId;
}

void TipsBoxMgr::TipsBoxWithData::TipsBoxOnOK() {
    if (m_IsOkMode) m_OkCallback(m_OkData);
}
void TipsBoxMgr::TipsBoxWithData::TipsBoxOnYes() {
    if (!m_IsOkMode) m_YesCallback(m_YesData);
}
void TipsBoxMgr::TipsBoxWithData::TipsBoxOnNO() {
    if (!m_IsOkMode) m_NoCallback(m_NoData);
}
// Same rule as for requests without data: OK for a message, No for a question, each with its own
// data.
void TipsBoxMgr::TipsBoxWithData::TipsBoxOnCancel() {
    if (m_IsOkMode)
        m_OkCallback(m_OkData);
    else
        m_NoCallback(m_NoData);
}

// ---- class-wide entry points ----

void TipsBoxMgr::ShowOKTipsBox(std::string strTips, PlainCallback okCallback) {
    // While blocked, the caller goes on as if the player had pressed OK at once, even if no box
    // exists. Only this overload looks at the flag; the ones with a caption or data, and all
    // questions, do not.
    if (Blocked) {
        okCallback();
        return;
    }
    // Without an instance the request is dropped and its callback never runs, so callers must not
    // count on an answer. The same holds for the other entry points below.
    if (auto* box = Instance()) box->ShowOKBoxNoData(std::move(strTips), OkYesCaption(), std::move(okCallback));
}

// A string as second argument is the button caption; a callback in that place means the default
// caption.
void TipsBoxMgr::ShowOKTipsBox(std::string strTips, std::string strOK, PlainCallback okCallback) {
    if (auto* box = Instance()) box->ShowOKBoxNoData(std::move(strTips), std::move(strOK), std::move(okCallback));
}

void TipsBoxMgr::ShowOKTipsBox(std::string strTips, DataCallback okCallback, std::any okData) {
    if (auto* box = Instance())
        box->ShowOKBoxWithData(std::move(strTips), OkYesCaption(), std::move(okCallback), std::move(okData));
}

void TipsBoxMgr::ShowOKTipsBox(std::string strTips, std::string strOK, DataCallback okCallback, std::any okData) {
    if (auto* box = Instance())
        box->ShowOKBoxWithData(std::move(strTips), std::move(strOK), std::move(okCallback), std::move(okData));
}

void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, PlainCallback yesCallback, PlainCallback noCallback) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), OkYesCaption(), std::move(yesCallback), std::move(noCallback));
}

void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, std::string strYes, PlainCallback yesCallback,
                                  PlainCallback noCallback) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), std::move(strYes), std::move(yesCallback), std::move(noCallback));
}

void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, DataCallback yesCallback, std::any yesData,
                                  DataCallback noCallback, std::any noData) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), OkYesCaption(), std::move(yesCallback), std::move(yesData),
                          std::move(noCallback), std::move(noData));
}

void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, std::string strYes, DataCallback yesCallback, std::any yesData,
                                  DataCallback noCallback, std::any noData) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), std::move(strYes), std::move(yesCallback), std::move(yesData),
                          std::move(noCallback), std::move(noData));
}

// An item id as second argument selects the icon layout, in which the text goes to the label
// beside the icon.
void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, std::int32_t itemId, std::string strYes,
                                  DataCallback yesCallback, std::any yesData, DataCallback noCallback,
                                  std::any noData) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), itemId, std::move(strYes), std::move(yesCallback), std::move(yesData),
                          std::move(noCallback), std::move(noData));
}

void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, std::int32_t itemId, DataCallback yesCallback, std::any yesData,
                                  DataCallback noCallback, std::any noData) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), itemId, OkYesCaption(), std::move(yesCallback), std::move(yesData),
                          std::move(noCallback), std::move(noData));
}

void TipsBoxMgr::ShowYesNoTipsBox(std::string strTips, std::int32_t itemId, PlainCallback yesCallback,
                                  PlainCallback noCallback) {
    if (auto* box = Instance())
        box->ShowYesNoBox(std::move(strTips), itemId, OkYesCaption(), std::move(yesCallback), std::move(noCallback));
}

void TipsBoxMgr::RefreshTipsText(std::string strTips) {
    if (auto* box = Instance()) box->refreshTips(std::move(strTips));
}

void TipsBoxMgr::HideCurTipsBox() {
    if (auto* box = Instance()) box->HideCurTips();
}

void TipsBoxMgr::HideAllTipsBox() {
    if (auto* box = Instance()) box->HideAllBox();
}

bool TipsBoxMgr::IsTipsBoxShow() {
    const auto* box = Instance();
    // The object is active while the stack holds a box, and also while the callback of the last
    // box runs, because HandleTips hides it only afterwards. A callback asking here therefore
    // still gets true.
    return box && box->GetGameObject().ActiveSelf();
}

// ---- the instance ----

void TipsBoxMgr::Awake() {
    s_TipsBoxControl = this;
    if (m_OkButton)
        UIEventListener::Get(m_OkButton->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &TipsBoxMgr::OnClickOK);
    if (m_YesButton)
        UIEventListener::Get(m_YesButton->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &TipsBoxMgr::OnClickYes);
    if (m_NoButton)
        UIEventListener::Get(m_NoButton->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &TipsBoxMgr::OnClickNo);
    // Both text areas start hidden; SetTipsBox turns on the one that the box to be shown uses.
    SetActive(m_TipsLabelIconObject, false);
    SetActive(m_TipsSignLabel, false);
    GetGameObject().SetActive(false);
    // PENDING: UI_Specify_Item::InitItem (m_ItemIcon with m_ItemCanvas)
}

void TipsBoxMgr::OnDestroy() {
    // Leaves the pointer alone if another instance has registered since.
    if (s_TipsBoxControl.Get() == this) s_TipsBoxControl.Reset();
}

// Takes ownership. The older boxes wait underneath: after A and then B, B is shown, and answering
// B brings A back.
void TipsBoxMgr::Push(std::unique_ptr<TipsBoxElem> elem) {
    m_TipsBoxStack.push_back(std::move(elem));
    HandleTips();
}

void TipsBoxMgr::ShowOKBoxNoData(std::string strTips, std::string strOK, PlainCallback okCallback) {
    Push(std::make_unique<TipsBoxNoData>(std::move(strTips), std::move(strOK), std::move(okCallback)));
}

void TipsBoxMgr::ShowOKBoxWithData(std::string strTips, std::string strOK, DataCallback okCallback, std::any okData) {
    Push(std::make_unique<TipsBoxWithData>(std::move(strTips), std::move(strOK), std::move(okCallback),
                                           std::move(okData)));
}

void TipsBoxMgr::ShowYesNoBox(std::string strTips, std::string strYes, PlainCallback yesCallback,
                              PlainCallback noCallback) {
    Push(std::make_unique<TipsBoxNoData>(std::move(strTips), std::move(strYes), std::move(yesCallback),
                                         std::move(noCallback)));
}

void TipsBoxMgr::ShowYesNoBox(std::string strTips, std::string strYes, DataCallback yesCallback, std::any yesData,
                              DataCallback noCallback, std::any noData) {
    Push(std::make_unique<TipsBoxWithData>(std::move(strTips), std::move(strYes), std::move(yesCallback),
                                           std::move(yesData), std::move(noCallback), std::move(noData)));
}

void TipsBoxMgr::ShowYesNoBox(std::string strTips, std::int32_t itemId, std::string strYes, PlainCallback yesCallback,
                              PlainCallback noCallback) {
    Push(std::make_unique<TipsBoxNoData>(std::move(strTips), itemId, std::move(strYes), std::move(yesCallback),
                                         std::move(noCallback)));
}

void TipsBoxMgr::ShowYesNoBox(std::string strTips, std::int32_t itemId, std::string strYes, DataCallback yesCallback,
                              std::any yesData, DataCallback noCallback, std::any noData) {
    Push(std::make_unique<TipsBoxWithData>(std::move(strTips), itemId, std::move(strYes), std::move(yesCallback),
                                           std::move(yesData), std::move(noCallback), std::move(noData)));
}

// Makes the screen match the stack and may be called at any time. The flag keeps the cursor calls
// paired: three pushes in a row show the cursor once, and it is hidden once, when the last box
// goes.
void TipsBoxMgr::HandleTips() {
    if (m_TipsBoxStack.empty()) {
        if (m_IsCursorShow) {
            CursorMgr::HideCursor();
            m_IsCursorShow = false;
        }
        GetGameObject().SetActive(false);
        return;
    }
    if (!m_IsCursorShow) {
        CursorMgr::ShowCursor();
        m_IsCursorShow = true;
    }
    GetGameObject().SetActive(true);
    SetTipsBox(*m_TipsBoxStack.back());
}

void TipsBoxMgr::SetTipsBox(const TipsBoxElem& elem) {
    // Each branch switches both text areas, because the box shown before may have used the other
    // one and its text would stay visible.
    if (elem.m_IsIconMode) {
        SetActive(m_TipsSignLabel, false);
        SetActive(m_TipsLabelIconObject, true);
        SetText(m_TipsLabel, elem.m_strTips);
        // PENDING: UI_Specify_Item::RefreshItem (m_ItemIcon with elem.m_nItemId)
    } else {
        SetActive(m_TipsLabelIconObject, false);
        SetActive(m_TipsSignLabel, true);
        SetText(m_TipsSignLabel, elem.m_strTips);
    }
    // One button for a message, two for a question; the same flag drives all three so that the
    // sets never mix.
    SetActive(m_OkButton, elem.m_IsOkMode);
    SetActive(m_YesButton, !elem.m_IsOkMode);
    SetActive(m_NoButton, !elem.m_IsOkMode);
    // Only the caption of a visible button is written; the hidden label keeps its old text until a
    // box of its kind comes up.
    if (elem.m_IsOkMode)
        SetText(m_OKLabel, elem.m_strOK);
    else
        SetText(m_YesLabel, elem.m_strYes);
}

// Answers the top box through the given member function. With A under B, a Yes on B whose callback
// raises C leaves A and C, and C is on screen before the callback returns.
void TipsBoxMgr::Answer(void (TipsBoxElem::*answer)()) {
    if (!m_TipsBoxStack.empty()) {
        // Off the stack before its callback runs, so that a box the callback raises is shown at once.
        std::unique_ptr<TipsBoxElem> top = std::move(m_TipsBoxStack.back());
        // The local pointer keeps the request alive, so its callback and data last until the call
        // is over.
        m_TipsBoxStack.pop_back();
        ((*top).*answer)();
    }
    // Needed even if the callback raised nothing: it uncovers the next box or hides the empty one.
    HandleTips();
}

void TipsBoxMgr::OnClickOK(PointerEventData&) { Answer(&TipsBoxElem::TipsBoxOnOK); }
void TipsBoxMgr::OnClickYes(PointerEventData&) { Answer(&TipsBoxElem::TipsBoxOnYes); }
void TipsBoxMgr::OnClickNo(PointerEventData&) { Answer(&TipsBoxElem::TipsBoxOnNO); }
void TipsBoxMgr::OnClickCancel(PointerEventData&) { Answer(&TipsBoxElem::TipsBoxOnCancel); }

void TipsBoxMgr::refreshTips(std::string strTips) {
    if (m_TipsBoxStack.empty()) return;
    TipsBoxElem& top = *m_TipsBoxStack.back();
    // The new text is stored in the request as well as on the label, so it is still there when
    // another box covers this one and goes away again.
    top.m_strTips = std::move(strTips);
    // Must pick the label by the same rule as SetTipsBox, or the text would land in the hidden
    // area.
    SetText(top.m_IsIconMode ? m_TipsLabel : m_TipsSignLabel, top.m_strTips);
}

// Removes the top box without running any of its callbacks, unlike a click or HideAllBox. With no
// box up it only confirms the hidden state.
void TipsBoxMgr::HideCurTips() {
    if (!m_TipsBoxStack.empty()) m_TipsBoxStack.pop_back();
    HandleTips();
}

// Cancels every box from the newest down: with A under B, the callback of B runs before that of A.
void TipsBoxMgr::HideAllBox() {
    while (!m_TipsBoxStack.empty()) {
        std::unique_ptr<TipsBoxElem> top = std::move(m_TipsBoxStack.back());
        // Popped before the callback runs, and the loop looks at the stack afresh each time, so a
        // box raised by one of these callbacks is cancelled too.
        m_TipsBoxStack.pop_back();
        top->TipsBoxOnCancel();
    }
    // The loop does not go through HandleTips, so the cursor and the object are put back here.
    if (m_IsCursorShow) {
        CursorMgr::HideCursor();
        m_IsCursorShow = false;
    }
    SetActive(m_TipsLabelIconObject, false);
    SetActive(m_TipsSignLabel, false);
    GetGameObject().SetActive(false);
}

void TipsBoxMgr::DescribeFields(Engine::FieldList<TipsBoxMgr>& f) {
    f.Add("m_TipsSignLabel", &TipsBoxMgr::m_TipsSignLabel, Engine::Need::Required);
    f.Add("m_TipsLabelIconObject", &TipsBoxMgr::m_TipsLabelIconObject, Engine::Need::Required);
    // The two item references are optional; the labels and buttons that SetTipsBox works with are
    // required.
    f.Add("m_ItemIcon", &TipsBoxMgr::m_ItemIcon);
    f.Add("m_ItemCanvas", &TipsBoxMgr::m_ItemCanvas);
    f.Add("m_TipsLabel", &TipsBoxMgr::m_TipsLabel, Engine::Need::Required);
    f.Add("m_OKLabel", &TipsBoxMgr::m_OKLabel, Engine::Need::Required);
    f.Add("m_YesLabel", &TipsBoxMgr::m_YesLabel, Engine::Need::Required);
    f.Add("m_OkButton", &TipsBoxMgr::m_OkButton, Engine::Need::Required);
    f.Add("m_YesButton", &TipsBoxMgr::m_YesButton, Engine::Need::Required);
    f.Add("m_NoButton", &TipsBoxMgr::m_NoButton, Engine::Need::Required);
}

QEV_REGISTER_COMPONENT(TipsBoxMgr)

}  // namespace Korvane::Qev::UIStructure
