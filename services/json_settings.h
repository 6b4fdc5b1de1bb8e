#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace services {

// Reads one field of a settings object into `out` when it is present and of
// the right type. A present field of the wrong type is logged with the file's
// name and left at its default, so one bad value never stops a start-up.
template <typename T>
bool ReadSetting(const nlohmann::json& object, std::string_view field, T& out, std::string_view source) {
    if (!object.is_object()) return false;
    auto it = object.find(field);
    if (it == object.end() || it->is_null()) return false;
    bool fits;
    if constexpr (std::is_same_v<T, bool>) {
        fits = it->is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        fits = it->is_number_integer();
    } else if constexpr (std::is_floating_point_v<T>) {
        fits = it->is_number();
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

}  // namespace services
