#include "ui/overlays/tool_tips_mgr.h"

#include "ui/overlays/overlay_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

// The bubble's canvas is centred on the screen, as in the game, so that its points run from the middle.
constexpr std::string_view TIPS = R"(<scene>
  <object name="Tips">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <ToolTipsMgr m_Canvas="Tips/Canvas" m_CanvasTran="Tips/Canvas" m_ParentNode="Tips/Canvas/Node"
                 m_Background="Tips/Canvas/Node/Back" m_DesTxt="Tips/Canvas/Node/Back/Label"/>
    <object name="Canvas">
      <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Canvas/>
      <object name="Node">
        <RectTransform m_AnchorMin="0.5 0.5" m_AnchorMax="0.5 0.5" m_Pivot="0.5 0.5" m_SizeDelta="0 0"/>
        <object name="Back">
          <RectTransform m_AnchorMin="0.5 0.5" m_AnchorMax="0.5 0.5" m_Pivot="0.5 0.5"/><Image/>
          <object name="Label">
            <RectTransform m_AnchorMin="0.5 0.5" m_AnchorMax="0.5 0.5" m_Pivot="0.5 0.5"/>
            <Text m_FontSize="4" m_Wrap="true" m_RaycastTarget="false"/>
          </object>
        </object>
      </object>
    </object>
  </object>
</scene>)";

class ToolTipsTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        if (IsSkipped()) return;
        m_tips = Build(TIPS).GetComponent<ToolTipsMgr>();
        Frames();
    }
    bool Shown() const { return m_tips->m_Canvas->GetGameObject().ActiveSelf(); }
    Engine::Vec2 BackSize() const { return m_tips->m_Background->SizeDelta(); }
    Engine::Vec2 Centre() const { return m_tips->m_ParentNode->AnchoredPosition(); }

    ToolTipsMgr* m_tips = nullptr;
};

TEST(TipLines, EveryPartFollowsALineFeed) {
    EXPECT_EQ(TipLines("Locked{n}Open it in the shop"), "\nLocked\nOpen it in the shop");
    EXPECT_EQ(TipLines("one"), "\none");
    EXPECT_EQ(TipLines("a{n}{n}b{n}"), "\na\n\nb\n");
}

TEST_F(ToolTipsTest, ItStartsHiddenAndNullHidesWhileEmptyChangesNothing) {
    EXPECT_FALSE(Shown());
    const float line = m_tips->LineHeight();
    ASSERT_GT(line, 0);
    EXPECT_FLOAT_EQ(m_tips->LineWidth(), 18 * line);

    ToolTipsMgr::Show(100, 50, "Locked{n}Buy");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_tips->m_DesTxt->GetText(), "\nLocked\nBuy");
    const float labelWidth = m_tips->m_DesTxt->PreferredWidth();
    EXPECT_FLOAT_EQ(BackSize().x, labelWidth + line);
    EXPECT_FLOAT_EQ(BackSize().y, 3 * line + line);
    // The lower left corner sits on the point (the screen centre is the canvas origin).
    EXPECT_EQ(Centre(), (Engine::Vec2{BackSize().x / 2, BackSize().y / 2}));

    ToolTipsMgr::Show(10, 10, "");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_tips->m_DesTxt->GetText(), "\nLocked\nBuy");
    ToolTipsMgr::Hide();
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipsTest, ALongTextWrapsAtTheLineWidth) {
    const std::string longText(400, 'w');
    ToolTipsMgr::Show(0, 0, longText);
    const float line = m_tips->LineHeight();
    EXPECT_FLOAT_EQ(BackSize().x, m_tips->LineWidth() + 2 * line);
    EXPECT_GT(BackSize().y, 3 * line);  // an empty first line and at least two wrapped ones
}

TEST_F(ToolTipsTest, NearTheRightOrTopEdgeTheBubbleOpensAwayFromIt) {
    ToolTipsMgr::Show(195, 50, "edge");
    const Engine::Vec2 size = BackSize();
    // The point is 95 right of the centre: the bubble would pass the right edge, so it moves left of it.
    EXPECT_FLOAT_EQ(Centre().x, 95 + size.x / 2 - 20 - size.x);
    EXPECT_FLOAT_EQ(Centre().y, size.y / 2);
    ToolTipsMgr::Show(100, 98, "edge");
    EXPECT_FLOAT_EQ(Centre().x, size.x / 2);
    EXPECT_FLOAT_EQ(Centre().y, 48 + size.y / 2 - 20 - size.y);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
