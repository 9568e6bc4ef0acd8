/*
 * Exercises the overlay managers that other UI code reaches through static calls: cursor, loading
 * indicator, switching screen, guide and combo count text. Cursor and loading keep a count of
 * their users, so the tests overlap requests and check when the last one leaves. The switching and
 * guide managers get their fields the way a scene would set them, through registry setters and
 * fix-ups inside an awake batch, before they are used. Results are read from the objects' active
 * flags, the shown text, raised messages and the log.
 */
#include <gtest/gtest.h>

#include "core/app/input_event_system.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "resources/data/guide_data_mgr.h"
#include "ui/core/ui_scene_mgrs.h"
#include "ui_core_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Testing::UICoreTest;

class CursorMgrTest : public UICoreTest {
protected:
    void SetUp() override {
        UICoreTest::SetUp();
        // The handle is kept in a field because TearDown must pass the same one to RemoveListener.
        m_listener = Common::Callback<bool>::Keyed(this, 0, [this](bool shown) { m_raised.push_back(shown); });
        Common::Messenger<bool>::AddListener(Common::MessengerEventDef::PLAYER_SELECTED_SHOW, m_listener);
    }
    void TearDown() override {
        // The messenger is static and the callback captures this fixture, so it is removed before
        // the fixture goes away; otherwise a later raise would call into a dead object.
        Common::Messenger<bool>::RemoveListener(Common::MessengerEventDef::PLAYER_SELECTED_SHOW, m_listener);
        UICoreTest::TearDown();
    }
    Common::Callback<bool> m_listener;
    std::vector<bool> m_raised;
};

TEST_F(CursorMgrTest, CountsUsersAndSwitchesRayCastsWithTheLastOne) {
    CursorMgr::ShowCursor();
    CursorMgr::ShowCursor();
    CursorMgr::HideCursor();
    EXPECT_EQ(CursorMgr::CursorShowCount(), 1);
    EXPECT_TRUE(Common::InputEventSystem::IsUIRaycast());
    // The flag raised is the reverse of the cursor's state: each ShowCursor raised false, and the
    // hide from 2 to 1 raised nothing. Ray casts stay on while the count is above 0.
    EXPECT_EQ(m_raised, (std::vector<bool>{false, false}));
    CursorMgr::HideCursor();
    EXPECT_FALSE(CursorMgr::IsCursorShowing());
    EXPECT_FALSE(Common::InputEventSystem::IsUIRaycast());
    CursorMgr::HideCursor();  // at 0: raised again, the count stays 0
    EXPECT_EQ(CursorMgr::CursorShowCount(), 0);
    EXPECT_EQ(m_raised, (std::vector<bool>{false, false, true, true}));
    CursorMgr::HideVolient();  // nobody to drop: nothing raised
    EXPECT_EQ(m_raised.size(), 4u);
    CursorMgr::ShowCursor();
    CursorMgr::ShowCursor();
    // Drops both users in one call, where HideCursor would take two.
    CursorMgr::HideVolient();
    EXPECT_EQ(CursorMgr::CursorShowCount(), 0);
    EXPECT_EQ(m_raised.back(), true);
}

class LoadingMgrTest : public UICoreTest {};

TEST_F(LoadingMgrTest, OverlappingRequestsKeepTheIndicatorUpUntilTheLastEnds) {
    // Three requests need three hides. The indicator and the block on shortcut keys stay on
    // through the first two and go together with the third.
    for (int i = 0; i < 3; ++i) LoadingMgr::ShowLoading(true);
    for (int i = 0; i < 2; ++i) {
        LoadingMgr::ShowLoading(false);
        EXPECT_TRUE(m_loading->GetGameObject().ActiveSelf());
        EXPECT_TRUE(UIMgr::Instance().IgnoreShortcutKey());
    }
    LoadingMgr::ShowLoading(false);
    EXPECT_FALSE(m_loading->GetGameObject().ActiveSelf());
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
    // An unbalanced hide is absorbed and clears the block set by someone else.
    UIMgr::Instance().SetIgnoreShortcutKey(true);
    LoadingMgr::ShowLoading(false);
    EXPECT_EQ(m_loading->InUsing(), 0);
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());

    LoadingMgr::ShowLoading(true);
    LoadingMgr::HideViolently();
    EXPECT_FALSE(m_loading->GetGameObject().ActiveSelf());
    // Hiding violently also gives up the instance, so it is not the same as ending the last
    // request with ShowLoading(false).
    EXPECT_EQ(LoadingMgr::Instance(), nullptr);
    LoadingMgr::ShowLoading(true);  // detached: nothing happens
    EXPECT_FALSE(m_loading->GetGameObject().ActiveSelf());
}

class SwitchingMgrTest : public UICoreTest {
protected:
    void SetUp() override {
        UICoreTest::SetUp();
        auto& root = Engine::GameObject::Create("Switching");
        m_picture = &Engine::GameObject::Create("Picture", root.GetTransform()).AddComponent<Engine::RawImage>();
        m_bar = &Engine::GameObject::Create("Bar", root.GetTransform()).AddComponent<Engine::Slider>();
        m_text = &Engine::GameObject::Create("Percent", root.GetTransform()).AddComponent<Engine::Text>();
        // The component is added and bound inside the batch, so its references are in place before
        // the batch ends and it wakes.
        m_runtime->BeginAwakeBatch();
        auto& mgr = root.AddComponent<SwitchingMgr>();
        Bind(mgr);
        m_runtime->EndAwakeBatch();
    }
    // Works in two passes: the setters take the names and leave fix-ups in the context, and the
    // fix-ups then look the objects up.
    void Bind(SwitchingMgr& mgr) {
        // Fields a scene would set.
        Engine::FieldContext ctx;
        const auto* type = Engine::ComponentRegistry::Find("SwitchingMgr");
        ASSERT_NE(type, nullptr);
        std::string error;
        ctx.m_findObject = [this](std::string_view path) -> Engine::GameObject* {
            if (path == "Picture") return &m_picture->GetGameObject();
            if (path == "Bar") return &m_bar->GetGameObject();
            // Any other name resolves to the text; of the three bound below, only Percent gets
            // here.
            return &m_text->GetGameObject();
        };
        for (const auto& [field, value] : {std::pair{"m_SwitchingLoadT", "Picture"}, std::pair{"m_ProgressBar", "Bar"},
                                           std::pair{"m_ProgressTxt", "Percent"}})
            ASSERT_TRUE(type->FindField(field)->m_set(mgr, value, ctx, error)) << error;
        for (auto& fix : ctx.m_fixups) ASSERT_TRUE(fix(error)) << error;
    }
    // Steps frames until the text appears and returns the time that took. Text already there gives
    // 0, and text that never comes gives about the limit, which then fails the caller's check on
    // the time.
    float SecondsUntil(const std::string& text, float limit) {
        float seconds = 0;
        while (m_text->GetText() != text && seconds < limit) {
            Frames();
            seconds += 1.0f / Engine::Time::DEFAULT_FPS;
        }
        return seconds;
    }
    Engine::RawImage* m_picture = nullptr;
    Engine::Slider* m_bar = nullptr;
    Engine::Text* m_text = nullptr;
};

TEST_F(SwitchingMgrTest, TheBarMovesTowardsEachTargetAtItsCrossingSpeed) {
    // No frame runs before the checks below, so starting the task must already show the screen and
    // its first 5%.
    m_host->StartTask(SwitchingMgr::ShowSwitching(5, 10));
    EXPECT_TRUE(SwitchingMgr::IsShowing());
    EXPECT_TRUE(SwitchingMgr::Instance()->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_text->GetText(), "5%");
    EXPECT_TRUE(Logged("SwitchingControl ShowLoadingTexture failed, texture can not be null.t_ui_loading_1"))
        << "no texture loader here: the screen shows without its picture";

    SwitchingMgr::SetSwitchProgress(75);
    const float seconds = SecondsUntil("75%", 20);
    EXPECT_NEAR(seconds, 7.0f, 0.1f) << "10% a second from 5% to 75%";
    // One more second at the target shows that the bar stops there and does not drift on.
    Frames(60);
    EXPECT_EQ(m_text->GetText(), "75%");
    SwitchingMgr::SetSwitchProgress(3);  // below the bar: it stays
    Frames(30);
    EXPECT_EQ(m_text->GetText(), "75%");
    SwitchingMgr::SetSwitchProgress(150);
    // 150 is capped at 1.0. This value is the target and changes at once, while the text still
    // needs (100 - 75) / 10 = 2.5 s to reach it.
    EXPECT_FLOAT_EQ(SwitchingMgr::Instance()->CurProgressVal(), 1.0f);
    EXPECT_NEAR(SecondsUntil("100%", 20), 2.5f, 0.1f);

    SwitchingMgr::HideSwitching();
    EXPECT_FALSE(SwitchingMgr::IsShowing());
    // The screen is only hidden; the instance can still be reached afterwards.
    EXPECT_FALSE(SwitchingMgr::Instance()->GetGameObject().ActiveSelf());
}

class GuideMgrTest : public UICoreTest {};

TEST_F(GuideMgrTest, OnlyDialogueStepsLoadPicturesAndAMissingOneIsLogged) {
    auto& root = Engine::GameObject::Create("Guide");
    auto& picture = Engine::GameObject::Create("Picture", root.GetTransform()).AddComponent<Engine::RawImage>();
    m_runtime->BeginAwakeBatch();
    auto& mgr = root.AddComponent<GuideMgr>();
    Engine::FieldContext ctx;
    // The lookup ignores the name, because the picture is the only object this manager is given.
    ctx.m_findObject = [&](std::string_view) { return &picture.GetGameObject(); };
    std::string error;
    const auto* type = Engine::ComponentRegistry::Find("GuideMgr");
    ASSERT_TRUE(type->FindField("m_picTexture")->m_set(mgr, "Picture", ctx, error));
    ASSERT_TRUE(type->FindField("m_nSpaceTime")->m_set(mgr, "0.5", ctx, error));
    for (auto& fix : ctx.m_fixups) ASSERT_TRUE(fix(error)) << error;
    m_runtime->EndAwakeBatch();
    // The picture starts out active and is hidden once the manager has woken.
    EXPECT_FALSE(picture.GetGameObject().ActiveSelf());

    Data::Guide::GuideEffectInfo step;
    step.m_strViewName = "t_guide_move";
    // One step object is reused with only its kind changed, so the kind alone decides whether a
    // picture is asked for.
    for (auto kind : {Common::GuideEffectType::UIView, Common::GuideEffectType::ForceBlack}) {
        step.m_eLogicType = kind;
        GuideMgr::PlayGuide(step);
        EXPECT_FALSE(mgr.IconName().has_value());
    }
    step.m_eLogicType = Common::GuideEffectType::DialogueView;
    GuideMgr::PlayGuide(step);
    // The name is set as soon as PlayGuide returns, before the load has finished. The failure is
    // logged during the frames that follow, under the name with _2 added.
    EXPECT_EQ(mgr.IconName(), "t_guide_move");
    Frames(5);
    EXPECT_TRUE(Logged("GuideMgr LoadIconFinish, UIAtlas can not be null. t_guide_move_2"));
    EXPECT_FALSE(mgr.IsPlaying());
    EXPECT_FALSE(picture.GetGameObject().ActiveSelf());
    GuideMgr::StopGuide();
    EXPECT_FALSE(mgr.IconName().has_value());
}

// A plain TEST is enough, since the text is made from the number alone, without a scene or an
// instance.
TEST(EmergingMgrText, IsXAndTheCount) { EXPECT_EQ(EmergingMgr::EmergingText(3), "X 3"); }

}  // namespace
}  // namespace Korvane::Qev::UIStructure
