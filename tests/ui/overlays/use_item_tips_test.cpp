/*
 * Shows the item cost popup with a list of items and checks how it closes: OK answers true and
 * hides it, while a press on the blocker around the panel hides it without an answer. Item slots
 * are made from a template that the fixture owns and are kept in a pool between shows.
 */
#include <memory>

#include "ui/overlays/overlay_fixture.h"
#include "ui/overlays/tool_tips_mgr.h"

namespace Korvane::Qev::UIStructure {
namespace {

// Block fills the screen and Panel covers 100 by 60 in its middle, so a point near a corner meets
// the blocker alone.
constexpr std::string_view POPUP = R"(<scene>
  <object name="Cost">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Canvas/>
    <UseItemTipsMgr m_Canvas="Cost" m_BlockObj="Cost/Block" m_ItemParent="Cost/Panel/Items" m_ItemPrafab="slot"
                    m_OkBtn="Cost/Panel/Ok" m_TittleTxt="Cost/Panel/Title" m_DetailTxt="Cost/Panel/Detail"/>
    <object name="Block"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image/></object>
    <object name="Panel">
      <RectTransform m_AnchorMin="0.5 0.5" m_AnchorMax="0.5 0.5" m_Pivot="0.5 0.5" m_SizeDelta="100 60"/><Image/>
      <object name="Title"><RectTransform/><Text m_RaycastTarget="false"/></object>
      <object name="Detail"><RectTransform/><Text m_RaycastTarget="false"/></object>
      <object name="Items"><RectTransform/></object>
      <object name="Ok"><RectTransform m_SizeDelta="30 12"/><Image/><Button/></object>
    </object>
  </object>
</scene>)";

class UseItemTipsTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        if (IsSkipped()) return;
        Data::Tips::SystemTips::ParseTips("UIItemUseTips1=Opening this attribute uses these items.\n");
        std::string error;
        auto slot = Engine::SceneFile::Parse(R"(<object name="Slot"><RectTransform m_SizeDelta="10 10"/></object>)",
                                             "slot", error, Engine::SceneFile::PackageReader(), true);
        ASSERT_TRUE(slot) << error;
        m_slot = std::make_unique<Engine::Template>(std::move(*slot));
        // Hands out the slot template for whatever asset the scene asks for, which is enough as
        // m_ItemPrafab is the one asset named in it.
        auto find = [this](const std::type_info&, std::string_view) -> Engine::Object* { return m_slot.get(); };
        m_popup = Build(POPUP, find).GetComponent<UseItemTipsMgr>();
        Frames();
    }
    Common::Callback<bool> Answer() {
        return Common::Callback<bool>::Keyed(this, 1, [this](bool enough) { m_answers.push_back(enough); });
    }
    bool Shown() const { return m_popup->GetGameObject().ActiveSelf(); }

    // Owns the template that the popup was given as a bare pointer, so it has to live as long as
    // the popup may make slots.
    std::unique_ptr<Engine::Template> m_slot;
    UseItemTipsMgr* m_popup = nullptr;
    std::vector<bool> m_answers;
};

TEST_F(UseItemTipsTest, OkAnswersOnceAndHidesWhileThePoolOnlyGrows) {
    EXPECT_FALSE(Shown());
    UseItemTipsMgr::ShowTips(UseItemType::WeaponOpenAttr, UseItemTipsMgr::ItemCounts{{301, 2}, {302, 1}}, Answer(), {});
    ASSERT_TRUE(Shown());
    EXPECT_EQ(m_popup->m_TittleTxt->GetText(), "Opening this attribute uses these items.");
    EXPECT_EQ(m_popup->m_DetailTxt->GetText(), m_popup->m_TittleTxt->GetText());
    EXPECT_EQ(UseItemTipsMgr::PoolSize(), 2u);
    Frames();
    TapOn(m_popup->m_OkBtn->GetGameObject());
    EXPECT_EQ(m_answers, std::vector<bool>{true});
    EXPECT_FALSE(Shown());

    // One item after two: the pool stays at 2, so the spare slot is kept for a later, longer list
    // instead of being destroyed.
    UseItemTipsMgr::ShowTips(UseItemType::WeaponOpenAttr, UseItemTipsMgr::ItemCounts{{301, 2}}, Answer(), {});
    EXPECT_EQ(UseItemTipsMgr::PoolSize(), 2u);
    Frames();
    Tap({2, 2});  // a press on the blocker closes it unanswered
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_answers.size(), 1u);
}

TEST_F(UseItemTipsTest, WithoutAListNothingShows) {
    // No list is a refusal to show, yet the title is filled in before that. The tip key ends in
    // the number of the use type, 0 here and 1 for WeaponOpenAttr; only the latter has a text in
    // SetUp.
    UseItemTipsMgr::ShowTips(UseItemType::RoleResetAttr, std::nullopt, Answer(), {});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_popup->m_TittleTxt->GetText(), "UIItemUseTips0");  // a missing tip shows its key
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
