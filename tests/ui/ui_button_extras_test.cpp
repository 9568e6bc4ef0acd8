/*
 * Covers the small components that sit beside a button or picture: grid placement, hover tabs,
 * state art, click sounds, press scaling and billboards. The tests build their objects in code, so
 * they set the fields by hand and then run a frame for the components to start. Pointer tests
 * press, move and release a simulated finger with frames between the steps, as its effects are
 * checked after a frame.
 */
#include "ui/widgets/ui_button_extras.h"

#include <gtest/gtest.h>

#include "engine/widgets/ui_fixture.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec3;

class ButtonExtrasTest : public Engine::Testing::UITest {
protected:
    Engine::Sprite* MakeSprite(const std::string& name, int w = 10, int h = 10) {
        // The vector holds pointers, so when it grows the sprites stay where they are and those
        // handed out earlier remain valid.
        m_sprites.push_back(
            std::make_unique<Engine::Sprite>(name, &Engine::Graphic::WhiteTexture(), Engine::RectInt{0, 0, w, h}));
        return m_sprites.back().get();
    }
    std::vector<std::unique_ptr<Engine::Sprite>> m_sprites;
};

TEST_F(ButtonExtrasTest, SimpleGridsPlaceItemsInFixedCells) {
    auto& grid = MakeRect("grid", {0, 100}, {0, 100}).GetGameObject().AddComponent<UISimpleGrid>();
    const auto add = [&](UISimpleGrid& g) {
        auto& item = GameObject::Create("item");
        g.AddItemToGrid(item);
        return item.GetTransform().LocalPosition();
    };
    // Cells are 200 by 200 and rows run downwards. The fifth item has index 4: with 3 per row it
    // lands in column 4 % 3 = 1, row 4 / 3 = 1, which is (200, -200). Vertical swaps the two, so 2
    // per column gives column 2, row 0, which is (400, 0). A line length of 0 means one endless
    // line, hence 4 * 200 = 800.
    const struct {
        UISimpleGrid::Arrangement arrangement;
        int perLine;
        Vec3 fifth;
    } cases[] = {{UISimpleGrid::Arrangement::Horizontal, 3, {200, -200, 0}},
                 {UISimpleGrid::Arrangement::Horizontal, 0, {800, 0, 0}},
                 {UISimpleGrid::Arrangement::Vertical, 3, {200, -200, 0}},
                 {UISimpleGrid::Arrangement::Vertical, 2, {400, 0, 0}}};
    for (const auto& c : cases) {
        // Starts the index at 0 again; without it the fifth item of the next case would be counted
        // on from the last one.
        grid.Clear();
        grid.m_Arrangement = c.arrangement;
        grid.m_MaxPerLine = c.perLine;
        Vec3 fifth{};
        for (int i = 0; i < 5; ++i) fifth = add(grid);
        EXPECT_EQ(fifth, c.fifth) << c.perLine;
    }
    // Adding an object again empties its old place and puts it at the next one.
    grid.Clear();
    grid.m_Arrangement = UISimpleGrid::Arrangement::Horizontal;
    grid.m_MaxPerLine = 3;
    auto& item = GameObject::Create("again");
    grid.AddItemToGrid(item);
    add(grid);
    // The item held index 0 and the other one index 1, so it now goes to index 2, at 400 across
    // plus the offset of 5. Index 0 stays as an empty entry: the list is not closed up, so the
    // positions of other items do not shift.
    grid.AddItemToGrid(item, {0, 5, 0});
    ASSERT_EQ(grid.GridItems().size(), 3u);
    EXPECT_FALSE(grid.GridItems()[0]);
    EXPECT_EQ(grid.GridItems()[2].Get(), &item);
    EXPECT_EQ(item.GetTransform().LocalPosition(), (Vec3{400, 5, 0}));
    EXPECT_EQ(item.GetTransform().Parent(), &grid.GetTransform());
}

TEST_F(ButtonExtrasTest, HoverTabsSelectUnderTheFingerAndCountWhileOnAny) {
    auto& groupObject = MakeRect("tabs", {0, 0}, {200, 100}).GetGameObject();
    auto& group = groupObject.AddComponent<UIOnHoverToggleGroup>();
    std::vector<std::int32_t> entered;
    std::vector<UIOnHoverToggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        // Tabs 0, 1 and 2 span 10 to 60, 70 to 120 and 130 to 180 across, with gaps of 10. The
        // press at 40 therefore meets tab 0 and the move to 100 meets tab 1.
        auto& tab = MakeImage("tab" + std::to_string(i), {10.0f + 60 * i, 40}, {60.0f + 60 * i, 80}, Color::White(),
                              &groupObject);
        auto& toggle = tab.GetGameObject().AddComponent<UIOnHoverToggle>();
        toggle.m_NormalImg = &MakeImage("normal", {0, 0}, {5, 5}, Color::White(), &tab.GetGameObject());
        toggle.m_SelectImg = &MakeImage("select", {0, 0}, {5, 5}, Color::White(), &tab.GetGameObject());
        toggle.m_HoverToggleGroup = &group;
        toggle.m_IsOn = i == 0;
        // The value 10 + i is what the callback receives, so the log shows which tab fired.
        toggle.SetPointerEnterEvent(
            UIOnHoverToggle::EnterCallback::Keyed(&entered, 0, [&](std::int32_t v) { entered.push_back(v); }), 10 + i);
        group.m_HoverToggles.emplace_back(&toggle);
        tabs.push_back(&toggle);
    }
    Frames();
    EXPECT_EQ(entered, (std::vector<std::int32_t>{10}));  // the tab that starts on fires too
    entered.clear();

    // Tab 0 is already on, yet the press on it fires its callback again, which is why 10 appears
    // in the final log before 11.
    Engine::TouchInput::Press(0, {40, 60});
    Frames();
    EXPECT_TRUE(group.IsClicked());
    Engine::TouchInput::Move(0, {100, 60});
    Frames();
    EXPECT_TRUE(tabs[1]->IsOn());
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_TRUE(tabs[1]->m_SelectImg->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tabs[1]->m_NormalImg->GetGameObject().ActiveSelf());
    // The group still counts as clicked after the finger slid from one tab to another, and that
    // ends with the release.
    EXPECT_TRUE(group.IsClicked());
    Engine::TouchInput::Release(0, {100, 60});
    Frames(2);
    EXPECT_FALSE(group.IsClicked());
    EXPECT_EQ(entered, (std::vector<std::int32_t>{10, 11}));
}

TEST_F(ButtonExtrasTest, AStateButtonMadeNotInteractableShowsItsDisabledArtAndIgnoresThePointer) {
    auto& button = MakeImage("button", {20, 20}, {80, 60}, Color::White());
    button.GetGameObject().AddComponent<Engine::Button>();
    auto& badge = MakeImage("badge", {0, 0}, {10, 10}, Color::White(), &button.GetGameObject());
    // The badge must not catch the press meant for the button beneath it.
    badge.SetRaycastTarget(false);
    // The sprite state has no entry for normal art, so the picture the badge starts with is the
    // one that must come back later.
    badge.SetSprite(MakeSprite("badge_normal"));
    auto& extra = button.GetGameObject().AddComponent<UIButtonStateAdditional>();
    extra.m_picTarget = &badge;
    extra.m_spriteState.highlightedSprite = MakeSprite("badge_lit", 12, 12);
    extra.m_spriteState.pressedSprite = MakeSprite("badge_down");
    extra.m_spriteState.disabledSprite = MakeSprite("badge_off", 8, 8);
    Frames();
    const auto shown = [&] { return badge.GetSprite()->SpriteName(); };

    Engine::TouchInput::Press(0, {50, 40});
    Frames();
    EXPECT_EQ(shown(), "badge_down");
    Engine::TouchInput::Release(0, {50, 40});
    Frames(2);
    EXPECT_EQ(extra.State(), UIButtonStateAdditional::SelectionState::Normal);  // the finger left it

    // The art changes within the call, with no frame needed. The badge also takes the size of its
    // new sprite, 8 by 8 in place of 10 by 10.
    extra.SetInteractable(false);
    EXPECT_EQ(shown(), "badge_off");
    EXPECT_FLOAT_EQ(badge.GetRect().Size().x, 8);
    Tap({50, 40});
    EXPECT_EQ(shown(), "badge_off");
    EXPECT_FALSE(extra.Interactable());
    extra.SetInteractable(true);
    EXPECT_EQ(shown(), "badge_normal");
    // A state without art hides the picture.
    extra.m_spriteState.pressedSprite = nullptr;
    Engine::TouchInput::Press(0, {50, 40});
    Frames();
    EXPECT_FALSE(badge.GetGameObject().ActiveSelf());
    Engine::TouchInput::Release(0, {50, 40});
    Frames(2);
}

TEST_F(ButtonExtrasTest, ClickSoundsListenToTheirOwnTrigger) {
    auto& single = MakeImage("single", {0, 0}, {10, 10}, Color::White()).GetGameObject().AddComponent<UIButtonSound>();
    auto& twice = MakeImage("twice", {0, 0}, {10, 10}, Color::White()).GetGameObject().AddComponent<UIButtonSound>();
    // Set after AddComponent but before the first frame, and still honoured, so the trigger is not
    // read while the component is being added.
    twice.m_Trigger = UIButtonSound::Trigger::OnDoubleClick;
    Frames();
    const auto& a = UIEventListener::Get(single.GetGameObject());
    const auto& b = UIEventListener::Get(twice.GetGameObject());
    // Counts listeners instead of playing a sound: a component must hook the one event its trigger
    // names and leave the other alone.
    EXPECT_EQ(a.onClick.Count(), 1u);
    EXPECT_EQ(a.onDoubleClick.Count(), 0u);
    EXPECT_EQ(b.onClick.Count(), 0u);
    EXPECT_EQ(b.onDoubleClick.Count(), 1u);
}

TEST_F(ButtonExtrasTest, ScaleButtonsGrowUnderTheFinger) {
    auto& image = MakeImage("grow", {20, 20}, {80, 60}, Color::White());
    auto& button = image.GetGameObject().AddComponent<Engine::Button>();
    auto& scale = image.GetGameObject().AddComponent<UIScaleButton>();
    scale.m_Button = &button;
    scale.m_RectTransform = &image.GetRect();
    scale.m_PressScale = {1.2f, 1.2f, 1};
    Frames();
    Engine::TouchInput::Press(0, {50, 40});
    Frames();
    EXPECT_EQ(image.GetTransform().LocalScale(), (Vec3{1.2f, 1.2f, 1}));
    // Switched off while the finger is still down, the component must restore the scale itself and
    // at once, as the release comes too late for it.
    scale.SetEnabled(false);
    EXPECT_EQ(image.GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    Engine::TouchInput::Release(0, {50, 40});
    Frames(2);
}

TEST_F(ButtonExtrasTest, BillboardsFaceTheMainCamera) {
    auto* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->GetTransform().SetEulerAngles({10, 30, 0});
    auto& plate = GameObject::Create("plate").AddComponent<BillBoard>();
    auto& locked = GameObject::Create("locked").AddComponent<BillBoard>();
    locked.m_isLockX = true;
    Frames();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets the two differ by about 1.6 degrees.
    const auto same = [](const Engine::Quat& a, const Engine::Quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; };
    // Facing the camera means its yaw turned by 180 and its pitch negated: (10, 30) becomes (-10,
    // 210). Locking X keeps the pitch at 0 and leaves the yaw as it is.
    EXPECT_TRUE(same(plate.GetTransform().Rotation(), Engine::Math::Euler({-10, 210, 0})));
    EXPECT_TRUE(same(locked.GetTransform().Rotation(), Engine::Math::Euler({0, 210, 0})));
    // The plate must follow a camera that turns later, not just the pose it started with: 90 + 180
    // = 270.
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    Frames();
    EXPECT_TRUE(same(plate.GetTransform().Rotation(), Engine::Math::Euler({0, 270, 0})));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::UIEx
