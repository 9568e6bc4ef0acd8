/*
 * Runs the three fade-tip managers (plain toasts, summon banners and two-line map notices) in
 * steps of 0.1 s and checks what is on screen after a given number of frames. A test builds a
 * one-object scene whose manager takes its item prefab from a template parsed out of inline XML,
 * then talks to it through the static Show calls. Frames() moves time on: cooldowns run down,
 * waiting texts start, and ended items go from the using list back to the free pool. Frame counts
 * are therefore part of what is tested and depend on FPS and on the times in the XML.
 */
#include "ui/overlays/fade_tips_mgr.h"

#include <memory>

#include "core/common/overlay_bridge.h"
#include "engine/platform/time.h"
#include "ui/overlays/overlay_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::GameObject;

/// Ten frames a second: every step is 0.1 s.
constexpr int FPS = 10;

// The parsed document is moved into the template, and the caller becomes its only owner. The name
// matches the m_preFadeTipsItem value that MakeManager writes into the scene.
std::unique_ptr<Engine::Template> MakeTemplate(std::string_view xml) {
    std::string error;
    auto document = Engine::SceneFile::Parse(xml, "toast", error, Engine::SceneFile::PackageReader(), true);
    EXPECT_TRUE(document) << error;
    auto made = std::make_unique<Engine::Template>(std::move(*document));
    made->SetName("toast");
    return made;
}

// A life of 1 s whose last 0.4 s fade.
constexpr std::string_view TOAST = R"(<object name="Toast">
  <RectTransform m_SizeDelta="60 20"/><CanvasGroup/><Image/>
  <FadeTipsItem m_SimpleText="Toast/Label" m_CanvasGroup="Toast" m_TemplateSimpleTips="Toast" m_nTotalTime="1" m_nDisappearedTime="0.4"/>
  <object name="Label"><RectTransform/><Text/></object>
</object>)";
// References such as Banner/Label begin with the name of the item's own root, so renaming the root
// object means changing them too.
constexpr std::string_view BANNER = R"(<object name="Banner">
  <RectTransform m_SizeDelta="60 20"/><CanvasGroup/>
  <FadeTipsSummonItem m_SimpleText="Banner/Label" m_CanvasGroup="Banner" m_nTotalTime="1" m_nDisappearedTime="0.4"/>
  <object name="Label"><RectTransform/><Text/></object>
</object>)";

// No fade length is set here; the notice test looks at the two texts and the end of the 1 s life,
// not at alpha.
constexpr std::string_view NOTICE = R"(<object name="Notice">
  <RectTransform m_SizeDelta="60 20"/><CanvasGroup/>
  <FadeTipsMapNotifyItem m_SimpleText="Notice/Message" m_ModeText="Notice/Mode" m_CanvasGroup="Notice" m_nTotalTime="1"/>
  <object name="Message"><RectTransform/><Text/></object>
  <object name="Mode"><RectTransform/><Text/></object>
</object>)";

class FadeTipsTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before going on.
        if (IsSkipped()) return;
        Engine::Time::SetTargetFrameRate(FPS);
    }
    void TearDown() override {
        // The frame rate is shared by the whole process, so it is reset lest later tests inherit
        // the 0.1 s step.
        Engine::Time::SetTargetFrameRate(0);
        OverlayTest::TearDown();
    }

    /// A manager of the given class with a cooldown, its toasts made from toast.
    template <class M>
    M& MakeManager(std::string_view className, std::string_view toast, float cooldown) {
        // Has to be set before Build, whose lookup hands out this pointer. A second call in one
        // test would destroy the template the first manager was built with.
        m_template = MakeTemplate(toast);
        // The cooldown is written as text with six decimals, so 0.25f becomes "0.250000".
        const std::string xml = "<scene><object name=\"Toasts\"><RectTransform/><" + std::string(className) +
                                " m_preFadeTipsItem=\"toast\" m_transAnchor=\"Toasts\" m_nCDTime=\"" +
                                std::to_string(cooldown) + "\"/></object></scene>";
        // Gives the same template whatever type or name is asked for, so these scenes can refer to
        // just one outside object.
        auto find = [this](const std::type_info&, std::string_view) -> Engine::Object* { return m_template.get(); };
        return *Build(xml, find).template GetComponent<M>();
    }
    // Lists the active toasts in the order of the using list; the tests compare that order too,
    // oldest first.
    static std::vector<std::string> TextsOn(const FadeTipsMgr& manager) {
        std::vector<std::string> texts;
        for (const auto& item : manager.UsingItems())
            if (item->GetGameObject().ActiveSelf()) texts.push_back(item->StrData());
        return texts;
    }

    // The lookup returns a raw pointer to this, so the fixture owns it; as a member it lives until
    // after TearDown.
    std::unique_ptr<Engine::Template> m_template;
};

TEST_F(FadeTipsTest, ARepeatedTextShowsOnceUntilItsToastHasEnded) {
    auto& manager = MakeManager<FadeTipsMgr>("FadeTipsMgr", TOAST, 0.5f);
    FadeTipsMgr::Show("Your bag is full.");
    Common::OverlayBridge::FadeTip("Your bag is full.");  // as the log's tips logic asks
    Frames();
    EXPECT_EQ(TextsOn(manager), std::vector<std::string>{"Your bag is full."});
    // The repeated request was dropped, not put off: otherwise it would be waiting here and show
    // later.
    EXPECT_EQ(manager.QueueCount(), 0u);
    FadeTipsMgr::Show("Your bag is full.");  // still on screen: dropped
    // 1.2 s, past both the 1 s life and the 0.5 s cooldown, so the next Show can start at once.
    Frames(12);
    EXPECT_TRUE(TextsOn(manager).empty());
    EXPECT_TRUE(manager.Playing().empty());
    FadeTipsMgr::Show("Your bag is full.");
    EXPECT_EQ(TextsOn(manager), std::vector<std::string>{"Your bag is full."});
    EXPECT_EQ(manager.FreeCount() + manager.UsingCount(), 1u);  // the pooled toast came back
    Frames(12);
    EXPECT_TRUE(TextsOn(manager).empty());  // and ends like a new one
}

TEST_F(FadeTipsTest, QueuedTextsStartOneCooldownApartAndShareTheScreen) {
    auto& manager = MakeManager<FadeTipsMgr>("FadeTipsMgr", TOAST, 0.25f);
    FadeTipsMgr::Show("one");
    FadeTipsMgr::Show("two");
    FadeTipsMgr::Show("three");
    EXPECT_EQ(TextsOn(manager), std::vector<std::string>{"one"});
    // With a cooldown of 0.25 s the third frame, at 0.3 s, is the first one past it. The next text
    // needs three more frames, so after five there are still two toasts and after six there are
    // three. The first, 0.6 s old by then, is still up.
    Frames(3);
    EXPECT_EQ(TextsOn(manager), (std::vector<std::string>{"one", "two"}));
    Frames(2);
    EXPECT_EQ(TextsOn(manager).size(), 2u);
    Frames(1);
    EXPECT_EQ(TextsOn(manager), (std::vector<std::string>{"one", "two", "three"}));
    // The newest is drawn above the others.
    const Engine::Transform& anchor = manager.m_transAnchor->GetTransform();
    EXPECT_EQ(&manager.UsingItems().back()->GetTransform(), &anchor.Child(anchor.ChildCount() - 1));

    // A text shown after the cooldown ran out, with nothing waiting, starts at once.
    Frames(20);
    FadeTipsMgr::Show("four");
    EXPECT_EQ(TextsOn(manager), std::vector<std::string>{"four"});
}

TEST_F(FadeTipsTest, AToastStaysOpaqueThenFadesOverItsLastSeconds) {
    auto& manager = MakeManager<FadeTipsMgr>("FadeTipsMgr", TOAST, 0);
    FadeTipsMgr::Show("fade");
    // The reference is read again after the toast has ended, which relies on the pool keeping the
    // item instead of destroying it.
    FadeTipsItem& toast = *manager.UsingItems().front();
    Frames(5);
    EXPECT_FLOAT_EQ(toast.Alpha(), 1);  // 0.5 s left, fading starts at 0.4
    Frames(2);
    EXPECT_NEAR(toast.Alpha(), 0.3f / 0.4f, 1e-4);
    // Ten frames use up the whole second, yet the toast still counts as shown at alpha 0; it takes
    // the eleventh frame to end it.
    Frames(3);
    EXPECT_NEAR(toast.Alpha(), 0, 1e-4);
    EXPECT_TRUE(toast.IsShow());
    Frames();
    EXPECT_FALSE(toast.IsShow());
    EXPECT_FALSE(toast.GetGameObject().ActiveSelf());
    EXPECT_EQ(manager.FreeCount(), 1u);
}

TEST_F(FadeTipsTest, AFadeAsLongAsTheLifeStartsAtOnce) {
    auto& manager = MakeManager<FadeTipsMgr>("FadeTipsMgr", TOAST, 0);
    FadeTipsMgr::Show("quick");
    FadeTipsItem& toast = *manager.UsingItems().front();
    // Both times are changed on the live item, so its running clock still holds the old 1 s until
    // SetTips restarts it. One frame later 0.4 of 0.5 s is left, an alpha of 0.8.
    toast.m_nDisappearedTime = toast.m_nTotalTime = 0.5f;
    FadeTipsMgr::Show("quick");  // dropped: still shown; restart the clock by hand instead
    toast.SetTips("quick");
    Frames();
    EXPECT_NEAR(toast.Alpha(), 0.4f / 0.5f, 1e-4);
}

TEST_F(FadeTipsTest, AToastEndingMidWalkLeavesTheOthersSteppedOnce) {
    auto& manager = MakeManager<FadeTipsMgr>("FadeTipsMgr", TOAST, 0.2f);
    FadeTipsMgr::Show("first");
    FadeTipsMgr::Show("second");
    Frames(2);  // the second starts in this frame's cooldown step
    ASSERT_EQ(manager.UsingCount(), 2u);
    FadeTipsItem& second = *manager.UsingItems()[1];
    Frames(8);
    const float before = second.ShowTime();
    // Ending an item takes it out of the list being walked. If that shifted the walk, the second
    // toast would lose 0 or 0.2 s in this frame instead of 0.1 s.
    Frames();  // the first ends in this frame
    EXPECT_EQ(manager.UsingCount(), 1u);
    EXPECT_NEAR(before - second.ShowTime(), 1.0f / FPS, 1e-4);
}

TEST_F(FadeTipsTest, BannersAreReusedFreshAndStoppingHidesEveryOne) {
    auto& manager = MakeManager<FadeTipsSummonMgr>("FadeTipsSummonMgr", BANNER, 0);
    FadeTipsSummonMgr::Show("Cinder Vale");
    Frames(12);
    ASSERT_EQ(manager.FreeCount(), 1u);
    FadeTipsSummonMgr::Show("Frost Peaks");
    ASSERT_EQ(manager.UsingCount(), 1u);
    FadeTipsSummonItem& banner = *manager.UsingItems().front();
    EXPECT_EQ(manager.FreeCount(), 0u);
    // The banner taken from the pool had faded out in its first life, so reuse has to restore the
    // alpha as well as the text.
    EXPECT_FLOAT_EQ(banner.Alpha(), 1);
    EXPECT_EQ(banner.m_SimpleText->GetText(), "Frost Peaks");

    manager.m_nCDTime = 5;
    FadeTipsSummonMgr::Show("Sunken Halls");  // waits for the cooldown
    FadeTipsSummonMgr::DestroyAllTips();
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
    EXPECT_EQ(manager.UsingCount(), 0u);
    EXPECT_EQ(manager.QueueCount(), 0u);
    // Gives a text left in the queue the chance to bring the banner back.
    Frames(3);
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
    FadeTipsSummonMgr::Show("Sunken Halls");  // the cooldown was cleared
    EXPECT_EQ(manager.UsingCount(), 1u);
}

TEST_F(FadeTipsTest, ANoticeShowsBothLinesAndOneWithoutItsModeLineIsDropped) {
    auto& manager = MakeManager<FadeTipsMapNotifyMgr>("FadeTipsMapNotifyMgr", NOTICE, 0.45f);
    FadeTipsMapNotifyMgr::Show({"The gates are open"});  // logged as null content; the cooldown still starts
    EXPECT_EQ(manager.UsingCount(), 0u);
    FadeTipsMapNotifyMgr::Show({"The gates are open", "Mode: Adventure"});
    EXPECT_EQ(manager.UsingCount(), 0u);
    // The dropped notice started the 0.45 s cooldown, so the valid one waits until the fifth
    // frame, at 0.5 s.
    Frames(5);
    ASSERT_EQ(manager.UsingCount(), 1u);
    const FadeTipsMapNotifyItem& notice = *manager.UsingItems().front();
    EXPECT_EQ(notice.m_SimpleText->GetText(), "The gates are open");
    EXPECT_EQ(notice.m_ModeText->GetText(), "Mode: Adventure");
    Frames(11);
    EXPECT_FALSE(notice.GetGameObject().ActiveSelf());
    EXPECT_EQ(manager.FreeCount(), 1u);
}

TEST_F(FadeTipsTest, WithoutAManagerShowDoesNothing) {
    // Also shows that no manager built by an earlier test in this process is still registered.
    EXPECT_EQ(FadeTipsMgr::Instance(), nullptr);
    FadeTipsMgr::Show("nobody");
    FadeTipsSummonMgr::Show("nobody");
    FadeTipsMapNotifyMgr::Show({"nobody", "mode"});
    FadeTipsSummonMgr::DestroyAllTips();
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
