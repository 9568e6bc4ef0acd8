/*
 * Tests callback lists that are combined with += and taken apart with -=. Entries are matched by
 * object and method, so a callback built afresh can remove an earlier one. Callback ignores a call
 * when empty, while RCallback throws because it has no result to give.
 */
#include "core/events/callback.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvane::Qev::Common {
namespace {

struct Counter {
    int m_nValue = 0;
    int Add(int n) { return m_nValue += n; }
    int Twice(int n) { return 2 * n; }
    void Bump(int n) { m_nValue += n; }
};

TEST(Callback, CombiningAppendsAndRemovingTakesTheLastEqualEntry) {
    Counter a, b;
    Callback<int> cb = Callback<int>::Bind(&a, &Counter::Bump);
    cb += Callback<int>::Bind(&b, &Counter::Bump);
    cb += Callback<int>::Bind(&a, &Counter::Bump);
    // The list is a, b, a, so a is bumped twice and b once.
    cb(1);
    EXPECT_EQ(a.m_nValue, 2);
    EXPECT_EQ(b.m_nValue, 1);
    cb -= Callback<int>::Bind(&a, &Counter::Bump);
    EXPECT_EQ(cb.Count(), 2u);
    // Had the first a been removed, the list would end in a; ending in b proves that the later one
    // went.
    EXPECT_TRUE(cb.Entries().back() == Callback<int>::Bind(&b, &Counter::Bump).Entries().front());
    // A callback that is not in the list leaves it unchanged; removing everything leaves the empty value.
    Counter stranger;
    cb -= Callback<int>::Bind(&stranger, &Counter::Bump);
    EXPECT_EQ(cb.Count(), 2u);
    cb -= Callback<int>::Bind(&a, &Counter::Bump);
    cb -= Callback<int>::Bind(&b, &Counter::Bump);
    EXPECT_EQ(cb.Count(), 0u);
    EXPECT_FALSE(cb);
    EXPECT_NO_THROW(cb(5));
    EXPECT_EQ(Callback<int>::TypeName(), "Callback`1");
    EXPECT_EQ(Callback<>::TypeName(), "Callback");
}

TEST(RCallback, ReturnsTheLastResultAndRefusesToCallEmpty) {
    Counter a;
    RCallback<int, int> cb = RCallback<int, int>::Bind(&a, &Counter::Add);
    cb += RCallback<int, int>::Bind(&a, &Counter::Twice);
    // Add returns 5 and Twice returns 10, and the caller gets the last.
    EXPECT_EQ(cb(5), 10);
    EXPECT_EQ(a.m_nValue, 5);  // every entry ran
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((RCallback<int, int>::TypeName()), "RCallback`2");
    EXPECT_THROW(RCallback<int>{}(), EmptyCallbackError);
}

}  // namespace
}  // namespace Korvane::Qev::Common
