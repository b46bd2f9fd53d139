/*
 * Turns POSIX locale settings into a fixed set of language names, using a code table for most
 * languages and a separate rule for Chinese. DetectSystemLanguage picks one environment value and
 * hands it to SystemLanguageFromLocale, which cuts it down to its language part and looks that up.
 * KnownLanguageNames collects the same table and the names that sit outside it into one sorted
 * list, which IsKnownLanguageName then searches. A name the mapping can return must therefore be
 * in that list too, or a check of it would fail.
 */
#include "engine/app/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kEnglish = "English";
constexpr std::string_view kUnknown = "Unknown";
constexpr std::string_view kChineseSimplified = "ChineseSimplified";
constexpr std::string_view kChineseTraditional = "ChineseTraditional";

// ISO 639-1 codes, plus the retired ones old systems still set (iw, in, sh, no).
// Chinese is left out: it needs the region or script to pick a name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"}, {"cs", "Czech"},         {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},         {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},    {"is", "Icelandic"},
    {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},      {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},         {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},       {"sh", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    {"fa", "Persian"},    {"ga", "Irish"},
}};

// Plain ASCII ranges keep the result independent of the C locale and well defined for bytes above
// 127, where the standard isalpha must not be given a negative char.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool AllLetters(std::string_view s) { return std::all_of(s.begin(), s.end(), IsAsciiLetter); }

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToLower(c);
    return out;
}

// Traditional characters are the norm in Taiwan, Hong Kong and Macau; a script
// subtag, when a system sets one, says it outright.
std::string_view ChineseFor(std::string_view region, std::string_view script) {
    // The script is tested before the region, so zh_Hans_HK comes out Simplified although Hong
    // Kong alone would give Traditional. With neither one known, as in plain zh, the answer is
    // Simplified.
    const std::string s = Lowered(script);
    if (s == "hant") return kChineseTraditional;
    if (s == "hans") return kChineseSimplified;
    const std::string r = Lowered(region);
    if (r == "tw" || r == "hk" || r == "mo") return kChineseTraditional;
    return kChineseSimplified;
}

}  // namespace

std::string SystemLanguageFromLocale(std::string_view value) {
    // language[_territory][.codeset][@modifier]; '-' also shows up (zh-TW) in LANGUAGE.
    value = value.substr(0, value.find('@'));
    // Without the mark, find gives npos and substr keeps the whole value. Cutting the codeset
    // before the comparison below lets C.UTF-8 count as C, and so as English.
    value = value.substr(0, value.find('.'));
    if (value.empty() || value == "C" || value == "POSIX") return std::string(kEnglish);

    const std::size_t split = value.find_first_of("_-");
    const std::string_view languagePart = value.substr(0, split);
    if (languagePart.size() < 2 || languagePart.size() > 3 || !AllLetters(languagePart))
        return std::string(kUnknown);
    const std::string language = Lowered(languagePart);

    if (language == "zh") {
        std::string_view region, script;
        std::string_view rest = split == std::string_view::npos ? std::string_view() : value.substr(split + 1);
        // Subtags are told apart by shape: four letters are a script, and the first other part is
        // the region. So zh-Hant-HK gives Hant and HK, in whichever order they come, and later
        // parts that are not scripts are ignored.
        while (!rest.empty()) {
            const std::size_t next = rest.find_first_of("_-");
            const std::string_view part = rest.substr(0, next);
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            if (part.size() == 4 && AllLetters(part))
                script = part;
            else if (region.empty())
                region = part;
        }
        return std::string(ChineseFor(region, script));
    }
    for (const auto& [code, name] : kLanguages)
        if (code == language) return std::string(name);
    return std::string(kUnknown);
}

std::string DetectSystemLanguage() {
    auto variable = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        if (const std::string_view v = variable(name); !v.empty()) return SystemLanguageFromLocale(v);

    // LANGUAGE is a colon-separated preference list; the first real entry is the wish.
    std::string_view list = variable("LANGUAGE");
    // Empty entries are stepped over, so :de:en yields German. The first non-empty entry decides
    // even if it maps to Unknown; later ones are not tried.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) return SystemLanguageFromLocale(entry);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return SystemLanguageFromLocale(variable("LANG"));
}

const std::vector<std::string>& KnownLanguageNames() {
    // Built on the first call and kept until the program exits, so callers can hold on to the
    // returned reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Several codes share a name, such as nb, nn and no for Norwegian, and a repeat is
        // skipped.
        auto add = [&](std::string_view name) {
            if (std::find(out.begin(), out.end(), name) == out.end()) out.emplace_back(name);
        };
        for (const auto& entry : kLanguages) add(entry.second);
        add(kChineseSimplified);
        add(kChineseTraditional);
        add(kEnglish);
        add(kUnknown);
        // The binary search in IsKnownLanguageName depends on this order.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return names;
}

bool IsKnownLanguageName(std::string_view name) {
    const auto& names = KnownLanguageNames();
    return std::binary_search(names.begin(), names.end(), name);
}

}  // namespace engine
