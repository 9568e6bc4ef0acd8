// The persistent UI scene as packed: its overlays are worked by real touches on their real layout. Set
// QEV_SHOT_DIR to also save a picture of each overlay there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/task_host.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/platform/files.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/loaders/asset_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_key_board.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_scene_mgrs.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::UIStructure {
namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::Vec2;

// The window is made once and shared by the whole suite, while each test gets its own Runtime and
// a freshly built scene, so no scene object carries over from one test to the next. State kept
// outside the Runtime, such as touches and what UIMgr holds, does not go away with it, so SetUp
// and TearDown both reset it.
class PersistentUITest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    // A failure here is only remembered. SetUp turns it into a skip, so a machine without a GL
    // context reports skipped tests instead of failed ones.
    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = WIDTH, .m_nHeight = HEIGHT, .m_bHeadless = true}, error);
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        // gtest still calls TearDown after a skip, so everything there has to work with m_runtime
        // still null.
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        if (!fs::exists(fs::path(Engine::Paths::AppDir()) / "Scenes/ui_root.xml"))
            GTEST_SKIP() << "no packed content at " << Engine::Paths::AppDir();
        // Kept equal to the window's size, so that points worked out for touches and pixels read
        // back from the window mean the same place.
        Engine::Screen::SetSize(WIDTH, HEIGHT);
        Engine::TouchInput::Reset();
        UIMgr::Instance().Clear();
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::RenderSystem>();
        m_runtime->System<Engine::TouchInputSystem>();
        m_runtime->System<Engine::EventSystem>();
        std::string error;
        // The atlas and the template go in before the scene is built on them. A failed ASSERT ends
        // SetUp as a fatal failure, and gtest then leaves out the test body, so the tests may take
        // a complete scene for granted.
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Atlas/ui.atlas", &error)) << error;
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Templates/ui_overlays.template", &error)) << error;
        // The switching screen's task is started through MainTaskHost::Instance(), so a host has
        // to exist before a test asks for it.
        GameObject::Create("MainTaskHost").AddComponent<Common::MainTaskHost>();
        // The UI cameras only clear depth: the world's camera clears the screen beneath them.
        auto& world = GameObject::Create("WorldCamera").AddComponent<Engine::Camera>();
        world.SetClearFlags(Engine::CameraClearFlags::SolidColor);
        world.SetBackgroundColor({0.21f, 0.32f, 0.48f, 1});
        Loader::TextureLoader::Instance().InitTextureLoader(Engine::Paths::AppDir() + "/" +
                                                            Loader::AssetBundleDir::BUNDLE_PATH_TEXTURE);
        // Load reads the document and Build makes its objects in the active scene, where
        // WorldCamera already is. StackedMessageBoxesOutliveASceneChange depends on the UI staying
        // alive when that scene is replaced.
        const auto document = Engine::SceneFile::Load("Scenes/ui_root.xml", error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error)) << error;
        Frames();
    }
    void TearDown() override {
        // The runtime goes first because its objects use the bundles' sprites and templates;
        // unloading those while the objects live would pull assets from under them.
        m_runtime.reset();
        Engine::AssetBundle::UnloadAll(true);
        UIMgr::Instance().Clear();
        CursorMgr::HideVolient();
        Engine::TouchInput::Reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    // Paths start below UICamera, not at the scene root. A wrong path throws with its name, which
    // gtest reports as a failure of that test, so callers can use the reference without a check.
    GameObject& At(std::string_view path) {
        Engine::Transform* t = GameObject::Find("UICamera")->GetTransform().Find(path);
        if (!t) throw std::runtime_error("no object at " + std::string(path));
        return t->Owner();
    }
    /// A finger down and up at the centre of the object, through hit testing.
    void Tap(std::string_view path) {
        const auto& rect = *At(path).GetComponent<Engine::RectTransform>();
        // The centre is projected with the camera of the canvas the object sits on, so the point
        // is right whichever overlay is asked for. From there it is an ordinary touch: if
        // something covers that pixel, the cover gets it and not the named object. The cover test
        // is built on this.
        Engine::Canvas* canvas = rect.FindCanvas();
        TapAt(Engine::RectUtility::WorldToScreenPoint(canvas->EventCamera(), rect.WorldCenter()));
    }
    // Press and release fall in separate frames, so the event system sees a finger held down
    // before it sees it lifted. The second frame after the release lets whatever the click started
    // take effect before the caller checks it.
    void TapAt(Vec2 screen) {
        Engine::TouchInput::Press(0, screen);
        Frames();
        Engine::TouchInput::Release(0, screen);
        Frames(2);
    }
    // The path must name the object that carries the Text itself, which is why callers end theirs
    // in Label, Percent or Sign.
    std::string TextAt(std::string_view path) { return At(path).GetComponent<Engine::Text>()->GetText(); }
    // Does nothing, not even run a frame, unless QEV_SHOT_DIR is set and not empty. When it is
    // set, one more frame passes before drawing so that recent changes are laid out, which also
    // moves animations on. A picture that can't be saved fails the test without stopping it.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) return;
        Frames();
        m_runtime->Draw();
        std::string error;
        EXPECT_TRUE(Engine::Window::SavePng(s_window->ReadPixels(), (fs::path(dir) / name).string(), error)) << error;
    }

    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
    std::unique_ptr<Engine::Runtime> m_runtime;
};

TEST_F(PersistentUITest, TheKeypadTakesTouchesOnItsKeysAndClosesOnItsBlocker) {
    std::vector<std::int32_t> answers;
    UIKeyBoard::ShowKeyBoard(
        Common::Callback<std::int32_t>::Keyed(&answers, 0, [&answers](std::int32_t n) { answers.push_back(n); }), 500);
    Frames();
    ASSERT_TRUE(UIKeyBoard::IsShowing());
    // The number goes 4, 42, 427, then back to 42 on the delete key, and 420 after the last key.
    for (const char* key : {"K4", "K2", "K7", "KDel", "K0"}) Tap(std::string("KeypadCanvas/Keypad/Panel/") + key);
    EXPECT_EQ(TextAt("KeypadCanvas/Keypad/Panel/Number/Label"), "420");
    Shot("keypad.png");
    Tap("KeypadCanvas/Keypad/Panel/KOk");
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<std::int32_t>{420});
    EXPECT_FALSE(UIKeyBoard::IsShowing());

    // An empty callback is passed because this keypad is closed without an answer; closing has to
    // work with nothing to call.
    UIKeyBoard::ShowKeyBoard({}, 0);
    Frames();
    TapAt({40, 40});  // on the blocker, beside the panel
    EXPECT_FALSE(UIKeyBoard::IsShowing());
}

TEST_F(PersistentUITest, TheSwitchingScreenShowsItsPictureAndCountsUp) {
    auto* host = Common::MainTaskHost::Instance();
    host->StartTask(SwitchingMgr::ShowSwitching(5, 10));
    // The picture is read off the main thread, which a busy machine may take a while to run.
    const auto pictureShown = [&] {
        // Until a picture is set, MainTexture gives the shared white texture, so comparing
        // addresses tells whether the real one has arrived.
        return At("SwitchingCanvas/Switching/Picture").GetComponent<Engine::RawImage>()->MainTexture() !=
               &Engine::Graphic::WhiteTexture();
    };
    // Waits for at most 400 rounds of 5 ms, about two seconds, and leaves as soon as both
    // conditions hold. Frames must keep running meanwhile, since the task only advances with them.
    // Running out of rounds is not an error here: the expectations below report it.
    for (int i = 0; i < 400 && !(SwitchingMgr::IsShowing() && pictureShown()); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(SwitchingMgr::IsShowing());
    SwitchingMgr::SetSwitchProgress(35);
    // The bar climbs to the value set instead of jumping there, so it gets 180 frames before its
    // text is read.
    Frames(60 * 3);
    EXPECT_EQ(TextAt("SwitchingCanvas/Switching/Bar/Percent"), "35%");
    EXPECT_TRUE(pictureShown()) << "the loading picture is on the screen";
    Shot("switching.png");
    SwitchingMgr::HideSwitching();
    // No frame is run between hiding and checking: the cover has to be gone as soon as
    // HideSwitching returns.
    EXPECT_FALSE(At("SwitchingCanvas/Switching").ActiveSelf());
    EXPECT_FALSE(SwitchingMgr::IsShowing());

    LoadingMgr::ShowLoading(true);
    Frames();
    EXPECT_TRUE(At("LoadingCanvas/Loading").ActiveSelf());
    Shot("loading.png");
    LoadingMgr::ShowLoading(false);
    EXPECT_FALSE(At("LoadingCanvas/Loading").ActiveSelf());
}

// The same key is tapped with each cover up and again with it down. The second tap is the control:
// it shows that the point does hit the key, so the missing digit before it can only be due to the
// cover.
TEST_F(PersistentUITest, TheLoadingAndSwitchingCoversSwallowTouchesWhileUp) {
    UIKeyBoard::ShowKeyBoard({}, 0);
    Frames();
    const std::string key = "KeypadCanvas/Keypad/Panel/K4";
    const std::string number = "KeypadCanvas/Keypad/Panel/Number/Label";

    LoadingMgr::ShowLoading(true);
    Frames();
    Tap(key);
    EXPECT_EQ(TextAt(number), "0") << "the loading indicator takes the touch";
    LoadingMgr::ShowLoading(false);
    Frames();
    Tap(key);
    EXPECT_EQ(TextAt(number), "4");

    Common::MainTaskHost::Instance()->StartTask(SwitchingMgr::ShowSwitching(5, 10));
    // Just one frame, without waiting for the picture: the screen must take touches from its
    // start, not from when its picture has loaded.
    Frames();
    Tap(key);
    EXPECT_EQ(TextAt(number), "4") << "the switching screen takes the touch";
    SwitchingMgr::HideSwitching();
    Frames();
    Tap(key);
    // Four taps were made and two digits are there, so the covered taps were dropped and not kept
    // for later.
    EXPECT_EQ(TextAt(number), "44");
}

TEST_F(PersistentUITest, TheGuidePictureAlternatesItsTwoFramesAfterHoldingTheFirst) {
    GuideMgr* guide = GuideMgr::Instance();
    ASSERT_NE(guide, nullptr);
    Data::Guide::GuideEffectInfo step;
    step.m_eLogicType = Common::GuideEffectType::DialogueView;
    step.m_strViewName = "dlg_welcome";
    GuideMgr::PlayGuide(step);
    // Both pictures are read off the main thread.
    for (int i = 0; i < 500 && !guide->IsPlaying(); ++i) {
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(guide->IsPlaying());
    auto& picture = At("GameCanvas/Guide/Picture");
    EXPECT_TRUE(picture.ActiveSelf());
    Engine::Texture2D* first = guide->ShownTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(picture.GetComponent<Engine::RectTransform>()->SizeDelta(),
              Vec2(static_cast<float>(first->Width()), static_cast<float>(first->Height())))
        << "the picture takes its texture's own size";

    // How long each picture stays, with half a second between changes: the first holds for two.
    std::vector<std::pair<Engine::Texture2D*, float>> runs{{guide->ShownTexture(), 0.0f}};
    // Splits the frames into runs, one entry per stretch in which the same texture stays up, with
    // the seconds it lasted. A frame that shows a new texture opens a new entry with its own time.
    // The frames must cover more than 1.5 s for a third run to begin: 1.0 s of the first picture,
    // then 0.5 s of the second.
    for (int i = 0; i < 150; ++i) {
        Frames();
        if (guide->ShownTexture() == runs.back().first)
            runs.back().second += Engine::Time::DeltaTime();
        else
            runs.emplace_back(guide->ShownTexture(), Engine::Time::DeltaTime());
    }
    // An ASSERT, because the checks below index up to runs[2].
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, first);
    EXPECT_NE(runs[1].first, first);
    EXPECT_EQ(runs[2].first, first);
    EXPECT_NEAR(runs[0].second, 1.0f, 0.06f);
    EXPECT_NEAR(runs[1].second, 0.5f, 0.06f);
    // One shot of each picture (a shot takes wall time, so none is taken while the frames are counted).
    Shot(guide->ShownTexture() == first ? "guide.png" : "guide_2.png");
    // Runs frames until the other picture is up. It ends only because the pictures keep
    // alternating, which the runs above have shown. File names follow the texture on screen, so
    // each picture lands in its own file whichever comes first.
    for (Engine::Texture2D* now = guide->ShownTexture(); guide->ShownTexture() == now;) Frames();
    Shot(guide->ShownTexture() == first ? "guide.png" : "guide_2.png");

    GuideMgr::StopGuide();
    // Checked without a frame in between: StopGuide hides the picture and forgets its texture and
    // icon name at once.
    EXPECT_FALSE(picture.ActiveSelf());
    EXPECT_EQ(guide->ShownTexture(), nullptr);
    EXPECT_FALSE(guide->IconName().has_value());
}

TEST_F(PersistentUITest, TheEmojiPicturesAreDistinctAtlasSprites) {
    EmojiMgr* emoji = EmojiMgr::Instance();
    ASSERT_NE(emoji, nullptr);
    ASSERT_EQ(emoji->Emojis.size(), 3u);
    std::set<std::string> names;
    // Laid out side by side on the game canvas, so a shot shows what rich text will draw.
    float x = -120;
    for (const auto& sprite : emoji->Emojis) {
        ASSERT_TRUE(sprite);
        // Names go into a set, so two equal sprites would leave it with fewer than three entries
        // and fail the comparison below.
        names.insert(sprite->SpriteName());
        auto& go = GameObject::Create(sprite->SpriteName(), At("GameCanvas").GetTransform());
        auto& rect = go.AddComponent<Engine::RectTransform>();
        rect.SetAnchoredPosition({x, 0});
        x += 120;
        auto& image = go.AddComponent<Engine::Image>();
        image.SetSprite(sprite.Get());
        image.SetNativeSize();
    }
    EXPECT_EQ(names, (std::set<std::string>{"emoji_smile", "emoji_wow", "emoji_sad"}));
    Shot("emoji.png");
}

// Canvases are gathered with inactive children included, so overlays that start hidden are checked
// as well.
TEST_F(PersistentUITest, EveryOverlayCanvasIsOnALayerItsCameraDraws) {
    // A canvas nested in an overlay draws for itself, on its own object's layer: one that its camera culls
    // stays invisible however shown it is.
    for (const Engine::Canvas* canvas : GameObject::Find("UICamera")->GetComponentsInChildren<Engine::Canvas>(true)) {
        const Engine::Camera* camera = canvas->WorldCamera();
        ASSERT_NE(camera, nullptr) << canvas->GetGameObject().Name();
        // Shifting the mask right by the layer number brings that layer's bit to the bottom. For
        // layer 5, bit 5 of the mask must be set.
        EXPECT_TRUE((camera->CullingMask() >> canvas->DrawLayer()) & 1u)
            << canvas->GetGameObject().Name() << " is on layer " << canvas->DrawLayer();
    }
}

TEST_F(PersistentUITest, StackedMessageBoxesOutliveASceneChange) {
    std::vector<std::string> answers;
    // The key pairs the answers vector with the address of the text, so the callbacks for
    // different answers count as different ones. Keeping the bare pointer is fine because the
    // callers pass string literals, which live as long as the program.
    auto note = [&answers](const char* what) {
        return Common::Callback<>::Keyed(&answers, reinterpret_cast<std::uintptr_t>(what),
                                         [&answers, what] { answers.emplace_back(what); });
    };
    // The box shown last lies on top: the question is answered first, and the full-bag message
    // shows again after it.
    TipsBoxMgr::ShowOKTipsBox("The bag is full.", note("ok"));
    TipsBoxMgr::ShowYesNoTipsBox("Leave the dungeon?", note("yes"), note("no"));
    // Registers a builder under the name "next" in place of a scene file. It makes a single
    // object, so anything else found after the change must have survived it.
    m_runtime->Scenes().RegisterSource("next", [](Engine::Scene& scene, std::string&) {
        GameObject::Create("NextScene", &scene);
        return true;
    });
    ASSERT_NE(m_runtime->Scenes().LoadNow("next", Engine::LoadSceneMode::Single), nullptr);
    Frames(2);
    ASSERT_EQ(GameObject::Find("WorldCamera"), nullptr) << "the scene change dropped the scene's own objects";

    // Both boxes are still stacked and answer as before.
    ASSERT_TRUE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_EQ(TextAt("TipsCanvas/MessageBox/Panel/Sign"), "Leave the dungeon?");
    Tap("TipsCanvas/MessageBox/Panel/Yes");
    EXPECT_EQ(TextAt("TipsCanvas/MessageBox/Panel/Sign"), "The bag is full.");
    Tap("TipsCanvas/MessageBox/Panel/Ok");
    // The order proves that the top box answered first, and the missing "no" that only the pressed
    // button's callback ran.
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "ok"}));
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
