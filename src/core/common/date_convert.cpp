/*
 * Converts between clock time points and local calendar fields, and formats those fields as text.
 * Each formatter first calls ToLocal, so the output follows the time zone of the process.
 * DatePattern walks its format string and passes each run of one pattern letter to AppendField,
 * while the other formatters have fixed layouts. Months run from 1 to 12 and weekdays from 0 for
 * Sunday, which the name tables depend on.
 */
#include "core/common/date_convert.h"

#include <algorithm>
#include <array>
#include <ctime>

#include <fmt/format.h>

namespace Korvane::Qev::Common {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> MONTH_NAMES{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};
// Starts at Sunday to match tm_wday, which ToLocal copies unchanged.
constexpr std::array<std::string_view, 7> DAY_NAMES{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

// The width is a minimum and cuts nothing: 7 at width 2 gives "07", and 2005 at width 3 stays
// "2005".
std::string Padded(std::int64_t value, std::size_t width) { return fmt::format("{:0{}}", value, width); }

/// One run of a pattern letter, e.g. "yyyy" or "h".
void AppendField(std::string& out, char letter, std::size_t count, const LocalDateTime& t) {
    switch (letter) {
        case 'y':
            // For 2005, "yy" gives "05", "y" gives "5" and "yyyy" gives "2005".
            out += count == 2   ? Padded(t.m_nYear % 100, 2)
                   : count == 1 ? std::to_string(t.m_nYear % 100)
                                : Padded(t.m_nYear, count);
            break;
        case 'M':
            if (count >= 4)
                out += MONTH_NAMES[std::size_t(t.m_nMonth - 1)];
            else if (count == 3)
                out += MONTH_NAMES[std::size_t(t.m_nMonth - 1)].substr(0, 3);
            else
                out += Padded(t.m_nMonth, count);
            break;
        case 'd':
            if (count >= 4)
                out += DAY_NAMES[std::size_t(t.m_nDayOfWeek)];
            else if (count == 3)
                out += DAY_NAMES[std::size_t(t.m_nDayOfWeek)].substr(0, 3);
            else
                out += Padded(t.m_nDay, count);
            break;
        case 'H':
            out += Padded(t.m_nHour, std::min<std::size_t>(count, 2));
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1. Runs longer than two letters are
            // treated as two.
            out += Padded(t.m_nHour % 12 == 0 ? 12 : t.m_nHour % 12, std::min<std::size_t>(count, 2));
            break;
        case 'm':
            out += Padded(t.m_nMinute, std::min<std::size_t>(count, 2));
            break;
        case 's':
            out += Padded(t.m_nSecond, std::min<std::size_t>(count, 2));
            break;
        case 'f': {
            // Fractions of a second to as many digits as asked; the clock is read to the millisecond.
            std::string digits = Padded(t.m_nMillisecond, 3);
            // Widened to at least three digits before the cut, so 7 ms gives "00" for "ff" and
            // "00700" for "fffff".
            digits.resize(std::max<std::size_t>(count, 3), '0');
            out += digits.substr(0, count);
            break;
        }
        case 't':
            out += std::string_view(t.m_nHour < 12 ? "AM" : "PM").substr(0, count >= 2 ? 2 : 1);
            break;
        default:
            out.append(count, letter);
            break;
    }
}

// Must list the same letters as the cases in AppendField; a letter missing here is copied to the
// output as plain text.
bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' || c == 't';
}

}  // namespace

LocalDateTime DateConvert::ToLocal(DateTime date) {
    const auto ms = time_point_cast<milliseconds>(date).time_since_epoch().count();
    std::int64_t seconds = ms / 1000;
    std::int64_t millis = ms % 1000;
    // Division rounds toward zero, so times before 1970 leave a negative remainder. For -1 ms this
    // turns 0 s and -1 ms into -1 s and 999 ms, keeping the millisecond field within 0 to 999.
    if (millis < 0) millis += 1000, seconds -= 1;
    const std::time_t tt = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<std::int32_t>(millis),
            tm.tm_wday};
}

DateTime DateConvert::FromLocal(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                std::int32_t minute, std::int32_t second, std::int32_t millisecond) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    // mktime also carries fields that are out of range, so month 13 becomes January of the next
    // year.
    const std::time_t tt = std::mktime(&tm);
    return DateTime(seconds(tt)) + milliseconds(millisecond);
}

std::string DateConvert::DatePattern(DateTime date, std::string_view format) {
    const LocalDateTime t = ToLocal(date);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // A backslash copies the next character as it is. One at the very end has nothing to
        // escape and is printed itself.
        if (c == '\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
        } else if (c == '\'' || c == '"') {
            // Text between matching quotes is copied without its quotes, and a backslash inside
            // has no special meaning. An unclosed quote runs to the end of the format, and the
            // index then steps past the end and stops the loop.
            const std::size_t end = format.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            out += format.substr(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (IsPatternLetter(c)) {
            std::size_t count = 1;
            while (i + count < format.size() && format[i + count] == c) ++count;
            // The whole run goes over at once because its length selects the form: "MMM" is a
            // short name, not three month numbers.
            AppendField(out, c, count, t);
            i += count;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string DateConvert::Short24Pattern(DateTime date, std::string_view sep) {
    const LocalDateTime t = ToLocal(date);
    return fmt::format("{:04}{}{:02}{}{:02}", t.m_nYear, sep, t.m_nMonth, sep, t.m_nDay);
}

std::string DateConvert::Normal24Pattern(DateTime date, std::string_view dateSep, std::string_view timeSep) {
    const LocalDateTime t = ToLocal(date);
    return fmt::format("{:04}{}{:02}{}{:02} {:02}{}{:02}{}{:02}", t.m_nYear, dateSep, t.m_nMonth, dateSep, t.m_nDay,
                       t.m_nHour, timeSep, t.m_nMinute, timeSep, t.m_nSecond);
}

std::string DateConvert::Normal24PatternNoSeparator(DateTime date) {
    const LocalDateTime t = ToLocal(date);
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", t.m_nYear, t.m_nMonth, t.m_nDay, t.m_nHour, t.m_nMinute,
                       t.m_nSecond);
}

std::string DateConvert::Normal12Pattern(DateTime date, std::string_view dateSep, std::string_view timeSep) {
    const LocalDateTime t = ToLocal(date);
    // Midnight prints as 12 with AM and noon as 12 with PM, since the marker is taken from the
    // 24-hour value.
    const int hour12 = t.m_nHour % 12 == 0 ? 12 : t.m_nHour % 12;
    return fmt::format("{:04}{}{:02}{}{:02} {:02}{}{:02}{}{:02} {}", t.m_nYear, dateSep, t.m_nMonth, dateSep, t.m_nDay,
                       hour12, timeSep, t.m_nMinute, timeSep, t.m_nSecond, t.m_nHour < 12 ? "AM" : "PM");
}

DateTime DateConvert::GetDateTimeByTimeStamp(std::int64_t ms) {
    // The clock counts finer than milliseconds, so its range is held to what it can show (about 292 years
    // either side of 1970).
    constexpr std::int64_t LIMIT = duration_cast<milliseconds>(system_clock::duration::max()).count();
    // The clamp has to come before the cast, which multiplies up to the clock's finer unit and
    // could overflow.
    return DateTime(duration_cast<system_clock::duration>(milliseconds(std::clamp(ms, -LIMIT, LIMIT))));
}

}  // namespace Korvane::Qev::Common
