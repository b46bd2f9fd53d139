/*
 * Checks how the game picks its starting language from the system's locale settings. One function
 * maps a single locale string to a language name, and another reads the environment variables in
 * order of priority and gives the name for the one that counts. Names outside the known list are
 * refused, and the mapping may answer only with names on that list, Unknown included.
 */
#include "engine/app/SystemLanguage.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testsupport::ScopedEnv;

TEST(SystemLanguage, LocaleValuesMapToLanguageNames) {
    // Case does not matter, and region, encoding and modifier are mostly ignored. Chinese is the
    // exception: the region picks the script, but a script given outright wins, so zh_HK is
    // traditional while zh_Hans_HK is simplified. No language at all means English, an
    // unrecognised one Unknown. The last case needs its length of 5, or the string would end at
    // the nul and read as plain ru.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "English"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"ru_RU.UTF-8", "Russian"},
        {"de", "German"},
        {"de_AT.ISO-8859-1@euro", "German"},
        {"fr_CA.UTF-8", "French"},
        {"es_MX", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"pt_PT", "Portuguese"},
        {"it_IT", "Italian"},
        {"tr_TR.UTF-8", "Turkish"},
        {"id_ID", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"sk_SK", "Slovak"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"ar_EG", "Arabic"},
        {"uk_UA.UTF-8", "Ukrainian"},
        {"be_BY", "Belarusian"},
        {"be_BY@latin", "Belarusian"},
        {"pl_PL", "Polish"},
        {"nl_BE", "Dutch"},
        {"sv_SE", "Swedish"},
        {"nb_NO", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"he_IL", "Hebrew"},
        {"iw_IL", "Hebrew"},
        {"hu_HU", "Hungarian"},
        {"cs_CZ", "Czech"},
        {"el_GR", "Greek"},
        {"vi_VN", "Vietnamese"},
        {"th_TH", "Thai"},
        {"hi_IN", "Hindi"},
        {"DE_de", "German"},
        {"zh", "ChineseSimplified"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},
        {"zh-TW", "ChineseTraditional"},
        {"zh_Hant_TW", "ChineseTraditional"},
        {"zh_Hans_HK", "ChineseSimplified"},
        {"xx_YY", "Unknown"},
        {"tlh", "Unknown"},
        {"english", "Unknown"},
        {"1", "Unknown"},
        {"_US", "Unknown"},
        {".UTF-8", "English"},
        {std::string("ru\0RU", 5), "Unknown"},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(locale));
        const std::string name = SystemLanguageFromLocale(locale);
        EXPECT_EQ(name, expected);
        EXPECT_TRUE(IsKnownLanguageName(name)) << "every answer is accepted by --lang";
    }
}

TEST(SystemLanguage, KnownNamesAreExactNames) {
    for (const auto& name : KnownLanguageNames()) EXPECT_TRUE(IsKnownLanguageName(name)) << name;
    // Case and blanks count here, language codes are not names, and Chinese alone is refused
    // because the names tell the two scripts apart.
    for (const char* name : {"", "russian", "RUSSIAN", "Russian ", "Chinese", "Klingon", "ru"})
        EXPECT_FALSE(IsKnownLanguageName(name)) << name;
}

TEST(SystemLanguage, EnvironmentIsReadInLocaleOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* language;
        const char* lang;
        const char* expected;
    };
    // The order is LC_ALL, LC_MESSAGES, LANGUAGE, LANG. Unlike in gettext, LANGUAGE does not come
    // first. An empty variable is passed over like an unset one, and LANGUAGE is a colon-separated
    // list whose first non-empty entry is used, so :pl:en gives Polish.
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "fr_FR", "it", "ru_RU", "German"},
        {"", "fr_FR", "it", "ru_RU", "French"},
        {nullptr, nullptr, "it:en", "ru_RU", "Italian"},
        {nullptr, nullptr, ":pl:en", "ru_RU", "Polish"},
        {nullptr, nullptr, "", "ru_RU.UTF-8", "Russian"},
        {nullptr, nullptr, nullptr, "zh_TW", "ChineseTraditional"},
        {nullptr, nullptr, nullptr, nullptr, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // All four variables are set in each round, nullptr standing for unset, so the locale of
        // the machine running the tests cannot affect the result.
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages);
        ScopedEnv language("LANGUAGE", c.language);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(DetectSystemLanguage(), c.expected);
    }
}

}  // namespace
}  // namespace engine
