/*
 * Checks that the static accessor gives the engine's current event system while an
 * InputEventSystem component exists, and null before it is built and after the runtime is
 * destroyed.
 */
#include "core/app/input_event_system.h"

#include <gtest/gtest.h>

#include "core/app_fixture.h"
#include "engine/widgets/event_system.h"

namespace Korvane::Qev::Common {
namespace {

class InputEventSystemTest : public Testing::AppFixture {};

TEST_F(InputEventSystemTest, TheEventSystemIsReachableOnlyWhileTheComponentLives) {
    // The fixture has already created a runtime here, so a runtime alone does not make the
    // accessor return anything.
    EXPECT_EQ(InputEventSystem::EventSys(), nullptr);
    std::string error;
    const auto document = Engine::SceneFile::Parse(
        R"(<scene><object name="EventSystem"><InputEventSystem/></object></scene>)", "Scenes/test.scene", error);
    ASSERT_TRUE(document) << error;
    ASSERT_TRUE(
        Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error,
                                 [](const std::type_info&, std::string_view) -> Engine::Object* { return nullptr; }))
        << error;
    ASSERT_NE(InputEventSystem::EventSys(), nullptr);
    EXPECT_EQ(InputEventSystem::EventSys(), &Engine::EventSystem::Current());
    // Destroying the runtime takes the component with it; the fixture's TearDown then resets an
    // already empty pointer, which does nothing.
    m_runtime.reset();
    EXPECT_EQ(InputEventSystem::EventSys(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Common
