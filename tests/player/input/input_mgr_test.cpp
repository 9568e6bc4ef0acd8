/*
 * Checks how InputMgr's static queries behave with no source installed, and then with a scripted
 * one whose answers the test sets. The fixture listens for INPUT_KEY_DOWN and collects the
 * broadcast keys in m_keys, so a test sees both what a query returned and what it sent out. The
 * installed source, the interface flag and the listener are reached through static calls and would
 * outlast a test, so TearDown clears them.
 */
#include "player/input/input_mgr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/app/input_event_system.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/input/key_input.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Logic::CrossInput {
namespace {

using Common::MessengerEventDef;

/// A source whose answers the test sets; it records what is written to it.
class ScriptedSource : public VirtualInput {
public:
    // Independent sets: GetKey reads m_held, while GetKeyDown and AnyKeyDown read m_down. A key
    // meant to be both must be put in both.
    std::set<KeyCode> m_held, m_down;
    std::vector<std::string> m_writes;

    // Raw and smoothed answers differ (1 and 0.5), so a test can tell which flag InputMgr passed
    // on.
    float GetAxis(std::string_view name, bool raw) override { return name == "Vertical" ? (raw ? 1.0f : 0.5f) : 0; }
    bool GetButton(std::string_view name) override { return name == "Fire2"; }
    bool GetButtonDown(std::string_view) override { return false; }
    bool GetButtonUp(std::string_view) override { return false; }
    void SetButtonDown(std::string_view name) override { m_writes.push_back("down " + std::string(name)); }
    void SetButtonUp(std::string_view name) override { m_writes.push_back("up " + std::string(name)); }
    void SetAxisPositive(std::string_view) override {}
    void SetAxisNegative(std::string_view) override {}
    void SetAxisZero(std::string_view) override {}
    // The value is dropped, so m_writes proves only that the call arrived and for which axis.
    void SetAxis(std::string_view name, float) override { m_writes.push_back("axis " + std::string(name)); }
    bool GetKey(KeyCode key) override { return m_held.contains(key); }
    bool GetKeyDown(KeyCode key) override { return m_down.contains(key); }
    bool GetKeyUp(KeyCode) override { return false; }
    bool GetMouseButton(int) override { return false; }
    bool GetMouseButtonDown(int button) override { return button == 1; }
    bool GetMouseButtonUp(int) override { return false; }
    bool AnyKeyDown() override { return !m_down.empty(); }
    Engine::Vec3 MousePosition() override { return {30, 40, 0}; }
};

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
        // Listener() builds a new callback here, so removal relies on the key (this, 0) matching
        // the one used in SetUp.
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
    // With a real key pressed in the engine, the false answers below come from the absent source
    // and not from a lack of input.
    Engine::KeyInput::PressKey("E");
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

TEST_F(InputMgrTest, AnInstalledSourceIsAskedAndKeyDownsAreBroadcast) {
    auto owned = std::make_unique<ScriptedSource>();
    // InputMgr takes ownership below; this plain pointer stays usable only while the source
    // remains installed.
    ScriptedSource* source = owned.get();
    InputMgr::SetActiveInputMethod(std::move(owned));
    source->m_held = {KeyCode::F, KeyCode::LeftShift};
    source->m_down = {KeyCode::F};
    EXPECT_EQ(InputMgr::activeInput(), source);
    EXPECT_TRUE(InputMgr::GetKeyDown(KeyCode::F));
    EXPECT_FALSE(InputMgr::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(InputMgr::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(InputMgr::GetButton("Fire2"));
    EXPECT_FALSE(InputMgr::GetButton("Fire1"));
    EXPECT_TRUE(InputMgr::GetMouseButtonDown(1));
    EXPECT_TRUE(InputMgr::AnyKeyDown());
    EXPECT_EQ(InputMgr::GetAxis("Vertical"), 0.5f);
    EXPECT_EQ(InputMgr::GetAxisRaw("Vertical"), 1);
    EXPECT_EQ(InputMgr::mousePosition(), Engine::Vec3(30, 40, 0));
    // No frame runs in this test, so the event comes from the GetKeyDown call itself. The query
    // for Q, which answered false, and those for the held LeftShift and AnyKeyDown added none.
    EXPECT_EQ(m_keys, std::vector<std::int32_t>{102}) << "F went down, and only it was asked";
    InputMgr::SetAxis("Horizontal", 0.25f);
    InputMgr::SetButtonDown("Jump");
    EXPECT_EQ(source->m_writes, (std::vector<std::string>{"axis Horizontal", "down Jump"}));

    // Over the interface an asking query answers nothing and broadcasts nothing; one that does not ask answers.
    Common::InputEventSystem::SetUIRaycast(true);
    EXPECT_FALSE(InputMgr::GetKeyDown(KeyCode::F, true));
    EXPECT_FALSE(InputMgr::GetKey(KeyCode::LeftShift, true));
    EXPECT_EQ(InputMgr::GetAxisRaw("Vertical", true), 0);
    EXPECT_EQ(m_keys.size(), 1u);
    EXPECT_TRUE(InputMgr::GetKeyDown(KeyCode::F, false));
    // F has now been asked successfully twice and has sent two events: the broadcast happens per
    // successful query, not per key press, so polling a key twice notifies listeners twice.
    EXPECT_EQ(m_keys.size(), 2u);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::CrossInput
