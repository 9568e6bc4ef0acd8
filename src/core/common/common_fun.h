// A strictly increasing key for stamping loads, so that a later load of the same slot supersedes one still in
// progress. Main thread only.
#pragma once

#include <cstdint>

namespace Korvane::Qev {

class CommonFun {
public:
    CommonFun() = delete;

    /// The local clock in ticks (100 ns since 0001-01-01), or the last key + 1 when the clock has not moved on.
    static std::int64_t GetUniqueKey();
    /// The local clock in ticks.
    static std::int64_t LocalTicks();

private:
    inline static std::int64_t m_nLastUniqueKey = 0;
};

}  // namespace Korvane::Qev
