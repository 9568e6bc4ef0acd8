/*
 * Checks the deferred log of DebugEx from both of its ends. A Log call only queues a record;
 * Process takes one record and hands it to the viewer callback and to the engine's log, and
 * Engine::Log::Pump then passes the engine's copy to the hook. The fixture collects the two ends
 * in m_viewer and m_engine, so a test logs, runs Frame once per record and compares the vectors.
 * Queue, viewer and hook are static state shared by the whole process, which is why each test
 * starts and ends by clearing them.
 */
#include "core/log/debug_ex.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Korvane::Qev::Common {
namespace {

using Engine::LogRecord;
using Engine::LogType;

struct Written {
    std::string m_text;
    LogType m_type;
};

/// Captures what reaches the in-game viewer and the engine's log, from an empty queue.
class DebugExTest : public ::testing::Test {
protected:
    // The old queue is dropped and the engine's log pumped before this fixture's hook is set, so
    // leftovers of earlier tests never land in m_engine.
    void SetUp() override {
        DebugEx::Clear();
        Engine::Log::Pump();
        DebugEx::SetViewer(Callback<std::string, std::string, LogType>::Keyed(
            this, 1, [this](std::string text, std::string, LogType type) {
                m_viewer.push_back({text, type});
            }));
        Engine::Log::SetHook([this](const LogRecord& r) { m_engine.push_back(r); });
    }
    // Both callbacks capture this, so they must be gone before the fixture is destroyed; a later
    // record would otherwise call into a dead object.
    void TearDown() override {
        DebugEx::SetViewer({});
        Engine::Log::SetHook({});
        DebugEx::Clear();
    }
    /// One frame of the start-up component: the log step, then the engine delivering its own log.
    void Frame() {
        // Process comes first because it fills the log that Pump delivers. In the other order the
        // hook would see a record one frame late, and tests that expect both outputs after a
        // single Frame would fail.
        DebugEx::Process();
        Engine::Log::Pump();
    }
    std::vector<Written> m_viewer;
    std::vector<LogRecord> m_engine;
};

TEST_F(DebugExTest, OneRecordReachesTheOutputsPerFrameInTheOrderLogged) {
    for (int i = 0; i < 10; ++i) DebugEx::Log("record " + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
        Frame();
        ASSERT_EQ(m_viewer.size(), std::size_t(i + 1));
        EXPECT_EQ(m_viewer.back().m_text, "record " + std::to_string(i));
    }
    // An eleventh frame finds the queue empty and must add nothing to either side.
    Frame();
    EXPECT_EQ(m_viewer.size(), 10u);
    EXPECT_EQ(m_engine.size(), 10u);
}

TEST_F(DebugExTest, CodeSuffixAndTypeRouting) {
    // The three log functions share one signature, so a plain function pointer can select them.
    // NO_CODE leaves the suffix out, while 0 and negative numbers count as real codes and are
    // printed.
    const struct {
        void (*log)(std::string, std::int32_t);
        std::int32_t code;
        std::string expected;
        LogType type;
    } cases[] = {
        {&DebugEx::Log, DebugEx::NO_CODE, "a", LogType::Log},
        {&DebugEx::Log, 0, "a--ErrCode:[0]", LogType::Log},
        {&DebugEx::LogWarning, 2001701, "a--ErrCode:[2001701]", LogType::Warning},
        {&DebugEx::LogError, 3001701, "a--ErrCode:[3001701]", LogType::Error},
        {&DebugEx::LogError, -7, "a--ErrCode:[-7]", LogType::Error},
    };
    for (const auto& c : cases) {
        m_viewer.clear();
        m_engine.clear();
        c.log("a", c.code);
        Frame();
        ASSERT_EQ(m_viewer.size(), 1u);
        EXPECT_EQ(m_viewer[0].m_text, c.expected);
        EXPECT_EQ(m_viewer[0].m_type, c.type);
        ASSERT_EQ(m_engine.size(), 1u);
        EXPECT_EQ(m_engine[0].m_type, c.type);
        // The engine's text is the record's text, a line break and the captured stack.
        EXPECT_EQ(m_engine[0].m_strText.rfind(c.expected + "\r\n", 0), 0u) << m_engine[0].m_strText;
        // The 2 stands for the line break, so anything beyond it has to come from the stack.
        EXPECT_GT(m_engine[0].m_strText.size(), c.expected.size() + 2) << "no call stack";
    }
}

TEST_F(DebugExTest, StacksCanBeLeftOutAndAreKeptAgainOnceTurnedBackOn) {
    // Both records are queued before the first frame runs, yet only the first comes out bare: the
    // switch takes effect when a record is logged, not when it is processed.
    DebugEx::SetCaptureStacks(false);
    DebugEx::LogError("bare");
    DebugEx::SetCaptureStacks(true);
    DebugEx::LogError("full");
    Frame();
    Frame();
    ASSERT_EQ(m_engine.size(), 2u);
    EXPECT_EQ(m_engine[0].m_strText, "bare\r\n");
    EXPECT_GT(m_engine[1].m_strText.size(), std::string("full\r\n").size()) << "no call stack";
}

TEST_F(DebugExTest, AWriterThatThrowsBecomesAnEngineExceptionAndTheNextFrameGoesOn) {
    DebugEx::SetViewer(Callback<std::string, std::string, LogType>::Keyed(
        this, 2, [](std::string, std::string, LogType) { throw std::runtime_error("viewer broke"); }));
    DebugEx::Log("first");
    DebugEx::Log("second");
    Frame();
    // The failing record has already left the queue and reaches the engine only as the exception's
    // text. "second" is still waiting, hence the pending count of 1.
    ASSERT_EQ(m_engine.size(), 1u);
    EXPECT_EQ(m_engine[0].m_type, LogType::Exception);
    EXPECT_EQ(m_engine[0].m_strText, "viewer broke");
    EXPECT_EQ(DebugEx::PendingCount(), 1u);
}

TEST_F(DebugExTest, RecordsFromManyThreadsAreAllKeptInEachThreadsOrder) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < PER_THREAD; ++i) DebugEx::LogWarning(std::to_string(t) + ":" + std::to_string(i), i);
        });
    // The main thread drains while the workers are still logging.
    std::size_t drained = 0;
    while (drained < THREADS * PER_THREAD) {
        // Only this thread takes records out, so a count above zero guarantees that the next
        // Process has one to deliver. The viewer runs inside Process, so m_viewer is touched by
        // this thread alone and needs no lock.
        if (DebugEx::PendingCount() > 0) {
            DebugEx::Process();
            ++drained;
        }
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(DebugEx::PendingCount(), 0u);
    ASSERT_EQ(m_viewer.size(), std::size_t(THREADS * PER_THREAD));
    // Threads may interleave freely, so order is checked per thread: next[t] is the number due
    // from thread t. After "3:0" and "3:1" the next text starting with 3 must be
    // "3:2--ErrCode:[2]".
    std::vector<int> next(THREADS, 0);
    for (const auto& w : m_viewer) {
        const auto colon = w.m_text.find(':');
        const int t = std::stoi(w.m_text.substr(0, colon));
        EXPECT_EQ(w.m_text, fmt::format("{}:{}--ErrCode:[{}]", t, next[t], next[t]));
        ++next[t];
    }
    // Empties the engine's log of the 4000 warnings while the hook is still in place, so the next
    // test does not inherit them.
    Engine::Log::Pump();
}

}  // namespace
}  // namespace Korvane::Qev::Common
