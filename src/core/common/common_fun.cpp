/*
 * Turns the wall clock into local-time ticks and derives keys from them that keep rising even when
 * the clock is set back.
 */
#include "core/common/common_fun.h"

#include <chrono>
#include <ctime>

namespace Korvane::Qev {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;
constexpr std::int64_t TICKS_PER_SECOND = 10000000LL;

}  // namespace

std::int64_t CommonFun::LocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::int64_t ticks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(now.time_since_epoch()).count();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // tm_gmtoff is seconds east of UTC, so two hours ahead adds 7200 * 10,000,000 ticks.
    return UNIX_EPOCH_TICKS + ticks + static_cast<std::int64_t>(tm.tm_gmtoff) * TICKS_PER_SECOND;
}

std::int64_t CommonFun::GetUniqueKey() {
    const std::int64_t now = LocalTicks();
    // With last key 500, a clock of 500 or 490 gives 501.
    m_nLastUniqueKey = now > m_nLastUniqueKey ? now : m_nLastUniqueKey + 1;
    return m_nLastUniqueKey;
}

}  // namespace Korvane::Qev
