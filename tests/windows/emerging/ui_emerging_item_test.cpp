/*
 * Shows item gains through the static calls of EmergingMgr and a score through UI_Emerging_Text,
 * then reads the outcome from the scene objects themselves. A gain sets its count text at once,
 * but the object turns active only when its atlas is in, so the tests pump frames between the call
 * and the checks. The atlas's reference count is compared beside the visible state, since a
 * replaced or cleared gain must give its hold back. The score test follows the component's own
 * alive time instead of counting frames.
 */
#include "windows/emerging/ui_emerging_item.h"

#include <gtest/gtest.h>

#include "engine/platform/time.h"
#include "ui/core/ui_scene_mgrs.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

/// The item-gain pop-up and the rising score of the packed persistent UI.
class EmergingTest : public Tests::WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it is tested
        // here before the manager is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NE(EmergingMgr::Instance(), nullptr);
        m_item = EmergingMgr::Instance()->EmergingItem();
        ASSERT_NE(m_item, nullptr);
    }
    static Data::Item::ItemInfo Item(const char* icon) {
        Data::Item::ItemInfo info;
        info.AtlasName = "atlas_items";
        info.IconName = icon;
        return info;
    }
    // An atlas with no pack counts as 0, so "never loaded" and "fully released" read alike.
    static int AtlasRefs() {
        auto* pack = Loader::AtlasLoader::Instance().Inner().GetAssetPack("atlas_items");
        return pack ? pack->ReferCount() : 0;
    }
    bool Shown() const { return m_item->GetGameObject().ActiveSelf(); }
    void UntilShown() {
        // Capped at 50 rounds, so a load that never ends fails the caller's assertion instead of
        // hanging.
        for (int i = 0; i < 50 && !Shown(); ++i) Frames();
    }
    std::string IconShown() const {
        const Engine::Sprite* sprite = m_item->Icon()->GetSprite();
        return sprite ? std::string(sprite->Name()) : std::string();
    }

    UI_Emerging_Item* m_item = nullptr;
};

TEST_F(EmergingTest, AGainShowsItsIconOnceLoadedAndAReplacementGivesThePreviousItemBack) {
    EmergingMgr::ShowDestroyBlockEmerging(Item("icon_101"), 3);
    EXPECT_FALSE(Shown()) << "hidden while the atlas loads";
    EXPECT_EQ(m_item->NumText()->GetText(), "X 3") << "the count goes on at once";
    UntilShown();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(IconShown(), "icon_101");
    EXPECT_EQ(AtlasRefs(), 1);

    // Two gains in one frame from the atlas already held: the last shows at once, one reference is kept.
    EmergingMgr::ShowDestroyBlockEmerging(Item("icon_102"), 1);
    EmergingMgr::ShowDestroyBlockEmerging(Item("icon_103"), 5);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(IconShown(), "icon_103");
    EXPECT_EQ(m_item->NumText()->GetText(), "X 5");
    EXPECT_EQ(AtlasRefs(), 1);

    EmergingMgr::ReleaseAll();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_item->CurItemInfo());
    EXPECT_EQ(m_item->Icon()->GetSprite(), nullptr);
    EXPECT_EQ(AtlasRefs(), 0);
}

TEST_F(EmergingTest, ALoadEndingAfterReplacementOrClearShowsOnlyTheItemStillHeld) {
    EmergingMgr::ShowDestroyBlockEmerging(Item("icon_101"), 2);
    EmergingMgr::ReleaseAll();
    // Thirty frames give the abandoned load time to end; checked at once, the item would be hidden
    // simply because nothing had loaded yet.
    Frames(30);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(AtlasRefs(), 0);

    // Replaced while the atlas is still being read: the later gain shows, on one reference.
    EmergingMgr::ShowDestroyBlockEmerging(Item("icon_101"), 2);
    EmergingMgr::ShowDestroyBlockEmerging(Item("icon_102"), 4);
    EXPECT_FALSE(Shown());
    UntilShown();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(IconShown(), "icon_102");
    EXPECT_EQ(m_item->NumText()->GetText(), "X 4");
    EXPECT_EQ(AtlasRefs(), 1);
    EmergingMgr::ReleaseAll();
    EXPECT_EQ(AtlasRefs(), 0);
}

TEST_F(EmergingTest, TheScoreRisesForOneAndAHalfSecondsThenFadesAndResetsHidden) {
    auto& score = *At("UICamera/GameCanvas/Emerging/Score").GetComponent<UI_Emerging_Text>();
    auto& rect = *At("UICamera/GameCanvas/Emerging/Score").GetComponent<Engine::RectTransform>();
    auto& group = *At("UICamera/GameCanvas/Emerging/Score").GetComponent<Engine::CanvasGroup>();
    auto& text = At("UICamera/GameCanvas/Emerging/Score/Text");
    const Engine::Vec2 start = rect.AnchoredPosition();
    score.InitFriendlyScore("+120");
    EXPECT_TRUE(text.ActiveSelf());
    float lastY = start.y;
    while (score.AliveTime() < UI_Emerging_Text::FLOAT_TIME) {
        Frames();
        EXPECT_GE(rect.AnchoredPosition().y, lastY);
        lastY = rect.AnchoredPosition().y;
    }
    // The loop stops on the first frame at or past FLOAT_TIME, so the height may be off by one
    // frame's rise: at 60 frames a second, 1/60 / 1.5 * 80, about 0.89.
    const float step = Engine::Time::DeltaTime() / UI_Emerging_Text::FLOAT_TIME * 80;  // the layout rises 80
    EXPECT_NEAR(rect.AnchoredPosition().y, start.y + 80, step + 0.01f);
    while (score.AliveTime() < 1.75f) Frames();
    // 1.75 s is 0.25 s into the fade, where half the opacity is expected to be left.
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.05f);
    while (score.IsRunning()) Frames();
    EXPECT_FALSE(text.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_EQ(rect.AnchoredPosition(), start);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
