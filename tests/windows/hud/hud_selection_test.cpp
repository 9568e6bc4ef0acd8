// The cross-hair control in a fight: the selection frame on the usable object under the cross-hair, held by an edge
// selection, the cross-hair and the camera while a cursor is up; and the inspect control's bounded moves and zooms.
#include <gtest/gtest.h>

#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "engine/render/shader.h"
#include "hud_fx_fixture.h"
#include "player/control/first_person_controller.h"
#include "player/select/player_selector_controller.h"
#include "ui/core/cursor_mgr.h"
#include "windows/hud/selection/ui_fps_ctrl.h"
#include "windows/hud/selection/ui_scrutinize_ctrl.h"
#include "windows/hud/selection/ui_selection_frame_box.h"
#include "windows/hud/selection/ui_selector_ctrl.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using UIStructure::CursorMgr;
using UIStructure::UI_Selector_Ctrl;

constexpr std::int32_t kPickaxe = 401;

class HudSelection : public HudFight {
protected:
    UI_Selector_Ctrl& Selector() { return Part<UI_Selector_Ctrl>("Selector"); }
    Engine::GameObject& Frame() { return *Selector().m_Seoector3DObject.Get(); }
    Logic::Player::PlayerSelectorController& Picker() { return *m_player->SelectorCtrl().Get(); }
    /// Holds a tool (which reaches as far as a hand does) and lets the take-out end.
    void HoldTool(std::int32_t itemId) {
        Network::Item::ItemMsgInfo stack;
        stack.m_ItemUId = itemId, stack.m_ItemId = itemId, stack.m_nCount = 1;
        stack.m_BagId = Common::ItemBagType::ShortCut, stack.m_nGridId = 1;
        m_player->RoleItem()->SetUsingItem(stack);
        m_player->RefreshItem(std::nullopt, true);
        Frames(30);
    }
    void ExpectFrameOnTheSelection() {
        Logic::SceneUsableObject* usable = Picker().CurUsable();
        ASSERT_NE(usable, nullptr);
        ASSERT_TRUE(Frame().ActiveSelf());
        const Engine::RaycastHit hit = Picker().CurHit();
        EXPECT_LT(glm::distance(Frame().GetTransform().Position(), usable->GetPositon(hit)), 1e-4f);
        EXPECT_LT(glm::distance(Frame().GetTransform().LocalScale(), usable->GetLocalScale(hit)), 1e-4f);
    }
};

TEST_F(HudSelection, TheFrameFollowsTheUsableObjectUnderTheCrossHair) {
    // The centre that the player's selector aims through is the middle of the screen in pixels.
    ASSERT_NE(Common::GameValue::ScreenCenterPoint(), nullptr);
    const Vec3 centre = Common::GameValue::ScreenCenterPoint()->Position();
    EXPECT_EQ(Vec2(centre.x, centre.y), Vec2(640, 360));
    EXPECT_FALSE(Frame().ActiveSelf()) << "nothing selected yet";

    // A tool selects the block it rests on within a hand's reach; the frame moves there and takes its size.
    HoldTool(kPickaxe);
    const Vec3 floor{8.5f, kFloorTop - 0.5f, 6.5f};
    m_stage->AimAt(floor + Vec3{0, 0.5f, 0});
    Frames(2);
    ExpectFrameOnTheSelection();
    EXPECT_LT(glm::distance(Frame().GetTransform().Position(), floor), 1.5f);
    if (Engine::SceneFile::LoadedAssets()(typeid(Engine::Shader), "Korvane/Outline/Colored_Blended")) {
        EXPECT_TRUE(Frame().GetComponent<UIStructure::UISelectionFrameBox>()->HasShader());
    }

    // Another block: the frame follows.
    const Vec3 ridge{8.5f, kFloorTop + 0.5f, 12.5f};
    m_stage->PlaceMainPlayer({8.5f, kFloorTop + 0.9f, 10.5f});
    m_stage->AimAt(ridge - Vec3{0, 0, 0.45f});
    Frames(2);
    ExpectFrameOnTheSelection();
    EXPECT_LT(glm::distance(Frame().GetTransform().Position(), ridge), 1.5f);

    // Looking up at the sky selects nothing.
    m_stage->AimAt(m_camera->GetTransform().Position() + Vec3{0, 20, 1});
    Frames(2);
    EXPECT_FALSE(Frame().ActiveSelf());
}

TEST_F(HudSelection, AnEdgeSelectionHoldsTheFrameUntilItEnds) {
    using EdgeBus = Common::Messenger<bool, Vec3>;
    const Vec3 edge{3, 5, 7};
    EdgeBus::Broadcast(Common::MessengerEventDef::PLAYER_EDAGE_SELECTED_OBJECT, true, edge);
    ASSERT_TRUE(Frame().ActiveSelf());
    EXPECT_EQ(Frame().GetTransform().Position(), edge);
    EXPECT_EQ(Frame().GetTransform().LocalScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(Selector().IsSelectEdage());
    // The player's selector losing its object does not take the edge frame away.
    Selector().OnMessengerPlayerSelect(false, nullptr, {});
    EXPECT_TRUE(Frame().ActiveSelf());
    EdgeBus::Broadcast(Common::MessengerEventDef::PLAYER_EDAGE_SELECTED_OBJECT, false, edge);
    EXPECT_FALSE(Frame().ActiveSelf());
    EXPECT_FALSE(Selector().IsSelectEdage());
}

TEST_F(HudSelection, ACursorHidesTheCrossHairAndHoldsTheCameraUntilTheLastOneGoes) {
    auto* look = m_player->GetGameObject().GetComponent<Logic::Player::FirstPersonController>();
    ASSERT_NE(look, nullptr);
    Engine::GameObject& crossHair = *Selector().m_SelectorCanvas.Get();
    EXPECT_FALSE(crossHair.ActiveSelf()) << "hidden until the cursor count says otherwise";
    CursorMgr::ShowCursor();
    CursorMgr::ShowCursor();
    EXPECT_FALSE(crossHair.ActiveSelf());
    EXPECT_FALSE(look->CameraWork());
    CursorMgr::HideCursor();
    EXPECT_FALSE(crossHair.ActiveSelf()) << "one cursor is still up";
    CursorMgr::HideCursor();
    EXPECT_TRUE(crossHair.ActiveSelf());
    EXPECT_TRUE(look->CameraWork());
}

TEST_F(HudSelection, TheInspectControlMovesAndZoomsOnlyWithinItsRanges) {
    auto& inspect = Part<UIStructure::UI_Scrutinize_Ctrl>("ui_shortcut/Inspect");
    auto& camera = Engine::GameObject::Create("InspectCamera").AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(2);
    Engine::GameObject& model = Engine::GameObject::Create("Model");
    model.GetTransform().SetLocalPosition({0.5f, 0.2f, 3});

    // Before it has targets, nothing moves.
    Engine::PointerEventData drag;
    drag.m_nClickCount = 1, drag.m_nButton = 1, drag.m_v2Delta = {10, 10};
    inspect.OnDrag(drag);
    EXPECT_EQ(model.GetTransform().LocalPosition(), Vec3(0.5f, 0.2f, 3));

    inspect.InitScrutinize(&camera, &model, &model, {1, 3}, &model, {1, 1});
    Frames(1);
    const float t = Engine::Time::DeltaTime();
    ASSERT_GT(t, 0);
    // A move that would push x past its bound leaves x and still moves y.
    drag.m_v2Delta = {1.0f / (t * inspect.m_MoveSpeed), 0.5f / (t * inspect.m_MoveSpeed)};
    inspect.OnDrag(drag);
    EXPECT_FLOAT_EQ(model.GetTransform().LocalPosition().x, 0.5f);
    EXPECT_NEAR(model.GetTransform().LocalPosition().y, 0.7f, 1e-4f);
    drag.m_nClickCount = 2;  // only single-click drags act
    inspect.OnDrag(drag);
    EXPECT_NEAR(model.GetTransform().LocalPosition().y, 0.7f, 1e-4f);

    // A zoom step that would leave the size range is dropped whole.
    Engine::PointerEventData wheel;
    wheel.m_v2ScrollDelta = {0, -0.5f};
    inspect.OnScroll(wheel);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2.5f);
    wheel.m_v2ScrollDelta = {0, -1};
    inspect.OnScroll(wheel);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2.5f) << "3.5 is past the largest size";
    inspect.ZoomScrutinize(0.5f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 3) << "the ends are inside";

    // A right drag turns; a reset puts everything back.
    drag.m_nClickCount = 1, drag.m_nButton = 3, drag.m_v2Delta = {20, 0};
    inspect.OnDrag(drag);
    EXPECT_GT(Engine::Math::Angle(model.GetTransform().LocalRotation(), Engine::Quat{1, 0, 0, 0}), 1.0f);
    inspect.ResetScrutinize();
    EXPECT_LT(Engine::Math::Angle(model.GetTransform().LocalRotation(), Engine::Quat{1, 0, 0, 0}), 0.01f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2);
    EXPECT_EQ(model.GetTransform().LocalPosition(), Vec3(0.5f, 0.2f, 0));
}

TEST_F(HudSelection, TheFrameRateLabelStaysHidden) {
    EXPECT_FALSE(Object("ui_shortcut/Fps").ActiveSelf());
    Frames(5);
    EXPECT_FALSE(Object("ui_shortcut/Fps").ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
