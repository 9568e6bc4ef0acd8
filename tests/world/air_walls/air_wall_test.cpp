/*
 * Checks the invisible walls raised along a map's edges, and the effect shown where a player
 * touches one. SetUp builds a two-row map table from a real row and hands AirWallLogic a parsed
 * wall template, which has to be there before the tests build walls. Two tests go through the
 * logic's static interface, where CreateAirWall fills UsedWalls and the wall objects hang below
 * Parent. The other two put a Map_AirWail on an object of their own and call its contact and
 * effect methods directly. The logic's state is static, so TearDown clears it between tests.
 */
#include "world/air_walls/air_wall_logic.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/effects/particle_manager.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "pack_tables.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Chunk::AirWallLogic;
using View::Map::AirWailDir;
using View::Map::Map_AirWail;

// m_Collider names the object itself, so the wall uses the BoxCollider that sits beside it.
constexpr std::string_view kWallXml = R"(<object name="pr_map_airwail">
  <BoxCollider/>
  <Map_AirWail m_Collider="pr_map_airwail"/>
</object>)";

// Starts from json::array() because a default json value is null: a side without points must still
// be written as an empty list.
nlohmann::json Points(std::initializer_list<std::pair<int, int>> points) {
    auto list = nlohmann::json::array();
    for (const auto& [x, z] : points) list.push_back({{"X", x}, {"Z", z}});
    return list;
}

// For vectors that went through a rotation, where rounding rules out the exact comparison used
// elsewhere.
bool Near(const Engine::Vec3& a, const Engine::Vec3& b) { return glm::length(a - b) < 1e-4f; }

class AirWalls : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::ResetForTests();
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/map.json");
        auto doc = nlohmann::json::parse(in);
        // Copied before the rows are emptied on the next line. New rows start from this one, so
        // the columns the tests don't set keep valid values.
        const auto model = doc["rows"][0];
        doc["rows"] = nlohmann::json::array();
        auto row = [&](int id, int type, nlohmann::json up, nlohmann::json right, nlohmann::json down,
                       nlohmann::json left) {
            auto r = model;
            r["MapId"] = id, r["MapTypeId"] = type;
            r["UpPointList"] = up, r["RightPointList"] = right, r["DownPointList"] = down, r["LeftPointList"] = left;
            doc["rows"].push_back(r);
        };
        // Map 1: the three upper points give two walls, the single right point and the empty lower
        // list none, the two left points one; with the lid that makes four.
        row(1, 1, Points({{0, 10}, {5, 10}, {10, 10}}), Points({{10, 10}}), Points({}), Points({{0, 0}, {0, 10}}));
        // Map 2 has one edge of two points, so one wall and the lid. Its type also differs from
        // map 1's, and its lid is expected at another size and height.
        row(2, 11, Points({{0, 64}, {64, 64}}), Points({}), Points({}), Points({}));
        for (const auto& table : Pack::Tables::AllTables())
            if (table.m_name == "map") {
                // The rows take the packer's binary form and are read back, so writer and reader
                // have to agree on the table's layout.
                const auto bytes = Pack::Tables::WriteTable(table, doc);
                Data::TableReader reader(bytes);
                Data::StaticData::MapMgr().Load(reader);
            }
        std::string error;
        auto parsed = Engine::SceneFile::Parse(kWallXml, "pr_map_airwail.template", error, {}, true);
        ASSERT_TRUE(parsed) << error;
        m_template = std::make_unique<Engine::Template>(std::move(*parsed));
        // The logic gets a raw pointer while the fixture keeps ownership, so TearDown clears it
        // before m_template is destroyed.
        AirWallLogic::SetWallTemplate(m_template.get());
        m_logic = AirWallLogic::CreateLogic(m_observer);
    }
    void TearDown() override {
        // Runs while m_runtime is still alive, as members are destroyed after TearDown returns.
        AirWallLogic::DestroyAllData();
        AirWallLogic::SetWallTemplate(nullptr);
        Data::StaticData::ResetForTests();
    }
    // Returns the first used wall of that name and passes over references that have gone empty;
    // null when none matches.
    static Map_AirWail* Named(const std::string& name) {
        for (const auto& ref : AirWallLogic::UsedWalls())
            if (ref && ref->GetGameObject().Name() == name) return ref.Get();
        return nullptr;
    }
    static std::size_t ActiveWalls() {
        std::size_t n = 0;
        // Passing true brings in inactive children too, and ActiveSelf then reads each wall's own
        // flag. Walls kept for reuse are thus left out, and switching the parent off would not
        // change the count.
        for (auto* wall : AirWallLogic::Parent()->GetComponentsInChildren<Map_AirWail>(true))
            n += wall->GetGameObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: the logic goes first, before the template and the
    // observer it was given, and the runtime last.
    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<Engine::Template> m_template;
    std::unique_ptr<AirWallLogic> m_logic;
};

TEST_F(AirWalls, EdgeListsBecomeWallsAndALid) {
    AirWallLogic::CreateAirWall(1);
    // Three points make two walls, one point none.
    EXPECT_EQ(AirWallLogic::UsedWalls().size(), 2u + 0u + 0u + 1u + 1u);
    Map_AirWail* left = Named("Collider_XNegative");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->AirDir(), AirWailDir::XNegative);
    EXPECT_EQ(left->GetGameObject().Layer(), static_cast<int>(Common::GameLayer::AirWall));
    // (0, 0) to (0, 10): ten long, turned so that its own x runs along +z from the first point.
    const auto& t = left->GetTransform();
    EXPECT_TRUE(Near(t.TransformDirection({1, 0, 0}), {0, 0, 1}));
    EXPECT_EQ(t.Position(), Engine::Vec3(0));
    // Length, height, thickness. The centre lies at half the length and half the height, so the
    // box starts at the first point and rises from the ground: x from 0 to 10, y from 0 to 256.
    EXPECT_EQ(left->AirCollider()->Size(), Engine::Vec3(10, 256, 0.01f));
    EXPECT_EQ(left->AirCollider()->Center(), Engine::Vec3(5, 128, 0));
    EXPECT_FALSE(left->AirCollider()->IsTrigger());

    Map_AirWail* lid = Named("TopColliders");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->AirDir(), AirWailDir::None) << "a new lid has no side";
    EXPECT_EQ(lid->AirCollider()->Size(), Engine::Vec3(512, 3, 512));
    EXPECT_EQ(lid->AirCollider()->Center(), Engine::Vec3(256, 1.5f, 256));
    // At y 256 the lid's underside meets the top of the walls: its box is 3 high and centred 1.5
    // above its origin.
    EXPECT_EQ(lid->GetTransform().Position(), Engine::Vec3(0, 256, 0));
}

TEST_F(AirWalls, RebuildsReuseTheWallsAndTheParentSwitchesThemAll) {
    AirWallLogic::CreateAirWall(1);
    // Four objects exist by now, and map 2 needs two, so the second build can be served entirely
    // from them.
    const std::size_t made = AirWallLogic::Parent()->GetTransform().ChildCount();
    AirWallLogic::CreateAirWall(2);
    EXPECT_EQ(AirWallLogic::Parent()->GetTransform().ChildCount(), made) << "no new wall objects";
    EXPECT_EQ(AirWallLogic::UsedWalls().size(), 2u);
    EXPECT_EQ(ActiveWalls(), 2u) << "no wall of the first map stays up";
    Map_AirWail* lid = Named("TopColliders");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->AirCollider()->Size(), Engine::Vec3(650, 3, 650));
    EXPECT_EQ(lid->GetTransform().Position(), Engine::Vec3(0, 91, 0));
    // Map 1's lid had no side, so a side here means that this object was an edge wall before: lids
    // and walls come from one pool. Tell a lid by its name, not by AirDir.
    EXPECT_NE(lid->AirDir(), AirWailDir::None) << "a reused lid keeps its last side";

    // Hiding acts on the parent alone. The used list stays as it is, so showing again needs no
    // rebuild.
    AirWallLogic::ShowOrHideSkyWall(false);
    EXPECT_FALSE(AirWallLogic::Parent()->ActiveSelf());
    EXPECT_EQ(AirWallLogic::UsedWalls().size(), 2u);
    AirWallLogic::ShowOrHideSkyWall(true);
    EXPECT_TRUE(lid->GetGameObject().ActiveInHierarchy());

    // The walls of the previous map are put away even though the new id has no row.
    AirWallLogic::CreateAirWall(99);
    EXPECT_TRUE(AirWallLogic::UsedWalls().empty()) << "an unknown map builds nothing";
    EXPECT_EQ(ActiveWalls(), 0u);
}

TEST_F(AirWalls, TheEffectStandsOutsideTheSideItTouched) {
    // The contact is at (1, 2, 3), and the effect is moved 2 units outward along the touched
    // side's axis: z 3 + 2 = 5 for ZForward, x 1 - 2 = -1 for XNegative. None moves and turns
    // nothing.
    const struct {
        AirWailDir side;
        Engine::Vec3 at, euler;
    } cases[] = {{AirWailDir::ZForward, {1, 2, 5}, {90, 0, 0}},
                 {AirWailDir::ZNegative, {1, 2, 1}, {90, 0, 180}},
                 {AirWailDir::XForward, {3, 2, 3}, {90, 0, 90}},
                 {AirWailDir::XNegative, {-1, 2, 3}, {90, 0, 270}},
                 {AirWailDir::None, {7, 7, 7}, {0, 0, 0}}};
    auto& wall = Engine::GameObject::Create("wall").AddComponent<Map_AirWail>();
    for (const auto& c : cases) {
        auto& effect = Engine::GameObject::Create("ef_airwall").AddComponent<Engine::ParticleSystem>();
        // A start away from the contact point lets the None case show that the position was left
        // alone.
        effect.GetTransform().SetPosition({7, 7, 7});
        wall.SetAirDir(c.side);
        // Contact comes first: PlayEffect takes no position, so it places the effect by the point
        // remembered here.
        wall.OnPlayerContact({1, 2, 3});
        wall.PlayEffect(effect);
        EXPECT_TRUE(Near(effect.GetTransform().Position(), c.at)) << int(c.side);
        EXPECT_TRUE(Near(effect.GetTransform().Rotation() * Engine::Vec3(0, 0, 1),
                         Engine::Math::Euler(c.euler) * Engine::Vec3(0, 0, 1)))
            << int(c.side);
        EXPECT_TRUE(effect.IsPlaying());
    }
}

TEST_F(AirWalls, AWallHoldsOneLoadOfItsEffectHoweverOftenItIsTouched) {
    auto& effects = Logic::ParticleManager::Instance();
    // The manager is a singleton, so counts left by other tests would spoil the numbers below; the
    // reset at the end does the same for later tests.
    effects.Reset();
    auto& wall = Engine::GameObject::Create("wall").AddComponent<Map_AirWail>();
    for (int contact = 0; contact < 5; ++contact) wall.OnPlayerContact({1, 2, 3});
    EXPECT_EQ(effects.LoadCount(Map_AirWail::s_EffectName), 1);
    Engine::GameObject::Destroy(wall.GetGameObject());
    // Destruction is completed by the frame, and the load is given back with it.
    m_runtime.RunFrame();
    EXPECT_EQ(effects.LoadCount(Map_AirWail::s_EffectName), 0);
    effects.Reset();
}

}  // namespace
}  // namespace Korvane::Qev::Tests
