/*
 * Builds a GlobalRes component whose sprite list is filled by name through a resolver, then looks
 * up head icons by number. It also checks that the instance exists only as long as the runtime
 * that holds the component.
 */
#include "core/app/global_res.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app_fixture.h"

namespace Korvane::Qev::Common {
namespace {

class Sprite : public Engine::Asset {
public:
    explicit Sprite(std::string name) { SetName(std::move(name)); }
};

class GlobalResTest : public Testing::AppFixture {};

TEST_F(GlobalResTest, HeadIconsMatchTheWholeSuitName) {
    std::vector<std::unique_ptr<Sprite>> sprites;
    // The order matters: with 30 listed before 3, a lookup that accepted a partial name would
    // return the first sprite for icon 3.
    for (const char* name : {"t_lobby_head_30", "t_lobby_head_3", "t_lobby_head_7"})
        sprites.push_back(std::make_unique<Sprite>(name));
    std::string error;
    const auto document = Engine::SceneFile::Parse(R"(<scene><object name="GlobalRes">
        <GlobalRes m_ArrayHeadSprite="t_lobby_head_30;t_lobby_head_3;t_lobby_head_7"/></object></scene>)",
                                                   "Scenes/test.scene", error);
    ASSERT_TRUE(document) << error;
    // Hands out raw pointers while the vector keeps ownership, so the sprites must outlive the
    // component that refers to them.
    const auto find = [&sprites](const std::type_info&, std::string_view name) -> Engine::Object* {
        for (auto& s : sprites)
            if (s->Name() == name) return s.get();
        return nullptr;
    };
    ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error, find)) << error;
    ASSERT_NE(GlobalRes::Instance(), nullptr);
    EXPECT_EQ(GlobalRes::Instance()->GetRoleAvtarIcon(3), sprites[1].get());
    EXPECT_EQ(GlobalRes::Instance()->GetRoleAvtarIcon(30), sprites[0].get());
    EXPECT_EQ(GlobalRes::Instance()->GetRoleAvtarIcon(4), nullptr);
    m_runtime.reset();
    EXPECT_EQ(GlobalRes::Instance(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Common
