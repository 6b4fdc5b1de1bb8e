#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper nesting of [ and { than any file of ours has: a document beyond it is
// refused before anything walks it recursively (copying or comparing a
// document 100 000 deep overflows the stack).
inline constexpr int MAX_JSON_DEPTH = 64;

// Parses JSON that comes from outside (assets, settings, tracks). On failure
// returns nullopt and, when error is given, says where and what:
// "line 4, column 12: syntax error while parsing object - ...".
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error = nullptr);

}  // namespace engine
