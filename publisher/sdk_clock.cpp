/*
 * Keeps one process-wide time source, which Set replaces and Reset empties; while it is empty, the
 * current time comes from the system clock. The date helpers work apart from that source: one
 * turns Unix seconds into a UTC date text, the other turns such a text into a day count.
 */
#include "publisher/sdk_clock.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

SdkClock::Source& CurrentSource() {
    static SdkClock::Source source;
    return source;
}

// Rounds down where C++ division rounds toward zero, so a time before 1970 lands on its own day:
// -1 second gives day -1, 1969-12-31, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool ParseNumber(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int64_t SdkClock::NowUnixSeconds() {
    if (auto& source = CurrentSource()) return source();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SdkClock::Set(Source source) {
    CurrentSource() = std::move(source);
}

void SdkClock::Reset() {
    CurrentSource() = nullptr;
}

std::string SdkClock::IsoDateUtc(int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_days day{days{FloorDiv(unixSeconds, 86400)}};
    const year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

std::optional<int64_t> SdkClock::ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!ParseNumber(text.substr(0, 4), y) || !ParseNumber(text.substr(5, 2), m) ||
        !ParseNumber(text.substr(8, 2), d))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Rejects days the calendar lacks: "2023-02-29" gives nullopt, while "1970-01-02" gives 1.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd}.time_since_epoch().count();
}
