#include "player/common/player_enums.h"

#include <gtest/gtest.h>

namespace Korvane::Qev::Common {
namespace {

// Clip names are built from member names, so the names must match the members.
TEST(PlayerEnums, NamesMatchMembers) {
    EXPECT_EQ(EnumName(PlayerDirection::LeftForward), "LeftForward");
    EXPECT_EQ(EnumName(PlayerOperateStatus::ReLoad_Middle), "ReLoad_Middle");
    EXPECT_EQ(EnumName(PlayerPoseStatus::Crouch), "Crouch");
    EXPECT_EQ(EnumName(PlayerMotion::Dead), "Dead");
    EXPECT_EQ(static_cast<int>(PlayerSelectorState::Jump), 6);
}

}  // namespace
}  // namespace Korvane::Qev::Common
