/*
 * Turns key releases into a number and hands it to whoever opened the keypad. Each key listens on
 * its own object and reports its value through the callback that UIKeyBoard::Start gives it;
 * OnKeyPressCallBack then adds a digit, deletes one or answers. The static calls go through
 * m_Instance, which Awake sets: with no keypad there, ShowKeyBoard does nothing and the opener's
 * callback is never called.
 */
#include "ui/core/ui_key_board.h"

#include <limits>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::UIStructure {

// ---- UIKeyBoardKey ----

void UIKeyBoardKey::DescribeFields(Engine::FieldList<UIKeyBoardKey>& f) {
    f.Add("m_CurKeyVal", &UIKeyBoardKey::m_CurKeyVal, Engine::Need::Required);
    // Optional, unlike the key value: the handlers test the reference, so a key without a pressed
    // look still works.
    f.Add("m_PointDownImg", &UIKeyBoardKey::m_PointDownImg);
}

void UIKeyBoardKey::InitKey(Common::Callback<KeyBoardKey> cb) {
    m_PressCallBack = std::move(cb);
    if (auto* look = m_PointDownImg.Get()) look->SetActive(false);
}

void UIKeyBoardKey::Start() {
    auto& listener = UIEventListener::Get(GetGameObject());
    listener.onPointDown = PointerCallback::Bind(this, &UIKeyBoardKey::OnPointerDown);
    listener.onPointUp = PointerCallback::Bind(this, &UIKeyBoardKey::OnPointerUp);
}

void UIKeyBoardKey::OnPointerDown(PointerEventData& /*data*/) {
    if (auto* look = m_PointDownImg.Get()) look->SetActive(true);
}

void UIKeyBoardKey::OnPointerUp(PointerEventData& /*data*/) {
    // The look is cleared before the key acts, because OK deactivates the whole keypad from inside
    // this callback.
    if (auto* look = m_PointDownImg.Get()) look->SetActive(false);
    m_PressCallBack(m_CurKeyVal);
}

QEV_REGISTER_COMPONENT(UIKeyBoardKey)

// ---- UIKeyBoard ----

void UIKeyBoard::DescribeFields(Engine::FieldList<UIKeyBoard>& f) {
    f.Add("m_Keys", &UIKeyBoard::m_Keys, Engine::Need::Required);
    f.Add("m_CurNumTxt", &UIKeyBoard::m_CurNumTxt, Engine::Need::Required);
    f.Add("m_BlockObj", &UIKeyBoard::m_BlockObj, Engine::Need::Required);
}

void UIKeyBoard::Awake() {
    // Stored before the object hides itself, so that ShowKeyBoard can find the hidden keypad and
    // open it.
    m_Instance = this;
    if (auto* block = m_BlockObj.Get())
        UIEventListener::Get(*block).onPointDown = PointerCallback::Bind(this, &UIKeyBoard::OnBlockClick);
    GetGameObject().SetActive(false);
}

void UIKeyBoard::Start() {
    for (const auto& key : m_Keys)
        if (auto* k = key.Get()) k->InitKey(Common::Callback<KeyBoardKey>::Bind(this, &UIKeyBoard::OnKeyPressCallBack));
}

void UIKeyBoard::OnDestroy() {
    // Another keypad may have taken the slot in its own Awake; only the current holder clears it.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void UIKeyBoard::ShowKeyBoard(Common::Callback<std::int32_t> cb, std::int32_t maxCount) {
    if (auto* keypad = m_Instance.Get()) keypad->Show(std::move(cb), maxCount);
}

void UIKeyBoard::HideKeyBoard() {
    if (auto* keypad = m_Instance.Get()) keypad->Hide();
}

bool UIKeyBoard::IsShowing() {
    const auto* keypad = m_Instance.Get();
    return keypad && keypad->IsKeyBoardShowing();
}

bool UIKeyBoard::IsKeyBoardShowing() const { return GetGameObject().ActiveSelf(); }

void UIKeyBoard::Show(Common::Callback<std::int32_t> cb, std::int32_t maxCount) {
    // Showing a keypad that is already open starts over: number, callback and maximum are all
    // replaced.
    m_nCurNum = 0;
    m_OnOkCallBack = std::move(cb);
    m_nMaxCount = maxCount;
    ShowNum();
    GetGameObject().SetActive(true);
}

void UIKeyBoard::Hide() {
    GetGameObject().SetActive(false);
    m_OnOkCallBack = {};
}

void UIKeyBoard::OnBlockClick(PointerEventData& /*data*/) { Hide(); }

void UIKeyBoard::OnKeyPressCallBack(KeyBoardKey key) {
    // Digit keys have enumerator values equal to their digits, so the default branch can cast
    // them; a new key that is no digit needs a case of its own.
    switch (key) {
        case KeyBoardKey::Cancel:
            DelOneNum();
            return;
        case KeyBoardKey::Ok:
            if (!m_OnOkCallBack) return;
            {
                // The callback may open the keypad again; it gets the number typed here.
                const Common::Callback<std::int32_t> cb = m_OnOkCallBack;
                cb(m_nCurNum);
            }
            HideKeyBoard();
            return;
        default:
            AddOneNum(static_cast<std::int32_t>(key));
            return;
    }
}

void UIKeyBoard::AddOneNum(std::int32_t digit) {
    if (m_nCurNum == 0) {
        // The first digit is always taken, even above the maximum.
        m_nCurNum = digit;
    } else {
        // Computed in 64 bits so the product cannot wrap before the tests below. With a maximum of
        // 100, 9 and 9 give 99, and another 0 would make 990 and is refused. Without a maximum,
        // 214748364 still takes a 7 but not an 8.
        const std::int64_t candidate = std::int64_t{m_nCurNum} * 10 + digit;
        // The maximum itself is refused; without one, the number stops where int32 would overflow.
        if (m_nMaxCount != 0 && candidate >= m_nMaxCount) return;
        if (candidate > std::numeric_limits<std::int32_t>::max()) return;
        m_nCurNum = static_cast<std::int32_t>(candidate);
    }
    ShowNum();
}

void UIKeyBoard::DelOneNum() {
    // Deleting from 57 leaves 5, then 0; the next digit replaces that 0 instead of following it.
    if (m_nCurNum <= 0) return;
    m_nCurNum /= 10;
    ShowNum();
}

void UIKeyBoard::ShowNum() {
    if (auto* text = m_CurNumTxt.Get()) text->SetText(std::to_string(m_nCurNum));
}

QEV_REGISTER_COMPONENT(UIKeyBoard)

}  // namespace Korvane::Qev::UIStructure
