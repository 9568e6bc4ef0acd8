/*
 * Treats the tips box as a stack: showing pushes an element, the top one fills the single set of
 * widgets, and an answer or a hide removes it and brings back the one below. Callbacks append to a
 * log, so the tests can check which answers ran and in what order, while Shown() turns the visible
 * widgets into one string. The cursor is counted once for the whole stack, and the static Blocked
 * flag bypasses the stack for one form of the OK box.
 */
#include "ui/overlays/tips_box_mgr.h"

#include "ui/core/cursor_mgr.h"
#include "ui/overlays/overlay_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::GameObject;

// The three buttons lie side by side, at 10 to 60, 70 to 120 and 130 to 180 across, so a tap on
// the middle of one cannot hit another. Sign and IconGroup take up the same place, which works
// because the box activates one and hides the other.
constexpr std::string_view BOX = R"(<scene>
  <style name="at"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0"/></style>
  <object name="Box">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <TipsBoxMgr m_TipsSignLabel="Box/Sign" m_TipsLabelIconObject="Box/IconGroup" m_ItemIcon="Box/IconGroup/Item"
                m_TipsLabel="Box/IconGroup/Label" m_OKLabel="Box/Ok/Label" m_YesLabel="Box/Yes/Label"
                m_OkButton="Box/Ok" m_YesButton="Box/Yes" m_NoButton="Box/No"/>
    <object name="Sign"><RectTransform style="at" m_AnchoredPosition="10 50" m_SizeDelta="180 40"/><Text/></object>
    <object name="IconGroup">
      <RectTransform style="at" m_AnchoredPosition="10 50" m_SizeDelta="180 40"/>
      <object name="Item"><RectTransform style="at" m_SizeDelta="30 30"/><Image/></object>
      <object name="Label"><RectTransform style="at" m_AnchoredPosition="40 0" m_SizeDelta="140 40"/><Text/></object>
    </object>
    <object name="Ok"><RectTransform style="at" m_AnchoredPosition="10 10" m_SizeDelta="50 20"/><Image/><Button/>
      <object name="Label"><RectTransform style="at"/><Text m_RaycastTarget="false"/></object></object>
    <object name="Yes"><RectTransform style="at" m_AnchoredPosition="70 10" m_SizeDelta="50 20"/><Image/><Button/>
      <object name="Label"><RectTransform style="at"/><Text m_RaycastTarget="false"/></object></object>
    <object name="No"><RectTransform style="at" m_AnchoredPosition="130 10" m_SizeDelta="50 20"/><Image/><Button/>
      <object name="Label"><RectTransform style="at"/><Text m_RaycastTarget="false"/></object></object>
  </object>
</scene>)";

class TipsBoxTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        if (IsSkipped()) return;
        Data::Tips::SystemTips::ParseTips("All_OkYes=OK\n");
        m_box = Build(BOX).GetComponent<TipsBoxMgr>();
        // The static entries act on Instance(), so the test is only meaningful if that is the box
        // just built.
        ASSERT_EQ(TipsBoxMgr::Instance(), m_box);
        Frames();
    }
    void TearDown() override {
        // Blocked is static and would otherwise change how OK boxes behave in the next test.
        TipsBoxMgr::Blocked = false;
        OverlayTest::TearDown();
    }

    // The growing key gives every callback an identity of its own under the same owner. The text
    // is captured as a pointer, so it has to outlive the callback; string literals do.
    TipsBoxMgr::PlainCallback Note(const char* what) {
        return TipsBoxMgr::PlainCallback::Keyed(this, m_nKeys++, [this, what] { m_log += std::string(what) + ";"; });
    }
    /// What the box shows: message, and the caption of the OK or the Yes button.
    std::string Shown() const {
        // Gives for instance "A [OK]", "B [Sure|No]" or "icon Use the potion? [OK|No]". The "|No"
        // is a fixed mark for the two-button layout and is not read from the No button.
        if (!TipsBoxMgr::IsTipsBoxShow()) return "hidden";
        const bool icon = m_box->m_TipsLabelIconObject->ActiveSelf();
        const bool ok = m_box->m_OkButton->GetGameObject().ActiveSelf();
        return std::string(icon ? "icon " : "") + (icon ? m_box->m_TipsLabel : m_box->m_TipsSignLabel)->GetText() +
               (ok ? " [" + m_box->m_OKLabel->GetText() + "]" : " [" + m_box->m_YesLabel->GetText() + "|No]");
    }
    // The frame before the tap lets a box that has just been shown or uncovered settle before its
    // button is hit.
    void TapButton(const Engine::Ref<Engine::Button>& button) {
        Frames();
        TapOn(button->GetGameObject());
    }

    TipsBoxMgr* m_box = nullptr;
    std::string m_log;
    std::uintptr_t m_nKeys = 0;
};

TEST_F(TipsBoxTest, AnsweringTheTopBoxBringsBackTheOneBelow) {
    EXPECT_EQ(Shown(), "hidden");
    TipsBoxMgr::ShowOKTipsBox("A", Note("A ok"));
    TipsBoxMgr::ShowYesNoTipsBox("B", "Sure", Note("B yes"), Note("B no"));
    EXPECT_EQ(Shown(), "B [Sure|No]");
    EXPECT_TRUE(m_box->IsCursorShow());

    TapButton(m_box->m_YesButton);
    EXPECT_EQ(m_log, "B yes;");
    EXPECT_EQ(Shown(), "A [OK]");
    TapButton(m_box->m_OkButton);
    EXPECT_EQ(m_log, "B yes;A ok;");
    EXPECT_EQ(Shown(), "hidden");
    EXPECT_FALSE(m_box->IsCursorShow());
}

TEST_F(TipsBoxTest, HidingAllCancelsTopFirstAndHidingOneAnswersNothing) {
    const std::int32_t users = CursorMgr::CursorShowCount();
    TipsBoxMgr::ShowOKTipsBox("A", Note("A ok"));
    TipsBoxMgr::ShowYesNoTipsBox("B", Note("B yes"), Note("B no"));
    // Hiding all still answers: a Yes/No element gets its No and an OK element its OK, from the
    // top down. HideCurTipsBox further on drops the top element without running either callback.
    TipsBoxMgr::HideAllTipsBox();
    EXPECT_EQ(m_log, "B no;A ok;");
    EXPECT_EQ(Shown(), "hidden");
    EXPECT_FALSE(m_box->IsCursorShow());
    EXPECT_EQ(CursorMgr::CursorShowCount(), users);

    m_log.clear();
    TipsBoxMgr::ShowOKTipsBox("A", Note("A ok"));
    TipsBoxMgr::ShowYesNoTipsBox("B", Note("B yes"), Note("B no"));
    TipsBoxMgr::HideCurTipsBox();
    EXPECT_EQ(m_log, "");
    EXPECT_EQ(Shown(), "A [OK]");
    // Changes the message of the element on show and leaves its caption as it was.
    TipsBoxMgr::RefreshTipsText("A again");
    EXPECT_EQ(Shown(), "A again [OK]");
}

TEST_F(TipsBoxTest, ACallbackThatRaisesABoxHasItShownAtOnce) {
    const std::int32_t users = CursorMgr::CursorShowCount();
    // Key 99 keeps this callback apart from those made by Note, whose keys count up from 0 under
    // the same owner.
    TipsBoxMgr::ShowOKTipsBox("first", TipsBoxMgr::PlainCallback::Keyed(this, 99, [this] {
                                  m_log += "first;";
                                  TipsBoxMgr::ShowOKTipsBox("second", "Fine", Note("second"));
                              }));
    TapButton(m_box->m_OkButton);
    EXPECT_EQ(m_log, "first;");
    EXPECT_EQ(Shown(), "second [Fine]");
    // The first element is gone and the one raised from inside its callback stays, so removing the
    // answered element must not take the new one with it.
    EXPECT_EQ(m_box->StackCount(), 1u);
    EXPECT_EQ(CursorMgr::CursorShowCount(), users + 1);  // one count for the box, however many boxes
}

TEST_F(TipsBoxTest, OneTapOnNoAnswersOneBoxAndAnOkBoxIgnoresYesAndNo) {
    TipsBoxMgr::ShowYesNoTipsBox("A", Note("A yes"), Note("A no"));
    TipsBoxMgr::ShowYesNoTipsBox("B", Note("B yes"), Note("B no"));
    TapButton(m_box->m_NoButton);
    EXPECT_EQ(m_log, "B no;");
    // A Yes/No form called without a caption takes the All_OkYes text for its Yes button, hence OK
    // here.
    EXPECT_EQ(Shown(), "A [OK|No]");

    // An OK element given Yes or No answers nothing, yet leaves the stack.
    TipsBoxMgr::ShowOKTipsBox("C", Note("C ok"));
    // The handler is called directly because an OK box does not show the Yes button, so no tap
    // could reach it.
    PointerEventData data;
    m_box->OnClickYes(data);
    EXPECT_EQ(m_log, "B no;");
    EXPECT_EQ(Shown(), "A [OK|No]");
}

TEST_F(TipsBoxTest, DataFormsHandTheirObjectToTheCallback) {
    std::vector<int> got;
    // One callback serves all three answers, and the object it is handed tells them apart. The
    // cast throws if the object is not an int.
    auto record =
        TipsBoxMgr::DataCallback::Keyed(this, 1, [&got](std::any data) { got.push_back(std::any_cast<int>(data)); });
    TipsBoxMgr::ShowYesNoTipsBox("pick", record, std::any(1), record, std::any(2));
    TipsBoxMgr::ShowOKTipsBox("note", "Got it", record, std::any(3));
    // The box shown last is on top, so its 3 comes first; No on the box below then gives 2, and
    // the 1 stored for Yes is dropped.
    TapButton(m_box->m_OkButton);
    TapButton(m_box->m_NoButton);
    EXPECT_EQ(got, (std::vector<int>{3, 2}));
}

TEST_F(TipsBoxTest, IconBoxesShowTheIconGroupAndAPlainBoxAfterThemDoesNot) {
    TipsBoxMgr::ShowYesNoTipsBox("Use the potion?", 1001, Note("yes"), Note("no"));
    EXPECT_EQ(Shown(), "icon Use the potion? [OK|No]");
    EXPECT_FALSE(m_box->m_TipsSignLabel->GetGameObject().ActiveSelf());
    // The plain box is pushed over the icon box, so the widgets have to be switched back and not
    // just refilled.
    TipsBoxMgr::ShowOKTipsBox("plain", Note("ok"));
    EXPECT_EQ(Shown(), "plain [OK]");
    EXPECT_FALSE(m_box->m_TipsLabelIconObject->ActiveSelf());
}

TEST_F(TipsBoxTest, BlockedRunsOnlyTheTwoArgumentOkFormAtOnce) {
    TipsBoxMgr::Blocked = true;
    TipsBoxMgr::ShowOKTipsBox("timed out", Note("now"));
    EXPECT_EQ(m_log, "now;");
    EXPECT_EQ(m_box->StackCount(), 0u);
    // The form with a caption is pushed onto the stack even while Blocked is set, and its callback
    // waits for an answer.
    TipsBoxMgr::ShowOKTipsBox("expelled", "OK", Note("later"));
    EXPECT_EQ(m_box->StackCount(), 1u);
    EXPECT_EQ(m_log, "now;");
}

TEST_F(TipsBoxTest, WithoutTheBoxNothingShowsAndNothingIsCalledBack) {
    // Without an instance the callbacks are dropped, so a caller cannot count on an answer. Under
    // Blocked the two-argument OK form does answer, which means that path must not depend on an
    // instance.
    GameObject::Destroy(m_box->GetGameObject());
    Frames();
    ASSERT_EQ(TipsBoxMgr::Instance(), nullptr);
    TipsBoxMgr::ShowOKTipsBox("lost", Note("ok"));
    TipsBoxMgr::ShowYesNoTipsBox("lost", Note("yes"), Note("no"));
    TipsBoxMgr::HideAllTipsBox();
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_EQ(m_log, "");
    TipsBoxMgr::Blocked = true;  // the blocked form still answers
    TipsBoxMgr::ShowOKTipsBox("lost", Note("blocked"));
    EXPECT_EQ(m_log, "blocked;");
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
