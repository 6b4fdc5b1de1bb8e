/*
 * Checks the mapping from POSIX locale names to language names, with "Unknown" for those that name
 * no known language.
 */
#include "engine/device/system_language.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLanguage, ALocaleNamesItsLanguageOrUnknown) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Encoding and modifier suffixes don't matter; the territory tells simplified (CN) from
    // traditional (TW) Chinese.
    for (const Case& c :
         {Case{"fr_FR.UTF-8", "French"}, Case{"es", "Spanish"}, Case{"ca_ES@valencia", "Catalan"},
          Case{"uk_UA.UTF-8", "Ukrainian"}, Case{"zh_CN.UTF-8", "ChineseSimplified"},
          Case{"zh_TW", "ChineseTraditional"}, Case{"nb_NO", "Norwegian"}, Case{"C.UTF-8", "Unknown"},
          Case{"POSIX", "Unknown"}, Case{"", "Unknown"}, Case{"tlh", "Unknown"}}) {
        EXPECT_EQ(engine::SystemLanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

}  // namespace
