#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"

namespace services {

namespace detail {

// A JSON number as T when it lies within lo to hi (and is finite); false otherwise.
template <typename T>
bool NumberInRange(const nlohmann::json& v, T lo, T hi, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) return false;
        out = static_cast<T>(d);
        return true;
    } else if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (std::cmp_less(u, lo) || std::cmp_greater(u, hi)) return false;
        out = static_cast<T>(u);
        return true;
    } else {
        const int64_t s = v.get<int64_t>();
        if (std::cmp_less(s, lo) || std::cmp_greater(s, hi)) return false;
        out = static_cast<T>(s);
        return true;
    }
}

}  // namespace detail

// Reads one field of a settings object into `out` when it is present, of the
// right type and, for numbers, within lo to hi. A field that is not is logged
// with the file's name and left at its default, so one bad value never stops a
// start-up.
template <typename T>
bool ReadSetting(const nlohmann::json& object, std::string_view field, T& out, std::string_view source, T lo,
                 T hi) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!object.is_object()) return false;
    auto it = object.find(field);
    if (it == object.end() || it->is_null()) return false;
    const bool fits = std::is_floating_point_v<T> ? it->is_number() : it->is_number_integer();
    if (!fits) {
        engine::Log::Warning(std::string(source) + ": the setting \"" + std::string(field) +
                             "\" has the wrong type; its default is used");
        return false;
    }
    if (detail::NumberInRange(*it, lo, hi, out)) return true;
    engine::Log::Warning(std::string(source) + ": the setting \"" + std::string(field) + "\" is " +
                         it->dump() + ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                         "; its default is used");
    return false;
}

// The same for a field whose only bounds are its type's (a number that does not
// fit is refused, never cut down), and for true/false and text fields.
template <typename T>
bool ReadSetting(const nlohmann::json& object, std::string_view field, T& out, std::string_view source) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        return ReadSetting(object, field, out, source, std::numeric_limits<T>::lowest(),
                           std::numeric_limits<T>::max());
    } else {
        if (!object.is_object()) return false;
        auto it = object.find(field);
        if (it == object.end() || it->is_null()) return false;
        bool fits;
        if constexpr (std::is_same_v<T, bool>) {
            fits = it->is_boolean();
        } else if constexpr (std::is_same_v<T, std::string>) {
            fits = it->is_string();
        } else {
            fits = true;
        }
        if (fits) {
            try {
                out = it->template get<T>();
                return true;
            } catch (const nlohmann::json::exception&) {
            }
        }
        engine::Log::Warning(std::string(source) + ": the setting \"" + std::string(field) +
                             "\" has the wrong type; its default is used");
        return false;
    }
}

}  // namespace services
