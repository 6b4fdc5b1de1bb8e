#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system language's name ("French", "ChineseSimplified", ...) of a POSIX
// locale such as "fr_FR.UTF-8" or "zh_CN"; "Unknown" for one we cannot name
// ("C", "POSIX", an empty value or a language not listed).
std::string SystemLanguageOfLocale(std::string_view locale);
// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string SystemLanguageFromEnvironment();

}  // namespace engine
