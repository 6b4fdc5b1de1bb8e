#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// A whole number written out in full, as a command line or a text field gives
// it: decimal digits with a leading minus for a signed type, nothing before or
// after, within lo to hi. "abc", "", "1e99", "12abc", " 5" and a number that
// does not fit the type all give nullopt, where atoi would give something.
template <typename T>
std::optional<T> ParseWholeNumber(std::string_view text, T lo, T hi) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace engine
