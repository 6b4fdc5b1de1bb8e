/*
 * Turns a POSIX locale string into the language name the game uses. SystemLanguageFromEnvironment
 * picks the locale from the environment and hands it to SystemLanguageOfLocale, which cuts out the
 * language code and looks it up in a fixed table. Chinese is decided before the table, because its
 * name depends on the script as well as the code.
 */
#include "engine/device/system_language.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// ISO 639-1 codes and the names the game's language table knows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> LANGUAGES{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"no", "Norwegian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},    {"hr", "SerboCroatian"},
}};

}  // namespace

// Keeps what precedes the first separator, so "fr_FR.UTF-8" gives "fr" and then "French". A locale
// without a separator is used whole. The match is case sensitive, and "C" ends as "Unknown"
// because no entry has that code.
std::string SystemLanguageOfLocale(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "zh") {
        // Traditional script in Taiwan, Hong Kong and Macau, or where the locale says so.
        const bool traditional =
            locale.find("TW") != std::string_view::npos || locale.find("HK") != std::string_view::npos ||
            locale.find("MO") != std::string_view::npos || locale.find("Hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [code, name] : LANGUAGES) {
        if (code == language) return std::string(name);
    }
    return "Unknown";
}

std::string SystemLanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when its locale has no known
        // name: with LC_ALL=C and LANG=fr_FR the result is "Unknown".
        if (value && *value) return SystemLanguageOfLocale(value);
    }
    return "Unknown";
}

}  // namespace engine
