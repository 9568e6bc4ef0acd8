/*
 * Checks which message box a wall opens for the answer to a request to cross a map's edge. The
 * fixture builds a box from BOX, fills the tips table and sets a wall to one side; the test then
 * feeds answer codes to OnRequestEnter and reads back the text and buttons. The box is reached
 * through TipsBoxMgr's static interface, so each case hides it before the next.
 */
#include "ui/overlays/overlay_fixture.h"
#include "ui/overlays/tips_box_mgr.h"
#include "world/air_walls/map_air_wail.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::TipsBoxMgr;
using View::Map::AirWailDir;
using View::Map::Map_AirWail;

// The attribute paths start at the Box object and must follow the names of the children below;
// renaming a child breaks its binding.
constexpr std::string_view BOX = R"(<scene>
  <object name="Box">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <TipsBoxMgr m_TipsSignLabel="Box/Sign" m_TipsLabelIconObject="Box/IconGroup" m_TipsLabel="Box/IconGroup/Label"
                m_OKLabel="Box/Ok/Label" m_YesLabel="Box/Yes/Label" m_OkButton="Box/Ok" m_YesButton="Box/Yes"
                m_NoButton="Box/No"/>
    <object name="Sign"><RectTransform/><Text/></object>
    <object name="IconGroup"><RectTransform/><object name="Label"><RectTransform/><Text/></object></object>
    <object name="Ok"><RectTransform/><Image/><Button/><object name="Label"><RectTransform/><Text/></object></object>
    <object name="Yes"><RectTransform/><Image/><Button/><object name="Label"><RectTransform/><Text/></object></object>
    <object name="No"><RectTransform/><Image/><Button/></object>
  </object>
</scene>)";

class EdgePrompts : public UIStructure::Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The base may have skipped, which ends only its own SetUp; without this check the code
        // below would run on a fixture that isn't set up.
        if (IsSkipped()) return;
        // The two Map_Adventure tips exist for suffix 3 alone, the one that XForward leads to;
        // another side would find neither.
        Data::Tips::SystemTips::ParseTips(
            "All_OkYes=OK\nMap_Adventure_End_3=The road ends here.\nMap_Adventure_Enter_3=Cross into the wilds?\n"
            "Error_Code_2502=Not here.\n");
        m_box = Build(BOX).GetComponent<TipsBoxMgr>();
        m_wall = &Engine::GameObject::Create("wall").AddComponent<Map_AirWail>();
        m_wall->SetAirDir(AirWailDir::XForward);
        Frames();
    }
    /// The message shown and whether it asks Yes or No.
    std::string Shown() const {
        if (!TipsBoxMgr::IsTipsBoxShow()) return "hidden";
        // The OK button alone decides the suffix: when it is off, the box counts as a Yes or No
        // question.
        const bool ok = m_box->m_OkButton->GetGameObject().ActiveSelf();
        return m_box->m_TipsSignLabel->GetText() + (ok ? " [OK]" : " [Yes|No]");
    }

    TipsBoxMgr* m_box = nullptr;
    Map_AirWail* m_wall = nullptr;
};

TEST_F(EdgePrompts, TheAnswerCodePicksTheBoxAndItsTipBySide) {
    const struct {
        std::int32_t code;
        std::string shown;
    } cases[] = {{1121, "The road ends here. [OK]"}, {0, "Cross into the wilds? [Yes|No]"}, {2502, "Not here. [OK]"}};
    // 1121 shows the side's End tip with OK, 0 its Enter tip as a question, and 2502 the tip whose
    // key ends in the code itself.
    for (const auto& [code, shown] : cases) {
        m_wall->OnRequestEnter(code);
        EXPECT_EQ(Shown(), shown) << code;
        // Only the player's answer closes it.
        EXPECT_EQ(m_box->StackCount(), 1u) << code;
        // Empties the stack, so that the next case can expect a count of 1 again.
        TipsBoxMgr::HideAllTipsBox();
    }
    EXPECT_TRUE(m_wall->ParseCanEnterCopy());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
