/*
 * Opens the minimap window over maps of known size and checks where markers, border lines, the map
 * picture and the guide line end up. World positions follow one rule: twice x and z, less half the
 * picture, so a 64-cell map puts (20, 30) at (-24, -4). Monster data goes into UIMapLogic first,
 * and a Messenger event then tells the window about the change. Hiding the window releases its
 * markers and lines, and showing it again draws from the stored data.
 */
#include "windows/world/map/ui_minimap_wnd.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/events/messenger_event_def.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "systems/extra/homeland_logic.h"
#include "windows/world/map/ui_map_terrain.h"
#include "windows/world/world_window_fixture.h"
#include "world/map/ui_map_texture_maker.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::Messenger;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Engine::Vec2;
using Engine::Vec3;
using Logic::Map::UIMapLogic;
using UIStructure::UI_Map_AirWallLine;
using UIStructure::UI_Map_Terrain;
using UIStructure::UI_MiniMap_Wnd;
using UIStructure::UIFlag;

constexpr std::int32_t kTrainingMap = 1101;

// The tolerance absorbs float rounding from scaling and rotation; a position wrong by one cell
// would be off by 2.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

class MiniMapTest : public WorldWindowTest {
protected:
    /// A map of cells by cells columns: w is 2, so its picture is twice that in pixels.
    static void EnterMap(float cells) {
        // Half the picture in pixels, called H in the tests, equals the cell count: 64 cells give
        // 128 pixels and an H of 64.
        UIMapLogic::SetMapSize(cells, cells);
        UIMapLogic::SetMapArray(1, 1, 10, 1);
    }
    // A function that returns a value cannot use ASSERT, so a failed show is recorded and null
    // returned; callers assert on the pointer. The any holds exactly a std::int32_t, the type an
    // any_cast has to name.
    UI_MiniMap_Wnd* Open(std::int32_t mapId = kTrainingMap) {
        UI_MiniMap_Wnd* wnd = ShowNow<UI_MiniMap_Wnd>(UIFlag::ui_minimap, std::any{mapId});
        if (!wnd) ADD_FAILURE() << "the minimap window did not show";
        return wnd;
    }
    static Vec2 Anchored(Engine::Component& c) {
        return c.GetGameObject().GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }
    // Carries the id alone, so the monster's data must already be in UIMapLogic. No listener is
    // required, because one test also broadcasts while the window is hidden.
    static void MonsterEvent(std::string_view name, std::int64_t id) {
        Messenger<std::int64_t>::Broadcast(name, id, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    /// Where a line ends: it hangs down from its pivot by its length, turned by its rotation.
    static Vec2 LineEnd(const UI_Map_AirWallLine& line) {
        // Unturned, a line of length 10 anchored at (5, 5) ends at (5, -5). The const_cast below
        // serves Anchored, which takes a mutable component but just reads it.
        const Vec3 down = line.GetTransform().LocalRotation() * Vec3{0, -line.Length(), 0};
        return Anchored(const_cast<UI_Map_AirWallLine&>(line)) + Vec2{down.x, down.y};
    }
    // Counts line objects under the view rather than entries of AirWallLines(), so a line dropped
    // from that list but left in the hierarchy is still noticed.
    static int LineObjects(UI_Map_Terrain& view) {
        int n = 0;
        for (std::size_t i = 0; i < view.GetTransform().ChildCount(); ++i)
            if (view.GetTransform().Child(i).Owner().GetComponent<UI_Map_AirWallLine>()) ++n;
        return n;
    }
};

TEST_F(MiniMapTest, MonstersAppearMoveAndLeaveOnTheMapAtTheirMapPoints) {
    EnterMap(256);  // 512 by 512 pixels: H = (256, 256)
    UI_MiniMap_Wnd* wnd = Open();
    ASSERT_TRUE(wnd);
    UI_Map_Terrain& view = *wnd->MapTerrain();

    UIMapLogic::AddMonsterElementInfo({10, 5, 20}, "Slime", 77, false);
    UIMapLogic::AddMonsterElementInfo({30, 5, 40}, "Golem", 78, true);
    MonsterEvent(MessengerEventDef::MONSTER_CREATE, 77);
    MonsterEvent(MessengerEventDef::MONSTER_CREATE, 78);
    MonsterEvent(MessengerEventDef::MONSTER_CREATE, 77);  // a second create makes no second marker
    ASSERT_EQ(view.DicRoleFlagItem().size(), 2u);
    auto& slime = *view.DicRoleFlagItem().at(77);
    // 2 * 10 - 256 = -236 and 2 * 20 - 256 = -216; the height of 5 plays no part.
    ExpectNear(Anchored(slime), {-236, -216}, "a monster at (10, 5, 20)");
    EXPECT_EQ(slime.IconName(), "t_ui_xmap_gwicon1");
    ASSERT_TRUE(slime.PicIcon()->GetSprite()) << "cut from the map sprites";
    EXPECT_EQ(view.DicRoleFlagItem().at(78)->IconName(), "t_ui_xmap_gwicon4") << "a boss";

    // The stored position changes first and is then announced: 2 * 12 - 256 = -232 and 2 * 25 -
    // 256 = -206.
    UIMapLogic::OnMsgMonsterPos(77, {12, 5, 25});
    Messenger<std::int64_t, Vec3>::Broadcast(MessengerEventDef::MONSTER_POS, 77, Vec3{12, 5, 25},
                                             MessengerMode::DONT_REQUIRE_LISTENER);
    ExpectNear(Anchored(slime), {-232, -206}, "moved to the stored position");

    UIMapLogic::OnMsgMonsterHide(77);
    MonsterEvent(MessengerEventDef::MONSTER_DELETE, 77);
    EXPECT_FALSE(view.DicRoleFlagItem().contains(77));
    // The reference is still good here: a released marker is switched off and kept, and the Bat
    // below gets the very same object.
    EXPECT_FALSE(slime.GetGameObject().ActiveSelf());
    UIMapLogic::AddMonsterElementInfo({0, 0, 0}, "Bat", 79, false);
    MonsterEvent(MessengerEventDef::MONSTER_CREATE, 79);
    EXPECT_EQ(view.DicRoleFlagItem().at(79).Get(), &slime) << "a released marker is reused";

    // Hiding releases every marker; monsters met while hidden leave the map alone.
    Hide(UIFlag::ui_minimap);
    EXPECT_TRUE(view.DicRoleFlagItem().empty());
    UIMapLogic::AddMonsterElementInfo({1, 0, 1}, "Rat", 80, false);
    MonsterEvent(MessengerEventDef::MONSTER_CREATE, 80);
    EXPECT_TRUE(view.DicRoleFlagItem().empty());

    // Showing again draws every known monster at once.
    Open();
    // Golem, Bat and Rat: 77 was taken out, and 80 was stored while the window was hidden.
    EXPECT_EQ(view.DicRoleFlagItem().size(), 3u);
}

TEST_F(MiniMapTest, BordersFollowTheMapRowAndAreDrawnOnceAfterAShowAgain) {
    EnterMap(64);
    UI_MiniMap_Wnd* wnd = Open();
    ASSERT_TRUE(wnd);
    UI_Map_Terrain& view = *wnd->MapTerrain();
    const Data::Map::MapInfo& row = *Data::StaticData::MapMgr().GetMapById(kTrainingMap);
    const std::vector<Engine::Vec2>* lists[] = {&row.UpPointList, &row.RightPointList, &row.DownPointList,
                                                &row.LeftPointList};
    ASSERT_EQ(row.UpPointList.size(), 4u) << "four points make three lines";
    // Four sides with three lines each. Stopping here on a wrong count also protects the indexing
    // below.
    ASSERT_EQ(view.AirWallLines().size(), 12u);

    // Each line starts on a point and ends on the next one of its list, whatever its side.
    std::size_t index = 0;
    // index runs on across the lists, so the lines must come in the order up, right, down, left.
    // The y of a list point is the world's z.
    for (const auto* list : lists)
        for (std::size_t i = 0; i + 1 < list->size(); ++i, ++index) {
            const UI_Map_AirWallLine& line = *view.AirWallLines()[index];
            const Vec2 from = view.MapPoint({(*list)[i].x, 0, (*list)[i].y});
            const Vec2 to = view.MapPoint({(*list)[i + 1].x, 0, (*list)[i + 1].y});
            ExpectNear(Anchored(const_cast<UI_Map_AirWallLine&>(line)), from, "start");
            ExpectNear(LineEnd(line), to, "end");
        }
    ExpectNear(view.MapPoint({0, 0, 64}), {-64, 64}, "the map's corner");

    Hide(UIFlag::ui_minimap);
    EXPECT_TRUE(view.AirWallLines().empty());
    // The guide line has the same component type, but this test never asks for one, so the count
    // is of borders alone.
    EXPECT_EQ(LineObjects(view), 0) << "released lines are destroyed";
    Open();
    EXPECT_EQ(view.AirWallLines().size(), 12u);
    EXPECT_EQ(LineObjects(view), 12) << "the old borders are not drawn beside the new";

    Hide(UIFlag::ui_minimap);
    Open(9999);
    EXPECT_TRUE(view.AirWallLines().empty()) << "a map without a row has no borders";
}

TEST_F(MiniMapTest, ThePictureAndThePlayerStayCentredUnderTheMask) {
    EnterMap(64);  // H = (64, 64)
    auto paint = Logic::Map::UIMapTextureMaker::CreateMapTexture(UIMapLogic::ListMapData());
    // The picture is painted in steps, and Step returns false when there is no more to do. The
    // limit of 500 keeps a painter that does not finish from hanging the test.
    for (int i = 0; i < 500 && paint.Step(); ++i) Frames();
    ASSERT_TRUE(Logic::Map::UIMapTextureMaker::MapTexture());
    PlaceBody({20, 12, 30});
    UI_MiniMap_Wnd* wnd = Open();
    ASSERT_TRUE(wnd);
    UI_Map_Terrain& view = *wnd->MapTerrain();
    EXPECT_EQ(view.TerrainPicture()->MainTexture(), Logic::Map::UIMapTextureMaker::MapTexture());
    ExpectNear(view.TerrainPicture()->GetRect().SizeDelta(), {128, 128}, "the picture at its own size");

    Frames();
    const UIStructure::UI_MiniMap_Ctrl& ctrl = *wnd->MiniMap();
    ExpectNear(view.PlayerMarker()->AnchoredPosition(), {-24, -4}, "the arrow at the player's map point");
    auto* parent = ctrl.TransMapParent()->Owner().GetComponent<Engine::RectTransform>();
    // The parent takes the negative of the player's map point, which cancels the arrow's own
    // offset and brings it to the middle.
    ExpectNear(parent->AnchoredPosition(), {24, 4}, "the map moved so that the arrow sits in the middle");

    // The counter tells work from idling: five frames at rest add nothing, and the move with its
    // turn adds exactly one.
    const int updates = ctrl.UpdateCount();
    Frames(5);
    EXPECT_EQ(ctrl.UpdateCount(), updates) << "standing still costs nothing";
    // World (40, 10) gives 80 - 64 = 16 and 20 - 64 = -44. The turn of 90 faces the player along
    // +x, so the arrow's up vector swings clockwise to (1, 0).
    PlaceBody({40, 12, 10}, 90);
    Frames();
    const Vec3 facing = view.PlayerMarker()->GetTransform().LocalRotation() * Vec3{0, 1, 0};
    EXPECT_NEAR(facing.x, 1, 1e-4f) << "facing +x, the arrow points right";
    EXPECT_NEAR(facing.y, 0, 1e-4f);
    EXPECT_EQ(ctrl.UpdateCount(), updates + 1);
    ExpectNear(parent->AnchoredPosition(), {-16, 44}, "re-centred on the first frame after a move");
    ExpectNear(view.PlayerMarker()->AnchoredPosition(), {16, -44}, "the arrow moved with the player");

    Hide(UIFlag::ui_minimap);
    EXPECT_NE(view.TerrainPicture()->MainTexture(), Logic::Map::UIMapTextureMaker::MapTexture())
        << "the picture is let go";
    // Comes after the comparison above, which needs the real picture to tell whether the window
    // still shows it.
    Logic::Map::UIMapTextureMaker::ReleaseMapTexture();
}

TEST_F(MiniMapTest, TheMinimapLeavesTheHudsCornerButtonsAndQuestPanelUncoveredAtEveryScreenShape) {
    EnterMap(64);
    // What the start-up makes resident for the HUD (its clips, templates, the touch controls) and its materials.
    std::ifstream startup(s_package / "Config" / "startup.json");
    auto bundles = nlohmann::json::parse(startup).at("bundles").get<std::vector<std::string>>();
    bundles.emplace_back("Res_Android/Models/material_all.material");
    // The HUD needs these in memory before it is shown. A failed load stops the test with the
    // bundle's name instead of surfacing later as a missing part.
    for (const std::string& bundle : bundles) {
        if (bundle.ends_with("ui.atlas") || bundle.ends_with("ui_overlays.template")) continue;  // loaded already
        std::string error;
        ASSERT_TRUE(Engine::AssetBundle::Load(bundle, &error)) << bundle << ": " << error;
    }
    // The screen's corners of a rect, as the smallest and largest corner.
    const auto bounds = [](Engine::GameObject& go) {
        Vec3 c[4];
        go.GetComponent<Engine::RectTransform>()->WorldCorners(c);
        Vec2 lo{c[0].x, c[0].y}, hi = lo;
        // Taking the extremes over the four corners makes the result independent of the order they
        // come in.
        for (const Vec3& p : c) {
            lo = glm::min(lo, Vec2{p.x, p.y});
            hi = glm::max(hi, Vec2{p.x, p.y});
        }
        return std::pair{lo, hi};
    };
    // Wide 16:9, wider 20:9 and the squarer 4:3. The size is set before either window opens, and
    // both are hidden after each round, so the next size meets a new show.
    for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Engine::Screen::SetSize(width, height);
        UI_MiniMap_Wnd* wnd = Open();
        ASSERT_TRUE(wnd);
        UIStructure::UIWnd* hud = ShowNow<UIStructure::UIWnd>(UIFlag::ui_shortcut);
        ASSERT_TRUE(hud);
        Frames(2);
        const auto [mapLo, mapHi] = bounds(At(*wnd, "MiniMap"));
        EXPECT_GE(mapLo.x, 0);
        EXPECT_LE(mapHi.x, static_cast<float>(width));
        EXPECT_GE(mapLo.y, 0);
        EXPECT_LE(mapHi.y, static_cast<float>(height)) << "on the screen";
        for (const char* part : {"Weapon", "Bag", "Bag/Count", "Quest", "Details"}) {
            const auto [lo, hi] = bounds(At(*hud, part));
            // Two rects are apart when they are separated along at least one axis. Touching counts
            // as apart: a part ending at x = 1000 passes beside a map starting at 1000.
            const bool apart = hi.x <= mapLo.x || lo.x >= mapHi.x || hi.y <= mapLo.y || lo.y >= mapHi.y;
            EXPECT_TRUE(apart) << part << " lies under the minimap";
        }
        Hide(UIFlag::ui_shortcut);
        Hide(UIFlag::ui_minimap);
    }
}

TEST_F(MiniMapTest, ANavigationTargetOutsideTheMaskPinsTheFlagToItsEdge) {
    EnterMap(64);
    // With the player on the map's centre the map is not shifted, so the edge of the mask lies at
    // half its size in map points too.
    PlaceBody({32, 12, 32});  // P = (0, 0)
    // Taken as map points, not world units: -30 comes out unchanged, where a world value would
    // become 2 * -30 - 64 = -124.
    UIMapLogic::SetNavigation(500, -30);
    UI_MiniMap_Wnd* wnd = Open();
    ASSERT_TRUE(wnd);
    Frames();
    auto& flag = At(*wnd, "MiniMap/Mask/MapParent/NavigationFlag");
    const float half = At(*wnd, "MiniMap/Mask").GetComponent<Engine::RectTransform>()->Size().x / 2;
    // A mask that could hold 500 would need no clamping, and the check below would prove nothing.
    ASSERT_LT(half, 500);
    ExpectNear(flag.GetComponent<Engine::RectTransform>()->AnchoredPosition(), {half, -30},
               "x clamped to half the mask, y kept");
    UIMapLogic::DelNavigation();
}

TEST_F(MiniMapTest, TheGuideLineRunsFromItsTargetToTheArrowExceptInAnotherPlayersHomeland) {
    EnterMap(64);
    PlaceBody({32, 12, 32});
    UI_MiniMap_Wnd* wnd = Open();
    ASSERT_TRUE(wnd);
    UI_Map_Terrain& view = *wnd->MapTerrain();
    // The line object need not exist before the first guide event, so null and inactive both count
    // as no line.
    EXPECT_FALSE(view.QuestTargetLine() && view.QuestTargetLine()->GetGameObject().ActiveSelf());

    Messenger<Vec3>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW, Vec3{32, 0, 52},
                               MessengerMode::DONT_REQUIRE_LISTENER);
    Frames();
    UI_Map_AirWallLine* line = view.QuestTargetLine();
    ASSERT_TRUE(line && line->GetGameObject().ActiveSelf());
    // The target (32, 52) lies at map point (0, 40) and the player at (0, 0), hence the length of
    // 40.
    EXPECT_NEAR(line->Length(), 40, 0.01f);
    ExpectNear(LineEnd(*line), view.PlayerMarker()->AnchoredPosition(), "the line reaches the arrow");
    EXPECT_LT(line->GetTransform().SiblingIndex(), view.PlayerMarker()->GetTransform().SiblingIndex())
        << "drawn beneath the arrow";

    Messenger<>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_HIDE, MessengerMode::DONT_REQUIRE_LISTENER);
    // No frame runs after the broadcast, so the hiding has to happen while the event is handled.
    EXPECT_FALSE(line->GetGameObject().ActiveSelf());

    // The broadcast below is the one that showed the line before; just the location and the
    // homeland's id differ now.
    m_attr->SetRoleLocation(Common::PlayerLocation::Homeland);
    Logic::Homeland::HomelandLogic::m_nMapID = 9;  // someone else's
    Messenger<Vec3>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW, Vec3{32, 0, 52},
                               MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_FALSE(line->GetGameObject().ActiveSelf());
    // A static member outlives the test, so it is put back for those that follow.
    Logic::Homeland::HomelandLogic::m_nMapID = 0;

    Hide(UIFlag::ui_minimap);
    // Hiding lets go of the line, so the local pointer must not be used from here on.
    EXPECT_EQ(view.QuestTargetLine(), nullptr) << "made again after a release";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
