// The weapon window on its packed scene: which tab it opens on, the tab row, the help overlay and the close
// button, and the 3D preview: the model a weapon loads, its gray look, its star and awakening effects, and what a
// second stack of the same weapon or a hide leaves behind.
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/widgets/camera_image.h"
#include "engine/widgets/canvas.h"
#include "resources/data/static_data.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/model_loader.h"
#include "ui/core/ui_mgr.h"
#include "windows/character/weapon/weapon_record.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Logic::WeaponCultivate::WeaponCultivate;
using Logic::WeaponCultivate::WeaponCultivateTap;
using Logic::WeaponCultivate::WeaponViewData;
using WTap = WeaponCultivateTap;

constexpr std::int32_t kLongbow = 502;  // its awakening row names a glow material
constexpr std::int32_t kBow = 501;
constexpr std::int32_t kSword = 571;  // a weapon mesh with one material slot

class WeaponWndTest : public Tests::WindowSceneTest {
protected:
    UI_WeaponClutivate_Wnd& Open(std::any arg = {}) {
        Show(UIFlag::ui_weapon, std::move(arg));
        auto* wnd = Wnd<UI_WeaponClutivate_Wnd>(UIFlag::ui_weapon);
        if (!wnd || !UIMgr::Instance().IsUIShowing(UIFlag::ui_weapon))
            throw std::runtime_error("the weapon window did not open:\n" + LogText());
        return *wnd;
    }
    void Hide() {
        UIMgr::Instance().HideUI(UIFlag::ui_weapon);
        Frames(2);
    }
    WeaponCultivate& Record(std::int32_t itemId, std::int64_t uid, std::int32_t stars, bool awakened) {
        return *m_records.emplace_back(Tests::MakeWeaponRecord(itemId, uid, stars, awakened));
    }
    /// Runs frames until the preview has a model and its effects are set.
    UI_WeaponClutivate_ModelCtrl& Loaded(UI_WeaponClutivate_Wnd& wnd) {
        for (int i = 0; i < 120 && !(wnd.ModelCtrl()->CurModel() && wnd.ModelCtrl()->CurModelMesh()); ++i) Frames();
        Frames(3);
        return *wnd.ModelCtrl();
    }
    static std::int32_t ModelRefs(const std::string& name) {
        Loader::AssetPack* pack = Loader::ModelLoader::Instance().ModelInner().GetAssetPack(name);
        return pack ? pack->ReferCount() : 0;
    }

    std::vector<std::unique_ptr<WeaponCultivate>> m_records;
};

TEST_F(WeaponWndTest, OpensOnTheLastTabOrOnTheArgumentsTabWhichServesTheFirstSelectionOnly) {
    auto& wnd = Open();
    EXPECT_EQ(wnd.CurTap(), WTap::Compound) << "the first opening shows crafting";
    EXPECT_TRUE(wnd.TapCtrl()->Inited());
    EXPECT_EQ(TextAt("ui_weapon/Help/Tips/Box/Title"), "---武器打造说明---");

    Tap(*wnd.TapCtrl()->Taps()[static_cast<std::size_t>(WTap::Reform)]);
    EXPECT_EQ(wnd.CurTap(), WTap::Reform);
    EXPECT_EQ(TextAt("ui_weapon/Help/Tips/Box/Title"), "---武器改造说明---");
    Hide();
    EXPECT_FALSE(wnd.TapCtrl()->Inited()) << "a hidden window's tabs must not select";

    auto& again = Open();
    EXPECT_EQ(again.CurTap(), WTap::Reform) << "an opening without argument returns to the last tab";
    Hide();

    Open(WeaponViewData{WTap::RisingStar, std::int64_t{77}});
    EXPECT_EQ(wnd.CurTap(), WTap::RisingStar);
    EXPECT_TRUE(wnd.TapCtrl()->CurTap()->IsOn());
    EXPECT_FALSE(wnd.ViewData()) << "the argument is dropped after the first selection";
    EXPECT_EQ(TextAt("ui_weapon/Help/Tips/Box/Title"), "---武器升星说明---");
}

TEST_F(WeaponWndTest, OnlyTheChosenTabsPanelIsOnAndAModelViewTheTabsShareStaysShown) {
    auto& wnd = Open();
    const auto& taps = wnd.TapCtrl()->Taps();
    // Rising star and reform both show the preview; leaving one for the other must not take it away.
    for (const WTap tap : {WTap::RisingStar, WTap::Reform, WTap::RisingStar, WTap::Mastery, WTap::Decompose}) {
        Tap(*taps[static_cast<std::size_t>(tap)]);
        for (const auto& other : taps) {
            EXPECT_EQ(wnd.PartOf(other->TapType())->GetGameObject().ActiveSelf(), other->TapType() == tap)
                << int(tap) << " " << int(other->TapType());
        }
        if (tap != WTap::Decompose) {
            EXPECT_TRUE(Shown("ui_weapon/Preview")) << int(tap);
        }
    }
}

TEST_F(WeaponWndTest, TheHelpOverlayTogglesClosesOnItsBlockAndOnHideAndTheCloseButtonHidesTheWindow) {
    auto& wnd = Open();
    EXPECT_FALSE(Shown("ui_weapon/Help/Tips"));
    wnd.OnTipsBtnClick();
    EXPECT_TRUE(Shown("ui_weapon/Help/Tips"));
    Frames(2);
    Tap("ui_weapon/Help/Tips/Block");
    EXPECT_FALSE(Shown("ui_weapon/Help/Tips")) << "a tap beside the text closes the help";
    Tap("ui_weapon/Header/Close");
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(UIFlag::ui_weapon));

    // The help covers the close button while it is up; a hide from elsewhere takes it down too.
    Open().OnTipsBtnClick();
    Frames(2);
    Tap("ui_weapon/Header/Close");
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(UIFlag::ui_weapon));
    EXPECT_FALSE(Shown("ui_weapon/Help/Tips"));
    wnd.OnTipsBtnClick();
    Hide();
    Open();
    EXPECT_FALSE(Shown("ui_weapon/Help/Tips")) << "the help does not outlive a hide";
}

TEST_F(WeaponWndTest, HelpTextsOfEveryTab) {
    const struct {
        WTap tap;
        const char* title;
        const char* start;
        const char* end;
    } cases[] = {
        {WTap::Compound, "---武器打造说明---", "每一把武器都需要收集对应的 [武器碎片],\n",
         "\n\n武器碎片和零件都通过完成副本挑战, 开宝箱获取."},
        {WTap::RisingStar, "---武器升星说明---", "每一把武器都可收集",
         "1星激活更炫子弹, \n3星激活更酷枪焰, \n4星激活武器光效."},
        {WTap::Reform, "---武器改造说明---", "每一把武器都可通过改造",
         "绿色武器最高改出6级, \n蓝色武器最高改出6级, 紫色武器最高改出12级."},
        {WTap::Mastery, "", "222", "222"},
        {WTap::Awaken, "", "333", "333"},
        {WTap::Manual, "", "666", "666"},
        {WTap::Fetters, "", "777", "777"},
        {WTap::Decompose, "", "888", "888"},
        {static_cast<WTap>(9), "", "", ""},
    };
    for (const auto& c : cases) {
        const auto tips = UI_WeaponClutivate_TipCtrl::TipsOf(c.tap);
        EXPECT_EQ(tips.m_strTitle, c.title) << int(c.tap);
        EXPECT_TRUE(tips.m_strText.starts_with(c.start)) << tips.m_strText;
        EXPECT_TRUE(tips.m_strText.ends_with(c.end)) << tips.m_strText;
    }
    EXPECT_EQ(std::ranges::count(UI_WeaponClutivate_TipCtrl::TipsOf(WTap::Reform).m_strText, '\n'), 22);
}

TEST_F(WeaponWndTest, ThePreviewLoadsTheWeaponOnTheUiLayerWithItsStarEffectAndAwakeningGlow) {
    auto& wnd = Open();
    wnd.ShowEffect(true);
    WeaponCultivate& longbow = Record(kLongbow, 1, 4, true);
    wnd.ResetModel(&longbow);
    auto& preview = Loaded(wnd);
    ASSERT_NE(preview.CurModel(), nullptr) << LogText();
    EXPECT_EQ(preview.CurModelName(), "w_502_lefthand");
    EXPECT_EQ(&preview.CurModel()->GetTransform().Parent()->Owner(), &At("WeaponNode/Turn/Spin/Model"));
    EXPECT_EQ(preview.CurModel()->Layer(), 4);
    ASSERT_NE(preview.RisingStarEffect(), nullptr);
    EXPECT_EQ(preview.RisingStarEffect()->Name(), "ef_w_502_lefthand_risingstar");
    EXPECT_TRUE(preview.RisingStarEffect()->ActiveSelf()) << "four stars show the star effect";
    ASSERT_NE(preview.AwakenEffectMat(), nullptr) << LogText();
    const auto& slots = preview.CurModelMesh()->SharedMaterials();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1].Get(), preview.AwakenEffectMat());
    EXPECT_NE(slots[0].Get(), preview.GrayMat());
    const float turned = At("WeaponNode/Turn/Spin").GetTransform().LocalEulerAngles().y;
    Seconds(0.5f);
    EXPECT_NEAR(At("WeaponNode/Turn/Spin").GetTransform().LocalEulerAngles().y - turned, 15, 2) << "it turns slowly";

    // Gray: every first slot takes the gray material and the light goes out, the effects stay as they were.
    wnd.SetGray(true);
    preview.SetModelEffect();
    EXPECT_EQ(preview.CurModelMesh()->SharedMaterials()[0].Get(), preview.GrayMat());
    for (const auto& r : preview.Renderers()) EXPECT_EQ(r->SharedMaterial(), preview.GrayMat());
    EXPECT_FALSE(preview.LightObj()->ActiveSelf());

    // Effects off: no star effect, an empty second slot.
    wnd.SetGray(false);
    wnd.ShowEffect(false);
    preview.SetModelEffect();
    EXPECT_FALSE(preview.RisingStarEffect()->ActiveSelf());
    EXPECT_EQ(preview.CurModelMesh()->SharedMaterials()[1].Get(), nullptr);
    EXPECT_TRUE(preview.LightObj()->ActiveSelf());
}

TEST_F(WeaponWndTest, ThePreviewIsDrawnBeforeTheWindowThatShowsItSoEachFrameShowsTheModelAsItIsNow) {
    // Drawn after the window, the picture on screen would be the one of the frame before: a star effect lit by
    // a rising-star reply would be missing from the first frame drawn after it.
    Open();
    const auto* view = At("ui_weapon/Preview/View").GetComponent<Engine::CameraImage>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->SourceCamera(), nullptr);
    Engine::Canvas* canvas = view->GetComponent<Engine::RectTransform>()->FindCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->EventCamera(), nullptr);
    EXPECT_LT(view->SourceCamera()->Depth(), canvas->EventCamera()->Depth());
}

TEST_F(WeaponWndTest, ASecondStackOfTheSameWeaponKeepsTheModelButShowsItsOwnEffects) {
    auto& wnd = Open();
    wnd.ShowEffect(true);
    WeaponCultivate& starred = Record(kLongbow, 1, 5, true);
    WeaponCultivate& plain = Record(kLongbow, 2, 0, false);
    wnd.ResetModel(&starred);
    auto& preview = Loaded(wnd);
    Engine::GameObject* model = preview.CurModel();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(preview.RisingStarEffect()->ActiveSelf());

    wnd.ResetModel(&plain);
    Frames(2);
    EXPECT_EQ(preview.CurModel(), model) << "the same weapon keeps its model instance";
    EXPECT_EQ(preview.CurItem(), &plain);
    EXPECT_FALSE(preview.RisingStarEffect()->ActiveSelf()) << "the first stack's star effect must not stay";
    EXPECT_EQ(preview.CurModelMesh()->SharedMaterials()[1].Get(), nullptr) << "nor its awakening glow";
}

TEST_F(WeaponWndTest, ClearingAndShowingTheSameWeaponAgainInOneFrameDressesTheNewModel) {
    // A panel's reset clears the preview and shows its weapon again at once, as after a rising-star reply.
    auto& wnd = Open();
    wnd.ShowEffect(true);
    WeaponCultivate& starred = Record(kLongbow, 1, 4, true);
    wnd.ResetModel(&starred);
    auto& preview = Loaded(wnd);
    ASSERT_TRUE(preview.RisingStarEffect() && preview.RisingStarEffect()->ActiveSelf());
    wnd.ResetModel(static_cast<WeaponCultivate*>(nullptr));
    wnd.ResetModel(&starred);
    Frames(30);
    ASSERT_NE(preview.CurModel(), nullptr) << LogText();
    ASSERT_NE(preview.RisingStarEffect(), nullptr);
    EXPECT_TRUE(preview.RisingStarEffect()->ActiveSelf());
    EXPECT_NE(preview.AwakenEffectMat(), nullptr);
}

TEST_F(WeaponWndTest, AnItemIdPreviewOverAWeaponIsNotDressedInThatWeaponsEffects) {
    auto& wnd = Open();
    wnd.ShowEffect(true);
    WeaponCultivate& starred = Record(kLongbow, 1, 5, true);
    wnd.ResetModel(&starred);
    Loaded(wnd);
    wnd.ResetModel(kBow);  // the bow shares the longbow's model
    auto& preview = Loaded(wnd);
    ASSERT_NE(preview.CurModel(), nullptr);
    EXPECT_EQ(preview.CurItem(), &starred) << "an item-id preview leaves the weapon as it was";
    ASSERT_NE(preview.RisingStarEffect(), nullptr);
    EXPECT_FALSE(preview.RisingStarEffect()->ActiveSelf());

    // The weapon again: its own item id differs from the model's, so the model is loaded afresh.
    wnd.ResetModel(&starred);
    Loaded(wnd);
    EXPECT_EQ(preview.CurItemId(), kLongbow);
    EXPECT_TRUE(preview.RisingStarEffect()->ActiveSelf());
}

TEST_F(WeaponWndTest, AOneSlotMeshNeverTakesTheGlowButStillTurnsGray) {
    auto& wnd = Open();
    WeaponCultivate& sword = Record(kSword, 3, 5, true);
    wnd.SetGray(true);
    wnd.ResetModel(&sword);
    auto& preview = Loaded(wnd);
    ASSERT_NE(preview.CurModelMesh(), nullptr) << LogText();
    const auto& slots = preview.CurModelMesh()->SharedMaterials();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].Get(), preview.GrayMat());
}

TEST_F(WeaponWndTest, HidingDropsTheModelAndGivesBackEveryLoad) {
    auto& wnd = Open();
    WeaponCultivate& longbow = Record(kLongbow, 1, 0, true);
    wnd.ResetModel(&longbow);
    Loaded(wnd);
    ASSERT_EQ(ModelRefs("w_502_lefthand"), 1);
    // Replacing the weapon before its model is in, then hiding: no load is left held and no model shown.
    wnd.ResetModel(kSword);
    wnd.ResetModel(kBow);
    Hide();
    Frames(30);
    EXPECT_EQ(ModelRefs("w_502_lefthand"), 0);
    EXPECT_EQ(ModelRefs("w_501_lefthand"), 0);
    EXPECT_EQ(ModelRefs("w_571_righthand"), 0);
    EXPECT_EQ(At("WeaponNode/Turn/Spin/Model").GetTransform().ChildCount(), 0u);
    EXPECT_EQ(wnd.ModelCtrl()->GrayMat(), nullptr);
    EXPECT_EQ(wnd.ModelCtrl()->CurItem(), nullptr);
}

TEST_F(WeaponWndTest, AMissingEquipmentRowIsLoggedAndLeavesThePreviewEmpty) {
    auto& wnd = Open();
    wnd.ResetModel(101);  // a block: an item without equipment
    Frames(3);
    EXPECT_TRUE(Logged("UI_WeaponClutivate_ModelCtrl ResetModel error,EquipmentInfo can not be null,ID = 101"));
    EXPECT_EQ(wnd.ModelCtrl()->CurModel(), nullptr);
    wnd.ResetModel(424242);  // no item row at all: silent
    Frames(3);
    EXPECT_FALSE(Logged("ID = 424242"));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
