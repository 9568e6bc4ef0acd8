// Pictures of the lobby and the dungeon entrance at a 16:9, a 20:9 and a 4:3 screen, for looking at. Runs only
// when QEV_SHOT_DIR names the folder to save them in.
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "net/messages/item_messages.h"
#include "systems/bag/item_bag_logic.h"
#include "windows/copy_entrance/ui_copy_entrance_wnd.h"
#include "windows/lobby/ui_lobby_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::UIFlag;

class HubWindowShots : public ShotsOf<WindowSceneTest> {
protected:
    /// One size: the lobby with two weapons and the entrance part-way through the first chapter, key tip open.
    void TakeAll(int width, int height) {
        if (!OpenShotScreen(width, height)) return;
        Network::NetMsgObserver observer;
        auto bag = Logic::ItemBag::ItemBagLogic::CreateLogic(observer);
        bag->RegistNetMessage();
        observer.Enable();
        auto& attr = MakeMainPlayer(12, 102, 17);
        attr.SetNextTimeSpan(Logic::Timer::TimeLogic::ServerTimeSecond() + 300);
        Network::Item::GameMsg_S2C_Item_Change change;
        change.m_RoleId = kRole;
        auto& list = change.m_ItemList.emplace();
        for (const auto& [uid, item, grid] : {std::tuple{9001, 521, 0}, {9002, 501, 1}, {9003, 531, 2}}) {
            Network::Item::ItemMsgInfo info;
            info.m_ItemUId = uid;
            info.m_BagId = Common::ItemBagType::Item;
            info.m_nGridId = grid;
            info.m_ItemId = item;
            info.m_nCount = 1;
            list.push_back(info);
        }
        Network::NetMsgMap::DispatchNetMsg(change);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Show(UIFlag::ui_lobby);
        Seconds(1.5f);
        Shot("ui_lobby_" + size + ".png");
        Tap("ui_lobby/Keys");
        Tap("ui_lobby/Weapons/Toggle");
        Shot("ui_lobby_open_" + size + ".png");
        Tap("ui_lobby/Weapons/Toggle");
        Show(UIFlag::ui_copyentrance, false);
        Seconds(0.5f);
        Shot("ui_copyentrance_" + size + ".png");
        Tap("ui_copyentrance/TopBar/Keys");
        Shot("ui_copyentrance_tip_" + size + ".png");
        observer.ClearNetMsgProcessor();
        bag.reset();
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }
};

TEST_F(HubWindowShots, AtThreeScreenShapes) {
    // QEV_SHOT_SIZE (such as 2400x1080) takes one size alone.
    if (const char* one = std::getenv("QEV_SHOT_SIZE"); one && *one) {
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(one, "%dx%d", &w, &h), 2) << one;
        TakeAll(w, h);
    } else {
        for (const auto& [w, h] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) TakeAll(w, h);
    }
    OpenScreen(1280, 720);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
