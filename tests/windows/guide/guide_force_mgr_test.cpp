/*
 * Builds small scenes from text and drives the guide overlay through the static calls of
 * GuideForceMgr, or through simulated taps. The manager's tests play and stop steps by id and
 * watch which item is active and how many references its picture holds, because a picture loads
 * over several frames and its step may stop meanwhile. The mask test places a full-screen button
 * under a mask with a hole and counts the clicks that get through. Each test has to call Build
 * before it looks up objects, since the scenes start without them.
 */
#include "windows/guide/guide_force_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/widgets/selectable.h"
#include "windows/guide/guide_highlight_mask.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

/// Two items under one manager, the second reusing the first's id, and a third with a packed picture.
constexpr std::string_view HOST = R"(<scene>
  <object name="Host" layer="4">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <Canvas m_RenderMode="0" m_SortingOrder="10"/>
    <GuideForceMgr m_objCanvas="Host" m_GuideTipsList="Host/A;Host/B;Host/Pic"/>
    <object name="A"><RectTransform/><GuideStepItem m_GuideId="7" m_SkipBtn="Host/A/Skip"/>
      <object name="Skip"><RectTransform/><Image/><Button/></object></object>
    <object name="B"><RectTransform/><GuideStepItem m_GuideId="7" m_SkipBtn="Host/B/Skip"/>
      <object name="Skip"><RectTransform/><Image/><Button/></object></object>
    <object name="Pic"><RectTransform/>
      <GuideStepItem m_GuideId="8" m_strContentName="guide_100025" m_TipsContentImage="Host/Pic/Image" m_SkipBtn="Host/Pic/Skip"/>
      <object name="Image" active="false"><RectTransform m_SizeDelta="10 10"/><RawImage/></object>
      <object name="Skip"><RectTransform/><Image/><Button/></object></object>
  </object>
</scene>)";

/// A button under a mask whose hole is the left quarter of the screen.
constexpr std::string_view MASKED = R"(<scene>
  <object name="Under" layer="4">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <Canvas m_RenderMode="0" m_SortingOrder="1"/>
    <object name="Button"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/><Image/><Button/></object>
  </object>
  <object name="Over" layer="4">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <Canvas m_RenderMode="0" m_SortingOrder="2"/>
    <object name="Mask"><RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
      <GuideHighlightMask m_Color="#000000C0" arrow="Over/Hole"/></object>
    <object name="Hole"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0.25 1" m_SizeDelta="0 0"/></object>
  </object>
</scene>)";

class GuideForceTest : public Tests::WindowSceneTest {
protected:
    // Puts the parsed objects into the active scene and runs frames, so the components have
    // started before the test looks at them. It can be called again in one test, as the host test
    // does after destroying the first host.
    void Build(std::string_view text) {
        std::string error;
        const auto document = Engine::SceneFile::Parse(text, "test.scene", error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error)) << error;
        Frames();
    }
    // The result of Logged is dropped; the count is taken from the lines in m_log, so a repeated
    // message counts each time.
    int CountLogged(std::string_view part) {
        Logged(part);
        return static_cast<int>(std::count_if(
            m_log.begin(), m_log.end(), [part](const std::string& s) { return s.find(part) != std::string::npos; }));
    }
    template <class Pred>
    bool FramesUntil(Pred pred) {
        // The condition is tested before each frame, so one that already holds costs no frame; the
        // last test after the loop catches a change made by the fiftieth.
        for (int i = 0; i < 50 && !pred(); ++i) Frames();
        return pred();
    }
    // Press and release fall in different frames, and two more pass before the caller reads the
    // result.
    void TapAt(Engine::Vec2 screen) {
        Engine::TouchInput::Press(0, screen);
        Frames();
        Engine::TouchInput::Release(0, screen);
        Frames(2);
    }
    static int PictureRefs() {
        auto* pack = Loader::TextureLoader::Instance().Inner().GetAssetPack("guide_100025");
        return pack ? pack->ReferCount() : 0;
    }
};

TEST_F(GuideForceTest, TheFirstItemOfAnIdIsUsedAndAFreshHostReplacesADestroyedOnesItems) {
    Build(HOST);
    // Host/A and Host/B both carry id 7, so one duplicate is reported and A, listed first, keeps
    // the id.
    EXPECT_EQ(CountLogged(GuideForceMgr::DUPLICATE_WARNING), 1);
    EXPECT_FALSE(Shown("Host/A"));
    EXPECT_FALSE(Shown("Host/B"));
    GuideForceMgr::PlayForceBlack(7);
    EXPECT_TRUE(Shown("Host/A"));
    EXPECT_FALSE(Shown("Host/B"));
    GuideForceMgr::PlayForceBlack(99);  // no item: nothing
    GuideForceMgr::StopForceBlack(7);
    EXPECT_FALSE(Shown("Host/A"));
    EXPECT_FALSE(GuideForceMgr::CheckIsGuideFoceing()) << "no step runs";

    // The object goes within this call, so the checks that follow need no frame in between.
    m_runtime->DestroyImmediate(At("Host"));
    EXPECT_EQ(GuideForceMgr::Instance(), nullptr);
    EXPECT_EQ(GuideForceMgr::FindItem(7), nullptr);
    GuideForceMgr::PlayForceBlack(7);  // no manager: nothing, and nothing breaks

    Build(HOST);
    // The id must now lead to the new host's item; an entry kept from the destroyed host would
    // point at a dead object.
    ASSERT_NE(GuideForceMgr::FindItem(7), nullptr);
    GuideForceMgr::PlayForceBlack(7);
    EXPECT_TRUE(Shown("Host/A"));
}

TEST_F(GuideForceTest, APictureThatLoadsAfterTheStepStoppedLeavesTheItemDown) {
    Build(HOST);
    GuideForceMgr::PlayForceBlack(8);
    EXPECT_FALSE(Shown("Host/Pic")) << "not before its picture is in";
    ASSERT_TRUE(FramesUntil([this] { return Shown("Host/Pic"); }));
    EXPECT_TRUE(Shown("Host/Pic/Image"));
    // The scene gives the image 10 by 10, so this size can only have come from the loaded texture.
    EXPECT_EQ(At("Host/Pic/Image").GetComponent<Engine::RectTransform>()->SizeDelta(), Engine::Vec2(256, 160))
        << "the picture takes its texture's size";
    EXPECT_EQ(PictureRefs(), 1);
    GuideForceMgr::PlayForceBlack(8);  // played again while shown: stays up on the one reference
    Frames(2);
    EXPECT_TRUE(Shown("Host/Pic"));
    EXPECT_EQ(PictureRefs(), 1);
    GuideForceMgr::StopForceBlack(8);
    GuideForceMgr::StopForceBlack(8);  // a second stop gives nothing more back
    EXPECT_EQ(PictureRefs(), 0);
    EXPECT_FALSE(Shown("Host/Pic"));
    EXPECT_FALSE(Shown("Host/Pic/Image"));

    // Stopped while its picture loads, with another holder keeping the picture: the load ends, the item stays down.
    auto& textures = Loader::TextureLoader::Instance();
    // This separate hold makes the read run to its end even though the step is stopped. Without
    // it, the wait below could not tell a finished load from one dropped with its last holder.
    textures.LoadTextureAsync("guide_100025", false, {});
    GuideForceMgr::PlayForceBlack(8);
    GuideForceMgr::StopForceBlack(8);
    ASSERT_TRUE(FramesUntil([] { return PictureRefs() > 0; })) << "the read never ended";
    Frames(2);
    EXPECT_FALSE(Shown("Host/Pic")) << "a stopped step's mask must not come back";
    // One reference means that the stopped step kept none of its own; UnloadTexture below gives
    // back the remaining one.
    EXPECT_EQ(PictureRefs(), 1) << "only the other holder's";
    textures.UnloadTexture("guide_100025");
}

TEST_F(GuideForceTest, TapsInTheHoleReachTheControlBeneathAndTheMaskTakesTheRest) {
    Build(MASKED);
    int clicks = 0;
    At("Under/Button")
        .GetComponent<Engine::Button>()
        ->m_onClick.Add(Engine::Callback<void()>::Keyed(this, 1, [&clicks] { ++clicks; }));
    Frames();
    // The hole spans 0 to 0.25 of the width, so 0.125 is its middle, while 0.75 lies well inside
    // the covered part. The mask's canvas sorts above the button's (2 over 1), so a tap outside
    // the hole meets the mask first.
    TapAt({s_nWidth * 0.125f, s_nHeight * 0.5f});
    EXPECT_EQ(clicks, 1);
    TapAt({s_nWidth * 0.75f, s_nHeight * 0.5f});
    EXPECT_EQ(clicks, 1);
    const auto& mask = *At("Over/Mask").GetComponent<GuideHighlightMask>();
    // The mask's size is that of the hole, a quarter of the width by the full height, and not that
    // of its own full-screen rectangle.
    EXPECT_EQ(mask.Size(), Engine::Vec2(s_nWidth / 4.f, float(s_nHeight)));
    Engine::UIMesh mesh;
    mask.PopulateMesh(mesh);
    // The hole touches the left, top and bottom edges, so the bands on those sides have no area.
    // One quad remains, which makes four vertices.
    EXPECT_EQ(mesh.Vertices().size(), 4u) << "only the band right of the hole is left to cover";
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
