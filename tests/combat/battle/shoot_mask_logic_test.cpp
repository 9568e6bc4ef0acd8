/*
 * Covers the marks that shots leave behind: which ammunition makes one, how long it stands and how
 * its node and object are reused. Nodes move between a list in use and a free queue, both shared
 * by the whole class. GetMaskNode takes from the queue or makes a new node, and OnUpdate adds the
 * frame's time and returns finished nodes. Each test needs ammunition rows, a mask template and a
 * main player for the marks to face, and the fixture supplies them.
 */
#include "combat/battle/shoot_mask_logic.h"

#include <gtest/gtest.h>

#include "combat/battle/battle_fixture.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "resources/data/table_reader.h"
#include "resources/data/table_writer.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::AmorType;
using Logic::Battle::ShootMaskLogic;
using Logic::Battle::ShootMaskNode;

// The first six ids get a row in the fixture; kUnknown gets none, to stand for ammunition missing
// from the table.
constexpr std::int32_t kGun = 100001, kSniper = 100002, kArrow = 100003, kBolt = 100004, kWater = 100005,
                       kMushroom = 100006, kUnknown = 999;

// Loads the ammunition table through the real writer and reader, so the rows pass through the same
// parsing as game data.
class ShootMasks : public BattleTest {
protected:
    // The base SetUp resets the static data, so the rows can only be loaded after it.
    void SetUp() override {
        BattleTest::SetUp();
        ShootMaskLogic::ResetForTests();
        const std::pair<std::int32_t, AmorType> rows[] = {
            {kGun, AmorType::MachineGun}, {kSniper, AmorType::Snipe}, {kArrow, AmorType::Bow},
            {kBolt, AmorType::Crossbow},  {kWater, AmorType::Water},  {kMushroom, AmorType::FluoreMushroom}};
        Data::TableWriter out;
        // The row count precedes the rows, and the fields of each row must be written in the order
        // in which the table loads them.
        out.I32(static_cast<std::int32_t>(std::size(rows)));
        for (const auto& [id, type] : rows)
            out.I32(id).Str("m_bullet").Str("").U8(1).U8(0).Str("").U8(static_cast<std::uint8_t>(type)).Str("").U8(0);
        Data::TableReader reader(out.Bytes());
        Data::StaticData::AmmunitionMgr().Load(reader);

        std::string error;
        auto parsed =
            Engine::SceneFile::Parse(R"(<object name="pr_block_mask"/>)", "pr_block_mask.template", error, {}, true);
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // template.
        ASSERT_TRUE(parsed) << error;
        m_template = std::make_unique<Engine::Template>(std::move(*parsed));
        ShootMaskLogic::SetMaskTemplate(m_template.get());
        Adopt();
    }
    // The mask state is reset while the template, the scene and the player still exist, before the
    // base class takes them down.
    void TearDown() override {
        ShootMaskLogic::ResetForTests();
        BattleTest::TearDown();
    }

    // The logic is given only a raw pointer, so the fixture must keep the template alive for as
    // long as masks can be made.
    std::unique_ptr<Engine::Template> m_template;
};

// Even ammunition without a mark gets a node, with a total time of 0 and no visible object, so
// callers always receive a reference. Each case ends before the next begins, which is why six
// kinds of known ammunition and one unknown share a single node.
TEST_F(ShootMasks, GunShotsLeaveAMarkArrowsWaterMushroomsAndUnknownAmmoNone) {
    const struct {
        std::int32_t ammo;
        bool marks;
    } cases[] = {{kGun, true},    {kSniper, true},    {kArrow, false},  {kBolt, false},
                 {kWater, false}, {kMushroom, false}, {kUnknown, false}};
    for (const auto& [ammo, marks] : cases) {
        const ShootMaskNode& node = ShootMaskLogic::GetMaskNode(ammo, {1, 2, 3});
        EXPECT_EQ(node.m_nTotalTime, marks ? 3.0f : 0.0f) << ammo;
        EXPECT_EQ(node.m_objMask.Get() && node.m_objMask.Get()->ActiveSelf(), marks) << ammo;
        ShootMaskLogic::OnUpdate(0.1f);
        // A mark never shown is free again at the next frame.
        EXPECT_EQ(ShootMaskLogic::UsingMaskList().size(), marks ? 1u : 0u) << ammo;
        // 5 seconds is longer than the 3 a mark stands, so this ends it whatever was ticked
        // before.
        ShootMaskLogic::OnUpdate(5);
        EXPECT_TRUE(ShootMaskLogic::UsingMaskList().empty()) << ammo;
    }
    // Every mark went back to one free node, reused each time.
    EXPECT_EQ(ShootMaskLogic::FreeMaskList().size(), 1u);
}

// 1 + 1.5 = 2.5 seconds leaves the mark standing, and another 0.5 reaches exactly 3, which already
// ends it. Both of its times are then back at 0, so the next use starts afresh.
TEST_F(ShootMasks, AMarkStandsThreeSecondsFacingThePlayerAndItsObjectIsReused) {
    ShootMaskNode& first = ShootMaskLogic::GetMaskNode(kGun, {4, 1, 10});
    Engine::GameObject* object = first.m_objMask.Get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "ShotMask_100001");
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().Position(), Engine::Vec3(4, 1, 10));
    // The player stands at (4, 1, 4): straight back along z.
    EXPECT_LT(glm::length(object->GetTransform().Forward() - Engine::Vec3(0, 0, -1)), 1e-4f);

    ShootMaskLogic::OnUpdate(1);
    ShootMaskLogic::OnUpdate(1.5f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(ShootMaskLogic::UsingMaskList().size(), 1u);
    ShootMaskLogic::OnUpdate(0.5f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(first.m_nTotalTime, 0);
    EXPECT_EQ(first.m_nTime, 0);
    EXPECT_TRUE(ShootMaskLogic::UsingMaskList().empty());

    // The next shot takes the same mark and object, which keeps its first name, and faces the player anew.
    m_player->GetTransform().SetPosition({10, 1, 10});
    ShootMaskNode& second = ShootMaskLogic::GetMaskNode(kSniper, {4, 1, 10});
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.m_objMask.Get(), object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->Name(), "ShotMask_100001");
    // From the mark at (4, 1, 10) to the player now at (10, 1, 10) the direction is +x. The old
    // direction would mean that a reused mark is not turned again.
    EXPECT_LT(glm::length(object->GetTransform().Forward() - Engine::Vec3(1, 0, 0)), 1e-4f);

    // A mark whose object went with its scene makes a new one.
    Engine::GameObject::Destroy(*object);
    // The frame lets the destruction take effect, after which the object pointer must not be used.
    // The node survives, and the following update returns it to the queue.
    m_runtime->RunFrame();
    ShootMaskLogic::OnUpdate(5);
    const ShootMaskNode& third = ShootMaskLogic::GetMaskNode(kGun, {0, 0, 0});
    ASSERT_NE(third.m_objMask.Get(), nullptr);
    EXPECT_TRUE(third.m_objMask.Get()->ActiveSelf());
}

// Uses several marks of different age to check the walk over the list while nodes are being
// removed from it.
TEST_F(ShootMasks, EachMarkIsTickedOnceAndLeavesInOrderWhileTheListIsWalked) {
    // Marks made at 0, 1 and 2 seconds, then one at 2.5 s that never shows.
    ShootMaskNode* a = &ShootMaskLogic::GetMaskNode(kGun, {0, 0, 0});
    ShootMaskLogic::OnUpdate(1);
    ShootMaskNode* b = &ShootMaskLogic::GetMaskNode(kGun, {1, 0, 0});
    ShootMaskLogic::OnUpdate(1);
    ShootMaskNode* c = &ShootMaskLogic::GetMaskNode(kGun, {2, 0, 0});
    ShootMaskLogic::OnUpdate(0.5f);
    ShootMaskNode* d = &ShootMaskLogic::GetMaskNode(kArrow, {3, 0, 0});
    EXPECT_EQ(a->m_nTime, 2.5f);
    EXPECT_EQ(b->m_nTime, 1.5f);
    EXPECT_EQ(c->m_nTime, 0.5f);

    // One frame ends the first two side by side and frees the arrow's; the third is still ticked once.
    ShootMaskLogic::OnUpdate(1.5f);
    ASSERT_EQ(ShootMaskLogic::UsingMaskList().size(), 1u);
    EXPECT_EQ(ShootMaskLogic::UsingMaskList()[0].get(), c);
    EXPECT_EQ(c->m_nTime, 2.0f);
    ASSERT_EQ(ShootMaskLogic::FreeMaskList().size(), 3u);
    EXPECT_EQ(ShootMaskLogic::FreeMaskList()[0].get(), a);
    EXPECT_EQ(ShootMaskLogic::FreeMaskList()[1].get(), b);
    EXPECT_EQ(ShootMaskLogic::FreeMaskList()[2].get(), d);

    // A burst takes the free marks first, in queue order, and only then makes new ones.
    EXPECT_EQ(&ShootMaskLogic::GetMaskNode(kGun, {}), a);
    EXPECT_EQ(&ShootMaskLogic::GetMaskNode(kGun, {}), b);
    EXPECT_EQ(&ShootMaskLogic::GetMaskNode(kGun, {}), d);
    // The queue is empty by now, so this call makes a new node: c, the reused a, b and d, and this
    // one make five.
    ShootMaskLogic::GetMaskNode(kGun, {});
    EXPECT_EQ(ShootMaskLogic::UsingMaskList().size(), 5u);
    EXPECT_TRUE(ShootMaskLogic::FreeMaskList().empty());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
