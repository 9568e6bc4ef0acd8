// The windows the bag opens beside itself that have no panel of their own yet: each one's scene loads, the
// window finishes showing with its title, and hides again.
#include <gtest/gtest.h>

#include "ui/core/ui_mgr.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

class SideWindowsTest : public Tests::WindowSceneTest {};

TEST_F(SideWindowsTest, EachShowsItsTitleAndHides) {
    const struct {
        UIFlag id;
        const char* title;
    } windows[] = {{UIFlag::ui_storagebox, "Storage Box"},     {UIFlag::ui_treasurebox, "Treasure Box"},
                   {UIFlag::ui_activity_shop, "Event Shop"},   {UIFlag::ui_awardbox, "Award Box"},
                   {UIFlag::ui_roletreasure, "Role Treasure"}, {UIFlag::ui_giftbox, "Gift Box"}};
    for (const auto& w : windows) {
        auto* wnd = ShowWindow<UIWnd>(w.id);
        ASSERT_NE(wnd, nullptr) << UIFlagName(w.id);
        EXPECT_TRUE(UIMgr::Instance().IsUIShowing(w.id));
        EXPECT_EQ(TextAt(std::string(UIFlagName(w.id)) + "/Panel/Title"), w.title);
        UIMgr::Instance().HideUI(w.id);
        Frames(2);
        EXPECT_FALSE(UIMgr::Instance().IsUIShowing(w.id));
    }
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
