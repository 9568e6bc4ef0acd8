#include "player/input/input_mgr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/app/input_event_system.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/input/key_input.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Logic::CrossInput {
namespace {

using Common::MessengerEventDef;

class InputMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::KeyInput::Reset();
        Common::InputEventSystem::SetUIRaycast(false);
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::KeyInputSystem>();
        Common::Messenger<std::int32_t>::AddListener(MessengerEventDef::INPUT_KEY_DOWN, Listener());
    }
    void TearDown() override {
        Common::Messenger<std::int32_t>::RemoveListener(MessengerEventDef::INPUT_KEY_DOWN, Listener());
        InputMgr::SetActiveInputMethod(nullptr);
        Common::InputEventSystem::SetUIRaycast(false);
        m_runtime.reset();
        Engine::KeyInput::Reset();
    }
    Common::Callback<std::int32_t> Listener() {
        return Common::Callback<std::int32_t>::Keyed(this, 0, [this](std::int32_t key) { m_keys.push_back(key); });
    }
    void Frame() { m_runtime->RunFrame(); }

    std::unique_ptr<Engine::Runtime> m_runtime;
    std::vector<std::int32_t> m_keys;
};

TEST_F(InputMgrTest, WithoutASourceEveryQueryAnswersNothing) {
    Engine::KeyInput::PressKey("E");
    Engine::KeyInput::PressMouse(1);
    Engine::KeyInput::MoveMouse({30, 40});
    Frame();
    EXPECT_EQ(InputMgr::activeInput(), nullptr);
    EXPECT_FALSE(InputMgr::GetKeyDown(KeyCode::E));
    EXPECT_FALSE(InputMgr::GetKey(KeyCode::E));
    EXPECT_FALSE(InputMgr::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(InputMgr::GetButton("Fire1"));
    EXPECT_FALSE(InputMgr::GetMouseButtonDown(0));
    EXPECT_FALSE(InputMgr::AnyKeyDown());
    EXPECT_EQ(InputMgr::GetAxis("Horizontal"), 0);
    EXPECT_EQ(InputMgr::mousePosition(), Engine::Vec3(0, 0, 0));
    InputMgr::SetAxis("Horizontal", 1);  // nowhere to go
    EXPECT_TRUE(m_keys.empty()) << "no key event without a source";
}

TEST_F(InputMgrTest, TheKeyboardSourceAnswersFromTheEngineKeys) {
    InputMgr::SetActiveInputMethod(std::make_unique<StandaloneInput>());
    Engine::KeyInput::PressKey("F");
    Engine::KeyInput::PressKey("Left Shift");
    Engine::KeyInput::PressMouse(3);
    Engine::KeyInput::MoveMouse({30, 40});
    Frame();
    EXPECT_TRUE(InputMgr::GetKeyDown(KeyCode::F));
    EXPECT_TRUE(InputMgr::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(InputMgr::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(InputMgr::GetMouseButtonDown(1)) << "right button";
    EXPECT_TRUE(InputMgr::GetButton("Fire2"));
    EXPECT_FALSE(InputMgr::GetMouseButton(0));
    EXPECT_TRUE(InputMgr::AnyKeyDown());
    EXPECT_EQ(InputMgr::mousePosition(), Engine::Vec3(30, 40, 0));
    EXPECT_EQ(m_keys, std::vector<std::int32_t>{102}) << "F went down, and only it was asked";

    // Next frame the keys are held, not pressed again; then let go.
    Frame();
    EXPECT_FALSE(InputMgr::GetKeyDown(KeyCode::F));
    EXPECT_TRUE(InputMgr::GetKey(KeyCode::F));
    Engine::KeyInput::ReleaseKey("F");
    Frame();
    EXPECT_TRUE(InputMgr::GetKeyUp(KeyCode::F));
    EXPECT_FALSE(InputMgr::GetKey(KeyCode::F));
    EXPECT_EQ(m_keys.size(), 1u);
}

TEST_F(InputMgrTest, KeyAxesFollowTheKeys) {
    InputMgr::SetActiveInputMethod(std::make_unique<StandaloneInput>());
    Engine::KeyInput::PressKey("W");
    Engine::KeyInput::PressKey("Left");
    Frame();
    EXPECT_EQ(InputMgr::GetAxisRaw("Vertical"), 1);
    EXPECT_EQ(InputMgr::GetAxisRaw("Horizontal"), -1);
    // The smoothed axis moves towards the key once a frame, however often it is asked.
    const float first = InputMgr::GetAxis("Vertical");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_EQ(InputMgr::GetAxis("Vertical"), first);
    for (int i = 0; i < 60; ++i) {
        Frame();
        InputMgr::GetAxis("Vertical");
    }
    EXPECT_EQ(InputMgr::GetAxis("Vertical"), 1);
    Engine::KeyInput::PressKey("Right");  // both sides cancel
    Frame();
    EXPECT_EQ(InputMgr::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputMgrTest, OverTheInterfaceAskingQueriesAnswerNothing) {
    InputMgr::SetActiveInputMethod(std::make_unique<StandaloneInput>());
    Engine::KeyInput::PressKey("E");
    Engine::KeyInput::PressKey("D");
    Frame();
    Common::InputEventSystem::SetUIRaycast(true);
    EXPECT_FALSE(InputMgr::GetKeyDown(KeyCode::E, true));
    EXPECT_EQ(InputMgr::GetAxisRaw("Horizontal", true), 0);
    EXPECT_TRUE(m_keys.empty());
    EXPECT_TRUE(InputMgr::GetKeyDown(KeyCode::E, false)) << "a query that does not ask still answers";
    EXPECT_EQ(InputMgr::GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(m_keys.size(), 1u);
}

TEST_F(InputMgrTest, TheKeyboardSourceCannotBeWritten) {
    InputMgr::SetActiveInputMethod(std::make_unique<StandaloneInput>());
    EXPECT_THROW(InputMgr::SetButtonDown("Jump"), std::logic_error);
    EXPECT_THROW(InputMgr::SetAxis("Horizontal", 1), std::logic_error);
    EXPECT_THROW(InputMgr::SetAxisZero("Horizontal"), std::logic_error);
}

TEST(KeyName, NamesTheWindowKeys) {
    const struct {
        KeyCode key;
        std::string_view name;
    } cases[] = {{KeyCode::A, "A"},         {KeyCode::Z, "Z"},   {KeyCode::Alpha7, "7"},
                 {KeyCode::Space, "Space"}, {KeyCode::F2, "F2"}, {KeyCode::LeftShift, "Left Shift"},
                 {KeyCode::UpArrow, "Up"},  {KeyCode::None, ""}};
    for (const auto& [key, name] : cases) EXPECT_EQ(KeyName(key), name) << static_cast<int>(key);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::CrossInput
