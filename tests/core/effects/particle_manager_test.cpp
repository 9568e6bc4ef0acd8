/*
 * Tests the effect pool end to end, with small bundles written to disk, loaded asynchronously, and
 * handed out and taken back as instances. Loads are counted per effect name, and the instances
 * live until the last load is released. GetEffect reuses a returned instance before making a new
 * one, so the order of returns decides which one comes next. The pool is a singleton, and the
 * fixture resets it before and after a test to keep counts from leaking.
 */
#include "core/effects/particle_manager.h"

#include <gtest/gtest.h>

#include "resources/loaders/loader_fixture.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic {
namespace {

/// An effect bundle of one template whose root holds a particle system.
Loader::Testing::Entries EffectBundle(std::string_view name, bool looping) {
    // The short duration and lifetime let a one-shot effect finish within a few frames. The
    // looping flag is what decides whether it can ever return itself.
    const std::string templ = std::string(R"(<object name=")") + std::string(name) +
                              R"("><ParticleSystem m_fDuration="0.1" m_startLifetime="0.1" m_bLooping=")" +
                              (looping ? "true" : "false") + R"(" m_material="fxmat"/></object>)";
    // The manifest lists the material under the same name, fxmat, that the template refers to.
    return {{"bundle.json", R"({"objects": [{"name": ")" + std::string(name) +
                                R"(", "type": "Template", "file": "fx.template"},
                                {"name": "fxmat", "type": "Material", "file": "fx.mat"}]})"},
            {"fx.template", templ},
            {"fx.mat", R"({"shader": "Standard"})"}};
}

class ParticleManagerTest : public Loader::Testing::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        WriteBundle("Effects/burst.template", EffectBundle("burst", false));
        WriteBundle("Effects/glow.template", EffectBundle("glow", true));
        Loader::EffectLoader::Instance().InitEffectLoader(Dir() + "Effects/");
        ParticleManager::Instance().Reset();
    }
    void TearDown() override {
        // The pool lets go of its instances before the base fixture takes down what they were
        // loaded from.
        ParticleManager::Instance().Reset();
        LoaderFixture::TearDown();
    }
    // Loads one effect and runs frames until its callback arrives. Each call adds one to the load
    // count, so a test that loads twice must unload twice. A failed ASSERT leaves this helper but
    // not the test, so callers still check what GetEffect returns.
    void Load(const std::string& name) {
        bool ready = false;
        // The lambda refers to a local flag, so waiting here also keeps that flag alive until the
        // callback has run.
        ParticleManager::Instance().LoadEffectAsync(
            name, Common::Callback<std::string>::Keyed(this, 7, [&ready](std::string) { ready = true; }));
        ASSERT_TRUE(RunUntil([&] { return ready; })) << name;
    }
    ParticleManager& m_pool = ParticleManager::Instance();
};

TEST_F(ParticleManagerTest, ReturnedInstancesComeBackInReturnOrderAndTheLastUnloadDestroysAll) {
    Load("glow");
    Load("glow");
    auto* a = m_pool.GetEffect("glow");
    auto* b = m_pool.GetEffect("glow");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetGameObject().GetComponent<ParticleAutoDestruction>(), nullptr) << "a looping effect stays out";
    // b goes back before a, so the free list is b, a and the next two requests give b and then a.
    m_pool.RemoveEffectObject("glow", b);
    m_pool.RemoveEffectObject("glow", a);
    m_pool.RemoveEffectObject("glow", a);
    EXPECT_EQ(m_pool.FreeCount("glow"), 2u) << "a second return changes nothing";
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_pool.GetEffect("glow"), b);
    EXPECT_EQ(m_pool.GetEffect("glow"), a);
    // Now one instance is free and one is in use, so the final unload is tested on both kinds.
    m_pool.RemoveEffectObject("glow", a);

    // These references turn false once their object is destroyed, so they can be tested where the
    // raw pointers could not.
    const Engine::Ref<Engine::ParticleSystem> refA(a), refB(b);
    m_pool.UnloadEffect("glow");
    m_runtime.RunFrame();
    EXPECT_TRUE(refA && refB) << "one load remains";
    EXPECT_EQ(m_pool.LoadCount("glow"), 1);
    m_pool.UnloadEffect("glow");
    m_runtime.RunFrame();
    EXPECT_FALSE(refA) << "the free instance";
    EXPECT_FALSE(refB) << "the used instance";
    EXPECT_EQ(m_pool.FreeCount("glow") + m_pool.UsedCount("glow"), 0u);
}

TEST_F(ParticleManagerTest, AOneShotEffectReturnsItselfOnceItHasStopped) {
    Load("burst");
    auto* fx = m_pool.GetEffect("burst");
    ASSERT_NE(fx, nullptr);
    EXPECT_NE(fx->GetGameObject().GetComponent<ParticleAutoDestruction>(), nullptr);
    // Nobody calls RemoveEffectObject here; the ParticleAutoDestruction component on the instance
    // makes the return.
    EXPECT_TRUE(RunUntil([&] { return m_pool.FreeCount("burst") == 1; }, 200));
    EXPECT_EQ(m_pool.UsedCount("burst"), 0u);
    EXPECT_FALSE(fx->GetGameObject().ActiveSelf());
}

TEST_F(ParticleManagerTest, OnlyANewInstanceAskedForOneGetsAMaterialOfItsOwn) {
    Load("glow");
    Load("glow");
    auto* shared = m_pool.GetEffect("glow");
    auto* own = m_pool.GetEffect("glow", true);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(shared->SharedMaterial().Get(), nullptr);
    // Material and SharedMaterial agree as long as the instance has no copy of its own.
    EXPECT_EQ(shared->Material(), shared->SharedMaterial().Get());
    EXPECT_NE(own->Material(), own->SharedMaterial().Get());
    EXPECT_NE(own->Material(), nullptr);
    m_pool.RemoveEffectObject("glow", shared);
    // own is still in use, so the only free instance is shared. The request for a private material
    // is ignored because that instance already exists.
    EXPECT_EQ(m_pool.GetEffect("glow", true), shared) << "a pooled instance keeps the material it has";
    EXPECT_EQ(shared->Material(), shared->SharedMaterial().Get());
    m_pool.UnloadEffect("glow");
    m_pool.UnloadEffect("glow");
}

TEST_F(ParticleManagerTest, AnUnloadedEffectGivesNothing) {
    EXPECT_EQ(m_pool.GetEffect("glow"), nullptr);
    // The failed request is logged exactly once under this code.
    EXPECT_EQ(CountCode(1024103), 1);
}

}  // namespace
}  // namespace Korvane::Qev::Logic
