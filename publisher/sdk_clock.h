#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Wall-clock time of the publisher's SDK (first-run stamp, calendar days),
// injectable so that a test can pose as another day.
class SdkClock {
public:
    using Source = std::function<int64_t()>;  // Unix time in seconds

    static int64_t NowUnixSeconds();
    static void Set(Source source);
    static void Reset();  // back to the system clock

    // "YYYY-MM-DD" of a Unix time, in UTC.
    static std::string IsoDateUtc(int64_t unixSeconds);
    static std::string TodayIsoUtc() { return IsoDateUtc(NowUnixSeconds()); }
    // Days since 1970-01-01 of an ISO date text; nullopt when it is not a valid date.
    static std::optional<int64_t> ParseIsoDate(std::string_view text);
};
