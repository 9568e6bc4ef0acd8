// Dates and their texts. A DateTime is an instant; it is shown, and its calendar fields read, in the local time
// zone. Every text uses the invariant culture: ASCII digits and "AM"/"PM".
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvane::Qev::Common {

using DateTime = std::chrono::system_clock::time_point;

/// The local calendar fields of an instant.
struct LocalDateTime {
    std::int32_t m_nYear = 1970;
    std::int32_t m_nMonth = 1;  // 1..12
    std::int32_t m_nDay = 1;    // 1..31
    std::int32_t m_nHour = 0;
    std::int32_t m_nMinute = 0;
    std::int32_t m_nSecond = 0;
    std::int32_t m_nMillisecond = 0;
    std::int32_t m_nDayOfWeek = 4;  // 0 Sunday
};

class DateConvert {
public:
    DateConvert() = delete;

    static DateTime Now() { return std::chrono::system_clock::now(); }
    static LocalDateTime ToLocal(DateTime date);
    /// The instant of a local date and time; fields out of range roll over (day 32 is the next month's first).
    static DateTime FromLocal(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
                              std::int32_t minute = 0, std::int32_t second = 0, std::int32_t millisecond = 0);

    /// The date in a custom pattern: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f.. tt t, text in
    /// quotes and characters after a backslash as they stand, any other character as it stands.
    static std::string DatePattern(DateTime date, std::string_view format);
    static std::string Short24Pattern(DateTime date, std::string_view sep);
    /// 2024_03_05.
    static std::string Short24Pattern(DateTime date) { return Short24Pattern(date, "_"); }
    static std::string Normal24Pattern(DateTime date, std::string_view dateSep, std::string_view timeSep);
    /// 2024-03-05 13:07:09.
    static std::string Normal24Pattern(DateTime date) { return Normal24Pattern(date, "-", ":"); }
    /// 20240305130709.
    static std::string Normal24PatternNoSeparator(DateTime date);
    static std::string Normal12Pattern(DateTime date, std::string_view dateSep, std::string_view timeSep);
    /// 2024-03-05 01:07:09 PM.
    static std::string Normal12Pattern(DateTime date) { return Normal12Pattern(date, "-", ":"); }
    /// 1970-01-01 00:00:00 UTC plus ms milliseconds.
    static DateTime GetDateTimeByTimeStamp(std::int64_t ms);
};

}  // namespace Korvane::Qev::Common
