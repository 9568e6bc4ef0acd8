// The monster's body: the model loaded from its bundle and attached at the row's size, its marker points and
// close-attack lines, its hit zones and measured size, the attention tip, and the bar values the body passes on.
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "combat/monster_body/monster_body_fixture.h"
#include "core/app/global_res.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "resources/loaders/typed_loaders.h"
#include "world/log_capture.h"
#include "world/test_bundles.h"

namespace Korvane::Qev::Tests {
namespace {

// A model one unit wide: two close-attack lines, a stray point without a line number, a head zone filed twice
// and a body zone, and the name point directly under its root.
constexpr const char* kModel = R"(<object name="mo_test">
  <PlayerBone/>
  <object name="namepoint" position="0 1.6 0"/>
  <object name="Spine" position="0 0.8 0">
    <object name="shootpoint" position="0 0.2 0.5"/>
    <object name="ClosePoint1Start" position="0 0 0"/>
    <object name="ClosePoint1End" position="0 0 1.5"/>
  </object>
  <object name="ClosePoint2Start" position="0 0.5 0"/>
  <object name="ClosePoint2End" position="1 0.5 0"/>
  <object name="ClosePointX"/>
  <object name="Collider1" position="0 1.6 0"><BoxCollider m_bIsTrigger="true" m_v3Size="0.5 0.4 0.5"/></object>
  <object name="Collider1Ear" position="0 1.8 0"><BoxCollider m_bIsTrigger="true" m_v3Size="0.2 0.2 0.2"/></object>
  <object name="Collider2" position="0 0.7 0"><BoxCollider m_bIsTrigger="true" m_v3Size="1 1.4 1"/></object>
</object>)";

// Builds monster bodies through the loader and reads back what the build found. SetUp writes the
// inline model into a bundle in a scratch folder and points MonsterLoader at it; Body then starts
// the item's own body task and runs frames until it ends. The tests check markers, hit zones,
// size, tip, bar and selection shading on the finished item. Every item made is kept in m_items,
// so that TearDown can release the bodies before the bundles are unloaded and the folder is
// deleted.
class MonsterItemTest : public MonsterWorld {
protected:
    void SetUp() override {
        MonsterWorld::SetUp();
        // Row 1 is the plain case, row 2 doubles the size, and row 3 names a model for which no
        // bundle is written.
        LoadRows({{.id = 1, .size = 1}, {.id = 2, .size = 2}, {.id = 3, .model = "mo_missing"}});
        m_dir = ScratchFolder("qev_monster_body");
        // Clears what a run that ended before TearDown may have left behind.
        std::filesystem::remove_all(m_dir);
        WriteTemplateBundle(m_dir / "mo_test.template", "mo_test", kModel);
        Loader::MonsterLoader::Instance().InitMonsterLoader(m_dir.string() + "/");
    }
    void TearDown() override {
        // Bodies go first, while the bundles their models came from are still loaded; the folder
        // is removed only once the bundles are closed.
        for (const auto& item : m_items)
            if (item) item->ReleaseMonsterBody();
        Engine::AssetBundle::UnloadAll(true);
        std::filesystem::remove_all(m_dir);
        MonsterWorld::TearDown();
    }

    /// The monster template's object with the row's body built by the body task.
    /// onCopy runs once the model's copy is made, before the body looks through it.
    MonsterItem& Body(std::int32_t rowId, const std::function<void(Engine::GameObject&)>& onCopy = {}) {
        // The height of 5 comes back in the test of the bar and tip node, which reads a world
        // position.
        Engine::GameObject* monster = NewMonster({4, 5, 4});
        auto* item = monster->GetComponent<MonsterItem>();
        const auto* row = Data::StaticData::MonsterMgr().GetMonsterStaticDataById(rowId);
        item->InitMonsterItem(row, monster->GetComponent<MonsterUsableObject>(), Common::MonsterCreateType::File);
        const Engine::TaskId task = item->StartTask(item->CreateMonsterBodySync(), "CreateMonsterBody");
        // The bundle is read on a worker thread.
        bool copied = false;
        // The sleep gives the worker real time: frames alone could run out before the read is
        // done. 3000 turns of a millisecond allow at least three seconds, and a task still running
        // after that fails the check below the loop.
        for (int i = 0; i < 3000 && item->IsTaskRunning(task); ++i) {
            m_runtime.RunFrame();
            // Looked at after every frame, because the copy exists for a while before the body
            // searches it. The flag lets onCopy run once, in the first frame that has a model; for
            // a missing model it never runs.
            if (!copied && item->MonsterObject() && onCopy) onCopy(*item->MonsterObject());
            copied = copied || item->MonsterObject();
            usleep(1000);
        }
        EXPECT_FALSE(item->IsTaskRunning(task));
        // The task is started on its own here, so the flag is set by hand, as Spawn does for its
        // box bodies.
        item->SetIsBodyCreated(true);
        m_items.emplace_back(item);
        return *item;
    }

    std::filesystem::path m_dir;
    std::vector<Engine::Ref<MonsterItem>> m_items;
};

TEST_F(MonsterItemTest, BuildsTheBodyWithItsMarkersZonesAndSize) {
    // Must exist before the body is built, since the warning counted below is logged during the
    // build.
    LogCapture log;
    MonsterItem& item = Body(1);
    Engine::GameObject* model = item.MonsterObject();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTransform().Parent()->Owner().Name(), "BoneRoot");
    EXPECT_EQ(model->Layer(), static_cast<int>(Common::GameLayer::Monster));
    // A nested point is checked as well as the root: the layer has to reach down the whole model,
    // which names none itself.
    EXPECT_EQ(model->GetTransform().Find("Spine/shootpoint")->Owner().Layer(),
              static_cast<int>(Common::GameLayer::Monster));
    ASSERT_NE(item.TransShootPoint(), nullptr);
    EXPECT_EQ(item.TransShootPoint()->Name(), "shootpoint");
    EXPECT_NE(item.MonsterBone(), nullptr);

    // Lines 1 and 2, each as long as its points are apart; "ClosePointX" has no number.
    const auto& lines = item.GetCloseAttackPos();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines.at(1).AttackDistance(), 1.5f);
    EXPECT_FLOAT_EQ(lines.at(2).AttackDistance(), 1);
    EXPECT_EQ(lines.at(1).StartPos()->Name(), "ClosePoint1Start");
    EXPECT_EQ(lines.at(1).EndPos()->Name(), "ClosePoint1End");

    // The bar and tip node sits 0.5 above the name point.
    EXPECT_NEAR(item.TopUiNode()->GetTransform().Position().y, 5 + 1.6f + 0.5f, 1e-4);

    // Zone 1 once (the second "Collider1..." is refused with a warning), zone 2, every collider solid now.
    MonsterUsableObject* usable = item.UsableObject();
    EXPECT_EQ(usable->BattleColliders().size(), 2u);
    EXPECT_EQ(usable->GetBattleCollider(1)->GetGameObject().Name(), "Collider1");
    // No collider is named for zone 0; asking for it gives the body zone, Collider2.
    EXPECT_EQ(usable->GetBattleCollider(0)->GetGameObject().Name(), "Collider2");
    EXPECT_EQ(log.Count("SceneUsableObject InitCollider, m_dicBattleColliders ContainsKey : 1"), 1);
    for (const auto& collider : usable->Colliders()) EXPECT_FALSE(collider->IsTrigger());
    EXPECT_EQ(usable->CurUsableType(), Logic::UsableType::Monster);
    EXPECT_NEAR(item.Size().x, 1, 1e-4);
    // The ear box is centred at 1.8 and is 0.2 high, so it ends at 1.9, while the body box starts
    // at 0.7 - 0.7 = 0. The refused zone therefore still counts towards the size; without it the
    // head would end at 1.8.
    EXPECT_NEAR(item.Size().y, 1.9f, 1e-4);
    // The monster stands at (4, 5, 4), so this zero is not its place in the world.
    EXPECT_EQ(usable->GetPositon({}), Vec3(0, 0, 0));
    EXPECT_EQ(usable->GetLocalScale({}), item.Size());
}

TEST_F(MonsterItemTest, ARowSizeOfTwoDoublesTheModelAndTheMeasuredBody) {
    MonsterItem& item = Body(2);
    ASSERT_NE(item.MonsterObject(), nullptr);
    EXPECT_EQ(item.MonsterObject()->GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_NEAR(item.Size().x, 2, 1e-4);
    EXPECT_NEAR(item.Size().y, 3.8f, 1e-4);
    // The line is 1.5 long in the model and 3 here: the distance is taken between the scaled
    // points, so a larger monster also reaches further.
    EXPECT_FLOAT_EQ(item.GetCloseAttackPos().at(1).AttackDistance(), 3);
}

TEST_F(MonsterItemTest, AMissingModelLeavesABodyWithoutMarkersAndReleaseGivesTheModelBack) {
    // The task has to end without a model too, since Body fails the test if it is still running.
    MonsterItem& bare = Body(3);
    EXPECT_EQ(bare.MonsterObject(), nullptr);
    EXPECT_EQ(bare.TransShootPoint(), nullptr);
    EXPECT_TRUE(bare.GetCloseAttackPos().empty());
    EXPECT_EQ(bare.Size(), Vec3(0, 0, 0));

    MonsterItem& item = Body(1);
    // TearDown releases this item once more, so the call has to bear being repeated.
    item.ReleaseMonsterBody();
    EXPECT_FALSE(item.StrModel().has_value());
    EXPECT_TRUE(item.GetCloseAttackPos().empty());
    EXPECT_EQ(item.TransShootPoint(), nullptr);
    // The markers are checked straight after the release, but the model object only after a frame,
    // to leave time for a destroy that takes effect at the frame's end.
    m_runtime.RunFrame();
    EXPECT_EQ(item.MonsterObject(), nullptr);
}

TEST_F(MonsterItemTest, TheTipShowsWhenBuiltAndHidesWhenItsPopHasPlayed) {
    MonsterItem& item = Body(1);
    item.SetAttentionTip(true);
    ASSERT_TRUE(item.AttentionTipObj()->ActiveSelf());
    RunSeconds(1);
    // No frame runs between these ten calls, so the hiding rests on the pop having played out in
    // the second before, not on further time passing.
    for (int i = 0; i < 10; ++i) item.OnUpdate();
    EXPECT_FALSE(item.AttentionTipObj()->ActiveSelf());
}

TEST_F(MonsterItemTest, BarValuesFromOtherSourcesAreDrawnAtOnceAndTheMainPlayersAnimate) {
    MonsterItem& item = Body(1);
    // The greatest health goes in before any value; without one the bar does not count as
    // initialised.
    item.SetHPBarMax(100);
    item.SetHPBarValue(100, false);
    Logic::Monster::MonsterHPBar* bar = item.HPBar();
    ASSERT_TRUE(bar->IsInitSuc());
    item.SetHPBarValue(80, false);  // drawn on every layer at once
    EXPECT_FLOAT_EQ(bar->BarBottom()->FillAmount(), 0.8f);
    item.SetHPBarValue(40, true);  // the main player's hit: the top first, the rest later
    EXPECT_FLOAT_EQ(bar->BarTop()->FillAmount(), 0.4f);
    // The test runs no frames, so each fill is what the calls themselves drew: the bottom still
    // shows the 80 from before this hit.
    EXPECT_FLOAT_EQ(bar->BarBottom()->FillAmount(), 0.8f);
    item.SetHPBarMax(200);
    EXPECT_FLOAT_EQ(bar->Max(), 200);
    item.SetGoHome();
    EXPECT_TRUE(bar->IsGoHomeing());
    // Called while the refill is still under way, so a death has to hide the bar without waiting
    // for it to end.
    item.HideBarOnDeath();
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
}

TEST_F(MonsterItemTest, SelectingTwiceShadesOnceAndDeselectingRestoresEachRenderersOwnShader) {
    // The game's selection shader, from a bundle as the game has it.
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/shaders/monster_selected.shader.json");
    std::stringstream source;
    source << in.rdbuf();
    WriteTestBundle(m_dir / "shaders.bundle",
                    R"({"objects": [{"name": "Korvane/Monster/Selected", "type": "Shader", "file": "s.json"}]})",
                    {{"s.json", source.str()}});
    std::string loadError;
    // Loaded before the GlobalRes object is made, because that object refers to the shader by its
    // name alone.
    ASSERT_NE(Engine::AssetBundle::Load((m_dir / "shaders.bundle").string(), &loadError), nullptr) << loadError;
    const std::string xml =
        R"(<object name="Res"><GlobalRes m_SelectMonsterShader="Korvane/Monster/Selected"/></object>)";
    std::string error;
    auto doc = Engine::SceneFile::Parse(xml, "res.template", error, Engine::SceneFile::ReadFile{}, true);
    ASSERT_TRUE(doc) << error;
    Engine::Template resTemplate(std::move(*doc));
    ASSERT_NE(resTemplate.Instantiate(nullptr), nullptr) << resTemplate.Error();
    // The cast gives null for a missing shader as well as for another type, and the check below
    // ends the test in both cases.
    auto* select = dynamic_cast<Engine::Shader*>(Common::GlobalRes::Instance()->GetSelectMonsterShader());
    ASSERT_NE(select, nullptr);

    const std::vector<std::string> builtins = Engine::Shader::BuiltinNames();
    // Two different shaders are needed to tell whether each renderer gets back its own; the check
    // also guards the two reads that follow.
    ASSERT_GE(builtins.size(), 2u);
    Engine::Shader* own[] = {Engine::Shader::Find(builtins[0]), Engine::Shader::Find(builtins[1])};
    Engine::Material first(own[0]), second(own[1]);
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    // The parts are hung on the copy before the body looks through it; added after Body returns,
    // they would be missed. The model has no renderers of its own, so exactly these two are found.
    MonsterItem& item = Body(1, [&](Engine::GameObject& copy) {
        for (Engine::Material* material : {&first, &second}) {
            auto& part = Engine::GameObject::Create("Part", copy.GetTransform());
            auto& renderer = part.AddComponent<Engine::SkinnedMeshRenderer>();
            renderer.SetSharedMaterial(material);
            renderers.push_back(&renderer);
        }
    });
    ASSERT_EQ(item.ModelRenders().size(), 2u);
    item.SetSelectRimLight(true);
    EXPECT_TRUE(item.IsSelected());
    for (auto* renderer : renderers) EXPECT_EQ(renderer->GetMaterial()->GetShader(), select);
    // Selecting again changes nothing: a shader put on meanwhile stays.
    renderers[0]->GetMaterial()->SetShader(own[1]);
    item.SetSelectRimLight(true);
    EXPECT_EQ(renderers[0]->GetMaterial()->GetShader(), own[1]);
    item.SetSelectRimLight(false);
    // This renderer wore own[1] just before, yet gets own[0] back: what is restored is the shader
    // remembered at the first selection. Had the second selection remembered again, own[1] would
    // have stayed.
    EXPECT_EQ(renderers[0]->GetMaterial()->GetShader(), own[0]);
    EXPECT_EQ(renderers[1]->GetMaterial()->GetShader(), own[1]);
    EXPECT_FALSE(item.IsSelected());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
