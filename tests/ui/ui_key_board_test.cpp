/*
 * Exercises the on-screen number keypad through real taps on a scene built from the KEYPAD text.
 * The fixture builds that scene under the test canvas, Open shows the keypad with a maximum and a
 * callback, Type turns characters into taps at key centres, and Shown reads the label. Answers
 * arrive only through the callback and collect in m_answers. The tests cover which digits are
 * accepted, what OK and a tap outside the keys do, and when a key shows its pressed look.
 */
#include "ui/core/ui_key_board.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/assets/scene_file.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::Vec2;

// Twelve keys in three columns (1 2 3 / 4 5 6 / 7 8 9 / delete 0 OK) over a full-screen blocker.
constexpr const char* KEYPAD = R"(<scene>
  <object name="Keypad">
    <UIKeyBoard m_Keys="Keypad/Key0;Keypad/Key1;Keypad/Key2;Keypad/Key3;Keypad/Key4;Keypad/Key5;Keypad/Key6;Keypad/Key7;Keypad/Key8;Keypad/Key9;Keypad/Key10;Keypad/Key11" m_CurNumTxt="Keypad/Number" m_BlockObj="Keypad/Block"/>
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <object name="Block"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#00000080"/></object>
    <object name="Number"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="10 40" m_SizeDelta="80 20"/><Text m_FontSize="14"/></object>
    <object name="Key0"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="100 70" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="1" m_PointDownImg="Keypad/Key0/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key1"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="132 70" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="2" m_PointDownImg="Keypad/Key1/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key2"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="164 70" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="3" m_PointDownImg="Keypad/Key2/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key3"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="100 50" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="4" m_PointDownImg="Keypad/Key3/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key4"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="132 50" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="5" m_PointDownImg="Keypad/Key4/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key5"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="164 50" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="6" m_PointDownImg="Keypad/Key5/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key6"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="100 30" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="7" m_PointDownImg="Keypad/Key6/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key7"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="132 30" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="8" m_PointDownImg="Keypad/Key7/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key8"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="164 30" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="9" m_PointDownImg="Keypad/Key8/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key9"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="100 10" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="10" m_PointDownImg="Keypad/Key9/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key10"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="132 10" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="0" m_PointDownImg="Keypad/Key10/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
    <object name="Key11"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0" m_AnchoredPosition="164 10" m_SizeDelta="30 18"/><Image/><UIKeyBoardKey m_CurKeyVal="11" m_PointDownImg="Keypad/Key11/Down"/><object name="Down" active="false"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image m_Color="#FF0000" m_RaycastTarget="false"/></object></object>
  </object>
</scene>)";

class UIKeyBoardTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this return the code
        // below would go on to build the keypad in a skipped test.
        if (IsSkipped()) return;
        std::string error;
        const auto document = Engine::SceneFile::Parse(KEYPAD, "Scenes/keypad.scene", error, {});
        ASSERT_TRUE(document) << error;
        // An empty result means that nothing was built; the assertion then prints the error text
        // and leaves SetUp before the instance is used.
        ASSERT_FALSE(Engine::SceneFile::BuildUnder(*document, &m_canvas->GetTransform(), nullptr, error, {}).empty())
            << error;
        // Building the scene must also have set the static instance, which the tests reach through
        // the static calls on UIKeyBoard, though the keypad must not be showing yet.
        ASSERT_NE(UIKeyBoard::Instance(), nullptr);
        EXPECT_FALSE(UIKeyBoard::IsShowing());
        // The number label is the only Text in the KEYPAD scene, so a search by type is enough to
        // find it.
        m_number = Engine::GameObject::Find("canvas")->GetComponentInChildren<Engine::Text>(true);
    }
    // Shows the keypad and runs a frame before any key is tapped. A max of 0 stands for no
    // maximum, as the cases below rely on. Each call passes a callback with the same owner and
    // key, and OK appends its number to m_answers.
    void Open(std::int32_t max) {
        UIKeyBoard::ShowKeyBoard(
            Common::Callback<std::int32_t>::Keyed(this, 0, [this](std::int32_t n) { m_answers.push_back(n); }), max);
        Frames();
    }
    /// Taps the keys of a typed string: digits, 'd' for delete, 'k' for OK.
    void Type(std::string_view keys) {
        // Each point is the centre of a key: Key0 starts at (100, 70) and measures 30 by 18, so
        // its centre is (115, 79). Columns lie 32 apart and rows 20 apart. If the scene layout
        // changes, these points must change with it.
        static const std::map<char, Vec2> at{{'1', {115, 79}}, {'2', {147, 79}}, {'3', {179, 79}}, {'4', {115, 59}},
                                             {'5', {147, 59}}, {'6', {179, 59}}, {'7', {115, 39}}, {'8', {147, 39}},
                                             {'9', {179, 39}}, {'d', {115, 19}}, {'0', {147, 19}}, {'k', {179, 19}}};
        // A character outside the table makes at() throw, so a mistyped test string fails instead
        // of being skipped.
        for (char k : keys) Tap(at.at(k));
    }
    // Reads the text of the label, so the tests check what is displayed and not a number held
    // inside the keypad.
    std::string Shown() const { return m_number->GetText(); }

    // Borrowed from the built scene, so it must not be deleted here.
    Engine::Text* m_number = nullptr;
    // Numbers confirmed with OK, in order and kept across several openings within one test.
    std::vector<std::int32_t> m_answers;
};

TEST_F(UIKeyBoardTest, TypedDigitsStayBelowTheMaximum) {
    // The limit is exclusive: with 25, typing 2 and 4 gives 24, and the next 0 would give 240, so
    // it is dropped and 24 stays. Delete removes the last digit, so 305 goes to 30, 3 and then 0,
    // never to an empty label. Without a maximum the bound is the largest 32-bit signed value,
    // 2147483647.
    const struct {
        std::int32_t max;
        std::string_view keys;
        std::string shown;
    } cases[] = {
        {25, "240", "24"},  // 240 is refused
        {25, "25", "2"},    // the maximum itself is refused
        {25, "9", "9"},     // the first digit is always taken
        {0, "07", "7"},     // a leading 0 is replaced
        {0, "305d", "30"},
        {0, "305ddd", "0"},
        {0, "1234567890", "1234567890"},
        {0, "21474836479", "2147483647"},  // no maximum: the digit that would overflow is refused
    };
    for (const auto& [max, keys, shown] : cases) {
        // The keypad is still open from the previous case, since no case presses OK. The check for
        // 0 on the next line therefore also proves that opening again discards the old number.
        Open(max);
        EXPECT_EQ(Shown(), "0");
        Type(keys);
        EXPECT_EQ(Shown(), shown) << max << " " << keys;
    }
    // None of the typed strings contains k, so no digit or delete may have called back.
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(UIKeyBoardTest, OkAnswersAndClosesAndThePressedLookFollowsTheFinger) {
    Open(100);
    // The finger goes down on key 1 and stays there, which lets the test look at the state between
    // press and release.
    Engine::TouchInput::Press(0, {115, 79});
    Frames();
    auto* down = Engine::GameObject::Find("canvas")->GetTransform().Find("Keypad/Key0/Down");
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->Owner().ActiveSelf());
    EXPECT_EQ(Shown(), "0") << "keys act on release";
    Engine::TouchInput::Release(0, {115, 79});
    Frames(2);
    EXPECT_FALSE(down->Owner().ActiveSelf());
    // The release above has already entered 1, so adding 2 and OK answers 12.
    Type("2k");
    EXPECT_EQ(m_answers, std::vector<std::int32_t>{12});
    EXPECT_FALSE(UIKeyBoard::IsShowing());

    Open(100);
    Type("5");
    // This point is left of the keys, which start at x = 100, and below the number label, so only
    // the full-screen Block lies there.
    Tap({20, 20});  // outside the keys: closed without an answer
    EXPECT_FALSE(UIKeyBoard::IsShowing());
    // The single answer is the 12 from the first opening; closing without OK must not add the 5.
    EXPECT_EQ(m_answers.size(), 1u);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
