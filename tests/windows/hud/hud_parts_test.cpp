// The HUD's target details, mission tracker, action buttons and menu in a real fight: the sample content packed,
// the main player on a block arena with monsters, and the parts' layouts included under a HUD window as the HUD
// scene includes them, driven as the HUD frame drives them and touched through real hit testing.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "combat/fight/fight_fixture.h"
#include "combat/monster/monster_data.h"
#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "player/control/person_operate_ctrl.h"
#include "resources/data/system_tips.h"
#include "systems/extra/game_settings_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/widgets/ui_num_text.h"
#include "windows/hud/details/ui_world_shortcut_details.h"
#include "windows/hud/operate/ui_world_shortcut_player_operate.h"
#include "windows/hud/quest/ui_world_shortcut_quest.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MessengerEventDef;
using Common::MissionStatu;
using Engine::GameObject;
using Engine::TouchInput;
using Logic::Mission::MissionLogic;
using UIStructure::UI_World_Shortcut_Details;
using UIStructure::UI_World_Shortcut_PlayerOperate;
using UIStructure::UI_World_Shortcut_Quest;
using UIStructure::UI_World_Shortcut_Quest_Mission;
using UIStructure::UI_World_Shortcut_Setting;
using Kind = UIStructure::UIWorldShortCutDetailsTipKind;
using State = UI_World_Shortcut_Details::DetailState;

/// The HUD window's layout with the four part files, as the HUD scene includes them.
constexpr const char* kHudScene = R"(<scene>
  <include file="Scenes/ui_styles.xml"/>
  <object name="ui_shortcut" layer="4">
    <RectTransform style="stretch"/>
    <Canvas style="window" m_SortingOrder="30"/>
    <HudPartsShowcaseWnd m_UIID="ui_shortcut" m_NeedCursor="false" m_DetailTips="ui_shortcut/Details" m_QuestPart="ui_shortcut/Quest"/>
    <include file="Scenes/hud_quest.xml"/>
    <include file="Scenes/hud_details.xml"/>
    <include file="Scenes/hud_operate.xml"/>
    <include file="Scenes/hud_settings.xml"/>
  </object>
</scene>)";

constexpr int kFinger = 3;
constexpr std::int32_t kPickaxe = 402;  // a tool: digs, and shows blocks rather than monsters
constexpr std::int32_t kVale = 11;      // two missions: a camp of four, then a wave of three
constexpr std::int32_t kTraining = 10801034;

// Fixture for the HUD part tests. SetUp builds the HUD under the active scene and caches its
// parts, but does not show it: each test on the panels calls ShowHud before touching anything.
// Paths given to Part, Obj, Shown, TextOf and the touch helpers are relative to the ui_shortcut
// root. Checks read either the parts themselves or the objects of the layout, so renaming an
// object in the layout files breaks the paths used here.
class HudPartsTest : public FightWorld {
protected:
    void SetUp() override {
        FightWorld::SetUp();
        Engine::Runtime& rt = m_stage->m_runtime;
        rt.System<Engine::TouchInputSystem>();
        rt.System<Engine::EventSystem>();
        // Each bundle is kept in m_bundles as soon as it loads, so TearDown also unloads the first
        // one when the second fails to load.
        for (const char* bundle : {"Res_Android/Atlas/ui.atlas", "Res_Android/Models/material_all.material"}) {
            std::string error;
            Engine::AssetBundle* loaded = Engine::AssetBundle::Load(bundle, &error);
            ASSERT_TRUE(loaded) << error;
            m_bundles.push_back(loaded);
        }
        Data::Tips::SystemTips::LoadTips();
        // ShowHud starts its task through UITaskHost::Instance(), so the host has to exist before
        // a test shows the HUD.
        GameObject::Create("UITaskHost").AddComponent<UIStructure::UITaskHost>();
        std::string error;
        const auto doc = Engine::SceneFile::Parse(kHudScene, "hud_test", error);
        ASSERT_TRUE(doc) << error;
        // The null parent makes the built objects tops of the active scene. kHudScene declares one
        // object, so exactly one top is expected, and it becomes the root of every path lookup.
        const std::vector<GameObject*> tops =
            Engine::SceneFile::BuildUnder(*doc, nullptr, &rt.Scenes().Active(), error);
        ASSERT_EQ(tops.size(), 1u) << error;
        m_hud = tops.front();
        m_details = Part<UI_World_Shortcut_Details>("Details");
        m_quest = Part<UI_World_Shortcut_Quest>("Quest");
        m_mission = Part<UI_World_Shortcut_Quest_Mission>("Quest/Mission");
        m_operate = Part<UI_World_Shortcut_PlayerOperate>("Operate");
        m_setting = Part<UI_World_Shortcut_Setting>("Settings");
        // Part returns null for a missing path or a missing component, so this one check catches a
        // layout that no longer matches the paths above, before a test dereferences a part.
        ASSERT_TRUE(m_details && m_quest && m_mission && m_operate && m_setting);
    }
    // Much of what the tests change is reached through statics and would outlive the fixture:
    // shown windows, mission data, the world map request left by the city button, and fingers
    // still down. All of it is reset here, and the base class is torn down last, the reverse of
    // SetUp.
    void TearDown() override {
        UIStructure::UIMgr::Instance().Clear();
        MissionLogic::DestroyAllData();
        Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        TouchInput::Reset();
        for (Engine::AssetBundle* bundle : m_bundles) bundle->Unload(true);
        FightWorld::TearDown();
    }

    // Finds a component below the HUD root and gives null when the path or the component is
    // absent, which suits the checked lookups in SetUp. Obj throws instead, so a mistyped path in
    // a test fails with its name.
    template <class C>
    C* Part(std::string_view path) {
        Engine::Transform* t = m_hud->GetTransform().Find(path);
        return t ? t->Owner().GetComponent<C>() : nullptr;
    }
    GameObject& Obj(std::string_view path) {
        Engine::Transform* t = m_hud->GetTransform().Find(path);
        if (!t) throw std::runtime_error("no " + std::string(path));
        return t->Owner();
    }
    // Tests the whole chain of parents, so a part inside a hidden panel counts as not shown even
    // when its own flag is on.
    bool Shown(std::string_view path) { return Obj(path).ActiveInHierarchy(); }
    // The object at the path must carry a Text component: the result of GetComponent is used
    // without a check.
    std::string TextOf(std::string_view path) { return Obj(path).GetComponent<Engine::Text>()->GetText(); }

    /// Shows the HUD through the window manager, as entering a dungeon does.
    void ShowHud() {
        // Showing runs as a task over frames, so the helper starts it on the host and then polls
        // the window manager. The two frames afterwards let the shown parts update before a test
        // looks at them.
        UIStructure::UITaskHost::Instance()->StartTask(
            UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_shortcut, std::any{}));
        ASSERT_TRUE(
            Until([] { return UIStructure::UIMgr::Instance().IsUIShowing(UIStructure::UIFlag::ui_shortcut); }, 30));
        Frames(2);
    }

    // Gives the middle of a rect in screen pixels, converted with the event camera of the canvas
    // it sits on, or with no camera when it has no canvas. It is worked out at each call, so a
    // release lands where the button is then, not where it was when pressed.
    Engine::Vec2 Centre(std::string_view path) {
        auto* rect = Obj(path).GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = rect->FindCanvas();
        return Engine::RectUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, rect->WorldCenter());
    }
    // The two frames give the event system time to deliver the touch before the caller reads a
    // flag. Use different fingers to hold two buttons at once, and release with the finger that
    // pressed.
    void Press(std::string_view path, int finger = kFinger) {
        TouchInput::Press(finger, Centre(path));
        Frames(2);
    }
    void Release(std::string_view path, int finger = kFinger) {
        TouchInput::Release(finger, Centre(path));
        Frames(2);
    }
    void Tap(std::string_view path) {
        Press(path);
        Release(path);
    }
    Logic::Player::PersonOperateCtrl& Buttons() { return *m_pc->OperateCtrl(); }

    /// Kills of the running mission, as dying monsters report them.
    static void Kill(int n) {
        // Reports progress one kill at a time, as separate deaths would, so the tracker sees each
        // step. No monster has to exist or die for this.
        for (int i = 0; i < n; ++i) MissionLogic::CheckMissionProgess(Common::MissionFinishType::KillMonster, 1);
    }

    std::vector<Engine::AssetBundle*> m_bundles;
    // The HUD root and its parts belong to the scene; these are plain pointers to them, set in
    // SetUp and not deleted here.
    GameObject* m_hud = nullptr;
    UI_World_Shortcut_Details* m_details = nullptr;
    UI_World_Shortcut_Quest* m_quest = nullptr;
    UI_World_Shortcut_Quest_Mission* m_mission = nullptr;
    UI_World_Shortcut_PlayerOperate* m_operate = nullptr;
    UI_World_Shortcut_Setting* m_setting = nullptr;
};

// ---- target details

TEST_F(HudPartsTest, TheDetailsNameTheBlockUnderTheCrossHairAndFollowItsDigging) {
    ShowHud();
    EXPECT_FALSE(Shown("Details/Panel")) << "parked and hidden until something is selected";
    Take(kPickaxe);
    // A point on the floor's top face belongs to the block below it: (8, 3, 16), in the chunk at z 16.
    AimAt({8.5f, kFloorTop, 16.5f});
    ASSERT_TRUE(Until([&] { return m_details->IsDetailsTipShowing(); }, 30));
    EXPECT_EQ(m_details->DetailsTipKind(), Kind::TerrainBlock);
    // The index within a chunk is x + z * 16 + y * 256, with x and z local to the chunk: 8 + 0 +
    // 768 = 776. The key is the chunk id times 100000 plus that index, so chunk 256 gives
    // 25600776.
    EXPECT_EQ(m_details->DetailsID(), UI_World_Shortcut_Details::BlockKey(256, 8 + 0 * 16 + 3 * 256));
    EXPECT_EQ(TextOf("Details/Panel/Name"), "Stone");
    const std::int32_t max = m_details->TempMaxHp();
    // The maximum is the divisor of the expected fill amount below, so it has to be positive.
    ASSERT_GT(max, 0);
    EXPECT_EQ(TextOf("Details/Panel/Bar/Number"), std::to_string(m_details->TempCurHp()) + "/" + std::to_string(max));
    EXPECT_EQ(Obj("Details/Panel/Bar/Fill").GetComponent<Engine::Image>()->GetColor(), m_details->m_BlockColor);
    // The wait above ends on the first frame that reports the panel as showing, so the slide is
    // still under way here. Letting frames pass before this check would miss the Appear state.
    EXPECT_EQ(m_details->State(), State::Appear);
    EXPECT_GT(Obj("Details/Panel").GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 0) << "from above";
    Frames(FramesIn(0.3f));
    EXPECT_EQ(m_details->State(), State::Staying);
    EXPECT_EQ(Obj("Details/Panel").GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 0) << "at rest";

    const std::int32_t before = m_details->TempCurHp();
    Fire();  // the pickaxe digs
    ASSERT_TRUE(Until([&] { return m_details->TempCurHp() < before; }, 30));
    EXPECT_EQ(TextOf("Details/Panel/Bar/Number"), std::to_string(m_details->TempCurHp()) + "/" + std::to_string(max));
    EXPECT_FLOAT_EQ(Obj("Details/Panel/Bar/Fill").GetComponent<Engine::Image>()->FillAmount(),
                    float(m_details->TempCurHp()) / float(max));

    // Events of another kind whose key equals the shown block's key leave the panel alone.
    Logic::Monster::MonsterAttr twin;
    // Gives a monster the same number as the shown block's key. The ids now match, so the panel
    // can tell the two apart by kind alone.
    twin.SetGUID(m_details->DetailsID());
    const std::int32_t hp = m_details->TempCurHp();
    Common::Messenger<const Logic::Monster::MonsterAttr*>::Broadcast(MessengerEventDef::MONSTER_CHANGE_HP, &twin,
                                                                     Common::MessengerMode::DONT_REQUIRE_LISTENER);
    Common::Messenger<Logic::Monster::MonsterAttr*>::Broadcast(MessengerEventDef::MONSTER_DEATH_REMOVE, &twin,
                                                               Common::MessengerMode::DONT_REQUIRE_LISTENER);
    // The removal event may carry a null monster, and the panel has to take that without losing
    // what it shows.
    Common::Messenger<Logic::Monster::MonsterAttr*>::Broadcast(MessengerEventDef::MONSTER_DEATH_REMOVE, nullptr,
                                                               Common::MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(m_details->IsDetailsTipShowing());
    EXPECT_EQ(m_details->TempCurHp(), hp);

    // Breaking another block changes nothing; breaking this one hides the panel at once.
    Common::ChunkHit other;
    // Chunk 0 and index 1 make the key 1, which differs from the 25600776 on display.
    other.ChunkId = 0, other.BlockIndex = 1;
    Common::Messenger<Common::ChunkHit>::Broadcast(MessengerEventDef::BLOCK_BROKE_SUC, other,
                                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(m_details->IsDetailsTipShowing());
    const std::int64_t dug = m_details->DetailsID();
    bool hidden = false;
    Buttons().SetFireButton(true);  // dig on until the block breaks
    // The result of the wait is ignored on purpose, since the assertion after it checks the same
    // condition. The callback also remembers whether the panel was hidden on some frame, because
    // it may be back with the next block by the time the loop ends.
    Until(
        [&] {
            hidden = hidden || !m_details->IsDetailsTipShowing();
            return m_details->DetailsID() != dug;
        },
        FramesIn(30));
    // Fire is let go before the assertion, which would leave the test on failure with the button
    // still held.
    Buttons().SetFireButton(false);
    ASSERT_NE(m_details->DetailsID(), dug) << "the block broke";
    // The panel hid at the break: the block beneath, selected next, slides in afresh.
    EXPECT_TRUE(hidden || m_details->State() == State::Appear);
}

TEST_F(HudPartsTest, TheDetailsShowAMonsterOnlyWithAWeaponAndABlockOnlyWithout) {
    ShowHud();
    Take(kPistol);
    Logic::Monster::FightMonster* slime = Spawn(1, {8.5f, kFloorTop, 22.5f});
    ASSERT_TRUE(slime);
    AimAt(slime->GetTransform().Position() + Engine::Vec3{0, 0.4f, 0});
    ASSERT_TRUE(Until([&] { return m_details->DetailsTipKind() == Kind::Monster; }, 30));
    const Logic::Monster::MonsterAttr& attr = *slime->GetMonsterAttr();
    EXPECT_EQ(m_details->DetailsID(), attr.GUID());
    EXPECT_EQ(TextOf("Details/Panel/Name"), "Green Slime");
    const std::string max = std::to_string(attr.GetAttr(Common::PlayerAttribute::MAX_HP));
    // The slime has not been hurt yet, so the current and the maximum health are the same number.
    EXPECT_EQ(TextOf("Details/Panel/Bar/Number"), max + "/" + max);
    EXPECT_EQ(Obj("Details/Panel/Bar/Fill").GetComponent<Engine::Image>()->GetColor(), m_details->m_MonsterColor);

    Fire();
    ASSERT_TRUE(Until([&] { return m_details->TempCurHp() < attr.GetAttr(Common::PlayerAttribute::MAX_HP); }, 120))
        << "the shot's damage reaches the number";
    // Compares with the slime's live health instead of a fixed damage, so the check holds whatever
    // the pistol's damage is.
    EXPECT_EQ(TextOf("Details/Panel/Bar/Number"),
              std::to_string(attr.GetAttr(Common::PlayerAttribute::CUR_HP)) + "/" + max);

    // A tool at a monster hides the panel; a weapon at a block does too.
    Take(kPickaxe);
    AimAt(slime->GetTransform().Position() + Engine::Vec3{0, 0.4f, 0});
    Frames(5);
    EXPECT_FALSE(m_details->IsDetailsTipShowing());
    Take(kPistol);
    AimAt({8.5f, kFloorTop, 16.5f});
    Frames(5);
    EXPECT_FALSE(m_details->IsDetailsTipShowing());

    // A broken block whose key equals the shown monster's key is not the monster. Stage ids lie far beyond any
    // block key, so the slime briefly takes one that names a block.
    Logic::Monster::MonsterAttr& named = *slime->GetMonsterAttr();
    const std::int64_t guid = named.GUID();
    Common::ChunkHit twin;
    twin.ChunkId = 0, twin.BlockIndex = 7;
    // With chunk 0 and index 7 the slime's id becomes 7, the very key the broken block below will
    // have.
    named.SetGUID(UI_World_Shortcut_Details::BlockKey(twin.ChunkId, twin.BlockIndex));
    AimAt(slime->GetTransform().Position() + Engine::Vec3{0, 0.4f, 0});
    ASSERT_TRUE(Until([&] { return m_details->DetailsTipKind() == Kind::Monster; }, 30));
    // Makes sure that the panel took up the borrowed id. Without the match, the broadcast below
    // would prove nothing.
    ASSERT_EQ(m_details->DetailsID(), named.GUID());
    Common::Messenger<Common::ChunkHit>::Broadcast(MessengerEventDef::BLOCK_BROKE_SUC, twin,
                                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(m_details->IsDetailsTipShowing());
    // The stage gave the slime its own id, so it gets that back before the world is torn down.
    named.SetGUID(guid);
}

// Keys are chunk * 100000 + index in 64 bits. Chunk 21475 gives 2147500000, already past the
// 32-bit maximum of 2147483647. Chunks 40000 and 40001 at index 7 give 4000000007 and 4000100007.
// An index of up to 65535 stays below the factor of 100000, so it cannot run into the next chunk's
// keys.
TEST_F(HudPartsTest, ABlockKeyKeepsChunksApartPastTheThirtyTwoBitRange) {
    EXPECT_EQ(UI_World_Shortcut_Details::BlockKey(21475, 0), 2147500000LL);
    EXPECT_NE(UI_World_Shortcut_Details::BlockKey(40000, 7), UI_World_Shortcut_Details::BlockKey(40001, 7));
    EXPECT_EQ(UI_World_Shortcut_Details::BlockKey(65535, 65535), 65535LL * 100000 + 65535);
}

// ---- mission tracker

TEST_F(HudPartsTest, TheTrackerShowsTheMissionCountsDownAndHandsOverToTheNext) {
    ShowHud();
    MissionLogic::TryInitData(kVale);
    MissionLogic::StartMission();
    Frames(1);
    ASSERT_TRUE(Shown("Quest/Mission"));
    EXPECT_FALSE(Shown("Quest/MainQuest"));
    // The progress part is built from the tips table, as the text on screen is, so rewording that
    // tip does not break the test. The mission's own sentence is fixed here.
    EXPECT_EQ(TextOf("Quest/Mission/Entries/Cur/Text"),
              "Clear the camp.    " + Data::Tips::SystemTips::GetTipsContent("UI_MissionProgress_1", {"0/4"}));
    EXPECT_TRUE(Shown("Quest/Mission/Timer/Time"));
    EXPECT_EQ(TextOf("Quest/Mission/Timer/Time"), "03:59");  // 240 s, one frame gone

    // The value is the time left, and the clock drops fractions: a frame later about 65.88 s
    // remain, which reads 01:05 and not 01:06.
    MissionLogic::CurMission()->SetEndTime(65.9f);
    Frames(1);
    EXPECT_EQ(TextOf("Quest/Mission/Timer/Time"), "01:05");
    // No frame runs between the kills and the checks after them, so the tracker has to refresh its
    // text and background inside the progress call itself.
    Kill(3);
    EXPECT_EQ(TextOf("Quest/Mission/Entries/Cur/Text").find("3/4") != std::string::npos, true);
    EXPECT_TRUE(Shown("Quest/Mission/Bg/Doing"));

    Kill(1);  // the camp is cleared: five seconds to the wave
    EXPECT_TRUE(Shown("Quest/Mission/Bg/Finish"));
    EXPECT_FALSE(Shown("Quest/Mission/Bg/Complete")) << "not the field's last mission";
    EXPECT_TRUE(Shown("Quest/Mission/Timer/Offset"));
    EXPECT_FALSE(Shown("Quest/Mission/Timer/Time"));
    EXPECT_EQ(m_mission->CurMission()->MissionInfo()->MissionId, 2) << "the finished mission stays until the hand-over";
    std::vector<std::string> counted;
    // Runs a frame before reading, so the frame that brings the timer to zero is still recorded
    // before the condition ends the loop. Repeated texts are folded into one entry, leaving one
    // per change. The 5.5 s bound ends the loop if the countdown sticks.
    for (int i = 0; i < FramesIn(5.5f) && m_mission->OffsetTimer() > 0; ++i) {
        Frames(1);
        const std::string text = TextOf("Quest/Mission/Timer/Offset/Count");
        if (counted.empty() || counted.back() != text) counted.push_back(text);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // When the countdown ends, the tracker already holds the next mission, id 8, while the change
    // effect is still playing. Its data switches first and its look follows.
    EXPECT_TRUE(m_mission->IsDoChangeEffect());
    EXPECT_EQ(m_mission->CurMission()->MissionInfo()->MissionId, 8);
    EXPECT_FALSE(Logic::Monster::MonsterLogic::IsNeedCache()) << "the wave's monsters are released";
    ASSERT_TRUE(Until([&] { return !m_mission->IsDoChangeEffect(); }, 120));
    // After the effect the new mission sits in the Cur entry at its resting place and Next is
    // hidden again, so later updates go on addressing Cur.
    EXPECT_TRUE(Shown("Quest/Mission/Entries/Cur"));
    EXPECT_FALSE(Shown("Quest/Mission/Entries/Next"));
    EXPECT_EQ(Obj("Quest/Mission/Entries/Cur").GetComponent<Engine::RectTransform>()->AnchoredPosition(),
              Engine::Vec2(0, 0));
    // A result of 0 from rfind with start 0 means that the text begins with this sentence; the
    // progress after it is not compared.
    EXPECT_EQ(TextOf("Quest/Mission/Entries/Cur/Text").rfind("Beat back the slime wave.", 0), 0u);

    Kill(3);  // the last mission: the field is reported complete, no countdown
    EXPECT_TRUE(MissionLogic::IsResultSuc());
    EXPECT_FALSE(Shown("Quest/Mission/Timer/Offset"));
    EXPECT_TRUE(Shown("Quest/Mission/Bg/Complete"));
    EXPECT_FALSE(Shown("Quest/Mission/Result"));
    // The test sends the result message itself. Completing the field alone must leave the result
    // button hidden, which the check just before this pins down.
    Common::Messenger<>::Broadcast(MessengerEventDef::MISSION_RESULT, Common::MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(Shown("Quest/Mission/Result")) << "only after the result, for a completed dungeon";
    // Timer is the parent of both the clock and the countdown, so this covers the two at once.
    EXPECT_FALSE(Shown("Quest/Mission/Timer"));
}

TEST_F(HudPartsTest, ATimedOutDungeonShowsNoResultButtonAndTheResultWindowLiftsTheTracker) {
    ShowHud();
    MissionLogic::TryInitData(kTraining);
    MissionLogic::StartMission();
    Frames(1);
    MissionLogic::CurMission()->SetEndTime(0.5f);
    Frames(1);
    EXPECT_FALSE(Shown("Quest/Mission/Timer")) << "under a second left";
    // Running out of time also ends in the Finished status, so the status alone does not mean
    // success. IsResultSuc tells the two endings apart.
    ASSERT_TRUE(Until([] { return MissionLogic::CurMission()->MissionStatu() == MissionStatu::Finished; }, 60));
    EXPECT_FALSE(MissionLogic::IsResultSuc());
    EXPECT_FALSE(Shown("Quest/Mission/Result"));

    auto* canvas = Obj("Quest/Mission").GetComponent<Engine::Canvas>();
    // The tracker has a canvas of its own: 34 while the result window is open and 32 once it is
    // closed, both above the HUD window's 30. The order must change within the broadcast, as no
    // frame runs before the check.
    for (const auto& [open, order] : {std::pair{true, 34}, {false, 32}}) {
        Common::Messenger<bool>::Broadcast(MessengerEventDef::MISSION_RESULT_VIEWCHANGE, open,
                                           Common::MessengerMode::DONT_REQUIRE_LISTENER);
        EXPECT_EQ(canvas->GetSortingOrder(), order);
    }
}

TEST_F(HudPartsTest, AFinishedMissionShowsTheSuccessLookForItsTimeRestartedByAnotherFinish) {
    ShowHud();
    MissionLogic::TryInitData(kVale);
    MissionLogic::StartMission();
    Frames(1);
    auto* bg = Obj("Quest/Mission/Bg").GetComponent<Engine::Image>();
    EXPECT_EQ(bg->GetMaterial(), &Engine::Graphic::DefaultMaterial());
    Kill(4);
    // Without a loaded material the comparison below could pass on two null pointers.
    ASSERT_TRUE(m_mission->m_SucMat);
    EXPECT_EQ(bg->GetMaterial(), m_mission->m_SucMat.Get());
    Frames(FramesIn(1.0f));
    // The effect is restarted directly, with no second finish needed. At the next check 2.0 s have
    // passed since the first finish but 1.0 s since this call, and the look must still be there;
    // 0.4 s later it must be gone. So its time has to lie between 1.0 and 1.4 s, and a timer that
    // was not restarted would fail the first of these checks.
    m_mission->RefreshEfect();  // finished again within the time
    Frames(FramesIn(1.0f));
    EXPECT_EQ(bg->GetMaterial(), m_mission->m_SucMat.Get()) << "the time started over";
    Frames(FramesIn(0.4f));
    EXPECT_EQ(bg->GetMaterial(), &Engine::Graphic::DefaultMaterial());
}

TEST_F(HudPartsTest, TheScoreFollowsTheVisitAndTheTrackerLetsGoAtHide) {
    ShowHud();
    MissionLogic::TryInitData(kVale);
    MissionLogic::StartMission();
    Frames(1);
    MissionLogic::OnMsgFightHitDetail(false, 40);  // 40 damage scores 120
    auto* digits = Obj("Quest/Score/Middle/Digits").GetComponent<UIStructure::Grid::UINumText>();
    std::size_t shown = 0;
    // Counts the images that are switched on, skipping null and inactive entries: the list's size
    // alone is not the number of digits. A score of 120 needs three.
    for (const auto& image : digits->Images()) shown += image && image->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3u);

    UIStructure::UIMgr::Instance().HideUI(UIStructure::UIFlag::ui_shortcut);
    Frames(1);
    EXPECT_FALSE(m_mission->CurMission());
    // Four kills are enough to finish the camp, an event the tracker would react to if it were
    // still listening.
    Kill(4);  // no listener left to react
    EXPECT_FALSE(m_mission->CurMission());
}

// FormatTime is static, so no world or HUD is built. Minutes and seconds are padded to two digits,
// but minutes are not capped: 599 s is 9 * 60 + 59 and gives 09:59, while 6000 s is 100 minutes
// and gives 100:00.
TEST(HudMissionClock, MinutesAndSecondsKeepTheirLeadingZeros) {
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{65, "01:05"}, {599, "09:59"}, {600, "10:00"}, {6000, "100:00"}, {1, "00:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UI_World_Shortcut_Quest_Mission::FormatTime(seconds), text);
}

// ---- action buttons and menu

TEST_F(HudPartsTest, EachButtonWritesItsFlagWhileAFingerIsOnIt) {
    ShowHud();
    // The buttons must write to the same control object that Buttons() reads, or the flags checked
    // below would belong to another one.
    ASSERT_EQ(m_operate->RoleOperateCtrl(), m_pc->OperateCtrl().get());
    Press("Operate/FireBtn");
    EXPECT_TRUE(Buttons().FireButton());
    // The finger stays down but leaves the button, which must clear the flag without a release.
    // The release afterwards happens at the new point and frees the finger for the next press.
    TouchInput::Move(kFinger, Centre("Operate/FireBtn") + Engine::Vec2{0, 200});  // slid off
    Frames(2);
    EXPECT_FALSE(Buttons().FireButton());
    TouchInput::Release(kFinger, Centre("Operate/FireBtn") + Engine::Vec2{0, 200});
    Frames(1);

    Press("Operate/FireBtn", 4);
    Press("Operate/LeftFireBtn", 5);
    EXPECT_TRUE(Buttons().FireButton());
    // Finger 4 is still on the other fire button at this point. Both buttons write one flag, and
    // the last event wins.
    Release("Operate/LeftFireBtn", 5);
    EXPECT_FALSE(Buttons().FireButton()) << "a release of either ends fire";
    Release("Operate/FireBtn", 4);

    Press("Operate/ReloadBtn");
    EXPECT_TRUE(Buttons().ReloadButton());
    Release("Operate/ReloadBtn");
    EXPECT_FALSE(Buttons().ReloadButton());

    auto* crouch = Obj("Operate/CrouchBtn").GetComponent<Engine::Toggle>();
    Tap("Operate/CrouchBtn");
    EXPECT_TRUE(crouch->IsOn());
    EXPECT_TRUE(Buttons().CrouchButton());
    Press("Operate/JumpBtn");
    EXPECT_TRUE(Buttons().JumpButton());
    // Stands in for the jump clearing the crouch, done while the button is still held. The toggle
    // was on, so it has to pick up the change from the player and not from a tap.
    Buttons().SetCrouchButton(false);  // the jump stood the player up
    Release("Operate/JumpBtn");
    EXPECT_FALSE(Buttons().JumpButton());
    EXPECT_FALSE(crouch->IsOn()) << "the toggle follows the player's crouch again";

    Press("Operate/AimBtn");
    EXPECT_TRUE(Buttons().IsRightTargetMode());
    Release("Operate/AimBtn");
    // The press switched aiming on and the release must leave it on. The tap that follows carries
    // the second press, which switches it off.
    EXPECT_TRUE(m_operate->IsRightTargetMode()) << "aim toggles on presses only";
    Tap("Operate/AimBtn");
    EXPECT_FALSE(Buttons().IsRightTargetMode());
}

TEST_F(HudPartsTest, TheViewButtonSwitchesTheViewExceptWhileTheTelescopeIsUp) {
    using Logic::GameSetting::GameSettingsLogic;
    ShowHud();
    // The starting view is read, not assumed, as the setting is static. Of the three taps the
    // middle one is blocked, so the last one brings back the view the test began with.
    const bool third = GameSettingsLogic::IsThirdView();
    auto* icon = Obj("Operate/ViewBtn/Mark").GetComponent<Engine::Image>();
    Tap("Operate/ViewBtn");
    EXPECT_EQ(GameSettingsLogic::IsThirdView(), !third);
    EXPECT_EQ(icon->GetSprite(), (!third ? m_operate->m_ThirdViewSprite : m_operate->m_FirstViewSprite).Get());
    m_operate->SetEnableChangePersonView(false);
    Tap("Operate/ViewBtn");
    EXPECT_EQ(GameSettingsLogic::IsThirdView(), !third);
    m_operate->SetEnableChangePersonView(true);
    Tap("Operate/ViewBtn");
    EXPECT_EQ(GameSettingsLogic::IsThirdView(), third);
}

TEST_F(HudPartsTest, TheMenuOpensWithItsBlockerAndOffersTheCityAMomentLater) {
    ShowHud();
    Tap("Settings/OpenBtn");
    EXPECT_TRUE(Shown("Settings/Menu"));
    EXPECT_TRUE(Shown("Settings/Block"));
    EXPECT_TRUE(Shown("Settings/Menu/BackBtn"));
    EXPECT_FALSE(Shown("Settings/Menu/GoCityBtn"));
    Frames(FramesIn(0.25f));
    EXPECT_TRUE(Shown("Settings/Menu/GoCityBtn"));
    // Pressed by coordinates because the point has to miss the panel and land on the blocker
    // around it, where Tap would aim at an object's centre.
    TouchInput::Press(kFinger, {20, 20});  // a tap on the dimmed screen beside the panel closes it
    Frames(2);
    TouchInput::Release(kFinger, {20, 20});
    Frames(2);
    EXPECT_FALSE(Shown("Settings/Menu"));
    EXPECT_FALSE(Shown("Settings/Block"));

    // Opened and closed again within the delay: the city button never shows.
    m_setting->OnOpenBtnClick();
    Frames(2);
    Tap("Settings/Menu/BackBtn");
    // Waits longer than the 0.25 s after which the button was seen above, so a reveal left pending
    // by the closed menu would have fired by now. The button must still be hidden when the menu
    // opens again, and gets its full delay afresh.
    Frames(FramesIn(0.4f));
    Tap("Settings/OpenBtn");
    Frames(2);
    EXPECT_FALSE(Shown("Settings/Menu/GoCityBtn"));
    Frames(FramesIn(0.25f));
    Tap("Settings/Menu/GoCityBtn");
    const auto& view = Logic::FunctionGuide::FunctionGuideLogic::WorldMapViewData();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->WorldMapUI, UIStructure::UIFlag::ui_copyentrance);
    // The pointer form of any_cast gives null when another type is stored, so the type is settled
    // here before the value form below, which would throw on a mismatch.
    ASSERT_TRUE(std::any_cast<bool>(&view->ViewPrama));
    EXPECT_TRUE(std::any_cast<bool>(view->ViewPrama));
    // The role's location changes with the tap itself, before a city has been loaded.
    EXPECT_EQ(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public) << "on the way to the city";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
