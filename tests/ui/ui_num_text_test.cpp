/*
 * Drives the number, damage, combo and floating text widgets on a real canvas and checks which
 * digit art they show, where they sit and when they end. The shared fixture builds a number from a
 * grid, one template digit and an atlas whose art is named prefix plus digit, so a test can read a
 * drawn number back as a list of names. Damage and combo widgets are then played and stepped by
 * hand, one frame and one OnUpdate at a time, until their pop animation stops them. The floating
 * text needs frames alone and reports its end through a callback.
 */
#include "ui/widgets/ui_num_text.h"

#include <gtest/gtest.h>

#include "core/common/game_value.h"
#include "engine/widgets/ui_fixture.h"
#include "ui/widgets/ui_tween_color.h"
#include "ui_log_capture.h"

namespace Korvane::Qev::UIStructure::Grid {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Sprite;
using Engine::Vec2;

class NumberWidgetsTest : public Engine::Testing::UITest {
protected:
    Sprite* MakeSprite(const std::string& name, int w = 20, int h = 30) {
        // The vector holds pointers to the sprites, so the raw pointer returned stays valid when
        // the vector grows. The fixture must outlive the widgets' use of it.
        m_sprites.push_back(
            std::make_unique<Sprite>(name, &Engine::Graphic::WhiteTexture(), Engine::RectInt{0, 0, w, h}));
        return m_sprites.back().get();
    }
    /// A number widget under parent: a grid with one template digit.
    UINumText& MakeNumber(const std::string& name, GameObject& parent, const std::string& prefix) {
        auto& grid = MakeRect(name, {0, 0}, {60, 30}, &parent);
        auto& number = grid.GetGameObject().AddComponent<UINumText>();
        number.m_GridLayoutGroup = &grid.GetGameObject().AddComponent<Engine::GridLayoutGroup>();
        // SetValue needs at least one entry here to work from; with an empty list it logs an error
        // code, as a test below checks.
        number.m_listImage.emplace_back(&MakeImage("digit", {0, 0}, {20, 30}, Color::White(), &grid.GetGameObject()));
        number.m_Atlas = &Atlas();
        // Records for a second prefix go into the same atlas, so two numbers with different
        // prefixes can live side by side. The loop uses m_atlas directly and therefore depends on
        // the Atlas() call above, which creates it.
        for (int d = 0; d <= 9; ++d) {
            UIEx::UISprite record;
            record.name = prefix + std::to_string(d);
            record.rect = {0, 0, 20, 30};
            m_atlas->SetUISprite(&record);
        }
        number.m_strPrefix = prefix;
        return number;
    }
    /// The digit art: named rectangles of one page.
    UIEx::UIAtlas& Atlas() {
        // Built on first use and then shared by the numbers of one test.
        if (!m_atlas) {
            m_atlas = &GameObject::Create("digits atlas").AddComponent<UIEx::UIAtlas>();
            m_atlas->SetTexture(&Engine::Graphic::WhiteTexture());
        }
        return *m_atlas;
    }
    // Reads a number back as art names, left to right. Hidden images are skipped, so 15 drawn
    // after 125 gives two names, not three; a visible image without a sprite gives an empty name.
    // ActiveSelf looks at the image's own flag, so an inactive parent does not shorten the list.
    static std::vector<std::string> Drawn(const UINumText& number) {
        std::vector<std::string> names;
        for (const auto& image : number.Images())
            if (image->GetGameObject().ActiveSelf())
                names.push_back(image->GetSprite() ? image->GetSprite()->SpriteName() : "");
        return names;
    }

    std::vector<std::unique_ptr<Sprite>> m_sprites;
    // Stays null until Atlas() is first called.
    UIEx::UIAtlas* m_atlas = nullptr;
};

TEST_F(NumberWidgetsTest, NumbersRedrawOnlyTheDigitsThatChanged) {
    auto& number = MakeNumber("number", m_canvas->GetGameObject(), "n_");
    number.SetValue(120);
    EXPECT_EQ(Drawn(number), (std::vector<std::string>{"n_1", "n_2", "n_0"}));
    // Sprite pointers are kept as well as names, because a digit redrawn with the same art would
    // have an equal name but a different sprite. From 120 to 125 only the last digit differs, so
    // the first must keep its pointer.
    const Sprite* first = number.Images()[0]->GetSprite();
    const Sprite* last = number.Images()[2]->GetSprite();
    number.SetValue(125);
    EXPECT_EQ(number.Images()[0]->GetSprite(), first);
    EXPECT_NE(number.Images()[2]->GetSprite(), last);
    EXPECT_EQ(number.Images()[2]->GetSprite()->SpriteName(), "n_5");

    // The prefix passed is the one already in use, so the names stay the same. The change still
    // makes the next SetValue redraw every digit, even though the value is again 125, and the
    // first digit's pointer differs.
    number.ChangeFixString("n_", "");
    number.SetValue(125);
    EXPECT_NE(number.Images()[0]->GetSprite(), first);
    EXPECT_EQ(Drawn(number), (std::vector<std::string>{"n_1", "n_2", "n_5"}));

    // Fewer digits hide the rest; the colour reaches only digits drawn after it changed.
    number.SetNumClolor({1, 0, 0, 1});
    // Going from 125 to 15, the first digit is still 1 and keeps its white image, the second turns
    // from 2 to 5 and is drawn in red, and the third is hidden.
    number.SetValue(15);
    EXPECT_EQ(Drawn(number), (std::vector<std::string>{"n_1", "n_5"}));
    EXPECT_EQ(number.Images()[0]->GetColor(), Color::White());
    EXPECT_EQ(number.Images()[1]->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(NumberWidgetsTest, CentredNumbersMoveTheirGridByHalfTheirWidth) {
    // Both corners are equal, so the holder is a point without size and the number's local
    // position is measured from it.
    auto& holder = MakeRect("holder", {100, 50}, {100, 50});
    auto& number = MakeNumber("number", holder.GetGameObject(), "n_");
    number.m_Alignment = 1;
    // Three digits of 20 by 30 give a width of 60, and half of that to the left is the expected x
    // of -30.
    number.SetValue(307);
    EXPECT_FLOAT_EQ(number.Width(), 60);
    EXPECT_FLOAT_EQ(number.Height(), 30);
    // The size can be read straight after SetValue; positions are read only once a frame has run.
    Frames();
    EXPECT_FLOAT_EQ(number.GetTransform().LocalPosition().x, -30);
    // The digits sit side by side in the grid's cells.
    EXPECT_NEAR(number.Images()[1]->GetTransform().Position().x - number.Images()[0]->GetTransform().Position().x, 20,
                1e-3f);
}

TEST_F(NumberWidgetsTest, ANumberWithoutATemplateDigitLogsItsCode) {
    Testing::LogCapture log;
    // Added without a grid, an atlas or a template digit, so the missing list entry is what
    // SetValue has to report.
    auto& number = MakeRect("empty", {0, 0}, {10, 10}).GetGameObject().AddComponent<UINumText>();
    number.SetValue(5);
    EXPECT_TRUE(log.Contains("UINumText SetValue, m_listImage must has one element--ErrCode:[3039201]"));
}

class DamageTextTest : public NumberWidgetsTest {
protected:
    void SetUp() override {
        NumberWidgetsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to check for
        // it before it uses the canvas.
        if (IsSkipped()) return;
        auto& root = MakeRect("damage", {0, 0}, {60, 30});
        m_damage = &root.GetGameObject().AddComponent<UIDamageText>();
        // The normal number sits under a node of its own, while the critical one hangs directly
        // from the root. Hiding the node therefore hides the normal number without touching its
        // own active flag.
        auto& node = MakeRect("normal", {0, 0}, {60, 30}, &root.GetGameObject());
        m_normal = &MakeNumber("value", node.GetGameObject(), "t_shanghaizhi_");
        // Each number carries its own pop. Play needs the one on the number it shows, and without
        // it only logs an error.
        m_normal->GetGameObject().AddComponent<UIFinishingPop>();
        m_critical = &MakeNumber("critical", root.GetGameObject(), "t_baoji_");
        m_critical->GetGameObject().AddComponent<UIFinishingPop>();
        m_damage->m_NorValNode = &node.GetGameObject();
        m_damage->m_txtNormalValue = m_normal;
        m_damage->m_txtCriticalValue = m_critical;
        m_damage->m_DelImg = &MakeImage("tint", {0, 0}, {5, 5}, Color::White(), &root.GetGameObject());
        m_damage->m_picIsMan = &MakeImage("marker", {0, 0}, {5, 5}, Color::White(), &root.GetGameObject());
        m_damage->m_attachNode = &m_damage->m_picIsMan->GetGameObject();
        m_damage->InitDamageText(m_canvas->GetComponent<Engine::RectTransform>(), nullptr);
        // Equal corners make a marker without size at (140, 70), away from the canvas origin, so a
        // widget left at the origin would be noticed.
        m_centre = &MakeRect("centre", {140, 70}, {140, 70});
        Common::GameValue::SetScreenCenterPoint(&m_centre->GetTransform());
        Frames();
    }
    void TearDown() override {
        // The centre marker is registered in static state that outlives the fixture. It is cleared
        // before the base tears the scene down, so the next test does not find a pointer to a
        // destroyed transform.
        Common::GameValue::SetScreenCenterPoint(nullptr);
        NumberWidgetsTest::TearDown();
    }

    UIDamageText* m_damage = nullptr;
    UINumText* m_normal = nullptr;
    UINumText* m_critical = nullptr;
    Engine::RectTransform* m_centre = nullptr;
};

TEST_F(DamageTextTest, ADamageAtTheOriginIsPlacedAtTheScreenCentreMarkerAndEndsWithItsAnimation) {
    m_damage->Play({0, 0, 0}, DamageType::Physical, false, 42);
    Frames();
    const auto at = m_damage->GetTransform().Position(), centre = m_centre->GetTransform().Position();
    EXPECT_NEAR(at.x, centre.x, 1e-3f);
    EXPECT_NEAR(at.y, centre.y, 1e-3f);
    EXPECT_EQ(Drawn(*m_normal), (std::vector<std::string>{"t_shanghaizhi_4", "t_shanghaizhi_2"}));
    EXPECT_FALSE(m_critical->GetGameObject().ActiveSelf());
    ASSERT_TRUE(m_damage->IsPlaying());
    // The owner steps it each frame until the number's animation has played once.
    int frames = 0;
    // The limit of 120 frames, two seconds, ends the loop even if the animation never reports its
    // end.
    while (m_damage->IsPlaying() && frames < 120) {
        Frames();
        m_damage->OnUpdate();
        ++frames;
    }
    // At 60 frames a second, 0.8 s is 48 steps; the tolerance of 2 leaves room for the first and
    // last frame.
    EXPECT_NEAR(frames, 48, 2);  // the pop lasts 0.8 s
    EXPECT_FALSE(m_damage->GetGameObject().ActiveSelf());
}

TEST_F(DamageTextTest, EachKindOfDamageHasItsNumberArtAndTint) {
    // Colour channels run from 0 to 1, so the 8-bit values are divided by 255; 206 becomes about
    // 0.808.
    constexpr Color MAGIC{206.0f / 255, 117.0f / 255, 238.0f / 255, 1};
    m_damage->Play({0, 0, 0}, DamageType::Magic, false, 7);
    EXPECT_EQ(m_damage->m_DelImg->GetColor(), MAGIC);
    EXPECT_EQ(m_normal->Images()[0]->GetColor(), MAGIC);

    // No frame runs between the Play calls of this test, so each one starts while the last is
    // still showing and has to switch off what that one left on.
    m_damage->Play({0, 0, 0}, DamageType::Critical, false, 98);
    EXPECT_FALSE(m_normal->GetGameObject().ActiveSelf());
    EXPECT_EQ(Drawn(*m_critical), (std::vector<std::string>{"t_baoji_9", "t_baoji_8"}));

    // The player's own damage shows the marker on the normal number and draws no new digits.
    m_damage->Play({0, 0, 0}, DamageType::Physical, true, 5);
    EXPECT_TRUE(m_damage->m_picIsMan->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_damage->m_attachNode->GetTransform().Parent(), &m_normal->GetTransform());
    EXPECT_FALSE(m_damage->m_NorValNode->ActiveSelf());

    m_damage->Play({0, 0, 0}, DamageType::None, false, 5);
    EXPECT_FALSE(m_normal->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m_critical->GetGameObject().ActiveSelf());
}

// Uses the plain number fixture, because the damage fixture gives both numbers the pop that has to
// be absent here.
TEST_F(NumberWidgetsTest, ADamageNumberWithoutItsAnimationLogsTheDamageKind) {
    Testing::LogCapture log;
    auto& root = MakeRect("damage", {0, 0}, {60, 30});
    auto& damage = root.GetGameObject().AddComponent<UIDamageText>();
    damage.m_txtCriticalValue = &MakeNumber("critical", root.GetGameObject(), "t_baoji_");
    damage.Play({0, 0, 0}, DamageType::Critical, false, 31);
    // A failed Play leaves the widget not playing but its root still active.
    EXPECT_FALSE(damage.IsPlaying());
    EXPECT_TRUE(root.GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("UIDamageText PlayDamageText, m_curAni can not be null, m_DamageType : Critical"));
}

TEST_F(NumberWidgetsTest, CombosPickTheirRangesArt) {
    auto& root = MakeRect("combo", {0, 0}, {100, 40});
    auto& combo = root.GetGameObject().AddComponent<UIComboText>();
    root.GetGameObject().AddComponent<UIFinishingPop>();
    const auto list = [&](const std::string& name, int n) {
        std::vector<Engine::Ref<Sprite>> sprites;
        for (int i = 0; i < n; ++i) sprites.emplace_back(MakeSprite(name + std::to_string(i)));
        return sprites;
    };
    // Each list holds the digit art first, counted from the lowest value of its range, then the
    // combo word, then the X. For 2 to 3 that is a0 and a1 for the digits, a2 for the word and a3
    // for the X. From 10 on, the first ten sprites are the digits 0 to 9.
    combo.m_2To3Nums = list("a", 4);
    combo.m_4To6Nums = list("b", 5);
    combo.m_7To9Nums = list("c", 5);
    combo.m_10MoreNums = list("d", 12);
    combo.m_ComboTxt = &MakeImage("combo", {0, 0}, {10, 10}, Color::White(), &root.GetGameObject());
    combo.m_XImg = &MakeImage("x", {0, 0}, {10, 10}, Color::White(), &root.GetGameObject());
    auto& digits = MakeRect("digits", {0, 0}, {60, 30}, &root.GetGameObject());
    combo.m_imageParent = &digits.GetGameObject();
    combo.m_listImage.emplace_back(&MakeImage("digit", {0, 0}, {20, 30}, Color::White(), &digits.GetGameObject()));
    Frames();

    const auto name = [](const Image* image) {
        // A dash stands for an image that is missing or has no sprite.
        return image && image->GetSprite() ? image->GetSprite()->SpriteName() : std::string("-");
    };
    // The order matters, since one widget plays all the cases. 5 takes b1 because its range starts
    // at 4, and 9 takes c2 because its range starts at 7. Playing 1 after 12 has to clear the old
    // art and leave one visible digit without a sprite, and 107 then has to grow the number to
    // three digits.
    const struct {
        int value;
        std::string digits, combo, x;
    } cases[] = {{2, "a0", "a2", "a3"},      {5, "b1", "b3", "b4"}, {9, "c2", "c3", "c4"},
                 {12, "d1d2", "d10", "d11"}, {1, "-", "-", "-"},    {107, "d1d0d7", "d10", "d11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        combo.Play(c.value);
        std::string shown;
        for (const auto& image : combo.Images())
            if (image->GetGameObject().ActiveSelf()) shown += name(image.Get());
        EXPECT_EQ(shown, c.digits);
        EXPECT_EQ(name(combo.m_ComboTxt.Get()), c.combo);
        EXPECT_EQ(name(combo.m_XImg.Get()), c.x);
        // Holds for 1 as well: a value below the ranges still plays, only without art.
        EXPECT_TRUE(combo.IsPlaying());
        EXPECT_TRUE(root.GetGameObject().ActiveSelf());
    }
    // The owner steps it until its animation has played once (0.8 s).
    int frames = 0;
    // No frame has run since the first Play above, so the count covers one full animation.
    while (combo.IsPlaying() && frames < 200) {
        Frames();
        combo.OnUpdate();
        ++frames;
    }
    EXPECT_NEAR(frames, 48, 2);
    EXPECT_FALSE(root.GetGameObject().ActiveSelf());
    combo.Play(3);
    // ClearTxt ends a combo at once, without waiting for its animation.
    combo.ClearTxt();
    EXPECT_FALSE(combo.IsPlaying());
    EXPECT_FALSE(root.GetGameObject().ActiveSelf());
}

TEST_F(NumberWidgetsTest, FloatingTextsRiseThenFadeAndReportTheirEnd) {
    auto& root = MakeRect("floating", {0, 0}, {100, 20});
    auto& floating = root.GetGameObject().AddComponent<UIFloatingText>();
    auto& moving = MakeRect("moving", {0, 0}, {100, 20}, &root.GetGameObject());
    floating.m_transMove = &moving.GetGameObject();
    floating.m_CanvasGroup = &root.GetGameObject().AddComponent<Engine::CanvasGroup>();
    floating.m_txtValue = &moving.GetGameObject().AddComponent<Engine::Text>();
    // The distance of the rise: the moving part ends at y = 40.
    floating.m_nLength = 40;
    Frames();
    int ends = 0;
    // The callback captures locals by reference, so it must not be called after this test returns.
    // It counts its calls to show that the end is reported once.
    floating.PlayFloatingText("+5", UIFloatingText::FinishCallback::Keyed(&ends, 0, [&](UIFloatingText& w) {
                                  EXPECT_EQ(&w, &floating);
                                  ++ends;
                              }));
    EXPECT_EQ(floating.m_txtValue->GetText(), "+5");
    Frames(29);  // just under 0.5 s
    EXPECT_FLOAT_EQ(floating.m_CanvasGroup->Alpha(), 1);
    Frames(16);  // 0.75 s
    // After 29 + 16 = 45 frames, or 0.75 s, the fade that starts at 0.5 s is halfway to its end at
    // 1 s. The rise is steady over the whole second, so y is 0.75 * 40 = 30.
    EXPECT_NEAR(floating.m_CanvasGroup->Alpha(), 0.5f, 0.04f);
    EXPECT_NEAR(moving.GetTransform().LocalPosition().y, 30, 1.5f);
    // 65 frames in all, a little past the end: the later frames must neither report again nor move
    // the text beyond 40.
    Frames(20);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(floating.IsPlaying());
    EXPECT_FLOAT_EQ(moving.GetTransform().LocalPosition().y, 40);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::Grid
