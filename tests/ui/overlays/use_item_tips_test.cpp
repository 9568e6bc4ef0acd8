#include <memory>

#include "ui/overlays/overlay_fixture.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_specify_item.h"

namespace Korvane::Qev::UIStructure {
namespace {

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
        auto find = [this](const std::type_info&, std::string_view) -> Engine::Object* { return m_slot.get(); };
        m_popup = Build(POPUP, find).GetComponent<UseItemTipsMgr>();
        Frames();
    }
    Common::Callback<bool> Answer() {
        return Common::Callback<bool>::Keyed(this, 1, [this](bool enough) { m_answers.push_back(enough); });
    }
    bool Shown() const { return m_popup->GetGameObject().ActiveSelf(); }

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

    UseItemTipsMgr::ShowTips(UseItemType::WeaponOpenAttr, UseItemTipsMgr::ItemCounts{{301, 2}}, Answer(), {});
    EXPECT_EQ(UseItemTipsMgr::PoolSize(), 2u);
    Frames();
    Tap({2, 2});  // a press on the blocker closes it unanswered
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_answers.size(), 1u);
}

TEST_F(UseItemTipsTest, NeededItemSlotsShowOwnedAgainstNeededAndDecideTheAnswer) {
    // Pooled slots made from a template with the cost slot widget.
    std::string error;
    auto slot = Engine::SceneFile::Parse(
        R"(<object name="Slot"><RectTransform m_SizeDelta="10 10"/><Image/>
             <UI_UseItemTip_Item m_Icon="Slot/Icon" m_NeedNumTxt="Slot/Count"/>
             <object name="Icon"><RectTransform/><Image/></object>
             <object name="Count"><RectTransform/><Text/></object></object>)",
        "slot", error, Engine::SceneFile::PackageReader(), true);
    ASSERT_TRUE(slot) << error;
    const Engine::Template costSlot(std::move(*slot));
    // A second pop-up of its own names takes over as the instance.
    std::string xml(POPUP);
    for (std::size_t at = xml.find("Cost"); at != std::string::npos; at = xml.find("Cost", at + 5))
        xml.insert(at + 4, "2");
    auto find = [&costSlot](const std::type_info&, std::string_view) -> Engine::Object* {
        return const_cast<Engine::Template*>(&costSlot);
    };
    m_popup = Build(xml, find).GetComponent<UseItemTipsMgr>();
    Frames();
    UseItemTipsMgr::ShowTips(UseItemType::WeaponOpenAttr, UseItemTipsMgr::ItemCounts{{301, 2}}, Answer(), {});
    ASSERT_TRUE(Shown());
    ASSERT_GE(UseItemTipsMgr::PoolSize(), 1u);
    const auto need = m_popup->m_ItemParent->GetComponentsInChildren<Grid::UI_UseItemTip_Item>(true);
    ASSERT_FALSE(need.empty());
    EXPECT_EQ(need[0]->NeedNumTxt()->GetText(), "<color=#DB2828>0</color>/2");
    Frames();
    TapOn(m_popup->m_OkBtn->GetGameObject());
    EXPECT_EQ(m_answers, std::vector<bool>{false});
    // Hiding empties every slot.
    EXPECT_FALSE(need[0]->GetGameObject().ActiveSelf());
}

TEST_F(UseItemTipsTest, WithoutAListNothingShows) {
    UseItemTipsMgr::ShowTips(UseItemType::RoleResetAttr, std::nullopt, Answer(), {});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_popup->m_TittleTxt->GetText(), "UIItemUseTips0");  // a missing tip shows its key
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
