/*
 * Records the life-cycle calls of components as strings in one global list and compares their
 * exact order. Probe writes its tag and the name of the call, and the LifeCycle fixture supplies a
 * Runtime whose RunFrame moves everything forward. Tests that care only about later calls run a
 * frame first and then clear the list. The last two tests look at logged exceptions, reparenting
 * and scene loads instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

std::vector<std::string> g_calls;

class Probe : public Component {
public:
    explicit Probe(std::string tag) : m_strTag(std::move(tag)) {}

protected:
    void Awake() override { g_calls.push_back(m_strTag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_strTag + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_strTag + ".Start"); }
    void Update() override { g_calls.push_back(m_strTag + ".Update"); }
    void OnDisable() override { g_calls.push_back(m_strTag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_strTag + ".OnDestroy"); }

private:
    std::string m_strTag;
};

class LifeCycle : public ::testing::Test {
protected:
    // The list is global and outlives each fixture, so entries of an earlier test would otherwise
    // show up in the next one.
    void SetUp() override { g_calls.clear(); }
    Runtime m_runtime;
};

TEST_F(LifeCycle, BatchCreatesAllBeforeAnyWakesAndStartsBeforeFirstUpdate) {
    m_runtime.BeginAwakeBatch();
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Probe>("a");
    GameObject& b = GameObject::Create("b", a.GetTransform());
    b.AddComponent<Probe>("b");
    EXPECT_TRUE(g_calls.empty());
    m_runtime.EndAwakeBatch();
    m_runtime.RunFrame();
    // Awake and OnEnable run as a pair for each object, parent before child. Start and Update go
    // in passes: both Starts come before either Update.
    const std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                            "a.Start", "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifeCycle, EnableAndDisableAlternateAndInactiveObjectsWaitForTheirFirstFrame) {
    GameObject& go = GameObject::Create("go");
    go.SetActive(false);
    auto& probe = go.AddComponent<Probe>("p");
    m_runtime.RunFrame();
    EXPECT_TRUE(g_calls.empty()) << "an inactive object's component is not awake yet";

    // Activation wakes the probe here, giving Awake and OnEnable. The first SetEnabled(false) adds
    // OnDisable and the second adds nothing.
    go.SetActive(true);
    probe.SetEnabled(false);
    probe.SetEnabled(false);
    go.SetActive(false);  // already disabled: no second OnDisable
    // The object is active again but the probe is still disabled, so OnEnable waits for
    // SetEnabled(true) below.
    go.SetActive(true);
    probe.SetEnabled(true);
    m_runtime.RunFrame();
    const std::vector<std::string> expected{"p.Awake",    "p.OnEnable", "p.OnDisable",
                                            "p.OnEnable", "p.Start",    "p.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifeCycle, DestructionIsDeferredAndRefsReadNullAfterwards) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", parent.GetTransform());
    auto& probe = child.AddComponent<Probe>("c");
    const Ref<GameObject> parentRef(&parent);
    const Ref<Probe> probeRef(&probe);
    // Gets Awake, OnEnable, Start and a first Update out of the way, so that the list holds only
    // what destruction causes.
    m_runtime.RunFrame();
    g_calls.clear();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    m_runtime.RunFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_THROW(probeRef->Enabled(), NullRefError);
    // The probe still gets its Update in the frame that ends with its destruction. Only the parent
    // was destroyed by name; the child and its component go with it.
    const std::vector<std::string> expected{"c.Update", "c.OnDisable", "c.OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifeCycle, AnExceptionInAComponentIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad").AddComponent<Thrower>();
    GameObject::Create("good").AddComponent<Probe>("g");
    std::vector<LogRecord> records;
    Log::SetHook([&](const LogRecord& r) { records.push_back(r); });
    m_runtime.RunFrame();
    m_runtime.RunFrame();
    // The hook refers to the local records, so it must be taken out before that vector goes out of
    // scope.
    Log::SetHook({});
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "g.Update"), 2);
    // One throw in each of the two frames gives at least two records, so the component keeps being
    // updated after its first exception.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].m_type, LogType::Exception);
    EXPECT_EQ(records[0].m_strText, "boom");
}

TEST_F(LifeCycle, ReparentingKeepsWorldPlacementAndSingleLoadsKeepPersistentRoots) {
    GameObject& a = GameObject::Create("a");
    a.GetTransform().SetPosition({10, 0, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    a.GetTransform().SetLocalEulerAngles({0, 90, 0});
    GameObject& b = GameObject::Create("b");
    b.GetTransform().SetPosition({10, 0, 4});
    // b's world scale of 1 under a parent scaled by 2 becomes a local scale of 1 / 2 = 0.5, and
    // the world distance of 4 becomes 4 / 2 = 2.
    b.GetTransform().SetParent(&a.GetTransform());
    EXPECT_NEAR(b.GetTransform().Position().z, 4, 1e-4);
    EXPECT_NEAR(b.GetTransform().LocalScale().x, 0.5f, 1e-6);
    // Yaw 90 turns local +z to world +x, so the world offset (0, 0, 4) is local -x, halved by the scale.
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, -2, 1e-4);

    // b is a child of a by now, so keeping b means that a must survive the load too, which the
    // kept reference checks.
    GameObject::DontDestroyOnLoad(b);  // keeps its root
    m_runtime.Scenes().RegisterSource("next", [](Scene&, std::string&) { return true; });
    const Ref<GameObject> kept(&a);
    GameObject& dropped = GameObject::Create("dropped");
    const Ref<GameObject> droppedRef(&dropped);
    ASSERT_NE(m_runtime.Scenes().LoadAsync("next", LoadSceneMode::Single), nullptr);
    // An unregistered name yields null and must not disturb the load already requested: "next"
    // still becomes the active scene within one frame.
    EXPECT_EQ(m_runtime.Scenes().LoadAsync("missing", LoadSceneMode::Single), nullptr);
    m_runtime.RunFrame();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(m_runtime.Scenes().Active().Name(), "next");
}

}  // namespace
}  // namespace Korvane::Engine
