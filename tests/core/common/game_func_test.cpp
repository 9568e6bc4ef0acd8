/*
 * Checks the static helpers of GameFunc by calling them with fixed inputs and comparing exact
 * results. The id tests replace the generator's time source with FakeClock, which reads s_fakeNow,
 * so a test decides when a millisecond passes. The fixture installs that clock before a test and
 * removes it afterwards, since the setting is global to GameFunc. The other tests cover block
 * indices, building turns, segments, dates, layers and cloning, mostly as tables of cases or as a
 * conversion followed by its inverse.
 */
#include "core/common/game_func.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Qev::Common {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Atomic because a helper thread advances it while the test thread is inside NextId reading it.
std::atomic<std::int64_t> s_fakeNow = 0;
std::int64_t FakeClock() { return s_fakeNow.load(); }

/// Ids drawn under a clock the test moves by hand. Each test starts its clock well past any millisecond that an
/// earlier test, in whatever order, has handed out.
class NextIdTest : public ::testing::Test {
protected:
    // The static run counter survives from one test to the next, so the first test starts one hour
    // ahead of real time, the second two hours, and so on. The tests move the clock by a minute at
    // most, so their ranges cannot meet.
    void SetUp() override {
        static std::int64_t s_nRun = 0;
        constexpr std::int64_t HOUR_MS = 3600 * 1000;
        const std::int64_t realNow =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        s_fakeNow = realNow + HOUR_MS * ++s_nRun;
        GameFunc::SetIdClock(&FakeClock);
    }
    void TearDown() override { GameFunc::SetIdClock(nullptr); }
};

// These three split an id into its fields: 12 low bits of sequence, 10 bits of worker, and the
// milliseconds above bit 22. For example (5 << 22) | (3 << 12) | 7 gives 5, 3 and 7.
constexpr std::int64_t Millis(std::int64_t id) { return id >> 22; }
constexpr std::int64_t Worker(std::int64_t id) { return (id >> 12) & 1023; }
constexpr std::int64_t Sequence(std::int64_t id) { return id & 4095; }

TEST_F(NextIdTest, CountsWithinAMillisecondAndMovesOnWhenTheSequenceWraps) {
    s_fakeNow += 5;  // a millisecond no earlier id used
    const std::int64_t first = GameFunc::NextId(0);
    EXPECT_EQ(Sequence(first), 0);
    EXPECT_EQ(GameFunc::NextId(0), first + 1);
    // Two ids are already taken, so the loop draws sequences 2 to 4095 and uses up the
    // millisecond's 4096 values.
    for (int i = 2; i < 4096; ++i) GameFunc::NextId(0);
    // The 4097th id waits for the next millisecond; the clock moves while it spins.
    std::thread tick([] {
        // The pause lets the test thread reach NextId first. If the tick still wins the race the
        // checks below hold anyway, because a new millisecond also starts at sequence 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s_fakeNow += 1;
    });
    const std::int64_t next = GameFunc::NextId(0);
    // The thread has to be joined before it goes out of scope, as destroying a joinable
    // std::thread ends the program.
    tick.join();
    EXPECT_EQ(Millis(next), Millis(first) + 1);
    EXPECT_EQ(Sequence(next), 0);
}

TEST_F(NextIdTest, WorkerIsTakenModulo1023AndABackwardClockRepeatsNothing) {
    s_fakeNow += 100;
    // 1023 % 1023 is 0 and 1024 % 1023 is 1, so workers 0 and 1023 share one field value.
    EXPECT_EQ(Worker(GameFunc::NextId(1023)), 0);
    EXPECT_EQ(Worker(GameFunc::NextId(1024)), 1);
    EXPECT_EQ(Worker(GameFunc::NextId(5)), 5);
    std::set<std::int64_t> ids;
    for (int i = 0; i < 10; ++i) ids.insert(GameFunc::NextId(0));
    // Both batches use worker 0, so a generator that simply followed the clock back could hand out
    // old values again. A repeat would leave the set with fewer than 20 entries.
    s_fakeNow -= 50;
    for (int i = 0; i < 10; ++i) ids.insert(GameFunc::NextId(0));
    EXPECT_EQ(ids.size(), 20u);
}

TEST_F(NextIdTest, AClockSetFarBackNeverHoldsTheGenerator) {
    s_fakeNow += 200;
    const std::int64_t before = GameFunc::NextId(0);
    s_fakeNow -= 60 * 1000;  // a minute back, and it stays there
    std::int64_t last = before;
    for (int i = 0; i < 3 * 4096; ++i) {
        const std::int64_t id = GameFunc::NextId(0);
        ASSERT_GT(id, last) << i;
        last = id;
    }
    // The id in before has sequence 0, so 4095 more fit in its millisecond. Of the 12288 ids
    // drawn, 8192 fill the next two milliseconds and the single one left over opens the third.
    EXPECT_EQ(Millis(last), Millis(before) + 3) << "each full millisecond borrows the next";
}

TEST(GameFunc, RealClockIdsFromManyThreadsAreUnique) {
    // The vector has its final size before any thread starts, so the references stay valid, and
    // each thread appends to its own element without a lock.
    std::vector<std::vector<std::int64_t>> perThread(4);
    std::vector<std::thread> threads;
    for (auto& ids : perThread)
        threads.emplace_back([&ids] {
            for (int i = 0; i < 5000; ++i) ids.push_back(GameFunc::NextId(0));
        });
    for (auto& t : threads) t.join();
    std::set<std::int64_t> all;
    for (const auto& ids : perThread) all.insert(ids.begin(), ids.end());
    EXPECT_EQ(all.size(), 20000u);
}

TEST(GameFunc, BlockIndexAndCoordinate) {
    DebugEx::Clear();
    // In the expected indices x runs fastest, then z, then y: {15, 255, 15} is 15 + 15 * 16 + 255
    // * 256 = 65535. The 3.9 case shows that a fraction is cut off, which is why the way back is
    // compared with the truncated coordinate.
    const struct {
        Vec3 coord;
        std::uint16_t index;
    } cases[] = {{{15, 255, 15}, 65535}, {{0, 1, 0}, 256}, {{1, 0, 1}, 17}, {{3.9f, 0, 0}, 3}};
    for (const auto& [coord, index] : cases) {
        EXPECT_EQ(GameFunc::GetBlockIndexByCoord(coord.x, coord.y, coord.z, 16, 16), index);
        const bVector3 cell = GameFunc::GetBlockbCoordByIndex(index, 16, 16);
        EXPECT_EQ(Vec3(cell), glm::trunc(coord));
    }
    EXPECT_EQ(GameFunc::GetBlockbCoordByIndex(65535, 16, 16), bVector3(15, 255, 15));
    // With lengths 4 and 2 a layer holds 8 cells, so 20 = 2 * 8 + 1 * 4 + 0 gives y 2, z 1 and x
    // 0.
    EXPECT_EQ(GameFunc::GetBlockCoordByIndex(20, 4, 2), Vec3(0, 2, 1));
    EXPECT_EQ(DebugEx::PendingCount(), 0u);

    std::vector<std::string> logged;
    DebugEx::SetViewer(Callback<std::string, std::string, Engine::LogType>::Keyed(
        &logged, 1, [&](std::string text, std::string, Engine::LogType) { logged.push_back(text); }));
    // A negative coordinate yields index 0, the same value as the first cell, so the log entry is
    // what tells them apart. The message prints x, z, y, hence -1,3,2.
    EXPECT_EQ(GameFunc::GetBlockIndexByCoord(-1, 2, 3, 16, 16), 0);
    DebugEx::Process();
    // The viewer writes to the local vector, so it must be detached before the test returns.
    DebugEx::SetViewer({});
    EXPECT_EQ(logged,
              (std::vector<std::string>{"GetBlockIdByLocalPos error, xzy can not be null.-1,3,2--ErrCode:[3001701]"}));
}

TEST(GameFunc, BlockRotationByFace) {
    // For the six named faces the block's own turn of 180 appears as the y angle, while the face
    // sets x and z. A value outside the enum gives all zeros and loses the turn too.
    const struct {
        BlockFace face;
        Vec3 angles;
    } cases[] = {{BlockFace::Left, {0, 180, 270}},      {BlockFace::Right, {0, 180, 90}},
                 {BlockFace::Up, {180, 180, 0}},        {BlockFace::Down, {0, 180, 0}},
                 {BlockFace::Forward, {270, 180, 0}},   {BlockFace::Back, {90, 180, 0}},
                 {static_cast<BlockFace>(9), {0, 0, 0}}};
    for (const auto& [face, angles] : cases)
        EXPECT_EQ(GameFunc::GetBlockRotation(face, BlockRotation::Angle_180), angles) << face;
}

TEST(GameFunc, BuildingTurnsAndTheirInverse) {
    EXPECT_EQ(GameFunc::RotateYCoord({2, 5, 0}, 90, 0, 0, {4, 1, 4}), Vec3(0, 5, -3));
    EXPECT_EQ(GameFunc::RotateYCoord({2, 5, 0}, 0, 0, 0, {4, 1, 4}), Vec3(2, 5, 0));
    // A quarter turn swaps the x and z extents; a half turn leaves them as they are.
    EXPECT_EQ(GameFunc::RotateYScale(90, {1, 2, 3}), Vec3(3, 2, 1));
    EXPECT_EQ(GameFunc::RotateYScale(180, {1, 2, 3}), Vec3(1, 2, 3));
    EXPECT_EQ(GameFunc::RotateYCoordOffset(180), Vec3(-1, 0, -1));
    EXPECT_EQ(GameFunc::RotateYCoordOffset(45), Vec3(0, 0, 0));
    // At 180 both extents are subtracted: 10.7 - 4 and 20.2 - 6 become 6 and 14. At 90 just z
    // moves, by the x extent: 20.2 - 4 becomes 16.
    EXPECT_EQ(GameFunc::GetBuildingPosByWorldPosScale({10.7f, 3, 20.2f}, 180, {4, 1, 6}), sVector3(6, 3, 14));
    EXPECT_EQ(GameFunc::GetBuildingPosByWorldPosScale({10.7f, 3, 20.2f}, 90, {4, 1, 6}), sVector3(10, 3, 16));

    // Every cell of a 4 x 3 x 6 building turned each way comes back where it was.
    const bVector3 size(4, 3, 6);
    for (ChunkRotaion turn :
         {ChunkRotaion::Angle_0, ChunkRotaion::Angle_90, ChunkRotaion::Angle_180, ChunkRotaion::Angle_270}) {
        std::set<std::array<int, 3>> seen;
        // The walk covers the layer y = 1, which has 4 * 6 = 24 cells.
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 6; ++z) {
                const bVector3 turned = GameFunc::GetRotCoord(Vec3(x, 1, z), turn, size);
                seen.insert({turned.x, turned.y, turned.z});
                EXPECT_EQ(GameFunc::Return2OriCoord(turned.x, turned.y, turned.z, turn, size), Vec3(x, 1, z))
                    << turn << " " << x << "," << z;
            }
        EXPECT_EQ(seen.size(), 24u) << turn;
    }
}

TEST(GameFunc, SegmentsCrossOrTouch) {
    // The result is signed, positive for a counter-clockwise triple, and twice the triangle's
    // area: 2 * 2 - 0 * 0 = 4 for an area of 2.
    EXPECT_GT(GameFunc::DeterminantArea({0, 0}, {1, 0}, {0, 1}), 0);
    EXPECT_DOUBLE_EQ(GameFunc::DeterminantArea({0, 0}, {2, 0}, {0, 2}), 4);
    // The first pair meets at (1, 1). In the last, the second segment starts on the first one's
    // line but beyond its end, so being collinear is not enough.
    const struct {
        Vec2 a, b, c, d;
        bool crosses;
    } cases[] = {{{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
                 {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true},  // touching end points
                 {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
                 {{0, 0}, {1, 1}, {2, 2}, {3, 0}, false}};
    for (const auto& c : cases) EXPECT_EQ(GameFunc::IntersectSegment(c.a, c.b, c.c, c.d), c.crosses);
}

TEST(GameFunc, DateConversions) {
    // ConvertSecondToDateTime takes milliseconds, and the way back drops the remaining 123 of
    // them.
    EXPECT_EQ(GameFunc::ConvertDateTimeToSecond(GameFunc::ConvertSecondToDateTime(1700000000123.0)), 1700000000u);
    EXPECT_EQ(GameFunc::ConvertSecondToDateTime(1500), GameFunc::s_UnixStartTime + std::chrono::milliseconds(1500));
    // The result is an unsigned 32-bit count, so dates before its range give 0 and dates after it
    // give the largest value, 4294967295.
    EXPECT_EQ(GameFunc::ConvertDateTimeToSecond(DateConvert::FromLocal(1960, 5, 1)), 0u);
    EXPECT_EQ(GameFunc::ConvertDateTimeToSecond(DateConvert::FromLocal(2200, 1, 1)), 4294967295u);

    // Half a minute before midnight on a leap day, the next refresh has to carry over both the day
    // and the month.
    const DateTime next = GameFunc::GetNextRefreshDateTime(DateConvert::FromLocal(2024, 2, 29, 23, 59, 30));
    EXPECT_EQ(DateConvert::Normal24Pattern(next), "2024-03-01 00:00:00");
}

TEST(GameFunc, LayersByGameLayerName) {
    Engine::Runtime runtime;
    GameFunc::SetEngineLayerNames();
    EXPECT_EQ(Engine::Layers::NameToLayer("Monster"), 9);
    auto& root = Engine::GameObject::Create("root");
    auto& child = Engine::GameObject::Create("child", root.GetTransform());
    // An inactive child shows that the recursive SetLayer below reaches objects that are switched
    // off.
    child.SetActive(false);
    GameFunc::SetLayer(root, GameLayer::UI, false);
    EXPECT_EQ(root.Layer(), 4);
    EXPECT_EQ(child.Layer(), 0);
    GameFunc::SetLayer(root, GameLayer::Player, true);
    EXPECT_EQ(child.Layer(), 5);

    // Before anything has named the engine's layers, the first use names them.
    Engine::Layers::SetName(9, "");
    GameFunc::SetLayer(root, GameLayer::Monster, false);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(Engine::Layers::NameToLayer("Monster"), 9);
}

TEST(GameFunc, DeepCloneSharesNothing) {
    struct Record {
        std::vector<int> m_listValues;
        std::string m_strName;
    };
    const Record source{{1, 2}, "a"};
    auto copy = GameFunc::DeepClone(&source);
    ASSERT_TRUE(copy);
    copy->m_listValues.push_back(3);
    // The push into the copy must not show in the source, so the clone has to own a vector of its
    // own.
    EXPECT_EQ(source.m_listValues.size(), 2u);
    EXPECT_EQ(GameFunc::DeepClone<Record>(nullptr), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Common
